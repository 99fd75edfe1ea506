// The instalment schedule, computed by hand: the generated rows of each
// instalment type (and the rounding to 50, which is not the nearest 50), the
// due dates of a 31st, the long loan whose rounded instalments once ran the
// last rows into negative principal, the range set to paid, and the kind "M"
// rewrite after a late, a short and a full payment.
#include <gtest/gtest.h>
#include <QStringList>
#include "loans/JadwalAngsuran.h"
#include "support/Workstations.h"

namespace {
// "nomor due pokok bunga total baki totalbunga"
QStringList teks(const std::vector<BarisJadwal> &rows) {
    // Status, receipt and payment date are not part of this text, so tests that care about them
    // check the fields separately.
    QStringList l;
    for (const BarisJadwal &b : rows)
        l << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                 .arg(b.nomor)
                 .arg(b.tglAngs.toString(QStringLiteral("yyyy-MM-dd")), b.pokok.toSql(), b.bunga.toSql(),
                      b.totalAngs.toSql(), b.bakiDebet.toSql(), b.totalBunga.toSql());
    return l;
}

// With the default opening date the instalments fall due on the first of the months from February
// 2026. The rate is a percentage per month, and hmb keeps its default, for which buat does
// generate rows.
DasarJadwal dasar(const char *p, int n, const char *r, int jenis, QDate buka = QDate(2026, 1, 1)) {
    DasarJadwal d;
    d.plafon = rp(p);
    d.jw = n;
    d.bungaBln = rp(r);
    d.tglBuka = buka;
    d.jenisAngs = jenis;
    return d;
}

// Compared with the loan amount, this catches principal lost or added by rounding the single
// instalments.
Currency jumlahPokok(const std::vector<BarisJadwal> &rows) {
    Currency c;
    for (const BarisJadwal &b : rows) c += b.pokok;
    return c;
}
}  // namespace

// Each uneven amount here goes up to the next 50: 6,666 becomes 6,700 although 6,650 is nearer,
// while 20,000 is already a multiple and stays.
TEST(Jadwal, RoundingToFiftyIsNotTheNearestFifty) {
    struct { const char *in, *out; } cases[] = {
        {"333333.3333", "333350"}, {"2777.7778", "2800"}, {"6666", "6700"},
        {"18666.6667", "18700"}, {"13333", "13350"}, {"20000", "20000"}, {"11333", "11350"},
    };
    for (auto &c : cases) EXPECT_EQ(JadwalAngsuran::r50(rp(c.in)).toSql().toStdString(), c.out) << c.in;
    // Division keeps four decimals, rounded, so 2 / 3 gives 0.6667. Neither bagi nor persen rounds
    // to 50; that is left to r50.
    EXPECT_EQ(JadwalAngsuran::bagi(rp("1000000"), 3), rp("333333.3333"));
    EXPECT_EQ(JadwalAngsuran::bagi(rp("2"), 3), rp("0.6667"));
    EXPECT_EQ(JadwalAngsuran::persen(rp("666650"), rp("2")), rp("13333"));
}

// For 1,000,000 over 3 months the instalment is R50(333,333.33) = 333,350, and the last row takes
// the 333,300 that is left. Declining interest in row 2 is 2 % of the open 666,650 = 13,333,
// rounded to 13,350. The last column is the running interest: 20,000 + 13,350 + 6,700 = 40,050.
TEST(Jadwal, TheRowsOfEachInstalmentType) {
    struct Case {
        const char *name;
        DasarJadwal d;
        QStringList rows;
    } cases[] = {
        {"flat", dasar("1000000", 3, "2", 1),
         {"1 2026-02-01 333350 20000 353350 666650 20000", "2 2026-03-01 333350 20000 353350 333300 40000",
          "3 2026-04-01 333300 20000 353300 0 60000"}},
        {"declining: interest on the principal open at the start of the month", dasar("1000000", 3, "2", 2),
         {"1 2026-02-01 333350 20000 353350 666650 20000", "2 2026-03-01 333350 13350 346700 333300 33350",
          "3 2026-04-01 333300 6700 340000 0 40050"}},
        {"principal at the end", dasar("1000000", 3, "2", 4),
         {"1 2026-02-01 0 20000 20000 1000000 20000", "2 2026-03-01 0 20000 20000 1000000 40000",
          "3 2026-04-01 1000000 20000 1020000 0 60000"}},
        {"a type without a formula gives rows of zeros", dasar("500000", 2, "2", 6),
         {"1 2026-02-01 0 0 0 500000 0", "2 2026-03-01 0 0 0 500000 0"}},
        {"opened on the 31st: the shorter months take their last day", dasar("300000", 3, "1.5", 1, QDate(2026, 1, 31)),
         {"1 2026-02-28 100000 4500 104500 200000 4500", "2 2026-03-31 100000 4500 104500 100000 9000",
          "3 2026-04-30 100000 4500 104500 0 13500"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Due dates count from the opening day, not from the row before: after 28 February the
        // loan of the 31st returns to 31 March.
        auto rows = JadwalAngsuran::buat(c.d);
        EXPECT_EQ(teks(rows), c.rows);
        // Type 6 is excepted because its rows carry no principal at all.
        EXPECT_EQ(jumlahPokok(rows), c.d.jenisAngs == 6 ? Currency() : c.d.plafon);
    }
}

TEST(Jadwal, OnlyMonthlyLoansGetRowsAndDetIdsFollowTheAccountsHighest) {
    DasarJadwal d = dasar("1000000", 3, "2", 1);
    d.hmb = "M";
    EXPECT_TRUE(JadwalAngsuran::buat(d).empty());
    d.hmb = "H";
    EXPECT_TRUE(JadwalAngsuran::buat(d).empty());
    d.hmb = "B";
    // The highest id already in use goes in, and the new rows number on from it: 8, 9, 10.
    d.detIdAwal = 7;
    auto rows = JadwalAngsuran::buat(d);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].detId, 8);
    EXPECT_EQ(rows[2].detId, 10);
    EXPECT_EQ(rows[0].statusAngs, 0);
    EXPECT_TRUE(rows[0].noNota.isEmpty());
}

