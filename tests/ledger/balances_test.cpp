// The balance builders on a small journal over two years, both account
// sides, with balances computed by hand.
#include <QThread>
#include <atomic>
#include <thread>
#include "ledger/BalanceBuilder.h"
#include "ledger/LedgerTestData.h"
#include "ledger/LedgerWorkLock.h"
#include "support/DbFixture.h"

using namespace LedgerTestData;

namespace {

// Journal and chart shared by the tests. The chart rows hold code, name, opening balance, level
// and side. Level 0 is a class, 1 a group, 2 an account that can take postings. Expected strings
// further down list these rows in full, so a new account or journal line changes many of them.
void isiBukuBesar(QSqlDatabase db) {
    // Four rows are edge cases: 11002 has a NULL opening rather than 0, 52001 has an empty side,
    // 300 is a class without groups and 900 sits at level 3. 220 is a group without accounts.
    akun(db, 2026, {
        {"100", "AKTIVA", "0", 0, "D"},
        {"110", "KAS", "0", 1, "D"},
        {"11001", "KAS BESAR", "1000", 2, "D"},
        {"11002", "KAS KECIL", nullptr, 2, "D"},
        {"160", "AKUMULASI PENYUSUTAN", "0", 1, "K"},
        {"16001", "AKUMULASI PENYUSUTAN INVENTARIS", "100", 2, "K"},
        {"200", "KEWAJIBAN", "0", 0, "K"},
        {"210", "SIMPANAN", "0", 1, "K"},
        {"21001", "TABUNGAN", "1000", 2, "K"},
        {"220", "KEWAJIBAN LAIN", "0", 1, "K"},
        {"300", "EKUITAS", "0", 0, "K"},
        {"400", "PENDAPATAN", "0", 0, "K"},
        {"410", "PENDAPATAN BUNGA", "0", 1, "K"},
        {"41001", "BUNGA PINJAMAN", "0", 2, "K"},
        {"52001", "BIAYA TANPA SISI", "0", 2, ""},
        {"900", "DI LUAR NERACA", "0", 3, "D"},
    });
    // The same codes exist in another year with a different opening (400 against 1000), so a
    // calculation that ignores the year of the chart gives a visibly different figure.
    akun(db, 2025, {{"110", "KAS", "0", 1, "D"}, {"11001", "KAS BESAR", "400", 2, "D"}});
    auto ju = [&](QDate d, const char *bukti, const char *kode, const char *debet, const char *kredit, int row) {
        tulis(db, {.tanggal = d, .noBukti = bukti, .rowId = row, .kodePerk = kode, .debet = debet, .kredit = kredit});
    };
    // Falls the day before the 2026 opening balances apply. Counting it in a 2026 balance would
    // add 500 to 11001.
    ju(QDate(2025, 12, 31), "A1", "11001", "500", "0", 1);
    ju(QDate(2026, 1, 10), "B1", "11001", "200.1234", "0", 1);
    ju(QDate(2026, 1, 10), "B1", "21001", "0", "200.1234", 2);
    ju(QDate(2026, 1, 20), "B2", "11002", "10", "0", 1);
    ju(QDate(2026, 1, 20), "B2", "11001", "0", "10", 2);
    ju(QDate(2026, 2, 1), "B3", "16001", "0", "25", 1);
    ju(QDate(2026, 2, 1), "B3", "52001", "25", "0", 2);
    ju(QDate(2026, 2, 15), "B4", "21001", "50", "0", 1);
    ju(QDate(2026, 2, 15), "B4", "11001", "0", "50", 2);
    ju(QDate(2026, 3, 31), "B5", "11001", "300.5", "0", 1);
    ju(QDate(2026, 3, 31), "B5", "41001", "0", "300.5", 2);
    // Lies after every date the tests ask for; a missing upper limit would show as 77 too much on
    // 11001.
    ju(QDate(2027, 1, 5), "C1", "11001", "77", "0", 1);
    // A generated line not yet validated: dated '0000-00-00'.
    tulis(db, {.jns = "JK", .noBukti = "S1", .tglValidasi = QDate(2026, 3, 1), .kodePerk = "11001", .debet = "9999"});
}

// "kode=value" for the rows of a query of (kode, value), NULL as "null".
std::string daftar(QSqlDatabase db, const QString &sql, const QVariantList &params = {}) {
    // The text follows the row order of the query, so callers that expect several rows must give
    // an ORDER BY.
    QSqlQuery q = Db::exec(db, sql, params);
    std::string out;
    while (q.next()) {
        if (!out.empty()) out += ' ';
        // NULL is tested before the conversion to money because the tests tell an empty balance
        // from a zero one: 11002=null and 41001=0 stand in the same result.
        out += q.value(0).toString().toStdString() + '=' +
               (q.value(1).isNull() ? std::string("null") : Db::money(q.value(1)).toSql().toStdString());
    }
    return out;
}

// The column name is put into the SQL text, since a bound parameter can stand for a value but not
// for a column.
std::string neracaAwal(QSqlDatabase db, const char *kolom) {
    return daftar(db, QStringLiteral("SELECT kode_perk, %1 FROM neracaawal ORDER BY kode_perk").arg(QLatin1String(kolom)));
}
std::string saldo(QSqlDatabase db, int tahun) {
    return daftar(db, "SELECT kode_perk, saldo FROM mperkiraan WHERE tahun = ? ORDER BY kode_perk", {tahun});
}

}  // namespace

