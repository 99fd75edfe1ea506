// The month-end processes of the time deposits: the interest payout into
// savings and as payable cash (two credits into one savings account chain
// their balances), its stops that book nothing, the rows it skips, its
// cancellation (a savings credit goes only while it is the account's last
// row), the undo of a booked month, the savings undo refusing a deposit's
// credit, a payout running while a savings save runs, and the roll-over with
// its cancellation.
#include <atomic>
#include "deposits/DepositoFixture.h"
#include "deposits/ProsesSimpBerjangka.h"
#include "ledger/JurnalProses.h"
#include "savings/TransaksiTabungan.h"
#include "statements/NeracaSaldo.h"

class ProsesDeposito : public DepositoFixture {
protected:
    PindahBukuBunga payout() { return PindahBukuBunga(db(), utama->ProdukTabungan); }
    static PermintaanBunga bunga(const QDate &awal, const QDate &akhir) {
        PermintaanBunga r;
        r.awal = awal;
        r.akhir = akhir;
        r.sekarang = QDateTime(QDate(2026, 12, 21), QTime(14, 5, 0));
        r.userId = "kasir";
        r.userName = "Kasir Satu";
        r.tahunKerja = 2026;
        return r;
    }
    // A cash deposit into a savings account by the cashier.
    static PermintaanTabungan setoran(const QString &norek, const QDateTime &tgl, const char *jumlah, const char *userName) {
        PermintaanTabungan r;
        r.tglTrans = tgl;
        r.tglEdit = tgl;
        r.norek = norek;
        r.sandi = "01";
        r.jumlah = rp(jumlah);
        r.tglKerja = QDate(2026, 12, 21);
        r.userId = "kasir";
        r.userName = userName;
        return r;
    }
    HasilProses bayarOk(const QDate &awal, const QDate &akhir) {
        PindahBukuBunga p = payout();
        if (auto t = p.periksa(awal, akhir)) {
            ADD_FAILURE() << "refused: " << t->toStdString();
            return {};
        }
        auto h = p.proses(bunga(awal, akhir));
        if (auto *m = std::get_if<QString>(&h)) {
            ADD_FAILURE() << "stopped: " << m->toStdString();
            return {};
        }
        return std::get<HasilProses>(h);
    }
    QString semua() {
        return text("SELECT COUNT(*) FROM ts_simp_d") + '/' + text("SELECT COUNT(*) FROM td_dep_mutasi") + '/'
             + text("SELECT COUNT(*) FROM tjurnal") + '/' + text("SELECT SUM(status_proses) FROM td_dep_d") + '/'
             + text("SELECT SUM(saldo_akhir) FROM ts_simp_m");
    }
    // Two deposits of 10,000,000 at 6% paying into one savings account
    // (member 00001), one paying cash; all placed in September.
    void tigaDeposito() {
        simp = bukaTabungan("00001", "100000");
        m1 = buka(data("04", "00001", QDate(2026, 9, 21), "10000000", "6", "M", simp));
        m2 = buka(data("04", "00002", QDate(2026, 9, 21), "10000000", "6", "M", simp));
        t1 = buka(data("04", "00003", QDate(2026, 9, 21), "10000000"));
        for (const QString &a : {m1, m2, t1}) tempatkan(a, QDate(2026, 9, 21));
    }
    QString simp, m1, m2, t1;
};

