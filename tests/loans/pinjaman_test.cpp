// The rules of a loan movement: the disbursement with both vouchers, an
// instalment late with its penalty, payments of ranges and of kind "M"
// loans, every refusal of a save (nothing written), the undo of each kind of
// movement back to exactly what was there, the posting lock of the undo, a
// save whose last journal line fails, and two workstations paying one loan.
#include <atomic>
#include "support/TestDb.h"
#include "loans/PinjamanFixture.h"

// Adds nothing to the fixture; it gives these tests their suite name. A test opens a loan with
// buka, disburses it with cair, pays with bayar or simpan, then reads the tables back as joined
// strings. A RekeningPinjaman is a snapshot carrying a version, so it has to be loaded again after
// a movement: a save or undo on an old one is refused with MuatUlang.
class Pinjaman : public PinjamanFixture {};

// Code 34 is known to the settings as sandiPPJ, yet peran answers Lain for it. That is why a save
// with 34 is refused as neither disbursement, instalment nor payoff: extensions go through
// jurnalPerpanjangan instead.
TEST_F(Pinjaman, TheCodeRolesAndTheSettings) {
    TransaksiPinjaman t = aturan();
    const PengaturanPinjaman &p = t.pengaturan();
    EXPECT_EQ(p.sandiPJR, "31");
    EXPECT_EQ(p.sandiPJA, "32");
    EXPECT_EQ(p.sandiPJL, "33");
    EXPECT_EQ(p.sandiPPJ, "34");
    EXPECT_EQ(p.kas, "11001");
    EXPECT_EQ(p.modeDenda, 1);
    EXPECT_EQ(t.peran("34"), PeranSandi::Lain);
}

// Follows one disbursement through siapkan, which proposes the fees, and cair, which writes the
// movement, the schedule and two vouchers. The plafond is 1,000,000 over 3 rows at 2 % a month, so
// each row owes 20,000 of interest.
TEST_F(Pinjaman, ADisbursementWritesTheScheduleAndBothVouchers) {
    QString a = buka("00001", "00001", "1000000", 3, "2");
    TransaksiPinjaman t = aturan();
    RekeningPinjaman rek = t.muatRekening(a);
    ASSERT_TRUE(rek.ada);
    EXPECT_EQ(rek.nama, "SITI AMINAH");
    // siapkan returns either a proposal or a refusal. std::get throws on the wrong alternative, so
    // an unexpected refusal fails the test here rather than being compared as empty amounts.
    auto s = std::get<PersiapanPinjaman>(t.siapkan(rek, "31", QDate(2026, 12, 1)));
    EXPECT_EQ(s.peran, PeranSandi::Realisasi);
    EXPECT_EQ(s.biayaAdm, rp("10000"));  // 1 % of the plafond
    EXPECT_EQ(s.penjMtr, rp("10000"));
    EXPECT_EQ(s.persMtr, rp("10000"));

    // Both numbers hold the date as ddmmyy followed by a four-digit serial: 01 12 26, then 0001.
    // The two prefixes count separately, so both vouchers of one disbursement can carry serial
    // 0001.
    HasilPinjaman h = cair(t, a);
    EXPECT_EQ(h.mutasi.noNota, "P0010112260001");
    EXPECT_EQ(h.noBuktiRealisasi, "P0020112260001");
    EXPECT_EQ(h.barisJadwal, 3);
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', STATUS_DROPPING, STATUS_LUNAS, BIAYA_ADM, BAKI_DEBET, ANGS_KE, POKOK_BYR)"
                   " FROM tp_pinj_m"),
              QStringList({"1|0|10000.0000|1000000.0000|0|0.0000"}));
    // The disbursement is movement 0 and has paid no row, hence ANGS_KE 0. Instalments number on
    // from 1, which other tests rely on when they select NO_URUT > 0.
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', NO_URUT, NO_NOTA, SANDI_TRANS_ID, TGL_TRANS, NOMINAL, BIAYA_ADM, ANGS_KE,"
                   " BAKI_DEBET, JW, BUNGA_BLN, STAFF_ID) FROM tp_pinj_mutasi"),
              QStringList({"0|P0010112260001|31|2026-12-01 00:00:00|1000000.0000|10000.0000|0|1000000.0000|3|2.0000|kasir"}));
    // A third of the plafond is 333,333.33, written as 333,350 in steps of 50. The last row takes
    // what is left, 1,000,000 - 2 x 333,350 = 333,300, so the balance ends at exactly 0.
    // TOTAL_BUNGA is a running total: 20,000, 40,000, 60,000.
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', DET_ID, NOMOR, DATE(TGL_ANGS), POKOK, BUNGA, BAKI_DEBET, TOTAL_BUNGA, STATUS_ANGS)"
                   " FROM tp_pinj_d ORDER BY NOMOR"),
              QStringList({"1|1|2027-01-01|333350.0000|20000.0000|666650.0000|20000.0000|0",
                           "2|2|2027-02-01|333350.0000|20000.0000|333300.0000|40000.0000|0",
                           "3|3|2027-03-01|333300.0000|20000.0000|0.0000|60000.0000|0"}));
    // Each string reads line:account:debit:credit. The loan is paid out of cash in full, and the
    // fees come back into cash on the second voucher: 3 x 10,000 = 30,000 against three credit
    // lines.
    EXPECT_EQ(jurnal("P0010112260001"), QStringList({"1:13001:1000000:0", "2:11001:0:1000000"}));
    EXPECT_EQ(jurnal("P0020112260001"),
              QStringList({"1:11001:30000:0", "2:42001:0:10000", "3:42004:0:10000", "4:14001:0:10000"}));
    // DISTINCT folds the six journal lines into two strings, which proves that the lines of one
    // voucher agree in all these columns. A line with a differing text, date or code would show up
    // as a third string.
    EXPECT_EQ(rows("SELECT DISTINCT CONCAT_WS('|', Jns_Jurnal, Tanggal, Tgl_validasi, Tahun, Keterangan, Sandi_Trans_Id,"
                   " Norek_Pinj, User, Pst) FROM tjurnal ORDER BY 1"),
              QStringList({"JK|0000-00-00|2026-12-01|2026|Biaya Adm. Realisasi Pinjaman Flt 0301.00001 a.n SITI AMINAH|31|0301.00001|Kasir Satu|0",
                           "JK|0000-00-00|2026-12-01|2026|Realisasi pinjaman Pinjaman 0301.00001 a.n SITI AMINAH|31|0301.00001|Kasir Satu|0"}));
    semuaSeimbang();
}

