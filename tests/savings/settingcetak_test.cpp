// The passbook layout settings: the ten numbers checked before a save (a
// bad value changes no row), and the table kept to one row however often it
// is saved.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include "savings/SettingCetak.h"
#include "savings/TFSettingCetak.h"
#include "platform/Screenshot.h"
#include "support/AppFixture.h"

namespace {
// The list may hold at most Jumlah texts, because the array is filled without a bounds check; a
// shorter list leaves the remaining entries as empty strings.
std::array<QString, SettingCetak::Jumlah> teks(std::initializer_list<const char *> l) {
    std::array<QString, SettingCetak::Jumlah> a;
    size_t i = 0;
    for (const char *s : l) a[i++] = QString::fromLatin1(s);
    return a;
}
}  // namespace

class SettingCetakTest : public AppFixture {
protected:
    // The table is emptied before every test, so a test that needs a stored row has to insert or
    // save it itself.
    void SetUp() override {
        AppFixture::SetUp();
        TestDb::clear({"tm_set_print"});
        loginAs("admin", "Admin", true);
    }
    int rows() { return Db::scalar(db(), "SELECT COUNT(*) FROM tm_set_print").toInt(); }
    // Opens the window through its menu action, as a user would, then looks it up by class. The
    // dialog record is cleared last, so texts() afterwards holds only what the test's own steps
    // raised. A window that isn't found is reported here, but the null is still returned, so the
    // caller has to stop on it.
    TFSettingCetak *buka() {
        utama->show();
        utama->item("SettingCetak1")->trigger();
        auto *w = qobject_cast<TFSettingCetak *>(utama->findMdi(&TFSettingCetak::staticMetaObject));
        EXPECT_NE(w, nullptr);
        Dialogs::Script::clear();
        return w;
    }
};

TEST_F(SettingCetakTest, TypedValuesAreChecked) {
    // An accepted input is written as an empty pesan with field -1; otherwise field is the index
    // of the first text refused.
    struct Kasus {
        std::array<QString, SettingCetak::Jumlah> teks;
        const char *pesan;
        int field;
    };
    // The lower limit depends on the field: 0 is refused for MAXIMUM BARIS at index 9 while 1
    // passes, whereas MARGIN KIRI NAMA is refused only below 0.
    const std::vector<Kasus> kasus = {
        {teks({"2", "3", "1", "4", "2", "2", "2", "2", "2", "20"}), "", -1},
        {teks({"2", "3", "1", "4", "2", "2", "2", "2", "2", "1"}), "", -1},
        {teks({"", "3", "1", "4", "2", "2", "2", "2", "2", "20"}), "Nilai MARGIN ATAS harus bilangan bulat ..!", 0},
        {teks({"2", "3", "1", "4", "2,5", "2", "2", "2", "2", "20"}), "Nilai SPASI TGL KE SANDI harus bilangan bulat ..!", 4},
        {teks({"2", "-1", "1", "4", "2", "2", "2", "2", "2", "20"}),
         "Nilai MARGIN KIRI NAMA tidak boleh lebih kecil dari 0 ..!", 1},
        {teks({"2", "3", "1", "4", "2", "2", "2", "2", "2", "0"}),
         "Nilai MAXIMUM BARIS tidak boleh lebih kecil dari 1 ..!", 9},
    };
    for (const Kasus &k : kasus) {
        // Accepted cases have field -1, which max turns into index 0 so that the lookup stays
        // inside the array. For field 4 the trace shows "2,5".
        SCOPED_TRACE(k.teks[size_t(std::max(k.field, 0))].toStdString());
        auto r = SettingCetak::dariTeks(k.teks);
        // get_if gives null when the variant holds no refusal, and that null is mapped to the same
        // empty text and -1 the table uses.
        auto *p = std::get_if<SettingCetak::Penolakan>(&r);
        EXPECT_EQ(p ? p->message : QString(), QString::fromLatin1(k.pesan));
        EXPECT_EQ(p ? p->field : -1, k.field);
    }
}

