// The shared journal writer and the posting lock of the three businesses.
#include "ledger/JournalWriter.h"
#include "ledger/PostingLock.h"
#include "ledger/LedgerTestData.h"
#include "support/DbFixture.h"

using namespace LedgerTestData;

// Each test starts from an empty journal and a chart that holds account 11001 twice: KAS BESAR for
// 2026 and KAS LAMA for 2025. A name lookup that ignored the year could bring back the wrong one.
class JournalTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        konfigurasi();
        sandi();
        // Several tests read or count the whole of tjurnal without a WHERE, so rows left by an
        // earlier test would change their results.
        TestDb::clear({"tjurnal", "mperkiraan"});
        akun(db(), 2026, {{"11001", "KAS BESAR", "0", 2, "D"}, {"21001", "TABUNGAN ANGGOTA", "0", 2, "K"}});
        akun(db(), 2025, {{"11001", "KAS LAMA", "0", 2, "D"}});
    }
};

TEST_F(JournalTest, WritesGeneratedLinesInTableFormat) {
    {
        Db::Transaction t(db());
        JournalWriter w(db(), "S0001215032026", QDate(2026, 3, 14), "01", JournalWriter::Rekening::Tabungan,
                        "010.00012", 2026, "Kasir Satu");
        w.setKeterangan(JournalWriter::keterangan("SETORAN TUNAI", "Tabungan", "010.00012", "Siti Aminah"));
        // line() returns the row number it used. The writer counts on from the last number,
        // explicit ones included: 1, 2, then 4 as given, then 5. Number 3 stays unused.
        EXPECT_EQ(w.line("11001", rp("150000.5"), {}), 1);
        EXPECT_EQ(w.line("21001", {}, rp("150000.5")), 2);
        EXPECT_EQ(w.line("99999", {}, {}, 4), 4);   // an explicit number; an account the chart lacks
        EXPECT_EQ(w.line("11001", {}, {}), 5);
        t.commit();
    }
    // The checks below read these columns by position, so a column added in the middle shifts
    // every index after it. Tanggal is cast to text because a zero date would not come back as a
    // valid QDate.
    QSqlQuery q = Db::exec(db(), "SELECT Jns_Jurnal, CAST(Tanggal AS CHAR), No_bukti, Row_id, Tgl_validasi, Tahun, Keterangan,"
                                 " Kode_perk, Nama_perk, Debet, Kredit, Pst, User, Sandi_Trans_Id, Norek_Simp,"
                                 " Norek_Pinj, Norek_Dep, Status_Val, Status_Replikasi, Status_AB,"
                                 " TIMESTAMPDIFF(SECOND, Tgl_Edit, NOW()) FROM tjurnal ORDER BY Row_id");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "JK");
    // A generated line has no Tanggal yet. The date given to the writer goes into Tgl_validasi,
    // and Tanggal stays zero until the voucher is validated.
    EXPECT_EQ(q.value(1).toString(), "0000-00-00");
    EXPECT_EQ(q.value(2).toString(), "S0001215032026");
    EXPECT_EQ(q.value(4).toDate(), QDate(2026, 3, 14));
    EXPECT_EQ(q.value(5).toInt(), 2026);
    EXPECT_EQ(q.value(6).toString(), "Setoran tunai Tabungan 010.00012 a.n Siti Aminah");
    EXPECT_EQ(q.value(7).toString(), "11001");
    EXPECT_EQ(q.value(8).toString(), "KAS BESAR");   // the working year's name, not 2025's
    EXPECT_EQ(Db::money(q.value(9)).toSql(), "150000.5");
    EXPECT_TRUE(Db::money(q.value(10)).isZero());
    EXPECT_EQ(q.value(11).toInt(), 0);
    EXPECT_EQ(q.value(12).toString(), "Kasir Satu");
    EXPECT_EQ(q.value(13).toString(), "01");
    EXPECT_EQ(q.value(14).toString(), "010.00012");
    EXPECT_EQ(q.value(15).toString(), "");
    EXPECT_EQ(q.value(16).toString(), "");
    EXPECT_EQ(q.value(17).toString(), "0");
    EXPECT_EQ(q.value(18).toString(), "0");
    EXPECT_EQ(q.value(19).toString(), "0");
    // Tgl_Edit takes the moment of writing. The age is worked out by the database server from its
    // own NOW(), with a minute's allowance for a slow run.
    EXPECT_LE(q.value(20).toInt(), 60);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(3).toInt(), 2);
    EXPECT_EQ(q.value(8).toString(), "TABUNGAN ANGGOTA");
    EXPECT_EQ(Db::money(q.value(10)).toSql(), "150000.5");
    // The third row has number 4, not 3. An account missing from the chart still gets its line,
    // with an empty name instead of an error.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(3).toInt(), 4);
    EXPECT_EQ(q.value(8).toString(), "");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(3).toInt(), 5);
}

