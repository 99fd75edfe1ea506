// Validation, its correction, posting and un-posting, through the rules and
// through the windows.
#include <QApplication>
#include <QDateEdit>
#include "platform/DatePicker.h"
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include "ledger/JurnalGridPanel.h"
#include "ledger/JurnalProses.h"
#include "ledger/LedgerTestData.h"
#include "ledger/PostingLock.h"
#include "ledger/TFKoreksiValidasiJurnal.h"
#include "ledger/TFProsesPosting.h"
#include "ledger/TFValidasiJurnal.h"
#include "platform/FilterDialog.h"
#include "platform/Screenshot.h"
#include "support/AppFixture.h"

using namespace LedgerTestData;

namespace {
// Tanggal (or "0") | Status_Val | Pst of the voucher's lines, one per line.
std::string keadaan(QSqlDatabase db, const char *bukti) {
    // Gives, for example, "2026-04-09|1|0 2026-04-09|1|0" for a validated, unposted voucher of two
    // lines and "0|0|0 0|0|0" for one not yet validated. The order by Row_id keeps the text
    // stable; an unknown voucher gives an empty string.
    QSqlQuery q = Db::exec(db, "SELECT CAST(Tanggal AS CHAR), Status_Val, Pst, Status_Replikasi FROM tjurnal"
                               " WHERE No_bukti = ? ORDER BY Row_id", {QString::fromLatin1(bukti)});
    std::string out;
    while (q.next()) {
        if (!out.empty()) out += ' ';
        out += (q.value(0).toString() == "0000-00-00" ? std::string("0") : q.value(0).toString().toStdString()) + '|' +
               q.value(1).toString().toStdString() + '|' + q.value(2).toString().toStdString();
    }
    return out;
}
}  // namespace

// The rules in JurnalProses and the windows built on them are tested on the same four vouchers. A
// voucher moves from undated to validated (Tanggal and Status_Val set) to posted (Pst 1);
// correction and un-posting each take one step back.
class JurnalProsesTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        konfigurasi();
        sandi();
        TestDb::clear({"tjurnal", "mperkiraan"});
        // The main window has to be shown, because the tests send keys and follow the focus
        // through the windows opened in it.
        utama->resize(1100, 700);
        utama->show();
        // The third argument makes the user a superuser, who may un-post. The working date of 10
        // April is the date the windows open on, so at first they list S3 only.
        loginAs("spv", "Supervisor", true, QDate(2026, 4, 10));
        // Two generated vouchers of 9 April (the second with two descriptions),
        // one of 10 April, a manual voucher of 8 April.
        auto jk = [&](const char *bukti, int row, QDate tv, const char *kode, const char *d, const char *k,
                      const char *ket, const char *norek) {
            // Tanggal, Status_Val and Pst are not set here, which leaves the line as the journal
            // writer leaves it: waiting for validation.
            tulis(db(), {.jns = "JK", .noBukti = bukti, .rowId = row, .tglValidasi = tv, .kodePerk = kode, .debet = d,
                         .kredit = k, .sandi = "01", .norekSimp = norek, .keterangan = ket});
        };
        jk("S1", 1, QDate(2026, 4, 9), "11001", "100", "0", "Setoran tunai Tabungan 010.00001 a.n Ani", "010.00001");
        jk("S1", 2, QDate(2026, 4, 9), "21001", "0", "100", "Setoran tunai Tabungan 010.00001 a.n Ani", "010.00001");
        // The two lines differ in description, so S2 appears as two entries in the validation and
        // correction lists but as one in the posting list.
        jk("S2", 1, QDate(2026, 4, 9), "11001", "50", "0", "Setoran A", "010.00002");
        jk("S2", 2, QDate(2026, 4, 9), "21001", "0", "50", "Setoran B", "010.00002");
        jk("S3", 1, QDate(2026, 4, 10), "11001", "70", "0", "Setoran C", "010.00003");
        jk("S3", 2, QDate(2026, 4, 10), "21001", "0", "70", "Setoran C", "010.00003");
        // A manual voucher is dated and validated from the start. It never shows up for validation
        // and can be posted at once.
        tulis(db(), {.tanggal = QDate(2026, 4, 8), .noBukti = "JU1", .tglValidasi = QDate(2026, 4, 8),
                     .kodePerk = "52002", .debet = "5", .statusVal = "1"});
        tulis(db(), {.tanggal = QDate(2026, 4, 8), .noBukti = "JU1", .rowId = 2, .tglValidasi = QDate(2026, 4, 8),
                     .kodePerk = "11001", .kredit = "5", .statusVal = "1"});
    }
    void TearDown() override {
        tutupJendela(utama);
        AppFixture::TearDown();
    }
    QSqlDatabase d() { return db(); }
};

