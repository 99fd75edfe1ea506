// The month-end closing of savings. Pins: interest on daily balances to the
// last 1/10000 (a half at the fourth decimal to the even neighbour), the fee
// and the tax rows, a rerun that may rewrite only an account's last rows,
// the date rules that kept a month from being skipped, the posting lock, and
// a run that fails half way leaving nothing behind (one transaction).
#include <QSqlQuery>
#include <atomic>
#include <random>
#include "platform/DatePicker.h"
#include "savings/TabunganFixture.h"
#include "platform/Screenshot.h"
#include <QApplication>
#include "savings/TFProsesTutupBuku.h"
#include "savings/TutupBukuTabungan.h"
#include "support/Workstations.h"
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// The month most tests close. SetUp stores 31 October as the last closing, which makes this the
// next one due.
const QDate kNov(2026, 11, 30);

// One movement of an account. The amounts are decimal strings, with "0" for the side not used; the
// year is 2026 in rekening(), so only day and month are given.
struct Gerak {
    int hari;            // day of November (or of the month given)
    const char *setor;
    const char *tarik;
    int bulan = 11;
};

}  // namespace

// Fixture for the closing run. SetUp fixes the product, the closing codes and the last closing
// date; rekening() writes accounts straight into the tables, minta() builds a request, tutup()
// checks and runs it, and barisTutup() reads back the rows it wrote. Since the accounts bypass the
// entry rules, a test can set up balances and dates freely, but it must give the movements in date
// order.
class TutupBukuTest : public TabunganFixture {
protected:
    void SetUp() override {
        TabunganFixture::SetUp();
        // The stored date decides which months may be closed, so each test starts from October as
        // the last one. The two ledger accounts give the interest and tax lines their names.
        // Urutan_ctk_buku assigns the roles by order: 06 first as interest, 07 second as fee, 08
        // third as tax.
        TestDb::runSql("UPDATE mkonfigurasi SET TglProsesTtpBuku = '2026-10-31' WHERE idKonfigurasi = 1;"
                       "INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, sub_perk, dk) VALUES"
                       " (2026, '51001', 'BEBAN BUNGA TABUNGAN', 'True', 'D'),"
                       " (2026, '22002', 'PAJAK BUNGA', 'True', 'K');"
                       // The seed's product and closing codes, which some tests change.
                       "UPDATE tm_produk SET adm = 1000, saldo_kena_pajak = 240000, pajak = 20 WHERE produk_id = '01';"
                       "UPDATE tm_sandi_trans SET Urutan_ctk_buku = CASE sandi_trans_id WHEN '06' THEN '1'"
                       " WHEN '07' THEN '2' ELSE '3' END WHERE sandi_trans_id IN ('06', '07', '08');");
    }

    // An account written directly: opening balance, rate, opening date and
    // its movements (deposits "01", withdrawals "02") with running balances.
    QString rekening(const char *anggota, const char *saldoAwal, const char *bunga, const std::vector<Gerak> &g,
                     const QDate &buka = QDate(2026, 1, 5)) {
        const QString norek = QStringLiteral("0101.") + QString::fromLatin1(anggota);
        // saldo_akhir starts at the opening balance, which is already right for an account without
        // movements; the update after the loop corrects it for the others.
        Db::exec(db(),
                 "INSERT INTO ts_simp_m (norek_simp, produk_id, anggota_id, tgl_buka, saldo_awal, bunga, saldo_akhir)"
                 " VALUES (?, '01', ?, ?, ?, ?, ?)",
                 {norek, QString::fromLatin1(anggota), Db::dateTime(QDateTime(buka, QTime(8, 0))), saldoAwal, bunga,
                  saldoAwal});
        Currency saldo = rp(saldoAwal);
        int det = 0;
        for (const Gerak &x : g) {
            // Each movement stores the balance after it, and the closing reads these balances. A
            // list out of date order would therefore give balances that do not fit their days.
            saldo = saldo + rp(x.setor) - rp(x.tarik);
            // det_id counts from 1 per account, so the closing rows continue after the last
            // movement. The code follows from the deposit side: a zero deposit is written as
            // withdrawal "02", even when both sides are zero.
            Db::exec(db(),
                     "INSERT INTO ts_simp_d (norek_simp, det_id, tgl_trans, tgl_edit, no_nota, setor, tarik, saldo,"
                     " sandi_trans_id, staff_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'kasir')",
                     {norek, ++det, Db::dateTime(QDateTime(QDate(2026, x.bulan, x.hari), QTime(10, 0))),
                      Db::dateTime(QDateTime(QDate(2026, x.bulan, x.hari), QTime(10, 0))),
                      QStringLiteral("N%1").arg(det), x.setor, x.tarik, Db::money(saldo),
                      rp(x.setor).isZero() ? "02" : "01"});
        }
        Db::exec(db(), "UPDATE ts_simp_m SET saldo_akhir = ? WHERE norek_simp = ?", {Db::money(saldo), norek});
        return norek;
    }

    // The default range takes in each account with the prefix 0101, as the numbers after the dot
    // have five digits.
    PermintaanTutupBuku minta(const QDate &tanggal = kNov, const char *dari = "0101.00000",
                              const char *sampai = "0101.99999") {
        PermintaanTutupBuku r;
        r.tanggal = tanggal;
        r.norekDari = QString::fromLatin1(dari);
        r.norekSampai = QString::fromLatin1(sampai);
        // The working date must not lie before the closing date. This one suits November; a test
        // closing December has to move it.
        r.tglKerja = QDate(2026, 12, 21);
        r.produkId = QStringLiteral("01");
        r.userId = QStringLiteral("kasir");
        r.userName = QStringLiteral("Kasir Satu");
        // The start time of the run, which ends up as tgl_edit in the rows and in the account.
        r.mulai = QDateTime(QDate(2026, 12, 1), QTime(7, 0));
        return r;
    }

    // For runs expected to succeed. A refusal, whether from periksa() or from the run itself, is
    // recorded as a failure with its message and an empty result comes back. Tests that expect a
    // refusal call periksa() or HitungTabungan() directly.
    HasilTutupBuku tutup(const PermintaanTutupBuku &r) {
        TutupBukuTabungan t(db());
        if (auto p = t.periksa(r)) {
            ADD_FAILURE() << "refused: " << p->message.toStdString();
            return {};
        }
        auto h = t.HitungTabungan(r);
        // HitungTabungan() returns either a result or a refusal, so the refusal is looked for
        // before std::get, which would throw on the wrong alternative.
        if (auto *p = std::get_if<PenolakanTutupBuku>(&h)) {
            ADD_FAILURE() << "refused: " << p->message.toStdString();
            return {};
        }
        return std::get<HasilTutupBuku>(h);
    }
    HasilTutupBuku tutup() { return tutup(minta()); }

