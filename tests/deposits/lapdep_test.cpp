// The five time-deposit report windows through their menu items on the
// reports' fixture (savings/LaporanFixture.h): defaults (also while the
// session has no deposit prefix), the product close-up and the refused pick
// list without a product, the first page as laid-out text, landscape where
// the report is wide, and a nominal counted once in the interest totals.
#include <QComboBox>
#include <QDateEdit>
#include "platform/DatePicker.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "deposits/TFPrintBungaDep.h"
#include "deposits/TFPrintDaftarNominatifDep.h"
#include "deposits/TFPrintJatuhTempoDep.h"
#include "deposits/TFPrintMutasiHarianSimpBerjangka.h"
#include "deposits/TFlistSimpBerjangka.h"
#include "platform/Screenshot.h"
#include "platform/report/Document.h"
#include "platform/report/Preview.h"
#include "savings/LaporanFixture.h"
#include "support/AppFixture.h"
#include "support/QtPrint.h"

// Opens the deposit report windows from the main menu, changes their bounds and compares the first
// printed page with literal lines. SetUp gives all tests the same data, letterhead, working date
// and session prefix 0201. Most tests go through cetak, which answers the parameter window and
// then the preview and returns the document, and through halaman, which turns its first page into
// lines. The pick list tests queue their own dialog handlers instead, as nothing is printed there.
class LapDepTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        isiLaporanFixture();
        loginAs("admin", "Admin", true, QDate(2026, 12, 21));
        utama->NamaPerusahaan = QStringLiteral("KOPERASI SEJAHTERA");
        utama->AlamatKantor = QStringLiteral("Jl. Merdeka 10");
        utama->KotaTdTgn = QStringLiteral("Bandung");
        utama->Cabang = QStringLiteral("01");
        utama->PrefixRekSimpBerjangka = QStringLiteral("0201");
    }
    // Queues two answers in the order the dialogs open. The second is used while the first is
    // still running, because isiDialog clicks the print button inside the parameter window and the
    // preview opens on top of it.
    rpt::Document cetak(const char *item, std::function<void(QDialog *)> isiDialog) {
        rpt::Document doc;
        onModal([&](QDialog *d) {
            isiDialog(d);
            return int(QDialog::Rejected);
        });
        onModal([&](QDialog *d) {
            auto *p = qobject_cast<rpt::PreviewDialog *>(d);
            EXPECT_TRUE(p);
            if (p) doc = p->document();
            return int(QDialog::Accepted);
        });
        utama->item(QString::fromLatin1(item))->trigger();
        // An answer left in the queue means a dialog did not open, typically the preview because
        // isiDialog returned before it clicked print. The returned document is then empty.
        EXPECT_TRUE(modalQueue.empty());
        return doc;
    }
    static QStringList halaman(const rpt::Document &doc) {
        // A document without pages gives an empty list, so a failed print shows up as a plain
        // mismatch instead of a read of a page that does not exist.
        QStringList l = doc.pageCount() ? doc.lines(0) : QStringList();
        if (!l.isEmpty() && l.last().startsWith("Dicetak")) l.removeLast();
        return l;
    }
};

// The letterhead lines as set in SetUp; expected pages are written as this list plus the report's
// own lines.
const QStringList kKop{"KOPERASI SEJAHTERA", "Jl. Merdeka 10", "Bandung"};

