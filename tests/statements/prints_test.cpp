// The chart print, the balance sheet and the trial balance through their
// windows: the pages of a small fixture, asserted as text.
#include <QDateEdit>
#include "platform/DatePicker.h"
#include <QDir>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include "ledger/LedgerTestData.h"
#include "platform/Screenshot.h"
#include "platform/report/Preview.h"
#include "statements/TFPrintNeraca.h"
#include "statements/TFPrintNeracaSaldo.h"
#include "statements/TFPrintPerkiraan.h"
#include "platform/report/LayoutStore.h"
#include "support/AppFixture.h"

using namespace LedgerTestData;

namespace {

// Seeds a smaller chart that opens at 4000 on both sides (1000 + 3000 against 2500 + 1300 + 200).
// It has no expense or tax accounts, so the current-year surplus is simply the income of 125.5.
void isi(QSqlDatabase db) {
    akun(db, 2026, {
        {"100", "AKTIVA", "0", 0, "D"},
        {"110", "KAS", "0", 1, "D"},
        {"11001", "KAS BESAR", "1000", 2, "D"},
        {"130", "PIUTANG PINJAMAN ANGGOTA", "0", 1, "D"},
        {"13001", "PINJAMAN REGULER", "3000", 2, "D", "S"},
        {"200", "KEWAJIBAN", "0", 0, "K"},
        {"210", "SIMPANAN", "0", 1, "K"},
        {"21001", "TABUNGAN", "2500", 2, "K"},
        {"300", "EKUITAS", "0", 0, "K"},
        {"310", "SIMPANAN POKOK", "0", 1, "K"},
        {"31001", "SIMPANAN POKOK ANGGOTA", "1300", 2, "K"},
        {"370", "SISA HASIL USAHA", "0", 1, "K"},
        {"37000", "SHU TAHUN LALU", "200", 2, "K"},
        {"37001", "SHU TAHUN BERJALAN", "0", 2, "K"},
        {"400", "PENDAPATAN", "0", 0, "K"},
        {"410", "PENDAPATAN BUNGA", "0", 1, "K"},
        {"41001", "BUNGA PINJAMAN", "0", 2, "K"},
    });
    auto v = [&](QDate d, const char *noBukti, const char *debet, const char *kredit, const char *jumlah) {
        bukti(db, d, noBukti, debet, kredit, jumlah);
    };
    v(QDate(2026, 2, 10), "B1", "13001", "11001", "400");
    // The half unit matters: the balance sheet prints it as 125,50, while the trial balance has to
    // round it.
    v(QDate(2026, 3, 5), "B2", "11001", "41001", "125.5");
    v(QDate(2026, 3, 20), "B3", "11001", "21001", "1234567");
}

}  // namespace

class PrintsTest : public AppFixture {
protected:
    // The login date of 31 March 2026 is the date the windows start with, so tests that leave the
    // date field alone expect pages for that day. The company name, address and city set here make
    // up the first three lines of each page.
    void SetUp() override {
        AppFixture::SetUp();
        konfigurasi();
        TestDb::clear({"tjurnal", "mperkiraan", "neracaawal", "bukubesarawal", "lapneracaa", "lapneracap"});
        isi(db());
        loginAs("admin", "Admin", true, QDate(2026, 3, 31));
        utama->NamaPerusahaan = QStringLiteral("KOPERASI SEJAHTERA");
        utama->AlamatKantor = QStringLiteral("Jl. Merdeka 10");
        utama->KotaTdTgn = QStringLiteral("Bandung");
    }
    // Opens the menu item; the window's handler plays the user, the preview's
    // handler keeps the pages.
    rpt::Document cetak(const char *item, std::function<void(QDialog *)> isiDialog) {
        rpt::Document doc;
        onModal([&](QDialog *d) {
            isiDialog(d);
            return int(QDialog::Rejected);
        });
        onModal([&](QDialog *d) {
            auto *p = qobject_cast<rpt::PreviewDialog *>(d);
            EXPECT_TRUE(p);
            if (p) {
                doc = p->document();
                saveScreenshot(p, QString::fromLatin1(item) + QStringLiteral("-pratinjau"));
            }
            return int(QDialog::Accepted);
        });
        utama->item(QString::fromLatin1(item))->trigger();
        // Fails if a handler was not used, so this helper suits only cases where a preview really
        // opens.
        EXPECT_TRUE(modalQueue.empty());
        return doc;
    }
};

