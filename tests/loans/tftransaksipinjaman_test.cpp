// The loan transaction window, driven as the cashier does it: through the
// menu, the account field, the code, the range, F9 and the questions; the
// receipt previewed after the commit (its text against a fixture); the
// undo; and the window's own account whatever the main window's prefix.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include "app/AmountField.h"
#include "loans/PinjamanFixture.h"
#include "loans/TFTransaksiPinjaman.h"
#include "loans/TFlistPinjaman.h"
#include "platform/PagedQueryModel.h"
#include <QTableView>
#include "platform/DatePicker.h"
#include "platform/Screenshot.h"
#include "platform/report/Preview.h"

class TransaksiWindow : public PinjamanFixture {
protected:
    void SetUp() override {
        PinjamanFixture::SetUp();
        a = buka("00001", "00001", "1000000", 3, "2");
        utama->CekDendaAngsuran = "Y";
        utama->NamaPerusahaan = "KOPERASI SEJAHTERA";
        utama->AlamatKantor = "Jl. Merdeka 1, Bandung";
        utama->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(utama));
        utama->item("TransaksiPinjaman1")->trigger();
        w = qobject_cast<TFTransaksiPinjaman *>(utama->findMdi(&TFTransaksiPinjaman::staticMetaObject));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(waitFor([this] { return w->isVisible(); }));
        Dialogs::Script::clear();
    }
    void masuk(const QString &norek, QDate tgl) {
        w->dbTgl_Trans->setDate(tgl);
        w->dbNorek_pinj->setEnabled(true);
        w->dbNorek_pinj->setText(norek);
        w->dbNorek_pinjExit();
    }
    void sandi(const char *id) {
        w->dbSandi_trans->setCurrentIndex(w->dbSandi_trans->findData(QString::fromLatin1(id)));
        w->dbSandi_transExit();
    }
    void rentang(int dari, int sampai) {
        w->dbAngs_ke->setText(QString::number(dari));
        w->dbAngs_ke1->setText(QString::number(sampai));
        w->dbAngs_ke1Exit();
    }
    QString a;
    TFTransaksiPinjaman *w = nullptr;
};

