// The changes in equity of the closed year: the whole surplus counts as
// capital before its distribution, only the part booked to the added-capital
// account after it; tax does not enter the surplus; the window is offered
// and runs only while its option is "Y".
#include <QPushButton>
#include "app/Umum.h"
#include "ledger/LedgerTestData.h"
#include "platform/DatePicker.h"
#include "platform/report/Preview.h"
#include "statements/PerubahanModal.h"
#include "statements/TFPrintPerubahanModal.h"
#include "support/AppFixture.h"

using namespace LedgerTestData;

// Closes 2025 with figures that expose a wrong source: the year's surplus is 1000 - 300 = 700,
// while 37000 opens at 900 and a tax of 100 is booked. A result of 900 or 600 would show that the
// opening balance or the tax had been used.
class PerubahanModalTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        konfigurasi();
        // Names 31002 as the added-capital account and sets the default period date. Its stored
        // year 2000 does not survive: for closed year 2025 the test expects 31 December 2026.
        TestDb::runSql("UPDATE mkonfigurasi SET PerkiraanTambahanModal = '31002';"
                       "UPDATE tm_setupall SET nilaitgl = '2000-12-31' WHERE `groups` = 'TglPerubahanModal';");
        TestDb::clear({"tjurnal", "mperkiraan"});
        // Group 310 and its detail 31001 both hold 1300, yet the opening capital is expected as
        // 1300, so the two levels must not be added together.
        akun(db(), 2025, {
            {"110", "KAS", "0", 1, "D"},           {"11001", "KAS BESAR", "0", 2, "D"},
            {"300", "EKUITAS", "0", 0, "K"},       {"310", "MODAL", "1300", 1, "K"},
            {"31001", "SIMPANAN POKOK", "1300", 2, "K"}, {"31002", "TAMBAHAN MODAL", "0", 2, "K"},
            {"370", "SHU", "900", 1, "K"},         {"37000", "SHU TAHUN LALU", "900", 2, "K"},
            {"41001", "BUNGA", "0", 2, "K"},       {"51001", "BIAYA", "0", 2, "D"},
            {"61001", "PAJAK", "0", 2, "D"},
        });
        bukti(db(), QDate(2025, 6, 1), "M1", "11001", "31001", "200");
        bukti(db(), QDate(2025, 7, 1), "P1", "11001", "41001", "1000");
        bukti(db(), QDate(2025, 8, 1), "B1", "51001", "11001", "300");
        bukti(db(), QDate(2025, 9, 1), "T1", "61001", "11001", "100");
        loginAs("admin", "Admin", true, QDate(2025, 12, 31));
    }
    // Flattens the statement to "description|nominal|nominal1" lines and appends the closing
    // capital, which is why last() gives that figure.
    QStringList baris(const QDate &p) {
        QStringList out;
        const auto h = PerubahanModal::hitung(db(), p);
        for (const auto &b : h.baris)
            out << QStringLiteral("%1|%2|%3").arg(b.uraian, FormatAngka(b.nominal), FormatAngka(b.nominal1));
        out << FormatAngka(h.modalAkhir);
        return out;
    }
};

TEST_F(PerubahanModalTest, BeforeAndAfterTheDistribution) {
    EXPECT_EQ(PerubahanModal::periodeAwal(db(), 2025), QDate(2026, 12, 31));
    // Nothing is distributed yet, so all 700 counts as added capital: 1300 + 200 + 700 = 2200.
    EXPECT_EQ(baris(QDate(2026, 12, 31)),
              (QStringList{"Modal Awal|0,00|1.300,00", "Penambahan Modal Disetor|0,00|200,00",
                           "SHU Tahun Lalu|700,00|0,00", "Pembagian SHU|0,00|0,00", "Tambahan Modal|0,00|700,00",
                           "2.200,00"}));
    // The 700 is split: 300 goes to added capital and 400 is paid out in cash. Closing capital
    // drops to 1300 + 200 + 300 = 1800. The first three lines do not change, so mid(3) skips them.
    bukti(db(), QDate(2026, 2, 1), "D1", "37000", "31002", "300");
    bukti(db(), QDate(2026, 2, 1), "D2", "37000", "11001", "400");
    EXPECT_EQ(baris(QDate(2026, 12, 31)).mid(3),
              (QStringList{"Pembagian SHU|400,00|0,00", "Tambahan Modal|0,00|300,00", "1.800,00"}));
    // Before the distribution's date it has not happened yet.
    EXPECT_EQ(baris(QDate(2026, 1, 31)).last(), "2.200,00");
}

TEST_F(PerubahanModalTest, PrintsOnlyWhileTheOptionIsOn) {
    EXPECT_FALSE(utama->item("PerubahanModal1")->isVisible());
    utama->CetakPerubahanModal = "Y";
    // The menu item's visibility is checked after a fresh login, made once the option has been
    // changed.
    loginAs("admin", "Admin", true, QDate(2025, 12, 31));
    utama->NamaPerusahaan = QStringLiteral("KOPERASI SEJAHTERA");
    ASSERT_TRUE(utama->item("PerubahanModal1")->isVisible());
    rpt::Document doc;
    // Both handlers are queued before the menu item is triggered, because the preview opens from
    // inside this one, during the click on btnCetak.
    onModal([&](QDialog *d) {
        auto *w = qobject_cast<TFPrintPerubahanModal *>(d);
        EXPECT_TRUE(w);
        // EXPECT_TRUE does not stop the test, so a null window has to be caught here. ASSERT_TRUE
        // cannot be used, as it returns without a value and this lambda returns int.
        if (!w) return int(QDialog::Rejected);
        EXPECT_EQ(w->windowTitle(), "Cetak Laporan Perubahan Modal ");
        EXPECT_EQ(w->dbPeriode->date(), QDate(2026, 12, 31));
        w->btnCetak->click();
        return int(QDialog::Rejected);
    });
    onModal([&](QDialog *d) {
        if (auto *p = qobject_cast<rpt::PreviewDialog *>(d)) doc = p->document();
        return int(QDialog::Accepted);
    });
    utama->item("PerubahanModal1")->trigger();
    const QStringList lines = doc.lines(0);
    EXPECT_TRUE(lines.contains("LAPORAN PERUBAHAN MODAL")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("31 Desember 2026"));
    // The printed columns are in the opposite order to baris(): nominal1 comes first, then
    // nominal, both without decimals.
    EXPECT_TRUE(lines.contains("Modal Awal  1.300  0"));
    EXPECT_TRUE(lines.contains("SHU Tahun Lalu  0  700"));
    EXPECT_TRUE(lines.contains("Modal Akhir  2.200"));
    EXPECT_TRUE(lines.contains("Ketua"));

    // Switched off meanwhile: the handler refuses.
    utama->CetakPerubahanModal = "T";
    // Builds the window directly, since the menu route depends on the item being visible. This
    // checks that the print handler tests the option itself.
    TFPrintPerubahanModal w;
    w.btnCetakClick();   // no preview is scripted: none may open
}
