// "Setting Level User": load a level, tick, select all, save, delete; a
// failed save changes no row.
#include "support/AppFixture.h"
#include "admin/LevelUser.h"
#include "admin/TFLevelUser.h"
#include "platform/Screenshot.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {
// Each test gets the window already open in w, with no level loaded. load() and tick() work it as
// a user would, while levelRows() and tableChecksum() read the table behind it, so a test can set
// what the grid shows against what is stored.
class LevelUserTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Level 1 is the seeded one and stays; the others go, so levels 5 to 9 start without rows
        // in the tests below.
        TestDb::runSql(QStringLiteral("DELETE FROM tuserlevel WHERE userlevel_id <> '1';"));
        // The grid lists the active menus, so their number is taken from tmenu and does not have
        // to be kept in step by hand.
        activeMenus = Db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tmenu WHERE status_aktive = '1'")).toInt();
        loginAs(QStringLiteral("admin"), QStringLiteral("Administrator"), true);
        utama->item(QStringLiteral("SettingLevelUser1"))->trigger();
        w = qobject_cast<TFLevelUser *>(utama->findMdi(&TFLevelUser::staticMetaObject));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use w
        // without asking again.
        ASSERT_NE(w, nullptr);
        // Messages from the login or the opening would otherwise be counted in the lists that the
        // tests compare.
        Dialogs::Script::clear();
    }

    // The key handler is called directly, without a key event, so loading works even if the window
    // has no focus. The last two tests press the real keys.
    void load(const QString &level) {
        w->dbUserlevel->setText(level);
        w->dbUserlevelKeyDown();
    }
    // Ticks or unticks the grid row of a menu name.
    void tick(const QString &menu, bool on) {
        const auto &rows = w->DmdTampil->rows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].menu == menu) {
                w->DmdTampil->setData(w->DmdTampil->index(i, 2), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
                return;
            }
        ADD_FAILURE() << "no row " << menu.toStdString();
    }
    // Counts the ticks in the grid, saved or not; each comparison that holds adds 1.
    int ticked() const {
        int n = 0;
        for (const auto &r : w->DmdTampil->rows()) n += r.adamenu == QLatin1String("Y");
        return n;
    }
    // The level's rows as "menu:status:ket_level", by menu name.
    QStringList levelRows(const QString &level) {
        QStringList l;
        QSqlQuery q = Db::exec(db(), QStringLiteral("SELECT m.menu, l.status, l.ket_level FROM tuserlevel l "
                                                    "JOIN tmenu m ON m.menu_id = l.menu WHERE l.userlevel_id = ? "
                                                    "ORDER BY m.menu_id"),
                               {level});
        while (q.next()) l << q.value(0).toString() + ':' + q.value(1).toString() + ':' + q.value(2).toString();
        return l;
    }
    // The result row holds the table's name and then the sum, hence value(1). The sum covers the
    // rows of every level, so two equal sums stand for a table in which nothing was changed.
    QString tableChecksum() {
        QSqlQuery q = Db::exec(db(), QStringLiteral("CHECKSUM TABLE tuserlevel"));
        return q.next() ? q.value(1).toString() : QString();
    }

    TFLevelUser *w = nullptr;
    int activeMenus = 0;
};
}  // namespace

