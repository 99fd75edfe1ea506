// The savings transaction window, driven as the cashier does it: through
// the menu, the account field, the code and the amount, F9, the questions,
// the validation print and the superuser's undo.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include "platform/DatePicker.h"
#include "platform/AmountField.h"
#include "platform/Screenshot.h"
#include "platform/SqlRowsModel.h"
#include "savings/TFTabungan.h"
#include "savings/TFlistTabungan.h"
#include "savings/TabunganFixture.h"
#include "support/ListWait.h"

class TabunganWindow : public TabunganFixture {
protected:
    void SetUp() override {
        TabunganFixture::SetUp();
        a = buka("00001", "100000", QDate(2026, 11, 2));
        buka("00002", "40000", QDate(2026, 12, 1));
        TransaksiTabungan t = aturan();
        simpanOk(t, minta(a, "01", "25000", QDate(2026, 11, 20)));
        utama->Printer = dir.filePath("validasi.prn");
        utama->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(utama));
        utama->item("TransaksiTabungan")->trigger();
        w = qobject_cast<TFTabungan *>(utama->findMdi(&TFTabungan::staticMetaObject));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(waitFor([this] { return w->isVisible(); }));
        Dialogs::Script::clear();
    }

    void masuk(const char *norek) {
        w->dbNorek->setText(QString::fromLatin1(norek));
        QTest::keyClick(w->dbNorek, Qt::Key_Return);
    }
    void sandi(const char *id) {
        w->dbSandiTrans->setCurrentIndex(w->dbSandiTrans->findData(QString::fromLatin1(id)));
        w->dbSandiTransCloseUp();
    }
    QStringList grid() {
        QStringList l;
        for (const MutasiTabungan &m : w->barisGrid())
            l << m.tglTrans.date().toString("dd/MM") + ' ' + m.sandi + ' ' + m.tarik.toSql() + ' ' + m.setor.toSql() + ' ' +
                     m.saldo.toSql();
        return l;
    }

    QTemporaryDir dir;
    QString a;
    TFTabungan *w = nullptr;
};

TEST_F(TabunganWindow, ShowsTheAccountItsMonthAndTheBalanceBeforeIt) {
    EXPECT_EQ(w->windowTitle(), "Transaksi Tabungan");
    EXPECT_EQ(w->lblPrefix->text(), "0101.");
    EXPECT_EQ(w->dbTgl_trans->date(), QDate(2026, 12, 21));
    EXPECT_TRUE(w->btnHapus->isVisibleTo(w));  // superuser
    EXPECT_EQ(w->btnSimpan->text(), "F9 - &Simpan");
    EXPECT_EQ(w->btnCetak->text(), "F8 - &Cetak");
    masuk("1");
    EXPECT_EQ(w->dbNorek->text(), "00001");
    EXPECT_EQ(w->lblNama->text(), "SITI AMINAH");
    EXPECT_EQ(w->lblAlamat->text(), "Jl. Kenanga 5, Bandung");
    EXPECT_EQ(w->lblJudulSaldoAwal->text(), "Saldo Bulan Lalu");
    EXPECT_EQ(w->lblSaldoAwal->text(), "125.000,00");
    EXPECT_TRUE(grid().isEmpty());  // nothing yet in December
    EXPECT_EQ(utama->statusPanel(3), "Jumlah Tampil: 0");
    w->dbTgl_trans->setDate(QDate(2026, 11, 25));
    EXPECT_EQ(grid(), QStringList({"20/11 01 0 25000 125000"}));
    EXPECT_EQ(w->lblJudulSaldoAwal->text(), "Saldo Awal");
    EXPECT_EQ(w->lblSaldoAwal->text(), "100.000,00");

    // A new account shows its opening balance as its current balance.
    masuk("2");
    EXPECT_EQ(w->rekening().saldo, rp("40000"));
    // An account that does not exist shows nothing.
    masuk("77");
    EXPECT_FALSE(w->rekening().ada);
    EXPECT_EQ(w->lblNama->text(), "");
}

