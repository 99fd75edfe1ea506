// The configuration window: the fields of the two options, the branch rule,
// the four program-wide values it updates at once, bad input and delete.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QSet>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include "admin/TFKonfigurasi.h"
#include "platform/LookupCombo.h"
#include "platform/Screenshot.h"
#include "platform/SqlRowsModel.h"
#include "support/AppFixture.h"
#include "support/QtPrint.h"

namespace {
// One processEvents() call may leave work that its own events have posted, such as a focus change
// that leads to another, so the queue is run five times. No time is waited for here; what needs
// longer, such as the deletion of a window, goes through waitFor.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}
}  // namespace

// The tests work on one record, row 1 of mkonfigurasi, through the real window: open() starts it
// from the main window's menu item, the test fills fields and saves, and col() then reads the
// table itself. That keeps three places apart which can differ after a save: the fields, the
// stored row and the values held by the main window.
class Konfigurasi : public AppFixture {
protected:
    // The row has to be written before MuatPengaturan runs, because the tests compare the main
    // window's values with it, such as PanjangKodePerk, which is 3 in both.
    void SetUp() override {
        AppFixture::SetUp();
        // Jabatan1, Nama1 and PerkiraanTambahanModal are filled although open() has both options
        // off by default. With empty columns a test could not tell a value left alone from one
        // blanked by the save. The lengths 3 and 5 keep the rule that the second is greater than
        // the first and at most 10.
        TestDb::runSql(
            "DELETE FROM mkonfigurasi;"
            "INSERT INTO mkonfigurasi (idKonfigurasi, NamaPT, AlamatKantor, KotaTdTgn, JbtNeraca, NmNeraca, Jabatan1,"
            " Nama1, PanjangKodePerk, PanjangSubKodePerk, PerkiraanSHUThnLalu, PerkiraanTambahanModal, Cabang,"
            " Nama_Cabang, PerkiraanKas)"
            " VALUES (1, 'KSP MAJU', 'Jl. Asia Afrika 8', 'Bandung', 'Ketua', 'Ahmad', 'Ketua I', 'Budi', 3, 5,"
            " '33001', '32001', '01', 'PUSAT', '11001');"
            "DELETE FROM tm_cabang; INSERT INTO tm_cabang VALUES ('01', 'PUSAT'), ('02', 'CIMAHI');");
        dm->MuatPengaturan();
        loginAs("admin", "Administrator");
        utama->show();
        // QApplication::focusWidget() gives a widget only while one of the program's windows is
        // active, and the walk with Enter in the last test depends on it.
        QApplication::setActiveWindow(utama);
    }
    // The two flags are set before the menu item is triggered, since the fields shown in the new
    // window follow from them; "Y" turns an option on and "T" turns it off. The first MDI window
    // is taken as the result, so a window opened earlier must be gone by then. With no window, or
    // one of another type, the result is null.
    TFKonfigurasi *open(const char *komperatif = "T", const char *modal = "T") {
        utama->CetakNeracaKomperatif = komperatif;
        utama->CetakPerubahanModal = modal;
        utama->item("Konfigurasi1")->trigger();
        auto *w = qobject_cast<TFKonfigurasi *>(utama->mdiWindows().value(0));
        settle();
        return w;
    }
    // Reads the stored value and not the window's. The column name is put into the statement's
    // text because a placeholder can stand for a value but not for a name; callers pass names
    // written in the tests.
    QString col(const QString &c) {
        return Db::scalar(db(), QStringLiteral("SELECT %1 FROM mkonfigurasi WHERE idKonfigurasi = 1").arg(c)).toString();
    }
};