// penjMtr is filled in on purpose: that amount alone must not bring a fee voucher. The two journal
// lines counted are those of the disbursement itself, and the absent 'J|' counter shows that no
// voucher number was drawn for nothing.
TEST_F(Pinjaman, AFeeOfZeroWritesNoFeeVoucher) {
    QString a = buka("00001", "00001", "1000000", 3, "2");
    TransaksiPinjaman t = aturan();
    RekeningPinjaman rek = t.muatRekening(a);
    PermintaanPinjaman r = minta(rek, "31", QDate(2026, 12, 1));
    r.penjMtr = rp("10000");
    HasilPinjaman h = simpanOk(t, r);
    EXPECT_TRUE(h.noBuktiRealisasi.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tm_nomor_urut WHERE kunci LIKE 'J|%'"), 0);
}

// Due Friday 1 January 2027, paid Monday the 4th: three days, two of them a
// weekend: one day of 0.1 % of 353,350 = R50(353.35) = 350.
TEST_F(Pinjaman, ALateInstalmentWithItsPenaltyAndFourLines) {
    QString a = buka("00001", "00001", "1000000", 3, "2");
    TransaksiPinjaman t = aturan();
    cair(t, a);
    RekeningPinjaman rek = t.muatRekening(a);
    auto s = std::get<PersiapanPinjaman>(t.siapkan(rek, "32", QDate(2027, 1, 4)));
    EXPECT_EQ(s.dari, 1);
    EXPECT_EQ(s.angsPokok, rp("333350"));
    EXPECT_EQ(s.angsBunga, rp("20000"));
    // The last argument is the amount the penalty is reckoned on, here principal and interest of
    // the row together: 333,350 + 20,000. The dates give the days, and the daily 0.1 % is then
    // rounded to a step of 50.
    DendaPinjaman d = t.cekDenda(rek, 1, QDate(2027, 1, 4), rp("353350"));
    EXPECT_EQ(d.hari, 1);
    EXPECT_EQ(d.nilai, rp("350"));
    EXPECT_TRUE(d.tampil);
    EXPECT_EQ(TransaksiPinjaman::dendaDariHari(rek, 1, 10), rp("3550"));  // R50(3,533.5 -> 3,534)

    // With nullptr for both amounts the row is paid as scheduled. The penalty is passed separately
    // and has to stay out of principal and interest, or it would lower the balance.
    HasilPinjaman h = ok(bayar(t, a, "32", QDate(2027, 1, 4), 1, 1, nullptr, nullptr, "350"));
    EXPECT_EQ(h.mutasi.noUrut, 1);
    // Cash receives 333,350 + 20,000 + 350 = 353,700, and each part is credited to its own
    // account. The movement below keeps NOMINAL at 353,350 with the 350 in BIAYA_DENDA, so NOMINAL
    // and the cash line differ by the penalty.
    EXPECT_EQ(jurnal(h.mutasi.noNota),
              QStringList({"1:11001:353700:0", "2:13001:0:333350", "3:41001:0:20000", "4:42003:0:350"}));
    // The _DTL columns describe the row as it was before the payment: status 0 and no receipt
    // number. They are what the undo falls back on when the schedule has no before-images, so they
    // must not take the new values.
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', NO_URUT, NOMINAL, BIAYA_DENDA, ANGS_KE, ANGS_POKOK, ANGS_BUNGA, TOTAL_ANGS,"
                   " BAKI_DEBET, TOTAL_BUNGA, ANGS_POKOK_DTL, ANGS_BUNGA_DTL, STATUS_ANGS_DTL, TOTAL_BUNGA_DTL,"
                   " IFNULL(NO_NOTA_DTL, '-')) FROM tp_pinj_mutasi WHERE NO_URUT = 1"),
              QStringList({"1|353350.0000|350.0000|1|333350.0000|20000.0000|353350.0000|666650.0000|20000.0000|"
                           "333350.0000|20000.0000|0|20000.0000|-"}));
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', ANGS_KE, POKOK_BYR, BUNGA_BYR, BAKI_DEBET, BIAYA_ADM, STATUS_LUNAS) FROM tp_pinj_m"),
              QStringList({"1|333350.0000|20000.0000|666650.0000|10000.0000|0"}));
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', NOMOR, DATE(TGL_TRANS), NO_NOTA, STATUS_ANGS, STAFF_ID) FROM tp_pinj_d"
                   " WHERE STATUS_ANGS = 1"),
              QStringList({"1|2027-01-04|" + h.mutasi.noNota + "|1|kasir"}));
    // An instalment paying interest only skips the principal line.
    HasilPinjaman b = ok(bayar(t, a, "32", QDate(2027, 2, 1), 2, 2, "0", "20000"));
    EXPECT_EQ(jurnal(b.mutasi.noNota), QStringList({"1:11001:20000:0", "2:41001:0:20000"}));
    EXPECT_EQ(b.mutasi.tunggPokok, rp("333350"));  // the principal not paid stays in arrears
    semuaSeimbang();
}

