// ledger-book: the ledger book ("BUKU BESAR") of a year of 1,000,000
// journal lines on 500 sub-accounts, every account of the chart, as the
// window's print makes it (the rows read, the page TFQrPrintRekapBukuBesar
// laid out by the report engine) written to PDF; against the same rows read
// by two GROUP BYs (the opening balances, the days' sums) and drawn with
// QPainter on a QPdfWriter in the same page layout: each account from a new
// page, the header and carry line on each of its pages, the carried totals
// at the foot of a page after which it goes on, its totals at the end.
// Several rounds each, side by side; the medians are compared. After each
// run both must have made the same pages and the same totals per account.
// The large cooperative's journal (--large or KOPERASI_BENCH_LARGE=1): ten
// million lines.
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include "BenchApp.h"
#include "BenchBuku.h"
#include "BenchCommon.h"
#include "app/Laporan.h"
#include "app/Sesi.h"
#include "app/Umum.h"
#include "platform/report/Format.h"
#include "statements/BukuBesar.h"
#include "statements/TFQrPrintRekapBukuBesar.h"

namespace {

using namespace Bench::Buku;

// An odd count, so one round stands in the middle when the times are sorted.
constexpr int kRounds = 3;
const QString kPerusahaan = QStringLiteral("KOPERASI SIMPAN PINJAM SEJAHTERA");
const QDate kCetak(kTahun, 12, 31);   // the working date of the signature

// What each side printed per account: its pages and the figures of its
// closing line (totals, final balance).
struct Akun {
    // The defaulted comparison covers the code and all three amounts, so when banding compares two
    // lists, one differing figure in one account is enough to tell them apart.
    QString kode;
    Currency debet, kredit, saldo;
    bool operator==(const Akun &) const = default;
};
struct Hasil {
    int halaman = 0;
    // Both are set from the same running timer; what is left of a run's total after them is the
    // PDF writing. With the rows read at 400 ms, the layout ready at 900 ms and the end at 1200
    // ms, baca is 400, susun 500 and the PDF 300.
    double baca = 0, susun = 0;   // ms: the rows read, the pages laid out
    QList<Akun> akun;
    qint64 pernyataan = 0;
};

BukuBesar::Kriteria kriteria() {
    // From the first sub-account to the last. Both sides call this, so they cannot drift apart in
    // range or period.
    return {QDate(kTahun, 1, 1), QDate(kTahun, 12, 31), kodeSub(0), kodeSub(kAkun - 1)};
}

// The window's print (TFPrintRekapBukuBesar::btnCetakClick) with the
// preview's PDF output in place of the preview.
double program(QSqlDatabase db, const QString &pdf, Hasil *out) {
    // Read before the timer starts, and again only after the total time is taken, so counting the
    // statements costs the measured run nothing.
    const qint64 awal = pernyataan(db);
    QElapsedTimer t;
    t.start();
    const BukuBesar::Kriteria k = kriteria();
    const QList<BukuBesarBaris> rows = BukuBesar::rekap(db, k);
    out->baca = t.nsecsElapsed() / 1e6;
    TFQrPrintRekapBukuBesar page;
    const Laporan::TandaTangan tt = Laporan::bacaTandaTangan(QStringLiteral("JbtBukuBesar"), QStringLiteral("NmBukuBesar"));
    page.setTandaTangan(Laporan::tempatTanggal(tt.kota, kCetak), tt.jabatan, tt.nama);
    page.setJudul(QStringLiteral("BUKU BESAR"), Laporan::periode(k.awal, k.akhir));
    page.setRows(rows);
    const rpt::Document d = page.render();
    // Everything since the rows were read counts as layout: building the page object, reading the
    // signature texts and render itself.
    out->susun = t.nsecsElapsed() / 1e6 - out->baca;
    if (!d.writePdf(pdf)) throw std::runtime_error("the engine's PDF could not be written");
    const double ms = t.nsecsElapsed() / 1e6;
    out->pernyataan = pernyataan(db) - awal - 1;
    out->halaman = d.pageCount();
    out->akun.clear();
    // An account's closing figures are those on its last row, found where the next row has another
    // code or there is none. Rows coded A, A, B give two entries, from the second and the third
    // row. The test for the last row comes first, so rows[i + 1] is never read past the end. This
    // needs the rows of one account to stand together.
    for (int i = 0; i < rows.size(); ++i)
        if (i + 1 == rows.size() || rows[i + 1].kodePerk != rows[i].kodePerk)
            out->akun << Akun{rows[i].kodePerk, rows[i].tDebet, rows[i].tKredit, rows[i].saldo};
    return ms;
}

// ---- the reference -------------------------------------------------------

struct Hari {
    QDate tanggal;
    Currency debet, kredit;
};
struct Buku {
    QString kode, nama;
    int arah = 1;   // +1 side D, -1 side K
    // Already in the account's own direction, so the print only adds to it.
    Currency awal;
    // In date order; empty for an account with no lines in the range, which is still printed.
    QList<Hari> hari;
};

// Two GROUP BYs: each sub-account with its balance before the first day
// (opening balance of the year and the year's lines before it), and its
// debits and credits per day of the range.
QList<Buku> baca(QSqlDatabase db, const BukuBesar::Kriteria &k) {
    QList<Buku> out;
    QHash<QString, int> indeks;
    // The LEFT JOIN keeps accounts that have no lines before the range. When the range starts on 1
    // January the inner query covers no day at all, and the year's opening balance stands alone.
    // The order by code decides the order of the printed accounts, and banding compares the two
    // sides position by position.
    QSqlQuery a = Db::exec(db,
                           "SELECT m.kode_perk, m.nama_perk, m.dk, m.saldo_awal, j.d, j.k FROM mperkiraan m LEFT JOIN"
                           " (SELECT kode_perk, SUM(debet) d, SUM(kredit) k FROM tjurnal WHERE tanggal >= ? AND tanggal < ?"
                           "  GROUP BY kode_perk) j ON j.kode_perk = m.kode_perk"
                           " WHERE m.tahun = ? AND m.neraca = 2 AND m.kode_perk BETWEEN ? AND ? ORDER BY m.kode_perk",
                           {Db::date(QDate(k.awal.year(), 1, 1)), Db::date(k.awal), k.awal.year(), k.perk1, k.perk2});
    while (a.next()) {
        Buku b;
        b.kode = a.value(0).toString();
        b.nama = a.value(1).toString();
        b.arah = a.value(2).toString() == QLatin1String("K") ? -1 : 1;
        // Movement counted as debit less credit, then turned round for side K. With an opening
        // balance of 1000, debits of 300 and credits of 500, gerak is -200: a K account starts at
        // 1200, a D account at 800.
        const Currency gerak = Db::money(a.value(4)) - Db::money(a.value(5));
        b.awal = Db::money(a.value(3)) + (b.arah > 0 ? gerak : -gerak);
        // The size before the append is the position this account is about to take.
        indeks.insert(b.kode, int(out.size()));
        out << b;
    }
    QSqlQuery h = Db::exec(db,
                           "SELECT kode_perk, tanggal, SUM(debet), SUM(kredit) FROM tjurnal"
                           " WHERE tanggal BETWEEN ? AND ? AND kode_perk BETWEEN ? AND ?"
                           " GROUP BY kode_perk, tanggal ORDER BY kode_perk, tanggal",
                           {Db::date(k.awal), Db::date(k.akhir), k.perk1, k.perk2});
    // The rows come sorted by account, so the position is looked up once when the code changes and
    // reused for the account's other days.
    int i = -1;
    QString kode;
    while (h.next()) {
        const QString kp = h.value(0).toString();
        if (kp != kode) {
            kode = kp;
            i = indeks.value(kp, -1);
        }
        // A journal code that the first query did not return has position -1, and its days are
        // skipped.
        if (i >= 0) out[i].hari << Hari{h.value(1).toDate(), Db::money(h.value(2)), Db::money(h.value(3))};
    }
    return out;
}

// Paints the bands of the page's layout: labels by name from the texts
// given (else their own), fields by column, the page number, rules.
class Pelukis {
public:
    // Keeps a reference and a pointer, not copies: the layout and the painter must both outlive
    // this object.
    Pelukis(const rpt::Layout &l, QPainter *p) : l_(l), p_(p) {}
    QHash<QString, QString> label;
    QHash<QString, QString> kolom;
    int halaman = 0;
    QString waktu;

