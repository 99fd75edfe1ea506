/*
 * Window for posting the vouchers of a date range and, for superusers, for taking a posting back.
 * Display reads the range into daftar_, which the panel shows and which supplies the lines of the
 * current voucher. Posting passes the panel's filter to that same list, while unposting works from
 * the two date fields alone. After a successful run the list is read again before the message
 * appears. Database work goes through jagaDb, and the methods that need daftar_ return early while
 * it is null.
 */
#include "ledger/TFProsesPosting.h"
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

TFProsesPosting::TFProsesPosting(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FProsesPosting"));
    setWindowTitle(QStringLiteral("Proses Posting"));
    const QDate hariIni = tanggalKerja();
    // Read once to decide which controls are shown; tanggalAkhir and btnUnPostingClick ask again
    // when they run.
    const bool super = Dmodul() && Dmodul()->isSuperUser();

    auto *top = new QWidget(this);
    auto *tl = new QGridLayout(top);
    tl->addWidget(new QLabel(QStringLiteral("Tanggal Awal"), top), 0, 0);
    dbTanggal = LedgerUi::tanggal(top, QStringLiteral("dbTanggal"), hariIni);
    tl->addWidget(dbTanggal, 0, 1);
    lblTanggal1 = new QLabel(QStringLiteral("Tanggal Akhir"), top);
    tl->addWidget(lblTanggal1, 0, 2);
    dbTanggal1 = LedgerUi::tanggal(top, QStringLiteral("dbTanggal1"), hariIni);
    tl->addWidget(dbTanggal1, 0, 3);
    btnDisplay = WindowStyle::fieldButton(top, QStringLiteral("btnDisplay"), QStringLiteral("Display"));
    tl->addWidget(btnDisplay, 0, 4);
    btnFilter = WindowStyle::fieldButton(top, QStringLiteral("btnFilter"), QStringLiteral("&Filter"));
    tl->addWidget(btnFilter, 0, 5);
    tl->setColumnStretch(6, 1);
    // Without the second date the range ends at the working date, see tanggalAkhir.
    lblTanggal1->setVisible(super);
    dbTanggal1->setVisible(super);

    panel = new JurnalGridPanel(JurnalGridPanel::Detil::Posting, this);

    auto *bottom = new QWidget(this);
    auto *bl = new QHBoxLayout(bottom);
    btnUnPosting = WindowStyle::button(bottom, QStringLiteral("btnUnPosting"), QStringLiteral("&UnPosting"));
    btnPosting = WindowStyle::button(bottom, QStringLiteral("btnPosting"), QStringLiteral("F9 - &Posting"));
    btnKeluar = WindowStyle::button(bottom, QStringLiteral("btnKeluar"), QStringLiteral("F10 - &Keluar"));
    btnUnPosting->setVisible(super);
    bl->addWidget(btnUnPosting);
    bl->addStretch(1);
    bl->addWidget(btnPosting);
    bl->addWidget(btnKeluar);

    auto *l = new QVBoxLayout(this);
    l->addWidget(top);
    l->addWidget(panel, 1);
    l->addWidget(bottom);

    connect(btnDisplay, &QPushButton::clicked, this, &TFProsesPosting::btnDisplayClick);
    connect(btnFilter, &QPushButton::clicked, this, &TFProsesPosting::btnFilterClick);
    connect(btnPosting, &QPushButton::clicked, this, &TFProsesPosting::btnPostingClick);
    connect(btnUnPosting, &QPushButton::clicked, this, &TFProsesPosting::btnUnPostingClick);
    connect(btnKeluar, &QPushButton::clicked, this, &QWidget::close);
    connect(panel, &JurnalGridPanel::voucherChosen, this, &TFProsesPosting::TampilDetil);
    // Moving through the list with the keys shows each voucher's lines too. The index is invalid
    // when no row is current, for example in an emptied list.
    connect(panel->gridMaster->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur) {
                if (cur.isValid()) TampilDetil(cur.row());
            });
    auto *k = new EntryKeys(this);
    k->bindButton(Qt::Key_F9, btnPosting);
    k->bindButton(Qt::Key_F10, btnKeluar);
    // The window owns the list and the panel only gets a plain pointer to it. If creating it
    // fails, daftar_ stays null. Nothing is read yet; that waits for Display.
    jagaDb([&] {
        daftar_ = std::make_unique<DaftarVoucher>(Dmodul()->dbVyx(), DaftarVoucher::Jenis::Posting);
        panel->setDaftar(daftar_.get());
    });
    dbTanggal->setFocus();
}

// With a start of 1 March and a working date of 5 March, an ordinary user gets 1 to 5 March,
// whatever the hidden field holds.
QDate TFProsesPosting::tanggalAkhir() const {
    return Dmodul() && Dmodul()->isSuperUser() ? dbTanggal1->date() : tanggalKerja();
}

void TFProsesPosting::RefreshGrid() {
    if (!daftar_) return;
    panel->clearFilter();   // a new list starts unfiltered
    // Cleared before the read, so that an empty or failed read doesn't leave the lines of a
    // voucher from the old list.
    panel->clearLines();
    jagaDb([&] {
        daftar_->baca(dbTanggal->date(), tanggalAkhir());
        panel->refresh();
    });
    if (panel->voucherCount() > 0) TampilDetil(panel->currentRow());
}

void TFProsesPosting::btnDisplayClick() {
    RefreshGrid();
    panel->gridMaster->setFocus();
}

void TFProsesPosting::btnFilterClick() {
    panel->btnFilterClick();
    // The filter can change which voucher is current or leave none, so the lines are brought into
    // step with it here.
    int r = panel->currentRow();
    if (r >= 0) TampilDetil(r);
    else panel->clearLines();
}

void TFProsesPosting::TampilDetil(int row) {
    // Valid rows run from 0 to voucherCount() - 1; with an empty list every row is turned away.
    if (!daftar_ || row < 0 || row >= panel->voucherCount()) return;
    jagaDb([&] { panel->showLines(daftar_->baris(panel->idOf(row))); });
}

void TFProsesPosting::btnPostingClick() {
    // The vouchers the list shows (as the filter narrows it), in one run.
    if (!daftar_) return;
    // On failure the list and its filter stay as they were and no completion message is shown.
    if (!jagaDb([&] { daftar_->proses(panel->filter()); })) return;
    RefreshGrid();
    Dialogs::warning(QStringLiteral("Proses Posting sudah selesai"));
}

void TFProsesPosting::btnUnPostingClick() {
    // Tested here as well as by hiding the button, so a direct call obeys the same rule.
    if (!Dmodul() || !Dmodul()->isSuperUser() || !daftar_) return;
    // Takes both date fields as they stand now. The filter isn't passed, so vouchers it hides are
    // not left out on its account.
    if (!jagaDb([&] { JurnalProses::unPosting(daftar_->db(), dbTanggal->date(), dbTanggal1->date()); })) return;
    RefreshGrid();
    Dialogs::information(QStringLiteral("Proses UnPosting sudah selesai"));
}
