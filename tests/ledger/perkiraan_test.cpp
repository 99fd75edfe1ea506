// The chart of accounts: the level and side rules of a code, the checks and
// messages of a save, deletes, and the window's states.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QApplication>
#include <QSet>
#include <QTest>
#include "ledger/LedgerTestData.h"
#include "ledger/Perkiraan.h"
#include "ledger/TFPerkiraan.h"
#include "platform/LookupCombo.h"
#include "platform/Screenshot.h"
#include "platform/SqlRowsModel.h"
#include "support/AppFixture.h"

using namespace LedgerTestData;

// In these cases a three-character code ending in 00 is level 0, another three-character code is
// level 1, and a five-character code is level 2 and a sub-account. The side follows the first
// digit: 1, 5 and 6 give D; 2, 3, 4 and 7 give K. The 3 and 5 passed to baru are the two code
// lengths the chart accepts.
TEST(PerkiraanRules, LevelAndSideOfANewCode) {
    // Traced for "21001": five characters give neraca 2 and sub_perk "True", and the leading 2
    // gives "K". "210" shares the side but has three characters and does not end in 00, so it is
    // level 1 and "False".
    struct { const char *kode; int neraca; const char *subPerk; const char *dk; } cases[] = {
        {"100", 0, "False", "D"}, {"110", 1, "False", "D"}, {"11001", 2, "True", "D"}, {"200", 0, "False", "K"},
        {"210", 1, "False", "K"}, {"21001", 2, "True", "K"}, {"300", 0, "False", "K"}, {"41001", 2, "True", "K"},
        {"500", 0, "False", "D"}, {"51001", 2, "True", "D"}, {"610", 1, "False", "D"}, {"700", 0, "False", "K"},
    };
    for (auto &c : cases) {
        PerkiraanRecord r = Perkiraan::baru(2026, QString::fromLatin1(c.kode), 3, 5);
        EXPECT_EQ(r.neraca, c.neraca) << c.kode;
        EXPECT_EQ(r.subPerk, c.subPerk) << c.kode;
        EXPECT_EQ(r.dk, c.dk) << c.kode;
        // A new record starts with zero balances and no sub-group letter, so a save stores nothing
        // in those fields that the user did not enter.
        EXPECT_TRUE(r.saldoAwal.isZero() && r.saldo.isZero() && r.sub.isEmpty()) << c.kode;
    }
    // Lengths 1, 2, 4 and 6 are neither 3 nor 5. Two spaces fail whether or not they are trimmed.
    for (const char *bad : {"", "1", "11", "1100", "110011", "  "})
        EXPECT_FALSE(Perkiraan::panjangBenar(QString::fromLatin1(bad), 3, 5)) << bad;
    EXPECT_TRUE(Perkiraan::panjangBenar(" 110 ", 3, 5));
    // A record started from the lookup does not get its level from the code: "11009" has five
    // characters, yet it is level 1 here, where baru would give 2. Its side is left empty, which
    // periksa refuses, so the user must choose D or K before it can be saved.
    PerkiraanRecord l = Perkiraan::baruDariLookup(2026, "11009", 5);
    EXPECT_EQ(l.neraca, 1);
    EXPECT_EQ(l.dk, "");
    EXPECT_EQ(l.subPerk, "True");
}

// periksa returns an empty optional when the record may be saved, otherwise a message and the
// field to correct. The side must be D or K; the sub-group letter may be S, empty or blank.
TEST(PerkiraanRules, ChecksOfASave) {
    PerkiraanRecord r = Perkiraan::baru(2026, "11001", 3, 5);
    r.namaPerk = "KAS";
    // An empty message with Field::None stands for "accepted". The code stays 11001 throughout,
    // and each refused case breaks a single rule, so the field reported belongs to that rule.
    struct { const char *nama; const char *dk; const char *sub; const char *msg; Perkiraan::Field f; } cases[] = {
        {"KAS", "D", "", "", Perkiraan::Field::None},
        {"KAS", "K", "S", "", Perkiraan::Field::None},
        {"KAS", "D", "  ", "", Perkiraan::Field::None},
        {"  ", "D", "", "Pengisian data kode perkiraan atau nama perkiraan tidak lengkap ..!", Perkiraan::Field::Kode},
        {"KAS", "X", "", "Pengisian data salah ..!", Perkiraan::Field::Dk},
        {"KAS", "", "", "Pengisian data salah ..!", Perkiraan::Field::Dk},
        {"KAS", "D", "X", "Pengisian data salah ..!", Perkiraan::Field::Sub},
    };
    for (auto &c : cases) {
        r.namaPerk = QString::fromLatin1(c.nama);
        r.dk = QString::fromLatin1(c.dk);
        r.sub = QString::fromLatin1(c.sub);
        auto k = Perkiraan::periksa(r);
        EXPECT_EQ(k ? k->message : QString(), c.msg) << c.nama << c.dk << c.sub;
        EXPECT_EQ(k ? k->field : Perkiraan::Field::None, c.f) << c.nama << c.dk << c.sub;
    }
    // The last case of the loop left sub at "X", so this record breaks two rules. Getting
    // Field::Kode shows that the check for a missing code or name comes before the check of the
    // letter.
    r.kodePerk = " ";
    r.namaPerk = "KAS";
    ASSERT_TRUE(Perkiraan::periksa(r).has_value());
    EXPECT_EQ(Perkiraan::periksa(r)->field, Perkiraan::Field::Kode);
}

