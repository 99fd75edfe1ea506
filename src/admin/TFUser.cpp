/*
 * Keeps the rows of tuser from one form: an id is typed or picked, its row is shown, and a save or
 * delete goes to the SettingUser functions. EditUser is the hinge of the form: it fills the fields
 * and remembers in dibaca_ which row they came from. btnSimpanClick later compares dibaca_ with
 * the id field to choose between update and insert, so every path that empties the form must clear
 * dibaca_ too. Database work runs inside jagaDb; where its result is tested, false ends the
 * handler and leaves the fields as they are.
 */
#include "admin/TFUser.h"
#include "admin/TFlistUser.h"
#include "admin/UserRules.h"
#include "app/dm.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/LookupCombo.h"
#include "platform/Modal.h"
#include "platform/PasswordEdit.h"
#include "platform/SqlRowsModel.h"
#include "platform/WindowStyle.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFUser::TFUser(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FUser"));
    setWindowTitle(QStringLiteral("Setting User"));

    auto *grpUser = new QGroupBox(QStringLiteral("Setting User"), this);
    dbUserId = new QLineEdit(grpUser);
    dbUserId->setObjectName(QStringLiteral("dbUserId"));
    dbUserId->setMaxLength(10);
    dbUserId->setMaximumWidth(130);
    btnUserId = new QToolButton(grpUser);
    btnUserId->setText(QStringLiteral("…"));
    // Without focus of its own, the button leaves the cursor in the field where the user was
    // typing.
    btnUserId->setFocusPolicy(Qt::NoFocus);
    btnUserId->setToolTip(QStringLiteral("List User (F1)"));
    auto *idRow = new QHBoxLayout;
    idRow->setSpacing(2);
    idRow->addWidget(dbUserId);
    idRow->addWidget(btnUserId);
    idRow->addWidget(new QLabel(QStringLiteral("F1"), grpUser));
    idRow->addStretch(1);
    dbNama = new QLineEdit(grpUser);
    dbNama->setObjectName(QStringLiteral("dbNama"));
    dbNama->setMaxLength(25);
    dbNama->setMinimumWidth(260);
    dbPassword = new PasswordEdit(grpUser);
    dbPassword->setObjectName(QStringLiteral("dbPassword"));
    dbPassword->setMaxLength(10);
    dbPassword->setMaximumWidth(130);
    dbIp = new QLineEdit(grpUser);
    dbIp->setObjectName(QStringLiteral("dbIp"));
    dbIp->setMaxLength(15);
    dbIp->setMaximumWidth(150);
    auto *gu = new QGridLayout(grpUser);
    gu->addWidget(new QLabel(QStringLiteral("User ID"), grpUser), 0, 0);
    gu->addLayout(idRow, 0, 1);
    gu->addWidget(new QLabel(QStringLiteral("Nama User"), grpUser), 1, 0);
    gu->addWidget(dbNama, 1, 1, Qt::AlignLeft);
    gu->addWidget(new QLabel(QStringLiteral("Password"), grpUser), 2, 0);
    gu->addWidget(dbPassword, 2, 1, Qt::AlignLeft);
    gu->addWidget(new QLabel(QStringLiteral("Ip Login"), grpUser), 3, 0);
    gu->addWidget(dbIp, 3, 1, Qt::AlignLeft);
    gu->addWidget(new QLabel(QStringLiteral("Ip Login = *  User bisa login dari semua komputer"), grpUser), 4, 1);
    // Column 2 holds no widget; it takes the spare width so that the fields stay at the left.
    gu->setColumnStretch(2, 1);

    auto *grpMenu = new QGroupBox(QStringLiteral("Setting Menu"), this);
    QLevel = new SqlRowsModel(this);
    cbHakakses = new LookupCombo(grpMenu);
    cbHakakses->setObjectName(QStringLiteral("cbHakakses"));
    cbHakakses->setMaxLength(2);
    cbHakakses->setMaximumWidth(80);
    // The column numbers refer to the query in FormShow: 0 is userlevel_id, 1 is ket_level.
    // Changing the select there means changing them here and in cbHakaksesCloseUp.
    cbHakakses->setLookup(QLevel, 0, {0, 1}, {QStringLiteral("Level"), QStringLiteral("Keterangan")});
    lblKet_level = new QLabel(grpMenu);
    lblKet_level->setObjectName(QStringLiteral("lblKet_level"));
    lblKet_level->setMinimumWidth(200);
    dbSuperUser = new QCheckBox(QStringLiteral("Super User"), grpMenu);
    dbSuperUser->setObjectName(QStringLiteral("dbSuperUser"));
    auto *gm = new QGridLayout(grpMenu);
    gm->addWidget(new QLabel(QStringLiteral("Level User"), grpMenu), 0, 0);
    gm->addWidget(cbHakakses, 0, 1);
    gm->addWidget(lblKet_level, 0, 2);
    gm->addWidget(dbSuperUser, 1, 1, 1, 2);
    gm->setColumnStretch(3, 1);

    XPButton3 = WindowStyle::button(this, QStringLiteral("XPButton3"), QStringLiteral("&Hapus"));
    btnSimpan = WindowStyle::button(this, QStringLiteral("btnSimpan"), QStringLiteral("F9 - &Simpan"));
    XPButton2 = WindowStyle::button(this, QStringLiteral("XPButton2"), QStringLiteral("F10 - &Keluar"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {XPButton3, btnSimpan, XPButton2}) buttons->addWidget(b);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(12, 12, 12, 12);
    v->addWidget(grpUser);
    v->addWidget(grpMenu);
    v->addStretch(1);
    v->addLayout(buttons);

    // Each call puts the second widget directly after the first, so the calls have to follow the
    // chain from top to bottom.
    setTabOrder(dbUserId, dbNama);
    setTabOrder(dbNama, dbPassword);
    setTabOrder(dbPassword, dbIp);
    setTabOrder(dbIp, cbHakakses);
    setTabOrder(cbHakakses, dbSuperUser);
    setTabOrder(dbSuperUser, XPButton3);
    setTabOrder(XPButton3, btnSimpan);
    setTabOrder(btnSimpan, XPButton2);

    auto *keys = new EntryKeys(this);
    keys->bind(Qt::Key_F1, [this] { dbUserIdCustomDlg(); });
    keys->bindButton(Qt::Key_F9, btnSimpan);
    keys->bindButton(Qt::Key_F10, XPButton2);
    connect(btnUserId, &QToolButton::clicked, this, [this] { dbUserIdCustomDlg(); });
    // Only Return, or the list, reads a user. An id that is merely typed leaves dibaca_ at the row
    // read before, which btnSimpanClick allows for.
    connect(dbUserId, &QLineEdit::returnPressed, this, [this] { dbUserIdKeyDown(); });
    connect(cbHakakses, &LookupCombo::closeUp, this, [this] { cbHakaksesCloseUp(); });
    // A level typed by hand must refresh the description as well, not only one chosen from the
    // list.
    connect(cbHakakses, &LookupCombo::textEdited, this, [this] { cbHakaksesCloseUp(); });
    connect(btnSimpan, &QPushButton::clicked, this, [this] { btnSimpanClick(); });
    connect(XPButton3, &QPushButton::clicked, this, [this] { XPButton3Click(); });
    connect(XPButton2, &QPushButton::clicked, this, [this] { XPButton2Click(); });
    dbIp->setText(QStringLiteral("*"));
}

