/*
 * One window that serves both validating journal vouchers and correcting a validation, steered by
 * a Jenis record. The constructor builds the controls that record asks for, creates the matching
 * DaftarVoucher and reads the first list. The panel displays that list and holds its filter, and
 * the lines of a voucher are fetched by the id of its row. F8 flips all ticks, F9 processes the
 * list under the panel's filter, and each reading of the list starts the F8 cycle afresh.
 */
#include "ledger/ValidasiJurnalWindow.h"
#include "platform/DatePicker.h"
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include "app/TFUtama.h"
#include "app/dm.h"
#include "ledger/JurnalGridPanel.h"
#include "ledger/LedgerUi.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/WindowStyle.h"

namespace {
// Shared by both kinds; only the caption of the first F8 press differs between them.
const QString kTidakSemua = QStringLiteral("F8 - Tidak Semua");
}

// The values are matched to the fields of Jenis by position, so a new field must be added in the
// same place here and in koreksi. The record is static because the window keeps only a reference
// to it.
const ValidasiJurnalWindow::Jenis &ValidasiJurnalWindow::validasi() {
    static const Jenis j{DaftarVoucher::Jenis::Validasi, QStringLiteral("FValidasiJurnal"), QStringLiteral("Validasi Jurnal"),
                         QStringLiteral("Tanggal Awal"), true, QStringLiteral("&Filter"),
                         QStringLiteral("F8 - Validasi Semua"), QStringLiteral("F9 - &Validasi"), true};
    return j;
}

// Differs from validation in more than captions: rentang is false, which gives one date and no
// Display, and f8Mencentang is false, which makes the first F8 untick.
const ValidasiJurnalWindow::Jenis &ValidasiJurnalWindow::koreksi() {
    static const Jenis j{DaftarVoucher::Jenis::Koreksi, QStringLiteral("FKoreksiValidasiJurnal"),
                         QStringLiteral("Koreksi Validasi Jurnal"), QStringLiteral("Tanggal"), false,
                         QStringLiteral("Filter"), QStringLiteral("F8 - Koreksi Semua"),
                         QStringLiteral("F9 - &Koreksi Validasi"), false};
    return j;
}

ValidasiJurnalWindow::ValidasiJurnalWindow(const Jenis &jenis, QWidget *parent) : QWidget(parent), jenis_(jenis) {
    setObjectName(jenis.objectName);
    setWindowTitle(jenis.caption);
    const QDate hariIni = tanggalKerja();

    auto *top = new QWidget(this);
    auto *tl = new QGridLayout(top);
    // Counts the columns used, as their number depends on the kind. Validation puts Filter in
    // column 5 and the stretch in 6; correction puts them in 2 and 3.
    int col = 0;
    tl->addWidget(new QLabel(jenis.tanggalLabel, top), 0, col++);
    dbTanggal = LedgerUi::tanggal(top, QStringLiteral("dbTanggal"), hariIni);
    tl->addWidget(dbTanggal, 0, col++);
    if (jenis.rentang) {
        tl->addWidget(new QLabel(QStringLiteral("Tanggal Akhir"), top), 0, col++);
        dbTanggal1 = LedgerUi::tanggal(top, QStringLiteral("dbTanggal1"), hariIni);
        tl->addWidget(dbTanggal1, 0, col++);
        btnDisplay = WindowStyle::fieldButton(top, QStringLiteral("btnDisplay"), QStringLiteral("Display"));
        tl->addWidget(btnDisplay, 0, col++);
    }
    btnFilter = WindowStyle::fieldButton(top, QStringLiteral("btnFilter"), jenis.filterCaption);
    tl->addWidget(btnFilter, 0, col++);
    tl->setColumnStretch(col, 1);

    panel = new JurnalGridPanel(JurnalGridPanel::Detil::Validasi, this);

    auto *bottom = new QWidget(this);
    auto *bl = new QHBoxLayout(bottom);
    btnPilih = WindowStyle::button(bottom, QStringLiteral("btnPilih"), jenis.semua);
    btnValidasi = WindowStyle::button(bottom, QStringLiteral("btnValidasi"), jenis.proses);
    btnKeluar = WindowStyle::button(bottom, QStringLiteral("btnKeluar"), QStringLiteral("F10 - &Keluar"));
    btnPilih->setMinimumWidth(150);
    btnValidasi->setMinimumWidth(150);
    bl->addWidget(btnPilih);
    bl->addStretch(1);
    bl->addWidget(btnValidasi);
    bl->addWidget(btnKeluar);

    auto *l = new QVBoxLayout(this);
    l->addWidget(top);
    l->addWidget(panel, 1);
    l->addWidget(bottom);

    // Null for correction, where the button is not created.
    if (btnDisplay) connect(btnDisplay, &QPushButton::clicked, this, &ValidasiJurnalWindow::btnDisplayClick);
    connect(btnFilter, &QPushButton::clicked, this, &ValidasiJurnalWindow::btnFilterClick);
    connect(btnPilih, &QPushButton::clicked, this, &ValidasiJurnalWindow::btnPilihClick);
    connect(btnValidasi, &QPushButton::clicked, this, &ValidasiJurnalWindow::btnValidasiClick);
    connect(btnKeluar, &QPushButton::clicked, this, &QWidget::close);
    connect(panel, &JurnalGridPanel::voucherChosen, this, &ValidasiJurnalWindow::TampilDetil);
    // Without Display, Enter in the date field is the way to read another day's list.
    if (!jenis.rentang) dbTanggal->installEventFilter(this);
    auto *k = new EntryKeys(this);
    k->bindButton(Qt::Key_F8, btnPilih);
    k->bindButton(Qt::Key_F9, btnValidasi);
    k->bindButton(Qt::Key_F10, btnKeluar);

    // The list belongs to the window and the panel borrows it. If creating it fails, daftar_ stays
    // null and the methods that use it return at once.
    jagaDb([&] {
        daftar_ = std::make_unique<DaftarVoucher>(Dmodul()->dbVyx(), jenis.daftar);
        panel->setDaftar(daftar_.get());
    });
    // Needs the panel, the dates, btnPilih and daftar_ in place, so it stands near the end.
    RefreshGrid();
    dbTanggal->setFocus();
}

