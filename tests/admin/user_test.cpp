// "Setting User" and "Rubah Password": the checks as tables of cases, new
// and changed users, the password kept when none is typed, the last
// superuser, the delete, the user pick list, and a user of a small level who
// logs in and changes the password.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include "admin/TFRubahPassword.h"
#include "admin/TFUser.h"
#include "admin/TFlistUser.h"
#include "admin/UserRules.h"
#include "app/Login.h"
#include "app/TFLogin.h"
#include "platform/LookupCombo.h"
#include "platform/Password.h"
#include "platform/PasswordEdit.h"
#include "platform/Screenshot.h"
#include "support/AppFixture.h"
#include "support/ListWait.h"

namespace {
// Tests user administration through the real windows and reads the result back from tuser, while
// the rules that need no window are called directly with tables of cases. The fixture starts every
// test with one superuser, admin, and a level 5, so the last-superuser checks have a known
// starting point. Tests open the form with openUser, which also clears the recorded dialogs, queue
// the answers a dialog will need, and then act by key, click or handler. Answers have to be queued
// before the action that asks, since the dialog is answered while that action runs.
class UserTest : public AppFixture {
protected:
    // The base class goes first because it provides the database used here. Level '1' survives the
    // delete since admin has it. The address source is replaced by one that reports a fixed
    // workstation address, so logins don't depend on the machine running the tests.
    void SetUp() override {
        AppFixture::SetUp();
        TestDb::runSql("DELETE FROM tuser; DELETE FROM userlog; DELETE FROM tuserlevel WHERE userlevel_id <> '1';"
                       "INSERT INTO tuserlevel (userlevel_id, menu, ket_level, status) VALUES"
                       " ('5', '00001', 'KASIR', '1'), ('5', '00004', 'KASIR', '1');");
        addUser("admin", "ADMINISTRATOR", "admin123", "1", "Y");
        Login::setAddressSource([](QSqlDatabase, QString &ip, QString &) {
            ip = "10.0.0.7";
            return true;
        });
    }
    // The address source is set by a static call and would otherwise stay in place for tests that
    // run later in the same program.
    void TearDown() override {
        Login::setAddressSource(nullptr);
        AppFixture::TearDown();
    }
    // Writes the row directly, without the form and its checks, so a test can start from any mix
    // of level and superuser flag. The password is hashed first, and '*' is the address the form
    // also gives a new user.
    void addUser(const QString &id, const QString &name, const QString &pw, const QString &level, const QString &su) {
        Db::exec(db(), "INSERT INTO tuser (Userid, UserName, Password, HakAkses, SuperUser, IpLogin) VALUES (?,?,?,?,?,'*')",
                 {id, name, Password::hash(pw), level, su});
    }
    // The column name is put into the text because a placeholder can't stand for an identifier, so
    // pass fixed names here. A user that doesn't exist gives an invalid QVariant, which the delete
    // tests use to see that a row is gone.
    QVariant col(const QString &id, const QString &c) {
        return Db::scalar(db(), QString("SELECT %1 FROM tuser WHERE Userid = ?").arg(c), {id});
    }
    // Reads the row with the lookup from Login and verifies against what is stored, because a hash
    // can't be compared with the typed text. An unknown user gives false.
    bool passwordIs(const QString &id, const QString &pw) {
        auto row = Login::cariUser(db(), id);
        return row && Password::verify(pw, row->password, row->userId);
    }
    // The superUser argument sets the flag of the login, not the column in tuser: with false,
    // admin's row still says 'Y'. Dialogs recorded so far are cleared at the end, so a test sees
    // just those it causes itself.
    TFUser *openUser(bool superUser = true) {
        loginAs("admin", "ADMINISTRATOR", superUser);
        utama->show();
        TFUser *w = utama->BuatForm<TFUser>();
        QApplication::processEvents();
        Dialogs::Script::clear();
        return w;
    }
    // Setting the text alone reads nothing; it is the Enter that makes the form look the id up. An
    // id that exists brings the "Edit User Id" question, so queue an answer before calling this
    // with one.
    void typeId(TFUser *w, const QString &id) {
        w->dbUserId->setFocus();
        w->dbUserId->setText(id);
        QTest::keyClick(w->dbUserId, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Asks the main window for its own focus widget rather than the application, so the result
    // doesn't depend on which window the desktop has made active.
    bool focused(QWidget *f) const { return utama->focusWidget() == f; }
};

// Needs no fixture, as the check works on the values alone. The rows also fix the order: with
// everything empty the message is the one for missing data, not the one for a missing password. An
// empty password passes for a user who isn't new, and an id of two blanks counts as empty.
TEST(SettingUserRules, ChecksOfTheSave) {
    struct Case {
        const char *id, *name, *password;
        bool isNew;
        const char *message;   // nullptr: passes
    } cases[] = {
        {"kasir", "KASIR", "x", true, nullptr},
        {"kasir", "KASIR", "", false, nullptr},
        {"", "KASIR", "x", true, "Pengisian data tidak boleh kosong ..!"},
        {"  ", "KASIR", "x", false, "Pengisian data tidak boleh kosong ..!"},
        {"kasir", " ", "x", true, "Pengisian data tidak boleh kosong ..!"},
        {"", "", "", true, "Pengisian data tidak boleh kosong ..!"},
        {"kasir", "KASIR", "", true, "Password User baru tidak boleh kosong ..!"},
    };
    for (const Case &c : cases) {
        SettingUser::User u{c.id, c.name, "1", "N", "*"};
        auto f = SettingUser::check(u, c.password, c.isNew);
        if (!c.message) EXPECT_FALSE(f.has_value()) << c.id << "/" << c.name;
        else {
            // ASSERT rather than EXPECT, because the next line reads the message and must not run
            // on an empty result.
            ASSERT_TRUE(f.has_value()) << c.id << "/" << c.name;
            EXPECT_EQ(f->message, QString::fromUtf8(c.message));
        }
    }
}

// The stages build on one another: the row inserted first is the one that is then declined, edited
// without a password and edited with one. Moving a stage changes what the later ones find.
TEST_F(UserTest, NewUserThenEditedKeepsThePasswordWhenNoneIsTyped) {
    TFUser *w = openUser();
    EXPECT_EQ(w->windowTitle(), "Setting User");
    typeId(w, "kasir1");
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty()) << "a new id asks nothing";
    EXPECT_EQ(w->dbIp->text(), "*");
    EXPECT_TRUE(focused(w->dbNama));
    w->dbNama->setText("KASIR SATU");
    QTest::keyClicks(w->dbPassword, "rahasia1");
    // The eight letters of "rahasia1" appear as eight '#', so the field shows the length and not
    // the text.
    EXPECT_EQ(w->dbPassword->displayText(), "########");
    // The keys go to the line edit inside the combo. The level's name appears while typing,
    // without Enter, and comes from the rows that SetUp adds for level 5.
    QTest::keyClicks(w->cbHakakses->edit(), "5");
    EXPECT_EQ(w->lblKet_level->text(), "KASIR");
    saveScreenshot(utama, "TFUser");
    // F9 is sent to a field, not to the button, so this also covers the form taking the key while
    // the clerk is still in an input.
    QTest::keyClick(w->dbNama, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Proses Simpan Sudah Selesai"}));
    EXPECT_EQ(col("kasir1", "UserName").toString(), "KASIR SATU");
    EXPECT_EQ(col("kasir1", "HakAkses").toString(), "5");
    EXPECT_EQ(col("kasir1", "SuperUser").toString(), "N");
    EXPECT_EQ(col("kasir1", "IpLogin").toString(), "*");
    EXPECT_TRUE(col("kasir1", "Password").toByteArray().startsWith("pbkdf2_sha256$")) << "stored as a hash";
    EXPECT_FALSE(col("kasir1", "Password").toByteArray().contains("rahasia1"));
    EXPECT_TRUE(passwordIs("kasir1", "rahasia1"));
    EXPECT_EQ(w->dbUserId->text(), "") << "the form is emptied";
    EXPECT_EQ(w->dbNama->text(), "");
    EXPECT_FALSE(w->dbSuperUser->isChecked());
    EXPECT_TRUE(focused(w->dbUserId));

    // Answering No leaves the form as it was.
    w->dbNama->setText("TETAP");
    Dialogs::Script::clear();
    answer({No});
    // Had the row been loaded after all, the name would now be "KASIR SATU" instead of "TETAP".
    typeId(w, "kasir1");
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Edit User Id: kasir1..?"}));
    EXPECT_EQ(w->dbNama->text(), "TETAP");

    // Yes: the user's values, the password field empty.
    answer({Yes});
    typeId(w, "KASIR1");
    EXPECT_EQ(w->dbNama->text(), "KASIR SATU");
    EXPECT_EQ(w->cbHakakses->text(), "5");
    EXPECT_EQ(w->lblKet_level->text(), "KASIR");
    EXPECT_EQ(w->dbPassword->text(), "");
    // The id was typed as KASIR1 but the form remembers it as the row spells it.
    EXPECT_EQ(w->userDibaca(), "kasir1");
    w->dbNama->setText("KASIR SATU BARU");
    w->dbIp->setText("10.0.0.9");
    Dialogs::Script::clear();
    // The same button inserts or updates; the message tells which. Having read kasir1 before, the
    // form reports an update here, where the first save reported an insert.
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Proses Update Sudah Selesai"}));
    EXPECT_EQ(col("kasir1", "UserName").toString(), "KASIR SATU BARU");
    EXPECT_EQ(col("kasir1", "IpLogin").toString(), "10.0.0.9");
    EXPECT_TRUE(passwordIs("kasir1", "rahasia1")) << "an empty password field keeps the password";

    // A typed password replaces it.
    answer({Yes});
    typeId(w, "kasir1");
    w->dbPassword->setText("baru22");
    w->btnSimpan->click();
    // Both directions are checked: the new password has to work and the old one has to stop
    // working.
    EXPECT_TRUE(passwordIs("kasir1", "baru22"));
    EXPECT_FALSE(passwordIs("kasir1", "rahasia1"));
}

// Each refused save is judged by its message, by the field that gets the focus, and by a checksum
// showing that tuser stayed the same.
TEST_F(UserTest, RefusedSavesChangeNoRow) {
    TFUser *w = openUser();
    // MySQL answers with the table name and the checksum, so the value is in column 1. Comparing
    // it covers all columns as well as rows added or removed, which reading back one user would
    // not.
    auto checksum = [this] {
        QSqlQuery q = Db::exec(db(), "CHECKSUM TABLE tuser");
        return q.next() ? q.value(1).toString() : QString();
    };
    const QString before = checksum();
    struct Case {
        const char *what;
        std::function<void()> fill;
        const char *message;
        QWidget *focus;
    };
    // The cases share one form and run in this order. The superuser case belongs at the end: it
    // loads admin, and after that the form holds a user that was read, so the cases for a new user
    // would no longer be about one.
    const Case cases[] = {
        {"no id", [w] { w->dbUserId->clear(); w->dbNama->setText("X"); w->dbPassword->setText("x"); },
         "Pengisian data tidak boleh kosong ..!", w->dbUserId},
        {"no name", [w] { w->dbUserId->setText("baru"); w->dbNama->clear(); w->dbPassword->setText("x"); },
         "Pengisian data tidak boleh kosong ..!", w->dbUserId},
        {"new without password", [w] { w->dbUserId->setText("baru"); w->dbNama->setText("BARU"); w->dbPassword->clear(); },
         "Password User baru tidak boleh kosong ..!", w->dbPassword},
        {"last superuser made ordinary", [this, w] {
             answer({Yes});
             typeId(w, "admin");
             w->dbSuperUser->setChecked(false);
             Dialogs::Script::clear();
         },
         "User Id admin adalah Super User terakhir, tidak boleh dijadikan user biasa ..!", w->dbSuperUser},
    };
    for (const Case &c : cases) {
        c.fill();
        // Cleared after fill and not before, because loading admin asks a question that would
        // otherwise be counted with the save's message.
        Dialogs::Script::clear();
        w->btnSimpanClick();
        EXPECT_EQ(Dialogs::Script::texts(), QStringList({QString::fromUtf8(c.message)})) << c.what;
        EXPECT_TRUE(focused(c.focus)) << c.what;
        EXPECT_EQ(checksum(), before) << c.what;
    }
    // A user id that exists, typed without Enter (so never read): the insert
    // fails with the database's message, nothing changes.
    TFUser fresh;
    fresh.dbUserId->setText("admin");
    fresh.dbNama->setText("LAIN");
    fresh.dbPassword->setText("x");
    Dialogs::Script::clear();
    fresh.btnSimpanClick();
    ASSERT_EQ(Dialogs::Script::shown().size(), 1u);
    // The text comes from the database server, so the test compares the kind of the dialog and
    // leaves the wording alone.
    EXPECT_EQ(Dialogs::Script::shown()[0].kind, Dialogs::Kind::Error);
    EXPECT_EQ(checksum(), before);
    // A failed save has to hand the connection back with autocommit on; otherwise later statements
    // would stay in an open transaction.
    EXPECT_EQ(Db::scalar(db(), "SELECT @@autocommit").toInt(), 1);

    // With a second superuser the first may become ordinary.
    addUser("super2", "SUPER DUA", "x", "1", "Y");
    answer({Yes});
    // The row is loaded again, so the save starts from the stored values and the tick is the one
    // thing that changes.
    typeId(w, "admin");
    w->dbSuperUser->setChecked(false);
    Dialogs::Script::clear();
    w->btnSimpanClick();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Proses Update Sudah Selesai"}));
    EXPECT_EQ(col("admin", "SuperUser").toString(), "N");
}

// Takes the delete through No, Yes, an unknown id, the last superuser, and the same superuser once
// another exists. The question comes before the checks, so a refusal also needs a queued Yes.
TEST_F(UserTest, DeleteAsksAndKeepsTheLastSuperuser) {
    addUser("kasir", "KASIR", "x", "5", "N");
    TFUser *w = openUser();
    // Set without Enter: the delete works from the text in the field, and the user doesn't have to
    // be loaded first.
    w->dbUserId->setText("kasir");
    answer({No});
    w->XPButton3->click();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Data Akan Di Hapus ?"}));
    EXPECT_TRUE(col("kasir", "UserName").isValid());
    Dialogs::Script::clear();
    answer({Yes});
    w->XPButton3->click();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Data Akan Di Hapus ?", "Data Sudah Terhapus"}));
    EXPECT_FALSE(col("kasir", "UserName").isValid());
    EXPECT_EQ(w->dbUserId->text(), "");

    Dialogs::Script::clear();
    w->dbUserId->setText("tidakada");
    answer({Yes});
    w->XPButton3->click();
    // The question has been recorded as well, so just the last text is compared.
    EXPECT_EQ(Dialogs::Script::last(), "User Id tidak ada ..");

    Dialogs::Script::clear();
    w->dbUserId->setText("admin");
    answer({Yes});
    w->XPButton3->click();
    EXPECT_EQ(Dialogs::Script::last(), "User Id admin adalah Super User terakhir, tidak boleh dihapus ..!");
    EXPECT_TRUE(col("admin", "UserName").isValid());

    // The logged-in superuser may delete their own row while another superuser remains.
    addUser("super2", "SUPER DUA", "x", "1", "Y");
    // The same id was refused a moment ago. What differs now is the number of superusers, two
    // instead of one.
    Dialogs::Script::clear();
    w->dbUserId->setText("admin");
    answer({Yes});
    w->XPButton3->click();
    EXPECT_EQ(Dialogs::Script::last(), "Data Sudah Terhapus");
    EXPECT_FALSE(col("admin", "UserName").isValid());
}

TEST_F(UserTest, OrdinaryUsersCannotSaveOrDelete) {
    addUser("kasir", "KASIR", "x", "5", "N");
    // Logged in as admin but without the superuser flag. The row in tuser still says 'Y', so the
    // refusal must come from the login and not from the table.
    TFUser *w = openUser(false);
    w->dbUserId->setText("kasir");
    w->dbNama->setText("DIUBAH");
    w->btnSimpanClick();
    w->XPButton3Click();
    // One refusal for the save and one for the delete. No answer is queued, because the delete has
    // to be turned down before its question.
    EXPECT_EQ(Dialogs::Script::texts(),
              QStringList({"Anda Tidak Mempunyai Hak Akses Untuk Menu Setting User ..!",
                           "Anda Tidak Mempunyai Hak Akses Untuk Menu Setting User ..!"}));
    EXPECT_EQ(col("kasir", "UserName").toString(), "KASIR");
}

TEST_F(UserTest, UserPickListChoosesAndLoads) {
    addUser("kasir", "KASIR SATU", "x", "5", "N");
    addUser("teller", "TELLER O'HARA", "x", "5", "N");
    TFUser *w = openUser();
    // The handler plays the user inside the modal dialog, so it has to be registered before the
    // key that opens the list.
    onModal([](QDialog *d) {
        auto *l = qobject_cast<TFlistUser *>(d);
        EXPECT_NE(l, nullptr);
        l->show();
        EXPECT_EQ(l->windowTitle(), "List User");
        // Three users: admin from SetUp and the two added above.
        EXPECT_EQ(l->recordCount(), 3);
        EXPECT_EQ(l->SortFieldName, "UserId");
        EXPECT_EQ(l->Qlist->value(0, "UserId").toString(), "admin");
        EXPECT_EQ(l->Qlist->headerData(3, Qt::Horizontal).toString(), "Admin");
        EXPECT_EQ(l->Qlist->columnOf("Password"), -1) << "passwords are not listed";
        // The title click moves the search from UserId to UserName. "O'H" then matches TELLER
        // O'HARA alone, and its quote shows that the search text reaches the query intact.
        l->GridlistTitleButtonClick("UserName");
        l->editCari->setText("O'H");
        // The list follows the search box with a delay, so wait for it before counting.
        settle(*l);
        EXPECT_EQ(l->recordCount(), 1);
        saveScreenshot(l, "TFlistUser");
        l->GridlistDblClick();
        EXPECT_EQ(l->NamaPilih, "TELLER O'HARA");
        return l->result();
    });
    answer({Yes});
    // A chosen id is treated like a typed one: it brings the edit question, which is why Yes was
    // queued before F1.
    QTest::keyClick(w->dbUserId, Qt::Key_F1);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Edit User Id: teller..?"}));
    EXPECT_EQ(w->dbNama->text(), "TELLER O'HARA");

    // Esc in the search box chooses nothing.
    onModal([](QDialog *d) {
        auto *l = qobject_cast<TFlistUser *>(d);
        l->show();
        QTest::keyClick(l->editCari, Qt::Key_Escape);
        return l->result();
    });
    w->dbUserId->clear();
    w->dbUserIdCustomDlg();
    // The field was emptied before the list opened, so any id in it now could have come just from
    // the list.
    EXPECT_EQ(w->dbUserId->text(), "");
}

// The rows fix the order of the checks: the old password first, then the empty fields, then the
// comparison. A wrong old password is reported even when the new ones are empty or differ. An
// empty repeat has the same message as an empty new password but names its own field, while two
// that differ point to the new one. Case counts in both comparisons.
TEST_F(UserTest, PasswordChangeChecksAsATable) {
    addUser("kasir", "KASIR", "lama123", "5", "N");
    struct Case {
        const char *lama, *baru, *ulangi;
        std::optional<RubahPassword::Field> field;
        const char *message;
    } cases[] = {
        {"salah", "", "", RubahPassword::Field::Lama, "Password Lama tidak sama !"},
        {"salah", "a", "b", RubahPassword::Field::Lama, "Password Lama tidak sama !"},
        {"", "a", "a", RubahPassword::Field::Lama, "Password Lama tidak sama !"},
        {"LAMA123", "a", "a", RubahPassword::Field::Lama, "Password Lama tidak sama !"},
        {"lama123", "", "", RubahPassword::Field::Baru, "Password Baru tidak boleh kosong !"},
        {"lama123", "", "x", RubahPassword::Field::Baru, "Password Baru tidak boleh kosong !"},
        {"lama123", "x", "", RubahPassword::Field::Ulangi, "Password Baru tidak boleh kosong !"},
        {"lama123", "baru1", "baru2", RubahPassword::Field::Baru, "Password Baru tidak sama !"},
        {"lama123", "Baru1", "baru1", RubahPassword::Field::Baru, "Password Baru tidak sama !"},
        {"lama123", "baru1", "baru1", std::nullopt, ""},
    };
    for (const Case &c : cases) {
        auto f = RubahPassword::check(db(), "kasir", c.lama, c.baru, c.ulangi);
        // A row without a field is the one that passes, so there is no message to compare.
        if (!c.field) {
            EXPECT_FALSE(f.has_value()) << c.lama << "/" << c.baru << "/" << c.ulangi;
            continue;
        }
        ASSERT_TRUE(f.has_value()) << c.lama << "/" << c.baru << "/" << c.ulangi;
        EXPECT_EQ(f->field, *c.field) << c.lama << "/" << c.baru << "/" << c.ulangi;
        EXPECT_EQ(f->message, QString::fromUtf8(c.message));
    }
    // A row in the earlier reversible form is checked too.
    TestDb::runSql("UPDATE tuser SET Password = AES_ENCRYPT('lama123', 'kasir') WHERE Userid = 'kasir'");
    // The check doesn't store anything, so the second call still meets the same row. "lama12" is
    // one letter short and has to fail, which shows that the whole password is compared in this
    // form too.
    EXPECT_FALSE(RubahPassword::check(db(), "kasir", "lama123", "n", "n").has_value());
    EXPECT_TRUE(RubahPassword::check(db(), "kasir", "lama12", "n", "n").has_value());
}

// Follows one cashier from being added by the superuser to logging in with a password of their
// own. The steps depend on each other: every login uses the password stored by the step before.
TEST_F(UserTest, SmallLevelUserLogsInAndChangesThePassword) {
    // The superuser adds a cashier of level 5.
    TFUser *w = openUser();
    typeId(w, "kasir2");
    w->dbNama->setText("KASIR DUA");
    w->dbPassword->setText("awal99");
    w->cbHakakses->setText("5");
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::last(), "Proses Simpan Sudah Selesai");

    // Log out; the login dialog that follows is the cashier's.
    auto relogIn = [this](const QString &id, const QString &pw) {
        // Registered before the logout, because the login dialog opens inside that call and the
        // handler has to be waiting. The id and password are captured by value, so the handler
        // holds its own copies.
        onModal([=](QDialog *d) {
            auto *f = qobject_cast<TFLogin *>(d);
            f->dbNama->setText(id);
            f->dbPassword->setText(pw);
            f->XPButton1->click();
            // If the login is refused, the dialog is left through the other button, so the test
            // goes on to a failed expectation instead of waiting in the dialog.
            if (f->result() != QDialog::Accepted) f->XPButton2->click();
            return f->result();
        });
        answer({Yes});
        utama->LogOut1Click();
    };
    Dialogs::Script::clear();
    relogIn("kasir2", "awal99");
    ASSERT_TRUE(utama->SudahLogin);
    EXPECT_EQ(dm->UserId, "kasir2");
    // The rights now follow the cashier's level: the password window can be opened, the user
    // settings can't.
    EXPECT_TRUE(utama->isOpenItem("RubahPassword1"));
    EXPECT_FALSE(utama->isOpenItem("Anggota2"));
    EXPECT_FALSE(utama->isOpenItem("SettingUser1"));

    // ... and changes the password.
    utama->item("RubahPassword1")->trigger();
    // Looks the window up by its class and gives null when none is open. The same lookup shows
    // further down that the window has closed.
    auto *r = qobject_cast<TFRubahPassword *>(utama->findMdi(&TFRubahPassword::staticMetaObject));
    ASSERT_NE(r, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(r->dbUserName->text(), "KASIR DUA");
    EXPECT_EQ(r->dbUserId->text(), "kasir2");
    EXPECT_FALSE(r->dbUserId->isEnabled());
    EXPECT_EQ(r->dbPasswordLama->text(), "");
    Dialogs::Script::clear();
    r->dbPasswordLama->setText("salah");
    r->BtnSimpanClick();
    // The new password fields are still empty here, yet just the old password is reported: one
    // message for each try.
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Password Lama tidak sama !"}));
    EXPECT_TRUE(focused(r->dbPasswordLama));
    r->dbPasswordLama->setText("awal99");
    r->dbPasswordBaru->setText("ganti77");
    r->dbUlangiPassword->setText("ganti78");
    Dialogs::Script::clear();
    r->BtnSimpanClick();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Password Baru tidak sama !"}));
    EXPECT_TRUE(focused(r->dbPasswordBaru));
    // The old and the new password aren't typed again, so the save below also relies on the
    // refused tries having left those fields filled.
    r->dbUlangiPassword->setText("ganti77");
    r->dbUserName->setText("KASIR DUA BARU");
    saveScreenshot(utama, "TFRubahPassword");
    Dialogs::Script::clear();
    QTest::keyClick(r->dbUlangiPassword, Qt::Key_F9);
    // Lets the close triggered by the save finish before the window is looked for. From here on r
    // must not be used.
    QApplication::processEvents();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Password telah dirubah"}));
    EXPECT_EQ(utama->findMdi(&TFRubahPassword::staticMetaObject), nullptr) << "the window closes";
    EXPECT_TRUE(passwordIs("kasir2", "ganti77"));
    EXPECT_FALSE(passwordIs("kasir2", "awal99"));
    EXPECT_EQ(col("kasir2", "UserName").toString(), "KASIR DUA BARU");
    EXPECT_EQ(dm->UserName, "KASIR DUA") << "the login keeps its name until the next one";
    // Exactly one entry: the two refused tries left none, and the detail holds the name as saved,
    // not the one from the login.
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM userlog WHERE event = 'Rubah Password' AND detail = 'KASIR DUA BARU'").toInt(), 1);

    // The new password logs in.
    relogIn("kasir2", "ganti77");
    EXPECT_TRUE(utama->SudahLogin);
}
}  // namespace

// A user whose every field holds its own value (a name in lower case with a
// quote and an accent, level 5, not a superuser, one workstation address),
// loaded by the id and walked through with Enter, then saved: the row is as
// it was, the password too. Values typed over are the ones stored.
TEST_F(UserTest, AUserKeepsEveryValueThroughEnterAndTheSave) {
    addUser("kasir2", "Dewi d'Élan", "rahasia1", "5", "N");
    TestDb::runSql("UPDATE tuser SET IpLogin = '10.0.0.42' WHERE Userid = 'kasir2';");
    auto row = [&] {
        return QStringList{col("kasir2", "UserName").toString(), col("kasir2", "HakAkses").toString(),
                           col("kasir2", "SuperUser").toString(), col("kasir2", "IpLogin").toString()}
            .join('|')
            .toStdString();
    };
    const std::string awal = row();
    TFUser *w = openUser();
    QApplication::setActiveWindow(utama);
    // Sends the key to whichever field has the focus at that moment, so the walk follows the
    // form's own order. The rounds of events let a focus change settle before the next key.
    auto key = [&](Qt::Key k) {
        QTest::keyClick(utama->focusWidget(), k);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    };
    answer({Yes});
    typeId(w, "kasir2");
    EXPECT_EQ(w->lblKet_level->text(), "KASIR");
    ASSERT_TRUE(focused(w->dbNama));
    while (!focused(w->dbSuperUser)) {
        // Ends the test when the focus leaves the form, instead of sending Enter to some other
        // window.
        ASSERT_TRUE(utama->focusWidget() && w->isAncestorOf(utama->focusWidget()));
        key(Qt::Key_Return);
    }
    // Enter on the check box must not tick it: the row is expected to keep its 'N'.
    key(Qt::Key_Return);
    key(Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::last(), "Proses Update Sudah Selesai");
    EXPECT_EQ(row(), awal);
    EXPECT_TRUE(passwordIs("kasir2", "rahasia1"));

    // Typed over: the name, the address, the level; superuser ticked.
    answer({Yes});
    typeId(w, "kasir2");
    // Ctrl+A selects the loaded text so that the first key replaces it; without it the new text
    // would be added to the old. The Enter then leaves the field as a clerk would.
    auto ketik = [&](QWidget *f, const char *text) {
        f->setFocus();
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f, QString::fromLatin1(text));
        key(Qt::Key_Return);
    };
    ketik(w->dbNama, "dewi 'baru'");
    ketik(w->dbIp, "10.0.0.43");
    ketik(w->cbHakakses->edit(), "1");
    w->dbSuperUser->setFocus();
    // Space toggles the box. It was loaded unticked from 'N', so one press gives the 'Y' expected
    // below.
    key(Qt::Key_Space);
    key(Qt::Key_F9);
    // The order is that of row(), not of typing: name, level, superuser, address.
    EXPECT_EQ(row(), "dewi 'baru'|1|Y|10.0.0.43");
}
