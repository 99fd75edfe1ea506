// The extension of a loan paid to its last row and its cancellation. The
// faults pinned: the fee voucher was written outside the save's
// transaction; the cancel deleted posted lines, rebuilt the opening date as
// due date minus the term (31 January came back as 28 January) and never
// restored the arrears the extension had zeroed.
#include "loans/PerpanjanganPinjaman.h"
#include "loans/PinjamanFixture.h"

// Builds loans in the database that are already paid to their last row, extends or cancels them
// through PerpanjanganPinjaman, and compares the state before and after. lunasSemua writes the
// loan, minta turns its current state into a request, and perpanjang saves that and hands back the
// voucher number. The readers akun, jadwal and jurnal flatten rows into text, so a whole state can
// be kept in a variable and compared in one step. The derived window fixture drives the same save
// and cancel through the form and checks them with the same readers.
class Perpanjangan : public PinjamanFixture {
protected:
    void SetUp() override {
        PinjamanFixture::SetUp();
        TestDb::clear({"tp_pinj_d_temp", "tp_pinj_ppj"});
        TestDb::runSql("UPDATE tm_produk SET adm_ppj = 5000, penjualan_mtr_ppj = 0, persediaan_mtr_ppj = 0"
                       " WHERE produk_id = '03';");
    }
    // A disbursed loan whose every row is paid: jw rows of equal principal
    // from plafon, the balance left as given (with its arrears).
    QString lunasSemua(const char *serial, QDate buka, int jw, const char *plafon, const char *baki, const char *tungg,
                       int jenis) {
        // The class name is needed because the date parameter buka hides the inherited method of
        // that name.
        const QString n = PinjamanFixture::buka(serial, "00001", plafon, jw, "2", jenis, "03", buka);
        // ANGS_KE = JW is what makes the loan count as paid to its last row. The principal paid
        // follows from the balance, for example 1,200,000 - 500,000 = 700,000. The 60,000 of
        // interest is where the running interest total of a new schedule starts.
        Db::exec(db(), "UPDATE tp_pinj_m SET STATUS_DROPPING = '1', ANGS_KE = JW, BAKI_DEBET = ?, TUNGG_POKOK = ?,"
                       " POKOK_BYR = PLAFON - ?, BUNGA_BYR = 60000 WHERE NOREK_PINJ = ?",
                 {rp(baki).toSql(), rp(tungg).toSql(), rp(baki).toSql(), n});
        // DET_ID counts from 1 for each loan, so it identifies a row only together with
        // NOREK_PINJ. With 12 rows here, the first row of an extension gets DET_ID 13.
        for (int i = 1; i <= jw; ++i)
            Db::exec(db(), "INSERT INTO tp_pinj_d (DET_ID, NOREK_PINJ, NOMOR, TGL_ANGS, POKOK, BUNGA, TOTAL_ANGS,"
                           " BAKI_DEBET, TOTAL_BUNGA, STATUS_ANGS, NO_NOTA) VALUES (?, ?, ?, ?, 1, 1, 2, 0, 0, 1, 'X')",
                     {i, n, i, QDateTime(buka.addMonths(i), QTime(0, 0))});
        return n;
    }
    PermintaanPerpanjangan minta(const QString &n, int jw, const char *bunga, const char *adm = "5000") {
        PerpanjanganPinjaman p(db());
        PermintaanPerpanjangan r;
        r.norek = n;
        // awal derives the starting values from the loan as it is now, and ubah puts the new term
        // and rate over them. The request is therefore a snapshot: build it after any change to
        // the loan that it should reflect.
        r.nilai = PerpanjanganPinjaman::ubah(PerpanjanganPinjaman::awal(p.muat(n), rp(adm)), jw, rp(bunga));
        r.tahunPerkiraan = 2026;
        r.userId = "kasir";
        r.userName = "Kasir Satu";
        r.tglEdit = QDateTime(QDate(2026, 12, 21), QTime(10, 0));
        return r;
    }
    HasilPerpanjangan perpanjang(const PermintaanPerpanjangan &r) {
        auto h = PerpanjanganPinjaman(db()).simpan(r);
        // A refusal is reported as a test failure and an empty result returned. The ASSERT macros
        // cannot be used here, as they need a function that returns void.
        if (auto *t = std::get_if<PenolakanPinjaman>(&h)) {
            ADD_FAILURE() << t->message.toStdString();
            return {};
        }
        return std::get<HasilPerpanjangan>(h);
    }
    QString akun(const QString &n) {
        // CONCAT_WS leaves out NULL columns, so a NULL shortens the text and shifts the later
        // fields. A loan that does not exist gives an empty string.
        return rows("SELECT CONCAT_WS('|', DATE(TGL_BUKA), DATE(TGL_JTEMPO), JW, BUNGA_BLN, BUNGA, PLAFON, BAKI_DEBET,"
                    " ANGS_KE, TUNGG_POKOK, PERPANJANGAN_KE) FROM tp_pinj_m WHERE NOREK_PINJ = ?", {n}).join("");
    }
    QStringList jadwal(const QString &n, const char *tabel = "tp_pinj_d") {
        // The table name is put in by arg because SQL placeholders can stand only for values; the
        // loan number is bound. The other table used here, tp_pinj_d_temp, holds the old rows
        // while a loan is extended.
        return rows(QString("SELECT CONCAT_WS('|', DET_ID, NOMOR, DATE(TGL_ANGS), POKOK, BUNGA, BAKI_DEBET, TOTAL_BUNGA,"
                            " STATUS_ANGS) FROM %1 WHERE NOREK_PINJ = ? ORDER BY NOMOR").arg(tabel), {n});
    }
    QStringList jurnal() {
        // Amounts are rounded to whole units, so cents do not show here; the test of a fee with
        // cents reads Debet itself.
        return rows("SELECT CONCAT(Kode_Perk, ':', ROUND(Debet), ':', ROUND(Kredit)) FROM tjurnal ORDER BY Row_id");
    }
};

