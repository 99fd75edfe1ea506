/*
 * Prints the interest rows of a date range, with one class for processed interest and a subclass
 * for planned payments. Both run the same code and differ in the names, the title and the
 * diproses_ flag passed to the query. btnCetakClick reads the rows, report() joins them to the
 * layout, and the preview shows the result. The nominal total is computed apart from the report's
 * own sums.
 */
#include "deposits/TFPrintBungaDep.h"
#include <QDateEdit>
#include <QPushButton>
#include "app/Laporan.h"
#include "platform/DatePicker.h"
#include "app/dm.h"
#include "platform/JagaDb.h"
#include "platform/report/Format.h"
#include "platform/report/LayoutBuilder.h"

namespace LD = LaporanSimpBerjangka;

TFPrintBungaDep::TFPrintBungaDep(QWidget *parent)
    : TFPrintBungaDep(QStringLiteral("FPrintBungaDep"), QStringLiteral("Bunga Simpanan Berjangka"), true,
                      QStringLiteral("BUNGA SIMPANAN BERJANGKA"), parent) {}

// The shared constructor: the public one and the subclass both end up here. The date fields are
// added before FormShow, which sets the focus on the first of them.
TFPrintBungaDep::TFPrintBungaDep(const QString &objectName, const QString &caption, bool diproses,
                                 const QString &judul, QWidget *parent)
    : LapDepositoForm(objectName, caption, parent), diproses_(diproses), judul_(judul) {
    tambahTanggal();
    connect(btnCetak, &QPushButton::clicked, this, &TFPrintBungaDep::btnCetakClick);
    FormShow();
}

TFPrintRencPembyBungaSimpBerjangka::TFPrintRencPembyBungaSimpBerjangka(QWidget *parent)
    : TFPrintBungaDep(QStringLiteral("FPrintRencPembyBungaSimpBerjangka"),
                      QStringLiteral("Rencana Pembayaran Bunga Simpanan Berjangka"), false,
                      QStringLiteral("Rencana Pembayaran Bunga Simp. Berjangka"), parent) {}

void TFPrintBungaDep::FormShow() {
    isiBawaan();
    dbTanggal1->setFocus();
}

rpt::Layout TFPrintBungaDep::layout() {
    using rpt::Align;
    rpt::LayoutBuilder b(QStringLiteral("LapBungaDep"), QStringLiteral("Bunga Simpanan Berjangka"));
    kepala(b, true);
    rpt::Table t = b.table({{QStringLiteral("NO. REK"), QStringLiteral("norek_dep"), 22},
                            {QStringLiteral("NAMA"), QStringLiteral("nama"), 46},
                            {QStringLiteral("TGL BUNGA"), QStringLiteral("tgl_bunga"), 20, rpt::Date, Align::Center},
                            {QStringLiteral("TGL BUKA"), QStringLiteral("tgl_buka"), 20, rpt::Date, Align::Center},
                            {QStringLiteral("TGL J. TEMPO"), QStringLiteral("tgl_jtempo"), 20, rpt::Date, Align::Center},
                            {QStringLiteral("NO. BILYET"), QStringLiteral("no_bilyet"), 20},
                            {QStringLiteral("BUNGA %"), QStringLiteral("bunga_pa"), 14, QStringLiteral("#,##0.00"), Align::Right},
                            {QStringLiteral("NOMINAL"), QStringLiteral("nominal"), 30, rpt::Whole, Align::Right},
                            {QStringLiteral("BUNGA"), QStringLiteral("bunga"), 22, rpt::Whole, Align::Right},
                            {QStringLiteral("PAJAK"), QStringLiteral("pajak"), 20, rpt::Whole, Align::Right},
                            {QStringLiteral("BUNGA NET"), QStringLiteral("bunga_net"), 22, rpt::Whole, Align::Right}});
    rpt::BandBuilder s = b.band(rpt::BandKind::Summary, QStringLiteral("ppSummaryBand1"), 8);
    b.totals(s, t, QStringLiteral("TOTAL"), {QStringLiteral("nominal"), QStringLiteral("bunga"), QStringLiteral("pajak"),
                                             QStringLiteral("bunga_net")});
    // The nominal total counts each deposit once: a label filled from the rows.
    rpt::Element *tot = nullptr;
    // totals() has named the element "totnominal"; it is looked up by that name and turned from a
    // sum into a plain label. A deposit of 10,000,000 listed for three months would otherwise add
    // 30,000,000. Column and aggregate are cleared so that nothing is summed, and report()
    // supplies the text. The pointer leads into the band's element list, so use it before adding
    // further elements there.
    for (rpt::Element &e : s.band().elements)
        if (e.name == QLatin1String("totnominal")) tot = &e;
    if (tot) {
        tot->kind = rpt::ElementKind::Label;
        tot->column.clear();
        tot->aggregate = rpt::Aggregate::None;
    }
    b.footer(QStringLiteral("ppFooterBand1"));
    return b.take();
}

// Needs no window, as rows, title and period are all passed in. The period is only printed here;
// the rows must already be limited to it.
rpt::Report TFPrintBungaDep::report(const LD::Rows &rows, const QString &judul, const QDate &dari, const QDate &sampai) {
    rpt::Report r(layout());
    r.setData(rows);
    isiKepala(r, judul, QStringLiteral("Periode: ") + tgl(dari) + QStringLiteral(" - ") + tgl(sampai));
    // Fills the label that layout() made from the nominal total; without this call it would have
    // no figure.
    r.setLabel(QStringLiteral("totnominal"), rpt::formatNumber(LD::totalNominalSekali(*rows), rpt::Whole));
    return r;
}

void TFPrintBungaDep::btnCetakClick() {
    Laporan::CetakGuard guard(btnCetak);
    LD::Rows rows;
    // Text still being typed has to be taken over before date() is read. If either field refuses
    // its entry, nothing is queried or printed.
    if (!dbTanggal1->terimaKetikan() || !dbTanggal2->terimaKetikan()) return;
    // The dates are read once, so the query and the printed period cannot differ.
    const QDate d1 = dbTanggal1->date(), d2 = dbTanggal2->date();
    if (!jagaDb([&] { rows = LD::bunga(Dmodul()->dbVyx(), d1, d2, diproses_); })) return;
    rpt::Report r = report(rows, judul_, d1, d2);
    Laporan::pratinjau(this, r);
}
