// Replication from the test database to a second one on the same server.
// The fault pinned here: a source row changed between its copy and its flag
// was flagged '1' and its new content never reached the target.
#include "admin/Replikasi.h"
#include "support/DbFixture.h"

namespace {
// Source and target use the same table. A row is found by kode and tgl together, tgl_edit tells
// which side is newer, and status_replikasi is '0' while a row waits to be sent and '1' once it
// has been. The zero date is a legal default, so it can also be part of a key.
const char *kTable = R"sql(
CREATE TABLE kt_rep (
  kode VARCHAR(5) NOT NULL, tgl DATE NOT NULL DEFAULT '0000-00-00', nama VARCHAR(50) NOT NULL DEFAULT '',
  saldo DECIMAL(19,4) NOT NULL DEFAULT 0, cabang VARCHAR(3) NOT NULL DEFAULT '',
  tgl_edit DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00', status_replikasi CHAR(1) NOT NULL DEFAULT '0',
  PRIMARY KEY (kode, tgl))
)sql";
}

// db() is the source and target() the second database, each with its own connection. source() adds
// waiting rows, run() sends them, and rows() shows what arrived.
class ReplikasiTest : public DbFixture {
protected:
    // Runs once for the whole suite. The USE makes the second CREATE TABLE act in the target, and
    // LIKE copies the structure of mreplikasi_d from the source. A target left from a broken run
    // is dropped first.
    static void SetUpTestSuite() {
        TestDb::settings();
        TestDb::runSql(kTable);
        TestDb::runSql(QStringLiteral("DROP DATABASE IF EXISTS `%1`; CREATE DATABASE `%1`; USE `%1`; %2; "
                                      "CREATE TABLE mreplikasi_d LIKE `%3`.mreplikasi_d;")
                           .arg(targetName(), kTable, TestDb::name()));
    }
    static void TearDownTestSuite() { TestDb::runSql(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(targetName())); }
    static QString targetName() { return TestDb::name() + "_target"; }
    void SetUp() override {
        DbFixture::SetUp();
        ConnectionSettings s = TestDb::settings();
        s.database = targetName();
        // Db::open returns an error text, so an empty one means success.
        ASSERT_EQ(Db::open("target", s), "");
        for (QSqlDatabase d : {db(), target()}) Db::exec(d, "DELETE FROM kt_rep");
        Db::exec(target(), "DELETE FROM mreplikasi_d");
        // The list of fields to copy is kept in the target, while the control row with the keys is
        // kept in the source.
        Db::exec(target(), "INSERT INTO mreplikasi_d (NamaTabel, NamaField, type) VALUES ('kt_rep','kode','C'),"
                           "('kt_rep','tgl','D'),('kt_rep','nama','C'),('kt_rep','saldo','U'),('kt_rep','cabang','C'),"
                           "('kt_rep','tgl_edit','D'),('kt_rep','status_replikasi','X')");
        Db::exec(db(), "DELETE FROM mreplikasi_m");
        // The second row has statusproses '0' and must not be returned, which is why kontrol()
        // expects exactly one.
        Db::exec(db(), "INSERT INTO mreplikasi_m (idmreplikasi, NamaTabel, Keterangan, key1, TypeKey1, key2, TypeKey2, "
                       "keydate, statusproses) VALUES (1, 'kt_rep', 'Uji', 'kode', 'C', 'tgl', 'D', 'tgl_edit', '1'),"
                       "(2, 'tidak_ikut', '', 'x', 'C', '', '', 'y', '0')");
    }
    // The false stops Qt from opening the connection by itself; SetUp has opened it.
    QSqlDatabase target() { return QSqlDatabase::database("target", false); }
    Replikasi::Kontrol kontrol() {
        QList<Replikasi::Kontrol> k = Replikasi::muatKontrol(db());
        EXPECT_EQ(k.size(), 1);
        return k.value(0);
    }
    Replikasi::Hasil run(const Replikasi::Kontrol &k, const std::function<void(int, int)> &p = {}) {
        return Replikasi::proses(db(), target(), k, p);
    }
    // Gives the whole table as one text in key order, so a single comparison covers each column of
    // each row. An empty table gives an empty text.
    static QString rows(QSqlDatabase d) {
        QStringList r;
        QSqlQuery q = Db::exec(d, "SELECT CONCAT_WS(':', kode, tgl, nama, saldo, cabang, tgl_edit, status_replikasi) "
                                  "FROM kt_rep ORDER BY kode, tgl");
        while (q.next()) r << q.value(0).toString();
        return r.join(" | ");
    }
    void source(const QString &values) { Db::exec(db(), "INSERT INTO kt_rep VALUES " + values); }
};