// Mode 1 takes weekend days and holidays off the days late, never going below 0: 1 to 10 March is
// 9 - 2 - 1 = 6. A due date on a Saturday counts among the weekend days, so Saturday to Monday is
// 2 - 2 = 0. Mode 2 forgives 3 days, but from the fourth on charges them all, so 4 days late gives
// 4. An unknown mode gives 0.
TEST_F(Pinjaman, PenaltyDays) {
    struct { int mode; QDate due, paid; int libur, hari; } cases[] = {
        {1, QDate(2010, 3, 5), QDate(2010, 3, 8), 0, 1},     // Friday to Monday
        {1, QDate(2010, 3, 6), QDate(2010, 3, 8), 0, 0},     // Saturday to Monday
        {1, QDate(2010, 3, 5), QDate(2010, 3, 5), 0, 0},     // on the day
        {1, QDate(2010, 3, 1), QDate(2010, 3, 10), 1, 6},    // 9 days, 2 weekend, 1 holiday
        {1, QDate(2010, 3, 5), QDate(2010, 3, 8), 3, 0},     // more days off than late
        {2, QDate(2010, 3, 1), QDate(2010, 3, 4), 0, 0},     // within the grace
        {2, QDate(2010, 3, 1), QDate(2010, 3, 5), 0, 4},     // the grace counted too
        {3, QDate(2010, 3, 1), QDate(2010, 3, 25), 0, 0},    // no such mode
    };
    for (auto &c : cases)
        EXPECT_EQ(TransaksiPinjaman::hariDenda(c.mode, c.due, c.paid, c.libur), c.hari)
            << c.mode << " " << c.due.toString().toStdString() << " " << c.paid.toString().toStdString();

    // A holiday on a Sunday counts as a holiday and as a Sunday.
    QString a = buka("00001", "00001", "1000000", 3, "2");
    TransaksiPinjaman t = aturan();
    cair(t, a);
    RekeningPinjaman rek = t.muatRekening(a);
    // Due Friday 1 January, paid Friday the 8th: 7 days, 2 weekend days.
    EXPECT_EQ(t.cekDenda(rek, 1, QDate(2027, 1, 8), rp("1")).hari, 5);
    // From 1 to 8 January there are 7 days less 2 weekend days less 2 holidays, which leaves 3;
    // the Sunday holiday is taken off twice. The one on the 20th lies after the payment and must
    // not count.
    TestDb::runSql("INSERT INTO tm_harilibur (harilibur, ket_harilibur, tahun) VALUES ('2027-01-03', 'MINGGU', 2027),"
                   " ('2027-01-06', 'RABU', 2027), ('2027-01-20', 'LUAR', 2027)");
    EXPECT_EQ(t.cekDenda(rek, 1, QDate(2027, 1, 8), rp("1")).hari, 3);
    // Nothing to pay, or the option off: no penalty.
    EXPECT_EQ(t.cekDenda(rek, 1, QDate(2027, 1, 8), rp("0")).hari, 0);
    // aturan(false) builds the rules with the penalty option off. The same late payment then
    // yields no days and no amount, and tampil is false as well.
    TransaksiPinjaman tanpa = aturan(false);
    DendaPinjaman d = tanpa.cekDenda(tanpa.muatRekening(a), 1, QDate(2027, 1, 8), rp("353350"));
    EXPECT_EQ(d.hari, 0);
    EXPECT_EQ(d.nilai, Currency());
    EXPECT_FALSE(d.tampil);
}

// Every refusal of a save: the exact message, where the focus goes, and
// nothing written (no movement, no journal line, no number drawn, the
// account as it was, the connection out of its transaction).
TEST_F(Pinjaman, EveryRefusalOfASaveWritesNothing) {
    QString a = buka("00001", "00001", "1000000", 3, "2");
    // The three loans stand for three states: disbursed, opened only, and paid off. The last is
    // forced by SQL after its disbursement, and its number 0301.00003 follows from the order of
    // the buka calls.
    QString baru = buka("00002", "00002", "500000", 2, "2");
    QString lunas = buka("00003", "00003", "500000", 2, "2");
    TransaksiPinjaman t = aturan();
    cair(t, a);
    cair(t, lunas);
    TestDb::runSql("UPDATE tp_pinj_m SET STATUS_LUNAS = '1' WHERE NOREK_PINJ = '0301.00003'");
    const QStringList awal = keadaan(a);
    // The counters are compared as one sum, because drawing any number would raise it. Together
    // with the journal count and keadaan this catches a refusal that comes too late, after part of
    // the save was done.
    const int nomor = count("SELECT SUM(nilai) FROM tm_nomor_urut");
    const int baris = count("SELECT COUNT(*) FROM tjurnal");
    const QDate hari(2027, 1, 1);
    // Loaded after the UPDATE, so the snapshots show the states under test. A snapshot taken
    // before it would not know that the third loan is paid off.
    RekeningPinjaman ra = t.muatRekening(a), rb = t.muatRekening(baru), rl = t.muatRekening(lunas);
    // A request correct in all but its version, so the refusal can come from nothing else. The
    // made-up version stands for a window whose loan was changed elsewhere.
    PermintaanPinjaman basi = minta(ra, "32", hari, 1, 1, "333350", "20000");
    basi.versi = "0|0|0|";
    PermintaanPinjaman kosong = minta(ra, "32", hari, 1, 1, "333350", "20000");
    kosong.norek = "";
    // The amounts sit just past their limits. 1,000,000.0001 exceeds the open principal by the
    // smallest step of a four-decimal column, a payoff of 999,999 leaves 1 of principal, and one
    // with 19,999 of interest leaves 1 in arrears. Widening them would no longer pin where the
    // limit lies.
    struct Case {
        const char *name;
        PermintaanPinjaman r;
        const char *message;
        FokusPinjaman fokus;
    } cases[] = {
        {"no account", kosong, "Nomor Rekening Pinjaman Tidak Boleh Blank ..!", FokusPinjaman::Rekening},
        {"no code", minta(ra, "", hari, 1, 1), "Sandi Transaksi Tidak Boleh Blank ..!", FokusPinjaman::Sandi},
        {"more principal than is open", minta(ra, "32", hari, 1, 1, "1000000.0001", "20000"),
         "Nilai Baki Debet Tidak Boleh Minus ..!", FokusPinjaman::Pokok},
        {"not a loan code", minta(ra, "01", hari, 1, 1, "333350", "20000"), "Sandi Transaksi: '01', tidak ada ...!",
         FokusPinjaman::Sandi},
        {"the extension code", minta(ra, "34", hari, 1, 1, "333350", "20000"),
         "Sandi Transaksi: '34', bukan realisasi, angsuran atau pelunasan ...!", FokusPinjaman::Sandi},
        {"past the term", minta(ra, "32", hari, 1, 4, "333350", "20000"),
         "Angsuran ke tidak boleh melebihi jangka waktu ..!", FokusPinjaman::Dari},
        {"to before from", minta(ra, "32", hari, 2, 1, "333350", "20000"), "Angsuran ke 2 s/d 1 tidak valid ..!",
         FokusPinjaman::Dari},
        {"from row 0", minta(ra, "32", hari, 0, 1, "333350", "20000"), "Angsuran ke 0 s/d 1 tidak valid ..!",
         FokusPinjaman::Dari},
        {"a negative interest", minta(ra, "32", hari, 1, 1, "333350", "-1"), "Nilai angsuran tidak boleh minus ..!",
         FokusPinjaman::Pokok},
        {"a payoff that leaves principal", minta(ra, "33", hari, 1, 1, "999999", "20000"),
         "Angsuran belum lunas atau masih punya tunggakan ...!", FokusPinjaman::Pokok},
        {"a payoff that leaves interest arrears", minta(ra, "33", hari, 1, 1, "1000000", "19999"),
         "Angsuran belum lunas atau masih punya tunggakan ...!", FokusPinjaman::Pokok},
        {"disbursed twice", minta(ra, "31", hari), "Pinjaman Sudah diadakan penarikan, ...!", FokusPinjaman::Rekening},
        {"an instalment before the disbursement", minta(rb, "32", hari, 1, 1, "250000", "10000"),
         "Pinjaman Belum Realisasi, ...!", FokusPinjaman::Rekening},
        {"paid off", minta(rl, "32", hari, 1, 1, "250000", "10000"), "Pinjaman Sudah lunas, ...!",
         FokusPinjaman::Rekening},
        {"dated before the disbursement", minta(ra, "32", QDate(2026, 11, 30), 1, 1, "333350", "20000"),
         "Tanggal Transaksi Tidak Boleh Lebih Kecil Dari 01/12/2026/ ...!", FokusPinjaman::Tanggal},
        {"changed since it was loaded", basi,
         "Data pinjaman 0301.00001 sudah diubah dari komputer lain, data dimuat ulang ..!", FokusPinjaman::MuatUlang},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The request goes first through the fixture's simpan and then straight to the rules' own.
        // Both have to give the same message, so a check made before the save cannot be the only
        // place that holds a rule.
        auto h = simpan(t, c.r);
        ASSERT_TRUE(std::holds_alternative<PenolakanPinjaman>(h));
        EXPECT_EQ(std::get<PenolakanPinjaman>(h).message.toStdString(), c.message);
        // Compared as int so that a failure prints readable numbers; a scoped enum has no text
        // form of its own here.
        EXPECT_EQ(int(std::get<PenolakanPinjaman>(h).field), int(c.fokus));
        // The save refuses it itself, on the locked rows.
        auto s = t.simpan(c.r);
        ASSERT_TRUE(std::holds_alternative<PenolakanPinjaman>(s));
        EXPECT_EQ(std::get<PenolakanPinjaman>(s).message.toStdString(), c.message);
        EXPECT_EQ(keadaan(a), awal);
        // The two movements are the disbursements of the first and third loan, made before the
        // loop. The figure stays 2 through all the cases, since none of them may add one.
        EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_mutasi"), 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal"), baris);
        EXPECT_EQ(count("SELECT SUM(nilai) FROM tm_nomor_urut"), nomor);
        EXPECT_EQ(Db::scalar(db(), "SELECT @@autocommit").toInt(), 1);
    }
}

