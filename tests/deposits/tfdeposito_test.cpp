// The time-deposit windows driven as the staff do it, through the menu:
// opening an account (and No discarding the entries), the account list's
// edit right and edit window, a placement and its undo in the transaction
// window, the payout and the roll-over with their superuser-only views.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include "app/AmountField.h"
#include "deposits/DepositoFixture.h"
#include "deposits/TFMasterSimpBerjangka.h"
#include "deposits/TFProsesSimpBerjangka.h"
#include "deposits/TFSijangka.h"
#include "deposits/TFTambahAcSijangka.h"
#include "platform/DatePicker.h"
#include "platform/Screenshot.h"
#include "platform/SqlRowsModel.h"

class DepositoWindow : public DepositoFixture {
protected:
    void SetUp() override {
        DepositoFixture::SetUp();
        utama->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(utama));
        Dialogs::Script::clear();
    }
    template <class T> T *buka(const char *item) {
        utama->item(QString::fromLatin1(item))->trigger();
        T *w = qobject_cast<T *>(utama->findMdi(&T::staticMetaObject));
        EXPECT_NE(w, nullptr);
        if (w) {
            EXPECT_TRUE(waitFor([w] { return w->isVisible(); }));
        }
        return w;
    }
    using DepositoFixture::buka;
    static void ketik(QLineEdit *e, const QString &t) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Tab);
    }
};

TEST_F(DepositoWindow, OpeningAnAccount) {
    auto *w = buka<TFTambahAcSijangka>("RekeningBaruSimpBerjangka1");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->dbNorek_dep->isEnabled());
    w->dbProduk->setCurrentIndex(w->dbProduk->findData("04"));
    w->SetProduk();
    EXPECT_EQ(w->lblPrefix->text(), "0401.");
    EXPECT_EQ(w->dbTgl_JTempo->date(), QDate(2027, 3, 21));
    ketik(w->dbNoreg, "2");
    EXPECT_EQ(w->dbNoreg->text(), "00002");
    EXPECT_EQ(w->lblNama->text(), "BUDI SANTOSO");
    ketik(w->dbNoBilyet, "BLT-1");
    ketik(w->dbNominal, "10.000.000");
    EXPECT_EQ(w->lblBunga->text(), "50.000");
    saveScreenshot(w, "TFTambahAcSijangka");
    // No discards the entries.
    answer({No});
    QTest::keyClick(w, Qt::Key_F9);
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_m"), 0);
    EXPECT_TRUE(w->dbNoreg->text().isEmpty());
    ketik(w->dbNoreg, "2");
    ketik(w->dbNoBilyet, "BLT-1");
    ketik(w->dbNominal, "10000000");
    answer({Yes});
    QTest::keyClick(w, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Data ..?", "Simpan Data ..?"}));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', NOREK_DEP, ANGGOTA_ID, NO_BILYET, BUNGA, STAFF_ID, CARA_BAYAR) FROM td_dep_m"),
              "0401.00001|00002|BLT-1|50000.0000|kasir|T");
    // A refusal keeps what was typed.
    ketik(w->dbNoreg, "3");
    Dialogs::Script::clear();
    QTest::keyClick(w, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"No Bilyet Tidak Boleh Blank ..!"}));
    EXPECT_EQ(w->dbNoreg->text(), "00003");
}

TEST_F(DepositoWindow, TheAccountListEditsWithTheRightOnly) {
    buka(data("04", "00001", QDate(2026, 12, 1), "5000000"));
    auto *w = buka<TFMasterSimpBerjangka>("MasterSimpBerjangka1");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->recordCount(), 1);
    EXPECT_EQ(w->nilai("NOMINAL"), "5000000.0000");
    utama->BolehEditSimpBerjangka = false;
    QTest::keyClick(w->Gridlist, Qt::Key_F7);
    EXPECT_EQ(Dialogs::Script::texts(),
              QStringList({"Anda Tidak Mempunyai Hak Akses Untuk Menu Edit Simpanan Berjangka ..!"}));
    utama->BolehEditSimpBerjangka = true;
    QString dimuat;
    onModal([&](QDialog *d) {
        auto *e = qobject_cast<TFEditAcSijangka *>(d);
        if (!e) return int(QDialog::Rejected);
        e->show();
        dimuat = e->norekDimuat();
        e->dbNamaWaris->setText("AHMAD");
        answer({Yes});
        e->btnSimpanClick();
        return int(QDialog::Rejected);
    });
    QTest::keyClick(w->Gridlist, Qt::Key_Return);
    EXPECT_EQ(dimuat, "0401.00001");
    EXPECT_EQ(text("SELECT NAMA_WARIS FROM td_dep_m"), "AHMAD");
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_m"), 1);
    // F8 deletes the unplaced account.
    answer({Yes});
    QTest::keyClick(w->Gridlist, Qt::Key_F8);
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_m"), 0);
    EXPECT_EQ(w->recordCount(), 0);
}

