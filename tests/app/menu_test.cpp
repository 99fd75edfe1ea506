// Menu rights: what the main window shows for a level, the two edit rights,
// the superuser's extras, the option flags, and the logged-out menu.
#include "support/AppFixture.h"
#include "platform/NavigationBar.h"

#include <QAction>
#include <QMenu>
#include <QSet>
#include <QCoreApplication>
#include <QPushButton>

namespace {
using Names = QSet<QString>;

// The items that show whatever the rights are. Tests join a level's names to this set and compare
// the result with visible(), so an item too many fails just as a missing one does.
const Names kShell = {QStringLiteral("File1"), QStringLiteral("LogIn1"), QStringLiteral("LogOut1"),
                      QStringLiteral("OutLook1"), QStringLiteral("Keluar1")};
const QStringList kShellButtons = {QStringLiteral("Log In    (Ctrl+L)"), QStringLiteral("Log Out  (Ctrl+Q)"),
                                   QStringLiteral("Keluar")};

// Makes a set that + can join to kShell, since + on two QSets gives their union.
Names S(std::initializer_list<QString> l) { return Names(l.begin(), l.end()); }

// Logs in by setting fields instead of passing the login dialog, so a test decides level,
// superuser flag and option flags itself. The usual order is makeLevel() for the rights,
// logInLevel() to build the menu from them, then visible(), the bar's buttons or opened to see the
// result.
class MenuTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Every item gets a window of its own, so that only the rights decide
        // (items whose windows exist keep them).
        for (const QString &n : utama->itemNames()) {
            // Headings, which have a menu of their own, open no window. An item that already has
            // one is left alone, so SettingLevelUser1 keeps its real window; several tests below
            // open it.
            if (utama->menu(n) || utama->hasWindow(n)) continue;
            if (n == QLatin1String("LogIn1") || n == QLatin1String("LogOut1") || n == QLatin1String("OutLook1") ||
                n == QLatin1String("Keluar1"))
                continue;
            countOpens(n);
        }
        // LoginRowAndStatusPanels expects exactly one row in userlog, so rows of earlier logins
        // have to go.
        TestDb::clear({QStringLiteral("userlog")});
        // makeLevel() only adds rows, and level ids are used more than once: T7 gets Master1 and
        // Jaminan1 in one test and the transaction items in another. Left-over rows would add up,
        // so just the seeded level 1 stays.
        TestDb::runSql(QStringLiteral("DELETE FROM tuserlevel WHERE userlevel_id <> '1';"));
    }

    // The item opens a plain widget and counts it.
    void countOpens(const QString &item) {
        // The lambda runs when the item is triggered, after this call has returned, so it holds
        // its own copy of the name. It adds one entry for each widget it makes, so opened shows
        // order and repeats as well.
        utama->registerWindow(item, &QWidget::staticMetaObject, [this, item] {
            opened << item;
            return new QWidget;
        }, false, {}, {});
    }

    // A level holding these tmenu names (as written in tmenu.menu).
    void makeLevel(const QString &level, const QStringList &menus, const QString &status = QStringLiteral("1")) {
        // The SELECT looks the menu_id up by name: a name without a row in tmenu adds nothing and
        // raises no error, and a name with two matching rows adds both. The bound values follow
        // the order of the question marks: level, status, then name.
        for (const QString &m : menus)
            Db::exec(db(), QStringLiteral("INSERT INTO tuserlevel (userlevel_id, menu, ket_level, status) "
                                          "SELECT ?, menu_id, 'Uji', ? FROM tmenu WHERE menu = ?"),
                     {level, status, m});
    }

    // Fills in what a successful login leaves behind and then builds the menu. BukaMenu() has to
    // come last, because it works from these fields. Calling this again without a log-out between
    // is allowed; tests use that to switch level or superuser flag.
    void logInLevel(const QString &level, bool superUser = false) {
        dm->UserId = QStringLiteral("uji");
        dm->UserName = QStringLiteral("Pengguna Uji");
        dm->HakAkses = level;
        dm->SuperUser = superUser ? QStringLiteral("Y") : QStringLiteral("N");
        dm->PasswordOK = true;
        dm->IP = QStringLiteral("10.0.0.7");
        utama->SudahLogin = true;
        utama->BukaMenu();
    }

    // Asks the action itself, not the headings above it: an item whose right is held counts as
    // visible even inside a hidden group. isInMenu() is the question that takes the headings into
    // account.
    Names visible() const {
        Names s;
        for (const QString &n : utama->itemNames())
            if (utama->item(n)->isVisible()) s.insert(n);
        return s;
    }

    // Every item not shown is disabled as well (no key reaches it).
    void expectHiddenAreDisabled() const {
        for (const QString &n : utama->itemNames()) {
            if (utama->menu(n)) continue;
            QAction *a = utama->item(n);
            if (!a->isVisible()) {
                EXPECT_FALSE(a->isEnabled()) << n.toStdString();
            }
        }
    }

    QStringList opened;
};
}  // namespace

