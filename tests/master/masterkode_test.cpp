// The four code-table windows: one table of cases run through each.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include "master/TFMasterArea.h"
#include "master/TFMasterJaminan.h"
#include "master/TFMasterJnsAngsuran.h"
#include "master/TFMasterSektorEkonomi.h"
#include "platform/LookupCombo.h"
#include "platform/Screenshot.h"
#include "platform/SqlRowsModel.h"
#include "support/AppFixture.h"
#include "support/QtPrint.h"


namespace {
// What differs between the windows. The table and column names are put straight into the SQL text,
// because a placeholder can stand for a value but not for an identifier.
struct Case {
    const char *item;       // menu item
    const char *table, *key, *name;
    // The word goes into the questions and refusals about a code, as in "Edit Kode Area 02..?",
    // and need not match the caption.
    const char *caption, *word;
    const char *nameLabel;
    QStringList gridTitles;
    QStringList lookupTitles;
    // True where a save turns code and name into capitals. Tests that read a stored name back must
    // allow for both kinds.
    bool upper;
    int keyMax;
    const char *userTable;  // the table whose rows carry the code
    const char *userSql;    // a row that uses code 'U1'
};

// Every test below runs once per entry. Grid and lookup titles are kept apart because the area
// window uses different ones for each. The rows that use 'U1' have different keys in tp_pinj_m,
// since INSERT IGNORE would silently skip a repeated unique key.
const Case kCases[] = {
    {"Area1", "tm_area", "area_id", "area", "Master Area", "Area", "Bagian", {"KODE BAG", "BAGIAN"},
     {"KODE AREA", "AREA"}, false, 2, "tm_anggota",
     "INSERT IGNORE INTO tm_anggota (anggota_id, area_id) VALUES ('99999', 'U1')"},
    {"SektorEkonomi1", "tm_sektor_ekonomi", "sektor_ekonomi_id", "sektor_ekonomi", "Master Sektor Ekonomi",
     "sektor_ekonomi", "Sektor Ekonomi", {"KODE", "SEKTOR EKONOMI"}, {"KODE", "SEKTOR EKONOMI"}, true, 3, "tp_pinj_m",
     "INSERT IGNORE INTO tp_pinj_m (norek_pinj, sektor_ekonomi_id) VALUES ('9999.99999', 'U1')"},
    {"JenisAngsuran1", "tm_jenis_angs", "jenis_angs_id", "jenis_angs", "Master Jenis Angsuran", "jenis_angs",
     "Jenis Angsuran", {"Kode", "Jenis Angsuran"}, {"Kode", "Jenis Angsuran"}, false, 2, "tp_pinj_m",
     "INSERT IGNORE INTO tp_pinj_m (norek_pinj, jenis_angs_id) VALUES ('9999.99998', 'U1')"},
    {"Jaminan1", "tm_jaminan", "jaminan_id", "jaminan", "Master Jaminan", "Jaminan", "Jaminan", {"Kode", "Jaminan"},
     {"Kode", "Jaminan"}, false, 2, "tp_pinj_m",
     "INSERT IGNORE INTO tp_pinj_m (norek_pinj, jaminan_id) VALUES ('9999.99997', 'U1')"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failing case would be printed as raw bytes instead of its menu item.
void PrintTo(const Case &c, std::ostream *os) { *os << c.item; }

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}
}  // namespace

class MasterKode : public AppFixture, public ::testing::WithParamInterface<Case> {
protected:
    // The table is emptied before the menu item opens the window, so the window starts on no rows.
    // If the item opens nothing, or a window of another type, w is null and the assertion fails;
    // GoogleTest then skips the test body, which can therefore use w without checking it.
    void SetUp() override {
        AppFixture::SetUp();
        const Case &c = GetParam();
        TestDb::runSql(QStringLiteral("DELETE FROM %1;").arg(c.table));
        loginAs("admin", "Administrator");
        utama->show();
        QApplication::setActiveWindow(utama);
        utama->item(c.item)->trigger();
        w = qobject_cast<TFMasterKode *>(utama->mdiWindows().value(0));
        ASSERT_TRUE(w);
        settle();
    }
    // The default condition 1 is true for every row, so a call without an argument counts the
    // whole table.
    int count(const QString &where = "1") {
        const Case &c = GetParam();
        return Db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(c.table, where)).toInt();
    }
    // Reads the name from the database, not from the window, so it shows what was really stored.
    // The key is bound as a value; only the identifiers are put into the text.
    QString nameOf(const QString &key) {
        const Case &c = GetParam();
        return Db::scalar(db(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(c.name, c.table, c.key), {key})
            .toString();
    }
    // Makes the row with this code current, looking it up in column 0. The assertion leaves only
    // this helper: with a missing code the test is marked failed but goes on with the old current
    // row.
    void selectGridRow(const QString &key) {
        int r = w->QEditData->findRow(0, key);
        ASSERT_GE(r, 0);
        w->wwDBGrid1->setCurrentIndex(w->QEditData->index(r, 0));
    }
    TFMasterKode *w = nullptr;
};

TEST_P(MasterKode, CaptionsAndTitles) {
    const Case &c = GetParam();
    EXPECT_EQ(w->windowTitle(), c.caption);
    EXPECT_EQ(w->Label1->text(), "Kode");
    EXPECT_EQ(w->Label2->text(), c.nameLabel);
    EXPECT_EQ(w->btnSimpan->text(), "F9 - &Simpan");
    EXPECT_EQ(w->btnHapus->text(), "&Hapus");
    EXPECT_EQ(w->btnClose->text(), "F10 - &Keluar");
    EXPECT_EQ(w->dbCombo->edit()->maxLength(), c.keyMax);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(w->QEditData->headerData(i, Qt::Horizontal).toString(), c.gridTitles[i]);
    EXPECT_TRUE(w->wwDBGrid1->alternatingRowColors());
}

// Whether the code already has a row decides between the two questions: the first save finds none
// for '01' and inserts, the second finds it and updates, so the count stays at 1.
TEST_P(MasterKode, NewCodeIsInsertedAndAnExistingOneRenamed) {
    w->dbCombo->setText("01");
    w->dbNama->setText("stale");
    w->dbComboKeyDown();  // Enter on a code without a row
    EXPECT_EQ(w->dbNama->text(), "");
    w->dbNama->setText("Pertama");
    // The answer must be queued before the save, which asks its question before it returns.
    answer({Yes});
    w->btnSimpanClick();
    EXPECT_EQ(Dialogs::Script::last(), "Simpan Data Baru..?");
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(nameOf("01"), GetParam().upper ? "PERTAMA" : "Pertama");
    EXPECT_EQ(w->QEditData->rowCount(), 1);  // the grid shows the table again

    // The name is emptied first, so the text found after Enter can only come from the table.
    // Comparing in capitals fits both kinds of table.
    w->dbNama->clear();
    w->dbComboKeyDown();
    EXPECT_EQ(w->dbNama->text().toUpper(), "PERTAMA");
    w->dbNama->setText("KEDUA");
    answer({Yes});
    QTest::keyClick(w->dbNama, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::last(), "Simpan Edit Data..?");
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(nameOf("01"), "KEDUA");
    // The fields keep their text after the save.
    EXPECT_EQ(w->dbCombo->text(), "01");
    EXPECT_EQ(w->dbNama->text(), "KEDUA");
}

TEST_P(MasterKode, NoToTheQuestionWritesNothingButRefreshes) {
    // Written behind the open window, whose grid is still empty. The grid can show this row only
    // if the refused save reloads it.
    TestDb::runSql(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('09', 'Lain')").arg(GetParam().table, GetParam().key,
                                                                                          GetParam().name));
    w->dbCombo->setText("02");
    w->dbNama->setText("Baru");
    answer({No});
    w->btnSimpanClick();
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(w->QEditData->rowCount(), 1);  // the row added meanwhile shows
    EXPECT_EQ(w->dbCombo->text(), "02");
    EXPECT_EQ(w->dbNama->text(), "Baru");
}

