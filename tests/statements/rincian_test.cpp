// The balance-sheet details and the profit-and-loss details on one small
// chart, hand-computed: each side on its own page, a subtotal after each
// group (none right after a class), the current-year surplus in place of
// its account's stored balance and in the last subtotal, the sides' totals,
// and the surplus and tax under the profit and loss.
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include "platform/FileDialogs.h"
#include "ledger/LedgerTestData.h"
#include "platform/DatePicker.h"
#include "platform/report/Preview.h"
#include "statements/Rincian.h"
#include "statements/TFPrintRincianNeraca.h"
#include "support/AppFixture.h"

using namespace LedgerTestData;

class RincianTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        konfigurasi();
        // 37001 is opened at 0 in the chart below, so the 600,00 expected on its row can come only
        // from the surplus computed for the print. 61001 is the account whose balance prints under
        // the surplus as the tax.
        TestDb::runSql("UPDATE mkonfigurasi SET PerkiraanSHUThnBerjalan = '37001', PerkiraanTaksiranPajak = '61001',"
                       " JbtRugiLaba = 'Bendahara', NmRugiLaba = 'Rina Sari';");
        TestDb::clear({"tjurnal", "mperkiraan", "neracaawal", "bukubesarawal", "LapRincianNeraca",
                       "LapRincianRugiLaba"});
        // Each row gives code, name, opening balance, level (0 class, 1 group, 2 detail) and
        // normal side. The openings must balance, or the balance-sheet prints would raise the
        // warning: 1000 + 3000 on the debit side against 2500 + 1300 + 200 on the credit side,
        // 4000 each.
        akun(db(), 2026, {
            {"100", "AKTIVA", "0", 0, "D"},        {"110", "KAS", "0", 1, "D"},
            {"11001", "KAS BESAR", "1000", 2, "D"}, {"130", "PIUTANG", "0", 1, "D"},
            {"13001", "PINJAMAN", "3000", 2, "D"},  {"200", "KEWAJIBAN", "0", 0, "K"},
            {"210", "SIMPANAN", "0", 1, "K"},       {"21001", "TABUNGAN", "2500", 2, "K"},
            {"300", "EKUITAS", "0", 0, "K"},        {"310", "SIMPANAN POKOK", "0", 1, "K"},
            {"31001", "SIMPANAN POKOK ANGGOTA", "1300", 2, "K"},
            {"370", "SISA HASIL USAHA", "0", 1, "K"}, {"37000", "SHU TAHUN LALU", "200", 2, "K"},
            {"37001", "SHU TAHUN BERJALAN", "0", 2, "K"},
            {"400", "PENDAPATAN", "0", 0, "K"},     {"410", "PENDAPATAN BUNGA", "0", 1, "K"},
            {"41001", "BUNGA PINJAMAN", "0", 2, "K"}, {"500", "BIAYA", "0", 0, "D"},
            {"510", "BIAYA BUNGA", "0", 1, "D"},    {"51001", "BUNGA TABUNGAN", "0", 2, "D"},
            {"600", "PAJAK", "0", 0, "D"},          {"610", "PAJAK PENGHASILAN", "0", 1, "D"},
            {"61001", "PAJAK PENGHASILAN BADAN", "0", 2, "D"},
        });
        // Each voucher names the debited account, then the credited one. 11001 ends at 1000 - 400
        // + 1000 - 300 - 100 = 1200 and 13001 at 3000 + 400 = 3400, which are the asset rows
        // expected below.
        bukti(db(), QDate(2026, 2, 10), "B1", "13001", "11001", "400");
        bukti(db(), QDate(2026, 3, 5), "B2", "11001", "41001", "1000");
        bukti(db(), QDate(2026, 3, 6), "B3", "51001", "11001", "300");
        bukti(db(), QDate(2026, 3, 7), "B4", "61001", "11001", "100");
        // cetak() leaves the window's date alone, so this working date is the one that appears as
        // 31-Maret-2026 in the expected pages.
        loginAs("admin", "Admin", true, QDate(2026, 3, 31));
        utama->NamaPerusahaan = QStringLiteral("KOPERASI SEJAHTERA");
        utama->AlamatKantor = QStringLiteral("Jl. Merdeka 10");
        utama->KotaTdTgn = QStringLiteral("Bandung");
    }
    // Runs one print from the menu item to the preview and returns what the preview showed. Both
    // handlers are queued before the trigger, because the windows run inside that call: the click
    // opens the preview while the first handler is still on the stack, and the fixture hands out
    // handlers in queue order.
    rpt::Document cetak(const char *item) {
        rpt::Document doc;
        onModal([&](QDialog *d) {
            auto *b = d->findChild<QPushButton *>("btnCetak");
            EXPECT_TRUE(b);
            if (b) b->click();
            return int(QDialog::Rejected);
        });
        onModal([&](QDialog *d) {
            if (auto *p = qobject_cast<rpt::PreviewDialog *>(d)) doc = p->document();
            return int(QDialog::Accepted);
        });
        utama->item(item)->trigger();
        // A handler still queued here means the preview never opened; it also holds a reference to
        // the local doc, which ends with this call.
        EXPECT_TRUE(modalQueue.empty());
        return doc;
    }
    // The print time changes from run to run, so it has to go before whole pages are compared. The
    // page must have at least one line, since removeLast() needs a non-empty list.
    static QStringList isi(const rpt::Document &doc, int page) {
        QStringList l = doc.lines(page);
        l.removeLast();   // the print time
        return l;
    }
};

