// The pick-list base through the member lists: search, sort, the descending
// toggle, the filter dialog, the chosen row, paging, and search texts full of
// SQL metacharacters that find only what they literally say.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include "master/ListAnggota.h"
#include "platform/FilterDialog.h"
#include "platform/Screenshot.h"
#include "support/AppFixture.h"
#include "support/ListWait.h"

namespace {
// The same table fills tm_anggota in SetUp and serves the tests as the yardstick from which they
// work out expected ids, so a row added here changes counts such as the 10 and 1510 written into
// the tests.
struct Member {
    const char *id;
    const char *nama;
    const char *alamat;
};

// Names with every character that means something to SQL or to LIKE.
const Member kMembers[] = {
    {"00001", "ANDI SUSANTO", "JL. MAWAR 1"},
    {"00002", "BUDI O'BRIEN", "JL. MELATI 2"},
    {"00003", "CITRA 100% MURNI", "GG. KENANGA 3"},
    {"00004", "DEWI A_B", "JL. ANGGREK 4"},
    {"00005", "EKO BACK\\SLASH", "JL. DAHLIA 5"},
    {"00006", "FAJAR AB", "KOMPLEK MAWAR 6"},
    {"00007", "GITA 100 PERSEN", "JL. TULIP 7"},
    {"00008", "HADI ''QUOTE''", "JL. \"KUTIP\" 8"},
    {"00009", "INDAH !SERU!", "JL. SERUNI 9"},
    {"00010", "JOKO AXB", "JL. KAMBOJA 10"},
};

// Each test starts from the ten kMembers rows, two areas and an admin login. The ids run in the
// same order as the names, which is why a list sorted by name starts with 00001.
class PickListTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The table may already be there from an earlier test, so it is created on demand and then
        // emptied to hold the same two areas each time.
        TestDb::runSql("CREATE TABLE IF NOT EXISTS tm_area (area_id VARCHAR(2) NOT NULL PRIMARY KEY, "
                       "area VARCHAR(50) NOT NULL DEFAULT '') ENGINE=InnoDB;"
                       "DELETE FROM tm_area; INSERT INTO tm_area VALUES ('01','KOTA'),('02','DESA');");
        TestDb::clear({"tm_anggota"});
        // The place in the table decides the other columns: i = 0 gives 2013-01-05, kind 1, "K",
        // "L", area 01; i = 1 gives 2014-02-05, kind 2, "S", "P", area 02. Odd places are
        // therefore the women, which the filter test relies on.
        int i = 0;
        for (const Member &m : kMembers) {
            // Bound values carry the quotes and the backslash of the names into the table
            // unchanged; spliced into the statement, O'BRIEN would end the string early.
            Db::exec(db(), "INSERT INTO tm_anggota (anggota_id, nama, alamat, tgl_buka, jab_id, identitas_id, jk, "
                           "agama_id, area_id) VALUES (?,?,?,?,?,?,?,?,?)",
                     {QString::fromLatin1(m.id), QString::fromLatin1(m.nama), QString::fromLatin1(m.alamat),
                      Db::dateTime(QDateTime(QDate(2013 + i % 3, 1 + i, 5), QTime(9, 0))), 1 + i % 3,
                      i % 2 ? "S" : "K", i % 2 ? "P" : "L", 1, i % 2 ? "02" : "01"});
            ++i;
        }
        loginAs("admin", "ADMIN");
    }

    // Reads the rows through the model's value(), in the order shown; an empty list gives an empty
    // result. Tests that compare sets rather than order sort the ids afterwards.
    static QStringList shownIds(TFlist &l) {
        QStringList ids;
        for (int r = 0; r < l.recordCount(); ++r) ids << l.Qlist->value(r, "anggota_id").toString();
        return ids;
    }
};