// 1,000,000 over 360 months: R50(2,777.78) = 2,800 a month repays the loan
// in 357 rows and 400. No later row may carry negative principal or balance.
TEST(Jadwal, ALongLoanNeverRunsIntoNegativePrincipal) {
    auto rows = JadwalAngsuran::buat(dasar("1000000", 360, "1", 1));
    ASSERT_EQ(rows.size(), 360u);
    // Indexes are zero-based, so this is row 357: 357 x 2,800 = 999,600 is repaid, and the
    // remaining 400 is the whole principal of row 358.
    EXPECT_EQ(rows[356].pokok, rp("2800"));
    EXPECT_EQ(rows[356].bakiDebet, rp("400"));
    EXPECT_EQ(rows[357].pokok, rp("400"));
    EXPECT_EQ(rows[357].bakiDebet, Currency());
    for (int k = 358; k < 360; ++k) {
        EXPECT_EQ(rows[size_t(k)].pokok, Currency()) << k;
        EXPECT_EQ(rows[size_t(k)].bakiDebet, Currency()) << k;
        EXPECT_EQ(rows[size_t(k)].bunga, rp("10000")) << k;  // flat interest stays as scheduled
    }
    for (const BarisJadwal &b : rows) {
        EXPECT_FALSE(b.pokok.isNegative()) << b.nomor;
        EXPECT_FALSE(b.bakiDebet.isNegative()) << b.nomor;
    }
    EXPECT_EQ(jumlahPokok(rows), rp("1000000"));
    // Declining interest falls to nothing once the principal is repaid.
    auto turun = JadwalAngsuran::buat(dasar("1000000", 360, "1", 2));
    // Row 359 has no principal open at its start, so 2,800 instalments or not, its interest is 1 %
    // of nothing.
    EXPECT_EQ(turun[358].bunga, Currency());
    EXPECT_EQ(jumlahPokok(turun), rp("1000000"));
}

TEST(Jadwal, TheExtensionRowsStartAtTheOldDueDate) {
    DasarJadwal d = dasar("1000000", 5, "2", 2, QDate(2026, 3, 15));
    // The second argument is the principal still open, the third the interest total to continue
    // from: 120,000 + 10,000 = 130,000 in the first row. This declining type spreads the open
    // amount, 500,000 / 5 = 100,000 a month, and not the original 1,000,000.
    auto rows = JadwalAngsuran::perpanjangan(d, rp("500000"), rp("120000"));
    EXPECT_EQ(teks(rows), QStringList({"1 2026-04-15 100000 10000 110000 400000 130000",
                                       "2 2026-05-15 100000 8000 108000 300000 138000",
                                       "3 2026-06-15 100000 6000 106000 200000 144000",
                                       "4 2026-07-15 100000 4000 104000 100000 148000",
                                       "5 2026-08-15 100000 2000 102000 0 150000"}));
    // Flat: R50(P / n') while it fits in what is open, and no interest after.
    auto flat = JadwalAngsuran::perpanjangan(dasar("1000000", 3, "2", 1, QDate(2026, 3, 15)), rp("500000"), {});
    // The instalment and the 20,000 interest come from the original 1,000,000, not from the
    // 500,000 open. Row 2 is cut to the 166,650 left, and row 3 bears no interest, unlike the rows
    // of buat, where flat interest runs on after the principal is repaid.
    EXPECT_EQ(teks(flat), QStringList({"1 2026-04-15 333350 20000 353350 166650 20000",
                                       "2 2026-05-15 166650 20000 186650 0 40000",
                                       "3 2026-06-15 0 0 0 0 40000"}));
}