// The account codes of a product are needed per line, not up front. With denda_no_akun blank a
// penalty of 350 has nowhere to be booked and the whole payment is refused, leaving the loan as it
// was; the same payment without a penalty goes through.
TEST_F(Pinjaman, AnAmountForAnAccountTheProductLacksRefusesTheSave) {
    QString a = buka("00001", "00001", "1000000", 3, "2");
    TransaksiPinjaman t = aturan();
    cair(t, a);
    TestDb::runSql("UPDATE tm_produk SET denda_no_akun = '' WHERE produk_id = '03'");
    const QStringList awal = keadaan(a);
    auto h = bayar(t, a, "32", QDate(2027, 1, 4), 1, 1, nullptr, nullptr, "350");
    ASSERT_TRUE(std::holds_alternative<PenolakanPinjaman>(h));
    EXPECT_EQ(std::get<PenolakanPinjaman>(h).message, "Kode perkiraan denda produk 03 belum diisi, data tidak dapat disimpan ..!");
    EXPECT_EQ(keadaan(a), awal);
    // Without a penalty the line is not needed.
    EXPECT_TRUE(std::holds_alternative<HasilPinjaman>(bayar(t, a, "32", QDate(2027, 1, 4), 1, 1)));
}

TEST_F(Pinjaman, ThePostingLockRefusesTheSameCodeOnTheSameDay) {
    QString a = buka("00001", "00001", "1000000", 3, "2");
    TransaksiPinjaman t = aturan();
    cair(t, a);
    HasilPinjaman h = ok(bayar(t, a, "32", QDate(2027, 1, 1), 1, 1));
    // Marks the lines of the first instalment as posted, which closes this loan for code 32 on 1
    // January. The refusal names the month, but the lock is by day: the last line of the test pays
    // the same row on 2 January and succeeds.
    Db::exec(db(), "UPDATE tjurnal SET Pst = 1 WHERE No_bukti = ?", {h.mutasi.noNota});
    auto r = bayar(t, a, "32", QDate(2027, 1, 1), 2, 2);
    ASSERT_TRUE(std::holds_alternative<PenolakanPinjaman>(r));
    EXPECT_EQ(std::get<PenolakanPinjaman>(r).message,
              "Simpan data untuk nomor rekening : '0301.00001' periode transaksi : Jan 2027, tidak dapat dilanjutkan"
              " karena data sudah di posting ..!");
    // The save itself refuses too: posting may land while the question is on screen.
    RekeningPinjaman rek = t.muatRekening(a);
    // The account has just been reloaded, so its version is current and the refusal can only stem
    // from the posting. The row and amounts are valid too, which keeps other refusals out of the
    // way.
    auto s = t.simpan(minta(rek, "32", QDate(2027, 1, 1), 2, 2, "333350", "20000"));
    ASSERT_TRUE(std::holds_alternative<PenolakanPinjaman>(s));
    EXPECT_EQ(std::get<PenolakanPinjaman>(s).message, std::get<PenolakanPinjaman>(r).message);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_mutasi"), 2);
    EXPECT_TRUE(std::holds_alternative<HasilPinjaman>(bayar(t, a, "32", QDate(2027, 1, 2), 2, 2)));
}

