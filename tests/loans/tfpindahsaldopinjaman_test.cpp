// The pre-existing loan window through the menu, driven by keys as the
// clerk does it: product, member (no agreement number drawn), plafond,
// term (the lower panel appears), "&Proses", the balance date, the range,
// the amounts, F9 and the question; F9 does nothing before the interest
// field was left; another member empties what was prepared.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include "app/AmountField.h"
#include "loans/PindahSaldoFixture.h"
#include "loans/TFPindahSaldoPinjaman.h"
#include "loans/TFTambahAcPinjaman.h"
#include "platform/DatePicker.h"
#include "platform/Screenshot.h"

// Opens the window once per test through the menu and supplies key helpers that act on whatever
// has the focus. A test that types with them therefore checks the order of the fields as well as
// their values.
class PindahSaldoWindow : public PindahSaldoFixture {
protected:
    void SetUp() override {
        PindahSaldoFixture::SetUp();
        utama->ShowJenisAngsuran = "T";
        // Keys and focus need a window that is really on screen, so the main window is shown and
        // waited for before the menu item is triggered.
        utama->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(utama));
        utama->item("PindahSaldoPinjaman1")->trigger();
        w = qobject_cast<TFPindahSaldoPinjaman *>(utama->findMdi(&TFPindahSaldoPinjaman::staticMetaObject));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(waitFor([this] { return w->isVisible(); }));
        // Messages from the opening are dropped, so the texts compared later come from the test
        // alone.
        Dialogs::Script::clear();
    }
    static QWidget *fokus() { return QApplication::focusWidget(); }
    // A key on the field that has the focus, and the window's answer to it.
    static void tekan(int key) {
        // An ASSERT in a helper leaves only the helper, not the test that called it.
        ASSERT_NE(fokus(), nullptr);
        QTest::keyClick(fokus(), Qt::Key(key));
        // The second round handles events posted while the first was running, such as a focus
        // change requested by an exit handler.
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // Types at the cursor, or over a selection, and ends with Enter, which leaves the field and
    // runs its exit checks. It does not clear the field first.
    static void ketik(const char *text) {
        ASSERT_NE(fokus(), nullptr);
        QTest::keyClicks(fokus(), QString::fromLatin1(text));
        tekan(Qt::Key_Return);
    }
    // Enter through the fields until the focus is on w.
    static void sampaiDi(QWidget *target) {
        // The limit of 20 turns a focus that goes round in circles into a failure naming the field
        // it stuck on, not an endless loop.
        for (int i = 0; i < 20 && fokus() != target; ++i) tekan(Qt::Key_Return);
        ASSERT_EQ(fokus(), target) << (fokus() ? fokus()->objectName().toStdString() : std::string("-"));
    }
    TFPindahSaldoPinjaman *w = nullptr;
};