TEST_F(JurnalProsesTest, ValidationListsDistinctEntriesOfTheRange) {
    // Both ends of the range count, so the same date twice means that one day. S3, a day later,
    // stays out.
    auto list = JurnalProses::daftarValidasi(d(), QDate(2026, 4, 9), QDate(2026, 4, 9));
    ASSERT_EQ(list.size(), 3);   // S1 once, S2 twice (two descriptions)
    EXPECT_EQ(list[0].noBukti, "S1");
    EXPECT_FALSE(list[0].tanggal.isValid());
    EXPECT_EQ(list[0].tglValidasi, QDate(2026, 4, 9));
    EXPECT_FALSE(list[0].ticked);
    EXPECT_EQ(list[1].noBukti, "S2");
    EXPECT_EQ(list[2].noBukti, "S2");
    // The lines are found by validation date and voucher number, not by description, so either
    // entry of S2 brings both lines and the totals balance at 50.
    auto lines = JurnalProses::barisValidasi(d(), QDate(2026, 4, 9), "S2");
    ASSERT_EQ(lines.baris.size(), 2);
    EXPECT_EQ(lines.jumlahDebet.toSql(), "50");
    EXPECT_EQ(lines.jumlahKredit.toSql(), "50");
}

TEST_F(JurnalProsesTest, ValidationThenCorrectionThenValidation) {
    auto list = JurnalProses::daftarValidasi(d(), QDate(2026, 4, 9), QDate(2026, 4, 10));
    for (auto &v : list) v.ticked = v.noBukti == "S2" && v.keterangan == "Setoran B";   // one entry of S2
    // The result counts journal lines, not entries. One ticked entry validates the whole voucher,
    // so both lines of S2 change although only "Setoran B" was ticked; half a voucher would not
    // balance.
    EXPECT_EQ(JurnalProses::validasi(d(), list), 2);
    EXPECT_EQ(keadaan(d(), "S2"), "2026-04-09|1|0 2026-04-09|1|0");
    EXPECT_EQ(keadaan(d(), "S1"), "0|0|0 0|0|0");
    EXPECT_EQ(JurnalProses::daftarValidasi(d(), QDate(2026, 4, 9), QDate(2026, 4, 10)).size(), 2);   // S1, S3

    // Correction: all start ticked; the unticked go back.
    auto koreksi = JurnalProses::daftarKoreksi(d(), QDate(2026, 4, 9));
    ASSERT_EQ(koreksi.size(), 2);
    EXPECT_TRUE(koreksi[0].ticked);
    EXPECT_EQ(JurnalProses::koreksi(d(), koreksi), 0);   // all ticked: nothing changes
    // Again one entry speaks for the voucher: the second entry of S2 is still ticked, yet both
    // lines go back.
    koreksi[0].ticked = false;
    EXPECT_EQ(JurnalProses::koreksi(d(), koreksi), 2);
    EXPECT_EQ(keadaan(d(), "S2"), "0|0|0 0|0|0");
    // Correction clears Tanggal and Status_Val but keeps Tgl_validasi. Without that date the
    // voucher could not be found again for a new validation.
    EXPECT_EQ(Db::scalar(d(), "SELECT COUNT(*) FROM tjurnal WHERE No_bukti = 'S2' AND Tgl_validasi = '2026-04-09'").toInt(), 2);

    // And validated again.
    list = JurnalProses::daftarValidasi(d(), QDate(2026, 4, 9), QDate(2026, 4, 9));
    for (auto &v : list) v.ticked = true;
    JurnalProses::validasi(d(), list);
    // Tanggal is taken from Tgl_validasi: the vouchers get 9 April although the working date is 10
    // April.
    EXPECT_EQ(keadaan(d(), "S1"), "2026-04-09|1|0 2026-04-09|1|0");
    EXPECT_EQ(keadaan(d(), "S2"), "2026-04-09|1|0 2026-04-09|1|0");
    EXPECT_TRUE(JurnalProses::daftarValidasi(d(), QDate(2026, 4, 9), QDate(2026, 4, 9)).isEmpty());
    // Validation marks the rows for replication.
    EXPECT_EQ(Db::scalar(d(), "SELECT COUNT(*) FROM tjurnal WHERE No_bukti = 'S1' AND Status_Replikasi = '0'").toInt(), 2);
}

