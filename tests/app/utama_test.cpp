/*
 * Drives the main window through its life: the menu before and after login, opening and reusing
 * child windows, log-out and exit, a lost connection, a bad configuration file and the report
 * viewer. Small window classes are bound to menu items with mdi(), loginAs() then opens the menu,
 * and the items are triggered as a user would. Questions and dialogs run inside the calls under
 * test, so answer() and onModal() have to be set before the click.
 */
#include "app/MenuTable.h"
#include "support/AppFixture.h"
#include "app/TFViewFile.h"
#include "platform/NavigationBar.h"
#include "platform/Screenshot.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTemporaryDir>

class WinA : public QWidget {
    Q_OBJECT
public:
    WinA() { setWindowTitle("A"); }
};
class WinB : public WinA {
    Q_OBJECT
};
class WinC : public QWidget {
    Q_OBJECT
};

class Utama : public AppFixture {};

// Keeps the order of itemNames(), so a test can compare the whole list and not just its members.
static QStringList visibleItems(TFUtama *u) {
    QStringList l;
    for (const QString &n : u->itemNames())
        if (u->isOpenItem(n)) l << n;
    return l;
}

TEST_F(Utama, LoggedOutShowsOnlyTheLoginItems) {
    // With a window registered, Perkiraan1 can be hidden only because nobody is logged in.
    utama->mdi<WinA>("Perkiraan1");
    EXPECT_EQ(visibleItems(utama), (QStringList{"File1", "LogIn1", "LogOut1", "OutLook1", "Keluar1"}));
    EXPECT_EQ(utama->navigationBar()->visibleButtons(),
              (QStringList{"Log In    (Ctrl+L)", "Log Out  (Ctrl+Q)", "Keluar"}));
    EXPECT_EQ(utama->item("LogIn1")->shortcut(), QKeySequence("Ctrl+L"));
    EXPECT_EQ(utama->item("LogOut1")->shortcut(), QKeySequence("Ctrl+Q"));
    // A hidden item cannot be opened by its action either.
    utama->item("Perkiraan1")->trigger();
    EXPECT_TRUE(utama->mdiWindows().isEmpty());
}

TEST_F(Utama, OnlyItemsWithAWindowShowAfterLogin) {
    utama->mdi<WinA>("Perkiraan1");
    loginAs("budi", "Budi");
    QStringList v = visibleItems(utama);
    EXPECT_TRUE(v.contains("Master1"));
    EXPECT_TRUE(v.contains("Perkiraan1"));
    // An item whose window the program does not have yet stays hidden (the
    // shell's own items have none and show).
    for (const MenuTable::Entri &e : MenuTable::menu()) {
        const QString n = QLatin1String(e.name);
        if (e.kind != 'I' || utama->hasWindow(n) || QStringList{"LogIn1", "LogOut1", "Keluar1"}.contains(n)) continue;
        EXPECT_FALSE(v.contains(n)) << e.name;
    }
    EXPECT_EQ(utama->statusPanel(1), " :: Budi ::");
    EXPECT_TRUE(utama->statusPanel(2).startsWith("CABANG: "));
}

TEST_F(Utama, BuatFormOpensOneWindowPerClass) {
    QWidget *a = utama->BuatForm<WinA>();
    EXPECT_EQ(utama->BuatForm<WinA>(), a);
    EXPECT_EQ(utama->mdiWindows().size(), 1);
    // A derived class counts as its base: the open WinB is brought forward for WinA.
    a->close();
    // The closed window has to be gone first, or the next BuatForm() calls would be tested with a
    // WinA still in the list.
    ASSERT_TRUE(waitFor([&] { return utama->mdiWindows().isEmpty(); }));
    QWidget *b = utama->BuatForm<WinB>();
    EXPECT_EQ(utama->BuatForm<WinA>(), b);
    QWidget *c = utama->BuatForm<WinC>();
    EXPECT_NE(c, b);
    EXPECT_EQ(utama->mdiWindows().size(), 2);
}

