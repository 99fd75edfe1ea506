// The journal writer's run of many vouchers (the month-end closing): each
// voucher numbers its lines from 1 and carries its own number, code and
// account; a flush of thousands of lines goes in several statements and,
// from a few dozen lines on, reads the account names once, with the same
// result as a name copied line by line (empty for an account the chart of
// the year lacks).
#include <QSqlQuery>
#include "ledger/JournalWriter.h"
#include "ledger/LedgerTestData.h"
#include "support/AppFixture.h"

using namespace LedgerTestData;

class JournalBatchTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        konfigurasi();
        TestDb::clear({"tjurnal", "mperkiraan"});
        akun(db(), 2026, {{"51001", "BEBAN BUNGA", "0", 2, "D"}, {"21101", "TABUNGAN ANGGOTA", "0", 2, "K"}});
        akun(db(), 2025, {{"51001", "BEBAN LAMA", "0", 2, "D"}});
        loginAs("kasir", "Kasir Satu", false, QDate(2026, 12, 1));
    }

    // n vouchers of two lines (the second to an account not in the chart
    // for every tenth), flushed at once; the lines as text by voucher.
    QStringList tulis(int n) {
        TestDb::clear({"tjurnal"});
        Db::Transaction t(db());
        JournalWriter w(db(), QString(), QDate(2026, 11, 30), QString(), JournalWriter::Rekening::Tabungan, QString(),
                        2026, "Kasir Satu");
        for (int i = 0; i < n; ++i) {
            const QString norek = QStringLiteral("0101.%1").arg(i, 5, 10, QLatin1Char('0'));
            w.voucher("SB1126" + norek.right(5), i % 2 ? "06" : "07", norek);
            w.setKeterangan("Bunga tabungan Tabungan " + norek);
            EXPECT_EQ(w.add("51001", Currency::fromUnits(i + 1), {}), 1);
            EXPECT_EQ(w.add(i % 10 ? "21101" : "29999", {}, Currency::fromUnits(i + 1)), 2);
        }
        w.flush();
        EXPECT_EQ(w.pending(), 0);
        t.commit();
        QStringList l;
        QSqlQuery q = Db::exec(db(), "SELECT No_bukti, Row_id, Kode_perk, Nama_perk, Debet, Kredit, Sandi_Trans_Id,"
                                     " Norek_Simp, Keterangan, Tahun FROM tjurnal ORDER BY No_bukti, Row_id");
        while (q.next()) {
            QStringList f;
            for (int c = 0; c < 10; ++c) f << q.value(c).toString();
            l << f.join('|');
        }
        return l;
    }
};

TEST_F(JournalBatchTest, ManyVouchersInOneFlush) {
    const QStringList few = tulis(3);   // names copied line by line
    ASSERT_EQ(few.size(), 6);
    EXPECT_EQ(few[0], "SB112600000|1|51001|BEBAN BUNGA|1.0000|0.0000|07|0101.00000|Bunga tabungan Tabungan 0101.00000|2026");
    EXPECT_EQ(few[1], "SB112600000|2|29999||0.0000|1.0000|07|0101.00000|Bunga tabungan Tabungan 0101.00000|2026");
    EXPECT_EQ(few[3], "SB112600001|2|21101|TABUNGAN ANGGOTA|0.0000|2.0000|06|0101.00001|Bunga tabungan Tabungan 0101.00001|2026");
    // 2,600 lines: names read first, two statements.
    const QStringList many = tulis(1300);
    ASSERT_EQ(many.size(), 2600);
    EXPECT_EQ(many.mid(0, 6), few);
    EXPECT_EQ(many[2599],
              "SB112601299|2|21101|TABUNGAN ANGGOTA|0.0000|1300.0000|06|0101.01299|Bunga tabungan Tabungan 0101.01299|2026");
    EXPECT_EQ(many[2400], "SB112601200|1|51001|BEBAN BUNGA|1201.0000|0.0000|07|0101.01200|Bunga tabungan Tabungan 0101.01200|2026");
    EXPECT_EQ(many[2401], "SB112601200|2|29999||0.0000|1201.0000|07|0101.01200|Bunga tabungan Tabungan 0101.01200|2026");
}
