// The four loan lists on one small book, each criterion set and cleared.
// Pins: the loan list's interest as one schedule row times the term (wrong
// for declining loans), the member range from an unordered read, daily loans
// without a period word, range fields that took letters.
#include "loans/DaftarPinjaman.h"
#include "loans/LaporanPinjamanFixture.h"

// Runs the four loan list queries of DaftarPinjaman, plus its member range and number check,
// against a small book of three loans. SetUp fills the book before each test: inherited helpers
// add the loans and schedule rows, then raw SQL sets sectors, balances and payments. A test fills
// a filter, passes it to a query and reads the returned table one column at a time through col.
// Filters are reused within a test, so a criterion stays in force until it is cleared, and the
// order of the steps matters.
class DaftarPinjamanTest : public LaporanPinjamanFixture {
protected:
    void SetUp() override {
        LaporanPinjamanFixture::SetUp();
        // A declining loan: interest 30.000, 20.000, 10.000.
        pinjaman({"0301.00002", "00001", "300000", 3, {2026, 2, 10}, "ANTO"});
        angsuran("0301.00002", 1, {2026, 3, 10}, pada({2026, 3, 10}, {9, 15}), "100000", "30000");
        angsuran("0301.00002", 2, {2026, 4, 10}, {}, "100000", "20000");
        angsuran("0301.00002", 3, {2026, 5, 10}, {}, "100000", "10000");
        pinjaman({"0401.00001", "00002", "200000", 2, {2026, 3, 5}, "BUDI"});
        angsuran("0401.00001", 1, {2026, 4, 5}, {}, "100000", "5000");
        angsuran("0401.00001", 2, {2026, 5, 5}, {}, "100000", "5000");
        // Inserted last although its number sorts first, so a list that came back in insertion
        // order would fail the account order checks.
        pinjaman({"0301.00001", "00001", "100000", 1, {2025, 12, 1}, "ANTO", "1"});
        angsuran("0301.00001", 1, {2026, 1, 1}, pada({2026, 1, 1}), "100000", "1000");
        // Balance 0 makes 0301.00001 the paid-off loan of the book, and HMB 'H' makes 0401.00001
        // the daily one. The three movements carry a time of day, which the date bounds below have
        // to cope with.
        TestDb::runSql("UPDATE tp_pinj_m SET SEKTOR_EKONOMI_ID = 3, BIAYA_ADM = 3000 WHERE NOREK_PINJ = '0301.00002';"
                       "UPDATE tp_pinj_m SET SEKTOR_EKONOMI_ID = 5, HMB = 'H' WHERE NOREK_PINJ = '0401.00001';"
                       "UPDATE tp_pinj_m SET BAKI_DEBET = 0 WHERE NOREK_PINJ = '0301.00001';"
                       "INSERT INTO tp_pinj_mutasi (NO_NOTA, NOREK_PINJ, SANDI_TRANS_ID, NO_URUT, TGL_TRANS, NOMINAL,"
                       " ANGS_KE, ANGS_POKOK, ANGS_BUNGA, BAKI_DEBET) VALUES"
                       " ('K1', '0301.00002', '32', 1, '2026-03-10 09:15:00', 130000, 1, 100000, 30000, 200000),"
                       " ('K2', '0401.00001', '32', 1, '2026-03-10 11:00:00', 105000, 1, 100000, 5000, 100000),"
                       " ('K3', '0401.00001', '33', 2, '2026-03-11 08:00:00', 50000, 2, 50000, 0, 50000)");
    }
    // Money is printed without decimals, as "300.000"; a NULL is not a Currency and falls to
    // toString, giving "". A zero amount and a missing one therefore stay distinguishable, "0"
    // against "".
    static QStringList col(const TabelPinjaman &t, const char *c) {
        QStringList l;
        for (int r = 0; r < t->rowCount(); ++r) {
            const QVariant v = t->value(r, QString::fromLatin1(c));
            l << (v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>().toDisplay(0) : v.toString());
        }
        return l;
    }
};