TEST_F(PindahSaldoWindow, EntersAPreExistingLoanByKeys) {
    // The upper fields belong to the embedded account form, reached through a; the schedule, the
    // amounts and the save button belong to w.
    TFTambahAcPinjaman *a = w->akun;
    EXPECT_EQ(a->lblForm->text(), "Pindah Saldo Pinjaman");
    EXPECT_FALSE(w->panelBawah->isVisible());
    EXPECT_FALSE(w->btnSimpan->isEnabled());
    a->dbProduk->setFocus();
    tekan(Qt::Key_Down);                  // product 03, flat: 1,5 % a month
    // This is the prefix the serial is later added to: 0301. and 00001 give 0301.00001.
    EXPECT_EQ(a->vProduk_pinj->text(), "0301.");
    tekan(Qt::Key_Return);
    ASSERT_EQ(fokus(), a->dbNoreg);
    ketik("1");
    EXPECT_EQ(a->dbNoreg->text(), "00001");
    EXPECT_EQ(a->lblNama->text(), "SITI AMINAH");
    EXPECT_TRUE(a->dbNo_pk->text().isEmpty());   // typed, not drawn
    ASSERT_EQ(fokus(), a->dbNo_pk);
    ketik("PK-LAMA/001");
    ketik("1200000");
    ASSERT_EQ(fokus(), a->dbBunga);
    // Enter alone keeps the rate the product proposed.
    tekan(Qt::Key_Return);
    ASSERT_EQ(fokus(), a->dbJW);
    // Leaving the term reveals the lower panel, but the balance date stays hidden until the
    // schedule has been made.
    ketik("12");
    EXPECT_TRUE(w->panelBawah->isVisible());
    EXPECT_FALSE(w->dbTgl_Trans->isVisible());
    ASSERT_EQ(fokus(), a->dbTgl_buka);
    // Dates are typed as eight digits, day, month and year: 10 January 2026.
    ketik("10012026");
    sampaiDi(w->btnProses);
    tekan(Qt::Key_Space);
    // 12 rows of 100.000 principal and 18.000 interest; the first instalment.
    EXPECT_EQ(w->QDetil->rowCount(), 12);
    // Rows count from 0, so row 11 is the twelfth instalment, due twelve months after the opening.
    // The interest is flat: 1,5 % of 1.200.000 is 18.000 in each row.
    EXPECT_EQ(w->QDetil->item(11, 1)->text(), "10/01/2027");
    EXPECT_EQ(w->QDetil->item(0, 6)->text(), "18.000");
    EXPECT_EQ(a->dbNorek_pinj->text(), "00001");
    EXPECT_TRUE(w->FgAngsuran->isVisible());
    EXPECT_EQ(w->dbAngs_ke->text(), "1");
    EXPECT_EQ(w->dbAngs_pokok->value().value_or(Currency()), rp("100000"));
    ASSERT_EQ(fokus(), w->dbTgl_Trans);
    // F9 before the interest field was left does nothing.
    tekan(Qt::Key_F9);
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
    ketik("15062026");
    ASSERT_EQ(fokus(), w->dbAngs_ke);
    ketik("1");
    // Instalments 1 to 5 propose 5 x 100.000 principal and 5 x 18.000 interest, which leaves
    // 1.200.000 - 500.000 = 700.000.
    ketik("5");
    EXPECT_EQ(w->dbAngs_pokok->value().value_or(Currency()), rp("500000"));
    EXPECT_EQ(w->dbAngs_Bunga->value().value_or(Currency()), rp("90000"));
    EXPECT_EQ(w->dbBaki_debet->text(), "700.000");
    ASSERT_EQ(fokus(), w->dbAngs_pokok);
    ketik("490000");                      // 10.000 principal short
    ASSERT_EQ(fokus(), w->dbAngs_Bunga);
    // Leaving the interest field is what enables the save. The balance now follows the typed
    // principal: 1.200.000 - 490.000 = 710.000.
    tekan(Qt::Key_Return);
    EXPECT_TRUE(w->btnSimpan->isEnabled());
    EXPECT_EQ(fokus(), w->btnSimpan);
    EXPECT_EQ(w->dbBaki_debet->text(), "710.000");
    saveScreenshot(w, "TFPindahSaldoPinjaman");
    // The answer is given before F9, because the question is asked while the key is being handled.
    answer({Yes});
    tekan(Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Insert Data ..?"}));
    EXPECT_EQ(rekening("0301.00001"), "0|1|5|490000|90000|710000|10000|0|0|0|0|0");
    // The five instalments are stored as one payment under number 5, 490000 + 90000 = 580000, next
    // to the disbursement with code 31.
    EXPECT_EQ(mutasi("0301.00001"), QStringList({"31|0|1200000|0|0|0|1200000|0|0|0|0|0",
                                                 "32|1|580000|5|490000|90000|710000|90000|10000|0|0|0"}));
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', ANGGOTA_ID, NO_PK, DATE(TGL_BUKA), JENIS_ANGS_ID) FROM tp_pinj_m"),
              QStringList({"00001|PK-LAMA/001|2026-01-10|1"}));
    EXPECT_EQ(w->lblMTunggPokok->text(), "10.000");
    EXPECT_EQ(w->lblMLebihPokok->text(), "0");
    // The note number lands in the row of the fifth instalment. That row is marked 1 although
    // 10.000 of principal is short; the shortfall is kept as arrears instead.
    EXPECT_EQ(w->QDetil->item(4, 3)->text(), w->dbNo_Nota->text());
    EXPECT_EQ(w->QDetil->item(4, 9)->text(), "1");
    EXPECT_EQ(w->QDetil->item(5, 9)->text(), "0");
    // A stored loan resets the entry: the save is off, the agreement number is empty and the focus
    // is back on the product for the next loan.
    EXPECT_FALSE(w->btnSimpan->isEnabled());
    EXPECT_TRUE(a->dbNo_pk->text().isEmpty());
    EXPECT_EQ(fokus(), a->dbProduk);
    // Taking over an old balance writes no journal row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal"), 0);
}

