// The holiday window: its list per year, save, edit and delete, and the
// refusals of bad input.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include "master/TFMasterHariLibur.h"
#include "platform/DatePicker.h"
#include "platform/Screenshot.h"
#include "platform/SqlRowsModel.h"
#include "support/AppFixture.h"
#include "support/QtPrint.h"

namespace {
// Runs the event loop several times, because handling one event can queue others, such as the
// focus change that follows a key press.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}
}  // namespace

class HariLiburWin : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Three holidays, two of 2026 and one of 2027; the counts in the tests below start from
        // these. The later date of 2026 goes in first, so a list in date order is not simply the
        // order of insertion.
        TestDb::runSql("DELETE FROM tm_harilibur;"
                       "INSERT INTO tm_harilibur VALUES ('2026-12-25', 'Hari Raya Natal', 2026),"
                       " ('2026-08-17', 'Hari Kemerdekaan RI', 2026), ('2027-01-01', 'Tahun Baru', 2027);");
        loginAs("admin", "Administrator", true, QDate(2026, 12, 21));
        utama->show();
        // Focus checks and key presses need an active window. The menu item then opens the form as
        // a user would.
        QApplication::setActiveWindow(utama);
        utama->item("Harilibur1")->trigger();
        // value(0) gives null when no window opened, and the cast gives null for a window of
        // another class, so the one ASSERT covers both. A fatal failure in SetUp keeps the test
        // body from running with a null w.
        w = qobject_cast<TFMasterHariLibur *>(utama->mdiWindows().value(0));
        ASSERT_TRUE(w);
        settle();
    }
    // The condition goes into the statement as it is, so it is written as SQL with its own quotes.
    // The default 1 is true for every row and counts the whole table.
    int count(const QString &where = "1") {
        return Db::scalar(db(), "SELECT COUNT(*) FROM tm_harilibur WHERE " + where).toInt();
    }
    QString ket(const QString &date) {
        return Db::scalar(db(), "SELECT ket_harilibur FROM tm_harilibur WHERE harilibur = ?", {date}).toString();
    }
    TFMasterHariLibur *w = nullptr;
};

TEST_F(HariLiburWin, OpensOnTheWorkingDateWithItsYearListed) {
    EXPECT_EQ(w->windowTitle(), "Master Hari Libur");
    EXPECT_EQ(w->dbTahun->text(), "2026");
    EXPECT_EQ(w->dbHariLibur->date(), QDate(2026, 12, 21));
    EXPECT_EQ(w->dbHariLibur->text(), "21/12/2026");
    ASSERT_EQ(w->QData->rowCount(), 2);
    EXPECT_EQ(w->QData->data(w->QData->index(0, 1)).toString(), "17/08/2026");  // ordered by date
    EXPECT_EQ(w->QData->data(w->QData->index(1, 2)).toString(), "Hari Raya Natal");
    EXPECT_EQ(w->QData->headerData(0, Qt::Horizontal).toString(), "Tahun");
    EXPECT_EQ(w->QData->headerData(1, Qt::Horizontal).toString(), "Tanggal Libur");
    EXPECT_EQ(w->QData->headerData(2, Qt::Horizontal).toString(), "Keterangan");
    EXPECT_EQ(w->lblJumlah->text(), "Jumlah Record : 2");
    EXPECT_TRUE(w->dbHariLibur->hasFocus());
    saveScreenshot(utama, "TFMasterHariLibur");
}

TEST_F(HariLiburWin, SaveNewThenEditTheSameDate) {
    w->dbHariLibur->setDate(QDate(2026, 6, 1));
    // EditKode() fetches the description stored for the date in the picker; 1 June has no row yet,
    // so the field is empty.
    w->EditKode();
    EXPECT_EQ(w->dbKet_HariLibur->text(), "");
    w->dbKet_HariLibur->setText("Hari Lahir Pancasila");
    // The answer is queued before the key press, because the question opens and is answered inside
    // it.
    answer({Yes});
    QTest::keyClick(w->dbKet_HariLibur, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::last(), "Simpan Data Baru..?");
    EXPECT_EQ(ket("2026-06-01"), "Hari Lahir Pancasila");
    EXPECT_EQ(count("harilibur = '2026-06-01' AND tahun = 2026"), 1);
    EXPECT_EQ(w->QData->rowCount(), 3);
    EXPECT_EQ(w->dbKet_HariLibur->text(), "");  // emptied after the save

    // The save empties the description but leaves the date, so this finds the row just written.
    // From here the question is about an edit.
    w->EditKode();
    EXPECT_EQ(w->dbKet_HariLibur->text(), "Hari Lahir Pancasila");
    w->dbKet_HariLibur->setText("Pancasila");
    answer({Yes});
    w->btnSimpanClick();
    EXPECT_EQ(Dialogs::Script::last(), "Simpan Edit Data..?");
    EXPECT_EQ(count("harilibur = '2026-06-01'"), 1);  // no second row
    EXPECT_EQ(ket("2026-06-01"), "Pancasila");
}