TEST_F(DepositoWindow, APlacementAndItsUndo) {
    const QString a = buka(data("02", "00001", QDate(2026, 12, 1), "10000000"));
    auto *w = buka<TFSijangka>("TransaksiSimpBerjangka1");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->dbTgl_Trans->date(), QDate(2026, 12, 21));
    ketik(w->dbNorek_dep, a);
    EXPECT_EQ(w->lblNama->text(), "SITI AMINAH");
    EXPECT_EQ(w->lblBunga->text(), "50.000");
    w->dbSandiTrans->setCurrentIndex(w->dbSandiTrans->findData("11"));
    w->RefreshGrid();
    EXPECT_FALSE(w->grpPinalty->isVisible());
    answer({Yes});
    QTest::keyClick(w, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Transaksi No. Rekening " + a + " a.n SITI AMINAH ..?"}));
    EXPECT_EQ(w->qMutasi->rowCount(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_d"), 12);
    // DP shows its group and the amount taken.
    w->dbSandiTrans->setCurrentIndex(w->dbSandiTrans->findData("14"));
    w->RefreshGrid();
    EXPECT_TRUE(w->grpPinalty->isVisible());
    ketik(w->dbPinalty, "100000");
    EXPECT_EQ(w->lblDiambil->text(), "9.900.000");
    saveScreenshot(w, "TFSijangka");
    // The superuser's undo.
    Dialogs::Script::clear();
    answer({Yes});
    w->btnHapus->click();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Yakin Hapus SETORAN SIMPANAN BERJANGKA Simp. Berjangka: '" + a
                                                     + "' a.n SITI AMINAH, Tanggal: 21/12/2026, No Nota: DY12260200001 ..?"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_d"), 0);
    EXPECT_EQ(w->qMutasi->rowCount(), 0);
}

TEST_F(DepositoWindow, ThePayoutAndTheRollOverWithTheirSuperuserViews) {
    const QString a = buka(data("04", "00001", QDate(2026, 9, 21), "10000000"));
    tempatkan(a, QDate(2026, 9, 21));
    auto *p = buka<TFProsesPindahBuku>("PemindahBukuan1");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->btnBatal->isVisible());
    p->dtpAwal->setDate(QDate(2026, 10, 1));
    p->dtpAkhir->setDate(QDate(2026, 12, 31));
    p->btnOK->click();
    EXPECT_EQ(p->grid->rowCount(), 3);
    answer({Yes});
    QTest::keyClick(p, Qt::Key_F9);
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_d WHERE status_proses = '1'"), 3);
    EXPECT_EQ(p->grid->rowCount(), 0);
    saveScreenshot(p, "TFProsesPindahBuku");
    // The cancel view: F9 does nothing there.
    QTest::keyClick(p, Qt::Key_F7);
    EXPECT_EQ(p->btnBatal->text(), "F7 - Bunga");
    QTest::keyClick(p, Qt::Key_F9);
    p->dtpAwal->setDate(QDate(2026, 12, 21));
    p->btnOK->click();
    EXPECT_EQ(p->grid->rowCount(), 1);
    answer({Yes});
    QTest::keyClick(p, Qt::Key_F8);
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_d WHERE status_proses = '1'"), 2);
    // Roll-over of the maturing deposit at a typed rate.
    TestDb::runSql("UPDATE td_dep_d SET status_proses = '1', status_ambil = '1'");
    auto *r = buka<TFProsesPerpanjanganDep>("PerpanjanganSimpBerjangka1");
    ASSERT_NE(r, nullptr);
    r->btnOK->click();
    ASSERT_EQ(r->grid->rowCount(), 1);
    r->grid->item(0, 0)->setText("5,5");
    r->grid->item(0, 1)->setText("BLT-2");
    answer({Yes});
    QTest::keyClick(r, Qt::Key_F9);
    EXPECT_EQ(text("SELECT CONCAT_WS('|', PERPANJANGAN_KE, BUNGA_PA, BUNGA, NO_BILYET, DATE(TGL_JTEMPO)) FROM td_dep_m"),
              "1|5.5000|45833.0000|BLT-2|2027-03-21");
}

TEST_F(DepositoWindow, ANonSuperuserHasNoCancelViewAndNoUndo) {
    loginAs("teller", "Teller", false, QDate(2026, 12, 21));
    auto *p = buka<TFProsesPindahBuku>("PemindahBukuan1");
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->btnBatal->isVisible());
    QTest::keyClick(p, Qt::Key_F7);
    EXPECT_FALSE(p->viewBatal());
    auto *t = buka<TFSijangka>("TransaksiSimpBerjangka1");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->btnHapus->isVisible());
}