TEST_F(PindahSaldoWindow, AnotherMemberEmptiesWhatWasPreparedAndARefusalNamesTheField) {
    TFTambahAcPinjaman *a = w->akun;
    a->dbProduk->setCurrentIndex(a->dbProduk->findData(QStringLiteral("03")));
    // This test calls the handlers directly, in the order the keys would reach them, since setting
    // a value in code does not run them.
    a->SetProduk();
    a->dbNoreg->setText("00001");
    a->dbNoregExit();
    a->dbNo_pk->setText("PK1");
    a->dbPlafon->setValue(rp("600000"));
    a->dbTgl_buka->setDate(QDate(2026, 1, 10));
    a->dbJW->setText("6");
    // The term has two exit handlers: the account form's own, then the window's.
    a->dbJWExit();
    w->dbJWExit();
    w->btnProsesClick();
    EXPECT_EQ(w->QDetil->rowCount(), 6);
    w->dbAngs_ke->setText("1");
    // One past the term of 6 is refused. The limit itself is allowed, as the 6 entered next shows.
    w->dbAngs_ke1->setText("7");
    w->dbAngs_ke1Exit();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Angsuran ke tidak boleh melebihi jangka waktu ..!"}));
    EXPECT_FALSE(w->btnSimpan->isEnabled());
    w->dbAngs_ke1->setText("6");
    w->dbAngs_ke1Exit();
    w->dbAngs_BungaExit();
    EXPECT_TRUE(w->btnSimpan->isEnabled());
    // The working date is 21 December: a later balance date is refused at the save.
    Dialogs::Script::clear();
    w->dbTgl_Trans->setDate(QDate(2027, 1, 5));
    w->btnSimpanClick();
    EXPECT_EQ(Dialogs::Script::texts(),
              QStringList({"Tanggal Saldo Tidak Boleh Lebih Besar Dari Tanggal Transaksi 21/12/2026 ..!"}));
    // The date is checked before the question: the refusal is the only message and no loan was
    // written.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_m"), 0);
    // No question asked, nothing written: answering No leaves nothing either.
    Dialogs::Script::clear();
    w->dbTgl_Trans->setDate(QDate(2026, 12, 1));
    answer({No});
    w->btnSimpanClick();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Insert Data ..?"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_m"), 0);
    a->dbNoreg->setText("00002");
    a->dbNoregExit();
    EXPECT_FALSE(w->panelBawah->isVisible());
    EXPECT_EQ(w->QDetil->rowCount(), 0);
    // The grid, the prepared schedule and the save button are all reset, so a schedule made for
    // 00001 cannot be stored under 00002.
    EXPECT_TRUE(w->jadwal().empty());
    EXPECT_FALSE(w->btnSimpan->isEnabled());
}

