/*
 * Shows the login dialog and carries a login through its checks in a fixed order: user row, count
 * of failures, password, workstation address. The working date goes to the main window as soon as
 * it is picked, while the user's identity goes to the data module only after the last check. Each
 * check that fails returns early with SudahLogin still false, which is how the main window learns
 * that no login took place.
 */
#include "app/TFLogin.h"
#include "app/Login.h"
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"
#include "platform/Password.h"
#include "platform/PasswordEdit.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TFLogin::TFLogin(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FLogin"));
    setWindowTitle(QStringLiteral("Login"));
    setModal(true);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("loginFrame"));
    frame->setStyleSheet(QStringLiteral(
        "#loginFrame { background: #eef3f8; border: 2px solid #1f3a56; }"
        "#loginHeading { background: #1f3a56; color: white; font-weight: bold; padding: 6px 10px; }"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    auto *heading = new QLabel(QStringLiteral("Log In"), frame);
    heading->setObjectName(QStringLiteral("loginHeading"));

    dbNama = new QLineEdit(frame);
    dbNama->setObjectName(QStringLiteral("dbNama"));
    dbPassword = new PasswordEdit(frame);
    dbPassword->setObjectName(QStringLiteral("dbPassword"));
    dbTanggal = new DatePicker(frame);
    dbTanggal->setObjectName(QStringLiteral("dbTanggal"));
    XPButton1 = new QPushButton(QStringLiteral("&Login"), frame);
    XPButton1->setObjectName(QStringLiteral("XPButton1"));
    XPButton2 = new QPushButton(QStringLiteral("&Keluar"), frame);
    XPButton2->setObjectName(QStringLiteral("XPButton2"));
    for (QPushButton *b : {XPButton1, XPButton2}) {
        // Enter is handled by the dialog itself (next field, or the button).
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumWidth(90);
    }

    auto *grid = new QGridLayout;
    grid->setContentsMargins(18, 14, 18, 6);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    auto label = [frame](const char *text, QWidget *buddy) {
        auto *l = new QLabel(QString::fromLatin1(text), frame);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label("Nama", dbNama), 0, 0);
    grid->addWidget(dbNama, 0, 1);
    grid->addWidget(label("Password", dbPassword), 1, 0);
    grid->addWidget(dbPassword, 1, 1);
    grid->addWidget(label("Tanggal", dbTanggal), 2, 0);
    grid->addWidget(dbTanggal, 2, 1);
    grid->setColumnMinimumWidth(1, 200);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(18, 6, 18, 14);
    buttons->addStretch(1);
    buttons->addWidget(XPButton1);
    buttons->addWidget(XPButton2);

    auto *v = new QVBoxLayout(frame);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(heading);
    v->addLayout(grid);
    v->addLayout(buttons);

    setTabOrder(dbNama, dbPassword);
    setTabOrder(dbPassword, dbTanggal);
    setTabOrder(dbTanggal, XPButton1);
    setTabOrder(XPButton1, XPButton2);

    connect(dbTanggal, &DatePicker::dateChanged, this, [this] { dbTanggalChange(); });
    connect(XPButton1, &QPushButton::clicked, this, [this] { XPButton1Click(); });
    connect(XPButton2, &QPushButton::clicked, this, [this] { XPButton2Click(); });

    // The dialog is made for each "Log In" just before it shows.
    FormShow();
    dbNama->setFocus();
}

// Calls dbTanggalChange() itself, so the working date is stored even if setting today's date on
// the picker raises no signal.
void TFLogin::FormShow() {
    dbTanggal->setDate(QDate::currentDate());
    dbTanggalChange();
}

// The size must be settled before the move, since centring uses the dialog's own rectangle. On a
// free area of 1920 x 1040 at 0,0 a dialog of 300 x 200 goes to 959 - 149 = 810 and 519 - 99 =
// 420.
void TFLogin::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    adjustSize();
    if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    dbNama->setFocus();
}

void TFLogin::dbTanggalChange() {
    // The time is set to midnight: the working date carries no hour.
    if (TFUtama *u = FUtama()) u->TglTransaksi = QDateTime(dbTanggal->date(), QTime(0, 0));
}