    // y is the band's top in millimetres from the top edge of the paper; an element's x counts
    // from the left margin. A missing or hidden band paints nothing, but moving y on is left to
    // the caller.
    void band(const rpt::Band *b, double y) {
        if (!b || !b->visible) return;
        for (const rpt::Element &e : b->elements) {
            if (!e.visible) continue;
            const QRectF r((l_.page.marginLeft + e.x) * k, (y + e.y) * k, e.w * k, e.h * k);
            if (e.kind == rpt::ElementKind::Line) {
                QPen pen(Qt::black);
                // Never thinner than one device unit: a pen of 0.02 mm would come to about 0.57
                // units and is raised to 1.
                pen.setWidthF(std::max(e.penWidth * k, 1.0));
                p_->setPen(pen);
                // An element without height is a horizontal rule along its top; one with height is
                // a vertical rule down its left edge, whatever its width.
                p_->drawLine(r.topLeft(), e.h == 0 ? r.topRight() : r.bottomLeft());
                p_->setPen(Qt::black);
                continue;
            }
            QString text;
            // An entry in the map wins even when its text is empty, which is how the foot of a
            // page is blanked; the layout's own text serves only names that have no entry.
            if (e.kind == rpt::ElementKind::Label) text = label.value(e.name, e.text);
            else if (e.kind == rpt::ElementKind::System)
                text = QString(e.text).replace(QStringLiteral("{page}"), QString::number(halaman))
                           .replace(QStringLiteral("{date} {time}"), waktu);
            else text = kolom.value(e.column);
            if (text.isEmpty()) continue;
            font(e.font);
            const int h = e.align == rpt::Align::Right ? Qt::AlignRight
                          : e.align == rpt::Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
            p_->drawText(r, h | Qt::AlignVCenter, text);
        }
    }

