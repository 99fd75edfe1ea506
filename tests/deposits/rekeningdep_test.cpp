// The rules of a time-deposit account: the monthly interest from the exact
// product rounded once (rounding to 1/10000 first turns 1,799.94 at 1% into
// 2), the month rule of the dates, the save checks in order, the serial
// drawn under a lock (two workstations opening at once never collide), an
// edit that keeps a placed account's terms, and the delete.
#include <atomic>
#include "deposits/DepositoFixture.h"

class RekeningDeposito : public DepositoFixture {};

// The interest is nominal × rate / 1200, rounded to whole rupiah: 10,000,000 at 6.25 gives
// 52,083.33 and so 52083. The first two rows together pin the tie rule: rounding half up would
// turn 2.5 into 3, and cutting off would turn 1.5 into 1.
TEST_F(RekeningDeposito, MonthlyInterestIsRoundedOnceHalfToEven) {
    // Amounts are held as text because a double literal cannot hold 1799.94 exactly, and that row
    // turns on the fifth decimal.
    struct Case { const char *nominal, *rate, *bunga; };
    const Case cases[] = {
        {"6000", "0.5", "2"},          // 2.5 -> 2
        {"3600", "0.5", "2"},          // 1.5 -> 2
        {"10000000", "6.25", "52083"},
        {"10000000", "6", "50000"},
        {"10000000", "5.5", "45833"},
        {"1799.94", "1", "1"},         // 1.49995: once, not via 1.5000
        {"20000000000", "12.5", "208333333"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nominal);
        EXPECT_EQ(SimpBerjangka::bungaBulanan(rp(c.nominal), rp(c.rate)), rp(c.bunga));
    }
}

TEST_F(RekeningDeposito, MonthsKeepTheDayOrTakeTheLastDayOfAShorterMonth) {
    using SimpBerjangka::tambahBulan;
    EXPECT_EQ(tambahBulan(QDate(2008, 1, 31), 1), QDate(2008, 2, 29));
    EXPECT_EQ(tambahBulan(QDate(2027, 1, 31), 1), QDate(2027, 2, 28));
    EXPECT_EQ(tambahBulan(QDate(2008, 1, 31), 3), QDate(2008, 4, 30));
    // The day is cut only against the target month, not the months passed on the way. Going by
    // single steps through February would lose the 31st for good.
    EXPECT_EQ(tambahBulan(QDate(2008, 1, 31), 12), QDate(2009, 1, 31));
    // Going back does not undo a cut day: 31 January plus 3 months is 30 April, but 30 April minus
    // 3 is 30 January. Code that needs the first date must keep it rather than count back to it.
    EXPECT_EQ(tambahBulan(QDate(2008, 4, 30), -3), QDate(2008, 1, 30));
    // The note number is the prefix, month 03, year 08, two digits from the account's prefix and
    // its five-digit serial. The day is not in it, so 5 March leaves no trace of the 5.
    EXPECT_EQ(SimpBerjangka::noNota("DY", QDate(2008, 3, 5), "0101.00012"), "DY03080100012");
    EXPECT_EQ(SimpBerjangka::padLima("12"), "00012");
}

TEST_F(RekeningDeposito, EveryRefusalOfASaveWritesNothing) {
    bukaTabungan("00002", "100000");
    // A savings account that exists but is closed (status_tutup '1') must be refused with the same
    // message as one that does not exist.
    TestDb::runSql("INSERT INTO ts_simp_m (norek_simp, produk_id, anggota_id, status_tutup) VALUES ('0101.00003', '0101', '00003', '1')");
    struct Case {
        const char *name;
        DataRekDep d;
        const char *pesan;
        FokusRekDep fokus;
    };
    // Takes the record by value, so each case changes its own copy and the valid record stays as
    // it was. A refusal can then come only from the fields that case touches.
    auto ubah = [](DataRekDep d, auto f) { f(d); return d; };
    const DataRekDep ok = data("02", "00001", QDate(2026, 12, 21), "10000000");
    const Case cases[] = {
        {"no product", ubah(ok, [](DataRekDep &d) { d.produkId.clear(); }), "Jenis Produk Tidak Boleh Blank ..!", FokusRekDep::Produk},
        {"unknown product", ubah(ok, [](DataRekDep &d) { d.produkId = "09"; }), "Jenis Produk 09 Tidak Ada ..!", FokusRekDep::Produk},
        {"no member", ubah(ok, [](DataRekDep &d) { d.anggotaId.clear(); }), "Nomor Registrasi Tidak Boleh Blank ..!", FokusRekDep::Anggota},
        {"unknown member", ubah(ok, [](DataRekDep &d) { d.anggotaId = "00099"; }), "Nomor Register 00099 Tidak Ada ..!", FokusRekDep::Anggota},
        {"blank certificate", ubah(ok, [](DataRekDep &d) { d.noBilyet = "   "; }), "No Bilyet Tidak Boleh Blank ..!", FokusRekDep::Bilyet},
        {"no principal", ubah(ok, [](DataRekDep &d) { d.nominal = {}; }), "Nilai Nominal Tidak Boleh Nol ..!", FokusRekDep::Nominal},
        {"negative principal", ubah(ok, [](DataRekDep &d) { d.nominal = rp("-5"); }), "Nilai Nominal Tidak Boleh Nol ..!", FokusRekDep::Nominal},
        {"no rate", ubah(ok, [](DataRekDep &d) { d.bungaPa = {}; }), "Nilai Bunga Tidak Boleh Nol ..!", FokusRekDep::Bunga},
        {"savings payout without an account", ubah(ok, [](DataRekDep &d) { d.caraBayar = "M"; d.norekSimp = "0101.00001"; }),
         "Nomor Rekening 0101.00001 tidak ada di data tabungan ..!", FokusRekDep::NorekSimp},
        {"savings payout into a closed account", ubah(ok, [](DataRekDep &d) { d.caraBayar = "M"; d.norekSimp = "0101.00003"; }),
         "Nomor Rekening 0101.00003 tidak ada di data tabungan ..!", FokusRekDep::NorekSimp},
    };
    RekeningSimpBerjangka r = rekening();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto p = r.periksa(c.d);
        // An assertion that stops the test, because the optional is dereferenced on the next line.
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->message.toStdString(), c.pesan);
        EXPECT_EQ(int(p->field), int(c.fokus));
        // The save refuses it by itself too.
        auto h = r.simpan(c.d, QDateTime(QDate(2026, 12, 21), QTime(9, 0)));
        // simpan returns a variant: a QString when the account was saved, a PenolakanRekDep when
        // it was refused.
        ASSERT_TRUE(std::holds_alternative<PenolakanRekDep>(h));
        EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_m"), 0);
        // A refusal must not leave the session with autocommit off, or later statements on it
        // would sit in an open transaction.
        EXPECT_EQ(count("SELECT @@autocommit"), 1);
    }
}