// The four pairs of flags are tried in turn, which shows that neither option has an effect on the
// fields of the other. A field hidden by its flag is also left unfilled.
TEST_F(Konfigurasi, OptionFieldsAreShownOnlyUnderTheirFlags) {
    struct C {
        const char *komperatif, *modal;
        bool extra, modalShown;
    };
    for (const C &c : {C{"T", "T", false, false}, C{"Y", "T", true, false}, C{"T", "Y", false, true},
                       C{"Y", "Y", true, true}}) {
        TFKonfigurasi *w = open(c.komperatif, c.modal);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), "Setting Konfigurasi");
        for (const char *f : {"Jabatan1", "Nama1", "Jabatan2", "Nama2", "Jabatan3", "Nama3"}) {
            // isVisible() is true only if the parents are shown as well, so this check needs the
            // main window to have been shown in SetUp.
            EXPECT_EQ(w->field[f]->isVisible(), c.extra) << f;
            EXPECT_EQ(w->caption[f]->isVisible(), c.extra) << f;
        }
        EXPECT_EQ(w->field["PerkiraanTambahanModal"]->isVisible(), c.modalShown);
        // With the option off the text is empty although the row holds 'Ketua I': the hidden field
        // does not carry the stored value.
        EXPECT_EQ(w->field["Jabatan1"]->text(), c.extra ? "Ketua I" : "");
        EXPECT_EQ(w->field["PerkiraanTambahanModal"]->text(), c.modalShown ? "32001" : "");
        EXPECT_EQ(w->caption["PerkiraanTambahanModal"]->text(), "Perkiraan Tambahan Modal");
        EXPECT_EQ(w->wwNamaPT->text(), "KSP MAJU");
        EXPECT_EQ(w->dbCabang->text(), "01");
        EXPECT_EQ(w->lblNama_cabang->text(), "PUSAT");
        EXPECT_EQ(w->dbPanjangSubKodePerk->text(), "5");
        EXPECT_EQ(w->DBidKon->text(), "1");
        // isHidden() asks about the widget itself, whatever its parents do. The record's number is
        // kept in a field the user does not see.
        EXPECT_TRUE(w->DBidKon->isHidden());
        // The pair "Y", "Y" is the one that shows the fields of both options, so a single picture
        // covers them.
        if (c.extra && c.modalShown) saveScreenshot(utama, "TFKonfigurasi");
        QPointer<TFKonfigurasi> p(w);
        w->close();
        // The pointer turns null when the window is destroyed, not when it is merely closed. The
        // next round must wait for that, because open() takes the first MDI window and could
        // otherwise return this old one.
        ASSERT_TRUE(waitFor([&] { return p.isNull(); }));
    }
}

