/*
 * Maintains the accounts of one year: a form for a single account above a grid of all of them. A
 * code reaches the form by Enter in dbCode, by a choice in its lookup or by a double click in the
 * grid; muat then copies the record into rec_ and the fields and unlocks them through aktif.
 * Saving reads the fields back over a copy of rec_, checks them and writes after a confirmation. A
 * completed save or delete ends with Kosong and RefreshGrid, which lock the form again and reload
 * the model shared by the grid and the lookup. Deleting is kept to the super user.
 */
#include "ledger/TFPerkiraan.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "ledger/BalanceBuilder.h"
#include "ledger/LedgerUi.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/LookupCombo.h"
#include "platform/SqlRowsModel.h"
#include "platform/Pilihan.h"
#include "platform/WindowStyle.h"

namespace {
// The order is that of the SELECT in RefreshGrid and of the titles set in the constructor; a
// column added to one of them must be added to all three at the same place.
enum Kolom { KKode, KNama, KSaldoAwal, KSubPerk, KNeraca, KDk, KSub };

QComboBox *pilihan(QWidget *parent, const QString &name, const QStringList &items) {
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    // Being editable, the box can hold a text outside its items, which is why the save has
    // Perkiraan::periksa check it.
    c->setEditable(true);
    c->addItems(items);
    c->setMaximumWidth(70);
    return c;
}
}  // namespace