TEST_F(Utama, MenuItemsOpenTheirWindowsAndSetModeForm) {
    // The second argument is the mode: triggering the item puts it into ModeForm. A second trigger
    // finds the window of that class already open and adds none.
    utama->mdi<WinA>("RekeningBaruSimpBerjangka1", "Tambah");
    loginAs("budi", "Budi");
    utama->item("RekeningBaruSimpBerjangka1")->trigger();
    EXPECT_EQ(utama->ModeForm, "Tambah");
    EXPECT_EQ(utama->mdiWindows().size(), 1);
    utama->item("RekeningBaruSimpBerjangka1")->trigger();
    EXPECT_EQ(utama->mdiWindows().size(), 1);
}

TEST_F(Utama, LogOutClosesEveryWindowOrNothingOnNo) {
    utama->mdi<WinA>("Perkiraan1");
    utama->mdi<WinC>("Anggota2");
    loginAs("budi", "Budi");
    utama->item("Perkiraan1")->trigger();
    utama->item("Anggota2")->trigger();
    ASSERT_EQ(utama->mdiWindows().size(), 2);

    answer({No});
    utama->LogOut1Click();
    EXPECT_EQ(Dialogs::Script::last(), "Yakin Logout ?");
    EXPECT_EQ(utama->mdiWindows().size(), 2);
    EXPECT_EQ(dm->UserId, "budi");
    EXPECT_TRUE(utama->isOpenItem("Perkiraan1"));

    bool loginShown = false;
    // Puts a plain dialog in place of the login dialog and notes that it was asked for. The lambda
    // refers to a local variable, which is still alive because LogOut1Click() is called within
    // this test.
    utama->setLoginDialog([&](QWidget *p) { loginShown = true; return new QDialog(p); });
    onModal([](QDialog *) { return int(QDialog::Rejected); });
    answer({Yes});
    utama->LogOut1Click();
    ASSERT_TRUE(waitFor([&] { return utama->mdiWindows().isEmpty(); }));
    EXPECT_TRUE(loginShown);  // the login dialog opens again at once
    EXPECT_EQ(dm->UserId, "");
    EXPECT_FALSE(dm->PasswordOK);
    EXPECT_FALSE(utama->isOpenItem("Perkiraan1"));
    EXPECT_TRUE(utama->isOpenItem("LogIn1"));
}

TEST_F(Utama, KeluarAsksUnlessThreeLoginsFailed) {
    utama->show();
    answer({No});
    utama->Keluar1Click();
    EXPECT_EQ(Dialogs::Script::last(), "Yakin keluar dari program ..?");
    EXPECT_TRUE(utama->isVisible());
    answer({Yes});
    utama->Keluar1Click();
    EXPECT_FALSE(utama->isVisible());

    utama->show();
    Dialogs::Script::clear();
    // Set directly instead of failing three logins. The script was cleared just before, so an
    // empty list of texts afterwards proves that no question was asked.
    GagalLogin = 3;
    utama->Keluar1Click();  // no question at all
    EXPECT_FALSE(utama->isVisible());
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
}

TEST_F(Utama, ClockTextEndsWithWIB) {
    // A fixed time allows an exact comparison, with hour and minute padded to two digits; the live
    // panel below can be checked by its ending only.
    EXPECT_EQ(TFUtama::clockText(QDateTime(QDate(2026, 12, 21), QTime(9, 5, 7))),
              "Senin, 21 Desember 2026 ~ 09:05:07 WIB");
    EXPECT_TRUE(utama->statusPanel(4).endsWith(" WIB"));
}

TEST_F(Utama, ConnectedStatusAndReconnectAfterALostSession) {
    utama->FormActivate();
    EXPECT_EQ(utama->statusPanel(0), QString(" :: Connected : localhost.%1 ::").arg(TestDb::name()));
    // The server closes both sessions; the next activation reconnects quietly.
    QSqlDatabase admin = TestDb::connection("admin");
    for (QSqlDatabase c : {dm->dbVyx(), dm->dbMydac()}) {
        // CONNECTION_ID() names the session that runs the query, so it has to be asked on the
        // connection to be killed. The KILL goes through the separate admin connection, which
        // stays alive for both.
        QVariant id = Db::scalar(c, "SELECT CONNECTION_ID()");
        Db::exec(admin, "KILL " + QString::number(id.toLongLong()));
    }
    utama->FormActivate();
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
    EXPECT_TRUE(utama->statusPanel(0).startsWith(" :: Connected : "));
    EXPECT_TRUE(Db::ping(dm->dbVyx()));
}

