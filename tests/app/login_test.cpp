// The login dialog: the order of its checks and their messages, the failure
// counter and the end of the program, the workstation address rule, the
// user log, the working date and the earlier password form.
#include "support/AppFixture.h"
#include "admin/SuperuserPertama.h"
#include "app/Login.h"
#include "app/TFLogin.h"
#include "app/Umum.h"
#include "platform/DatePicker.h"
#include "platform/Password.h"
#include "platform/PasswordEdit.h"
#include "platform/Screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QPushButton>
#include <QTest>

namespace {
// The substituted address source reports this value, which keeps the address rule and the log
// independent of the machine running the tests.
const QString kAddress = QStringLiteral("10.0.0.7");

// Counts the close events of the main window (the end of the program).
class CloseCounter : public QObject {
public:
    int closes = 0;
    // Returning false passes the event on, so counting does not keep the window from closing.
    // Close events are counted as they arrive, before the window decides whether to accept them.
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Close) ++closes;
        return false;
    }
};

struct Attempt {
    QString userId;
    QString password;
};

class LoginTest : public AppFixture {
protected:
    // The base class goes first, since the tables, the user and the event filter need its database
    // and main window. Every test then starts with one ordinary user, "kasir", who may log in from
    // any address.
    void SetUp() override {
        AppFixture::SetUp();
        TestDb::clear({QStringLiteral("tuser"), QStringLiteral("userlog")});
        // The lambda reads addressError when the dialog asks for the address, not when it is
        // installed, so a test can still choose failure after SetUp has run.
        Login::setAddressSource([this](QSqlDatabase, QString &ip, QString &msg) {
            if (!addressError.isEmpty()) {
                msg = addressError;
                return false;
            }
            ip = kAddress;
            return true;
        });
        addUser(QStringLiteral("kasir"), QStringLiteral("Kasir Satu"), QStringLiteral("rahasia"), QStringLiteral("1"),
                QStringLiteral("N"), QStringLiteral("*"));
        utama->installEventFilter(&closes);
    }
    void TearDown() override {
        // The installed lambda holds a pointer to this fixture and must be removed before the
        // fixture is destroyed, or a later login would call into a dead object.
        Login::setAddressSource(nullptr);
        AppFixture::TearDown();
    }

