// The guard of the windows' handlers: a database error is shown in the
// clerk's words and stops the handler; the transaction it broke is rolled
// back before the message shows; other errors are not its business.
#include <gtest/gtest.h>
#include <QSqlQuery>
#include <stdexcept>
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"
#include "platform/PesanDb.h"
#include "support/TestDb.h"

namespace {
class JagaDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        Dialogs::Script::install();
        Dialogs::Script::onUnscripted([](const QString &t) { ADD_FAILURE() << "unscripted: " << t.toStdString(); });
        db = TestDb::connection(QStringLiteral("jaga"));
        Db::exec(db, "CREATE TABLE IF NOT EXISTS jaga_probe (a INT PRIMARY KEY) ENGINE=InnoDB");
        Db::exec(db, "DELETE FROM jaga_probe");
    }
    void TearDown() override { Dialogs::Script::uninstall(); }
    QSqlDatabase db;
};
}  // namespace

TEST_F(JagaDbTest, WorkThatFinishesShowsNothing) {
    int ran = 0;
    EXPECT_TRUE(jagaDb([&] { ++ran; }));
    EXPECT_TRUE(jagaDb([&] { return true; }));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
}

TEST_F(JagaDbTest, ARefusalOfTheWorkStopsTheHandlerSilently) {
    EXPECT_FALSE(jagaDb([&] { return false; }));
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
}

TEST_F(JagaDbTest, ADatabaseErrorIsShownInTheClerksWordsAfterTheRollback) {
    QString shownWhile;
    DbError seen{QString()};
    bool selesai = jagaDb([&] {
        Db::Transaction t(db);
        Db::exec(db, "INSERT INTO jaga_probe VALUES (1)");
        try {
            Db::exec(db, "INSERT INTO jaga_probe VALUES (1)");   // duplicate key
        } catch (const DbError &e) {
            seen = e;
            throw;
        }
        t.commit();
    });
    EXPECT_FALSE(selesai);
    ASSERT_EQ(Dialogs::Script::texts().size(), 1);
    EXPECT_EQ(Dialogs::Script::texts()[0], PesanDb::untukPengguna(seen));
    // Nothing of the broken save stayed, and the connection is usable again.
    EXPECT_EQ(Db::scalar(db, "SELECT COUNT(*) FROM jaga_probe").toInt(), 0);
    EXPECT_EQ(Db::scalar(db, "SELECT @@autocommit").toInt(), 1);
}

TEST_F(JagaDbTest, OtherErrorsPassThrough) {
    EXPECT_THROW(jagaDb([] { throw std::runtime_error("bukan database"); }), std::runtime_error);
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
}