namespace {
// The arguments have to agree with each other as a real payment would: bakiSebelum less the
// principal paid is bakiMutasi, as in 1,000,000 - 666,700 = 333,300. bungaByr is the interest paid
// on the loan so far, this payment included. The flag m selects the kind that rewrites amounts.
PembayaranJadwal bayar(int dari, int sampai, QDate tgl, const char *ap, const char *ab, const char *bakiMutasi,
                       const char *bakiSebelum, const char *bungaByr, bool m) {
    PembayaranJadwal p;
    p.dari = dari;
    p.sampai = sampai;
    p.tanggal = tgl;
    p.noNota = "P0010102260001";
    p.staffId = "kasir";
    p.tglEdit = QDateTime(QDate(2026, 2, 1), QTime(9, 0));
    p.angsPokok = rp(ap);
    p.angsBunga = rp(ab);
    p.bakiMutasi = rp(bakiMutasi);
    p.bakiSebelum = rp(bakiSebelum);
    p.bungaByr = rp(bungaByr);
    p.jenisM = m;
    p.jenisAngs = 1;
    p.bungaBln = rp("2");
    return p;
}
}  // namespace

TEST(Jadwal, APaymentSetsItsRangePaidAndKindFKeepsTheAmounts) {
    auto rows = JadwalAngsuran::buat(dasar("1000000", 3, "2", 1));
    const auto before = teks(rows);
    // Instalments are given by number, starting at 1, but the changed rows come back as vector
    // indexes, so the range 1 to 2 returns 0 and 1.
    auto ubah = JadwalAngsuran::bayar(rows, bayar(1, 2, QDate(2026, 3, 1), "666700", "40000", "333300", "1000000",
                                                  "40000", false));
    EXPECT_EQ(ubah, std::vector<int>({0, 1}));
    EXPECT_EQ(teks(rows), before);
    for (int k : {0, 1}) {
        EXPECT_EQ(rows[size_t(k)].statusAngs, 1);
        EXPECT_EQ(rows[size_t(k)].noNota, "P0010102260001");
        EXPECT_EQ(rows[size_t(k)].tglTrans, QDate(2026, 3, 1));
        EXPECT_EQ(rows[size_t(k)].staffId, "kasir");
    }
    EXPECT_EQ(rows[2].statusAngs, 0);
    // A row that already carries a receipt keeps it.
    auto again = JadwalAngsuran::bayar(rows, bayar(2, 3, QDate(2026, 4, 1), "333300", "20000", "0", "333300",
                                                   "60000", false));
    // Row 2 lies in the paid range but is not reported as changed, since its receipt from the
    // first payment stands.
    EXPECT_EQ(again, std::vector<int>({2}));
    EXPECT_EQ(rows[1].tglTrans, QDate(2026, 3, 1));
}

TEST(Jadwal, AnInterestOnlyPaymentOfAPaidRowCarriesTheInterestTotalOn) {
    auto rows = JadwalAngsuran::buat(dasar("1000000", 3, "2", 1));
    JadwalAngsuran::bayar(rows, bayar(1, 1, QDate(2026, 2, 1), "333350", "20000", "666650", "1000000", "20000", false));
    // With no principal paid, the 5,000 is added to the interest of row 1, giving 25,000, although
    // that row already has a receipt. The principal and balances stay, and the running interest of
    // the later rows moves up by the same 5,000.
    JadwalAngsuran::bayar(rows, bayar(1, 1, QDate(2026, 2, 5), "0", "5000", "666650", "666650", "25000", false));
    EXPECT_EQ(teks(rows), QStringList({"1 2026-02-01 333350 25000 358350 666650 25000",
                                       "2 2026-03-01 333350 20000 353350 333300 45000",
                                       "3 2026-04-01 333300 20000 353300 0 65000"}));
}

