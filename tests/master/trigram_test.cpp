// The member pick list reads a name search of three characters or more
// through the pieces of the names (tanggota_trigram) instead of every row.
// The fault it must not bring: a list that finds other members than the
// plain LIKE does, because a piece was folded otherwise than the column's
// collation folds (case, accents), because the pieces missed a save (a new
// member, a name changed, a member deleted), or because a piece of the text
// was taken for a wildcard. For each search text the list's rows, order and
// count must be the plain query's, after every kind of save, in both orders
// and across pages; and the pieces must be those a rebuild gives.
#include <QLabel>
#include <QLineEdit>
#include "master/AnggotaRules.h"
#include "master/ListAnggota.h"
#include <QElapsedTimer>
#include "platform/BackgroundCount.h"
#include "platform/SqlLike.h"
#include "platform/Trigram.h"
#include "support/AppFixture.h"
#include "support/ListWait.h"

namespace {
struct Member {
    const char *id;
    const char *nama;
};

// Mixed case, accents, quotes, LIKE's own characters, letters outside one
// UTF-16 unit, names shorter than a piece, and none.
const Member kMembers[] = {
    {"00001", "SITI RAHAYU"},      {"00002", "siti rahayu"},     {"00003", "Siti Rähayu"},
    {"00004", "JOSÉ SANTOSO"},     {"00005", "jose santoso"},    {"00006", "BUDI O'BRIEN"},
    {"00007", "CITRA 100% MURNI"}, {"00008", "DEWI A_B"},        {"00009", "EKO BACK\\SLASH"},
    {"00010", "FAJAR AXB"},        {"00011", "ANANA ANA"},       {"00012", "AB"},
    {"00013", "ŇOŇO ÑOÑO"},        {"00014", "GITA 😀 SARI"},    {"00015", "INDAH !SERU!"},
    {"00016", "WAWAN GUNAWAN"},    {"00017", "HERMAWAN"},        {"00018", "  SPASI  "},
};

const char *kTexts[] = {
    "",          "SI",          "SIT",         "sit",          "Sit",          "SITI R",     "siti rahayu",
    "RAHAYU",    "rähayu",      "RAHAYU ",     "JOSE",         "josé",         "SÉ SAN",     "O'B",
    "O''B",      "100%",        "0% ",         "%",            "%%%",          "A_B",        "___",
    "K\\S",      "!SERU!",      "!!!",         "AWAN",         "WAN",          "ANA",        "NAN",
    "ÑOÑ",       "non",         "😀",          "A 😀 S",       "  S",          "I  ",        "TIDAK ADA",
    "ZZZ",       "' OR '1'='1",
};

class TrigramTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        TestDb::runSql("CREATE TABLE IF NOT EXISTS tm_area (area_id VARCHAR(2) NOT NULL PRIMARY KEY, "
                       "area VARCHAR(50) NOT NULL DEFAULT '') ENGINE=InnoDB;");
        TestDb::clear({"tm_anggota"});
        for (const Member &m : kMembers)
            Db::exec(db(), "INSERT INTO tm_anggota (anggota_id, nama, alamat, jab_id, agama_id, area_id) "
                           "VALUES (?, ?, 'JL. MAWAR', 1, 1, '01')",
                     {QString::fromUtf8(m.id), QString::fromUtf8(m.nama)});
        Db::exec(db(), "INSERT INTO tm_anggota (anggota_id, nama) VALUES ('00099', NULL)");
        loginAs("admin", "ADMIN");
    }

    // The plain query: the members whose name holds the text, in the list's order.
    QStringList plain(const QString &text, bool desc) {
        const QString d = desc ? " DESC" : "";
        QSqlQuery q = Db::exec(db(), "SELECT anggota_id FROM tm_anggota WHERE " + SqlLike::condition("nama") +
                                         " ORDER BY nama" + d + ", anggota_id" + d,
                               {SqlLike::contains(text)});
        QStringList ids;
        while (q.next()) ids << q.value(0).toString();
        return ids;
    }

    // Every text through the list, pages of three rows, both orders: the
    // rows from the end first (the End key), then from the start.
    void expectListEqualsPlainQuery(const char *when) {
        for (bool desc : {false, true}) {
            TFlistAnggota l;
            l.Qlist->setPageSize(3);
            l.show();
            ASSERT_TRUE(settle(l));
            if (desc) l.GridlistTitleButtonClick("nama");
            for (const char *t : kTexts) {
                const QString text = QString::fromUtf8(t);
                SCOPED_TRACE(std::string(when) + ": '" + t + "'" + (desc ? " desc" : ""));
                l.editCari->setText(text);
                if (text.size() < 2) l.RefreshGrid();   // one character or none searches on demand
                ASSERT_TRUE(settle(l));
                const QStringList expected = plain(text, desc);
                ASSERT_EQ(l.recordCount(), expected.size());
                EXPECT_EQ(l.lblJmlRecord->text(), QString("Jumlah Record : %1").arg(expected.size()));
                QStringList fromEnd, fromStart;
                for (int r = l.recordCount() - 1; r >= 0; --r) fromEnd.prepend(l.Qlist->value(r, "anggota_id").toString());
                l.Qlist->refetch();
                for (int r = 0; r < l.recordCount(); ++r) fromStart << l.Qlist->value(r, "anggota_id").toString();
                EXPECT_EQ(fromEnd, expected);
                EXPECT_EQ(fromStart, expected);
                // The name shown is the member's own, byte for byte.
                for (int r = 0; r < l.recordCount(); ++r)
                    EXPECT_EQ(l.Qlist->value(r, "nama").toString(),
                              Db::scalar(db(), "SELECT nama FROM tm_anggota WHERE anggota_id = ?",
                                         {l.Qlist->value(r, "anggota_id")}).toString());
            }
        }
    }

    // The pieces held are exactly those a rebuild from tm_anggota gives
    // (pieces compared as the collation compares them), each with the
    // member's name byte for byte.
    void expectPiecesAsRebuilt() {
        TestDb::runSql("DROP TABLE IF EXISTS trigram_expected;"
                       "CREATE TABLE trigram_expected LIKE tanggota_trigram;"
                       "INSERT IGNORE INTO trigram_expected SELECT SUBSTRING(a.nama, s.seq, 3), a.nama, a.anggota_id"
                       " FROM tm_anggota a JOIN seq_1_to_75 s ON s.seq <= CHAR_LENGTH(a.nama) - 2;");
        auto missing = [this](const char *from, const char *in) {
            return Db::scalar(db(), QString("SELECT COUNT(*) FROM %1 x LEFT JOIN %2 y ON y.trigram = x.trigram AND "
                                            "y.nama = x.nama AND y.anggota_id = x.anggota_id WHERE y.trigram IS NULL")
                                        .arg(from, in))
                .toInt();
        };
        EXPECT_EQ(missing("trigram_expected", "tanggota_trigram"), 0) << "pieces missing";
        EXPECT_EQ(missing("tanggota_trigram", "trigram_expected"), 0) << "pieces left over";
        EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM tanggota_trigram t JOIN tm_anggota a ON a.anggota_id = t.anggota_id "
                                   "WHERE CAST(t.nama AS BINARY) <> CAST(a.nama AS BINARY)").toInt(),
                  0);
        TestDb::runSql("DROP TABLE trigram_expected;");
    }

    static Anggota member(const QString &id, const QString &nama) {
        Anggota a;
        a.anggota_id = id;
        a.nama = nama;
        a.alamat = "JL. MELATI";
        a.tempat_lahir = "BANDUNG";
        a.jab_id = "1";
        a.identitas_id = "K";
        a.jk = "L";
        a.agama_id = "1";
        a.area_id = "01";
        return a;
    }
};
}  // namespace