TEST_F(PrintsTest, ChartOfAccountsPrint) {
    // The callback returns void, so ASSERT_TRUE may leave it early when the window has another
    // type; cetak() then goes on and reports the missing preview through modalQueue.
    rpt::Document doc = cetak("Perkiraan2", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintPerkiraan *>(d);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), "Cetak Perkiraan");
        EXPECT_EQ(w->lblForm->text(), "Cetak Perkiraan");
        EXPECT_EQ(w->dbTahun->date().year(), 2026);
        saveScreenshot(w, "cetak-perkiraan");
        w->btnCetak->click();
        // Checks that the button can be used again once the preview has been closed.
        EXPECT_TRUE(w->btnCetak->isEnabled());
    });
    ASSERT_EQ(doc.pageCount(), 1);
    QStringList lines = doc.lines(0);
    ASSERT_GE(lines.size(), 8);
    // Shows the stored opening balances, not current ones: KAS BESAR stays at 1.000,00 despite the
    // journal, and group 110 shows its own 0,00 instead of a sum. Detail accounts are set off with
    // a dash.
    EXPECT_EQ(lines.mid(0, 8), (QStringList{"KOPERASI SEJAHTERA", "Jl. Merdeka 10", "Bandung", "MASTER PERKIRAAN",
                                            "KODE PERKIRAAN  NAMA PERKIRAAN  SALDO AWAL", "100  AKTIVA  0,00",
                                            "110  KAS  0,00", "11001   - KAS BESAR  1.000,00"}));
    EXPECT_TRUE(lines.contains("37000   - SHU TAHUN LALU  200,00"));
    EXPECT_EQ(lines.size(), 5 + 17 + 1);   // heading, every account of the year, the page footer
    EXPECT_FALSE(doc.text().contains("Budi Santoso"));   // neither period nor signature
}

TEST_F(PrintsTest, BalanceSheetPage) {
    rpt::Document doc = cetak("Neraca1", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintNeraca *>(d);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), "Cetak Neraca");
        // The design button shows because the fixture logs in with the superuser flag set.
        EXPECT_TRUE(w->btnDesign->isVisibleTo(w));
        saveScreenshot(w, "cetak-neraca");
        w->btnCetak->click();
    });
    ASSERT_EQ(doc.pageCount(), 1);
    QStringList lines = doc.lines(0);
    // Cash is 1000 - 400 + 125.5 + 1234567 = 1235292.5; with 3400 in loans the assets reach
    // 1238692.5. The other side is 1237067 + 1300 + 200 + 125.5, the same sum. Empty cells leave
    // no trace in the text, so a row with one blank side reads as a shorter line.
    QStringList expected{
        "KOPERASI SEJAHTERA", "Jl. Merdeka 10", "Bandung", "NERACA", "Per : 31 Maret 2026",
        "NO  NAMA PERKIRAAN  KODE  JUMLAH  NO  NAMA PERKIRAAN  KODE  JUMLAH",
        "I.  AKTIVA  II.  KEWAJIBAN",
        "1  KAS  110  1.235.292,50  1  SIMPANAN  210  1.237.067,00",
        "2  PIUTANG PINJAMAN ANGGOTA  130  3.400,00     JUMLAH KEWAJIBAN  1.237.067,00",
        "a. PINJAMAN REGULER  13001  3.400,00",
        "III.  EKUITAS",
        "1  SIMPANAN POKOK  310  1.300,00",
        "2  SHU TAHUN LALU  37000  200,00",
        "-  SHU tahun berjalan  125,50",
        "   JUMLAH EKUITAS  1.625,50",
        "JUMLAH AKTIVA  1.238.692,50  JUMLAH KEWAJIBAN & EKUITAS  1.238.692,50",
        "Bandung, 31 Maret 2026", "Ketua", "Budi Santoso"};
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
    // The footer changes with the time of printing, so just its opening word is compared.
    EXPECT_TRUE(lines.last().startsWith("Dicetak: "));
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());   // balanced: no warning
    EXPECT_NEAR(doc.pages[0].size.width(), 210, 0.1);
}

TEST_F(PrintsTest, BalanceSheetWarnsWithoutAChartAndWhenItDoesNotBalance) {
    // Queued by hand instead of through cetak(), whose second handler would wait for a preview
    // that must not open. The chart exists for 2026 alone, so a date in 2025 ends in a message.
    onModal([](QDialog *d) {
        auto *w = qobject_cast<TFPrintNeraca *>(d);
        w->dbTanggal->setDate(QDate(2025, 12, 31));
        w->btnCetak->click();   // no preview follows
        return int(QDialog::Rejected);
    });
    utama->item("Neraca1")->trigger();
    EXPECT_EQ(Dialogs::Script::last(), "Belum ada data saldo awal tahun 2025");

    // A debit of 10 with no counter-entry lifts the assets from 1.238.692,50 to 1.238.702,50 and
    // leaves the other side as it was. The user is warned, but the page is still printed.
    tulis(db(), {.tanggal = QDate(2026, 3, 31), .noBukti = "X", .kodePerk = "11001", .debet = "10"});
    // Drops the message from the first half, so that texts() below holds just the new warning.
    Dialogs::Script::clear();
    rpt::Document doc = cetak("Neraca1", [](QDialog *d) { qobject_cast<TFPrintNeraca *>(d)->btnCetak->click(); });
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{"Neraca Tidak Balance ..!"});
    EXPECT_TRUE(doc.text().contains("JUMLAH AKTIVA  1.238.702,50  JUMLAH KEWAJIBAN & EKUITAS  1.238.692,50"));
}