TEST_F(Perpanjangan, TheFifteenthOfMarchExampleAsAHandComputedSchedule) {
    const QString n = lunasSemua("00001", QDate(2025, 3, 15), 12, "1200000", "500000", "0", 2);
    PerpanjanganPinjaman p(db());
    RekeningPinjaman rek = p.muat(n);
    NilaiPerpanjangan v = PerpanjanganPinjaman::awal(rek, p.admPpj(n));
    // The extension opens on the old due date: 15 March 2025 plus 12 months.
    EXPECT_EQ(v.tglBuka, QDate(2026, 3, 15));
    EXPECT_EQ(v.biayaAdm, rp("5000"));
    v = PerpanjanganPinjaman::ubah(v, 5, rp("2"));
    EXPECT_EQ(v.tglJtempo, QDate(2026, 8, 15));
    EXPECT_EQ(v.bunga, rp("24"));
    // Generated before the save, while rek still describes the paid loan; its row count is
    // compared further down with the new term.
    auto g = p.generate(rek, v);
    ASSERT_TRUE(std::holds_alternative<std::vector<BarisJadwal>>(g));
    HasilPerpanjangan h = perpanjang(minta(n, 5, "2"));
    // Principal is 500,000 / 5 = 100,000 a row, and interest is 2 % of the balance before that
    // row: 10,000, then 8,000 on 400,000, down to 2,000. The interest total goes on from the
    // 60,000 already paid. DET_ID continues after the 12 old rows, while NOMOR starts again at 1.
    EXPECT_EQ(jadwal(n), QStringList({"13|1|2026-04-15|100000.0000|10000.0000|400000.0000|70000.0000|0",
                                      "14|2|2026-05-15|100000.0000|8000.0000|300000.0000|78000.0000|0",
                                      "15|3|2026-06-15|100000.0000|6000.0000|200000.0000|84000.0000|0",
                                      "16|4|2026-07-15|100000.0000|4000.0000|100000.0000|88000.0000|0",
                                      "17|5|2026-08-15|100000.0000|2000.0000|0.0000|90000.0000|0"}));
    EXPECT_EQ(std::get<std::vector<BarisJadwal>>(g).size(), 5u);
    // The plafond and the outstanding balance stay as they were; the dates, term and rate are new,
    // ANGS_KE returns to 0 and the extension count becomes 1. The yearly rate is 2 x 12 = 24.
    EXPECT_EQ(akun(n), "2026-03-15|2026-08-15|5|2.0000|24.0000|1200000.0000|500000.0000|0|0.0000|1");
    EXPECT_EQ(jadwal(n, "tp_pinj_d_temp").size(), 12);
    EXPECT_FALSE(h.noBukti.isEmpty());
    EXPECT_EQ(jurnal(), QStringList({"11001:5000:0", "42001:0:5000"}));
    // The voucher carries the new opening date, 15 March 2026, and not the edit date of 21
    // December in the request.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal WHERE No_bukti = ? AND Tgl_validasi = '2026-03-15'", {h.noBukti}), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_mutasi"), 0);
}

