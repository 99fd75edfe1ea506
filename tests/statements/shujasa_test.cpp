// The members' surplus shares: the pool divided by the interest each listed
// member paid in the year (applicants and other years' interest left out),
// so the shares add up to the pool; 10 % tax; a year without interest
// divides nothing and says so.
#include <QPushButton>
#include "ledger/LedgerTestData.h"
#include "platform/DatePicker.h"
#include "platform/report/Preview.h"
#include "statements/ShuJasaUsaha.h"
#include "statements/TFlapSHUJasaUsaha.h"
#include "support/AppFixture.h"

using namespace LedgerTestData;

class ShuJasaTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        konfigurasi();
        TestDb::clear({"mperkiraan", "tm_anggota", "tp_pinj_m", "tp_pinj_d", "tjasa"});
        // The pool is 40 % of the 10000 opened on 37000, so 4000. Of the interest only 300 and 100
        // count: the 5000 was paid in 2026, and the 600 belongs to 00003, who has jab_id 2 and is
        // left out.
        TestDb::runSql(
            "UPDATE tm_setupall SET nilainum = 40 WHERE `groups` = 'RugiLabaSHU' AND subgroups = 'RugiLabaSHU1';"
            "INSERT INTO tm_anggota (anggota_id, nama, alamat, jab_id) VALUES ('00001', 'ANI', 'Jl. A', 1),"
            " ('00002', 'BUDI', 'Jl. B', 1), ('00003', 'CICI', 'Jl. C', 2), ('00004', 'DODI', 'Jl. D', 1);"
            "INSERT INTO tp_pinj_m (NOREK_PINJ, ANGGOTA_ID) VALUES ('0101.00001', '00001'), ('0101.00002', '00002'),"
            " ('0101.00003', '00003');"
            "INSERT INTO tp_pinj_d (DET_ID, NOREK_PINJ, NOMOR, TGL_TRANS, BUNGA) VALUES"
            " (1, '0101.00001', 1, '2027-03-01 10:00:00', 300), (1, '0101.00002', 1, '2027-12-31 16:00:00', 100),"
            " (2, '0101.00002', 2, '2026-12-31 16:00:00', 5000), (1, '0101.00003', 1, '2027-05-01 09:00:00', 600);");
        akun(db(), 2027, {{"37000", "SHU TAHUN LALU", "10000", 2, "K"}});
        loginAs("admin", "Admin", true, QDate(2027, 1, 31));
        utama->NamaPerusahaan = QStringLiteral("KOPERASI SEJAHTERA");
    }
};

TEST_F(ShuJasaTest, SharesAddUpToThePool) {
    // A share is the pool times the member's part of the interest: 4000 * 300 / 400 = 3000, split
    // into 300 tax and 2700 paid out; 4000 * 100 / 400 = 1000 gives 100 and 900. A member without
    // interest is still listed, with zeros.
    auto rows = ShuJasaUsaha::hitung(db(), 2027);
    QStringList got;
    for (const auto &r : rows)
        got << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(r.anggotaId, r.bunga.toFixed4(), r.totalBunga.toFixed4(),
                                                        r.shuJasaUsaha.toFixed4(), r.pajak.toFixed4(),
                                                        r.shuTerima.toFixed4());
    EXPECT_EQ(got, (QStringList{"00001 300.0000 400.0000 4000.0000 300.0000 2700.0000",
                                "00002 100.0000 400.0000 4000.0000 100.0000 900.0000",
                                "00004 0.0000 400.0000 4000.0000 0.0000 0.0000"}));
    // Reads the rows hitung() left in tjasa: tax and payout together use up the pool, 300 + 2700 +
    // 100 + 900 = 4000.
    EXPECT_EQ(Db::scalar(db(), "SELECT SUM(Pajak + SHUTerimaJU) FROM tjasa").toString(), "4000.0000");
}

TEST_F(ShuJasaTest, PrintsTheListAndRefusesAYearWithoutInterest) {
    rpt::Document doc;
    onModal([&](QDialog *d) {
        auto *w = qobject_cast<TFlapSHUJasaUsaha *>(d);
        EXPECT_TRUE(w);
        if (!w) return int(QDialog::Rejected);
        EXPECT_EQ(w->windowTitle(), "Pendapatan SHU Jasa Usaha");
        w->dbtahun->setDate(QDate(2027, 6, 1));
        // The preview opens inside this click and takes the second handler, so the queue is empty
        // by the second print and any further window would fail the test.
        w->btnCetak->click();
        w->dbtahun->setDate(QDate(2028, 6, 1));
        w->btnCetak->click();   // no interest in 2028: a message, no preview
        return int(QDialog::Rejected);
    });
    onModal([&](QDialog *d) {
        if (auto *p = qobject_cast<rpt::PreviewDialog *>(d)) doc = p->document();
        return int(QDialog::Accepted);
    });
    utama->item("PerhitunganSHU1")->trigger();
    const QStringList lines = doc.lines(0);
    // The heading names the year before the one chosen: the window is set to 2027, whose chart
    // holds the surplus of the past year on 37000.
    EXPECT_TRUE(lines.contains("SHU Jasa Usaha Tahun 2026")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("00001  ANI  Jl. A  300  400  4.000  300  2.700")) << lines.join('\n').toStdString();
    EXPECT_FALSE(doc.text().contains("CICI"));
    // The last figure adds the payouts, 2700 + 900 + 0 = 3600.
    EXPECT_TRUE(lines.contains("JUMLAH  12.000  3.600")) << lines.join('\n').toStdString();
    EXPECT_EQ(Dialogs::Script::last(), "Data Tidak Ada.... !!!");
    // The refused year leaves no rows of the 2027 list behind in tjasa.
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM tjasa").toInt(), 0);
}