TEST_F(Pinjaman, ARangeAnUnderpaymentAndAPayoff) {
    QString a = buka("00001", "00001", "1000000", 3, "2");
    TransaksiPinjaman t = aturan();
    cair(t, a);
    // Rows 1 and 2 at once, 1,000 of interest short.
    HasilPinjaman h = ok(bayar(t, a, "32", QDate(2027, 2, 1), 1, 2, "666700", "39000"));
    EXPECT_EQ(h.mutasi.angsKe, 2);
    EXPECT_EQ(h.mutasi.nominal, rp("705700"));
    EXPECT_EQ(h.mutasi.tunggBunga, rp("1000"));
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', ANGS_KE, BAKI_DEBET, TUNGG_BUNGA, LEBIH_POKOK, STATUS_LUNAS) FROM tp_pinj_m"),
              QStringList({"2|333300.0000|1000.0000|0.0000|0"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_d WHERE NO_NOTA = ?", {h.mutasi.noNota}), 2);
    // The payoff must bring the arrears too.
    RekeningPinjaman rek = t.muatRekening(a);
    auto s = std::get<PersiapanPinjaman>(t.siapkan(rek, "33", QDate(2027, 3, 1)));
    EXPECT_EQ(s.dari, 3);
    EXPECT_EQ(s.angsPokok, rp("333300"));
    // Paid with the scheduled amounts the payoff is refused, as 20,000 covers row 3 but not the
    // 1,000 still owed. It needs 21,000, and the total interest paid is then 39,000 + 21,000 =
    // 60,000.
    ASSERT_TRUE(std::holds_alternative<PenolakanPinjaman>(bayar(t, a, "33", QDate(2027, 3, 1), 3, 3)));
    HasilPinjaman l = ok(bayar(t, a, "33", QDate(2027, 3, 1), 3, 3, "333300", "21000", "500"));
    // ANGS_KE stays at 2 after a payoff, unlike after an instalment. Code that wants to know
    // whether a loan is finished has to look at STATUS_LUNAS, not at the last row paid.
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', ANGS_KE, BAKI_DEBET, TUNGG_BUNGA, TUNGG_POKOK, LEBIH_POKOK, LEBIH_BUNGA,"
                   " STATUS_LUNAS, POKOK_BYR, BUNGA_BYR) FROM tp_pinj_m"),
              QStringList({"2|0.0000|0.0000|0.0000|0.0000|0.0000|1|1000000.0000|60000.0000"}));
    // A payoff books its penalty as an instalment does.
    EXPECT_EQ(jurnal(l.mutasi.noNota),
              QStringList({"1:11001:354800:0", "2:13001:0:333300", "3:41001:0:21000", "4:42003:0:500"}));
    semuaSeimbang();
    // Nothing more on a paid-off loan.
    auto lagi = bayar(t, a, "32", QDate(2027, 3, 2), 3, 3);
    ASSERT_TRUE(std::holds_alternative<PenolakanPinjaman>(lagi));
    EXPECT_EQ(std::get<PenolakanPinjaman>(lagi).message, "Pinjaman Sudah lunas, ...!");
}

TEST_F(Pinjaman, AllRowsPaidWithPrincipalLeftAsksForAnExtension) {
    QString a = buka("00001", "00001", "300000", 2, "2");
    TransaksiPinjaman t = aturan();
    cair(t, a);
    // Both rows are settled in one payment, but 200,000 of 300,000 leaves 100,000 open with no row
    // left to carry it. siapkan then refuses an instalment and a payoff alike, each with its own
    // message pointing to an extension.
    ASSERT_TRUE(std::holds_alternative<HasilPinjaman>(bayar(t, a, "32", QDate(2027, 1, 1), 1, 2, "200000", "12000")));
    RekeningPinjaman rek = t.muatRekening(a);
    EXPECT_EQ(std::get<PenolakanPinjaman>(t.siapkan(rek, "32", QDate(2027, 2, 1))).message,
              "Angsuran Tidak Boleh Melebihi Jangka Waktu, Lakukan Perpanjangan ...!");
    EXPECT_EQ(std::get<PenolakanPinjaman>(t.siapkan(rek, "33", QDate(2027, 2, 1))).message, "Lakukan Perpanjangan ...!");
}

TEST_F(Pinjaman, AKindMPaymentRewritesTheLaterRowsAndKeepsTheirImages) {
    QString a = buka("00001", "00001", "1000000", 3, "2", 1, "04");
    TransaksiPinjaman t = aturan();
    cair(t, a);
    // Due 1 January, paid 10 days late with 100,000 of principal.
    HasilPinjaman h = ok(bayar(t, a, "32", QDate(2027, 1, 11), 1, 1, "100000", "20000"));
    EXPECT_EQ(h.barisJadwal, 3);
    EXPECT_EQ(h.mutasi.pokokDtl, Currency());  // kind "M" keeps no principal of its row
    // Row 1 takes the amounts paid, so 900,000 stays open. Row 2 is charged for 10 days on the old
    // balance and 20 on the new: 2 x (10 x 1,000,000 + 20 x 900,000) / 3000 = 18,666.67, written
    // as 18,700. Row 3 takes all the remaining principal, 566,650, and 2 % of it is 11,333,
    // written as 11,350.
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', NOMOR, POKOK, BUNGA, TOTAL_ANGS, BAKI_DEBET, TOTAL_BUNGA) FROM tp_pinj_d"
                   " ORDER BY NOMOR"),
              QStringList({"1|100000.0000|20000.0000|120000.0000|900000.0000|20000.0000",
                           "2|333350.0000|18700.0000|352050.0000|566650.0000|38700.0000",
                           "3|566650.0000|11350.0000|578000.0000|0.0000|50050.0000"}));
    // There is an image for each of the three rows, not just the paid one, because the payment
    // rewrote the later rows as well. An undo that restored row 1 alone would leave rows 2 and 3
    // with the recomputed amounts.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_d_sebelum WHERE NO_NOTA_BAYAR = ?", {h.mutasi.noNota}), 3);
    // The row asked for 333,350 and received 100,000, so 233,350 is in arrears. The shortfall is
    // measured against the row as scheduled, before the payment overwrote it.
    EXPECT_EQ(h.mutasi.tunggPokok, rp("233350"));
}

