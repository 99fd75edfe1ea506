// The product window: load, new and existing products, the kind that never
// changes, bad input, deletion of products still in use; and the
// transaction codes beside them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QSqlRecord>
#include <QTest>
#include "platform/AmountField.h"
#include "master/TFKonfigurasiProduk.h"
#include "platform/LookupCombo.h"
#include "platform/Screenshot.h"
#include "platform/SqlRowsModel.h"
#include "support/AppFixture.h"
#include "support/QtPrint.h"

namespace {
// Lets queued events run in several rounds, so the focus has reached its new field before the test
// looks at it.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}
}  // namespace

class KonfigurasiProduk : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // A bare chart stands in when the ledger's is not there.
        TestDb::runSql(
            "CREATE TABLE IF NOT EXISTS mperkiraan (tahun INT NOT NULL, kode_perk VARCHAR(10) NOT NULL,"
            " nama_perk VARCHAR(50) NOT NULL DEFAULT '', sub_perk VARCHAR(5) NOT NULL DEFAULT 'True',"
            " PRIMARY KEY (tahun, kode_perk));"
            "DELETE FROM mperkiraan;"
            "INSERT IGNORE INTO mperkiraan (tahun, kode_perk, nama_perk, sub_perk) VALUES"
            " (2026, '11001', 'KAS', 'True'), (2026, '21101', 'TABUNGAN ANGGOTA', 'True'),"
            " (2026, '51001', 'BEBAN BUNGA TABUNGAN', 'True'), (2026, '211', 'TABUNGAN', 'False'),"
            " (2025, '42002', 'PEND. ADM TAHUN LALU', 'True');"
            "DELETE FROM tm_produk WHERE produk_id NOT IN ('01', '02', '03');"
            "UPDATE tm_produk SET pajak = 12.5 WHERE produk_id = '01';");
        // The year of the working date picks the chart, so it has to match the 2026 rows inserted
        // above.
        loginAs("admin", "Administrator", true, QDate(2026, 12, 21));
        utama->show();
        QApplication::setActiveWindow(utama);
        utama->item("KonfigurasiProduk1")->trigger();
        w = qobject_cast<TFKonfigurasiProduk *>(utama->mdiWindows().value(0));
        ASSERT_TRUE(w);
        settle();
    }
    // The column name cannot be bound, so it is pasted in and must be fixed text from a test; the
    // id goes in as a bound value.
    QVariant col(const QString &id, const QString &column) {
        return Db::scalar(db(), QStringLiteral("SELECT %1 FROM tm_produk WHERE produk_id = ?").arg(column), {id});
    }
    int produkCount() { return Db::scalar(db(), "SELECT COUNT(*) FROM tm_produk").toInt(); }
    TFKonfigurasiProduk *w = nullptr;
};

