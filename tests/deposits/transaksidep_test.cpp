// The movements of a time deposit and their undo: every refusal in order
// (nothing written), the rows and journal lines of DY, DN, DT and DP on both
// sides of a code, DN paying the month as it was booked (not the current
// rate), closings refused while interest is unpaid, a save failing at its
// last journal line, two workstations placing one deposit, and the undo,
// which takes back a roll-over only when its term loses its only movement.
#include <atomic>
#include "deposits/DepositoFixture.h"

// Deposits are opened through the fixture, brought into the state under test with tempatkan,
// tandaiDiproses or direct SQL, and then handed to TransaksiSimpBerjangka. A movement goes through
// periksa and simpan, and an undo through periksaHapus, whose HapusDep carries the mutasi that
// hapus takes back. The outcome is read from the tables: td_dep_m holds the state of the account,
// td_dep_d its monthly interest rows, td_dep_mutasi the movements and tjurnal the journal lines.
// Order matters: a deposit is placed first, then its months are booked and taken, and only then
// can it close at maturity.
class TransaksiDeposito : public DepositoFixture {};

// One deposit is prepared for each state a refusal depends on, then the table of cases runs
// against them. A case must trip only the check it names, or an earlier check answers with a
// different message.
TEST_F(TransaksiDeposito, EveryRefusalOfAMovementWritesNothing) {
    bukaTabungan("00004", "100000");
    // Stays without a placement, so it serves both the refusal of interest before the placement
    // and the checks on the code itself.
    const QString baru = buka(data("02", "00001", QDate(2026, 12, 21), "10000000"));
    // Cash, three months from 21 September: matures 21 December 2026.
    const QString a = buka(data("04", "00002", QDate(2026, 9, 21), "10000000"));
    tempatkan(a, QDate(2026, 9, 21));
    // The same, its October and November months booked, December not yet.
    const QString b = buka(data("04", "00003", QDate(2026, 9, 21), "10000000"));
    // With cash months booked but not taken, an early closing is refused. Its case runs on 20
    // December because from the 21st the maturity check would answer first.
    tempatkan(b, QDate(2026, 9, 21));
    // Savings payout.
    const QString m = buka(data("04", "00004", QDate(2026, 10, 5), "5000000", "6", "M", "0101.00004"));
    tempatkan(m, QDate(2026, 10, 5));
    const QString tutup = buka(data("04", "00001", QDate(2026, 9, 21), "1000000"));
    // Only the flags are written, without any movement, so the refusal has to come from
    // STATUS_TUTUP alone.
    TestDb::runSql(QStringLiteral("UPDATE td_dep_m SET STATUS_SETOR = '1', STATUS_TUTUP = '1' WHERE NOREK_DEP = '%1'").arg(tutup));
    const QString pinalty = buka(data("04", "00001", QDate(2026, 11, 1), "1000000"));
    tempatkan(pinalty, QDate(2026, 11, 1));
    // Three months from 1 November end on 1 February 2027, so a maturity closing on 21 December
    // would be too early as well. The expected message shows that the penalty flag is tested
    // before the maturity date.
    TestDb::runSql(QStringLiteral("UPDATE td_dep_m SET STATUS_PINALTY = '1' WHERE NOREK_DEP = '%1'").arg(pinalty));
    tandaiDiproses(b, QDate(2026, 10, 21));
    tandaiDiproses(b, QDate(2026, 11, 21));
    // Only its December month (the 25th) booked.
    const QString c25 = buka(data("04", "00002", QDate(2026, 9, 25), "10000000"));
    tempatkan(c25, QDate(2026, 9, 25));
    // October and November stay unbooked, so the month offered for withdrawal is the 25 December
    // one. It lies after the transaction date of 21 December, which gives the refusal on the date
    // instead of the one for no interest.
    tandaiDiproses(c25, QDate(2026, 12, 25));
    // A month of a booked the user could not have taken yet: a posted line
    // of the interest code in December locks its movements.
    const QString dikunci = buka(data("04", "00001", QDate(2026, 8, 21), "1000000"));
    tempatkan(dikunci, QDate(2026, 9, 21));
    // The voucher carries code 15 and the case asks for code 13, so the lock goes by account and
    // month and not by the code of the movement.
    TestDb::runSql(QStringLiteral("INSERT INTO tjurnal (No_bukti, Row_id, Tgl_validasi, Pst, Sandi_Trans_Id, Norek_Dep)"
                                  " VALUES ('DB12260400005', 1, '2026-12-05', 1, '15', '%1')").arg(dikunci));

    struct Case {
        const char *name;
        PermintaanDep r;
        QString pesan;
        FokusDep fokus;
    };
    const QString A = "No. Rekening " + a + " a.n BUDI SANTOSO";
    const QString B = "No. Rekening " + b + " a.n DEWI KARTIKA";
    // Cases without a date run on 21 December 2026, the maturity date of a and b. The first two
    // mark the ends of the open period: 30 November is already closed, and 4 January needs another
    // closing first. The penalty of 5000000.0001 exceeds the principal by one unit of the fourth
    // decimal, the last one the amounts are stored with.
    const Case cases[] = {
        {"on the closing date", minta(a, "13", QDate(2026, 11, 30)),
         "Transaksi tanggal 30/11/2026 tidak dapat dilanjutkan, tanggal sudah dilakukan tutup buku ..!", FokusDep::Tanggal},
        {"two months after the closing", minta(a, "13", QDate(2027, 1, 4)),
         "Transaksi tanggal 04/01/2027 tidak dapat dilanjutkan, lakukan proses tutup buku ..!", FokusDep::Tanggal},
        {"closed", minta(tutup, "13"), "No. Rekening " + tutup + " a.n SITI AMINAH, sudah ditutup ..!", FokusDep::Rekening},
        {"placed twice", minta(a, "11"), A + ", telah melakukan penyetoran..!", FokusDep::Rekening},
        {"penalty twice", minta(pinalty, "14"), "No. Rekening " + pinalty + " a.n SITI AMINAH, sudah pinalty..!", FokusDep::Rekening},
        {"maturity after a penalty", minta(pinalty, "13"), "No. Rekening " + pinalty + " a.n SITI AMINAH, sudah pinalty..!",
         FokusDep::Rekening},
        {"a day before maturity", minta(a, "13", QDate(2026, 12, 20)), A + ", belum waktunya jatuh tempo ..!", FokusDep::Rekening},
        {"interest before the placement", minta(baru, "12"), "No. Rekening " + baru + " a.n SITI AMINAH, belum melakukan penyetoran..!",
         FokusDep::Rekening},
        {"penalty on the maturity date", minta(a, "14"), A + ", tidak pinalty karena sudah waktunya jatuh tempo ..!",
         FokusDep::Rekening},
        {"no code", minta(baru, ""), "Sandi tidak boleh blank ..!", FokusDep::Sandi},
        {"unknown code", minta(baru, "99"), "Sandi transaksi 99 tidak ada di master sandi transaksi..!", FokusDep::Sandi},
        {"the payout's code", minta(baru, "15"), "Sandi transaksi 15 tidak dapat dipakai di transaksi simpanan berjangka ..!",
         FokusDep::Sandi},
        {"cash interest of a savings payout", minta(m, "12"),
         "No. Rekening " + m + " a.n EKO PRASETYO, tidak mempunyai bunga yg dapat diambil ..!", FokusDep::Rekening},
        {"cash interest before it is booked", minta(a, "12"), A + ", tidak mempunyai bunga yg dapat diambil ..!", FokusDep::Rekening},
        {"cash interest before its date", minta(c25, "12"),
         "Tanggal transaksi tidak boleh lebih kecil dari tanggal bunga ..!", FokusDep::Tanggal},
        {"negative penalty", minta(m, "14", QDate(2026, 12, 21), "-1"),
         "Biaya Pinalty tidak boleh kurang dari 0 atau lebih besar dari Nominal ..!", FokusDep::Pinalty},
        {"penalty above the principal", minta(m, "14", QDate(2026, 12, 21), "5000000.0001"),
         "Biaya Pinalty tidak boleh kurang dari 0 atau lebih besar dari Nominal ..!", FokusDep::Pinalty},
        {"maturity with months not booked", minta(a, "13"), A + ", masih ada bunga yang belum dibayar ..!", FokusDep::Rekening},
        {"penalty with booked cash not taken", minta(b, "14", QDate(2026, 12, 20)), B + ", masih ada bunga yang belum dibayar ..!",
         FokusDep::Rekening},
        {"posted interest line this month", minta(dikunci, "13", QDate(2026, 12, 10)),
         "Simpan data untuk nomor rekening : '" + dikunci + "' periode transaksi : Des 2026, tidak dapat dilanjutkan karena data "
         "sudah di posting ..!", FokusDep::Rekening},
    };
    // This deposit matured on 21 November. With every month booked and taken, neither the maturity
    // check nor the unpaid interest check can answer before the posted line does.
    TestDb::runSql(QStringLiteral("UPDATE td_dep_d SET status_proses = '1' WHERE norek_dep = '%1'").arg(dikunci));
    TestDb::runSql(QStringLiteral("UPDATE td_dep_d SET status_ambil = '1' WHERE norek_dep = '%1'").arg(dikunci));
    // Books the months of 5 November and 5 December and leaves 5 January open. Cash interest is
    // still refused for this account, although it has booked months.
    TestDb::runSql("UPDATE td_dep_d SET status_proses = '1' WHERE norek_dep = '" + m + "'"
                   " AND tgl_bunga <= '2026-12-05'");
    TestDb::runSql("UPDATE td_dep_d SET no_nota = 'DB' WHERE norek_dep = '" + m + "' AND status_proses = '1'");
    TransaksiSimpBerjangka t = aturan();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for every case, so a write by one refusal is reported under that case and not
        // under a later one.
        const QString sebelum = keadaan(c.r.norek);
        auto p = t.periksa(c.r, t.muatRekening(c.r.norek));
        // An ASSERT, because the next lines read through the optional, which is undefined when it
        // is empty.
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->message.toStdString(), c.pesan.toStdString());
        EXPECT_EQ(int(p->field), int(c.fokus));
        // The save refuses on its own as well, on the locked rows.
        auto h = t.simpan(c.r);
        ASSERT_TRUE(std::holds_alternative<PenolakanDep>(h));
        EXPECT_EQ(std::get<PenolakanDep>(h).message.toStdString(), c.pesan.toStdString());
        EXPECT_EQ(keadaan(c.r.norek), sebelum);
        // A refused save must also hand the connection back with autocommit on, or later
        // statements would stay in an open transaction.
        EXPECT_EQ(count("SELECT @@autocommit"), 1);
    }
}

