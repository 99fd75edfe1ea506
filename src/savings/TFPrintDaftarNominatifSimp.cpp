/*
 * Asks for a month and an account range and previews the list of savings balances for them.
 * btnCetakClick reads the inputs, fetches the rows from LaporanTabungan::nominatif and passes them
 * to report(), which puts data, letterhead and titles on the layout from layout(). Both of these
 * are static and take no window state, so the report can be built from rows alone.
 */
#include "savings/TFPrintDaftarNominatifSimp.h"
#include "platform/DatePicker.h"
#include <QPushButton>
#include "app/Laporan.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "platform/JagaDb.h"
#include "platform/report/LayoutBuilder.h"

TFPrintDaftarNominatifSimp::TFPrintDaftarNominatifSimp(QWidget *parent)
    : LapTabunganForm(QStringLiteral("FPrintDaftarNominatifSimp"), QStringLiteral("Daftar Nominatif Tabungan"), parent) {
    tambahPeriode();
    tambahRekening();
    connect(btnCetak, &QPushButton::clicked, this, &TFPrintDaftarNominatifSimp::btnCetakClick);
    // Comes last, as FormShow fills and focuses the inputs that the two calls above add.
    FormShow();
}

void TFPrintDaftarNominatifSimp::FormShow() {
    isiBawaan();
    dbPeriode->setFocus();
}

rpt::Layout TFPrintDaftarNominatifSimp::layout() {
    using rpt::Align;
    rpt::LayoutBuilder b(QStringLiteral("LapSimpanan"), QStringLiteral("Daftar Nominatif Tabungan"));
    b.a4(false);
    b.heading(rpt::HeadingNames::reportBuilder());
    // The widths add up to 184 (10 + 22 + 42 + 5 x 22), so a wider column has to take its room
    // from another to keep that total. The number column names no data field.
    rpt::Table t = b.table({{QStringLiteral("NO."), {}, 10, {}, Align::Right, true, QStringLiteral("no")},
                            {QStringLiteral("NO. REK"), QStringLiteral("norek_simp"), 22},
                            {QStringLiteral("NAMA"), QStringLiteral("nama"), 42},
                            {QStringLiteral("Pokok"), QStringLiteral("pokok"), 22, rpt::Whole, Align::Right},
                            {QStringLiteral("Wajib"), QStringLiteral("wajib"), 22, rpt::Whole, Align::Right},
                            {QStringLiteral("Lain"), QStringLiteral("lain"), 22, rpt::Whole, Align::Right},
                            {QStringLiteral("Tarik"), QStringLiteral("tarik"), 22, rpt::Whole, Align::Right},
                            {QStringLiteral("SALDO AKHIR"), QStringLiteral("saldo_akhir"), 22, rpt::Whole, Align::Right}});
    // Each name listed here must match a field of the table above, as the sums are set under those
    // columns.
    b.totals(b.band(rpt::BandKind::Summary, QStringLiteral("ppSummaryBand1"), 8), t, QStringLiteral("TOTAL : "),
             {QStringLiteral("pokok"), QStringLiteral("wajib"), QStringLiteral("lain"), QStringLiteral("tarik"),
              QStringLiteral("saldo_akhir")});
    b.footer(QStringLiteral("ppFooterBand1"));
    return b.take();
}

rpt::Report TFPrintDaftarNominatifSimp::report(const LaporanTabungan::Rows &rows, const QDate &bulan) {
    rpt::Report r(layout());
    r.setData(rows);
    Laporan::isiKop(r);
    r.setLabel(QStringLiteral("ppJudul"), QStringLiteral("LAPORAN SIMPANAN"));
    // The pattern holds month and year only, so the day within bulan never shows.
    r.setLabel(QStringLiteral("ppTanggal"), QStringLiteral("Periode: ") + FormatTanggal(bulan, QStringLiteral("mmmm yyyy")));
    return r;
}

void TFPrintDaftarNominatifSimp::btnCetakClick() {
    Laporan::CetakGuard guard(btnCetak);
    LaporanTabungan::Rows rows;
    // A refused period entry ends the run before the database is asked.
    if (!dbPeriode->terimaKetikan()) return;
    const QDate bulan = dbPeriode->date();
    if (!jagaDb([&] { rows = LaporanTabungan::nominatif(Dmodul()->dbVyx(), bulan, rekening1(), rekening2()); }))
        return;
    rpt::Report r = report(rows, bulan);
    Laporan::pratinjau(this, r);
}