TEST_F(TabunganWindow, ADepositWithItsQuestionsGridAndValidationPrint) {
    masuk("00001");
    sandi("01");
    EXPECT_EQ(w->lblNamaSandi->text(), "SETORAN TUNAI");
    EXPECT_FALSE(w->dbPerkiraan->isVisibleTo(w));
    ketik(w->dbJumlah, "75.000");
    w->dbJumlahExit();
    EXPECT_EQ(w->lblSaldoAkhir->text(), "SALDO AKHIR: 200.000,00");
    answer({Yes, Yes});
    QTest::keyClick(w->dbJumlah, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Insert Data ..?", "Cetak Validasi ..?"}));
    EXPECT_EQ(grid(), QStringList({"21/12 01 0 75000 200000"}));
    EXPECT_EQ(w->rekening().saldo, rp("200000"));
    EXPECT_EQ(saldoAkhir(a), rp("200000"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal"), 4);
    // Ready for the next one: amount and code cleared, the account kept.
    EXPECT_EQ(w->dbJumlah->value().value_or(Currency::fromUnits(1)), Currency());
    EXPECT_EQ(w->sandiDipilih(), "");
    EXPECT_EQ(w->dbNorek->text(), "00001");

    QFile f(utama->Printer);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray printed = f.readAll();
    EXPECT_EQ(printed, ValidasiTabungan::isi(w->validasiTerakhir()));
    EXPECT_TRUE(printed.contains("      0101.00001 - SITI AMINAH\r\n"));
    EXPECT_TRUE(printed.contains("      01           75.000,00\r\n"));
    EXPECT_TRUE(printed.contains("      21-12-2026   "));
    saveScreenshot(utama, "TFTabungan-setoran");
}

TEST_F(TabunganWindow, NoToEitherQuestion) {
    masuk("00001");
    sandi("02");
    ketik(w->dbJumlah, "10.000");
    answer({No});
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Insert Data ..?"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 1);
    EXPECT_EQ(w->sandiDipilih(), "");  // amount and code cleared
    EXPECT_EQ(w->dbJumlah->value().value_or(Currency::fromUnits(1)), Currency());

    sandi("02");
    ketik(w->dbJumlah, "10.000");
    answer({Yes, No});
    w->btnSimpan->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 2);
    EXPECT_FALSE(QFile::exists(utama->Printer));  // no validation printed
}

TEST_F(TabunganWindow, APrinterThatCannotBeOpened) {
    utama->Printer = "/no/such/folder/lp";
    masuk("00001");
    sandi("01");
    ketik(w->dbJumlah, "10.000");
    answer({Yes, Yes});
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::last(), "Printer GAGAL!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 2);  // the save stands
}

TEST_F(TabunganWindow, RefusalsShowTheirMessageAndWriteNothing) {
    masuk("00001");
    // The minimum deposit holds at F9 even when the amount field was never left.
    sandi("01");
    w->dbJumlah->setValue(rp("1000"));
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Setoran harus lebih besar atau sama dengan 5.000 ..!"}));
    // Leaving the amount field shows the same rule.
    Dialogs::Script::clear();
    w->dbJumlahExit();
    EXPECT_EQ(Dialogs::Script::last(), "Setoran harus lebih besar atau sama dengan 5.000 ..!");
    Dialogs::Script::clear();
    sandi("02");
    w->dbJumlah->setValue(rp("120000"));
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::last(), "Saldo tidak mencukupi (saldo minimal=10.000) ..!");
    w->dbJumlah->setValue(rp("125000.01"));
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::last(), "Nilai saldo tidak mencukupi ..!");
    w->dbJumlah->setValue(Currency());
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::last(), "Nilai jumlah tidak boleh 0 ..!");
    // A minus sign cannot be typed into the amount.
    ketik(w->dbJumlah, "-5.000");
    EXPECT_EQ(w->dbJumlah->value(), rp("5000"));
    sandi("");
    w->dbJumlah->setValue(rp("10000"));
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::last(), "Sandi tidak boleh blank ..!");
    sandi("01");
    w->dbTgl_trans->setDate(QDate(2027, 1, 4));
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::last(), "Transaksi tanggal 04/01/2027 tidak dapat dilanjutkan, Tgl Tutup Buku: "
                                       "30/11/2026, lakukan proses tutup buku ..!");
    // Enter in the date field runs the same check.
    Dialogs::Script::clear();
    QTest::keyClick(w->dbTgl_trans, Qt::Key_Return);
    EXPECT_EQ(Dialogs::Script::texts().size(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal"), 2);
}

TEST_F(TabunganWindow, ABookTransferAsksForItsLedgerAccount) {
    masuk("00001");
    sandi("03");
    EXPECT_TRUE(w->dbPerkiraan->isVisibleTo(w));
    int i = w->dbPerkiraan->findData("12002");
    ASSERT_GE(i, 0);
    // Only postable accounts of the working year are offered.
    EXPECT_LT(w->dbPerkiraan->findData("210"), 0);
    w->dbPerkiraan->setCurrentIndex(i);
    w->dbPerkiraanCloseUp();
    EXPECT_EQ(w->lblNamaPerkiraan->text(), "BANK MANDIRI");
    w->dbJumlah->setValue(rp("30000"));
    answer({Yes, No});
    w->btnSimpan->click();
    QString nota = text("SELECT no_nota FROM ts_simp_d WHERE det_id = 2");
    EXPECT_EQ(jurnal(nota), QStringList({"12002:30000:0", "21101:0:30000"}));
    sandi("01");
    EXPECT_FALSE(w->dbPerkiraan->isVisibleTo(w));
}

TEST_F(TabunganWindow, ClosureRefusalOfTheClosedAccountAndUndo) {
    masuk("00001");
    sandi("04");
    w->dbJumlah->setValue(rp("120000"));
    w->dbJumlahExit();
    EXPECT_EQ(w->lblSaldoAkhir->text(), "SALDO AKHIR: 0,00");
    answer({Yes, No});
    w->btnSimpan->click();
    EXPECT_EQ(grid(), QStringList({"21/12 04 125000 0 0"}));
    EXPECT_EQ(w->rekening().statusTutup, "1");
    // Nothing more on it, in the same window or after entering it again.
    sandi("01");
    w->dbJumlah->setValue(rp("10000"));
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::last(), "No rekening sudah ditutup, proses simpan tidak dapat dilanjutkan ..!");
    masuk("00001");
    sandi("01");
    w->dbJumlah->setValue(rp("10000"));
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::last(), "No rekening sudah ditutup, proses simpan tidak dapat dilanjutkan ..!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 2);

    // The superuser takes the closure back: the account is open again.
    QString nota = text("SELECT no_nota FROM ts_simp_d WHERE det_id = 2");
    answer({Yes});
    w->btnHapus->click();
    EXPECT_EQ(Dialogs::Script::last(),
              "Yakin Hapus No Rekening: '0101.00001', Data Tanggal:21-12-2026, Nomor Nota: '" + nota + "'..?");
    EXPECT_TRUE(grid().isEmpty());
    EXPECT_EQ(w->rekening().statusTutup, "0");
    EXPECT_EQ(w->rekening().saldo, rp("125000"));
    EXPECT_EQ(saldoAkhir(a), rp("125000"));
    EXPECT_TRUE(jurnal(nota).isEmpty());
    // Cancel takes nothing back.
    w->dbTgl_trans->setDate(QDate(2026, 11, 30));
    answer({Cancel});
    w->btnHapus->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 1);
}