TEST_F(ProsesDeposito, APayoutCreditsSavingsAndBooksCashAsPayable) {
    tigaDeposito();
    EXPECT_EQ(payout().daftar(QDate(2026, 10, 1), QDate(2026, 10, 31)).size(), 3);
    HasilProses h = bayarOk(QDate(2026, 10, 1), QDate(2026, 10, 31));
    EXPECT_EQ(h.diproses, 3);
    EXPECT_TRUE(h.dilewati.isEmpty());
    // The second credit's balance includes the first.
    QSqlQuery q = Db::exec(db(), "SELECT CONCAT_WS('|', DET_ID, TGL_TRANS, SETOR, TARIK, SALDO, SANDI_TRANS_ID, NO_NOTA, STATUS_CETAK,"
                                 " STAFF_ID) FROM ts_simp_d ORDER BY DET_ID");
    QStringList rows;
    while (q.next()) rows << q.value(0).toString();
    EXPECT_EQ(rows, QStringList({"1|2026-10-21 00:00:00|50000.0000|0.0000|150000.0000|15|DB10260400001|000000|kasir",
                                 "2|2026-10-21 00:00:00|50000.0000|0.0000|200000.0000|15|DB10260400002|000000|kasir"}));
    EXPECT_EQ(uang("SELECT saldo_akhir FROM ts_simp_m WHERE norek_simp = ?", {simp}), rp("200000"));
    EXPECT_EQ(jurnal("DB10260400001"), QStringList({"51002:50000:0", "21101:0:50000"}));
    EXPECT_EQ(jurnal("DB10260400003"), QStringList({"51002:50000:0", "22001:0:50000"}));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', Tgl_validasi, Keterangan, Sandi_Trans_Id, Norek_Dep, User) FROM tjurnal"
                   " WHERE No_bukti = 'DB10260400003' AND Row_id = 1"),
              "2026-10-21|Bunga simpanan berjangka 0401.00003 a.n Dewi kartika|15|0401.00003|Kasir Satu");
    // The savings month is paid; the cash month waits for DN.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('|', norek_dep, status_proses, IFNULL(tgl_realisasi, '-'), IFNULL(staff_id, '-'),"
                   " IFNULL(no_nota, '-')) ORDER BY norek_dep) FROM td_dep_d WHERE nomor = 1"),
              "0401.00001|1|2026-10-21 14:05:00|kasir|DB10260400001,0401.00002|1|2026-10-21 14:05:00|kasir|DB10260400002,"
              "0401.00003|1|-|-|-");
    EXPECT_EQ(text("SELECT CONCAT_WS('|', NO_URUT, PERPANJANGAN_KE, SANDI_TRANS_ID, TGL_TRANS, NOMINAL, BUNGA) FROM td_dep_mutasi"
                   " WHERE NO_NOTA = 'DB10260400003'"), "2|0|15|2026-10-21|50000.0000|50000.0000");
    // Nothing is left to pay in the range.
    EXPECT_EQ(payout().periksa(QDate(2026, 10, 1), QDate(2026, 10, 31)), PindahBukuBunga::tidakAdaData());
    // DN takes the cash month.
    EXPECT_EQ(jurnal(transaksiOk(minta(t1, "12")).noNota), QStringList({"22001:50000:0", "11001:0:50000"}));
}

