// The remaining-loan, ageing and collectability rows, on small loan books.
// Pins: ageing bands that left a gap on clipped month ends (31 May in a June
// report fell in no band) and counted a month twice over longer periods;
// class amounts exact to a half unit; every open loan listed whatever the
// filters.
#include <QSqlQuery>
#include "loans/AnalisaPinjaman.h"
#include "loans/LaporanPinjamanFixture.h"

namespace {
// The column order suits both reports, but the same fields carry different things: in the ageing
// report the first pair is the oldest band, in the remaining-loan report it is the unpaid
// principal and interest.
QString amounts(const BarisAnalisa &b) {
    QStringList l;
    for (const Currency &c : {b.SaldoAwal, b.SaldoAwalBunga, b.PosisiHutang, b.PinjamanBunga, b.Pembayaran,
                              b.PembayaranBunga, b.SOPOKOK, b.SOBUNGA, b.Sisa})
        l << c.toDisplay(0);
    return l.join(QLatin1Char(' '));
}
// The band an ageing row's amounts landed in (1..4), 0 for none, -1 for more
// than one.
int bandOf(const BarisAnalisa &b) {
    int band = 0;
    const Currency z;
    auto one = [&](const Currency &p, const Currency &i, int n) {
        // Either amount alone marks the band. A second hit turns the result into -1, and a third
        // keeps it there because -1 also counts as set.
        if (p != z || i != z) band = band ? -1 : n;
    };
    one(b.SOPOKOK, b.SOBUNGA, 1);
    one(b.Pembayaran, b.PembayaranBunga, 2);
    one(b.PosisiHutang, b.PinjamanBunga, 3);
    one(b.SaldoAwal, b.SaldoAwalBunga, 4);
    return band;
}
}  // namespace

class AnalisaPinjamanTest : public LaporanPinjamanFixture {};

// Each case is a book of one loan with one row, so the whole amount must show up in a single band
// or nowhere.
TEST_F(AnalisaPinjamanTest, AgeingPutsEachUnpaidInstalmentInExactlyOneBand) {
    struct Case {
        QDate p1, p2, due;
        bool paid;
        int band;
    };
    // Bands 2 and 3 start one and two months before P1, and band 4 is all that is older. Both
    // steps count from P1 itself: for 31 March they start on 28 February and 31 January. Stepping
    // back from 28 February instead would give 28 January and wrongly put 30 January in band 3.
    const Case cases[] = {
        // June: the Part's cases, and the clipped end of May.
        {{2026, 6, 1}, {2026, 6, 30}, {2026, 3, 15}, false, 4},
        {{2026, 6, 1}, {2026, 6, 30}, {2026, 5, 31}, false, 2},
        {{2026, 6, 1}, {2026, 6, 30}, {2026, 5, 1}, false, 2},
        {{2026, 6, 1}, {2026, 6, 30}, {2026, 4, 30}, false, 3},
        {{2026, 6, 1}, {2026, 6, 30}, {2026, 4, 1}, false, 3},
        {{2026, 6, 1}, {2026, 6, 30}, {2026, 3, 31}, false, 4},
        {{2026, 6, 1}, {2026, 6, 30}, {2026, 6, 1}, false, 1},
        {{2026, 6, 1}, {2026, 6, 30}, {2026, 6, 30}, false, 1},
        {{2026, 6, 1}, {2026, 6, 30}, {2026, 7, 1}, false, 0},    // due after P2
        {{2026, 6, 1}, {2026, 6, 30}, {2026, 6, 15}, true, 0},    // paid rows never count
        {{2026, 6, 1}, {2026, 6, 30}, {2026, 3, 15}, true, 0},
        // A two-month period: the older bands are the months before it.
        {{2026, 5, 1}, {2026, 6, 30}, {2026, 5, 20}, false, 1},
        {{2026, 5, 1}, {2026, 6, 30}, {2026, 4, 30}, false, 2},
        {{2026, 5, 1}, {2026, 6, 30}, {2026, 4, 1}, false, 2},
        {{2026, 5, 1}, {2026, 6, 30}, {2026, 3, 31}, false, 3},
        {{2026, 5, 1}, {2026, 6, 30}, {2026, 3, 1}, false, 3},
        {{2026, 5, 1}, {2026, 6, 30}, {2026, 2, 28}, false, 4},
        // A period starting on the 31st: P1 - 1 month is the end of February.
        {{2025, 3, 31}, {2025, 4, 30}, {2025, 3, 30}, false, 2},
        {{2025, 3, 31}, {2025, 4, 30}, {2025, 2, 28}, false, 2},
        {{2025, 3, 31}, {2025, 4, 30}, {2025, 2, 27}, false, 3},
        {{2025, 3, 31}, {2025, 4, 30}, {2025, 1, 31}, false, 3},
        {{2025, 3, 31}, {2025, 4, 30}, {2025, 1, 30}, false, 4},
        // Leap year.
        {{2024, 3, 1}, {2024, 3, 31}, {2024, 2, 29}, false, 2},
        {{2024, 3, 1}, {2024, 3, 31}, {2024, 1, 31}, false, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1..%2 due %3 paid %4")
                         .arg(c.p1.toString(Qt::ISODate), c.p2.toString(Qt::ISODate), c.due.toString(Qt::ISODate))
                         .arg(c.paid)
                         .toStdString());
        // The same account number is used in every pass, so the previous loan has to go first. The
        // members from `SetUp` stay.
        TestDb::clear({"tp_pinj_d", "tp_pinj_m"});
        pinjaman({"0301.00001"});
        angsuran("0301.00001", 1, c.due, c.paid ? pada(c.due) : QDateTime());
        const QList<BarisAnalisa> l = AnalisaPinjaman(db()).umurPiutang(c.p1, c.p2, {});
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(bandOf(l[0]), c.band);
        // `BandUmur` knows dates only, not payment, so the expected band applies to unpaid rows.
        // For a paid row both sides are the same call.
        EXPECT_EQ(BandUmur::dari(c.p1, c.p2).band(c.due), c.paid ? BandUmur::dari(c.p1, c.p2).band(c.due) : c.band);
        // The total is the default 100.000 principal plus 20.000 interest, and zero when the row
        // falls in no band.
        EXPECT_EQ(l[0].Sisa, c.band ? rp("120000") : Currency());
    }
}

