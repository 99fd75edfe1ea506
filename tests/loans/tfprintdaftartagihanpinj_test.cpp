// The billing list window: its start state for a working date of 10 March
// 2013, the product range, and the print of a loan with two billed rows
// (the loan's paid and arrears amounts once in the totals).
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "loans/LaporanPinjamanFixture.h"
#include "loans/TFPrintDaftarTagihanPinj.h"
#include "platform/DatePicker.h"
#include "platform/report/Preview.h"

// Two loans with four instalments between them are seeded, and the window is then driven from
// inside its own modal run. Two handlers are queued before the menu item is triggered: the first
// checks the window and clicks print, the second takes the document from the preview that the
// click opens. The text of the page is compared only after both dialogs have closed, so the
// handlers must be queued in that order.
class TFTagihanTest : public LaporanPinjamanApp {
protected:
    void SetUp() override {
        LaporanPinjamanApp::SetUp();
        loginAs("admin", "Admin", true, QDate(2013, 3, 10));
        utama->NamaPerusahaan = QStringLiteral("KOPERASI SEJAHTERA");
        utama->AlamatKantor = QStringLiteral("Jl. Merdeka 10");
        utama->KotaTdTgn = QStringLiteral("Bandung");
        TestDb::runSql("DELETE FROM tm_produk WHERE produk_id = '04';"
                       "INSERT INTO tm_produk (produk_id, jns_produk, nama) VALUES ('04', 'PINJ2', 'PINJAMAN MENURUN');"
                       "INSERT IGNORE INTO tm_area (area_id, area) VALUES ('01', 'TEKNIK')");
        pinjaman({"0301.00001", "00001", "1200000", 12, {2012, 12, 1}, "ANTO"});
        // A row is billed when its due date less one month falls within 16 February to 15 March.
        // 16 March goes back to 16 February and 15 April to 15 March, the two edges of the period;
        // 16 April goes back to 16 March, one day too late.
        angsuran("0301.00001", 1, {2013, 3, 16}, {}, "100000", "20000");
        angsuran("0301.00001", 2, {2013, 4, 15}, {}, "100000", "19000");
        angsuran("0301.00001", 3, {2013, 4, 16}, {}, "100000", "18000");   // the next period
        pinjaman({"0401.00001", "00002", "600000", 6, {2012, 12, 1}, "BUDI"});
        angsuran("0401.00001", 1, {2013, 3, 31}, {}, "50000", "5000");
        // The odd 7 shows in the total that both loans are added: 300.000 + 7 = 300.007. Adding
        // the first loan once for each of its two rows would give 600.007.
        TestDb::runSql("UPDATE tp_pinj_m SET POKOK_BYR = 300000, TUNGG_POKOK = 100000 WHERE NOREK_PINJ = '0301.00001';"
                       "UPDATE tp_pinj_m SET POKOK_BYR = 7 WHERE NOREK_PINJ = '0401.00001'");
    }
};

TEST_F(TFTagihanTest, StartStateProductRangeAndThePrint) {
    rpt::Document doc;
    onModal([&](QDialog *d) {
        auto *w = qobject_cast<TFPrintDaftarTagihanPinj *>(d);
        EXPECT_TRUE(w);
        // ASSERT macros return void and cannot be used in a handler that returns int, so a failed
        // cast leaves by hand.
        if (!w) return int(QDialog::Rejected);
        EXPECT_EQ(w->windowTitle(), "Daftar Tagihan Harian");
        EXPECT_EQ(w->dbTanggal1->date(), QDate(2013, 2, 16));
        EXPECT_EQ(w->dbTanggal2->date(), QDate(2013, 3, 15));
        EXPECT_EQ(w->dbNorek_pinj1->text(), "0301.00001");
        EXPECT_EQ(w->dbNorek_pinj2->text(), "0401.00001");
        EXPECT_TRUE(w->cbBlmBayar->isChecked());
        EXPECT_TRUE(w->rbNorek_pinj->isChecked());
        EXPECT_FALSE(w->dbJenisProduk->isEnabled());
        w->cbJnsProduk->setChecked(true);
        // setChecked does not emit clicked, so the handler is called directly.
        w->cbJnsProdukClick();
        w->dbJenisProduk->setCurrentIndex(w->dbJenisProduk->findData("04"));
        w->dbJenisProdukCloseUp();
        EXPECT_EQ(w->dbNorek_pinj1->text(), "0401.00001");
        EXPECT_EQ(w->dbNorek_pinj2->text(), "0401.00001");
        w->cbJnsProduk->setChecked(false);
        w->cbJnsProdukClick();
        EXPECT_EQ(w->dbNorek_pinj1->text(), "0301.00001");
        EXPECT_FALSE(w->dbAO->isEnabled());
        // The product choice is off again by now, so the print covers both loans.
        w->btnCetak->click();
        return int(QDialog::Rejected);
    });
    onModal([&](QDialog *d) {
        if (auto *p = qobject_cast<rpt::PreviewDialog *>(d)) doc = p->document();
        return int(QDialog::Accepted);
    });
    utama->item("DaftarTagihanPinjaman1")->trigger();
    EXPECT_TRUE(modalQueue.empty());
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList lines = doc.lines(0);
    const QString all = lines.join("\n");
    EXPECT_TRUE(lines.contains("DAFTAR TAGIHAN HARIAN")) << all.toStdString();
    EXPECT_TRUE(lines.contains("Tanggal: 16/02/2013 s/d 15/03/2013")) << all.toStdString();
    EXPECT_TRUE(lines.contains("1  16/03/2013  0301.00001  SITI AMINAH  0  100.000  20.000  120.000  0  0  300.000  0  "
                               "100.000  0  0  0"))
        << all.toStdString();
    EXPECT_TRUE(lines.contains("2  15/04/2013  0301.00001  SITI AMINAH  0  100.000  19.000  119.000  0  0  300.000  0  "
                               "100.000  0  0  0"))
        << all.toStdString();
    EXPECT_FALSE(all.contains("16/04/2013"));
    // 31 March: one month back is 28 February, in the period.
    EXPECT_TRUE(all.contains("31/03/2013  0401.00001")) << all.toStdString();
    // Principal is 100.000 + 100.000 + 50.000 and interest 20.000 + 19.000 + 5.000, together
    // 294.000.
    EXPECT_TRUE(lines.contains("TOTAL  250.000  44.000  294.000  300.007  0  100.000  0  0  0")) << all.toStdString();
}
