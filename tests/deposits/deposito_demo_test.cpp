// The sample deposits of ./scripts/run: one in each state, each term with a
// row per month, movements numbered without a gap, and every voucher's
// journal lines balanced and on the deposit.
#include <gtest/gtest.h>
#include "platform/Db.h"
#include "support/TestDb.h"

TEST(DepositoDemo, EveryStateWithConsistentRowsAndBalancedVouchers) {
    TestDb::settings();
    TestDb::runFile(QStringLiteral(KOPERASI_SOURCE_DIR "/db/demo.sql"));
    QSqlDatabase db = TestDb::connection("demo");
    EXPECT_EQ(Db::scalar(db, "SELECT GROUP_CONCAT(CONCAT_WS(':', NOREK_DEP, STATUS_SETOR, STATUS_TUTUP, STATUS_PINALTY, PERPANJANGAN_KE,"
                             " CARA_BAYAR) ORDER BY NOREK_DEP SEPARATOR ' ') FROM td_dep_m").toString(),
              "0201.00001:0:0:0:0:T 0201.00002:1:0:0:0:T 0201.00003:1:0:0:0:M 0201.00004:1:1:0:0:T 0201.00005:1:0:1:0:T "
              "0201.00006:1:0:0:1:T");
    // A row per month of each term, dated from the term's first day.
    EXPECT_EQ(Db::scalar(db, "SELECT COUNT(*) FROM td_dep_m m JOIN tm_produk p ON p.produk_id = LEFT(m.NOREK_DEP, 2)"
                             " WHERE m.STATUS_SETOR = '1' AND (SELECT COUNT(*) FROM td_dep_d d WHERE d.norek_dep = m.NOREK_DEP"
                             " AND d.perpanjangan_ke = m.PERPANJANGAN_KE) <> p.jw").toInt(), 0);
    EXPECT_EQ(Db::scalar(db, "SELECT COUNT(*) FROM td_dep_d d JOIN td_dep_m m ON m.NOREK_DEP = d.norek_dep"
                             " WHERE d.perpanjangan_ke = m.PERPANJANGAN_KE AND d.nomor = 1"
                             " AND d.tgl_bunga <> DATE(m.TGL_BUKA) + INTERVAL 1 MONTH").toInt(), 0);
    EXPECT_EQ(Db::scalar(db, "SELECT COUNT(*) FROM (SELECT NOREK_DEP FROM td_dep_mutasi GROUP BY NOREK_DEP"
                             " HAVING MAX(NO_URUT) <> COUNT(*)) x").toInt(), 0);
    // Every movement has its lines, each voucher balanced.
    EXPECT_EQ(Db::scalar(db, "SELECT COUNT(*) FROM td_dep_mutasi u WHERE NOT EXISTS (SELECT 1 FROM tjurnal j"
                             " WHERE j.No_bukti = u.NO_NOTA AND j.Norek_Dep = u.NOREK_DEP)").toInt(), 0);
    EXPECT_EQ(Db::scalar(db, "SELECT COUNT(*) FROM (SELECT No_bukti FROM tjurnal WHERE Norek_Dep <> '' GROUP BY No_bukti"
                             " HAVING SUM(Debet) <> SUM(Kredit)) x").toInt(), 0);
    // A month booked in cash and taken carries the withdrawal's voucher.
    EXPECT_EQ(Db::scalar(db, "SELECT COUNT(*) FROM td_dep_d WHERE status_ambil = '1' AND no_nota NOT LIKE 'DN%'").toInt(), 0);
}