TEST_F(ProsesDeposito, StopsBookNothingAndAClosedSavingsAccountOnlySkipsItsRow) {
    tigaDeposito();
    const QString awal = semua();
    // A savings movement dated after the range's start blocks the whole run,
    // even one before the interest date.
    TestDb::runSql("INSERT INTO ts_simp_d (NOREK_SIMP, DET_ID, TGL_TRANS, SETOR, SALDO, SANDI_TRANS_ID) VALUES"
                   " ('" + simp + "', 1, '2026-10-05 09:00:00', 1000, 101000, '01');"
                   "UPDATE ts_simp_m SET saldo_akhir = 101000");
    const QString sebelum = semua();
    EXPECT_EQ(payout().periksa(QDate(2026, 10, 1), QDate(2026, 10, 31)),
              "No. Rek. " + simp + ", Tgl. Trans Tabungan: 05/10/2026 > Tanggal Bunga ..!");
    // One after the interest date stops the run itself, before any credit.
    TestDb::runSql("UPDATE ts_simp_d SET TGL_TRANS = '2026-10-25 09:00:00'");
    auto h = payout().proses(bunga(QDate(2026, 10, 1), QDate(2026, 10, 31)));
    EXPECT_EQ(std::get<QString>(h), "Tanggal bunga no rekening: '" + simp + "', tidak boleh lebih kecil dari 25/10/2026 ..!");
    EXPECT_EQ(semua(), sebelum);
    TestDb::runSql("DELETE FROM ts_simp_d; UPDATE ts_simp_m SET saldo_akhir = 100000");
    EXPECT_EQ(semua(), awal);
    // An interest date in the second month after the closing stops the run
    // where it is reached: nothing of the run stays.
    TestDb::runSql("UPDATE td_dep_d SET tgl_bunga = '2027-01-21' WHERE norek_dep = '" + t1 + "' AND nomor = 3");
    h = payout().proses(bunga(QDate(2026, 10, 1), QDate(2027, 1, 31)));
    EXPECT_EQ(std::get<QString>(h), "Transaksi tanggal 21/01/2027 tidak dapat dilanjutkan, lakukan proses tutup buku ..!");
    EXPECT_EQ(semua(), awal);
    // A chart account missing in the interest year stops the run.
    TestDb::runSql("DELETE FROM mperkiraan WHERE kode_perk = '22001'");
    h = payout().proses(bunga(QDate(2026, 10, 1), QDate(2026, 10, 31)));
    EXPECT_EQ(std::get<QString>(h), SimpBerjangka::pesanPerkiraan("22001", 2026));
    EXPECT_EQ(semua(), awal);
    TestDb::runSql("INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, sub_perk, dk) VALUES (2026, '22001', 'TITIPAN', 'True', 'K')");
    // A failure at the very last journal line leaves nothing either.
    TestDb::runSql("DELIMITER //\nCREATE TRIGGER gagal_jurnal BEFORE INSERT ON tjurnal FOR EACH ROW"
                   " BEGIN IF NEW.No_bukti = 'DB10260400003' AND NEW.Row_id = 2 THEN"
                   " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk full'; END IF; END//\nDELIMITER ;");
    EXPECT_THROW(payout().proses(bunga(QDate(2026, 10, 1), QDate(2026, 10, 31))), DbError);
    TestDb::runSql("DROP TRIGGER gagal_jurnal");
    EXPECT_EQ(semua(), awal);
    EXPECT_EQ(count("SELECT @@autocommit"), 1);
    // A closed savings account: its rows stay unbooked, the others go.
    TestDb::runSql("UPDATE ts_simp_m SET status_tutup = '1'");
    auto ok = payout().proses(bunga(QDate(2026, 10, 1), QDate(2026, 10, 31)));
    const HasilProses &hp = std::get<HasilProses>(ok);
    EXPECT_EQ(hp.diproses, 1);
    EXPECT_EQ(hp.dilewati, QStringList({"Norek " + simp + " sudah ditutup, proses pemindah bukuan tidak dapat dilanjutkan..!",
                                     "Norek " + simp + " sudah ditutup, proses pemindah bukuan tidak dapat dilanjutkan..!"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_d WHERE status_proses = '1'"), 1);
}

TEST_F(ProsesDeposito, ASavingsPayoutIntoAMissingAccountIsRefusedBeforeItsQuestion) {
    const QString a = buka(data("04", "00001", QDate(2026, 9, 21), "10000000"));
    tempatkan(a, QDate(2026, 9, 21));
    TestDb::runSql("UPDATE td_dep_m SET CARA_BAYAR = 'M', NOREK_SIMP = '0101.00001'");
    EXPECT_EQ(payout().periksa(QDate(2026, 10, 1), QDate(2026, 10, 31)),
              "Nomor Rekening 0101.00001 tidak ada di data tabungan ..!");
    EXPECT_EQ(std::get<QString>(payout().proses(bunga(QDate(2026, 10, 1), QDate(2026, 10, 31)))),
              "Nomor Rekening 0101.00001 tidak ada di data tabungan ..!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_mutasi"), 1);
}

TEST_F(ProsesDeposito, CancellationAndUndoOfABookedMonth) {
    tigaDeposito();
    bayarOk(QDate(2026, 10, 21), QDate(2026, 10, 21));
    PindahBukuBunga p = payout();
    // The cash month taken with DN blocks the cancellation.
    HasilDep dn = transaksiOk(minta(t1, "12"));
    EXPECT_EQ(p.periksaBatal(QDate(2026, 10, 21), QDate(2026, 10, 31)),
              "No. Rek. Simp. Berjangka " + t1 + " a.n DEWI KARTIKA, Tgl. Bunga : 21/10/2026 Sudah Diadakan Penarikan ..!");
    TransaksiSimpBerjangka t = aturan();
    ASSERT_EQ(t.hapus(t1, std::get<HapusDep>(t.periksaHapus(t1)).mutasi), std::nullopt);
    EXPECT_TRUE(jurnal(dn.noNota).isEmpty());
    // A savings credit after which the account moved cannot go.
    TransaksiTabungan tab(db());
    tab.muatPengaturan(utama->ProdukTabungan, utama->PrefixRekTabungan);
    ASSERT_TRUE(std::holds_alternative<HasilSimpanTabungan>(
        tab.simpan(setoran(simp, QDateTime(QDate(2026, 10, 21), QTime(15, 0)), "10000", "Kasir Satu"))));
    EXPECT_EQ(p.periksaBatal(QDate(2026, 10, 21), QDate(2026, 10, 31)),
              "No. Rek. Tabungan " + simp + " a.n SITI AMINAH, Transaksi Terakhir Tanggal: 21/10/2026 Bukan Dari Proses Bunga Simp. "
              "Berjangka ..!");
    EXPECT_TRUE(std::holds_alternative<QString>(p.batal(QDate(2026, 10, 21), QDate(2026, 10, 31))));
    // Neither can the deposit's undo take it.
    auto u = t.periksaHapus(m2);
    ASSERT_TRUE(std::holds_alternative<PenolakanDep>(u));
    EXPECT_EQ(std::get<PenolakanDep>(u).message,
              "Data Tidak Dapat Dihapus, Karena Transaksi BUNGA SIMPANAN BERJANGKA Dari Tabungan No. Rek. " + simp
                  + " a.n SITI AMINAH, Bukan Transaksi Terakhir ..!");
    // The savings undo leaves the deposit's credit alone.
    QList<MutasiTabungan> bulan = tab.mutasiBulan(simp, QDate(2026, 10, 21));
    ASSERT_EQ(bulan.size(), 3);
    ASSERT_TRUE(std::holds_alternative<Currency>(tab.hapus(simp, bulan.last())));
    auto ps = tab.periksaHapus(simp, tab.mutasiBulan(simp, QDate(2026, 10, 21)).last());
    ASSERT_TRUE(ps.has_value());
    EXPECT_EQ(ps->message, "Data Tidak Dapat Dihapus, Karena Transaksi BUNGA SIMPANAN BERJANGKA Dari Simpanan Berjangka ..!");
    // Now the deposit's undo takes its credit back, and the balance drops.
    ASSERT_EQ(t.hapus(m2, std::get<HapusDep>(t.periksaHapus(m2)).mutasi), std::nullopt);
    EXPECT_EQ(uang("SELECT saldo_akhir FROM ts_simp_m"), rp("150000"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 1);
    EXPECT_EQ(text("SELECT CONCAT_WS('|', status_proses, IFNULL(no_nota, '-')) FROM td_dep_d WHERE norek_dep = ? AND nomor = 1", {m2}),
              "0|-");
    // The cancellation takes the rest: the other credit and the cash month.
    EXPECT_EQ(p.periksaBatal(QDate(2026, 10, 21), QDate(2026, 10, 31)), std::nullopt);
    auto b = p.batal(QDate(2026, 10, 21), QDate(2026, 10, 31));
    EXPECT_EQ(std::get<HasilProses>(b).diproses, 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 0);
    EXPECT_EQ(uang("SELECT saldo_akhir FROM ts_simp_m"), rp("100000"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_d WHERE status_proses = '1'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_mutasi WHERE SANDI_TRANS_ID = '15'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal WHERE Sandi_Trans_Id = '15'"), 0);
    // Paid again, the same vouchers come back.
    bayarOk(QDate(2026, 10, 21), QDate(2026, 10, 21));
    EXPECT_EQ(jurnal("DB10260400001"), QStringList({"51002:50000:0", "21101:0:50000"}));
}

TEST_F(ProsesDeposito, TwoCreditsIntoOneSavingsAccountGoNewestFirst) {
    tigaDeposito();
    bayarOk(QDate(2026, 10, 21), QDate(2026, 10, 21));
    // Cancelled together, both credits go (they are the account's last two).
    auto b = payout().batal(QDate(2026, 10, 21), QDate(2026, 10, 21));
    ASSERT_TRUE(std::holds_alternative<HasilProses>(b));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 0);
    bayarOk(QDate(2026, 10, 21), QDate(2026, 10, 21));
    // The undo of the first deposit's credit is refused: the second's is later.
    TransaksiSimpBerjangka t = aturan();
    EXPECT_TRUE(std::holds_alternative<PenolakanDep>(t.periksaHapus(m1)));
    EXPECT_TRUE(std::holds_alternative<HapusDep>(t.periksaHapus(m2)));
}

TEST_F(ProsesDeposito, ACashMonthLeftAcrossARollOverAtANewRateNetsThePayable) {
    const QString a = buka(data("04", "00001", QDate(2026, 8, 31), "10000000"));
    tempatkan(a, QDate(2026, 9, 1));
    bayarOk(QDate(2026, 9, 1), QDate(2026, 11, 30));
    transaksiOk(minta(a, "12"));
    transaksiOk(minta(a, "12"));
    // The last month (30 November) is booked but not taken; rolled at 5.5%.
    PerpanjanganDep r(db());
    QList<BarisJatuhTempo> l = r.daftar(QDate(2026, 11, 1), QDate(2026, 11, 30));
    ASSERT_EQ(l.size(), 1);
    l[0].bungaPa = rp("5.5");
    l[0].noBilyet = "B2";
    EXPECT_EQ(r.proses(l).diproses, 1);
    EXPECT_EQ(uang("SELECT BUNGA FROM td_dep_m"), rp("45833"));
    HasilDep dn = transaksiOk(minta(a, "12"));
    EXPECT_EQ(dn.noNota, "DN11260400001");
    EXPECT_EQ(jurnal(dn.noNota), QStringList({"22001:50000:0", "11001:0:50000"}));
    EXPECT_EQ(uang("SELECT SUM(Kredit) - SUM(Debet) FROM tjurnal WHERE Kode_perk = '22001'"), Currency());
}

TEST_F(ProsesDeposito, RollOverAndItsCancellation) {
    // Matures 31 January 2008 with a 3-month product.
    TestDb::runSql("INSERT INTO td_dep_m (NOREK_DEP, PRODUK_ID, ANGGOTA_ID, NO_BILYET, TGL_BUKA, TGL_JTEMPO, NOMINAL, BUNGA_PA, BUNGA,"
                   " PAJAK, STATUS_SETOR) VALUES ('0401.00001', '0401', '00001', 'B1', '2007-10-31', '2008-01-31', 10000000, 6,"
                   " 50000, 1000, '1'), ('0401.00002', '0401', '00002', 'C1', '2007-10-31', '2008-01-31', 10000000, 6, 50000, 0, '1'),"
                   " ('0401.00003', '0401', '00003', 'D1', '2007-10-31', '2008-01-31', 10000000, 6, 50000, 0, '1');"
                   "UPDATE td_dep_m SET STATUS_PINALTY = '1' WHERE NOREK_DEP = '0401.00003';"
                   "INSERT INTO td_dep_d (norek_dep, det_id, perpanjangan_ke, nomor, tgl_bunga, bunga, status_proses) VALUES"
                   " ('0401.00001', 1, 0, 1, '2007-11-30', 50000, '1'), ('0401.00001', 2, 0, 2, '2007-12-31', 50000, '1'),"
                   " ('0401.00001', 3, 0, 3, '2008-01-31', 50000, '1')");
    PerpanjanganDep r(db());
    QList<BarisJatuhTempo> l = r.daftar(QDate(2008, 1, 1), QDate(2008, 1, 31));
    ASSERT_EQ(l.size(), 2);   // closed early: never listed
    l[1].bungaPa = rp("5.5");
    l[1].noBilyet = "C2";
    l[0].noBilyet = "B2";
    EXPECT_EQ(PerpanjanganDep::periksa({l[0], [&] { auto b = l[1]; b.noBilyet = " "; return b; }()}),
              "No. Rek. 0401.00002, No Bilyet Tidak Boleh Blank ..!");
    EXPECT_EQ(r.proses(l).diproses, 2);
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('|', det_id, perpanjangan_ke, nomor, tgl_bunga, bunga, pajak, no_bilyet, bunga_pa)"
                   " ORDER BY det_id) FROM td_dep_d WHERE norek_dep = '0401.00001' AND perpanjangan_ke = 1"),
              "4|1|1|2008-02-29|50000.0000|1000.0000|B2|6.0000,5|1|2|2008-03-31|50000.0000|1000.0000|B2|6.0000,"
              "6|1|3|2008-04-30|50000.0000|1000.0000|B2|6.0000");
    EXPECT_EQ(text("SELECT CONCAT_WS('|', DATE(TGL_BUKA), DATE(TGL_JTEMPO), PERPANJANGAN_KE, BUNGA, NO_BILYET) FROM td_dep_m"
                   " WHERE NOREK_DEP = '0401.00001'"), "2008-01-31|2008-04-30|1|50000.0000|B2");
    EXPECT_EQ(uang("SELECT BUNGA FROM td_dep_m WHERE NOREK_DEP = '0401.00002'"), rp("45833"));
    // Once a month of the new term is booked, its roll-over stays.
    TestDb::runSql("UPDATE td_dep_d SET status_proses = '1' WHERE norek_dep = '0401.00002' AND perpanjangan_ke = 1 AND nomor = 1");
    QList<BarisJatuhTempo> b = r.daftarBatal(QDate(2008, 1, 31), QDate(2008, 1, 31));
    ASSERT_EQ(b.size(), 2);
    b[0].bungaPa = rp("6");
    b[0].noBilyet = "B1";
    HasilProses h = r.batal(b);
    EXPECT_EQ(h.diproses, 1);
    EXPECT_EQ(h.dilewati, QStringList({"Norek Simp. Berjangka0401.00002 Sudah Diproses Bunga, Transaksi Tidak Dapat Dilanjutkan ..!"}));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', DATE(TGL_BUKA), DATE(TGL_JTEMPO), PERPANJANGAN_KE, BUNGA, NO_BILYET) FROM td_dep_m"
                   " WHERE NOREK_DEP = '0401.00001'"), "2007-10-31|2008-01-31|0|50000.0000|B1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_d WHERE norek_dep = '0401.00001'"), 3);
    EXPECT_EQ(count("SELECT PERPANJANGAN_KE FROM td_dep_m WHERE NOREK_DEP = '0401.00002'"), 1);
}