TEST_F(ReplikasiTest, InsertsNewRowsUpdatesOlderOnesAndLeavesNewerTargetsAlone) {
    // A1 and A2 are missing in the target, A2 with the zero date in its key and an amount of 18
    // digits that a double could not hold. A3 is already marked as sent. A4 is older in the target
    // and A5 has the same time there.
    source("('A1','2026-01-05','Ani',1500.25,'001','2026-01-05 08:00:00','0'),"
           "('A2','0000-00-00','Budi',99999999999999.9999,'002','2026-01-05 08:00:00','0'),"
           "('A3','2026-01-05','Citra',0,'001','2026-01-05 08:00:00','1'),"
           "('A4','2026-01-05','Dodi',7,'001','2026-01-05 08:00:00','0'),"
           "('A5','2026-01-05','Eka',8,'001','2026-01-05 08:00:00','0')");
    Db::exec(target(), "INSERT INTO kt_rep VALUES ('A4','2026-01-05','Dodi lama',1,'001','2026-01-04 23:59:59','1'),"
                       "('A5','2026-01-05','Eka target',2,'001','2026-01-05 08:00:00','1')");
    std::vector<std::pair<int, int>> seen;
    Replikasi::Hasil h = run(kontrol(), [&](int i, int n) { seen.push_back({i, n}); });
    // A1 and A2 are inserted and A4 is updated. The progress call comes four times, because A5 is
    // looked at too, but A3 is not.
    EXPECT_EQ(h.insert, 2);
    EXPECT_EQ(h.update, 1);
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(rows(target()).toStdString(),
              "A1:2026-01-05:Ani:1500.2500:001:2026-01-05 08:00:00:1 | "
              "A2:0000-00-00:Budi:99999999999999.9999:002:2026-01-05 08:00:00:1 | "
              "A4:2026-01-05:Dodi:7.0000:001:2026-01-05 08:00:00:1 | "
              "A5:2026-01-05:Eka target:2.0000:001:2026-01-05 08:00:00:1");
    // The row whose target is as new stays '0' and is offered again.
    EXPECT_EQ(Db::scalar(db(), "SELECT GROUP_CONCAT(kode ORDER BY kode) FROM kt_rep WHERE status_replikasi = '0'")
                  .toString(), "A5");
    h = run(kontrol());
    EXPECT_EQ(h.insert + h.update, 0);
    // A change at the source after the run goes with the next one; the zero
    // date key finds its target row.
    Db::exec(db(), "UPDATE kt_rep SET nama = 'Budi baru', tgl_edit = '2026-02-01 10:00:00', status_replikasi = '0' "
                   "WHERE kode = 'A2'");
    h = run(kontrol());
    EXPECT_EQ(h.update, 1);
    EXPECT_EQ(h.insert, 0);
    EXPECT_EQ(Db::scalar(target(), "SELECT nama FROM kt_rep WHERE kode = 'A2' AND tgl = '0000-00-00'").toString(),
              "Budi baru");
}

