/*
 * Previews one month's savings movements as opening balance, debit, credit and closing balance for
 * a range of accounts. The base form supplies the period and account inputs; btnCetakClick turns
 * them into a query through LaporanTabungan::mutasiBulanan, then report() joins the rows to the
 * fixed layout and the preview opens. A refused period or a failed query ends the run without a
 * preview.
 */
#include "savings/TFPrintLapBulananTabungan.h"
#include "platform/DatePicker.h"
#include <QPushButton>
#include "app/Laporan.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "platform/JagaDb.h"
#include "platform/report/LayoutBuilder.h"

TFPrintLapBulananTabungan::TFPrintLapBulananTabungan(QWidget *parent)
    : LapTabunganForm(QStringLiteral("FPrintLapBulananTabungan"), QStringLiteral("Laporan Mutasi Bulanan Tabungan"),
                      parent) {
    tambahPeriode();
    tambahRekening();
    connect(btnCetak, &QPushButton::clicked, this, &TFPrintLapBulananTabungan::btnCetakClick);
    // Needs the period and account inputs in place, so it follows the calls that add them.
    FormShow();
}

void TFPrintLapBulananTabungan::FormShow() {
    isiBawaan();
    dbPeriode->setFocus();
}

rpt::Layout TFPrintLapBulananTabungan::layout() {
    using rpt::Align;
    rpt::LayoutBuilder b(QStringLiteral("LapMutasiBulananTabungan"), QStringLiteral("Laporan Mutasi Bulanan Tabungan"));
    b.a4(false);
    b.heading(rpt::HeadingNames::reportBuilder());
    // The widths add up to 184 (10 + 22 + 52 + 4 x 25). The field names are the link to the
    // query's rows: renaming one in the query means renaming it here and in the totals.
    rpt::Table t = b.table({{QStringLiteral("NO."), {}, 10, {}, Align::Right, true, QStringLiteral("no")},
                            {QStringLiteral("NO. REK"), QStringLiteral("norek_simp"), 22},
                            {QStringLiteral("NAMA"), QStringLiteral("nama"), 52},
                            {QStringLiteral("SALDO AWAL"), QStringLiteral("saldo_awal"), 25, rpt::Whole, Align::Right},
                            {QStringLiteral("DEBET"), QStringLiteral("debet"), 25, rpt::Whole, Align::Right},
                            {QStringLiteral("KREDIT"), QStringLiteral("kredit"), 25, rpt::Whole, Align::Right},
                            {QStringLiteral("SALDO AKHIR"), QStringLiteral("saldo_akhir"), 25, rpt::Whole, Align::Right}});
    // The balances can be summed here along with the movements, because an account has a single
    // line in this report.
    b.totals(b.band(rpt::BandKind::Summary, QStringLiteral("ppSummaryBand1"), 8), t, QStringLiteral("TOTAL"),
             {QStringLiteral("saldo_awal"), QStringLiteral("debet"), QStringLiteral("kredit"),
              QStringLiteral("saldo_akhir")});
    b.footer(QStringLiteral("ppFooterBand1"));
    return b.take();
}

// Static and free of window state: the caller supplies the rows and the month that the heading
// names.
rpt::Report TFPrintLapBulananTabungan::report(const LaporanTabungan::Rows &rows, const QDate &bulan) {
    rpt::Report r(layout());
    r.setData(rows);
    Laporan::isiKop(r);
    r.setLabel(QStringLiteral("ppJudul"), QStringLiteral("LAPORAN MUTASI BULANAN TABUNGAN"));
    r.setLabel(QStringLiteral("ppTanggal"), QStringLiteral("Tanggal : ") + FormatTanggal(bulan, QStringLiteral("mmmm yyyy")));
    return r;
}

void TFPrintLapBulananTabungan::btnCetakClick() {
    Laporan::CetakGuard guard(btnCetak);
    LaporanTabungan::Rows rows;
    if (!dbPeriode->terimaKetikan()) return;
    const QDate bulan = dbPeriode->date();
    // The lambda fills rows by reference, and on a false result the half-done run is dropped
    // before a report is built.
    if (!jagaDb([&] { rows = LaporanTabungan::mutasiBulanan(Dmodul()->dbVyx(), bulan, rekening1(), rekening2()); }))
        return;
    rpt::Report r = report(rows, bulan);
    Laporan::pratinjau(this, r);
}