// Runs the real window against a small chart. The accounts are stored before the window is built,
// because the tests expect its list to be filled as soon as it opens. Most tests call the window's
// handlers directly; those about keys send real key events.
class PerkiraanTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        konfigurasi();
        TestDb::clear({"mperkiraan", "neracaawal", "bukubesarawal"});
        // Accounts 100 and 900 (level 3) are here because the work tables must leave them out; 110
        // and 11001 are the ones that go in.
        akun(db(), 2026, {{"100", "AKTIVA", "0", 0, "D"},
                          {"110", "KAS", "0", 1, "D"},
                          {"11001", "KAS BESAR", "1500.25", 2, "D"},
                          {"900", "LAIN", "0", 3, "D"}});
        // The same code in another year: a save or a delete that forgot the year would change this
        // row too.
        akun(db(), 2025, {{"11001", "KAS BESAR LAMA", "10", 2, "D"}});
        dm->MuatPengaturan();
        utama->resize(1100, 700);
        utama->show();
        loginAs("admin", "Admin", true, QDate(2026, 6, 30));
        w = utama->BuatForm<TFPerkiraan>();
    }
    void TearDown() override {
        tutupJendela(utama);
        AppFixture::TearDown();
    }
    // Stands for typing a code and pressing Enter, without key events. A question is asked inside
    // this call, so its answer has to be queued with answer() beforehand.
    void ketik(const QString &kode) {
        w->dbCode->setText(kode);
        w->dbCodeKeyDown();
    }
    // The stored row as name|opening balance|sub_perk|neraca|dk|saldo|sub, or "-" when there is
    // none. An account without a sub-group letter ends in a bar, as in "KAS|0|False|1|D|0|". It
    // reads the table and not the window, so it shows what was really written.
    std::string baris(int tahun, const char *kode) {
        QSqlQuery q = Db::exec(db(), "SELECT nama_perk, saldo_awal, sub_perk, neraca, dk, saldo, sub FROM mperkiraan"
                                     " WHERE tahun = ? AND kode_perk = ?", {tahun, QString::fromLatin1(kode)});
        if (!q.next()) return "-";
        return (q.value(0).toString() + '|' + Db::money(q.value(1)).toSql() + '|' + q.value(2).toString() + '|' +
                q.value(3).toString() + '|' + q.value(4).toString() + '|' + Db::money(q.value(5)).toSql() + '|' +
                q.value(6).toString()).toStdString();
    }
    TFPerkiraan *w = nullptr;
};

TEST_F(PerkiraanTest, OpensOnTheWorkingYearInTheEmptyState) {
    EXPECT_EQ(w->windowTitle(), "Master Perkiraan");
    EXPECT_EQ(w->lblTahun->text(), "Tahun 2026");
    // Four accounts of 2026; the one of 2025 is not listed.
    EXPECT_EQ(w->QKodeRek->rowCount(), 4);
    EXPECT_TRUE(w->dbCode->isEnabled());
    EXPECT_FALSE(w->dbNamaPerk->isEnabled());
    EXPECT_FALSE(w->dbsaldoawal->isEnabled());
    EXPECT_FALSE(w->btnSimpan->isEnabled());
    EXPECT_FALSE(w->BtDelete->isEnabled());
    // Visible but disabled: the user's rights decide whether the delete button is shown, a loaded
    // account whether it is enabled.
    EXPECT_TRUE(w->BtDelete->isVisibleTo(w));
    EXPECT_TRUE(w->btnHapusTampil->isVisibleTo(w));
    // Row 2 is 11001 in code order. The stored 1500.25 is shown with a point for thousands and a
    // comma for decimals.
    EXPECT_EQ(w->QKodeRek->data(w->QKodeRek->index(2, 2)).toString(), "1.500,25");
}