TEST_P(MasterKode, BadInputIsRefusedWithAMessageAndNoRow) {
    struct Bad {
        QString key, name, message;
    };
    const Case &c = GetParam();
    // Each field in turn is empty or only blanks while the other is valid, so blanks must count as
    // empty.
    const QList<Bad> bad = {
        {"", "Nama", "Pengisian data tidak boleh kosong ..!"},
        {"  ", "Nama", "Pengisian data tidak boleh kosong ..!"},
        {"05", "", "Pengisian data tidak boleh kosong ..!"},
        {"05", "   ", "Pengisian data tidak boleh kosong ..!"},
    };
    for (const Bad &b : bad) {
        // Cleared in each round, so that the comparison below proves exactly one message and no
        // question after it.
        Dialogs::Script::clear();
        w->dbCombo->setText(b.key);
        w->dbNama->setText(b.name);
        w->btnSimpanClick();
        EXPECT_EQ(Dialogs::Script::texts(), QStringList{b.message}) << b.key.toStdString() << "/" << b.name.toStdString();
        EXPECT_EQ(Dialogs::Script::shown().front().kind, Dialogs::Kind::Warning);
    }
    EXPECT_EQ(count(), 0);
    // Too long: the field takes no more than the column holds, and the rule
    // refuses a longer code or name from anywhere else.
    QTest::keyClicks(w->dbCombo->edit(), "ABCDEFG");
    // The field still holds "05" from the last round. With a limit of 2 none of the seven letters
    // fits; with 3 only the first does. Either way the length ends at keyMax.
    EXPECT_EQ(w->dbCombo->text().size(), c.keyMax);
    // Asks the rules directly, past the field's own limit, with a code one character too long:
    // three for a limit of 2. The refusal comes back as the message text.
    EXPECT_EQ(w->rules().checkSave(QString(c.keyMax + 1, 'X'), "Nama"),
              QStringLiteral("Kode tidak boleh lebih dari %1 karakter ..!").arg(c.keyMax));
    EXPECT_EQ(w->rules().checkSave("1", QString(w->rules().def().nameMax + 1, 'X')),
              QStringLiteral("%1 tidak boleh lebih dari %2 karakter ..!").arg(c.nameLabel).arg(w->rules().def().nameMax));
}

