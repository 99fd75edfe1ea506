// member-search: a member pick-list search as the user sees it, through the
// list's own code (TFlistAnggota: the first page shown, then "Jumlah Record"
// filled in by its count), against the best bare way to show the same
// screen: the count and the first page of 200 through the driver. A text of
// three characters or more goes bare through the name pieces as well
// (tanggota_trigram), by the piece that holds the fewest rows (known
// exactly beforehand, an oracle the list does not have), the page walked in
// the pieces' name order while many of the piece's rows match, the matches
// sorted when few do; a shorter text scans the names, as the list does. The
// plain LIKE over every row is timed too, for the figure without pieces.
// 100,000 members, and 1,000,000 as well with --large or
// KOPERASI_BENCH_LARGE=1, generated on the server (the triggers write the
// pieces); several rounds, medians side by side; both sides must show the
// same count and the same first page, and the plain LIKE the same count.
// The time of a keystroke is from the end of the pause to the count shown:
// every statement the list sends, on the server and back (the server's own
// share of it is at most that).
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <cstdio>
#include <vector>
#include "BenchApp.h"
#include "BenchCommon.h"
#include "app/dm.h"
#include "master/ListAnggota.h"
#include "platform/SqlLike.h"
#include "platform/Trigram.h"
#include "support/TestDb.h"

