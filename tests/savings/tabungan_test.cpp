// The rules of a savings movement: the checks of a save, the rows and
// journal lines it writes, the running balance, the undo, the posting lock,
// a save that fails half way, and two workstations saving at once.
#include <atomic>
#include "ledger/JournalWriter.h"
#include "ledger/PostingLock.h"
#include "savings/TabunganFixture.h"

class Tabungan : public TabunganFixture {};

TEST_F(Tabungan, ShortEntriesArePaddedToFiveDigits) {
    EXPECT_EQ(TransaksiTabungan::padNorek("12"), "00012");
    EXPECT_EQ(TransaksiTabungan::padNorek(" 7 "), "00007");
    EXPECT_EQ(TransaksiTabungan::padNorek("00012"), "00012");
    EXPECT_EQ(TransaksiTabungan::padNorek(""), "");
    EXPECT_EQ(TransaksiTabungan::padNorek("ab"), "ab");
    QString norek = buka("00001", "100000");
    TransaksiTabungan t = aturan();
    RekeningTabungan r = t.muatRekening(TransaksiTabungan::padNorek("1"));
    EXPECT_TRUE(r.ada);
    EXPECT_EQ(r.norek, norek);
    EXPECT_EQ(r.nama, "SITI AMINAH");
    EXPECT_EQ(r.saldo, rp("100000"));  // a new account's balance is its opening balance
}

TEST_F(Tabungan, TheCodeRolesComeFromTheRoleLetters) {
    TransaksiTabungan t = aturan();
    const PengaturanTabungan &p = t.pengaturan();
    EXPECT_EQ(p.sandiSY, "01");
    EXPECT_EQ(p.sandiSN, "02");
    EXPECT_EQ(p.sandiOB, "03");
    EXPECT_EQ(p.sandiST, "04");
    EXPECT_EQ(p.sandiPK, "05");
    EXPECT_EQ(p.sandiTutupBuku, QStringList({"06", "07", "08"}));
    EXPECT_EQ(p.noAkun, "21101");
    EXPECT_EQ(p.penutupanNoAkun, "42002");
    EXPECT_EQ(p.bungaNoAkunDep12, "51002");
    EXPECT_EQ(p.setorMin, rp("5000"));
    EXPECT_EQ(p.saldoMin, rp("10000"));
}