// A payout crediting a savings account while a cashier saves on it: each
// waits for the other, and the running balances chain without a gap.
TEST_F(ProsesDeposito, PayingOutDuringSavingsSaves) {
    tigaDeposito();
    std::atomic<int> failures{0};
    const QString produk = utama->ProdukTabungan, prefix = utama->PrefixRekTabungan, s = simp;
    Workstations::bersamaan([&](int i, QSqlDatabase c) {
        try {
            if (i == 0) {
                PindahBukuBunga p(c, produk);
                for (const QDate &d : {QDate(2026, 10, 21), QDate(2026, 11, 21)})
                    if (!std::holds_alternative<HasilProses>(p.proses(bunga(d, d)))) ++failures;
            } else {
                TransaksiTabungan t(c);
                t.muatPengaturan(produk, prefix);
                for (int k = 0; k < 10; ++k) {
                    const auto r = setoran(s, QDateTime(QDate(2026, 12, 1), QTime(9, 0)), "5000", "Kasir");
                    if (!std::holds_alternative<HasilSimpanTabungan>(t.simpan(r))) ++failures;
                }
            }
        } catch (const DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
            ++failures;
        }
    });
    // A payout that met a later savings movement stops (its own rule), and
    // books nothing; whatever was booked chains.
    QSqlQuery q = Db::exec(db(), "SELECT SETOR, SALDO FROM ts_simp_d WHERE NOREK_SIMP = ? ORDER BY DET_ID", {simp});
    Currency saldo = rp("100000");
    while (q.next()) {
        saldo += Db::money(q.value(0));
        EXPECT_EQ(Db::money(q.value(1)), saldo);
    }
    EXPECT_EQ(uang("SELECT saldo_akhir FROM ts_simp_m"), saldo);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d WHERE SANDI_TRANS_ID = '01'"), 10);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d WHERE SANDI_TRANS_ID = '15'"),
              count("SELECT COUNT(DISTINCT NO_NOTA) FROM td_dep_mutasi WHERE SANDI_TRANS_ID = '15' AND NOREK_DEP <> ?", {t1}));
}

