// The setup window: visible groups, rows edited in memory and saved
// together, a failed save that keeps the changes, and bad input.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include "admin/TFSetupAll.h"
#include "platform/Screenshot.h"
#include "platform/SqlRowsModel.h"
#include "support/AppFixture.h"
#include "support/QtPrint.h"

namespace {
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}
}  // namespace

class SetupAllWin : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        TestDb::runSql("DELETE FROM tm_setupall WHERE `groups` IN ('AO', 'Tersembunyi', 'XKosong', 'Campur');"
                       "INSERT INTO tm_setupall (`groups`, subgroups, nilainum, nilaichar, ketnilai, visible) VALUES"
                       " ('AO', 'AO1', 0, 'KANTOR', 'Officer', 'Y'), ('AO', 'AO2', 0, 'BUDI', '', 'Y'),"
                       " ('Tersembunyi', 'T1', 5, 'rahasia', '', 'T'), ('XKosong', 'X1', 0, 'ada', '', ''),"
                       " ('Campur', 'C1', 0, 'satu', '', 'Y'), ('Campur', 'C2', 0, 'dua', '', 'T');");
        loginAs("admin", "Administrator");
        utama->show();
        QApplication::setActiveWindow(utama);
        utama->item("Setupall1")->trigger();
        w = qobject_cast<TFSetupAll *>(utama->mdiWindows().value(0));
        ASSERT_TRUE(w);
        settle();
    }
    void choose(const QString &group) {
        int r = w->QGroups->findRow(0, group);
        ASSERT_GE(r, 0) << group.toStdString();
        w->GridGroups->setCurrentIndex(w->QGroups->index(r, 0));
    }
    void set(int gridRow, int col, const QString &v) {
        EXPECT_TRUE(w->QRows->setData(w->QRows->index(gridRow, col), v));
    }
    QString valueOf(const QString &g, const QString &s, const QString &col = "nilaichar") {
        return Db::scalar(db(), QStringLiteral("SELECT %1 FROM tm_setupall WHERE `groups` = ? AND subgroups = ?").arg(col),
                          {g, s})
            .toString();
    }
    int count(const QString &g) {
        return Db::scalar(db(), "SELECT COUNT(*) FROM tm_setupall WHERE `groups` = ?", {g}).toInt();
    }
    TFSetupAll *w = nullptr;
};

TEST_F(SetupAllWin, OnlyVisibleGroupsAreListed) {
    EXPECT_EQ(w->windowTitle(), "Setup Program");
    EXPECT_EQ(w->lblForm->text(), "Setup Awal Program");
    EXPECT_EQ(w->QGroups->headerData(0, Qt::Horizontal).toString(), "groups");
    EXPECT_GE(w->QGroups->findRow(0, "AO"), 0);
    EXPECT_GE(w->QGroups->findRow(0, "XKosong"), 0);        // empty visible counts as shown
    EXPECT_EQ(w->QGroups->findRow(0, "Tersembunyi"), -1);   // hidden in the editor ...
    EXPECT_EQ(valueOf("Tersembunyi", "T1"), "rahasia");      // ... but still there for its readers
    EXPECT_EQ(w->QGroups->findRow(0, "Nomor"), -1);
    choose("AO");
    ASSERT_EQ(w->QRows->rowCount(), 2);
    EXPECT_EQ(w->QRows->data(w->QRows->index(0, 3)).toString(), "KANTOR");
    EXPECT_EQ(w->dbKetNilai->text(), "Officer");
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(w->QRows->headerData(c, Qt::Horizontal).toString(),
                  QStringList({"subgroups", "nilainum", "nilaitgl", "nilaichar"})[c]);
    saveScreenshot(utama, "TFSetupAll");
}

TEST_F(SetupAllWin, ChangesInSeveralGroupsAreSavedTogether) {
    choose("AO");
    w->tambahBaris();
    set(2, 0, "AO3");
    set(2, 3, "SITI");
    set(0, 1, "2,5");
    w->GridRows->setCurrentIndex(w->QRows->index(0, 0));
    QTest::keyClicks(w->dbKetNilai, " senior");
    choose("XKosong");
    set(0, 2, "17/08/45");
    set(0, 3, "diubah");
    // Cancel keeps the changes in memory.
    answer({No});
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::last(), "Setup All Akan Merubah Konfigurasi Awal Program, Yakin Simpan ..?");
    EXPECT_EQ(count("AO"), 2);
    EXPECT_TRUE(w->data().pending());
    answer({Yes});
    w->btnSimpan->click();
    EXPECT_FALSE(w->data().pending());
    EXPECT_EQ(valueOf("AO", "AO3"), "SITI");
    EXPECT_EQ(valueOf("AO", "AO1", "ketnilai"), "Officer senior");
    EXPECT_EQ(Db::money(Db::scalar(db(), "SELECT nilainum FROM tm_setupall WHERE `groups`='AO' AND subgroups='AO1'")),
              Currency::fromRaw(25000));
    EXPECT_EQ(valueOf("XKosong", "X1", "nilaitgl"), "2045-08-17");
    EXPECT_EQ(valueOf("XKosong", "X1"), "diubah");
}