TEST_F(HariLiburWin, ADateOfAnotherYearKeepsItsOwnYear) {
    w->dbHariLibur->setDate(QDate(2027, 8, 17));
    // Leaving the date copies its year into the year field; the list still shows 2026 until the
    // save.
    w->dbHariLiburExit();
    EXPECT_EQ(w->dbTahun->text(), "2027");
    EXPECT_EQ(w->QData->rowCount(), 2);  // not reloaded on leaving the date
    w->dbKet_HariLibur->setText("Kemerdekaan");
    answer({Yes});
    w->btnSimpanClick();
    EXPECT_EQ(count("harilibur = '2027-08-17' AND tahun = 2027"), 1);
    EXPECT_EQ(w->QData->rowCount(), 2);  // 2027: New Year and this one
    // Both lists have two rows, so the count alone would not tell 2026 from 2027; the date in the
    // second row does. value() gives the date itself, where data() gives display text such as
    // 17/08/2026.
    EXPECT_EQ(w->QData->value(1, 1).toDate(), QDate(2027, 8, 17));
}

TEST_F(HariLiburWin, NoToTheQuestionStillRefreshesAndEmptiesTheDescription) {
    w->dbHariLibur->setDate(QDate(2026, 1, 2));
    w->dbKet_HariLibur->setText("Cuti bersama");
    answer({No});
    w->btnSimpanClick();
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(w->dbKet_HariLibur->text(), "");
}

TEST_F(HariLiburWin, BadInputIsRefused) {
    struct Bad {
        QString ket, message;
    };
    const QList<Bad> bad = {
        {"", "Pengisian Data Tidak Lengkap* ..!"},
        {"   ", "Pengisian Data Tidak Lengkap* ..!"},
    };
    for (const Bad &b : bad) {
        // Clears the record of dialogs, so texts() below holds this case's message and nothing
        // else. No answer is queued, as the refusal comes before the question.
        Dialogs::Script::clear();
        w->dbHariLibur->setDate(QDate(2026, 5, 5));
        w->dbKet_HariLibur->setText(b.ket);
        w->btnSimpanClick();
        EXPECT_EQ(Dialogs::Script::texts(), QStringList{b.message});
        EXPECT_TRUE(w->dbKet_HariLibur->hasFocus());
    }
    // The picker holds only dates that exist; the rule refuses any other.
    EXPECT_EQ(HariLibur::checkSave(QDate(), "Tidak ada"), "Tanggal Libur tidak valid ..!");
    EXPECT_FALSE(DatePicker::parse("31/02/2026").isValid());
    EXPECT_EQ(count(), 3);
    // 31 characters is one over the limit. The field stops at 30, so the rule is called directly
    // to reach this message.
    EXPECT_EQ(HariLibur::checkSave(QDate(2026, 1, 1), QString(31, 'x')),
              "Keterangan tidak boleh lebih dari 30 karakter ..!");
    EXPECT_EQ(w->dbKet_HariLibur->maxLength(), 30);
    // A year that is no number lists nothing and says so on Enter.
    Dialogs::Script::clear();
    w->dbTahun->setText("");
    w->dbTahunKeyDown();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{"Tahun tidak valid ..!"});
}

TEST_F(HariLiburWin, EnterInTheDateLoadsItsRow) {
    w->dbHariLibur->setFocus();
    w->dbHariLibur->setDate(QDate(2026, 8, 17));
    QApplication::processEvents();
    QTest::keyClick(w->dbHariLibur, Qt::Key_Return);
    settle();
    EXPECT_EQ(w->dbKet_HariLibur->text(), "Hari Kemerdekaan RI");
}