// The deposits' lines go through validation and posting like any voucher,
// and the trial balance stays balanced; a posted interest month then locks
// new movements of its deposit in that month.
TEST_F(ProsesDeposito, TheLinesPassValidationAndPostingIntoTheTrialBalance) {
    tigaDeposito();
    bayarOk(QDate(2026, 10, 1), QDate(2026, 12, 21));
    transaksiOk(minta(t1, "12"));
    const int lines = count("SELECT COUNT(*) FROM tjurnal");
    auto v = JurnalProses::daftarValidasi(db(), QDate(2026, 9, 1), QDate(2026, 12, 31));
    ASSERT_EQ(v.size(), 3 + 9 + 1);   // three placements, three months of three deposits, one withdrawal
    for (auto &x : v) x.ticked = true;
    EXPECT_EQ(JurnalProses::validasi(db(), v), lines);
    EXPECT_EQ(JurnalProses::posting(db(), JurnalProses::daftarPosting(db(), QDate(2026, 9, 1), QDate(2026, 12, 31))), lines);
    NeracaSaldoHasil s = NeracaSaldo::hitung(db(), QDate(2026, 12, 31));
    EXPECT_EQ(s.debetN, s.kreditN);
    EXPECT_EQ(ditolak(minta(m1, "14", QDate(2026, 12, 20), "0")).toStdString(),
              ("Simpan data untuk nomor rekening : '" + m1 + "' periode transaksi : Des 2026, tidak dapat dilanjutkan karena data "
               "sudah di posting ..!").toStdString());
}

