// The journal listing: which vouchers each category lists (never the
// unvalidated lines), the lines under each voucher on paper, and the
// balance verdict of the listed vouchers (an unbalanced voucher prints
// "[ Tidak Balance ]"; the filtered list prints only what is shown), and the
// sums under the lines of the voucher shown.
#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QTest>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include "statements/JurnalDaftarPanel.h"
#include "ledger/LedgerTestData.h"
#include "platform/DatePicker.h"
#include "platform/Screenshot.h"
#include "platform/report/Preview.h"
#include "statements/JurnalFilter.h"
#include "statements/TFPrintJurnalFilter.h"
#include "support/AppFixture.h"

using namespace LedgerTestData;

// Sets up one voucher of each kind: B1 balanced and posted, B2 balanced but unposted, B3 with a
// debit side only, and G1 without a journal date. Together the first three give 1725.5 debit
// against 1650.5 credit, apart by the 75 of B3.
class JurnalFilterTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        konfigurasi();
        TestDb::runSql("UPDATE mkonfigurasi SET JbtJurnal = 'Manajer', NmJurnal = 'Sri Wahyuni';");
        TestDb::clear({"tjurnal", "mperkiraan"});
        const QDate d1(2026, 3, 5), d2(2026, 3, 6);
        tulis(db(), {.tanggal = d1, .noBukti = "B1", .rowId = 1, .kodePerk = "11001", .debet = "400", .pst = 1,
                     .keterangan = "Setoran modal"});
        tulis(db(), {.tanggal = d1, .noBukti = "B1", .rowId = 2, .kodePerk = "31001", .kredit = "400", .pst = 1,
                     .keterangan = "Setoran modal"});
        tulis(db(), {.tanggal = d2, .noBukti = "B2", .rowId = 1, .kodePerk = "13001", .debet = "1250.5",
                     .sandi = "30", .norekPinj = "01001.00001", .keterangan = "Realisasi pinjaman"});
        tulis(db(), {.tanggal = d2, .noBukti = "B2", .rowId = 2, .kodePerk = "11001", .kredit = "1250.5",
                     .sandi = "30", .norekPinj = "01001.00001", .keterangan = "Realisasi pinjaman"});
        // An unbalanced voucher, and a generated line not yet validated.
        tulis(db(), {.tanggal = d2, .noBukti = "B3", .rowId = 1, .kodePerk = "51001", .debet = "75",
                     .keterangan = "Biaya listrik"});
        // Its validation date falls inside every range the tests use, so only the missing journal
        // date keeps it out; a listing that went by the other date would add 999 to the debits.
        tulis(db(), {.tanggal = QDate(), .noBukti = "G1", .rowId = 1, .tglValidasi = d2, .kodePerk = "11001",
                     .debet = "999"});
        // The account names are written onto the journal lines themselves, since the chart was
        // emptied above and could not supply them; the printed lines are expected to show these
        // names.
        Db::exec(db(), "UPDATE tjurnal SET Nama_perk = CASE Kode_perk WHEN '11001' THEN 'KAS BESAR'"
                       " WHEN '31001' THEN 'SIMPANAN POKOK' WHEN '13001' THEN 'PINJAMAN REGULER'"
                       " ELSE 'BIAYA LISTRIK' END");
        utama->resize(1100, 700);
        utama->show();
        loginAs("admin", "Admin", true, QDate(2026, 3, 31));
        utama->NamaPerusahaan = QStringLiteral("KOPERASI SEJAHTERA");
        utama->AlamatKantor = QStringLiteral("Jl. Merdeka 10");
        utama->KotaTdTgn = QStringLiteral("Bandung");
    }
    void TearDown() override {
        tutupJendela(utama);
        AppFixture::TearDown();
    }
    // Opens the listing through its menu item and sets March, which covers both voucher days. It
    // does not press "Display", so the list is still empty when the caller gets the window.
    TFPrintJurnalFilter *buka() {
        utama->item("LaporanJurnal1")->trigger();
        if (!utama->mdiArea()->activeSubWindow()) return nullptr;
        auto *w = qobject_cast<TFPrintJurnalFilter *>(utama->mdiArea()->activeSubWindow()->widget());
        EXPECT_TRUE(w);
        w->dbTanggal->setDate(QDate(2026, 3, 1));
        w->dbTanggal1->setDate(QDate(2026, 3, 31));
        return w;
    }
    rpt::Document cetak(TFPrintJurnalFilter *w) {
        rpt::Document doc;
        // Queued before the click, because the click returns only after the preview has closed;
        // the pages are copied out while the preview still exists.
        onModal([&](QDialog *d) {
            auto *p = qobject_cast<rpt::PreviewDialog *>(d);
            EXPECT_TRUE(p);
            if (p) doc = p->document();
            return int(QDialog::Accepted);
        });
        w->btnCetak->click();
        // Proves that the preview did open; otherwise the answer would still be waiting and the
        // caller would get an empty document.
        EXPECT_TRUE(modalQueue.empty());
        EXPECT_TRUE(w->btnCetak->isEnabled());
        return doc;
    }
};

