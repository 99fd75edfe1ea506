/*
 * Lets the user choose a date range and a sort order, reads the matching deposits and shows them
 * in a print preview. Control runs from btnCetakClick through the query to report(), which builds
 * the page from layout() and fills in its heading. Both of those are static and get what they need
 * as arguments, so they use neither the window's fields nor the database. The field names in
 * layout() tie the columns to the query's rows.
 */
#include "deposits/TFPrintJatuhTempoDep.h"
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include "app/Laporan.h"
#include "platform/DatePicker.h"
#include "app/dm.h"
#include "platform/JagaDb.h"
#include "platform/report/LayoutBuilder.h"

namespace LD = LaporanSimpBerjangka;

// FormShow comes last because it uses dbUrut and dbTanggal1, so the date and sort fields must have
// been added by then.
TFPrintJatuhTempoDep::TFPrintJatuhTempoDep(QWidget *parent)
    : LapDepositoForm(QStringLiteral("FPrintJatuhTempoDep"), QStringLiteral("Jatuh Tempo Simpanan Berjangka"), parent) {
    tambahTanggal();
    tambahUrut({{QStringLiteral("No. Rekening"), LD::Urutan::NoRekening},
                {QStringLiteral("Nama"), LD::Urutan::Nama},
                {QStringLiteral("Tgl Buka"), LD::Urutan::TglBuka},
                {QStringLiteral("Tgl J. Tempo"), LD::Urutan::TglJTempo},
                {QStringLiteral("Norek. Simpanan"), LD::Urutan::NorekSimpanan},
                {QStringLiteral("Bunga"), LD::Urutan::Bunga},
                {QStringLiteral("Nominal"), LD::Urutan::Nominal}});
    connect(btnCetak, &QPushButton::clicked, this, &TFPrintJatuhTempoDep::btnCetakClick);
    FormShow();
}

void TFPrintJatuhTempoDep::FormShow() {
    isiBawaan();
    // Index 0 is the first pair given to tambahUrut, "No. Rekening"; reordering that list changes
    // the default sort.
    dbUrut->setCurrentIndex(0);
    dbTanggal1->setFocus();
}

rpt::Layout TFPrintJatuhTempoDep::layout() {
    using rpt::Align;
    rpt::LayoutBuilder b(QStringLiteral("LapJatuhTempoDep"), QStringLiteral("Jatuh Tempo Simpanan Berjangka"));
    kepala(b, true);
    rpt::Table t = b.table({{QStringLiteral("NO. REK"), QStringLiteral("norek_dep"), 22},
                            {QStringLiteral("NAMA"), QStringLiteral("nama"), 46},
                            {QStringLiteral("NOREK SIMP"), QStringLiteral("norek_simp"), 22},
                            {QStringLiteral("TGL BUKA"), QStringLiteral("tgl_buka"), 20, rpt::Date, Align::Center},
                            {QStringLiteral("TGL J. TEMPO"), QStringLiteral("tgl_jtempo"), 20, rpt::Date, Align::Center},
                            {QStringLiteral("NO. BILYET"), QStringLiteral("no_bilyet"), 20},
                            {QStringLiteral("BUNGA %"), QStringLiteral("bunga_pa"), 14, QStringLiteral("#,##0.00"), Align::Right},
                            {QStringLiteral("NOMINAL"), QStringLiteral("nominal"), 28, rpt::Whole, Align::Right},
                            {QStringLiteral("BUNGA"), QStringLiteral("bunga"), 22, rpt::Whole, Align::Right},
                            {QStringLiteral("PAJAK"), QStringLiteral("pajak"), 20, rpt::Whole, Align::Right},
                            {QStringLiteral("BUNGA NET"), QStringLiteral("bunga_net"), 22, rpt::Whole, Align::Right}});
    rpt::BandBuilder s = b.band(rpt::BandKind::Summary, QStringLiteral("ppSummaryBand1"), 8);
    // The rate column stays out of the totals, since a sum of percentages means nothing.
    b.totals(s, t, QStringLiteral("TOTAL"),
             {QStringLiteral("nominal"), QStringLiteral("bunga"), QStringLiteral("pajak"), QStringLiteral("bunga_net")});
    // The band starts at 8 for the totals and grows to 13, because the count line begins at 7 and
    // is 5 high, so it ends at 12.
    s.height(13);   // the count of rows under the totals
    s.label(QStringLiteral("lblJumlah"), QStringLiteral("Jumlah :"), 0.8, 7, 16, 5);
    s.count(QStringLiteral("ppJumlah"), 17, 7, 20, 5);
    b.footer(QStringLiteral("ppFooterBand1"));
    return b.take();
}

// dari and sampai go only into the heading and do not filter the rows, so the caller must pass the
// dates it queried with.
rpt::Report TFPrintJatuhTempoDep::report(const LD::Rows &rows, const QDate &dari, const QDate &sampai) {
    rpt::Report r(layout());
    r.setData(rows);
    isiKepala(r, QStringLiteral("JATUH TEMPO SIMPANAN BERJANGKA"),
              QStringLiteral("Tanggal : ") + tgl(dari) + QStringLiteral(" - ") + tgl(sampai));
    return r;
}

void TFPrintJatuhTempoDep::btnCetakClick() {
    Laporan::CetakGuard guard(btnCetak);
    LD::Rows rows;
    if (!dbTanggal1->terimaKetikan() || !dbTanggal2->terimaKetikan()) return;
    // Read once, so that the query and the printed heading carry the same range.
    const QDate d1 = dbTanggal1->date(), d2 = dbTanggal2->date();
    // A failed read ends here, so no preview opens on an empty list that would look like a real
    // result.
    if (!jagaDb([&] { rows = LD::jatuhTempo(Dmodul()->dbVyx(), d1, d2, urutan()); })) return;
    rpt::Report r = report(rows, d1, d2);
    Laporan::pratinjau(this, r);
}
