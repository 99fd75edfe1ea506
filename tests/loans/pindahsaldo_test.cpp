// Entering a loan that was already running before the system. The faults
// pinned: the range was never checked against the term (a range past the
// last row was saved); a balance date before the opening or after the
// working date was taken; the arrears, advances and paid-off state were
// set only when the interest field was left, so amounts changed after it
// were saved with stale ones; the instalment kept no before-images, so the
// loan window's undo could not put its rows back.
#include <atomic>
#include <functional>
#include "app/Umum.h"
#include "loans/PindahSaldoFixture.h"

class PindahSaldo : public PindahSaldoFixture {
protected:
    HasilPindahSaldo simpanOk(const PermintaanPindahSaldo &r) {
        auto h = aturanSaldo().simpan(r);
        if (auto *t = std::get_if<PenolakanPindahSaldo>(&h)) {
            ADD_FAILURE() << "refused: " << t->message.toStdString();
            return {};
        }
        return std::get<HasilPindahSaldo>(h);
    }
    void kosong() {
        for (const char *t : {"tp_pinj_m", "tp_pinj_mutasi", "tp_pinj_d", "tp_pinj_d_sebelum", "tjurnal"})
            EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1").arg(t).toLatin1()), 0) << t;
        EXPECT_EQ(Db::scalar(db(), "SELECT @@autocommit").toInt(), 1);
    }
};

// Flat product "03": each row 100.000 principal and 24.000 interest, so a
// range of k rows is due k x 100.000 and k x 24.000. Balance date 15 June.
TEST_F(PindahSaldo, TheRangeAndTheAmountsGiveArrearsAdvancesAndThePaidOffState) {
    struct Case {
        const char *name;
        int dari, sampai;
        const char *pokok, *bunga;
        // LUNAS|DROPPING|ANGS_KE|POKOK_BYR|BUNGA_BYR|BAKI|TUNGG P|TUNGG B|LEBIH P|LEBIH B|ADM|PPJ
        const char *rekening;
        const char *lunas;
        const char *pja;
    } cases[] = {
        {"rows 1 to 5 as scheduled", 1, 5, "500000", "120000", "0|1|5|500000|120000|700000|0|0|0|0|0|0", "1,2,3,4,5",
         "32|1|620000|5|500000|120000|700000|120000|0|0|0|0"},
        {"10.000 principal short", 1, 5, "490000", "120000", "0|1|5|490000|120000|710000|10000|0|0|0|0|0", "1,2,3,4,5",
         "32|1|610000|5|490000|120000|710000|120000|10000|0|0|0"},
        {"10.000 principal ahead", 1, 5, "510000", "120000", "0|1|5|510000|120000|690000|0|0|10000|0|0|0", "1,2,3,4,5",
         "32|1|630000|5|510000|120000|690000|120000|0|0|10000|0"},
        {"20.000 interest short", 1, 5, "500000", "100000", "0|1|5|500000|100000|700000|0|20000|0|0|0|0", "1,2,3,4,5",
         "32|1|600000|5|500000|100000|700000|100000|0|20000|0|0"},
        {"10.000 interest ahead", 1, 5, "500000", "130000", "0|1|5|500000|130000|700000|0|0|0|10000|0|0", "1,2,3,4,5",
         "32|1|630000|5|500000|130000|700000|130000|0|0|0|10000"},
        {"every row: paid off", 1, 12, "1200000", "288000", "1|1|12|1200000|288000|0|0|0|0|0|0|0",
         "1,2,3,4,5,6,7,8,9,10,11,12", "32|1|1488000|12|1200000|288000|0|288000|0|0|0|0"},
        {"every row, interest short: not paid off", 1, 12, "1200000", "268000", "0|1|12|1200000|268000|0|0|20000|0|0|0|0",
         "1,2,3,4,5,6,7,8,9,10,11,12", "32|1|1468000|12|1200000|268000|0|268000|0|20000|0|0"},
        {"rows 3 to 5 only", 3, 5, "300000", "72000", "0|1|5|300000|72000|900000|0|0|0|0|0|0", "3,4,5",
         "32|1|372000|5|300000|72000|900000|72000|0|0|0|0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const HasilPindahSaldo h = simpanOk(saldo(akun(), QDate(2026, 6, 15), c.dari, c.sampai, c.pokok, c.bunga));
        const QString n = h.norek;
        EXPECT_EQ(rekening(n), c.rekening);
        EXPECT_EQ(lunas(n), c.lunas);
        EXPECT_EQ(mutasi(n), QStringList({"31|0|1200000|0|0|0|1200000|0|0|0|0|0", c.pja}));
        EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_d WHERE NOREK_PINJ = ?", {n}), 12);
        // Two receipt numbers; the paid rows carry the instalment's, with the balance date.
        EXPECT_NE(h.realisasi.noNota, h.angsuran.noNota);
        EXPECT_EQ(rows("SELECT DISTINCT CONCAT_WS('|', NO_NOTA, DATE(TGL_TRANS), STAFF_ID) FROM tp_pinj_d"
                       " WHERE NOREK_PINJ = ? AND STATUS_ANGS = 1", {n}),
                  QStringList({h.angsuran.noNota + "|2026-06-15|kasir"}));
        EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_d WHERE NOREK_PINJ = ? AND STATUS_ANGS = 0 AND NO_NOTA IS NULL"
                        " AND TGL_TRANS IS NULL", {n}),
                  12 - (c.sampai - c.dari + 1));
        // A flat schedule keeps its amounts; only the paid rows have images.
        EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_d WHERE NOREK_PINJ = ? AND POKOK = 100000 AND BUNGA = 24000",
                        {n}), 12);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_d_sebelum WHERE NOREK_PINJ = ? AND NO_NOTA_BAYAR = ?",
                        {n, h.angsuran.noNota}), c.sampai - c.dari + 1);
    }
    EXPECT_EQ(rows("SELECT NOREK_PINJ FROM tp_pinj_m ORDER BY NOREK_PINJ").join(","),
              "0301.00001,0301.00002,0301.00003,0301.00004,0301.00005,0301.00006,0301.00007,0301.00008");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal"), 0);
}

