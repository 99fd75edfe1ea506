// The replication dialog between the test database and a second one: the
// target must be connected first, the grid shows each table's counts, and
// "Hapus" leaves a table out of this run only.
#include <QPushButton>
#include <QTableWidget>

#include "admin/TFProsesReplikasi.h"
#include "support/AppFixture.h"

// Runs the replication dialog against two databases on one server and reads both to see what
// moved. SetUp creates kt_rep in each, fills the control tables and points the main window's
// source and target settings at them. The dialog already lists a table when it is constructed, so
// all of this has to be in place first. The test then connects the target, runs the process once
// with a new row, and once more after the table has been taken off the grid.
class TFProsesReplikasiTest : public AppFixture {
protected:
    static QString targetName() { return TestDb::name() + "_tujuan"; }
    void SetUp() override {
        AppFixture::SetUp();
        loginAs("ADM", "Admin", true);
        // One statement text builds the table in both databases, so their columns can't drift
        // apart. It carries no semicolon, because each use adds its own.
        const QString table = "CREATE TABLE IF NOT EXISTS kt_rep (kode VARCHAR(5) NOT NULL PRIMARY KEY, "
                              "nama VARCHAR(50) NOT NULL DEFAULT '', tgl_edit DATETIME NOT NULL, "
                              "status_replikasi CHAR(1) NOT NULL DEFAULT '0')";
        TestDb::runSql(table + ";");
        // After USE the unqualified names mean the target database. LIKE copies the structure of
        // mreplikasi_d but no rows, so the target's column list is inserted by hand.
        TestDb::runSql(QStringLiteral("DROP DATABASE IF EXISTS `%1`; CREATE DATABASE `%1`; USE `%1`; %2; "
                                      "CREATE TABLE mreplikasi_d LIKE `%3`.mreplikasi_d; "
                                      "INSERT INTO mreplikasi_d VALUES ('kt_rep','kode','C'),('kt_rep','nama','C'),"
                                      "('kt_rep','tgl_edit','D');")
                           .arg(targetName(), table, TestDb::name()));
        // CREATE IF NOT EXISTS may find a table with rows in it; emptying it makes K1 the single
        // row behind the later "1 Insert".
        Db::exec(db(), "DELETE FROM kt_rep");
        Db::exec(db(), "INSERT INTO kt_rep VALUES ('K1', 'Koperasi', '2026-03-01 09:00:00', '0')");
        Db::exec(db(), "DELETE FROM mreplikasi_m");
        Db::exec(db(), "INSERT INTO mreplikasi_m (idmreplikasi, NamaTabel, Keterangan, key1, keydate) "
                       "VALUES (1, 'kt_rep', 'Uji', 'kode', 'tgl_edit')");
        const QString socket = TestDb::settings().socket;
        utama->HostSource = socket;
        utama->DatabaseSource = TestDb::name();
        utama->UserNameSource = "root";
        utama->HostTarget = socket;
        utama->DatabaseTarget = targetName();
        utama->UserNameTarget = "root";
    }
    void TearDown() override {
        TestDb::runSql(QStringLiteral("DROP DATABASE IF EXISTS `%1`;").arg(targetName()));
        AppFixture::TearDown();
    }
};

TEST_F(TFProsesReplikasiTest, ReplicatesAfterTheTargetIsConnected) {
    TFProsesReplikasi w;
    ASSERT_EQ(w.DBGrid1->rowCount(), 1);
    EXPECT_EQ(w.DBGrid1->item(0, 1)->text(), "kt_rep");
    // The caption tells the present state, not what a click would do: "Disconnect" before the
    // target is connected, "Connect" afterwards.
    EXPECT_EQ(w.btnConTarget->text(), "Disconnect");
    Dialogs::Script::clear();
    w.btnProsesClick();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{"Database Target Tidak Connect, Klik Disconnect ..!"});

    w.btnConTargetClick();
    EXPECT_EQ(Dialogs::Script::last(), "Database Target Connect ..!");
    EXPECT_EQ(w.btnConTarget->text(), "Connect");
    w.btnProsesClick();
    EXPECT_EQ(Dialogs::Script::last(), "Proses Sudah Selesai, 1 Insert, 0 Update  ..!");
    EXPECT_EQ(w.DBGrid1->item(0, 3)->text(), "1");
    EXPECT_EQ(w.DBGrid1->item(0, 4)->text(), "0");
    // The false asks for the registered connection without opening it. The source row was stored
    // with status '0', so the 1 at the end of the text below was written by the run.
    QSqlDatabase t = QSqlDatabase::database(TFProsesReplikasi::targetName(), false);
    EXPECT_EQ(Db::scalar(t, "SELECT CONCAT(nama, ':', tgl_edit, ':', status_replikasi) FROM kt_rep").toString(),
              "Koperasi:2026-03-01 09:00:00:1");

    // "Hapus" takes the table out of this run; the control table keeps it.
    Db::exec(db(), "UPDATE kt_rep SET nama = 'Baru', tgl_edit = '2026-03-02 09:00:00', status_replikasi = '0'");
    w.DBGrid1->setCurrentCell(0, 0);
    w.btnHapusClick();
    EXPECT_EQ(w.DBGrid1->rowCount(), 0);
    // The source row has just been changed and set back to status '0', so zero counts mean that
    // kt_rep was skipped, not that it was up to date.
    w.btnProsesClick();
    EXPECT_EQ(Dialogs::Script::last(), "Proses Sudah Selesai, 0 Insert, 0 Update  ..!");
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM mreplikasi_m").toInt(), 1);
    EXPECT_EQ(Db::scalar(t, "SELECT nama FROM kt_rep").toString(), "Koperasi");
}