TEST_F(RincianTest, BalanceSheetDetails) {
    rpt::Document doc = cetak("RincianNeraca1");
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());   // the sides balance
    EXPECT_EQ(isi(doc, 0), (QStringList{"KOPERASI SEJAHTERA", "Jl. Merdeka 10", "Bandung", "RINCIAN NERACA",
                                        "Tanggal 31-Maret-2026", "KODE PERK.  NAMA PERKIRAAN  JUMLAH  TOTAL",
                                        "110  KAS", "11001  KAS BESAR  1.200,00", "1.200,00", "130  PIUTANG",
                                        "13001  PINJAMAN  3.400,00", "3.400,00", "TOTAL AKTIVA  4.600,00"}));
    // mid(5) skips the five heading lines already checked on the first page: name, address, city,
    // title and date. The last subtotal takes in the replaced balance, 200 + 600 = 800, and the
    // side comes to 2500 + 1300 + 800 = 4600, equal to the assets.
    EXPECT_EQ(isi(doc, 1).mid(5), (QStringList{"KODE PERK.  NAMA PERKIRAAN  JUMLAH  TOTAL", "200  KEWAJIBAN",
                                               "210  SIMPANAN", "21001  TABUNGAN  2.500,00", "2.500,00",
                                               "300  EKUITAS", "310  SIMPANAN POKOK",
                                               "31001  SIMPANAN POKOK ANGGOTA  1.300,00", "1.300,00",
                                               "370  SISA HASIL USAHA", "37000  SHU TAHUN LALU  200,00",
                                               // the year's surplus: 1000 - 300 - 100
                                               "37001  SHU TAHUN BERJALAN  600,00", "800,00",
                                               "TOTAL KEWAJIBAN & EKUITAS  4.600,00", "Bandung, 31-Maret-2026",
                                               "Ketua", "Budi Santoso"}));

    // Unequal sides: the warning, and the print goes on.
    tulis(db(), {.tanggal = QDate(2026, 3, 8), .noBukti = "X", .kodePerk = "11001", .debet = "10"});
    // The entry above debits 11001 by 10 with no credit, so the assets reach 4610 against 4600.
    // Clearing the script first lets the comparison below demand exactly one message.
    Dialogs::Script::clear();
    EXPECT_EQ(cetak("RincianNeraca1").pageCount(), 2);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{"Rincian Neraca Tidak Balance ..!"});
}

// An accumulated depreciation among the assets (normal side "K") was added to
// the assets: the total came out too high and the warning said the sides did
// not balance while the books did. It shows negated and lowers the total.
TEST_F(RincianTest, AContraAssetLowersTheAssetsAndTheSidesBalance) {
    akun(db(), 2026, {{"160", "AKUMULASI PENYUSUTAN", "0", 1, "K"},
                      {"16001", "AKUMULASI PENYUSUTAN INVENTARIS", "500", 2, "K"},
                      {"320", "CADANGAN", "0", 1, "K"}, {"32001", "CADANGAN UMUM", "0", 2, "K"}});
    // The depreciation opened against the reserve keeps the books balanced.
    TestDb::runSql("UPDATE mperkiraan SET saldo_awal = -500 WHERE kode_perk = '32001'");
    // Both sides start from the 4600 of the previous test: the assets lose 500 to the negated
    // 16001 and the other side takes in -500 from 32001, so each prints 4100.
    rpt::Document doc = cetak("RincianNeraca1");
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty()) << Dialogs::Script::texts().join("|").toStdString();
    const QStringList aktiva = isi(doc, 0);
    EXPECT_TRUE(aktiva.contains("16001  AKUMULASI PENYUSUTAN INVENTARIS  (500,00)")) << aktiva.join("\n").toStdString();
    // contains() on a QStringList matches whole lines, so this is the subtotal row of the group
    // and not the detail row above it.
    EXPECT_TRUE(aktiva.contains("(500,00)"));
    EXPECT_EQ(aktiva.last(), "TOTAL AKTIVA  4.100,00");
    EXPECT_TRUE(isi(doc, 1).contains("TOTAL KEWAJIBAN & EKUITAS  4.100,00"));
}

