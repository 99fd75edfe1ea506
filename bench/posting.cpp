// posting: a period's vouchers validated and posted through the code the
// windows call (DaftarVoucher: the list read into the server, every entry
// ticked, the run; then the posting list and its run), against one
// set-based UPDATE for each step. 20,000 vouchers of two lines (200,000
// with --large or KOPERASI_BENCH_LARGE=1) in one month; several rounds,
// the two sides taking turns from the same starting state; after each
// round both must have left the same lines. Prints the client's peak
// memory: the program holds no more than a grid's pages.
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <cstdio>
#include "BenchCommon.h"
#include "ledger/DaftarVoucher.h"
#include "support/TestDb.h"

namespace {
const QDate kAwal(2026, 3, 1), kAkhir(2026, 3, 31);

// Back to the state after the businesses wrote their lines: unvalidated,
// undated, unposted.
void mulai(QSqlDatabase db) {
    Db::exec(db, "UPDATE tjurnal SET Tanggal = '0000-00-00', Status_Val = '0', Pst = 0, Status_Replikasi = '1'");
}

QString keadaan(QSqlDatabase db) {
    return Db::scalar(db, "SELECT CONCAT(COUNT(*), '/', SUM(Pst), '/', SUM(Status_Val = '1'), '/',"
                          " SUM(Status_Replikasi = '0'), '/', SUM(CRC32(CONCAT(jurnal_id, Tanggal, Pst, Status_Val))))"
                          " FROM tjurnal")
        .toString();
}
}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const qint64 vouchers = Bench::large(argc, argv) ? 200000 : 20000;
    QSqlDatabase db = TestDb::connection("bench");
    QElapsedTimer ft;
    ft.start();
    // Two lines a voucher, spread over the month's days, written in one
    // statement by the server.
    Db::exec(db, "INSERT INTO tjurnal (Jns_Jurnal, Tanggal, No_bukti, Row_id, Tgl_validasi, Tahun, Keterangan,"
                 " Kode_perk, Debet, Kredit, Sandi_Trans_Id, Norek_Simp, Status_Val, Status_Replikasi)"
                 " SELECT 'JK', '0000-00-00', CONCAT('SY', LPAD(s.n, 7, '0')), r.r,"
                 " DATE_ADD('2026-03-01', INTERVAL s.n % 31 DAY), 2026,"
                 " CONCAT('Setoran tunai Tabungan 010.', LPAD(s.n % 50000, 5, '0')), IF(r.r = 1, '11001', '21101'),"
                 " IF(r.r = 1, 100 + s.n % 900, 0), IF(r.r = 2, 100 + s.n % 900, 0), '01',"
                 " CONCAT('010.', LPAD(s.n % 50000, 5, '0')), '0', '1'"
                 " FROM (" + Bench::series(vouchers) + ") s JOIN (SELECT 1 r UNION ALL SELECT 2) r");
    Db::exec(db, "ANALYZE TABLE tjurnal");
    std::printf("posting: %lld vouchers (%lld lines) written in %.1f s\n", vouchers, 2 * vouchers, ft.elapsed() / 1000.0);

    const int rounds = vouchers > 50000 ? 3 : 5;
    std::vector<double> prog, bare, ratios;
    for (int r = 0; r < rounds; ++r) {
        mulai(db);
        QElapsedTimer t;
        t.start();
        {
            DaftarVoucher v(db, DaftarVoucher::Jenis::Validasi);
            v.baca(kAwal, kAkhir);
            v.centangSemua(true, {});
            v.proses({});
            DaftarVoucher p(db, DaftarVoucher::Jenis::Posting);
            p.baca(kAwal, kAkhir);
            p.proses({});
        }
        const double a = t.nsecsElapsed() / 1e6;
        const QString hasil = keadaan(db);

        mulai(db);
        t.restart();
        {
            Db::BatchConnection c(db);
            Db::Transaction tx(c.db());
            Db::exec(c.db(), "UPDATE tjurnal SET Tanggal = Tgl_validasi, Status_Val = '1', Status_Replikasi = '0',"
                             " Tgl_Edit = ? WHERE Tgl_validasi BETWEEN ? AND ? AND Status_Val = '0'",
                     {Db::dateTime(QDateTime::currentDateTime()), Db::date(kAwal), Db::date(kAkhir)});
            tx.commit();
            Db::Transaction ty(c.db());
            Db::exec(c.db(), "UPDATE tjurnal SET Pst = 1 WHERE Tanggal BETWEEN ? AND ? AND Pst = 0",
                     {Db::date(kAwal), Db::date(kAkhir)});
            ty.commit();
        }
        const double b = t.nsecsElapsed() / 1e6;
        if (keadaan(db) != hasil) {
            std::fprintf(stderr, "posting: the program left %s, the set-based UPDATEs %s\n", qPrintable(hasil),
                         qPrintable(keadaan(db)));
            return 1;
        }
        prog.push_back(a);
        bare.push_back(b);
        ratios.push_back(a / b);
    }
    std::printf("posting (%lld vouchers, %d rounds): windows' code %.0f ms, set-based UPDATEs %.0f ms; "
                "client peak memory %.1f MB\n",
                vouchers, rounds, Bench::median(prog), Bench::median(bare), Bench::peakMb());
    std::printf("posting: ratio %.2f (target <= 2)\n", Bench::median(ratios));
    TestDb::drop();
    return 0;
}
