// The ledger book and the subsidiary ledger: opening balances taken for the
// first date's year whatever an earlier run left in bukubesarawal, running
// balances on the account's side, and the carry lines at every page break
// of an account (the totals so far at the foot, the same figures carried in
// at the top of the next page, also when only the closing band moves).
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include "app/Umum.h"
#include "ledger/BalanceBuilder.h"
#include "ledger/LedgerTestData.h"
#include "platform/DatePicker.h"
#include "platform/LookupCombo.h"
#include "platform/Screenshot.h"
#include "platform/report/Preview.h"
#include "statements/BukuBesar.h"
#include "statements/TFPrintBukuBesarFilter.h"
#include "statements/TFPrintRekapBukuBesar.h"
#include "statements/TFQrPrintRekapBukuBesar.h"
#include "support/AppFixture.h"

using namespace LedgerTestData;

// Starts each test from emptied journal, chart and opening tables, refilled with a small 2026
// chart and a 2025 chart that disagrees with it, so figures taken from the wrong year show up at
// once.
class BukuBesarTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        konfigurasi();
        TestDb::runSql("UPDATE mkonfigurasi SET JbtBukuBesar = 'Akuntan', NmBukuBesar = 'Dewi Lestari',"
                       " JbtJurnal = 'Manajer', NmJurnal = 'Sri Wahyuni';");
        TestDb::clear({"tjurnal", "mperkiraan", "neracaawal", "bukubesarawal"});
        // The same code as this year's cash account, but with another name and an opening of 1
        // instead of 1000.
        akun(db(), 2025, {{"11001", "KAS LAMA", "1", 2, "D"}});
        akun(db(), 2026, {
            {"100", "AKTIVA", "0", 0, "D"},
            {"110", "KAS", "0", 1, "D"},
            {"11001", "KAS BESAR", "1000", 2, "D"},
            {"13001", "PINJAMAN REGULER", "0", 2, "D"},
            {"21001", "TABUNGAN", "500", 2, "K"},
            {"41001", "BUNGA PINJAMAN", "0", 2, "K"},
        });
        // Must never show as a row of its own, yet it lifts the cash opening at 1 March from 1000
        // to 1200, the figure the page tests start from.
        bukti(db(), QDate(2026, 2, 10), "A1", "11001", "41001", "200");   // before the range
        // T1 and T2 share one day on purpose: the ledger book folds them into a single row for 2
        // March, while the subsidiary ledger keeps one line for each.
        tulis(db(), {.tanggal = QDate(2026, 3, 2), .noBukti = "T1", .rowId = 1, .kodePerk = "21001", .debet = "100",
                     .keterangan = "Tarik"});
        tulis(db(), {.tanggal = QDate(2026, 3, 2), .noBukti = "T2", .rowId = 1, .kodePerk = "21001", .kredit = "300",
                     .keterangan = "Setor"});
        // Generated, not validated: never listed.
        tulis(db(), {.tanggal = QDate(), .noBukti = "G1", .tglValidasi = QDate(2026, 3, 2), .kodePerk = "21001",
                     .kredit = "999"});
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
    // n days from 1 March, each debit 10 on the cash account.
    void hari(int n) {
        // Clears its own vouchers first, so a test can call this again with another count without
        // adding to the earlier days; A1, T1 and T2 stay. Afterwards cash has n rows, a debit
        // total of 10 * n and a closing balance of 1200 + 10 * n.
        Db::exec(db(), "DELETE FROM tjurnal WHERE No_bukti LIKE 'H%'");
        for (int i = 0; i < n; ++i)
            bukti(db(), QDate(2026, 3, 1).addDays(i), qPrintable(QStringLiteral("H%1").arg(i)), "11001", "41001", "10");
    }
    // Renders the page straight from the rows, without dialog or preview. The heading is fixed
    // text and does not select anything; the rows passed in decide what prints.
    static rpt::Document halaman(const QList<BukuBesarBaris> &rows) {
        TFQrPrintRekapBukuBesar page;
        page.setJudul("BUKU BESAR", "Tanggal 01-03-2026 s/d 31-12-2026");
        page.setRows(rows);
        return page.render();
    }
    // The same code at both ends limits the book to the cash account. The range runs to the end of
    // the year because 120 days from 1 March reach 28 June.
    BukuBesar::Kriteria kas() const { return {QDate(2026, 3, 1), QDate(2026, 12, 31), "11001", "11001"}; }
};

