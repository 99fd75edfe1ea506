// The rows of the time-deposit reports and the card on the reports'
// fixture (savings/LaporanFixture.h): closed deposits in the nominative
// list, a deposit's nominal counted once in the interest totals, the card
// after a roll-over, reversed bounds and a bound holding a quote.
#include "deposits/LaporanSimpBerjangka.h"
#include "savings/LaporanFixture.h"
#include "support/DbFixture.h"
#include "support/QtPrint.h"

namespace LD = LaporanSimpBerjangka;

// Runs each report query against seeded rows and compares the outcome with literal text. The
// report's row model goes to barisTeks, which turns the chosen columns into one string per row,
// joined by a bar in the order of the column list. Row order is therefore checked along with
// content, dates and amount format. The tests share the data loaded in SetUp, so changing one
// fixture deposit can alter the expectations of several tests.
class LaporanDepTest : public DbFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the report rows are loaded on top of what it
        // prepares.
        DbFixture::SetUp();
        isiLaporanFixture();
    }
};

TEST_F(LaporanDepTest, DailyMovements) {
    const QStringList kol{"norek_dep", "nama", "sandi_trans_id", "no_nota", "tgl_trans", "kredit", "debet"};
    struct Case {
        QDate dari, sampai;
        const char *rek1, *rek2, *sandi1, *sandi2;
        QStringList rows;
    };
    // Both date bounds are inclusive: M2 lies on the first day of the range and M4 on the last.
    // The second case narrows the codes to 11 alone and lets the account range run across two
    // products. In the last case the longer text sorts after 0201.00001 but before 0201.00002, so
    // the rows equal those of the first case.
    const QList<Case> cases{
        {QDate(2026, 6, 1), QDate(2026, 12, 21), "0201.00001", "0201.00003", "11", "15",
         {"0201.00002|BUDI SANTOSO|13|M2|01/06/2026|0|5.000.000",
          "0201.00003|DEWI KARTIKA|11|M3|21/10/2026|2.000.000|0",
          "0201.00003|DEWI KARTIKA|12|M4|21/12/2026|0|10.000"}},
        {QDate(2026, 1, 1), QDate(2026, 12, 31), "0201.00001", "0401.99999", "11", "11",
         {"0201.00003|DEWI KARTIKA|11|M3|21/10/2026|2.000.000|0",
          "0401.00001|EKO PRASETYO|11|M5|21/09/2026|3.000.000|0"}},
        {QDate(2026, 12, 21), QDate(2026, 6, 1), "0201.00001", "0201.00003", "11", "15", {}},
        {QDate(2026, 6, 1), QDate(2026, 12, 21), "0201.00003", "0201.00001", "11", "15", {}},
        {QDate(2026, 6, 1), QDate(2026, 12, 21), "0201.00001' OR 'x'='x", "0201.00003", "11", "15",
         {"0201.00002|BUDI SANTOSO|13|M2|01/06/2026|0|5.000.000",
          "0201.00003|DEWI KARTIKA|11|M3|21/10/2026|2.000.000|0",
          "0201.00003|DEWI KARTIKA|12|M4|21/12/2026|0|10.000"}},   // compared as text, nothing more
    };
    for (const Case &c : cases)
        EXPECT_EQ(barisTeks(*LD::mutasiHarian(db(), c.dari, c.sampai, QString::fromLatin1(c.rek1),
                                              QString::fromLatin1(c.rek2), QString::fromLatin1(c.sandi1),
                                              QString::fromLatin1(c.sandi2)),
                            kol),
                  c.rows)
            << qPrintable(c.dari.toString()) << " " << c.rek1;
}

TEST_F(LaporanDepTest, NominativeListCoversClosedDepositsInTheChosenOrder) {
    const QStringList kol{"norek_dep", "nama_produk", "nama", "nominal"};
    // 0201.00002 stays in the list with its full 5.000.000, although the movements above show that
    // sum paid out under code 13.
    EXPECT_EQ(barisTeks(*LD::nominatifDetail(db(), "0201.00001", "0401.99999", LD::Urutan::NoRekening), kol),
              (QStringList{"0201.00001|SIMPANAN BERJANGKA 12 BULAN|SITI AMINAH|10.000.000",
                           "0201.00002|SIMPANAN BERJANGKA 12 BULAN|BUDI SANTOSO|5.000.000",
                           "0201.00003|SIMPANAN BERJANGKA 12 BULAN|DEWI KARTIKA|2.000.000",
                           "0401.00001|SIMPANAN BERJANGKA 3 BULAN|EKO PRASETYO|3.000.000"}));
    // Ascending by amount: 2, 5, then 10 million. Account, amount and name order each give a
    // different sequence here, so sorting by the wrong column shows up.
    EXPECT_EQ(barisTeks(*LD::nominatifDetail(db(), "0201.00001", "0201.99999", LD::Urutan::Nominal), {"norek_dep"}),
              (QStringList{"0201.00003", "0201.00002", "0201.00001"}));
    EXPECT_EQ(barisTeks(*LD::nominatifDetail(db(), "0201.00001", "0201.99999", LD::Urutan::Nama), {"norek_dep"}),
              (QStringList{"0201.00002", "0201.00003", "0201.00001"}));
    // One row per product: 10 + 5 + 2 million gives 17.000.000 over three deposits, the paid-out
    // one included.
    EXPECT_EQ(barisTeks(*LD::nominatifSummary(db(), "0201.00001", "0401.99999"),
                        {"produk_id", "nama_produk", "jumlah", "total"}),
              (QStringList{"0201|SIMPANAN BERJANGKA 12 BULAN|3|17.000.000", "0401|SIMPANAN BERJANGKA 3 BULAN|1|3.000.000"}));
    EXPECT_EQ(LD::nominatifDetail(db(), "0401.99999", "0201.00001", LD::Urutan::NoRekening)->rowCount(), 0);
}