TEST(TrigramPieces, AreCutByCharactersAsTheServerCountsThem) {
    EXPECT_EQ(Trigram::pieces("AB"), QStringList());
    EXPECT_EQ(Trigram::pieces("ANANA"), QStringList({"ANA", "NAN"}));
    EXPECT_EQ(Trigram::pieces("A😀BC"), QStringList({"A😀B", "😀BC"}));   // one code point, two UTF-16 units
    EXPECT_EQ(Trigram::pieces("%_!"), QStringList({"%_!"}));
}

TEST_F(TrigramTest, TheListFindsWhatThePlainLikeFindsAfterEveryKindOfSave) {
    expectPiecesAsRebuilt();
    expectListEqualsPlainQuery("as loaded");

    // Saves through the member register's own rules: new members, names
    // changed (also in case and accents only), a number changed, deletes.
    const QDateTime now(QDate(2026, 12, 21), QTime(10, 0));
    AnggotaRules::save(db(), member("00020", "Siti Aminah"), true, now);
    AnggotaRules::save(db(), member("00021", "SÍTI NURHAYATI"), true, now);
    AnggotaRules::save(db(), member("00001", "SUTINAH RAHAYU"), false, now);      // "SIT" gone
    AnggotaRules::save(db(), member("00002", "SITI RAHAYU"), false, now);         // case only
    AnggotaRules::save(db(), member("00005", "josé santoso"), false, now);        // accent only
    AnggotaRules::save(db(), member("00012", "ABIMANYU"), false, now);            // from too short to pieces
    AnggotaRules::save(db(), member("00016", "WA"), false, now);                  // and back
    ASSERT_FALSE(AnggotaRules::hapus(db(), "00004").refusal);
    ASSERT_FALSE(AnggotaRules::hapus(db(), "00011").refusal);
    Db::exec(db(), "UPDATE tm_anggota SET anggota_id = '00030' WHERE anggota_id = '00017'");
    Db::exec(db(), "UPDATE tm_anggota SET nama = 'ANA NAN' WHERE anggota_id = '00099'");   // NULL to a name
    Db::exec(db(), "UPDATE tm_anggota SET nama = NULL WHERE anggota_id = '00014'");        // and a name to NULL
    Db::exec(db(), "UPDATE tm_anggota SET alamat = 'JL. DAGO' WHERE anggota_id = '00003'");   // the name untouched
    expectPiecesAsRebuilt();
    expectListEqualsPlainQuery("after the saves");

    // A save that rolls back takes its pieces with it.
    {
        Db::Transaction t(db());
        Db::exec(db(), "INSERT INTO tm_anggota (anggota_id, nama) VALUES ('00040', 'ROLLBACK SITI')");
        Db::exec(db(), "DELETE FROM tm_anggota WHERE anggota_id = '00020'");
    }
    expectPiecesAsRebuilt();
}