void TFLogin::keyPressEvent(QKeyEvent *e) {
    // Keys with Ctrl or Alt go to QDialog, so only a plain or shifted Enter or Escape is handled
    // below. The Enter of the number pad counts as plain.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return QDialog::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // On a button Enter clicks it; elsewhere it moves to the next field in the tab order. From
        // the password it goes to the date, not straight to the login.
        if (auto *b = qobject_cast<QPushButton *>(focusWidget())) b->click();
        else focusNextChild();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

// Needs both the main window and the data module; without either the click does nothing.
void TFLogin::XPButton1Click() {
    TFUtama *u = FUtama();
    TDmodul *dm = Dmodul();
    if (!u || !dm) return;
    u->TglTransaksi = QDateTime(dbTanggal->date(), QTime(0, 0));
    // Cleared before the checks, so each early return below leaves the login marked as not
    // completed.
    u->SudahLogin = false;

    const QString typedId = dbNama->text();
    std::optional<Login::UserRow> row;
    // A false result ends the attempt with the dialog still open. It must not go on, because an
    // empty row would then be taken for an unknown user.
    if (!jagaDb([&] {
        row = Login::cariUser(dm->dbMydac(), typedId);
    })) return;
    // Wrong passwords raise the count to 3 and the next click ends here, even with the right
    // password. The count is global, so opening a new dialog does not reset it. With the count at
    // 3, Keluar1Click() closes the program without asking.
    if (GagalLogin >= 3) {
        Dialogs::warning(QStringLiteral("Anda Sudah Mencoba 3 Kali ..!"));
        reject();
        u->Keluar1Click();
        return;
    }
    if (!row) {
        Dialogs::warning(QStringLiteral("User Id tidak ada .."));
        return;
    }

    QString typed = dbPassword->text();
    bool rehash = false;
    // Besides the result, verify() sets rehash when the stored form should be renewed. That
    // happens further down, once the address is accepted too.
    bool passwordOk = Password::verify(typed, row->password, row->userId, &rehash);
    if (!passwordOk) {
        Dialogs::warning(QStringLiteral("Password salah ..!"));
        dbNama->setFocus();
        ++GagalLogin;
        return;
    }
    dm->PasswordOK = true;

    QString ip, message;
    if (!Login::alamatWorkstation(dm->dbMydac(), ip, message)) {
        Dialogs::error(QStringLiteral("Sorry, Invalid IP Detection [") + message + QStringLiteral("]! Call Administrator."));
        return;
    }
    dm->IP = ip;

    // The address found for this workstation is compared with the one kept in the user's row; a
    // correct password alone does not complete the login.
    if (!Login::ipDiizinkan(row->ipLogin, ip)) {
        bool anyEmpty = typedId.isEmpty() || typed.isEmpty();
        if (anyEmpty) return;
        // The result is not looked at: the refusal is shown even if the log entry could not be
        // written.
        jagaDb([&] {
            CatatLogUser(QStringLiteral("Login dari IP lain"), typedId);
        });
        Dialogs::warning(QStringLiteral("Maaf, Anda tidak diijinkan masuk ke Server. Hubungi Administrator"));
        dbNama->setFocus();
        return;
    }

    // A password still in the earlier reversible form (or with fewer rounds
    // than now) is stored as a fresh hash at this successful login.
    if (rehash) {
        // A failed write is only logged, because the old form has just been verified and still
        // works for the next login. The typed text is needed here, so it is cleared only
        // afterwards.
        try {
            Login::simpanPassword(dm->dbMydac(), row->userId, Password::hash(typed));
        } catch (const std::exception &) {
            qWarning("The stored password of a user could not be renewed; it stays in its old form.");
        }
    }
    typed.clear();
    dbPassword->clear();

    // HakAkses must be in place before the dialog closes: BukaMenu() runs right after it and reads
    // the rights of that level.
    dm->UserId = row->userId;
    dm->UserName = row->userName;
    dm->HakAkses = row->hakAkses;
    dm->SuperUser = row->superUser;
    // Set last, when the user's data is complete; LogIn1Click() reads it after the dialog has
    // ended.
    u->SudahLogin = true;
    accept();
}

void TFLogin::XPButton2Click() { reject(); }