// The opening on 31 January shows how months are counted: each date is taken from the opening date
// and cut to the length of its month. February gives the 28th and March the 31st again, where
// counting from the previous row would stay on the 28th.
TEST_F(TransaksiDeposito, APlacementMakesAMonthlyRowPerMonthCountedFromTheOpeningDate) {
    const QString a = buka(data("02", "00001", QDate(2026, 1, 31), "10000000"));
    HasilDep h = transaksiOk(minta(a, "11"));
    // The number is the letters of the code, month 12, year 26, product 02 and a five-digit
    // sequence.
    EXPECT_EQ(h.noNota, "DY12260200001");
    EXPECT_EQ(h.noUrut, 1);
    EXPECT_EQ(text("SELECT GROUP_CONCAT(tgl_bunga ORDER BY det_id) FROM td_dep_d WHERE norek_dep = ?", {a}),
              "2026-02-28,2026-03-31,2026-04-30,2026-05-31,2026-06-30,2026-07-31,2026-08-31,2026-09-30,2026-10-31,"
              "2026-11-30,2026-12-31,2027-01-31");
    // The monthly interest is 10,000,000 x 6% / 12 = 50,000. Rate and certificate number are kept
    // on each row too, so a later change of the account does not alter them.
    EXPECT_EQ(text("SELECT CONCAT_WS('|', MIN(det_id), MAX(det_id), MIN(nomor), MAX(nomor), MIN(bunga), MAX(perpanjangan_ke),"
                   " MAX(no_bilyet), MAX(bunga_pa), MAX(status_proses), MAX(status_ambil)) FROM td_dep_d WHERE norek_dep = ?", {a}),
              "1|12|1|12|50000.0000|0|B-00001|6.0000|0|0");
    // The movement stores the user id, kasir, whereas the journal line below stores the user name,
    // Kasir Satu.
    EXPECT_EQ(text("SELECT CONCAT_WS('|', NO_NOTA, NO_URUT, PERPANJANGAN_KE, SANDI_TRANS_ID, TGL_TRANS, NOMINAL, BUNGA, PINALTY,"
                   " STAFF_ID) FROM td_dep_mutasi WHERE NOREK_DEP = ?", {a}),
              "DY12260200001|1|0|11|2026-12-21|10000000.0000|0.0000|0.0000|kasir");
    EXPECT_EQ(text("SELECT STATUS_SETOR FROM td_dep_m WHERE NOREK_DEP = ?", {a}), "1");
    // Each entry reads account:debit:credit, in the order of the voucher's lines.
    EXPECT_EQ(jurnal(h.noNota), QStringList({"11001:10000000:0", "21002:0:10000000"}));
    // A new line has the zero date in Tanggal and Pst 0; the transaction date stands in
    // Tgl_validasi, and Tahun is its year.
    EXPECT_EQ(text("SELECT CONCAT_WS('|', Jns_Jurnal, Tanggal, Tgl_validasi, Tahun, Keterangan, Nama_perk, Pst, User,"
                   " Sandi_Trans_Id, Norek_Dep, Norek_Simp) FROM tjurnal WHERE No_bukti = ? AND Row_id = 1", {h.noNota}),
              "JK|0000-00-00|2026-12-21|2026|Setoran simpanan berjangka Simpanan Berjangka 0201.00001 a.n Siti aminah|KAS BESAR|0|"
              "Kasir Satu|11|0201.00001|");
}

