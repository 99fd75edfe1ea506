// Validation, correction and posting run as one set on the server. The set
// must change exactly the lines the voucher-at-a-time way changed (one
// UPDATE per listed voucher, kept here as the reference), on a period with
// posted, unposted, unvalidated, foreign-year and unbalanced vouchers, a
// voucher number used on two dates and a voucher listed twice; ticks, the
// filter and two workstations with overlapping lists included.
#include <gtest/gtest.h>
#include <QDateTime>
#include <QSet>
#include "ledger/DaftarVoucher.h"
#include "ledger/JurnalProses.h"
#include "support/TestDb.h"

namespace {
QSqlDatabase db() {
    static QSqlDatabase d = TestDb::connection("postingset");
    return d;
}

const QDate kAwal(2025, 12, 30), kAkhir(2026, 1, 2);

// 600 vouchers of two lines over 2025-12-28 .. 2026-01-04, written in one
// statement. By n % 6: 0, 1 generated and unvalidated; 2 validated; 3
// validated and posted; 4 manual, validated; 5 manual, unvalidated. Every
// 11th in the chart year before its date; every 13th does not balance;
// every 5th has a second description; every 50th has a namesake on the
// next day.
void isi() {
    db();   // creates the database
    TestDb::runSql(
        "DELETE FROM tjurnal;"
        "INSERT INTO tjurnal (Jns_Jurnal, Tanggal, No_bukti, Row_id, Tgl_validasi, Tahun, Keterangan, Kode_perk,"
        " Debet, Kredit, Pst, Status_Val, Sandi_Trans_Id, Norek_Simp)"
        " SELECT IF(n % 6 >= 4, 'JU', 'JK'),"
        "  IF(n % 6 IN (0, 1), '0000-00-00', DATE_ADD('2025-12-28', INTERVAL (n + k) % 8 DAY)),"
        "  CONCAT('V', n), r, DATE_ADD('2025-12-28', INTERVAL (n + k) % 8 DAY),"
        "  YEAR(DATE_ADD('2025-12-28', INTERVAL (n + k) % 8 DAY)) - IF(n % 11 = 0, 1, 0),"
        "  IF(r = 2 AND n % 5 = 0, 'Ket B', 'Ket A'), IF(r = 1, '11001', '21001'),"
        "  IF(r = 1, 100 + n, 0), IF(r = 2, 100 + n - IF(n % 13 = 0, 1, 0), 0),"
        "  IF(n % 6 = 3, 1, 0), IF(n % 6 IN (2, 3, 4), '1', '0'), '01', CONCAT('010.', LPAD(n, 5, '0'))"
        " FROM (SELECT a.d + 10 * b.d + 100 * c.d AS n FROM"
        "  (SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL"
        "   SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) a,"
        "  (SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL"
        "   SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) b,"
        "  (SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL"
        "   SELECT 5) c) v"
        " JOIN (SELECT 1 r UNION ALL SELECT 2) l"
        " JOIN (SELECT 0 k UNION ALL SELECT 1) twin ON twin.k = 0 OR v.n % 50 = 0"
        " WHERE v.n BETWEEN 1 AND 600;");
}

// Every line's state, Tgl_Edit aside (it is the time of the run).
QStringList keadaan() {
    QSqlQuery q = Db::exec(db(), "SELECT CONCAT_WS('|', jurnal_id, Tanggal, Tgl_validasi, No_bukti, Row_id, Status_Val,"
                                 " Status_Replikasi, Pst, Debet, Kredit, Tahun) FROM tjurnal ORDER BY jurnal_id");
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

// --- The voucher-at-a-time reference -----------------------------------------
void refValidasi(const QList<JurnalVoucher> &list) {
    QSet<QString> done;
    const QVariant now = Db::dateTime(QDateTime::currentDateTime());
    for (const JurnalVoucher &v : list) {
        const QString k = v.tglValidasi.toString(Qt::ISODate) + '|' + v.noBukti;
        if (!v.ticked || done.contains(k)) continue;
        done.insert(k);
        Db::exec(db(), "UPDATE tjurnal SET Tanggal = IF(Jns_Jurnal = 'JU', Tanggal, Tgl_validasi), Status_Val = '1',"
                       " Status_Replikasi = '0', Tgl_Edit = ?"
                       " WHERE Tgl_validasi = ? AND No_bukti = ?",
                 {now, Db::date(v.tglValidasi), v.noBukti});
    }
}
void refKoreksi(const QList<JurnalVoucher> &list) {
    const QVariant now = Db::dateTime(QDateTime::currentDateTime());
    for (const JurnalVoucher &v : list)
        if (!v.ticked)
            Db::exec(db(), "UPDATE tjurnal SET Tanggal = IF(Jns_Jurnal = 'JU', Tanggal, '0000-00-00'), Status_Val = '0', Tgl_Edit = ?"
                           " WHERE Tgl_validasi = ? AND No_bukti = ? AND Pst = 0",
                     {now, Db::date(v.tglValidasi), v.noBukti});
}
void refPosting(const QList<PostingVoucher> &list) {
    for (const PostingVoucher &v : list)
        if (v.tanggal.isValid())
            Db::exec(db(), "UPDATE tjurnal SET Pst = 1 WHERE Tanggal = ? AND No_bukti = ? AND Pst = 0",
                     {Db::date(v.tanggal), v.noBukti});
}

// Which entries a test ticks: by voucher number and description, the same
// on both sides.
bool ditandai(const QString &bukti, const QString &ket) { return bukti.mid(1).toInt() % 3 != 0 || ket == "Ket B"; }

void tandaiDaftar(DaftarVoucher &d, const QString &tabel) {
    d.centangSemua(false, {});
    QSqlQuery q = Db::exec(d.db(), "SELECT id, No_bukti, Keterangan FROM " + tabel);
    QList<qint64> ids;
    while (q.next())
        if (ditandai(q.value(1).toString(), q.value(2).toString())) ids << q.value(0).toLongLong();
    for (qint64 id : ids) d.centang(id, true);
}

class PostingSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        isi();
        awal = keadaan();
        TestDb::runSql("DROP TABLE IF EXISTS tjurnal_awal; CREATE TABLE tjurnal_awal AS SELECT * FROM tjurnal;");
    }
    void kembali() { TestDb::runSql("DELETE FROM tjurnal; INSERT INTO tjurnal SELECT * FROM tjurnal_awal;"); }
    QStringList awal;
};
}  // namespace