    void addUser(const QString &id, const QString &name, const QString &password, const QString &level,
                 const QString &superUser, const QString &ip) {
        // The password is stored as a hash of the current form. Tests of the earlier form
        // therefore insert their rows with SQL of their own.
        Db::exec(db(), QStringLiteral("INSERT INTO tuser (userid, username, password, hakakses, superuser, iplogin) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                 {id, name, Password::hash(password), level, superUser, ip});
    }

    // One "Log In": the dialog opens, the attempts are typed in turn (each
    // pressing "&Login" while the dialog is still open), then "&Keluar"
    // closes it if no attempt completed. Returns the dialog's result.
    int logIn(const std::vector<Attempt> &attempts, std::function<void(TFLogin *)> before = {}) {
        // Stays -1 if no login dialog was handled, which differs from both Rejected (0) and
        // Accepted (1).
        int result = -1;
        // The handler is registered before LogIn1Click because it plays the user while that call
        // is running. It captures locals by reference, which is sound only because they outlive
        // the call.
        onModal([&](QDialog *d) {
            auto *f = qobject_cast<TFLogin *>(d);
            EXPECT_NE(f, nullptr);
            if (!f) return int(QDialog::Rejected);
            // Runs once, before anything is typed, so a test can change other fields such as the
            // date ahead of the first button press.
            if (before) before(f);
            for (const Attempt &a : attempts) {
                // Only success stops the typing. After a refusal the next pair goes into the same
                // dialog, which is how several failures are gathered in one opening.
                if (f->result() == QDialog::Accepted) break;
                f->dbNama->setText(a.userId);
                f->dbPassword->setText(a.password);
                f->XPButton1->click();
            }
            // Once the main window has received a close event the dialog is not cancelled by hand.
            // The count runs over the whole test, so after one such ending a later logIn in the
            // same test would not press "&Keluar" either.
            if (f->result() != QDialog::Accepted && !closes.closes) f->XPButton2->click();
            result = f->result();
            return result;
        });
        utama->LogIn1Click();
        return result;
    }

    // Without an event name all rows are counted, which lets a test prove that nothing at all was
    // logged.
    int userlogRows(const QString &event = {}) {
        if (event.isEmpty()) return Db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM userlog")).toInt();
        return Db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM userlog WHERE event = ?"), {event}).toInt();
    }
    QString tuserChecksum() {
        // The server answers with the table name and then the checksum, hence column 1. Comparing
        // two checksums reveals a change in the row data without listing the columns.
        QSqlQuery q = Db::exec(db(), QStringLiteral("CHECKSUM TABLE tuser"));
        return q.next() ? q.value(1).toString() : QString();
    }

    CloseCounter closes;
    // Empty means that kAddress is found; any other text makes the lookup fail with that text as
    // its message.
    QString addressError;
};
}  // namespace

TEST_F(LoginTest, RefusedAttemptsGiveTheirMessageAndChangeNothing) {
    struct Case {
        const char *what;
        QString userId, password;
        QString message;
        // Also the expected final value, as the counter is set to zero before each case. Only a
        // wrong password for an existing user counts; an unknown id does not.
        int counterRaise;
    };
    // "both empty" shows that the user id is looked up before the password is judged. The ids with
    // quotes, comment signs and backslashes must be treated as plain text: if they became part of
    // the SQL, they could match a row or cause a syntax error instead of giving the unknown-user
    // message.
    const Case cases[] = {
        {"unknown id", QStringLiteral("tidakada"), QStringLiteral("rahasia"), QStringLiteral("User Id tidak ada .."), 0},
        {"wrong password", QStringLiteral("kasir"), QStringLiteral("salah"), QStringLiteral("Password salah ..!"), 1},
        {"password in other case", QStringLiteral("kasir"), QStringLiteral("RAHASIA"), QStringLiteral("Password salah ..!"), 1},
        {"both empty", QString(), QString(), QStringLiteral("User Id tidak ada .."), 0},
        {"empty password", QStringLiteral("kasir"), QString(), QStringLiteral("Password salah ..!"), 1},
        {"quotes in the id", QStringLiteral("x' OR '1'='1"), QStringLiteral("rahasia"), QStringLiteral("User Id tidak ada .."), 0},
        {"quote and comment", QStringLiteral("kasir'-- "), QStringLiteral("rahasia"), QStringLiteral("User Id tidak ada .."), 0},
        {"backslashes", QStringLiteral("kasir\\"), QStringLiteral("rahasia"), QStringLiteral("User Id tidak ada .."), 0},
        {"backslash quote", QStringLiteral("\\' OR 1=1 #"), QStringLiteral("x"), QStringLiteral("User Id tidak ada .."), 0},
    };
    // Taken once for all cases, so a change made by one of them cannot become the accepted state
    // for the next.
    const QString before = tuserChecksum();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The counter outlives the dialog. Without this reset the second, third and fifth cases
        // would bring it to 3, and the sixth would get the three-attempts message instead of its
        // own.
        GagalLogin = 0;
        Dialogs::Script::clear();
        int r = logIn({{c.userId, c.password}});
        EXPECT_EQ(r, QDialog::Rejected);
        EXPECT_EQ(Dialogs::Script::texts(), QStringList{c.message});
        EXPECT_EQ(GagalLogin, c.counterRaise);
        EXPECT_FALSE(utama->SudahLogin);
        EXPECT_TRUE(dm->UserId.isEmpty());
        EXPECT_FALSE(utama->isOpenItem(QStringLiteral("SettingLevelUser1")));
        EXPECT_EQ(tuserChecksum(), before);
        EXPECT_EQ(userlogRows(), 0);
    }
}