// Pay, then undo: the account, the schedule, the movements and the journal
// are exactly as before, for every kind of payment.
TEST_F(Pinjaman, PayThenUndoLeavesEverythingAsBefore) {
    struct Case {
        const char *name;
        const char *produk;
        int jenis;
        int sebelumnya;   // rows paid first (one instalment each)
        const char *sandi;
        int dari, sampai;
        const char *pokok, *bunga, *denda;
        QDate tgl;
    } cases[] = {
        {"kind F, one row", "03", 1, 0, "32", 1, 1, nullptr, nullptr, "0", QDate(2027, 1, 1)},
        {"kind F, a range with a penalty", "03", 1, 1, "32", 2, 3, nullptr, nullptr, "700", QDate(2027, 3, 9)},
        {"kind F, interest only on a paid row", "03", 1, 1, "32", 1, 1, "0", "5000", "0", QDate(2027, 1, 5)},
        {"kind F, declining, underpaid", "03", 2, 0, "32", 1, 1, "300000", "15000", "0", QDate(2027, 1, 1)},
        {"kind F, payoff", "03", 1, 1, "33", 2, 2, nullptr, nullptr, "0", QDate(2027, 2, 1)},
        {"kind M, late", "04", 1, 0, "32", 1, 1, "100000", "20000", "0", QDate(2027, 1, 11)},
        {"kind M, second row underpaid", "04", 2, 1, "32", 2, 2, "200000", "10000", "0", QDate(2027, 2, 1)},
        {"kind M, a paid row again", "04", 1, 1, "32", 1, 1, "50000", "1000", "0", QDate(2027, 1, 20)},
        {"kind M, payoff late", "04", 1, 0, "33", 1, 1, nullptr, nullptr, "0", QDate(2027, 1, 11)},
        {"principal at the end", "03", 4, 1, "32", 2, 2, nullptr, nullptr, "0", QDate(2027, 2, 1)},
    };
    int serial = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString s = QString::number(++serial).rightJustified(5, '0');
        // Each case opens a loan under a serial of its own, since all of them share one database.
        // The temporary QByteArray lives until the end of this statement, so its pointer is valid
        // for this call but must not be kept.
        QString a = buka(s.toLatin1().constData(), "00001", "1000000", 3, "2", c.jenis, c.produk);
        TransaksiPinjaman t = aturan();
        // Taken before the disbursement, so that the last undo can be compared with the loan as it
        // was just opened, without a schedule or movements.
        const QStringList dibuka = keadaan(a);
        cair(t, a);
        // The earlier rows are paid on the first of month k, which is the due date of row k. They
        // are therefore neither late nor short, and the case under test starts from a regular
        // loan.
        for (int k = 1; k <= c.sebelumnya; ++k)
            ASSERT_TRUE(std::holds_alternative<HasilPinjaman>(bayar(t, a, "32", QDate(2027, k, 1), k, k)));
        const QStringList sebelum = keadaan(a);
        auto h = bayar(t, a, c.sandi, c.tgl, c.dari, c.sampai, c.pokok, c.bunga, c.denda);
        ASSERT_TRUE(std::holds_alternative<HasilPinjaman>(h))
            << std::get<PenolakanPinjaman>(h).message.toStdString();
        semuaSeimbang();
        // Guards the comparison after the undo: if the payment had changed nothing, an undo that
        // does nothing would pass as well.
        ASSERT_NE(keadaan(a), sebelum);
        RekeningPinjaman rek = t.muatRekening(a);
        auto tanya = t.periksaHapus(rek);
        ASSERT_TRUE(std::holds_alternative<QString>(tanya));
        auto u = t.hapus(rek);
        ASSERT_TRUE(std::holds_alternative<HasilHapus>(u));
        EXPECT_EQ(keadaan(a), sebelum);
        // And back through every movement to the opened account.
        for (int k = c.sebelumnya; k >= 0; --k)
            ASSERT_TRUE(std::holds_alternative<HasilHapus>(t.hapus(t.muatRekening(a))));
        // The loop above runs c.sebelumnya + 1 times, once for each earlier instalment and once
        // for the disbursement. With one instalment before the case that makes two undos, after
        // which periksaHapus finds nothing more to delete.
        EXPECT_EQ(keadaan(a), dibuka);
        EXPECT_EQ(std::get<PenolakanPinjaman>(t.periksaHapus(t.muatRekening(a))).message,
                  "Tidak Ada Data Yang Akan Dihapus ..!");
    }
}

TEST_F(Pinjaman, TheUndoQuestionAndItsDate) {
    QString a = buka("00001", "00001", "1000000", 3, "2");
    TransaksiPinjaman t = aturan();
    cair(t, a);
    HasilPinjaman h = ok(bayar(t, a, "32", QDate(2027, 1, 4), 1, 1));
    RekeningPinjaman rek = t.muatRekening(a);
    EXPECT_EQ(std::get<QString>(t.periksaHapus(rek)),
              "Yakin Hapus ANGSURAN PINJAMAN, Norek: 0301.00001,No Nota: " + h.mutasi.noNota + ",Tanggal: 04/01/2027 ..?");
    // tanggalSebelum is the date of the movement that is the latest once the undo is done, here
    // the disbursement of 1 December, not the date of the instalment removed.
    EXPECT_EQ(std::get<HasilHapus>(t.hapus(rek)).tanggalSebelum, QDate(2026, 12, 1));
    // Extended with no instalment since: the extension is cancelled first.
    TestDb::runSql("UPDATE tp_pinj_m SET PERPANJANGAN_KE = 1");
    EXPECT_EQ(std::get<PenolakanPinjaman>(t.periksaHapus(t.muatRekening(a))).message,
              "Tidak Ada Data Yang Akan Dihapus, Lakukan Proses Batal Perpanjangan ..!");
}