// Every refusal of a save, in the order the save checks them: the exact
// message, and nothing written (no row, no journal line, no voucher drawn,
// the balance as it was), whether the save is refused before its question
// or inside its transaction.
TEST_F(Tabungan, EveryRefusalOfASaveWritesNothing) {
    QString a = buka("00001", "100000");
    QString tutup = buka("00002", "50000");
    TestDb::runSql("UPDATE ts_simp_m SET status_tutup = '1' WHERE norek_simp = '0101.00002';"
                   "INSERT INTO ts_simp_d (norek_simp, det_id, tgl_trans, no_nota, setor, saldo, sandi_trans_id)"
                   " VALUES ('0101.00001', 1, '2026-12-10 09:00:00', 'S000011012260A', 20000, 120000, '01');"
                   "UPDATE ts_simp_m SET saldo_akhir = 120000 WHERE norek_simp = '0101.00001';");
    struct Case {
        const char *name;
        PermintaanTabungan r;
        const char *pesan;
        FokusTabungan fokus;
        bool jugaSaatSimpan;  // the save itself refuses it again, on the locked rows
    };
    const bool Y = true, N = false;
    const Case cases[] = {
        {"two months after the closing", minta(a, "01", "10000", QDate(2027, 1, 5)),
         "Transaksi tanggal 05/01/2027 tidak dapat dilanjutkan, Tgl Tutup Buku: 30/11/2026, lakukan proses tutup buku ..!",
         FokusTabungan::Tanggal, N},
        {"a date the calendar does not have", minta(a, "01", "10000", QDate(2026, 2, 31)),
         "Pengisian tanggal salah ..!", FokusTabungan::Tanggal, Y},
        {"amount zero", minta(a, "01", "0"), "Nilai jumlah tidak boleh 0 ..!", FokusTabungan::Jumlah, Y},
        {"negative amount", minta(a, "01", "-50000"), "Nilai jumlah tidak boleh 0 ..!", FokusTabungan::Jumlah, Y},
        {"one unit more than the balance", minta(a, "02", "120000.0001"), "Nilai saldo tidak mencukupi ..!",
         FokusTabungan::Jumlah, Y},
        {"closed account", minta(tutup, "01", "10000"),
         "No rekening sudah ditutup, proses simpan tidak dapat dilanjutkan ..!", FokusTabungan::Rekening, Y},
        {"no code", minta(a, "", "10000"), "Sandi tidak boleh blank ..!", FokusTabungan::Sandi, N},
        {"before the last movement", minta(a, "01", "10000", QDate(2026, 12, 9)),
         "Tanggal transaksi tidak boleh lebih kecil dari 10/12/2026 ..!", FokusTabungan::Tanggal, Y},
        {"no such account", minta("0101.00099", "01", "10000"),
         "Nomor Rekening 0101.00099 tidak ada di data tabungan ..!", FokusTabungan::Rekening, N},
        {"not a savings code", minta(a, "11", "10000"),
         "Kode transaksi 11 tidak ada di master sandi transaksi untuk tabungan..!", FokusTabungan::Sandi, N},
        {"below the minimum deposit", minta(a, "01", "4999"), "Setoran harus lebih besar atau sama dengan 5.000 ..!",
         FokusTabungan::Sandi, Y},
        {"below the minimum balance", minta(a, "02", "110001"), "Saldo tidak mencukupi (saldo minimal=10.000) ..!",
         FokusTabungan::Sandi, Y},
        {"book transfer to an unknown account", minta(a, "03", "10000", QDate(2026, 12, 21), "99999"),
         "Kode perkiraan 99999 tidak ada di master perkiraan..!", FokusTabungan::Perkiraan, N},
        {"no date", minta(a, "01", "10000", QDate()), "Pengisian tanggal salah ..!", FokusTabungan::Tanggal, Y},
        // 120.000 more than the count holds: it once wrapped round to a negative balance.
        {"a balance beyond the count", minta(a, "01", "922337203685477"),
         "Pengisian data salah ..! Nilai terlalu besar, paling besar 922.337.203.685.477,5807", FokusTabungan::Jumlah, Y},
    };
    TransaksiTabungan t = aturan();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RekeningTabungan rek = t.muatRekening(c.r.norek.right(5));
        auto p = t.periksa(c.r, rek);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->message.toStdString(), c.pesan);
        EXPECT_EQ(int(p->field), int(c.fokus));
        // The save itself refuses too wherever the rule is the account's
        // state (the checks of the question may be stale by then).
        if (c.jugaSaatSimpan) {
            auto h = t.simpan(c.r);
            ASSERT_TRUE(std::holds_alternative<PenolakanTabungan>(h));
            EXPECT_EQ(std::get<PenolakanTabungan>(h).message.toStdString(), c.pesan);
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tm_nomor_urut"), 0);
        EXPECT_EQ(saldoAkhir(a), rp("120000"));
        EXPECT_EQ(Db::scalar(db(), "SELECT @@autocommit").toInt(), 1);
    }
}

TEST_F(Tabungan, TheClosingDateRule) {
    QString a = buka("00001", "100000", QDate(2026, 9, 1));
    TransaksiTabungan t = aturan();
    // The month after the last closing and every earlier month pass.
    EXPECT_FALSE(t.cek_tgl(QDate(2026, 12, 31)).has_value());
    EXPECT_FALSE(t.cek_tgl(QDate(2026, 10, 15)).has_value());
    EXPECT_FALSE(t.cek_tgl(QDate(2025, 1, 2)).has_value());
    ASSERT_TRUE(t.cek_tgl(QDate(2026, 2, 31)).has_value());
    EXPECT_EQ(t.cek_tgl(QDate(2026, 2, 31))->message, "Pengisian tanggal salah ..!");
    ASSERT_TRUE(t.cek_tgl(QDate(2027, 1, 1)).has_value());
    // Without any closing date nothing passes.
    TestDb::runSql("UPDATE mkonfigurasi SET TglProsesTtpBuku = '0000-00-00'");
    auto p = t.cek_tgl(QDate(2026, 12, 21));
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->message, "Transaksi tanggal 21/12/2026 tidak dapat dilanjutkan, Tgl Tutup Buku: , lakukan proses tutup buku ..!");
    (void)a;
}