// The same example for the flat type (1) and the type with all principal
// at the end (4), by hand. Plafond P = 1.200.000, outstanding B0 = 500.000,
// new term 5, rate 2 %, interest paid so far 60.000:
//   type 1: principal R50(P / 5) = 240.000 while B0 - C - 240.000 >= 0, else
//           B0 - C: 240.000, 240.000, then 20.000, then 0 and 0; interest
//           R50(P x 2 %) = 24.000 while B0 - C > 0 (rows 1 to 3), else 0;
//           interest total 84.000, 108.000, 132.000, 132.000, 132.000.
//   type 4: principal 0, the last row B0; interest R50(B0 x 2 %) = 10.000
//           every row (nothing repaid before the last); interest total
//           70.000 .. 110.000.
TEST_F(Perpanjangan, TheFifteenthOfMarchExampleForTheFlatTypeAndThePrincipalAtTheEnd) {
    struct Case {
        int jenis;
        QStringList rows;
    } cases[] = {
        {1,
         {"13|1|2026-04-15|240000.0000|24000.0000|260000.0000|84000.0000|0",
          "14|2|2026-05-15|240000.0000|24000.0000|20000.0000|108000.0000|0",
          "15|3|2026-06-15|20000.0000|24000.0000|0.0000|132000.0000|0",
          "16|4|2026-07-15|0.0000|0.0000|0.0000|132000.0000|0",
          "17|5|2026-08-15|0.0000|0.0000|0.0000|132000.0000|0"}},
        {4,
         {"13|1|2026-04-15|0.0000|10000.0000|500000.0000|70000.0000|0",
          "14|2|2026-05-15|0.0000|10000.0000|500000.0000|80000.0000|0",
          "15|3|2026-06-15|0.0000|10000.0000|500000.0000|90000.0000|0",
          "16|4|2026-07-15|0.0000|10000.0000|500000.0000|100000.0000|0",
          "17|5|2026-08-15|500000.0000|10000.0000|0.0000|110000.0000|0"}},
    };
    int serial = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.jenis);
        // Each case gets a loan of its own, 00001 and then 00002. The byte array from toLatin1
        // lives until the end of this statement, long enough for the const char pointer that is
        // passed.
        const QString n = lunasSemua(QString::number(serial++).rightJustified(5, '0').toLatin1(), QDate(2025, 3, 15), 12,
                                     "1200000", "500000", "0", c.jenis);
        PerpanjanganPinjaman p(db());
        const RekeningPinjaman rek = p.muat(n);
        const NilaiPerpanjangan v = PerpanjanganPinjaman::ubah(PerpanjanganPinjaman::awal(rek, p.admPpj(n)), 5, rp("2"));
        auto g = p.generate(rek, v);
        ASSERT_TRUE(std::holds_alternative<std::vector<BarisJadwal>>(g));
        perpanjang(minta(n, 5, "2"));
        EXPECT_EQ(jadwal(n), c.rows);
        // What "Generate" showed is what the save wrote.
        auto teks = [](const std::vector<BarisJadwal> &rows) {
            QStringList l;
            for (const BarisJadwal &b : rows)
                l << QString("%1|%2|%3|%4|%5|%6|%7").arg(b.detId).arg(b.nomor).arg(b.tglAngs.toString("yyyy-MM-dd"),
                         b.pokok.toSql(), b.bunga.toSql(), b.bakiDebet.toSql(), b.totalBunga.toSql());
            return l;
        };
        // The loan is loaded afresh for this, as rek still holds the schedule from before the
        // save.
        EXPECT_EQ(teks(std::get<std::vector<BarisJadwal>>(g)), teks(p.muat(n).jadwal));
        // The same line holds for both types, because the type shapes only the schedule and not
        // the account's dates, rate or balance.
        EXPECT_EQ(akun(n), "2026-03-15|2026-08-15|5|2.0000|24.0000|1200000.0000|500000.0000|0|0.0000|1");
    }
}