// Case B, product "04" (kind M), declining (type 2): rows due from 10
// February, 100.000 principal, interest 2 % of the principal open:
// 24.000, 22.000, 20.000, 18.000, ... 2.000. Rows 1 to 3 paid on 20 April,
// 10 days after row 3 was due, at the scheduled 300.000 and 66.000:
//   row 3 takes the range's amounts: 300.000 + 66.000, balance 900.000;
//   row 4: 2 x (10 x 1.200.000 + 20 x 900.000) / 3000 = 20.000 (not 18.000);
//   rows 5..12: 2 % of 700.000 .. 100.000 (due after the date): 16.000 .. 2.000;
//   the interest total runs on from 66.000: 86.000, 102.000, ... 158.000.
TEST_F(PindahSaldo, KindMRewritesTheLastPaidRowAndRecomputesTheLaterInterest) {
    const HasilPindahSaldo h = simpanOk(saldo(akun("04", 2), QDate(2026, 4, 20), 1, 3, "300000", "66000"));
    EXPECT_EQ(h.norek, "0401.00001");
    EXPECT_EQ(jadwal(h.norek), QStringList({"1|2026-02-10|100000|24000|124000|1100000|24000|1",
                                            "2|2026-03-10|100000|22000|122000|1000000|46000|1",
                                            "3|2026-04-10|300000|66000|366000|900000|66000|1",
                                            "4|2026-05-10|100000|20000|120000|800000|86000|0",
                                            "5|2026-06-10|100000|16000|116000|700000|102000|0",
                                            "6|2026-07-10|100000|14000|114000|600000|116000|0",
                                            "7|2026-08-10|100000|12000|112000|500000|128000|0",
                                            "8|2026-09-10|100000|10000|110000|400000|138000|0",
                                            "9|2026-10-10|100000|8000|108000|300000|146000|0",
                                            "10|2026-11-10|100000|6000|106000|200000|152000|0",
                                            "11|2026-12-10|100000|4000|104000|100000|156000|0",
                                            "12|2027-01-10|100000|2000|102000|0|158000|0"}));
    EXPECT_EQ(rekening(h.norek), "0|1|3|300000|66000|900000|0|0|0|0|0|0");
    EXPECT_EQ(mutasi(h.norek), QStringList({"31|0|1200000|0|0|0|1200000|0|0|0|0|0",
                                            "32|1|366000|3|300000|66000|900000|66000|0|0|0|0"}));
    // The movements keep row 3 as generated; every row changed has its image.
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', SANDI_TRANS_ID, ROUND(ANGS_POKOK_DTL), ROUND(ANGS_BUNGA_DTL),"
                   " STATUS_ANGS_DTL, ROUND(TOTAL_BUNGA_DTL)) FROM tp_pinj_mutasi ORDER BY NO_URUT"),
              QStringList({"31|100000|20000|0|24000", "32|100000|20000|0|66000"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_d_sebelum"), 12);
}

// The undo of the loan window takes the instalment back to the schedule as
// generated and the account as disbursed; then the loan goes on as any.
TEST_F(PindahSaldo, TheLoanWindowsUndoTakesTheInstalmentBack) {
    for (const char *produk : {"04", "03"}) {
        SCOPED_TRACE(produk);
        const PermintaanBuka a = akun(produk, 2);
        const HasilPindahSaldo h = simpanOk(saldo(a, QDate(2026, 4, 20), 2, 3, "200000", "30000"));
        TransaksiPinjaman t = aturan();
        RekeningPinjaman rek = t.muatRekening(h.norek);
        auto q = t.periksaHapus(rek);
        ASSERT_TRUE(std::holds_alternative<QString>(q));
        EXPECT_EQ(std::get<QString>(q), "Yakin Hapus ANGSURAN PINJAMAN, Norek: " + h.norek + ",No Nota: "
                                            + h.angsuran.noNota + ",Tanggal: 20/04/2026 ..?");
        auto u = t.hapus(rek);
        ASSERT_TRUE(std::holds_alternative<HasilHapus>(u));
        QStringList dibuat;
        Currency total;
        for (const BarisJadwal &b : PindahSaldoPinjaman::jadwal(a)) {
            total += b.bunga;
            dibuat << QString("%1|%2|%3|%4|%5|%6|%7|0").arg(b.nomor).arg(b.tglAngs.toString("yyyy-MM-dd"))
                          .arg(FormatAngka(b.pokok, 0, false).remove('.'), FormatAngka(b.bunga, 0, false).remove('.'),
                               FormatAngka(b.totalAngs, 0, false).remove('.'),
                               FormatAngka(b.bakiDebet, 0, false).remove('.'),
                               FormatAngka(b.totalBunga, 0, false).remove('.'));
        }
        EXPECT_EQ(jadwal(h.norek), dibuat);
        EXPECT_EQ(rekening(h.norek), "0|1|0|0|0|1200000|0|0|0|0|0|0");
        EXPECT_EQ(mutasi(h.norek), QStringList({"31|0|1200000|0|0|0|1200000|0|0|0|0|0"}));
        EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_d_sebelum WHERE NOREK_PINJ = ?", {h.norek}), 0);
        // Paid on in the loan window, from its first row.
        ok(bayar(t, h.norek, "32", QDate(2026, 4, 21), 1, 1));
        EXPECT_EQ(rekening(h.norek), "0|1|1|100000|24000|1100000|0|0|0|0|0|0");
        EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal WHERE Norek_Pinj = ?", {h.norek}), 3);
    }
}

TEST_F(PindahSaldo, ALoanEnteredFromBeforeIsPaidOnInTheLoanWindow) {
    const HasilPindahSaldo h = simpanOk(saldo(akun(), QDate(2026, 6, 15), 1, 5, "500000", "120000"));
    TransaksiPinjaman t = aturan();
    ok(bayar(t, h.norek, "32", QDate(2026, 7, 10), 6, 6));
    EXPECT_EQ(rekening(h.norek), "0|1|6|600000|144000|600000|0|0|0|0|0|0");
    EXPECT_EQ(lunas(h.norek), "1,2,3,4,5,6");
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', SANDI_TRANS_ID, NO_URUT) FROM tp_pinj_mutasi ORDER BY NO_URUT"),
              QStringList({"31|0", "32|1", "32|2"}));
    semuaSeimbang();
}