TEST_F(LoginTest, SuccessFillsTheUserTheDateAndTheLog) {
    Dialogs::Script::clear();
    // The id is typed in capitals although the row holds "kasir": the lookup ignores case, and the
    // session must take over the stored spelling.
    int r = logIn({{QStringLiteral("KASIR"), QStringLiteral("rahasia")}}, [](TFLogin *f) {
        f->dbTanggal->setDate(QDate(2026, 3, 14));
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty()) << Dialogs::Script::texts().join('|').toStdString();
    EXPECT_TRUE(utama->SudahLogin);
    EXPECT_EQ(dm->UserId, QStringLiteral("kasir"));  // as stored
    EXPECT_EQ(dm->UserName, QStringLiteral("Kasir Satu"));
    EXPECT_EQ(dm->HakAkses, QStringLiteral("1"));
    EXPECT_EQ(dm->SuperUser, QStringLiteral("N"));
    EXPECT_TRUE(dm->PasswordOK);
    EXPECT_EQ(dm->IP, kAddress);
    EXPECT_EQ(utama->tglTransaksi(), QDate(2026, 3, 14));
    EXPECT_EQ(GagalLogin, 0);
    // The menu of the level; the status bar; one user log row.
    EXPECT_FALSE(utama->isOpenItem(QStringLiteral("SettingLevelUser1")));  // not a superuser
    EXPECT_EQ(utama->statusPanel(1), QStringLiteral(" :: Kasir Satu ::"));
    QSqlQuery q = Db::exec(db(), QStringLiteral("SELECT event, detail, ip, host, tanggal FROM userlog"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Login"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Kasir Satu - kasir"));
    EXPECT_EQ(q.value(2).toString(), kAddress);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("localhost"));
    EXPECT_FALSE(q.next());
    // Nothing of the password is left on the data module or in the dialog.
    for (const QString &v : {dm->UserId, dm->UserName, dm->HakAkses, dm->SuperUser, dm->IP})
        EXPECT_FALSE(v.contains(QStringLiteral("rahasia")));
}

TEST_F(LoginTest, WorkingDateFollowsThePickerEvenWhenCancelled) {
    // An old date is planted so that the change to today can only come from opening the dialog.
    utama->TglTransaksi = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    onModal([](QDialog *d) {
        auto *f = qobject_cast<TFLogin *>(d);
        // FormShow: today.
        EXPECT_EQ(f->dbTanggal->date(), QDate::currentDate());
        // The working date follows the picker at once, with no button involved: 2020-01-01 becomes
        // today on opening, then 2025-12-31 on the change, and "&Keluar" does not restore the
        // earlier value.
        EXPECT_EQ(FUtama()->tglTransaksi(), QDate::currentDate());
        f->dbTanggal->setDate(QDate(2025, 12, 31));
        EXPECT_EQ(FUtama()->tglTransaksi(), QDate(2025, 12, 31));
        f->XPButton2->click();
        return f->result();
    });
    utama->LogIn1Click();
    EXPECT_EQ(utama->tglTransaksi(), QDate(2025, 12, 31));
    EXPECT_FALSE(utama->SudahLogin);
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
}

TEST_F(LoginTest, ThreeWrongPasswordsThenTheProgramEnds) {
    Dialogs::Script::clear();
    // Three wrong passwords in one dialog, then even the right one ends it.
    int r = logIn({{QStringLiteral("kasir"), QStringLiteral("a")},
                   {QStringLiteral("kasir"), QStringLiteral("b")},
                   {QStringLiteral("kasir"), QStringLiteral("c")},
                   {QStringLiteral("kasir"), QStringLiteral("rahasia")}});
    EXPECT_EQ(r, QDialog::Rejected);
    // Four attempts give four messages. The third failure still reports only a wrong password; the
    // limit is tested at the start of the fourth attempt, so the correct password is never
    // accepted.
    EXPECT_EQ(Dialogs::Script::texts(),
              (QStringList{QStringLiteral("Password salah ..!"), QStringLiteral("Password salah ..!"),
                           QStringLiteral("Password salah ..!"), QStringLiteral("Anda Sudah Mencoba 3 Kali ..!")}));
    // The attempt that ends the program does not raise the counter again.
    EXPECT_EQ(GagalLogin, 3);
    EXPECT_EQ(closes.closes, 1);  // the main window closed without a question
    EXPECT_FALSE(utama->SudahLogin);
    EXPECT_TRUE(dm->UserId.isEmpty());
    EXPECT_EQ(userlogRows(), 0);
}