TEST_F(TransaksiWindow, DisburseThenPayLateWithTheReceipt) {
    masuk(a, QDate(2026, 12, 1));
    EXPECT_EQ(w->lblNama->text(), "SITI AMINAH");
    EXPECT_FALSE(w->dbNorek_pinj->isEnabled());
    EXPECT_EQ(utama->PrefixRekPinjaman, "0301");
    sandi("31");
    EXPECT_TRUE(w->FgRealisasi->isVisible());
    EXPECT_EQ(w->dbBiaya_Adm->value().value_or(Currency()), rp("10000"));
    EXPECT_TRUE(w->btnSimpan->isEnabled());
    answer({Yes});
    QTest::keyClick(w, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Data ..?"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_d"), 3);
    EXPECT_EQ(w->QDetil->rowCount(), 3);
    EXPECT_TRUE(w->dbNorek_pinj->isEnabled());
    EXPECT_FALSE(w->btnSimpan->isEnabled());

    // Due Friday 1 January, paid Monday the 4th: one day of penalty.
    Dialogs::Script::clear();
    masuk(a, QDate(2027, 1, 4));
    sandi("32");
    EXPECT_TRUE(w->FgAngsuran->isVisible());
    EXPECT_EQ(w->dbAngs_ke->text(), "1");
    rentang(1, 1);
    EXPECT_TRUE(w->FgDenda->isVisible());
    EXPECT_EQ(w->wwDBEdit9->text(), "1");
    EXPECT_EQ(w->wwDBEdit7->value().value_or(Currency()), rp("350"));
    EXPECT_EQ(w->lblTotalSetoran->text(), "353.700 ");
    QStringList kwitansi;
    onModal([&](QDialog *d) {
        auto *p = qobject_cast<rpt::PreviewDialog *>(d);
        EXPECT_NE(p, nullptr);
        if (p) {
            kwitansi = p->document().lines(0);
            saveScreenshot(w, "TFTransaksiPinjaman");
            p->resize(900, 650);
            saveScreenshot(p, "KwitansiAngsuran");
        }
        return 0;
    });
    answer({Yes});
    QTest::keyClick(w, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(),
              QStringList({"Simpan Data dan Cetak (Yes), Simpan Saja (No) dan Batal (Cancel)..?",
                           "baki debet 666.650 total bunga 60.000 bunga byr 20.000"}));
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', NO_URUT, BIAYA_DENDA, TOTAL_ANGS) FROM tp_pinj_mutasi WHERE NO_URUT = 1"),
              QStringList({"1|350.0000|353350.0000"}));
    QFile f(QStringLiteral(KOPERASI_SOURCE_DIR "/tests/loans/fixtures/kwitansi-angsuran.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(kwitansi.join('\n') + '\n', QString::fromUtf8(f.readAll()));
    semuaSeimbang();
}

TEST_F(TransaksiWindow, CancelSavesNothingAndNoPrintsNothing) {
    {
        TransaksiPinjaman t = aturan();
        cair(t, a);
    }
    masuk(a, QDate(2027, 1, 1));
    sandi("32");
    rentang(1, 1);
    answer({Cancel});
    QTest::keyClick(w, Qt::Key_F9);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_mutasi"), 1);
    EXPECT_TRUE(w->dbNorek_pinj->isEnabled());
    EXPECT_FALSE(w->btnSimpan->isEnabled());
    // F9 with Save disabled does nothing.
    QTest::keyClick(w, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts().size(), 1);
    masuk(a, QDate(2027, 1, 1));
    sandi("32");
    rentang(1, 1);
    answer({No});
    QTest::keyClick(w, Qt::Key_F9);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_mutasi"), 2);
}

// Another window sets the main window's prefix meanwhile: the save stays on
// this window's account.
TEST_F(TransaksiWindow, TheWindowKeepsItsOwnAccount) {
    masuk(a, QDate(2026, 12, 1));
    sandi("31");
    utama->PrefixRekPinjaman = "0401";
    answer({Yes});
    w->btnSimpanClick();
    EXPECT_EQ(rows("SELECT NOREK_PINJ FROM tp_pinj_mutasi"), QStringList({a}));
    EXPECT_EQ(w->prefix(), "0301");
}

TEST_F(TransaksiWindow, TheRangeAndTheRefusalsOfTheWindow) {
    {
        TransaksiPinjaman t = aturan();
        cair(t, a);
    }
    masuk(a, QDate(2026, 11, 30));
    sandi("32");
    EXPECT_EQ(Dialogs::Script::last(), "Tanggal Transaksi Tidak Boleh Lebih Kecil Dari 01/12/2026/ ...!");
    EXPECT_FALSE(w->btnSimpan->isEnabled());
    w->dbTgl_Trans->setDate(QDate(2027, 2, 1));
    sandi("32");
    rentang(1, 4);
    EXPECT_EQ(Dialogs::Script::last(), "Angsuran ke tidak boleh melebihi jangka waktu ..!");
    EXPECT_FALSE(w->btnSimpan->isEnabled());
    rentang(1, 2);
    // A range of the instalment code waits for the interest field.
    EXPECT_FALSE(w->btnSimpan->isEnabled());
    EXPECT_EQ(w->dbAngs_pokok->value().value_or(Currency()), rp("666700"));
    w->dbAngs_Bunga->setValue(rp("39000"));
    w->dbAngs_BungaExit();
    EXPECT_TRUE(w->btnSimpan->isEnabled());
    EXPECT_EQ(w->lblMTunggBunga->text(), "1.000");
    sandi("31");
    EXPECT_EQ(Dialogs::Script::last(), "Pinjaman Sudah diadakan penarikan, ...!");
    EXPECT_TRUE(w->dbNorek_pinj->isEnabled());
}

TEST_F(TransaksiWindow, TheSuperusersUndo) {
    {
        TransaksiPinjaman t = aturan();
        cair(t, a);
        ok(bayar(t, a, "32", QDate(2027, 1, 4), 1, 1));
    }
    masuk(a, QDate(2027, 1, 10));
    EXPECT_TRUE(w->btnHapus->isEnabled());
    answer({Yes});
    w->btnHapusClick();
    EXPECT_TRUE(Dialogs::Script::texts().first().startsWith("Yakin Hapus ANGSURAN PINJAMAN, Norek: 0301.00001,No Nota: "));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_mutasi"), 1);
    EXPECT_EQ(w->dbTgl_Trans->date(), QDate(2026, 12, 1));
    EXPECT_FALSE(w->btnHapus->isEnabled());
    // Not a superuser: no button, and the handler refuses too.
    loginAs("kasir2", "Kasir Dua", false);
    masuk(a, QDate(2027, 1, 10));
    w->btnHapusClick();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_mutasi"), 1);
}

TEST_F(TransaksiWindow, TheDesignButtonOpensTheReceiptLayout) {
    EXPECT_TRUE(w->btnDesign->isVisible());
    QString judul;
    onModal([&](QDialog *d) {
        judul = d->metaObject()->className();
        return 0;
    });
    w->btnDesignClick();
    EXPECT_EQ(judul, "rpt::Designer");
    EXPECT_TRUE(w->btnCetak->isEnabled());   // the reprint has its window
}

TEST_F(TransaksiWindow, F1ChoosesTheLoanFromTheListOfEveryLoan) {
    onModal([](QDialog *d) {
        auto *l = qobject_cast<TFlistPinjamanAll *>(d);
        EXPECT_NE(l, nullptr);
        if (!l) return 0;
        l->show();
        l->Gridlist->setCurrentIndex(l->Qlist->index(0, 0));
        l->GridlistDblClick();
        return 1;
    });
    w->dbNorek_pinj->setFocus();
    QTest::keyClick(w, Qt::Key_F1);
    EXPECT_EQ(w->rekening().norek, a);
    EXPECT_EQ(w->lblNama->text(), "SITI AMINAH");
    EXPECT_FALSE(w->dbNorek_pinj->isEnabled());
    // F8 gives the account field back.
    QTest::keyClick(w, Qt::Key_F8);
    EXPECT_TRUE(w->dbNorek_pinj->isEnabled());
}

// A principal typed that is no amount stops the save with the field's own
// message; nothing is asked and nothing is written.
TEST_F(TransaksiWindow, AnAmountThatIsNoAmountStopsTheSave) {
    {
        TransaksiPinjaman t = aturan();
        cair(t, a);
    }
    masuk(a, QDate(2027, 1, 1));
    sandi("32");
    rentang(1, 1);
    w->dbAngs_pokok->setFocus();
    w->dbAngs_pokok->selectAll();
    QTest::keyClicks(w->dbAngs_pokok, "12x");
    w->btnSimpanClick();
    ASSERT_EQ(Dialogs::Script::texts().size(), 1);
    EXPECT_FALSE(Dialogs::Script::texts().first().contains("Simpan Data"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_mutasi"), 1);
}

// The cashier picks the code with the arrow keys: each arrow only moves the
// choice (the first one used to take the first code and jump to its amounts,
// so the second arrow landed in an amount field), and Enter takes the code.
TEST_F(TransaksiWindow, ArrowKeysMoveTheCodeAndEnterTakesIt) {
    masuk(a, QDate(2026, 12, 1));
    sandi("31");
    answer({Yes});
    QTest::keyClick(w, Qt::Key_F9);
    Dialogs::Script::clear();
    masuk(a, QDate(2027, 1, 1));
    utama->activateWindow();
    w->dbSandi_trans->setFocus();
    w->dbSandi_trans->setCurrentIndex(0);
    const int angsuran = w->dbSandi_trans->findData(QStringLiteral("32"));
    ASSERT_GT(angsuran, 1);
    for (int i = 0; i < angsuran; ++i) {
        QTest::keyClick(w->dbSandi_trans, Qt::Key_Down);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w->dbSandi_trans) << "after arrow " << i + 1;
    }
    EXPECT_FALSE(w->FgRealisasi->isVisible());
    QTest::keyClick(w->dbSandi_trans, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w->sandiDipilih(), "32");
    EXPECT_TRUE(w->FgAngsuran->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->dbAngs_ke);
}

// The cashier walks the window with the keyboard only: a date typed that is
// not the working date, the account, the code by arrows, Enter through every
// field, amounts typed over the proposed ones, F9. The row holds exactly
// what was typed.
TEST_F(TransaksiWindow, WhatIsTypedWithTheKeysIsWhatIsStored) {
    utama->activateWindow();
    const auto fokus = [] { QApplication::processEvents(); return QApplication::focusWidget(); };
    const auto enter = [&] { QTest::keyClick(fokus(), Qt::Key_Return); QApplication::processEvents(); };
    const auto buka = [&](const char *tgl, const char *kode) {
        w->dbTgl_Trans->setFocus();
        ASSERT_EQ(fokus(), w->dbTgl_Trans);
        QTest::keyClicks(w->dbTgl_Trans, tgl);
        enter();
        ASSERT_EQ(fokus(), w->dbNorek_pinj);
        QTest::keyClicks(w->dbNorek_pinj, a);
        enter();
        ASSERT_EQ(fokus(), w->dbSandi_trans);
        const int i = w->dbSandi_trans->findData(QString::fromLatin1(kode));
        while (w->dbSandi_trans->currentIndex() < i) QTest::keyClick(w->dbSandi_trans, Qt::Key_Down);
        enter();
        ASSERT_EQ(w->sandiDipilih(), kode);
    };
    // The disbursement, its fee typed over the proposed one.
    buka("02/12/2026", "31");
    ASSERT_EQ(fokus(), w->dbBiaya_Adm);
    QTest::keyClicks(w->dbBiaya_Adm, "12.345");
    enter();
    while (fokus() == w->wwDBEdit5 || fokus() == w->wwDBEdit6) enter();
    answer({Yes});
    QTest::keyClick(fokus(), Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Data ..?"}));
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', DATE(TGL_TRANS), BIAYA_ADM) FROM tp_pinj_mutasi WHERE SANDI_TRANS_ID = '31'")
                  .join(','),
              "2026-12-02|12345.0000");
    Dialogs::Script::clear();

    // The first instalment.
    buka("05/01/2027", "32");
    ASSERT_EQ(w->sandiDipilih(), "32");
    ASSERT_EQ(fokus(), w->dbAngs_ke);
    enter();   // from 1
    ASSERT_EQ(fokus(), w->dbAngs_ke1);
    enter();   // to 1
    ASSERT_EQ(fokus(), w->dbAngs_pokok);
    QTest::keyClicks(w->dbAngs_pokok, "300.001");
    enter();
    ASSERT_EQ(fokus(), w->dbAngs_Bunga);
    QTest::keyClicks(w->dbAngs_Bunga, "20.001");
    enter();
    // Late, by the typed date: the penalty, typed over.
    ASSERT_TRUE(w->FgDenda->isVisible());
    {
        EXPECT_EQ(w->wwDBEdit9->text(), "2");
        for (QWidget *f = fokus(); f != w->wwDBEdit7 && f != nullptr && f != w->btnSimpan; f = fokus()) enter();
        ASSERT_EQ(fokus(), w->wwDBEdit7);
        QTest::keyClicks(w->wwDBEdit7, "1.234");
        enter();
    }
    answer({No});
    QTest::keyClick(fokus(), Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(),
              QStringList({"Simpan Data dan Cetak (Yes), Simpan Saja (No) dan Batal (Cancel)..?"}));
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', DATE(TGL_TRANS), SANDI_TRANS_ID, ANGS_KE, ANGS_POKOK, ANGS_BUNGA,"
                   " BIAYA_DENDA) FROM tp_pinj_mutasi WHERE NO_URUT = 1").join(','),
              "2027-01-05|32|1|300001.0000|20001.0000|1234.0000");
    Dialogs::Script::clear();

    // The early repayment: the whole balance and the interest proposed, kept
    // as shown (less interest would leave arrears, which a payoff refuses).
    buka("20/01/2027", "33");
    ASSERT_EQ(fokus(), w->dbAngs_ke);
    enter();
    enter();
    ASSERT_EQ(fokus(), w->dbAngs_pokok);
    EXPECT_EQ(w->dbAngs_pokok->value().value_or(Currency()), rp("699999"));
    enter();
    ASSERT_EQ(fokus(), w->dbAngs_Bunga);
    const Currency bunga = w->dbAngs_Bunga->value().value_or(Currency());
    EXPECT_TRUE(bunga > Currency());
    enter();
    answer({No});
    QTest::keyClick(fokus(), Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(),
              QStringList({"Simpan Data dan Cetak (Yes), Simpan Saja (No) dan Batal (Cancel)..?"}));
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', DATE(TGL_TRANS), ANGS_POKOK) FROM tp_pinj_mutasi"
                   " WHERE SANDI_TRANS_ID = '33'").join(','),
              "2027-01-20|699999.0000");
    EXPECT_EQ(Db::money(Db::scalar(db(), "SELECT ANGS_BUNGA FROM tp_pinj_mutasi WHERE SANDI_TRANS_ID = '33'")), bunga);
}
