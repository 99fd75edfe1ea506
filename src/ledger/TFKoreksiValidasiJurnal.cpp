/*
 * Shows the vouchers that JurnalProses::daftarKoreksi finds for the chosen date, all ticked at
 * first, and hands them with their ticks to JurnalProses::koreksi. RefreshGrid fills dmdData_ and
 * the panel in the same order, so a row number of the panel is also an index into dmdData_; the
 * detail lines depend on that. Each run of RefreshGrid starts over: ticks, detail lines and the
 * select-all button return to their first state. Database work runs inside jagaDb, whose result
 * tells whether it succeeded.
 */
#include "ledger/TFKoreksiValidasiJurnal.h"
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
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
// The caption names what the next press does, so it has to change together with semua_: kSemua
// while it is false, kTidakSemua while it is true.
const QString kSemua = QStringLiteral("F8 - Koreksi Semua");
const QString kTidakSemua = QStringLiteral("F8 - Tidak Semua");
}

TFKoreksiValidasiJurnal::TFKoreksiValidasiJurnal(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FKoreksiValidasiJurnal"));
    setWindowTitle(QStringLiteral("Koreksi Validasi Jurnal"));

    auto *top = new QWidget(this);
    auto *tl = new QGridLayout(top);
    tl->addWidget(new QLabel(QStringLiteral("Tanggal"), top), 0, 0);
    dbTanggal = LedgerUi::tanggal(top, QStringLiteral("dbTanggal"), tanggalKerja());
    tl->addWidget(dbTanggal, 0, 1);
    btnFilter = WindowStyle::button(top, QStringLiteral("btnFilter"), QStringLiteral("Filter"));
    tl->addWidget(btnFilter, 0, 2);
    tl->setColumnStretch(4, 1);

    panel = new JurnalGridPanel({QStringLiteral("TGL_JURNAL"), QStringLiteral("TGL_VALIDASI"), QStringLiteral("SANDI"),
                                 QStringLiteral("NO_BUKTI"), QStringLiteral("KETERANGAN")},
                                true, JurnalGridPanel::Detil::Validasi, this);

    auto *bottom = new QWidget(this);
    auto *bl = new QHBoxLayout(bottom);
    btnPilih = WindowStyle::button(bottom, QStringLiteral("btnPilih"), kSemua);
    btnPilih->setMinimumWidth(150);
    btnValidasi = WindowStyle::button(bottom, QStringLiteral("btnValidasi"), QStringLiteral("F9 - &Koreksi Validasi"));
    btnValidasi->setMinimumWidth(150);
    btnKeluar = WindowStyle::button(bottom, QStringLiteral("btnKeluar"), QStringLiteral("F10 - &Keluar"));
    bl->addWidget(btnPilih);
    bl->addStretch(1);
    bl->addWidget(btnValidasi);
    bl->addWidget(btnKeluar);

    auto *l = new QVBoxLayout(this);
    l->addWidget(top);
    l->addWidget(panel, 1);
    l->addWidget(bottom);

    connect(btnFilter, &QPushButton::clicked, this, &TFKoreksiValidasiJurnal::btnFilterClick);
    connect(btnPilih, &QPushButton::clicked, this, &TFKoreksiValidasiJurnal::btnPilihClick);
    connect(btnValidasi, &QPushButton::clicked, this, &TFKoreksiValidasiJurnal::btnValidasiClick);
    connect(btnKeluar, &QPushButton::clicked, this, &QWidget::close);
    connect(panel, &JurnalGridPanel::voucherChosen, this, &TFKoreksiValidasiJurnal::TampilDetil);
    dbTanggal->installEventFilter(this);
    auto *k = new EntryKeys(this);
    k->bindButton(Qt::Key_F8, btnPilih);
    k->bindButton(Qt::Key_F9, btnValidasi);
    k->bindButton(Qt::Key_F10, btnKeluar);

    // Comes last because it uses the date field, the panel and btnPilih, which must all exist by
    // then.
    RefreshGrid();
    dbTanggal->setFocus();
}

bool TFKoreksiValidasiJurnal::eventFilter(QObject *o, QEvent *e) {
    // Enter in "Tanggal" reads the list and moves into it.
    if (o == dbTanggal && e->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            RefreshGrid();
            panel->gridMaster->setFocus();
            // The key is used up here, so the date field does not handle it a second time.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TFKoreksiValidasiJurnal::RefreshGrid() {
    // After a failed read the list is emptied, so vouchers of the previous date cannot stay under
    // the new one and be corrected by mistake.
    if (!jagaDb([&] { dmdData_ = JurnalProses::daftarKoreksi(Dmodul()->dbVyx(), dbTanggal->date()); })) dmdData_.clear();
    QList<QStringList> rows;
    QList<bool> ticks;
    for (const JurnalVoucher &v : dmdData_) {
        rows << QStringList{FormatTanggal(v.tanggal, QStringLiteral("dd/mm/yyyy")),
                            FormatTanggal(v.tglValidasi, QStringLiteral("dd/mm/yyyy")), v.sandiTransId, v.noBukti,
                            v.keterangan};
        // A tick means "stays validated", so a freshly read list corrects nothing until the user
        // unticks a voucher.
        ticks << true;
    }
    panel->setVouchers(rows, ticks);
    panel->clearLines();
    semua_ = false;
    btnPilih->setText(kSemua);
}

void TFKoreksiValidasiJurnal::btnFilterClick() { panel->btnFilterClick(); }

void TFKoreksiValidasiJurnal::TampilDetil(int row) {
    // The row may come from currentRow() or from the panel's signal; one that matches no voucher,
    // as in an empty list, is ignored.
    if (row < 0 || row >= dmdData_.size()) return;
    jagaDb([&] {
        // The lines are looked up by validation date and voucher number together, not by the
        // journal date.
        panel->showLines(JurnalProses::barisKoreksi(Dmodul()->dbVyx(), dmdData_[row].tglValidasi, dmdData_[row].noBukti));
    });
}

void TFKoreksiValidasiJurnal::btnPilihClick() {
    // Unticked vouchers are the ones to be corrected.
    if (!semua_) {
        // The ticks run opposite to the caption: "Koreksi Semua" removes them all, and the other
        // state sets them again and clears the detail lines.
        panel->setAllTicked(false);
        btnPilih->setText(kTidakSemua);
        semua_ = true;
        TampilDetil(panel->currentRow());
    } else {
        panel->setAllTicked(true);
        btnPilih->setText(kSemua);
        semua_ = false;
        panel->clearLines();
    }
}

void TFKoreksiValidasiJurnal::btnValidasiClick() {
    jagaDb([&] {
        JurnalProses::koreksi(Dmodul()->dbVyx(), panel->shownVouchers(dmdData_));
    });
    // Runs after a failure too, so the window shows what the database now holds; ticks changed
    // before are lost then.
    RefreshGrid();
    dbTanggal->setFocus();
}