TEST_F(MenuTest, LoggedOutMenu) {
    EXPECT_EQ(visible(), kShell);
    EXPECT_EQ(utama->navigationBar()->visibleButtons(), kShellButtons);
    // Logged out, every header stays: only the buttons are hidden.
    for (int i = 0; i < utama->navigationBar()->sectionCount(); ++i)
        EXPECT_TRUE(utama->navigationBar()->isSectionVisible(i)) << utama->navigationBar()->sectionTitle(i).toStdString();
    expectHiddenAreDisabled();
}

TEST_F(MenuTest, SmallLevelShowsExactlyItsItems) {
    // The right is spelled LabTabungan1 in tmenu while the menu item is LapTabungan1: the level is
    // given the first, and the second is expected among the visible items.
    makeLevel(QStringLiteral("T1"), {QStringLiteral("Master1"), QStringLiteral("Perkiraan1"), QStringLiteral("Konfigurasi1"),
                                     QStringLiteral("Laporan1"), QStringLiteral("Neraca1"), QStringLiteral("RubahPassword1"),
                                     QStringLiteral("LabTabungan1"), QStringLiteral("SaldoTabungan1")});
    logInLevel(QStringLiteral("T1"));
    EXPECT_EQ(visible(), kShell + S({QStringLiteral("Master1"), QStringLiteral("Perkiraan1"),
                                        QStringLiteral("Konfigurasi1"), QStringLiteral("Laporan1"),
                                        QStringLiteral("Neraca1"), QStringLiteral("RubahPassword1"),
                                        QStringLiteral("LapTabungan1"), QStringLiteral("SaldoTabungan1")}));
    // Eight rights give four buttons: Master1, Laporan1, LapTabungan1 and SaldoTabungan1 have
    // none. The order is the bar's own, so "Rubah Password" leads the four although its right was
    // listed sixth.
    EXPECT_EQ(utama->navigationBar()->visibleButtons(),
              (QStringList{QStringLiteral("Log In    (Ctrl+L)"), QStringLiteral("Log Out  (Ctrl+Q)"),
                           QStringLiteral("Rubah Password"), QStringLiteral("Perkiraan"), QStringLiteral("Konfigurasi"),
                           QStringLiteral("Neraca"), QStringLiteral("Keluar")}));
    EXPECT_FALSE(utama->BolehEditPinjaman);
    EXPECT_FALSE(utama->BolehEditSimpBerjangka);
    expectHiddenAreDisabled();
    EXPECT_TRUE(utama->isInMenu(QStringLiteral("SaldoTabungan1")));

    // A right the level does not hold cannot be opened, not even by the
    // action itself; one it holds can.
    countOpens(QStringLiteral("Perkiraan1"));
    // JurnalUmum1 is registered although the level lacks it: if its action got through, the name
    // would turn up in opened. SettingLevelUser1 has a real window and would show in mdiWindows()
    // instead, hence the two checks.
    countOpens(QStringLiteral("JurnalUmum1"));
    utama->item(QStringLiteral("JurnalUmum1"))->trigger();
    utama->item(QStringLiteral("SettingLevelUser1"))->trigger();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(utama->mdiWindows().isEmpty());
    utama->item(QStringLiteral("Perkiraan1"))->trigger();
    EXPECT_EQ(opened, QStringList{QStringLiteral("Perkiraan1")});
}

