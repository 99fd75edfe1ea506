// The rows of the savings reports on one fixture (LaporanFixture.h): the
// two balance rules at their edges (two rows on one day with the later
// det_id at the earlier hour, rows on the bounds of the period, a balance
// below zero that must stay listed, a balance that became 0), reversed
// bounds, and a bound holding a quote.
#include "savings/LaporanFixture.h"
#include "savings/LaporanTabungan.h"
#include "support/DbFixture.h"
#include "support/QtPrint.h"

namespace LT = LaporanTabungan;

// Calls the LaporanTabungan queries directly, with no window in between. The fixture is written
// again for each test; barisTeks then flattens the chosen columns of a result into one string per
// row, and the whole list is compared. Sort order, number format and filtering are therefore all
// pinned at once: a row too many or two rows swapped fails the test. Debit is money out and credit
// money in throughout.
class LaporanTabunganTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        isiLaporanFixture();
    }
    // Tests write the short account number; the queries compare the full one, so r("00001")
    // becomes 0101.00001.
    static QString r(const char *s) { return QStringLiteral("0101.") + QString::fromLatin1(s); }
};

TEST_F(LaporanTabunganTest, DailyMovements) {
    const QStringList kol{"norek_simp", "nama", "tgl_trans", "sandi_trans_id", "no_nota", "tarik", "setor", "saldo"};
    struct Case {
        QDate dari, sampai;
        const char *rek1, *rek2, *sandi1, *sandi2;
        QStringList rows;
    };
    // N3 is listed before N2 although its balance follows from it: 150.000 + 25.000 = 175.000
    // after N2, then - 10.000 = 165.000 after N3. The listing goes by the hour, the running
    // balance by det_id. Codes are compared as text, which puts 01A and 01B inside the range 01 to
    // 15 but outside 02 to 02. The bound with a quote is plain text too, and as an upper bound it
    // lies below 0101.00001, so no row comes back.
    const QList<Case> cases{
        {QDate(2026, 12, 1), QDate(2026, 12, 31), "00001", "00005", "01", "15",
         {"0101.00001|SITI AMINAH|01/12/2026|02|N3|10.000|0|165.000",
          "0101.00001|SITI AMINAH|01/12/2026|01A|N2|0|25.000|175.000",
          "0101.00001|SITI AMINAH|31/12/2026|01B|N4|0|5.000|170.000",
          "0101.00004|EKO PRASETYO|10/12/2026|15|N7|0|1.000|-1.000",
          "0101.00005|FITRI HANDAYANI|05/12/2026|01|N8|0|30.000|30.000",
          "0101.00005|FITRI HANDAYANI|21/12/2026|04|N9|30.000|0|0"}},
        // one code, one day at each end of the period
        {QDate(2026, 12, 1), QDate(2026, 12, 1), "00001", "00001", "02", "02",
         {"0101.00001|SITI AMINAH|01/12/2026|02|N3|10.000|0|165.000"}},
        {QDate(2026, 11, 30), QDate(2026, 11, 30), "00001", "00005", "01", "15",
         {"0101.00001|SITI AMINAH|30/11/2026|01|N1|0|50.000|150.000",
          "0101.00004|EKO PRASETYO|30/11/2026|07|N6|3.000|0|-2.000"}},
        {QDate(2026, 12, 31), QDate(2026, 12, 1), "00001", "00005", "01", "15", {}},   // reversed dates
        {QDate(2026, 12, 1), QDate(2026, 12, 31), "00005", "00001", "01", "15", {}},   // reversed accounts
        {QDate(2026, 12, 1), QDate(2026, 12, 31), "00001", "00005", "15", "01", {}},   // reversed codes
        {QDate(2026, 12, 1), QDate(2026, 12, 31), "00001", "0' OR '1'='1", "01", "15", {}},
    };
    for (const Case &c : cases) {
        auto rows = LT::mutasiHarian(db(), c.dari, c.sampai, r(c.rek1), r(c.rek2), QString::fromLatin1(c.sandi1),
                                     QString::fromLatin1(c.sandi2));
        EXPECT_EQ(barisTeks(*rows, kol), c.rows) << qPrintable(c.dari.toString()) << " " << c.rek1 << " " << c.sandi1;
    }
}