    // The closing rows of an account as "code:setor:tarik:saldo", by det_id.
    QStringList barisTutup(const QString &norek) {
        // toSql() writes amounts without a thousands separator or needless decimals, so a row
        // reads like "06:2465:0:1002465": code, deposit, withdrawal, balance.
        QStringList l;
        QSqlQuery q = Db::exec(db(),
                               "SELECT sandi_trans_id, setor, tarik, saldo FROM ts_simp_d WHERE norek_simp = ?"
                               " AND sandi_trans_id IN ('06', '07', '08') ORDER BY det_id",
                               {norek});
        while (q.next())
            l << QStringList{q.value(0).toString(), Db::money(q.value(1)).toSql(), Db::money(q.value(2)).toSql(),
                             Db::money(q.value(3)).toSql()}
                     .join(':');
        return l;
    }
};

// The Part's figures and the edge cases around them, one account each.
TEST_F(TutupBukuTest, FiguresOfTheMonth) {
    // One account and the product terms it is closed under. An empty baris means that the account
    // must be left out of the run.
    struct Kasus {
        const char *nama;
        const char *bunga;
        const char *saldoAwal;
        std::vector<Gerak> gerak;
        QDate buka;
        const char *skp, *pajak;   // product threshold and tax rate
        QStringList baris;
    };
    const QDate lama(2026, 1, 5);
    // Interest is balance x rate x days / 36500, cut to whole units at the end. With a deposit on
    // the 11th, 10 days at 1,000,000 give 821.9178 and 20 days at 2,000,000 give 3287.6712,
    // together 4109.589, so 4109. With two movements on the 11th the balance between them lasts 0
    // days: 821.9178 plus 20 days at 1,500,000 (2465.7534) makes 3287.
    const std::vector<Kasus> kasus = {
        {"no movements, 30 days at 1,000,000", "3", "1000000", {}, lama, "240000", "20",
         {"06:2465:0:1002465", "07:0:1000:1001465"}},
        {"a deposit on the 11th", "3", "1000000", {{11, "1000000", "0"}}, lama, "240000", "20",
         {"06:4109:0:2004109", "07:0:1000:2003109"}},
        {"two movements on one day", "3", "1000000", {{11, "1000000", "0"}, {11, "0", "500000"}}, lama, "240000", "20",
         {"06:3287:0:1503287", "07:0:1000:1502287"}},
        {"interest 60,000 above 50,000 at 10%", "3.65", "20000000", {}, lama, "50000", "10",
         {"06:60000:0:20060000", "07:0:1000:20059000", "08:0:1000:20058000"}},
        {"interest of exactly 50,000: no tax", "3.65", "0", {{26, "100000000", "0"}}, lama, "50000", "10",
         {"06:50000:0:100050000", "07:0:1000:100049000"}},
        {"tax rate 0: no tax", "3.65", "20000000", {}, lama, "50000", "0",
         {"06:60000:0:20060000", "07:0:1000:20059000"}},
        {"the fee takes the balance below zero", "3", "500", {}, lama, "240000", "20",
         {"06:1:0:501", "07:0:1000:-499"}},
        {"opened within the month earns from the 1st", "3", "1000000", {}, QDate(2026, 11, 15), "240000", "20",
         {"06:2465:0:1002465", "07:0:1000:1001465"}},
        {"opened after the month's end is left out", "3", "1000000", {}, QDate(2026, 12, 2), "240000", "20", {}},
        // 1 day at 12,344.5 is 1.23445: 1.2344 (to even); then 28.0000 and
        // 0.7655 make 29.9999, where a half rounded up would give 30.
        {"a half at the fourth decimal", "3.65", "12344.5", {{2, "0", "2344.5"}, {30, "0", "2345"}}, lama, "240000",
         "20", {"06:29:0:7684", "07:0:1000:6684"}},
    };
    for (const Kasus &k : kasus) {
        SCOPED_TRACE(k.nama);
        TestDb::clear({"ts_simp_d", "ts_simp_m", "tjurnal"});
        // The previous case moved the date to 30 November. Without this reset the next case would
        // be a rerun and not a first closing.
        TestDb::runSql("UPDATE mkonfigurasi SET TglProsesTtpBuku = '2026-10-31' WHERE idKonfigurasi = 1");
        // The tax is taken on the part above the threshold: 60,000 less 50,000 at 10% is 1,000.
        // Interest of exactly 50,000 is not above it, and a rate of 0 writes no tax row at all.
        Db::exec(db(), "UPDATE tm_produk SET saldo_kena_pajak = ?, pajak = ? WHERE produk_id = '01'",
                 {k.skp, k.pajak});
        QString a = rekening("00001", k.saldoAwal, k.bunga, k.gerak, k.buka);
        HasilTutupBuku h = tutup();
        // For the fee case, 500 earns 1.2328 and so 1; 501 less the fee of 1,000 leaves -499. The
        // fee is charged in full whatever the balance.
        EXPECT_EQ(barisTutup(a), k.baris);
        EXPECT_EQ(h.diproses, k.baris.isEmpty() ? 0 : 1);
        EXPECT_TRUE(h.dilewati.isEmpty());
        if (!k.baris.isEmpty()) {
            // The account's own balance must equal the balance in its last closing row, the fourth
            // field of the text.
            EXPECT_EQ(saldoAkhir(a).toSql(), k.baris.last().section(':', 3));
        }
    }
}

TEST_F(TutupBukuTest, WorkGridOfTheHalfWayCase) {
    rekening("00001", "12344.5", "3.65", {{2, "0", "2344.5"}, {30, "0", "2345"}});
    HasilTutupBuku h = tutup();
    // The periods are read by index below, so a wrong number must stop the test here.
    ASSERT_EQ(h.periode.size(), 3u);
    const PeriodeBunga &p0 = h.periode[0], &p1 = h.periode[1], &p2 = h.periode[2];
    EXPECT_EQ(p0.tglLalu, QDate(2026, 11, 1));
    // The month splits at the movements on the 2nd and the 30th: 1 day before the first, 28 up to
    // the second, and the 30th itself as the last day. Together they make the 30 days of November.
    EXPECT_EQ(p0.hari, 1);
    EXPECT_EQ(p0.saldo, rp("12344.5"));
    EXPECT_EQ(p0.bunga, rp("1.2344"));
    EXPECT_EQ(p1.hari, 28);
    // A period carries the movement that ends it: the withdrawal of the 2nd closes the first
    // stretch and sits with the balance that follows it.
    EXPECT_EQ(p1.debet, rp("2344.5"));
    // nomBunga is the running total: 1.2344 from the first day plus 28.0000 for 28 days at 10,000.
    EXPECT_EQ(p1.nomBunga, rp("29.2344"));
    EXPECT_EQ(p2.hari, 1);
    // The last period ends with the closing itself, dated midnight of the month's last day, not
    // with a movement.
    EXPECT_EQ(p2.tglTrans, QDateTime(kNov, QTime(0, 0)));
    EXPECT_EQ(p2.bunga, rp("0.7655"));
    // Here the total of 29.9999 has been cut to whole units; this is the amount that gets booked.
    EXPECT_EQ(p2.nomBunga, rp("29"));
}