TEST_F(PostingSetTest, ValidationCorrectionAndPostingChangeWhatTheVoucherAtATimeWayChanged) {
    FilterKriteria bukti1;   // the filter dialog: voucher numbers with a 1 in them
    bukti1.terms = {{"NO BUKTI", "1"}};

    // Reference: validate the ticked entries, correct some of one date,
    // post the filtered vouchers, then the rest.
    {
        auto v = JurnalProses::daftarValidasi(db(), kAwal, kAkhir);
        for (auto &x : v) x.ticked = ditandai(x.noBukti, x.keterangan);
        refValidasi(v);
        auto k = JurnalProses::daftarKoreksi(db(), QDate(2026, 1, 1));
        for (auto &x : k) x.ticked = x.noBukti.mid(1).toInt() % 4 != 0;
        refKoreksi(k);
        QList<PostingVoucher> p;
        for (const auto &x : JurnalProses::daftarPosting(db(), kAwal, kAkhir))
            if (x.noBukti.contains('1')) p << x;
        refPosting(p);
        refPosting(JurnalProses::daftarPosting(db(), kAwal, kAkhir));
    }
    const QStringList reference = keadaan();
    ASSERT_NE(reference, awal);
    kembali();
    ASSERT_EQ(keadaan(), awal);

    // The same through the lists the windows hold.
    {
        DaftarVoucher v(db(), DaftarVoucher::Jenis::Validasi);
        EXPECT_EQ(v.baca(kAwal, kAkhir), JurnalProses::daftarValidasi(db(), kAwal, kAkhir).size());
        tandaiDaftar(v, "tmp_daftar_validasi");
        EXPECT_GT(v.proses({}), 0);
        DaftarVoucher k(db(), DaftarVoucher::Jenis::Koreksi);
        k.baca(QDate(2026, 1, 1), {});
        QSqlQuery q = Db::exec(k.db(), "SELECT id, No_bukti FROM tmp_daftar_koreksi");
        QList<qint64> lepas;
        while (q.next())
            if (q.value(1).toString().mid(1).toInt() % 4 == 0) lepas << q.value(0).toLongLong();
        ASSERT_FALSE(lepas.isEmpty());
        for (qint64 id : lepas) k.centang(id, false);
        EXPECT_GT(k.proses({}), 0);
        DaftarVoucher p(db(), DaftarVoucher::Jenis::Posting);
        p.baca(kAwal, kAkhir);
        EXPECT_GT(p.proses(bukti1), 0);
        p.baca(kAwal, kAkhir);
        EXPECT_GT(p.proses({}), 0);
        p.baca(kAwal, kAkhir);
        EXPECT_EQ(p.proses({}), 0) << "posting twice changes nothing";
    }
    EXPECT_EQ(keadaan(), reference);
    kembali();

    // And through the rules' own list form (a set sent by multi-row statements).
    {
        auto v = JurnalProses::daftarValidasi(db(), kAwal, kAkhir);
        for (auto &x : v) x.ticked = ditandai(x.noBukti, x.keterangan);
        JurnalProses::validasi(db(), v);
        auto k = JurnalProses::daftarKoreksi(db(), QDate(2026, 1, 1));
        for (auto &x : k) x.ticked = x.noBukti.mid(1).toInt() % 4 != 0;
        JurnalProses::koreksi(db(), k);
        QList<PostingVoucher> p;
        for (const auto &x : JurnalProses::daftarPosting(db(), kAwal, kAkhir))
            if (x.noBukti.contains('1')) p << x;
        JurnalProses::posting(db(), p);
        JurnalProses::posting(db(), JurnalProses::daftarPosting(db(), kAwal, kAkhir));
    }
    EXPECT_EQ(keadaan(), reference);
}

