// The loan account opening window through the menu: the product sets the
// window's own prefix and rates, the member field pads, shows the member and
// asks for an agreement number, the save takes the next serial (on the
// window's prefix, whatever another window set since), and a refusal names
// the field.
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include "app/AmountField.h"
#include "loans/PinjamanFixture.h"
#include "loans/TFTambahAcPinjaman.h"
#include "platform/DatePicker.h"
#include "platform/Screenshot.h"

class BukaWindow : public PinjamanFixture {
protected:
    void SetUp() override {
        PinjamanFixture::SetUp();
        TestDb::clear({"tm_sektor_ekonomi", "tm_jaminan"});
        TestDb::runSql("INSERT INTO tm_sektor_ekonomi (sektor_ekonomi_id, sektor_ekonomi) VALUES ('1', 'PERTANIAN');"
                       "INSERT INTO tm_jaminan (jaminan_id, jaminan) VALUES ('1', 'BPKB KENDARAAN');"
                       "UPDATE tm_setupall SET nilaichar = '' WHERE `groups` = 'Nomor';");
        utama->ShowJenisAngsuran = "T";
        utama->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(utama));
        utama->item("RekeningBaruPinjaman1")->trigger();
        w = qobject_cast<TFTambahAcPinjaman *>(utama->findMdi(&TFTambahAcPinjaman::staticMetaObject));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(waitFor([this] { return w->isVisible(); }));
        Dialogs::Script::clear();
    }
    void produk(const char *id) {
        w->dbProduk->setCurrentIndex(w->dbProduk->findData(QString::fromLatin1(id)));
        w->SetProduk();
    }
    TFTambahAcPinjaman *w = nullptr;
};

TEST_F(BukaWindow, OpensAnAccountOnTheWindowsOwnPrefix) {
    EXPECT_EQ(w->lblForm->text(), "Pembukaan Rekening Pinjaman");
    EXPECT_FALSE(w->dbJns_Angsuran->isVisible());
    produk("03");
    EXPECT_EQ(w->vProduk_pinj->text(), "0301.");
    EXPECT_EQ(w->prefix(), "0301");
    EXPECT_EQ(utama->PrefixRekPinjaman, "0301");
    EXPECT_EQ(w->dbBunga->value().value_or(Currency()), rp("1.5"));
    EXPECT_EQ(w->dbJns_Angsuran->currentData().toString(), "1");
    w->dbNoreg->setText("1");
    w->dbNoregExit();
    EXPECT_EQ(w->dbNoreg->text(), "00001");
    EXPECT_EQ(w->lblNama->text(), "SITI AMINAH");
    EXPECT_EQ(w->dbNo_pk->text(), "PJ26000001");
    // Leaving the member field again keeps the number: none is used up.
    w->dbNoregExit();
    EXPECT_EQ(w->dbNo_pk->text(), "PJ26000001");
    w->dbPlafon->setValue(rp("2000000"));
    w->dbTgl_buka->setDate(QDate(2026, 1, 31));
    w->dbJW->setText("1");
    w->dbJWExit();
    EXPECT_EQ(w->dbTgl_JTempo->text(), "28/02/2026");
    w->dbJW->setText("10");
    w->dbJaminan_lain->setText("BPKB");
    saveScreenshot(w, "TFTambahAcPinjaman");
    // Another window chose another product meanwhile.
    utama->PrefixRekPinjaman = "0401";
    answer({Yes});
    QTest::keyClick(w, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Insert Data ..?"}));
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', NOREK_PINJ, PRODUK_ID, ANGGOTA_ID, NO_PK, PLAFON, JW, BUNGA, TGL_JTEMPO)"
                   " FROM tp_pinj_m"),
              QStringList({"0301.00001|0301|00001|PJ26000001|2000000.0000|10|18.0000|2026-11-30 00:00:00"}));
    EXPECT_EQ(w->dbNorek_pinj->text(), "00001");
    EXPECT_TRUE(w->dbNo_pk->text().isEmpty());
    EXPECT_TRUE(w->dbJW->text().isEmpty());
    EXPECT_EQ(w->dbNoreg->text(), "00001");   // the member stays for the next account
}