TEST_F(TutupBukuTest, RowsLinesAndTheClosingDate) {
    Db::exec(db(), "UPDATE tm_produk SET saldo_kena_pajak = 50000, pajak = 10 WHERE produk_id = '01'");
    // The movement with zero on both sides leaves the interest at 60,000 (4,000 for 2 days and
    // 56,000 for 28) but takes det_id 1, so the closing rows have to start at 2.
    QString a = rekening("00001", "20000000", "3.65", {{3, "0", "0"}});
    rekening("00002", "0", "3", {}, QDate(2026, 3, 1));
    // The status is set afterwards because rekening() has no parameter for it.
    Db::exec(db(), "UPDATE ts_simp_m SET status_tutup = '1' WHERE norek_simp = '0101.00002'");
    HasilTutupBuku h = tutup();
    EXPECT_EQ(h.diproses, 1);  // the closed account is skipped
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d WHERE norek_simp = '0101.00002'"), 0);
    QSqlQuery q = Db::exec(db(),
                           "SELECT det_id, tgl_trans, tgl_edit, no_nota, staff_id, no_akun, status_replikasi, status_cetak"
                           " FROM ts_simp_d WHERE norek_simp = ? AND det_id > 1 ORDER BY det_id",
                           {a});
    QStringList r;
    while (q.next())
        r << QStringList{q.value(0).toString(), q.value(1).toDateTime().toString("yyyy-MM-dd hh:mm:ss"),
                         q.value(2).toDateTime().toString("yyyy-MM-dd hh:mm"), q.value(3).toString(),
                         q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString()}
                 .join('|');
    // The voucher number is built from the role (SB interest, SA fee, SP tax), month and year as
    // 1126, and the last five digits of the account number. tgl_trans is the closing day at
    // midnight, while tgl_edit is the start time from the request.
    EXPECT_EQ(r, QStringList({"2|2026-11-30 00:00:00|2026-12-01 07:00|SB112600001|kasir||0|000000",
                              "3|2026-11-30 00:00:00|2026-12-01 07:00|SA112600001|kasir||0|000000",
                              "4|2026-11-30 00:00:00|2026-12-01 07:00|SP112600001|kasir||0|000000"}));
    // Each closing row has two journal lines of equal amount, debit first. Interest goes from
    // 51001 to the savings account 21101; fee and tax go out of 21101 to 42002 and 22002.
    EXPECT_EQ(jurnal("SB112600001"), QStringList({"51001:60000:0", "21101:0:60000"}));
    EXPECT_EQ(jurnal("SA112600001"), QStringList({"21101:1000:0", "42002:0:1000"}));
    EXPECT_EQ(jurnal("SP112600001"), QStringList({"21101:1000:0", "22002:0:1000"}));
    QSqlQuery j = Db::exec(db(),
                           "SELECT Jns_Jurnal, Tanggal, Tgl_validasi, Tahun, Keterangan, Nama_perk, Pst, User,"
                           " Sandi_Trans_Id, Norek_Simp, Norek_Pinj, Status_Val FROM tjurnal"
                           " WHERE No_bukti = 'SB112600001' AND Row_id = 1");
    ASSERT_TRUE(j.next());
    EXPECT_EQ(j.value(0).toString(), "JK");
    // Tanggal stays empty in a closing line; the closing date goes into Tgl_validasi.
    EXPECT_FALSE(j.value(1).toDate().isValid());
    EXPECT_EQ(j.value(2).toDate(), kNov);
    EXPECT_EQ(j.value(3).toInt(), 2026);
    EXPECT_EQ(j.value(4).toString(), "Bunga tabungan Tabungan 0101.00001 a.n Siti aminah");
    EXPECT_EQ(j.value(5).toString(), "BEBAN BUNGA TABUNGAN");
    EXPECT_EQ(j.value(6).toInt(), 0);
    // The journal keeps the user's name, while staff_id in the savings rows keeps the user's id.
    EXPECT_EQ(j.value(7).toString(), "Kasir Satu");
    EXPECT_EQ(j.value(8).toString(), "06");
    EXPECT_EQ(j.value(9).toString(), a);
    EXPECT_EQ(j.value(10).toString(), "");
    EXPECT_EQ(j.value(11).toString(), "0");
    // 20,000,000 plus 60,000 interest, less 1,000 fee and 1,000 tax.
    EXPECT_EQ(saldoAkhir(a), rp("20058000"));
    EXPECT_EQ(text("SELECT Tgl_edit FROM ts_simp_m WHERE norek_simp = ?", {a}).left(16), "2026-12-01T07:00");
    // A new object is used, so the date comes from what was stored and not from the object that
    // ran the closing.
    EXPECT_EQ(TutupBukuTabungan(db()).tglProses(), kNov);
}

// A fee that took the balance below zero: the next month earns nothing on
// it and charges the fee again.
TEST_F(TutupBukuTest, NegativeBalanceEarnsNothingNextMonth) {
    QString a = rekening("00001", "500", "3", {});
    tutup();
    EXPECT_EQ(saldoAkhir(a), rp("-499"));
    PermintaanTutupBuku r = minta(QDate(2026, 12, 31));
    // With the 21st from minta() the closing of the 31st would be refused as later than the
    // working date.
    r.tglKerja = QDate(2026, 12, 31);
    HasilTutupBuku h = tutup(r);
    // An interest row is written even for 0. The fee then takes -499 to -1499, so the debt grows
    // by one fee a month.
    EXPECT_EQ(barisTutup(a), QStringList({"06:1:0:501", "07:0:1000:-499", "06:0:0:-499", "07:0:1000:-1499"}));
    // November's closing rows belong to the earlier month and do not split December; the whole
    // month is a single period of 31 days.
    ASSERT_EQ(h.periode.size(), 1u);
    EXPECT_EQ(h.periode[0].hari, 31);
    EXPECT_EQ(h.periode[0].saldo, rp("-499"));
    EXPECT_EQ(saldoAkhir(a), rp("-1499"));
}

