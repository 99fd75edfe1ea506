// Backup and restore of the whole database. The faults pinned here: a restore
// that replayed straight into the live database and left it half restored at
// the first bad statement, and a script that could reach another database.
#include <QBuffer>
#include <QDeadlineTimer>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/Dump.h"
#include "platform/SqlScript.h"
#include "platform/ToolAccount.h"
#include "support/DbFixture.h"

namespace {
// Gives the first column of each row as text, in the order of the query. The values in p fill the
// ? marks from left to right. A NULL comes back as an empty string, so a list can't tell NULL from
// ''.
QStringList column(QSqlDatabase db, const QString &sql, const QVariantList &p = {}) {
    QStringList r;
    QSqlQuery q = Db::exec(db, sql, p);
    while (q.next()) r << q.value(0).toString();
    return r;
}

// Everything a restore must bring back, as one text: each table's checksum,
// the views, triggers, functions and procedures.
QString snapshot(QSqlDatabase db, const QString &schema) {
    // The text is compared whole, so each part is sorted by name: the same content must give the
    // same lines, whatever order the server lists its objects in.
    QStringList out;
    // Views are left out here because CHECKSUM TABLE works on stored rows only; they are compared
    // by their definition below.
    for (const QString &t : column(db, "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? "
                                       "AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME", {schema})) {
        QSqlQuery q = Db::exec(db, QStringLiteral("CHECKSUM TABLE `%1`.`%2`").arg(schema, t));
        q.next();
        // CHECKSUM TABLE answers with the table's name and then the checksum, hence column 1. One
        // changed, missing or doubled row changes this line.
        out << t + "=" + q.value(1).toString();
    }
    // The server stores a view's query with the database's name in front of its tables. Putting DB
    // in its place lets the same view compare equal in two databases, which the stock client's
    // test needs.
    for (const QString &v : column(db, "SELECT CONCAT(TABLE_NAME, ':', VIEW_DEFINITION) FROM information_schema.VIEWS "
                                       "WHERE TABLE_SCHEMA = ? ORDER BY TABLE_NAME", {schema}))
        out << QString(v).replace(schema, "DB");
    out << column(db, "SELECT CONCAT(TRIGGER_NAME, ':', EVENT_OBJECT_TABLE, ':', ACTION_STATEMENT) "
                      "FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = ? ORDER BY TRIGGER_NAME", {schema});
    // CONCAT gives NULL as soon as one part is NULL. A routine whose body the account may not read
    // would therefore lose its name here too, not just its body.
    out << column(db, "SELECT CONCAT(ROUTINE_TYPE, ' ', ROUTINE_NAME, ':', ROUTINE_DEFINITION) "
                      "FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = ? ORDER BY ROUTINE_NAME", {schema});
    return out.join('\n');
}

// A picture as the program might store it: binary data that starts with the bytes FF D8, so it is
// not valid UTF-8 and must survive the script byte for byte.
QByteArray jpeg() {
    QImage img(24, 16, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPG");
    return bytes;
}

QByteArray readAll(const QString &path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
// Replaces whatever the file held, since WriteOnly truncates. ASSERT_TRUE needs a function that
// returns void, and on failure it leaves only this helper, not the test that called it.
void writeAll(const QString &path, const QByteArray &data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The scratch databases a restore left on the server. Other test programs
// restore on the same server at the same time: their scratch databases are
// gone once their restore ends, one left behind stays, so this waits a while
// for the count to reach 0.
int scratchDatabases(QSqlDatabase db) {
    // The backslashes make each underscore stand for itself; a bare _ in LIKE matches any one
    // character.
    auto count = [&] {
        return Db::scalar(db, "SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE 'kop\\_restore\\_%'")
            .toInt();
    };
    // Twenty seconds at one look every 100 ms, so at most about 200 queries. When the time runs
    // out the last count is returned, and the caller's comparison with 0 reports it.
    QDeadlineTimer deadline(20000);
    int n = count();
    while (n > 0 && !deadline.hasExpired()) {
        QThread::msleep(100);
        n = count();
    }
    return n;
}

// The stock client, with the test server's account.
int stock(QSqlDatabase db, const QString &program, const QStringList &args, const QString &in, const QString &out) {
    // Declared before the process, so it is destroyed after it and lasts as long as the client may
    // need the account.
    ToolAccount::DefaultsFile account(ToolAccount::of(db));
    QProcess p;
    if (!in.isEmpty()) p.setStandardInputFile(in);
    if (!out.isEmpty()) p.setStandardOutputFile(out);
    // The account's argument goes first because the MariaDB tools accept their defaults-file
    // options only at the head of the command line.
    p.start(program, QStringList{account.argument()} + args);
    p.waitForFinished(300000);
    // The client's own error text goes into the test report; the exit code alone would not say
    // which statement failed.
    if (p.exitCode() != 0) ADD_FAILURE() << p.readAllStandardError().toStdString();
    return p.exitCode();
}
}  // namespace

// Adds tables, a view, a trigger and a procedure that are hard to dump, made once before the first
// test of the suite and not again for each test. A test that writes to them and wants them again
// has to put them back, by a restore or by deleting what it added. The directory for the files is
// new for each test.
class DumpTest : public DbFixture {
protected:
    static void SetUpTestSuite() {
        TestDb::settings();
        // The body of the trigger holds semicolons, one of them inside a string, so the script
        // changes its delimiter around the trigger and the procedure, as a dump must.
        TestDb::runSql(R"sql(
CREATE TABLE kt_awkward (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  teks VARCHAR(200) NULL, blob_isi LONGBLOB NULL, tanggal DATE NULL, waktu DATETIME NULL,
  besar DECIMAL(65,4) NULL, kecil DECIMAL(20,4) NULL);
CREATE TABLE kt_log (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, isi VARCHAR(100));
CREATE VIEW kt_awkward_v AS SELECT id, teks FROM kt_awkward WHERE id > 1;
DELIMITER ;;
CREATE TRIGGER kt_awkward_ai AFTER INSERT ON kt_awkward FOR EACH ROW BEGIN
  INSERT INTO kt_log (isi) VALUES (CONCAT('baru; ', NEW.id));
END;;
CREATE PROCEDURE kt_hitung(OUT n INT) BEGIN SELECT COUNT(*) INTO n FROM kt_awkward; END;;
DELIMITER ;
)sql");
        QSqlDatabase db = TestDb::connection("setup");
        // Three rows of edge cases: quotes, backslash, NUL and 0xFF bytes with a zero date and
        // very large numbers; text that looks like comments beside a picture and a leap day; and
        // NULL in each column. The length 6 is given because the bytes begin with NUL, where a
        // plain C string would end. The decimals are bound as text since a double would round
        // them.
        const QVariantList rows[] = {
            {QString("it's a \"quote\"; and \\ backslash"), QByteArray("\0\x01\xff'\\;", 6), QString("0000-00-00"),
             QString("0000-00-00 00:00:00"), QString("99999999999999999999999999999999999999999999999999999999999.9999"),
             QString("-9999999999999999.9999")},
            {QString::fromUtf8("emoji \xF0\x9F\x98\x80 -- not a comment /* nor this */ #"), jpeg(), QString("2024-02-29"),
             QString("2024-12-31 23:59:59"), QString("0.0001"), QString("0.0000")},
            {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        };
        // Each insert fires the trigger, so kt_log starts with three rows. The tests below count
        // on that number.
        for (const QVariantList &r : rows)
            Db::exec(db, "INSERT INTO kt_awkward (teks, blob_isi, tanggal, waktu, besar, kecil) VALUES (?,?,?,?,?,?)", r);
    }
    QString live() const { return TestDb::name(); }
    // Changes that a restore must undo.
    void spoil() {
        // Changed rows, missing rows, a missing view and a missing procedure. An UPDATE does not
        // fire the trigger, so kt_log really ends empty. The trigger itself stays, so a restore
        // also has to cope with an object that still exists. The DROPs have no IF EXISTS: restore
        // before spoiling again.
        Db::exec(db(), "UPDATE kt_awkward SET teks = 'diubah'");
        Db::exec(db(), "DELETE FROM kt_log");
        Db::exec(db(), "DROP VIEW kt_awkward_v");
        Db::exec(db(), "DROP PROCEDURE kt_hitung");
    }
    QTemporaryDir dir;
};

TEST_F(DumpTest, PlainAndCompressedBackupsRestoreTheWholeDatabase) {
    const QString before = snapshot(db(), live());
    // Proves that the snapshot sees the routines at all. Two snapshots that both lacked them would
    // compare equal and the test would show nothing.
    ASSERT_TRUE(before.contains("kt_hitung")) << before.toStdString();
    ASSERT_TRUE(before.contains("NomorBerikut"));
    for (bool compress : {false, true}) {
        SCOPED_TRACE(compress ? "compressed" : "plain");
        const QString file = dir.filePath(compress ? "z.sql" : "p.sql");
        std::vector<double> seen;
        Dump::backup(db(), file, compress, [&](double p) { seen.push_back(p); });
        // Must hold before back() below, which is undefined on an empty vector.
        ASSERT_FALSE(seen.empty());
        EXPECT_DOUBLE_EQ(seen.back(), 100.0);
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        const QByteArray head = readAll(file).left(2);
        // A zlib stream of the usual kind starts with 0x78, the letter x, and no SQL statement or
        // comment of a dump starts with that. So the first byte tells the two forms apart.
        EXPECT_EQ(uchar(head[0]) == 0x78, compress);

        spoil();
        // Without this a spoil() that changed nothing would let a restore that does nothing pass.
        ASSERT_NE(snapshot(db(), live()), before);
        // The backup left 100 as the last value; kept, it would satisfy the check after the
        // restore by itself.
        seen.clear();
        Dump::restore(db(), file, [&](double p) { seen.push_back(p); });
        EXPECT_EQ(snapshot(db(), live()).toStdString(), before.toStdString());
        EXPECT_DOUBLE_EQ(seen.back(), 100.0);
        EXPECT_EQ(scratchDatabases(db()), 0);
        // The trigger came back and works on the restored tables.
        Db::exec(db(), "INSERT INTO kt_awkward (teks) VALUES ('lagi')");
        // Three rows from the setup and one from this insert. If the restore had loaded the rows
        // with the trigger already active, the log would hold more.
        EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM kt_log WHERE isi LIKE 'baru; %'").toInt(), 4);
        // The log row goes first, because its text is built from the highest id in kt_awkward,
        // which is the row deleted next. With ids 1 to 3 from the setup and 4 for the new row,
        // this removes 'baru; 4'.
        Db::exec(db(), "DELETE FROM kt_log WHERE isi = CONCAT('baru; ', (SELECT MAX(id) FROM kt_awkward))");
        Db::exec(db(), "DELETE FROM kt_awkward WHERE teks = 'lagi'");
        // The server raises a value that is too low to the highest id plus one, so the next insert
        // continues right after the rows that are left. Both passes of the loop thus start from
        // the same state.
        Db::exec(db(), "ALTER TABLE kt_awkward AUTO_INCREMENT = 1");
    }
}

TEST_F(DumpTest, TheStockClientRestoresOurFile) {
    const QString file = dir.filePath("ours.sql");
    Dump::backup(db(), file, false);
    const QString other = live() + "_stock";
    // A run that was broken off may have left this database behind, and CREATE would then fail.
    Db::exec(db(), QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(other));
    Db::exec(db(), QStringLiteral("CREATE DATABASE `%1`").arg(other));
    // The file is loaded into a database of another name, so it must not name the one it was made
    // from. EXPECT, not ASSERT, lets the test go on to the DROP at the end.
    EXPECT_EQ(stock(db(), "mariadb", {other}, file, {}), 0);
    EXPECT_EQ(snapshot(db(), other).toStdString(), snapshot(db(), live()).toStdString());
    Db::exec(db(), QStringLiteral("DROP DATABASE `%1`").arg(other));
}

TEST_F(DumpTest, WeRestoreAFileOfTheStockDumpTool) {
    const QString before = snapshot(db(), live());
    const QString file = dir.filePath("stock.sql");
    // mariadb-dump writes triggers by default but routines only when asked. ASSERT stops here on
    // failure, before spoil() damages the database with no good file to restore.
    ASSERT_EQ(stock(db(), "mariadb-dump", {"--routines", live()}, {}, file), 0);
    spoil();
    Dump::restore(db(), file);
    EXPECT_EQ(snapshot(db(), live()).toStdString(), before.toStdString());
}

// The program's own account restores the backup it made. The views,
// triggers and routines were made by the account that loaded the schema,
// and the dump names it as their definer: replaying that needs the right to
// act as another account, which the program's account has not, and every
// restore ended in "Access denied; you need ... SUPER, SET USER".
TEST_F(DumpTest, TheProgramsOwnAccountRestoresItsBackup) {
    const QString before = snapshot(db(), live());
    const QString file = dir.filePath("own.sql");
    Dump::backup(db(), file, false);
    // The premise of the test: a file that names no foreign definer would restore under any
    // account and prove nothing.
    ASSERT_TRUE(readAll(file).contains("DEFINER=`root`@`localhost`"));
    // An account with the grants scripts/run gives the program's account.
    const QString user = live().left(60) + "_a";
    // In a GRANT the database name is a pattern, so the underscores are escaped and the % covers
    // whatever follows the prefix. Reading mysql.proc is what lets an account see the bodies of
    // routines that another account defined. No global right is given, which is the point of the
    // test.
    TestDb::runSql(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost';"
                                  "CREATE USER '%1'@'localhost' IDENTIFIED BY 'sandi-uji-restore';"
                                  "GRANT ALL ON `%2`.* TO '%1'@'localhost';"
                                  "GRANT ALL ON `kop\\_restore\\_%`.* TO '%1'@'localhost';"
                                  "GRANT SELECT ON mysql.proc TO '%1'@'localhost';")
                       .arg(user, live()));
    // Cleans up in its destructor, so the connection and the account go away even when an ASSERT
    // leaves the test early. It is declared before the handle "program" and so destroyed after it:
    // Qt wants no handle in use when a connection is removed. The false keeps database() from
    // opening the connection again.
    struct Akun {
        QString user;
        ~Akun() {
            QSqlDatabase::database("akun_program", false).close();
            QSqlDatabase::removeDatabase("akun_program");
            TestDb::runSql(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost';").arg(user));
        }
    } akun{user};
    ConnectionSettings s = TestDb::settings();
    s.user = user;
    s.password = "sandi-uji-restore";
    // An empty string means the connection opened; otherwise the text appears in the failure.
    ASSERT_EQ(Db::open("akun_program", s), QString());
    QSqlDatabase program = QSqlDatabase::database("akun_program", false);
    spoil();
    Dump::restore(program, file);
    // Read with the same account as the first snapshot, so a difference comes from the restore and
    // not from what each account may see.
    EXPECT_EQ(snapshot(db(), live()).toStdString(), before.toStdString());
    EXPECT_EQ(scratchDatabases(db()), 0);
    // The trigger works for the restoring account.
    Db::exec(program, "INSERT INTO kt_awkward (teks) VALUES ('lagi')");
    EXPECT_EQ(Db::scalar(program, "SELECT COUNT(*) FROM kt_log WHERE isi LIKE 'baru; %'").toInt(), 4);
    Db::exec(program, "DELETE FROM kt_log WHERE isi = CONCAT('baru; ', (SELECT MAX(id) FROM kt_awkward))");
    Db::exec(program, "DELETE FROM kt_awkward WHERE teks = 'lagi'");
    Db::exec(program, "ALTER TABLE kt_awkward AUTO_INCREMENT = 1");
    // The objects go back to the schema's account before this one is dropped.
    Dump::restore(db(), file);
}

TEST(SqlScriptTest, TheRestoringAccountBecomesTheDefiner) {
    // The pairs cover a plain CREATE, the clause inside a version comment, a doubled backtick
    // within a name, and single quotes with a host pattern. Only the account is replaced: SQL
    // SECURITY DEFINER stays, and so do the comment marks around it.
    struct Case { const char *in, *out; };
    const Case cases[] = {
        {"CREATE DEFINER=`root`@`localhost` FUNCTION `BuatNo`() RETURNS int RETURN 1",
         "CREATE DEFINER=CURRENT_USER FUNCTION `BuatNo`() RETURNS int RETURN 1"},
        {"/*!50003 CREATE*/ /*!50017 DEFINER=`ad``min`@`%`*/ /*!50003 TRIGGER t AFTER INSERT ON a FOR EACH ROW SET @x = 1 */",
         "/*!50003 CREATE*/ /*!50017 DEFINER=CURRENT_USER*/ /*!50003 TRIGGER t AFTER INSERT ON a FOR EACH ROW SET @x = 1 */"},
        {"/*!50001 CREATE ALGORITHM=UNDEFINED */\n/*!50013 DEFINER='root'@'10.0.0.%' SQL SECURITY DEFINER */\n"
         "/*!50001 VIEW `v` AS select 1 AS `a` */",
         "/*!50001 CREATE ALGORITHM=UNDEFINED */\n/*!50013 DEFINER=CURRENT_USER SQL SECURITY DEFINER */\n"
         "/*!50001 VIEW `v` AS select 1 AS `a` */"},
        // Rows of a table are never touched, whatever text they hold.
        {"INSERT INTO `tjurnal` VALUES ('DEFINER=`root`@`localhost`')",
         "INSERT INTO `tjurnal` VALUES ('DEFINER=`root`@`localhost`')"},
        {"CREATE TABLE `t` (`a` int)", "CREATE TABLE `t` (`a` int)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SqlScript::definerSendiri(QString::fromUtf8(c.in)).toStdString(), c.out) << c.in;
}

TEST_F(DumpTest, AFailureHalfWayLeavesTheLiveDatabaseAsItWas) {
    const QString file = dir.filePath("good.sql");
    Dump::backup(db(), file, false);
    // The live database now differs from the file. A restore that had worked on it directly would
    // have brought back part of the old state, and the last snapshot would show it.
    spoil();
    const QString spoiled = snapshot(db(), live());
    QByteArray script = readAll(file);
    // A place in the middle, so good statements come before and after the bad one. The search
    // includes the line break, so at + 1 is the start of the line and no statement is cut.
    const qsizetype at = script.indexOf("\nINSERT INTO `tmenu`");
    ASSERT_GT(at, 0);
    script.insert(at + 1, "INSERT INTO `no_such_table` VALUES (1);\n");
    const QString bad = dir.filePath("bad.sql");
    writeAll(bad, script);
    try {
        Dump::restore(db(), bad);
        ADD_FAILURE() << "restored a damaged file";
    } catch (const Dump::Error &e) {
        // The message has to name the table that failed and tell the user, in Indonesian, that
        // nothing was changed.
        EXPECT_TRUE(e.message().contains("no_such_table")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("tidak diubah")) << e.message().toStdString();
    }
    EXPECT_EQ(snapshot(db(), live()).toStdString(), spoiled.toStdString());
    EXPECT_EQ(scratchDatabases(db()), 0);
    // A file that is neither a script nor a complete zlib stream.
    QByteArray z = readAll(file);
    const QString zfile = dir.filePath("z.sql");
    Dump::backup(db(), zfile, true);
    // The first 200 bytes keep the zlib header, so the file still looks compressed, but the stream
    // breaks off before its end.
    writeAll(zfile, readAll(zfile).left(200));
    EXPECT_THROW(Dump::restore(db(), zfile), Dump::Error);
    EXPECT_EQ(snapshot(db(), live()).toStdString(), spoiled.toStdString());
}

TEST_F(DumpTest, AScriptThatReachesOutsideItsDatabaseIsRefusedBeforeAnythingRuns) {
    const QString file = dir.filePath("good.sql");
    Dump::backup(db(), file, false);
    const QString before = snapshot(db(), live());
    const QByteArray good = readAll(file);
    const qsizetype mid = good.indexOf("\nINSERT INTO `tmenu`") + 1;
    const char *bad[] = {
        "DROP DATABASE other;\n",
        "/*!40000 DROP DATABASE IF EXISTS `other` */;\n",
        "CREATE SCHEMA x;\n",
        "USE mysql;\n",
        "GRANT ALL ON *.* TO 'x'@'%';\n",
        "SELECT * FROM tuser INTO OUTFILE '/tmp/x';\n",
        "INSERT INTO `mysql`.`user` SELECT * FROM tuser;\n",
        "UPDATE mysql.user SET plugin = '';\n",
        "SET GLOBAL general_log = 1;\n",
        "CREATE USER x IDENTIFIED BY 'y';\n",
        "LOAD DATA INFILE '/etc/passwd' INTO TABLE tmenu;\n",
    };
    for (const char *statement : bad) {
        SCOPED_TRACE(statement);
        QByteArray s = good;
        s.insert(mid, statement);
        const QString f = dir.filePath("bad.sql");
        writeAll(f, s);
        // Shows how far the restore came. The bad statement stands behind many good ones, so a
        // refusal with this still false means the whole script was judged first.
        bool checked = false;
        Dump::RestoreOptions o;
        o.checked = [&] { checked = true; };
        EXPECT_THROW(Dump::restore(db(), f, {}, o), Dump::Error);
        EXPECT_FALSE(checked);
    }
    EXPECT_EQ(snapshot(db(), live()).toStdString(), before.toStdString());
    EXPECT_EQ(scratchDatabases(db()), 0);
}

TEST_F(DumpTest, AFileThatInflatesPastTheCapIsRefused) {
    const QString file = dir.filePath("z.sql");
    Dump::backup(db(), file, true);
    const QString before = snapshot(db(), live());
    Dump::RestoreOptions o;
    // Far below the size of a script for the whole database, so the cap must be hit.
    o.maxScriptBytes = 1000;
    try {
        Dump::restore(db(), file, {}, o);
        ADD_FAILURE() << "no cap";
    } catch (const Dump::Error &e) {
        // Tells a refusal by the cap from any other Dump::Error, such as one for a damaged stream.
        EXPECT_TRUE(e.message().contains("batas")) << e.message().toStdString();
    }
    EXPECT_EQ(snapshot(db(), live()).toStdString(), before.toStdString());
}

TEST(SqlScriptTest, SplitsAtTheDelimiterOutsideQuotesAndComments) {
    const QByteArray script =
        "-- a comment; with a semicolon\n"
        "INSERT INTO t VALUES ('a;b', \"c;d\", 'e\\';f', 'g'';h');\n"
        "/*!40101 SET NAMES utf8mb4 */;\n"
        "# another; comment\n"
        "/* plain; comment */ SELECT 1;\n"
        "DELIMITER ;;\n"
        "CREATE TRIGGER x AFTER INSERT ON t FOR EACH ROW BEGIN SET @a = 1; SET @b = 2; END ;;\n"
        "DELIMITER ;\n"
        "SELECT `odd;name` FROM t;\n"
        "SELECT 2";
    // Fed a byte at a time as well as whole: chunk edges change nothing.
    for (int chunk : {1, 3, int(script.size())}) {
        SCOPED_TRACE(chunk);
        QList<QByteArray> got;
        // The callback gets each statement as soon as it is complete, without its delimiter.
        SqlScript::Splitter s([&](const QByteArray &st) { got << st; });
        for (qsizetype i = 0; i < script.size(); i += chunk)
            s.feed(script.constData() + i, std::min<qsizetype>(chunk, script.size() - i));
        // The last statement has no delimiter after it, so only finish() can hand it over.
        s.finish();
        // Plain comments in front of a statement are gone, a version comment is kept because the
        // server executes it, and the DELIMITER lines are not statements. The trigger keeps its
        // inner semicolons.
        const QList<QByteArray> want = {
            "INSERT INTO t VALUES ('a;b', \"c;d\", 'e\\';f', 'g'';h')",
            "/*!40101 SET NAMES utf8mb4 */",
            "SELECT 1",
            "CREATE TRIGGER x AFTER INSERT ON t FOR EACH ROW BEGIN SET @a = 1; SET @b = 2; END",
            "SELECT `odd;name` FROM t",
            "SELECT 2",
        };
        EXPECT_EQ(got, want);
    }
}

TEST(SqlScriptTest, ChecksAndSortsStatements) {
    // The names a statement may not use as a qualifier. `t`.`a` in the view passes because t is
    // not among them, while Koperasi.t is refused although its case differs.
    const QSet<QString> dbs = {"mysql", "koperasi", "other"};
    struct Case {
        const char *sql;
        bool refused;
        SqlScript::Kind kind;
    } cases[] = {
        {"INSERT INTO `t` VALUES ('DROP DATABASE other', 'USE mysql')", false, SqlScript::Kind::Table},
        {"CREATE TABLE `t` (`a` int)", false, SqlScript::Kind::Table},
        {"/*!50001 CREATE ALGORITHM=UNDEFINED */ /*!50013 DEFINER=`root`@`localhost` SQL SECURITY DEFINER */ "
         "/*!50001 VIEW `v` AS select `t`.`a` AS `a` from `t` */", false, SqlScript::Kind::Object},
        {"/*!50003 CREATE*/ /*!50017 DEFINER=`root`@`localhost`*/ /*!50003 TRIGGER x AFTER INSERT ON t FOR EACH "
         "ROW INSERT INTO log VALUES (1) */", false, SqlScript::Kind::Object},
        {"/*!50003 DROP FUNCTION IF EXISTS `f` */", false, SqlScript::Kind::Object},
        {"/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE */", false, SqlScript::Kind::Session},
        {"SELECT * FROM `other`.`t`", true, SqlScript::Kind::Table},
        {"DELETE FROM Koperasi.t", true, SqlScript::Kind::Table},
        {"drop   schema x", true, SqlScript::Kind::Table},
        {"REVOKE ALL ON *.* FROM x", true, SqlScript::Kind::Table},
        {"SET PASSWORD = 'x'", true, SqlScript::Kind::Table},
        {"SELECT LOAD_FILE('/etc/shadow')", true, SqlScript::Kind::Table},
        {"SELECT 1 INTO DUMPFILE '/tmp/x'", true, SqlScript::Kind::Table},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        SqlScript::Checked r = SqlScript::check(c.sql, dbs);
        EXPECT_EQ(!r.refusal.isEmpty(), c.refused) << r.refusal.toStdString();
        // A refused statement is never run, so its kind has no meaning and the Table in those rows
        // is not compared.
        if (!c.refused) {
            EXPECT_EQ(r.kind, c.kind);
        }
    }
}

TEST(SqlScriptTest, RawBytesInALiteralGoAsHex) {
    // The first literal holds 0xFF, which is not valid UTF-8. Its escapes are resolved before it
    // is written as hex: a is 61, \0 is 00, then ff, and \' is 27. The second is valid UTF-8 and
    // stays as it is, and so does the empty one. The length 44 counts the bytes of the whole
    // statement.
    EXPECT_EQ(SqlScript::toText(QByteArray("INSERT INTO t VALUES ('a\\0\xff\\'', 'ok \xC3\xA9', '')", 44)).toStdString(),
              "INSERT INTO t VALUES (0x6100ff27, 'ok \xC3\xA9', '')");
}