TEST_F(LoginTest, TheCounterIsNotResetBySuccess) {
    Dialogs::Script::clear();
    // Two wrong, then the right one: logged in, the counter stays at 2.
    logIn({{QStringLiteral("kasir"), QStringLiteral("x")},
           {QStringLiteral("kasir"), QStringLiteral("y")},
           {QStringLiteral("kasir"), QStringLiteral("rahasia")}});
    EXPECT_TRUE(utama->SudahLogin);
    EXPECT_EQ(GagalLogin, 2);
    // Log out: the login dialog opens again at once; one wrong password.
    answer({Yes});
    // Registered before LogOut1Click, because logging out opens the dialog by itself. The handler
    // fails once and then leaves with "&Keluar".
    onModal([](QDialog *d) {
        auto *f = qobject_cast<TFLogin *>(d);
        f->dbNama->setText(QStringLiteral("kasir"));
        f->dbPassword->setText(QStringLiteral("z"));
        f->XPButton1->click();
        f->XPButton2->click();
        return f->result();
    });
    utama->LogOut1Click();
    // The two failures from before the successful login plus this one make 3. Reaching the limit
    // does not close anything yet, so the close count is still 0 here.
    EXPECT_EQ(GagalLogin, 3);
    EXPECT_FALSE(utama->SudahLogin);
    EXPECT_EQ(closes.closes, 0);
    // The next attempt, whatever is typed, ends the program.
    Dialogs::Script::clear();
    // This id does not exist, yet the message is about the three attempts: the limit is checked
    // before the user is looked up.
    logIn({{QStringLiteral("tidakada"), QString()}});
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{QStringLiteral("Anda Sudah Mencoba 3 Kali ..!")});
    EXPECT_EQ(closes.closes, 1);
    // And "Keluar" asks no question once three passwords were wrong.
    utama->Keluar1Click();
    EXPECT_EQ(closes.closes, 2);
}

TEST_F(LoginTest, WorkstationAddressRule) {
    struct Case {
        QString ipLogin;
        bool allowed;
    };
    const Case cases[] = {
        {QStringLiteral("*"), true},
        {kAddress, true},
        {QStringLiteral("10.0.0.8"), false},
        {QStringLiteral("10.0.0.70"), false},
        {QStringLiteral("10.0.0."), false},
        {QStringLiteral(" 10.0.0.7"), false},
        {QStringLiteral(""), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ipLogin.toStdString());
        TestDb::clear({QStringLiteral("userlog")});
        Db::exec(db(), QStringLiteral("UPDATE tuser SET iplogin = ? WHERE userid = 'kasir'"), {c.ipLogin});
        Dialogs::Script::clear();
        // The first two cases log in, so the user must be cleared or the refused cases would find
        // the id left over from them.
        dm->LockUser();
        int r = logIn({{QStringLiteral("Kasir"), QStringLiteral("rahasia")}});
        EXPECT_EQ(r == QDialog::Accepted, c.allowed);
        EXPECT_EQ(utama->SudahLogin, c.allowed);
        // The address is kept on the data module even when the login is refused, and the log row
        // of the refusal carries it.
        EXPECT_EQ(dm->IP, kAddress);
        if (c.allowed) {
            EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
            EXPECT_EQ(userlogRows(QStringLiteral("Login")), 1);
            EXPECT_EQ(userlogRows(QStringLiteral("Login dari IP lain")), 0);
        } else {
            EXPECT_EQ(Dialogs::Script::texts(),
                      QStringList{QStringLiteral("Maaf, Anda tidak diijinkan masuk ke Server. Hubungi Administrator")});
            EXPECT_TRUE(dm->UserId.isEmpty());
            // The refusal is logged with the user id as typed.
            QSqlQuery q = Db::exec(db(), QStringLiteral("SELECT event, detail, ip FROM userlog"));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toString(), QStringLiteral("Login dari IP lain"));
            EXPECT_EQ(q.value(1).toString(), QStringLiteral("Kasir"));
            EXPECT_EQ(q.value(2).toString(), kAddress);
            EXPECT_FALSE(q.next());
        }
        // Undoes a successful login by hand, without the logout command, which would open another
        // dialog. The next case then starts with a locked menu and nobody logged in.
        utama->KunciMenu();
        utama->SudahLogin = false;
    }
    // Five refusals by address leave the counter at zero; if they counted, the limit of three
    // would have been hit within the loop.
    EXPECT_EQ(GagalLogin, 0);
}

