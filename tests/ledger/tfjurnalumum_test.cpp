// The journal window and the voucher list, offscreen: a voucher typed in
// the grid (each lookup column fills the other, the footer sums), saved,
// loaded again, edited with a removed line; a refused save and a "No" keep
// the window as it was; a posted voucher; the delete and its Cancel; the
// list of one month's manual vouchers.
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include "platform/DatePicker.h"
#include "ledger/LedgerTestData.h"
#include "ledger/TFJurnalUmumEdit.h"
#include "ledger/TFlistJurnal.h"
#include "platform/Screenshot.h"
#include "support/AppFixture.h"

using namespace LedgerTestData;

class JurnalUmumWindow : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        konfigurasi();
        TestDb::clear({"tjurnal", "mperkiraan"});
        TestDb::runSql(
            "UPDATE mkonfigurasi SET TahunTrs = '2026' WHERE idKonfigurasi = 1;"
            "INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, sub_perk, neraca, dk) VALUES"
            " (2026, '110', 'KAS DAN BANK', 'False', 1, 'D'),"
            " (2026, '11001', 'KAS BESAR', 'True', 2, 'D'), (2026, '11002', 'BANK MANDIRI', 'True', 2, 'D'),"
            " (2026, '41001', 'PENDAPATAN JASA', 'True', 2, 'K'), (2026, '52001', 'BEBAN ATK', 'True', 2, 'D');");
        utama->resize(1100, 700);
        utama->show();
        loginAs("akt", "Akuntan Satu", true, QDate(2026, 12, 21));
        utama->item("JurnalUmum1")->trigger();
        w = qobject_cast<TFJurnalUmumEdit *>(utama->mdiArea()->activeSubWindow()->widget());
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override {
        tutupJendela(utama);
        AppFixture::TearDown();
    }

    // Types into a grid cell as a finished edit does.
    void sel(int row, int col, const char *text) {
        w->wwDBGrid1->setCurrentCell(row, col);
        w->wwDBGrid1->item(row, col)->setText(QString::fromLatin1(text));
    }
    std::string gridText() {
        std::string out;
        for (int r = 0; r < w->wwDBGrid1->rowCount(); ++r) {
            QStringList f;
            for (int c = 0; c < 4; ++c) f << w->wwDBGrid1->item(r, c)->text();
            if (!out.empty()) out += " | ";
            out += f.join(':').toStdString();
        }
        return out;
    }
    std::string stored(const char *bukti) {
        QSqlQuery q = Db::exec(db(), "SELECT Row_id, Kode_perk, Nama_perk, Debet, Kredit, Keterangan, CAST(Tanggal AS CHAR)"
                                     " FROM tjurnal WHERE No_bukti = ? ORDER BY Row_id",
                               {QString::fromLatin1(bukti)});
        std::string out;
        while (q.next()) {
            if (!out.empty()) out += ' ';
            out += QStringLiteral("%1:%2:%3:%4:%5:%6:%7")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            Db::money(q.value(3)).toSql(), Db::money(q.value(4)).toSql(), q.value(5).toString(),
                            q.value(6).toString())
                       .toStdString();
        }
        return out;
    }
    void nomor(const char *bukti) {
        w->dbNo_bukti->setText(QString::fromLatin1(bukti));
        QTest::keyClick(w->dbNo_bukti, Qt::Key_Return);
    }

    TFJurnalUmumEdit *w = nullptr;
};