// Qt can send a show event more than once to the same widget; shown_ lets FormShow load the levels
// only the first time.
void TFUser::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

// Fills the level list. GROUP BY with MAX gives one row per userlevel_id even when tuserlevel
// holds several for it. A failed load is not fatal: the form still opens, with the cursor in the
// id field.
void TFUser::FormShow() {
    jagaDb([&] {
        QLevel->load(Dmodul()->dbVyx(), QStringLiteral("SELECT userlevel_id, MAX(ket_level) AS ket_level FROM tuserlevel "
                                                       "GROUP BY userlevel_id ORDER BY userlevel_id"));
    });
    dbUserId->setFocus();
}

// Guards both save and delete, before anything is read or asked. A missing data module counts as
// having no right.
bool TFUser::checkSuperUser() {
    if (Dmodul() && Dmodul()->isSuperUser()) return true;
    Dialogs::warning(QStringLiteral("Anda Tidak Mempunyai Hak Akses Untuk Menu Setting User ..!"));
    return false;
}

// KodePilih still empty after the dialog means nothing was picked. The id already in the field
// then stays and is read again, so closing the list over a typed id also leads to EditUser.
void TFUser::dbUserIdCustomDlg() {
    TFlistUser list(this);
    list.KodePilih.clear();
    Modal::runModal(&list);
    if (!list.KodePilih.isEmpty()) dbUserId->setText(list.KodePilih);
    if (!dbUserId->text().isEmpty()) EditUser();
    dbUserId->setFocus();
}

void TFUser::dbUserIdKeyDown() { EditUser(); }

// A text that matches no row gives a negative row number, and the description is emptied rather
// than left from the previous level.
void TFUser::cbHakaksesCloseUp() {
    int r = cbHakakses->currentRow();
    lblKet_level->setText(r >= 0 ? QLevel->value(r, 1).toString() : QString());
}