TEST_F(LoginTest, RefusedAddressWithAnEmptyPasswordEndsWithoutAMessage) {
    addUser(QStringLiteral("tamu"), QStringLiteral("Tamu"), QString(), QStringLiteral("1"), QStringLiteral("N"),
            QStringLiteral("10.9.9.9"));
    int r = logIn({{QStringLiteral("tamu"), QString()}});
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
    EXPECT_FALSE(utama->SudahLogin);
    EXPECT_EQ(userlogRows(), 0);
}

TEST_F(LoginTest, AddressNotFound) {
    addressError = QStringLiteral("Alamat IP komputer ini tidak ditemukan.");
    int r = logIn({{QStringLiteral("kasir"), QStringLiteral("rahasia")}});
    EXPECT_EQ(r, QDialog::Rejected);
    // The text from the address source is placed between the brackets. Even a correct user id and
    // password do not help while the address is unknown, and this failure leaves no log row.
    EXPECT_EQ(Dialogs::Script::texts(),
              QStringList{QStringLiteral("Sorry, Invalid IP Detection [Alamat IP komputer ini tidak ditemukan.]! Call Administrator.")});
    EXPECT_FALSE(utama->SudahLogin);
    EXPECT_EQ(userlogRows(), 0);
}

TEST_F(LoginTest, EarlierPasswordFormIsAcceptedAndRehashed) {
    // In the earlier form the password is encrypted with the user id as the key. The key is
    // case-sensitive, so "Lama" as stored decrypts the value while "lama" as typed would not.
    TestDb::runSql(QStringLiteral("INSERT INTO tuser (userid, username, password, hakakses, superuser, iplogin) "
                                  "VALUES ('Lama', 'Pengguna Lama', AES_ENCRYPT('sandi lama sekali', 'Lama'), '1', 'N', '*');"));
    // Queries afresh on each call and returns raw bytes, because the encrypted value is binary and
    // would not survive a conversion to text. The lookup with 'lama' finds the row 'Lama' since
    // the comparison ignores case.
    auto stored = [this] {
        return Db::scalar(db(), QStringLiteral("SELECT password FROM tuser WHERE userid = 'lama'")).toByteArray();
    };
    const QByteArray legacy = stored();
    // If the inserted value already passed for a hash, the rest of the test would prove nothing
    // about the conversion, so it stops here.
    ASSERT_FALSE(Password::isHash(legacy));

    // A wrong password changes nothing.
    logIn({{QStringLiteral("lama"), QStringLiteral("Sandi lama sekali")}});
    // The attempt differs from the real password only in its capital S, so the earlier form is
    // compared case-sensitively too.
    EXPECT_FALSE(utama->SudahLogin);
    EXPECT_EQ(stored(), legacy);

    // The right one (the id typed in another case: the key is the stored id).
    GagalLogin = 0;
    Dialogs::Script::clear();
    logIn({{QStringLiteral("lama"), QStringLiteral("sandi lama sekali")}});
    EXPECT_TRUE(utama->SudahLogin);
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
    const QByteArray renewed = stored();
    EXPECT_TRUE(Password::isHash(renewed));
    EXPECT_FALSE(renewed.contains("sandi"));
    // The replacement must verify against the same password, otherwise the conversion would lock
    // the user out at the next login.
    EXPECT_TRUE(Password::verify(QStringLiteral("sandi lama sekali"), renewed, QStringLiteral("Lama")));

    // The renewed value logs in too, and stays as it is.
    utama->KunciMenu();
    logIn({{QStringLiteral("LAMA"), QStringLiteral("sandi lama sekali")}});
    EXPECT_TRUE(utama->SudahLogin);
    EXPECT_EQ(stored(), renewed);
}