TEST_F(KonfigurasiProduk, AnExistingProductShowsEveryValueAndItsAccountNames) {
    EXPECT_EQ(w->windowTitle(), "Setting Konfigurasi Produk");
    EXPECT_EQ(w->QPerkiraan->rowCount(), 3);  // sub-accounts of the working year only
    w->dbKodeProduk->setText("01");
    w->EditProduk();
    EXPECT_EQ(w->dbNama->text(), "TABUNGAN ANGGOTA");
    EXPECT_EQ(w->dbJnsProduk->text(), "TAB1");
    // Accounts, their names and the amounts sit in maps keyed by column name: akun holds the code
    // that is edited, namaAkun the name found for it in the chart.
    EXPECT_EQ(w->akun["no_akun"]->text(), "21101");
    EXPECT_EQ(w->namaAkun["no_akun"]->text(), "TABUNGAN ANGGOTA");
    EXPECT_EQ(w->namaAkun["bunga_no_akun"]->text(), "BEBAN BUNGA TABUNGAN");
    // Not in the working year's chart: no name, but the code is kept.
    EXPECT_EQ(w->akun["biaya_adm_no_akun"]->text(), "42002");
    EXPECT_EQ(w->namaAkun["biaya_adm_no_akun"]->text(), "");
    // Comma for decimals, point for thousands, and the number of decimals depends on the field:
    // the interest shows two, the taxable balance none.
    EXPECT_EQ(w->angka["bunga"]->text(), "3,00");
    EXPECT_EQ(w->angka["adm"]->text(), "1.000,00");
    EXPECT_EQ(w->angka["saldo_kena_pajak"]->text(), "240.000");
    EXPECT_EQ(w->angka["pajak"]->text(), "12");  // "#,##0" on screen ...
    w->tabs->setCurrentIndex(0);
    saveScreenshot(utama, "TFKonfigurasiProduk");

    // ... and the exact value is saved back when the field is not touched.
    w->dbNama->setText("TABUNGAN SUKARELA");
    w->dbJnsProduk->setText("DEP12");  // the kind of an existing product never changes
    answer({Yes});
    QTest::keyClick(w->dbNama, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(),
              (QStringList{"Yakin Simpan Data Kode Produk 01 ..?", "Proses Update Sudah Selesai"}));
    EXPECT_EQ(col("01", "nama").toString(), "TABUNGAN SUKARELA");
    EXPECT_EQ(col("01", "jns_produk").toString(), "TAB1");
    // The raw value counts ten-thousandths, so 125000 is 12.5. A save that read the 12 on screen
    // would give 120000.
    EXPECT_EQ(Db::money(col("01", "pajak")), Currency::fromRaw(125000));
    EXPECT_EQ(Db::money(col("01", "denda")), Currency());
    EXPECT_EQ(col("01", "biaya_adm_no_akun").toString(), "42002");
    // The form is emptied.
    EXPECT_EQ(w->dbKodeProduk->text(), "");
    EXPECT_EQ(w->dbNama->text(), "");
}

TEST_F(KonfigurasiProduk, ANewCodeOpensAnEmptyFormAndSavingCreatesTheProduct) {
    // Product 01 is loaded first so that the fields are full; the empty texts below then show that
    // the unknown code 04 clears what the previous product left.
    w->dbKodeProduk->setText("01");
    w->EditProduk();
    w->dbKodeProduk->setText("04");
    w->EditProduk();
    EXPECT_EQ(w->dbKodeProduk->text(), "04");
    EXPECT_EQ(w->dbNama->text(), "");
    EXPECT_EQ(w->akun["no_akun"]->text(), "");
    EXPECT_EQ(w->namaAkun["no_akun"]->text(), "");
    EXPECT_EQ(w->angka["bunga"]->text(), "0,00");
    EXPECT_EQ(w->angka["setor_min"]->text(), "0");
    w->dbNama->setText("PINJAMAN MUSIMAN");
    w->dbJnsProduk->setText("PINJ4");
    // 13001 is not in the chart of SetUp, and the save still stores it.
    w->akun["no_akun"]->setText("13001");
    QTest::keyClicks(w->angka["bunga"], "");
    // Focus, select all, then keys: the text passes through the field as a user types it, where
    // setText() would skip the keystrokes.
    w->angka["bunga"]->setFocus();
    w->angka["bunga"]->selectAll();
    QTest::keyClicks(w->angka["bunga"], "16,5");
    w->angka["setor_min"]->setFocus();
    w->angka["setor_min"]->selectAll();
    QTest::keyClicks(w->angka["setor_min"], "1.500.000");
    // Moving the focus on makes setor_min finish its input; the next check reads its text after
    // that.
    w->angka["denda"]->setFocus();
    EXPECT_EQ(w->angka["setor_min"]->text(), "1.500.000");
    answer({Yes});
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::texts(),
              (QStringList{"Yakin Simpan Data Kode Produk 04 ..?", "Proses Simpan Sudah Selesai"}));
    EXPECT_EQ(col("04", "jns_produk").toString(), "PINJ4");
    EXPECT_EQ(col("04", "no_akun").toString(), "13001");
    EXPECT_EQ(Db::money(col("04", "bunga")), Currency::fromRaw(165000));
    EXPECT_EQ(Db::money(col("04", "setor_min")), Currency::fromUnits(1500000));
    // Row 3 is the place after 01, 02 and 03, so the list behind the lookup has the new product
    // without the window being opened again.
    EXPECT_EQ(w->QProduk->findRow(0, "04"), 3);  // the lookup knows it at once
}