// Every field walked with the keys and given a value other than the first
// or the proposed one: the stored loan holds exactly those values.
TEST_F(PindahSaldoWindow, EveryValueChosenWithTheKeysIsStored) {
    TFTambahAcPinjaman *a = w->akun;
    a->dbProduk->setFocus();
    tekan(Qt::Key_Down);
    tekan(Qt::Key_Return);
    ASSERT_EQ(fokus(), a->dbNoreg);
    ketik("1");
    ASSERT_EQ(fokus(), a->dbNo_pk);
    ketik("PK-LAMA/002");
    ketik("1200000");
    ASSERT_EQ(fokus(), a->dbBunga);
    // The field already holds the product's rate, and without the selection the new digits would
    // be added to it.
    a->dbBunga->selectAll();
    ketik("1,8750");
    ASSERT_EQ(fokus(), a->dbJW);
    ketik("12");
    ASSERT_EQ(fokus(), a->dbTgl_buka);
    ketik("10012026");
    // The double quotes, the apostrophe, the comma and the accented letter show that the text
    // reaches the database unchanged by SQL quoting or encoding.
    const QString lain = QString::fromUtf8("Sertifikat \"Rumah\" d'Ciamis, é");
    QMap<QString, QString> dipilih;
    QString terlihat;   // in capitals as typed where the settings say so
    // Walks the remaining fields by focus, moving each combo box on with Down and noting under its
    // object name what was chosen. The database row is compared with these notes, so the test does
    // not depend on the entries the lists hold.
    for (int i = 0; i < 20 && fokus() != w->btnProses; ++i) {
        QWidget *f = fokus();
        if (auto *c = qobject_cast<QComboBox *>(f)) {
            // Past the first entry where there is one.
            for (int k = 0; k < 2 && c->currentIndex() < c->count() - 1; ++k) tekan(Qt::Key_Down);
            dipilih[c->objectName()] = c->currentData().isValid() ? c->currentData().toString() : c->currentText();
            tekan(Qt::Key_Return);
        } else if (f == a->dbJaminan_lain) {
            QTest::keyClicks(f, lain.chopped(1));
            // keyClicks turns only plain ASCII characters into keys, so the last letter is sent as
            // an event with its own text.
            QTest::sendKeyEvent(QTest::Click, f, Qt::Key_Eacute, lain.right(1), Qt::NoModifier);
            terlihat = a->dbJaminan_lain->text();
            tekan(Qt::Key_Return);
        } else {
            tekan(Qt::Key_Return);
        }
    }
    ASSERT_EQ(fokus(), w->btnProses);
    EXPECT_EQ(terlihat.compare(lain, Qt::CaseInsensitive), 0);
    // If the walk never stopped at the instalment type, the value it holds is the one expected in
    // the database.
    if (!dipilih.contains("dbJns_Angsuran")) dipilih["dbJns_Angsuran"] = a->dbJns_Angsuran->currentData().toString();
    ASSERT_TRUE(dipilih.contains("dbSektor_Ekonomi")) << dipilih.keys().join(',').toStdString();
    ASSERT_TRUE(dipilih.contains("dbJaminan_id"));
    tekan(Qt::Key_Space);
    ASSERT_EQ(fokus(), w->dbTgl_Trans);
    ketik("15062026");
    ASSERT_EQ(fokus(), w->dbAngs_ke);
    ketik("1");
    ketik("2");
    ASSERT_EQ(fokus(), w->dbAngs_pokok);
    // The proposals would be 200.000 principal and, at 1,875 % flat, 2 x 22.500 = 45.000 interest.
    // The typed amounts differ from both, so storing a proposal by mistake would show.
    ketik("199999");
    ASSERT_EQ(fokus(), w->dbAngs_Bunga);
    ketik("40001");
    answer({Yes});
    tekan(Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Insert Data ..?"}));
    // The amounts come back with four decimals, and the rate typed with a comma is stored as
    // 1.8750.
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', ANGGOTA_ID, NO_PK, PLAFON, BUNGA_BLN, JW, DATE(TGL_BUKA), JENIS_ANGS_ID,"
                   " SEKTOR_EKONOMI_ID, JAMINAN_ID, JAMINAN_LAIN, AO, ANGS_KE, POKOK_BYR, BUNGA_BYR) FROM tp_pinj_m")
                  .join(',').toStdString(),
              ("00001|PK-LAMA/002|1200000.0000|1.8750|12|2026-01-10|" + dipilih["dbJns_Angsuran"] + '|'
               + dipilih["dbSektor_Ekonomi"] + '|' + dipilih["dbJaminan_id"] + '|' + terlihat + '|' + dipilih["dbAO"]
               + "|2|199999.0000|40001.0000").toStdString());
    // The payment carries the typed balance date, not the working date of 21 December.
    EXPECT_EQ(rows("SELECT DATE(TGL_TRANS) FROM tp_pinj_mutasi WHERE SANDI_TRANS_ID = '32'").join(','), "2026-06-15");
}
