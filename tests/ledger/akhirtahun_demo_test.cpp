// The sample cooperative of ./scripts/run closes its year: the new year's
// balance sheet on 1 January is the old one's on 31 December, balanced,
// and a second closing gives the same chart.
#include <gtest/gtest.h>
#include "ledger/AkhirTahun.h"
#include "ledger/JurnalProses.h"
#include "platform/Db.h"
#include "statements/Neraca.h"
#include "support/QtPrint.h"
#include "support/TestDb.h"

TEST(DemoAkhirTahun, TheSampleYearClosesBalanced) {
    TestDb::settings();
    TestDb::runFile(QStringLiteral(KOPERASI_SOURCE_DIR "/db/demo.sql"));
    QSqlDatabase db = TestDb::connection("demo");
    const int y = QDate::currentDate().year();
    auto v = JurnalProses::daftarValidasi(db, QDate(y, 1, 1), QDate(y, 12, 31));
    for (auto &x : v) x.ticked = true;
    JurnalProses::validasi(db, v);

    auto h = AkhirTahun(db).proses(y);
    ASSERT_TRUE(std::holds_alternative<HasilAkhirTahun>(h)) << std::get<PenolakanAkhirTahun>(h).message.toStdString();
    auto chart = [&] {
        return Db::scalar(db, "SELECT GROUP_CONCAT(kode_perk, ':', IFNULL(saldo_awal, 'null') ORDER BY kode_perk)"
                              " FROM mperkiraan WHERE tahun = ?", {y + 1}).toString();
    };
    const QString sekali = chart();
    NeracaHasil akhir = NeracaBuilder(db).proses(QDate(y, 12, 31));
    NeracaHasil awal = NeracaBuilder(db).proses(QDate(y + 1, 1, 1));
    EXPECT_TRUE(akhir.balance());
    EXPECT_TRUE(awal.balance());
    EXPECT_EQ(awal.TA, akhir.TA);
    EXPECT_EQ(awal.TP, akhir.TP);
    EXPECT_TRUE(awal.shuTahunBerjalan.isZero());

    ASSERT_TRUE(std::holds_alternative<HasilAkhirTahun>(AkhirTahun(db).proses(y)));
    EXPECT_EQ(chart(), sekali);
}