TEST_F(Konfigurasi, SaveUpdatesTheRecordAndTheFourProgramWideValues) {
    TFKonfigurasi *w = open();
    // A known name is put in memory first. After the save the row says CIMAHI, and PUSAT still
    // standing here shows that the save did not touch this value.
    utama->NamaCabang = "PUSAT";
    w->DBAlamat->setText("Jl. Cihampelas 20");
    w->DbKota->setText("Cimahi");
    w->field["NmJurnal"]->setText("Rudi");
    w->dbPanjangKodePerk->setText("2");
    w->dbPanjangSubKodePerk->setText("4");
    // The handler is registered before openLookup(), as it has to act while the dialog is up. Rows
    // count from 0, so row 1 is the second branch, '02' CIMAHI, and accepting it fills both the
    // code and the name beside it.
    onModal([](QDialog *d) {
        qobject_cast<LookupDialog *>(d)->setCurrentRow(1);
        return int(QDialog::Accepted);
    });
    w->dbCabang->openLookup();
    EXPECT_EQ(w->dbCabang->text(), "02");
    EXPECT_EQ(w->lblNama_cabang->text(), "CIMAHI");
    // The window goes away after a successful save, so from here on the test asks the guarded
    // pointer and no longer uses w.
    QPointer<TFKonfigurasi> p(w);
    QTest::keyClick(w->DbKota, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{"Proses Update Sudah Selesai"});
    EXPECT_EQ(col("AlamatKantor"), "Jl. Cihampelas 20");
    EXPECT_EQ(col("KotaTdTgn"), "Cimahi");
    EXPECT_EQ(col("NmJurnal"), "Rudi");
    EXPECT_EQ(col("Cabang"), "02");
    EXPECT_EQ(col("Nama_Cabang"), "CIMAHI");
    EXPECT_EQ(col("PanjangKodePerk"), "2");
    EXPECT_EQ(col("PanjangSubKodePerk"), "4");
    // Columns the window does not edit, and the options' columns under "T", stay.
    EXPECT_EQ(col("PerkiraanKas"), "11001");
    EXPECT_EQ(col("Jabatan1"), "Ketua I");
    EXPECT_EQ(col("PerkiraanTambahanModal"), "32001");
    // At once: address, city, branch and savings prefix; the rest at the next start.
    EXPECT_EQ(utama->AlamatKantor, "Jl. Cihampelas 20");
    EXPECT_EQ(utama->KotaTdTgn, "Cimahi");
    EXPECT_EQ(utama->Cabang, "02");
    // The prefix is put together again from the product and the new branch: "01" followed by "02"
    // gives "0102".
    EXPECT_EQ(utama->PrefixRekTabungan, utama->ProdukTabungan + "02");
    EXPECT_EQ(utama->PrefixRekTabungan, "0102");
    EXPECT_EQ(utama->NamaCabang, "PUSAT");
    // The row already holds 2, while the running program goes on with the 3 it started with.
    EXPECT_EQ(utama->PanjangKodePerk, 3);
    EXPECT_TRUE(waitFor([&] { return p.isNull(); }));  // the window closes
}

// One savings account is enough to fix the branch. A save with another branch is refused as a
// whole, so the new address is not stored either, and a save with the unchanged branch goes
// through.
TEST_F(Konfigurasi, TheBranchStaysOnceThereAreSavingsAccounts) {
    // The table is created in case the test database lacks it, and IGNORE lets the insert pass if
    // the same account is still there from a run that was broken off.
    TestDb::runSql("CREATE TABLE IF NOT EXISTS ts_simp_m (norek_simp VARCHAR(10) PRIMARY KEY, anggota_id VARCHAR(5));"
                   "INSERT IGNORE INTO ts_simp_m (norek_simp, anggota_id) VALUES ('0101.99999', '99999');");
    TFKonfigurasi *w = open();
    // '02' is in the branch list, so the refusal below cannot come from the check for unknown
    // branches.
    w->dbCabang->setText("02");
    w->DBAlamat->setText("Alamat baru");
    w->btnSimpanClick();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{"Sudah Ada Transaksi, Cabang Tidak Bisa Dirubah ...! "});
    EXPECT_EQ(col("Cabang"), "01");
    EXPECT_EQ(col("AlamatKantor"), "Jl. Asia Afrika 8");
    EXPECT_EQ(utama->mdiWindows().size(), 1);       // the window stays open
    EXPECT_EQ(w->DBAlamat->text(), "Alamat baru");  // with the user's input
    // The same branch saves.
    Dialogs::Script::clear();
    w->dbCabang->setText("01");
    w->btnSimpanClick();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{"Proses Update Sudah Selesai"});
    EXPECT_EQ(col("AlamatKantor"), "Alamat baru");
    // The account has to go again: SetUp in this class does not empty this table, and with an
    // account present the save test could not change its branch to '02'.
    TestDb::runSql("DELETE FROM ts_simp_m WHERE norek_simp = '0101.99999';");
}