// Sends key events instead of setting the text, so that whatever the fields do to letters during
// typing takes part.
TEST_P(MasterKode, LetterCaseWhileTyping) {
    w->dbCombo->edit()->setFocus();
    QTest::keyClicks(w->dbCombo->edit(), "ab");
    QTest::keyClicks(w->dbNama, "sawah");
    answer({Yes});
    w->btnSimpanClick();
    if (GetParam().upper) {
        // BINARY compares byte by byte. Under a collation that ignores case, 'ab' would also match
        // 'AB' and the check would prove nothing.
        EXPECT_EQ(count("BINARY " + QString(GetParam().key) + " = 'AB'"), 1);
        EXPECT_EQ(nameOf("AB"), "SAWAH");
    } else {
        EXPECT_EQ(count("BINARY " + QString(GetParam().key) + " = 'ab'"), 1);
        EXPECT_EQ(nameOf("ab"), "sawah");
    }
}

// A code whose name is in lower case with quotes and an accent, loaded by
// typing its code and Enter, walked on with Enter and saved: the name stays
// as it was (in capitals where the table keeps capitals), and the other row
// is untouched. A name typed over is the one stored.
TEST_P(MasterKode, ANameKeepsItsTextThroughEnterAndTheSave) {
    const Case &c = GetParam();
    TestDb::runSql(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('A1', 'pertama'), ('B7', 'Nama \"kedua\" d''Élan')")
                       .arg(c.table, c.key, c.name));
    // The rows were added after the window opened, so it has to load them again.
    w->FormShow();
    // Sends each key to whichever widget has the focus at that moment, as a user's keyboard would,
    // and lets the focus move before the next step.
    auto key = [&](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        settle();
    };
    // Loads B7 as a user would. Ctrl+A selects the old code so that typing replaces it; on the
    // second call the field already holds B7, and a limit of two characters would leave no room
    // for more.
    auto muat = [&] {
        w->dbCombo->edit()->setFocus();
        QTest::keyClick(w->dbCombo->edit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->dbCombo->edit(), "B7");
        key(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), w->dbNama);
        EXPECT_EQ(w->dbNama->text(), nameOf("B7"));
    };
    muat();
    EXPECT_EQ(w->dbNama->text(), "Nama \"kedua\" d'Élan");
    key(Qt::Key_Return);
    answer({Yes});
    // Enter has moved the focus on from the name, so F9 is pressed wherever the focus went and
    // must still save.
    key(Qt::Key_F9);
    // A table of capitals stores its names in capitals.
    const QString loaded = QStringLiteral("Nama \"kedua\" d'Élan");
    EXPECT_EQ(nameOf("B7"), c.upper ? loaded.toUpper() : loaded);
    // Stays in small letters even in a table of capitals: it was inserted by SQL and never went
    // through the window's save.
    EXPECT_EQ(nameOf("A1"), "pertama");

    muat();
    // Selects the loaded name, so the typed one replaces it instead of being added to it.
    QTest::keyClick(w->dbNama, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->dbNama, "nama 'baru'");
    key(Qt::Key_Return);
    answer({Yes});
    key(Qt::Key_F9);
    EXPECT_EQ(nameOf("B7"), c.upper ? "NAMA 'BARU'" : "nama 'baru'");
    EXPECT_EQ(count(), 2);
}