TEST_F(PerkiraanTest, ACodeOfTheWrongLengthIsRefused) {
    ketik("1100");
    EXPECT_EQ(Dialogs::Script::last(), "Pengisian Kode Perkiraan Salah ..!");
    EXPECT_FALSE(w->loaded());
    EXPECT_EQ(w->dbCode->text(), "");
    ketik("");
    EXPECT_FALSE(w->loaded());
}

TEST_F(PerkiraanTest, ANewAccountIsSavedWithItsLevelAndTheWorkTablesRefilled) {
    ketik("12001");
    EXPECT_TRUE(w->loaded());
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());   // a new code asks nothing
    EXPECT_TRUE(w->rbSubPerkiraan->isChecked());
    EXPECT_EQ(w->dbDK->currentText(), "D");
    EXPECT_FALSE(w->BtDelete->isEnabled());
    w->dbNamaPerk->setText("BANK BRI");
    // Typed in the display format; it must reach the table as 2500000.75.
    w->dbsaldoawal->setText("2.500.000,75");
    w->dbDK->setCurrentText("K");   // the user may take the other side
    // Queued before the key, since F9 asks its question while keyClick is still running.
    answer({Yes});
    QTest::keyClick(w->dbNamaPerk, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::last(), "Simpan Data Baru..?");
    EXPECT_EQ(baris(2026, "12001"), "BANK BRI|2500000.75|True|2|K|0|");
    EXPECT_FALSE(w->loaded());
    EXPECT_EQ(w->dbCode->text(), "");
    EXPECT_EQ(w->QKodeRek->rowCount(), 5);
    // The work tables hold the year's accounts, without level 3 and "100".
    EXPECT_EQ(Db::scalar(db(), "SELECT GROUP_CONCAT(kode_perk ORDER BY kode_perk) FROM neracaawal").toString(),
              "110,11001,12001");
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM bukubesarawal").toInt(), 3);

    // The save before has emptied the window, so the next code can be entered at once. The two
    // codes cover levels 0 and 1, both on side K and neither a sub-account.
    for (auto [kode, neraca] : {std::pair{"200", "0"}, std::pair{"210", "1"}}) {
        ketik(kode);
        w->dbNamaPerk->setText("X");
        answer({Yes});
        w->btnSimpanClick();
        EXPECT_EQ(baris(2026, kode), std::string("X|0|False|") + neraca + "|K|0|");
    }
}

TEST_F(PerkiraanTest, EditingKeepsTheLevelAndTouchesTheWorkingYearOnly) {
    // "No" to the edit question loads nothing and empties the code, so the code has to be entered
    // again for the "Yes".
    answer({No});
    ketik("11001");
    EXPECT_EQ(Dialogs::Script::last(), "Edit perkiraan 11001..?");
    EXPECT_FALSE(w->loaded());
    EXPECT_EQ(w->dbCode->text(), "");
    answer({Yes});
    ketik("11001");
    ASSERT_TRUE(w->loaded());
    EXPECT_EQ(w->dbNamaPerk->text(), "KAS BESAR");
    EXPECT_EQ(w->dbsaldoawal->text(), "1.500,25");
    EXPECT_TRUE(w->BtDelete->isEnabled());
    saveScreenshot(utama, "master-perkiraan");
    w->dbNamaPerk->setText("KAS BESAR KANTOR");
    w->dbSub->setCurrentText("S");
    // Changes sub_perk to "False" while neraca must stay 2: an edit keeps the stored level and
    // does not work it out again.
    w->rbPerkiraan->setChecked(true);
    // After "No" the window keeps the account and the changes, which is why the second click can
    // save them without retyping.
    answer({No});
    w->btnSimpanClick();
    EXPECT_EQ(Dialogs::Script::last(), "Simpan Edit Data..?");
    EXPECT_EQ(baris(2026, "11001"), "KAS BESAR|1500.25|True|2|D|0|");   // "No" writes nothing
    answer({Yes});
    w->btnSimpanClick();
    EXPECT_EQ(baris(2026, "11001"), "KAS BESAR KANTOR|1500.25|False|2|D|0|S");
    EXPECT_EQ(baris(2025, "11001"), "KAS BESAR LAMA|10|True|2|D|0|");
}