TEST_F(KonfigurasiProduk, BadInputIsRefusedAndNothingChanges) {
    struct Bad {
        // An empty field name means the case types no amount. Otherwise field is the key in angka
        // and text is what gets typed into it.
        QString id, jenis, nama, field, text, message;
    };
    const QList<Bad> bad = {
        {"", "PINJ1", "X", "", "", "Pengisian data tidak boleh kosong ..!"},
        {"05", "", "X", "", "", "Pengisian data tidak boleh kosong ..!"},
        {"05", "PINJ1", "  ", "", "", "Pengisian data tidak boleh kosong ..!"},
        {"05", "PINJ1", "X", "bunga", "abc", "Nilai Bunga Pertahun (%) harus berupa angka ..!"},
        {"05", "PINJ1", "X", "saldo_min", "1,2,3", "Nilai Saldo Minimum harus berupa angka ..!"},
        {"05", "PINJ1", "X", "pajak", "12%", "Nilai Pajak (%) harus berupa angka ..!"},
        {"05", "TAB1", "X", "", "", "Produk tabungan (TAB1) sudah ada dengan kode 01 ..!"},
    };
    for (const Bad &b : bad) {
        Dialogs::Script::clear();
        // Without the reset a bad amount of one case would still be in its field in the next and
        // could raise the wrong message.
        w->KosongkanForm();
        w->dbKodeProduk->setText(b.id);
        w->dbJnsProduk->setText(b.jenis);
        w->dbNama->setText(b.nama);
        if (!b.field.isEmpty()) {
            w->angka[b.field]->setFocus();
            w->angka[b.field]->selectAll();
            QTest::keyClicks(w->angka[b.field], b.text);
        }
        // No answer is queued: these refusals come before the question.
        w->btnSimpanClick();
        EXPECT_EQ(Dialogs::Script::texts(), QStringList{b.message}) << b.message.toStdString();
    }
    EXPECT_EQ(produkCount(), 3);
    // Over-long texts: the fields stop at the column's width, the rule says so too.
    Produk rules(db());
    // Goes to the rule directly, because the fields stop a user from typing this much: four
    // characters for a code of at most three, then an account code of eleven for at most ten.
    ProdukData p{"0123", "PINJ1", "X", {}, {}};
    EXPECT_EQ(rules.checkSave(p, false), "Kode Produk tidak boleh lebih dari 3 karakter ..!");
    p = {"05", "PINJ1", "X", {{"no_akun", "12345678901"}}, {}};
    EXPECT_EQ(rules.checkSave(p, false), "Kode Perk.Produk tidak boleh lebih dari 10 karakter ..!");
    EXPECT_EQ(w->dbKodeProduk->edit()->maxLength(), 3);
    EXPECT_EQ(w->dbJnsProduk->maxLength(), 5);
    // No to the question: nothing written, the form as it was.
    Dialogs::Script::clear();
    w->KosongkanForm();
    w->dbKodeProduk->setText("05");
    w->dbJnsProduk->setText("PINJ1");
    w->dbNama->setText("BARU");
    // Declining keeps what was typed, so the user can correct it and save again; the form is
    // emptied after a save that went through.
    answer({No});
    w->btnSimpanClick();
    EXPECT_EQ(produkCount(), 3);
    EXPECT_EQ(w->dbNama->text(), "BARU");
}