    // Device units per millimetre at 720 dpi, so it must agree with the resolution set on the
    // writer. A width of 210 mm becomes about 5953 units.
    static constexpr double k = 720 / 25.4;

private:
    // Builds each distinct font once and sets it only when it differs from the last one. The style
    // digit keeps combinations apart: bold and underlined gives 4 + 1 = 5. last_ is right only as
    // long as nothing else changes the painter's font.
    void font(const rpt::FontSpec &f) {
        const QString key = f.family + QString::number(f.size) + QString::number(f.bold * 4 + f.italic * 2 + f.underline);
        if (key == last_) return;
        last_ = key;
        auto it = fonts_.find(key);
        if (it == fonts_.end()) {
            // An empty family or a size of zero falls back to the layout's base font.
            QFont q(f.family.isEmpty() ? l_.font.family : f.family);
            q.setPointSizeF(f.size > 0 ? f.size : l_.font.size);
            q.setBold(f.bold);
            q.setItalic(f.italic);
            q.setUnderline(f.underline);
            it = fonts_.insert(key, q);
        }
        p_->setFont(*it);
    }
    const rpt::Layout &l_;
    QPainter *p_;
    QHash<QString, QFont> fonts_;
    QString last_;
};

// The layout is handed in ready, so building it is not part of this side's time.
double referensi(QSqlDatabase db, const rpt::Layout &layout, const QString &pdf, Hasil *out) {
    const qint64 awal = pernyataan(db);
    QElapsedTimer t;
    t.start();
    const BukuBesar::Kriteria k = kriteria();
    const QList<Buku> buku = baca(db, k);
    out->baca = t.nsecsElapsed() / 1e6;

    auto band = [&](const char *name) { return layout.band(QLatin1String(name)); };
    const rpt::Band *kop = band("PageHeaderBand"), *kepala = band("GroupHeaderBand1"), *baris = band("DetailBand"),
                    *jumlah = band("GroupFooterBand1"), *kaki = band("PageFooterBand"), *ttd = band("QRChildBand1");
    const double top = layout.page.marginTop;
    // The top edge of the page footer, and so the lower limit for all other bands. On a page 297
    // mm high with a margin of 10 and a footer of 15 it would be 272.
    const double bawah = layout.page.size().height() - layout.page.marginBottom - kaki->height;

    QPdfWriter w(pdf);
    w.setResolution(720);
    // The writer gets no margins because the layout's margins are already part of the coordinates;
    // set here too, they would shift everything twice.
    w.setPageLayout(QPageLayout(QPageSize(layout.page.size(), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter p(&w);
    Pelukis g(layout, &p);
    // Taken once, so every page bears the same time.
    g.waktu = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // These texts hold for the whole document; the labels that change from page to page are set by
    // tutupHalaman and masuk.
    g.label = {{QStringLiteral("lblGroupPT"), kPerusahaan},
               {QStringLiteral("lblJudul"), QStringLiteral("BUKU BESAR")},
               {QStringLiteral("lblPeriode"), Laporan::periode(k.awal, k.akhir)},
               {QStringLiteral("lblKota_tdtgn"), Laporan::tempatTanggal(QStringLiteral("Bandung"), kCetak)},
               {QStringLiteral("lblJabatan_tdtgn"), QStringLiteral("Akuntan")},
               {QStringLiteral("lblNama_tdtgn"), QStringLiteral("Dewi Lestari")}};
    const QString lblKetA = QStringLiteral("lblKetA"), lblSaldoA = QStringLiteral("lblSaldoA"),
                  lblDebetA = QStringLiteral("lblDebetA"), lblKreditA = QStringLiteral("lblKreditA"),
                  lblKetB = QStringLiteral("lblKetB"), lblDebetB = QStringLiteral("lblDebetB"),
                  lblKreditB = QStringLiteral("lblKreditB");
    // The next free position on the current page, shared by the lambdas below.
    double y = 0;
    auto halamanBaru = [&] {
        // The painter already opened the first page when it began on the writer; asking for
        // another there would leave a blank sheet in front.
        if (g.halaman > 0) w.newPage();
        ++g.halaman;
        g.band(kop, top);
        y = top + kop->height;
    };
    // Must run before halamanBaru, since it paints on the current page with the current page
    // number. A null pointer leaves a figure blank, which a total of zero could not express. The
    // footer sits at its fixed place however full the page is.
    auto tutupHalaman = [&](const QString &ket, const Currency *d, const Currency *kr) {
        g.label[lblKetB] = ket;
        g.label[lblDebetB] = d ? FormatAngka(*d) : QString();
        g.label[lblKreditB] = kr ? FormatAngka(*kr) : QString();
        g.band(kaki, bawah);
    };
    // Paints the account header with its carry line and moves y below it. The account's code and
    // name must already be in kolom.
    auto masuk = [&](const QString &ket, const QString &s, const QString &d, const QString &kr) {
        g.label[lblKetA] = ket;
        g.label[lblSaldoA] = s;
        g.label[lblDebetA] = d;
        g.label[lblKreditA] = kr;
        g.band(kepala, y);
        y += kepala->height;
    };
    const QString pindah = QStringLiteral("Dipindahkan ...");
    out->akun.clear();
    for (int a = 0; a < buku.size(); ++a) {
        const Buku &b = buku[a];
        // The account before has ended, so its last page closes without carried totals.
        if (a > 0) tutupHalaman({}, nullptr, nullptr);
        halamanBaru();
        g.kolom[QStringLiteral("kode_perk")] = b.kode;
        g.kolom[QStringLiteral("nama_perk")] = b.nama;
        masuk(QStringLiteral("Saldo Awal..."), FormatAngka(b.awal), {}, {});
        Currency saldo = b.awal, debet, kredit;
        // Carries the account over to a new page. It is called before the waiting row is added, so
        // the carried figures cover printed rows only: after debits of 100 and 50, with a row of
        // 30 that no longer fits, the foot and the next carry line both say 150, and the row then
        // makes it 180.
        auto lanjut = [&] {
            tutupHalaman(pindah, &debet, &kredit);
            halamanBaru();
            masuk(QStringLiteral("Pemindahan..."), FormatAngka(saldo), FormatAngka(debet), FormatAngka(kredit));
        };
        // An account without movement still gets one row, showing only its balance.
        const int n = std::max<int>(1, int(b.hari.size()));
        for (int i = 0; i < n; ++i) {
            // The small tolerance absorbs rounding from adding up heights; without it a row that
            // fits exactly could move to the next page and change the page count.
            if (y + baris->height > bawah + 0.001) lanjut();
            if (b.hari.isEmpty()) {
                // kolom keeps its values between rows, so the last day of an earlier account would
                // otherwise show here.
                g.kolom[QStringLiteral("tanggal")] = g.kolom[QStringLiteral("debet")] = g.kolom[QStringLiteral("kredit")] = QString();
            } else {
                const Hari &h = b.hari[i];
                // The same sign rule as for the opening balance: on side K a credit of 500 and a
                // debit of 200 raise the balance by 300.
                saldo += b.arah > 0 ? h.debet - h.kredit : h.kredit - h.debet;
                debet += h.debet;
                kredit += h.kredit;
                g.kolom[QStringLiteral("tanggal")] = rpt::formatValue(h.tanggal, rpt::Date);
                g.kolom[QStringLiteral("debet")] = rpt::formatValue(QVariant::fromValue(h.debet), rpt::Money);
                g.kolom[QStringLiteral("kredit")] = rpt::formatValue(QVariant::fromValue(h.kredit), rpt::Money);
            }
            g.kolom[QStringLiteral("saldo")] = rpt::formatValue(QVariant::fromValue(saldo), rpt::Money);
            g.band(baris, y);
            y += baris->height;
        }
        // The totals line may need a new page as well; by then the carried figures are the
        // account's complete totals.
        if (y + jumlah->height > bawah + 0.001) lanjut();
        g.kolom[QStringLiteral("tDebet")] = rpt::formatValue(QVariant::fromValue(debet), rpt::Money);
        g.kolom[QStringLiteral("tKredit")] = rpt::formatValue(QVariant::fromValue(kredit), rpt::Money);
        g.band(jumlah, y);
        y += jumlah->height;
        out->akun << Akun{b.kode, debet, kredit, saldo};
    }
    // The signature follows the last account only. If it does not fit, it gets a page with the
    // page header but no account header.
    if (y + ttd->height > bawah + 0.001) {
        tutupHalaman({}, nullptr, nullptr);
        halamanBaru();
    }
    g.band(ttd, y);
    tutupHalaman({}, nullptr, nullptr);
    // Finishes the PDF, so its completion falls within the time read next.
    p.end();
    const double ms = t.nsecsElapsed() / 1e6;
    out->pernyataan = pernyataan(db) - awal - 1;
    out->halaman = g.halaman;
    return ms;
}

void banding(const Hasil &a, const Hasil &b) {
    if (a.halaman != b.halaman || a.akun.size() != kAkun || a.akun != b.akun) {
        // Counts differences only over the positions both lists have. If one side merely lacks
        // accounts at the end this can be 0, and the two account counts in the message show the
        // mismatch.
        int beda = 0;
        for (int i = 0; i < std::min(a.akun.size(), b.akun.size()); ++i) beda += !(a.akun[i] == b.akun[i]);
        throw std::runtime_error(QStringLiteral("the engine made %1 pages with %2 accounts, the plain print %3 pages"
                                                " with %4 accounts; %5 accounts' totals differ")
                                     .arg(a.halaman).arg(a.akun.size()).arg(b.halaman).arg(b.akun.size()).arg(beda)
                                     .toStdString());
    }
}

}  // namespace

int main(int argc, char **argv) {
    // Must be set before QApplication is constructed, which picks its platform then. A value from
    // the environment is kept; otherwise the run needs no display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    TDmodul dm;
    if (!Bench::sambung(dm, "ledger-book")) return 1;
    QSqlDatabase db = dm.dbVyx();
    const std::shared_ptr<Sesi> sesi = sesiProgram();
    // The same name that the reference paints as its lblGroupPT.
    sesi->NamaPerusahaan = kPerusahaan;
    // Removed with its files at the end. Each round overwrites engine.pdf and ref.pdf, so the
    // sizes reported are those of the last round.
    QTemporaryDir dir;
    // The large cooperative's journal on request.
    const int baris = Bench::large(argc, argv) ? 10 * kBaris : kBaris;
    try {
        QElapsedTimer t;
        t.start();
        isiBagan(db);
        isiJurnal(db, baris);
        std::printf("ledger-book: %d journal lines of %d on %d sub-accounts loaded in %.1f s\n", baris, kTahun, kAkun,
                    t.elapsed() / 1000.0);
        // Held by value, because the temporary page is gone after this statement.
        rpt::Layout layout = TFQrPrintRekapBukuBesar().QRepMasterPrint.layout();
        Hasil kami, acuan;
        std::vector<double> ours, ref;
        // A warm-up round of each (caches, fonts), then the measured rounds
        // alternating so both see the same machine state.
        program(db, dir.filePath(QStringLiteral("warm-engine.pdf")), &kami);
        referensi(db, layout, dir.filePath(QStringLiteral("warm-ref.pdf")), &acuan);
        banding(kami, acuan);
        for (int i = 0; i < kRounds; ++i) {
            ours.push_back(program(db, dir.filePath(QStringLiteral("engine.pdf")), &kami));
            ref.push_back(referensi(db, layout, dir.filePath(QStringLiteral("ref.pdf")), &acuan));
            // Outside both timings; a mismatch throws and ends the benchmark before any median is
            // printed.
            banding(kami, acuan);
            std::printf("ledger-book round %d: program %.0f ms (rows %.0f ms, layout %.0f ms, PDF %.0f ms), plain %.0f ms (GROUP BYs %.0f ms)\n",
                        i + 1, ours.back(), kami.baca, kami.susun, ours.back() - kami.baca - kami.susun, ref.back(),
                        acuan.baca);
        }
        const double o = Bench::median(ours), r = Bench::median(ref);
        std::printf("ledger-book: %d pages, %d accounts; program median %.0f ms (%lld statements per run), two GROUP BYs"
                    " and QPainter median %.0f ms (%lld statements); pages and every account's totals equal;"
                    " PDF files %.1f MB and %.1f MB; peak %.0f MB\n",
                    kami.halaman, int(kami.akun.size()), o, kami.pernyataan, r, acuan.pernyataan,
                    QFileInfo(dir.filePath(QStringLiteral("engine.pdf"))).size() / 1048576.0,
                    QFileInfo(dir.filePath(QStringLiteral("ref.pdf"))).size() / 1048576.0, Bench::peakMb());
        // For information only: 600 ms against 240 ms prints 2.50, and the exit code does not
        // depend on it.
        std::printf("ledger-book: ratio %.2f (target <= 3)\n", o / r);
    } catch (const DbError &e) {
        // The statement is cut to 400 characters, so a long one does not flood the output.
        std::fprintf(stderr, "ledger-book: %s\n%s\n", qPrintable(e.message()), qPrintable(e.sql().left(400)));
        TestDb::drop();
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "ledger-book: %s\n", e.what());
        TestDb::drop();
        return 1;
    }
    TestDb::drop();
    return 0;
}