TEST_F(LaporanDepTest, DepositsFallingDue) {
    const QStringList kol{"norek_dep", "nama", "tgl_jtempo", "nominal", "bunga", "pajak", "bunga_net"};
    // A range of a single day still finds the deposit maturing on that day.
    EXPECT_EQ(barisTeks(*LD::jatuhTempo(db(), QDate(2026, 12, 21), QDate(2026, 12, 21), LD::Urutan::NoRekening), kol),
              (QStringList{"0401.00001|EKO PRASETYO|21/12/2026|3.000.000|15.000|0|15.000"}));
    EXPECT_EQ(barisTeks(*LD::jatuhTempo(db(), QDate(2026, 1, 1), QDate(2027, 12, 31), LD::Urutan::TglJTempo), {"norek_dep"}),
              (QStringList{"0201.00002", "0401.00001", "0201.00003", "0201.00001"}));
    EXPECT_EQ(LD::jatuhTempo(db(), QDate(2026, 12, 31), QDate(2026, 12, 1), LD::Urutan::NoRekening)->rowCount(), 0);
}

TEST_F(LaporanDepTest, InterestReportsCountEachNominalOnce) {
    const QStringList kol{"norek_dep", "tgl_bunga", "nominal", "bunga", "pajak", "bunga_net"};
    auto diproses = LD::bunga(db(), QDate(2026, 11, 1), QDate(2026, 12, 31), true);
    // The last argument picks booked months (true) or those still to be booked (false). Rows sort
    // by account before date, so 21/11 of the second deposit follows 15/12 of the first.
    EXPECT_EQ(barisTeks(*diproses, kol),
              (QStringList{"0201.00001|15/11/2026|10.000.000|50.000|10.000|40.000",
                           "0201.00001|15/12/2026|10.000.000|50.000|10.000|40.000",
                           "0201.00003|21/11/2026|2.000.000|10.000|0|10.000"}));
    // 0201.00001 has two interest rows but adds its 10 million once: 10 + 2 = 12 million, where a
    // plain sum of the column would give 22.
    EXPECT_EQ(LD::totalNominalSekali(*diproses), Currency::fromUnits(12000000));
    // This range also covers the November and December months booked above, yet they must not come
    // back here.
    auto rencana = LD::bunga(db(), QDate(2026, 11, 1), QDate(2027, 1, 31), false);
    EXPECT_EQ(barisTeks(*rencana, kol),
              (QStringList{"0201.00001|15/01/2027|10.000.000|50.000|10.000|40.000",
                           "0201.00003|21/12/2026|2.000.000|10.000|0|10.000"}));
    EXPECT_EQ(LD::bunga(db(), QDate(2026, 12, 31), QDate(2026, 11, 1), true)->rowCount(), 0);
}

TEST_F(LaporanDepTest, CardAfterARollOverShowsTheCurrentTerm) {
    LD::Kartu k = LD::kartu(db(), "0201.00001");
    EXPECT_TRUE(k.ada);
    EXPECT_EQ(k.namaProduk, "SIMPANAN BERJANGKA 12 BULAN");
    EXPECT_EQ(k.nama, "SITI AMINAH");
    EXPECT_EQ(k.tglJTempo, QDate(2027, 12, 15));
    // The months of 15/11 and 15/12/2026 belong to the earlier term and are left out, and
    // numbering restarts at 1. Voucher, payment date and staff are blank while the month is
    // unpaid.
    EXPECT_EQ(barisTeks(*LD::kartuRows(db(), "0201.00001"),
                        {"nomor", "tgl_bunga", "no_nota", "bunga", "pajak", "bunga_net", "tgl_realisasi", "staff_id"}),
              (QStringList{"1|15/01/2027||50.000|10.000|40.000||"}));
    EXPECT_EQ(LD::kartuRows(db(), "0201.00003")->rowCount(), 2);
    LD::Kartu x = LD::kartu(db(), "0201.09999");
    EXPECT_FALSE(x.ada);
    // The product name comes from the account number's prefix, so an unknown serial under 0201
    // still gets one, while the unknown prefix 9901 below gives an empty name.
    EXPECT_EQ(x.namaProduk, "SIMPANAN BERJANGKA 12 BULAN");
    EXPECT_EQ(LD::kartuRows(db(), "0201.09999")->rowCount(), 0);
    EXPECT_EQ(LD::kartu(db(), "9901.00001").namaProduk, "");
}

TEST_F(LaporanDepTest, ProductsAndDefaults) {
    QList<LD::Produk> p = LD::daftarProduk(db());
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].produkId, "02");
    EXPECT_EQ(LD::prefix("02", "01"), "0201.");
    // The lowest and highest serials in use under the prefix, returned without it.
    EXPECT_EQ(LD::serialAwalAkhir(db(), "0201"), qMakePair(QStringLiteral("00001"), QStringLiteral("00003")));
    EXPECT_EQ(LD::sandiAwalAkhir(db()), qMakePair(QStringLiteral("11"), QStringLiteral("15")));
}