TEST_F(KonfigurasiProduk, AProductWithAccountsIsNotDeleted) {
    // The row names no product: its account number 0101.99999 begins with 01, and that ties it to
    // product 01.
    TestDb::runSql("CREATE TABLE IF NOT EXISTS ts_simp_m (norek_simp VARCHAR(10) PRIMARY KEY, anggota_id VARCHAR(5));"
                   "INSERT IGNORE INTO ts_simp_m (norek_simp, anggota_id) VALUES ('0101.99999', '99999');");
    w->dbKodeProduk->setText("01");
    w->EditProduk();
    // The refusal is the one dialog here; a product in use does not get as far as the question.
    w->XPButton3Click();
    EXPECT_EQ(Dialogs::Script::texts(),
              QStringList{"Kode Produk 01 masih dipakai di data tabungan, tidak dapat dihapus ..!"});
    EXPECT_EQ(produkCount(), 3);
    // SetUp above does not empty ts_simp_m, so the row is taken out here; left behind, it could
    // block the deletion of product 01 elsewhere.
    TestDb::runSql("DELETE FROM ts_simp_m WHERE norek_simp = '0101.99999';");
}

TEST_F(KonfigurasiProduk, DeleteAsksAndThenSaysSo) {
    TestDb::runSql("INSERT INTO tm_produk (produk_id, jns_produk, nama) VALUES ('09', 'PINJ9', 'HAPUS');");
    w->dbKodeProduk->setText("09");
    w->EditProduk();
    answer({No});
    w->btnHapus->click();
    EXPECT_EQ(Dialogs::Script::last(), "Yakin Kode Produk 09, Di Hapus ..?");
    EXPECT_EQ(produkCount(), 4);
    // After the No the form still holds 09, so the second click asks again without a new load.
    answer({Yes});
    w->btnHapus->click();
    EXPECT_EQ(Dialogs::Script::last(), "Data Sudah Dihapus");
    EXPECT_EQ(Dialogs::Script::shown().back().kind, Dialogs::Kind::Warning);
    EXPECT_EQ(produkCount(), 3);
    EXPECT_EQ(w->dbKodeProduk->text(), "");
    // A code without a row is not reported as deleted.
    Dialogs::Script::clear();
    // Code 77 is set without EditProduk(). The question still comes up, and the missing row is
    // reported after the Yes.
    w->dbKodeProduk->setText("77");
    answer({Yes});
    w->btnHapus->click();
    EXPECT_EQ(Dialogs::Script::last(), "Data Kode Produk 77 tidak ada ..!");
}

TEST_F(KonfigurasiProduk, F1AndTheAccountLookupsFillTheForm) {
    // Has to be set before the key press, because F1 opens a modal dialog and control comes back
    // after it closes. The handler acts as the user: it picks the third row, product 03, and its
    // return value is the dialog's result.
    onModal([](QDialog *d) {
        auto *l = qobject_cast<LookupDialog *>(d);
        EXPECT_EQ(l->grid()->model()->headerData(0, Qt::Horizontal).toString(), "Kode Produk");
        EXPECT_EQ(l->grid()->model()->headerData(1, Qt::Horizontal).toString(), "Nama");
        l->setCurrentRow(2);
        return int(QDialog::Accepted);
    });
    w->dbNama->setFocus();
    settle();
    QTest::keyClick(w->dbNama, Qt::Key_F1);
    EXPECT_EQ(w->dbKodeProduk->text(), "03");
    EXPECT_EQ(w->dbJnsProduk->text(), "PINJ1");
    // A second handler for the second dialog, now the chart lookup, whose first row is 11001.
    // Accepting it fills in both the code and the name.
    onModal([](QDialog *d) {
        qobject_cast<LookupDialog *>(d)->setCurrentRow(0);
        return int(QDialog::Accepted);
    });
    w->akun["titip_bunga_no_akun"]->openLookup();
    EXPECT_EQ(w->akun["titip_bunga_no_akun"]->text(), "11001");
    EXPECT_EQ(w->namaAkun["titip_bunga_no_akun"]->text(), "KAS");
}