TEST_F(LoginTest, EarlierFormIsNotRenewedWhenTheAddressIsRefused) {
    TestDb::runSql(QStringLiteral("INSERT INTO tuser (userid, username, password, hakakses, superuser, iplogin) "
                                  "VALUES ('lama', 'Pengguna Lama', AES_ENCRYPT('lama', 'lama'), '1', 'N', '10.1.1.1');"));
    const QByteArray legacy = Db::scalar(db(), QStringLiteral("SELECT password FROM tuser WHERE userid = 'lama'")).toByteArray();
    logIn({{QStringLiteral("lama"), QStringLiteral("lama")}});
    EXPECT_FALSE(utama->SudahLogin);
    EXPECT_EQ(Db::scalar(db(), QStringLiteral("SELECT password FROM tuser WHERE userid = 'lama'")).toByteArray(), legacy);
}

TEST_F(LoginTest, CancellingASecondLoginKeepsTheFirst) {
    logIn({{QStringLiteral("kasir"), QStringLiteral("rahasia")}});
    ASSERT_TRUE(utama->SudahLogin);
    ASSERT_EQ(userlogRows(QStringLiteral("Login")), 1);
    // "Log In" again, closed with "&Keluar": the first login and its menu stay.
    onModal([](QDialog *d) {
        qobject_cast<TFLogin *>(d)->XPButton2->click();
        return d->result();
    });
    utama->LogIn1Click();
    EXPECT_TRUE(utama->SudahLogin);
    EXPECT_EQ(dm->UserId, QStringLiteral("kasir"));
    EXPECT_EQ(userlogRows(QStringLiteral("Login")), 1);
    EXPECT_TRUE(utama->isOpenItem(QStringLiteral("LogOut1")));
}

TEST_F(LoginTest, SeededSuperuserSeesEveryWindowOfTheProgram) {
    // SetUp has already added "kasir"; the table is emptied so that the seeding starts without
    // users, and the assertion on dibuat confirms that an account was created.
    TestDb::clear({QStringLiteral("tuser")});
    SuperuserPertama::Hasil h = SuperuserPertama::buat(db());
    ASSERT_TRUE(h.dibuat);
    // Both settings are switched on before the login, so they are in place when the menu is opened
    // for the user.
    utama->CetakNeracaKomperatif = QStringLiteral("Y");
    utama->CetakPerubahanModal = QStringLiteral("Y");
    logIn({{h.userId, h.password}});
    ASSERT_TRUE(utama->SudahLogin);
    EXPECT_TRUE(dm->isSuperUser());
    // The loop takes the names from the main window itself, so a newly added window is covered
    // without changing this test. Items that have no window are passed over.
    for (const QString &n : utama->itemNames()) {
        if (utama->menu(n)) continue;  // groups
        if (utama->hasWindow(n)) {
            EXPECT_TRUE(utama->isInMenu(n)) << n.toStdString();
        }
    }
    EXPECT_TRUE(utama->BolehEditPinjaman);
    EXPECT_TRUE(utama->BolehEditSimpBerjangka);
}