// Level 1 has each active menu granted, so the number of ticks equals the number of rows. A level
// that does not exist is no error: no message comes up, and the grid is ready for a new level to
// be entered.
TEST_F(LevelUserTest, LoadsTheSeededLevelAndAnEmptyOne) {
    load(QStringLiteral("1"));
    EXPECT_EQ(w->DmdTampil->rowCount(), activeMenus);
    EXPECT_EQ(ticked(), activeMenus);
    EXPECT_EQ(w->dbKet_level->text(), QStringLiteral("Administrator"));
    EXPECT_EQ(w->DmdTampil->data(w->DmdTampil->index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("00001"));
    EXPECT_EQ(w->DmdTampil->data(w->DmdTampil->index(6, 1), Qt::DisplayRole).toString(), QStringLiteral("Master - Perkiraan"));
    EXPECT_EQ(w->DmdTampil->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Aktive"));

    // A level with no rows: every active menu, unticked, no description.
    load(QStringLiteral("9"));
    EXPECT_EQ(w->DmdTampil->rowCount(), activeMenus);
    EXPECT_EQ(ticked(), 0);
    EXPECT_TRUE(w->dbKet_level->text().isEmpty());
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
}

// One button does both: its caption names what the next click will do and changes with each click.
TEST_F(LevelUserTest, SelectAllAndNone) {
    load(QStringLiteral("9"));
    EXPECT_EQ(w->btnPilih->text(), QStringLiteral("Pilih Semua"));
    w->btnPilih->click();
    EXPECT_EQ(ticked(), activeMenus);
    EXPECT_EQ(w->btnPilih->text(), QStringLiteral("Tidak Semua"));
    w->btnPilih->click();
    EXPECT_EQ(ticked(), 0);
    EXPECT_EQ(w->btnPilih->text(), QStringLiteral("Pilih Semua"));
}

// A menu goes through three states here: no row, granted with status 1, and withdrawn with status
// 0. Once a menu has a row, later saves change that row, so taking a right away and giving it back
// leaves one row for it.
TEST_F(LevelUserTest, SaveWritesTicksAndWithdrawsUnticked) {
    load(QStringLiteral("5"));
    tick(QStringLiteral("Master1"), true);
    tick(QStringLiteral("Perkiraan1"), true);
    tick(QStringLiteral("Neraca1"), true);
    w->dbKet_level->setText(QStringLiteral("Kasir"));
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{QStringLiteral("Proses Simpan Sudah Selesai")});
    // The menus that were not ticked get no rows; the level has three, not one for each active
    // menu.
    EXPECT_EQ(levelRows(QStringLiteral("5")),
              (QStringList{QStringLiteral("Master1:1:Kasir"), QStringLiteral("Perkiraan1:1:Kasir"),
                           QStringLiteral("Neraca1:1:Kasir")}));

    // Untick one, new description: withdrawn, not deleted.
    load(QStringLiteral("5"));
    EXPECT_EQ(ticked(), 3);
    EXPECT_EQ(w->dbKet_level->text(), QStringLiteral("Kasir"));
    tick(QStringLiteral("Perkiraan1"), false);
    w->dbKet_level->setText(QStringLiteral("Kasir Senior"));
    w->btnSimpan->click();
    // The description belongs to the level but is stored in each of its rows, so the withdrawn row
    // has to take the new one as well.
    EXPECT_EQ(levelRows(QStringLiteral("5")),
              (QStringList{QStringLiteral("Master1:1:Kasir Senior"), QStringLiteral("Perkiraan1:0:Kasir Senior"),
                           QStringLiteral("Neraca1:1:Kasir Senior")}));

    // Ticked again: the same row is granted again.
    load(QStringLiteral("5"));
    // Three rows are stored, and the withdrawn one shows unticked.
    EXPECT_EQ(ticked(), 2);
    tick(QStringLiteral("Perkiraan1"), true);
    w->btnSimpan->click();
    EXPECT_EQ(levelRows(QStringLiteral("5")),
              (QStringList{QStringLiteral("Master1:1:Kasir Senior"), QStringLiteral("Perkiraan1:1:Kasir Senior"),
                           QStringLiteral("Neraca1:1:Kasir Senior")}));
    // The other levels are untouched.
    EXPECT_EQ(Db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tuserlevel WHERE userlevel_id = '1' AND status = '1' "
                                              "AND ket_level = 'Administrator'")).toInt(), 87);
}

// The description is repeated in the level's rows and has no place of its own, so loading has to
// find it in whichever row exists. Here the single row belongs to a menu further down the list,
// and the first menu has none.
TEST_F(LevelUserTest, DescriptionIsKeptWhenTheFirstMenuIsNotTicked) {
    load(QStringLiteral("6"));
    tick(QStringLiteral("Restore1"), true);
    w->dbKet_level->setText(QStringLiteral("Operator"));
    w->btnSimpan->click();
    load(QStringLiteral("6"));
    EXPECT_EQ(w->dbKet_level->text(), QStringLiteral("Operator"));
}