TEST_F(TabunganWindow, OnlyASuperuserUndoes) {
    loginAs("kasir", "Kasir Satu", false, QDate(2026, 12, 21));
    w->close();
    ASSERT_TRUE(waitFor([this] { return utama->findMdi(&TFTabungan::staticMetaObject) == nullptr; }));
    utama->item("TransaksiTabungan")->trigger();
    w = qobject_cast<TFTabungan *>(utama->findMdi(&TFTabungan::staticMetaObject));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(waitFor([this] { return w->isVisible(); }));
    EXPECT_FALSE(w->btnHapus->isVisibleTo(w));
    masuk("00001");
    w->dbTgl_trans->setDate(QDate(2026, 11, 30));
    ASSERT_EQ(grid().size(), 1);
    w->Hapus();  // even when reached some other way
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 1);
}

TEST_F(TabunganWindow, F1PicksTheAccountFromTheList) {
    onModal([](QDialog *d) {
        auto *l = qobject_cast<TFlistTabungan *>(d);
        EXPECT_NE(l, nullptr);
        if (!l) return int(QDialog::Rejected);
        l->show();
        EXPECT_EQ(l->windowTitle(), "List Tabungan");
        EXPECT_EQ(l->recordCount(), 2);
        l->editCari->setText("BUDI");
        settle(*l);
        EXPECT_EQ(l->recordCount(), 1);
        saveScreenshot(l, "TFlistTabungan");
        l->Gridlist->setCurrentIndex(l->Qlist->index(0, 0));
        l->GridlistDblClick();
        EXPECT_EQ(l->NamaPilih, "BUDI SANTOSO");
        return l->result();
    });
    QTest::keyClick(w->dbNorek, Qt::Key_F1);
    EXPECT_EQ(w->dbNorek->text(), "00002");
    // Enter then loads it.
    QTest::keyClick(w->dbNorek, Qt::Key_Return);
    EXPECT_EQ(w->lblNama->text(), "BUDI SANTOSO");
}

TEST_F(TabunganWindow, AnAccountTypedButNotEnteredIsLoadedBeforeTheChecks) {
    masuk("00001");
    w->dbNorek->setText("2");  // no Enter
    sandi("02");
    w->dbJumlah->setValue(rp("35000"));
    w->btnSimpan->click();
    // Checked against the balance of 00002 (40.000), not of 00001.
    EXPECT_EQ(Dialogs::Script::last(), "Saldo tidak mencukupi (saldo minimal=10.000) ..!");
    EXPECT_EQ(w->lblNama->text(), "BUDI SANTOSO");
}