TEST_F(PrintsTest, BalanceSheetLayoutFileReplacesTheBuiltInOne) {
    QTemporaryDir dir;
    utama->FolderProgram = dir.path();
    // Starts from the built-in layout and changes one heading, so finding that text on the page
    // proves the saved file was used.
    rpt::Layout l = TFPrintNeraca::layoutBawaan();
    l.element("hdr_anama_perk")->text = QStringLiteral("URAIAN AKTIVA");
    QDir(dir.path()).mkpath("Report");   // the folder is found whatever its case
    l.save(dir.filePath("Report/LapNeraca.json"));
    rpt::Document doc = cetak("Neraca1", [](QDialog *d) { qobject_cast<TFPrintNeraca *>(d)->btnCetak->click(); });
    EXPECT_TRUE(doc.text().contains("URAIAN AKTIVA"));
}

TEST_F(PrintsTest, DesignIsForSuperusersOnly) {
    loginAs("kasir", "Kasir", false, QDate(2026, 3, 31));
    TFPrintNeraca n;
    // The window has not been shown, so isVisible() would be false for the button in either case.
    // isVisibleTo() tells whether it would appear together with its window.
    EXPECT_FALSE(n.btnDesign->isVisibleTo(&n));
    TFPrintNeracaSaldo s;
    EXPECT_FALSE(s.btnDesign->isVisibleTo(&s));
    // Calling the handler directly bypasses the hidden button. No dialog handler is queued, so the
    // refusal has to come before a designer is opened.
    n.btnDesignClick();   // refused again in the handler: no designer opens
    s.btnDesignClick();
}

TEST_F(PrintsTest, TrialBalancePage) {
    rpt::Document doc = cetak("NeracaSaldo1", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintNeracaSaldo *>(d);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), "Cetak Neraca Saldo");
        saveScreenshot(w, "cetak-neraca-saldo");
        w->btnCetak->click();
    });
    ASSERT_EQ(doc.pageCount(), 1);
    QStringList lines = doc.lines(0);
    // Amounts are rounded to whole units with halves going to the even neighbour: 125.5 becomes
    // 126, but 1234692.5 becomes 1.234.692. Totals are rounded from the exact sums, so the March
    // credits shown, 1.234.567 and 126, add up to one more than the printed total.
    QStringList expected{
        "KOPERASI SEJAHTERA", "Jl. Merdeka 10", "Bandung", "NERACA PER 31 MARET 2026",
        "NERACA AWAL 01-01-2026  MUTASI JAN S/D FEB 2026  MUTASI MARET 2026  NERACA PER 31-03-2026",
        "KODE  NAMA PERKIRAAN", "DEBET  KREDIT  DEBET  KREDIT  DEBET  KREDIT  DEBET  KREDIT",
        "1  AKTIVA",
        "110  KAS  1.000  0  0  400  1.234.692  0  1.235.292  0",
        "130  PIUTANG PINJAMAN ANGGOTA  3.000  0  400  0  3.400  0",
        "2  KEWAJIBAN",
        "210  SIMPANAN  0  2.500  0  1.234.567  0  1.237.067",
        "3  EKUITAS",
        "310  SIMPANAN POKOK  0  1.300  0  1.300",
        "37000  SHU TAHUN LALU  0  200  0  200",
        "37001  SHU TAHUN BERJALAN  0  126  0  126",
        "JUMLAH  4.000  4.000  400  400  1.234.692  1.234.692  1.238.692  1.238.692",
        "Bandung, 31 Maret 2026", "Ketua", "Budi Santoso"};
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
    // The eight amount columns go on a landscape page, 297 mm wide, against 210 mm for the balance
    // sheet.
    EXPECT_NEAR(doc.pages[0].size.width(), 297, 0.1);   // landscape
    // Class rows are bold in both code and name, while groups and the separately listed 37000 are
    // not.
    EXPECT_TRUE(doc.findText(0, "AKTIVA")->font.bold);
    EXPECT_TRUE(doc.findText(0, "1")->font.bold);
    EXPECT_FALSE(doc.findText(0, "KAS")->font.bold);
    EXPECT_FALSE(doc.findText(0, "SHU TAHUN LALU")->font.bold);
}

TEST_F(PrintsTest, TrialBalanceInJanuaryLeavesTheEarlierMonthsBlank) {
    rpt::Document doc = cetak("NeracaSaldo1", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintNeracaSaldo *>(d);
        w->dbTanggal->setDate(QDate(2026, 1, 31));
        w->btnCetak->click();
    });
    QStringList lines = doc.lines(0);
    // The earlier-months heading is empty in January and drops out of the line, leaving three
    // captions instead of four.
    EXPECT_TRUE(lines.contains("NERACA AWAL 01-01-2026  MUTASI JANUARI 2026  NERACA PER 31-01-2026"));
    // No voucher falls in January, so both movement pairs are blank and the opening 1.000 is
    // carried straight to the closing column.
    EXPECT_TRUE(lines.contains("110  KAS  1.000  0  1.000  0"));
    // Unlike the account rows, the total row fills all eight columns and prints zeros where
    // nothing moved.
    EXPECT_TRUE(lines.contains("JUMLAH  4.000  4.000  0  0  0  0  4.000  4.000"));
}