TEST_F(TutupBukuTest, DateRules) {
    struct Kasus {
        // The date to close, the working date and the last closing date on record, in the order
        // cekTanggal() takes them.
        QDate tanggal, kerja, tersimpan;
        const char *pesan;  // empty: accepted
    };
    // The date must be a month's last day, not after the working date, not before the stored date,
    // and at most one month after it. With 31 October stored, 30 November passes, while 31
    // December would leave November out. The stored date itself passes as a rerun. An invalid
    // QDate means nothing has been closed yet, so there is no month to follow on from.
    const std::vector<Kasus> kasus = {
        {QDate(2026, 11, 30), QDate(2026, 12, 21), QDate(2026, 10, 31), ""},
        {QDate(2026, 11, 30), QDate(2026, 11, 30), QDate(2026, 10, 31), ""},  // on the working date
        {QDate(2026, 11, 30), QDate(2026, 12, 21), QDate(2026, 11, 30), ""},  // a rerun
        {QDate(2026, 11, 30), QDate(2026, 12, 21), QDate(), ""},              // none stored yet
        {QDate(2026, 11, 29), QDate(2026, 12, 21), QDate(2026, 10, 31),
         "Tanggal tutup buku harus tanggal akhir bulan ..!"},
        {QDate(2026, 12, 31), QDate(2026, 12, 21), QDate(2026, 11, 30),
         "Tanggal tutup buku tidak boleh lebih besar dari tanggal transaksi ..!"},
        {QDate(2026, 10, 31), QDate(2026, 12, 21), QDate(2026, 11, 30), "Tanggal Proses Tutup Buku Harus >=30-11-2026 ..!"},
        {QDate(2026, 12, 31), QDate(2027, 1, 5), QDate(2026, 10, 31), "Tutup buku bulan sebelumnya belum dilakukan ..!"},
        {QDate(2027, 1, 31), QDate(2027, 2, 5), QDate(2026, 12, 31), ""},  // over the year's end
    };
    for (const Kasus &k : kasus) {
        SCOPED_TRACE(k.tanggal.toString(Qt::ISODate).toStdString() + " stored " +
                     k.tersimpan.toString(Qt::ISODate).toStdString());
        // cekTanggal() is static and works on its three arguments, so these cases need no
        // database.
        auto p = TutupBukuTabungan::cekTanggal(k.tanggal, k.kerja, k.tersimpan);
        EXPECT_EQ(p ? p->message : QString(), QString::fromLatin1(k.pesan));
    }
    // The run itself refuses on what is stored, and writes nothing.
    rekening("00001", "1000000", "3", {});
    TestDb::runSql("UPDATE mkonfigurasi SET TglProsesTtpBuku = '2026-09-30' WHERE idKonfigurasi = 1");
    // Called without periksa(), which shows that the run applies the rule by itself. With 30
    // September stored, October is still open.
    auto h = TutupBukuTabungan(db()).HitungTabungan(minta());
    ASSERT_TRUE(std::holds_alternative<PenolakanTutupBuku>(h));
    EXPECT_EQ(std::get<PenolakanTutupBuku>(h).message, "Tutup buku bulan sebelumnya belum dilakukan ..!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 0);
    EXPECT_EQ(TutupBukuTabungan(db()).tglProses(), QDate(2026, 9, 30));
}

TEST_F(TutupBukuTest, ClosingCodesMustBeComplete) {
    rekening("00001", "1000000", "3", {});
    // Without its place in the print order, 08 no longer counts as a closing code, and the tax
    // role has nobody to fill it.
    TestDb::runSql("UPDATE tm_sandi_trans SET Urutan_ctk_buku = '' WHERE sandi_trans_id = '08'");
    TutupBukuTabungan t(db());
    auto p = t.periksa(minta());
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->message, "Sandi transaksi tutup buku tidak lengkap ..!");
    // Print order decides the roles: fee before interest is not accepted.
    TestDb::runSql("UPDATE tm_sandi_trans SET Urutan_ctk_buku = '3' WHERE sandi_trans_id = '08';"
                   "UPDATE tm_sandi_trans SET Urutan_ctk_buku = '2' WHERE sandi_trans_id = '06';"
                   "UPDATE tm_sandi_trans SET Urutan_ctk_buku = '1' WHERE sandi_trans_id = '07';");
    // All three codes have a place again, but 07 now stands in front of 06, so having three
    // numbers is not enough. The same object is used again, so the run has to read the codes
    // afresh.
    auto h = t.HitungTabungan(minta());
    ASSERT_TRUE(std::holds_alternative<PenolakanTutupBuku>(h));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d WHERE det_id > 0"), 0);
}

// A rerun of the last closed month rewrites the rows and unposted lines of
// the accounts whose closing rows are still their last rows; an account with
// a posted closing line, or with a movement after its closing rows, keeps
// them and is listed.
TEST_F(TutupBukuTest, RerunReplacesOnlyTheLastRows) {
    // Only this account has a movement, so its closing rows get det_id 2 and 3, while those of the
    // other two get 1 and 2.
    QString a = rekening("00001", "1000000", "3", {{11, "1000000", "0"}});
    QString b = rekening("00002", "1000000", "3", {});
    QString c = rekening("00003", "1000000", "3", {});
    tutup();
    // Three accounts with an interest and a fee row each, and two journal lines per row: 3 x 2 x
    // 2.
    ASSERT_EQ(count("SELECT COUNT(*) FROM tjurnal"), 12);
    // c is posted; b gets a movement on the closing day after the closing.
    TestDb::runSql("UPDATE tjurnal SET Pst = 1 WHERE Norek_Simp = '0101.00003' AND Sandi_Trans_Id = '06'");
    // 09:00 on the closing day lies after the midnight of the closing rows, and det_id 3 follows
    // them. The new balance is 1001465 plus 5000.
    Db::exec(db(),
             "INSERT INTO ts_simp_d (norek_simp, det_id, tgl_trans, no_nota, setor, saldo, sandi_trans_id)"
             " VALUES (?, 3, '2026-11-30 09:00:00', 'N3', 5000, 1006465, '01')",
             {b});
    // A new rate shows which accounts were rewritten.
    Db::exec(db(), "UPDATE ts_simp_m SET bunga = 6 WHERE norek_simp IN (?, ?, ?)", {a, b, c});
    HasilTutupBuku h = tutup();
    EXPECT_EQ(h.diproses, 1);
    // The messages come in order of account number, and each names its own reason. One posted code
    // is enough to lock the whole account: only the interest lines of the third were marked.
    EXPECT_EQ(h.dilewati,
              QStringList({"Proses untuk Nomor Rekening : '0101.00002' Tanggal transaksi : 30 Nov 2026, tidak dapat"
                           " dilanjutkan karena sudah ada transaksi sesudahnya ..!",
                           "Proses untuk Nomor Rekening : '0101.00003' Tanggal transaksi : 30 Nov 2026, tidak dapat"
                           " dilanjutkan karena sudah di posting ..!"}));
    // a: rewritten at the new rate, same numbers after its one movement.
    EXPECT_EQ(barisTutup(a), QStringList({"06:8219:0:2008219", "07:0:1000:2007219"}));
    // The numbers of the removed rows are used again, so repeated runs leave no gaps.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(det_id ORDER BY det_id) FROM ts_simp_d WHERE norek_simp = ?", {a}), "1,2,3");
    EXPECT_EQ(jurnal("SB112600001"), QStringList({"51001:8219:0", "21101:0:8219"}));
    EXPECT_EQ(saldoAkhir(a), rp("2007219"));
    // b and c keep the first run's rows and lines.
    EXPECT_EQ(barisTutup(b), QStringList({"06:2465:0:1002465", "07:0:1000:1001465"}));
    EXPECT_EQ(barisTutup(c), QStringList({"06:2465:0:1002465", "07:0:1000:1001465"}));
    EXPECT_EQ(jurnal("SB112600003"), QStringList({"51001:2465:0", "21101:0:2465"}));
    // The rewritten account swapped four lines for four new ones, so the total is unchanged.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal"), 12);
    // The date stands at the closed month even though two accounts were kept.
    EXPECT_EQ(TutupBukuTabungan(db()).tglProses(), kNov);
}

