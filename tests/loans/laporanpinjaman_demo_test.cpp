// The sample loans of db/demo.sql in the reports, against a hand count:
// the flat loan's four unpaid rows due up to this month one in each band,
// the declining loan's five late rows in the two oldest bands.
#include <gtest/gtest.h>
#include "loans/AnalisaPinjaman.h"
#include "loans/TagihanPinjaman.h"
#include "support/TestDb.h"
#include "support/Workstations.h"

TEST(DemoPinjaman, AgeingAndCollectabilityOfTheSampleLoans) {
    TestDb::settings();
    TestDb::runFile(QStringLiteral(KOPERASI_SOURCE_DIR "/db/demo.sql"));
    QSqlDatabase db = TestDb::connection("demo");
    const QDate today = QDate::currentDate();
    const QDate p1(today.year(), today.month(), 1), p2(today.year(), today.month(), today.daysInMonth());
    AnalisaPinjaman a(db);
    BarisAnalisa flat, menurun;
    for (const BarisAnalisa &b : a.umurPiutang(p1, p2, {})) {
        if (b.KodeCust == "0301.00003") flat = b;
        if (b.KodeCust == "0401.00001") menurun = b;
    }
    EXPECT_EQ(flat.SaldoAwal, rp("100000"));
    EXPECT_EQ(flat.PosisiHutang, rp("100000"));
    EXPECT_EQ(flat.Pembayaran, rp("100000"));
    EXPECT_EQ(flat.SOPOKOK, rp("100000"));
    EXPECT_EQ(flat.Sisa, rp("472000"));
    EXPECT_EQ(menurun.SaldoAwal, rp("400000"));
    EXPECT_EQ(menurun.SaldoAwalBunga, rp("28000"));
    EXPECT_EQ(menurun.PosisiHutang, rp("100000"));
    EXPECT_EQ(menurun.Sisa, rp("530000"));

    for (const auto &k : a.kolektabilitas(today, {})) {
        if (k.NOREK_PINJ == "0301.00003") {
            EXPECT_EQ(k.LANCAR, rp("300000"));        // three on time
            EXPECT_EQ(k.DLMPERHATIAN, rp("100000"));  // one two months late
            EXPECT_EQ(k.SISAPINJAMAN, rp("800000"));
        }
        if (k.NOREK_PINJ == "0401.00001") {
            EXPECT_EQ(k.LANCAR, rp("100000"));
        }
    }
    // Both loans' unpaid principal and interest (the schedule keeps a part
    // payment's row unpaid).
    Currency sisa;
    for (const BarisAnalisa &b : a.posisiHutang(p1, p2, {}))
        if (b.KodeCust == "0301.00003" || b.KodeCust == "0401.00001") sisa += b.Sisa;
    EXPECT_EQ(sisa, rp("800000") + rp("144000") + rp("500000") + rp("30000"));
}