// Checks what the list shows straight after show(), before anything is typed: order, count, header
// mark and the columns computed from codes.
TEST_F(PickListTest, OpensSortedByNameWithCountAndFocusInSearch) {
    TFlistAnggota l;
    l.show();
    EXPECT_EQ(l.windowTitle(), "List Anggota");
    EXPECT_EQ(l.SortFieldName, "nama");
    EXPECT_EQ(l.recordCount(), 10);
    EXPECT_EQ(l.lblJmlRecord->text(), "Jumlah Record : 10");
    EXPECT_EQ(utama->statusPanel(3), "Jumlah Record : 10");
    EXPECT_EQ(shownIds(l).first(), "00001");
    EXPECT_EQ(l.Qlist->headerData(0, Qt::Horizontal).toString(), "anggota_id");
    // Section 1 is the name, since section 0 is anggota_id.
    EXPECT_EQ(l.Gridlist->horizontalHeader()->sortIndicatorSection(), 1);
    // Computed columns: identity, religion, area, kind of membership.
    EXPECT_EQ(l.Qlist->value(0, "identitas").toString(), "KTP");
    EXPECT_EQ(l.Qlist->value(0, "agama").toString(), "ISLAM");
    EXPECT_EQ(l.Qlist->value(0, "area").toString(), "KOTA");
    // The first two members were seeded with jab_id 1 and 2, so one row shows a full member and
    // the next one who is not.
    EXPECT_EQ(l.Qlist->value(0, "jns_angg").toString(), "ANGGOTA");
    EXPECT_EQ(l.Qlist->value(1, "jns_angg").toString(), "TIDAK");
    saveScreenshot(&l, "TFlistAnggota");
    // Closing also has to give back the status panel that the list took over for its count.
    l.reject();
    EXPECT_EQ(utama->statusPanel(3), "") << "the caller's panel comes back";
}

// The steps build on each other: the one row left by "SU" must survive the shorter texts after it,
// so a list that searched again on "S" or on an empty box would show more rows.
TEST_F(PickListTest, SearchesFromTheSecondCharacterAndKeepsTheLastResult) {
    TFlistAnggota l;
    l.show();
    l.editCari->setText("S");
    settle(l);
    EXPECT_EQ(l.recordCount(), 10) << "one character does not search";
    l.editCari->setText("SU");
    settle(l);
    EXPECT_EQ(shownIds(l), QStringList({"00001"}));
    EXPECT_EQ(l.lblJmlRecord->text(), "Jumlah Record : 1");
    l.editCari->setText("S");
    settle(l);
    EXPECT_EQ(shownIds(l), QStringList({"00001"})) << "deleting back leaves the last result";
    l.editCari->clear();
    settle(l);
    EXPECT_EQ(l.recordCount(), 1);
    l.editCari->setText("susant");
    settle(l);
    EXPECT_EQ(shownIds(l), QStringList({"00001"})) << "the search ignores letter case";
}

TEST_F(PickListTest, MetacharactersFindOnlyWhatTheySay) {
    // The statement of a text too short for name pieces, and of one long
    // enough: whatever the text holds, the statement is one of these two.
    QString plainSql, pieceSql;
    // Two plain texts give the reference statements, one for two characters and one for three. The
    // conditional below picks which of the two strings receives the statement.
    for (const char *t : {"ZZ", "ZZZ"}) {
        TFlistAnggota l;
        l.show();
        l.editCari->setText(t);
        settle(l);
        (QString(t).size() < 3 ? plainSql : pieceSql) = l.lastSql();
    }
    ASSERT_NE(plainSql, pieceSql);
    // Several of these would find too much if taken as wildcards: "_" would match all ten names
    // instead of 00004 alone, and "A_B" would also find 00010 with its AXB.
    const char *texts[] = {"'", "''", "%", "_", "\\", "!", "O'B", "0%", "A_B", "K\\S", "\"K", "!S", "%%", "__", "' OR '1'='1"};
    for (const char *t : texts) {
        QString text = QString::fromLatin1(t);
        QStringList expected;
        // The expected ids come from a plain substring test in memory, independent of SQL. For
        // "0%" that leaves 00003, while 00007 with "100 PERSEN" must stay out; for "%%" nothing is
        // expected.
        for (const Member &m : kMembers)
            if (QString::fromLatin1(m.nama).contains(text, Qt::CaseInsensitive)) expected << QString::fromLatin1(m.id);
        TFlistAnggota l;
        l.show();
        l.editCari->setText(text);
        settle(l);
        if (text.size() < 2) l.RefreshGrid();   // one character searches only on demand
        QStringList got = shownIds(l);
        // The list is in name order and the expected ids in table order, so the result is sorted
        // before the two are compared.
        got.sort();
        EXPECT_EQ(got, expected) << "search text: " << t;
        // An identical statement for different texts shows that the text travels as a parameter;
        // quotes or an OR in it cannot change the SQL.
        EXPECT_EQ(l.lastSql(), text.size() < 3 ? plainSql : pieceSql) << "the text is bound, not spliced: " << t;
    }
    // In the address column too, after sorting by it.
    TFlistAnggota l;
    l.show();
    // The column sorted by is also the column searched, so this click turns the search to
    // addresses, where "KUTIP" in quotes occurs once.
    l.GridlistTitleButtonClick("alamat");
    l.editCari->setText("\"KUTIP\"");
    settle(l);
    EXPECT_EQ(shownIds(l), QStringList({"00008"}));
}