// A save needs both a level and rows in the grid. The same message answers a missing level, one of
// blanks, and an empty grid.
TEST_F(LevelUserTest, NothingToSaveIsRefused) {
    const QString before = tableChecksum();
    // No level id.
    load(QString());
    w->btnPilih->click();
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{QStringLiteral("Pengisian data tidak boleh kosong ..!")});
    // Blanks only.
    Dialogs::Script::clear();
    w->dbUserlevel->setText(QStringLiteral("  "));
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{QStringLiteral("Pengisian data tidak boleh kosong ..!")});
    // A level id but no rows in the grid (after a delete).
    Dialogs::Script::clear();
    w->dbUserlevel->setText(QStringLiteral("7"));
    answer({Yes});
    // Deleting level 7, which has no rows, changes nothing in the table but empties the grid,
    // while the number stays in its field. The messages are then cleared a second time, so that
    // the delete's question is not counted.
    w->XPButton3->click();
    Dialogs::Script::clear();
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{QStringLiteral("Pengisian data tidak boleh kosong ..!")});
    EXPECT_EQ(tableChecksum(), before);
    // hasFocus() can be true only in an active window, and the tests may run where none becomes
    // active; in that case the focus is not judged.
    EXPECT_TRUE(w->dbUserlevel->hasFocus() || !w->isActiveWindow());
}

// An unticked menu matters only if it has a row to withdraw. A new level has none, so the save
// reports success and writes nothing, and the description is not kept either.
TEST_F(LevelUserTest, SavingANewLevelWithNothingTickedWritesNothing) {
    const QString before = tableChecksum();
    load(QStringLiteral("8"));
    w->dbKet_level->setText(QStringLiteral("Kosong"));
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{QStringLiteral("Proses Simpan Sudah Selesai")});
    EXPECT_EQ(tableChecksum(), before);
}

// The level is removed with its rows, unlike unticking, which keeps them at status 0. The question
// names the level, and No leaves both the table and the grid as they were.
TEST_F(LevelUserTest, DeleteAsksAndRemovesTheWholeLevel) {
    // The level is built without the window. Loading one that does not exist still returns a row
    // for each active menu, so marking them and saving gives activeMenus stored rows.
    LevelUser::Level l = LevelUser::muat(db(), QStringLiteral("5"));
    for (auto &r : l.rows) r.adamenu = QStringLiteral("Y");
    LevelUser::simpan(db(), QStringLiteral("5"), QStringLiteral("Hapus"), l.rows);
    ASSERT_EQ(levelRows(QStringLiteral("5")).size(), activeMenus);

    load(QStringLiteral("5"));
    answer({No});
    w->XPButton3->click();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{QStringLiteral("Yakin data level 5 di hapus ..?")});
    EXPECT_EQ(levelRows(QStringLiteral("5")).size(), activeMenus);
    EXPECT_EQ(w->DmdTampil->rowCount(), activeMenus);

    answer({Yes});
    w->XPButton3->click();
    EXPECT_TRUE(levelRows(QStringLiteral("5")).isEmpty());
    EXPECT_EQ(w->DmdTampil->rowCount(), 0);
    EXPECT_EQ(levelRows(QStringLiteral("1")).size(), 87);
}