bool ValidasiJurnalWindow::eventFilter(QObject *o, QEvent *e) {
    // Correction: Enter in "Tanggal" reads the list and moves into it.
    if (o == dbTanggal && e->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            RefreshGrid();
            panel->gridMaster->setFocus();
            // The key is used up here and goes no further; other keys keep their normal effect in
            // the field.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void ValidasiJurnalWindow::RefreshGrid() {
    if (!daftar_) return;
    jagaDb([&] {
        // With a single date field that day is both start and end of the range.
        daftar_->baca(dbTanggal->date(), dbTanggal1 ? dbTanggal1->date() : dbTanggal->date());
        panel->refresh();
    });
    // Done whether or not the read succeeded: the lines are emptied and F8 returns to its first
    // press.
    panel->clearLines();
    semua_ = false;
    btnPilih->setText(jenis_.semua);
}

void ValidasiJurnalWindow::btnDisplayClick() {
    RefreshGrid();
    panel->gridMaster->setFocus();
}

void ValidasiJurnalWindow::btnFilterClick() { panel->btnFilterClick(); }

void ValidasiJurnalWindow::TampilDetil(int row) {
    // Guards idOf against a row outside the list, such as a negative one when no row is current.
    if (!daftar_ || row < 0 || row >= panel->voucherCount()) return;
    jagaDb([&] { panel->showLines(daftar_->baris(panel->idOf(row))); });
}

void ValidasiJurnalWindow::btnPilihClick() {
    // Validation: F8 ticks all, pressed again unticks; correction the other
    // way round (the unticked are the ones to correct).
    jagaDb([&] {
        // Validation ticks all on the first press and unticks on the second. Correction passes the
        // opposite value each time, so it unticks first and ticks again after.
        if (!semua_) {
            panel->setAllTicked(jenis_.f8Mencentang);
            btnPilih->setText(kTidakSemua);
            // Set after the ticks have changed, so a failure in setAllTicked leaves flag and
            // caption as they were.
            semua_ = true;
            TampilDetil(panel->currentRow());
        } else {
            panel->setAllTicked(!jenis_.f8Mencentang);
            btnPilih->setText(jenis_.semua);
            semua_ = false;
            panel->clearLines();
        }
    });
}

void ValidasiJurnalWindow::btnValidasiClick() {
    // Only the vouchers the list shows take part; no question, no report.
    if (!daftar_) return;
    // The filter goes along so that the run covers the same vouchers as the list on screen.
    jagaDb([&] { daftar_->proses(panel->filter()); });
    // Reads again even after a failed run, so that the list and its ticks come from the database
    // and not from the attempt.
    RefreshGrid();
    dbTanggal->setFocus();
}