// Lines queued with add() go out in one statement on flush(), written as
// line() writes them: numbering, the description of the moment, the chart's
// names.
TEST_F(JournalTest, QueuedLinesAreWrittenTogetherAsLineWritesThem) {
    {
        Db::Transaction t(db());
        JournalWriter w(db(), "S0001215032026", QDate(2026, 3, 14), "01", JournalWriter::Rekening::Tabungan,
                        "010.00012", 2026, "Kasir Satu");
        w.setKeterangan("Pertama");
        EXPECT_EQ(w.add("11001", rp("10.25"), {}), 1);
        // Each queued line keeps the description that was set when add() was called. The first
        // stays "Pertama" although the text changes before the flush; the later ones get these 100
        // characters cut to 90.
        w.setKeterangan(QString(100, 'x'));
        EXPECT_EQ(w.add("21001", {}, rp("10.25")), 2);
        EXPECT_EQ(w.add("99999", {}, {}, 5), 5);
        EXPECT_EQ(w.pending(), 3);
        EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM tjurnal").toInt(), 0);   // nothing sent yet
        w.flush();
        EXPECT_EQ(w.pending(), 0);
        w.flush();   // nothing queued: nothing sent
        // Queued and direct lines share one counter, and flush() does not reset it: after the
        // explicit 5 comes 6.
        EXPECT_EQ(w.line("11001", {}, {}), 6);
        t.commit();
    }
    QSqlQuery q = Db::exec(db(), "SELECT Row_id, Keterangan, Kode_perk, Nama_perk, Debet, Kredit, Norek_Simp, User"
                                 " FROM tjurnal ORDER BY Row_id");
    QStringList rows;
    // Each row becomes one string, so a failed comparison shows the whole line. The amounts go
    // through Db::money() and toSql(), which drops trailing zeros and gives 10.25 and 0 whatever
    // the scale of the column.
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            Db::money(q.value(4)).toSql(), Db::money(q.value(5)).toSql(), q.value(6).toString(),
                            q.value(7).toString()}
                    .join('|');
    const QString x90(90, 'x');
    EXPECT_EQ(rows, QStringList({"1|Pertama|11001|KAS BESAR|10.25|0|010.00012|Kasir Satu",
                                 "2|" + x90 + "|21001|TABUNGAN ANGGOTA|0|10.25|010.00012|Kasir Satu",
                                 "5|" + x90 + "|99999||0|0|010.00012|Kasir Satu",
                                 "6|" + x90 + "|11001|KAS BESAR|0|0|010.00012|Kasir Satu"}));
}

TEST_F(JournalTest, AccountNumberGoesIntoTheColumnOfItsBusiness) {
    // Pairs each business with the one column that must receive its account number.
    struct { JournalWriter::Rekening r; const char *col; } cases[] = {
        {JournalWriter::Rekening::Tabungan, "Norek_Simp"},
        {JournalWriter::Rekening::SimpBerjangka, "Norek_Dep"},
        {JournalWriter::Rekening::Pinjaman, "Norek_Pinj"},
    };
    int n = 0;
    for (auto &c : cases) {
        // The lines of all three cases stay in the table, so each case needs its own voucher
        // number, B1 to B3, for the query to find its row.
        QString bukti = QStringLiteral("B%1").arg(++n);
        JournalWriter w(db(), bukti, QDate(2026, 3, 1), "20", c.r, "0101.00012", 2026, "Kasir Satu");
        w.line("11001", rp("1"), {});
        // A column name cannot be a bound parameter, so it is put into the text from the fixed
        // list above. The three columns are joined so that one count shows the number is in no
        // other column; a NULL in any of them would make the whole CONCAT NULL and the count 0.
        QString sql = QStringLiteral("SELECT CONCAT(Norek_Simp, '|', Norek_Dep, '|', Norek_Pinj), %1 FROM tjurnal"
                                     " WHERE No_bukti = ?").arg(QLatin1String(c.col));
        QSqlQuery q = Db::exec(db(), sql, {bukti});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(1).toString(), "0101.00012") << c.col;
        EXPECT_EQ(q.value(0).toString().count("0101.00012"), 1) << c.col;
    }
}