TEST_F(LevelUserTest, AFailedSaveChangesNoRow) {
    // Level 5 exists with three menus; the save below updates those first
    // and then fails on the insert of a later menu.
    load(QStringLiteral("5"));
    tick(QStringLiteral("Master1"), true);
    tick(QStringLiteral("Perkiraan1"), true);
    tick(QStringLiteral("Konfigurasi1"), true);
    w->dbKet_level->setText(QStringLiteral("Lama"));
    w->btnSimpan->click();
    Dialogs::Script::clear();
    // Taken after the first save, so the sum includes the three rows that the failed save must
    // leave alone.
    const QString before = tableChecksum();
    // The body of the trigger contains a semicolon, so the DELIMITER lines let the statement end
    // at // instead. The trigger fires on inserts alone: the updates of existing rows pass, and
    // the insert for Restore1 raises an error whose text can be looked for in the message.
    TestDb::runSql(QStringLiteral(
        "DELIMITER //\n"
        "CREATE TRIGGER tuserlevel_uji BEFORE INSERT ON tuserlevel FOR EACH ROW "
        "IF NEW.menu = (SELECT menu_id FROM tmenu WHERE menu = 'Restore1') THEN "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tabel sedang dikunci'; END IF//\n"
        "DELIMITER ;\n"));

    load(QStringLiteral("5"));
    // This is the change that has to be undone: an existing row set to status 0, besides the new
    // description on the level's rows.
    tick(QStringLiteral("Perkiraan1"), false);
    tick(QStringLiteral("Neraca1"), true);
    tick(QStringLiteral("Restore1"), true);
    w->dbKet_level->setText(QStringLiteral("Baru"));
    w->btnSimpan->click();
    // Dropped before the checks, because a failed ASSERT leaves the function at once and the
    // trigger would then stay in the database for the tests after this one.
    TestDb::runSql(QStringLiteral("DROP TRIGGER tuserlevel_uji;"));

    // Fatal, since the next lines take the last message and there must be one.
    ASSERT_EQ(Dialogs::Script::texts().size(), 1);
    EXPECT_EQ(Dialogs::Script::shown().back().kind, Dialogs::Kind::Error);
    EXPECT_TRUE(Dialogs::Script::last().contains(QStringLiteral("Tabel sedang dikunci")));
    EXPECT_EQ(tableChecksum(), before);
    EXPECT_EQ(levelRows(QStringLiteral("5")),
              (QStringList{QStringLiteral("Master1:1:Lama"), QStringLiteral("Perkiraan1:1:Lama"),
                           QStringLiteral("Konfigurasi1:1:Lama")}));
    // The connection is back in autocommit, with no transaction left open.
    EXPECT_EQ(Db::scalar(db(), QStringLiteral("SELECT @@autocommit")).toInt(), 1);
    EXPECT_EQ(Db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM information_schema.innodb_trx "
                                              "WHERE trx_mysql_thread_id = CONNECTION_ID()")).toInt(), 0);
}

TEST_F(LevelUserTest, TwoWorkstationsSavingTheSameLevel) {
    // The second workstation has saved the level meanwhile: this save
    // updates its rows instead of adding a second row for a menu.
    QSqlDatabase other = TestDb::connection(QStringLiteral("second"));
    LevelUser::Level l = LevelUser::muat(other, QStringLiteral("5"));
    // Master1 is the one menu this save gives a row, because the level is new and the unticked
    // menus are not written.
    for (auto &r : l.rows) r.adamenu = r.menu == QLatin1String("Master1") ? QStringLiteral("Y") : QStringLiteral("N");
    // The order matters: the grid still shows level 5 without rows when Master1 is stored by the
    // other side. The save therefore has to go by the table and not by what was loaded.
    load(QStringLiteral("5"));  // loaded before the other save lands
    LevelUser::simpan(other, QStringLiteral("5"), QStringLiteral("Lain"), l.rows);
    tick(QStringLiteral("Master1"), true);
    tick(QStringLiteral("Jaminan1"), true);
    w->dbKet_level->setText(QStringLiteral("Ini"));
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::last(), QStringLiteral("Proses Simpan Sudah Selesai"));
    // Master1 is there once, with the description of the later save, and Jaminan1 is new.
    EXPECT_EQ(levelRows(QStringLiteral("5")),
              (QStringList{QStringLiteral("Master1:1:Ini"), QStringLiteral("Jaminan1:1:Ini")}));
}

// The right is asked for at the save and at the delete, not just when the window opens: SuperUser
// changes here while the window is already open.
TEST_F(LevelUserTest, OnlyASuperuserMaySaveOrDelete) {
    load(QStringLiteral("1"));
    const QString before = tableChecksum();
    dm->SuperUser = QStringLiteral("N");
    // Two clicks leave the grid with no tick, so a save that got through would withdraw the whole
    // of level 1 and change the sum.
    w->btnPilih->click();
    w->btnPilih->click();  // every menu unticked
    w->btnSimpan->click();
    w->XPButton3->click();
    // Two messages and no more: the delete is refused before its question is asked.
    EXPECT_EQ(Dialogs::Script::texts(),
              (QStringList{QStringLiteral("Anda Tidak Mempunyai Hak Akses Untuk Menu Setting Level User ..!"),
                           QStringLiteral("Anda Tidak Mempunyai Hak Akses Untuk Menu Setting Level User ..!")}));
    EXPECT_EQ(tableChecksum(), before);
}