namespace {
QString uang(int n) { return FormatAngka(Currency::fromUnits(n)); }
// The detail rows of a page of the ledger book (a date first).
int barisHalaman(const QStringList &lines) {
    // Anchored at the start and followed by two spaces, so "02/03/2026  100,00" counts, while the
    // heading "Tanggal 01-03-2026 s/d" and the band lines do not. Each match adds 1 to the count.
    static const QRegularExpression tgl(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}  "));
    int n = 0;
    for (const QString &l : lines) n += tgl.match(l).hasMatch();
    return n;
}
}  // namespace

TEST_F(BukuBesarTest, RowsPerDayWithTheOpeningOfTheFirstDatesYearAndTheRunningBalance) {
    // An earlier run left the other year's accounts in the work table.
    BalanceBuilder(db()).IsiNeracaAwal(2025);
    hari(2);
    // Having filled the work table for 2025 just before, the test expects rekap to rebuild it for
    // 2026: 1000 + 200 from A1 + 10 on the first day gives 1210. A leftover 2025 opening would
    // start from 1. The range ends at 21001, so the contra account 41001 stays out.
    auto rows = BukuBesar::rekap(db(), {QDate(2026, 3, 1), QDate(2026, 3, 31), "11001", "21001"});
    QStringList got;
    for (const auto &r : rows)
        got << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(r.kodePerk, r.tanggal.toString("dd"), r.debet.toFixed4(),
                                                        r.kredit.toFixed4(), r.saldo.toFixed4(), r.ketA);
    // Each row is flattened to account, day, debit, credit, balance and label. "Saldo Awal" stands
    // on the first row of an account only, and 13001, which has no movement, still gets one row;
    // its empty date leaves the double space.
    EXPECT_EQ(got, (QStringList{"11001 01 10.0000 0.0000 1210.0000 Saldo Awal",
                                "11001 02 10.0000 0.0000 1220.0000 ",
                                "13001  0.0000 0.0000 0.0000 Saldo Awal",
                                // side K: 500 - 100 + 300
                                "21001 02 100.0000 300.0000 700.0000 Saldo Awal"}));
    // A day's row carries the voucher of its first line; a row without a day none.
    EXPECT_EQ(rows[3].noBukti, "T1");
    EXPECT_EQ(rows[2].noBukti, "");
    auto lines = BukuBesar::pembantu(db(), {QDate(2026, 3, 1), QDate(2026, 3, 31), "21001", "21001"}, false);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].saldo, Currency::fromUnits(400));
    EXPECT_EQ(lines[1].saldo, Currency::fromUnits(700));
    // xSaldo is the balance before the line: 700 less the credit of 300.
    EXPECT_EQ(lines[1].xSaldo, Currency::fromUnits(400));
    EXPECT_EQ(lines[1].tKredit, Currency::fromUnits(300));
    // Without "Tampilkan Semua" an account without movement drops out.
    EXPECT_TRUE(BukuBesar::pembantu(db(), {QDate(2026, 3, 1), QDate(2026, 3, 31), "13001", "13001"}, false).isEmpty());
    EXPECT_EQ(BukuBesar::pembantu(db(), {QDate(2026, 3, 1), QDate(2026, 3, 31), "13001", "13001"}, true).size(), 1);
}

