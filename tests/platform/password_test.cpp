// Stored user passwords: the salted hash form and the earlier reversible
// form, checked against the server's own AES_ENCRYPT.
#include <gtest/gtest.h>
#include "platform/Password.h"
#include "support/TestDb.h"

namespace {
// Checks Password against both stored forms. New hashes are made and taken apart here, while
// earlier values come from the test server's AES_ENCRYPT, so verify is compared with the server's
// result and not with its own code. Besides the match itself, verify reports through a flag
// whether the stored value should be replaced by a new hash. The round count is a setting shared
// by the whole process, which the fixture lowers before each test and restores afterwards.
QSqlDatabase db() { return TestDb::connection(QStringLiteral("pw")); }

// The earlier form as the server makes it (through HEX: the driver sizes a
// computed binary value of bound texts by the first block only).
QByteArray legacy(const QString &password, const QString &userId) {
    // The placeholders are bound in order, the password as the text and the user id as the key;
    // the hex digits are turned back into raw bytes here.
    return QByteArray::fromHex(
        Db::scalar(db(), QStringLiteral("SELECT HEX(AES_ENCRYPT(?, ?))"), {password, userId}).toByteArray());
}

class PasswordTest : public ::testing::Test {
protected:
    // Fewer rounds keep the many hashes cheap. TearDown restores the default, since the setting
    // would otherwise carry over into other tests of the same program.
    void SetUp() override { Password::setIterations(1000); }
    void TearDown() override { Password::setIterations(Password::kDefaultIterations); }
};
}  // namespace

TEST_F(PasswordTest, HashHasTheStoredFormAndAFreshSalt) {
    QString h = Password::hash(QStringLiteral("rahasia"));
    // Four parts joined by $: scheme, rounds, salt and digest, the last two in Base64.
    QStringList parts = h.split('$');
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], QStringLiteral("pbkdf2_sha256"));
    EXPECT_EQ(parts[1], QStringLiteral("1000"));
    EXPECT_EQ(QByteArray::fromBase64(parts[2].toLatin1()).size(), 16);
    EXPECT_EQ(QByteArray::fromBase64(parts[3].toLatin1()).size(), 32);
    // With padded Base64 the parts take 13, 4, 24 and 44 characters, 88 with the three separators;
    // a six-digit round count makes it 90.
    EXPECT_LE(h.size(), 128);  // the column's width
    EXPECT_FALSE(h.contains(QStringLiteral("rahasia")));
    // The same password gives another value each time because the salt differs, so stored values
    // must go through verify and cannot be compared directly.
    EXPECT_NE(Password::hash(QStringLiteral("rahasia")), h);
    EXPECT_TRUE(Password::isHash(h.toLatin1()));
}

TEST_F(PasswordTest, DefaultRoundsAreTheProductionCount) {
    // SetUp has lowered the count, so the default is put back before it is read.
    Password::setIterations(Password::kDefaultIterations);
    EXPECT_EQ(Password::iterations(), 600000);
}

TEST_F(PasswordTest, VerifiesOnlyTheSamePassword) {
    struct Case { QString stored, typed; bool ok; };
    const Case cases[] = {
        {QStringLiteral("rahasia"), QStringLiteral("rahasia"), true},
        {QStringLiteral("rahasia"), QStringLiteral("Rahasia"), false},
        {QStringLiteral("rahasia"), QStringLiteral("rahasia "), false},
        {QStringLiteral("rahasia"), QString(), false},
        {QString(), QString(), true},
        {QString::fromUtf8("sandi-é€ü"), QString::fromUtf8("sandi-é€ü"), true},
        {QStringLiteral("a'b\\c\"d"), QStringLiteral("a'b\\c\"d"), true},
    };
    for (const Case &c : cases) {
        QByteArray stored = Password::hash(c.stored).toLatin1();
        // Starts as true to prove that verify clears the flag itself, also when the password does
        // not match.
        bool rehash = true;
        EXPECT_EQ(Password::verify(c.typed, stored, QStringLiteral("u1"), &rehash), c.ok) << c.typed.toStdString();
        EXPECT_FALSE(rehash);
    }
}