TEST_F(JurnalUmumWindow, AVoucherEnteredSavedLoadedAndEdited) {
    EXPECT_EQ(w->windowTitle(), "Jurnal Umum");
    EXPECT_TRUE(qobject_cast<QMdiSubWindow *>(w->parentWidget())->isMaximized());
    EXPECT_EQ(w->dbTanggal->date(), QDate(2026, 12, 21));
    EXPECT_FALSE(w->btnHapus->isEnabled());

    w->dbTanggal->setDate(QDate(2026, 12, 3));
    nomor("JU-12");
    EXPECT_TRUE(Dialogs::Script::shown().empty());   // a new voucher: no question
    w->dbKeterangan->setText("Pembelian ATK");
    sel(0, 0, "52001");                 // the code fills the name
    sel(0, 2, "250.000,5");
    sel(1, 1, "kas besar");             // the name fills the code
    sel(1, 3, "250000,5");
    EXPECT_EQ(gridText(), "52001:BEBAN ATK:250.000,50: | 11001:KAS BESAR::250.000,50 | :::");
    EXPECT_EQ(w->lblDebet->text(), "250.000,50");
    EXPECT_EQ(w->lblKredit->text(), "250.000,50");
    saveScreenshot(w, "TFJurnalUmumEdit");
    answer({Yes});
    QTest::keyClick(w->dbKeterangan, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Data Baru..?"}));
    EXPECT_EQ(stored("JU-12"), "1:52001:BEBAN ATK:250000.5:0:Pembelian ATK:2026-12-03 "
                               "2:11001:KAS BESAR:0:250000.5:Pembelian ATK:2026-12-03");
    EXPECT_EQ(gridText(), ":::");
    EXPECT_EQ(w->dbNo_bukti->text(), "JU-12");   // the number stays
    EXPECT_TRUE(w->dbKeterangan->text().isEmpty());

    // Loaded again: the date and number are held.
    Dialogs::Script::clear();
    answer({Yes});
    nomor("JU-12");
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Edit Nomor bukti JU-12..?"}));
    EXPECT_TRUE(w->dimuat());
    EXPECT_TRUE(w->btnHapus->isEnabled());
    EXPECT_TRUE(w->dbTanggal->isReadOnly());
    EXPECT_EQ(w->dbKeterangan->text(), "Pembelian ATK");
    EXPECT_EQ(w->lWarning->text(), "");
    EXPECT_EQ(gridText(), "52001:BEBAN ATK:250.000,50: | 11001:KAS BESAR::250.000,50 | :::");

    // The cash line removed: unbalanced, refused; the window keeps its lines
    // and the removal; the database is unchanged.
    Dialogs::Script::clear();
    w->wwDBGrid1->setCurrentCell(1, 0);
    w->mnuHapus->trigger();
    EXPECT_EQ(w->lblKredit->text(), "0,00");
    QTest::keyClick(w->dbKeterangan, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Debet Dan Kredit Tidak Balance ..!"}));
    EXPECT_EQ(stored("JU-12").size(), std::string("1:52001:BEBAN ATK:250000.5:0:Pembelian ATK:2026-12-03 "
                                                  "2:11001:KAS BESAR:0:250000.5:Pembelian ATK:2026-12-03").size());
    EXPECT_EQ(w->dihapus(), QList<int>({2}));
    EXPECT_EQ(gridText(), "52001:BEBAN ATK:250.000,50: | :::");

    // A bank line instead; "No" keeps the window, "Yes" saves the grid.
    sel(1, 0, "11002");
    sel(1, 3, "250.000,5");
    Dialogs::Script::clear();
    answer({No});
    QTest::keyClick(w->dbKeterangan, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Edit Data..?"}));
    EXPECT_EQ(gridText(), "52001:BEBAN ATK:250.000,50: | 11002:BANK MANDIRI::250.000,50 | :::");
    EXPECT_TRUE(w->dimuat());
    answer({Yes});
    QTest::keyClick(w->dbKeterangan, Qt::Key_F9);
    EXPECT_EQ(stored("JU-12"), "1:52001:BEBAN ATK:250000.5:0:Pembelian ATK:2026-12-03 "
                               "3:11002:BANK MANDIRI:0:250000.5:Pembelian ATK:2026-12-03");
    EXPECT_FALSE(w->dimuat());
    EXPECT_FALSE(w->dbTanggal->isReadOnly());
}

TEST_F(JurnalUmumWindow, TheLineRulesAndAnAmountThatIsNoNumber) {
    nomor("JU-1");
    sel(0, 0, "52001");
    sel(0, 2, "10");
    sel(0, 3, "10");       // both sides
    w->wwDBGrid1->setCurrentCell(1, 0);   // leaving row 0 drops it
    EXPECT_EQ(gridText(), ":::");
    EXPECT_EQ(w->wwDBGrid1->currentRow(), 0);
    sel(0, 0, "11001");
    EXPECT_EQ(gridText(), "11001:KAS BESAR:: | :::");
    sel(0, 2, "1O0");      // a letter O
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Nilai debet atau kredit tidak valid ..!"}));
    EXPECT_EQ(gridText(), "11001:KAS BESAR:: | :::");
    sel(0, 2, "100");
    EXPECT_EQ(w->lblDebet->text(), "100,00");
    // Enter on the code goes past the name it filled to the debit.
    w->wwDBGrid1->setCurrentCell(0, 0);
    w->wwDBGrid1->setFocus();
    QTest::keyClick(w->wwDBGrid1, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w->wwDBGrid1->currentColumn(), int(TFJurnalUmumEdit::KolDebet));
    w->wwDBGrid1->setCurrentCell(0, 0);
    // An unknown code: the name stays empty and the save names the code.
    sel(1, 0, "99999");
    sel(1, 3, "100");
    Dialogs::Script::clear();
    QTest::keyClick(w->dbKeterangan, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Kode perkiraan 99999 tidak ada di master perkiraan..!"}));
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM tjurnal").toInt(), 0);
    // "&Batal" forgets everything.
    w->btnBatal->click();
    EXPECT_EQ(gridText(), ":::");
    EXPECT_TRUE(w->dbNo_bukti->text().isEmpty());
}

TEST_F(JurnalUmumWindow, APostedVoucherAndTheDelete) {
    tulis(db(), {.tanggal = QDate(2026, 12, 2), .noBukti = "JU-P", .kodePerk = "52001", .debet = "5", .pst = 1,
                 .statusVal = "1", .keterangan = "Materai"});
    tulis(db(), {.tanggal = QDate(2026, 12, 2), .noBukti = "JU-P", .rowId = 2, .kodePerk = "11001", .kredit = "5",
                 .pst = 1, .statusVal = "1", .keterangan = "Materai"});
    w->dbTanggal->setDate(QDate(2026, 12, 2));
    answer({Yes});
    nomor("JU-P");
    EXPECT_EQ(w->lWarning->text(), "Transaksi Sudah Diposting ....!");
    Dialogs::Script::clear();
    QTest::keyClick(w->dbKeterangan, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(),
              QStringList({"Data tanggal '02-Des-2026' nomor bukti JU-P tidak bisa di Edit, hubungi administrator ...!"}));
    Dialogs::Script::clear();
    w->wwDBGrid1->setCurrentCell(0, 0);
    w->mnuHapus->trigger();
    w->btnHapus->click();
    const QString hapus = "Data tanggal '02-Des-2026' nomor bukti JU-P tidak bisa dihapus, hubungi administrator ...!";
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({hapus, hapus}));
    EXPECT_EQ(w->baris().size(), 2);

    // Un-posted, it can go: Cancel keeps it, OK deletes it.
    TestDb::runSql("UPDATE tjurnal SET Pst = 0");
    w->btnBatal->click();
    w->dbTanggal->setDate(QDate(2026, 12, 2));
    answer({Yes});
    nomor("JU-P");
    Dialogs::Script::clear();
    answer({Cancel});
    w->btnHapus->click();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Yakin Hapus Data Tanggal '02-Des-2026' Nomor Bukti JU-P ..?"}));
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM tjurnal").toInt(), 2);
    answer({Yes});
    w->btnHapus->click();
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM tjurnal").toInt(), 0);
    EXPECT_FALSE(w->btnHapus->isEnabled());
    EXPECT_EQ(w->baris().size(), 0);
}

TEST_F(JurnalUmumWindow, TheVoucherListShowsOneMonthOfManualVouchers) {
    tulis(db(), {.tanggal = QDate(2026, 12, 2), .noBukti = "JU-B", .kodePerk = "52001", .debet = "5", .pst = 1,
                 .statusVal = "1", .keterangan = "Materai"});
    tulis(db(), {.tanggal = QDate(2026, 12, 2), .noBukti = "JU-B", .rowId = 2, .kodePerk = "11001", .kredit = "5",
                 .pst = 1, .statusVal = "1", .keterangan = "Materai"});
    tulis(db(), {.tanggal = QDate(2026, 12, 9), .noBukti = "JU-A", .kodePerk = "52001", .debet = "7",
                 .statusVal = "1", .keterangan = "Fotokopi"});
    tulis(db(), {.tanggal = QDate(2026, 11, 30), .noBukti = "JU-N", .kodePerk = "52001", .debet = "7",
                 .statusVal = "1", .keterangan = "November"});
    tulis(db(), {.jns = "JK", .tanggal = QDate(2026, 12, 9), .noBukti = "S0001", .kodePerk = "11001", .debet = "7",
                 .statusVal = "1"});
    onModal([](QDialog *d) {
        auto *l = qobject_cast<TFlistJurnal *>(d);
        EXPECT_NE(l, nullptr);
        if (!l) return int(QDialog::Rejected);
        l->show();
        EXPECT_EQ(l->windowTitle(), "List Jurnal");
        EXPECT_EQ(l->dbTanggal->date(), QDate(2026, 12, 21));
        EXPECT_EQ(l->recordCount(), 2);
        EXPECT_EQ(l->lblJmlRecord->text(), "Jumlah Record : 2");
        auto cell = [&](int r, int c) { return l->Qlist->index(r, c).data().toString(); };
        EXPECT_EQ(cell(0, 1), "JU-A");   // by number
        EXPECT_EQ(cell(0, 2), "");
        EXPECT_EQ(cell(1, 1), "JU-B");
        EXPECT_EQ(cell(1, 2), "Post");
        saveScreenshot(l, "TFlistJurnal");
        // November, then back to December.
        l->dbTanggal->setDate(QDate(2026, 11, 1));
        l->dbTanggalExit();
        EXPECT_EQ(l->recordCount(), 1);
        l->dbTanggal->setDate(QDate(2026, 12, 1));
        l->dbTanggalExit();
        l->Gridlist->setCurrentIndex(l->Qlist->index(0, 0));
        l->GridlistDblClick();
        EXPECT_EQ(l->KodePilih, "JU-A");
        EXPECT_EQ(l->TanggalPilih, QDate(2026, 12, 9));
        return l->result();
    });
    answer({Yes});
    QTest::keyClick(w->dbNo_bukti, Qt::Key_F1);
    EXPECT_EQ(w->dbNo_bukti->text(), "JU-A");
    EXPECT_EQ(w->dbTanggal->date(), QDate(2026, 12, 9));
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Edit Nomor bukti JU-A..?"}));
    EXPECT_TRUE(w->dimuat());
    EXPECT_EQ(w->baris().size(), 1);
}

// The month of the voucher list typed as a clerk types it, over the month
// shown: "112026" went into the parts of a spin box as "11/2" and the list
// stayed on the old month; a month that is no month is refused there.
TEST_F(JurnalUmumWindow, TheVoucherListMonthIsTypedOverTheShownOne) {
    tulis(db(), {.tanggal = QDate(2026, 12, 9), .noBukti = "JU-A", .kodePerk = "52001", .debet = "7",
                 .statusVal = "1", .keterangan = "Fotokopi"});
    tulis(db(), {.tanggal = QDate(2026, 11, 30), .noBukti = "JU-N", .kodePerk = "52001", .debet = "7",
                 .statusVal = "1", .keterangan = "November"});
    onModal([this](QDialog *d) {
        auto *l = qobject_cast<TFlistJurnal *>(d);
        EXPECT_NE(l, nullptr);
        if (!l) return int(QDialog::Rejected);
        l->show();
        QApplication::setActiveWindow(l);
        EXPECT_EQ(l->recordCount(), 1);
        const struct { const char *typed; const char *shown; int rows; } cases[] = {
            {"112026", "11/2026", 1}, {"12/26", "12/2026", 1}, {"1/2027", "01/2027", 0}, {"11-2026", "11/2026", 1}};
        for (const auto &c : cases) {
            l->dbTanggal->setFocus();
            QTest::keyClicks(l->dbTanggal, c.typed);
            QTest::keyClick(l->dbTanggal, Qt::Key_Return);
            EXPECT_EQ(l->dbTanggal->text(), c.shown) << c.typed;
            EXPECT_EQ(l->recordCount(), c.rows) << c.typed;
            EXPECT_TRUE(l->editCari->hasFocus()) << c.typed;
        }
        EXPECT_EQ(l->Qlist->index(0, 1).data().toString(), "JU-N");
        // No month: refused, the typed text kept, the list as it was.
        l->dbTanggal->setFocus();
        QTest::keyClicks(l->dbTanggal, "13/2026");
        QTest::keyClick(l->dbTanggal, Qt::Key_Return);
        EXPECT_EQ(l->dbTanggal->text(), "13/2026");
        EXPECT_TRUE(l->dbTanggal->hasFocus());
        EXPECT_EQ(l->recordCount(), 1);
        EXPECT_TRUE(Dialogs::Script::last().startsWith("Pengisian periode salah ..!"))
            << Dialogs::Script::last().toStdString();
        return int(QDialog::Rejected);
    });
    QTest::keyClick(w->dbNo_bukti, Qt::Key_F1);
}

// Another workstation changed the loaded voucher: the save is refused and
// the window reads the voucher again. A new voucher typed over a number
// that is taken keeps its lines.
TEST_F(JurnalUmumWindow, AVoucherChangedElsewhereIsReadAgain) {
    tulis(db(), {.tanggal = QDate(2026, 12, 4), .noBukti = "JU-X", .kodePerk = "52001", .debet = "5", .statusVal = "1"});
    tulis(db(), {.tanggal = QDate(2026, 12, 4), .noBukti = "JU-X", .rowId = 2, .kodePerk = "11001", .kredit = "5",
                 .statusVal = "1"});
    w->dbTanggal->setDate(QDate(2026, 12, 4));
    answer({Yes});
    nomor("JU-X");
    sel(0, 2, "6");
    sel(1, 3, "6");
    TestDb::runSql("UPDATE tjurnal SET Debet = 7 WHERE No_bukti = 'JU-X' AND Row_id = 1;"
                   "UPDATE tjurnal SET Kredit = 7 WHERE No_bukti = 'JU-X' AND Row_id = 2;");
    Dialogs::Script::clear();
    answer({Yes});
    QTest::keyClick(w->dbKeterangan, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(),
              QStringList({"Data nomor bukti JU-X sudah berubah di komputer lain sejak dibaca, data dibaca ulang ..!",
                           "Edit Nomor bukti JU-X..?"}));
    EXPECT_EQ(gridText(), "52001::7,00: | 11001:::7,00 | :::");   // the stored lines, as they were written
    EXPECT_TRUE(w->dimuat());

    w->btnBatal->click();
    w->dbTanggal->setDate(QDate(2026, 12, 4));
    w->dbNo_bukti->setText("JU-X");   // no Enter: not loaded
    sel(0, 0, "52001");
    sel(0, 2, "9");
    sel(1, 0, "11001");
    sel(1, 3, "9");
    Dialogs::Script::clear();
    QTest::keyClick(w->dbKeterangan, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(),
              QStringList({"Data tanggal '04-Des-2026' nomor bukti JU-X sudah ada, ganti nomor bukti ..!"}));
    EXPECT_EQ(gridText(), "52001:BEBAN ATK:9,00: | 11001:KAS BESAR::9,00 | :::");
    EXPECT_EQ(Db::money(Db::scalar(db(), "SELECT SUM(Debet) FROM tjurnal")).toSql(), "7");
}

// The lines typed as the clerk types them: the code, Enter, the amount, Enter.
// Enter in a cell being typed used to carry the focus out of the grid, so the
// amount typed next was lost. Now it goes on to the next cell to type in.
TEST_F(JurnalUmumWindow, EnterInATypedCellGoesOnToTheNextCell) {
    nomor("JU-KETIK");
    utama->activateWindow();
    QApplication::processEvents();
    w->wwDBGrid1->setFocus();
    w->wwDBGrid1->setCurrentCell(0, TFJurnalUmumEdit::KolKode);
    auto ketik = [this](const char *text) {
        QApplication::processEvents();
        QWidget *f = QApplication::focusWidget();
        ASSERT_TRUE(f && (f == w->wwDBGrid1 || w->wwDBGrid1->isAncestorOf(f)))
            << "focus on " << (f ? f->metaObject()->className() : "nothing") << " before " << text;
        QTest::keyClicks(f, QString::fromLatin1(text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
    };
    ketik("52001");
    EXPECT_EQ(w->wwDBGrid1->currentColumn(), int(TFJurnalUmumEdit::KolDebet));
    ketik("150000");
    EXPECT_EQ(w->wwDBGrid1->currentColumn(), int(TFJurnalUmumEdit::KolKredit));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(w->wwDBGrid1->currentRow(), 1);
    ketik("11001");
    ketik("");
    ketik("150000");
    EXPECT_EQ(gridText(), "52001:BEBAN ATK:150.000,00: | 11001:KAS BESAR::150.000,00 | :::");
}

// A stored voucher that is not yet validated, of another day than the working
// date, with lines on accounts other than the first of the list and amounts
// with cents, loaded by typing its date
// and number, walked through with Enter over every cell, and saved: each line
// keeps its account, name and amounts, the voucher its date and text. Then
// an amount and an account typed over are exactly what is stored.
TEST_F(JurnalUmumWindow, AStoredVoucherKeepsItsLinesThroughEnterAndTheSave) {
    TestDb::runSql(
        "INSERT INTO tjurnal (Jns_Jurnal, Tanggal, No_bukti, Row_id, Tahun, Keterangan, Kode_perk, Nama_perk, Debet,"
        " Kredit, User) VALUES"
        " ('JU', '2026-12-05', 'ju/07', 1, 2026, 'Setoran \"bank\" d''Paté', '11002', 'BANK MANDIRI',"
        "  1234567.89, 0, 'lain'),"
        " ('JU', '2026-12-05', 'ju/07', 2, 2026, 'Setoran \"bank\" d''Paté', '52001', 'BEBAN ATK', 0.05, 0, 'lain'),"
        " ('JU', '2026-12-05', 'ju/07', 3, 2026, 'Setoran \"bank\" d''Paté', '41001', 'PENDAPATAN JASA', 0,"
        "  1234567.94, 'lain');");
    const std::string awal = stored("ju/07");
    utama->activateWindow();
    QApplication::processEvents();
    auto key = [&](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
    };
    auto ketik = [&](const char *text) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
        key(Qt::Key_Return);
    };
    auto muat = [&] {
        w->dbTanggal->setFocus();
        ketik("05122026");
        ASSERT_EQ(QApplication::focusWidget(), w->dbNo_bukti);
        answer({Yes});
        w->dbNo_bukti->selectAll();
        ketik("ju/07");
        ASSERT_TRUE(w->dimuat());
        EXPECT_EQ(w->dbTanggal->date(), QDate(2026, 12, 5));
        EXPECT_EQ(gridText(), "11002:BANK MANDIRI:1.234.567,89: | 52001:BEBAN ATK:0,05: | "
                              "41001:PENDAPATAN JASA::1.234.567,94 | :::");
        ASSERT_EQ(QApplication::focusWidget(), w->dbKeterangan);
    };
    muat();
    // Enter from the text through every cell of the three lines.
    key(Qt::Key_Return);
    for (int i = 0; i < 20 && w->wwDBGrid1->currentRow() < 3; ++i) {
        QWidget *f = QApplication::focusWidget();
        ASSERT_TRUE(f && (f == w->wwDBGrid1 || w->wwDBGrid1->isAncestorOf(f)))
            << "focus on " << (f ? f->metaObject()->className() : "nothing");
        key(Qt::Key_Return);
    }
    EXPECT_EQ(w->wwDBGrid1->currentRow(), 3);
    EXPECT_EQ(gridText(), "11002:BANK MANDIRI:1.234.567,89: | 52001:BEBAN ATK:0,05: | "
                          "41001:PENDAPATAN JASA::1.234.567,94 | :::");
    Dialogs::Script::clear();
    answer({Yes});
    key(Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Edit Data..?"}));
    EXPECT_EQ(stored("ju/07"), awal);

    // Typed over: the debit of the second line and the account of the first.
    Dialogs::Script::clear();
    muat();
    w->wwDBGrid1->setFocus();
    w->wwDBGrid1->setCurrentCell(1, TFJurnalUmumEdit::KolDebet);
    key(Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    ketik("10,07");
    w->wwDBGrid1->setCurrentCell(2, TFJurnalUmumEdit::KolKredit);
    key(Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    ketik("1234577,96");
    w->wwDBGrid1->setCurrentCell(0, TFJurnalUmumEdit::KolKode);
    key(Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    ketik("11001");
    EXPECT_EQ(gridText(), "11001:KAS BESAR:1.234.567,89: | 52001:BEBAN ATK:10,07: | "
                          "41001:PENDAPATAN JASA::1.234.577,96 | :::");
    answer({Yes});
    key(Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Edit Nomor bukti ju/07..?", "Simpan Edit Data..?"}));
    EXPECT_EQ(stored("ju/07"), "1:11001:KAS BESAR:1234567.89:0:Setoran \"bank\" d'Paté:2026-12-05 "
                               "2:52001:BEBAN ATK:10.07:0:Setoran \"bank\" d'Paté:2026-12-05 "
                               "3:41001:PENDAPATAN JASA:0:1234577.96:Setoran \"bank\" d'Paté:2026-12-05");
}