// The journal lines of each code on both sides, with a penalty of 0, one in
// between and one equal to the principal.
TEST_F(TransaksiDeposito, TheJournalMatrix) {
    // The expected lines use 21002 for the principal, 22001 for the interest and 42005 for the
    // penalty. 51002 must not turn up in any of them.
    SimpBerjangka::Produk p{"02", "", 12, {}, "21002", "51002", "22001", "42005"};
    struct Case {
        const char *name, *huruf, *dk, *pinalty;
        QStringList lines;
    };
    // D debits the deposit side and credits cash, K the reverse with cash first. With a penalty of
    // 100 on 1000, cash moves 900 and 42005 takes the 100, so both sides total 1000. A penalty of
    // 0 drops the 42005 line. When the penalty takes everything, D drops the cash line but K keeps
    // it as 11001:0:0.
    const Case cases[] = {
        {"DY, D", "DY", "D", "0", {"21002:1000:0", "11001:0:1000"}},
        {"DY, K", "DY", "K", "0", {"11001:1000:0", "21002:0:1000"}},
        {"DT, D", "DT", "D", "0", {"21002:1000:0", "11001:0:1000"}},
        {"DN, D", "DN", "D", "0", {"22001:5:0", "11001:0:5"}},
        {"DN, K", "DN", "K", "0", {"11001:5:0", "22001:0:5"}},
        {"DP, D, penalty 100", "DP", "D", "100", {"21002:1000:0", "42005:0:100", "11001:0:900"}},
        {"DP, K, penalty 100", "DP", "K", "100", {"11001:900:0", "42005:100:0", "21002:0:1000"}},
        {"DP, D, no penalty", "DP", "D", "0", {"21002:1000:0", "11001:0:1000"}},
        {"DP, K, no penalty", "DP", "K", "0", {"11001:1000:0", "21002:0:1000"}},
        {"DP, D, all of it", "DP", "D", "1000", {"21002:1000:0", "42005:0:1000"}},
        {"DP, K, all of it", "DP", "K", "1000", {"11001:0:0", "42005:1000:0", "21002:0:1000"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SimpBerjangka::Kode k{"x", "", c.dk, c.huruf};
        QStringList got;
        // Principal and interest are both passed for every code, and the two flags decide which
        // counts: DN must book the 5 and leave the 1000 out.
        for (const BarisJurnalDep &b :
             TransaksiSimpBerjangka::barisJurnal(k, QString(c.huruf) == "DN", QString(c.huruf) == "DP", p, "11001", rp("1000"),
                                                 rp("5"), rp(c.pinalty)))
            got << b.kodePerk + ':' + b.debet.toSql() + ':' + b.kredit.toSql();
        EXPECT_EQ(got, c.lines);
    }
}

// The account was placed on 1 December, so no month is booked by the 21st and unpaid interest does
// not stand in the way.
TEST_F(TransaksiDeposito, EarlyClosingRecordsThePrincipalAndThePenalty) {
    const QString a = buka(data("02", "00001", QDate(2026, 12, 1), "10000000"));
    tempatkan(a, QDate(2026, 12, 1));
    HasilDep h = transaksiOk(minta(a, "14", QDate(2026, 12, 21), "250000"));
    EXPECT_EQ(h.noNota, "DP12260200001");
    // The whole principal leaves 21002, and cash pays out what the penalty leaves: 10,000,000 -
    // 250,000 = 9,750,000.
    EXPECT_EQ(jurnal(h.noNota), QStringList({"21002:10000000:0", "42005:0:250000", "11001:0:9750000"}));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', NO_URUT, NOMINAL, PINALTY) FROM td_dep_mutasi WHERE NO_NOTA = ?", {h.noNota}),
              "2|10000000.0000|250000.0000");
    // An early closing sets STATUS_PINALTY and leaves STATUS_TUTUP at 0, so code that looks for
    // closed deposits has to test both flags.
    EXPECT_EQ(text("SELECT CONCAT(STATUS_PINALTY, STATUS_TUTUP) FROM td_dep_m WHERE NOREK_DEP = ?", {a}), "10");
}

TEST_F(TransaksiDeposito, CashInterestTakesTheEarliestMonthAtTheAmountItWasBooked) {
    const QString a = buka(data("04", "00001", QDate(2026, 9, 21), "10000000"));
    tempatkan(a, QDate(2026, 9, 21));
    tandaiDiproses(a, QDate(2026, 10, 21));
    tandaiDiproses(a, QDate(2026, 11, 21));
    // The current rate changed since the months were booked.
    TestDb::runSql("UPDATE td_dep_m SET BUNGA = 45833, BUNGA_PA = 5.5");
    TransaksiSimpBerjangka t = aturan();
    EXPECT_EQ(t.info(t.muatRekening(a), "12"), "Tgl Bunga: 21/10/2026");
    HasilDep h = transaksiOk(minta(a, "12"));
    // The number carries the month of the interest, October, not the month of the transaction,
    // December. The November withdrawal therefore starts its own sequence at 00001.
    EXPECT_EQ(h.noNota, "DN10260400001");
    EXPECT_EQ(jurnal(h.noNota), QStringList({"22001:50000:0", "11001:0:50000"}));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', NOMINAL, BUNGA) FROM td_dep_mutasi WHERE NO_NOTA = ?", {h.noNota}),
              "50000.0000|50000.0000");
    // Only the earliest booked month is marked, with its voucher, the user name and the day it was
    // paid. November is booked as well but must stay untouched.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('|', tgl_bunga, status_ambil, IFNULL(no_nota, '-'), IFNULL(staff_id, '-'),"
                   " IFNULL(DATE(tgl_realisasi), '-')) ORDER BY det_id) FROM td_dep_d WHERE norek_dep = ?", {a}),
              "2026-10-21|1|DN10260400001|Kasir Satu|2026-12-21,2026-11-21|0|-|-|-,2026-12-21|0|-|-|-");
    // The next one takes November; then nothing is left.
    EXPECT_EQ(transaksiOk(minta(a, "12")).noNota, "DN11260400001");
    // December is still unbooked at this point, so a month that merely exists is not offered.
    EXPECT_EQ(ditolak(minta(a, "12")),
              "No. Rekening " + a + " a.n SITI AMINAH, tidak mempunyai bunga yg dapat diambil ..!");
    // The last month booked and taken: the deposit closes at maturity.
    tandaiDiproses(a, QDate(2026, 12, 21));
    transaksiOk(minta(a, "12"));
    // Runs on 21 December, the maturity date itself, and passes only because all three months are
    // now booked and taken.
    HasilDep dt = transaksiOk(minta(a, "13"));
    EXPECT_EQ(jurnal(dt.noNota), QStringList({"21002:10000000:0", "11001:0:10000000"}));
    EXPECT_EQ(text("SELECT STATUS_TUTUP FROM td_dep_m WHERE NOREK_DEP = ?", {a}), "1");
}

