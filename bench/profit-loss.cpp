// profit-loss: the profit-and-loss statement ("PERHITUNGAN LABA RUGI") at
// the year's last day with the shipped "LapRugiLaba.txt", on a year of
// 1,000,000 journal lines over 500 sub-accounts, as F8 of the window makes
// it up to the laid-out pages (the file read and interpreted, the balances
// at the date, the statement written to laprugilaba and read back, the page
// TFQrPrintRugiLaba laid out); against one
//   SELECT kode_perk, SUM(debet), SUM(kredit) ... GROUP BY kode_perk
// over the same lines. Several rounds each, side by side; the medians are
// compared. After each run every amount on the pages must equal the one
// computed from the GROUP BY.
// The large cooperative's journal (--large or KOPERASI_BENCH_LARGE=1): ten
// million lines.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>
#include "BenchApp.h"
#include "BenchBuku.h"
#include "BenchCommon.h"
#include "app/Laporan.h"
#include "app/Sesi.h"
#include "app/Umum.h"
#include "statements/RugiLaba.h"
#include "statements/TFQrPrintRugiLaba.h"

namespace {

using namespace Bench::Buku;

constexpr int kRounds = 7;
const QDate kTanggal(kTahun, 12, 31);
// The shipped file, as the program finds it in "Report" of its folder.
const QString kFolder = QStringLiteral(KOPERASI_SOURCE_DIR);

// The window's F8 (TFPrintRugiLaba::btnCetakClick and its btnFormatClick)
// up to the pages its preview shows.
double program(QSqlDatabase db, rpt::Document *out, qint64 *statements) {
    const qint64 awal = pernyataan(db);
    QElapsedTimer t;
    t.start();
    const QString path = RugiLaba::fileBaca(kFolder);
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) throw std::runtime_error("LapRugiLaba.txt not found");
    const RugiLaba::Konfigurasi k = RugiLaba::bacaKonfigurasi(db);
    const RugiLaba::Format fmt = RugiLaba::baca(f.readAll(), k.panjangKode, k.panjangSub);
    if (!fmt.salah.isEmpty()) throw std::runtime_error("LapRugiLaba.txt has lines with a wrong code");
    const QList<RugiLaba::Cetak> rows = RugiLaba::jalankan(db, kTanggal, fmt.baris, k.panjangKode);
    TFQrPrintRugiLaba page;
    page.setJudul(QStringLiteral("PERHITUNGAN LABA RUGI"),
                  QStringLiteral("Per ") + FormatTanggal(kTanggal, QStringLiteral("dd-mmmm-yyyy")));
    const Laporan::TandaTangan tt = Laporan::bacaTandaTangan(QStringLiteral("JbtRugiLaba"), QStringLiteral("NmRugiLaba"));
    page.setTandaTangan(Laporan::tempatTanggal(tt.kota, kTanggal, QStringLiteral("dd-mmmm-yyyy")), tt.jabatan, tt.nama);
    page.setRows(rows);
    *out = page.render();
    const double ms = t.nsecsElapsed() / 1e6;
    *statements = pernyataan(db) - awal - 1;
    return ms;
}

using Jumlah = QHash<QString, QPair<Currency, Currency>>;

double referensi(QSqlDatabase db, Jumlah *out) {
    QElapsedTimer t;
    t.start();
    QSqlQuery q = Db::exec(db,
                           "SELECT kode_perk, SUM(debet), SUM(kredit) FROM tjurnal WHERE tanggal BETWEEN ? AND ?"
                           " GROUP BY kode_perk",
                           {Db::date(QDate(kTahun, 1, 1)), Db::date(kTanggal)});
    out->clear();
    while (q.next()) out->insert(q.value(0).toString(), {Db::money(q.value(1)), Db::money(q.value(2))});
    return t.nsecsElapsed() / 1e6;
}