TEST_F(Perpanjangan, ExtendThenCancelPutsEveryLoanBackAsItWas) {
    // In the January case the one-month term ends on 28 February 2026, from which the 31st cannot
    // be worked out again. Its 150,000 of arrears must also come back after the extension has set
    // them to 0.
    struct Case {
        const char *name;
        QDate buka;
        int jw, jenis;
        const char *tungg;
    } cases[] = {
        {"flat", QDate(2025, 6, 10), 6, 1, "0"},
        {"declining", QDate(2025, 6, 10), 6, 2, "0"},
        {"principal at the end", QDate(2025, 6, 10), 6, 4, "0"},
        {"opened on 31 January, with arrears", QDate(2026, 1, 31), 1, 1, "150000"},
    };
    int serial = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString n = lunasSemua(QString::number(serial++).rightJustified(5, '0').toLatin1(), c.buka, c.jw,
                                     "600000", "300000", c.tungg, c.jenis);
        const QString sebelum = akun(n);
        const QStringList rows = jadwal(n);
        const HasilPerpanjangan h = perpanjang(minta(n, 3, "1.5"));
        // Without this check, an extension that changed nothing would let the comparisons after
        // the cancel pass.
        EXPECT_NE(akun(n), sebelum);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal WHERE No_bukti = ?", {h.noBukti}), 2);
        // The second argument says whether the user may cancel; an empty optional means that the
        // cancel went through.
        EXPECT_EQ(PerpanjanganPinjaman(db()).batal(n, true), std::nullopt);
        EXPECT_EQ(akun(n), sebelum);
        EXPECT_EQ(jadwal(n), rows);
        EXPECT_EQ(jadwal(n, "tp_pinj_d_temp"), QStringList());
        // Counted by voucher number, because the second extension of each earlier case leaves its
        // own voucher in the journal.
        EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal WHERE No_bukti = ?", {h.noBukti}), 0);
        // And it can be extended again.
        perpanjang(minta(n, 4, "2"));
        EXPECT_EQ(jadwal(n).size(), 4);
    }
}

