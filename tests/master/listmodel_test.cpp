// The shared list model over a large member table: pages read by key, the
// last pages from the end and a jump into the middle must give exactly the
// rows and the number of the plain query (one ORDER BY ... LIMIT ... OFFSET),
// whatever the search text, the order or the plan; a keystroke during the
// pause cancels the search before it runs; a count still running is
// stopped on the server.
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>
#include "master/ListAnggota.h"
#include "platform/BackgroundCount.h"
#include "platform/SqlLike.h"
#include "support/AppFixture.h"
#include "support/ListWait.h"

namespace {
constexpr int kMembers = 12000;

class ListModelTest : public AppFixture {
protected:
    static void SetUpTestSuite() {
        TestDb::settings();   // creates the database
        // Generated on the server in one statement: names from two word
        // lists, some with quotes, percent signs and underscores, a few NULL.
        TestDb::runSql(
            "CREATE TABLE IF NOT EXISTS tm_area (area_id VARCHAR(2) NOT NULL PRIMARY KEY, "
            "area VARCHAR(50) NOT NULL DEFAULT '') ENGINE=InnoDB;"
            "DELETE FROM tm_anggota;"
            "INSERT INTO tm_anggota (anggota_id, nama, alamat, area_id)"
            " SELECT LPAD(n, 6, '0'),"
            "  CASE WHEN n % 997 = 0 THEN NULL ELSE CONCAT(ELT(1 + n % 12, 'SITI', 'BUDI', 'AGUS', 'DEWI', 'O''BRIEN',"
            "   'SRI', 'SUSI', 'EKO', '100% MURNI', 'A_B', 'WAWAN', 'siti'), ' ',"
            "   ELT(1 + (n DIV 12) % 9, 'RAHAYU', 'SETIAWAN', 'GUNAWAN', 'HIDAYAT', 'LESTARI', 'KUSNADI',"
            "   'SANTOSO', 'PERMANA', 'WIJAYA'), IF(n % 7 = 0, CONCAT(' ', n % 50), '')) END,"
            "  CONCAT('JL. ', ELT(1 + n % 5, 'MAWAR', 'MELATI', 'DAGO', 'BRAGA', 'KOPO'), ' ', n % 300), '01'"
            " FROM (SELECT a.d + 10 * b.d + 100 * c.d + 1000 * e.d + 10000 * f.d AS n FROM"
            "  (SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL"
            "   SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) a,"
            "  (SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL"
            "   SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) b,"
            "  (SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL"
            "   SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) c,"
            "  (SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL"
            "   SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) e,"
            "  (SELECT 0 d UNION ALL SELECT 1) f) g WHERE n BETWEEN 1 AND " + QString::number(kMembers) + ";"
            "ANALYZE TABLE tm_anggota;");
    }
    void SetUp() override {
        AppFixture::SetUp();
        loginAs("admin", "ADMIN");
    }

    // The plain query's ids: the rows of the search in the list's order.
    QStringList plain(const QString &column, const QString &text, bool desc, int offset, int limit) {
        const QString d = desc ? " DESC" : "";
        QSqlQuery q = Db::exec(db(), "SELECT a.anggota_id FROM tm_anggota a WHERE " + SqlLike::condition("a." + column) +
                                         " ORDER BY a." + column + d + ", a.anggota_id" + d +
                                         QString(" LIMIT %1 OFFSET %2").arg(limit).arg(offset),
                               {SqlLike::contains(text)});
        QStringList ids;
        while (q.next()) ids << q.value(0).toString();
        return ids;
    }
    int plainCount(const QString &column, const QString &text) {
        return Db::scalar(db(), "SELECT COUNT(*) FROM tm_anggota a WHERE " + SqlLike::condition("a." + column),
                          {SqlLike::contains(text)})
            .toInt();
    }
    static QStringList shown(TFlist &l, int from, int n) {
        QStringList ids;
        for (int r = from; r < qMin(from + n, l.recordCount()); ++r) ids << l.Qlist->value(r, "anggota_id").toString();
        return ids;
    }
};
}  // namespace