// The account stays loaded through all the refusals. The one queued "Yes" is used up by loading,
// and every refusal comes before the save question.
TEST_F(PerkiraanTest, RefusedSavesChangeNothing) {
    answer({Yes});
    ketik("11001");
    w->dbDK->setCurrentText("X");
    w->btnSimpanClick();
    EXPECT_EQ(Dialogs::Script::last(), "Pengisian data salah ..!");
    EXPECT_EQ(w->dbDK->currentText(), "");
    // A refused side is cleared from the drop-down. It has to be valid again here, or the next
    // save would be refused for the side and not for the letter.
    w->dbDK->setCurrentText("D");
    w->dbSub->setCurrentText("Y");
    w->btnSimpanClick();
    EXPECT_EQ(Dialogs::Script::last(), "Pengisian data salah ..!");
    EXPECT_EQ(w->dbSub->currentText(), "");
    w->dbNamaPerk->setText(" ");
    w->btnSimpanClick();
    EXPECT_EQ(Dialogs::Script::last(), "Pengisian data kode perkiraan atau nama perkiraan tidak lengkap ..!");
    w->dbNamaPerk->setText("KAS");
    // Not a number, so it is refused and not stored as 12 or as zero.
    w->dbsaldoawal->setText("12abc");
    w->btnSimpanClick();
    EXPECT_EQ(Dialogs::Script::last(), "Pengisian data salah ..!");
    EXPECT_EQ(baris(2026, "11001"), "KAS BESAR|1500.25|True|2|D|0|");
}

TEST_F(PerkiraanTest, SavingAnUnchangedAccountStillRefillsTheWorkTables) {
    // A stray row that disappears only if the work table is emptied and filled again. MySQL by
    // default reports no affected rows for an update that changes no value, so the refill must not
    // depend on that count.
    TestDb::runSql("INSERT INTO neracaawal (kode_perk) VALUES ('ZZZ')");
    // The first answer is for loading the account, the second for saving it.
    answer({Yes, Yes});
    ketik("110");
    w->btnSimpanClick();
    EXPECT_EQ(baris(2026, "110"), "KAS|0|False|1|D|0|");
    EXPECT_EQ(Db::scalar(db(), "SELECT GROUP_CONCAT(kode_perk ORDER BY kode_perk) FROM neracaawal").toString(),
              "110,11001");
}

TEST_F(PerkiraanTest, ChangingTheCodeOfALoadedAccountWaitsForEnter) {
    answer({Yes});
    ketik("11001");
    ASSERT_TRUE(w->loaded());
    w->dbCode->edit()->setFocus();
    // Puts the cursor at the end without selecting, so Backspace takes one character and leaves
    // "1100".
    w->dbCode->edit()->end(false);
    QTest::keyClick(w->dbCode->edit(), Qt::Key_Backspace);
    // As soon as the code differs, the account counts as not loaded. Otherwise the fields of 11001
    // could be saved under another code.
    EXPECT_FALSE(w->loaded());
    EXPECT_FALSE(w->btnSimpan->isEnabled());
    EXPECT_FALSE(w->dbNamaPerk->isEnabled());
}

TEST_F(PerkiraanTest, TheLookupLoadsWithoutAQuestion) {
    // Set before F1, because the lookup is modal and the key press does not return until it
    // closes.
    onModal([](QDialog *d) {
        auto *l = qobject_cast<LookupDialog *>(d);
        EXPECT_TRUE(l);
        if (l) l->setCurrentRow(1);   // 110
        return int(QDialog::Accepted);
    });
    QTest::keyClick(w->dbCode->edit(), Qt::Key_F1);
    EXPECT_TRUE(w->loaded());
    EXPECT_EQ(w->dbCode->text(), "110");
    EXPECT_EQ(w->dbNamaPerk->text(), "KAS");
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
    // A code gone from the chart since the list was read starts a new account.
    TestDb::runSql("DELETE FROM mperkiraan WHERE tahun = 2026 AND kode_perk = '11001'");
    answer({Yes});
    // Row 2 of the list read earlier is 11001, deleted just above. The record comes from the
    // lookup rules, hence level 1 and no side in spite of the five characters.
    w->dbcodeCloseUp(2);
    EXPECT_EQ(Dialogs::Script::last(), "Menambah data baru ?");
    EXPECT_EQ(w->dmdPerkiraan().neraca, 1);
    EXPECT_EQ(w->dbDK->currentText(), "");
    EXPECT_TRUE(w->rbSubPerkiraan->isChecked());
}