TEST_F(HariLiburWin, EnterInTheYearListsThatYear) {
    w->dbTahun->setText("2027");
    // The date was in 2026, so a different year moves it to 1 January of that year, and the date
    // and the list agree on the year.
    w->dbTahunKeyDown();
    EXPECT_EQ(w->dbHariLibur->date(), QDate(2027, 1, 1));
    ASSERT_EQ(w->QData->rowCount(), 1);
    EXPECT_EQ(w->lblJumlah->text(), "Jumlah Record : 1");
}

TEST_F(HariLiburWin, GridRowIsTakenForEditingOnYes) {
    // Row 1 is 25 December, the second 2026 holiday by date. Selecting it loads nothing; the
    // description stays empty until the question is answered with Yes.
    w->GridList->setCurrentIndex(w->QData->index(1, 0));
    answer({No});
    w->GridListDblClick();
    EXPECT_EQ(Dialogs::Script::last(), "Edit Hari Libur 25/12/2026..?");
    EXPECT_EQ(w->dbKet_HariLibur->text(), "");
    answer({Yes});
    QTest::keyClick(w->GridList, Qt::Key_Return);  // Enter in the grid asks the same
    EXPECT_EQ(w->dbHariLibur->date(), QDate(2026, 12, 25));
    EXPECT_EQ(w->dbKet_HariLibur->text(), "Hari Raya Natal");
    EXPECT_EQ(w->dbTahun->text(), "2026");
}

TEST_F(HariLiburWin, DeleteAsksOkCancel) {
    w->dbHariLibur->setDate(QDate(2026, 12, 25));
    answer({Cancel});
    w->btnHapus->click();
    EXPECT_EQ(Dialogs::Script::last(), "Yakin Hapus Hari Libur '25 Des 2026'..?");
    EXPECT_EQ(count(), 3);
    // Yes also stands for the OK button of this question. Afterwards the table keeps two rows, one
    // of which is in the 2026 list.
    answer({Yes});
    w->btnHapus->click();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(w->QData->rowCount(), 1);
    // A date without a row: the question, then nothing.
    w->dbHariLibur->setDate(QDate(2026, 3, 3));
    answer({Yes});
    w->btnHapus->click();
    EXPECT_EQ(count(), 2);
}

// A holiday typed by its date, walked through with Enter over its
// description and the year, then saved: the holiday keeps its date and
// description (Enter on the year moved the date to 1 January, and the save
// wrote the description there as a new holiday). A year typed anew still
// lists that year from its 1 January; a description typed over is stored.
TEST_F(HariLiburWin, AHolidayKeepsItsDateThroughEnterAndTheSave) {
    TestDb::runSql("UPDATE tm_harilibur SET ket_harilibur = 'Hari \"Raya\" d''Noël' WHERE harilibur = '2026-12-25';");
    // Sends the key to whichever widget has the focus, so the test follows the real Enter path and
    // fails if a step leads elsewhere.
    auto key = [&](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        settle();
    };
    // Ctrl+A selects the old content, so the typed text replaces it.
    auto ketik = [&](const char *text) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
        key(Qt::Key_Return);
    };
    w->dbHariLibur->setFocus();
    // The date is typed without separators: 25122026 is read as 25/12/2026. Enter then loads the
    // row and moves on to the description.
    ketik("25122026");
    ASSERT_EQ(QApplication::focusWidget(), w->dbKet_HariLibur);
    EXPECT_EQ(w->dbKet_HariLibur->text(), "Hari \"Raya\" d'Noël");
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->dbTahun);
    // The year still reads 2026 as loaded, so this Enter must not act like the newly typed year in
    // the last step.
    key(Qt::Key_Return);
    EXPECT_EQ(w->dbHariLibur->date(), QDate(2026, 12, 25));
    answer({Yes});
    key(Qt::Key_F9);
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(ket("2026-12-25"), "Hari \"Raya\" d'Noël");
    EXPECT_EQ(count("harilibur = '2026-01-01'"), 0);

    // Typed over: the description of another date.
    w->dbHariLibur->setFocus();
    ketik("17082026");
    ketik("hut ri 'ke-81'");
    answer({Yes});
    key(Qt::Key_F9);
    EXPECT_EQ(ket("2026-08-17"), "hut ri 'ke-81'");
    EXPECT_EQ(count(), 3);

    // Another year typed: its list, from its 1 January.
    w->dbTahun->setFocus();
    ketik("2027");
    EXPECT_EQ(w->dbHariLibur->date(), QDate(2027, 1, 1));
    EXPECT_EQ(w->QData->rowCount(), 1);
}