TEST_F(TutupBukuTest, MovementInTheNextMonthKeepsTheAccountOnARerun) {
    QString a = rekening("00001", "1000000", "3", {});
    tutup();
    // This movement lies outside the month being closed. It still blocks the account, because its
    // stored balance builds on the closing rows.
    Db::exec(db(),
             "INSERT INTO ts_simp_d (norek_simp, det_id, tgl_trans, no_nota, setor, saldo, sandi_trans_id)"
             " VALUES (?, 3, '2026-12-02 09:00:00', 'N3', 5000, 1006465, '01')",
             {a});
    HasilTutupBuku h = tutup();
    EXPECT_EQ(h.diproses, 0);
    // Element 0 is read next, so an empty list has to end the test here.
    ASSERT_EQ(h.dilewati.size(), 1);
    EXPECT_TRUE(h.dilewati[0].endsWith("sudah ada transaksi sesudahnya ..!"));
    EXPECT_EQ(barisTutup(a), QStringList({"06:2465:0:1002465", "07:0:1000:1001465"}));
}

// The posting lock on a first run: the posted account is listed, the others
// are closed.
TEST_F(TutupBukuTest, PostedClosingLineSkipsOnlyItsAccount) {
    QString a = rekening("00001", "1000000", "3", {});
    QString b = rekening("00002", "1000000", "3", {});
    // Both lines are posted within November and differ only in code: 07 is a closing code and
    // locks its account, 01 is an ordinary deposit and does not.
    Db::exec(db(),
             "INSERT INTO tjurnal (Jns_Jurnal, No_bukti, Row_id, Tgl_validasi, Kode_perk, Debet, Pst, Sandi_Trans_Id,"
             " Norek_Simp) VALUES ('JK', 'X', 1, '2026-11-15', '51001', 1, 1, '07', ?),"
             " ('JK', 'Y', 1, '2026-11-15', '51001', 1, 1, '01', ?)",
             {a, b});
    HasilTutupBuku h = tutup();
    EXPECT_EQ(h.dilewati, QStringList({TutupBukuTabungan::pesanPosting(a, kNov)}));
    EXPECT_TRUE(barisTutup(a).isEmpty());
    // Interest and fee; 2,465 is far below the tax threshold of 240,000.
    EXPECT_EQ(barisTutup(b).size(), 2);
    EXPECT_EQ(TutupBukuTabungan(db()).tglProses(), kNov);
}

// A statement failing in the middle of a rerun leaves the first run's rows,
// lines, balances and the date as they were.
TEST_F(TutupBukuTest, FailureMidRunLeavesNothing) {
    Db::exec(db(), "UPDATE tm_produk SET saldo_kena_pajak = 50000, pajak = 10 WHERE produk_id = '01'");
    QString a = rekening("00001", "1000000", "3", {});
    QString b = rekening("00002", "20000000", "3.65", {});
    tutup();
    // Moves the date back so that the second run has a change to make: if any of it were kept, the
    // date would show 30 November again.
    TestDb::runSql("UPDATE mkonfigurasi SET TglProsesTtpBuku = '2026-10-31' WHERE idKonfigurasi = 1");
    // New rates make any rewritten row differ from the first run's figures.
    Db::exec(db(), "UPDATE ts_simp_m SET bunga = 6 WHERE norek_simp IN (?, ?)", {a, b});
    // The trigger rejects tax lines only. The second account earns 98,630 at 6%, above the
    // threshold of 50,000, and so reaches it; the first earns 4,931 and does not. The run
    // therefore fails after it has begun to work on valid accounts.
    TestDb::runSql("DELIMITER $$\n"
                   "CREATE TRIGGER tolak_pajak BEFORE INSERT ON tjurnal FOR EACH ROW\n"
                   "BEGIN IF NEW.Sandi_Trans_Id = '08' THEN\n"
                   " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'baris pajak ditolak'; END IF; END$$\n"
                   "DELIMITER ;");
    TutupBukuTabungan t(db());
    EXPECT_THROW(t.HitungTabungan(minta()), DbError);
    TestDb::runSql("DROP TRIGGER tolak_pajak");
    // A separate connection sees committed data only, so changes still pending on the first one
    // cannot pass for a result.
    QSqlDatabase other = TestDb::connection("other");
    // Two rows for the first account and three for the second, which paid tax; each row has two
    // journal lines, hence 10.
    EXPECT_EQ(Db::scalar(other, "SELECT COUNT(*) FROM ts_simp_d").toInt(), 5);
    EXPECT_EQ(Db::scalar(other, "SELECT COUNT(*) FROM tjurnal").toInt(), 10);
    EXPECT_EQ(barisTutup(a), QStringList({"06:2465:0:1002465", "07:0:1000:1001465"}));
    EXPECT_EQ(saldoAkhir(b), rp("20058000"));
    EXPECT_EQ(TutupBukuTabungan(db()).tglProses(), QDate(2026, 10, 31));
    // The connection must be back in autocommit after the failure, or the next statements would
    // sit in a transaction nobody ends.
    EXPECT_EQ(Db::scalar(db(), "SELECT @@autocommit").toInt(), 1);
}