class BalancesTest : public DbFixture {
protected:
    // The tests compare whole tables and row counts, so the work tables are cleared along with the
    // chart and journal before the data goes in.
    void SetUp() override {
        DbFixture::SetUp();
        konfigurasi();
        TestDb::clear({"tjurnal", "mperkiraan", "neracaawal", "bukubesarawal"});
        isiBukuBesar(db());
    }
};

TEST_F(BalancesTest, HitungSaldoFromTheYearsOpeningBalances) {
    BalanceBuilder(db()).HitungSaldo(QDate(2026, 3, 31));
    // 11001 is 1000 + 200.1234 - 10 - 50 + 300.5 = 1440.6234. On the credit side 21001 is 1000 +
    // 200.1234 - 50 = 1150.1234. Groups and classes stay NULL in this column; their sums are in
    // mperkiraan.
    EXPECT_EQ(neracaAwal(db(), "saldo_hariini"),
              "100=null 110=null 11001=1440.6234 11002=10 160=null 16001=125 200=null 210=null 21001=1150.1234 "
              "220=null 300=null 400=null 410=null 41001=300.5 52001=null 900=null");
    // The day itself is left out; an empty opening balance leaves it empty.
    EXPECT_EQ(neracaAwal(db(), "saldo_kemarin"),
              "100=null 110=null 11001=1140.1234 11002=null 160=null 16001=125 200=null 210=null 21001=1150.1234 "
              "220=null 300=null 400=null 410=null 41001=0 52001=null 900=null");
    // Groups sum their sub-accounts, a group without any gets 0, classes sum
    // their groups (a class without groups stays empty).
    EXPECT_EQ(saldo(db(), 2026),
              "100=1575.6234 110=1450.6234 11001=1440.6234 11002=10 160=125 16001=125 200=1150.1234 210=1150.1234 "
              "21001=1150.1234 220=0 300=null 400=300.5 410=300.5 41001=300.5 52001=0 900=0");
    // saldo1 carries the group sums but leaves classes at 0: 110 shows 1450.6234, while 100 shows
    // 0 where mperkiraan has 1575.6234.
    EXPECT_EQ(neracaAwal(db(), "saldo1"),
              "100=0 110=1450.6234 11001=1440.6234 11002=10 160=125 16001=125 200=0 210=1150.1234 21001=1150.1234 "
              "220=0 300=0 400=0 410=300.5 41001=300.5 52001=0 900=0");
    // The other year's chart is left alone.
    EXPECT_EQ(saldo(db(), 2025), "110=0 11001=0");
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM bukubesarawal").toInt(), 16);
}