// An empty length is handled unlike the wrong values in the next test: the message is plain
// information, and the window closes and drops what was typed.
TEST_F(Konfigurasi, EmptyCodeLengthsCloseTheWindowWithoutSaving) {
    TFKonfigurasi *w = open();
    w->DBAlamat->setText("Tidak tersimpan");
    w->dbPanjangSubKodePerk->clear();
    QPointer<TFKonfigurasi> p(w);
    w->btnSimpanClick();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{"Panjang Perkiraan Serta Sub Perkiraan harus Di isi"});
    EXPECT_EQ(Dialogs::Script::shown().front().kind, Dialogs::Kind::Information);
    EXPECT_EQ(col("AlamatKantor"), "Jl. Asia Afrika 8");
    EXPECT_TRUE(waitFor([&] { return p.isNull(); }));
}

// The window stays open after each refusal, so one window serves for the four cases. The row is
// read at the end, once they have all been tried.
TEST_F(Konfigurasi, BadInputIsRefusedAndNothingChanges) {
    struct Bad {
        QString field, text, message;
    };
    // Each case breaks one rule against the stored 3 and 5: a length of 0, a second length of 3
    // that equals the first, 11 where 10 is the limit, and a branch '09' while the list has '01'
    // and '02'.
    const QList<Bad> bad = {
        {"dbPanjangKodePerk", "0", "Panjang Perkiraan harus berupa angka ..!"},
        {"dbPanjangSubKodePerk", "3", "Panjang Sub Perkiraan harus lebih besar dari Panjang Perkiraan ..!"},
        {"dbPanjangSubKodePerk", "11", "Panjang Sub Perkiraan tidak boleh lebih dari 10 ..!"},
        {"dbCabang", "09", "Kode Cabang '09' tidak ada di master cabang ..!"},
    };
    TFKonfigurasi *w = open();
    for (const Bad &b : bad) {
        Dialogs::Script::clear();
        // Puts the stored values back in the fields, so that the bad value of the case before is
        // gone and the message belongs to this case alone.
        w->FormShow();
        // The branch field is a combo with its own line edit inside, so it is set through its
        // member. The length fields are plain line edits and are found by object name.
        if (b.field == "dbCabang") w->dbCabang->setText(b.text);
        else w->findChild<QLineEdit *>(b.field)->setText(b.text);
        w->btnSimpanClick();
        EXPECT_EQ(Dialogs::Script::texts(), QStringList{b.message});
        EXPECT_EQ(utama->mdiWindows().size(), 1);
    }
    EXPECT_EQ(col("PanjangKodePerk"), "3");
    EXPECT_EQ(col("PanjangSubKodePerk"), "5");
    // Letters cannot be typed into the lengths; too long texts neither.
    w->dbPanjangKodePerk->clear();
    // Real key events are needed here. setText() does not ask a validator, which is also why the
    // cases above could put in what they liked; typed keys do, and of "a3" only the 3 arrives.
    QTest::keyClicks(w->dbPanjangKodePerk, "a3");
    EXPECT_EQ(w->dbPanjangKodePerk->text(), "3");
    EXPECT_EQ(w->field["JbtNeraca"]->maxLength(), 20);
    EXPECT_EQ(w->field["AlamatKantor"]->maxLength(), 90);
    // The field would cut a text of 21 characters to its limit of 20, so the length rule is tested
    // on the data directly. load() finds a row to return because the saves above were refused and
    // none was deleted.
    MKonfigurasi rules(db());
    MKonfigurasiData d = *rules.load();
    d.teks["JbtNeraca"] = QString(21, 'x');
    EXPECT_EQ(rules.checkSave(d, false, false), "Jabatan Neraca tidak boleh lebih dari 20 karakter ..!");
}