// The batched run against the Part's loop, one account at a time, written
// here plainly, over a few hundred generated accounts: equal rows and lines.
TEST_F(TutupBukuTest, BatchedRunEqualsThePerAccountLoop) {
    // A threshold of 300 lets part of the accounts pay tax, and a fee with a fraction takes the
    // balances off whole units.
    Db::exec(db(), "UPDATE tm_produk SET saldo_kena_pajak = 300, pajak = 15, adm = 1250.5 WHERE produk_id = '01'");
    // The fixed seed repeats the same accounts on each run with the same standard library, so a
    // difference can be traced again.
    std::mt19937 rng(20261130);
    auto acak = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    QString anggota, master, mutasi;
    const int n = 300;
    for (int i = 0; i < n; ++i) {
        // Numbers from 20000 up keep the generated accounts apart from the low member numbers and
        // let a range select just them.
        const QString id = QStringLiteral("%1").arg(20000 + i, 5, 10, QLatin1Char('0'));
        const QString norek = "0101." + id;
        // The raw value counts 1/10000, so a multiple of 100 is a whole number of hundredths. The
        // balances lie between 0 and 50,000.00, the rates below between 0 and 6.00.
        const Currency awal = Currency::fromRaw(int64_t(acak(0, 5000000)) * 100);
        const Currency bunga = Currency::fromRaw(int64_t(acak(0, 600)) * 100);
        // Accounts opened in December must be left out of the run, those opened in November must
        // earn for the whole month; the rest are older.
        const int bukaBulan = i % 37 == 0 ? 12 : (i % 11 == 0 ? 11 : 3);
        anggota += QStringLiteral("%1('%2', 'ANGGOTA NOMOR %2', 'Jl. %2', '2020-01-01')").arg(i ? "," : "", id);
        master += QStringLiteral("%1('%2', '01', '%3', '2026-%4-%5 08:00:00', %6, %7, '%8')")
                      .arg(i ? "," : "", norek, id)
                      .arg(bukaBulan, 2, 10, QLatin1Char('0'))
                      .arg(acak(1, 28), 2, 10, QLatin1Char('0'))
                      .arg(awal.toSql(), bunga.toSql(), i % 23 == 0 ? "1" : "0");
        Currency saldo = awal;
        int det = 0;
        // October's movements give a balance carried into the month, and November's split it into
        // periods.
        for (int bulan : {10, 11}) {
            int hari = 1;
            for (int k = acak(0, 5); k > 0; --k) {
                // The day never goes back, and a step of 0 puts several movements on one day. The
                // cap at 30 keeps the date valid in both months.
                hari = std::min(30, hari + acak(0, 9));
                // Below 1,000.00 the next movement is a deposit. A withdrawal can reach 3,000.00,
                // so some balances still fall below zero and cover the case that earns nothing.
                const bool setor = acak(0, 2) > 0 || saldo.raw() < 10000000;
                Currency j = Currency::fromRaw(int64_t(acak(1, 300000)) * 100);
                saldo = setor ? saldo + j : saldo - j;
                // arg() fills the lowest free marker first, so the calls have to follow the
                // numbering. The hour is random and may run against det_id within a day.
                mutasi += QStringLiteral("%1('%2', %3, '2026-%4-%5 %6:00:00', 'N', %7, %8, %9, '%10')")
                              .arg(mutasi.isEmpty() ? "" : ",", norek)
                              .arg(++det)
                              .arg(bulan)
                              .arg(hari, 2, 10, QLatin1Char('0'))
                              .arg(acak(7, 16))
                              .arg(setor ? j.toSql() : "0", setor ? "0" : j.toSql(), saldo.toSql(),
                                   setor ? "01" : "02");
            }
        }
    }
    TestDb::runSql("INSERT INTO tm_anggota (anggota_id, nama, alamat, tgl_buka) VALUES " + anggota + ";" +
                   "INSERT INTO ts_simp_m (norek_simp, produk_id, anggota_id, tgl_buka, saldo_awal, bunga, status_tutup)"
                   " VALUES " + master + ";" +
                   "INSERT INTO ts_simp_d (norek_simp, det_id, tgl_trans, no_nota, setor, tarik, saldo, sandi_trans_id)"
                   " VALUES " + mutasi + ";");

    // The Part's loop, account by account.
    QStringList barisHarap, jurnalHarap;
    std::map<QString, Currency> saldoHarap;
    const Currency adm = rp("1250.5"), skp = rp("300"), pj = rp("15");
    const std::map<QString, QString> namaPerk = {{"51001", "BEBAN BUNGA TABUNGAN"}, {"21101", "TABUNGAN ANGGOTA"},
                                                 {"42002", "PENDAPATAN ADM. PENUTUPAN"}, {"22002", "PAJAK BUNGA"}};
    // The same selection the run has to make: accounts not closed and opened by the closing date,
    // in order of number, which is also the order of the expected lists.
    QSqlQuery ac = Db::exec(db(),
                            "SELECT m.norek_simp, m.bunga, m.saldo_awal, a.nama FROM ts_simp_m m JOIN tm_anggota a"
                            " ON a.anggota_id = m.anggota_id WHERE m.norek_simp BETWEEN '0101.20000' AND '0101.29999'"
                            " AND m.status_tutup = '0' AND DATE(m.tgl_buka) <= '2026-11-30' ORDER BY m.norek_simp");
    int harapDiproses = 0;
    while (ac.next()) {
        ++harapDiproses;
        const QString norek = ac.value(0).toString();
        const Currency rate = Db::money(ac.value(1));
        Currency B = Db::money(ac.value(2));
        // The opening balance holds only for an account without a movement before November.
        // Otherwise the balance comes from the last earlier day, from the highest det_id on it,
        // since the hours are not in order.
        QVariant lalu = Db::scalar(db(),
                                   "SELECT DATE(tgl_trans) FROM ts_simp_d WHERE norek_simp = ? AND tgl_trans < '2026-11-01'"
                                   " ORDER BY tgl_trans DESC LIMIT 1",
                                   {norek});
        if (lalu.isValid())
            B = Db::money(Db::scalar(db(),
                                     "SELECT saldo FROM ts_simp_d WHERE norek_simp = ? AND DATE(tgl_trans) = ?"
                                     " ORDER BY det_id DESC LIMIT 1",
                                     {norek, lalu}));
        QDate prev(2026, 11, 1);
        // bal is the balance earning interest in the current period, acc the interest so far, and
        // E the balance the closing rows are booked on.
        Currency bal = B, acc, E = B;
        // Sorted by day and det_id, not by time, because the generated hours do not follow the
        // order of entry.
        QSqlQuery mq = Db::exec(db(),
                                "SELECT DATE(tgl_trans), saldo FROM ts_simp_d WHERE norek_simp = ?"
                                " AND tgl_trans >= '2026-11-01' AND tgl_trans < '2026-12-01'"
                                " ORDER BY DATE(tgl_trans), det_id",
                                {norek});
        while (mq.next()) {
            const QDate d = mq.value(0).toDate();
            const int64_t days = prev.daysTo(d);
            // rate.raw() is the rate times 10000, so the divisor is 365 days x 100 for the percent
            // x 10000. A second movement on the same day has 0 days and adds nothing; a negative
            // balance is skipped.
            if (!bal.isNegative()) acc += bal.mulDiv(days * rate.raw(), int64_t(36500) * 10000);
            prev = d;
            bal = Db::money(mq.value(1));
            E = bal;
        }
        // The closing day itself earns interest, hence the 1: after a movement on the 11th there
        // are 20 days left, from the 11th to the 30th.
        const int64_t days = prev.daysTo(kNov) + 1;
        // The last period is cut at the fourth decimal, while the earlier ones use the default
        // rounding of mulDiv(). Using one rule for both could shift the total across a whole unit.
        Currency last = bal.isNegative() ? Currency() : bal.mulDiv(days * rate.raw(), int64_t(36500) * 10000,
                                                                   Currency::Rounding::Down);
        const Currency I = (acc + last).rounded(0, Currency::Rounding::Down);
        int det = Db::scalar(db(), "SELECT IFNULL(MAX(det_id), 0) FROM ts_simp_d WHERE norek_simp = ?", {norek}).toInt();
        const QString nama = HurufBesarAwal(ac.value(3).toString());
        // Works on E and det by reference, so each call builds on the one before. The calls must
        // stay in the order interest, fee, tax, or the balances and numbers come out differently.
        auto baris = [&](const char *sandi, const char *peran, const char *namaSandi, bool masuk, const Currency &j,
                         const char *debet, const char *kredit) {
            E = masuk ? E + j : E - j;
            const QString bukti = QString::fromLatin1(peran) + "1126" + norek.right(5);
            barisHarap << QStringList{norek, QString::number(++det), sandi, (masuk ? j : Currency()).toSql(),
                                      (masuk ? Currency() : j).toSql(), E.toSql(), bukti}
                              .join('|');
            const QString ket = QString::fromLatin1(namaSandi) + " Tabungan " + norek + " a.n " + nama;
            jurnalHarap << QStringList{bukti, "1", debet, namaPerk.at(debet), j.toSql(), "0", sandi, norek, ket}.join('|')
                        << QStringList{bukti, "2", kredit, namaPerk.at(kredit), "0", j.toSql(), sandi, norek, ket}.join('|');
        };
        baris("06", "SB", "Bunga tabungan", true, I, "51001", "21101");
        baris("07", "SA", "Administrasi tabungan", false, adm, "21101", "42002");
        // Cut twice, to 1/10000 and then to whole units. Interest of 400 gives 15 on the 100 above
        // the threshold; 301 gives 0.15 and so a tax row of 0, which is still written.
        if (I > skp) {
            const Currency T = (I - skp).mulDiv(pj.raw(), 100 * 10000, Currency::Rounding::Down)
                                   .rounded(0, Currency::Rounding::Down);
            baris("08", "SP", "Pajak bunga tabungan", false, T, "21101", "22002");
        }
        saldoHarap[norek] = E;
    }

    HasilTutupBuku h = tutup(minta(kNov, "0101.20000", "0101.29999"));
    EXPECT_EQ(h.diproses, harapDiproses);
    // Of the 300 accounts, 278 remain after the 14 closed and the 9 opened in December, one of
    // which is both. The bound keeps the comparison from passing on nearly empty lists.
    EXPECT_GT(harapDiproses, 250);

    QStringList barisAda, jurnalAda;
    // Midnight picks out the closing rows, because the generated movements fall between 7:00 and
    // 16:00.
    QSqlQuery q = Db::exec(db(), "SELECT norek_simp, det_id, sandi_trans_id, setor, tarik, saldo, no_nota FROM ts_simp_d"
                                 " WHERE tgl_trans = '2026-11-30 00:00:00' ORDER BY norek_simp, det_id");
    while (q.next())
        barisAda << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                Db::money(q.value(3)).toSql(), Db::money(q.value(4)).toSql(),
                                Db::money(q.value(5)).toSql(), q.value(6).toString()}
                        .join('|');
    // Sorted as the loop appended its lines: account, then code 06 to 08, then debit before
    // credit.
    QSqlQuery j = Db::exec(db(), "SELECT No_bukti, Row_id, Kode_perk, Nama_perk, Debet, Kredit, Sandi_Trans_Id,"
                                 " Norek_Simp, Keterangan FROM tjurnal ORDER BY Norek_Simp, Sandi_Trans_Id, Row_id");
    while (j.next())
        jurnalAda << QStringList{j.value(0).toString(), j.value(1).toString(), j.value(2).toString(),
                                 j.value(3).toString(), Db::money(j.value(4)).toSql(), Db::money(j.value(5)).toSql(),
                                 j.value(6).toString(), j.value(7).toString(), j.value(8).toString()}
                         .join('|');
    EXPECT_EQ(barisAda, barisHarap);
    EXPECT_EQ(jurnalAda, jurnalHarap);
    int beda = 0;
    // Counts the differing balances and checks once, so a general error does not print hundreds of
    // failures.
    for (const auto &[norek, e] : saldoHarap) beda += saldoAkhir(norek) != e;
    EXPECT_EQ(beda, 0);
}