TEST_F(RekeningDeposito, ANewAccountGetsTheNextSerialOfItsProductAndBranch) {
    // An account of another branch of the same product does not count.
    TestDb::runSql("INSERT INTO td_dep_m (NOREK_DEP, PRODUK_ID, ANGGOTA_ID) VALUES ('0202.00007', '0202', '00004')");
    // The number is product 02, branch 01, then the serial. Had the row 0202.00007 counted, this
    // account would have become 00008.
    EXPECT_EQ(buka(data("02", "00001", QDate(2026, 1, 31), "10000000")), "0201.00001");
    EXPECT_EQ(buka(data("02", "00002", QDate(2026, 12, 21), "5000000")), "0201.00002");
    EXPECT_EQ(buka(data("04", "00003", QDate(2026, 12, 21), "5000000")), "0401.00001");
    // CONCAT_WS skips NULL but keeps empty strings, so the empty place after T in the expected
    // text shows that NOREK_SIMP is stored as '' and not as NULL.
    const QString sql = "SELECT CONCAT_WS('|', PRODUK_ID, ANGGOTA_ID, NO_BILYET, DATE(TGL_BUKA), DATE(TGL_JTEMPO), NOMINAL,"
                        " BUNGA_PA, BUNGA, CARA_BAYAR, NOREK_SIMP, PERPANJANGAN_KE, STATUS_PROSES, STATUS_SETOR, STATUS_TUTUP,"
                        " STATUS_PINALTY, STAFF_ID, STATUS_REPLIKASI) FROM td_dep_m WHERE NOREK_DEP = ?";
    // Product 02 runs twelve months, so 31 January 2026 matures on 31 January 2027, and 10,000,000
    // at 6% gives 50,000 a month.
    EXPECT_EQ(text(sql, {"0201.00001"}),
              "0201|00001|B-00001|2026-01-31|2027-01-31|10000000.0000|6.0000|50000.0000|T||0|0|0|0|0|kasir|0");
    // A three-month product from 30 September matures on 30 December.
    EXPECT_EQ(buka(data("04", "00004", QDate(2026, 9, 30), "1000000")), "0401.00002");
    // The opening day is the last of its month, yet the maturity is the 30th and not the 31st: the
    // day number is kept, not the month end.
    EXPECT_EQ(text("SELECT DATE(TGL_JTEMPO) FROM td_dep_m WHERE NOREK_DEP = '0401.00002'"), "2026-12-30");
}

TEST_F(RekeningDeposito, SavingsPayoutKeepsTheSavingsNumberAndCashEmptiesIt) {
    QString simp = bukaTabungan("00001", "100000");
    QString a = buka(data("02", "00001", QDate(2026, 12, 21), "10000000", "6", "M", simp));
    EXPECT_EQ(text("SELECT NOREK_SIMP FROM td_dep_m WHERE NOREK_DEP = ?", {a}), simp);
    // The savings number is passed on purpose along with cash payout "T"; the save has to drop it.
    QString b = buka(data("02", "00002", QDate(2026, 12, 21), "10000000", "6", "T", simp));
    EXPECT_EQ(text("SELECT NOREK_SIMP FROM td_dep_m WHERE NOREK_DEP = ?", {b}), "");
}

