// The billing list: the period one calendar month back as the server moves
// dates (the 31st billed with the end of February), the filters, and the
// loan-level columns summed once per loan in the totals (they repeat on each
// billed row of the loan and were counted once per row).
#include "loans/LaporanPinjamanFixture.h"
#include "loans/TagihanPinjaman.h"

// Checks the billing query against loans and instalments that the tests write into the test
// database. filter() sets a period with wide account bounds, billed() runs the query and flattens
// its rows to "account@due date" strings, and the tests compare those strings, their order or
// their number. Totals are then checked on the rows of one such query, so the same data proves
// both the selection and the sums. Instalments are inserted after the loan they belong to.
class TagihanPinjamanTest : public LaporanPinjamanFixture {
protected:
    QStringList billed(const FilterTagihan &f) {
        QStringList l;
        for (const BarisTagihan &b : TagihanPinjaman(db()).baris(f))
            l << b.norek_pinj + QLatin1Char('@') + b.tgl_angs.toString(QStringLiteral("yyyy-MM-dd"));
        return l;
    }
    // The account bounds take in all the account numbers used here, and the remaining fields keep
    // their defaults. The tests below rely on those: unpaid rows only, in account order.
    FilterTagihan filter(QDate dari, QDate sampai) {
        FilterTagihan f;
        f.dari = dari;
        f.sampai = sampai;
        f.norek1 = QStringLiteral("0000.00000");
        f.norek2 = QStringLiteral("9999.99999");
        return f;
    }
};

TEST_F(TagihanPinjamanTest, TheStartPeriodRunsFromThe16thOfTheMonthBeforeToThe15th) {
    struct Case {
        QDate kerja, dari, sampai;
    };
    // The day of the working date has no influence: 10 and 31 March 2013 give the same period.
    // January 2026 has to step back into December 2025.
    const Case cases[] = {
        {{2013, 3, 10}, {2013, 2, 16}, {2013, 3, 15}},
        {{2013, 3, 31}, {2013, 2, 16}, {2013, 3, 15}},
        {{2026, 1, 31}, {2025, 12, 16}, {2026, 1, 15}},
        {{2024, 3, 1}, {2024, 2, 16}, {2024, 3, 15}},
    };
    for (const Case &c : cases) {
        const auto p = TagihanPinjaman::periodeAwal(c.kerja);
        EXPECT_EQ(p.first, c.dari) << c.kerja.toString().toStdString();
        EXPECT_EQ(p.second, c.sampai) << c.kerja.toString().toStdString();
    }
}

TEST_F(TagihanPinjamanTest, ARowIsBilledWhenItsDueDateOneMonthBackIsInThePeriod) {
    struct Case {
        QDate due, dari, sampai;
        bool billed;
    };
    const QDate d1(2013, 2, 16), d2(2013, 3, 15);
    // The due date is moved back, not the period forward. 15 March 2013 becomes 15 February, a day
    // too early; 16 March and 15 April land exactly on the two inclusive bounds.
    const Case cases[] = {
        {{2013, 3, 15}, d1, d2, false}, {{2013, 3, 16}, d1, d2, true}, {{2013, 4, 15}, d1, d2, true},
        {{2013, 4, 16}, d1, d2, false},
        // The 31st of March moves back to the 28th (29th) of February.
        {{2013, 3, 31}, {2013, 2, 28}, {2013, 2, 28}, true},
        {{2013, 3, 31}, {2013, 3, 1}, {2013, 3, 31}, false},
        {{2024, 3, 31}, {2024, 2, 29}, {2024, 2, 29}, true},
        {{2024, 3, 30}, {2024, 2, 29}, {2024, 2, 29}, true}, {{2024, 3, 28}, {2024, 2, 29}, {2024, 2, 29}, false},
    };
    for (const Case &c : cases) {
        // Emptied per case, because the same account number is inserted again and an earlier row
        // would change the count.
        TestDb::clear({"tp_pinj_d", "tp_pinj_m"});
        pinjaman({"0301.00001"});
        angsuran("0301.00001", 1, c.due, {});
        EXPECT_EQ(billed(filter(c.dari, c.sampai)).size(), c.billed ? 1 : 0) << c.due.toString().toStdString();
    }
}

