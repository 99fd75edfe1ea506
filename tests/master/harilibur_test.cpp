// The holiday window: its list per year, save, edit and delete, and the
// refusals of bad input.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include "master/TFMasterHariLibur.h"
#include "platform/DateField.h"
#include "platform/Screenshot.h"
#include "platform/SqlRowsModel.h"
#include "support/AppFixture.h"
#include "support/QtPrint.h"

namespace {
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}
}  // namespace

class HariLiburWin : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        TestDb::runSql("DELETE FROM tm_harilibur;"
                       "INSERT INTO tm_harilibur VALUES ('2026-12-25', 'Hari Raya Natal', 2026),"
                       " ('2026-08-17', 'Hari Kemerdekaan RI', 2026), ('2027-01-01', 'Tahun Baru', 2027);");
        loginAs("admin", "Administrator", true, QDate(2026, 12, 21));
        utama->show();
        QApplication::setActiveWindow(utama);
        utama->item("Harilibur1")->trigger();
        w = qobject_cast<TFMasterHariLibur *>(utama->mdiWindows().value(0));
        ASSERT_TRUE(w);
        settle();
    }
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
    EXPECT_EQ(w->dbHariLibur->text(), "21/12/2026");
    ASSERT_EQ(w->QData->rowCount(), 2);
    EXPECT_EQ(w->QData->data(w->QData->index(0, 1)).toString(), "17/08/2026");  // ordered by date
    EXPECT_EQ(w->QData->data(w->QData->index(1, 2)).toString(), "Hari Raya Natal");
    EXPECT_EQ(w->QData->headerData(0, Qt::Horizontal).toString(), "Tahun");
    EXPECT_EQ(w->QData->headerData(1, Qt::Horizontal).toString(), "Tanggal Libur");
    EXPECT_EQ(w->QData->headerData(2, Qt::Horizontal).toString(), "Keterangan");
    EXPECT_EQ(w->lblJumlah->text(), "Jumlah Record : 2");
    EXPECT_TRUE(w->dbHariLibur->edit()->hasFocus());
    saveScreenshot(utama, "TFMasterHariLibur");
}

TEST_F(HariLiburWin, SaveNewThenEditTheSameDate) {
    w->dbHariLibur->setText("01/06/2026");
    w->EditKode();
    EXPECT_EQ(w->dbKet_HariLibur->text(), "");
    w->dbKet_HariLibur->setText("Hari Lahir Pancasila");
    answer({Yes});
    QTest::keyClick(w->dbKet_HariLibur, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::last(), "Simpan Data Baru..?");
    EXPECT_EQ(ket("2026-06-01"), "Hari Lahir Pancasila");
    EXPECT_EQ(count("harilibur = '2026-06-01' AND tahun = 2026"), 1);
    EXPECT_EQ(w->QData->rowCount(), 3);
    EXPECT_EQ(w->dbKet_HariLibur->text(), "");  // emptied after the save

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
    w->dbHariLibur->setText("17/08/27");   // two-digit year
    w->dbHariLiburExit();
    EXPECT_EQ(w->dbTahun->text(), "2027");
    EXPECT_EQ(w->QData->rowCount(), 2);  // not reloaded on leaving the date
    w->dbKet_HariLibur->setText("Kemerdekaan");
    answer({Yes});
    w->btnSimpanClick();
    EXPECT_EQ(count("harilibur = '2027-08-17' AND tahun = 2027"), 1);
    EXPECT_EQ(w->QData->rowCount(), 2);  // 2027: New Year and this one
    EXPECT_EQ(w->QData->value(1, 1).toDate(), QDate(2027, 8, 17));
}

TEST_F(HariLiburWin, NoToTheQuestionStillRefreshesAndEmptiesTheDescription) {
    w->dbHariLibur->setText("02/01/2026");
    w->dbKet_HariLibur->setText("Cuti bersama");
    answer({No});
    w->btnSimpanClick();
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(w->dbKet_HariLibur->text(), "");
}

TEST_F(HariLiburWin, BadInputIsRefused) {
    struct Bad {
        QString date, ket, message;
    };
    const QList<Bad> bad = {
        {"05/05/2026", "", "Pengisian Data Tidak Lengkap* ..!"},
        {"05/05/2026", "   ", "Pengisian Data Tidak Lengkap* ..!"},
        {"31/02/2026", "Tidak ada", "Tanggal Libur tidak valid ..!"},
        {"", "Kosong", "Tanggal Libur tidak valid ..!"},
        {"12/13/2026", "Bulan 13", "Tanggal Libur tidak valid ..!"},
        {"abc", "Huruf", "Tanggal Libur tidak valid ..!"},
    };
    for (const Bad &b : bad) {
        Dialogs::Script::clear();
        w->dbHariLibur->setText(b.date);
        w->dbKet_HariLibur->setText(b.ket);
        w->btnSimpanClick();
        EXPECT_EQ(Dialogs::Script::texts(), QStringList{b.message}) << b.date.toStdString();
    }
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(HariLibur::checkSave(QDate(2026, 1, 1), QString(31, 'x')),
              "Keterangan tidak boleh lebih dari 30 karakter ..!");
    EXPECT_EQ(w->dbKet_HariLibur->maxLength(), 30);
    // A year that is no number lists nothing and says so on Enter.
    Dialogs::Script::clear();
    w->dbTahun->setText("");
    w->dbTahunKeyDown();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{"Tahun tidak valid ..!"});
}

TEST_F(HariLiburWin, TwoDigitYearsPivotAt1950) {
    EXPECT_EQ(DateField::parse("17/08/45"), QDate(2045, 8, 17));
    EXPECT_EQ(DateField::parse("17/08/50"), QDate(1950, 8, 17));
    EXPECT_EQ(DateField::parse("1-2-2026"), QDate(2026, 2, 1));
    EXPECT_FALSE(DateField::parse("29/02/2027").isValid());
    EXPECT_TRUE(DateField::parse("29/02/2028").isValid());
}

TEST_F(HariLiburWin, EnterInTheYearListsThatYear) {
    w->dbTahun->setText("2027");
    w->dbTahunKeyDown();
    EXPECT_EQ(w->dbHariLibur->date(), QDate(2027, 1, 1));
    ASSERT_EQ(w->QData->rowCount(), 1);
    EXPECT_EQ(w->lblJumlah->text(), "Jumlah Record : 1");
}

TEST_F(HariLiburWin, GridRowIsTakenForEditingOnYes) {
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
