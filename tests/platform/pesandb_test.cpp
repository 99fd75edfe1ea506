// The server's own English once reached the clerk raw. Each refusal a clerk
// meets is forced here on the test server and must read in the program's
// words, with the server's text on the line below for the administrator;
// and a connection that cannot be made says why.
#include <gtest/gtest.h>
#include <QSqlQuery>
#include <thread>
#include "platform/Db.h"
#include "platform/PesanDb.h"
#include "support/TestDb.h"

namespace {
// Provokes real server errors and compares the wording PesanDb makes of them. Statements run
// through pesan, which turns a DbError into the clerk's message; its first line is the program's
// wording and the rest is the server's text. Locks, a killed session and a deadlock need a second
// connection, and the deadlock also a second thread. Failed connections take another path:
// Db::open returns the driver's text, which sebabKoneksi explains.
QSqlDatabase db() {
    // Every call returns the same handle, so a START TRANSACTION, its locking SELECT and its
    // ROLLBACK, sent by separate calls, meet in one session.
    static QSqlDatabase d = TestDb::connection("pesan");
    return d;
}

// The message of the error the statement meets (empty when it succeeds).
QString pesan(QSqlDatabase c, const QString &sql, const QVariantList &values = {}) {
    // Only DbError is turned into a message; any other exception leaves the helper and fails the
    // test.
    try {
        Db::exec(c, sql, values);
    } catch (const DbError &e) {
        return PesanDb::untukPengguna(e);
    }
    return {};
}

QString firstLine(const QString &s) { return s.section('\n', 0, 0); }
}  // namespace

TEST(PesanDb, TheRefusalsAClerkMeetsReadInTheProgramsWords) {
    Db::exec(db(), "DELETE FROM tm_anggota");
    Db::exec(db(), "INSERT INTO tm_anggota (anggota_id, nama) VALUES ('00001', 'SITI')");
    // A temporary table belongs to this session and needs no clean-up. DECIMAL(19,4) leaves 15
    // digits before the point, which the last case exceeds.
    Db::exec(db(), "CREATE TEMPORARY TABLE uji_angka (d DECIMAL(19,4))");
    struct C { QString sql; QVariantList values; QString first; QString server; };
    // The texts are one character over the column: 76 for 75, 51 for 50 and 11 for 10. The third
    // statement changes the case of keywords and table name, and the width must still be found.
    const C cases[] = {
        {"INSERT INTO tm_anggota (anggota_id, nama) VALUES ('00002', ?)", {QString(76, 'A')},
         "Nama terlalu panjang, maksimal 75 karakter ..!", "Data too long for column 'nama'"},
        {"UPDATE tm_anggota SET tempat_lahir = ? WHERE anggota_id = '00001'", {QString(51, 'B')},
         "Tempat Lahir terlalu panjang, maksimal 50 karakter ..!", "Data too long for column 'tempat_lahir'"},
        {"insert into TM_ANGGOTA (anggota_id) values (?)", {QString(11, '9')},
         "Anggota Id terlalu panjang, maksimal 10 karakter ..!", "Data too long"},
        {"INSERT INTO tm_anggota (anggota_id, nama) VALUES ('00001', 'DEWI')", {},
         "Data '00001' sudah ada, tidak dapat disimpan dua kali ..!", "Duplicate entry '00001'"},
        {"INSERT INTO uji_angka VALUES (10000000000000000)", {},
         "Nilai D terlalu besar untuk disimpan ..!", "Out of range value for column 'd'"},
    };
    for (const C &c : cases) {
        const QString m = pesan(db(), c.sql, c.values);
        EXPECT_EQ(firstLine(m), c.first) << c.sql.toStdString();
        // Only the start is compared, because the server adds details such as the row number.
        EXPECT_TRUE(m.section('\n', 1).startsWith(c.server)) << m.toStdString();
    }
    // Nothing of the refused rows was written.
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM tm_anggota").toInt(), 1);
    // The row keeps its name, and the birthplace is still NULL, shown as a dash: the refused
    // UPDATE changed nothing.
    EXPECT_EQ(Db::scalar(db(), "SELECT CONCAT(nama, '|', IFNULL(tempat_lahir, '-')) FROM tm_anggota").toString(), "SITI|-");
}

TEST(PesanDb, ALostConnection) {
    QSqlDatabase lost = TestDb::connection("hilang");
    // KILL needs the server's id of the session, which the victim has to ask for itself while it
    // is still connected.
    const qlonglong id = Db::scalar(lost, "SELECT CONNECTION_ID()").toLongLong();
    Db::exec(db(), "KILL " + QString::number(id));
    // The client notices the loss only at its next statement.
    const QString m = pesan(lost, "SELECT 1");
    EXPECT_EQ(firstLine(m), "Koneksi ke database terputus, data tidak tersimpan ..! "
                            "Periksa jaringan dan server database, lalu ulangi.") << m.toStdString();
}