TEST_F(JournalTest, DescriptionIsCutToTheColumnWidth) {
    QString nama = QString(80, 'A');
    QString k = JournalWriter::keterangan("ANGSURAN PINJAMAN", "Pinjaman", "0101.00012", nama);
    // keterangan() itself does not shorten. The text has 42 characters before the name and 80 in
    // it, 122 in all; if it were 90 or less, the check of the cut would prove nothing.
    ASSERT_GT(k.size(), 90);
    JournalWriter w(db(), "P1", QDate(2026, 3, 1), "31", JournalWriter::Rekening::Pinjaman, "0101.00012", 2026,
                    "Kasir Satu");
    w.setKeterangan(k);
    w.line("11001", rp("10"), {});
    EXPECT_EQ(Db::scalar(db(), "SELECT Keterangan FROM tjurnal WHERE No_bukti = 'P1'").toString(), k.left(90));
    // The business word may be left out (the interest payout of time deposits).
    EXPECT_EQ(JournalWriter::keterangan("BUNGA DEPOSITO", "", "0201.00001", "Ani"), "Bunga deposito 0201.00001 a.n Ani");
}

TEST_F(JournalTest, ManualLinesKeepTheirVoucherDate) {
    // The debit is left at its default and no year is given; the row is still expected to carry
    // 2026, the year of the voucher date.
    JournalWriter::ManualLine l;
    l.tanggal = QDate(2026, 2, 27);
    l.noBukti = "JU-001";
    l.rowId = 1;
    l.keterangan = "Pembelian ATK";
    l.kodePerk = "11001";
    l.namaPerk = "KAS BESAR";
    l.kredit = rp("250000");
    l.user = "Kasir Satu";
    JournalWriter::insertManual(db(), l);
    // The comparison with CURDATE() runs on the server and comes back as 1 or 0. It shows that the
    // validation date is the day of entry, while Tanggal keeps 27 February.
    QSqlQuery q = Db::exec(db(), "SELECT Jns_Jurnal, Tanggal, Tahun, Tgl_validasi = CURDATE(), Status_Val, User, Pst"
                                 " FROM tjurnal");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "JU");
    EXPECT_EQ(q.value(1).toDate(), QDate(2026, 2, 27));
    EXPECT_EQ(q.value(2).toInt(), 2026);
    EXPECT_EQ(q.value(3).toInt(), 1);
    EXPECT_EQ(q.value(4).toString(), "0");
    EXPECT_EQ(q.value(5).toString(), "Kasir Satu");
    EXPECT_EQ(q.value(6).toInt(), 0);
}

TEST_F(JournalTest, PostingLockMessage) {
    // The period is the month and year only, with the Indonesian short month name: 5 December 2026
    // gives "Des 2026".
    EXPECT_EQ(PostingLock::pesan("010.00012", QDate(2026, 12, 5)),
              "Simpan data untuk nomor rekening : '010.00012' periode transaksi : Des 2026, tidak dapat dilanjutkan "
              "karena data sudah di posting ..!");
}

TEST_F(JournalTest, SavingsAreLockedInTheMonthOfAPostedClosing) {
    // The March closing of the account is posted; a closing code without a
    // print order and an unposted April closing lock nothing.
    tulis(db(), {.jns = "JK", .tanggal = QDate(2026, 3, 31), .noBukti = "SB0326", .tglValidasi = QDate(2026, 3, 31),
                 .kodePerk = "51001", .debet = "10", .pst = 1, .statusVal = "1", .sandi = "10", .norekSimp = "010.00012"});
    tulis(db(), {.jns = "JK", .tanggal = QDate(2026, 5, 31), .noBukti = "SX0526", .tglValidasi = QDate(2026, 5, 31),
                 .kodePerk = "51001", .debet = "10", .pst = 1, .statusVal = "1", .sandi = "12", .norekSimp = "010.00012"});
    tulis(db(), {.jns = "JK", .noBukti = "SB0426", .tglValidasi = QDate(2026, 4, 30), .kodePerk = "51001",
                 .debet = "10", .sandi = "10", .norekSimp = "010.00012"});
    // An ordinary posted deposit, code 01, does not lock its month either: 10 June stays open
    // below.
    tulis(db(), {.jns = "JK", .tanggal = QDate(2026, 6, 3), .noBukti = "S1", .tglValidasi = QDate(2026, 6, 3),
                 .kodePerk = "11001", .debet = "10", .pst = 1, .statusVal = "1", .sandi = "01", .norekSimp = "010.00012"});
    // The dates sit on both sides of the month's limits: 1 and 31 March are locked, 28 February
    // and 1 April are not. March 2025 shows that the year counts, and 010.00013 that the lock
    // belongs to one account.
    struct { const char *norek; QDate d; bool locked; } cases[] = {
        {"010.00012", QDate(2026, 3, 1), true},   {"010.00012", QDate(2026, 3, 31), true},
        {"010.00012", QDate(2026, 4, 1), false},  {"010.00012", QDate(2026, 2, 28), false},
        {"010.00012", QDate(2026, 5, 10), false}, {"010.00012", QDate(2026, 6, 10), false},
        {"010.00013", QDate(2026, 3, 10), false}, {"010.00012", QDate(2025, 3, 10), false},
    };
    for (auto &c : cases) {
        QString m = PostingLock::tabungan(db(), c.norek, c.d);
        EXPECT_EQ(!m.isEmpty(), c.locked) << c.norek << " " << c.d.toString().toStdString();
        if (c.locked) {
            // The message is built from the date asked about, not from the date of the closing
            // line.
            EXPECT_EQ(m, PostingLock::pesan(c.norek, c.d));
        }
    }
}