TEST_F(RekeningDeposito, AnEditKeepsTheTermTheFlagsAndOncePlacedTheTerms) {
    QString a = buka(data("02", "00001", QDate(2026, 12, 21), "10000000"));
    RekeningSimpBerjangka r = rekening();
    // Before the placement the principal may still change.
    DataRekDep d = *r.muat(a);
    d.nominal = rp("12000000");
    ASSERT_TRUE(std::holds_alternative<QString>(r.simpan(d, QDateTime::currentDateTime())));
    // The interest is worked out again from the new principal: 12,000,000 × 6 / 1200 = 60,000.
    EXPECT_EQ(uang("SELECT BUNGA FROM td_dep_m WHERE NOREK_DEP = ?", {a}), rp("60000"));
    // STATUS_SETOR '1' marks the account as placed. The other two columns get values a new account
    // does not have, so an edit that reset them would show.
    TestDb::runSql("UPDATE td_dep_m SET STATUS_SETOR = '1', PERPANJANGAN_KE = 2, STATUS_PROSES = '1'");
    d = *r.muat(a);
    // Principal, rate and opening date are terms, so after the placement these three changes must
    // be ignored, while the certificate and the heir's name below are still stored.
    d.nominal = rp("1");
    d.bungaPa = rp("1");
    d.tglBuka = QDate(2020, 1, 1);
    d.noBilyet = "B-BARU";
    d.namaWaris = "AHMAD";
    // The changed terms do not make the save fail; it succeeds and leaves them out.
    ASSERT_TRUE(std::holds_alternative<QString>(r.simpan(d, QDateTime::currentDateTime())));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', NOMINAL, BUNGA_PA, BUNGA, DATE(TGL_BUKA), NO_BILYET, NAMA_WARIS, PERPANJANGAN_KE,"
                   " STATUS_SETOR, STATUS_PROSES) FROM td_dep_m WHERE NOREK_DEP = ?", {a}),
              "12000000.0000|6.0000|60000.0000|2026-12-21|B-BARU|AHMAD|2|1|1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_m"), 1);
    // An account deleted meanwhile is not made again by its edit.
    TestDb::runSql("DELETE FROM td_dep_m");
    // The record still carries its old number. The save must report the missing row and not fall
    // back to inserting a new one.
    auto h = r.simpan(d, QDateTime::currentDateTime());
    ASSERT_TRUE(std::holds_alternative<PenolakanRekDep>(h));
    EXPECT_EQ(std::get<PenolakanRekDep>(h).message, "Nomor Rekening 0201.00001 tidak ada di data simpanan berjangka ..!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_m"), 0);
}

TEST_F(RekeningDeposito, AnAccountWithInterestRowsIsNotDeleted) {
    QString a = buka(data("02", "00001", QDate(2026, 12, 21), "10000000"));
    QString b = buka(data("02", "00002", QDate(2026, 12, 21), "10000000"));
    TestDb::runSql("INSERT INTO td_dep_d (norek_dep, det_id) VALUES ('0201.00001', 1)");
    RekeningSimpBerjangka r = rekening();
    EXPECT_TRUE(r.adaTransaksi(a));
    // hapus returns the message when it refuses and nullopt when the account is gone, so an empty
    // result means success.
    EXPECT_EQ(r.hapus(a), RekeningSimpBerjangka::pesanAdaTransaksi());
    EXPECT_EQ(r.hapus(b), std::nullopt);
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_m"), 1);
    EXPECT_EQ(RekeningSimpBerjangka::pertanyaanHapus(a), "Yakin Hapus Data Norek: 0201.00001 ..?");
}

TEST_F(RekeningDeposito, TwoWorkstationsOpeningAccountsOfOneProductAtOnce) {
    const int perStation = 15;
    // Both stations add to this counter at the same time; a plain int would be a data race.
    std::atomic<int> failures{0};
    Workstations::bersamaan([&](int i, QSqlDatabase c) {
        // Each station works through the connection it is handed, since a Qt database connection
        // may be used only in the thread that created it.
        RekeningSimpBerjangka r(c, QStringLiteral("01"));
        for (int k = 0; k < perStation; ++k) {
            try {
                // The stations differ only in the member. Product and branch are the same, so both
                // draw from the one series 0201.
                auto h = r.simpan(data("02", i ? "00002" : "00001", QDate(2026, 12, 21), "1000000"), QDateTime::currentDateTime());
                if (!std::holds_alternative<QString>(h)) ++failures;
            } catch (const DbError &) {
                // A database error counts as a failed opening and the loop goes on, so the station
                // still tries its remaining accounts.
                ++failures;
            }
        }
    });
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_m"), 2 * perStation);
    // Two stations with 15 accounts each make 30, padded to 0201.00030. With 30 rows and serials
    // starting at 1, a higher maximum would mean numbers were skipped. MAX compares text here,
    // which works because the serials are zero-padded to one width.
    EXPECT_EQ(text("SELECT MAX(NOREK_DEP) FROM td_dep_m"), QStringLiteral("0201.%1").arg(2 * perStation, 5, 10, QChar('0')));
}
