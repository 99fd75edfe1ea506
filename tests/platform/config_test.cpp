/*
 * Checks how a stored password is enciphered and read back, how INI text is looked up, and how a
 * configuration file becomes database connection settings. The configuration tests share one path:
 * configuration.ini is written into a temporary folder, KonfigurasiFile::read takes it in, and
 * connection() then either fills the settings or returns false with a message. The pass phrase
 * comes from the process environment or from a file below XDG_CONFIG_HOME, so in the last test the
 * order in which these are set and unset decides what each step proves.
 */
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QFile>
#include <QDir>
#include "app/Konfigurasi.h"
#include "platform/Cipher.h"
#include "platform/IniFile.h"

namespace {
// Opening with WriteOnly truncates, so each call replaces the earlier content whole, and the
// destructor closes the file before the caller reads it. A failed ASSERT here leaves only this
// helper, not the test that called it.
void write(const QString &path, const QByteArray &text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}
}

// A round trip would still pass if both directions changed together; the fixed text catches that,
// and with it any change that would make passwords already stored unreadable.
TEST(Cipher, MatchesTheFixedVector) {
    // Derived with the OpenSSL command line from the documented scheme.
    EXPECT_EQ(Cipher::encipher("contoh-frasa", "Rahasia123"), "VGsHk2FhR4PczG==");
    EXPECT_EQ(*Cipher::decipher("contoh-frasa", "VGsHk2FhR4PczG=="), QByteArray("Rahasia123"));
}

TEST(Cipher, RoundTripsAndRefusesNonBase64) {
    for (QByteArray pw : {QByteArray(""), QByteArray("a"), QByteArray("p@ss w0rd with blanks & ümlaut"),
                          QByteArray(100, 'x')}) {
        QString enc = Cipher::encipher("frasa", pw);
        EXPECT_EQ(*Cipher::decipher("frasa", enc), pw);
        // Deciphering with another phrase is expected to give a value, only a different one, so a
        // result alone does not show that the phrase was right.
        if (!pw.isEmpty()) { EXPECT_NE(*Cipher::decipher("lain", enc), pw); }
    }
    EXPECT_FALSE(Cipher::decipher("frasa", "bukan base64!!").has_value());
    EXPECT_EQ(*Cipher::decipher("frasa", ""), QByteArray());
}

TEST(IniFile, IgnoresCaseAndTrims) {
    // The text mixes CRLF and LF line ends, blanks around the equals sign and both cases, so one
    // parse covers them all.
    IniFile ini = IniFile::parse("; comment\r\n[konfigurasi]\r\nDATABASE = koperasi \r\nhost=10.0.0.5\r\n"
                                 "[Replikasi]\nHostSource=src\nempty=\n");
    EXPECT_EQ(ini.value("KONFIGURASI", "database"), "koperasi");
    EXPECT_EQ(ini.value("Konfigurasi", "HOST"), "10.0.0.5");
    EXPECT_EQ(ini.value("REPLIKASI", "hostsource"), "src");
    // A key without a value still counts as present, unlike a missing key, which takes the
    // caller's default.
    EXPECT_TRUE(ini.has("replikasi", "empty"));
    EXPECT_EQ(ini.value("REPLIKASI", "missing", "dflt"), "dflt");
}

TEST(Konfigurasi, MissingFileGivesTheFixedDefaults) {
    QTemporaryDir dir;
    KonfigurasiFile k = KonfigurasiFile::read(dir.path());
    EXPECT_FALSE(k.fileFound);
    // The capital V matters: with a file that lacks the key, the next test expects "vyx-qd"
    // instead, so the two sets of defaults are not interchangeable.
    EXPECT_EQ(k.database, "Vyx-qd");
    EXPECT_EQ(k.host, "localhost");
    EXPECT_EQ(k.printer, "lpt1");
    EXPECT_EQ(k.ShowJenisAngsuran, "Y");
    EXPECT_EQ(k.CekDendaAngsuran, "T");
    EXPECT_EQ(k.DatabaseSource, "vyx");
    ConnectionSettings s;
    QString error;
    ASSERT_TRUE(k.connection(&s, &error));
    EXPECT_EQ(s.user, "root");
    EXPECT_EQ(s.password, QByteArray());
    EXPECT_EQ(s.port, 3306);
    EXPECT_EQ(s.database, "Vyx-qd");
}