TEST_F(LoginTest, KeysOfTheDialog) {
    onModal([](QDialog *d) {
        auto *f = qobject_cast<TFLogin *>(d);
        // Widgets receive keyboard focus only in an active window, so the dialog is shown,
        // activated and waited for before any key is sent.
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        f->dbNama->setFocus();
        // The focus change may arrive with a delay, depending on the platform, so it is polled
        // instead of being read once.
        EXPECT_TRUE(waitFor([f] { return f->dbNama->hasFocus(); }));
        f->dbNama->setText(QStringLiteral("kasir"));
        f->dbPassword->setText(QStringLiteral("rahasia"));
        QTest::keyClick(f->dbNama, Qt::Key_Return);
        // Return in a field moves on instead of logging in: from the user id to the password and
        // from there to the date.
        EXPECT_TRUE(f->dbPassword->hasFocus());
        // The password shows as "#".
        EXPECT_EQ(f->dbPassword->echoMode(), QLineEdit::Password);
        // The hint is returned as a character code. The line edit itself is passed along, as the
        // style may answer differently for this widget than for others.
        EXPECT_EQ(f->dbPassword->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, f->dbPassword), '#');
        saveScreenshot(f, QStringLiteral("TFLogin"));
        QTest::keyClick(f->dbPassword, Qt::Key_Return);
        EXPECT_TRUE(f->dbTanggal->hasFocus());
        QTest::keyClick(f->dbTanggal, Qt::Key_Escape);  // closes, no login
        EXPECT_FALSE(f->isVisible());
        return f->result();
    });
    utama->LogIn1Click();
    // Both fields held valid values when Escape was pressed, so an accidental login would have
    // succeeded and shown up here.
    EXPECT_FALSE(utama->SudahLogin);
    EXPECT_TRUE(dm->UserId.isEmpty());

    onModal([](QDialog *d) {
        auto *f = qobject_cast<TFLogin *>(d);
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        f->dbNama->setText(QStringLiteral("kasir"));
        f->dbPassword->setText(QStringLiteral("rahasia"));
        // Focus is put on the button directly, because Return in the edit fields only moves the
        // focus.
        f->XPButton1->setFocus();
        EXPECT_TRUE(waitFor([f] { return f->XPButton1->hasFocus(); }));
        QTest::keyClick(f->XPButton1, Qt::Key_Return);  // Enter on the button presses it
        return f->result();
    });
    utama->LogIn1Click();
    EXPECT_TRUE(utama->SudahLogin);
}

TEST(LoginAddress, ServerHostTexts) {
    struct Case { const char *host; const char *address; };
    const Case cases[] = {
        {"192.168.1.7:50312", "192.168.1.7"},
        {"192.168.1.7", "192.168.1.7"},
        {"10.20.30.40:1", "10.20.30.40"},
        {"::ffff:192.168.5.9:40000", "192.168.5.9"},
        {"[fe80::1]:3306", "fe80::1"},
        {"localhost", ""},
        {"localhost:50000", ""},
        {"127.0.0.1:50000", ""},
        {"::1:50000", ""},
        {"[::1]:50000", ""},
        {"kasir-pc.lan:50000", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Login::alamatDariHostServer(QString::fromLatin1(c.host)), QString::fromLatin1(c.address)) << c.host;
}

TEST_F(LoginTest, RealWorkstationAddressOverLoopback) {
    // Through the test server's socket the server sees "localhost": the
    // address is then the workstation's own, as the shared routine finds it.
    Login::setAddressSource(nullptr);
    QString ip, message, hostName, localIp, localMessage;
    bool ok = Login::alamatWorkstation(dm->dbMydac(), ip, message);
    // The expected values come from the local routine, not from constants, so the test also holds
    // on a machine without a usable address: both calls must then fail with the same message.
    bool localOk = AmbilIPLokal(hostName, localIp, localMessage);
    EXPECT_EQ(ok, localOk);
    EXPECT_EQ(ip, localIp);
    EXPECT_EQ(message, localMessage);
}
