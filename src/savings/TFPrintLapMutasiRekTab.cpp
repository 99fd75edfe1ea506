/*
 * Previews the savings movements between two dates, grouped by account, with a total per account
 * and a grand total. btnCetakClick reads the dates and the account range,
 * LaporanTabungan::mutasiRekening delivers the rows, and report() sets them into the layout. The
 * group on norek_simp drives the account heading and the account totals, so every row must carry
 * the account number and name besides its own movement.
 */
#include "savings/TFPrintLapMutasiRekTab.h"
#include <QDateEdit>
#include <QPushButton>
#include "app/Laporan.h"
#include "platform/DatePicker.h"
#include "app/dm.h"
#include "platform/JagaDb.h"
#include "platform/report/LayoutBuilder.h"

TFPrintLapMutasiRekTab::TFPrintLapMutasiRekTab(QWidget *parent)
    : LapTabunganForm(QStringLiteral("FPrintLapMutasiRekTab"), QStringLiteral("Laporan Mutasi Per Rekening"), parent) {
    tambahTanggal();
    tambahRekening();
    connect(btnCetak, &QPushButton::clicked, this, &TFPrintLapMutasiRekTab::btnCetakClick);
    // Runs after the date inputs exist, since it gives dbTanggal1 the focus.
    FormShow();
}

void TFPrintLapMutasiRekTab::FormShow() {
    isiBawaan();
    dbTanggal1->setFocus();
}

rpt::Layout TFPrintLapMutasiRekTab::layout() {
    using rpt::Align;
    rpt::LayoutBuilder b(QStringLiteral("LapMutasiPerRekening"), QStringLiteral("Laporan Mutasi Per Rekening"));
    b.a4(false);
    b.heading(rpt::HeadingNames::reportBuilder());
    const QString grp = QStringLiteral("grpRek");
    b.group(grp, {QStringLiteral("norek_simp")});
    rpt::BandBuilder gh = b.groupHeader(grp, QStringLiteral("ppGroupHeaderBand2"), 7);
    // The header parts sit edge to edge: the label ends at 16.8, the number runs from 17 to 41,
    // the dash from 41 to 44, and the name starts at 44. Widening one means moving those to its
    // right.
    gh.label(QStringLiteral("lblNorek"), QStringLiteral("NO.REK:"), 0.8, 1, 16, 5).font.bold = true;
    gh.field(QStringLiteral("ppNorek"), QStringLiteral("norek_simp"), 17, 1, 24, 5).font.bold = true;
    gh.label(QStringLiteral("lblStrip"), QStringLiteral("-"), 41, 1, 3, 5);
    gh.field(QStringLiteral("ppNama"), QStringLiteral("nama"), 44, 1, 90, 5).font.bold = true;
    // The account is not a column, as the group header already names it; that leaves KETERANGAN 67
    // of the total width of 184.
    rpt::Table t = b.table({{QStringLiteral("TANGGAL"), QStringLiteral("tgl_trans"), 22, rpt::Date, Align::Center},
                            {QStringLiteral("KETERANGAN"), QStringLiteral("keterangan"), 67},
                            {QStringLiteral("DEBET"), QStringLiteral("debet"), 31, rpt::Whole, Align::Right},
                            {QStringLiteral("KREDIT"), QStringLiteral("kredit"), 31, rpt::Whole, Align::Right},
                            {QStringLiteral("SALDO"), QStringLiteral("saldo"), 33, rpt::Whole, Align::Right}});
    // Passing grp limits these sums to one account, while the summary below, without it, runs over
    // the whole report. SALDO is in neither list, as a balance after each movement does not add up
    // to anything.
    b.totals(b.groupFooter(grp, QStringLiteral("ppGroupFooterBand2"), 7), t, QStringLiteral("TOTAL"),
             {QStringLiteral("debet"), QStringLiteral("kredit")}, grp, QStringLiteral("grp"));
    b.totals(b.band(rpt::BandKind::Summary, QStringLiteral("ppSummaryBand1"), 8), t, QStringLiteral("GRAND TOTAL"),
             {QStringLiteral("debet"), QStringLiteral("kredit")});
    b.footer(QStringLiteral("ppFooterBand1"));
    return b.take();
}

rpt::Report TFPrintLapMutasiRekTab::report(const LaporanTabungan::Rows &rows, const QDate &dari, const QDate &sampai) {
    rpt::Report r(layout());
    r.setData(rows);
    Laporan::isiKop(r);
    r.setLabel(QStringLiteral("ppJudul"), QStringLiteral("MUTASI TABUNGAN PER REKENING"));
    r.setLabel(QStringLiteral("ppTanggal"), periodeTanggal(dari, sampai));
    return r;
}

void TFPrintLapMutasiRekTab::btnCetakClick() {
    Laporan::CetakGuard guard(btnCetak);
    LaporanTabungan::Rows rows;
    // The second date is not even tried when the first is refused, so the operator deals with one
    // entry at a time.
    if (!dbTanggal1->terimaKetikan() || !dbTanggal2->terimaKetikan()) return;
    const QDate d1 = dbTanggal1->date(), d2 = dbTanggal2->date();
    if (!jagaDb([&] { rows = LaporanTabungan::mutasiRekening(Dmodul()->dbVyx(), d1, d2, rekening1(), rekening2()); }))
        return;
    rpt::Report r = report(rows, d1, d2);
    Laporan::pratinjau(this, r);
}
