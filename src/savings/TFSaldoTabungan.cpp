/*
 * Takes a date, fetches the savings balances for it and turns the same rows into either a print
 * preview or an Excel export. Both buttons go through OpenQry(), which keeps the rows together
 * with the date they were fetched for. The headings are then built from that stored date and not
 * from the field, so they match the rows. layout() leaves two column titles open and report()
 * fills them in with dates.
 */
#include "savings/TFSaldoTabungan.h"
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include "app/Laporan.h"
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "platform/DatePicker.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/WindowStyle.h"
#include "platform/export/Export.h"
#include "platform/report/LayoutBuilder.h"

// The panels, the form layout and the print and close buttons are inherited from TFMasterPrint;
// the date field and the export button are added to them here.
TFSaldoTabungan::TFSaldoTabungan(QWidget *parent) : TFMasterPrint(parent) {
    setObjectName(QStringLiteral("FSaldoTabungan"));
    setWindowTitle(QStringLiteral("Cetak SaldoTabungan"));
    lblForm->setText(QStringLiteral("Cetak Saldo Tabungan"));
    dbTanggal = new DatePicker(pnlIsi);
    dbTanggal->setObjectName(QStringLiteral("dbTanggal"));
    formIsi->addRow(QStringLiteral("Tanggal"), dbTanggal);
    btnCetak->setText(QStringLiteral("F9 - Cetak"));   // the key stays F8
    btnKeluar->setText(QStringLiteral("F10 - Keluar"));
    btnExport = WindowStyle::button(FlatPanel1, QStringLiteral("btnExport"), QStringLiteral("Export to Excel"));
    // The cast is not checked at run time, so FlatPanel1 must keep a QHBoxLayout. Index 1 makes
    // the export button the second item of that row.
    static_cast<QHBoxLayout *>(FlatPanel1->layout())->insertWidget(1, btnExport);
    connect(btnCetak, &QPushButton::clicked, this, &TFSaldoTabungan::btnCetakClick);
    connect(btnExport, &QPushButton::clicked, this, &TFSaldoTabungan::btnExportClick);
    FormShow();
}

void TFSaldoTabungan::FormShow() {
    dbTanggal->setDate(tanggalKerja());
    dbTanggal->setFocus();
}

// Returns true when rows_ and tanggalQry_ are ready for use; both button handlers stop on false.
bool TFSaldoTabungan::OpenQry() {
    // A refusal by the field ends the call before a date is read or a query is run.
    if (!dbTanggal->terimaKetikan()) return false;
    const QDate d = dbTanggal->date();
    if (rows_ && d == tanggalQry_) return true;
    // The date is recorded after saldo() has returned. A query that throws therefore leaves the
    // earlier rows and their date as a matching pair, and the counter as it was.
    return jagaDb([&] {
        rows_ = LaporanTabungan::saldo(Dmodul()->dbVyx(), d);
        tanggalQry_ = d;
        ++queries_;
    });
}

rpt::Layout TFSaldoTabungan::layout() {
    using rpt::Align;
    rpt::LayoutBuilder b(QStringLiteral("LapSaldoTabungan"), QStringLiteral("Saldo Tabungan"));
    b.a4(false);
    rpt::HeadingNames n = rpt::HeadingNames::reportBuilder();
    b.heading(n);
    // The two balance columns have no title here because it is a date, which report() sets through
    // hdr_saldo1 and hdr_saldo2. Renaming these columns means renaming those labels too.
    rpt::Table t = b.table({{QStringLiteral("NO"), {}, 10, {}, Align::Right, true, QStringLiteral("no")},
                            {QStringLiteral("NOREK"), QStringLiteral("norek_simp"), 24},
                            {QStringLiteral("NAMA"), QStringLiteral("nama"), 58},
                            {QString(), QStringLiteral("saldo1"), 31, rpt::Whole, Align::Right},
                            {QString(), QStringLiteral("saldo2"), 31, rpt::Whole, Align::Right},
                            {QStringLiteral("SELISIH"), QStringLiteral("selisih"), 30, rpt::Whole, Align::Right}});
    b.totals(b.band(rpt::BandKind::Summary, QStringLiteral("ppSummaryBand1"), 8), t, QStringLiteral("TOTAL"),
             {QStringLiteral("saldo1"), QStringLiteral("saldo2"), QStringLiteral("selisih")});
    // The signature goes into the summary band created just above and finds it by name, so the two
    // names must stay equal.
    b.signature(QStringLiteral("ppSummaryBand1"), n);
    b.footer(QStringLiteral("ppFooterBand1"));
    return b.take();
}

rpt::Report TFSaldoTabungan::report(const LaporanTabungan::Rows &rows, const QDate &tanggal, const QDate &kerja) {
    rpt::Report r(layout());
    r.setData(rows);
    Laporan::isiKop(r);
    r.setLabel(QStringLiteral("ppAlamat"), QString());   // company name and office address only
    r.setLabel(QStringLiteral("ppJudul"), QStringLiteral("SALDO TABUNGAN"));
    r.setLabel(QStringLiteral("ppTanggal"), QStringLiteral("Tanggal ") + FormatTanggal(tanggal, QStringLiteral("d mmm yyyy")));
    // The first balance is that of the day before: for 1 March 2024 this heading names 29 February
    // 2024 and the next one 1 March 2024.
    r.setLabel(QStringLiteral("hdr_saldo1"), FormatTanggal(tanggal.addDays(-1), QStringLiteral("d mmm yyyy")));
    r.setLabel(QStringLiteral("hdr_saldo2"), FormatTanggal(tanggal, QStringLiteral("d mmm yyyy")));
    Laporan::isiTandaTangan(r, kerja, QStringLiteral("JbtNeraca"), QStringLiteral("NmNeraca"), QStringLiteral("d-mmmm-yyyy"));
    return r;
}

void TFSaldoTabungan::btnCetakClick() {
    // The button comes back however the print ends (also when it fails).
    Laporan::CetakGuard guard(btnCetak);
    if (!OpenQry()) return;
    rpt::Report r = report(rows_, tanggalQry_, tanggalKerja());
    Laporan::pratinjau(this, r);
}

void TFSaldoTabungan::btnExportClick() {
    if (!OpenQry()) return;
    using Export::Kind;
    // The same two dates as in the printed headings, so that a sheet and a print of the same rows
    // can be compared column by column.
    const QString d1 = FormatTanggal(tanggalQry_.addDays(-1), QStringLiteral("d mmm yyyy"));
    const QString d2 = FormatTanggal(tanggalQry_, QStringLiteral("d mmm yyyy"));
    Export::exportRows(this, *rows_,
                       {{QStringLiteral("norek_simp"), QStringLiteral("NOREK"), Kind::Text},
                        {QStringLiteral("nama"), QStringLiteral("NAMA"), Kind::Text},
                        {QStringLiteral("saldo1"), d1, Kind::Money},
                        {QStringLiteral("saldo2"), d2, Kind::Money},
                        {QStringLiteral("selisih"), QStringLiteral("SELISIH"), Kind::Money}},
                       QStringLiteral("SaldoTabungan"));
}