TEST_F(Perpanjangan, RefusalsChangeNothing) {
    const QString n = lunasSemua("00001", QDate(2025, 6, 10), 6, "600000", "300000", "0", 2);
    // Only opened and never disbursed, so it is refused for a different reason than n but with the
    // same message.
    const QString belum = PinjamanFixture::buka("00002", "00002", "500000", 3, "2");
    PerpanjanganPinjaman p(db());
    // Not paid to the last row, not disbursed.
    Db::exec(db(), "UPDATE tp_pinj_m SET ANGS_KE = 5 WHERE NOREK_PINJ = ?", {n});
    for (const QString &x : {n, belum}) {
        auto h = p.simpan(minta(x, 3, "2"));
        ASSERT_TRUE(std::holds_alternative<PenolakanPinjaman>(h));
        EXPECT_EQ(std::get<PenolakanPinjaman>(h).message, PerpanjanganPinjaman::pesanBelumBisa());
    }
    // Makes the loan extendable again, so that the next refusals concern the cancel alone.
    Db::exec(db(), "UPDATE tp_pinj_m SET ANGS_KE = 6 WHERE NOREK_PINJ = ?", {n});
    const QString sebelum = akun(n);
    EXPECT_EQ(p.batal(n, true)->message, "No. Rekening Tidak Bisa Dibatalkan Karena Belum Pernah Diperpanjang ..!");
    const HasilPerpanjangan h = perpanjang(minta(n, 3, "2"));
    const QString sesudah = akun(n);
    EXPECT_EQ(p.batal(n, false)->message, "Anda Tidak Mempunyai Hak Akses Untuk Membatalkan Perpanjangan ..!");
    // Marks the voucher as posted, which alone must block the cancel. It is set back below so that
    // the following refusal can come only from the paid row.
    Db::exec(db(), "UPDATE tjurnal SET Pst = 1 WHERE No_bukti = ?", {h.noBukti});
    EXPECT_EQ(p.batal(n, true)->message,
              "Jurnal untuk nobukti: " + h.noBukti + ", sudah diposting, data tidak dapat dihapus ..!");
    Db::exec(db(), "UPDATE tjurnal SET Pst = 0 WHERE No_bukti = ?", {h.noBukti});
    Db::exec(db(), "UPDATE tp_pinj_d SET STATUS_ANGS = 1 WHERE NOREK_PINJ = ? AND NOMOR = 1", {n});
    EXPECT_EQ(p.batal(n, true)->message, "No. Rekening Tidak Bisa Dibatalkan Karena Sudah Ada Transaksi ..!");
    // Three refused cancels later, the loan must still be in its extended state, with both voucher
    // lines in place.
    EXPECT_EQ(akun(n), sesudah);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal"), 2);
    EXPECT_NE(sesudah, sebelum);
    // Reads the session setting of this connection: after the refusals autocommit must be on, or
    // later statements would wait in an open transaction.
    EXPECT_EQ(Db::scalar(db(), "SELECT @@autocommit").toInt(), 1);
}

TEST_F(Perpanjangan, AFailedSaveLeavesNoVoucherAndNoChange) {
    const QString n = lunasSemua("00001", QDate(2025, 6, 10), 6, "600000", "300000", "0", 2);
    const QString sebelum = akun(n);
    const QStringList rows = jadwal(n);
    // Makes the copying of the old rows fail inside the save, so that whatever the save had
    // written by then has to be rolled back.
    TestDb::runSql("CREATE TRIGGER gagal_ppj BEFORE INSERT ON tp_pinj_d_temp FOR EACH ROW"
                   " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gagal';");
    EXPECT_THROW(PerpanjanganPinjaman(db()).simpan(minta(n, 3, "2")), DbError);
    // A trigger outlives the rows that a fixture clears and would break the extensions of later
    // tests. EXPECT_THROW does not end the test when it fails, so this line is still reached.
    TestDb::runSql("DROP TRIGGER gagal_ppj;");
    EXPECT_EQ(akun(n), sebelum);
    EXPECT_EQ(jadwal(n), rows);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_ppj"), 0);
}

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include "app/AmountField.h"
#include "app/TFUtama.h"
#include "loans/TFPerpanjanganPinjaman.h"
#include "platform/FileDialogs.h"
#include "platform/Screenshot.h"

// Opens the extension window from the main menu, with one paid loan ready in the database. SetUp
// replaces the file dialog with a handler that counts the requests, so a test can export without a
// real dialog. The handler refers to this fixture and therefore has to be removed in TearDown.
class PerpanjanganWindow : public Perpanjangan {
protected:
    void SetUp() override {
        Perpanjangan::SetUp();
        n = lunasSemua("00001", QDate(2025, 3, 15), 12, "1200000", "500000", "0", 2);
        FileDialogs::setHandler([this](const QString &, const QString &, const QString &) {
            ++exports;
            return QString();   // the export is cancelled
        });
        utama->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(utama));
        utama->item("PerpanjanganPinjaman1")->trigger();
        w = qobject_cast<TFPerpanjanganPinjaman *>(utama->findMdi(&TFPerpanjanganPinjaman::staticMetaObject));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(waitFor([this] { return w->isVisible(); }));
        // Drops whatever was recorded while the window opened, so that a test sees only the
        // dialogs it causes.
        Dialogs::Script::clear();
    }
    void TearDown() override {
        FileDialogs::clearHandler();
        Perpanjangan::TearDown();
    }
    QString n;
    int exports = 0;
    TFPerpanjanganPinjaman *w = nullptr;
};