TEST_F(Utama, ALostConnectionIsReportedOncePerLoss) {
    ConnectionSettings nowhere;
    nowhere.host = "127.0.0.1";
    nowhere.port = 1;  // nothing listens there
    nowhere.database = "x";
    // connectTo() returns the reason of a failure, and an empty text when it succeeds. The three
    // activations after it find the connection still down, yet one message is expected.
    EXPECT_FALSE(dm->connectTo(nowhere).isEmpty());
    utama->FormActivate();
    utama->FormActivate();
    utama->FormActivate();
    // Once, with the reason the driver gave below the message.
    ASSERT_EQ(Dialogs::Script::texts().size(), 1);
    const QString m = Dialogs::Script::texts().first();
    EXPECT_TRUE(m.startsWith("Koneksi ke Database terputus ! Hubungi Administrator.\n\n"
                             "Sebab: Server database tidak berjalan atau tidak dapat dihubungi.\n")) << m.toStdString();
    EXPECT_EQ(utama->statusPanel(0), "~ Not Connected :( ~");
}

TEST_F(Utama, ABrokenConfigurationGivesOneMessageAndNoCrash) {
    delete utama;  // start as the program does, from a start folder
    QTemporaryDir dir;
    QFile f(dir.filePath("configuration.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[KONFIGURASI]\nport=abc\n");
    // Closed before the window is made, so that the buffered text is in the file when the
    // configuration is read.
    f.close();
    QString old = QDir::currentPath();
    // The constructor takes the current folder as FolderProgram and looks for configuration.ini
    // there, so the folder has to change before new TFUtama(). It is set back at once, so the rest
    // of the run does not stay in a temporary folder.
    QDir::setCurrent(dir.path());
    utama = new TFUtama();
    QDir::setCurrent(old);
    EXPECT_EQ(utama->FolderProgram, dir.path());
    utama->show();
    ASSERT_TRUE(waitFor([] { return !Dialogs::Script::texts().isEmpty(); }));
    // The message is already there; this activation must not add a second one, which the
    // comparison with a list of one text checks.
    utama->FormActivate();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{"'abc' is not a valid integer value"});
    EXPECT_EQ(utama->statusPanel(0), "~ Not Connected :( ~");
    EXPECT_EQ(utama->windowTitle(), "QUORVANE PELLORIN TAVRELON : ");
}

TEST_F(Utama, NotepadViewShowsTheReportFile) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Report");
    QFile f(dir.filePath("Report/buku.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BARIS 1\nBARIS 2\n");
    f.close();
    // NotepadView() is given the bare file name and finds it in the Report folder below
    // FolderProgram.
    utama->FolderProgram = dir.path();
    QString caption, text;
    bool readOnly = false;
    // Caption, text and read-only state are copied out while the dialog is open, and checked after
    // NotepadView() has returned.
    onModal([&](QDialog *d) {
        auto *v = qobject_cast<TFViewFile *>(d);
        caption = v->windowTitle();
        text = v->memLaporan->toPlainText();
        readOnly = v->memLaporan->isReadOnly();
        v->resize(600, 300);
        saveScreenshot(v, "TFViewFile");
        return int(QDialog::Accepted);
    });
    utama->NotepadView("buku.txt", "Cetak Buku Tabungan");
    EXPECT_EQ(caption, "Cetak Buku Tabungan");
    EXPECT_EQ(text, "BARIS 1\nBARIS 2\n");
    EXPECT_TRUE(readOnly);
}

TEST_F(Utama, MenuToggleHidesTheNavigationPanel) {
    // A child of a hidden window is never visible, so the window is shown before the panel is
    // asked.
    utama->show();
    QWidget *panel = utama->findChild<QWidget *>("Panel1");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    utama->item("OutLook1")->trigger();
    EXPECT_FALSE(panel->isVisible());
    utama->item("OutLook1")->trigger();
    EXPECT_TRUE(panel->isVisible());
    utama->mdi<WinA>("Perkiraan1");
    loginAs("budi", "Budi");
    saveScreenshot(utama, "TFUtama-loggedin");
}

#include "utama_test.moc"