TEST_F(Pinjaman, TheUndoRefusesPostedLinesAndAStaleWindow) {
    QString a = buka("00001", "00001", "1000000", 3, "2");
    TransaksiPinjaman t = aturan();
    cair(t, a);
    HasilPinjaman h = ok(bayar(t, a, "32", QDate(2027, 1, 4), 1, 1));
    // Kept on purpose as the stale snapshot for the second half of the test. The undo right below
    // reloads instead, so that it is refused for the posted lines and not for its version.
    RekeningPinjaman dimuat = t.muatRekening(a);
    Db::exec(db(), "UPDATE tjurnal SET Pst = 1 WHERE No_bukti = ?", {h.mutasi.noNota});
    const QStringList awal = keadaan(a);
    auto u = t.hapus(t.muatRekening(a));
    ASSERT_TRUE(std::holds_alternative<PenolakanPinjaman>(u));
    EXPECT_EQ(std::get<PenolakanPinjaman>(u).message,
              "Jurnal untuk nobukti: " + h.mutasi.noNota + ", sudah diposting, data tidak dapat dihapus ..!");
    EXPECT_EQ(keadaan(a), awal);
    TestDb::runSql("UPDATE tjurnal SET Pst = 0");
    // Another workstation paid meanwhile: the loaded window undoes nothing.
    ASSERT_TRUE(std::holds_alternative<HasilPinjaman>(bayar(t, a, "32", QDate(2027, 2, 1), 2, 2)));
    auto basi = t.hapus(dimuat);
    ASSERT_TRUE(std::holds_alternative<PenolakanPinjaman>(basi));
    EXPECT_TRUE(std::get<PenolakanPinjaman>(basi).field == FokusPinjaman::MuatUlang);
    // Disbursement and two instalments: the refused undo took away neither the movement it had
    // loaded nor the newer one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_mutasi"), 3);
    // A disbursement's posted fee voucher refuses its undo as well.
    t.hapus(t.muatRekening(a));
    // The second undo leaves the disbursement as the last movement, the only kind here with two
    // vouchers. Without both undos the check below would meet an instalment instead.
    t.hapus(t.muatRekening(a));
    // Posts the fee voucher alone and leaves the main one open. The undo thus has to look at both
    // vouchers; checking just the movement's own receipt number would let it through and delete
    // the schedule, whose 3 rows are counted below.
    TestDb::runSql("UPDATE tjurnal SET Pst = 1 WHERE No_bukti LIKE 'P002%'");
    EXPECT_TRUE(std::holds_alternative<PenolakanPinjaman>(t.hapus(t.muatRekening(a))));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_d"), 3);
}

// A payment saved before the schedule kept images: its rows take the values
// the movement kept of its last row.
TEST_F(Pinjaman, TheUndoOfAPaymentWithoutImagesUsesTheMovementsCopy) {
    QString a = buka("00001", "00001", "1000000", 3, "2");
    TransaksiPinjaman t = aturan();
    cair(t, a);
    HasilPinjaman h = ok(bayar(t, a, "32", QDate(2027, 2, 1), 1, 2));
    // Removing the images forces the undo onto the copy in the movement, which holds one row, the
    // last of the range. Rows 1 and 2 are equal in this flat schedule, so that copy fits both, and
    // row 3 was never touched.
    TestDb::runSql("DELETE FROM tp_pinj_d_sebelum");
    ASSERT_TRUE(std::holds_alternative<HasilHapus>(t.hapus(t.muatRekening(a))));
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', NOMOR, POKOK, BUNGA, STATUS_ANGS, IFNULL(NO_NOTA, '-'), IFNULL(TGL_TRANS, '-'))"
                   " FROM tp_pinj_d ORDER BY NOMOR"),
              QStringList({"1|333350.0000|20000.0000|0|-|-", "2|333350.0000|20000.0000|0|-|-",
                           "3|333300.0000|20000.0000|0|-|-"}));
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', ANGS_KE, BAKI_DEBET, POKOK_BYR, BUNGA_BYR) FROM tp_pinj_m"),
              QStringList({"0|1000000.0000|0.0000|0.0000"}));
    (void)h;
}

// The fee voucher's last line fails: nothing of the disbursement stays, no
// number is used up, and the connection is out of its transaction.
TEST_F(Pinjaman, AFailureOnTheLastJournalLineLeavesNothing) {
    QString a = buka("00001", "00001", "1000000", 3, "2");
    TransaksiPinjaman t = aturan();
    const QStringList awal = keadaan(a);
    // The trigger rejects account 14001, the fourth line of the fee voucher, so the failure comes
    // after the main voucher and three fee lines. DELIMITER lets the trigger body contain
    // semicolons without ending the statement.
    TestDb::runSql("DELIMITER $$\n"
                   "CREATE TRIGGER tolak_materai BEFORE INSERT ON tjurnal FOR EACH ROW\n"
                   "BEGIN IF NEW.Kode_perk = '14001' THEN\n"
                   " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'baris materai ditolak'; END IF; END$$\n"
                   "DELIMITER ;");
    RekeningPinjaman rek = t.muatRekening(a);
    // persMtr has to be filled in, as it is the amount that brings the 14001 line. Without it the
    // trigger would have nothing to reject and the save would succeed.
    PermintaanPinjaman r = minta(rek, "31", QDate(2026, 12, 1));
    r.biayaAdm = rp("10000");
    r.persMtr = rp("10000");
    try {
        t.simpan(r);
        ADD_FAILURE() << "the save did not fail";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), "baris materai ditolak");
    }
    TestDb::runSql("DROP TRIGGER tolak_materai");
    EXPECT_EQ(keadaan(a), awal);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tm_nomor_urut"), 0);
    EXPECT_EQ(Db::scalar(db(), "SELECT @@autocommit").toInt(), 1);
    // The same request is sent again without reloading: the rollback left the account unchanged,
    // so its version still holds. The receipt gets serial 0001 because the counter row went back
    // with everything else.
    EXPECT_EQ(std::get<HasilPinjaman>(t.simpan(r)).mutasi.noNota, "P0010112260001");
}