TEST_F(DaftarPinjamanTest, LoanListCriteriaAndTheScheduleInterest) {
    DaftarPinjaman d(db());
    FilterDaftarPinjaman f;
    auto t = d.daftar(f);
    EXPECT_EQ(col(t, "NOREK_PINJ"), QStringList({"0301.00001", "0301.00002", "0401.00001"}));
    // Interest is summed over the schedule: 30.000 + 20.000 + 10.000 = 60.000 for the declining
    // loan, where its first row times three would give 90.000.
    EXPECT_EQ(col(t, "TotBunga"), QStringList({"1.000", "60.000", "10.000"}));
    EXPECT_EQ(col(t, "Total"), QStringList({"101.000", "360.000", "210.000"}));
    // The instalment is the first row's principal and interest, 100.000 + 30.000 for the declining
    // loan.
    EXPECT_EQ(col(t, "angsuran"), QStringList({"101.000", "130.000", "105.000"}));
    EXPECT_EQ(col(t, "MATERAI"), QStringList({"", "", ""}));
    EXPECT_EQ(col(t, "STT"), QStringList({"ANGG", "ANGG", "--"}));
    EXPECT_EQ(col(t, "SE3"), QStringList({"0", "300.000", "0"}));
    EXPECT_EQ(col(t, "SE5"), QStringList({"0", "0", "200.000"}));
    EXPECT_EQ(col(t, "NOREK"), QStringList({"00001", "00002", "00001"}));

    f.produk = QStringLiteral("04");
    EXPECT_EQ(col(d.daftar(f), "NOREK_PINJ"), QStringList({"0401.00001"}));
    f.produk.clear();   // cleared: every product again
    EXPECT_EQ(d.daftar(f)->rowCount(), 3);
    f.area = QStringLiteral("02");
    EXPECT_EQ(col(d.daftar(f), "NOREK_PINJ"), QStringList({"0401.00001"}));
    f.area.clear();
    f.ao = QStringLiteral("ANTO");
    EXPECT_EQ(d.daftar(f)->rowCount(), 2);
    f.ao.clear();
    f.dari = {2026, 2, 10};
    EXPECT_EQ(d.daftar(f)->rowCount(), 0);   // only the first date set
    // These are the opening dates of the two loans found, so both bounds are inclusive.
    f.sampai = {2026, 3, 5};
    EXPECT_EQ(col(d.daftar(f), "NOREK_PINJ"), QStringList({"0301.00002", "0401.00001"}));
    // Resets the dates too; otherwise the sort checks would miss the loan opened in 2025.
    f = {};
    f.urut = FilterDaftarPinjaman::Urut::Nama;
    EXPECT_EQ(col(d.daftar(f), "NAMA"), QStringList({"BUDI SANTOSO", "SITI AMINAH", "SITI AMINAH"}));
    f.urut = FilterDaftarPinjaman::Urut::TglPinjam;
    EXPECT_EQ(col(d.daftar(f), "NOREK_PINJ"), QStringList({"0301.00001", "0301.00002", "0401.00001"}));
    // Sorts by the part after the dot, so both 00001 accounts come before 00002 whatever their
    // product.
    f.urut = FilterDaftarPinjaman::Urut::NoRekeningTanpaProduk;
    EXPECT_EQ(col(d.daftar(f), "NOREK_PINJ"), QStringList({"0301.00001", "0401.00001", "0301.00002"}));
}

TEST_F(DaftarPinjamanTest, PaymentsOfADayWithTheirCriteria) {
    DaftarPinjaman d(db());
    FilterMutasiPinjaman f;
    // One day as both bounds still finds K1 at 09:15 and K2 at 11:00: the last day counts in full,
    // not just up to its midnight.
    f.dari = f.sampai = {2026, 3, 10};
    f.sandi1 = QStringLiteral("30");
    f.sandi2 = QStringLiteral("39");
    EXPECT_EQ(col(d.mutasi(f), "NO_NOTA"), QStringList({"K1", "K2"}));
    f.sampai = {2026, 3, 11};
    EXPECT_EQ(col(d.mutasi(f), "NO_NOTA"), QStringList({"K1", "K2", "K3"}));
    EXPECT_EQ(col(d.mutasi(f), "NOMINAL"), QStringList({"130.000", "105.000", "50.000"}));
    f.urutTanggal = true;
    EXPECT_EQ(col(d.mutasi(f), "NO_NOTA"), QStringList({"K1", "K2", "K3"}));
    f.urutTanggal = false;
    f.norek1 = QStringLiteral("0401.00000");
    f.norek2 = QStringLiteral("0401.99999");
    EXPECT_EQ(col(d.mutasi(f), "NO_NOTA"), QStringList({"K2", "K3"}));
    f.norek1.clear();
    f.norek2.clear();
    f.ao = QStringLiteral("ANTO");
    EXPECT_EQ(col(d.mutasi(f), "NO_NOTA"), QStringList({"K1"}));
    f.ao.clear();
    f.sandi1 = f.sandi2 = QStringLiteral("33");
    EXPECT_EQ(col(d.mutasi(f), "NO_NOTA"), QStringList({"K3"}));
    // sandi2 is still 33, so the range 30 to 33 covers the codes of all three movements and the
    // empty result below is due to the date alone.
    f.sandi1 = QStringLiteral("30");
    f.dari = f.sampai = {2026, 3, 12};   // a day without movements
    EXPECT_EQ(d.mutasi(f)->rowCount(), 0);
    EXPECT_EQ(DaftarPinjaman::pesanTidakAda(), " Data Tidak Ada .....!!!!");
}