TEST_F(RincianTest, ProfitAndLossDetails) {
    rpt::Document doc = cetak("RincianRugiLaba1");
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(isi(doc, 0).mid(3), (QStringList{"RINCIAN LABA RUGI", "Tanggal 31-Maret-2026",
                                               "KODE PERK.  NAMA PERKIRAAN  SALDO  TOTAL", "410  PENDAPATAN BUNGA",
                                               "41001  BUNGA PINJAMAN  1.000,00", "1.000,00",
                                               "TOTAL PENDAPATAN  1.000,00"}));
    // The 600 is already net of tax, 1000 - 300 - 100; the tax row under it shows the part
    // deducted and is not subtracted again.
    EXPECT_EQ(isi(doc, 1).mid(5), (QStringList{"KODE PERK.  NAMA PERKIRAAN  SALDO  TOTAL", "510  BIAYA BUNGA",
                                               "51001  BUNGA TABUNGAN  300,00", "300,00", "TOTAL BIAYA  300,00",
                                               "SHU TAHUN BERJALAN  600,00", "PAJAK PENGHASILAN BADAN  100,00",
                                               "Bandung, 31-Maret-2026", "Bendahara", "Rina Sari"}));
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM LapRincianRugiLaba WHERE Row_id = 999").toInt(), 2);
}

TEST_F(RincianTest, ProfitAndLossPerPeriodCountsTheRangesMovements) {
    // March only: B2, B3, B4; the whole year gives the detailed statement's surplus.
    bukti(db(), QDate(2026, 1, 20), "B0", "11001", "41001", "50");
    struct Case {
        QDate awal;
        const char *bunga, *shu;
    } cases[] = {{QDate(2026, 3, 1), "1.000,00", "600,00"}, {QDate(2026, 1, 1), "1.050,00", "650,00"}};
    // B0 separates the cases: a range from 1 March leaves its 50 out (1000 - 300 - 100 = 600), one
    // from 1 January takes it in (1050 - 300 - 100 = 650).
    for (const Case &c : cases) {
        SCOPED_TRACE(c.awal.toString().toStdString());
        rpt::Document doc;
        onModal([&](QDialog *d) {
            auto *w = qobject_cast<TFLapRugilabaperPeriode *>(d);
            EXPECT_TRUE(w);
            // EXPECT_TRUE lets the handler run on, and ASSERT_TRUE cannot be used in a lambda that
            // returns int, so a wrong window has to be turned away by hand before w is used.
            if (!w) return int(QDialog::Rejected);
            EXPECT_EQ(w->windowTitle(), "Cetak Rincian Laba Rugi Per Periode");
            w->dbTanggal0->setDate(c.awal);
            w->btnCetak->click();
            return int(QDialog::Rejected);
        });
        onModal([&](QDialog *d) {
            if (auto *p = qobject_cast<rpt::PreviewDialog *>(d)) doc = p->document();
            return int(QDialog::Accepted);
        });
        utama->item("RugiLabaPerperiode1")->trigger();
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_TRUE(doc.lines(0).contains(QStringLiteral("41001  BUNGA PINJAMAN  ") + c.bunga));
        EXPECT_TRUE(doc.lines(1).contains(QStringLiteral("SHU TAHUN BERJALAN  ") + c.shu));
        EXPECT_TRUE(doc.lines(1).contains("PAJAK PENGHASILAN BADAN  100,00"));
    }
}

TEST_F(RincianTest, ExportsTheBalancesRecomputedForTheWindowsDates) {
    QTemporaryDir dir;
    // Both exports go to the same path, so each file has to be read before the next click writes
    // over it. The handler refers to dir and must be cleared before the test ends.
    FileDialogs::setHandler([&](const QString &, const QString &, const QString &) { return dir.filePath("x.csv"); });
    auto baca = [&] {
        QFile f(dir.filePath("x.csv"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    };
    // No print has run: the balances are computed for the date all the same.
    TFPrintRincianNeraca n;
    n.XPButton1->click();
    QString csv = baca();
    EXPECT_TRUE(csv.contains("11001")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("1200")) << csv.toStdString();
    EXPECT_FALSE(csv.contains("41001"));
    EXPECT_FALSE(csv.contains("AKTIVA"));   // no class headings

    TFLapRugilabaperPeriode p;
    // Only the start is moved: B3 of 6 March and B4 of 7 March fall inside, which also shows that
    // the first day of the range counts.
    p.dbTanggal0->setDate(QDate(2026, 3, 6));
    p.XPButton1->click();
    csv = baca();
    EXPECT_TRUE(csv.contains("51001")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("61001"));
    EXPECT_FALSE(csv.contains("1000")) << csv.toStdString();   // the interest of 5 March lies before the range
    FileDialogs::clearHandler();
}

TEST_F(RincianTest, AYearWithoutAChartIsRefused) {
    // SetUp makes a chart for 2026 alone. With a single handler queued, a preview opening anyway
    // would meet an empty queue and fail the test in the fixture.
    onModal([](QDialog *d) {
        d->findChild<DatePicker *>("DBTanggal")->setDate(QDate(2025, 12, 31));
        d->findChild<QPushButton *>("btnCetak")->click();   // no preview follows
        return int(QDialog::Rejected);
    });
    utama->item("RincianNeraca1")->trigger();
    EXPECT_EQ(Dialogs::Script::last(), "Belum ada data saldo awal tahun 2025");
}
