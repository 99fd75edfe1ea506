// Values given to Db::exec reach the server exactly as given, whatever
// they hold, and a placeholder is only ever a "?" of the statement itself.
#include <gtest/gtest.h>
#include <QSqlQuery>
#include "platform/Db.h"
#include "support/TestDb.h"

namespace {
QSqlDatabase db() {
    static QSqlDatabase d = [] {
        QSqlDatabase c = TestDb::connection("dbtest");
        Db::exec(c, "CREATE TABLE IF NOT EXISTS db_probe (id INT PRIMARY KEY, s VARCHAR(100) NULL, d DECIMAL(19,4) NULL,"
                    " t DATETIME NULL, b BLOB NULL, f DOUBLE NULL)");
        return c;
    }();
    return d;
}
}  // namespace

TEST(Db, TextComesBackAsItWentIn) {
    const QStringList texts = {"O'Neil", "back\\slash", "two '' quotes", "? not a placeholder", "\"double\"",
                               "new\nline", "tab\there", "-- not a comment", "/* nor this */", "# nor this",
                               "\\'; DROP TABLE db_probe; --", "Ä ü € 😀", QString(QChar(0)) + "nul", ""};
    int id = 100;
    for (const QString &t : texts) {
        Db::exec(db(), "INSERT INTO db_probe (id, s) VALUES (?, ?)", {++id, t});
        EXPECT_EQ(Db::scalar(db(), "SELECT s FROM db_probe WHERE id = ?", {id}).toString(), t) << t.toStdString();
        EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM db_probe WHERE s = ? AND id = ?", {t, id}).toInt(), 1);
    }
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM db_probe WHERE id > 100").toInt(), texts.size());
}

TEST(Db, PlaceholdersInsideQuotesAndCommentsAreNotValues) {
    EXPECT_EQ(Db::scalar(db(), "SELECT CONCAT('a?b', ?, \"c?\", `x?`.v) FROM (SELECT 'z' AS v) AS `x?` /* ? */ -- ?\n",
                         {"-"}).toString(),
              "a?b-c?z");
    EXPECT_EQ(Db::scalar(db(), "SELECT CONCAT('it''s ?', ?, 'back\\\\?')", {"!"}).toString(), "it's ?!back\\?");
    EXPECT_THROW(Db::exec(db(), "SELECT ?, ?", {1}), DbError);
    EXPECT_THROW(Db::exec(db(), "SELECT ?", {1, 2}), DbError);
}

TEST(Db, EveryKindOfValue) {
    Db::exec(db(), "INSERT INTO db_probe (id, s, d, t, f) VALUES (?, ?, ?, ?, ?)",
             {1, QVariant(), Db::money(*Currency::parse("-1234.5678")), QDateTime(QDate(2026, 12, 21), QTime(10, 30, 15)),
              0.125});
    QSqlQuery q = Db::exec(db(), "SELECT s IS NULL, d, t, f, ? , ?, ? FROM db_probe WHERE id = ?",
                           {true, false, QDate(2026, 2, 3), 1});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(Db::money(q.value(1)).toSql(), "-1234.5678");
    EXPECT_EQ(q.value(2).toDateTime(), QDateTime(QDate(2026, 12, 21), QTime(10, 30, 15)));
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 0.125);
    EXPECT_EQ(q.value(4).toInt(), 1);
    EXPECT_EQ(q.value(5).toInt(), 0);
    EXPECT_EQ(q.value(6).toString(), "2026-02-03");
    // The zero date of an unset date, and binary data.
    QByteArray bin("\x00\x01'\\\xff", 5);
    Db::exec(db(), "INSERT INTO db_probe (id, t, b) VALUES (?, ?, ?)", {2, Db::dateTime(QDateTime()), bin});
    EXPECT_EQ(Db::scalar(db(), "SELECT b FROM db_probe WHERE id = 2").toByteArray(), bin);
    EXPECT_FALSE(Db::scalar(db(), "SELECT t FROM db_probe WHERE id = 2").toDateTime().isValid());
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM db_probe WHERE t = '0000-00-00 00:00:00'").toInt(), 1);
}

TEST(Db, ATextThatIsNotSetIsAnEmptyText) {
    Db::exec(db(), "CREATE TABLE IF NOT EXISTS db_text (id INT PRIMARY KEY, s VARCHAR(10) NOT NULL, b BLOB NULL)");
    Db::exec(db(), "INSERT INTO db_text (id, s) VALUES (?, ?)", {1, QString()});
    // The same through the prepared form that binary values take.
    Db::exec(db(), "INSERT INTO db_text (id, s, b) VALUES (?, ?, ?)", {2, QString(), QByteArray("x")});
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM db_text WHERE s = ''").toInt(), 2);
    // NULL is said with an invalid value.
    EXPECT_THROW(Db::exec(db(), "INSERT INTO db_text (id, s) VALUES (?, ?)", {3, QVariant()}), DbError);
}

// A statement longer than the interactive read timeout: cut on an
// interactive connection (a dead network looks the same), finished on a
// batch connection over the same server and account.
TEST(Db, ABatchStatementOutlastsTheInteractiveReadTimeout) {
    ConnectionSettings s = TestDb::settings();
    s.readTimeout = 1;
    ASSERT_EQ(Db::open("dbtest-short", s), QString());
    QSqlDatabase interactive = QSqlDatabase::database("dbtest-short", false);
    {
        Db::BatchConnection batch(interactive);
        EXPECT_EQ(Db::scalar(batch.db(), "SELECT SLEEP(2) + 7").toInt(), 7);
        EXPECT_EQ(Db::scalar(batch.db(), "SELECT @@SESSION.sql_mode").toString(),
                  Db::scalar(interactive, "SELECT @@SESSION.sql_mode").toString());
        EXPECT_EQ(Db::scalar(batch.db(), "SELECT DATABASE()").toString(), TestDb::name());
    }
    EXPECT_THROW(Db::exec(interactive, "SELECT SLEEP(3)"), DbError);
    Db::close("dbtest-short");
}
