/*
 * Prints the statement of changes in equity for a chosen period date. FormShow proposes the date
 * and loads the installed layout; btnCetakClick then checks the option and the layout, computes
 * the rows and hands them to siapkanLaporan for the preview. No layout is built in code here, so
 * printing depends on a layout file having been loaded.
 */
#include "statements/TFPrintPerubahanModal.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include "app/Laporan.h"
#include "app/Sesi.h"
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "ledger/LedgerUi.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/WindowStyle.h"


bool TFPrintPerubahanModal::boleh() { return sesiProgram()->cetakPerubahanModal(); }

TFPrintPerubahanModal::TFPrintPerubahanModal(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FPrintPerubahanModal"));
    setWindowTitle(QStringLiteral("Cetak Laporan Perubahan Modal "));
    const LedgerUi::DialogCetak w = LedgerUi::dialogCetak(this, QStringLiteral("Cetak Laporan Perubahan Modal"),
                                                          QStringLiteral("btnDesign"), QStringLiteral("&Design"), Qt::Key_F10,
        [this](QFormLayout *form) {
            dbPeriode = LedgerUi::tanggal(this, QStringLiteral("dbPeriode"), tanggalKerja());
            form->addRow(QStringLiteral("Periode"), dbPeriode);
        });
    lblForm = w.judul;
    btnDesign = w.kiri;
    btnCetak = w.cetak;
    btnKeluar = w.keluar;
    resize(460, 200);
    connect(btnCetak, &QPushButton::clicked, this, &TFPrintPerubahanModal::btnCetakClick);
    connect(btnDesign, &QPushButton::clicked, this, &TFPrintPerubahanModal::btnDesignClick);
    ppReport1.before(QStringLiteral("ppDetailBand1"), [this](rpt::Context &c) { ppDetailBand1BeforePrint(c); });
    FormShow();
}

// The proposed date comes from the database for the year of the work date. If that query fails,
// the picker keeps the date it had, which on the first run is the work date given at creation, and
// the rest of the setup still runs.
void TFPrintPerubahanModal::FormShow() {
    jagaDb([&] { dbPeriode->setDate(PerubahanModal::periodeAwal(Dmodul()->dbMydac(), tanggalKerja().year())); });
    Laporan::muatLayoutTerpasang(ppReport1, QStringLiteral("LapPerubahanModal"));
    btnDesign->setVisible(Laporan::bolehDesain());
    dbPeriode->setFocus();
}

void TFPrintPerubahanModal::ppDetailBand1BeforePrint(rpt::Context &c) {
    // "Pembagian" has nine letters, hence left(9): "Pembagian Laba" shows the two lines, while
    // "pembagian laba" hides them because the comparison is case-sensitive. Visibility is set both
    // ways so that one row's state does not carry over to the next.
    const bool bagi = c.value(QStringLiteral("URAIAN")).toString().left(9) == QLatin1String("Pembagian");
    c.setVisible(QStringLiteral("ppLineBagiShu"), bagi);
    c.setVisible(QStringLiteral("ppLineBagiShu1"), bagi);
}

void TFPrintPerubahanModal::siapkanLaporan(const PerubahanModalHasil &h) {
    // The period and signature dates are read from the picker, not from h, so the picker must
    // still hold the date that h was computed for.
    const QDate p = dbPeriode->date();
    Laporan::isiKop(ppReport1);
    Laporan::isiTandaTangan(ppReport1, p, QStringLiteral("JbtNeraca"), QStringLiteral("NmNeraca"),
                            QStringLiteral("d mmmm yyyy"));
    ppReport1.setLabel(QStringLiteral("ppPeriode"), FormatTanggal(p, QStringLiteral("d mmmm yyyy")));
    auto rows = std::make_shared<rpt::MemoryRowSource>(
        QStringList{QStringLiteral("URAIAN"), QStringLiteral("NOMINAL"), QStringLiteral("NOMINAL1")});
    for (const PerubahanModalBaris &b : h.baris)
        rows->addRow({b.uraian, QVariant::fromValue(b.nominal), QVariant::fromValue(b.nominal1)});
    ppReport1.setData(rows);
}

void TFPrintPerubahanModal::btnCetakClick() {
    // Option and layout are checked before the query, so nothing is computed for a report that
    // cannot be shown.
    if (!boleh()) return;
    if (!Laporan::layoutSiap(ppReport1, QStringLiteral("LapPerubahanModal"))) return;
    Laporan::CetakGuard guard(btnCetak);
    PerubahanModalHasil h;
    if (!jagaDb([&] { h = PerubahanModal::hitung(Dmodul()->dbMydac(), dbPeriode->date()); })) return;
    siapkanLaporan(h);
    Laporan::pratinjau(this, ppReport1);
}

void TFPrintPerubahanModal::btnDesignClick() {
    if (!Laporan::bolehDesain()) return;
    Laporan::desain(this, ppReport1);
}