// The two halves fail in different ways: a missing account is a refusal with its own message, a
// server error comes out as DbError. Both must leave the account as it was.
TEST_F(TransaksiDeposito, AChartAccountMissingOrAFailureAtTheLastLineLeavesNothing) {
    const QString a = buka(data("02", "00001", QDate(2026, 12, 1), "10000000"));
    const QString sebelum = keadaan(a);
    TestDb::runSql("DELETE FROM mperkiraan WHERE kode_perk = '21002'");
    EXPECT_EQ(ditolak(minta(a, "11")), SimpBerjangka::pesanPerkiraan("21002", 2026));
    EXPECT_EQ(keadaan(a), sebelum);
    // The account goes back into the chart so that the trigger is the only thing left that can
    // stop the next save.
    TestDb::runSql("INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, sub_perk, dk) VALUES (2026, '21002', 'SIMPANAN BERJANGKA', 'True', 'K')");
    // A placement writes two lines, so failing on Row_id 2 lets the first one through and proves
    // that it is rolled back.
    TestDb::runSql("DELIMITER //\nCREATE TRIGGER gagal_jurnal BEFORE INSERT ON tjurnal FOR EACH ROW"
                   " BEGIN IF NEW.Row_id = 2 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk full'; END IF; END//\n"
                   "DELIMITER ;");
    EXPECT_THROW(aturan().simpan(minta(a, "11")), DbError);
    // A trigger survives a rollback, and this one would make every later voucher of two lines
    // fail.
    TestDb::runSql("DROP TRIGGER gagal_jurnal");
    EXPECT_EQ(keadaan(a), sebelum);
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_d"), 0);
    EXPECT_EQ(count("SELECT @@autocommit"), 1);
}

