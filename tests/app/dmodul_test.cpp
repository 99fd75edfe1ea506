/*
 * Runs the data module against the test database: settings load, user lock, two connections, user
 * log and rollback. Most tests prepare rows or fields, call one routine and read the outcome back
 * through utama, dm or a query. Both show the same Sesi object, so a value loaded through dm can
 * be checked through utama. The last test needs neither fixture nor database and works on a Sesi
 * of its own.
 */
#include "support/AppFixture.h"
#include "app/Umum.h"
#include <QSqlQuery>

class Dmodul_ : public AppFixture {};

TEST_F(Dmodul_, LoadsTheProgramWideSettings) {
    TestDb::runSql("DELETE FROM tm_produk; DELETE FROM mkonfigurasi;"
                   "INSERT INTO tm_produk (produk_id, jns_produk) VALUES ('20', 'TAB1');"
                   "INSERT INTO mkonfigurasi (idKonfigurasi, AlamatKantor, KotaTdTgn, Cabang, Nama_Cabang,"
                   " PanjangKodePerk, PanjangSubKodePerk) VALUES (1, 'Jl. Asia Afrika 8', 'Bandung', '03', 'Cimahi', 3, 5);");
    dm->MuatPengaturan();
    EXPECT_EQ(utama->ProdukTabungan, "20");
    EXPECT_EQ(utama->PrefixRekTabungan, "2003");  // product id directly followed by the branch
    // None of the inserted columns supplies this name, and the blanks around it are part of the
    // comparison.
    EXPECT_EQ(utama->NamaPerusahaan, " VYX ZUD ");
    EXPECT_EQ(utama->AlamatKantor, "Jl. Asia Afrika 8");
    EXPECT_EQ(utama->KotaTdTgn, "Bandung");
    EXPECT_EQ(utama->Cabang, "03");
    EXPECT_EQ(utama->NamaCabang, "Cimahi");
    EXPECT_EQ(utama->PanjangKodePerk, 3);
    EXPECT_EQ(utama->PanjangSubKodePerk, 5);
}

TEST_F(Dmodul_, EmptyTablesLeaveTheFieldsEmpty) {
    TestDb::runSql("DELETE FROM tm_produk; DELETE FROM mkonfigurasi;");
    // Values are planted so that the load has to overwrite them; fields that were already empty
    // could not show whether it did.
    utama->ProdukTabungan = "x";
    utama->PanjangKodePerk = 9;
    dm->MuatPengaturan();
    EXPECT_EQ(utama->ProdukTabungan, "");
    EXPECT_EQ(utama->PanjangKodePerk, 0);
    EXPECT_EQ(utama->PanjangSubKodePerk, 0);
}

TEST_F(Dmodul_, LockUserForgetsTheUserButNotTheAddress) {
    loginAs("budi", "Budi");
    dm->IP = "10.1.2.3";
    dm->LockUser();
    EXPECT_EQ(dm->UserId, "");
    EXPECT_EQ(dm->UserName, "");
    EXPECT_EQ(dm->HakAkses, "");
    EXPECT_EQ(dm->SuperUser, "");
    EXPECT_FALSE(dm->PasswordOK);
    EXPECT_EQ(dm->IP, "10.1.2.3");
}

TEST_F(Dmodul_, BothConnectionsReachTheSameDatabase) {
    EXPECT_EQ(Db::scalar(dm->dbVyx(), "SELECT DATABASE()").toString(), TestDb::name());
    EXPECT_EQ(Db::scalar(dm->dbMydac(), "SELECT DATABASE()").toString(), TestDb::name());
    // Different connection ids prove two separate server sessions, so the temporary table created
    // below exists for dbVyx alone.
    EXPECT_NE(Db::scalar(dm->dbVyx(), "SELECT CONNECTION_ID()"), Db::scalar(dm->dbMydac(), "SELECT CONNECTION_ID()"));
    // The session accepts the zero date and refuses a text that is too long.
    Db::exec(dm->dbVyx(), "CREATE TEMPORARY TABLE t (d DATE, s VARCHAR(3))");
    Db::exec(dm->dbVyx(), "INSERT INTO t VALUES (?, ?)", {Db::date(QDate()), "abc"});
    // Four characters do not fit VARCHAR(3); strict mode raises an error where a lax session would
    // cut the text to "abc".
    EXPECT_THROW(Db::exec(dm->dbVyx(), "INSERT INTO t VALUES ('2026-01-01', 'abcd')"), DbError);
}

TEST_F(Dmodul_, ExecQueryAndTheUserLog) {
    TestDb::clear({"userlog"});
    dm->IP = "10.1.2.3";
    CatatLogUser("Login", "Budi - budi");
    // The apostrophe and the single trailing backslash would each upset an SQL literal if pasted
    // in unescaped, so the text must come back exactly as given.
    CatatLogUser("Login dari IP lain", "o'neil\\");
    QSqlQuery q = Db::exec(db(), "SELECT event, detail, ip, host, tanggal = waktu FROM userlog ORDER BY detail");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Login");
    EXPECT_EQ(q.value(1).toString(), "Budi - budi");
    EXPECT_EQ(q.value(2).toString(), "10.1.2.3");
    EXPECT_EQ(q.value(3).toString(), "localhost");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), "o'neil\\");
    EXPECT_THROW(ExecQuery("INSERT INTO no_such_table VALUES (1)"), DbError);
}

TEST_F(Dmodul_, ATransactionLeftByAnErrorIsRolledBack) {
    // Created outside the transaction, because MySQL commits implicitly on CREATE TABLE.
    Db::exec(db(), "CREATE TABLE IF NOT EXISTS tx_probe (a INT PRIMARY KEY)");
    try {
        // The second insert throws before commit() is reached, so t goes out of scope uncommitted
        // and takes the first, successful insert back with it: the count is 0, not 1.
        Db::Transaction t(db());
        Db::exec(db(), "INSERT INTO tx_probe VALUES (1)");
        Db::exec(db(), "INSERT INTO tx_probe VALUES (1)");  // duplicate: throws
        t.commit();
    } catch (const DbError &) {
    }
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM tx_probe").toInt(), 0);
    // The connection is shared, so it must be back in autocommit mode or later statements would
    // stay uncommitted.
    EXPECT_EQ(Db::scalar(db(), "SELECT @@autocommit").toInt(), 1);
}

// The main window and the data module show one session: what the data
// module loads the windows read under the main window's names, and back.
TEST_F(Dmodul_, TheMainWindowAndTheDataModuleShowOneSession) {
    // Addresses are compared, not contents: two equal copies would drift apart after the next
    // assignment.
    EXPECT_EQ(&utama->sesi(), &dm->sesi());
    utama->Cabang = "07";
    EXPECT_EQ(dm->sesi().Cabang, "07");
    loginAs("budi", "Budi", false, QDate(2026, 3, 2));
    EXPECT_EQ(utama->sesi().pengguna.UserName, "Budi");
    EXPECT_FALSE(utama->sesi().isSuperUser());
    EXPECT_EQ(dm->sesi().tglTransaksi(), QDate(2026, 3, 2));
}

TEST(Sesi, TheWorkingDateOrElseToday) {
    Sesi s;
    EXPECT_EQ(s.tanggalKerja(), QDate::currentDate());   // nobody logged in yet
    s.TglTransaksi = QDateTime(QDate(2026, 12, 21), QTime(0, 0));
    EXPECT_EQ(s.tanggalKerja(), QDate(2026, 12, 21));
    EXPECT_EQ(Sesi::tanggalKerjaAtauHariIni(QDate(2025, 1, 31)), QDate(2025, 1, 31));
}
