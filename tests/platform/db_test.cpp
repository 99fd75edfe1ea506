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

// Decisions are made on the server's error number, which both the literal
// and the prepared form carry.
TEST(Db, AnErrorCarriesTheServersNumber) {
    Db::exec(db(), "CREATE TABLE IF NOT EXISTS db_key (id INT PRIMARY KEY)");
    Db::exec(db(), "DELETE FROM db_key");
    Db::exec(db(), "INSERT INTO db_key VALUES (?)", {1});
    struct Case {
        const char *name;
        const char *sql;
        QVariantList values;
        int code;
    };
    const Case cases[] = {
        {"duplicate key", "INSERT INTO db_key VALUES (?)", {1}, 1062},
        {"duplicate key, prepared", "INSERT INTO db_key SELECT ? FROM DUAL WHERE ? IS NOT NULL", {1, QByteArray("x")}, 1062},
        {"no such table", "SELECT * FROM db_no_such_table", {}, 1146},
        {"syntax", "SELEC 1", {}, 1064},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Db::exec(db(), c.sql, c.values);
            ADD_FAILURE() << "no error";
        } catch (const DbError &e) {
            EXPECT_EQ(e.code(), c.code);
            EXPECT_FALSE(Db::isLockConflict(e));
            EXPECT_FALSE(Db::isConnectionLost(e));
        }
    }
    // A connection that is not open counts as lost.
    QSqlDatabase closed = TestDb::connection("dbtest_closed");
    closed.close();
    try {
        Db::exec(closed, "SELECT 1");
        ADD_FAILURE() << "no error";
    } catch (const DbError &e) {
        EXPECT_TRUE(Db::isConnectionLost(e));
    }
}

// The save runs again on a deadlock or a lock wait timeout only, a few
// times, and then gives one clear message; any other error, and a commit
// without answer, goes up at once.
TEST(Db, ASaveIsRunAgainOnlyOnALockConflict) {
    struct Case {
        const char *name;
        int failures;       // attempts that fail before one succeeds
        int code;
        bool commitUnknown;
        int attempts;       // how many times the save ran
        bool saved;
        QString message;    // of the error that reached the caller
    };
    const QString server = "server text";
    const Case cases[] = {
        {"no error", 0, 0, false, 1, true, {}},
        {"deadlock twice", 2, 1213, false, 3, true, {}},
        {"lock wait timeout once", 1, 1205, false, 2, true, {}},
        {"deadlock every time", 99, 1213, false, Db::kSaveAttempts, false, Db::pesanKonflik()},
        {"lock wait every time", 99, 1205, false, Db::kSaveAttempts, false, Db::pesanKonflik()},
        {"duplicate key", 99, 1062, false, 1, false, server},
        {"connection lost", 99, 2013, false, 1, false, server},
        {"commit without answer", 99, 2013, true, 1, false, server},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int attempts = 0;
        try {
            int r = Db::retryOnDeadlock([&] {
                if (++attempts <= c.failures) {
                    if (c.commitUnknown) throw Db::CommitUnknown(server, "Commit", c.code);
                    throw DbError(server, "SELECT", c.code);
                }
                return 7;
            });
            EXPECT_TRUE(c.saved);
            EXPECT_EQ(r, 7);
        } catch (const Db::CommitUnknown &e) {
            EXPECT_TRUE(c.commitUnknown);
            EXPECT_EQ(e.message(), c.message);
        } catch (const DbError &e) {
            EXPECT_FALSE(c.saved);
            EXPECT_FALSE(c.commitUnknown);
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(e.code(), c.code);
        }
        EXPECT_EQ(attempts, c.attempts);
    }
}

// A save on a connection the server dropped since its last use (a restart,
// a timeout): the guard opens it again before anything is begun.
TEST(Db, ATransactionOnALostConnectionOpensItAgainFirst) {
    QSqlDatabase c = TestDb::connection("dbtest_lost");
    const qlonglong id = Db::scalar(c, "SELECT CONNECTION_ID()").toLongLong();
    Db::exec(db(), "KILL CONNECTION ?", {id});
    {
        Db::Transaction t(c);
        Db::exec(c, "INSERT INTO db_probe (id) VALUES (?)", {90});
        t.commit();
    }
    EXPECT_NE(Db::scalar(c, "SELECT CONNECTION_ID()").toLongLong(), id);
    EXPECT_EQ(Db::scalar(c, "SELECT @@autocommit").toInt(), 1);
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM db_probe WHERE id = 90").toInt(), 1);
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
