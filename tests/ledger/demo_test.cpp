// The sample cooperative of ./scripts/run: its chart balances, and its
// vouchers go through validation and posting into a balanced balance sheet
// and trial balance.
#include <gtest/gtest.h>
#include "ledger/JurnalProses.h"
#include "platform/Db.h"
#include "statements/Neraca.h"
#include "statements/NeracaSaldo.h"
#include "support/QtPrint.h"
#include "support/TestDb.h"

TEST(Demo, ChartBalancesAndTheJournalGoesThroughToTheStatements) {
    TestDb::settings();
    TestDb::runFile(QStringLiteral(KOPERASI_SOURCE_DIR "/db/demo.sql"));
    QSqlDatabase db = TestDb::connection("demo");
    QSqlQuery q = Db::exec(db, "SELECT"
                               " SUM(IF(LEFT(kode_perk,1) = '1', IF(dk = 'D', saldo_awal, -saldo_awal), 0)),"
                               " SUM(IF(LEFT(kode_perk,1) IN ('2','3'), saldo_awal, 0)), COUNT(*),"
                               " SUM(sub_perk = 'True' AND LENGTH(kode_perk) = 5)"
                               " FROM mperkiraan WHERE tahun = YEAR(CURDATE()) AND neraca = 2");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(Db::money(q.value(0)).toSql(), "521000000");
    EXPECT_EQ(Db::money(q.value(1)).toSql(), "521000000");
    EXPECT_EQ(q.value(2).toInt(), q.value(3).toInt());
    EXPECT_EQ(Db::scalar(db, "SELECT COUNT(DISTINCT LEFT(kode_perk,1)) FROM mperkiraan WHERE neraca = 0").toInt(), 6);
    EXPECT_EQ(Db::scalar(db, "SELECT COUNT(*) FROM mperkiraan m JOIN mkonfigurasi k ON k.idKonfigurasi = 1"
                             " WHERE m.tahun = YEAR(CURDATE()) AND m.kode_perk IN (k.PerkiraanSHUThnLalu,"
                             " k.PerkiraanSHUThnBerjalan, k.PerkiraanKas, k.PerkiraanTaksiranPajak)").toInt(), 4);

    const int y = QDate::currentDate().year();
    auto v = JurnalProses::daftarValidasi(db, QDate(y, 1, 1), QDate(y, 12, 31));
    ASSERT_EQ(v.size(), 3);
    for (auto &x : v) x.ticked = true;
    EXPECT_EQ(JurnalProses::validasi(db, v), 6);
    EXPECT_EQ(JurnalProses::posting(db, JurnalProses::daftarPosting(db, QDate(y, 1, 1), QDate(y, 12, 31))), 6);

    // By hand at 28 February: cash 50.000.000 - 2.500.000 + 3.750.000 - 10.000.000;
    // the surplus 3.750.000 - 2.500.000.
    NeracaHasil n = NeracaBuilder(db).proses(QDate(y, 2, 28));
    EXPECT_TRUE(n.balance());
    EXPECT_EQ(n.TA.toSql(), "522250000");
    EXPECT_EQ(n.shuTahunBerjalan.toSql(), "1250000");
    EXPECT_EQ(Db::money(Db::scalar(db, "SELECT saldo FROM mperkiraan WHERE tahun = ? AND kode_perk = '11001'", {y}))
                  .toSql(), "41250000");
    NeracaSaldoHasil s = NeracaSaldo::hitung(db, QDate(y, 2, 28));
    EXPECT_EQ(s.debetN, s.kreditN);
    // Debit side: the assets; credit side: liabilities, equity, the surplus
    // and the accumulated depreciation (a credit account among the assets).
    EXPECT_EQ(s.debetN.toSql(), "527250000");
}