TEST_F(JurnalProsesTest, PostingListsValidatedVouchersOnly) {
    auto list = JurnalProses::daftarPosting(d(), QDate(2026, 4, 1), QDate(2026, 4, 30));
    ASSERT_EQ(list.size(), 1);   // the manual voucher; the generated ones are undated
    EXPECT_EQ(list[0].noBukti, "JU1");
    auto v = JurnalProses::daftarValidasi(d(), QDate(2026, 4, 9), QDate(2026, 4, 10));
    for (auto &x : v) x.ticked = true;
    JurnalProses::validasi(d(), v);
    list = JurnalProses::daftarPosting(d(), QDate(2026, 4, 9), QDate(2026, 4, 30));
    // One entry for each voucher here: S2 counts once despite its two descriptions.
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].noBukti, "S1");
    EXPECT_EQ(list[0].norekSimp, "010.00001");
    EXPECT_EQ(list[2].noBukti, "S3");
}

TEST_F(JurnalProsesTest, APostedVoucherCannotBeCorrectedAndUnPostingReopensIt) {
    auto v = JurnalProses::daftarValidasi(d(), QDate(2026, 4, 9), QDate(2026, 4, 10));
    for (auto &x : v) x.ticked = true;
    JurnalProses::validasi(d(), v);
    auto list = JurnalProses::daftarPosting(d(), QDate(2026, 4, 9), QDate(2026, 4, 9));
    ASSERT_EQ(list.size(), 2);
    // posting() works on exactly the list it is given and looks at no ticks, so what is taken out
    // of the list stays unposted.
    list.removeAt(1);   // S2 narrowed out: not posted
    EXPECT_EQ(JurnalProses::posting(d(), list), 2);
    EXPECT_EQ(keadaan(d(), "S1"), "2026-04-09|1|1 2026-04-09|1|1");
    EXPECT_EQ(keadaan(d(), "S2"), "2026-04-09|1|0 2026-04-09|1|0");
    EXPECT_EQ(JurnalProses::posting(d(), list), 0);   // twice changes nothing

    // Not listed for correction; a forced correction leaves it alone.
    auto koreksi = JurnalProses::daftarKoreksi(d(), QDate(2026, 4, 9));
    // Both entries belong to S2; S1 has left the list because it is posted.
    ASSERT_EQ(koreksi.size(), 2);
    EXPECT_EQ(koreksi[0].noBukti, "S2");
    // Built by hand, as a list read before the posting could still hold it. koreksi() has to check
    // the posting mark in the table itself and not rely on the list.
    JurnalVoucher s1;
    s1.tglValidasi = QDate(2026, 4, 9);
    s1.noBukti = "S1";
    EXPECT_EQ(JurnalProses::koreksi(d(), {s1}), 0);
    EXPECT_EQ(keadaan(d(), "S1"), "2026-04-09|1|1 2026-04-09|1|1");

    // Un-posting the range opens it again.
    EXPECT_EQ(JurnalProses::unPosting(d(), QDate(2026, 4, 9), QDate(2026, 4, 9)), 2);
    EXPECT_EQ(keadaan(d(), "S1"), "2026-04-09|1|0 2026-04-09|1|0");
    // S1 once and S2 twice make three entries for correction; the same two vouchers make two for
    // posting.
    EXPECT_EQ(JurnalProses::daftarKoreksi(d(), QDate(2026, 4, 9)).size(), 3);
    EXPECT_EQ(JurnalProses::daftarPosting(d(), QDate(2026, 4, 9), QDate(2026, 4, 9)).size(), 2);
}