TFPerkiraan::TFPerkiraan(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FPerkiraan"));
    setWindowTitle(QStringLiteral("Master Perkiraan"));
    // Taken once, when the window is built; a working date changed later does not move an open
    // window to another year.
    tahun_ = tanggalKerja().year();
    if (FUtama()) {
        panjang_ = FUtama()->PanjangKodePerk;
        panjangSub_ = FUtama()->PanjangSubKodePerk;
    }

    QKodeRek = new SqlRowsModel(this);
    QKodeRek->setTitles({QStringLiteral("Kode Perk"), QStringLiteral("Nama Perkiraan"), QStringLiteral("Saldo Awal"),
                         QStringLiteral("Sub Perk"), QStringLiteral("Neraca"), QStringLiteral("DK"),
                         QStringLiteral("Sub Neraca")});
    QKodeRek->setFormatter(KSaldoAwal, [](const QVariant &v) { return FormatAngka(Db::money(v), 2, false); });
    QKodeRek->setAlignment(KSaldoAwal, Qt::AlignRight | Qt::AlignVCenter);
    // The flag is held as text, and only exactly "True" gives a tick; "true" or "1" would show as
    // an ordinary account.
    QKodeRek->setCheckColumn(KSubPerk, [](const QVariant &v) { return v.toString() == QLatin1String("True"); });

    lblTahun = new QLabel(this);
    lblTahun->setObjectName(QStringLiteral("lblTahun"));
    QFont f = lblTahun->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lblTahun->setFont(f);

    auto *form = new QGroupBox(this);
    auto *fl = new QGridLayout(form);
    dbCode = new LookupCombo(form);
    dbCode->setObjectName(QStringLiteral("dbCode"));
    dbCode->setUpperCase(true);
    // With a sub-account length of 8 the field takes 8 characters; with none set it takes up to
    // 10.
    dbCode->setMaxLength(panjangSub_ > 0 ? panjangSub_ : 10);
    // The lookup shares the grid's model, so one load refreshes both, and the row handed to
    // dbcodeCloseUp can be read straight from QKodeRek.
    dbCode->setLookup(QKodeRek, KKode, {KKode, KNama, KSaldoAwal, KSubPerk, KDk, KSub},
                      {QStringLiteral("Kode Perk"), QStringLiteral("Nama Perkiraan"), QStringLiteral("Saldo Awal"),
                       QStringLiteral("Sub Perk"), QStringLiteral("DK"), QStringLiteral("Sub Neraca")});
    dbCode->setMaximumWidth(140);
    dbNamaPerk = new QLineEdit(form);
    dbNamaPerk->setObjectName(QStringLiteral("dbNamaPerk"));
    dbNamaPerk->setMaxLength(50);
    dbsaldoawal = new QLineEdit(form);
    dbsaldoawal->setObjectName(QStringLiteral("dbsaldoawal"));
    dbsaldoawal->setAlignment(Qt::AlignRight);
    dbsaldoawal->setMaximumWidth(180);
    dbDK = pilihan(form, QStringLiteral("dbDK"), {QStringLiteral("D"), QStringLiteral("K")});
    dbSub = pilihan(form, QStringLiteral("dbSub"), {QStringLiteral("S"), QString()});
    auto *jenis = new QGroupBox(QStringLiteral("Jenis Perkiraan"), form);
    auto *jl = new QHBoxLayout(jenis);
    rbPerkiraan = new QRadioButton(QStringLiteral("Perkiraan"), jenis);
    rbPerkiraan->setObjectName(QStringLiteral("rbPerkiraan"));
    rbSubPerkiraan = new QRadioButton(QStringLiteral("Sub Perkiraan"), jenis);
    rbSubPerkiraan->setObjectName(QStringLiteral("rbSubPerkiraan"));
    rbPerkiraan->setChecked(true);
    jl->addWidget(rbPerkiraan);
    jl->addWidget(rbSubPerkiraan);
    fl->addWidget(new QLabel(QStringLiteral("Kode Perkiraan"), form), 0, 0);
    fl->addWidget(dbCode, 0, 1);
    fl->addWidget(new QLabel(QStringLiteral("F1"), form), 0, 2);
    fl->addWidget(new QLabel(QStringLiteral("Nama Perkiraan"), form), 1, 0);
    fl->addWidget(dbNamaPerk, 1, 1, 1, 4);
    fl->addWidget(new QLabel(QStringLiteral("Saldo Awal"), form), 2, 0);
    fl->addWidget(dbsaldoawal, 2, 1);
    fl->addWidget(new QLabel(QStringLiteral("D/K"), form), 3, 0);
    fl->addWidget(dbDK, 3, 1);
    fl->addWidget(new QLabel(QStringLiteral("Sub Neraca"), form), 4, 0);
    fl->addWidget(dbSub, 4, 1);
    fl->addWidget(jenis, 2, 3, 3, 2);
    fl->setColumnStretch(5, 1);

    Grid1 = new QTableView(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setModel(QKodeRek);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setAlternatingRowColors(true);
    Grid1->verticalHeader()->hide();
    Grid1->verticalHeader()->setDefaultSectionSize(22);
    Grid1->setColumnHidden(KNeraca, true);
    Grid1->horizontalHeader()->setStretchLastSection(true);
    Grid1->setContextMenuPolicy(Qt::CustomContextMenu);
    popupGrid = new QMenu(this);
    QAction *hapus = popupGrid->addAction(QStringLiteral("Hapus"));

    auto *bottom = new QWidget(this);
    auto *bl = new QHBoxLayout(bottom);
    BtDelete = WindowStyle::button(bottom, QStringLiteral("BtDelete"), QStringLiteral("&Hapus 1 Data"));
    btnHapusTampil = WindowStyle::button(bottom, QStringLiteral("btnHapusTampil"), QStringLiteral("&Hapus Tampil"));
    btnSimpan = WindowStyle::button(bottom, QStringLiteral("btnSimpan"), QStringLiteral("F9 - &Simpan"));
    btnKeluar = WindowStyle::button(bottom, QStringLiteral("btnKeluar"), QStringLiteral("F10 - &Keluar"));
    bl->addWidget(BtDelete);
    bl->addWidget(btnHapusTampil);
    bl->addStretch(1);
    bl->addWidget(btnSimpan);
    bl->addWidget(btnKeluar);

    auto *l = new QVBoxLayout(this);
    l->addWidget(lblTahun);
    l->addWidget(form);
    l->addWidget(Grid1, 1);
    l->addWidget(bottom);
    setTabOrder(dbCode, dbNamaPerk);
    setTabOrder(dbNamaPerk, dbsaldoawal);
    setTabOrder(dbsaldoawal, dbDK);
    setTabOrder(dbDK, dbSub);
    setTabOrder(dbSub, rbPerkiraan);

    connect(dbCode, &LookupCombo::returnPressed, this, &TFPerkiraan::dbCodeKeyDown);
    connect(dbCode, &LookupCombo::closeUp, this, &TFPerkiraan::dbcodeCloseUp);
    // A code changed after an account was loaded names another account:
    // the fields wait for Enter again.
    connect(dbCode, &LookupCombo::textEdited, this, [this](const QString &) {
        if (loaded_) {
            loaded_ = false;
            // This also disables btnSimpan, so the fields of the earlier account cannot be saved
            // under the newly typed code.
            aktif(false);
        }
    });
    connect(dbNamaPerk, &QLineEdit::textEdited, this, [this](const QString &t) {
        // Text already in capitals is left alone. setText moves the cursor to the end, so its
        // position is put back for typing in the middle of a name. setText does not raise
        // textEdited, so this handler does not call itself.
        if (t != t.toUpper()) {
            int pos = dbNamaPerk->cursorPosition();
            dbNamaPerk->setText(t.toUpper());
            dbNamaPerk->setCursorPosition(pos);
        }
    });
    connect(Grid1, &QTableView::doubleClicked, this, [this] { Grid1DblClick(); });
    connect(Grid1, &QWidget::customContextMenuRequested, this, [this, hapus](const QPoint &p) {
        // The right is checked each time the menu is asked for, and without it no menu appears at
        // all. hapusSatu checks it once more before deleting.
        hapus->setEnabled(Dmodul() && Dmodul()->isSuperUser());
        if (hapus->isEnabled()) popupGrid->popup(Grid1->viewport()->mapToGlobal(p));
    });
    connect(hapus, &QAction::triggered, this, &TFPerkiraan::mnuHapusClick);
    connect(btnSimpan, &QPushButton::clicked, this, &TFPerkiraan::btnSimpanClick);
    connect(btnKeluar, &QPushButton::clicked, this, &QWidget::close);
    connect(BtDelete, &QPushButton::clicked, this, &TFPerkiraan::BtDeleteClick);
    connect(btnHapusTampil, &QPushButton::clicked, this, &TFPerkiraan::btnHapusTampilClick);
    auto *k = new EntryKeys(this);
    k->bindButton(Qt::Key_F9, btnSimpan);
    k->bindButton(Qt::Key_F10, btnKeluar);
    k->bind(Qt::Key_F1, [this] {
        dbCode->setFocus();
        dbCode->openLookup();
    });

    // Needs every widget and the model built above, since it clears the form, loads the grid and
    // hides the delete buttons.
    FormShow();
}

void TFPerkiraan::FormShow() {
    Kosong();
    RefreshGrid();
    lblTahun->setText(QStringLiteral("Tahun ") + QString::number(tahun_));
    bool super = Dmodul() && Dmodul()->isSuperUser();
    BtDelete->setVisible(super);
    btnHapusTampil->setVisible(super);
}

void TFPerkiraan::RefreshGrid() {
    jagaDb([&] {
        // The year is bound as a parameter, and no other filter applies: the grid always stands
        // for the whole year, on which btnHapusTampilClick relies.
        QKodeRek->load(Dmodul()->dbVyx(),
                       QStringLiteral("SELECT kode_perk, nama_perk, saldo_awal, sub_perk, neraca, dk, sub"
                                      " FROM mperkiraan WHERE tahun = ? ORDER BY kode_perk"),
                       {tahun_});
    });
    Grid1->setColumnHidden(KNeraca, true);
    Grid1->resizeColumnsToContents();
    // A minimum, not a fixed width: a fitted width of 250 becomes 320, while 400 stays.
    if (Grid1->columnWidth(KNama) < 320) Grid1->setColumnWidth(KNama, 320);
}

// Locks or unlocks everything except dbCode, which stays open for choosing an account. rec_ must
// be up to date before the call, because BtDelete is enabled only for a record already stored; for
// a new account it stays off.
void TFPerkiraan::aktif(bool on) {
    dbNamaPerk->setEnabled(on);
    dbsaldoawal->setEnabled(on);
    dbDK->setEnabled(on);
    dbSub->setEnabled(on);
    rbPerkiraan->setEnabled(on);
    rbSubPerkiraan->setEnabled(on);
    btnSimpan->setEnabled(on);
    BtDelete->setEnabled(on && rec_.tersimpan);
}

void TFPerkiraan::Kosong() {
    loaded_ = false;
    // Replaced before aktif(false) below, so nothing of the last account is left for a later save
    // to build on.
    rec_ = PerkiraanRecord();
    dbCode->setText(QString());
    dbNamaPerk->clear();
    dbsaldoawal->clear();
    Pilihan::setel(dbDK, QString());
    Pilihan::setel(dbSub, QString());
    rbPerkiraan->setChecked(true);
    aktif(false);
    dbCode->setFocus();
}

// The one way into an editable form, for stored and new accounts alike. rec_ is set first because
// aktif, at the end, reads it.
void TFPerkiraan::muat(const PerkiraanRecord &r) {
    rec_ = r;
    loaded_ = true;
    dbCode->setText(r.kodePerk);
    dbNamaPerk->setText(r.namaPerk);
    // btnSimpanClick reads this text back with Currency::parseTyped, so the format chosen here
    // must be one that it accepts.
    dbsaldoawal->setText(FormatAngka(r.saldoAwal, 2, false));
    Pilihan::setel(dbDK, r.dk);
    Pilihan::setel(dbSub, r.sub);
    (r.subPerk == QLatin1String("True") ? rbSubPerkiraan : rbPerkiraan)->setChecked(true);
    aktif(true);
}

// Enter in the code field. An empty code clears the form and moves on to the exit button, a stored
// code is loaded after a question, and an unknown code of the right length opens a new account.
void TFPerkiraan::dbCodeKeyDown() {
    const QString kode = dbCode->text().trimmed();
    if (kode.isEmpty()) {
        Kosong();
        btnKeluar->setFocus();
        return;
    }
    std::optional<PerkiraanRecord> ada;
    if (!jagaDb([&] {
        // Assigned to a variable outside the block because the result is needed after it. An empty
        // result means that there is no such account, while a failed read leaves the method before
        // the two can be confused.
        ada = Perkiraan::baca(Dmodul()->dbVyx(), tahun_, kode);
    })) return;
    // Checked before the result of the read is used, so even a stored account is refused here if
    // its code has the wrong length. The lookup and the double click do not make this check.
    if (!Perkiraan::panjangBenar(kode, panjang_, panjangSub_)) {
        Dialogs::warning(QStringLiteral("Pengisian Kode Perkiraan Salah ..!"));
        Kosong();
        return;
    }
    if (ada) {
        if (Dialogs::confirm(QStringLiteral("Edit perkiraan ") + kode + QStringLiteral("..?"))) {
            muat(*ada);
            dbNamaPerk->setFocus();
        } else {
            // Only the code is cleared; the other fields are already locked, or keep the state
            // they had.
            dbCode->setText(QString());
            dbCode->setFocus();
        }
        return;
    }
    muat(Perkiraan::baru(tahun_, kode, panjang_, panjangSub_));
    dbNamaPerk->setFocus();
}

void TFPerkiraan::dbcodeCloseUp(int row) {
    // A negative row carries no choice, and the form stays as it is.
    if (row < 0) return;
    const QString kode = QKodeRek->value(row, KKode).toString();
    std::optional<PerkiraanRecord> ada;
    if (!jagaDb([&] {
        // Read again from the database, because the list is only as fresh as its last load. An
        // account removed since then is not found, and the user is offered to add it as new.
        ada = Perkiraan::baca(Dmodul()->dbVyx(), tahun_, kode);
    })) return;
    if (ada) {
        muat(*ada);
    } else if (Dialogs::confirm(QStringLiteral("Menambah data baru ?"))) {
        muat(Perkiraan::baruDariLookup(tahun_, kode, panjangSub_));
    } else {
        return;
    }
    dbNamaPerk->setFocus();
}

// Returns an empty text when the grid has no current row; the callers take that as nothing to do.
QString TFPerkiraan::kodeTerpilih() const {
    QModelIndex i = Grid1->currentIndex();
    return i.isValid() ? QKodeRek->value(i.row(), KKode).toString() : QString();
}

void TFPerkiraan::Grid1DblClick() {
    QString kode = kodeTerpilih();
    if (kode.isEmpty()) return;
    if (!Dialogs::confirm(QStringLiteral("Edit perkiraan ") + kode + QStringLiteral("..?"))) return;
    jagaDb([&] {
        // If the account has gone since the grid was loaded, nothing is found and the form stays
        // unchanged.
        if (auto r = Perkiraan::baca(Dmodul()->dbVyx(), tahun_, kode)) {
            muat(*r);
            dbNamaPerk->setFocus();
        }
    });
}

void TFPerkiraan::btnSimpanClick() {
    QSqlDatabase db = Dmodul()->dbVyx();
    if (!jagaDb([&] {
        // Comes before the fields are checked, and a failure here ends the save before anything of
        // the account is written.
        BalanceBuilder(db).KosongkanNeracaAwal();
    })) return;
    // Works on a copy: after a refused entry rec_ is still the record as loaded, and values that
    // have no field on the form are carried over from it.
    PerkiraanRecord r = rec_;
    r.kodePerk = dbCode->text().trimmed();
    r.namaPerk = dbNamaPerk->text().trimmed();
    r.dk = dbDK->currentText();
    r.sub = dbSub->currentText();
    if (auto c = Perkiraan::periksa(r)) {
        Dialogs::warning(c->message);
        // A faulty code only gets the focus. A fault in one of the two choice fields also empties
        // that field, and whatever is neither Kode nor Dk is treated as the Sub field.
        if (c->field == Perkiraan::Field::Kode) {
            dbCode->setFocus();
        } else {
            QComboBox *f = c->field == Perkiraan::Field::Dk ? dbDK : dbSub;
            f->setCurrentText(QString());
            f->setFocus();
        }
        return;
    }
    QString salah;
    // No value means that the text is not an amount, and salah then holds the message to show. The
    // text is selected so that typing replaces it.
    auto saldoAwal = Currency::parseTyped(dbsaldoawal->text(), &salah);
    if (!saldoAwal) {
        Dialogs::warning(salah);
        dbsaldoawal->setFocus();
        dbsaldoawal->selectAll();
        return;
    }
    r.saldoAwal = *saldoAwal;
    r.sub = r.sub.trimmed();
    if (!jagaDb([&] {
        // Asked again at the moment of saving, by the code now in the field, so the question tells
        // an edit from a new account by what the table holds and not by rec_.
        bool ada = Perkiraan::baca(db, tahun_, r.kodePerk).has_value();
        if (!Dialogs::confirm(ada ? QStringLiteral("Simpan Edit Data..?") : QStringLiteral("Simpan Data Baru..?")))
            return false;
        // The account type is passed on its own, from the radio button; r.subPerk still has the
        // value it was loaded with.
        Perkiraan::simpan(db, r, rbSubPerkiraan->isChecked());
        return true;
    }))
        return;
    // Reached only after a completed save. A "no" to the question or a database error returns
    // above, leaving the entries in place for another try.
    Kosong();
    RefreshGrid();
}

// Shared by the button and the menu item, which differ only in the wording of the question. The
// right is checked here as well, so hiding the button is not the only barrier.
void TFPerkiraan::hapusSatu(const QString &pertanyaan) {
    if (!Dmodul() || !Dmodul()->isSuperUser()) return;
    QString kode = kodeTerpilih();
    if (kode.isEmpty()) return;
    if (!Dialogs::confirm(pertanyaan + QStringLiteral(" '") + kode + QStringLiteral("'..?"), Dialogs::Buttons::OkCancel))
        return;
    // After a failed delete the form and the grid are left untouched; they are cleared and
    // reloaded only when the account is gone.
    if (!jagaDb([&] {
        Perkiraan::hapus(Dmodul()->dbVyx(), tahun_, kode);
    })) return;
    Kosong();
    RefreshGrid();
}

void TFPerkiraan::BtDeleteClick() { hapusSatu(QStringLiteral("Yakin Hapus Kode Perk")); }

void TFPerkiraan::mnuHapusClick() { hapusSatu(QStringLiteral("Yakin Hapus Kode Perkiraan")); }

// Removes the accounts of the whole year tahun_ in one call, whatever row is selected. "Tampil"
// fits as long as the grid shows the year unfiltered; with a filter in RefreshGrid this would
// delete more than is displayed.
void TFPerkiraan::btnHapusTampilClick() {
    if (!Dmodul() || !Dmodul()->isSuperUser()) return;
    if (!Dialogs::confirm(QStringLiteral("Yakin Hapus Kode Perk Yang Tampil (Tahun ") + QString::number(tahun_) +
                              QStringLiteral(") ..?"),
                          Dialogs::Buttons::OkCancel))
        return;
    if (!jagaDb([&] {
        Perkiraan::hapusTahun(Dmodul()->dbVyx(), tahun_);
    })) return;
    Kosong();
    RefreshGrid();
}