TEST_F(PindahSaldo, RefusalsWriteNothing) {
    struct Case {
        const char *name;
        std::function<void(PermintaanPindahSaldo &)> ubah;
        const char *pesan;
    } cases[] = {
        {"range past the term", [](auto &r) { r.sampai = 13; }, "Angsuran ke tidak boleh melebihi jangka waktu ..!"},
        {"range from past the term", [](auto &r) { r.dari = 13; r.sampai = 13; },
         "Angsuran ke tidak boleh melebihi jangka waktu ..!"},
        {"range from 0", [](auto &r) { r.dari = 0; }, "Angsuran ke 0 s/d 5 tidak valid ..!"},
        {"range backwards", [](auto &r) { r.dari = 6; }, "Angsuran ke 6 s/d 5 tidak valid ..!"},
        {"balance date before the opening", [](auto &r) { r.tglSaldo = QDate(2026, 1, 9); },
         "Tanggal Saldo Tidak Boleh Lebih Kecil Dari Tanggal Buka 10/01/2026 ..!"},
        {"balance date after the working date", [](auto &r) { r.tglSaldo = QDate(2026, 12, 22); },
         "Tanggal Saldo Tidak Boleh Lebih Besar Dari Tanggal Transaksi 21/12/2026 ..!"},
        {"no balance date", [](auto &r) { r.tglSaldo = QDate(); }, "Tanggal Saldo Tidak Valid ..!"},
        {"negative principal", [](auto &r) { r.angsPokok = rp("-1"); }, "Nilai angsuran tidak boleh minus ..!"},
        {"more principal than the plafond", [](auto &r) { r.angsPokok = rp("1200001"); },
         "Nilai Baki Debet Tidak Boleh Minus ..!"},
        {"no agreement number", [](auto &r) { r.akun.noPk.clear(); }, "No PK Tidak Boleh Blank ..!"},
        {"no plafond", [](auto &r) { r.akun.plafon = {}; }, "Plafon Tidak Boleh 0 ..!"},
        {"no such member", [](auto &r) { r.akun.anggotaId = "00099"; }, "Noreg 00099, Tidak Ada ..!"},
        {"weekly", [](auto &r) { r.akun.hmb = "M"; }, "Waktu Angsuran Harus Bulanan ..!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PermintaanPindahSaldo r = saldo(akun(), QDate(2026, 6, 15), 1, 5, "500000", "120000");
        c.ubah(r);
        auto h = aturanSaldo().simpan(r);
        ASSERT_TRUE(std::holds_alternative<PenolakanPindahSaldo>(h));
        EXPECT_EQ(std::get<PenolakanPindahSaldo>(h).message, c.pesan);
        kosong();
    }
    // The balance date may be the opening date itself, and the working date.
    simpanOk(saldo(akun(), QDate(2026, 1, 10), 1, 1, "100000", "24000"));
    simpanOk(saldo(akun(), QDate(2026, 12, 21), 1, 1, "100000", "24000"));
}

// The amounts count as they are at the save, whatever the window showed.
TEST_F(PindahSaldo, TheSaveComputesFromTheFields) {
    PindahSaldoPinjaman p = aturanSaldo();
    PermintaanPindahSaldo r = saldo(akun(), QDate(2026, 6, 15), 1, 5, "500000", "120000");
    const std::vector<BarisJadwal> lama = PindahSaldoPinjaman::jadwal(r.akun);
    EXPECT_EQ(p.hitung(r, lama, false).mutasi.statusLunas, "0");
    // Plafond and term typed down after "&Proses": the range now pays it off.
    r.akun.jw = 5;
    r.akun.plafon = rp("500000");
    r.angsBunga = rp("50000");
    const HasilPindahSaldo h = simpanOk(r);
    EXPECT_EQ(rekening(h.norek), "1|1|5|500000|50000|0|0|0|0|0|0|0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_d WHERE POKOK = 100000 AND BUNGA = 10000"), 5);
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', JW, DATE(TGL_JTEMPO), ROUND(PLAFON), BUNGA, NO_PK) FROM tp_pinj_m"),
              QStringList({"5|2026-06-10|500000|24.0000|PK-LAMA/2026/001"}));
}