TEST_F(Tabungan, AWithdrawalOfTheWholeBalanceAndTheSameDay) {
    QString a = buka("00001", "100000");
    TransaksiTabungan t = aturan();
    // Minimum balance applies to code 02 only; 09 is a plain withdrawal.
    TestDb::runSql("INSERT INTO tm_sandi_trans (sandi_trans_id, nama, kategori_id, dk, no_nota)"
                   " VALUES ('09', 'PENARIKAN LAIN', '1', 'D', '')");
    t = aturan();
    HasilSimpanTabungan h = simpanOk(t, minta(a, "09", "100000", QDate(2026, 12, 20)));
    EXPECT_EQ(h.saldo, Currency());
    EXPECT_EQ(saldoAkhir(a), Currency());
    // The same day as the last movement is allowed.
    simpanOk(t, minta(a, "01", "20000", QDate(2026, 12, 20)));
    EXPECT_EQ(saldoAkhir(a), rp("20000"));
}

TEST_F(Tabungan, TheRowAndTheJournalLinesOfADeposit) {
    QString a = buka("00001", "100000");
    TransaksiTabungan t = aturan();
    HasilSimpanTabungan h = simpanOk(t, minta(a, "01", "250000.50"));
    EXPECT_EQ(h.noNota, "S0000121122601");  // from gennobuktisimpanan
    EXPECT_EQ(h.detId, 1);
    QSqlQuery q = Db::exec(db(), "SELECT norek_simp, det_id, tgl_trans, tgl_edit, no_nota, setor, tarik, saldo,"
                                 " sandi_trans_id, staff_id, no_akun, status_replikasi, status_cetak FROM ts_simp_d");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), a);
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toDateTime(), QDateTime(QDate(2026, 12, 21), QTime(10, 30, 15)));
    EXPECT_EQ(q.value(4).toString(), h.noNota);
    EXPECT_EQ(Db::money(q.value(5)), rp("250000.5"));
    EXPECT_EQ(Db::money(q.value(6)), Currency());
    EXPECT_EQ(Db::money(q.value(7)), rp("350000.5"));
    EXPECT_EQ(q.value(8).toString(), "01");
    EXPECT_EQ(q.value(9).toString(), "kasir");
    EXPECT_EQ(q.value(10).toString(), "");
    EXPECT_EQ(q.value(11).toString(), "0");
    EXPECT_EQ(q.value(12).toString(), "000000");
    q = Db::exec(db(), "SELECT saldo_akhir, status_replikasi, tgl_edit, status_tutup FROM ts_simp_m WHERE norek_simp = ?", {a});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(Db::money(q.value(0)), rp("350000.5"));
    EXPECT_EQ(q.value(1).toString(), "0");
    EXPECT_EQ(q.value(2).toDateTime(), QDateTime(QDate(2026, 12, 21), QTime(10, 30, 15)));
    EXPECT_EQ(q.value(3).toString(), "0");

    EXPECT_EQ(jurnal(h.noNota), QStringList({"11001:250000.5:0", "21101:0:250000.5"}));
    q = Db::exec(db(), "SELECT jns_jurnal, tanggal, row_id, tgl_validasi, tahun, keterangan, nama_perk, pst, user,"
                       " sandi_trans_id, norek_simp, norek_pinj, norek_dep, status_val, status_replikasi, status_ab"
                       " FROM tjurnal WHERE no_bukti = ? ORDER BY row_id", {h.noNota});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "JK");
    EXPECT_FALSE(q.value(1).toDate().isValid());  // the zero date until validation
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toDate(), QDate(2026, 12, 21));
    EXPECT_EQ(q.value(4).toInt(), 2026);
    EXPECT_EQ(q.value(5).toString(), "Setoran tunai Tabungan 0101.00001 a.n SITI AMINAH");
    EXPECT_EQ(q.value(6).toString(), "KAS BESAR");
    EXPECT_EQ(q.value(7).toInt(), 0);
    EXPECT_EQ(q.value(8).toString(), "Kasir Satu");
    EXPECT_EQ(q.value(9).toString(), "01");
    EXPECT_EQ(q.value(10).toString(), a);
    EXPECT_EQ(q.value(11).toString(), "");
    EXPECT_EQ(q.value(12).toString(), "");
    EXPECT_EQ(q.value(13).toString() + q.value(14).toString() + q.value(15).toString(), "000");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(2).toInt(), 2);
    EXPECT_EQ(q.value(6).toString(), "TABUNGAN ANGGOTA");

    EXPECT_EQ(h.validasi.waktu, "21-12-2026   10:30:15");
    EXPECT_EQ(h.validasi.norek, a);
    EXPECT_EQ(h.validasi.nama, "SITI AMINAH");
    EXPECT_EQ(h.validasi.sandi, "01");
    EXPECT_EQ(h.validasi.jumlah, rp("250000.5"));
}