// The payout window by keys alone: the dates typed over the shown ones,
// Enter through them, Enter on "Display" lists the month's rows, Tab goes
// on to "Lihat Semua" and Enter there lists every row not yet booked. Enter
// did nothing on "Display", and Tab went from it to the grid.
TEST_F(DepositoWindow, ThePayoutWindowByKeysAlone) {
    const QString a = buka(data("04", "00001", QDate(2026, 9, 21), "10000000"));
    tempatkan(a, QDate(2026, 9, 21));
    auto *p = buka<TFProsesPindahBuku>("PemindahBukuan1");
    ASSERT_NE(p, nullptr);
    QApplication::setActiveWindow(utama);
    p->dtpAwal->setFocus();
    auto enter = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    };
    QTest::keyClicks(p->dtpAwal, "01102026");
    enter();
    ASSERT_TRUE(p->dtpAkhir->hasFocus());
    QTest::keyClicks(p->dtpAkhir, "311226");
    enter();
    ASSERT_EQ(QApplication::focusWidget(), p->btnOK);
    enter();
    EXPECT_EQ(p->grid->rowCount(), 3);
    EXPECT_EQ(QApplication::focusWidget(), p->btnOK);
    QTest::keyClick(p->btnOK, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), p->btnView);
    enter();
    EXPECT_EQ(p->grid->rowCount(), count("SELECT COUNT(*) FROM td_dep_d WHERE status_proses = '0'"));
    EXPECT_FALSE(p->btnProses->isEnabled());
    EXPECT_TRUE(Dialogs::Script::shown().empty());
}

// The account list in a main window 1280 pixels wide: its filters stood in
// one row with the search, so the window was wider than the window area and
// "Penarikan Bunga" and "F10 - Keluar" were cut off at the right.
TEST_F(DepositoWindow, TheAccountListFitsAWindowAreaOf1280Pixels) {
    utama->resize(1280, 1000);
    auto *w = buka<TFMasterSimpBerjangka>("MasterSimpBerjangka1");
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    saveScreenshot(utama, "TFMasterSimpBerjangka");
    QWidget *area = utama->mdiArea()->viewport();
    EXPECT_LE(w->minimumSizeHint().width(), area->width());
    for (QWidget *b : {static_cast<QWidget *>(w->rbTarikBunga), static_cast<QWidget *>(w->btnKeluar)}) {
        const QRect r(b->mapTo(area, QPoint(0, 0)), b->size());
        EXPECT_TRUE(area->rect().contains(r)) << b->objectName().toStdString() << " at " << r.x() << "+" << r.width();
    }
}

// The edit window from the account list: Enter after the last field (the
// heir's telephone) went on to "Hapus"; it goes to "F9 - Simpan", as in the
// other edit windows, and F9 saves what was typed.
TEST_F(DepositoWindow, EnterAfterTheLastFieldOfTheEditWindowGoesToSimpan) {
    const QString a = buka(data("04", "00001", QDate(2026, 12, 1), "5000000"));
    TFEditAcSijangka e(utama);
    e.setRekening(a.left(5), a.mid(5));
    e.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    QApplication::setActiveWindow(&e);
    e.dbTelpWaris->setFocus();
    QTest::keyClicks(e.dbTelpWaris, "0812");
    QTest::keyClick(e.dbTelpWaris, Qt::Key_Return);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), e.btnSimpan);
    QTest::keyClick(e.btnSimpan, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), e.btnKeluar);
    answer({Yes});
    QTest::keyClick(e.btnKeluar, Qt::Key_F9);
    EXPECT_EQ(text("SELECT TELP_WARIS FROM td_dep_m"), "0812");
}