TEST_F(LapDepTest, DailyMovements) {
    rpt::Document doc = cetak("LapmutasiharianSimpBerjangka1", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintMutasiHarianSimpBerjangka *>(d);
        // ASSERT_TRUE leaves only this lambda, not the test. The print click is then skipped and
        // cetak reports the unused preview answer.
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), "Laporan Mutasi Harian Simpanan Berjangka");
        EXPECT_EQ(w->dbTanggal1->date(), QDate(2026, 12, 21));
        EXPECT_EQ(w->vProduk1->text(), "0201.");
        EXPECT_EQ(w->vProduk2->text(), "0201.");
        EXPECT_EQ(w->dbNorek_Dep1->text(), "00001");
        EXPECT_EQ(w->dbNorek_Dep2->text(), "00003");
        EXPECT_EQ(w->dbSandi1->currentText(), "11");
        EXPECT_EQ(w->dbSandi2->currentText(), "15");
        saveScreenshot(w, "mutasi-harian-simp-berjangka");
        // the second bound on the three-month product: its last account
        w->dbProduk2->setCurrentIndex(1);
        // Setting the index from code does not run the close-up handler, which is what moves the
        // prefix and the account number to the chosen product. The range now runs from 0201.00001
        // to 0401.00001, across both products.
        w->dbProduk2CloseUp();
        EXPECT_EQ(w->vProduk2->text(), "0401.");
        EXPECT_EQ(w->dbNorek_Dep2->text(), "00001");
        w->dbTanggal1->setDate(QDate(2026, 6, 1));
        w->btnCetak->click();
    });
    // The start date is inclusive: the movement of 01/06/2026 is listed. The second movement of
    // 0201.00003 does not repeat number and name, so its line starts with the code 12. Totals:
    // 2.000.000 + 3.000.000 = 5.000.000 credit, 5.000.000 + 10.000 = 5.010.000 debit.
    EXPECT_EQ(halaman(doc), (kKop + QStringList{"LAPORAN MUTASI SIMPANAN BERJANGKA", "TANGGAL : 01/06/2026 s/d 21/12/2026",
                                                "NO. REK  NAMA  SANDI  NO NOTA  TANGGAL  KREDIT  DEBET",
                                                "0201.00002  BUDI SANTOSO  13  M2  01/06/2026  0  5.000.000",
                                                "0201.00003  DEWI KARTIKA  11  M3  21/10/2026  2.000.000  0",
                                                "12  M4  21/12/2026  0  10.000",
                                                "0401.00001  EKO PRASETYO  11  M5  21/09/2026  3.000.000  0",
                                                "TOTAL  5.000.000  5.010.000"}));
}

// The voucher numbers of the movements ("DY06250200002", 13 characters)
// ran into the dates beside them: every value of a row fits its column.
TEST_F(LapDepTest, DailyMovementsHoldFullVoucherNumbers) {
    // Builds 13-character numbers from the account: 0201.00002 gives DY0626 + 02 + 00002 =
    // DY06260200002. The two movements of 0201.00003 share one number, which does not matter for a
    // check of widths.
    TestDb::runSql("UPDATE td_dep_mutasi SET no_nota = CONCAT('DY0626', LEFT(norek_dep, 2), RIGHT(norek_dep, 5))");
    rpt::Document doc = cetak("LapmutasiharianSimpBerjangka1", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintMutasiHarianSimpBerjangka *>(d);
        ASSERT_TRUE(w);
        w->dbTanggal1->setDate(QDate(2026, 6, 1));
        w->btnCetak->click();
    });
    ASSERT_EQ(doc.pageCount(), 1);
    int rows = 0;
    for (const rpt::Item &it : doc.pages[0].items) {
        if (it.kind != rpt::Item::Text || it.band != "DetailBand" || it.text.isEmpty()) continue;
        EXPECT_LE(rpt::textWidth(it.font, it.text), it.rect.width() + 0.01) << it.text.toStdString();
        // Adds one for each voucher cell found. Without this count the loop would also pass on a
        // page that has no detail rows.
        rows += it.text.startsWith("DY0626");
    }
    EXPECT_EQ(rows, 3);  // the movements of 0201.00001 to 0201.00003 since June
}

TEST_F(LapDepTest, PickListNeedsAProductAndDefaultsWithoutASessionPrefix) {
    // Cleared before the window opens, since the defaults are worked out on opening.
    utama->PrefixRekSimpBerjangka.clear();
    onModal([](QDialog *d) {
        auto *w = qobject_cast<TFPrintDaftarNominatifDep *>(d);
        // This lambda returns an int, so ASSERT_TRUE, which returns nothing, would not compile;
        // the check is an EXPECT followed by a return of its own.
        EXPECT_TRUE(w);
        if (!w) return int(QDialog::Rejected);
        EXPECT_EQ(w->vProduk1->text(), "0201.");   // the first deposit product's
        EXPECT_EQ(w->dbNorek_Dep2->text(), "00003");
        EXPECT_TRUE(w->rbDetail->isChecked());
        EXPECT_EQ(w->dbUrut->currentText(), "No. Rekening");
        // The prefix text 0201. is only a default and does not count as a chosen product, so the
        // pick list is refused with the message checked below. No answer is queued for a list
        // dialog, because none may open.
        w->dbNorek_dep1CustomDlg();
        return int(QDialog::Rejected);
    });
    utama->item("NominatifSimpBerjangka1")->trigger();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{"Jenis Produk Tidak Boleh Blank ..!"});
}