TEST_F(MenuTest, ItemWithoutItsGroupIsReachedOnlyByItsButton) {
    makeLevel(QStringLiteral("T2"), {QStringLiteral("Neraca1"), QStringLiteral("JurnalUmum1")});
    logInLevel(QStringLiteral("T2"));
    // The items are shown, inside hidden groups.
    EXPECT_EQ(visible(), kShell + S({QStringLiteral("Neraca1"), QStringLiteral("JurnalUmum1")}));
    EXPECT_FALSE(utama->item(QStringLiteral("Laporan1"))->isVisible());
    // The two questions part here: isOpenItem() is true because the right is held, isInMenu() is
    // false because the heading Laporan1 is hidden, so no path through the menu leads to the item.
    EXPECT_TRUE(utama->isOpenItem(QStringLiteral("Neraca1")));
    EXPECT_FALSE(utama->isInMenu(QStringLiteral("Neraca1")));
    EXPECT_TRUE(utama->navigationBar()->visibleButtons().contains(QStringLiteral("Neraca")));
    EXPECT_TRUE(utama->navigationBar()->visibleButtons().contains(QStringLiteral("Jurnal Umum")));
    countOpens(QStringLiteral("Neraca1"));
    utama->item(QStringLiteral("Neraca1"))->trigger();  // what the button does
    EXPECT_EQ(opened, QStringList{QStringLiteral("Neraca1")});
}

TEST_F(MenuTest, NamesAreMatchedWithoutRegardToCase) {
    // Ids starting with T mark the test's own rows, so the DELETE below can find them again. The
    // items themselves are spelled LaporanJurnal1 and Laporan1.
    TestDb::runSql(QStringLiteral("INSERT INTO tmenu VALUES ('T0001', 'LAPORANJURNAL1', 'Uji', '1'), "
                                  "('T0002', 'laporan1', 'Uji', '1');"));
    makeLevel(QStringLiteral("T3"), {QStringLiteral("LAPORANJURNAL1"), QStringLiteral("laporan1")});
    logInLevel(QStringLiteral("T3"));
    // The menu is already built, so the rows can go before the check. They must go:
    // TheSeedHasARowForEveryMenuName compares all active rows of tmenu and would find two extra.
    TestDb::runSql(QStringLiteral("DELETE FROM tmenu WHERE menu_id LIKE 'T%';"));
    EXPECT_EQ(visible(), kShell + S({QStringLiteral("Laporan1"), QStringLiteral("LaporanJurnal1")}));
}

TEST_F(MenuTest, UnknownInactiveAndWithdrawnNamesShowNothing) {
    // TidakAda1 is an active row that no menu item answers to. T0002 repeats the name Master1 with
    // status 0; the level gets it by its id below, since makeLevel() looks up by name and would
    // also take the seeded row of Master1.
    TestDb::runSql(QStringLiteral("INSERT INTO tmenu VALUES ('T0001', 'TidakAda1', 'Uji', '1'), "
                                  "('T0002', 'Master1', 'Uji', '0');"));
    makeLevel(QStringLiteral("T4"), {QStringLiteral("TidakAda1"), QStringLiteral("Perkiraan1")});
    // Master1 only through the inactive row; Jaminan1 withdrawn.
    Db::exec(db(), QStringLiteral("INSERT INTO tuserlevel VALUES ('T4', 'T0002', 'Uji', '1')"));
    // The reverse case: the name is active in tmenu, but the level's own row has status 0.
    makeLevel(QStringLiteral("T4"), {QStringLiteral("Jaminan1")}, QStringLiteral("0"));
    logInLevel(QStringLiteral("T4"));
    TestDb::runSql(QStringLiteral("DELETE FROM tmenu WHERE menu_id LIKE 'T%';"));
    EXPECT_EQ(visible(), kShell + S({QStringLiteral("Perkiraan1")}));
    EXPECT_FALSE(utama->item(QStringLiteral("Master1"))->isVisible());
    EXPECT_FALSE(utama->item(QStringLiteral("Jaminan1"))->isVisible());
}