// After the delete the window stays open with empty fields and no record number. The next save
// then has to insert, which its message shows: "Proses Simpan" here, where the saves of an
// existing row say "Proses Update".
TEST_F(Konfigurasi, DeleteThenSaveMakesRowOneAgain) {
    TFKonfigurasi *w = open();
    // The reply is queued before the click, since the question is asked during the click.
    answer({No});
    w->btnHapus->click();
    EXPECT_EQ(Dialogs::Script::last(), "Data Akan Di Hapus ?");
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM mkonfigurasi").toInt(), 1);
    answer({Yes});
    w->btnHapus->click();
    EXPECT_EQ(Dialogs::Script::last(), "Data Sudah Terhapus");
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM mkonfigurasi").toInt(), 0);
    EXPECT_EQ(w->wwNamaPT->text(), "");
    EXPECT_EQ(w->DBidKon->text(), "");
    w->wwNamaPT->setText("KSP BARU");
    // The branch and both lengths are filled because the save checks them; the other fields may
    // stay empty.
    w->dbCabang->setText("01");
    w->dbPanjangKodePerk->setText("3");
    w->dbPanjangSubKodePerk->setText("5");
    Dialogs::Script::clear();
    w->btnSimpanClick();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{"Proses Simpan Sudah Selesai"});
    EXPECT_EQ(col("NamaPT"), "KSP BARU");  // the row every reader takes
}