// Looks up the typed id and ends in one of three ways. A database error or a declined question
// changes nothing, dibaca_ included; a confirmed hit loads the row; an unknown id prepares a new
// user.
void TFUser::EditUser() {
    const QString id = dbUserId->text();
    std::optional<SettingUser::User> u;
    if (!jagaDb([&] {
        u = SettingUser::cari(Dmodul()->dbVyx(), id);
    })) return;
    if (u) {
        if (!Dialogs::confirm(QStringLiteral("Edit User Id: ") + id + QStringLiteral("..?"))) return;
        // The stored spelling replaces the typed one, because the search ignores case: typing
        // "budi" may find "BUDI", and both dibaca_ and the field then hold "BUDI".
        dibaca_ = u->userId;
        dbUserId->setText(u->userId);
        dbNama->setText(u->userName);
        // cari brings no password, so the field starts empty; left empty, it makes the save keep
        // the stored one.
        dbPassword->clear();
        cbHakakses->setText(u->hakAkses);
        cbHakaksesCloseUp();
        dbSuperUser->setChecked(u->superUser == QLatin1String("Y"));
        dbIp->setText(u->ipLogin);
    } else {
        // A new user.
        dibaca_.clear();
        // The typed id stays, but anything entered in the other fields before Return is replaced
        // by the defaults.
        dbNama->clear();
        dbPassword->clear();
        cbHakakses->setText(QString());
        lblKet_level->clear();
        dbSuperUser->setChecked(false);
        dbIp->setText(QStringLiteral("*"));
    }
}

// Returns the form to its starting state after a save or delete. With dibaca_ empty, the next save
// is an insert unless EditUser reads a row first.
void TFUser::kosongkan() {
    dibaca_.clear();
    dbUserId->clear();
    dbNama->clear();
    dbPassword->clear();
    dbIp->setText(QStringLiteral("*"));
    cbHakakses->setText(QString());
    lblKet_level->clear();
    dbSuperUser->setChecked(false);
    dbUserId->setFocus();
}

// The order is right, then mode, then checks, then database. The fields are cleared only after
// success, so a refused or failed save can be corrected and tried again.
void TFUser::btnSimpanClick() {
    if (!checkSuperUser()) return;
    SettingUser::User u;
    u.userId = dbUserId->text();
    u.userName = dbNama->text();
    u.hakAkses = cbHakakses->text();
    u.superUser = dbSuperUser->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    u.ipLogin = dbIp->text();
    // The row read by EditUser is updated only while the form still shows its id.
    const bool existing = !dibaca_.isEmpty() && dibaca_.compare(u.userId, Qt::CaseInsensitive) == 0;
    // With dibaca_ "BUDI", a field showing "budi" still updates "BUDI" under its stored spelling,
    // while "budi2" is inserted as a new user.
    if (existing) u.userId = dibaca_;
    QString password = dbPassword->text();
    if (auto f = SettingUser::check(u, password, !existing)) {
        Dialogs::warning(f->message);
        (f->field == SettingUser::Field::Id ? static_cast<QWidget *>(dbUserId) : dbPassword)->setFocus();
        return;
    }
    QString refusal;
    // Two kinds of failure come back separately: selesai is false when the database call failed,
    // refusal holds text when a rule forbade the save.
    const bool selesai = jagaDb([&] { refusal = SettingUser::simpan(Dmodul()->dbVyx(), u, password, !existing); });
    // Stands before the returns below, so that a failed or refused save passes through it as well.
    password.fill(QLatin1Char(' '));
    if (!selesai) return;
    if (!refusal.isEmpty()) {
        Dialogs::warning(refusal);
        // The one refusal simpan returns concerns the last superuser, so the cursor goes to the
        // box that has to be ticked again.
        dbSuperUser->setFocus();
        return;
    }
    Dialogs::information(existing ? QStringLiteral("Proses Update Sudah Selesai") : QStringLiteral("Proses Simpan Sudah Selesai"));
    kosongkan();
}

// Deletes by the id in the field, not by dibaca_, so the user need not have been read first. hapus
// itself reports an id that does not exist.
void TFUser::XPButton3Click() {
    if (!checkSuperUser()) return;
    const QString id = dbUserId->text();
    if (id.trimmed().isEmpty()) {
        Dialogs::warning(QStringLiteral("Pengisian data tidak boleh kosong ..!"));
        dbUserId->setFocus();
        return;
    }
    if (!Dialogs::confirm(QStringLiteral("Data Akan Di Hapus ?"))) return;
    QString refusal;
    if (!jagaDb([&] {
        refusal = SettingUser::hapus(Dmodul()->dbVyx(), id);
    })) return;
    if (!refusal.isEmpty()) {
        Dialogs::warning(refusal);
        dbUserId->setFocus();
        return;
    }
    Dialogs::information(QStringLiteral("Data Sudah Terhapus"));
    kosongkan();
}

// Inside an MDI area the parent is the QMdiSubWindow around the form, and that frame is what has
// to close; otherwise the form closes itself.
void TFUser::XPButton2Click() {
    if (auto *sw = qobject_cast<QMdiSubWindow *>(parentWidget())) sw->close();
    else close();
}