TEST_F(MenuTest, EditRightsAreFlagsNotItems) {
    struct Case {
        QStringList names;
        bool pinjaman, simpBerjangka;
    };
    const Case cases[] = {
        {{}, false, false},
        {{QStringLiteral("RekeningEditPinjaman1")}, true, false},
        {{QStringLiteral("RekeningEditSimpBerjangka1")}, false, true},
        {{QStringLiteral("RekeningEditPinjaman1"), QStringLiteral("RekeningEditSimpBerjangka1")}, true, true},
    };
    int i = 0;
    for (const Case &c : cases) {
        // A new level per case, E0 to E3. With one shared id the rows would pile up, and the third
        // case would still hold RekeningEditPinjaman1 from the second.
        QString level = QStringLiteral("E%1").arg(i++);
        makeLevel(level, c.names);
        logInLevel(level);
        EXPECT_EQ(utama->BolehEditPinjaman, c.pinjaman) << level.toStdString();
        EXPECT_EQ(utama->BolehEditSimpBerjangka, c.simpBerjangka) << level.toStdString();
        EXPECT_EQ(visible(), kShell);
    }
    // Log-out takes them back (and opens the login dialog again).
    answer({Yes});
    onModal([](QDialog *) { return int(QDialog::Rejected); });
    utama->LogOut1Click();
    EXPECT_FALSE(utama->BolehEditPinjaman);
    EXPECT_FALSE(utama->BolehEditSimpBerjangka);
}

TEST_F(MenuTest, OptionFlagsGateTheirReports) {
    makeLevel(QStringLiteral("T5"), {QStringLiteral("Laporan1"), QStringLiteral("NeracaKomperatif1"),
                                     QStringLiteral("PerubahanModal1"), QStringLiteral("Neraca1")});
    struct Case {
        const char *komperatif, *modal;
        Names shown;
    };
    // Only a capital Y opens a report: T, a small y and an empty text all keep it closed. The
    // level holds both rights throughout, so the flag alone makes the difference.
    const Case cases[] = {
        {"T", "T", {}},
        {"Y", "T", {QStringLiteral("NeracaKomperatif1")}},
        {"T", "Y", {QStringLiteral("PerubahanModal1")}},
        {"Y", "Y", {QStringLiteral("NeracaKomperatif1"), QStringLiteral("PerubahanModal1")}},
        {"y", "", {}},
    };
    for (const Case &c : cases) {
        utama->CetakNeracaKomperatif = QString::fromLatin1(c.komperatif);
        utama->CetakPerubahanModal = QString::fromLatin1(c.modal);
        logInLevel(QStringLiteral("T5"));
        EXPECT_EQ(visible(), kShell + S({QStringLiteral("Laporan1"), QStringLiteral("Neraca1")}) + c.shown)
            << c.komperatif << c.modal;
        expectHiddenAreDisabled();
    }
}