TEST_F(PerpanjanganWindow, ExtendsThroughTheMenuAndTheSuperuserCancels) {
    w->dbNorek_pinj->setText(n);
    // setText does not move the focus, so the step that follows leaving the field is called by
    // hand; it loads the loan and locks the number.
    w->dbNorek_pinjExit();
    EXPECT_FALSE(w->dbNorek_pinj->isEnabled());
    EXPECT_EQ(w->lblNama->text(), "SITI AMINAH");
    EXPECT_EQ(w->QDetil->rowCount(), 12);
    w->dbLamaAngs->setText("5");
    w->dbLamaAngsExit();
    w->dbBungaPb->setValue(rp("2"));
    w->dbBungaPbExit();
    EXPECT_EQ(w->nilai().tglJtempo, QDate(2026, 8, 15));
    w->btnGenerateClick();
    // The export was asked for once and cancelled by the handler, yet the new schedule is shown
    // and can be saved.
    EXPECT_EQ(exports, 1);
    EXPECT_EQ(w->QDetil->rowCount(), 5);
    EXPECT_TRUE(w->btnSimpan->isEnabled());
    // A term typed after "Generate" needs it again before a save.
    QTest::keyClicks(w->dbLamaAngs, "0");
    EXPECT_FALSE(w->btnSimpan->isEnabled());
    // The key above made the term 50. Here it is put back without the exit step, and the term 5 in
    // the saved account shows that this is enough for Generate.
    w->dbLamaAngs->setText("5");
    w->btnGenerateClick();
    saveScreenshot(w, "TFPerpanjanganPinjaman");
    // The answer has to be queued before the click, because the question is asked while the click
    // is being handled.
    answer({Yes});
    w->btnSimpanClick();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Data ..?"}));
    EXPECT_EQ(akun(n), "2026-03-15|2026-08-15|5|2.0000|24.0000|1200000.0000|500000.0000|0|0.0000|1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal"), 2);

    Dialogs::Script::clear();
    w->btnBatalPpjClick();
    EXPECT_EQ(w->lblNorek_pinj->text(), "No Rek. Pinjaman Batal");
    EXPECT_TRUE(w->btnProsesBatal->isVisible());
    w->dbNorek_pinj->setText(n);
    answer({Yes});
    w->btnProsesBatalClick();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Perpanjangan No. Rek. 0301.00001, Dibatalkan ..?"}));
    // The loan is back at its first term, with ANGS_KE 12 and an extension count of 0.
    EXPECT_EQ(akun(n), "2025-03-15|2026-03-15|12|2.0000|24.0000|1200000.0000|500000.0000|12|0.0000|0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal"), 0);
    EXPECT_FALSE(w->modeBatal());
    EXPECT_EQ(w->lblNorek_pinj->text(), "No Rek. Pinjaman");
}

// In a main window 1280 pixels wide the entry fields keep the width of what
// they hold: they were stretched over the whole window (a term field of three
// digits a thousand pixels wide).
TEST_F(PerpanjanganWindow, TheEntryFieldsAreAsWideAsWhatTheyHold) {
    utama->resize(1280, 1000);
    w->dbNorek_pinj->setText(n);
    w->dbNorek_pinjExit();
    // Lets the resize and the layout take effect, as the widths measured below would otherwise be
    // the old ones.
    QApplication::processEvents();
    saveScreenshot(utama, "TFPerpanjanganPinjaman1280");
    // The limits are counted in digits of the window's font plus 16 pixels for the frame and
    // margins. With a digit 8 pixels wide, the loan number may take 14 x 8 + 16 = 128 pixels.
    const int nol = w->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    EXPECT_LE(w->dbNorek_pinj->width(), 14 * nol + 16);
    EXPECT_LE(w->dbLamaAngs->width(), 5 * nol + 16);
    EXPECT_LE(w->dbBungaPb->width(), 12 * nol + 16);
    EXPECT_LE(w->dbAdm->width(), 18 * nol + 16);
    EXPECT_EQ(w->dbLamaAngs->text(), "12");
}