// An account loaded in the edit window, walked through with Enter and saved:
// every column keeps what was loaded (another product, an opening date that
// is not the working date, cents, interest paid into savings, lower case,
// quotes and accents), and the officer stays the account's own (the save put
// the user at the desk over it). Then a value typed over each field is
// exactly what is stored.
TEST_F(DepositoWindow, TheEditWindowKeepsALoadedAccountThroughEnterAndTheSave) {
    const QString simp = bukaTabungan("00003", "100000");
    const QString a = buka(data("04", "00001", QDate(2026, 12, 1), "5000000"));
    TestDb::runSql("INSERT INTO tuser (Userid, UserName) VALUES ('ani', 'Ani Lestari'), ('kasir', 'Kasir Satu'),"
                   " ('zaki', 'Zaki');");
    Db::exec(db(),
             "UPDATE td_dep_m SET ANGGOTA_ID = '00003', NO_BILYET = 'bil-7 \"x\" é', TGL_BUKA = '2026-09-15',"
             " TGL_JTEMPO = '2026-12-15', NOMINAL = 7500000.55, BUNGA_PA = 6.75, BUNGA = 42188, PAJAK = 1234.56,"
             " CARA_BAYAR = 'M', NOREK_SIMP = ?, NAMA_WARIS = 'Siti \"Nur\" Aisyah', ALAMAT_WARIS = 'Jl. Cempaka 3, Bogor',"
             " TELP_WARIS = '0812-3', STAFF_ID = 'ani'",
             {simp});
    const char *sql =
        "SELECT CONCAT_WS('|', PRODUK_ID, ANGGOTA_ID, NO_BILYET, DATE(TGL_BUKA), DATE(TGL_JTEMPO), NOMINAL, BUNGA_PA,"
        " BUNGA, PAJAK, CARA_BAYAR, NOREK_SIMP, NAMA_WARIS, ALAMAT_WARIS, TELP_WARIS, STAFF_ID) FROM td_dep_m";
    const QString dimuat = text(sql);
    TFEditAcSijangka e(utama);
    e.setRekening(a.left(5), a.mid(5));
    e.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    QApplication::setActiveWindow(&e);
    auto key = [&](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    };
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == e.dbNorek_dep; }));
    EXPECT_EQ(e.dbNoreg->text(), "00003");
    for (int i = 0; i < 30 && QApplication::focusWidget() != e.btnSimpan; ++i) {
        key(Qt::Key_Return);
        ASSERT_TRUE(QApplication::focusWidget() && e.isAncestorOf(QApplication::focusWidget()));
    }
    ASSERT_EQ(QApplication::focusWidget(), e.btnSimpan);
    answer({Yes});
    key(Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Data ..?"}));
    EXPECT_EQ(text(sql).toStdString(), dimuat.toStdString());

    // The saved account loaded again and typed over, field by field.
    Dialogs::Script::clear();
    auto ketik = [&](QWidget *field, const QString &t) {
        field->setFocus();
        if (auto *l = qobject_cast<QLineEdit *>(field)) l->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), t);
        key(Qt::Key_Return);
    };
    ketik(e.dbNorek_dep, "1");
    ASSERT_EQ(e.norekDimuat(), a);
    ketik(e.dbNoreg, "4");
    ketik(e.dbTgl_buka, "02102026");
    ketik(e.dbNoBilyet, "B/9 'q'");
    ketik(e.dbNominal, "8000000");
    ketik(e.dbBunga_pa, "5,5");
    ketik(e.dbPajak, "10");
    e.dbAo->setFocus();
    key(Qt::Key_Down);
    e.dbByrBunga->setFocus();
    key(Qt::Key_Up);
    ketik(e.dbNamaWaris, "Ayu");
    ketik(e.dbAlamatWaris, "Jl. Dahlia 1");
    ketik(e.dbTelpWaris, "0813");
    answer({Yes});
    key(Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts().join("/").toStdString(), "Simpan Data ..?");
    EXPECT_EQ(text(sql).toStdString(), "0401|00004|B/9 'q'|2026-10-02|2027-01-02|8000000.0000|5.5000|36667.0000|10.0000|T||"
                                       "Ayu|Jl. Dahlia 1|0813|kasir");

    // An amount typed with cents where the field takes none, then F9 at once:
    // refused with its message, not saved as 0.
    Dialogs::Script::clear();
    ketik(e.dbNorek_dep, "1");
    e.dbPajak->setFocus();
    e.dbPajak->selectAll();
    QTest::keyClicks(e.dbPajak, "10,01");
    key(Qt::Key_F9);
    ASSERT_FALSE(Dialogs::Script::texts().isEmpty());
    EXPECT_TRUE(Dialogs::Script::texts().first().startsWith("Pengisian data salah ..!"));
    EXPECT_FALSE(Dialogs::Script::texts().contains("Simpan Data ..?"));
    EXPECT_EQ(text("SELECT PAJAK FROM td_dep_m"), "10.0000");
    EXPECT_EQ(e.dbPajak->text(), "10,01");
}

