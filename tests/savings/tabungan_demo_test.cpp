// The sample cooperative's savings: accounts for the first sample members,
// movements whose running balances hold, journal lines that balance, and
// voucher counters that let the next save on the same day carry on.
#include <gtest/gtest.h>
#include <QSqlQuery>
#include "platform/Db.h"
#include "savings/TransaksiTabungan.h"
#include "support/QtPrint.h"
#include "support/TestDb.h"

TEST(TabunganDemo, AccountsMovementsAndTheirJournal) {
    TestDb::settings();
    TestDb::runSql("INSERT INTO tm_anggota (anggota_id, nama, alamat) VALUES"
                   " ('00001', 'SITI AMINAH', 'Jl. Kenanga 5'), ('00002', 'BUDI SANTOSO', 'Jl. Melati 12'),"
                   " ('00003', 'DEWI KARTIKA', 'Jl. Anggrek 7'), ('00004', 'EKO PRASETYO', 'Jl. Dahlia 3'),"
                   " ('00005', 'RINA MARLINA', 'Jl. Flamboyan 1'), ('00006', 'TONO SUTONO', 'Jl. Mawar 2'),"
                   " ('1234567', 'NOMOR LAMA', '')");
    TestDb::runFile(QStringLiteral(KOPERASI_SOURCE_DIR "/db/demo.sql"));
    QSqlDatabase db = TestDb::connection("demo");
    const int lalu = QDate::currentDate().year() - 1;

    EXPECT_EQ(Db::scalar(db, "SELECT GROUP_CONCAT(norek_simp ORDER BY norek_simp) FROM ts_simp_m").toString(),
              "0101.00001,0101.00002,0101.00003,0101.00004,0101.00005");
    // Every account: rows numbered 1.., each balance the one before moved by
    // the row, the account's balance that of its last row.
    QSqlQuery a = Db::exec(db, "SELECT norek_simp, saldo_awal, saldo_akhir FROM ts_simp_m ORDER BY norek_simp");
    while (a.next()) {
        const QString norek = a.value(0).toString();
        Currency saldo = Db::money(a.value(1));
        QSqlQuery d = Db::exec(db, "SELECT det_id, setor, tarik, saldo, YEAR(tgl_trans) FROM ts_simp_d WHERE norek_simp = ?"
                                   " ORDER BY DATE(tgl_trans), det_id", {norek});
        int det = 0;
        while (d.next()) {
            EXPECT_EQ(d.value(0).toInt(), ++det) << norek.toStdString();
            saldo = saldo + Db::money(d.value(1)) - Db::money(d.value(2));
            EXPECT_EQ(Db::money(d.value(3)), saldo) << norek.toStdString() << " row " << det;
            EXPECT_EQ(d.value(4).toInt(), lalu);
        }
        EXPECT_EQ(det, 4);
        EXPECT_EQ(Db::money(a.value(2)), saldo) << norek.toStdString();
    }
    // Two lines per movement, validated, posted and balanced per voucher.
    EXPECT_EQ(Db::scalar(db, "SELECT COUNT(*) FROM tjurnal WHERE norek_simp <> ''").toInt(), 40);
    EXPECT_EQ(Db::scalar(db, "SELECT COUNT(*) FROM (SELECT no_bukti FROM tjurnal WHERE norek_simp <> ''"
                             " GROUP BY no_bukti, tgl_validasi HAVING SUM(debet) = SUM(kredit) AND COUNT(*) = 2"
                             " AND MIN(pst) = 1 AND MIN(status_val) = '1' AND MIN(tanggal = tgl_validasi) = 1) v").toInt(),
              20);
    EXPECT_EQ(Db::scalar(db, "SELECT COUNT(*) FROM ts_simp_d d JOIN tjurnal j ON j.no_bukti = d.no_nota"
                             " AND j.tgl_validasi = DATE(d.tgl_trans) AND j.sandi_trans_id = d.sandi_trans_id").toInt(),
              40);
    EXPECT_EQ(Db::scalar(db, "SELECT COUNT(DISTINCT no_nota) FROM ts_simp_d").toInt(), 20);
    EXPECT_EQ(Db::scalar(db, "SELECT COUNT(*) FROM tjurnal WHERE norek_simp <> '' AND kode_perk = '31001'").toInt(), 5);

    // The next save on a sample account, on the day of its last movement,
    // takes the next row and a voucher of its own.
    TransaksiTabungan t(db);
    t.muatPengaturan("01", "0101");
    PermintaanTabungan r;
    r.tglTrans = QDateTime(QDate(lalu, 12, 7), QTime(15, 0));
    r.tglEdit = QDateTime::currentDateTime();
    r.norek = "0101.00001";
    r.sandi = "01";
    r.jumlah = Currency::fromUnits(10000);
    r.tglKerja = QDate::currentDate();
    r.userId = "admin";
    ASSERT_FALSE(t.periksa(r, t.muatRekening("00001")).has_value());
    auto h = t.simpan(r);
    ASSERT_TRUE(std::holds_alternative<HasilSimpanTabungan>(h));
    EXPECT_EQ(std::get<HasilSimpanTabungan>(h).detId, 5);
    EXPECT_EQ(std::get<HasilSimpanTabungan>(h).noNota,
              "S000010712" + QString::number(lalu % 100).rightJustified(2, '0') + "02");
}