TEST_F(PerkiraanTest, TheListDoubleClickAsksBeforeLoading) {
    w->Grid1->setCurrentIndex(w->QKodeRek->index(1, 0));
    answer({Yes});
    w->Grid1DblClick();
    EXPECT_EQ(Dialogs::Script::last(), "Edit perkiraan 110..?");
    EXPECT_TRUE(w->loaded());
}

// The deletes work on the current row of the list, with no account loaded. Each question names its
// target, and an answer other than "Yes" keeps the row.
TEST_F(PerkiraanTest, SuperusersDeleteOneAccountOrTheYear) {
    w->Grid1->setCurrentIndex(w->QKodeRek->index(3, 0));   // 900
    answer({Cancel});
    w->BtDeleteClick();
    EXPECT_EQ(Dialogs::Script::last(), "Yakin Hapus Kode Perk '900'..?");
    EXPECT_NE(baris(2026, "900"), "-");
    answer({Yes});
    w->BtDeleteClick();
    EXPECT_EQ(baris(2026, "900"), "-");
    w->Grid1->setCurrentIndex(w->QKodeRek->index(0, 0));   // 100
    answer({Yes});
    w->mnuHapusClick();
    EXPECT_EQ(Dialogs::Script::last(), "Yakin Hapus Kode Perkiraan '100'..?");
    EXPECT_EQ(baris(2026, "100"), "-");
    // Accounts 110 and 11001 are still there at this point; this removes what is left of 2026 and
    // must spare 2025.
    answer({Yes});
    w->btnHapusTampilClick();
    EXPECT_EQ(Dialogs::Script::last(), "Yakin Hapus Kode Perk Yang Tampil (Tahun 2026) ..?");
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM mperkiraan WHERE tahun = 2026").toInt(), 0);
    EXPECT_EQ(baris(2025, "11001"), "KAS BESAR LAMA|10|True|2|D|0|");
    EXPECT_EQ(w->QKodeRek->rowCount(), 0);
}

TEST_F(PerkiraanTest, OtherUsersCannotDelete) {
    // The window of SetUp was opened for admin, so it is closed and a new one opened after the
    // second login. From here on k is used, not w.
    tutupJendela(utama);
    utama->show();
    loginAs("kasir", "Kasir", false, QDate(2026, 6, 30));
    auto *k = utama->BuatForm<TFPerkiraan>();
    EXPECT_FALSE(k->BtDelete->isVisibleTo(k));
    EXPECT_FALSE(k->btnHapusTampil->isVisibleTo(k));
    k->Grid1->setCurrentIndex(k->QKodeRek->index(0, 0));
    // Hiding the buttons is not enough: the handlers, called directly, must also do nothing and
    // ask nothing.
    k->BtDeleteClick();
    k->btnHapusTampilClick();
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM mperkiraan WHERE tahun = 2026").toInt(), 4);
}

TEST_F(PerkiraanTest, ThePrintListsTheYearByCodeWithSubAccountsIndented) {
    auto rows = Perkiraan::daftarCetak(db(), 2026);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].kodePerk, "100");
    EXPECT_EQ(rows[0].namaPerk, "AKTIVA");
    EXPECT_EQ(rows[2].kodePerk, "11001");
    // The " - " prefix marks a sub-account in the print; it is not part of the stored name.
    EXPECT_EQ(rows[2].namaPerk, " - KAS BESAR");
    EXPECT_EQ(rows[2].saldoAwal.toSql(), "1500.25");
    EXPECT_EQ(Perkiraan::daftarCetak(db(), 2025).size(), 1);
}