// B1 waits just as B2 does but belongs to another branch. It is neither copied nor marked, so a
// later run can still take it.
TEST_F(ReplikasiTest, TheFilterTakesOnlyItsRows) {
    source("('B1','2026-01-05','x',0,'001','2026-01-05 08:00:00','0'),('B2','2026-01-05','y',0,'002','2026-01-05 08:00:00','0')");
    Replikasi::Kontrol k = kontrol();
    k.NamaFieldFilter = "cabang";
    k.IsiFieldFilter = "002";
    Replikasi::Hasil h = run(k);
    EXPECT_EQ(h.insert, 1);
    EXPECT_EQ(Db::scalar(target(), "SELECT GROUP_CONCAT(kode) FROM kt_rep").toString(), "B2");
    EXPECT_EQ(Db::scalar(db(), "SELECT status_replikasi FROM kt_rep WHERE kode = 'B1'").toString(), "0");
}

TEST_F(ReplikasiTest, ARowChangedDuringTheRunGoesAgainWithTheNextRun) {
    source("('C1','2026-01-05','awal',1,'001','2026-01-05 08:00:00','0')");
    // Another workstation saves the row after the run read it, before its flag.
    Replikasi::Hasil h = run(kontrol(), [&](int, int) {
        QSqlDatabase other = TestDb::connection("other");
        Db::exec(other, "UPDATE kt_rep SET nama = 'diubah', tgl_edit = '2026-01-05 08:00:01', status_replikasi = '0'");
    });
    EXPECT_EQ(h.insert, 1);
    EXPECT_EQ(Db::scalar(db(), "SELECT status_replikasi FROM kt_rep").toString(), "0");
    EXPECT_EQ(Db::scalar(target(), "SELECT nama FROM kt_rep").toString(), "awal");
    // The source now has 08:00:01 against 08:00:00 in the target, so the waiting row counts as
    // newer and is sent as an update.
    h = run(kontrol());
    EXPECT_EQ(h.update, 1);
    EXPECT_EQ(Db::scalar(target(), "SELECT nama FROM kt_rep").toString(), "diubah");
    EXPECT_EQ(Db::scalar(db(), "SELECT status_replikasi FROM kt_rep").toString(), "1");
}

// Names of tables and columns cannot be bound as values, so they are compared with the two schemas
// before they become part of a statement. An unknown one ends the run with Replikasi::Error.
TEST_F(ReplikasiTest, NamesNotInBothSchemasAreRefusedBeforeAnyWrite) {
    source("('D1','2026-01-05','x',0,'001','2026-01-05 08:00:00','0')");
    // Each case spoils one name in a fresh copy of the control row. The table tuser is a case of
    // its own: the target holds only kt_rep and mreplikasi_d.
    struct Case {
        const char *what;
        std::function<void(Replikasi::Kontrol &)> change;
    } cases[] = {
        {"table", [](Replikasi::Kontrol &k) { k.NamaTabel = "kt_rep` WHERE 1; DROP TABLE tuser; -- "; }},
        {"table missing in target", [](Replikasi::Kontrol &k) { k.NamaTabel = "tuser"; }},
        {"key", [](Replikasi::Kontrol &k) { k.key[0].nama = "kode`=`kode"; }},
        {"keydate", [](Replikasi::Kontrol &k) { k.keydate = "tgl_ubah"; }},
        {"filter", [](Replikasi::Kontrol &k) { k.NamaFieldFilter = "1=1 OR cabang"; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Replikasi::Kontrol k = kontrol();
        c.change(k);
        EXPECT_THROW(run(k), Replikasi::Error);
    }
    // The names in the field list are checked as well. This comes last because the extra row would
    // make any run fail, and so hide the reason for the cases above.
    Db::exec(target(), "INSERT INTO mreplikasi_d VALUES ('kt_rep', 'bukan_kolom', 'C')");
    EXPECT_THROW(run(kontrol()), Replikasi::Error);
    // Nothing has arrived and the row still waits, so the refusals came before the first write on
    // either side.
    EXPECT_EQ(rows(target()), "");
    EXPECT_EQ(Db::scalar(db(), "SELECT status_replikasi FROM kt_rep").toString(), "0");
}