// Each loan tests a different reason to be listed, left out or shown with zeros, and the rows of
// the first one spread over several bands.
TEST_F(AnalisaPinjamanTest, AgeingSumsPrincipalAndInterestPerBandAndListsEveryOpenLoan) {
    // The count of 3 is set on the header and does not follow from the rows, of which only number
    // 4 is paid. The report is expected to return this 3.
    pinjaman({"0301.00001", "00001", "1200000", 12, {2026, 1, 5}, "ANTO", "0", 3});
    angsuran("0301.00001", 1, {2026, 2, 5}, {}, "100000", "20000");   // > 90
    angsuran("0301.00001", 2, {2026, 3, 5}, {}, "100000", "20000");   // > 90
    angsuran("0301.00001", 3, {2026, 4, 5}, {}, "100000", "19000");   // 61-90
    angsuran("0301.00001", 4, {2026, 5, 5}, pada({2026, 5, 6}));       // paid
    angsuran("0301.00001", 5, {2026, 6, 5}, {}, "100000", "17000");   // 00-30
    angsuran("0301.00001", 6, {2026, 7, 5}, {}, "100000", "16000");   // after
    pinjaman({"0301.00002", "00002", "600000", 6, {2026, 2, 1}, "BUDI"});
    angsuran("0301.00002", 1, {2026, 5, 20}, {}, "100000", "5000");   // 31-60
    // Its unpaid row of 1 March would fall in the oldest band, so the loan stays out only because
    // of the paid-off flag.
    pinjaman({"0301.00003", "00003", "600000", 6, {2025, 12, 1}, "ANTO", "1"});   // paid off: not listed
    angsuran("0301.00003", 1, {2026, 3, 1}, {});
    // A loan without schedule rows must still appear, so the report may not lose it when it joins
    // loans to rows.
    pinjaman({"0301.00004", "00003", "300000", 3, {2026, 3, 1}, "ANTO"});          // no rows: zeros

    AnalisaPinjaman a(db());
    auto l = a.umurPiutang({2026, 6, 1}, {2026, 6, 30}, {});
    ASSERT_EQ(l.size(), 3);
    // The total is 240.000 + 119.000 + 117.000 = 476.000. Row 4 is paid and row 6 falls due after
    // the period, so neither adds to it.
    EXPECT_EQ(l[0].KodeCust, "0301.00001");
    EXPECT_EQ(l[0].NamaCust, "SITI AMINAH");
    EXPECT_EQ(l[0].No_PK, "PK-00001");
    EXPECT_EQ(l[0].Angs_ke, 3);
    // SaldoAwal, SaldoAwalBunga (>90), PosisiHutang, PinjamanBunga (61-90),
    // Pembayaran, PembayaranBunga (31-60), SOPOKOK, SOBUNGA (00-30), Sisa.
    EXPECT_EQ(amounts(l[0]), "200.000 40.000 100.000 19.000 0 0 100.000 17.000 476.000");
    EXPECT_EQ(l[1].KodeCust, "0301.00002");
    EXPECT_EQ(amounts(l[1]), "0 0 0 0 100.000 5.000 0 0 105.000");
    EXPECT_EQ(l[2].KodeCust, "0301.00004");
    EXPECT_EQ(amounts(l[2]), "0 0 0 0 0 0 0 0 0");

    // "No Rek" or "AO" filled: still every open loan, the others at zero.
    l = a.umurPiutang({2026, 6, 1}, {2026, 6, 30}, {QStringLiteral("0301.00002"), {}});
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(amounts(l[0]), "0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(amounts(l[1]), "0 0 0 0 100.000 5.000 0 0 105.000");
    l = a.umurPiutang({2026, 6, 1}, {2026, 6, 30}, {{}, QStringLiteral("ANTO")});
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].Sisa, rp("476000"));
    EXPECT_EQ(l[1].Sisa, Currency());
    // A quote in a filter is a value, not SQL.
    l = a.umurPiutang({2026, 6, 1}, {2026, 6, 30}, {QStringLiteral("x' OR '1'='1"), {}});
    ASSERT_EQ(l.size(), 3);
    // No account has this number, so every amount is zero. Spliced into the SQL text, the OR would
    // match all rows and bring the amounts back.
    EXPECT_EQ(l[0].Sisa + l[1].Sisa, Currency());
    EXPECT_THROW(a.umurPiutang(QDate(), {2026, 6, 30}, {}), std::invalid_argument);
}