TEST_F(LapDepTest, NominativeDetailAndSummary) {
    rpt::Document doc = cetak("NominatifSimpBerjangka1", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintDaftarNominatifDep *>(d);
        ASSERT_TRUE(w);
        w->dbProduk2->setCurrentIndex(1);
        w->dbProduk2CloseUp();
        w->btnCetak->click();
    });
    // Accounts are grouped by product, each group closing with its own subtotal: 10.000.000 +
    // 5.000.000 + 2.000.000 = 17.000.000, and with the 3.000.000 of the second product 20.000.000.
    EXPECT_EQ(halaman(doc),
              (kKop + QStringList{"DAFTAR NOMINATIF S. BERJANGKA - DETAIL",
                                  "NO. REK  NO. REG  NAMA  TGL BUKA  TGL J. TEMPO  NO. BILYET  BUNGA  NOMINAL",
                                  "SIMPANAN BERJANGKA 12 BULAN",
                                  "0201.00001  00001  SITI AMINAH  15/12/2025  15/12/2027  B-001  6,00  10.000.000",
                                  "0201.00002  00002  BUDI SANTOSO  01/06/2025  01/06/2026  B-002  6,00  5.000.000",
                                  "0201.00003  00003  DEWI KARTIKA  21/10/2026  21/10/2027  B-003  6,00  2.000.000",
                                  "Sub Total  17.000.000", "SIMPANAN BERJANGKA 3 BULAN",
                                  "0401.00001  00004  EKO PRASETYO  21/09/2026  21/12/2026  B-004  6,00  3.000.000",
                                  "Sub Total  3.000.000", "Grand Total  20.000.000"}));
    doc = cetak("NominatifSimpBerjangka1", [](QDialog *d) {
        // The bounds are set again for the second printing. The summary has one line per product
        // with the number of accounts, 3 + 1 = 4, and must reach the same 20.000.000 as the
        // detail.
        auto *w = qobject_cast<TFPrintDaftarNominatifDep *>(d);
        w->dbProduk2->setCurrentIndex(1);
        w->dbProduk2CloseUp();
        w->rbSummary->setChecked(true);
        w->btnCetak->click();
    });
    EXPECT_EQ(halaman(doc), (kKop + QStringList{"DAFTAR NOMINATIF S. BERJANGKA - SUMMARY",
                                                "NO.   NAMA PRODUK  JUMLAH NASABAH  TOTAL",
                                                "1  SIMPANAN BERJANGKA 12 BULAN  3  17.000.000",
                                                "2  SIMPANAN BERJANGKA 3 BULAN  1  3.000.000", "TOTAL  4  20.000.000"}));
}

TEST_F(LapDepTest, DepositsFallingDueLandscape) {
    rpt::Document doc = cetak("JatuhTempoSimpBerjangka1", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintJatuhTempoDep *>(d);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), "Jatuh Tempo Simpanan Berjangka");
        // Printed with the dates as they stand: both bounds start on the working date, 21/12/2026.
        // Only 0401.00001 falls due that day, three months after 21/09/2026, with 3.000.000 x 6% /
        // 12 = 15.000 interest.
        w->btnCetak->click();
    });
    ASSERT_EQ(doc.pageCount(), 1);
    // 297 mm is the long side of A4, so this width shows that the page lies on its side.
    EXPECT_NEAR(doc.pages[0].size.width(), 297, 0.1);
    EXPECT_EQ(halaman(doc),
              (kKop + QStringList{"JATUH TEMPO SIMPANAN BERJANGKA", "Tanggal : 21/12/2026 - 21/12/2026",
                                  "NO. REK  NAMA  NOREK SIMP  TGL BUKA  TGL J. TEMPO  NO. BILYET  BUNGA %  NOMINAL  BUNGA  PAJAK  BUNGA NET",
                                  "0401.00001  EKO PRASETYO  21/09/2026  21/12/2026  B-004  6,00  3.000.000  15.000  0  15.000",
                                  "TOTAL  3.000.000  15.000  0  15.000", "Jumlah :  1"}));
}