TEST_F(JurnalFilterTest, EachCategoryListsItsVouchersAndNeverTheUnvalidatedLines) {
    using K = JurnalFilter::Kategori;
    struct Case {
        K kategori;
        QStringList bukti;
        const char *debet, *kredit;
    } cases[] = {{K::Seluruh, {"B1", "B2", "B3"}, "1725.5", "1650.5"},
                 {K::SudahDiposting, {"B1"}, "400", "400"},
                 {K::BelumDiposting, {"B2", "B3"}, "1325.5", "1250.5"}};
    // The sums separate the categories as well as the voucher numbers do: posted 400 and unposted
    // 1325.5 make up the 1725.5 of all debits.
    for (const Case &c : cases) {
        SCOPED_TRACE(JurnalFilter::teksKategori(c.kategori).toStdString());
        auto list = JurnalFilter::daftar(db(), QDate(2026, 3, 1), QDate(2026, 3, 31), c.kategori);
        QStringList bukti;
        for (const auto &v : list) bukti << v.noBukti;
        EXPECT_EQ(bukti, c.bukti);
        auto j = JurnalFilter::jumlah(list);
        EXPECT_EQ(j.debet, *Currency::parse(c.debet));
        EXPECT_EQ(j.kredit, *Currency::parse(c.kredit));
    }
    // Both ends of the range count, so a single day as start and end finds B2 and B3 of 6 March
    // and leaves out B1 of the day before.
    auto one = JurnalFilter::daftar(db(), QDate(2026, 3, 6), QDate(2026, 3, 6), K::Seluruh);
    ASSERT_EQ(one.size(), 2);
    // The voucher row takes the loan account and transaction code from its lines, and its debit is
    // the sum of one side, not of both lines.
    EXPECT_EQ(one[0].norekPinj, "01001.00001");
    EXPECT_EQ(one[0].sandiTransId, "30");
    EXPECT_EQ(one[0].debet, *Currency::parse("1250.5"));
}

TEST_F(JurnalFilterTest, PrintListsEachVoucherWithItsLinesAndSaysItDoesNotBalance) {
    TFPrintJurnalFilter *w = buka();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Jurnal");
    EXPECT_EQ(w->dbKategori->currentText(), "Seluruh");
    w->btnOKClick();
    EXPECT_EQ(w->panel->voucherCount(), 3);
    EXPECT_EQ(w->panel->detilModel()->rowCount(), 2);   // the first voucher's lines
    // Under them their debit and credit sums; the unbalanced voucher's differ.
    EXPECT_TRUE(w->panel->lblJumlahDebet->isVisibleTo(w));
    EXPECT_EQ(w->panel->lblJumlahDebet->text(), "400,00");
    EXPECT_EQ(w->panel->lblJumlahKredit->text(), "400,00");
    // Row 2 is B3, counted from zero; the sums must follow the voucher shown, not the whole list.
    w->TampilDetil(2);
    EXPECT_EQ(w->panel->lblJumlahDebet->text(), "75,00");
    EXPECT_EQ(w->panel->lblJumlahKredit->text(), "0,00");
    w->TampilDetil(0);
    saveScreenshot(w, "jurnal");
    rpt::Document doc = cetak(w);
    ASSERT_EQ(doc.pageCount(), 1);
    // The print holds the lines of all three vouchers, whichever one is shown on screen. The
    // verdict compares the two grand totals, so the 75 missing on the credit side of B3 turns it
    // to "[ Tidak Balance ]".
    QStringList expected{"KOPERASI SEJAHTERA", "Jl. Merdeka 10", "Bandung", "JURNAL",
                         "Tanggal 01-03-2026 s/d 31-03-2026", "Kategori: Seluruh",
                         "TANGGAL  NO BUKTI  KETERANGAN  DEBET  KREDIT  PST",
                         "05/03/2026  B1  Setoran modal",
                         "11001  KAS BESAR  400,00  0,00  1",
                         "31001  SIMPANAN POKOK  0,00  400,00  1",
                         "06/03/2026  B2  Realisasi pinjaman",
                         "13001  PINJAMAN REGULER  1.250,50  0,00  0",
                         "11001  KAS BESAR  0,00  1.250,50  0",
                         "06/03/2026  B3  Biaya listrik",
                         "51001  BIAYA LISTRIK  75,00  0,00  0",
                         "[ Tidak Balance ]  1.725,50  1.650,50",
                         "Bandung, 31 Maret 2026", "Manajer", "Sri Wahyuni"};
    QStringList lines = doc.lines(0);
    // Guards the comparison of the leading lines; anything below the signature is not checked.
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
}