// Amounts are kept in ten-thousandths: '2,5' is 25000 and '0,125' is 1250. Empty text is zero, not
// an error. Groups need three digits, so '1.23.4' fails, as do a second comma and a percent sign.
TEST(AmountFieldParse, TypedAmounts) {
    struct C {
        const char *text;
        std::optional<int64_t> raw;
    };
    // "." only ever groups thousands: "2.5" is refused, never read as 2,5 or 25.
    const C cases[] = {{"1.234.567,5", 12345675000}, {"1234567.5", std::nullopt}, {"2,5", 25000},
                       {"2.5", std::nullopt},        {"1.000", 10000000},       {"-10", -100000},
                       {"", 0},                     {"0,125", 1250},           {"abc", std::nullopt},
                       {"1,2,3", std::nullopt},     {"12%", std::nullopt},     {"1.23.4", std::nullopt}};
    for (const C &c : cases) {
        auto v = AmountField::parse(c.text);
        if (!c.raw) EXPECT_FALSE(v.has_value()) << c.text;
        else {
            ASSERT_TRUE(v.has_value()) << c.text;
            EXPECT_EQ(v->raw(), *c.raw) << c.text;
        }
    }
}

// ---- Transaction codes ----

TEST_F(KonfigurasiProduk, CodesAreSavedEditedAndChecked) {
    // The save and delete buttons are shared by both pages; the open page decides whether they act
    // on a product or on a transaction code.
    w->tabs->setCurrentIndex(1);
    EXPECT_EQ(w->QSandi->rowCount(), 20);  // the seed's codes
    w->dbSandi->setText("09");
    w->EditSandi();
    w->dbNamaSandi->setText("SETORAN KOLEKTIF");
    // The drop-downs show text and store codes: index 0 is category '1' and index 1 of the other
    // is 'K', as the load below confirms.
    w->cbKategori->setCurrentIndex(0);
    w->cbDK->setCurrentIndex(1);
    answer({Yes});
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::texts(),
              (QStringList{"Yakin Simpan Data Sandi Transaksi 09 ..?", "Proses Simpan Sudah Selesai"}));
    SandiTrans rules(db());
    auto s = rules.load("09");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->kategori_id, "1");
    EXPECT_EQ(s->dk, "K");
    // The test did not touch the display box, so '1' means that a new code is displayed by
    // default.
    EXPECT_EQ(s->status_display, "1");
    EXPECT_EQ(w->QSandi->rowCount(), 21);
    saveScreenshot(utama, "TFKonfigurasiProduk-Sandi");

    struct Bad {
        // The values stand in the order code, name, category, D/K, letters, closing mark, print
        // order and display flag, the same as in the insert of code 77 further down.
        SandiTransData s;
        QString message;
    };
    const QList<Bad> bad = {
        {{"", "X", "1", "K", "", "", "", "1"}, "Pengisian data tidak boleh kosong ..!"},
        {{"10", " ", "1", "K", "", "", "", "1"}, "Pengisian data tidak boleh kosong ..!"},
        {{"1000", "X", "1", "K", "", "", "", "1"}, "Sandi tidak boleh lebih dari 3 karakter ..!"},
        {{"10", "X", "4", "K", "", "", "", "1"}, "Kategori harus 1, 2 atau 3 ..!"},
        {{"10", "X", "1", "X", "", "", "", "1"}, "D/K harus D atau K ..!"},
        {{"10", "X", "1", "K", "SY", "", "", "1"}, "Huruf Peran SY sudah dipakai sandi 01 ..!"},
        {{"10", "X", "1", "K", "", "Q", "", "1"}, "Tutup Buku harus kosong, T atau Y ..!"},
        {{"10", "X", "1", "K", "", "T", "x", "1"}, "Urutan Cetak harus berupa angka ..!"},
    };
    // checkSave() returns the message, and an empty text means accepted. It also looks at the
    // stored codes: SY clashes because code 01 holds it in category 1.
    for (const Bad &b : bad) EXPECT_EQ(rules.checkSave(b.s), b.message) << b.message.toStdString();
    // The same letters in another business are no clash; a code keeps its own.
    EXPECT_EQ(rules.checkSave({"10", "X", "2", "K", "SY", "", "", "1"}), "");
    EXPECT_EQ(rules.checkSave({"01", "SETORAN", "1", "K", "SY", "", "", "1"}), "");
    // Through the window: refused, nothing written.
    Dialogs::Script::clear();
    w->dbSandi->setText("10");
    w->EditSandi();
    w->dbNamaSandi->setText("DUA KALI");
    w->dbNoNota->setText("SN");
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{"Huruf Peran SN sudah dipakai sandi 02 ..!"});
    EXPECT_FALSE(rules.load("10"));
}

