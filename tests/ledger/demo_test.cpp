// The sample cooperative of ./scripts/run: its chart loads and balances.
#include <gtest/gtest.h>
#include "platform/Db.h"
#include "support/TestDb.h"

TEST(DemoChart, LoadsWithBalancedOpeningBalances) {
    TestDb::settings();
    TestDb::runFile(QStringLiteral(KOPERASI_SOURCE_DIR "/db/demo.sql"));
    QSqlDatabase db = TestDb::connection("demo");
    QSqlQuery q = Db::exec(db, "SELECT"
                               " SUM(IF(LEFT(kode_perk,1) = '1', IF(dk = 'D', saldo_awal, -saldo_awal), 0)),"
                               " SUM(IF(LEFT(kode_perk,1) IN ('2','3'), saldo_awal, 0)), COUNT(*),"
                               " SUM(neraca = 0), SUM(sub_perk = 'True' AND LENGTH(kode_perk) = 5)"
                               " FROM mperkiraan WHERE tahun = YEAR(CURDATE()) AND neraca = 2");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(Db::money(q.value(0)).toSql(), "521000000");
    EXPECT_EQ(Db::money(q.value(1)).toSql(), "521000000");
    EXPECT_EQ(q.value(2).toInt(), q.value(4).toInt());
    EXPECT_EQ(Db::scalar(db, "SELECT COUNT(DISTINCT LEFT(kode_perk,1)) FROM mperkiraan WHERE neraca = 0").toInt(), 6);
}