TEST_F(MenuTest, SuperuserExtras) {
    // A superuser whose level holds no names: File with the user and level
    // windows, but not "Rubah Password".
    logInLevel(QStringLiteral("T6"), true);
    EXPECT_EQ(visible(), kShell + S({QStringLiteral("SettingUser1"), QStringLiteral("SettingLevelUser1")}));
    EXPECT_TRUE(utama->navigationBar()->visibleButtons().contains(QStringLiteral("Setting User")));
    EXPECT_FALSE(utama->navigationBar()->visibleButtons().contains(QStringLiteral("Rubah Password")));
    // The same level without the flag.
    logInLevel(QStringLiteral("T6"), false);
    EXPECT_EQ(visible(), kShell);
    // A superuser flag lost after the menu opened: the level window still
    // refuses to open.
    logInLevel(QStringLiteral("T6"), true);
    // BukaMenu() does not run again, so the menu still stands as it was built for a superuser; the
    // refusal has to come when the window is opened.
    dm->SuperUser = QStringLiteral("N");
    utama->item(QStringLiteral("SettingLevelUser1"))->trigger();
    EXPECT_TRUE(utama->mdiWindows().isEmpty());
}

TEST_F(MenuTest, SeededLevelShowsEveryItem) {
    utama->CetakNeracaKomperatif = QStringLiteral("Y");
    utama->CetakPerubahanModal = QStringLiteral("Y");
    logInLevel(QStringLiteral("1"), true);
    Names all;
    for (const QString &n : utama->itemNames()) all.insert(n);
    EXPECT_EQ(visible(), all);
    EXPECT_TRUE(utama->BolehEditPinjaman);
    EXPECT_TRUE(utama->BolehEditSimpBerjangka);
    for (const QString &n : utama->itemNames())
        if (!utama->menu(n)) {
            EXPECT_TRUE(utama->isInMenu(n)) << n.toStdString();
        }
}