TEST_F(BalancesTest, PeriodCountsLinesByDateAloneWhateverTheirYear) {
    // The end date comes first, the start second. Starting in December 2025 brings in the 500 of
    // A1 on top of the 2026 opening: 1440.6234 + 500 = 1940.6234.
    BalanceBuilder(db()).HitungSaldoPeriode(QDate(2026, 3, 31), QDate(2025, 12, 1));
    EXPECT_EQ(daftar(db(), "SELECT kode_perk, saldo_hariini FROM neracaawal WHERE kode_perk = '11001'"), "11001=1940.6234");
    // With a 2025 date the 2025 chart is used: opening 400 + 500 = 900, which its group 110
    // repeats.
    BalanceBuilder(db()).HitungSaldo(QDate(2025, 12, 31));
    EXPECT_EQ(saldo(db(), 2025), "110=900 11001=900");
}

TEST_F(BalancesTest, StartAfterEndGivesTheOpeningBalances) {
    // End 1 January, start 1 February. The postings of 10 and 20 January lie between the two dates
    // and would show up if the limits were swapped.
    BalanceBuilder(db()).HitungSaldoPeriode(QDate(2026, 1, 1), QDate(2026, 2, 1));
    EXPECT_EQ(daftar(db(), "SELECT kode_perk, saldo_kemarin FROM neracaawal WHERE neraca = 2 ORDER BY kode_perk"),
              "11001=1000 11002=null 16001=100 21001=1000 41001=0 52001=null");
    // The NULL opening of 11002 comes out as 0 here, but stays NULL in saldo_kemarin above.
    EXPECT_EQ(daftar(db(), "SELECT kode_perk, saldo_hariini FROM neracaawal WHERE neraca = 2 ORDER BY kode_perk"),
              "11001=1000 11002=0 16001=100 21001=1000 41001=0 52001=null");
}

TEST_F(BalancesTest, OneSideOrTheOtherOnTheSameFigures) {
    // Opening 1.000, debits 200, credits 500: 'K' gives 1.300, 'D' 700.
    TestDb::clear({"tjurnal", "mperkiraan"});
    akun(db(), 2026, {{"21005", "SISI K", "1000", 2, "K"}, {"11005", "SISI D", "1000", 2, "D"}});
    // Both accounts get identical postings, so the side alone accounts for the difference in the
    // result.
    for (const char *kode : {"21005", "11005"}) {
        tulis(db(), {.tanggal = QDate(2026, 5, 1), .noBukti = "X", .kodePerk = kode, .debet = "200"});
        tulis(db(), {.tanggal = QDate(2026, 5, 2), .noBukti = "Y", .kodePerk = kode, .kredit = "500"});
    }
    BalanceBuilder(db()).HitungSaldo(QDate(2026, 5, 31));
    EXPECT_EQ(saldo(db(), 2026), "11005=700 21005=1300");
}

TEST_F(BalancesTest, IsiNeracaAwalLeavesOutLevelThreeAndClass100) {
    // Fills both work tables first; otherwise the zero counts after emptying would prove nothing,
    // as SetUp already leaves them empty.
    BalanceBuilder(db()).HitungSaldo(QDate(2026, 3, 31));
    BalanceBuilder(db()).KosongkanNeracaAwal();
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM neracaawal").toInt(), 0);
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM bukubesarawal").toInt(), 0);
    BalanceBuilder(db()).IsiNeracaAwal(2026);
    EXPECT_EQ(neracaAwal(db(), "saldo_hariini"),
              "110=null 11001=null 11002=null 160=null 16001=null 200=null 210=null 21001=null 220=null 300=null "
              "400=null 410=null 41001=null 52001=null");
    // 100 and 900 would appear in the joined text if they had been copied, so the single code 110
    // shows that both were left out.
    EXPECT_EQ(Db::scalar(db(), "SELECT GROUP_CONCAT(kode_perk ORDER BY kode_perk) FROM bukubesarawal"
                               " WHERE kode_perk IN ('100', '900', '110')").toString(), "110");
    EXPECT_EQ(Db::scalar(db(), "SELECT CONCAT(nama_perk, '/', neraca, '/', dk) FROM bukubesarawal"
                               " WHERE kode_perk = '16001'").toString(), "AKUMULASI PENYUSUTAN INVENTARIS/2/K");
}