// A roll-over with the rate cell left as shown keeps the deposit's own rate:
// the cell shows two decimals, and 6.125 % came back as the 6.12 % shown.
TEST_F(DepositoWindow, ARollOverKeepsTheRateOfTheDepositWhenItsCellIsLeftAlone) {
    const QString a = buka(data("04", "00001", QDate(2026, 9, 21), "10000000", "6.125"));
    tempatkan(a, QDate(2026, 9, 21));
    TestDb::runSql("UPDATE td_dep_d SET status_proses = '1', status_ambil = '1'");
    auto *r = buka<TFProsesPerpanjanganDep>("PerpanjanganSimpBerjangka1");
    ASSERT_NE(r, nullptr);
    r->btnOK->click();
    ASSERT_EQ(r->grid->rowCount(), 1);
    EXPECT_EQ(r->grid->item(0, 0)->text().toStdString(), "6,12");
    answer({Yes});
    QTest::keyClick(r, Qt::Key_F9);
    EXPECT_EQ(text("SELECT CONCAT_WS('|', PERPANJANGAN_KE, BUNGA_PA, BUNGA, NO_BILYET) FROM td_dep_m").toStdString(),
              "1|6.1250|51042.0000|B-00001");
}

// An early withdrawal whose penalty is typed with cents (the field takes
// none) and saved with F9 at once: refused with the field's message, not
// booked with no penalty.
TEST_F(DepositoWindow, APenaltyThatIsNoAmountStopsTheWithdrawal) {
    const QString a = buka(data("02", "00001", QDate(2026, 12, 1), "10000000"));
    tempatkan(a, QDate(2026, 12, 1));
    auto *w = buka<TFSijangka>("TransaksiSimpBerjangka1");
    ASSERT_NE(w, nullptr);
    ketik(w->dbNorek_dep, a);
    w->dbSandiTrans->setCurrentIndex(w->dbSandiTrans->findData("14"));
    w->RefreshGrid();
    ASSERT_TRUE(w->grpPinalty->isVisible());
    const int sebelum = count("SELECT COUNT(*) FROM td_dep_mutasi");
    w->dbPinalty->setFocus();
    QTest::keyClicks(w->dbPinalty, "100.000,5");
    QTest::keyClick(w->dbPinalty, Qt::Key_F9);
    ASSERT_FALSE(Dialogs::Script::texts().isEmpty());
    EXPECT_TRUE(Dialogs::Script::texts().first().startsWith("Pengisian data salah ..!"))
        << Dialogs::Script::texts().join("|").toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_mutasi"), sebelum);
    EXPECT_EQ(w->dbPinalty->text().toStdString(), "100.000,5");
}

// F9 right after a date is typed over, without Enter: the run takes the
// typed date, and an impossible one stops it with the date's message. The
// run once went on with the date shown before, paying out months the clerk
// had just typed away.
TEST_F(DepositoWindow, ThePayoutTakesTheDatesAsTypedBeforeF9) {
    const QString a = buka(data("04", "00001", QDate(2026, 9, 21), "10000000"));
    tempatkan(a, QDate(2026, 9, 21));
    auto *p = buka<TFProsesPindahBuku>("PemindahBukuan1");
    ASSERT_NE(p, nullptr);
    QApplication::setActiveWindow(utama);
    p->dtpAwal->setDate(QDate(2026, 10, 1));
    p->dtpAkhir->setDate(QDate(2026, 12, 31));
    p->btnOK->click();
    ASSERT_EQ(p->grid->rowCount(), 3);
    auto ketik = [&](const char *t) {
        p->dtpAkhir->setFocus();
        p->dtpAkhir->selectAll();
        QTest::keyClicks(p->dtpAkhir, t);
        QTest::keyClick(p->dtpAkhir, Qt::Key_F9);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    };
    ketik("31022026");
    ASSERT_EQ(Dialogs::Script::texts().size(), 1);
    EXPECT_TRUE(Dialogs::Script::last().startsWith("Pengisian tanggal salah ..!")) << Dialogs::Script::last().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_d WHERE status_proses = '1'"), 0);
    Dialogs::Script::clear();
    answer({Yes});
    ketik("31102026");
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Yakin Proses Bunga Simpanan Berjangka ..?"}));
    EXPECT_EQ(p->dtpAkhir->date(), QDate(2026, 10, 31));
    EXPECT_EQ(count("SELECT COUNT(*) FROM td_dep_d WHERE status_proses = '1'"), 1);
}