TEST_F(BukaWindow, ARefusalNamesTheFieldAndWritesNothing) {
    produk("03");
    w->dbNoreg->setText("00099");
    w->dbNo_pk->setText("PJ1");
    w->dbPlafon->setValue(rp("100000"));
    w->dbJW->setText("3");
    w->btnSimpanClick();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Noreg 00099, Tidak Ada ..!"}));
    EXPECT_TRUE(w->dbNoreg->hasFocus() || !w->isActiveWindow());
    Dialogs::Script::clear();
    w->dbNoreg->setText("00002");
    w->dbPlafon->setValue({});
    w->btnSimpanClick();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Plafon Tidak Boleh 0 ..!"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_m"), 0);
    Dialogs::Script::clear();
    w->dbNoreg->clear();
    w->dbNoregExit();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"No Regestrasi Harus Di isi ...!!"}));
}

// The member's photo is stored behind one leading byte; a picture that
// cannot be read shows none.
TEST_F(BukaWindow, TheMembersPhoto) {
    QImage img(40, 50, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(img.save(&buf, "JPG"));
    Db::exec(db(), "UPDATE tm_anggota SET foto_anggota = ?, jk = 'L' WHERE anggota_id = '00001'",
             {QByteArray(1, '\0') + jpeg});
    Db::exec(db(), "UPDATE tm_anggota SET foto_anggota = ? WHERE anggota_id = '00002'", {QByteArray("\0rusak", 6)});
    w->dbNoreg->setText("00001");
    w->OpenAnggota();
    EXPECT_FALSE(w->lblFoto->pixmap().isNull());
    EXPECT_TRUE(w->rbLaki->isChecked());
    w->dbNoreg->setText("00002");
    w->OpenAnggota();
    EXPECT_TRUE(w->lblFoto->pixmap().isNull());
    EXPECT_TRUE(w->rbPerempuan->isChecked());
}

// A clerk opens an account with the keyboard alone: Enter from the member
// number goes on to the agreement number (not to the list button beside the
// member field, where every key typed after it was lost), and each value typed
// is what is stored.
TEST_F(BukaWindow, EnterThroughEveryFieldKeepsWhatWasTyped) {
    utama->activateWindow();
    w->dbProduk->setFocus();
    QTest::keyClick(w->dbProduk, Qt::Key_Down);
    QTest::keyClick(w->dbProduk, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(w->dbProduk->currentData().toString(), "03");
    auto ketik = [](QWidget *expected, const char *text) {
        QApplication::processEvents();
        QWidget *f = QApplication::focusWidget();
        ASSERT_EQ(f, expected) << "focus on " << (f ? f->objectName().toStdString() : "nothing") << " instead of "
                               << expected->objectName().toStdString();
        QTest::keyClicks(f, QString::fromLatin1(text));
        QTest::keyClick(f, Qt::Key_Return);
        QApplication::processEvents();
    };
    ketik(w->dbNoreg, "2");
    EXPECT_EQ(w->lblNama->text(), "BUDI SANTOSO");
    ketik(w->dbNo_pk, "PK/7/2026");
    ketik(w->dbPlafon, "5000000");
    ketik(w->dbBunga, "1,25");
    ketik(w->dbJW, "12");
    ketik(w->dbTgl_buka, "15012026");
    EXPECT_EQ(w->dbTgl_JTempo->text(), "15/01/2027");
    answer({Yes});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Insert Data ..?"}));
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', ANGGOTA_ID, NO_PK, PLAFON, JW, BUNGA, TGL_BUKA) FROM tp_pinj_m"),
              QStringList({"00002|PK/7/2026|5000000.0000|12|15.0000|2026-01-15 00:00:00"}));
}

// An account loaded in the edit window and walked through with Enter, then
// saved: every column keeps what was loaded. Its values are none of the
// window's defaults (another product and kind, weekly instalments, cents,
// lower case, quotes and accents), and its officer is no longer in the
// officer list (the save wrote an empty officer over it). Then a value typed
// over each field is exactly what is stored.
TEST_F(PinjamanFixture, TheEditWindowKeepsALoadedAccountThroughEnterAndTheSave) {
    TestDb::clear({"tm_sektor_ekonomi", "tm_jaminan"});
    TestDb::runSql(
        "INSERT INTO tm_sektor_ekonomi (sektor_ekonomi_id, sektor_ekonomi) VALUES ('1', 'PERTANIAN'), ('2', 'JASA'),"
        " ('3', 'INDUSTRI');"
        "INSERT INTO tm_jaminan (jaminan_id, jaminan) VALUES ('1', 'BPKB'), ('2', 'SERTIFIKAT'), ('3', 'SK');"
        "INSERT INTO tm_setupall (`groups`, subgroups, nilaichar) VALUES ('AO', 'AO2', 'BUDI SANTOSO'),"
        " ('AO', 'AO3', 'Rina Marlina');"
        "INSERT INTO tp_pinj_m (NOREK_PINJ, PRODUK_ID, ANGGOTA_ID, NO_PK, JENIS_ANGS_ID, HMB, TGL_BUKA, JW, TGL_JTEMPO,"
        " PLAFON, BUNGA, BUNGA_BLN, BAKI_DEBET, SEKTOR_EKONOMI_ID, JAMINAN_ID, JAMINAN_LAIN, AO) VALUES"
        " ('0401.00007', '0401', '00003', 'PK/7 \"B\"', 4, 'M', '2026-03-15', 7, '2026-10-15', 1234567.89, 16.5,"
        " 1.375, 1234567.89, 3, '2', 'sertifikat \"Hak Milik\" Désa', 'Hadi Wibowo');");
    const char *sql =
        "SELECT CONCAT_WS('|', PRODUK_ID, ANGGOTA_ID, NO_PK, JENIS_ANGS_ID, HMB, DATE(TGL_BUKA), JW, DATE(TGL_JTEMPO),"
        " PLAFON, BUNGA, BUNGA_BLN, BAKI_DEBET, SEKTOR_EKONOMI_ID, JAMINAN_ID, JAMINAN_LAIN, AO) FROM tp_pinj_m";
    const QStringList dimuat = rows(sql);
    utama->show();
    TFEditAcPinjaman f(utama);
    TFTambahAcPinjaman *w = f.form;
    f.form->setRekening("0401.", "00007");
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    auto key = [&](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    };
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == w->dbNorek_pinj; }));
    // Enter through every field, from the account number to the officer.
    QList<QWidget *> dilewati;
    for (int i = 0; i < 30 && QApplication::focusWidget() != w->dbAO; ++i) {
        dilewati << QApplication::focusWidget();
        key(Qt::Key_Return);
        ASSERT_TRUE(QApplication::focusWidget() && f.isAncestorOf(QApplication::focusWidget()));
    }
    ASSERT_EQ(QApplication::focusWidget(), w->dbAO);
    EXPECT_TRUE(dilewati.contains(w->dbJaminan_lain));
    EXPECT_EQ(w->lblNama->text(), "DEWI KARTIKA");
    answer({Yes});
    key(Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Edit Data ..?"}));
    EXPECT_EQ(rows(sql).join("\n").toStdString(), dimuat.join("\n").toStdString());

    // Typed over, field by field.
    Dialogs::Script::clear();
    auto ketik = [&](QWidget *field, const QString &text) {
        field->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(field)) e->selectAll();
        QTest::keyClicks(field, text);
        key(Qt::Key_Return);
    };
    ketik(w->dbNoreg, "2");
    ketik(w->dbNo_pk, "pk/8");
    EXPECT_EQ(w->dbNo_pk->text(), "PK/8");   // shown as it is stored
    ketik(w->dbPlafon, "2500000");
    ketik(w->dbBunga, "1,0125");
    ketik(w->dbJW, "9");
    w->dbTgl_buka->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "02042026");
    key(Qt::Key_Return);
    w->dbJns_Angsuran->setFocus();
    key(Qt::Key_Up);
    w->dbSektor_Ekonomi->setFocus();
    key(Qt::Key_Up);
    w->dbJaminan_id->setFocus();
    key(Qt::Key_Down);
    ketik(w->dbJaminan_lain, "bpkb \"B 1234\"");
    w->dbAO->setFocus();
    key(Qt::Key_Up);
    answer({Yes});
    key(Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Edit Data ..?"}));
    EXPECT_EQ(rows(sql).join("\n").toStdString(), QStringList({"0401|00002|PK/8|2|M|2026-04-02|9|2027-01-02|2500000.0000|12.1500|1.0125|"
                                      "2500000.0000|2|3|BPKB \"B 1234\"|Rina Marlina"}).join("\n").toStdString());
}