TEST_F(PostingSetTest, TwoWorkstationsPostingOverlappingListsPostEachLineOnce) {
    // Both read their lists first, then post one after the other: the second
    // posts only what the first left, and nothing outside its own list.
    DaftarVoucher a(db(), DaftarVoucher::Jenis::Posting);
    DaftarVoucher b(TestDb::connection("postingset-b"), DaftarVoucher::Jenis::Posting);
    const int na = a.baca(QDate(2025, 12, 30), QDate(2026, 1, 1));
    const int nb = b.baca(QDate(2026, 1, 1), QDate(2026, 1, 3));
    ASSERT_GT(na, 0);
    ASSERT_GT(nb, 0);
    auto unposted = [](const char *from, const char *to) {
        return Db::scalar(db(), "SELECT COUNT(*) FROM tjurnal WHERE Pst = 0 AND Tanggal BETWEEN ? AND ?", {from, to}).toInt();
    };
    const int linesA = unposted("2025-12-30", "2026-01-01");
    const int linesB = unposted("2026-01-01", "2026-01-03");
    const int overlap = unposted("2026-01-01", "2026-01-01");
    ASSERT_GT(overlap, 0);
    // A voucher written after the lists were read is posted by neither.
    Db::exec(db(), "INSERT INTO tjurnal (Tanggal, No_bukti, Row_id, Tgl_validasi, Tahun, Kode_perk, Debet, Status_Val)"
                   " VALUES ('2026-01-01', 'LATE', 1, '2026-01-01', 2026, '11001', 5, '1')");
    EXPECT_EQ(a.proses({}), linesA);
    EXPECT_EQ(b.proses({}), linesB - overlap);
    EXPECT_EQ(unposted("2025-12-30", "2026-01-03"), 1);
    EXPECT_EQ(Db::scalar(db(), "SELECT Pst FROM tjurnal WHERE No_bukti = 'LATE'").toInt(), 0);
}