TEST_F(ListModelTest, RowsAndCountsAreThoseOfThePlainQueryAtBothEndsAndInTheMiddle) {
    struct Case {
        const char *column;
        const char *text;
        bool desc;
    };
    const Case cases[] = {
        {"nama", "", false},           // every name that is not NULL
        {"nama", "", true},
        {"nama", "SI", false},         // prefix (and infix: "SUSI", "KUSNADI")
        {"nama", "AWAN", true},        // infix
        {"nama", "SITI RAHAYU 4", false},   // few rows: the walk of their name pieces ends short
        {"nama", "49", false},         // few rows, no pieces: the walk is cut, the matches are sorted
        {"nama", "49", true},
        {"nama", "%", false},          // wildcards and quotes are plain characters
        {"nama", "A_B", true},
        {"nama", "O'B", false},
        {"nama", "100%", false},
        {"nama", "TIDAK ADA", false},
        {"alamat", "DAGO 1", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " '" + c.text + "'" + (c.desc ? " desc" : ""));
        TFlistAnggota l;
        l.Qlist->setPageSize(50);
        // A bound this table's walk exceeds, as a large table's would.
        if (std::string(c.text) == "49") l.Qlist->setMinWalkRows(1000);
        l.show();
        ASSERT_TRUE(settle(l));
        if (QString(c.column) != "nama") l.GridlistTitleButtonClick(c.column);
        if (c.desc) l.GridlistTitleButtonClick(c.column);
        l.editCari->setText(c.text);
        if (QString(c.text).size() < 2) l.RefreshGrid();
        ASSERT_TRUE(settle(l));
        const int n = plainCount(c.column, c.text);
        EXPECT_EQ(l.recordCount(), n);
        EXPECT_EQ(l.lblJmlRecord->text(), QString("Jumlah Record : %1").arg(n));
        // The end first (End key), then the middle, a run of pages either side
        // of it (read by key), and the start.
        EXPECT_EQ(shown(l, qMax(0, n - 120), 120), plain(c.column, c.text, c.desc, qMax(0, n - 120), 120));
        const int mid = n / 2;
        EXPECT_EQ(shown(l, mid, 60), plain(c.column, c.text, c.desc, mid, 60));
        EXPECT_EQ(shown(l, mid + 60, 150), plain(c.column, c.text, c.desc, mid + 60, 150));
        EXPECT_EQ(shown(l, qMax(0, mid - 140), 140), plain(c.column, c.text, c.desc, qMax(0, mid - 140), 140));
        EXPECT_EQ(shown(l, 0, 75), plain(c.column, c.text, c.desc, 0, 75));
        if (std::string(c.text) == "49") {
            EXPECT_TRUE(l.Qlist->sortsMatches());
        }
        if (std::string(c.text) == "SITI RAHAYU 4") {
            EXPECT_FALSE(l.Qlist->sortsMatches());
        }
        if (std::string(c.text) == "SI") {
            EXPECT_FALSE(l.Qlist->sortsMatches());
        }
    }
}

TEST_F(ListModelTest, AKeystrokeDuringThePauseCancelsTheFirstSearch) {
    TFlistAnggota l;
    l.show();
    ASSERT_TRUE(settle(l));
    QSignalSpy resets(l.Qlist, &QAbstractItemModel::modelReset);
    l.editCari->setText("SI");
    EXPECT_TRUE(l.pauseTimer->isActive());
    l.editCari->setText("SIT");
    EXPECT_TRUE(l.pauseTimer->isActive());
    EXPECT_EQ(resets.count(), 0) << "nothing is searched while the user types";
    ASSERT_TRUE(waitFor([&] { return !l.pauseTimer->isActive(); }, 10000));
    ASSERT_TRUE(settle(l));
    EXPECT_EQ(resets.count(), 1) << "only the text the user stopped at is searched";
    // The name piece "SIT" narrows the rows, the LIKE checks each.
    EXPECT_EQ(l.lastParams(), QVariantList({"SIT", SqlLike::contains("SIT")}));
    EXPECT_EQ(l.recordCount(), plainCount("nama", "SIT"));
    // Deleting back to one character within the pause searches nothing.
    l.editCari->setText("SITI R");
    l.editCari->setText("S");
    EXPECT_FALSE(l.pauseTimer->isActive());
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(l.recordCount(), plainCount("nama", "SIT"));
}

TEST_F(ListModelTest, ACountStillRunningIsStoppedOnTheServer) {
    auto running = [&] {
        return Db::scalar(db(), "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO LIKE 'SELECT SLEEP(60)%'")
            .toInt();
    };
    BackgroundCount count;
    QSignalSpy counted(&count, &BackgroundCount::counted);
    QSignalSpy failed(&count, &BackgroundCount::failed);
    count.start(db(), "SELECT SLEEP(60)", {});
    ASSERT_TRUE(waitFor([&] { return running() == 1; }, 10000));
    count.cancel();
    EXPECT_TRUE(waitFor([&] { return running() == 0; }, 10000)) << "the server stopped the statement";
    const int serial = count.start(db(), "SELECT COUNT(*) FROM tm_anggota WHERE nama LIKE ?", {"%SITI%"});
    ASSERT_TRUE(waitFor([&] { return counted.count() == 1; }, 10000));
    EXPECT_EQ(counted[0][0].toInt(), serial);
    EXPECT_EQ(counted[0][1].toLongLong(), plainCount("nama", "SITI"));
    EXPECT_EQ(failed.count(), 0) << "the stopped count reports nothing";
}