TEST_F(JurnalProsesTest, PostingLocksTheBusinessesAndUnPostingFreesThem) {
    // Month-end closing lines of March for a savings account, a deposit's
    // interest booking and a loan instalment, validated and posted.
    tulis(d(), {.jns = "JK", .noBukti = "SB0326", .tglValidasi = QDate(2026, 3, 31), .kodePerk = "51001",
                .debet = "3", .sandi = "10", .norekSimp = "010.00001"});
    tulis(d(), {.jns = "JK", .noBukti = "DB0326", .tglValidasi = QDate(2026, 3, 25), .kodePerk = "51002",
                .debet = "4", .sandi = "21", .norekDep = "0201.00001"});
    tulis(d(), {.jns = "JK", .noBukti = "P1", .tglValidasi = QDate(2026, 3, 20), .kodePerk = "11001", .debet = "9",
                .sandi = "31", .norekPinj = "0301.00001"});
    // Asks the lock anew at each call, in pairs: a date inside the locked period, then one just
    // outside it, for savings, deposits and loans in that order.
    auto blocked = [&] {
        return std::array<bool, 6>{
            !PostingLock::tabungan(d(), "010.00001", QDate(2026, 3, 15)).isEmpty(),
            !PostingLock::tabungan(d(), "010.00001", QDate(2026, 4, 1)).isEmpty(),
            !PostingLock::simpBerjangka(d(), "0201.00001", QDate(2026, 3, 2)).isEmpty(),
            !PostingLock::simpBerjangka(d(), "0201.00001", QDate(2026, 4, 2)).isEmpty(),
            !PostingLock::pinjaman(d(), "0301.00001", "31", QDate(2026, 3, 20)).isEmpty(),
            !PostingLock::pinjaman(d(), "0301.00001", "31", QDate(2026, 3, 21)).isEmpty()};
    };
    EXPECT_EQ(blocked(), (std::array<bool, 6>{false, false, false, false, false, false}));   // not yet posted
    auto v = JurnalProses::daftarValidasi(d(), QDate(2026, 3, 1), QDate(2026, 3, 31));
    for (auto &x : v) x.ticked = true;
    JurnalProses::validasi(d(), v);
    // Validation alone locks nothing; the lock starts with the posting. The range ends on 31
    // March, so the April vouchers of the fixture are not touched.
    JurnalProses::posting(d(), JurnalProses::daftarPosting(d(), QDate(2026, 3, 1), QDate(2026, 3, 31)));
    // The closing line of 31 March blocks 15 March and the booking of 25 March blocks 2 March, as
    // both cover their month. The instalment of 20 March blocks that day only.
    EXPECT_EQ(blocked(), (std::array<bool, 6>{true, false, true, false, true, false}));
    JurnalProses::unPosting(d(), QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(blocked(), (std::array<bool, 6>{false, false, false, false, false, false}));
}

TEST_F(JurnalProsesTest, ValidationWindowTicksAllAndValidatesTheShownVouchers) {
    auto *w = utama->BuatForm<TFValidasiJurnal>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Validasi Jurnal");
    EXPECT_EQ(w->dbTanggal->date(), QDate(2026, 4, 10));
    EXPECT_EQ(w->panel->voucherCount(), 1);   // opened on the working date: S3
    w->dbTanggal->setDate(QDate(2026, 4, 9));
    w->btnDisplay->click();
    // Only the first date was changed, so the range is 9 to 10 April: S1, S2 twice and S3.
    ASSERT_EQ(w->panel->voucherCount(), 4);
    EXPECT_EQ(w->panel->detilModel()->rowCount(), 0);
    // The key goes to the grid, not to the button, so the window must answer to F8 while the grid
    // has the focus. The caption then names what the next press will do.
    QTest::keyClick(w->panel->gridMaster, Qt::Key_F8);
    EXPECT_EQ(w->btnPilih->text(), "F8 - Tidak Semua");
    EXPECT_TRUE(w->panel->isTicked(0) && w->panel->isTicked(3));
    // Ticking all also shows the lines of the current voucher, here S1 with its total of 100.
    EXPECT_EQ(w->panel->detilModel()->rowCount(), 2);
    EXPECT_EQ(w->panel->lblJumlahDebet->text(), "100,00");
    saveScreenshot(utama, "validasi-jurnal");
    w->btnPilihClick();
    EXPECT_EQ(w->btnPilih->text(), "F8 - Validasi Semua");
    EXPECT_FALSE(w->panel->isTicked(0));
    EXPECT_EQ(w->panel->detilModel()->rowCount(), 0);
    EXPECT_EQ(w->panel->lblJumlahDebet->text(), "0,00");
    // The space bar on S3 shows its lines and ticks nothing; a click on its
    // tick box ticks it.
    int s3 = -1;
    // The row is looked up by the voucher number in column 3, so the test does not depend on the
    // order of the list. If S3 is missing, s3 stays -1 and the assertion stops the test before a
    // bad index is used.
    for (int r = 0; r < w->panel->voucherCount(); ++r)
        if (w->panel->text(r, 3) == "S3") s3 = r;
    ASSERT_GE(s3, 0);
    // Column 1 is made current, not the tick box in column 0.
    w->panel->gridMaster->setCurrentIndex(w->panel->masterModel()->index(s3, 1));
    QTest::keyClick(w->panel->gridMaster, Qt::Key_Space);
    EXPECT_FALSE(w->panel->isTicked(s3));
    EXPECT_EQ(w->panel->lblJumlahKredit->text(), "70,00");
    // Setting the check state through the model stands in for the mouse click on the box.
    EXPECT_TRUE(w->panel->masterModel()->setData(w->panel->masterModel()->index(s3, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(w->panel->isTicked(s3));
    EXPECT_EQ(w->panel->masterModel()->index(s3, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // F9 validates the ticked entries only and reads the list again: of the four entries S3 goes
    // and three remain.
    QTest::keyClick(w->panel->gridMaster, Qt::Key_F9);
    EXPECT_EQ(keadaan(d(), "S3"), "2026-04-10|1|0 2026-04-10|1|0");
    EXPECT_EQ(keadaan(d(), "S1"), "0|0|0 0|0|0");
    EXPECT_EQ(w->panel->voucherCount(), 3);
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());   // no question, no report
}

// Enter walked from the dates onto "Display" and stopped there: the button
// beside the fields answered to a click only, so a clerk at the keyboard never
// saw the list of the dates typed.
TEST_F(JurnalProsesTest, EnterThroughTheDatesPressesDisplay) {
    auto *w = utama->BuatForm<TFValidasiJurnal>();
    ASSERT_TRUE(w);
    w->activateWindow();
    QApplication::processEvents();
    // Has to be asked again each time, since every Enter may move the focus.
    auto fokus = [] { return QApplication::focusWidget(); };
    // Types the digits of a date without separators, day first, so 09042026 is 9 April 2026. The
    // events are processed after Enter so that the focus has moved before the next check.
    auto ketik = [&](const char *tanggal) {
        QTest::keyClicks(fokus(), QString::fromLatin1(tanggal));
        QTest::keyClick(fokus(), Qt::Key_Return);
        QApplication::processEvents();
    };
    // The focus is on a widget inside the date field, not on the field itself, hence the test for
    // an ancestor.
    ASSERT_TRUE(fokus() && w->dbTanggal->isAncestorOf(fokus()));
    ketik("09042026");
    ASSERT_TRUE(fokus() && w->dbTanggal1->isAncestorOf(fokus()));
    ketik("09042026");
    // Enter on the last date only reaches the button; it takes one more Enter to press it.
    ASSERT_EQ(fokus(), w->btnDisplay);
    QTest::keyClick(fokus(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w->dbTanggal->date(), QDate(2026, 4, 9));
    EXPECT_EQ(w->panel->voucherCount(), 3);
    // After the list is read the focus goes on to the grid, so the function keys and arrows can be
    // used without the mouse.
    EXPECT_EQ(fokus(), w->panel->gridMaster);

    // The same in the posting window.
    auto *p = utama->BuatForm<TFProsesPosting>();
    ASSERT_TRUE(p);
    p->activateWindow();
    QApplication::processEvents();
    // The dates are left as they are here; two Enters lead through both fields to the button.
    p->dbTanggal->setFocus();
    QTest::keyClick(fokus(), Qt::Key_Return);
    QApplication::processEvents();
    QTest::keyClick(fokus(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(fokus(), p->btnDisplay);
    QTest::keyClick(fokus(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(fokus(), p->panel->gridMaster);
}

TEST_F(JurnalProsesTest, ValidationActsOnlyOnTheFilteredVouchers) {
    auto *w = utama->BuatForm<TFValidasiJurnal>();
    w->dbTanggal->setDate(QDate(2026, 4, 9));
    w->btnDisplayClick();
    // The handler is set before the click because the filter dialog is modal: the click does not
    // return until the dialog is closed.
    onModal([](QDialog *dlg) {
        // This window's filter names the field NO_BUKTI, while the posting window calls it "NO
        // BUKTI"; the name has to match the window's own.
        qobject_cast<FilterDialog *>(dlg)->setValue("NO_BUKTI", "S2");
        return int(QDialog::Accepted);
    });
    w->btnFilterClick();
    EXPECT_EQ(w->panel->voucherCount(), 2);
    w->btnPilihClick();   // ticks the two shown entries only
    // S1 and S3 lie in the date range but are hidden by the filter, so they were neither ticked
    // nor validated.
    w->btnValidasiClick();
    EXPECT_EQ(keadaan(d(), "S2"), "2026-04-09|1|0 2026-04-09|1|0");
    EXPECT_EQ(keadaan(d(), "S1"), "0|0|0 0|0|0");
    EXPECT_EQ(keadaan(d(), "S3"), "0|0|0 0|0|0");
}

TEST_F(JurnalProsesTest, CorrectionWindowCorrectsTheUnticked) {
    auto v = JurnalProses::daftarValidasi(d(), QDate(2026, 4, 9), QDate(2026, 4, 10));
    for (auto &x : v) x.ticked = true;
    JurnalProses::validasi(d(), v);
    auto *w = utama->BuatForm<TFKoreksiValidasiJurnal>();
    EXPECT_EQ(w->windowTitle(), "Koreksi Validasi Jurnal");
    EXPECT_EQ(w->panel->voucherCount(), 1);   // S3 on the working date
    w->dbTanggal->setDate(QDate(2026, 4, 9));
    w->dbTanggal->setFocus();
    // Enter in the date field reads the list without a Display button: S1 once and S2 twice for 9
    // April.
    QTest::keyClick(w->dbTanggal, Qt::Key_Return);
    ASSERT_EQ(w->panel->voucherCount(), 3);
    EXPECT_TRUE(w->panel->isTicked(0));
    // The list opens with all ticked, so the first press unticks all. The caption shown then is
    // the one the validation window shows after ticking all.
    w->btnPilihClick();
    EXPECT_EQ(w->btnPilih->text(), "F8 - Tidak Semua");
    EXPECT_FALSE(w->panel->isTicked(2));
    w->panel->setTicked(0, true);   // keep S1
    saveScreenshot(utama, "koreksi-validasi-jurnal");
    // Here the button acts on what is not ticked: both entries of S2 go back, and S1 alone is left
    // in the list.
    w->btnValidasi->click();
    EXPECT_EQ(keadaan(d(), "S1"), "2026-04-09|1|0 2026-04-09|1|0");
    EXPECT_EQ(keadaan(d(), "S2"), "0|0|0 0|0|0");
    EXPECT_EQ(w->panel->voucherCount(), 1);
}

TEST_F(JurnalProsesTest, PostingWindowPostsAndTheSuperuserUnPosts) {
    auto v = JurnalProses::daftarValidasi(d(), QDate(2026, 4, 9), QDate(2026, 4, 10));
    for (auto &x : v) x.ticked = true;
    JurnalProses::validasi(d(), v);
    auto *w = utama->BuatForm<TFProsesPosting>();
    EXPECT_EQ(w->windowTitle(), "Proses Posting");
    EXPECT_TRUE(w->btnUnPosting->isVisibleTo(w));
    w->dbTanggal->setDate(QDate(2026, 4, 9));
    w->btnDisplay->click();
    ASSERT_EQ(w->panel->voucherCount(), 3);
    EXPECT_EQ(w->panel->detilModel()->rowCount(), 2);   // lines of the current voucher
    saveScreenshot(utama, "proses-posting");
    // Narrowed by the filter to the vouchers of two accounts: only those post.
    onModal([](QDialog *dlg) {
        auto *f = qobject_cast<FilterDialog *>(dlg);
        EXPECT_TRUE(f);
        if (!f) return int(QDialog::Rejected);
        f->setValue("NOREK SIMP", "010.0000%");
        f->setValue("NO BUKTI", "S2");
        // One matching condition is enough now. The account pattern fits 010.00001 to 010.00003,
        // so all three vouchers stay, where both conditions together would leave S2 alone.
        f->setMatchAll(false);
        return int(QDialog::Accepted);
    });
    w->btnFilter->click();
    EXPECT_EQ(w->panel->voucherCount(), 3);
    onModal([](QDialog *dlg) {
        auto *f = qobject_cast<FilterDialog *>(dlg);
        // Drops the conditions of the first filter, so only the two set below count; joined by
        // "and" they fit S3 alone.
        f->clearValues();
        f->setMatchAll(true);
        f->setValue("NO BUKTI", "S%");
        f->setValue("KETERANGAN", "Setoran C");
        return int(QDialog::Accepted);
    });
    w->btnFilter->click();
    ASSERT_EQ(w->panel->voucherCount(), 1);
    // There are no ticks in this window: posting takes what the filter leaves visible.
    QTest::keyClick(w->panel->gridMaster, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::last(), "Proses Posting sudah selesai");
    EXPECT_EQ(keadaan(d(), "S3"), "2026-04-10|1|1 2026-04-10|1|1");
    EXPECT_EQ(keadaan(d(), "S2"), "2026-04-09|1|0 2026-04-09|1|0");
    EXPECT_EQ(w->panel->voucherCount(), 2);   // read again, unfiltered
    EXPECT_EQ(w->panel->voucherCount(), 2);
    // With the filter gone this posts the remaining S1 and S2, and the list runs empty.
    w->btnPostingClick();
    EXPECT_TRUE(w->panel->voucherCount() == 0);
    // Un-posting follows the two dates. Ending on 9 April it reopens S1 and S2 and leaves S3,
    // dated the 10th, posted.
    w->dbTanggal1->setDate(QDate(2026, 4, 9));
    w->btnUnPosting->click();
    EXPECT_EQ(Dialogs::Script::last(), "Proses UnPosting sudah selesai");
    EXPECT_EQ(keadaan(d(), "S1"), "2026-04-09|1|0 2026-04-09|1|0");
    EXPECT_EQ(keadaan(d(), "S3"), "2026-04-10|1|1 2026-04-10|1|1");
    EXPECT_EQ(w->panel->voucherCount(), 2);
}

TEST_F(JurnalProsesTest, AClerkPostsUpToTheWorkingDateAndCannotUnPost) {
    // Replaces the superuser of the fixture by an ordinary user whose working date is a day
    // earlier.
    loginAs("kasir", "Kasir", false, QDate(2026, 4, 9));
    auto v = JurnalProses::daftarValidasi(d(), QDate(2026, 4, 9), QDate(2026, 4, 10));
    // S3 is validated as well, so only its date can keep it out of the list below.
    for (auto &x : v) x.ticked = true;
    JurnalProses::validasi(d(), v);
    auto *w = utama->BuatForm<TFProsesPosting>();
    EXPECT_FALSE(w->btnUnPosting->isVisibleTo(w));
    EXPECT_FALSE(w->dbTanggal1->isVisibleTo(w));
    w->dbTanggal->setDate(QDate(2026, 4, 1));
    w->dbTanggal1->setDate(QDate(2026, 4, 30));   // hidden: not used
    w->btnDisplay->click();
    EXPECT_EQ(w->panel->voucherCount(), 3);   // JU1, S1, S2 (S3 is dated after the working date)
    w->btnPostingClick();
    EXPECT_EQ(keadaan(d(), "S3"), "2026-04-10|1|0 2026-04-10|1|0");
    EXPECT_EQ(keadaan(d(), "JU1"), "2026-04-08|1|1 2026-04-08|1|1");
    // The button is hidden, so its handler is called directly: the refusal has to come from the
    // handler and not merely from the missing button.
    w->btnUnPostingClick();   // refused: not a superuser
    EXPECT_EQ(keadaan(d(), "JU1"), "2026-04-08|1|1 2026-04-08|1|1");
}

TEST_F(JurnalProsesTest, WindowsAreOnTheMenu) {
    // The windows are looked up by the names of their menu items; a failure prints the item that
    // has none.
    for (const char *item : {"ValidasiJurnal1", "KoreksiValidasiJurnal1", "PostingHarian1"})
        EXPECT_TRUE(utama->hasWindow(QString::fromLatin1(item))) << item;
}