TEST_F(SetupAllWin, ANewRowBelongsToTheChosenGroup) {
    choose("AO");
    w->GridRows->setFocus();
    w->GridRows->setCurrentIndex(w->QRows->index(1, 0));
    settle();
    QTest::keyClick(w->GridRows, Qt::Key_Down);  // below the last row: a new one
    ASSERT_EQ(w->QRows->rowCount(), 3);
    set(2, 0, "AO9");
    set(2, 3, "BARU");
    answer({Yes});
    w->btnSimpanClick();
    EXPECT_EQ(count("AO"), 3);
    EXPECT_EQ(valueOf("AO", "AO9"), "BARU");
}

TEST_F(SetupAllWin, DeleteIsInMemoryWithoutAQuestion) {
    choose("AO");
    w->GridRows->setCurrentIndex(w->QRows->index(1, 0));
    w->btnHapus->click();
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
    EXPECT_EQ(w->QRows->rowCount(), 1);
    EXPECT_EQ(count("AO"), 2);
    answer({Yes});
    w->btnSimpan->click();
    EXPECT_EQ(count("AO"), 1);
    EXPECT_EQ(valueOf("AO", "AO1"), "KANTOR");
}

TEST_F(SetupAllWin, BadInputIsRefused) {
    choose("AO");
    EXPECT_FALSE(w->QRows->setData(w->QRows->index(0, 1), "abc"));
    EXPECT_FALSE(w->QRows->setData(w->QRows->index(0, 2), "31/02/2026"));
    settle();
    EXPECT_EQ(Dialogs::Script::texts(),
              (QStringList{"Nilai nilainum harus berupa angka ..!", "Tanggal nilaitgl tidak valid ..!"}));
    EXPECT_FALSE(w->data().pending());
    // The same subgroup twice in a group: refused, nothing written.
    Dialogs::Script::clear();
    set(1, 0, "ao1");
    set(0, 3, "GANTI");
    answer({Yes});
    w->btnSimpanClick();
    EXPECT_EQ(Dialogs::Script::last(), "subgroups 'ao1' sudah ada di groups AO ..!");
    EXPECT_EQ(valueOf("AO", "AO1"), "KANTOR");
    // Too long.
    SetupAll d;
    d.load(db());
    int i = d.rowsOf("AO").front();
    d.setNilaichar(i, QString(101, 'x'));
    EXPECT_EQ(d.check(), "nilaichar tidak boleh lebih dari 100 karakter ..!");
}

TEST_F(SetupAllWin, AFailedSaveWritesNothingAndKeepsTheChanges) {
    choose("AO");
    set(0, 3, "DIUBAH");
    w->tambahBaris();
    set(2, 0, "AO5");
    // Another workstation takes the same subgroup meanwhile.
    QSqlDatabase other = TestDb::connection("second");
    Db::exec(other, "INSERT INTO tm_setupall (`groups`, subgroups, nilaichar) VALUES ('AO', 'AO5', 'LAIN')");
    answer({Yes});
    w->btnSimpanClick();
    ASSERT_EQ(Dialogs::Script::shown().back().kind, Dialogs::Kind::Error);
    EXPECT_EQ(valueOf("AO", "AO1"), "KANTOR");  // rolled back with the rest
    EXPECT_TRUE(w->data().pending());
    EXPECT_EQ(w->QRows->rowCount(), 3);
    // Mended, the same changes go through.
    set(2, 0, "AO6");
    answer({Yes});
    w->btnSimpanClick();
    EXPECT_EQ(valueOf("AO", "AO1"), "DIUBAH");
    EXPECT_EQ(count("AO"), 4);
}

TEST_F(SetupAllWin, EnterMovesToTheNextCell) {
    choose("AO");
    w->GridRows->setFocus();
    w->GridRows->setCurrentIndex(w->QRows->index(0, 0));
    settle();
    QTest::keyClick(w->GridRows, Qt::Key_Return);
    settle();
    EXPECT_EQ(w->GridRows->currentIndex().column(), 1);
}