// Here the keys go through real events, and the focus moves with them, so the main window has to
// be exposed and active first.
TEST_F(LevelUserTest, KeysAndScreenshot) {
    utama->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(utama));
    utama->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(utama));
    w->dbUserlevel->setFocus();
    ASSERT_TRUE(waitFor([this] { return w->dbUserlevel->hasFocus(); }));
    w->dbUserlevel->setText(QStringLiteral("1"));
    QTest::keyClick(w->dbUserlevel, Qt::Key_Return);  // loads, and moves on
    EXPECT_EQ(w->DmdTampil->rowCount(), activeMenus);
    // The focus is waited for because it may move after the key call has returned.
    EXPECT_TRUE(waitFor([this] { return w->dbKet_level->hasFocus(); }));
    w->wwDBGrid1->setCurrentIndex(w->DmdTampil->index(3, 2));
    saveScreenshot(utama, QStringLiteral("TFLevelUser"));
    // F9 saves.
    Dialogs::Script::clear();
    QTest::keyClick(w->dbKet_level, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{QStringLiteral("Proses Simpan Sudah Selesai")});
    // F10 closes.
    QTest::keyClick(w->dbKet_level, Qt::Key_F10);
    EXPECT_TRUE(waitFor([this] { return utama->mdiWindows().isEmpty(); }));
}

// A level with a description in lower case with a quote and an accent, some
// menus granted and one withdrawn, loaded by typing its number and walked
// through with Enter, then saved: its rows are as they were. A description
// typed over and a menu ticked with the space bar are what is stored.
TEST_F(LevelUserTest, ALevelKeepsItsRowsThroughEnterAndTheSave) {
    // The menu numbers are looked up by name, and the IF gives Perkiraan1 status 0 and the other
    // two status 1. The two single quotes in the SQL text are stored as one.
    TestDb::runSql(QStringLiteral(
        "INSERT INTO tuserlevel (userlevel_id, menu, ket_level, status)"
        " SELECT '5', menu_id, 'kasir \"sr\" d''Élan', IF(menu = 'Perkiraan1', '0', '1') FROM tmenu"
        " WHERE menu IN ('Master1', 'Perkiraan1', 'Neraca1');"));
    const QStringList awal = levelRows(QStringLiteral("5"));
    ASSERT_EQ(awal.size(), 3);
    utama->show();
    QApplication::setActiveWindow(utama);
    // The key goes to whichever widget has the focus, so one must have it. The events are run
    // afterwards to let the focus move before the next key is sent.
    auto key = [&](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    };
    // Selecting the old number first makes the typed 5 replace it. The ASSERT at the end leaves
    // this lambda and not the test.
    auto muat = [&] {
        w->dbUserlevel->setFocus();
        QTest::keyClick(w->dbUserlevel, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->dbUserlevel, QStringLiteral("5"));
        key(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), w->dbKet_level);
    };
    muat();
    EXPECT_EQ(w->dbKet_level->text(), QStringLiteral("kasir \"sr\" d'Élan"));
    // Two ticks for three rows: the withdrawn menu has its row but no tick.
    EXPECT_EQ(ticked(), 2);
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->wwDBGrid1);
    // Enter in the grid must not change a tick; if it did, the comparison of the rows below would
    // fail.
    key(Qt::Key_Return);
    key(Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::last(), QStringLiteral("Proses Simpan Sudah Selesai"));
    EXPECT_EQ(levelRows(QStringLiteral("5")), awal);

    muat();
    QTest::keyClick(w->dbKet_level, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->dbKet_level, QStringLiteral("kasir 'baru'"));
    key(Qt::Key_Return);
    const auto &rows = w->DmdTampil->rows();
    int perkiraan = -1;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].menu == QLatin1String("Perkiraan1")) perkiraan = i;
    ASSERT_GE(perkiraan, 0);
    // The space bar acts on the current cell, so the cell with the check box, column 2, is chosen
    // first.
    w->wwDBGrid1->setCurrentIndex(w->DmdTampil->index(perkiraan, 2));
    key(Qt::Key_Space);
    key(Qt::Key_F9);
    // Perkiraan1 goes from 0 to 1 in its existing row, and the three rows take the new description
    // with its quotes intact.
    EXPECT_EQ(levelRows(QStringLiteral("5")),
              (QStringList{QStringLiteral("Master1:1:kasir 'baru'"), QStringLiteral("Perkiraan1:1:kasir 'baru'"),
                           QStringLiteral("Neraca1:1:kasir 'baru'")}));
}