// Two workstations closing the same month at once: one waits for the other
// on the configuration row, then reruns the month over the first's rows;
// each account ends with one set of closing rows and lines.
TEST_F(TutupBukuTest, TwoWorkstationsCloseAtOnce) {
    for (const char *a : {"00001", "00002", "00003"}) rekening(a, "1000000", "3", {{11, "1000000", "0"}});
    const PermintaanTutupBuku r = minta();
    // Both workstations raise it from within the parallel calls, so it has to be atomic.
    std::atomic<int> selesai{0};
    Workstations::bersamaan([&](int, QSqlDatabase d) {
        auto h = TutupBukuTabungan(d).HitungTabungan(r);
        // Counts a run only if it closed all three accounts and skipped none, so the one that
        // comes second must have been accepted as a full rerun.
        if (auto *x = std::get_if<HasilTutupBuku>(&h); x && x->diproses == 3 && x->dilewati.isEmpty()) ++selesai;
    });
    EXPECT_EQ(selesai, 2);
    // One set for three accounts is 6 rows and 12 lines; two sets side by side would show twice
    // that.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d WHERE tgl_trans = '2026-11-30 00:00:00'"), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal"), 12);
    // The three deposits and the six closing rows each have a key of their own.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT norek_simp, det_id) FROM ts_simp_d"), 9);
    // Interest on the balance after the deposit, the same as for a single run; the second run did
    // not build on the first one's closing rows.
    EXPECT_EQ(barisTutup("0101.00002"), QStringList({"06:4109:0:2004109", "07:0:1000:2003109"}));
}

// The window, opened from its menu item as the user does.
class TutupBukuWindow : public TutupBukuTest {
protected:
    // Logs in with the closing day as working date and writes the accounts before the window
    // opens. super decides whether the user may set the closing date by hand. Messages from
    // opening are dropped, so the tests see only their own.
    void buka(bool super = true) {
        loginAs("kasir", "Kasir Satu", super, kNov);
        rekening("00001", "1000000", "3", {{11, "1000000", "0"}});
        rekening("00002", "1000000", "3", {});
        utama->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(utama));
        utama->item("TutupBuku1")->trigger();
        w = qobject_cast<TFProsesTutupBuku *>(utama->findMdi(&TFProsesTutupBuku::staticMetaObject));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(waitFor([this] { return w->isVisible(); }));
        Dialogs::Script::clear();
    }
    TFProsesTutupBuku *w = nullptr;
};