TEST_F(PasswordTest, FewerRoundsThanNowAskForANewHash) {
    // The stored value carries its own count of 500, so it still verifies after the setting rises
    // to 1000; as 500 is below 1000, a new hash is asked for.
    Password::setIterations(500);
    QByteArray stored = Password::hash(QStringLiteral("rahasia")).toLatin1();
    Password::setIterations(1000);
    bool rehash = false;
    EXPECT_TRUE(Password::verify(QStringLiteral("rahasia"), stored, QStringLiteral("u1"), &rehash));
    EXPECT_TRUE(rehash);
    EXPECT_FALSE(Password::verify(QStringLiteral("salah"), stored, QStringLiteral("u1"), &rehash));
    // A failed check must not ask for a new hash, or a caller acting on the flag would store the
    // wrong password.
    EXPECT_FALSE(rehash);
}

TEST_F(PasswordTest, MalformedValuesNeverMatch) {
    QByteArray good = Password::hash(QStringLiteral("x")).toLatin1();
    QList<QByteArray> parts = good.split('$');
    // Each value breaks the form in one way: missing or extra parts, a round count that is zero,
    // negative, not a number or huge, a bad or empty salt, a digest of three bytes. The last two
    // lack the prefix and are no valid ciphertext for this user either.
    const QByteArray cases[] = {
        QByteArray(),
        "pbkdf2_sha256$",
        "pbkdf2_sha256$1000$" + parts[2],
        "pbkdf2_sha256$0$" + parts[2] + '$' + parts[3],
        "pbkdf2_sha256$-5$" + parts[2] + '$' + parts[3],
        "pbkdf2_sha256$abc$" + parts[2] + '$' + parts[3],
        "pbkdf2_sha256$999999999$" + parts[2] + '$' + parts[3],
        "pbkdf2_sha256$1000$!!!$" + parts[3],
        "pbkdf2_sha256$1000$" + parts[2] + "$AAAA",
        "pbkdf2_sha256$1000$$" + parts[3],
        good + "$extra",
        "x",                       // no valid earlier form either
        QByteArray(16, 'z'),
    };
    for (const QByteArray &c : cases)
        EXPECT_FALSE(Password::verify(QStringLiteral("x"), c, QStringLiteral("u1"))) << c.toStdString();
    // The undamaged value still matches, so the refusals above come from the damage and not from
    // the setup.
    EXPECT_TRUE(Password::verify(QStringLiteral("x"), good, QStringLiteral("u1")));
}

TEST_F(PasswordTest, EarlierFormIsAcceptedAndAsksForANewHash) {
    QByteArray stored = legacy(QStringLiteral("rahasia"), QStringLiteral("admin"));
    // The value the server gives (MariaDB's default AES-128-ECB).
    EXPECT_EQ(stored.toHex().toUpper(), QByteArray("3407974F4892C6D3AD342B1798D742D5"));
    EXPECT_FALSE(Password::isHash(stored));
    bool rehash = false;
    EXPECT_TRUE(Password::verify(QStringLiteral("rahasia"), stored, QStringLiteral("admin"), &rehash));
    EXPECT_TRUE(rehash);
    // Exact and case-sensitive, keyed by the stored user id.
    EXPECT_FALSE(Password::verify(QStringLiteral("Rahasia"), stored, QStringLiteral("admin"), &rehash));
    // The flag was true after the match above, so this shows that a failure resets it.
    EXPECT_FALSE(rehash);
    EXPECT_FALSE(Password::verify(QStringLiteral("rahasi"), stored, QStringLiteral("admin")));
    EXPECT_FALSE(Password::verify(QStringLiteral("rahasia"), stored, QStringLiteral("ADMIN")));
}

TEST_F(PasswordTest, EarlierFormWithLongTextsAndKeys) {
    // Passwords over one block, keys over 16 characters (folded by XOR).
    struct Case { QString password, userId; };
    // The first password has 37 bytes and fills three AES blocks with padding. The second has
    // exactly 16, which adds a whole block of padding. Its 26-character user id is longer than the
    // 16-byte key, so its last ten bytes are folded onto the first ten.
    const Case cases[] = {
        {QStringLiteral("sebuah kata sandi yang panjang sekali"), QStringLiteral("kasir01")},
        {QStringLiteral("0123456789abcdef"), QStringLiteral("userid-yang-panjang-sekali")},
        {QStringLiteral("a'b\\c"), QStringLiteral("o'neil")},
        {QStringLiteral(""), QStringLiteral("kosong")},
    };
    for (const Case &c : cases) {
        QByteArray stored = legacy(c.password, c.userId);
        EXPECT_TRUE(Password::verify(c.password, stored, c.userId)) << c.password.toStdString();
        EXPECT_FALSE(Password::verify(c.password + 'x', stored, c.userId)) << c.password.toStdString();
    }
}