TEST_F(SettingCetakTest, TwoSavesKeepOneRowAndDeleteEmptiesIt) {
    TFSettingCetak *w = buka();
    ASSERT_NE(w, nullptr);
    for (QLineEdit *e : w->fields) EXPECT_EQ(e->text(), "");
    const char *v[] = {"2", "3", "1", "4", "2", "2", "2", "2", "2", "20"};
    for (int i = 0; i < SettingCetak::Jumlah; ++i) w->fields[size_t(i)]->setText(v[i]);
    saveScreenshot(w, "setting-cetak");
    QTest::keyClick(w, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Proses Simpan Sudah Selesai"}));
    // The save closes the window by itself. Waiting until it is gone keeps the next buka, which
    // searches by class, from finding this one.
    EXPECT_TRUE(waitFor([this] { return !utama->findMdi(&TFSettingCetak::staticMetaObject); }));

    w = buka();
    EXPECT_EQ(w->fields[9]->text(), "20");
    EXPECT_EQ(w->fields[1]->text(), "3");
    w->fields[9]->setText("24");
    w->btnSimpanClick();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Proses Update Sudah Selesai"}));
    EXPECT_EQ(rows(), 1);
    // This copy outlives the delete further down, where it is saved again into the empty table.
    SetPrint s = *SettingCetak::baca(db());
    EXPECT_EQ(s.TT_MAXBARIS, 24);
    EXPECT_EQ(s.TT_SPASIMASUK, 4);

    w = buka();
    w->fields[3]->setText("-2");
    w->btnSimpanClick();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Nilai MARGIN KIRI TRANSAKSI tidak boleh lebih kecil dari 0 ..!"}));
    // A refused save leaves the window open with the typed text, and the row keeps its 4.
    EXPECT_EQ(w->fields[3]->text(), "-2");
    EXPECT_EQ(SettingCetak::baca(db())->TT_SPASIMASUK, 4);

    // The refusal message is still recorded and would otherwise head the list compared after both
    // delete attempts, which run without a clear between them.
    Dialogs::Script::clear();
    answer({No});
    w->XPButton3Click();
    EXPECT_EQ(rows(), 1);
    answer({Yes});
    w->XPButton3Click();
    EXPECT_EQ(Dialogs::Script::texts(),
              QStringList({"Data Akan Di Hapus ?", "Data Akan Di Hapus ?", "Data Sudah Terhapus"}));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(w->fields[0]->text(), "");
    // With no row left the first save inserts, and the same values saved again update that row.
    EXPECT_EQ(SettingCetak::simpan(db(), s), SettingCetak::Hasil::Disimpan);
    EXPECT_EQ(SettingCetak::simpan(db(), s), SettingCetak::Hasil::Diupdate);
    EXPECT_EQ(rows(), 1);
}

// The stored numbers walked with Enter from the first field to the last, two
// of them typed over, then F9: the row holds the loaded numbers and the two
// typed ones, nothing else.
TEST_F(SettingCetakTest, EnterThroughTheFieldsAndF9KeepsTheStoredNumbers) {
    // All ten numbers differ, so a value loaded into or saved from the wrong field would show in
    // the final comparison.
    TestDb::runSql("INSERT INTO tm_set_print (id, TB_ATAS, TB_SPASIMASUK, TT_ATAS, TT_SPASIMASUK, TT_SPASITGLKESANDI,"
                   " TT_SPASISANDIKEDEBET, TT_SPASIDEBETKEKREDIT, TT_SPASIKREDITKESALDO, TT_SPASISALDOKEID, TT_MAXBARIS)"
                   " VALUES (1, 7, 0, 13, 5, 11, 9, 21, 3, 6, 37)");
    TFSettingCetak *w = buka();
    ASSERT_NE(w, nullptr);
    // Qt reports a focus widget only for an active window, so activation and focus must be
    // processed before the loop checks it.
    w->activateWindow();
    w->fields[0]->setFocus();
    QApplication::processEvents();
    for (int i = 0; i < SettingCetak::Jumlah; ++i) {
        ASSERT_EQ(QApplication::focusWidget(), w->fields[size_t(i)]) << i;
        if (i == 1 || i == 9) {
            // Selecting first makes the typing replace the loaded number: 37 becomes 42, not 3742.
            w->fields[size_t(i)]->selectAll();
            QTest::keyClicks(w->fields[size_t(i)], i == 1 ? "4" : "42");
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Proses Update Sudah Selesai"}));
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(*SettingCetak::baca(db()), (SetPrint{7, 4, 13, 5, 11, 9, 21, 3, 6, 42}));
}