TEST_F(TutupBukuWindow, ClosesTheRangeOnTheMonthsLastDay) {
    buka();
    EXPECT_EQ(w->dbTanggal->date(), kNov);
    EXPECT_EQ(w->dbNorek1->currentText(), "0101.00001");
    EXPECT_EQ(w->dbNorek2->currentText(), "0101.00002");
    // Queued ahead of F9, since the question appears while the key press is being handled.
    answer({Yes});
    QTest::keyClick(w, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(),
              QStringList({"Proses Tutup Buku Akhir Bulan ..?", "Proses Tutup Buku sudah selesai"}));
    // One row per interest period: the first account has two because of its deposit on the 11th,
    // the second has one.
    ASSERT_EQ(w->GTabungan->model()->rowCount(), 3);
    auto sel = [&](int r, int c) { return w->GTabungan->model()->index(r, c).data().toString(); };
    EXPECT_EQ(sel(0, 0), "0101.00001");
    EXPECT_EQ(sel(0, 1), "01/11/2026");
    // From the 1st to the 11th, the day of the deposit not counted.
    EXPECT_EQ(sel(0, 3), "10");
    // The running total of the account's last period, already cut to whole units but shown with
    // four decimals.
    EXPECT_EQ(sel(1, 8), "4.109,0000");
    EXPECT_EQ(w->GTabungan->model()->headerData(8, Qt::Horizontal).toString(), "TOTAL BUNGA");
    saveScreenshot(w, "proses-tutup-buku");
    // Interest and fee for each of the two accounts.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d WHERE tgl_trans = '2026-11-30 00:00:00'"), 4);
    EXPECT_EQ(text("SELECT User FROM tjurnal LIMIT 1"), "Kasir Satu");
}

// The grid's column fit left the amounts at the width of their titles (a
// balance in the millions was cut) and gave the spare room to "TOTAL BUNGA".
TEST_F(TutupBukuWindow, TheAmountsShareTheRoomAndShowWhole) {
    buka();
    w->resize(1100, 600);
    answer({Yes});
    w->btnProsesClick();
    // Lets pending layout events run, so the column widths measured below are the final ones.
    QApplication::processEvents();
    QTableView *g = w->GTabungan;
    ASSERT_GT(g->model()->rowCount(), 0);
    const QFontMetrics fm = g->fontMetrics();
    for (int c = 0; c < 9; ++c) {
        // Columns 0 to 3 need room for their own contents. From 4 on they hold amounts and must
        // also have room for a nine-digit amount with four decimals, even if the test data is
        // smaller.
        int isi = c < 4 ? 0 : fm.horizontalAdvance(QStringLiteral("999.999.999,0000"));
        for (int r = 0; r < g->model()->rowCount(); ++r)
            isi = qMax(isi, fm.horizontalAdvance(g->model()->index(r, c).data().toString()));
        // Strictly wider than the text, because a cell also needs some margin to show it whole.
        EXPECT_GT(g->columnWidth(c), isi) << c;
    }
    // Two pixels of tolerance, as the room does not always divide evenly among five columns.
    for (int c = 5; c < 9; ++c) EXPECT_NEAR(g->columnWidth(c), g->columnWidth(4), 2) << c;
    int total = 0;
    for (int c = 0; c < 9; ++c) total += g->columnWidth(c);
    // Together the columns must not be wider than the visible area, so the grid needs no sideways
    // scrolling.
    EXPECT_LE(total, g->viewport()->width());
    saveScreenshot(w, "proses-tutup-buku-kolom");
}

TEST_F(TutupBukuWindow, OtherDatesDoNothingAndCancelWritesNothing) {
    buka();
    // The day before the month's end: the key is ignored without a question or message, so no
    // answer is queued.
    w->dbTanggal->setDate(QDate(2026, 11, 29));
    QTest::keyClick(w, Qt::Key_F9);
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
    w->dbTanggal->setDate(kNov);
    answer({Cancel});
    w->btnProsesClick();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Proses Tutup Buku Akhir Bulan ..?"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d WHERE tgl_trans = '2026-11-30 00:00:00'"), 0);
}

// Kept accounts are listed once the run has committed.
TEST_F(TutupBukuWindow, ListsKeptAccountsAfterTheRun) {
    buka();
    // A posted interest line is enough to make the run keep the second account, while the first is
    // closed.
    TestDb::runSql("INSERT INTO tjurnal (Jns_Jurnal, No_bukti, Row_id, Tgl_validasi, Pst, Sandi_Trans_Id, Norek_Simp)"
                   " VALUES ('JK', 'X', 1, '2026-11-30', 1, '06', '0101.00002')");
    answer({Yes});
    w->btnProsesClick();
    // The list of kept accounts stands between the question and the closing message, so the user
    // reads it before the run is reported as finished.
    EXPECT_EQ(Dialogs::Script::texts(),
              QStringList({"Proses Tutup Buku Akhir Bulan ..?", TutupBukuTabungan::pesanPosting("0101.00002", kNov),
                           "Proses Tutup Buku sudah selesai"}));
}

TEST_F(TutupBukuWindow, RefusesASkippedMonth) {
    buka();
    TestDb::runSql("UPDATE mkonfigurasi SET TglProsesTtpBuku = '2026-09-30' WHERE idKonfigurasi = 1");
    // No answer is queued, because the date rule is checked before the question is asked.
    w->btnProsesClick();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Tutup buku bulan sebelumnya belum dilakukan ..!"}));
    // The focus goes back to the date to be corrected; this can be checked only while the window
    // is active.
    EXPECT_TRUE(w->dbTanggal->hasFocus() || !w->isActiveWindow());
}

TEST_F(TutupBukuWindow, SetTglProsesIsForTheSuperuser) {
    buka();
    EXPECT_TRUE(w->btnUnProses->isVisible());
    // Two months before the stored date. This button may move the date back, which the closing
    // itself refuses.
    w->dbTanggal->setDate(QDate(2026, 8, 31));
    answer({Yes});
    w->btnUnProsesClick();
    // The question names the old date first and then the new one, and the old one comes from the
    // stored 31 October.
    EXPECT_EQ(Dialogs::Script::texts(),
              QStringList({"Update Tanggal Tutup Buku Dari Tanggal: 31/10/2026 Ke Tanggal: 31/08/2026",
                           "Proses Set Tanggal Tutup Buku sudah selesai"}));
    EXPECT_EQ(TutupBukuTabungan(db()).tglProses(), QDate(2026, 8, 31));
}

TEST_F(TutupBukuWindow, SetTglProsesRefusedToOthersEvenWhenCalled) {
    buka(false);
    EXPECT_FALSE(w->btnUnProses->isVisible());
    // The handler is called directly, past the hidden button, so the right must be checked in the
    // handler as well. It returns without a question, and the date keeps its value from SetUp.
    w->btnUnProsesClick();
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
    EXPECT_EQ(TutupBukuTabungan(db()).tglProses(), QDate(2026, 10, 31));
}