// The journal lines of every rule of the table, one case each.
TEST_F(Tabungan, TheJournalLinesOfEveryCodeRule) {
    struct Case {
        const char *name;
        const char *sql;       // set-up of the case
        const char *sandi;
        const char *jumlah;
        const char *perkiraan;
        QStringList lines;
        const char *saldo;     // the balance after it (opening balance 300.000)
        const char *sandiJurnal;
    };
    const Case cases[] = {
        {"deposit", "", "01", "50000", "", {"11001:50000:0", "21101:0:50000"}, "350000", "01"},
        {"withdrawal", "", "02", "40000", "", {"21101:40000:0", "11001:0:40000"}, "260000", "02"},
        {"book transfer in", "", "03", "70000", "12002", {"12002:70000:0", "21101:0:70000"}, "370000", "03"},
        {"book transfer out", "UPDATE tm_sandi_trans SET dk = 'D' WHERE sandi_trans_id = '03'", "03", "70000", "12002",
         {"21101:70000:0", "12002:0:70000"}, "230000", "03"},
        {"time-deposit interest in", "", "05", "15000", "", {"51002:15000:0", "21101:0:15000"}, "315000", "05"},
        {"time-deposit interest out", "UPDATE tm_sandi_trans SET dk = 'D' WHERE sandi_trans_id = '05'", "05", "15000", "",
         {"21101:15000:0", "51002:0:15000"}, "285000", "05"},
        {"closure, part in cash", "", "04", "275000", "", {"21101:300000:0", "11001:0:275000", "42002:0:25000"}, "0", "04"},
        {"closure, all in cash", "", "04", "300000", "", {"21101:300000:0", "11001:0:300000"}, "0", "04"},
        {"simpanan pokok", "", "01A", "25000", "", {"11001:25000:0", "31001:0:25000"}, "325000", "01A"},
        {"simpanan wajib", "", "01B", "25000", "", {"11001:25000:0", "31002:0:25000"}, "325000", "01B"},
        {"simpanan khusus", "", "01C", "25000", "", {"11001:25000:0", "21001:0:25000"}, "325000", "01C"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestDb::runSql("UPDATE tm_sandi_trans SET dk = 'K' WHERE sandi_trans_id IN ('03', '05');");
        if (*c.sql) TestDb::runSql(QString::fromLatin1(c.sql));
        QString anggota = QStringLiteral("%1").arg(10 + n++, 5, 10, QLatin1Char('0'));
        TestDb::runSql(QStringLiteral("INSERT INTO tm_anggota (anggota_id, nama) VALUES ('%1', 'ANGGOTA %1')").arg(anggota));
        QString norek = buka(anggota.toLatin1().constData(), "300000");
        TransaksiTabungan t = aturan();
        HasilSimpanTabungan h = simpanOk(t, minta(norek, c.sandi, c.jumlah, QDate(2026, 12, 21), c.perkiraan));
        EXPECT_EQ(jurnal(h.noNota), c.lines);
        EXPECT_EQ(saldoAkhir(norek), rp(c.saldo));
        // The journal's code column holds the codes of three characters.
        EXPECT_EQ(text("SELECT MIN(sandi_trans_id) FROM tjurnal WHERE no_bukti = ?", {h.noNota}), c.sandiJurnal);
        EXPECT_EQ(count("SELECT SUM(debet) = SUM(kredit) FROM tjurnal"), 1);
    }
    TestDb::runSql("UPDATE tm_sandi_trans SET dk = 'K' WHERE sandi_trans_id IN ('03', '05');");
}

TEST_F(Tabungan, ASpecialCodeThenAnOrdinaryDepositInTheSameWindow) {
    QString a = buka("00001", "100000");
    TransaksiTabungan t = aturan();
    HasilSimpanTabungan h1 = simpanOk(t, minta(a, "01A", "25000"));
    HasilSimpanTabungan h2 = simpanOk(t, minta(a, "01", "30000"));
    EXPECT_EQ(jurnal(h1.noNota), QStringList({"11001:25000:0", "31001:0:25000"}));
    EXPECT_EQ(jurnal(h2.noNota), QStringList({"11001:30000:0", "21101:0:30000"}));
}

TEST_F(Tabungan, AClosureMovesTheWholeBalanceAndTheAccountTakesNothingMore) {
    QString a = buka("00001", "100000");
    TransaksiTabungan t = aturan();
    simpanOk(t, minta(a, "01", "50000", QDate(2026, 12, 5)));
    HasilSimpanTabungan h = simpanOk(t, minta(a, "04", "140000"));
    EXPECT_TRUE(h.ditutup);
    EXPECT_EQ(h.tarik, rp("150000"));
    EXPECT_EQ(h.saldo, Currency());
    EXPECT_EQ(jurnal(h.noNota), QStringList({"21101:150000:0", "11001:0:140000", "42002:0:10000"}));
    EXPECT_EQ(text("SELECT status_tutup FROM ts_simp_m WHERE norek_simp = ?", {a}), "1");
    EXPECT_EQ(saldoAkhir(a), Currency());
    // A save right after it, on what the window still holds from before,
    // is refused by the save itself.
    RekeningTabungan lama;
    lama.ada = true;
    lama.norek = a;
    lama.saldo = rp("150000");
    lama.statusTutup = "0";
    PermintaanTabungan r = minta(a, "01", "10000");
    EXPECT_FALSE(t.periksa(r, lama).has_value());
    auto again = t.simpan(r);
    ASSERT_TRUE(std::holds_alternative<PenolakanTabungan>(again));
    EXPECT_EQ(std::get<PenolakanTabungan>(again).message, "No rekening sudah ditutup, proses simpan tidak dapat dilanjutkan ..!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 2);

    // Undoing the closure opens the account again with its balance.
    QList<MutasiTabungan> rows = t.mutasiBulan(a, QDate(2026, 12, 21));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_FALSE(t.periksaHapus(a, rows.last()).has_value());
    auto u = t.hapus(a, rows.last());
    ASSERT_TRUE(std::holds_alternative<Currency>(u));
    EXPECT_EQ(std::get<Currency>(u), rp("150000"));
    EXPECT_EQ(text("SELECT status_tutup FROM ts_simp_m WHERE norek_simp = ?", {a}), "0");
    EXPECT_EQ(saldoAkhir(a), rp("150000"));
    EXPECT_TRUE(jurnal(h.noNota).isEmpty());
}

TEST_F(Tabungan, TheMinimumRulesHoldAtTheSaveItself) {
    QString a = buka("00001", "100000");
    TransaksiTabungan t = aturan();
    // Straight to the save, as when the amount field was never left.
    auto h = t.simpan(minta(a, "01", "1000"));
    ASSERT_TRUE(std::holds_alternative<PenolakanTabungan>(h));
    EXPECT_EQ(std::get<PenolakanTabungan>(h).message, "Setoran harus lebih besar atau sama dengan 5.000 ..!");
    h = t.simpan(minta(a, "02", "95000"));
    ASSERT_TRUE(std::holds_alternative<PenolakanTabungan>(h));
    EXPECT_EQ(std::get<PenolakanTabungan>(h).message, "Saldo tidak mencukupi (saldo minimal=10.000) ..!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 0);
    // At the minimum exactly both pass.
    simpanOk(t, minta(a, "01", "5000"));
    simpanOk(t, minta(a, "02", "95000"));
    EXPECT_EQ(saldoAkhir(a), rp("10000"));
}

TEST_F(Tabungan, TheRunningBalanceOverSeveralMovementsAndAnUndo) {
    QString a = buka("00001", "100000", QDate(2026, 11, 1));
    TransaksiTabungan t = aturan();
    simpanOk(t, minta(a, "01", "50000", QDate(2026, 11, 20)));   // 150.000
    simpanOk(t, minta(a, "02", "30000", QDate(2026, 12, 2)));    // 120.000
    simpanOk(t, minta(a, "01", "80000", QDate(2026, 12, 2)));    // 200.000
    simpanOk(t, minta(a, "01A", "10000", QDate(2026, 12, 15)));  // 210.000
    HasilSimpanTabungan last = simpanOk(t, minta(a, "02", "60000", QDate(2026, 12, 21)));  // 150.000
    EXPECT_EQ(last.detId, 5);
    QList<MutasiTabungan> rows = t.mutasiBulan(a, QDate(2026, 12, 1));
    ASSERT_EQ(rows.size(), 4);
    QStringList saldo;
    for (const MutasiTabungan &m : rows) saldo << m.saldo.toSql();
    EXPECT_EQ(saldo, QStringList({"120000", "200000", "210000", "150000"}));
    EXPECT_EQ(saldoAkhir(a), rp("150000"));

    TransaksiTabungan::SaldoSebelum s = t.SaldoAwal(a, QDate(2026, 12, 10));
    EXPECT_TRUE(s.bulanLalu);
    EXPECT_EQ(s.saldo, rp("150000"));
    s = t.SaldoAwal(a, QDate(2026, 11, 10));
    EXPECT_FALSE(s.bulanLalu);
    EXPECT_EQ(s.saldo, rp("100000"));

    // Only the last row can be undone.
    auto p = t.periksaHapus(a, rows[2]);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->message, "Data yang dihapus harus data terakhir diinput ..!");
    EXPECT_EQ(TransaksiTabungan::pertanyaanHapus(a, rows.last()),
              "Yakin Hapus No Rekening: '0101.00001', Data Tanggal:21-12-2026, Nomor Nota: '" + rows.last().noNota + "'..?");
    auto u = t.hapus(a, rows.last());
    ASSERT_TRUE(std::holds_alternative<Currency>(u));
    EXPECT_EQ(saldoAkhir(a), rp("210000"));
    EXPECT_TRUE(jurnal(rows.last().noNota).isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal"), 8);
    // The next movement takes the row number that is free again.
    HasilSimpanTabungan again = simpanOk(t, minta(a, "01", "5000", QDate(2026, 12, 21)));
    EXPECT_EQ(again.detId, 5);
    EXPECT_EQ(again.saldo, rp("215000"));

    // Undo down to no rows gives the opening balance.
    for (int i = 0; i < 5; ++i) {
        QList<MutasiTabungan> all = t.mutasiBulan(a, QDate(2026, 12, 1));
        if (all.isEmpty()) all = t.mutasiBulan(a, QDate(2026, 11, 1));
        ASSERT_FALSE(all.isEmpty());
        ASSERT_TRUE(std::holds_alternative<Currency>(t.hapus(a, all.last())));
    }
    EXPECT_EQ(saldoAkhir(a), rp("100000"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal"), 0);
}

TEST_F(Tabungan, TheUndoOfAPostedMovementIsRefused) {
    QString a = buka("00001", "100000");
    TransaksiTabungan t = aturan();
    HasilSimpanTabungan h = simpanOk(t, minta(a, "01", "50000"));
    Db::exec(db(), "UPDATE tjurnal SET pst = 1 WHERE no_bukti = ?", {h.noNota});
    QList<MutasiTabungan> rows = t.mutasiBulan(a, QDate(2026, 12, 21));
    ASSERT_EQ(rows.size(), 1);
    QString pesan = "Jurnal untuk nobukti: " + h.noNota + ", sudah diposting, data tidak dapat dihapus ..!";
    auto p = t.periksaHapus(a, rows.last());
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->message, pesan);
    // Posted between the question and the undo: the undo refuses too.
    auto u = t.hapus(a, rows.last());
    ASSERT_TRUE(std::holds_alternative<PenolakanTabungan>(u));
    EXPECT_EQ(std::get<PenolakanTabungan>(u).message, pesan);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal"), 2);
    EXPECT_EQ(saldoAkhir(a), rp("150000"));
}

TEST_F(Tabungan, ThePostingLock) {
    QString a = buka("00001", "100000", QDate(2026, 10, 1));
    TransaksiTabungan t = aturan();
    // A posted line of another code in December does not block.
    TestDb::runSql("INSERT INTO tjurnal (jns_jurnal, no_bukti, row_id, tgl_validasi, kode_perk, debet, pst, sandi_trans_id, norek_simp)"
                   " VALUES ('JK', 'X1', 1, '2026-12-05', '11001', 1, 1, '01', '0101.00001'),"
                   "        ('JK', 'SB112600001', 1, '2026-11-30', '51001', 1, 1, '06', '0101.00001'),"
                   "        ('JK', 'SB122600002', 1, '2026-12-31', '51001', 1, 1, '06', '0101.00002')");
    simpanOk(t, minta(a, "01", "10000", QDate(2026, 12, 10)));
    // A posted closing line of this account in the month blocks.
    TestDb::runSql("INSERT INTO tjurnal (jns_jurnal, no_bukti, row_id, tgl_validasi, kode_perk, debet, pst, sandi_trans_id, norek_simp)"
                   " VALUES ('JK', 'SA122600001', 1, '2026-12-31', '21101', 1, 1, '07', '0101.00001')");
    PermintaanTabungan r = minta(a, "01", "10000", QDate(2026, 12, 21));
    QString pesan = "Simpan data untuk nomor rekening : '0101.00001' periode transaksi : Des 2026, tidak dapat dilanjutkan"
                    " karena data sudah di posting ..!";
    auto p = t.periksa(r, t.muatRekening("00001"));
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->message, pesan);
    EXPECT_EQ(int(p->field), int(FokusTabungan::Rekening));
    auto h = t.simpan(r);
    ASSERT_TRUE(std::holds_alternative<PenolakanTabungan>(h));
    EXPECT_EQ(std::get<PenolakanTabungan>(h).message, pesan);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 1);
    // The unposted closing line of the month does not block.
    TestDb::runSql("UPDATE tjurnal SET pst = 0 WHERE no_bukti = 'SA122600001'");
    simpanOk(t, minta(a, "01", "10000", QDate(2026, 12, 21)));
}

// A save that fails half way (here the server refuses the second journal
// line, the credit to cash, after the row, the balance and the first line
// were written) leaves nothing behind: no row, no balance change, no journal line, no
// voucher number used up, and the connection out of its transaction.
TEST_F(Tabungan, ASaveThatFailsHalfWayLeavesNothingBehind) {
    QString a = buka("00001", "100000");
    TransaksiTabungan t = aturan();
    simpanOk(t, minta(a, "01", "50000"));
    TestDb::runSql("DELIMITER $$\n"
                   "CREATE TRIGGER tolak_kas BEFORE INSERT ON tjurnal FOR EACH ROW\n"
                   "BEGIN IF NEW.Kode_perk = '11001' AND NEW.Kredit > 0 THEN\n"
                   " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'baris kas ditolak'; END IF; END$$\n"
                   "DELIMITER ;");
    PermintaanTabungan r = minta(a, "02", "20000");
    EXPECT_FALSE(t.periksa(r, t.muatRekening("00001")).has_value());
    try {
        t.simpan(r);
        ADD_FAILURE() << "the save did not fail";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), "baris kas ditolak");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal"), 2);
    EXPECT_EQ(saldoAkhir(a), rp("150000"));
    EXPECT_EQ(count("SELECT SUM(nilai) FROM tm_nomor_urut"), 1);
    EXPECT_EQ(Db::scalar(db(), "SELECT @@autocommit").toInt(), 1);
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM information_schema.INNODB_TRX WHERE trx_mysql_thread_id = CONNECTION_ID()").toInt(), 0);
    // The next save on the same connection commits on its own.
    TestDb::runSql("DROP TRIGGER tolak_kas");
    HasilSimpanTabungan h = simpanOk(t, r);
    EXPECT_EQ(h.detId, 2);
    QSqlDatabase other = TestDb::connection("other");
    EXPECT_EQ(Db::scalar(other, "SELECT COUNT(*) FROM ts_simp_d").toInt(), 2);
    EXPECT_EQ(Db::money(Db::scalar(other, "SELECT saldo_akhir FROM ts_simp_m WHERE norek_simp = ?", {a})), rp("130000"));
}

// Two workstations saving on one account at the same moment: every save
// lands, with its own row number and voucher, and the running balances run
// on without a gap.
TEST_F(Tabungan, TwoWorkstationsSavingOnOneAccountAtOnce) {
    QString a = buka("00001", "1000000");
    const int perStation = 40;
    std::atomic<int> failures{0};
    QString produk = utama->ProdukTabungan, prefix = utama->PrefixRekTabungan;
    Workstations::bersamaan([&](int i, QSqlDatabase c) {
        TransaksiTabungan t(c);
        t.muatPengaturan(produk, prefix);
        for (int k = 0; k < perStation; ++k) {
            // Station 0 deposits 5.000 each time, station 1 withdraws 3.000.
            PermintaanTabungan r = minta(a, i == 0 ? "01" : "02", i == 0 ? "5000" : "3000");
            try {
                auto h = t.simpan(r);
                if (!std::holds_alternative<HasilSimpanTabungan>(h)) ++failures;
            } catch (const DbError &) {
                ++failures;
            }
        }
    });
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 2 * perStation);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT det_id) FROM ts_simp_d"), 2 * perStation);
    EXPECT_EQ(count("SELECT MAX(det_id) FROM ts_simp_d"), 2 * perStation);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT no_nota) FROM ts_simp_d"), 2 * perStation);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal"), 4 * perStation);
    // Each row's balance is the one before it moved by its own amount.
    QSqlQuery q = Db::exec(db(), "SELECT setor, tarik, saldo FROM ts_simp_d ORDER BY det_id");
    Currency saldo = rp("1000000");
    int row = 0;
    while (q.next()) {
        saldo = saldo + Db::money(q.value(0)) - Db::money(q.value(1));
        EXPECT_EQ(Db::money(q.value(2)), saldo) << "row " << ++row;
    }
    EXPECT_EQ(saldo, rp("1080000"));
    EXPECT_EQ(saldoAkhir(a), saldo);
}