TEST_F(JournalTest, DepositsAreLockedInTheMonthOfAPostedInterestBooking) {
    // Both rows are posted and differ in their code: 21 in July locks, 20 in August does not.
    tulis(db(), {.jns = "JK", .tanggal = QDate(2026, 7, 20), .noBukti = "DB07260100001",
                 .tglValidasi = QDate(2026, 7, 20), .kodePerk = "51002", .debet = "10", .pst = 1, .statusVal = "1",
                 .sandi = "21", .norekDep = "0201.00001"});
    tulis(db(), {.jns = "JK", .tanggal = QDate(2026, 8, 2), .noBukti = "DY08260100001",
                 .tglValidasi = QDate(2026, 8, 2), .kodePerk = "21002", .kredit = "10", .pst = 1, .statusVal = "1",
                 .sandi = "20", .norekDep = "0201.00001"});
    // The booking is dated 20 July, yet the lock covers the whole month, including the days before
    // it.
    EXPECT_FALSE(PostingLock::simpBerjangka(db(), "0201.00001", QDate(2026, 7, 1)).isEmpty());
    EXPECT_FALSE(PostingLock::simpBerjangka(db(), "0201.00001", QDate(2026, 7, 31)).isEmpty());
    EXPECT_TRUE(PostingLock::simpBerjangka(db(), "0201.00001", QDate(2026, 8, 1)).isEmpty());
    EXPECT_TRUE(PostingLock::simpBerjangka(db(), "0201.00001", QDate(2026, 8, 20)).isEmpty());   // placement code
    EXPECT_TRUE(PostingLock::simpBerjangka(db(), "0201.00002", QDate(2026, 7, 20)).isEmpty());
}

TEST_F(JournalTest, LoansAreLockedOnTheDayOfAPostedLineWithTheSameCode) {
    tulis(db(), {.jns = "JK", .tanggal = QDate(2026, 9, 10), .noBukti = "P001100926", .tglValidasi = QDate(2026, 9, 10),
                 .kodePerk = "11001", .debet = "10", .pst = 1, .statusVal = "1", .sandi = "31",
                 .norekPinj = "0301.00007"});
    // The same loan and code one day later, but without Tanggal, validation or posting mark; it
    // must not lock 11 September.
    tulis(db(), {.jns = "JK", .noBukti = "P001110926", .tglValidasi = QDate(2026, 9, 11), .kodePerk = "11001",
                 .debet = "10", .sandi = "31", .norekPinj = "0301.00007"});
    // For loans the code is part of the question, and the lock holds for a single day, not for the
    // month as with savings and deposits.
    EXPECT_EQ(PostingLock::pinjaman(db(), "0301.00007", "31", QDate(2026, 9, 10)),
              PostingLock::pesan("0301.00007", QDate(2026, 9, 10)));
    EXPECT_TRUE(PostingLock::pinjaman(db(), "0301.00007", "31", QDate(2026, 9, 11)).isEmpty());   // not posted
    EXPECT_TRUE(PostingLock::pinjaman(db(), "0301.00007", "31", QDate(2026, 9, 12)).isEmpty());   // next day
    EXPECT_TRUE(PostingLock::pinjaman(db(), "0301.00007", "30", QDate(2026, 9, 10)).isEmpty());   // other code
    EXPECT_TRUE(PostingLock::pinjaman(db(), "0301.00008", "31", QDate(2026, 9, 10)).isEmpty());
}

TEST_F(JournalTest, LinesWrittenInARolledBackSaveAreGone) {
    {
        // The transaction ends with the block. Leaving it without commit() rolls back, and the
        // line that line() had already sent goes with it.
        Db::Transaction t(db());
        JournalWriter w(db(), "S9", QDate(2026, 3, 1), "01", JournalWriter::Rekening::Tabungan, "010.00001", 2026,
                        "Kasir Satu");
        w.line("11001", rp("5"), {});
        // no commit: the save failed later
    }
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM tjurnal").toInt(), 0);
}