// A record whose every field holds its own value, walked through with Enter
// as a clerk does and saved: each column keeps what was loaded. The branch
// list is empty here (a new site), so nothing can name the branch again: the
// name loaded with it must stay (Enter on the branch cleared it, and the save
// wrote an empty name). Then a value typed into each field is the one stored.
TEST_F(Konfigurasi, EveryFieldKeepsItsValueThroughEnterAndTheSave) {
    // The values are chosen to show any change on the way: small letters would reveal a conversion
    // to capitals, the accent a wrong character set, and the two kinds of quote an error in
    // escaping. In the SQL text '' stands for one quote, so the name ends in d'Jaya.
    TestDb::runSql(
        "DELETE FROM tm_cabang;"
        "UPDATE mkonfigurasi SET NamaPT = 'Kopérasi \"Maju\" d''Jaya', AlamatKantor = 'Jl. Asia Afrika no. 8b',"
        " KotaTdTgn = 'Bandung Barat', Cabang = '07', Nama_Cabang = 'Cabang Cimahi', JbtNeraca = 'ketua',"
        " NmNeraca = 'Ahmad Dahlan', JbtRugiLaba = 'bendahara', NmRugiLaba = 'Siti', JbtJurnal = 'akuntan',"
        " NmJurnal = 'Rudi', JbtBukuBesar = 'manajer', NmBukuBesar = 'Dewi', Jabatan1 = 'wakil ketua',"
        " Nama1 = 'Budi', Jabatan2 = 'sekretaris', Nama2 = 'Citra', Jabatan3 = 'pengawas', Nama3 = 'Eko',"
        " PanjangKodePerk = 4, PanjangSubKodePerk = 7, PerkiraanSHUThnLalu = '33001a',"
        " PerkiraanSHUThnBerjalan = '33002b', PerkiraanTaksiranPajak = '21005', PerkiraanTambahanModal = '32001'"
        " WHERE idKonfigurasi = 1;");
    const QStringList kolom = {"NamaPT", "AlamatKantor", "KotaTdTgn", "Cabang", "Nama_Cabang", "JbtNeraca",
                               "NmNeraca", "JbtRugiLaba", "NmRugiLaba", "JbtJurnal", "NmJurnal", "JbtBukuBesar",
                               "NmBukuBesar", "Jabatan1", "Nama1", "Jabatan2", "Nama2", "Jabatan3", "Nama3",
                               "PanjangKodePerk", "PanjangSubKodePerk", "PerkiraanSHUThnLalu",
                               "PerkiraanSHUThnBerjalan", "PerkiraanTaksiranPajak", "PerkiraanTambahanModal"};
    QMap<QString, QString> awal;
    // The expected values are read back through col() and not repeated by hand, so both sides of
    // the later comparison have passed through the same conversion, for the numeric lengths as
    // well.
    for (const QString &c : kolom) awal[c] = col(c);
    auto walk = [&](TFKonfigurasi *w) {
        // Enter from the first field until the focus comes back round or
        // leaves the fields; every field is passed once.
        w->wwNamaPT->setFocus();
        settle();
        QSet<QWidget *> seen;
        for (int i = 0; i < 60; ++i) {
            QWidget *f = QApplication::focusWidget();
            // The walk ends when nothing has the focus, when the focus is outside the window, when
            // a field comes up a second time, or at a button, where Enter might start an action.
            // The limit of 60 is a second stop.
            if (!f || !w->isAncestorOf(f) || seen.contains(f) || qobject_cast<QPushButton *>(f)) break;
            seen.insert(f);
            QTest::keyClick(f, Qt::Key_Return);
            // The focus may move only after the key's events are handled; without this the next
            // round could find the same field and end the walk early.
            settle();
        }
        // A walk that stopped after a few fields would leave the others untested and still save
        // them unchanged, so a minimum is asked for.
        EXPECT_GE(seen.size(), 20);
    };

    // Both options are on, so their fields take part in the walk and in the save.
    TFKonfigurasi *w = open("Y", "Y");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lblNama_cabang->text(), "Cabang Cimahi");
    walk(w);
    EXPECT_EQ(w->lblNama_cabang->text(), "Cabang Cimahi");
    QPointer<TFKonfigurasi> p(w);
    QTest::keyClick(w->wwNamaPT, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{"Proses Update Sudah Selesai"});
    for (const QString &c : kolom) EXPECT_EQ(col(c), awal[c]) << c.toStdString();
    ASSERT_TRUE(waitFor([&] { return p.isNull(); }));

    // Typed over, field by field: exactly what was typed is stored.
    Dialogs::Script::clear();
    w = open("Y", "Y");
    ASSERT_TRUE(w);
    QMap<QString, QString> baru;
    for (auto it = w->field.cbegin(); it != w->field.cend(); ++it) {
        // Keys can be typed only into a field that is shown.
        if (!it.value()->isVisible()) continue;
        // Account fields get a short number, 9 followed by the count of fields done so far, so no
        // two are alike. The others get a text with both kinds of quote and six letters of the
        // field's name; at 17 characters it fits the limit of 20 on JbtNeraca.
        const QString t = it.key().startsWith("Perkiraan") ? QStringLiteral("9%1").arg(baru.size())
                                                          : QStringLiteral("baru \"%1\" d'x").arg(it.key().left(6));
        it.value()->setFocus();
        // With the old text selected, the typed one replaces it and is not added to it.
        it.value()->selectAll();
        QTest::keyClicks(it.value(), t);
        QTest::keyClick(it.value(), Qt::Key_Return);
        settle();
        baru[it.key()] = t;
    }
    w->dbCabang->edit()->setFocus();
    w->dbCabang->edit()->selectAll();
    // '08' is in no list, yet this save accepts it: the branch list is empty here, whereas '09' is
    // refused above while the list has entries.
    QTest::keyClicks(w->dbCabang->edit(), "08");
    QTest::keyClick(w->dbCabang->edit(), Qt::Key_Return);
    // 3 and 8 keep the rule for the two lengths, so the save is not refused for them.
    for (QLineEdit *e : {w->dbPanjangKodePerk, w->dbPanjangSubKodePerk}) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, e == w->dbPanjangKodePerk ? "3" : "8");
        QTest::keyClick(e, Qt::Key_Return);
    }
    settle();
    // The guarded pointer went null with the first window and must be set to the second before the
    // save closes that too.
    p = w;
    QTest::keyClick(w->wwNamaPT, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{"Proses Update Sudah Selesai"});
    for (auto it = baru.cbegin(); it != baru.cend(); ++it) EXPECT_EQ(col(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(col("Cabang"), "08");
    EXPECT_EQ(col("PanjangKodePerk"), "3");
    EXPECT_EQ(col("PanjangSubKodePerk"), "8");
    ASSERT_TRUE(waitFor([&] { return p.isNull(); }));
}
