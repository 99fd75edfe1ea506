// The balance sheet layout and the trial balance on a small chart and
// journal, against a hand computation.
#include "ledger/LedgerTestData.h"
#include "statements/Neraca.h"
#include "statements/NeracaSaldo.h"
#include "support/DbFixture.h"

using namespace LedgerTestData;

namespace {

// Seeds a 2026 chart whose opening balances already agree: debits 1000 + 500 + 3000 + 1000 = 5500,
// credits 200 + 2500 + 1000 + 300 + 1300 + 200 = 5500. Changing one amount means changing a
// counterpart too, along with the expected rows of several tests below.
void isi(QSqlDatabase db) {
    // Each entry gives code, name, opening balance, level (0 class, 1 group, 2 detail), normal
    // side and an optional sub flag. Opening amounts sit on level 2 and the groups are summed from
    // them. "S" on a detail account gives it a line of its own under its group, as with 13001; "S"
    // on group 220 does not list 22001.
    akun(db, 2026, {
        {"100", "AKTIVA", "0", 0, "D"},
        {"110", "KAS DAN SETARA KAS", "0", 1, "D"},
        {"11001", "KAS BESAR", "1000", 2, "D"},
        {"11002", "KAS KECIL", "500", 2, "D"},
        {"130", "CADANGAN PENGHAPUSAN PIUTANG PINJAMAN TAK TERTAGIH", "0", 1, "D"},
        {"13001", "PINJAMAN REGULER", "3000", 2, "D", "S"},
        {"13002", "PINJAMAN MUSIMAN", "1000", 2, "D", "S"},
        {"160", "AKUMULASI PENYUSUTAN", "0", 1, "K"},
        {"16001", "AKUMULASI PENYUSUTAN INVENTARIS", "200", 2, "K"},
        {"200", "KEWAJIBAN", "0", 0, "K"},
        {"210", "SIMPANAN", "0", 1, "K"},
        {"21001", "TABUNGAN", "2500", 2, "K", "S"},
        {"21002", "SIMPANAN BERJANGKA", "1000", 2, "K", "S"},
        {"220", "HUTANG LAIN", "0", 1, "K", "S"},
        {"22001", "HUTANG PAJAK", "300", 2, "K"},
        {"300", "EKUITAS", "0", 0, "K"},
        {"310", "SIMPANAN POKOK", "0", 1, "K"},
        {"31001", "SIMPANAN POKOK ANGGOTA", "1300", 2, "K"},
        {"370", "SISA HASIL USAHA", "0", 1, "K"},
        {"37000", "SHU TAHUN LALU", "200", 2, "K"},
        {"37001", "SHU TAHUN BERJALAN", "0", 2, "K"},
        {"400", "PENDAPATAN", "0", 0, "K"},
        {"410", "PENDAPATAN BUNGA", "0", 1, "K"},
        {"41001", "BUNGA PINJAMAN", "0", 2, "K"},
        {"500", "BIAYA", "0", 0, "D"},
        {"510", "BIAYA OPERASIONAL", "0", 1, "D"},
        {"51001", "GAJI", "0", 2, "D"},
        {"600", "PAJAK", "0", 0, "D"},
        {"610", "PAJAK PENGHASILAN", "0", 1, "D"},
        {"61001", "PAJAK PENGHASILAN BADAN", "0", 2, "D"},
    });
    auto v = [&](QDate d, const char *noBukti, const char *debet, const char *kredit, const char *jumlah) {
        bukti(db, d, noBukti, debet, kredit, jumlah);
    };
    // The opening balances already stand for the time before 2026, so this 7000 must stay out:
    // cash is expected at 1135, not 8135.
    v(QDate(2025, 12, 31), "A1", "11001", "21001", "7000");   // last year
    v(QDate(2026, 3, 1), "B1", "13001", "11001", "500");
    v(QDate(2026, 4, 1), "B2", "11001", "41001", "150");
    v(QDate(2026, 5, 1), "B3", "51001", "11002", "40");
    v(QDate(2026, 6, 15), "B4", "11001", "21001", "25");
    v(QDate(2026, 7, 1), "B5", "11001", "21001", "999");      // after the date
    // This row sets a validation date inside the period but no tanggal. It must not count: cash
    // would become 1223 instead of 1135, and with no counter-entry the sheet would no longer
    // balance.
    tulis(db, {.jns = "JK", .noBukti = "S1", .tglValidasi = QDate(2026, 6, 1), .kodePerk = "11001", .debet = "88"});
}

std::string teks(const NeracaBaris &b) {
    return (b.no + '|' + b.namaPerk + '|' + b.kodePerk + '|' + b.jumlah).toStdString();
}

// Shows an absent amount as "-" and a present zero as "0", so the tests can tell a blank cell from
// one that was computed as nothing.
std::string uang(const std::optional<Currency> &c) { return c ? c->toSql().toStdString() : std::string("-"); }

// Order of the columns: opening, earlier months, chosen month, closing, each as debit/credit. The
// closing pair is not optional, so a class heading shows 0/0 there and dashes elsewhere.
std::string teks(const NeracaSaldoBaris &b) {
    return b.kodePerk.toStdString() + ' ' + uang(b.debetA) + '/' + uang(b.kreditA) + ' ' + uang(b.debetM1) + '/' +
           uang(b.kreditM1) + ' ' + uang(b.debetM2) + '/' + uang(b.kreditM2) + ' ' + b.debetN.toSql().toStdString() +
           '/' + b.kreditN.toSql().toStdString();
}

}  // namespace