// Two workstations with the loan on screen both pay its first row: one
// save lands, the other is refused and reloads, and then pays the next row.
TEST_F(Pinjaman, TwoWorkstationsPayingOneLoanAtOnce) {
    QString a = buka("00001", "00001", "1200000", 12, "2");
    {
        TransaksiPinjaman t = aturan();
        cair(t, a);
    }
    const int rounds = 5;
    std::atomic<int> landed{0}, reloaded{0}, errors{0};
    // Each workstation works on the connection handed to it and builds its own rules object, whose
    // settings must be loaded before use. The results go into atomics and are checked after both
    // have finished.
    Workstations::bersamaan([&](int, QSqlDatabase c) {
        TransaksiPinjaman t(c);
        t.muatPengaturan(true);
        int done = 0;
        // The limit of 100 tries keeps the loop from running forever if refusals never stop; the
        // landed count would then fall short and fail the test. A refused try costs one turn of
        // guard but not one of done.
        for (int guard = 0; done < rounds && guard < 100; ++guard) {
            // Loading inside the loop is what lets the loser go on: it gets the new version and
            // the new angsKe, and so asks for the next row. Loaded once outside, it would be
            // refused on each try after the other's save.
            RekeningPinjaman rek = t.muatRekening(a);
            const int row = rek.angsKe + 1;
            PermintaanPinjaman r = minta(rek, "32", QDate(2027, 1, 1), row, row, "100000", "24000");
            try {
                auto h = t.simpan(r);
                if (std::holds_alternative<HasilPinjaman>(h)) {
                    ++landed;
                    ++done;
                } else if (std::get<PenolakanPinjaman>(h).field == FokusPinjaman::MuatUlang) {
                    ++reloaded;
                } else {
                    ++errors;
                }
            } catch (const DbError &) {
                ++errors;
            }
        }
    });
    EXPECT_EQ(errors.load(), 0);
    EXPECT_EQ(landed.load(), 2 * rounds);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_mutasi"), 2 * rounds + 1);
    EXPECT_EQ(count("SELECT MAX(NO_URUT) FROM tp_pinj_mutasi"), 2 * rounds);
    // Ten payments on ten different rows: a row paid twice would lower this count even if the
    // number of movements were right. The balance agrees, 1,200,000 - 10 x 100,000 = 200,000.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT ANGS_KE) FROM tp_pinj_mutasi WHERE NO_URUT > 0"), 2 * rounds);
    EXPECT_EQ(count("SELECT ANGS_KE FROM tp_pinj_m"), 2 * rounds);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_d WHERE STATUS_ANGS = 1"), 2 * rounds);
    EXPECT_EQ(Db::money(Db::scalar(db(), "SELECT BAKI_DEBET FROM tp_pinj_m")), rp("200000"));
    semuaSeimbang();
}

// The fee voucher of an extension, written inside the caller's own
// transaction: without a stamp-duty sale the stock line keeps row 4.
TEST_F(Pinjaman, TheExtensionFeeVoucher) {
    QString a = buka("00001", "00001", "1000000", 3, "2");
    TestDb::runSql("UPDATE tm_produk SET penjualan_mtr_ppj = 0, persediaan_mtr_ppj = 10000 WHERE produk_id = '03'");
    TransaksiPinjaman t = aturan();
    RekeningPinjaman rek = t.muatRekening(a);
    // A fee of zero yields no lines at all, although the product still has 10,000 set for the
    // stock line. The stamp-duty amounts come only along with a fee.
    EXPECT_TRUE(std::get<0>(t.barisPerpanjangan(Currency(), rek.produk)).empty());
    QString nomor;
    {
        // jurnalPerpanjangan writes within the transaction opened here, so the voucher becomes
        // lasting with this commit, together with whatever else the caller does in it.
        Db::Transaction tx(db());
        nomor = std::get<QString>(t.jurnalPerpanjangan(rek, QDate(2027, 3, 1), rp("50000"), 2026, "Kasir Satu"));
        tx.commit();
    }
    TestDb::runSql("UPDATE tm_produk SET penjualan_mtr_ppj = 10000, persediaan_mtr_ppj = 10000 WHERE produk_id = '03'");
    EXPECT_EQ(nomor, "P0020103270001");
    // Cash takes 50,000 + 10,000 = 60,000. The lines are numbered 1, 2 and 4: the number of the
    // missing sale line is left out and not closed up, so readers must not expect consecutive
    // numbers.
    EXPECT_EQ(jurnal(nomor), QStringList({"1:11001:60000:0", "2:42001:0:50000", "4:14001:0:10000"}));
    EXPECT_EQ(rows("SELECT DISTINCT CONCAT_WS('|', Keterangan, Sandi_Trans_Id, Tgl_validasi) FROM tjurnal"),
              QStringList({"Biaya Adm. Perpanjangan Pinjaman Flt 0301.00001 a.n SITI AMINAH|34|2027-03-01"}));
    semuaSeimbang();
}

// A row already paid is due nothing more: what is paid on it again is
// paid in advance, offset against the account's own arrears.
TEST_F(Pinjaman, PayingARowAlreadyPaidGoesToTheAdvance) {
    QString a = buka("00001", "00001", "1000000", 3, "2");
    TransaksiPinjaman t = aturan();
    cair(t, a);
    // The interest is 1,000 short of the 20,000 due, which puts 1,000 in arrears on the account
    // while row 1 itself counts as paid. The second payment below first clears that arrears and
    // only the rest becomes an advance.
    ok(bayar(t, a, "32", QDate(2027, 1, 1), 1, 1, "333350", "19000"));
    HasilPinjaman h = ok(bayar(t, a, "32", QDate(2027, 1, 5), 1, 1, "0", "5000"));
    EXPECT_EQ(h.mutasi.tunggBunga, Currency());
    EXPECT_EQ(h.mutasi.lebihBunga, rp("4000"));   // 5,000 paid less the 1,000 left owing
    EXPECT_EQ(h.mutasi.lebihPokok, Currency());
    EXPECT_EQ(count("SELECT ANGS_KE FROM tp_pinj_m"), 1);  // the paid row moves nothing on
}