TEST_F(PindahSaldo, AFailedSaveLeavesNothing) {
    const QStringList nomor = rows("SELECT CONCAT_WS('|', kunci, nilai) FROM tm_nomor_urut ORDER BY kunci");
    TestDb::runSql("CREATE TRIGGER gagal_saldo BEFORE INSERT ON tp_pinj_d_sebelum FOR EACH ROW"
                   " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gagal';");
    EXPECT_THROW(aturanSaldo().simpan(saldo(akun(), QDate(2026, 6, 15), 1, 5, "500000", "120000")), DbError);
    TestDb::runSql("DROP TRIGGER gagal_saldo;");
    kosong();
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', kunci, nilai) FROM tm_nomor_urut ORDER BY kunci"), nomor);
    // The same loan saves once the fault is gone, under the first serial.
    EXPECT_EQ(simpanOk(saldo(akun(), QDate(2026, 6, 15), 1, 5, "500000", "120000")).norek, "0301.00001");
}

// Two workstations entering loans of one prefix at once (one of them also
// opening new accounts there): every save lands under a serial of its own,
// with receipt numbers of its own.
TEST_F(PindahSaldo, TwoWorkstationsEnteringLoansOfOnePrefixAtOnce) {
    const int each = 8;
    std::atomic<int> failures{0};
    Workstations::bersamaan([&](int i, QSqlDatabase c) {
        PindahSaldoPinjaman p(c);
        p.muatPengaturan();
        for (int k = 0; k < each; ++k) {
            try {
                const auto h = p.simpan(saldo(akun(), QDate(2026, 6, 15), 1, 5, "500000", "120000"));
                if (!std::holds_alternative<HasilPindahSaldo>(h)) ++failures;
                if (i == 1 && !std::holds_alternative<QString>(p.pembukaan().simpan(akun()))) ++failures;
            } catch (const DbError &) {
                ++failures;
            }
        }
    });
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_m"), 3 * each);
    EXPECT_EQ(rows("SELECT MAX(NOREK_PINJ) FROM tp_pinj_m"), QStringList({"0301.00024"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_mutasi"), 4 * each);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT NO_NOTA) FROM tp_pinj_mutasi"), 4 * each);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_d"), 12 * 2 * each);
}