// The statement from the GROUP BY and the chart: every account line of the
// shipped file with its balance, both subtotals, the difference, the
// result, the tax group and the after-tax line, each on its own line of
// the pages.
void banding(QSqlDatabase db, const Jumlah &j, const rpt::Document &d) {
    QHash<QString, Currency> saldo;
    QSqlQuery q = Db::exec(db, "SELECT kode_perk, dk, saldo_awal FROM mperkiraan WHERE tahun = ? AND neraca = 2",
                           {kTahun});
    while (q.next()) {
        const QString kode = q.value(0).toString();
        const Currency g = j.value(kode).first - j.value(kode).second;
        const Currency s = Db::money(q.value(2)) + (q.value(1).toString() == QLatin1String("K") ? -g : g);
        saldo.insert(kode, s);
        saldo[kode.left(1) + QStringLiteral("00")] += s;   // the class
    }
    auto jumlah = [&](const QStringList &kode) {
        Currency c;
        for (const QString &k : kode) c += saldo.value(k);
        return c;
    };
    const QStringList pendapatan{"41001", "41002", "42001", "42002", "42003", "42004", "42005"};
    const QStringList biaya{"51001", "51002", "52001", "52002", "52003"};
    const Currency p = jumlah(pendapatan), b = jumlah(biaya), pajak = saldo.value(QStringLiteral("600"));
    QStringList lines;
    for (int i = 0; i < d.pageCount(); ++i) lines << d.lines(i);
    auto cari = [&](const QString &awal, const QString &isi, const Currency &c) {
        const QString angka = FormatUang(1, c);
        for (const QString &l : lines)
            if (l.trimmed().startsWith(awal) && l.contains(isi) && l.trimmed().endsWith(angka.trimmed())) return;
        throw std::runtime_error(QStringLiteral("no line \"%1 ... %2\" on the pages:\n%3")
                                     .arg(awal, angka, lines.join(QLatin1Char('\n'))).toStdString());
    };
    for (const QString &k : pendapatan + biaya) {
        const QString a = FormatUang(1, saldo.value(k)).trimmed();
        bool ada = false;
        for (const QString &l : lines) ada = ada || (l.contains(k + QStringLiteral(" :")) && l.contains(a));
        if (!ada) throw std::runtime_error(("account " + k + " is not printed with " + a).toStdString());
    }
    cari(QStringLiteral("JUMLAH PENDAPATAN"), QString(), p);
    cari(QStringLiteral("JUMLAH BIAYA"), QString(), b);
    cari(QStringLiteral("SISA HASIL USAHA SEBELUM PAJAK"), QString(), p - b);
    cari(QStringLiteral("JUMLAH SISA HASIL USAHA SEBELUM PAJAK"), QString(), p - b);
    cari(QStringLiteral("Pajak Penghasilan"), QStringLiteral("600 :"), pajak);
    cari(QStringLiteral("SISA HASIL USAHA SETELAH PAJAK"), QString(), p - b - pajak);
}

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // No copy of the layout file in a user's data folder: the shipped one.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QApplication app(argc, argv);
    TDmodul dm;
    if (!Bench::sambung(dm, "profit-loss")) return 1;
    QSqlDatabase db = dm.dbVyx();
    const std::shared_ptr<Sesi> sesi = sesiProgram();
    sesi->NamaPerusahaan = QStringLiteral("KOPERASI SIMPAN PINJAM SEJAHTERA");
    // The large cooperative's journal on request.
    const int baris = Bench::large(argc, argv) ? 10 * kBaris : kBaris;
    try {
        QElapsedTimer t;
        t.start();
        isiBagan(db);
        isiJurnal(db, baris);
        std::printf("profit-loss: %d journal lines of %d on %d sub-accounts loaded in %.1f s\n", baris, kTahun, kAkun,
                    t.elapsed() / 1000.0);
        rpt::Document d;
        Jumlah j;
        qint64 statements = 0;
        std::vector<double> ours, ref;
        program(db, &d, &statements);
        referensi(db, &j);
        banding(db, j, d);
        for (int i = 0; i < kRounds; ++i) {
            ours.push_back(program(db, &d, &statements));
            ref.push_back(referensi(db, &j));
            banding(db, j, d);
        }
        const double o = Bench::median(ours), r = Bench::median(ref);
        std::printf("profit-loss: %d page(s); F8 median %.1f ms (%lld statements per run), one GROUP BY median %.1f ms"
                    " (1 statement); every amount equals the GROUP BY's\n",
                    d.pageCount(), o, statements, r);
        std::printf("profit-loss: ratio %.2f (target <= 2)\n", o / r);
    } catch (const DbError &e) {
        std::fprintf(stderr, "profit-loss: %s\n%s\n", qPrintable(e.message()), qPrintable(e.sql().left(400)));
        TestDb::drop();
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "profit-loss: %s\n", e.what());
        TestDb::drop();
        return 1;
    }
    TestDb::drop();
    return 0;
}