// Unpaid rows count whatever their due date, while paid rows count only when the payment date lies
// within the period.
TEST_F(AnalisaPinjamanTest, RemainingLoanAgreesWithHandSums) {
    pinjaman({"0301.00001", "00001", "400000", 4, {2026, 1, 5}, "ANTO"});
    // Paid in May, so it is in neither the unpaid sum nor the June payments, and its interest of
    // 20.000 shows up nowhere.
    angsuran("0301.00001", 1, {2026, 5, 5}, pada({2026, 5, 5}), "100000", "20000");
    // The two June payments carry 15.000 + 10.000 = 25.000 interest.
    angsuran("0301.00001", 2, {2026, 6, 5}, pada({2026, 6, 7}), "100000", "15000");
    angsuran("0301.00001", 3, {2026, 6, 25}, pada({2026, 6, 25}), "100000", "10000");
    // Due after the period but still owed, so it makes up the whole remaining 105.000.
    angsuran("0301.00001", 4, {2026, 7, 5}, {}, "100000", "5000");
    pinjaman({"0301.00002", "00002", "200000", 2, {2026, 3, 1}, "BUDI"});
    // Nothing is paid here: 200.000 principal and 8.000 + 4.000 interest give 212.000.
    angsuran("0301.00002", 1, {2026, 6, 1}, {}, "100000", "8000");
    angsuran("0301.00002", 2, {2026, 7, 1}, {}, "100000", "4000");

    AnalisaPinjaman a(db());
    auto l = a.posisiHutang({2026, 6, 1}, {2026, 6, 30}, {});
    ASSERT_EQ(l.size(), 2);
    // Unpaid 100.000 + 5.000; paid in June 200.000 + 25.000 (twice: payments
    // and "PINJAMAN"); closing balance = the unpaid principal and interest.
    EXPECT_EQ(amounts(l[0]), "100.000 5.000 200.000 25.000 200.000 25.000 100.000 5.000 105.000");
    EXPECT_EQ(amounts(l[1]), "200.000 12.000 0 0 0 0 200.000 12.000 212.000");
    l = a.posisiHutang({2026, 6, 1}, {2026, 6, 30}, {{}, QStringLiteral("BUDI")});
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(amounts(l[0]), "0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(l[1].Sisa, rp("212000"));
    // Bounds included: a period of the single day 25 June.
    l = a.posisiHutang({2026, 6, 25}, {2026, 6, 25}, {QStringLiteral("0301.00001"), {}});
    // The payment of 7 June drops out and only row 3 is left, with 100.000 and 10.000. The unpaid
    // amount does not depend on the period.
    EXPECT_EQ(amounts(l[0]), "100.000 5.000 100.000 10.000 100.000 10.000 100.000 5.000 105.000");
}

// The class depends on the payment date against the due date plus 1, 3, 6 or 12 months, with the
// last day still in the milder class.
TEST_F(AnalisaPinjamanTest, CollectabilityClassesByHowLateEachRowWasPaid) {
    // The values from 0 are indexes into the array of classes below, so both must keep the same
    // order. `None` is -1 and matches no index, which makes all five amounts expected zero.
    enum { None = -1, Lancar, Perhatian, Kurang, Ragu, Macet };
    struct Case {
        QDate due;
        QDateTime paid;
        QDate tanggal;
        int kelas;
    };
    // Late enough to include the payments of the cases that use it. The payment of 15 January 2028
    // lies after it, so that case brings its own date.
    const QDate akhir(2027, 12, 31);
    // Cases come in pairs around each limit: for a due date of 15 January, 15 February is still
    // `Lancar` and 16 February is `Perhatian`. A time of day on the last day must not push a
    // payment into the next class, nor past the report date.
    const Case cases[] = {
        {{2026, 1, 15}, pada({2026, 1, 10}), akhir, Lancar},   // early
        {{2026, 1, 15}, pada({2026, 2, 15}), akhir, Lancar},   // exactly + 1 month
        {{2026, 1, 15}, pada({2026, 2, 15}, {10, 30}), akhir, Lancar},
        {{2026, 1, 15}, pada({2026, 2, 16}), akhir, Perhatian},
        {{2026, 1, 15}, pada({2026, 4, 15}), akhir, Perhatian},   // exactly + 3
        {{2026, 1, 15}, pada({2026, 4, 16}), akhir, Kurang},
        {{2026, 1, 15}, pada({2026, 7, 15}), akhir, Kurang},      // exactly + 6
        {{2026, 1, 15}, pada({2026, 7, 16}), akhir, Ragu},
        {{2027, 1, 15}, pada({2028, 1, 15}), {2028, 1, 31}, Ragu},   // exactly + 12
        {{2026, 1, 15}, pada({2027, 1, 16}), akhir, Macet},
        // The 31st: + 1 month is the end of February, + 3 the 30th of June.
        {{2026, 1, 31}, pada({2026, 2, 28}), akhir, Lancar},
        {{2026, 1, 31}, pada({2026, 3, 1}), akhir, Perhatian},
        {{2026, 3, 31}, pada({2026, 6, 30}), akhir, Perhatian},
        {{2026, 3, 31}, pada({2026, 7, 1}), akhir, Kurang},
        {{2024, 1, 31}, pada({2024, 2, 29}), akhir, Lancar},   // leap February
        // Paid after the date: not counted; paid on the date: counted.
        {{2026, 1, 15}, pada({2026, 2, 15}), {2026, 2, 14}, None},
        {{2026, 1, 15}, pada({2026, 2, 15}, {16, 0}), {2026, 2, 15}, Lancar},
        {{2026, 1, 15}, {}, akhir, None},   // unpaid
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("due %1 paid %2 at %3")
                         .arg(c.due.toString(Qt::ISODate), c.paid.toString(Qt::ISODate),
                              c.tanggal.toString(Qt::ISODate))
                         .toStdString());
        TestDb::clear({"tp_pinj_d", "tp_pinj_m"});
        pinjaman({"0301.00001"});
        angsuran("0301.00001", 1, c.due, c.paid);
        const auto l = AnalisaPinjaman(db()).kolektabilitas(c.tanggal, {});
        ASSERT_EQ(l.size(), 1);
        const Currency k[5] = {l[0].LANCAR, l[0].DLMPERHATIAN, l[0].KRGLANCAR, l[0].DIRAGUKAN, l[0].MACET};
        // One paid row of a 1.200.000 loan over 12 months is worth 100.000, and the other four
        // classes must be zero.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(k[i], i == c.kelas ? rp("100000") : Currency()) << "class " << i;
        // The remainder is the loan less the classed amounts, so an instalment that is unpaid, or
        // paid after the report date, stays in it.
        EXPECT_EQ(l[0].SISAPINJAMAN, c.kelas == None ? rp("1200000") : rp("1100000"));
    }
}