TEST_F(TrigramTest, TheUpdateFileBuildsThePiecesOfAnExistingDatabase) {
    // A database from before the piece table: no triggers, no pieces.
    TestDb::runSql("DROP TRIGGER tm_anggota_trigram_ai; DROP TRIGGER tm_anggota_trigram_au;"
                   "DROP TRIGGER tm_anggota_trigram_ad; DROP TABLE tanggota_trigram;");
    Db::exec(db(), "INSERT INTO tm_anggota (anggota_id, nama) VALUES ('00050', 'SITI SEBELUM')");
    // Until the update file runs, the list searches every row.
    expectListEqualsPlainQuery("before the update file");
    {
        TFlistAnggota l;
        l.show();
        l.editCari->setText("SITI");
        ASSERT_TRUE(settle(l));
        EXPECT_FALSE(l.lastSql().contains("tanggota_trigram"));
    }
    TestDb::runFile(KOPERASI_SOURCE_DIR "/db/updates/003-anggota-trigram.sql");
    expectPiecesAsRebuilt();
    // Pieces and names compare as the member names do.
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(DISTINCT COLLATION_NAME) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                               "DATABASE() AND ((TABLE_NAME = 'tanggota_trigram' AND COLUMN_NAME IN ('trigram', 'nama')) OR "
                               "(TABLE_NAME = 'tm_anggota' AND COLUMN_NAME = 'nama'))").toInt(),
              1);
    // The triggers are back: saves keep the pieces again.
    Db::exec(db(), "UPDATE tm_anggota SET nama = 'SITI SESUDAH' WHERE anggota_id = '00050'");
    Db::exec(db(), "DELETE FROM tm_anggota WHERE anggota_id = '00001'");
    expectPiecesAsRebuilt();
    expectListEqualsPlainQuery("after the update file");
    // Run again (a site that applies it twice): the same pieces.
    TestDb::runFile(KOPERASI_SOURCE_DIR "/db/updates/003-anggota-trigram.sql");
    expectPiecesAsRebuilt();
}

// A count the next keystroke makes useless is stopped on the server, but
// never while the server may still be opening the members table: a
// statement stopped while it read the table's triggers left a broken copy of
// them in the server's table cache, and every later save of a member, from
// any workstation, failed with "Trigger ... has an error in its body". The
// tables are flushed before each count so that each one opens the table
// (and reads its triggers) afresh, and the count is stopped at once.
TEST_F(TrigramTest, AStoppedCountNeverSpoilsTheTriggersOfTheMembersTable) {
    QSqlDatabase other = TestDb::connection("saves");
    auto kills = [this] {
        return Db::scalar(db(), "SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME = 'COM_KILL'")
            .toLongLong();
    };
    const qint64 killsBefore = kills();
    BackgroundCount count;
    int failures = 0;
    QString firstError;
    for (int i = 0; i < 300; ++i) {
        Db::exec(db(), "FLUSH TABLES tm_anggota, tanggota_trigram");
        // A count of a few milliseconds, stopped somewhere between its start
        // and its end.
        count.start(db(), "SELECT COUNT(*) FROM tanggota_trigram tg LEFT JOIN tm_anggota a ON a.anggota_id = tg.anggota_id "
                          "JOIN seq_1_to_5000 s WHERE tg.nama LIKE ? AND s.seq % 3 = 0",
                    {"%SIT%"});
        QElapsedTimer t;
        t.start();
        const qint64 wait = (i % 20) * 200000;   // 0 to 4 ms
        while (t.nsecsElapsed() < wait) {
        }
        count.cancel();
        for (int k = 0; k < 3; ++k) {
            try {
                Db::exec(other, "UPDATE tm_anggota SET nama = CONCAT('SITI ', ?) WHERE anggota_id = '00001'", {i});
                Db::exec(db(), "DELETE FROM tm_anggota WHERE anggota_id = 'TIDAK ADA'");
            } catch (const DbError &e) {
                if (!failures++) firstError = e.message();
            }
        }
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(failures, 0) << firstError.toStdString();
    EXPECT_GT(kills() - killsBefore, 0) << "counts were stopped on the server";
    expectPiecesAsRebuilt();
}