// A listed group once showed only its rows flagged visible: it shows them all.
TEST_F(SetupAllWin, AChosenGroupListsEveryOneOfItsRows) {
    choose("Campur");
    ASSERT_EQ(w->QRows->rowCount(), 2);
    EXPECT_EQ(w->QRows->data(w->QRows->index(0, 3)).toString(), "satu");
    EXPECT_EQ(w->QRows->data(w->QRows->index(1, 3)).toString(), "dua");
}

// Every cell opened and closed with Enter as a clerk walks the grid, one row
// kept and one typed over: the save stores exactly what was loaded or typed
// (cents, a negative value, a date of another year, no date, text with
// quotes, accents and lower case).
TEST_F(SetupAllWin, WalkingTheGridWithEnterKeepsEveryValue) {
    TestDb::runSql("INSERT INTO tm_setupall (`groups`, subgroups, nilainum, nilaitgl, nilaichar, ketnilai, visible) VALUES"
                   " ('Uji', 'baris1', 1234.5678, '2023-03-15', 'Jl. O''Neil \"Baru\" \xC3\xA9', 'ket kecil', 'Y'),"
                   " ('Uji', 'baris2', -0.5, NULL, 'lama', '', 'Y');");
    w->FormShow();
    settle();
    choose("Uji");
    settle();
    ASSERT_EQ(w->QRows->rowCount(), 2);
    w->GridRows->setFocus();
    w->GridRows->setCurrentIndex(w->QRows->index(0, 0));
    settle();
    // Row 1: each cell opened (F2) and left with Enter unchanged.
    for (int c = 0; c < 4; ++c) {
        ASSERT_EQ(w->GridRows->currentIndex(), w->QRows->index(0, c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
    }
    // Row 2: each cell typed over.
    const QStringList typed = {"baris2b", "7,0001", "29/02/24", "baru 'x' "};
    for (int c = 0; c < 4; ++c) {
        ASSERT_EQ(w->GridRows->currentIndex(), w->QRows->index(1, c));
        QTest::keyClicks(QApplication::focusWidget(), typed[c]);
        // A letter no key of the test keyboard has, as a clerk's keyboard sends it.
        if (c == 3) QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                        QString::fromUtf8("\xC3\xB1"), Qt::NoModifier);
        settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
    }
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
    answer({Yes});
    w->btnSimpan->click();
    settle();
    auto row = [&](const QString &s) {
        QSqlQuery q = Db::exec(db(), "SELECT nilainum, nilaitgl, nilaichar, ketnilai FROM tm_setupall "
                                     "WHERE `groups` = 'Uji' AND subgroups = ?", {s});
        EXPECT_TRUE(q.next()) << s.toStdString();
        return std::tuple{Db::money(q.value(0)), q.value(1).toDate(), q.value(2).toString(), q.value(3).toString()};
    };
    EXPECT_EQ(row("baris1"), std::tuple(Currency::fromRaw(12345678), QDate(2023, 3, 15),
                                        QString::fromUtf8("Jl. O'Neil \"Baru\" \xC3\xA9"), QString("ket kecil")));
    EXPECT_EQ(row("baris2b"), std::tuple(Currency::fromRaw(70001), QDate(2024, 2, 29),
                                         QString::fromUtf8("baru 'x' \xC3\xB1"), QString()));
    EXPECT_EQ(count("Uji"), 2);
}

// A value still in its cell's editor when the save is pressed by its key
// (Alt+S, which leaves the focus in the editor) is saved as typed.
TEST_F(SetupAllWin, AValueStillBeingTypedIsSaved) {
    choose("AO");
    settle();
    w->GridRows->setFocus();
    w->GridRows->setCurrentIndex(w->QRows->index(0, 3));
    settle();
    QTest::keyClick(w->GridRows, 'K');  // the first letter opens the editor
    settle();
    QTest::keyClicks(QApplication::focusWidget(), "antor Pusat");
    settle();
    ASSERT_NE(QApplication::focusWidget(), w->GridRows);  // the cell's editor
    answer({Yes});
    w->btnSimpan->click();  // as its shortcut does: the focus stays in the editor
    settle();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Setup All Akan Merubah Konfigurasi Awal Program, Yakin Simpan ..?"}));
    EXPECT_EQ(valueOf("AO", "AO1"), "Kantor Pusat");
}