// The clerk walks the window with the keys: the loan's own rate with four
// decimals and a fee with cents kept as loaded when Enter only passes them,
// and exactly what is typed over them stored otherwise.
TEST_F(PerpanjanganWindow, WhatTheKeysLeaveOrTypeIsWhatIsStored) {
    // Set before a loan is loaded, since the fee shown in the window comes from the product.
    TestDb::runSql("UPDATE tm_produk SET adm_ppj = 5000.5 WHERE produk_id = '03';");
    const QString kedua = lunasSemua("00002", QDate(2025, 3, 15), 12, "1200000", "500000", "0", 2);
    // Without a WHERE, this gives both loans the same rate; 22.5 is 1.875 x 12.
    Db::exec(db(), "UPDATE tp_pinj_m SET BUNGA_BLN = 1.875, BUNGA = 22.5");
    utama->activateWindow();
    const auto fokus = [] { QApplication::processEvents(); return QApplication::focusWidget(); };
    // The key goes to whichever widget has the focus, not to a named field, so the test fails if
    // Enter moves on in the wrong order.
    const auto enter = [&] { QTest::keyClick(fokus(), Qt::Key_Return); QApplication::processEvents(); };
    struct Kasus {
        QString norek;
        const char *jw, *bunga, *adm;   // typed over the loaded value; null: only Enter
        const char *akun, *adm_jurnal;
    };
    // The first loan keeps term 12, rate 1.875 and fee 5000.5. In the second the comma is the
    // decimal sign and the point groups thousands: "1,9375" gives 1.9375 and 23.25 a year, "6.250"
    // gives 6250, and 7 months from 15 March end on 15 October.
    const Kasus kasus[] = {
        {n, nullptr, nullptr, nullptr, "2026-03-15|2027-03-15|12|1.8750|22.5000|1200000.0000|500000.0000|0|0.0000|1",
         "5000.5000"},
        {kedua, "7", "1,9375", "6.250", "2026-03-15|2026-10-15|7|1.9375|23.2500|1200000.0000|500000.0000|0|0.0000|1",
         "6250.0000"},
    };
    for (const Kasus &k : kasus) {
        SCOPED_TRACE(k.norek.toStdString());
        Dialogs::Script::clear();
        w->dbNorek_pinj->setFocus();
        ASSERT_EQ(fokus(), w->dbNorek_pinj);
        QTest::keyClicks(w->dbNorek_pinj, k.norek);
        enter();
        ASSERT_FALSE(w->dbNorek_pinj->isEnabled());
        w->dbLamaAngs->setFocus();
        for (auto [field, typed] : {std::pair<QLineEdit *, const char *>{w->dbLamaAngs, k.jw}, {w->dbBungaPb, k.bunga},
                                    {w->dbAdm, k.adm}}) {
            ASSERT_EQ(fokus(), field);
            if (typed) {
                // Selecting the loaded text makes the typed keys replace it instead of being added
                // to it.
                field->selectAll();
                QTest::keyClicks(field, typed);
            }
            enter();
        }
        QTest::mouseClick(w->btnGenerate, Qt::LeftButton);
        ASSERT_TRUE(w->btnSimpan->isEnabled());
        answer({Yes});
        QTest::keyClick(fokus(), Qt::Key_F9);
        EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Data ..?"}));
        EXPECT_EQ(akun(k.norek), k.akun);
        // The loan's voucher is found through tp_pinj_ppj and its debit read unrounded, so that
        // the half unit in 5000.5 is really compared.
        EXPECT_EQ(rows("SELECT j.Debet FROM tjurnal j JOIN tp_pinj_ppj p ON p.NO_BUKTI = j.No_bukti"
                       " WHERE p.NOREK_PINJ = ? AND j.Debet > 0", {k.norek}).join(','),
                  k.adm_jurnal);
    }
}
