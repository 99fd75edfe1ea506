// The first superuser of a new database (koperasi-admin first-superuser).
#include <gtest/gtest.h>
#include "admin/SuperuserPertama.h"
#include "platform/Password.h"
#include "support/TestDb.h"

#include <QSet>
#include <QSqlQuery>

namespace {
// Asks for the connection by the same name each time, so the checks run on the session that
// SuperuserPertama::buat has used.
QSqlDatabase db() { return TestDb::connection(QStringLiteral("first")); }

// Starts each test with an empty tuser, hence without a superuser.
class FirstSuperuserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A low count keeps the hashing quick.
        Password::setIterations(1000);
        db();  // makes the test database
        TestDb::clear({QStringLiteral("tuser")});
    }
};
}  // namespace

TEST_F(FirstSuperuserTest, CreatesAdminOnceWithARandomPassword) {
    SuperuserPertama::Hasil h = SuperuserPertama::buat(db());
    ASSERT_TRUE(h.dibuat);
    EXPECT_EQ(h.userId, QStringLiteral("admin"));
    EXPECT_EQ(h.level, QStringLiteral("1"));
    EXPECT_EQ(h.password.size(), 12);
    QSqlQuery q = Db::exec(db(), QStringLiteral("SELECT userid, username, password, hakakses, superuser, iplogin FROM tuser"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("admin"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Administrator"));
    QByteArray stored = q.value(2).toByteArray();
    EXPECT_TRUE(Password::isHash(stored));
    // The password returned for display must not appear in readable form in the stored value.
    EXPECT_FALSE(stored.contains(h.password.toLatin1()));
    EXPECT_TRUE(Password::verify(h.password, stored, QStringLiteral("admin")));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("1"));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("Y"));
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("*"));
    // Exactly one user was created.
    EXPECT_FALSE(q.next());

    // A second run finds the superuser and changes nothing.
    SuperuserPertama::Hasil again = SuperuserPertama::buat(db());
    EXPECT_FALSE(again.dibuat);
    EXPECT_TRUE(again.password.isEmpty());
    // The unchanged hash shows that the second run did not set a new password.
    EXPECT_EQ(Db::scalar(db(), QStringLiteral("SELECT password FROM tuser")).toByteArray(), stored);
}

TEST_F(FirstSuperuserTest, AnAdminThatIsNoSuperuserIsLeftAlone) {
    // No column names are given, so the values depend on the table's order; the 'N' marks the user
    // as no superuser.
    Db::exec(db(), QStringLiteral("INSERT INTO tuser VALUES ('admin', 'Bukan', 'x', '1', 'N', '*')"));
    EXPECT_THROW(SuperuserPertama::buat(db()), std::runtime_error);
    EXPECT_EQ(Db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tuser")).toInt(), 1);
    EXPECT_EQ(Db::scalar(db(), QStringLiteral("SELECT superuser FROM tuser")).toString(), QStringLiteral("N"));
    // Checked on the same connection: the exception must not leave autocommit switched off for
    // later statements.
    EXPECT_EQ(Db::scalar(db(), QStringLiteral("SELECT @@autocommit")).toInt(), 1);
}

TEST_F(FirstSuperuserTest, RandomPasswordsDiffer) {
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        QString p = SuperuserPertama::passwordAcak();
        EXPECT_EQ(p.size(), 12);
        // isLetterOrNumber also accepts letters beyond ASCII, so the second condition is needed to
        // exclude them.
        for (QChar c : p) EXPECT_TRUE(c.isLetterOrNumber() && c.unicode() < 128) << p.toStdString();
        seen.insert(p);
    }
    // A set drops duplicates, so 50 entries mean that no password came twice.
    EXPECT_EQ(seen.size(), 50);
}