TEST_F(KonfigurasiProduk, ACodeWithMovementsIsNotDeleted) {
    TestDb::runSql("CREATE TABLE IF NOT EXISTS ts_simp_d (norek_simp VARCHAR(10), det_id INT, sandi_trans_id VARCHAR(3),"
                   " PRIMARY KEY (norek_simp, det_id));"
                   "INSERT IGNORE INTO ts_simp_d (norek_simp, det_id, sandi_trans_id) VALUES ('0101.99999', 1, '02');");
    w->tabs->setCurrentIndex(1);
    w->dbSandi->setText("02");
    w->btnHapus->click();
    EXPECT_EQ(Dialogs::Script::texts(),
              QStringList{"Sandi Transaksi '02' masih dipakai di data transaksi tabungan, tidak dapat dihapus ..!"});
    SandiTrans rules(db());
    EXPECT_TRUE(rules.load("02"));
    // An unused code goes after the question.
    Dialogs::Script::clear();
    // Typing the code is enough; the delete takes it from the field, without EditSandi() first.
    w->dbSandi->setText("05");
    answer({Yes});
    w->btnHapus->click();
    EXPECT_EQ(Dialogs::Script::texts(), (QStringList{"Yakin Sandi Transaksi 05, Di Hapus ..?", "Data Sudah Dihapus"}));
    EXPECT_FALSE(rules.load("05"));
    TestDb::runSql("DELETE FROM ts_simp_d WHERE norek_simp = '0101.99999';");
}