// The life of two deposits from opening to closing, as the staff go
// through it: placed, paid out month by month (into savings and in cash),
// cash taken, both rolled over, one roll-over cancelled, a withdrawal of the
// old term undone (the roll-over stays), and one deposit closed.
TEST_F(ProsesDeposito, FromOpeningToClosing) {
    simp = bukaTabungan("00001", "100000");
    const QString m = buka(data("04", "00001", QDate(2026, 9, 21), "10000000", "6", "M", simp));
    const QString t = buka(data("04", "00002", QDate(2026, 9, 21), "10000000"));
    tempatkan(m, QDate(2026, 9, 21));
    tempatkan(t, QDate(2026, 9, 21));
    for (int bulan : {10, 11, 12}) bayarOk(QDate(2026, bulan, 1), QDate(2026, bulan, 21));
    for (int i = 0; i < 3; ++i) transaksiOk(minta(t, "12"));
    // The savings account shows the three credits.
    TransaksiTabungan tab(db());
    tab.muatPengaturan(utama->ProdukTabungan, utama->PrefixRekTabungan);
    EXPECT_EQ(tab.SaldoAkhir(simp), rp("250000"));
    EXPECT_EQ(tab.mutasiBulan(simp, QDate(2026, 12, 1)).size(), 1);
    // Both roll over; the savings one is taken back.
    PerpanjanganDep r(db());
    EXPECT_EQ(r.proses(r.daftar(QDate(2026, 12, 21), QDate(2026, 12, 21))).diproses, 2);
    QList<BarisJatuhTempo> b = r.daftarBatal(QDate(2026, 12, 21), QDate(2026, 12, 21));
    ASSERT_EQ(b.size(), 2);
    b.removeIf([&](const BarisJatuhTempo &x) { return x.norek != m; });
    EXPECT_EQ(r.batal(b).diproses, 1);
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(NOREK_DEP, ':', PERPANJANGAN_KE) ORDER BY NOREK_DEP) FROM td_dep_m"),
              m + ":0," + t + ":1");
    // The last withdrawal belonged to the old term: its undo leaves the new term.
    TransaksiSimpBerjangka a = aturan();
    ASSERT_EQ(a.hapus(t, std::get<HapusDep>(a.periksaHapus(t)).mutasi), std::nullopt);
    EXPECT_EQ(count("SELECT PERPANJANGAN_KE FROM td_dep_m WHERE NOREK_DEP = ?", {t}), 1);
    EXPECT_EQ(transaksiOk(minta(t, "12")).noNota, "DN12260400002");
    // The savings one closes at maturity.
    HasilDep dt = transaksiOk(minta(m, "13"));
    EXPECT_EQ(jurnal(dt.noNota), QStringList({"21002:10000000:0", "11001:0:10000000"}));
    EXPECT_EQ(text("SELECT STATUS_TUTUP FROM td_dep_m WHERE NOREK_DEP = ?", {m}), "1");
    // Every voucher balances.
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT No_bukti FROM tjurnal GROUP BY No_bukti, Norek_Dep"
                    " HAVING SUM(Debet) <> SUM(Kredit)) x"), 0);
}