TEST(Konfigurasi, MissingKeysTakeTheirDefaults) {
    QTemporaryDir dir;
    write(dir.filePath("configuration.ini"), "[KONFIGURASI]\nhost=db.kop\nprinter=lpt2\nCetakNeracaKomperatif=Y\n");
    KonfigurasiFile k = KonfigurasiFile::read(dir.path());
    EXPECT_TRUE(k.fileFound);
    EXPECT_EQ(k.database, "vyx-qd");
    EXPECT_EQ(k.host, "db.kop");
    EXPECT_EQ(k.login, "root");
    EXPECT_EQ(k.printer, "lpt2");
    EXPECT_EQ(k.CetakNeracaKomperatif, "Y");
    EXPECT_EQ(k.CetakPerubahanModal, "T");
    ConnectionSettings s;
    QString error;
    ASSERT_TRUE(k.connection(&s, &error));
    EXPECT_EQ(s.password, QByteArray());
}

TEST(Konfigurasi, FaultsGiveOneClearMessage) {
    QTemporaryDir dir;
    // Set before the cases so that "###" fails for not being Base64 and not for want of a pass
    // phrase.
    qputenv("KOPERASI_PASSPHRASE", "contoh-frasa");
    // The port is refused in two stages: "33o6" is no integer, while 70000 and 0 are integers just
    // outside 1 to 65535, and each stage has its own message.
    struct { const char *ini; const char *message; } cases[] = {
        {"[KONFIGURASI]\nport=33o6\n", "'33o6' is not a valid integer value"},
        {"[KONFIGURASI]\npassword=###\n", "Password di configuration.ini bukan teks Base64 yang sah."},
        {"[KONFIGURASI]\nport=70000\n", "Port '70000' di configuration.ini di luar batas: port harus antara 1 dan 65535 ..!"},
        {"[KONFIGURASI]\nport=0\n", "Port '0' di configuration.ini di luar batas: port harus antara 1 dan 65535 ..!"},
    };
    for (auto &c : cases) {
        write(dir.filePath("configuration.ini"), c.ini);
        ConnectionSettings s;
        QString error;
        EXPECT_FALSE(KonfigurasiFile::read(dir.path()).connection(&s, &error)) << c.ini;
        EXPECT_EQ(error.toStdString(), c.message);
    }
    write(dir.filePath("configuration.ini"), "[KONFIGURASI]\npassword=VGsHk2FhR4PczG==\nport=3307\n");
    ConnectionSettings s;
    QString error;
    ASSERT_TRUE(KonfigurasiFile::read(dir.path()).connection(&s, &error)) << error.toStdString();
    EXPECT_EQ(s.password, QByteArray("Rahasia123"));
    EXPECT_EQ(s.port, 3307);

    // Without a pass phrase the enciphered password cannot be read.
    qunsetenv("KOPERASI_PASSPHRASE");
    // Points the search for the pass-phrase file at the temporary folder, so a file in the account
    // of whoever runs the tests cannot change the result.
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    EXPECT_FALSE(KonfigurasiFile::read(dir.path()).connection(&s, &error));
    EXPECT_TRUE(error.contains("KOPERASI_PASSPHRASE"));
    // A pass-phrase file that others may read is refused.
    QDir().mkpath(dir.filePath("koperasi"));
    // The line break at the end must not become part of the phrase, or the password would decipher
    // to something else.
    write(dir.filePath("koperasi/KOPERASI_PASSPHRASE"), "contoh-frasa\n");
    QFile::setPermissions(dir.filePath("koperasi/KOPERASI_PASSPHRASE"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    EXPECT_FALSE(KonfigurasiFile::read(dir.path()).connection(&s, &error));
    EXPECT_TRUE(error.contains("chmod 600")) << error.toStdString();
    QFile::setPermissions(dir.filePath("koperasi/KOPERASI_PASSPHRASE"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Only the permissions differ from the refused attempt above, so the refusal hung on them
    // alone.
    ASSERT_TRUE(KonfigurasiFile::read(dir.path()).connection(&s, &error)) << error.toStdString();
    EXPECT_EQ(s.password, QByteArray("Rahasia123"));
}