TEST_F(BalancesTest, LedgerBookOpeningBalanceBeforeTheDate) {
    // bukubesarawal is empty after SetUp, so its account rows are put in before the balances are
    // calculated.
    BalanceBuilder(db()).IsiNeracaAwal(2026);
    BalanceBuilder(db()).HitungSaldoBukuBesar(QDate(2026, 2, 15));
    // The postings of 15 February itself are not counted: 11001 is 1000 + 200.1234 - 10, without
    // the 50 of B4. 11002 stays NULL despite its 10 in January, because its opening is NULL.
    EXPECT_EQ(daftar(db(), "SELECT kode_perk, saldo_kemarin FROM bukubesarawal ORDER BY kode_perk"),
              "110=0 11001=1190.1234 11002=null 160=0 16001=125 200=0 210=0 21001=1200.1234 220=0 300=0 400=0 "
              "410=0 41001=0 52001=null");
}

TEST_F(BalancesTest, TwoWorkstationsFillingAtOnceBothComeOutRight) {
    // Two connections build balances of different dates over and over and
    // read them back under the work-table lock; neither sees the other's rows.
    std::atomic<int> salah{0}, jalan{0};
    // Runs on its own thread and opens its own connection there, since a Qt database connection
    // may be used only from the thread that created it. The expected figures come in as text, one
    // for an account and one for a class.
    auto kerja = [&](QString nama, QDate tanggal, QString kas, QString kelas) {
        {
            // The inner block ends the life of this handle before removeDatabase, which needs the
            // connection to be out of use.
            QSqlDatabase c = TestDb::connection(nama);
            for (int i = 0; i < 15; ++i) {
                try {
                    // Held across filling, pause and both reads. Taken for the filling alone, it
                    // would let the other thread replace the rows before they are read back.
                    LedgerWorkLock lock(c);
                    BalanceBuilder(c).HitungSaldo(tanggal);
                    // Keeps the filled tables standing for a moment, giving the other thread more
                    // chance to interfere if the lock did not hold.
                    QThread::msleep(2);
                    QString a = Db::money(Db::scalar(c, "SELECT saldo_hariini FROM neracaawal WHERE kode_perk = '11001'"))
                                    .toSql();
                    QString b = Db::money(Db::scalar(c, "SELECT saldo FROM mperkiraan WHERE tahun = 2026 AND kode_perk = '100'"))
                                    .toSql();
                    if (a != kas || b != kelas) {
                        ++salah;
                        ADD_FAILURE() << nama.toStdString() << ": " << a.toStdString() << " " << b.toStdString();
                    }
                    // Counts rounds that ran to the end, right or wrong; a round that throws is
                    // missing from the total of 30.
                    ++jalan;
                } catch (const DbError &e) {
                    ++salah;
                    ADD_FAILURE() << nama.toStdString() << ": " << e.message().toStdString();
                }
            }
            c.close();
        }
        QSqlDatabase::removeDatabase(nama);
    };
    std::thread t1(kerja, QStringLiteral("ws1"), QDate(2026, 3, 31), QStringLiteral("1440.6234"),
                   QStringLiteral("1575.6234"));
    // At 31 January: 11001 is 1000 + 200.1234 - 10 = 1190.1234. Class 100 adds the 10 of 11002 and
    // the 100 of 16001, giving 1300.1234.
    std::thread t2(kerja, QStringLiteral("ws2"), QDate(2026, 1, 31), QStringLiteral("1190.1234"),
                   QStringLiteral("1300.1234"));
    t1.join();
    t2.join();
    EXPECT_EQ(jalan.load(), 30);
    EXPECT_EQ(salah.load(), 0);
}

TEST_F(BalancesTest, WorkLockRefusesWhileAnotherWorkstationHoldsIt) {
    QSqlDatabase lain = TestDb::connection("lain");
    LedgerWorkLock dipegang(lain);
    try {
        LedgerWorkLock tunggu(db(), 1);
        // Reached only if the constructor returns, meaning that a second connection got the lock
        // while the first still held it.
        ADD_FAILURE() << "lock taken twice";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), LedgerWorkLock::pesanSibuk());
    }
    // Given up explicitly, since the object itself lives until the end of the test and the next
    // line needs the lock to be free.
    dipegang.release();
    LedgerWorkLock sekarang(db(), 1);
    LedgerWorkLock lagi(db(), 1);   // the same connection may take it again
}