TEST_F(BukuBesarTest, LedgerBookCarriesTotalsOverEveryPageBreak) {
    hari(120);
    rpt::Document doc = halaman(BukuBesar::rekap(db(), kas()));
    // Three pages guarantee one in the middle, which has to carry both in and out.
    ASSERT_GE(doc.pageCount(), 3);
    // Detail rows printed on the pages before the current one; every expected carry is derived
    // from it. With 40 rows on the first page, for example, its foot must show 400 and 0, and the
    // second page must open with 400, 0 and a balance of 1600.
    int sebelum = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        SCOPED_TRACE(p);
        const QStringList lines = doc.lines(p);
        EXPECT_TRUE(lines.contains("Perk.  11001  KAS BESAR"));
        const QString masuk = p == 0 ? QStringLiteral("Saldo Awal...  ") + uang(1200)
                                     : QStringLiteral("Pemindahan...  %1  %2  %3")
                                           .arg(uang(10 * sebelum), uang(0), uang(1200 + 10 * sebelum));
        EXPECT_TRUE(lines.contains(masuk)) << lines.join('\n').toStdString();
        // Has to stand between the two checks: the carry at the top covers the earlier pages only,
        // the one at the foot includes this page too.
        sebelum += barisHalaman(lines);
        const QString keluar = QStringLiteral("Dipindahkan ...  %1  %2").arg(uang(10 * sebelum), uang(0));
        if (p + 1 < doc.pageCount()) EXPECT_TRUE(lines.contains(keluar)) << lines.join('\n').toStdString();
        else {
            // One carry fewer than there are pages, so the last page has none and no other page
            // prints it twice.
            EXPECT_EQ(doc.text().count("Dipindahkan"), doc.pageCount() - 1);
            // This 1200 is the debit total, 120 * 10; it equals the opening balance only through
            // the choice of numbers.
            EXPECT_TRUE(lines.contains(QStringLiteral("Jumlah...  %1  %2").arg(uang(1200), uang(0))));
        }
    }
    // No row was lost or printed twice at a break.
    EXPECT_EQ(sebelum, 120);
}

TEST_F(BukuBesarTest, OnlyTheClosingBandMovingCarriesTheFinalFigures) {
    hari(120);
    // How many rows a full first page holds is measured from a long print rather than written
    // down, so the test follows changes to the layout.
    const int penuh = barisHalaman(halaman(BukuBesar::rekap(db(), kas())).lines(0));
    bool ditemukan = false;
    // Looks for the count at which all rows still fit on page one but the closing band does not.
    // If a full page held 40 rows, it would try 40, 39 and 38.
    for (int n = penuh; n >= penuh - 2 && !ditemukan; --n) {
        hari(n);
        rpt::Document doc = halaman(BukuBesar::rekap(db(), kas()));
        // Skips counts where everything fits on one page or where a detail row moved along with
        // the band.
        if (doc.pageCount() != 2 || barisHalaman(doc.lines(1)) != 0) continue;
        ditemukan = true;
        EXPECT_TRUE(doc.lines(0).contains(QStringLiteral("Dipindahkan ...  %1  %2").arg(uang(10 * n), uang(0))));
        const QStringList dua = doc.lines(1);
        EXPECT_TRUE(dua.contains(QStringLiteral("Pemindahan...  %1  %2  %3").arg(uang(10 * n), uang(0),
                                                                                  uang(1200 + 10 * n))))
            << dua.join('\n').toStdString();
        EXPECT_TRUE(dua.contains(QStringLiteral("Jumlah...  %1  %2").arg(uang(10 * n), uang(0))));
    }
    // Without this the test would pass without having checked anything when no count fits.
    EXPECT_TRUE(ditemukan);
}