TEST_F(TabunganWindow, Screenshot) {
    masuk("00001");
    TransaksiTabungan t = aturan();
    simpanOk(t, minta(a, "02", "15000", QDate(2026, 12, 3)));
    simpanOk(t, minta(a, "01A", "50000", QDate(2026, 12, 10)));
    masuk("00001");
    sandi("03");
    w->dbPerkiraan->setCurrentIndex(w->dbPerkiraan->findData("12002"));
    w->dbPerkiraanCloseUp();
    w->dbJumlah->setValue(rp("250000"));
    w->dbJumlahExit();
    EXPECT_EQ(grid().size(), 2);
    saveScreenshot(utama, "TFTabungan");
}

// "Commit" sent and its answer lost after the server stored the movement:
// the clerk is told the result is not known and sees the account as the
// server has it, the new movement included, so it is not booked twice.
TEST_F(TabunganWindow, ACommitWithoutAnswerShowsTheAccountAsTheServerHasIt) {
    struct TanpaHook {
        ~TanpaHook() { Db::hooks() = {}; }
    } tanpaHook;
    QSqlDatabase lain = TestDb::connection("lain");
    masuk("00001");
    sandi("01");
    w->dbJumlah->setValue(rp("30000"));
    Db::hooks().beforeCommit = [&](QSqlDatabase d) {
        Db::exec(d, "Commit");
        Db::exec(lain, "KILL CONNECTION ?", {Db::scalar(d, "SELECT CONNECTION_ID()")});
    };
    answer({Yes});
    w->btnSimpan->click();
    Db::hooks() = {};
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Insert Data ..?", Db::pesanHasilTidakPasti()}));
    EXPECT_EQ(grid(), QStringList({"21/12 01 0 30000 155000"}));
    EXPECT_EQ(w->rekening().saldo, rp("155000"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 2);
    // The window goes on with the connection opened again.
    sandi("01");
    w->dbJumlah->setValue(rp("5000"));
    answer({Yes, No});
    w->btnSimpan->click();
    EXPECT_EQ(grid(), QStringList({"21/12 01 0 30000 155000", "21/12 01 0 5000 160000"}));
}

// The connection is killed right after "Commit" answered: the clerk sees
// the save done (the grid refreshed over a connection opened again, the
// validation question), never an error.
TEST_F(TabunganWindow, AConnectionLostRightAfterCommitStillShowsTheSaveAsDone) {
    struct TanpaHook {
        ~TanpaHook() { Db::hooks() = {}; }
    } tanpaHook;
    QSqlDatabase lain = TestDb::connection("lain");
    masuk("00001");
    sandi("01");
    w->dbJumlah->setValue(rp("30000"));
    Db::hooks().afterCommit = [&](QSqlDatabase d) {
        Db::exec(lain, "KILL CONNECTION ?", {Db::scalar(d, "SELECT CONNECTION_ID()")});
    };
    answer({Yes, No});
    w->btnSimpan->click();
    Db::hooks() = {};
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Insert Data ..?", "Cetak Validasi ..?"}));
    EXPECT_EQ(grid(), QStringList({"21/12 01 0 30000 155000"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 2);
}

// A deposit typed as no amount, or twice as much as the balance can hold
// ("900.000.000.000.000" twice once stored -44.674.407.260.955,1616), is
// refused with its message and nothing is written.
TEST_F(TabunganWindow, AnAmountThatIsNoAmountOrTooLargeIsRefused) {
    masuk("00001");
    sandi("01");
    const int before = count("SELECT COUNT(*) FROM ts_simp_d");
    ketik(w->dbJumlah, "1,2,3");
    QTest::keyClick(w->dbJumlah, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Pengisian data salah ..!"}));
    EXPECT_TRUE(w->dbJumlah->hasFocus() || !utama->isActiveWindow());
    EXPECT_EQ(w->dbJumlah->text(), "1,2,3");
    Dialogs::Script::clear();
    QTest::keyClick(w->dbJumlah, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Pengisian data salah ..!"}));

    // The largest amount once is taken; the second one would pass the count.
    Dialogs::Script::clear();
    TestDb::runSql("UPDATE ts_simp_m SET saldo_akhir = 900000000000000 WHERE anggota_id = '00001';"
                   "DELETE FROM ts_simp_d WHERE det_id > 1;");
    masuk("00001");
    sandi("01");
    ketik(w->dbJumlah, "900.000.000.000.000");
    QTest::keyClick(w->dbJumlah, Qt::Key_F9);
    ASSERT_FALSE(Dialogs::Script::texts().isEmpty());
    EXPECT_EQ(Dialogs::Script::texts().first(),
              "Pengisian data salah ..! Nilai terlalu besar, paling besar 922.337.203.685.477,5807");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), before);
    EXPECT_EQ(saldoAkhir(a), rp("900000000000000"));
}

// The transaction date typed over the working date: an impossible one gets
// the date field's message only, a real one becomes the date of the grid.
TEST_F(TabunganWindow, ATransactionDateTypedIsKeptOrRefused) {
    masuk("00001");
    w->dbTgl_trans->setFocus();
    QTest::keyClicks(w->dbTgl_trans, "31/11/2026");
    QTest::keyClick(w->dbTgl_trans, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(Dialogs::Script::texts().size(), 1);
    EXPECT_TRUE(Dialogs::Script::last().startsWith("Pengisian tanggal salah ..!"));
    Dialogs::Script::clear();
    QTest::keyClicks(w->dbTgl_trans, "251126");   // the refused text is selected: typed over
    QTest::keyClick(w->dbTgl_trans, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty()) << Dialogs::Script::texts().join("|").toStdString();
    EXPECT_EQ(w->dbTgl_trans->date(), QDate(2026, 11, 25));
    EXPECT_EQ(grid(), QStringList({"20/11 01 0 25000 125000"}));
}

// A clerk's deposit and withdrawal typed with the keys only: the account, a
// date that is not the working date, the code chosen by typing, an amount
// with cents, Enter from field to field, F9. Each row holds exactly that.
TEST_F(TabunganWindow, TypedMovementsAreStoredAsTyped) {
    struct Kasus {
        const char *tanggal, *sandi, *jumlah;
        QDate tgl;
        const char *setor, *tarik;
    };
    const Kasus kasus[] = {{"251126", "01", "12.345,67", QDate(2026, 11, 25), "12345.67", "0"},
                           {"26/11/2026", "02", "5.432,10", QDate(2026, 11, 26), "0", "5432.10"}};
    for (const Kasus &k : kasus) {
        SCOPED_TRACE(k.sandi);
        w->dbTgl_trans->setFocus();
        w->dbTgl_trans->selectAll();
        QTest::keyClicks(w->dbTgl_trans, k.tanggal);
        QTest::keyClick(w->dbTgl_trans, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w->dbNorek);
        w->dbNorek->selectAll();
        QTest::keyClicks(w->dbNorek, "1");
        QTest::keyClick(w->dbNorek, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w->dbSandiTrans);
        // The drop-down finds by the letters typed within a short pause; a
        // clerk's previous code is long past.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClicks(w->dbSandiTrans, k.sandi);
        QTest::keyClick(w->dbSandiTrans, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(w->sandiDipilih(), k.sandi);
        ASSERT_EQ(QApplication::focusWidget(), w->dbJumlah);
        QTest::keyClicks(w->dbJumlah, k.jumlah);
        QTest::keyClick(w->dbJumlah, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(Dialogs::Script::texts().isEmpty()) << Dialogs::Script::texts().join("|").toStdString();
        answer({Yes, No});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        QApplication::processEvents();
        EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Insert Data ..?", "Cetak Validasi ..?"}));
        Dialogs::Script::clear();
        QSqlQuery q = Db::exec(db(), "SELECT tgl_trans, sandi_trans_id, setor, tarik FROM ts_simp_d "
                                     "WHERE norek_simp = ? ORDER BY det_id DESC LIMIT 1", {a});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toDateTime().date(), k.tgl);
        EXPECT_EQ(q.value(1).toString(), k.sandi);
        EXPECT_EQ(Db::money(q.value(2)), rp(k.setor));
        EXPECT_EQ(Db::money(q.value(3)), rp(k.tarik));
    }
    EXPECT_EQ(saldoAkhir(a), rp("131913.57"));
    // The undo takes back the withdrawal only; the deposit keeps its date and cents.
    ASSERT_EQ(grid().size(), 3);
    answer({Yes});
    w->btnHapus->click();
    EXPECT_TRUE(Dialogs::Script::last().startsWith("Yakin Hapus No Rekening: '0101.00001', Data Tanggal:26-11-2026"));
    EXPECT_EQ(saldoAkhir(a), rp("137345.67"));
    EXPECT_EQ(grid(), QStringList({"20/11 01 0 25000 125000", "25/11 01 0 12345.67 137345.67"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d WHERE sandi_trans_id = '02'"), 0);
}