TEST_F(LapDepTest, InterestReportsCountANominalOnce) {
    rpt::Document doc = cetak("BungaSimpBerjangka1", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintBungaDep *>(d);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), "Bunga Simpanan Berjangka");
        w->dbTanggal1->setDate(QDate(2026, 11, 1));
        w->dbTanggal2->setDate(QDate(2026, 12, 31));
        w->btnCetak->click();
    });
    EXPECT_NEAR(doc.pages[0].size.width(), 297, 0.1);
    // 0201.00001 has two months in the period, but its nominal enters the total once: 10.000.000 +
    // 2.000.000 = 12.000.000, not 22.000.000. Interest is summed per row: 50.000 + 50.000 + 10.000
    // = 110.000. The month 21/12/2026 of 0201.00003 lies in the period too, yet it belongs to the
    // payment plan printed next and must be absent here.
    EXPECT_EQ(halaman(doc),
              (kKop + QStringList{"BUNGA SIMPANAN BERJANGKA", "Periode: 01/11/2026 - 31/12/2026",
                                  "NO. REK  NAMA  TGL BUNGA  TGL BUKA  TGL J. TEMPO  NO. BILYET  BUNGA %  NOMINAL  BUNGA  PAJAK  BUNGA NET",
                                  "0201.00001  SITI AMINAH  15/11/2026  15/12/2025  15/12/2027  B-001  6,00  10.000.000  50.000  10.000  40.000",
                                  "0201.00001  SITI AMINAH  15/12/2026  15/12/2025  15/12/2027  B-001  6,00  10.000.000  50.000  10.000  40.000",
                                  "0201.00003  DEWI KARTIKA  21/11/2026  21/10/2026  21/10/2027  B-003  6,00  2.000.000  10.000  0  10.000",
                                  "TOTAL  12.000.000  110.000  20.000  90.000"}));
    doc = cetak("RencPembyBungaSimpBerjangka1", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintRencPembyBungaSimpBerjangka *>(d);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), "Rencana Pembayaran Bunga Simpanan Berjangka");
        w->dbTanggal1->setDate(QDate(2026, 12, 1));
        w->dbTanggal2->setDate(QDate(2027, 1, 31));
        w->btnCetak->click();
    });
    // The reverse of the report above: 15/12/2026 of 0201.00001 was listed there and is left out
    // here, although the period covers it. Rows follow the account number, not the date, so
    // 15/01/2027 stands before 21/12/2026.
    EXPECT_EQ(halaman(doc),
              (kKop + QStringList{"Rencana Pembayaran Bunga Simp. Berjangka", "Periode: 01/12/2026 - 31/01/2027",
                                  "NO. REK  NAMA  TGL BUNGA  TGL BUKA  TGL J. TEMPO  NO. BILYET  BUNGA %  NOMINAL  BUNGA  PAJAK  BUNGA NET",
                                  "0201.00001  SITI AMINAH  15/01/2027  15/12/2025  15/12/2027  B-001  6,00  10.000.000  50.000  10.000  40.000",
                                  "0201.00003  DEWI KARTIKA  21/12/2026  21/10/2026  21/10/2027  B-003  6,00  2.000.000  10.000  0  10.000",
                                  "TOTAL  12.000.000  60.000  10.000  50.000"}));
}

TEST_F(LapDepTest, ABoundsPickListListsOnlyTheAccountsOfItsProduct) {
    QString prefix, judul;
    // Stays -1 unless the outer handler reaches its last lines, so the check for 0 after the
    // trigger proves that it was not left early.
    int baris = -1;
    onModal([&](QDialog *d) {
        auto *w = qobject_cast<TFPrintMutasiHarianSimpBerjangka *>(d);
        EXPECT_TRUE(w);
        if (!w) return int(QDialog::Rejected);
        w->dbProduk2->setCurrentIndex(1);
        w->dbProduk2CloseUp();
        // Queued from inside the running handler, because the list opens only when the pick
        // handler is called a few lines below. Prefix and title are copied out while the list
        // still exists.
        onModal([&](QDialog *l) {
            auto *list = qobject_cast<TFlistSimpBerjangka *>(l);
            EXPECT_TRUE(list);
            if (!list) return int(QDialog::Rejected);
            prefix = list->PrefixProduk;
            judul = list->lblForm->text();
            // Stands for picking a row: the code is set directly and the dialog accepted, after
            // which the account field must hold it.
            list->KodePilih = QStringLiteral("00001");
            return int(QDialog::Accepted);
        });
        w->dbNorek_Dep2CustomDlg();
        EXPECT_EQ(w->dbNorek_Dep2->text(), "00001");
        // A window that is not visible cannot hold the focus, so the focus is required only when
        // the window is shown.
        EXPECT_TRUE(w->dbNorek_Dep2->hasFocus() || !w->isVisible());
        baris = 0;
        return int(QDialog::Rejected);
    });
    utama->item("LapmutasiharianSimpBerjangka1")->trigger();
    EXPECT_EQ(baris, 0);
    // The list gets the prefix without the dot that the bound's label shows, 0401 against 0401.
    EXPECT_EQ(prefix, "0401");
    EXPECT_EQ(judul, "SIMPANAN BERJANGKA 3 BULAN");
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
}