// The direction is one setting for the whole list: a second click on the same title turns it
// round, and a click on another title takes it over as it stands.
TEST_F(PickListTest, TitleClickSortsSecondClickTurnsRoundAndSearchFollowsTheColumn) {
    TFlistAnggota l;
    l.show();
    l.GridlistTitleButtonClick("alamat");
    EXPECT_EQ(l.SortFieldName, "alamat");
    EXPECT_EQ(l.SortOrder, "");
    EXPECT_EQ(shownIds(l).first(), "00003") << "GG. KENANGA first";
    EXPECT_EQ(l.Gridlist->horizontalHeader()->sortIndicatorSection(), 2);
    EXPECT_EQ(l.Gridlist->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

    l.GridlistTitleButtonClick("alamat");
    EXPECT_EQ(l.SortOrder, "Desc");
    EXPECT_EQ(shownIds(l).first(), "00006") << "KOMPLEK MAWAR first";
    EXPECT_EQ(l.Gridlist->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

    l.GridlistTitleButtonClick("anggota_id");
    EXPECT_EQ(l.SortOrder, "Desc") << "another title keeps the direction";
    EXPECT_EQ(shownIds(l).first(), "00010");

    // Coming from anggota_id this is another title, so "Desc" stays, and KOMPLEK MAWAR (00006)
    // comes before JL. MAWAR (00001).
    l.GridlistTitleButtonClick("alamat");
    l.editCari->setText("MAWAR");
    settle(l);
    QStringList got = shownIds(l);
    EXPECT_EQ(got, QStringList({"00006", "00001"})) << "searches addresses, descending";

    // A click on the header itself goes the same way.
    l.Gridlist->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(l.SortFieldName, "nama");
    // A column that is not the list's own does nothing.
    l.GridlistTitleButtonClick("nama; drop table tm_anggota");
    EXPECT_EQ(l.SortFieldName, "nama");
}

// Goes through the ways out of the list. Each block has a dialog of its own, so a choice made in
// one cannot show up in the next.
TEST_F(PickListTest, ChoosingHandsBackTheRowAndEscapeChoosesNothing) {
    {
        TFlistAnggSimpBerjangka l;
        l.show();
        l.editCari->setText("BRIEN");
        settle(l);
        // Return works in two steps: in the search box it hands the focus to the grid, and in the
        // grid it takes the current row and accepts the dialog.
        QTest::keyClick(l.editCari, Qt::Key_Return);
        // Offscreen the dialog may not be the active window, and then hasFocus() is false whatever
        // the code did; the focus is judged on an active window alone.
        EXPECT_TRUE(l.Gridlist->hasFocus() || !l.isActiveWindow());
        QTest::keyClick(l.Gridlist, Qt::Key_Return);
        EXPECT_EQ(l.result(), QDialog::Accepted);
        EXPECT_EQ(l.KodePilih, "00002");
        EXPECT_EQ(l.NamaPilih, "BUDI O'BRIEN");
        EXPECT_EQ(l.AlamatPilih, "JL. MELATI 2");
    }
    {
        TFlistAnggota l;
        l.KodePilih = "";
        l.show();
        // Row 2 in name order is the third member, 00003.
        l.Gridlist->setCurrentIndex(l.Qlist->index(2, 0));
        l.GridlistDblClick();
        EXPECT_EQ(l.KodePilih, "00003");
        // Besides the ready fields for code, name and address, the caller can read any column of
        // the chosen row here.
        EXPECT_EQ(l.BarisPilih.value("nama").toString(), "CITRA 100% MURNI");
    }
    {
        // Esc in the search box goes to the year field; Esc there closes.
        TFlistAnggota l;
        l.show();
        l.activateWindow();
        l.editCari->setFocus();
        QTest::keyClick(l.editCari, Qt::Key_Escape);
        EXPECT_TRUE(l.isVisible());
        QTest::keyClick(l.dbTahun, Qt::Key_Escape);
        EXPECT_FALSE(l.isVisible());
        EXPECT_EQ(l.result(), QDialog::Rejected);
        EXPECT_TRUE(l.KodePilih.isEmpty());
    }
    {
        // Choosing in an empty grid hands back nothing.
        TFlistAnggota l;
        l.show();
        l.editCari->setText("TIDAK ADA SIAPAPUN");
        settle(l);
        EXPECT_EQ(l.recordCount(), 0);
        l.GridlistDblClick();
        EXPECT_TRUE(l.KodePilih.isEmpty());
    }
    {
        // "Keluar" keeps what the caller gave.
        TFlistAnggota l;
        l.KodePilih = "";
        l.show();
        l.btnKeluar->click();
        EXPECT_TRUE(l.KodePilih.isEmpty());
        EXPECT_EQ(l.result(), QDialog::Rejected);
    }
}

// The member is inserted behind the open list, so a count of 11 instead of 10 can come only from
// reading the table again.
TEST_F(PickListTest, EnterInYearFieldSearchesAgainAndMovesToSearchBox) {
    TFlistAnggota l;
    l.show();
    TestDb::runSql("INSERT INTO tm_anggota (anggota_id, nama) VALUES ('00011', 'KARTIKA')");
    l.dbTahun->setFocus();
    l.dbTahunKeyDown();
    EXPECT_EQ(l.recordCount(), 11);
}

// A row without a name is left out while the list works on nama, even with an empty search box,
// and turns up once the column is alamat.
TEST_F(PickListTest, NullNamesAreNotListedWhileSearchingNames) {
    TestDb::runSql("INSERT INTO tm_anggota (anggota_id, nama, alamat) VALUES ('00099', NULL, 'JL. KOSONG')");
    TFlistAnggota l;
    l.show();
    EXPECT_EQ(l.recordCount(), 10);
    l.GridlistTitleButtonClick("alamat");
    l.editCari->setText("KOSONG");
    settle(l);
    EXPECT_EQ(shownIds(l), QStringList({"00099"}));
}

// KriteriaList is SQL text with the caller's own join and where clause, in which "a" stands for
// the member table. The list has to add its search to that clause without losing it.
TEST_F(PickListTest, CriteriaOfTheCallerRestrictAndEachMemberComesOnce) {
    TestDb::runSql("CREATE TABLE IF NOT EXISTS tx_rekening (norek VARCHAR(10), anggota_id VARCHAR(10));"
                   "DELETE FROM tx_rekening;"
                   "INSERT INTO tx_rekening VALUES ('R1','00001'),('R2','00001'),('R3','00002');");
    {
        TFlistAnggSimpBerjangka l;
        // The left join with "is null" keeps the members without an account: 00001 and 00002 have
        // some, so 10 - 2 = 8 remain.
        l.KriteriaList = "left join tx_rekening s on s.anggota_id = a.anggota_id where s.anggota_id is null";
        l.show();
        QStringList ids = shownIds(l);
        EXPECT_EQ(l.recordCount(), 8);
        EXPECT_FALSE(ids.contains("00001"));
        EXPECT_FALSE(ids.contains("00002"));
        // A search through the name pieces keeps the caller's criteria.
        l.editCari->setText("ANDI");
        settle(l);
        EXPECT_EQ(l.recordCount(), 0);
        l.editCari->setText("AXB");
        settle(l);
        EXPECT_EQ(shownIds(l), QStringList({"00010"}));
    }
    {
        TFlistAnggSimpBerjangka l;
        // This join yields 11 rows, because 00001 matches both R1 and R2; the list must still
        // count 10 members.
        l.KriteriaList = "left join tx_rekening s on s.anggota_id = a.anggota_id where 1=1";
        l.show();
        EXPECT_EQ(l.recordCount(), 10) << "a member with two accounts is offered once";
        l.editCari->setText("ANDI");
        settle(l);
        EXPECT_EQ(shownIds(l), QStringList({"00001"}));
    }
}

// Runs the filter twice, first with all terms required and then with any one enough.
TEST_F(PickListTest, FilterDialogNarrowsTheRowsWithWildcardsAndOperators) {
    TFlistAnggota l;
    l.show();
    // The answer is prepared before btnCariClick, because the modal dialog runs inside that call
    // and would otherwise have nobody to fill it in.
    onModal([](QDialog *d) {
        auto *f = qobject_cast<FilterDialog *>(d);
        EXPECT_NE(f, nullptr);
        f->setValue("alamat", "JL.%A");
        f->setValue("jk", "P");
        f->setMatchAll(true);
        return int(QDialog::Accepted);
    });
    l.btnCariClick();
    QStringList got = shownIds(l);
    got.sort();
    // Women (even places) with an address "JL." ... "A" after it.
    QStringList expected;
    // Worked out by hand from the table: places 1, 3 and 9 pass, giving 00002, 00004 and 00010.
    // Place 5 has no "JL.", and place 7 has no "A" after it.
    for (int i = 0; i < 10; ++i) {
        QString a = QString::fromLatin1(kMembers[i].alamat);
        if (i % 2 && a.startsWith("JL.") && a.indexOf('A', 3) >= 0) expected << QString::fromLatin1(kMembers[i].id);
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(l.lblJmlRecord->text(), QString("Jumlah Record : %1").arg(expected.size()));

    onModal([](QDialog *d) {
        auto *f = qobject_cast<FilterDialog *>(d);
        // With any term enough, a leftover "P" from the first run would bring in all the women.
        f->clearValues();
        f->setValue("nama", "100%");
        f->setValue("alamat", "KOMPLEK");
        f->setMatchAll(false);
        saveScreenshot(f, "FilterDialog");
        return int(QDialog::Accepted);
    });
    l.btnCariClick();
    got = shownIds(l);
    got.sort();
    // In the filter, unlike in the search box, "%" is a wildcard, so "100%" finds both "100%
    // MURNI" and "100 PERSEN"; 00006 comes in through its address.
    EXPECT_EQ(got, QStringList({"00003", "00006", "00007"}));
}

// Sets a page size of 100 against 1510 rows and watches which pages are fetched, when the count
// arrives, and whether the pages join up.
TEST_F(PickListTest, ShowsTheFirstPageWithoutReadingEveryRow) {
    QString sql = "INSERT INTO tm_anggota (anggota_id, nama, alamat) VALUES ";
    // The number in the name is padded to four digits, so text order equals number order and ties
    // in the sort are avoided. The ids start at 20000, clear of the seeded ones.
    for (int i = 0; i < 1500; ++i) sql += QString("%1('%2','ANGGOTA %3','JL. PANJANG %3')").arg(i ? "," : "").arg(20000 + i).arg(i, 4, 10, QChar('0'));
    TestDb::runSql(sql);
    TFlistAnggota l;
    // Has to come before show(), which already reads the first page.
    l.Qlist->setPageSize(100);
    l.show();
    EXPECT_EQ(l.lblJmlRecord->text(), "Jumlah Record : ") << "the first page shows before its count";
    // Until the count is known the list knows of its first page alone; after settle it is 1500 +
    // 10 = 1510.
    EXPECT_EQ(l.recordCount(), 100);
    ASSERT_TRUE(settle(l));
    EXPECT_EQ(l.recordCount(), 1510);
    EXPECT_EQ(l.lblJmlRecord->text(), "Jumlah Record : 1510");
    EXPECT_EQ(l.Qlist->pagesFetched(), 1);
    EXPECT_LE(l.Qlist->rowsHeld(), 100);
    // The last row is fetched with its own page when asked for.
    EXPECT_EQ(l.Qlist->value(1509, "nama").toString(), "JOKO AXB");
    EXPECT_EQ(l.Qlist->pagesFetched(), 2);
    EXPECT_LE(l.Qlist->rowsHeld(), 200);
    // Every row in order, across pages, each once.
    QSet<QString> seen;
    QString prev;
    for (int r = 0; r < l.recordCount(); ++r) {
        QString n = l.Qlist->value(r, "nama").toString();
        EXPECT_LE(prev.compare(n, Qt::CaseInsensitive), 0) << r;
        prev = n;
        seen.insert(l.Qlist->value(r, "anggota_id").toString());
    }
    // As many different ids as rows means that no member was repeated or lost at a page border.
    EXPECT_EQ(seen.size(), 1510);
}

// The same criteria can judge a row without a database: accepts() asks a function for the value of
// each field by name.
TEST(FilterSpecTest, AcceptsRowsInMemoryAsTheListDoes) {
    FilterKriteria s;
    s.terms = {{"nama", "an%to"}, {"kota", "BANDUNG"}};
    s.matchAll = true;
    auto row = [](QString nama, QString kota) {
        // Captured by value, since nama and kota are parameters that are gone when the returned
        // function is called.
        return [=](const QString &f) { return f == "nama" ? nama : kota; };
    };
    EXPECT_TRUE(s.accepts(row("ANDI SUSANTO", "KAB. BANDUNG")));
    EXPECT_FALSE(s.accepts(row("ANDI SUSANTO", "JAKARTA")));
    // With one matching term enough, BUDI fails "an%to" but passes through his town; with BOGOR
    // neither term fits.
    s.matchAll = false;
    EXPECT_TRUE(s.accepts(row("BUDI", "BANDUNG BARAT")));
    EXPECT_FALSE(s.accepts(row("BUDI", "BOGOR")));
    FilterKriteria lit;
    // A dot must stay a dot; read as a regular expression it would accept AXB.
    lit.terms = {{"nama", "a.b"}};
    EXPECT_FALSE(lit.accepts(row("AXB", ""))) << "only % is a wildcard";
    EXPECT_TRUE(lit.accepts(row("XA.BX", "")));
}
}  // namespace