TEST_F(JurnalFilterTest, PrintFollowsTheFilterAndTheCategory) {
    TFPrintJurnalFilter *w = buka();
    ASSERT_TRUE(w);
    // Printing before "Display": the empty list, balanced at zero.
    rpt::Document leer = cetak(w);
    EXPECT_TRUE(leer.lines(0).contains("[ Balance ]  0,00  0,00"));

    w->dbKategori->setCurrentIndex(1);   // Belum Diposting
    w->btnOKClick();
    EXPECT_EQ(w->panel->voucherCount(), 2);
    FilterKriteria f;
    // The term names the column by its heading. No "Display" follows, so the print has to go by
    // the rows left on screen, not by the category alone.
    f.terms = {{"NO BUKTI", "B2"}};
    w->panel->setFilter(f);
    rpt::Document doc = cetak(w);
    QString text = doc.text();
    EXPECT_TRUE(text.contains("Kategori: Belum Diposting"));
    EXPECT_TRUE(text.contains("06/03/2026  B2  Realisasi pinjaman"));
    EXPECT_FALSE(text.contains("B3"));
    // With the one-sided B3 filtered out, the verdict turns: 1.250,50 stands on both sides.
    EXPECT_TRUE(doc.lines(0).contains("[ Balance ]  1.250,50  1.250,50"));

    // A voucher posted in the meantime drops out at the next "Display".
    Db::exec(db(), "UPDATE tjurnal SET Pst = 1 WHERE No_bukti = 'B2'");
    // Reloads the unposted vouchers. The one counted now is B3, although the filter set above
    // asked for B2.
    w->btnOKClick();
    EXPECT_EQ(w->panel->voucherCount(), 1);
}

// The lines grid under the vouchers left the posting flag at the default
// width of a column (as wide as the account code) when the grid also shows
// dates; a sum in the hundreds of billions must fit its column whole.
TEST_F(JurnalFilterTest, TheLinesGridGivesTheNameTheRoomAndTheAmountsTheirWidth) {
    TFPrintJurnalFilter *w = buka();
    ASSERT_TRUE(w);
    w->btnOKClick();
    ASSERT_GT(w->panel->voucherCount(), 0);
    // Sends a key to the voucher grid, then lets pending events finish, so the widths below are
    // read after the layout has settled.
    QTest::keyClick(w->panel->gridMaster, Qt::Key_Space);
    QApplication::processEvents();
    QTableView *g = w->panel->GDetil;
    ASSERT_GT(g->model()->rowCount(), 0);
    const QStringList heads = {"TANGGAL", "KODE_PERK", "NAMA_PERK", "DEBET", "KREDIT", "PST"};
    // Fixes the order of the columns first, because the checks below address them by number: 1 is
    // the code, 2 the name, 3 and 4 the amounts, 5 the posting flag.
    for (int c = 0; c < heads.size(); ++c)
        EXPECT_EQ(g->model()->headerData(c, Qt::Horizontal).toString(), heads[c]);
    // Measured in the grid's own font, so the required width follows the font of the machine
    // instead of a fixed number of pixels.
    const int besar = g->fontMetrics().horizontalAdvance(QStringLiteral("999.999.999.999,00"));
    EXPECT_GE(g->columnWidth(3), besar);
    EXPECT_GE(g->columnWidth(4), besar);
    EXPECT_LT(g->columnWidth(5), g->columnWidth(1));   // PST narrower than the code
    // The name must be wider than each of the other five columns, the amounts included, so
    // widening those may not come at its expense.
    for (int c : {0, 1, 3, 4, 5}) EXPECT_GT(g->columnWidth(2), g->columnWidth(c)) << c;
    // Nothing is cut off to the right: the columns fit the grid.
    int total = 0;
    for (int c = 0; c < heads.size(); ++c) total += g->columnWidth(c);
    // Measured against the viewport, the area where cells are drawn, rather than the whole widget
    // with its frame and scroll bar.
    EXPECT_LE(total, g->viewport()->width());
    saveScreenshot(utama, "jurnal-baris");
}