// The checks before the question use what was read with the account for
// the month (no statement per save); a refusal on those values is made only
// after looking at the database again, and the save checks them all again
// on the locked rows.
TEST_F(Tabungan, TheChecksUseTheValuesLoadedWithTheAccountAndLookAgainBeforeRefusing) {
    QString a = buka("00001", "100000");
    TransaksiTabungan t = aturan();
    auto questions = [this] {
        QSqlQuery q = Db::exec(db(), "SHOW SESSION STATUS LIKE 'Questions'");
        return q.next() ? q.value(1).toLongLong() : -1;
    };
    const QDate januari(2027, 1, 5);
    RekeningTabungan rek = t.muatRekening("00001", januari);
    PermintaanTabungan r = minta(a, "01", "10000", januari);
    // Loaded while November was the last closing: January is refused, and
    // still refused after looking again.
    ASSERT_TRUE(t.periksa(r, rek).has_value());
    // The December closing ran on another workstation meanwhile: the check
    // looks again before refusing, and passes.
    TestDb::runSql("UPDATE mkonfigurasi SET TglProsesTtpBuku = '2026-12-31'");
    EXPECT_FALSE(t.periksa(r, rek).has_value());
    rek = t.muatRekening("00001", januari);
    const qlonglong before = questions();
    EXPECT_FALSE(t.periksa(r, rek).has_value());
    EXPECT_EQ(questions() - before, 1);  // only the reading of the counter
    // Values that aged the other way pass the question; the save refuses.
    struct Case {
        const char *name;
        const char *sql;
        const char *undo;
        QString pesan;
    };
    const Case cases[] = {
        {"a closing taken back", "UPDATE mkonfigurasi SET TglProsesTtpBuku = '2026-11-30'",
         "UPDATE mkonfigurasi SET TglProsesTtpBuku = '2026-12-31'",
         "Transaksi tanggal 05/01/2027 tidak dapat dilanjutkan, Tgl Tutup Buku: 30/11/2026, lakukan proses tutup buku ..!"},
        {"a later movement", "INSERT INTO ts_simp_d (norek_simp, det_id, tgl_trans, no_nota, setor, saldo, sandi_trans_id)"
                             " VALUES ('0101.00001', 1, '2027-01-06 09:00:00', 'X', 1, 100001, '01');"
                             "UPDATE ts_simp_m SET saldo_akhir = 100001 WHERE norek_simp = '0101.00001'",
         "DELETE FROM ts_simp_d; UPDATE ts_simp_m SET saldo_akhir = 100000",
         "Tanggal transaksi tidak boleh lebih kecil dari 06/01/2027 ..!"},
        {"a posted closing line", "INSERT INTO tjurnal (jns_jurnal, no_bukti, row_id, tgl_validasi, kode_perk, debet, pst,"
                                  " sandi_trans_id, norek_simp) VALUES ('JK', 'SA012700001', 1, '2027-01-31', '21101', 1, 1,"
                                  " '07', '0101.00001')",
         "DELETE FROM tjurnal",
         PostingLock::pesan(a, januari)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestDb::runSql(QString::fromLatin1(c.sql));
        EXPECT_FALSE(t.periksa(r, rek).has_value());
        auto h = t.simpan(r);
        ASSERT_TRUE(std::holds_alternative<PenolakanTabungan>(h));
        EXPECT_EQ(std::get<PenolakanTabungan>(h).message, c.pesan);
        TestDb::runSql(QString::fromLatin1(c.undo));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 0);
    simpanOk(t, r);
}

// The journal lines of a movement once carried the time their writer was
// made, a moment after the movement's own: both now carry the save's time.
TEST_F(Tabungan, TheJournalLinesCarryTheTimeOfTheirMovement) {
    QString a = buka("00001", "100000");
    TransaksiTabungan t = aturan();
    PermintaanTabungan r = minta(a, "01", "20000");
    r.tglEdit = QDateTime(QDate(2026, 12, 21), QTime(8, 1, 2));
    HasilSimpanTabungan h = simpanOk(t, r);
    QSqlQuery q = Db::exec(db(), "SELECT DISTINCT tgl_edit FROM tjurnal WHERE no_bukti = ?", {h.noNota});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDateTime(), r.tglEdit);
    EXPECT_FALSE(q.next());
    EXPECT_EQ(Db::scalar(db(), "SELECT tgl_edit FROM ts_simp_d WHERE norek_simp = ?", {a}).toDateTime(), r.tglEdit);
}