// A class amount is the number of rows times `plafon` divided by `jw`, rounded to a whole unit,
// with an exact half going to the even neighbour.
TEST_F(AnalisaPinjamanTest, CollectabilityAmountsAreExactToAHalfUnitAndFiltered) {
    EXPECT_EQ(AnalisaPinjaman::nilaiKelas(1, rp("1000001"), 2), rp("500000"));    // .5 to even, down
    EXPECT_EQ(AnalisaPinjaman::nilaiKelas(1, rp("1000003"), 2), rp("500002"));    // .5 to even, up
    // Multiplying comes before dividing: 2.000.000 / 3 rounds to 666.667, whereas twice a rounded
    // 333.333 would give 666.666.
    EXPECT_EQ(AnalisaPinjaman::nilaiKelas(2, rp("1000000"), 3), rp("666667"));
    // The exact quotient is 500.000,49995, just under the half, so it rounds down.
    EXPECT_EQ(AnalisaPinjaman::nilaiKelas(1, rp("1000000.9999"), 2), rp("500000"));   // one rounding only
    // A term of zero gives zero instead of a division by zero.
    EXPECT_EQ(AnalisaPinjaman::nilaiKelas(3, rp("1000000"), 0), Currency());

    // With one of two rows paid, `LANCAR` is 500.000 and the remainder 500.001: the half unit lost
    // in rounding stays in the remainder, so the two still add up to 1.000.001. The row's own
    // principal of 100.000 plays no part.
    pinjaman({"0301.00001", "00001", "1000001", 2, {2026, 1, 1}, "ANTO", "0", 1});
    angsuran("0301.00001", 1, {2026, 2, 1}, pada({2026, 2, 1}));
    angsuran("0301.00001", 2, {2026, 3, 1}, {});
    // Each row is worth 900.000 / 3 = 300.000. They are paid on the due date, two months late and
    // exactly six months late, which puts one in each of the first three classes and leaves
    // nothing over.
    pinjaman({"0301.00002", "00002", "900000", 3, {2026, 3, 1}, "BUDI", "0", 3});
    angsuran("0301.00002", 1, {2026, 4, 1}, pada({2026, 4, 1}));
    angsuran("0301.00002", 2, {2026, 5, 1}, pada({2026, 7, 1}));
    angsuran("0301.00002", 3, {2026, 6, 1}, pada({2026, 12, 1}));
    // Has a paid row and an opening date inside one of the ranges below, so it would raise the
    // counts if the paid-off flag were ignored.
    pinjaman({"0301.00003", "00003", "900000", 3, {2026, 2, 1}, "ANTO", "1"});   // paid off
    angsuran("0301.00003", 1, {2026, 3, 1}, pada({2026, 3, 1}));

    AnalisaPinjaman a(db());
    auto l = a.kolektabilitas({2026, 12, 31}, {});
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].NOREK_PINJ, "0301.00002");   // newest opening first
    EXPECT_EQ(l[0].NAMA, "BUDI SANTOSO");
    EXPECT_EQ(l[0].ANGS_KE, 3);
    EXPECT_EQ(l[0].tgl_buka, QDate(2026, 3, 1));
    EXPECT_EQ(l[0].LANCAR, rp("300000"));
    EXPECT_EQ(l[0].DLMPERHATIAN, rp("300000"));
    EXPECT_EQ(l[0].KRGLANCAR, rp("300000"));
    EXPECT_EQ(l[0].SISAPINJAMAN, Currency());
    EXPECT_EQ(l[1].LANCAR, rp("500000"));
    EXPECT_EQ(l[1].SISAPINJAMAN, rp("500001"));

    using F = AnalisaPinjaman::FilterKolektabilitas;
    // Unlike in the ageing report, a filter here removes loans from the list instead of showing
    // them with zeros.
    EXPECT_EQ(a.kolektabilitas({2026, 12, 31}, F{QStringLiteral("0301.00001"), {}, {}, {}}).size(), 1);
    EXPECT_EQ(a.kolektabilitas({2026, 12, 31}, F{{}, QStringLiteral("ANTO"), {}, {}}).size(), 1);
    EXPECT_EQ(a.kolektabilitas({2026, 12, 31}, F{{}, {}, {2026, 1, 1}, {2026, 2, 28}}).size(), 1);
    // One day as both ends finds the loan opened on that day, so both bounds are included.
    EXPECT_EQ(a.kolektabilitas({2026, 12, 31}, F{{}, {}, {2026, 3, 1}, {2026, 3, 1}}).size(), 1);
    // Only one opening date set: no opening-date condition.
    EXPECT_EQ(a.kolektabilitas({2026, 12, 31}, F{{}, {}, {2026, 3, 2}, {}}).size(), 2);
    EXPECT_THROW(a.kolektabilitas(QDate(), {}), std::invalid_argument);
}