TEST_F(DaftarPinjamanTest, LoansFallingDueBothWaysOfLunas) {
    DaftarPinjaman d(db());
    FilterJatuhTempo f;
    f.dari = {2025, 1, 1};
    f.sampai = {2026, 12, 31};
    auto t = d.jatuhTempo(f);
    EXPECT_EQ(col(t, "NOREK_PINJ"), QStringList({"0301.00002", "0401.00001"}));
    // Principal without interest: with it the values would be 360.000 and 210.000.
    EXPECT_EQ(col(t, "NilaiAngsuran"), QStringList({"300.000", "200.000"}));
    f.lunas = true;
    EXPECT_EQ(col(d.jatuhTempo(f), "NOREK_PINJ"), QStringList({"0301.00001"}));
    f.lunas = false;
    f.sampai = {2026, 5, 5};   // due dates 10 May and 5 May: the bound included
    EXPECT_EQ(col(d.jatuhTempo(f), "NOREK_PINJ"), QStringList({"0401.00001"}));
    f.sampai = {2026, 12, 31};
    // Ascending by amount, 200.000 before 300.000, which reverses the account order.
    f.urut = FilterJatuhTempo::Urut::Plafon;
    EXPECT_EQ(col(d.jatuhTempo(f), "NOREK_PINJ"), QStringList({"0401.00001", "0301.00002"}));
}

TEST_F(DaftarPinjamanTest, LoansPerMember) {
    DaftarPinjaman d(db());
    // Member 00003 has no loan and still sets the upper end, so the range comes from the members,
    // not from the loans.
    EXPECT_EQ(d.rentangAnggota(), std::make_pair(QString("00001"), QString("00003")));
    FilterPinjamanAnggota f;
    f.anggota1 = QStringLiteral("00001");
    f.anggota2 = QStringLiteral("00003");
    EXPECT_EQ(col(d.pinjamanAnggota(f), "ANGGOTA_ID"), QStringList({"00001"}));   // balance > 0, members only
    // False lifts the condition instead of reversing it: member 00001 stays in the list and 00002
    // joins.
    f.statusAnggota = false;
    auto t = d.pinjamanAnggota(f);
    EXPECT_EQ(col(t, "ANGGOTA_ID"), QStringList({"00001", "00002"}));
    EXPECT_EQ(col(t, "waktu"), QStringList({"Bulan", "Hari"}));
    f.bakiDebet = false;   // members without a loan, with empty loan columns; two loans, two rows
    t = d.pinjamanAnggota(f);
    EXPECT_EQ(col(t, "ANGGOTA_ID"), QStringList({"00001", "00001", "00002", "00003"}));
    EXPECT_EQ(col(t, "PLAFON").last(), "");
    f.urut = FilterPinjamanAnggota::Urut::Nama;
    EXPECT_EQ(col(d.pinjamanAnggota(f), "NAMA").first(), "ANDI WIJAYA");
    // Both loans of member 00001 remain, the paid-off one included, because bakiDebet is still
    // false.
    f.anggota2 = QStringLiteral("00001");
    EXPECT_EQ(d.pinjamanAnggota(f)->rowCount(), 2);

    struct Case {
        const char *typed;
        std::optional<QString> result;
    };
    // Short numbers are padded to five digits. Empty input is accepted and yields an empty string,
    // while nullopt means refused; the Arabic-Indic digits show that being a digit in Unicode is
    // not enough.
    const Case cases[] = {{"12", QString("00012")}, {"00003", QString("00003")}, {"", QString()},
                          {"1a", std::nullopt},     {"-1", std::nullopt},        {"١٢", std::nullopt}};
    for (const Case &c : cases) EXPECT_EQ(DaftarPinjaman::nomorLima(QString::fromUtf8(c.typed)), c.result) << c.typed;
}