TEST_F(MenuTest, LoginRowAndStatusPanels) {
    utama->Cabang = QStringLiteral("01");
    utama->NamaCabang = QStringLiteral("Pusat");
    logInLevel(QStringLiteral("1"));
    EXPECT_EQ(utama->statusPanel(1), QStringLiteral(" :: Pengguna Uji ::"));
    EXPECT_EQ(utama->statusPanel(2), QStringLiteral("CABANG: 01 - Pusat"));
    // One login writes one row: the detail is the user's name, then the id, and the second next()
    // makes sure there is no other row.
    QSqlQuery q = Db::exec(db(), QStringLiteral("SELECT event, detail, ip FROM userlog"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Login"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Pengguna Uji - uji"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("10.0.0.7"));
    EXPECT_FALSE(q.next());
    EXPECT_EQ(utama->SqlMenu.contains(QStringLiteral("tuserlevel")), true);
}

TEST_F(MenuTest, ANewLoginReplacesTheMenuOfTheLastOne) {
    makeLevel(QStringLiteral("T7"), {QStringLiteral("Master1"), QStringLiteral("Jaminan1")});
    // The next login comes without a log-out between, so it must itself take back the old rights
    // and close the window opened under them.
    logInLevel(QStringLiteral("1"), true);
    ASSERT_TRUE(utama->isOpenItem(QStringLiteral("SettingLevelUser1")));
    utama->item(QStringLiteral("SettingLevelUser1"))->trigger();
    ASSERT_EQ(utama->mdiWindows().size(), 1);
    logInLevel(QStringLiteral("T7"));
    EXPECT_EQ(visible(), kShell + S({QStringLiteral("Master1"), QStringLiteral("Jaminan1")}));
    EXPECT_TRUE(waitFor([this] { return utama->mdiWindows().isEmpty(); }));
}

TEST_F(MenuTest, LogOutReturnsToTheLoggedOutMenu) {
    makeLevel(QStringLiteral("T8"), {QStringLiteral("Master1"), QStringLiteral("Perkiraan1")});
    logInLevel(QStringLiteral("1"), true);
    utama->item(QStringLiteral("SettingLevelUser1"))->trigger();
    ASSERT_EQ(utama->mdiWindows().size(), 1);

    // "No" leaves everything as it was.
    answer({No});
    utama->LogOut1Click();
    EXPECT_EQ(utama->mdiWindows().size(), 1);
    EXPECT_TRUE(utama->isOpenItem(QStringLiteral("SettingLevelUser1")));
    EXPECT_EQ(dm->UserId, QStringLiteral("uji"));

    // "Yes": windows closed, logged-out menu, user forgotten, login dialog.
    answer({Yes});
    int dialogs = 0;
    // Runs inside LogOut1Click(), so visible() here sees the menu as it is while the login dialog
    // is up: already back to the logged-out state.
    onModal([&](QDialog *d) {
        ++dialogs;
        EXPECT_EQ(visible(), kShell);
        (void)d;
        return int(QDialog::Rejected);
    });
    utama->LogOut1Click();
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(waitFor([this] { return utama->mdiWindows().isEmpty(); }));
    EXPECT_EQ(visible(), kShell);
    EXPECT_EQ(utama->navigationBar()->visibleButtons(), kShellButtons);
    expectHiddenAreDisabled();
    EXPECT_FALSE(utama->SudahLogin);
    EXPECT_TRUE(dm->UserId.isEmpty());
    EXPECT_FALSE(dm->PasswordOK);
    EXPECT_TRUE(utama->statusPanel(1).isEmpty());
    EXPECT_TRUE(utama->statusPanel(2).isEmpty());

    // The next user of a small level sees only that level.
    logInLevel(QStringLiteral("T8"));
    EXPECT_EQ(visible(), kShell + S({QStringLiteral("Master1"), QStringLiteral("Perkiraan1")}));
}

TEST_F(MenuTest, ItemsWithoutAWindowStayHidden) {
    // A main window with only the program's own windows.
    delete utama;
    // dm is replaced together with utama, because logInLevel() writes to dm before it has utama
    // build the menu. countOpens() is not used here, so an item without a window of the program
    // has none at all.
    utama = new TFUtama();
    registerWindows(utama);
    dm = new TDmodul(utama);
    ASSERT_TRUE(dm->connectTo(TestDb::settings()).isEmpty());
    utama->CetakNeracaKomperatif = QStringLiteral("Y");
    utama->CetakPerubahanModal = QStringLiteral("Y");
    logInLevel(QStringLiteral("1"), true);
    for (const QString &n : utama->itemNames()) {
        if (utama->menu(n)) continue;
        bool shell = kShell.contains(n);
        EXPECT_EQ(utama->item(n)->isVisible(), shell || utama->hasWindow(n)) << n.toStdString();
    }
}

TEST_F(MenuTest, TheSeedHasARowForEveryMenuName) {
    // The list is lower case and in the order of menu_id, because it is compared with LOWER(menu)
    // sorted that way. A new menu name therefore needs a row in the seed at the same place, and
    // both counts of 87 have to follow.
    QStringList names = TFUtama::menuNames();
    EXPECT_EQ(names.size(), 87);
    QStringList seeded;
    QSqlQuery q = Db::exec(db(), QStringLiteral("SELECT LOWER(menu) FROM tmenu WHERE status_aktive = '1' ORDER BY menu_id"));
    while (q.next()) seeded << q.value(0).toString();
    EXPECT_EQ(seeded, names);
    // Level 1 holds them all.
    EXPECT_EQ(Db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tuserlevel WHERE userlevel_id = '1' AND status = '1'")).toInt(), 87);
    // Every name is an item of the menu, except the two edit rights.
    for (const QString &n : names) {
        if (n.startsWith(QLatin1String("rekeningedit"))) continue;
        QString item = n == QLatin1String("labtabungan1") ? QStringLiteral("laptabungan1") : n;
        bool found = false;
        for (const QString &i : utama->itemNames()) found = found || i.toLower() == item;
        EXPECT_TRUE(found) << n.toStdString();
    }
}

// The "Transaksi" section reaches every daily transaction window, not only
// journal vouchers and savings: time deposits and loans have their opening
// and transaction buttons there, each bound to the menu item of its name.
TEST_F(MenuTest, TransaksiSectionListsDepositsAndLoans) {
    // Eleven rights give seven buttons: the headings Transaksi1, Tabungan1, SimpBerjangka1 and
    // pinjaman1 have none. The four blanks before a caption are part of the compared text.
    makeLevel(QStringLiteral("T7"),
              {QStringLiteral("Transaksi1"), QStringLiteral("JurnalUmum1"), QStringLiteral("Tabungan1"),
               QStringLiteral("RekeningBaruTab1"), QStringLiteral("TransaksiTabungan"),
               QStringLiteral("SimpBerjangka1"), QStringLiteral("RekeningBaruSimpBerjangka1"),
               QStringLiteral("TransaksiSimpBerjangka1"), QStringLiteral("pinjaman1"),
               QStringLiteral("RekeningBaruPinjaman1"), QStringLiteral("TransaksiPinjaman1")});
    logInLevel(QStringLiteral("T7"));
    EXPECT_EQ(utama->navigationBar()->visibleButtons(),
              (QStringList{QStringLiteral("Log In    (Ctrl+L)"), QStringLiteral("Log Out  (Ctrl+Q)"),
                           QStringLiteral("Jurnal Umum"), QStringLiteral("    Penambahan Rek. Tab."),
                           QStringLiteral("    Transaksi Tabungan"), QStringLiteral("    Pembukaan Simp. Berj."),
                           QStringLiteral("    Transaksi Simp. Berj."), QStringLiteral("    Pembukaan Pinjaman"),
                           QStringLiteral("    Transaksi Pinjaman"), QStringLiteral("Keluar")}));
    // A level without the loan items keeps the deposit buttons only.
    TestDb::runSql(QStringLiteral("DELETE FROM tuserlevel WHERE userlevel_id = 'T7' AND menu IN "
                                  "(SELECT menu_id FROM tmenu WHERE menu IN ('RekeningBaruPinjaman1', "
                                  "'TransaksiPinjaman1'));"));
    // Deleting the rows changes nothing on the bar by itself; the rights take effect when
    // BukaMenu() runs again.
    logInLevel(QStringLiteral("T7"));
    EXPECT_FALSE(utama->navigationBar()->visibleButtons().contains(QStringLiteral("    Transaksi Pinjaman")));
    EXPECT_TRUE(utama->navigationBar()->visibleButtons().contains(QStringLiteral("    Transaksi Simp. Berj.")));
}

TEST_F(MenuTest, TheBarScrollsInsteadOfDrawingItsButtonsOverEachOther) {
    logInLevel(QStringLiteral("1"), true);
    NavigationBar *bar = utama->navigationBar();
    for (int i = 0; i < bar->sectionCount(); ++i) bar->setOpen(i, true);
    utama->resize(800, 300);
    utama->show();
    QCoreApplication::processEvents();
    // Every shown button keeps its height, and none starts above the end of
    // the one before it.
    int end = -1;
    int shown = 0;
    // findChildren() follows the order in which widgets were added to their parents, not their
    // position, so the check relies on the buttons being created from top to bottom.
    for (QWidget *w : bar->findChildren<QWidget *>()) {
        auto *b = qobject_cast<QPushButton *>(w);
        if (!b || !b->isVisibleTo(bar)) continue;
        const QRect r(b->mapTo(bar, QPoint(0, 0)), b->size());
        EXPECT_GE(r.height(), b->sizeHint().height()) << b->text().toStdString();
        // QRect::bottom() is top + height - 1: a button 25 high at 0 ends at 24, so the next may
        // start at 25, while one starting at 10 fails.
        EXPECT_GE(r.top(), end) << b->text().toStdString();
        end = r.bottom();
        ++shown;
    }
    // Without this, a bar that showed no buttons would pass the loop above.
    EXPECT_GT(shown, 10);
    EXPECT_GT(bar->height(), 300);   // taller than the window: it scrolls
}
