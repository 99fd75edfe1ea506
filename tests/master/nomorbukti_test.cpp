// The number-issuing functions: their formats, and that two workstations
// drawing at the same moment never get the same number.
#include <gtest/gtest.h>
#include <QSet>
#include <QSqlQuery>
#include <atomic>
#include "master/NomorBukti.h"
#include "support/TestDb.h"
#include "support/Workstations.h"

namespace {
QSqlDatabase first() { return TestDb::connection("first"); }
}

TEST(NomorBukti, FormatsFitTheirColumnsAndFollowOneAnother) {
    QSqlDatabase db = first();
    TestDb::runSql("DELETE FROM tm_nomor_urut;");
    QDate d(2026, 12, 21);
    EXPECT_EQ(NomorBukti::simpanan(db, "00012", d), "S0001221122601");
    EXPECT_EQ(NomorBukti::simpanan(db, "00012", d), "S0001221122602");
    EXPECT_EQ(NomorBukti::simpanan(db, "00013", d), "S0001321122601");   // a series per account and day
    EXPECT_EQ(NomorBukti::pinjaman(db, d), "P0012112260001");
    EXPECT_EQ(NomorBukti::pinjaman(db, d), "P0012112260002");
    EXPECT_EQ(NomorBukti::jurnalPinjaman(db, d), "P0022112260001");
    EXPECT_EQ(NomorBukti::nomorPK(db, d), "PJ26000001");
    EXPECT_EQ(NomorBukti::nomorPK(db, d), "PJ26000002");
    EXPECT_EQ(NomorBukti::nomorPK(db, QDate(2027, 1, 2)), "PJ27000001");
    for (const QString &s : {NomorBukti::simpanan(db, "00012", d), NomorBukti::pinjaman(db, d)})
        EXPECT_LE(s.size(), 14);  // the width of the journal's No_bukti
}

TEST(NomorBukti, SavingsSerialGoesOnWithLettersAndStopsWhenUsedUp) {
    QSqlDatabase db = first();
    QDate d(2026, 12, 22);
    TestDb::runSql("DELETE FROM tm_nomor_urut; INSERT INTO tm_nomor_urut VALUES ('S|S00001221226', 98);");
    EXPECT_EQ(NomorBukti::simpanan(db, "00001", d), "S0000122122699");
    EXPECT_EQ(NomorBukti::simpanan(db, "00001", d), "S00001221226A0");
    TestDb::runSql("UPDATE tm_nomor_urut SET nilai = 99 + 26 * 36 - 1;");
    EXPECT_EQ(NomorBukti::simpanan(db, "00001", d), "S00001221226ZZ");
    try {
        NomorBukti::simpanan(db, "00001", d);
        ADD_FAILURE() << "a used-up series must fail";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), "Nomor bukti tabungan untuk rekening dan tanggal ini sudah habis");
    }
    // The failed draw did not move the counter.
    EXPECT_EQ(Db::scalar(db, "SELECT nilai FROM tm_nomor_urut").toLongLong(), 99 + 26 * 36);
}

TEST(NomorBukti, ASecondWorkstationWaitsForTheFirstsSaveAndThenGetsTheNextNumber) {
    QSqlDatabase a = first();
    QSqlDatabase b = TestDb::connection("second");
    TestDb::runSql("DELETE FROM tm_nomor_urut;");
    QDate d(2026, 12, 23);
    Db::exec(b, "SET SESSION innodb_lock_wait_timeout = 1");
    {
        Db::Transaction t(a);
        EXPECT_EQ(NomorBukti::pinjaman(a, d), "P0012312260001");
        // While the first save is open, the second cannot take a number of
        // the same series: it waits (and here gives up after a second).
        EXPECT_THROW(NomorBukti::pinjaman(b, d), DbError);
        t.commit();
    }
    EXPECT_EQ(NomorBukti::pinjaman(b, d), "P0012312260002");
    // A save that rolls back gives its number back.
    {
        Db::Transaction t(a);
        EXPECT_EQ(NomorBukti::pinjaman(a, d), "P0012312260003");
    }
    EXPECT_EQ(NomorBukti::pinjaman(b, d), "P0012312260003");
}

TEST(NomorBukti, TwoWorkstationsDrawingAtOnceNeverGetTheSameNumber) {
    TestDb::settings();
    TestDb::runSql("DELETE FROM tm_nomor_urut;");
    const int perThread = 150;
    QDate d(2026, 12, 24);
    QStringList got[2];
    std::atomic<int> failures{0};
    Workstations::bersamaan([&](int i, QSqlDatabase db) {
        for (int k = 0; k < perThread; ++k) {
            try {
                // Each draw inside a save of its own, as the windows do.
                Db::Transaction t(db);
                got[i] << NomorBukti::simpanan(db, "00077", d) << NomorBukti::pinjaman(db, d)
                       << NomorBukti::nomorPK(db, d);
                t.commit();
            } catch (const DbError &) {
                ++failures;
            }
        }
    });
    EXPECT_EQ(failures.load(), 0);
    QStringList all = got[0] + got[1];
    EXPECT_EQ(all.size(), 2 * perThread * 3);
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size());
    // Nothing skipped: the counters stand at the number of draws.
    EXPECT_EQ(Db::scalar(first(), "SELECT nilai FROM tm_nomor_urut WHERE kunci = 'P|P001241226'").toInt(), 2 * perThread);
}