// After a payment on time the later rows bear interest on the open balance although the loan is
// flat: 2 % of 700,000 = 14,000, then 2 % of 366,650 = 7,333, rounded to 7,350. When the loan is
// paid off ten days late, 2 % of 1,000,000 for 10 of 30 days gives 6,666.67, rounded to 6,700.
TEST(Jadwal, KindMRewritesThePaidRowAndRecomputesTheLaterInterest) {
    struct Case {
        const char *name;
        PembayaranJadwal p;
        QStringList rows;
    } cases[] = {
        // 10 days late: the next row bears 2 % on 1,000,000 for 10 days and
        // on 900,000 for 20: R50(18,666.67) = 18,700.
        {"ten days late", bayar(1, 1, QDate(2026, 2, 11), "100000", "20000", "900000", "1000000", "20000", true),
         {"1 2026-02-01 100000 20000 120000 900000 20000", "2 2026-03-01 333350 18700 352050 566650 38700",
          "3 2026-04-01 566650 11350 578000 0 50050"}},
        {"on time, less principal than due", bayar(1, 1, QDate(2026, 2, 1), "300000", "20000", "700000", "1000000",
                                                   "20000", true),
         {"1 2026-02-01 300000 20000 320000 700000 20000", "2 2026-03-01 333350 14000 347350 366650 34000",
          "3 2026-04-01 366650 7350 374000 0 41350"}},
        {"paid off on time", bayar(1, 1, QDate(2026, 2, 1), "1000000", "20000", "0", "1000000", "20000", true),
         {"1 2026-02-01 1000000 20000 1020000 0 20000", "2 2026-03-01 0 0 0 0 20000",
          "3 2026-04-01 0 0 0 0 20000"}},
        {"paid off ten days late: only the late days bear interest", bayar(1, 1, QDate(2026, 2, 11), "1000000",
                                                                           "20000", "0", "1000000", "20000", true),
         {"1 2026-02-01 1000000 20000 1020000 0 20000", "2 2026-03-01 0 6700 6700 0 26700",
          "3 2026-04-01 0 0 0 0 26700"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // bayar changes the rows in place, so each case needs a fresh schedule.
        auto rows = JadwalAngsuran::buat(dasar("1000000", 3, "2", 1));
        auto ubah = JadwalAngsuran::bayar(rows, c.p);
        EXPECT_EQ(teks(rows), c.rows);
        // The payment covers row 1 alone, yet the later rows count as changed too, because their
        // interest and balances are worked out again.
        EXPECT_EQ(ubah, std::vector<int>({0, 1, 2}));
        for (const BarisJadwal &b : rows) EXPECT_FALSE(b.bakiDebet.isNegative());
    }
}

// More than 30 days late gives the new principal a negative weight; the
// formula applies unchanged.
TEST(Jadwal, APaymentMoreThanAMonthLateWeighsTheOldPrincipal) {
    auto rows = JadwalAngsuran::buat(dasar("1000000", 3, "2", 1));
    // Row 1 is due on 1 February and 8 March is 35 days later. A month counts as 30 days, so the
    // new principal weighs 30 - 35 = -5.
    JadwalAngsuran::bayar(rows, bayar(1, 1, QDate(2026, 3, 8), "100000", "20000", "900000", "1000000", "20000", true));
    // a = 35: R50(2 x (35 x 1,000,000 - 5 x 900,000) / 3000) = R50(20,333.33) = 20,350
    EXPECT_EQ(rows[1].bunga, rp("20350"));
}

// The undo's recomputation: a row whose scheduled principal reaches what is
// left keeps its principal; only its balance becomes 0.
TEST(Jadwal, TheUndoRecomputationKeepsThePrincipalOfARowThatReachesTheRest) {
    auto rows = JadwalAngsuran::buat(dasar("1000000", 3, "2", 1));
    std::vector<bool> belum{true, true, true};
    // A copy, because hitungUlang works in place and both runs must start from the same schedule.
    // The two calls differ in their last argument alone: false as for a payment, true as for the
    // undo.
    auto bayarUlang = rows;
    JadwalAngsuran::hitungUlang(bayarUlang, 0, rp("200000"), rp("200000"), {}, rp("20000"), QDate(2026, 1, 1),
                                rp("2"), 1, belum, false);
    JadwalAngsuran::hitungUlang(rows, 0, rp("200000"), rp("200000"), {}, rp("20000"), QDate(2026, 1, 1), rp("2"), 1,
                                belum, true);
    // Row 2's scheduled 333,350 reaches the 200,000 left.
    EXPECT_EQ(bayarUlang[1].pokok, rp("200000"));
    // More than the 200,000 open, so after an undo a row's principal cannot be derived from the
    // difference between two balances.
    EXPECT_EQ(rows[1].pokok, rp("333350"));
    EXPECT_EQ(rows[1].bakiDebet, Currency());
    EXPECT_EQ(bayarUlang[1].bakiDebet, Currency());
}