class NeracaTest : public DbFixture {
protected:
    // The tables are emptied before isi() fills them; the other way round would delete the seed.
    // The two lap tables are cleared as well because proses() writes its rows there and a test
    // counts them.
    void SetUp() override {
        DbFixture::SetUp();
        konfigurasi();
        TestDb::clear({"tjurnal", "mperkiraan", "neracaawal", "bukubesarawal", "lapneracaa", "lapneracap"});
        isi(db());
    }
};

// Cash is 1500 - 500 + 150 - 40 + 25 = 1135 and the loans 4000 + 500 = 4500; less 200
// depreciation, assets come to 5435. The other side is 3825 liabilities plus equity of 1300 + 200
// + 110, where 110 is income 150 less wages 40.
TEST_F(NeracaTest, TwoColumnsWithNumberingSubtotalsAndWrappedNames) {
    NeracaBuilder b(db());
    EXPECT_TRUE(b.adaTahun(2026));
    EXPECT_FALSE(b.adaTahun(2024));
    NeracaHasil h = b.proses(QDate(2026, 6, 30));
    std::vector<std::string> lines;
    // The two sides differ in length, and the padding on the shorter one has rowId 0. The number
    // is then taken from the liabilities side, as in rows 9 to 13.
    for (const NeracaPasangan &p : h.cetak)
        lines.push_back(std::to_string(p.a.rowId ? p.a.rowId : p.p.rowId) + "  " + teks(p.a) + "  ||  " + teks(p.p));
    // A long name continues on extra rows, indented by three spaces; these use up row numbers but
    // carry no number, code or amount. Account 130 therefore takes rows 3 to 5. Depreciation is a
    // credit balance among the assets, so it prints in brackets and is deducted.
    std::vector<std::string> expected = {
        "1  I.|AKTIVA||  ||  II.|KEWAJIBAN||",
        "2  1|KAS DAN SETARA KAS|110|1.135,00  ||  1|SIMPANAN|210|3.525,00",
        "3  2|CADANGAN PENGHAPUSAN|130|4.500,00  ||  |a. TABUNGAN|21001|2.525,00",
        "4  |   PIUTANG PINJAMAN TAK||  ||  |b. SIMPANAN BERJANGKA|21002|1.000,00",
        "5  |   TERTAGIH||  ||  2|HUTANG LAIN|220|300,00",
        "6  |a. PINJAMAN REGULER|13001|3.500,00  ||  |   JUMLAH KEWAJIBAN||3.825,00",
        "7  |b. PINJAMAN MUSIMAN|13002|1.000,00  ||  |||",
        "8  3|AKUMULASI PENYUSUTAN|160|(200,00)  ||  III.|EKUITAS||",
        "9  |||  ||  1|SIMPANAN POKOK|310|1.300,00",
        "10  |||  ||  2|SHU TAHUN LALU|37000|200,00",
        "11  |||  ||  |-  SHU tahun berjalan||110,00",
        "12  |||  ||  |   JUMLAH EKUITAS||1.610,00",
        "13  |||  ||  |||",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(teks(h.totalAktiva), "|JUMLAH AKTIVA||5.435,00");
    EXPECT_EQ(teks(h.totalPasiva), "|JUMLAH KEWAJIBAN & EKUITAS||5.435,00");
    EXPECT_EQ(h.totalAktiva.rowId, 99);
    EXPECT_TRUE(h.balance());
    EXPECT_EQ(h.shuTahunBerjalan.toSql(), "110");
    EXPECT_EQ(h.kotaTdTgn, "Bandung");
    EXPECT_EQ(h.nama, "Budi Santoso");
    // The work tables hold the same rows.
    EXPECT_EQ(Db::scalar(db(), "SELECT CONCAT(Nama_perk, '|', jumlah) FROM lapneracap WHERE Row_id = 99").toString(),
              "JUMLAH KEWAJIBAN & EKUITAS|5.435,00");
    // Eight asset rows plus the total stored as row 99; the blank padding of the printed pairs is
    // not saved.
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM lapneracaa").toInt(), 9);
}

TEST_F(NeracaTest, AnUnbalancedJournalIsReported) {
    // A one-sided entry in the fourth decimal. The printed amounts have two decimals and could not
    // show it, so balance() has to compare the unrounded totals.
    tulis(db(), {.tanggal = QDate(2026, 6, 1), .noBukti = "X", .kodePerk = "11001", .debet = "0.0001"});
    NeracaHasil h = NeracaBuilder(db()).proses(QDate(2026, 6, 30));
    EXPECT_FALSE(h.balance());
    EXPECT_EQ((h.TA - h.TP).toSql(), "0.0001");
}

TEST_F(NeracaTest, WithoutAccount400TheLiabilitiesTotalIsClass200Alone) {
    TestDb::runSql("DELETE FROM mperkiraan WHERE kode_perk = '400'");
    NeracaHasil h = NeracaBuilder(db()).proses(QDate(2026, 6, 30));
    // 2525 + 1000 + 300 = 3825. The 1500 of equity openings is left out and the caption loses its
    // "& EKUITAS".
    EXPECT_EQ(teks(h.totalPasiva), "|JUMLAH KEWAJIBAN||3.825,00");
    for (const NeracaBaris &b : h.pasiva) EXPECT_NE(b.namaPerk, "-  SHU tahun berjalan");
}

TEST_F(NeracaTest, ARetainedSurplusAccountFlaggedSTakesTheNextRow) {
    TestDb::runSql("UPDATE mperkiraan SET sub = 'S' WHERE kode_perk = '37000'");
    // By the end of March only B1 has been posted. It moves 500 between two asset accounts, so the
    // surplus is zero and prints as a dash instead of 0,00.
    NeracaHasil h = NeracaBuilder(db()).proses(QDate(2026, 3, 31));
    std::vector<std::string> p;
    for (const NeracaBaris &b : h.pasiva) p.push_back(std::to_string(b.rowId) + " " + teks(b));
    // The list index and the row number part ways here: index 8 holds row 9, index 9 holds row 11.
    // Code that finds rows by position must not assume rowId is index + 1.
    EXPECT_EQ(p[8], "9 1|SIMPANAN POKOK|310|1.300,00");
    EXPECT_EQ(p[9], "11 2|SHU TAHUN LALU|37000|200,00");   // row 10 (its group) stays empty
    EXPECT_EQ(p[10], "12 |-  SHU tahun berjalan||-  ");     // no income yet in March
}

// For 30 June, B1 to B3 fall in the January to May columns and B4 in the June columns. Cash shows
// the sum: 1500 opening, 150 in, 500 + 40 out, 25 in, leaving 1135.
TEST_F(NeracaTest, TrialBalanceColumnsAgainstAHandComputation) {
    NeracaSaldoHasil h = NeracaSaldo::hitung(db(), QDate(2026, 6, 30));
    std::vector<std::string> rows;
    for (const auto &b : h.baris) rows.push_back(teks(b));
    // Class codes are cut to one digit. Classes 4 to 6 get no rows; their movements are folded
    // into 37001, hence 40/150 there and a closing credit of 110. Group 370 is replaced by its two
    // detail accounts.
    std::vector<std::string> expected = {
        "1 -/- -/- -/- 0/0",
        "110 1500/0 150/540 25/0 1135/0",
        "130 4000/0 500/0 -/- 4500/0",
        "160 0/200 -/- -/- 0/200",
        "2 -/- -/- -/- 0/0",
        "210 0/3500 -/- 0/25 0/3525",
        "220 0/300 -/- -/- 0/300",
        "3 -/- -/- -/- 0/0",
        "310 0/1300 -/- -/- 0/1300",
        "37000 0/200 -/- -/- 0/200",
        "37001 -/- 40/150 -/- 0/110",
    };
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(h.baris[0].tebal());
    EXPECT_FALSE(h.baris[1].tebal());
    EXPECT_EQ(h.debetA.toSql(), "5500");
    EXPECT_EQ(h.kreditA.toSql(), "5500");
    EXPECT_EQ(h.debetM1.toSql(), "690");
    EXPECT_EQ(h.kreditM1.toSql(), "690");
    EXPECT_EQ(h.debetM2.toSql(), "25");
    EXPECT_EQ(h.kreditM2.toSql(), "25");
    // This is 200 above the balance sheet total of 5435, because depreciation stands here as a
    // credit instead of being deducted from the assets.
    EXPECT_EQ(h.debetN.toSql(), "5635");
    EXPECT_EQ(h.kreditN.toSql(), "5635");
    EXPECT_EQ(h.judul, "NERACA PER 30 JUNI 2026");
    EXPECT_EQ(h.nAwal, "NERACA AWAL 01-01-2026");
    EXPECT_EQ(h.m1, "MUTASI JAN S/D MEI 2026");
    EXPECT_EQ(h.m2, "MUTASI JUNI 2026");
    EXPECT_EQ(h.nAkhir, "NERACA PER 30-06-2026");
    EXPECT_EQ(h.kotaTdTgn, "Bandung, 30 Juni 2026");
    EXPECT_EQ(h.jabatan, "Ketua");
}

TEST_F(NeracaTest, TrialBalanceInJanuaryHasNoEarlierMonths) {
    tulis(db(), {.tanggal = QDate(2026, 1, 5), .noBukti = "J1", .kodePerk = "11001", .debet = "10"});
    // Both halves share voucher J1; rowId 2 marks this as its second line.
    tulis(db(), {.tanggal = QDate(2026, 1, 5), .noBukti = "J1", .rowId = 2, .kodePerk = "41001", .kredit = "10"});
    NeracaSaldoHasil h = NeracaSaldo::hitung(db(), QDate(2026, 1, 20));
    EXPECT_EQ(h.m1, "");
    EXPECT_EQ(h.m2, "MUTASI JANUARI 2026");
    for (const auto &b : h.baris) {
        // In January the earlier-months cells must be absent, not zero, to match the empty m1
        // heading.
        EXPECT_FALSE(b.debetM1.has_value()) << b.kodePerk.toStdString();
        EXPECT_FALSE(b.kreditM1.has_value()) << b.kodePerk.toStdString();
    }
    EXPECT_EQ(teks(h.baris[1]), "110 1500/0 -/- 10/0 1510/0");
    EXPECT_EQ(teks(h.baris.last()), "37001 -/- -/- 0/10 0/10");
    EXPECT_EQ(h.debetN, h.kreditN);
}

TEST_F(NeracaTest, TrialBalanceFoldsTaxAndBalancesForABalancedJournal) {
    tulis(db(), {.tanggal = QDate(2026, 6, 20), .noBukti = "T1", .kodePerk = "61001", .debet = "12.3456"});
    tulis(db(), {.tanggal = QDate(2026, 6, 20), .noBukti = "T1", .rowId = 2, .kodePerk = "22001", .kredit = "12.3456"});
    // A line straight on the current-year account is not in its row.
    NeracaSaldoHasil h = NeracaSaldo::hitung(db(), QDate(2026, 6, 30));
    // Tax joins the surplus row on the debit side: 150 - 40 - 12.3456 = 97.6544. The closing
    // totals stay at 5635, since the tax payable in group 220 grows by the same 12.3456.
    EXPECT_EQ(teks(h.baris.last()), "37001 -/- 40/150 12.3456/0 0/97.6544");
    EXPECT_EQ(h.debetN, h.kreditN);
    EXPECT_EQ(h.debetN.toSql(), "5635");
}
