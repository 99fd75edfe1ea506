/*
 * Lets the logged-in user replace their password and edit their name. The constructor lays out a
 * centred frame, binds F9 and F10 to the buttons and ends in FormCreate, which fills in name and
 * id from the data module. BtnSimpanClick checks the input, saves, clears the password fields,
 * writes a log entry and closes the window. A refused check leaves the window open with the focus
 * in the field at fault.
 */
#include "admin/TFRubahPassword.h"
#include "admin/UserRules.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/PasswordEdit.h"
#include "platform/WindowStyle.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

TFRubahPassword::TFRubahPassword(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FRubahPassword"));
    setWindowTitle(QStringLiteral("Rubah Password"));
    setWindowState(Qt::WindowMaximized);

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setMaximumWidth(460);
    dbUserName = new QLineEdit(frame);
    dbUserName->setObjectName(QStringLiteral("dbUserName"));
    dbUserName->setMaxLength(25);
    dbUserId = new QLineEdit(frame);
    dbUserId->setObjectName(QStringLiteral("dbUserId"));
    dbUserId->setEnabled(false);
    dbPasswordLama = new PasswordEdit(frame);
    dbPasswordLama->setObjectName(QStringLiteral("dbPasswordLama"));
    dbPasswordBaru = new PasswordEdit(frame);
    dbPasswordBaru->setObjectName(QStringLiteral("dbPasswordBaru"));
    dbUlangiPassword = new PasswordEdit(frame);
    dbUlangiPassword->setObjectName(QStringLiteral("dbUlangiPassword"));
    BtnSimpan = WindowStyle::button(frame, QStringLiteral("BtnSimpan"), QStringLiteral("F9 - &Simpan"));
    btnKeluar = WindowStyle::button(frame, QStringLiteral("btnKeluar"), QStringLiteral("F10 - &Keluar"));
    auto *g = new QGridLayout(frame);
    g->setContentsMargins(16, 16, 16, 16);
    g->setVerticalSpacing(8);
    // Row counter for the grid: the label uses r and the field beside it r++, so the pair shares a
    // row. Five pairs fill rows 0 to 4, and the buttons land in row 5 across both columns.
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Nama"), frame), r, 0);
    g->addWidget(dbUserName, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("User Id"), frame), r, 0);
    g->addWidget(dbUserId, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Password Lama"), frame), r, 0);
    g->addWidget(dbPasswordLama, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Password Baru"), frame), r, 0);
    g->addWidget(dbPasswordBaru, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Ulangi Password Baru"), frame), r, 0);
    g->addWidget(dbUlangiPassword, r++, 1);
    auto *b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(BtnSimpan);
    b->addWidget(btnKeluar);
    g->addLayout(b, r, 0, 1, 2);

    auto *outer = new QVBoxLayout(this);
    outer->addStretch(1);
    auto *h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(frame);
    h->addStretch(1);
    outer->addLayout(h);
    // One share of the spare height goes above the frame and two below, so it sits higher than the
    // middle: 300 spare pixels split into 100 and 200.
    outer->addStretch(2);

    auto *keys = new EntryKeys(this);
    keys->bindButton(Qt::Key_F9, BtnSimpan);
    keys->bindButton(Qt::Key_F10, btnKeluar);
    connect(dbUserId, &QLineEdit::returnPressed, this, [this] { dbUserIdKeyPress(); });
    connect(BtnSimpan, &QPushButton::clicked, this, [this] { BtnSimpanClick(); });
    connect(btnKeluar, &QPushButton::clicked, this, [this] { btnKeluarClick(); });
    // Comes last because it writes to the fields and sets the focus.
    FormCreate();
}

void TFRubahPassword::FormCreate() {
    // Without a data module the name and id stay empty and the window still opens.
    if (Dmodul()) {
        dbUserName->setText(Dmodul()->UserName);
        dbUserId->setText(Dmodul()->UserId);
    }
    clearPasswords();
    dbUserName->setFocus();
}

void TFRubahPassword::clearPasswords() {
    dbPasswordLama->clear();
    dbPasswordBaru->clear();
    dbUlangiPassword->clear();
}

void TFRubahPassword::dbUserIdKeyPress() { dbPasswordLama->setFocus(); }

void TFRubahPassword::BtnSimpanClick() {
    // The id comes from the session, not from the field on screen.
    const QString userId = Dmodul()->UserId;
    if (!jagaDb([&] {
            // The check and the save run under one guard, as both use the database. A finding from
            // the check is shown, puts the focus in its field and returns false, so simpan is
            // never reached with refused input.
            auto f = RubahPassword::check(Dmodul()->dbVyx(), userId, dbPasswordLama->text(), dbPasswordBaru->text(),
                                          dbUlangiPassword->text());
            if (f) {
                Dialogs::warning(f->message);
                switch (f->field) {
                case RubahPassword::Field::Lama: dbPasswordLama->setFocus(); break;
                case RubahPassword::Field::Baru: dbPasswordBaru->setFocus(); break;
                case RubahPassword::Field::Ulangi: dbUlangiPassword->setFocus(); break;
                }
                return false;
            }
            RubahPassword::simpan(Dmodul()->dbVyx(), userId, dbUserName->text(), dbPasswordBaru->text());
            return true;
        }))
        return;
    // Cleared before the message box opens, so the passwords do not stay in the fields while it
    // waits.
    clearPasswords();
    Dialogs::information(QStringLiteral("Password telah dirubah"));
    // The password is already saved at this point, so the log entry has a guard of its own and its
    // result is not looked at; the window closes either way.
    jagaDb([&] {
        CatatLogUser(QStringLiteral("Rubah Password"), dbUserName->text());
    });
    btnKeluarClick();
}

void TFRubahPassword::btnKeluarClick() {
    clearPasswords();
    // Inside an MDI area the parent is the sub-window frame, and that is what has to close.
    // Standing alone, the widget closes itself.
    if (auto *sw = qobject_cast<QMdiSubWindow *>(parentWidget())) sw->close();
    else close();
}