// An account on the credit side with sub-accounts, loaded and walked through
// with Enter, then saved: "K" and "S" stay (the drop-downs showed them while
// their chosen entries stayed the first, which Enter put back).
TEST_F(PerkiraanTest, TheDropDownsKeepTheAccountsValuesThroughEnterAndTheSave) {
    // Changed after the window was opened, so loading has to read the row itself to show K and S.
    TestDb::runSql("UPDATE mperkiraan SET dk = 'K', sub = 'S' WHERE tahun = 2026 AND kode_perk = '11001'");
    answer({Yes});
    ketik("11001");
    ASSERT_TRUE(w->loaded());
    EXPECT_EQ(w->dbDK->currentText(), "K");
    EXPECT_EQ(w->dbSub->currentText(), "S");
    w->dbNamaPerk->setFocus();
    for (int i = 0; i < 4; ++i) {
        // Enter moves the focus, so the target is looked up again for each key. Sending a key to a
        // null widget would crash the test.
        ASSERT_NE(utama->focusWidget(), nullptr);
        QTest::keyClick(utama->focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_EQ(w->dbDK->currentText(), "K");
    EXPECT_EQ(w->dbSub->currentText(), "S");
    answer({Yes});
    w->btnSimpanClick();
    EXPECT_EQ(baris(2026, "11001"), "KAS BESAR|1500.25|True|2|K|0|S");
}

// An account whose every field holds its own value (a name in lower case
// with quotes and an accent, an opening balance with cents, "K", no sub-group
// letter, a sub-account), loaded by its code and walked through with Enter
// to the last field, then saved: the row is as it was. Values typed over are
// exactly the ones stored.
TEST_F(PerkiraanTest, AnAccountKeepsEveryValueThroughEnterAndTheSave) {
    TestDb::runSql("UPDATE mperkiraan SET nama_perk = 'Kas \"besar\" d''Élan', saldo_awal = 1234567.89, dk = 'K',"
                   " sub = '', sub_perk = 'True', ketsub = 'lain' WHERE tahun = 2026 AND kode_perk = '11001';");
    const std::string awal = baris(2026, "11001");
    // QApplication::focusWidget() gives a widget only while its window is active, and the helpers
    // below depend on it.
    QApplication::setActiveWindow(utama);
    auto key = [&](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        // Handling one event can queue another, such as a focus change, so the queue is run
        // several times before the focus is read again.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    };
    // Relies on an empty code field, which a completed save leaves behind. A failed ASSERT in here
    // leaves the lambda, not the test.
    auto muat = [&] {
        w->dbCode->edit()->setFocus();
        QTest::keyClicks(w->dbCode->edit(), "11001");
        answer({Yes});
        key(Qt::Key_Return);
        ASSERT_TRUE(w->loaded());
        ASSERT_EQ(QApplication::focusWidget(), w->dbNamaPerk);
    };
    muat();
    EXPECT_EQ(w->dbDK->currentText(), "K");
    EXPECT_EQ(w->dbSub->currentText(), "");
    EXPECT_TRUE(w->rbSubPerkiraan->isChecked());
    QSet<QWidget *> seen;
    // Walks on with Enter until the focus leaves the window, returns to a visited field or reaches
    // a button, which Enter might press. The limit of 20 keeps a wrong focus order from looping
    // for long.
    while (QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget()) &&
           !seen.contains(QApplication::focusWidget()) && !qobject_cast<QPushButton *>(QApplication::focusWidget()) &&
           seen.size() < 20) {
        seen.insert(QApplication::focusWidget());
        key(Qt::Key_Return);
    }
    // Shows that the walk got as far as the sub-group field; without it, a walk that stopped early
    // would pass unnoticed.
    EXPECT_TRUE(seen.contains(w->dbSub));
    answer({Yes});
    key(Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::last(), "Simpan Edit Data..?");
    EXPECT_EQ(baris(2026, "11001"), awal);

    // Typed over: the balance, the side, the sub-group letter, the kind.
    muat();
    // Hides the fixture's ketik. This one sends real keys: Ctrl+A selects the old value so the
    // text replaces it, and Enter lets the field take it over.
    auto ketik = [&](QWidget *f, const char *text) {
        f->setFocus();
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f, QString::fromLatin1(text));
        key(Qt::Key_Return);
    };
    ketik(w->dbsaldoawal, "2.500,05");
    ketik(w->dbDK, "D");
    ketik(w->dbSub, "S");
    w->rbPerkiraan->setFocus();
    // Space checks the focused radio button, as a user would do from the keyboard.
    key(Qt::Key_Space);
    answer({Yes});
    key(Qt::Key_F9);
    // Four values change. The name keeps its quotes and accent, and the level stays 2 although the
    // account is no longer a sub-account.
    EXPECT_EQ(baris(2026, "11001"), "Kas \"besar\" d'Élan|2500.05|False|2|D|0|S");
}