// Closing balance = opening - debit + credit, for example 150.000 - 10.000 + 30.000 = 170.000. An
// account is listed when it moved in the month or its balance is not 0, so a negative balance must
// not be filtered out by a "greater than 0" test.
TEST_F(LaporanTabunganTest, MonthlyMovementsKeepABalanceBelowZero) {
    const QStringList kol{"norek_simp", "nama", "saldo_awal", "debet", "kredit", "saldo_akhir"};
    struct Case {
        QDate bulan;
        const char *rek1, *rek2;
        QStringList rows;
    };
    // Any day stands for its whole month: 21 December still counts the 5.000 of 31 December,
    // giving the credit of 25.000 + 5.000 = 30.000.
    const QList<Case> cases{
        {QDate(2026, 12, 21), "00001", "00005",
         {"0101.00001|SITI AMINAH|150.000|10.000|30.000|170.000",
          "0101.00002|BUDI SANTOSO|40.000|0|0|40.000",   // never moved: its opening balance
          "0101.00004|EKO PRASETYO|-2.000|0|1.000|-1.000",
          "0101.00005|FITRI HANDAYANI|0|30.000|30.000|0"}},   // moved, opening 0
        // January: EKO below zero and no movement stays; FITRI at 0 without a movement goes
        {QDate(2027, 1, 1), "00001", "00005",
         {"0101.00001|SITI AMINAH|170.000|20.000|0|150.000", "0101.00002|BUDI SANTOSO|40.000|0|0|40.000",
          "0101.00004|EKO PRASETYO|-1.000|0|0|-1.000"}},
        {QDate(2026, 11, 1), "00001", "00001", {"0101.00001|SITI AMINAH|100.000|0|50.000|150.000"}},
        {QDate(2026, 12, 1), "00005", "00001", {}},
        {QDate(2026, 12, 1), "00001", "0' OR '1'='1", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(barisTeks(*LT::mutasiBulanan(db(), c.bulan, r(c.rek1), r(c.rek2)), kol), c.rows)
            << qPrintable(c.bulan.toString()) << " " << c.rek1;
}

// The opening line has no date and no amounts, just the balance before the first day. An account
// without movements still gets that line, as 0101.00002 does with its 40.000.
TEST_F(LaporanTabunganTest, StatementOpensEveryAccountWithItsBalanceBeforeTheDate) {
    const QStringList kol{"norek_simp", "nama", "tgl_trans", "keterangan", "debet", "kredit", "saldo"};
    EXPECT_EQ(barisTeks(*LT::mutasiRekening(db(), QDate(2026, 12, 1), QDate(2026, 12, 31), r("00001"), r("00002")), kol),
              (QStringList{"0101.00001|SITI AMINAH||SALDO AWAL|||150.000",
                           "0101.00001|SITI AMINAH|01/12/2026|SIMPANAN POKOK|0|25.000|175.000",
                           "0101.00001|SITI AMINAH|01/12/2026|PENARIKAN TUNAI|10.000|0|165.000",
                           "0101.00001|SITI AMINAH|31/12/2026|SIMPANAN WAJIB|0|5.000|170.000",
                           "0101.00002|BUDI SANTOSO||SALDO AWAL|||40.000"}));
    // the interest credited from a deposit carries its category-2 name
    EXPECT_EQ(barisTeks(*LT::mutasiRekening(db(), QDate(2026, 12, 2), QDate(2027, 1, 31), r("00004"), r("00004")), kol),
              (QStringList{"0101.00004|EKO PRASETYO||SALDO AWAL|||-2.000",
                           "0101.00004|EKO PRASETYO|10/12/2026|BUNGA SIMPANAN BERJANGKA|0|1.000|-1.000"}));
    EXPECT_TRUE(barisTeks(*LT::mutasiRekening(db(), QDate(2026, 12, 1), QDate(2026, 12, 31), r("00002"), r("00001")), kol)
                    .isEmpty());
}

// The columns add up over time to the end of the chosen month and do not start from the opening
// balance: 0101.00002 shows 0 here although it holds 40.000. The last column is pokok + wajib +
// lain - tarik, so 25.000 + 5.000 + 0 - 10.000 = 20.000. The 3.000 that 0101.00004 withdrew on 30
// November still counts in December.
TEST_F(LaporanTabunganTest, SummaryAppliesItsMonthAndRange) {
    const QStringList kol{"norek_simp", "pokok", "wajib", "lain", "tarik", "saldo_akhir"};
    EXPECT_EQ(barisTeks(*LT::nominatif(db(), QDate(2026, 12, 1), r("00001"), r("00005")), kol),
              (QStringList{"0101.00001|25.000|5.000|0|10.000|20.000", "0101.00002|0|0|0|0|0", "0101.00003|0|0|0|0|0",
                           "0101.00004|0|0|0|3.000|-3.000"}));   // the closed account is not listed
    // January adds its own withdrawal of 20.000 to December's 10.000, so tarik is 30.000 and the
    // result 0.
    EXPECT_EQ(barisTeks(*LT::nominatif(db(), QDate(2027, 1, 1), r("00001"), r("00001")), kol),
              (QStringList{"0101.00001|25.000|5.000|0|30.000|0"}));
    // The deposit of 50.000 on 30 November has the plain code 01 and enters none of the columns;
    // 01A and 01B do from December on.
    EXPECT_EQ(barisTeks(*LT::nominatif(db(), QDate(2026, 11, 1), r("00001"), r("00001")), kol),
              (QStringList{"0101.00001|0|0|0|0|0"}));
    EXPECT_TRUE(LT::nominatif(db(), QDate(2026, 12, 1), r("00005"), r("00001"))->rowCount() == 0);
}

// saldo1 is the balance before the day, saldo2 the one at its end, and selisih is saldo2 - saldo1:
// on 30 November 0101.00004 goes from 1.000 to -2.000, which is -3.000. The filter looks at saldo2
// alone, so an account that starts the day at 0 and ends at 30.000 is listed, while one that ends
// at 0 is not.
TEST_F(LaporanTabunganTest, BalancesAtTheEndOfTheDayAndTheDayBefore) {
    const QStringList kol{"norek_simp", "saldo1", "saldo2", "selisih"};
    struct Case {
        QDate d;
        QStringList rows;
    };
    const QList<Case> cases{
        {QDate(2026, 12, 21),
         {"0101.00001|165.000|165.000|0", "0101.00002|40.000|40.000|0",
          "0101.00004|-1.000|-1.000|0"}},   // below zero listed; FITRI went to 0 on the day: out
        {QDate(2026, 12, 1),   // two rows on the day: the higher det_id, whatever its hour
         {"0101.00001|150.000|165.000|15.000", "0101.00002|40.000|40.000|0", "0101.00004|-2.000|-2.000|0"}},
        {QDate(2026, 12, 5),
         {"0101.00001|165.000|165.000|0", "0101.00002|40.000|40.000|0", "0101.00004|-2.000|-2.000|0",
          "0101.00005|0|30.000|30.000"}},
        {QDate(2026, 11, 30),
         {"0101.00001|100.000|150.000|50.000", "0101.00002|40.000|40.000|0", "0101.00004|1.000|-2.000|-3.000"}},
    };
    for (const Case &c : cases) EXPECT_EQ(barisTeks(*LT::saldo(db(), c.d), kol), c.rows) << qPrintable(c.d.toString());
}

TEST_F(LaporanTabunganTest, ListsAndInvalidDates) {
    // Text order again: the codes with a letter come between 01 and 02.
    EXPECT_EQ(LT::daftarSandi(db()),
              (QStringList{"01", "01A", "01B", "01C", "02", "03", "04", "05", "06", "07", "08", "15"}));
    // The numbers come back without the prefix, and the last one is an account already closed on
    // 21 December, so closing does not narrow the range.
    EXPECT_EQ(LT::rekeningAwalAkhir(db()), qMakePair(QStringLiteral("00001"), QStringLiteral("00005")));
    // An invalid date must raise an error; an empty list would look like a period without
    // movements.
    EXPECT_THROW(LT::saldo(db(), QDate()), DbError);
    EXPECT_THROW(LT::mutasiBulanan(db(), QDate(), r("00001"), r("00005")), DbError);
}