TEST(PesanDb, ALockWaitAndADeadlock) {
    Db::exec(db(), "DELETE FROM tm_anggota");
    Db::exec(db(), "INSERT INTO tm_anggota (anggota_id, nama) VALUES ('00001', 'SATU'), ('00002', 'DUA')");
    // Lock wait: another workstation holds the row.
    QSqlDatabase other = TestDb::connection("lain");
    // Set for this session alone, so the refusal comes after one second instead of the server's
    // much longer default.
    Db::exec(other, "SET SESSION innodb_lock_wait_timeout = 1");
    Db::exec(db(), "START TRANSACTION");
    Db::exec(db(), "SELECT * FROM tm_anggota WHERE anggota_id = '00001' FOR UPDATE");
    const QString wait = pesan(other, "UPDATE tm_anggota SET nama = 'X' WHERE anggota_id = '00001'");
    // Frees the row before the checks, and before the deadlock part locks it again.
    Db::exec(db(), "ROLLBACK");
    EXPECT_EQ(firstLine(wait), "Data sedang dipakai di komputer lain terlalu lama, simpan dibatalkan ..! "
                               "Tunggu sebentar, lalu ulangi.") << wait.toStdString();
    EXPECT_TRUE(wait.section('\n', 1).startsWith("Lock wait timeout")) << wait.toStdString();

    // Deadlock: each holds one row and asks for the other's; the server
    // refuses one of the two.
    QString fromThread, fromMain;
    Db::exec(db(), "START TRANSACTION");
    Db::exec(db(), "SELECT * FROM tm_anggota WHERE anggota_id = '00001' FOR UPDATE");
    // Tells the main thread that the other session has its row. Asking earlier could let main take
    // both rows, and no deadlock would arise.
    std::atomic<bool> holds{false};
    std::thread t([&] {
        {
            // A Qt database connection may only be used in the thread that created it, so the
            // thread opens its own.
            QSqlDatabase b = TestDb::connection("deadlock_b");
            // Long enough that the deadlock is found first and the wait does not end as a lock
            // timeout.
            Db::exec(b, "SET SESSION innodb_lock_wait_timeout = 30");
            Db::exec(b, "START TRANSACTION");
            Db::exec(b, "SELECT * FROM tm_anggota WHERE anggota_id = '00002' FOR UPDATE");
            holds = true;
            fromThread = pesan(b, "SELECT * FROM tm_anggota WHERE anggota_id = '00001' FOR UPDATE");
            Db::exec(b, "ROLLBACK");
            b.close();
        }
        // Must come after the block above has destroyed the handle, as Qt warns when a connection
        // is removed while still in use.
        QSqlDatabase::removeDatabase("deadlock_b");
    });
    while (!holds) std::this_thread::yield();
    // Closes the circle: main holds 00001 and wants 00002, the thread the reverse.
    fromMain = pesan(db(), "SELECT * FROM tm_anggota WHERE anggota_id = '00002' FOR UPDATE");
    Db::exec(db(), "ROLLBACK");
    t.join();
    // Which side the server refuses is not fixed; the one that went through has an empty message.
    const QString dead = fromMain.isEmpty() ? fromThread : fromMain;
    EXPECT_EQ(firstLine(dead), "Data yang sama sedang disimpan di komputer lain, simpan dibatalkan ..! Silakan ulangi.")
        << fromMain.toStdString() << " / " << fromThread.toStdString();
    EXPECT_TRUE(dead.section('\n', 1).startsWith("Deadlock found")) << dead.toStdString();
}

TEST(PesanDb, AConnectionThatCannotBeMadeSaysWhy) {
    // A port nothing listens on: the server is not running.
    ConnectionSettings nowhere;
    nowhere.host = "127.0.0.1";
    nowhere.port = 1;
    nowhere.database = TestDb::name();
    QString driver = Db::open("tidak_ada", nowhere);
    // Db::open returns an error text, so an empty result would mean that the connection succeeded.
    ASSERT_FALSE(driver.isEmpty());
    QString m = PesanDb::sebabKoneksi(driver);
    EXPECT_EQ(firstLine(m), "Sebab: Server database tidak berjalan atau tidak dapat dihubungi.") << m.toStdString();
    EXPECT_EQ(m.section('\n', 1), driver.trimmed());

    // A wrong password for an account of the server.
    TestDb::runSql("DROP USER IF EXISTS 'kasir_uji'@'127.0.0.1'; CREATE USER 'kasir_uji'@'127.0.0.1' IDENTIFIED BY 'benar';");
    ConnectionSettings salah;
    salah.host = "127.0.0.1";
    salah.port = qEnvironmentVariableIntValue("KOPERASI_TEST_PORT");
    // A missing environment variable reads as 0; stopping here keeps that from looking like a
    // refused password.
    ASSERT_GT(salah.port, 0);
    salah.database = TestDb::name();
    salah.user = "kasir_uji";
    salah.password = "keliru";
    driver = Db::open("salah_sandi", salah);
    ASSERT_FALSE(driver.isEmpty());
    m = PesanDb::sebabKoneksi(driver);
    EXPECT_EQ(firstLine(m), "Sebab: Nama pengguna atau password database salah.") << m.toStdString();
    EXPECT_FALSE(m.contains("keliru"));   // the password is never shown
    // If the test stops earlier the account stays, which is why the setup drops it first when it
    // exists.
    TestDb::runSql("DROP USER 'kasir_uji'@'127.0.0.1';");
}
