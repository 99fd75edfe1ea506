/*
 * Lets the user tick journal vouchers of a date range and validate them. RefreshGrid reads the
 * vouchers into dmdData_ and gives the panel one text row for each, in the same order. That shared
 * order is what lets a row number lead back to its voucher when the lines are shown. F8 switches
 * between ticking and unticking everything, with semua_ and the button's caption kept in step. F9
 * validates what the panel picks out of dmdData_ and then reads the list again.
 */
#include "ledger/TFValidasiJurnal.h"
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "ledger/JurnalGridPanel.h"
#include "ledger/LedgerUi.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/WindowStyle.h"

namespace {
// The caption names what the next F8 will do: this one goes with semua_ false, the other with
// semua_ true.
const QString kSemua = QStringLiteral("F8 - Validasi Semua");
const QString kTidakSemua = QStringLiteral("F8 - Tidak Semua");
}

TFValidasiJurnal::TFValidasiJurnal(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FValidasiJurnal"));
    setWindowTitle(QStringLiteral("Validasi Jurnal"));
    const QDate hariIni = tanggalKerja();

    auto *top = new QWidget(this);
    auto *tl = new QGridLayout(top);
    tl->addWidget(new QLabel(QStringLiteral("Tanggal Awal"), top), 0, 0);
    dbTanggal = LedgerUi::tanggal(top, QStringLiteral("dbTanggal"), hariIni);
    tl->addWidget(dbTanggal, 0, 1);
    tl->addWidget(new QLabel(QStringLiteral("Tanggal Akhir"), top), 0, 2);
    dbTanggal1 = LedgerUi::tanggal(top, QStringLiteral("dbTanggal1"), hariIni);
    tl->addWidget(dbTanggal1, 0, 3);
    btnDisplay = WindowStyle::button(top, QStringLiteral("btnDisplay"), QStringLiteral("Display"));
    tl->addWidget(btnDisplay, 0, 4);
    btnFilter = WindowStyle::button(top, QStringLiteral("btnFilter"), QStringLiteral("&Filter"));
    tl->addWidget(btnFilter, 0, 5);
    tl->setColumnStretch(6, 1);

    // The five columns must stay in the order in which RefreshGrid fills its rows, since the texts
    // are matched by position.
    panel = new JurnalGridPanel({QStringLiteral("TGL_JURNAL"), QStringLiteral("TGL_VALIDASI"), QStringLiteral("SANDI"),
                                 QStringLiteral("NO_BUKTI"), QStringLiteral("KETERANGAN")},
                                true, JurnalGridPanel::Detil::Validasi, this);

    auto *bottom = new QWidget(this);
    auto *bl = new QHBoxLayout(bottom);
    btnPilih = WindowStyle::button(bottom, QStringLiteral("btnPilih"), kSemua);
    btnValidasi = WindowStyle::button(bottom, QStringLiteral("btnValidasi"), QStringLiteral("F9 - &Validasi"));
    btnKeluar = WindowStyle::button(bottom, QStringLiteral("btnKeluar"), QStringLiteral("F10 - &Keluar"));
    btnPilih->setMinimumWidth(150);
    bl->addWidget(btnPilih);
    bl->addStretch(1);
    bl->addWidget(btnValidasi);
    bl->addWidget(btnKeluar);

    auto *l = new QVBoxLayout(this);
    l->addWidget(top);
    l->addWidget(panel, 1);
    l->addWidget(bottom);

    connect(btnDisplay, &QPushButton::clicked, this, &TFValidasiJurnal::btnDisplayClick);
    connect(btnFilter, &QPushButton::clicked, this, &TFValidasiJurnal::btnFilterClick);
    connect(btnPilih, &QPushButton::clicked, this, &TFValidasiJurnal::btnPilihClick);
    connect(btnValidasi, &QPushButton::clicked, this, &TFValidasiJurnal::btnValidasiClick);
    connect(btnKeluar, &QPushButton::clicked, this, &QWidget::close);
    connect(panel, &JurnalGridPanel::voucherChosen, this, &TFValidasiJurnal::TampilDetil);
    auto *k = new EntryKeys(this);
    k->bindButton(Qt::Key_F8, btnPilih);
    k->bindButton(Qt::Key_F9, btnValidasi);
    k->bindButton(Qt::Key_F10, btnKeluar);

    // Has to come after the panel, the dates and btnPilih are created, because it uses all of
    // them. The window therefore opens with the working date's vouchers already listed.
    RefreshGrid();
    dbTanggal->setFocus();
}

void TFValidasiJurnal::RefreshGrid() {
    // A failed read empties dmdData_, so the panel is not filled with vouchers of an earlier
    // range.
    if (!jagaDb([&] { dmdData_ = JurnalProses::daftarValidasi(Dmodul()->dbVyx(), dbTanggal->date(), dbTanggal1->date()); })) dmdData_.clear();
    QList<QStringList> rows;
    // One row per voucher, none skipped: row 3 of the panel's data is dmdData_[3].
    for (const JurnalVoucher &v : dmdData_)
        rows << QStringList{FormatTanggal(v.tanggal, QStringLiteral("dd/mm/yyyy")),
                            FormatTanggal(v.tglValidasi, QStringLiteral("dd/mm/yyyy")), v.sandiTransId, v.noBukti,
                            v.keterangan};
    panel->setVouchers(rows);
    // The lines shown belonged to a voucher of the previous list.
    panel->clearLines();
    // A new list starts a new F8 cycle, so flag and caption go back together; otherwise the first
    // F8 would untick.
    semua_ = false;
    btnPilih->setText(kSemua);
}

void TFValidasiJurnal::btnDisplayClick() {
    RefreshGrid();
    panel->gridMaster->setFocus();
}

void TFValidasiJurnal::btnFilterClick() { panel->btnFilterClick(); }

void TFValidasiJurnal::TampilDetil(int row) {
    // Keeps the index inside dmdData_, also when the list is empty or no row is current.
    if (row < 0 || row >= dmdData_.size()) return;
    jagaDb([&] {
        // The lines are looked up by the voucher's validation date and number together.
        panel->showLines(JurnalProses::barisValidasi(Dmodul()->dbVyx(), dmdData_[row].tglValidasi, dmdData_[row].noBukti));
    });
}

void TFValidasiJurnal::btnPilihClick() {
    // First press ticks all and shows the current voucher's lines; the second unticks all and
    // clears them.
    if (!semua_) {
        panel->setAllTicked(true);
        btnPilih->setText(kTidakSemua);
        semua_ = true;
        TampilDetil(panel->currentRow());
    } else {
        panel->setAllTicked(false);
        btnPilih->setText(kSemua);
        semua_ = false;
        panel->clearLines();
    }
}

void TFValidasiJurnal::btnValidasiClick() {
    // Only the vouchers the list shows take part.
    jagaDb([&] {
        // shownVouchers picks from the full dmdData_, so the list must not be read again between
        // ticking and this call.
        JurnalProses::validasi(Dmodul()->dbVyx(), panel->shownVouchers(dmdData_));
    });
    // Runs after a failed validation too, so the list shows what the database now holds. It also
    // resets F8.
    RefreshGrid();
    dbTanggal->setFocus();
}