TEST_P(MasterKode, DeleteAsksOkCancelAndActsOnTheGridRow) {
    const Case &c = GetParam();
    TestDb::runSql(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('01', 'Satu'), ('02', 'Dua')").arg(c.table, c.key, c.name));
    w->FormShow();
    selectGridRow("02");
    // The field and the grid now name different codes. The question must name '02', and after the
    // Yes it is '01' that remains.
    w->dbCombo->setText("01");  // the key field plays no part
    answer({Cancel});
    w->btnHapus->click();
    EXPECT_EQ(Dialogs::Script::last(), QStringLiteral("Yakin Hapus Kode %1 '02'..?").arg(c.word));
    EXPECT_EQ(count(), 2);
    // Chosen again, so the second round does not depend on which row the cancelled one left
    // current.
    selectGridRow("02");
    answer({Yes});
    w->btnHapus->click();
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(nameOf("01"), "Satu");
    EXPECT_EQ(w->QEditData->rowCount(), 1);
}

TEST_P(MasterKode, ACodeStillInUseIsNotDeleted) {
    const Case &c = GetParam();
    // The table of the rows that carry the code may come from another part
    // of the program; a bare one stands in when it is not there yet.
    TestDb::runSql(QStringLiteral("CREATE TABLE IF NOT EXISTS tm_anggota (anggota_id VARCHAR(10) PRIMARY KEY, area_id VARCHAR(2));"
                                  "CREATE TABLE IF NOT EXISTS tp_pinj_m (norek_pinj VARCHAR(10) PRIMARY KEY,"
                                  " sektor_ekonomi_id VARCHAR(3), jenis_angs_id VARCHAR(2), jaminan_id VARCHAR(2));") +
                   c.userSql + ";" +
                   QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('U1', 'Dipakai')").arg(c.table, c.key, c.name));
    w->FormShow();
    selectGridRow("U1");
    w->btnHapus->click();  // no question: the refusal comes first
    // The list holds the refusal alone, so no question was asked before or after it. The wording
    // depends on the table that holds the using row.
    EXPECT_EQ(Dialogs::Script::texts(),
              QStringList{QStringLiteral("Kode %1 'U1' masih dipakai di %2, tidak dapat dihapus ..!")
                              .arg(c.word, QString(c.userTable) == "tm_anggota" ? "data anggota" : "data pinjaman")});
    EXPECT_EQ(count(), 1);
    // Also when the use appears between the question and the answer.
    EXPECT_FALSE(w->rules().remove("U1").isEmpty());
    EXPECT_EQ(count(), 1);
    // SetUp empties only the code table of the case, so the rows that use 'U1' must be removed
    // here or they would stay for later tests. The pattern covers the loan numbers of all three
    // cases.
    TestDb::runSql("DELETE FROM tm_anggota WHERE anggota_id = '99999'; DELETE FROM tp_pinj_m WHERE norek_pinj LIKE '9999.%';");
}

TEST_P(MasterKode, GridDoubleClickAndTheLookupFillTheFields) {
    const Case &c = GetParam();
    TestDb::runSql(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('01', 'SATU'), ('02', 'DUA')").arg(c.table, c.key, c.name));
    w->FormShow();
    selectGridRow("02");
    // After a No the double click must leave the fields alone; the same double click with a Yes
    // then fills both from the current row.
    answer({No});
    w->wwDBGrid1DblClick();
    EXPECT_EQ(Dialogs::Script::last(), QStringLiteral("Edit Kode %1 02..?").arg(c.word));
    EXPECT_EQ(w->dbCombo->text(), "");
    answer({Yes});
    w->wwDBGrid1DblClick();
    EXPECT_EQ(w->dbCombo->text(), "02");
    EXPECT_EQ(w->dbNama->text(), "DUA");

    // Must be in place before F1 is pressed, since the dialog opens and is answered while that key
    // is being handled.
    onModal([&](QDialog *d) {
        auto *l = qobject_cast<LookupDialog *>(d);
        EXPECT_EQ(l->grid()->model()->headerData(0, Qt::Horizontal).toString(), c.lookupTitles[0]);
        EXPECT_EQ(l->grid()->model()->headerData(1, Qt::Horizontal).toString(), c.lookupTitles[1]);
        // The row is searched by its code, so the test does not rely on the order in which the
        // query returns the rows.
        l->setCurrentRow(w->QEditData->findRow(0, "01"));
        return int(QDialog::Accepted);
    });
    // F1 is pressed in the name field to show that the lookup opens from there too, and that the
    // choice fills the code as well as the name.
    w->dbNama->setFocus();
    settle();
    QTest::keyClick(w->dbNama, Qt::Key_F1);
    EXPECT_EQ(w->dbCombo->text(), "01");
    EXPECT_EQ(w->dbNama->text(), "SATU");
    saveScreenshot(utama, c.caption);
}

// The menu item serves as the suffix of the test name, because GoogleTest allows only letters,
// digits and underscores there and needs each name to be unique; captions such as "Master Area"
// contain spaces.
INSTANTIATE_TEST_SUITE_P(Windows, MasterKode, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &i) { return std::string(i.param.item); });