// A product and a transaction code whose every field holds its own value
// (amounts with cents in fields that show none, the last entries of the
// drop-downs, "Tampil" off), walked through with Enter as a clerk does and
// saved: every column keeps what was loaded. A value typed into a field is
// then exactly the one stored.
TEST_F(KonfigurasiProduk, AProductAndACodeKeepTheirValuesThroughEnterAndTheSave) {
    TestDb::runSql(
        "UPDATE tm_produk SET nama = 'Tabungan \"Hari Raya\" d''Élan', no_akun = '51001', bunga = 3.75,"
        " denda = 0.15, adm = 1500.25, biaya_adm_no_akun = '42002', adm_ppj = 2500.5, saldo_kena_pajak = 7500000.75,"
        " pajak = 12.5, pajak_no_akun = '11001', setor_min = 10000.25, saldo_min = 25000.5,"
        " bunga_no_akun = '21101', penutupan_no_akun = '11001', titip_bunga_no_akun = '51001',"
        " pinalty_no_akun = '21101', denda_no_akun = '11001', penjualan_mtr_no_akun = '51001',"
        " persediaan_mtr_no_akun = '21101', penjualan_mtr_ppj = 6000.5, persediaan_mtr_ppj = 3000.25,"
        " penjualan_mtr_realisasi = 6500.75, persediaan_mtr_realisasi = 3500.05 WHERE produk_id = '02';"
        "INSERT INTO tm_sandi_trans VALUES ('77', 'Koreksi \"bunga\" d''Élan', '3', 'K', 'qz', 'Y', '07', '0');");
    // Joins every column of the one row into a single text, so the comparison also covers columns
    // that no line here names. NULL and an empty text look the same in it.
    auto baris = [&](const char *sql, const char *id) {
        QSqlQuery q = Db::exec(db(), QString::fromLatin1(sql), {QString::fromLatin1(id)});
        QStringList out;
        q.next();
        for (int i = 0; i < q.record().count(); ++i) out << q.value(i).toString();
        return out.join('|').toStdString();
    };
    auto produk = [&] { return baris("SELECT * FROM tm_produk WHERE produk_id = ?", "02"); };
    auto sandi = [&] { return baris("SELECT * FROM tm_sandi_trans WHERE sandi_trans_id = ?", "77"); };
    const std::string produkAwal = produk(), sandiAwal = sandi();
    auto key = [&](QWidget *f, Qt::Key k) {
        QTest::keyClick(f, k);
        settle();
    };
    // Presses Enter from first to last. The limit of 40 ends the loop if the focus goes in
    // circles, and the assertion inside fails if the focus leaves the window or lands on a button,
    // where Enter could trigger an action instead of moving on.
    auto walk = [&](QWidget *first, QWidget *last) {
        first->setFocus();
        settle();
        key(first, Qt::Key_Return);
        for (int i = 0; i < 40 && QApplication::focusWidget() != last; ++i) {
            QWidget *f = QApplication::focusWidget();
            ASSERT_TRUE(f && w->isAncestorOf(f) && !qobject_cast<QPushButton *>(f))
                << "focus on " << (f ? f->metaObject()->className() : "nothing");
            key(f, Qt::Key_Return);
        }
        // An ASSERT in a lambda leaves the lambda, not the test, so the lines after walk() still
        // run when it fails.
        ASSERT_EQ(QApplication::focusWidget(), last);
        // The last field gets its Enter as well, so its own handling of the key is covered.
        key(last, Qt::Key_Return);
    };

    // The product, loaded by its code and Enter.
    w->dbKodeProduk->setText("02");
    // The code field is a lookup, and its inner line edit is what receives focus and keys. The
    // first Enter loads product 02.
    walk(w->dbKodeProduk->edit(), w->angka["persediaan_mtr_realisasi"]);
    EXPECT_EQ(w->dbNama->text(), "Tabungan \"Hari Raya\" d'Élan");
    answer({Yes});
    key(w->dbNama, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::last(), "Proses Update Sudah Selesai");
    EXPECT_EQ(produk(), produkAwal);

    // Typed over: a name, an account, an amount with cents, a whole amount.
    Dialogs::Script::clear();
    w->dbKodeProduk->setText("02");
    key(w->dbKodeProduk->edit(), Qt::Key_Return);
    auto ketik = [&](QLineEdit *e, const char *text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(text));
        key(e, Qt::Key_Return);
    };
    ketik(w->dbNama, "tabungan 'baru'");
    ketik(w->akun["pajak_no_akun"]->edit(), "21101");
    ketik(w->angka["adm"], "1.750,05");
    ketik(w->angka["saldo_min"], "30000");
    answer({Yes});
    key(w->dbNama, Qt::Key_F9);
    EXPECT_EQ(col("02", "nama").toString(), "tabungan 'baru'");
    EXPECT_EQ(col("02", "pajak_no_akun").toString(), "21101");
    EXPECT_EQ(Db::money(col("02", "adm")).toSql(), "1750.05");
    EXPECT_EQ(Db::money(col("02", "saldo_min")).toSql(), "30000");
    // setor_min was not typed into; its field shows no decimals, yet the 0.25 survives the save.
    EXPECT_EQ(Db::money(col("02", "setor_min")).toSql(), "10000.25");

    // The code on its own page.
    Dialogs::Script::clear();
    w->tabs->setCurrentIndex(1);
    settle();
    w->dbSandi->setText("77");
    walk(w->dbSandi, w->chkTampil);
    // currentData() is the stored code behind the entry, not the text shown.
    EXPECT_EQ(w->cbKategori->currentData().toString(), "3");
    EXPECT_EQ(w->cbDK->currentData().toString(), "K");
    EXPECT_EQ(w->cbTtpBuku->currentData().toString(), "Y");
    // This comes after the walk's Enter on the box itself, so that key must not have ticked it.
    EXPECT_FALSE(w->chkTampil->isChecked());
    answer({Yes});
    key(w->dbNamaSandi, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::last(), "Proses Update Sudah Selesai");
    EXPECT_EQ(sandi(), sandiAwal);
}