namespace {
const char *kDepan = "'AGUS','BUDI','SITI','DEWI','EKO','ANDI','RINA','SRI','AHMAD','YULI','HENDRA','WAHYU',"
                     "'INDAH','DIAN','RUDI','NUR','ASEP','UJANG','NENG','DEDE','IWAN','LILIS','TATANG','ENDANG',"
                     "'MAMAN','CUCU','YANTI','HERI','TUTI','JAJANG'";
const char *kBelakang = "'SUSANTO','SETIAWAN','RAHAYU','HIDAYAT','KURNIAWAN','WIJAYA','SAPUTRA','LESTARI',"
                        "'PURNAMA','NURHAYATI','SUHENDAR','KUSNADI','MULYANA','SOBANDI','RUSTANDI','HERMAWAN',"
                        "'SUPRIATNA','SUMARNA','HASANAH','FAUZIAH','KARTIKA','PERMANA','GUNAWAN','SANTOSO'";
const char *kJalan = "'MAWAR','MELATI','KENANGA','CEMPAKA','DAHLIA','ANGGREK','SOEKARNO HATTA','ASIA AFRIKA',"
                     "'BRAGA','DAGO','CIHAMPELAS','PASTEUR','SETIABUDI','BUAH BATU','KOPO','CIBADUYUT'";

// Members 1..n, names and addresses picked by hashes of the number; in
// parts of 100,000, so no one statement holds a million rows' undo.
void fill(QSqlDatabase db, qint64 n) {
    // Emptied without the triggers (a TRUNCATE fires none), pieces and all.
    Db::exec(db, "TRUNCATE TABLE tm_anggota");
    Db::exec(db, "TRUNCATE TABLE tanggota_trigram");
    constexpr qint64 Part = 100000;
    for (qint64 from = 0; from < n; from += Part)
    Db::exec(db, QStringLiteral(
        "INSERT INTO tm_anggota (anggota_id, nama, alamat, tempat_lahir, tgl_lahir, tgl_buka, jab_id, identitas_id,"
        " no_identitas, no_telp, jk, agama_id, area_id, status_replikasi)"
        " SELECT LPAD(n, 7, '0'),"
        "  CONCAT(ELT(1 + CRC32(n) MOD 30, %1), ' ', ELT(1 + CRC32(n * 7) MOD 24, %2),"
        "   IF(CRC32(n * 3) MOD 3 = 0, CONCAT(' ', ELT(1 + CRC32(n * 11) MOD 24, %2)), '')),"
        "  CONCAT('JL. ', ELT(1 + CRC32(n * 13) MOD 16, %3), ' NO. ', 1 + CRC32(n * 17) MOD 300),"
        "  'BANDUNG', '1970-01-01', '2015-01-02 09:00:00', 1 + n MOD 3, 'K', CONCAT('32', n), CONCAT('08', n),"
        "  IF(n MOD 2 = 0, 'L', 'P'), 1 + n MOD 6, CONCAT('0', 1 + n MOD 5), '0'"
        " FROM (SELECT n + %5 AS n FROM (%4) p) s")
        .arg(QLatin1String(kDepan), QLatin1String(kBelakang), QLatin1String(kJalan), Bench::series(qMin(Part, n - from)))
        .arg(from));
    Db::exec(db, "ANALYZE TABLE tm_anggota, tanggota_trigram");
}

const QString kHead = QStringLiteral(
    "select a.anggota_id, a.nama, a.alamat, a.tgl_buka, a.jab_id, case when a.identitas_id = 'K' then 'KTP' else 'SIM' end as identitas, "
    "a.identitas_id, a.no_identitas, a.no_telp, a.jk, a.agama_id, a.area_id, "
    "(select ag.agama from tm_agama ag where ag.agama_id = a.agama_id) as agama, "
    "(select ar.area from tm_area ar where ar.area_id = a.area_id) as area, "
    "case a.jab_id when 1 then 'ANGGOTA' when 2 then 'TIDAK' when 3 then 'AKL' else '' end as jns_angg "
    "from tm_anggota a where true and (a.nama LIKE ? ESCAPE '!')");

const QString kHeadPieces = QStringLiteral(
    "select tg.anggota_id, tg.nama, a.alamat, a.tgl_buka, a.jab_id, case when a.identitas_id = 'K' then 'KTP' else 'SIM' end as identitas, "
    "a.identitas_id, a.no_identitas, a.no_telp, a.jk, a.agama_id, a.area_id, "
    "(select ag.agama from tm_agama ag where ag.agama_id = a.agama_id) as agama, "
    "(select ar.area from tm_area ar where ar.area_id = a.area_id) as area, "
    "case a.jab_id when 1 then 'ANGGOTA' when 2 then 'TIDAK' when 3 then 'AKL' else '' end as jns_angg "
    "from tanggota_trigram tg left join tm_anggota a on a.anggota_id = tg.anggota_id "
    "where tg.trigram = ? and (tg.nama LIKE ? ESCAPE '!')");

// The piece of the text in the fewest rows, counted exactly, and its rows.
QString rarestPiece(QSqlDatabase db, const QString &text, qint64 *rows) {
    QString best;
    *rows = -1;
    for (const QString &p : Trigram::pieces(text)) {
        const qint64 n = Db::scalar(db, "SELECT COUNT(*) FROM tanggota_trigram WHERE trigram = ?", {p}).toLongLong();
        if (*rows < 0 || n < *rows) {
            *rows = n;
            best = p;
        }
    }
    return best;
}

qint64 scalarOf(QSqlDatabase db, const QString &sql, const QVariantList &values) {
    QSqlQuery c(db);
    c.setForwardOnly(true);
    c.prepare(sql);
    for (const QVariant &v : values) c.addBindValue(v);
    if (!c.exec() || !c.next()) std::exit(1);
    return c.value(0).toLongLong();
}

// The bare screen: the count, then the first page by the plan the count
// calls for. piece: the text's rarest piece (empty: none), holding
// pieceRows rows. Returns the ids of the page.
QStringList bare(QSqlDatabase db, const QString &text, const QString &piece, qint64 pieceRows, qint64 members,
                 qint64 *count, double *ms) {
    QElapsedTimer t;
    t.start();
    const QString pattern = SqlLike::contains(text);
    QVariantList values;
    if (!piece.isEmpty()) values << piece;
    values << pattern;
    // A text that is one piece: each row of the piece holds it, no LIKE needed.
    const bool onePiece = text.toUcs4().size() == Trigram::Length;
    *count = piece.isEmpty() ? scalarOf(db, QStringLiteral("SELECT COUNT(*) FROM tm_anggota a WHERE true and (a.nama LIKE ? ESCAPE '!')"), values)
             : onePiece      ? scalarOf(db, QStringLiteral("SELECT COUNT(*) FROM tanggota_trigram tg WHERE tg.trigram = ?"), {piece})
                             : scalarOf(db, QStringLiteral("SELECT COUNT(*) FROM tanggota_trigram tg WHERE tg.trigram = ? "
                                                           "and (tg.nama LIKE ? ESCAPE '!')"),
                                        values);
    // Walking the names in order finds a page quickly while at least one
    // row in a hundred of those walked matches; below that the matches are
    // sorted.
    const bool walk = *count * 100 >= (piece.isEmpty() ? members : pieceRows);
    const QString n = piece.isEmpty() ? QStringLiteral("a") : QStringLiteral("tg");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare((piece.isEmpty() ? kHead : kHeadPieces) +
              (walk ? QStringLiteral(" ORDER BY %1.nama, %1.anggota_id LIMIT 200").arg(n)
                    : QStringLiteral(" ORDER BY IFNULL(%1.nama, NULL), %1.anggota_id LIMIT 200").arg(n)));
    for (const QVariant &v : values) q.addBindValue(v);
    if (!q.exec()) std::exit(1);
    QStringList ids;
    const int cols = q.record().count();
    while (q.next()) {
        for (int i = 1; i < cols; ++i) (void)q.value(i);
        ids << q.value(0).toString();
    }
    *ms = t.nsecsElapsed() / 1e6;
    return ids;
}

// The plain LIKE over every name, counted: the figure without the pieces.
double plainCount(QSqlDatabase db, const QString &text, qint64 *count) {
    QElapsedTimer t;
    t.start();
    *count = scalarOf(db, QStringLiteral("SELECT COUNT(*) FROM tm_anggota a WHERE a.nama LIKE ? ESCAPE '!'"),
                      {SqlLike::contains(text)});
    return t.nsecsElapsed() / 1e6;
}

// The list: the text typed, its pause ended, the first page shown, then the
// count filled in.
QStringList viaList(TFlistAnggota &list, const QString &text, double *firstPage, double *ms) {
    list.editCari->blockSignals(true);
    list.editCari->clear();
    list.editCari->blockSignals(false);
    QElapsedTimer t;
    t.start();
    list.editCari->setText(text);
    list.finishSearch();
    *firstPage = t.nsecsElapsed() / 1e6;
    // Woken by the count's own event, not by a poll every 10 ms.
    while (!list.countKnown()) {
        if (t.elapsed() > 120000) std::exit(1);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    *ms = t.nsecsElapsed() / 1e6;
    QStringList ids;
    for (int r = 0; r < qMin(200, list.recordCount()); ++r) ids << list.Qlist->value(r, "anggota_id").toString();
    return ids;
}

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDb::settings();   // creates the database
    TestDb::runSql(QStringLiteral("CREATE TABLE IF NOT EXISTS tm_area (area_id VARCHAR(2) NOT NULL PRIMARY KEY, "
                                  "area VARCHAR(50) NOT NULL DEFAULT '') ENGINE=InnoDB;"
                                  "INSERT IGNORE INTO tm_area (area_id, area) VALUES ('01','KOTA'),('02','DESA'),"
                                  "('03','KABUPATEN'),('04','PESISIR'),('05','PEGUNUNGAN');"));
    TDmodul dm;
    if (!Bench::sambung(dm, "member-search")) return 1;
    // What the user stops at while typing: a name from its start, a part
    // from inside one, whole names that few members share; three letters
    // whose matches all lie at the far end of the name order, and three
    // that a fifth of the members hold.
    const QStringList texts = {"SI", "SIT", "SITI", "SITI R", "SITI RAHAYU", "SITI RAHAYU K",
                               "AW", "AWA", "AWAN", "AWAN G", "AWAN GUNAWAN", "YUL", "UTI", "WAN"};
    std::vector<qint64> sizes{100000};
    if (Bench::large(argc, argv)) sizes.push_back(1000000);
    int rc = 0;
    for (qint64 members : sizes) {
        QElapsedTimer ft;
        ft.start();
        {
            // Each part writes its members' pieces too: minutes on a busy
            // machine, past an interactive connection's read timeout.
            Db::BatchConnection batch(dm.dbVyx());
            fill(batch.db(), members);
        }
        std::printf("member-search: %lld members generated in %.1f s\n", members, ft.elapsed() / 1000.0);
        TFlistAnggota list;
        list.show();
        app.processEvents();
        if (!QTest::qWaitFor([&] { return list.countKnown(); }, 120000)) return 1;
        const int rounds = members > 200000 ? 3 : 5;
        std::vector<double> listAll, bareAll;
        QHash<QString, std::vector<double>> firstPageOf, countOf, bareOf, plainOf;
        QHash<QString, qint64> rowsOf;
        // The bare side's oracle: each text's rarest piece, counted exactly.
        QHash<QString, QPair<QString, qint64>> pieceOf;
        for (const QString &text : texts) {
            qint64 rows = 0;
            const QString p = rarestPiece(dm.dbVyx(), text, &rows);
            pieceOf[text] = {p, rows};
        }
        for (int r = 0; r < rounds; ++r) {
            double l = 0, b = 0;
            for (const QString &text : texts) {
                double fp = 0, ms = 0, bms = 0;
                qint64 n = 0;
                // Untimed first, so that neither side pays for pages the
                // text before pushed out of the server's cache.
                {
                    qint64 w = 0;
                    double wms = 0;
                    (void)bare(dm.dbVyx(), text, pieceOf[text].first, pieceOf[text].second, members, &w, &wms);
                }
                const QStringList mine = viaList(list, text, &fp, &ms);
                const QStringList theirs =
                    bare(dm.dbVyx(), text, pieceOf[text].first, pieceOf[text].second, members, &n, &bms);
                qint64 plainN = 0;
                plainOf[text].push_back(plainCount(dm.dbVyx(), text, &plainN));
                if (list.recordCount() != n || mine != theirs || plainN != n) {
                    std::fprintf(stderr, "member-search: '%s' the list shows %d rows, the bare query %lld, the plain LIKE %lld%s\n",
                                 qPrintable(text), list.recordCount(), n, plainN, mine != theirs ? " (and another first page)" : "");
                    return 1;
                }
                rowsOf[text] = n;
                firstPageOf[text].push_back(fp);
                countOf[text].push_back(ms);
                bareOf[text].push_back(bms);
                l += ms;
                b += bms;
            }
            listAll.push_back(l);
            bareAll.push_back(b);
        }
        QString slowest;
        for (const QString &text : texts) {
            std::printf("member-search %lld '%s': %lld rows; list first page %.1f ms, keystroke (count known) %.1f ms;"
                        " bare %.1f ms; plain LIKE count alone %.1f ms\n",
                        members, qPrintable(text), rowsOf[text], Bench::median(firstPageOf[text]), Bench::median(countOf[text]),
                        Bench::median(bareOf[text]), Bench::median(plainOf[text]));
            if (text.size() >= Trigram::Length && (slowest.isEmpty() || Bench::median(countOf[text]) > Bench::median(countOf[slowest])))
                slowest = text;
        }
        const double ratio = Bench::median(listAll) / Bench::median(bareAll);
        std::printf("member-search: %lld members, every search: list %.1f ms, bare %.1f ms; rows held %d\n", members,
                    Bench::median(listAll), Bench::median(bareAll), list.Qlist->rowsHeld());
        std::printf("member-search-%lld: ratio %.2f (target <= 1.5)\n", members, ratio);
        // A keystroke of three characters or more: every statement of it,
        // the first page and the count, on the server and back.
        const double worst = Bench::median(countOf[slowest]);
        std::printf("member-search-%lld-keystroke: slowest of three characters or more '%s' %.1f ms (target <= 100)\n",
                    members, qPrintable(slowest), worst);
        if (members >= 1000000 && worst > 100) rc = 1;   // the figure asked for at a million
    }
    TestDb::drop();
    return rc;
}