// Both call simpan without periksa, so the double placement can only be caught by the check simpan
// makes itself on the locked rows.
TEST_F(TransaksiDeposito, TwoWorkstationsPlacingOneDeposit) {
    const QString a = buka(data("02", "00001", QDate(2026, 12, 1), "10000000"));
    // Atomic because the callbacks count from several threads at the same time.
    std::atomic<int> saved{0}, refused{0};
    Workstations::bersamaan([&](int, QSqlDatabase c) {
        // Each workstation works on its own connection, since a Qt database connection may only be
        // used in the thread that created it.
        TransaksiSimpBerjangka t(c);
        auto h = t.simpan(minta(a, "11"));
        (std::holds_alternative<HasilDep>(h) ? saved : refused)++;
    });
    EXPECT_EQ(saved.load(), 1);
    EXPECT_EQ(refused.load(), 1);
    // One set of twelve months, one movement and two journal lines: the refused save added
    // nothing.
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_d"), 12);
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_mutasi"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal"), 2);
}

// Movements are undone from the last one backwards: first the withdrawal, then the placement,
// until the account itself can be deleted.
TEST_F(TransaksiDeposito, UndoOfAPlacementAndOfACashWithdrawal) {
    const QString a = buka(data("04", "00001", QDate(2026, 9, 21), "10000000"));
    tempatkan(a, QDate(2026, 9, 21));
    tandaiDiproses(a, QDate(2026, 10, 21));
    HasilDep dn = transaksiOk(minta(a, "12"));
    // Posted lines go with the movement.
    TestDb::runSql("UPDATE tjurnal SET Pst = 1");
    TransaksiSimpBerjangka t = aturan();
    auto c = t.periksaHapus(a);
    ASSERT_TRUE(std::holds_alternative<HapusDep>(c));
    // A reference into c, so c has to stay alive and unchanged until hapus has used h.mutasi.
    const HapusDep &h = std::get<HapusDep>(c);
    EXPECT_EQ(h.pertanyaan, "Yakin Hapus PENGAMBILAN BUNGA TUNAI Simp. Berjangka: '" + a
                                + "' a.n SITI AMINAH, Tanggal: 21/12/2026, No Nota: DN10260400001 ..?");
    // An empty optional means the undo was done; a refusal would be returned in it.
    EXPECT_EQ(t.hapus(a, h.mutasi), std::nullopt);
    EXPECT_TRUE(jurnal(dn.noNota).isEmpty());
    // The month goes back to booked but not taken and loses its voucher number. status_proses
    // stays 1, because the undo reverses the payment and not the booking.
    EXPECT_EQ(text("SELECT CONCAT_WS('|', status_proses, status_ambil, IFNULL(no_nota, '-')) FROM td_dep_d"
                   " WHERE norek_dep = ? AND nomor = 1", {a}), "1|0|-");
    // The same month is taken again by the next DN.
    EXPECT_EQ(transaksiOk(minta(a, "12")).noNota, "DN10260400001");
    t.hapus(a, std::get<HapusDep>(t.periksaHapus(a)).mutasi);
    // Now the placement: its rows go and the account can be deleted.
    TestDb::runSql("UPDATE td_dep_d SET status_proses = '0'");
    auto p = t.periksaHapus(a);
    ASSERT_TRUE(std::holds_alternative<HapusDep>(p));
    EXPECT_EQ(std::get<HapusDep>(p).mutasi.sandi, "11");
    EXPECT_EQ(t.hapus(a, std::get<HapusDep>(p).mutasi), std::nullopt);
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_d"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_mutasi"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal"), 0);
    EXPECT_EQ(text("SELECT STATUS_SETOR FROM td_dep_m WHERE NOREK_DEP = ?", {a}), "0");
    // The account can go only now that its monthly rows, movements and journal lines are gone.
    EXPECT_EQ(rekening().hapus(a), std::nullopt);
    // Nothing left to undo.
    auto n = t.periksaHapus(a);
    ASSERT_TRUE(std::holds_alternative<PenolakanDep>(n));
    EXPECT_EQ(std::get<PenolakanDep>(n).message, "Tidak Ada Data Yang Akan Dihapus ..!");
    // A single space counts as blank and gets its own message, different from the one for an
    // account with nothing to undo.
    EXPECT_EQ(std::get<PenolakanDep>(t.periksaHapus(" ")).message, "No Rekening Tidak Boleh Blank ...!");
}