TEST_F(BukuBesarTest, LedgerBookDialogPrintsEachAccountOnItsOwnPage) {
    hari(1);
    rpt::Document doc;
    // Both answers are queued before the menu item is triggered, because the dialog holds up the
    // test until it closes. This one serves the print dialog; its click on print opens the
    // preview, which takes the second answer while the click is still running.
    onModal([&](QDialog *d) {
        auto *w = qobject_cast<TFPrintRekapBukuBesar *>(d);
        EXPECT_TRUE(w);
        if (!w) return int(QDialog::Rejected);
        EXPECT_EQ(w->windowTitle(), "Cetak Buku Besar");
        // The dialog offers the first detail account itself; the test sets only the start date and
        // the last account and relies on the offered end date, 31 March.
        EXPECT_EQ(w->dbPerk1->text(), "11001");
        w->dbTanggal1->setDate(QDate(2026, 3, 1));
        w->dbPerk2->setText("21001");
        saveScreenshot(w, "cetak-buku-besar");
        w->btnCetak->click();
        EXPECT_TRUE(w->btnCetak->isEnabled());
        return int(QDialog::Rejected);
    });
    onModal([&](QDialog *d) {
        if (auto *p = qobject_cast<rpt::PreviewDialog *>(d)) doc = p->document();
        return int(QDialog::Accepted);
    });
    utama->item("BukuBesar1")->trigger();
    // One page each for 11001, 13001 and 21001, in that order; 13001 gets its page although
    // nothing moved on it.
    ASSERT_EQ(doc.pageCount(), 3);
    QStringList expected{"KOPERASI SEJAHTERA", "Jl. Merdeka 10", "Bandung", "BUKU BESAR",
                         "Tanggal 01-03-2026 s/d 31-03-2026", "Perk.  21001  TABUNGAN", "MUTASI",
                         "TANGGAL  SALDO AKHIR", "DEBET  KREDIT", "Saldo Awal...  500,00",
                         "02/03/2026  100,00  300,00  700,00", "Jumlah...  100,00  300,00",
                         "Bandung, 31 Maret 2026", "Akuntan", "Dewi Lestari"};
    const QStringList lines = doc.lines(2);
    ASSERT_GE(lines.size(), expected.size());
    // Compares the leading lines only, so whatever follows the signature is left open.
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
    EXPECT_TRUE(doc.lines(1).contains("Perk.  13001  PINJAMAN REGULER"));
    // The generated line G1 is booked on this very account and must not reach the paper.
    EXPECT_FALSE(doc.text().contains("999"));
}

TEST_F(BukuBesarTest, SubsidiaryLedgerListsAndPrintsPagesPerAccount) {
    hari(120);
    utama->item("BukuBesarPembantu1")->trigger();
    // This window is a child of the main window's MDI area, not a modal dialog, so the test drives
    // it directly without queued answers.
    auto *w = qobject_cast<TFPrintBukuBesarFilter *>(utama->mdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(w);
    w->dbTanggal->setDate(QDate(2026, 3, 1));
    w->dbTanggal1->setDate(QDate(2026, 12, 31));
    w->dbPerk2->setText("21001");
    w->btnOKClick();
    EXPECT_EQ(w->shownCount(), 122);   // the cash lines and two savings lines; 13001 has none
    EXPECT_EQ(utama->statusPanel(3), "Jumlah Tampil: 122");
    saveScreenshot(w, "buku-besar-pembantu");
    // Prepares the report from the listed lines, so render() can return the pages without a
    // preview.
    w->siapkanLaporan();
    rpt::Document doc = w->ppReport1.render();
    ASSERT_GE(doc.pageCount(), 4);
    const QStringList satu = doc.lines(0), dua = doc.lines(1), akhir = doc.lines(doc.pageCount() - 1);
    EXPECT_EQ(satu[3], "BUKU BESAR PEMBANTU");
    EXPECT_TRUE(satu.contains(QStringLiteral("Saldo Awal  0,00  0,00  ") + uang(1200)));
    // The carry is checked against the rows really found on page one: n debits of 10 give 10 * n
    // at its foot, and the next page repeats that sum with the balance 1200 + 10 * n.
    const int n = barisHalaman(satu);
    EXPECT_TRUE(satu.contains(QStringLiteral("Dipindahkan  %1  0,00").arg(uang(10 * n))))
        << satu.join('\n').toStdString();
    EXPECT_TRUE(dua.contains(QStringLiteral("Pemindahkan  %1  0,00  %2").arg(uang(10 * n), uang(1200 + 10 * n))))
        << dua.join('\n').toStdString();
    EXPECT_TRUE(dua.last().endsWith("Hal. 2"));
    // The savings account starts again at page 1 and ends without a carry.
    EXPECT_TRUE(akhir.contains("Perk.  21001  TABUNGAN"));
    EXPECT_TRUE(akhir.contains("02/03/2026  T2  Setor  0,00  300,00  700,00"));
    EXPECT_TRUE(akhir.contains("Jumlah  100,00  300,00"));
    EXPECT_FALSE(akhir.join('\n').contains("Dipindahkan"));
    EXPECT_TRUE(akhir.last().endsWith("Hal. 1"));
}