TEST_F(TagihanPinjamanTest, FiltersOrdersAndTotalsOncePerLoan) {
    pinjaman({"0301.00001", "00001", "1200000", 12, {2026, 1, 1}, "ANTO"});
    angsuran("0301.00001", 1, {2026, 6, 20}, {}, "100000", "20000");
    angsuran("0301.00001", 2, {2026, 7, 10}, {}, "100000", "19000");
    angsuran("0301.00001", 3, {2026, 7, 12}, pada({2026, 7, 12}), "100000", "18000");
    pinjaman({"0401.00001", "00003", "600000", 6, {2026, 1, 1}, "BUDI"});
    angsuran("0401.00001", 1, {2026, 7, 1}, {}, "50000", "5000");
    pinjaman({"0301.00002", "00002", "600000", 6, {2026, 1, 1}, "ANTO", "1"});   // paid off
    angsuran("0301.00002", 1, {2026, 7, 1}, {});
    // The loan-level columns are set by hand. The small 7 and 3 on the second loan show up in the
    // last digits of the totals, so a loan left out or counted twice is visible.
    TestDb::runSql("UPDATE tp_pinj_m SET POKOK_BYR = 300000, BUNGA_BYR = 60000, TUNGG_POKOK = 100000,"
                   " TUNGG_BUNGA = 20000, LEBIH_POKOK = 1000, LEBIH_BUNGA = 500 WHERE NOREK_PINJ = '0301.00001';"
                   "UPDATE tp_pinj_m SET POKOK_BYR = 7, TUNGG_POKOK = 3 WHERE NOREK_PINJ = '0401.00001'");

    // Moved back a month, the due dates fall on 20 May, 10 June, 12 June and 1 June, all inside
    // this period, so what drops out below does so because of a filter or the loan's state.
    const QDate d1(2026, 5, 16), d2(2026, 6, 15);
    FilterTagihan f = filter(d1, d2);
    EXPECT_EQ(billed(f), QStringList({"0301.00001@2026-06-20", "0301.00001@2026-07-10", "0401.00001@2026-07-01"}));
    f.urut = FilterTagihan::Urut::Nama;   // ANDI WIJAYA before SITI AMINAH
    EXPECT_EQ(billed(f), QStringList({"0401.00001@2026-07-01", "0301.00001@2026-06-20", "0301.00001@2026-07-10"}));
    f.urut = FilterTagihan::Urut::NoRekening;
    f.belumBayar = false;   // the paid row too; never the paid-off loan
    EXPECT_EQ(billed(f).size(), 4);

    const auto rows = TagihanPinjaman(db()).baris(f);
    const TotalTagihan t = TagihanPinjaman::total(rows);
    // Instalment amounts are summed per row: 3 x 100000 + 50000 = 350000, and interest 20000 +
    // 19000 + 18000 + 5000 = 62000.
    EXPECT_EQ(t.pokok, rp("350000"));
    EXPECT_EQ(t.bunga, rp("62000"));
    EXPECT_EQ(t.total_angs, rp("412000"));
    EXPECT_EQ(t.pokok_byr, rp("300007"));   // once per loan, not three times
    EXPECT_EQ(t.bunga_byr, rp("60000"));
    EXPECT_EQ(t.tungg_pokok, rp("100003"));
    EXPECT_EQ(t.tungg_bunga, rp("20000"));
    EXPECT_EQ(t.lebih_pokok, rp("1000"));
    EXPECT_EQ(t.lebih_bunga, rp("500"));

    FilterTagihan g = filter(d1, d2);
    g.produk = QStringLiteral("04");
    EXPECT_EQ(billed(g), QStringList({"0401.00001@2026-07-01"}));
    g = filter(d1, d2);
    // The paid-off loan has this officer too and an unpaid row in the period, yet the count stays
    // at two.
    g.ao = QStringLiteral("ANTO");
    EXPECT_EQ(billed(g).size(), 2);
    g = filter(d1, d2);
    g.area = QStringLiteral("02");
    EXPECT_TRUE(billed(g).isEmpty());
    g.area = QStringLiteral("01");
    EXPECT_EQ(billed(g).size(), 3);
    g = filter(d1, d2);
    g.norek1 = g.norek2 = QStringLiteral("0401.00001");
    EXPECT_EQ(billed(g).size(), 1);

    TagihanPinjaman t2(db());
    EXPECT_EQ(t2.rentangRekening(), std::make_pair(QString("0301.00001"), QString("0401.00001")));
    // The account range, unlike the billing list, does include the paid-off loan: 0301.00002 is
    // the upper end for product 03.
    EXPECT_EQ(t2.rentangRekening(QStringLiteral("03")), std::make_pair(QString("0301.00001"), QString("0301.00002")));
}