// Term 0 runs from 31 August to 30 November and holds the placement; term 1 is written by SQL and
// starts without a movement of its own.
TEST_F(TransaksiDeposito, UndoOfTheOnlyMovementOfARolledTermTakesTheRollOverBack) {
    const QString a = buka(data("04", "00001", QDate(2026, 8, 31), "10000000"));
    tempatkan(a, QDate(2026, 9, 1));
    // Rolled over on 30 November at 5.5% (term 1 from 30 Nov to 28 Feb).
    TestDb::runSql("UPDATE td_dep_d SET status_proses = '1', status_ambil = '1' WHERE norek_dep = '" + a + "';"
                   "INSERT INTO td_dep_d (norek_dep, det_id, perpanjangan_ke, nomor, no_bilyet, bunga_pa, tgl_bunga, bunga)"
                   " VALUES ('" + a + "', 4, 1, 1, 'B2', 5.5, '2026-12-30', 45833), ('" + a + "', 5, 1, 2, 'B2', 5.5, '2027-01-30', 45833),"
                   " ('" + a + "', 6, 1, 3, 'B2', 5.5, '2027-02-28', 45833);"
                   "UPDATE td_dep_m SET TGL_BUKA = '2026-11-30', TGL_JTEMPO = '2027-02-28', BUNGA_PA = 5.5, BUNGA = 45833,"
                   " NO_BILYET = 'B2', PERPANJANGAN_KE = 1 WHERE NOREK_DEP = '" + a + "'");
    // Undoing the placement of term 0 leaves the roll-over alone.
    TransaksiSimpBerjangka t = aturan();
    // 10 December lies inside term 1, before its maturity on 28 February, and none of that term's
    // months is booked, so the early closing is accepted.
    HasilDep dp = transaksiOk(minta(a, "14", QDate(2026, 12, 10), "0"));
    // The movement records the term it was made in, which ties it to term 1 and not to the term of
    // the placement.
    EXPECT_EQ(text("SELECT PERPANJANGAN_KE FROM td_dep_mutasi WHERE NO_NOTA = ?", {dp.noNota}), "1");
    // The early closing was the term's only movement: its undo takes the
    // roll-over back too.
    EXPECT_EQ(t.hapus(a, std::get<HapusDep>(t.periksaHapus(a)).mutasi), std::nullopt);
    // Rate, interest and certificate return to the values on the rows of term 0. TGL_BUKA comes
    // out as 30 August, three months before 30 November, and not as the 31 August given to buka.
    EXPECT_EQ(text("SELECT CONCAT_WS('|', DATE(TGL_BUKA), DATE(TGL_JTEMPO), BUNGA_PA, BUNGA, NO_BILYET, PERPANJANGAN_KE,"
                   " STATUS_PINALTY) FROM td_dep_m WHERE NOREK_DEP = ?", {a}),
              "2026-08-30|2026-11-30|6.0000|50000.0000|B-00001|0|0");
    // Rows 4 to 6 of term 1 are deleted and the three of term 0 stay.
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_d"), 3);
    // The placement of term 0 is the last movement now: undone, the term
    // stays (there is no term before it).
    TestDb::runSql("UPDATE td_dep_d SET status_proses = '0', status_ambil = '0'");
    EXPECT_EQ(t.hapus(a, std::get<HapusDep>(t.periksaHapus(a)).mutasi), std::nullopt);
    // Reads as term 0 followed by STATUS_SETOR 0: the deposit is unplaced again.
    EXPECT_EQ(text("SELECT CONCAT(PERPANJANGAN_KE, STATUS_SETOR) FROM td_dep_m WHERE NOREK_DEP = ?", {a}), "00");
}
