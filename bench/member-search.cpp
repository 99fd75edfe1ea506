// member-search: a member pick-list search as the user sees it, through the
// list's own code (TFlistAnggota: the first page shown, then "Jumlah Record"
// filled in by its count), against the best bare way to show the same
// screen: the count and the first page of 200 through the driver, the page
// read by the plan the count calls for (the name index walked while many
// match, the matches sorted when few do). 100,000 members, and 1,000,000
// as well with --large or KOPERASI_BENCH_LARGE=1, generated on the server in
// one statement; several rounds, medians side by side; both sides must show
// the same count and the same first page.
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

// Members 1..n, names and addresses picked by hashes of the number.
void fill(QSqlDatabase db, qint64 n) {
    Db::exec(db, "DELETE FROM tm_anggota");
    Db::exec(db, QStringLiteral(
        "INSERT INTO tm_anggota (anggota_id, nama, alamat, tempat_lahir, tgl_lahir, tgl_buka, jab_id, identitas_id,"
        " no_identitas, no_telp, jk, agama_id, area_id, status_replikasi)"
        " SELECT LPAD(n, 7, '0'),"
        "  CONCAT(ELT(1 + CRC32(n) MOD 30, %1), ' ', ELT(1 + CRC32(n * 7) MOD 24, %2),"
        "   IF(CRC32(n * 3) MOD 3 = 0, CONCAT(' ', ELT(1 + CRC32(n * 11) MOD 24, %2)), '')),"
        "  CONCAT('JL. ', ELT(1 + CRC32(n * 13) MOD 16, %3), ' NO. ', 1 + CRC32(n * 17) MOD 300),"
        "  'BANDUNG', '1970-01-01', '2015-01-02 09:00:00', 1 + n MOD 3, 'K', CONCAT('32', n), CONCAT('08', n),"
        "  IF(n MOD 2 = 0, 'L', 'P'), 1 + n MOD 6, CONCAT('0', 1 + n MOD 5), '0'"
        " FROM (%4) s").arg(QLatin1String(kDepan), QLatin1String(kBelakang), QLatin1String(kJalan), Bench::series(n)));
    Db::exec(db, "ANALYZE TABLE tm_anggota");
}

const QString kHead = QStringLiteral(
    "select a.anggota_id, a.nama, a.alamat, a.tgl_buka, a.jab_id, case when a.identitas_id = 'K' then 'KTP' else 'SIM' end as identitas, "
    "a.identitas_id, a.no_identitas, a.no_telp, a.jk, a.agama_id, a.area_id, "
    "(select ag.agama from tm_agama ag where ag.agama_id = a.agama_id) as agama, "
    "(select ar.area from tm_area ar where ar.area_id = a.area_id) as area, "
    "case a.jab_id when 1 then 'ANGGOTA' when 2 then 'TIDAK' when 3 then 'AKL' else '' end as jns_angg "
    "from tm_anggota a where true and (a.nama LIKE ? ESCAPE '!')");

// The bare screen: the count, then the first page by the plan the count
// calls for. Returns the ids of the page.
QStringList bare(QSqlDatabase db, const QString &text, qint64 members, qint64 *count, double *ms) {
    QElapsedTimer t;
    t.start();
    const QString pattern = SqlLike::contains(text);
    QSqlQuery c(db);
    c.setForwardOnly(true);
    c.prepare(QStringLiteral("SELECT COUNT(*) FROM tm_anggota a WHERE true and (a.nama LIKE ? ESCAPE '!')"));
    c.addBindValue(pattern);
    if (!c.exec() || !c.next()) std::exit(1);
    *count = c.value(0).toLongLong();
    // Walking the name index finds a page quickly while at least one member
    // in a hundred matches; below that the matches are sorted.
    const bool walk = *count * 100 >= members;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(kHead + (walk ? QStringLiteral(" ORDER BY a.nama, a.anggota_id LIMIT 200")
                            : QStringLiteral(" ORDER BY IFNULL(a.nama, NULL), a.anggota_id LIMIT 200")));
    q.addBindValue(pattern);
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
    if (!QTest::qWaitFor([&] { return list.countKnown(); }, 120000)) std::exit(1);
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
    // from inside one, whole names that few members share.
    const QStringList texts = {"SI", "SIT", "SITI", "SITI R", "SITI RAHAYU", "SITI RAHAYU K",
                               "AW", "AWA", "AWAN", "AWAN G", "AWAN GUNAWAN"};
    std::vector<qint64> sizes{100000};
    if (Bench::large(argc, argv)) sizes.push_back(1000000);
    int rc = 0;
    for (qint64 members : sizes) {
        QElapsedTimer ft;
        ft.start();
        fill(dm.dbVyx(), members);
        std::printf("member-search: %lld members generated in %.1f s\n", members, ft.elapsed() / 1000.0);
        TFlistAnggota list;
        list.show();
        app.processEvents();
        if (!QTest::qWaitFor([&] { return list.countKnown(); }, 120000)) return 1;
        const int rounds = members > 200000 ? 3 : 5;
        std::vector<double> listAll, bareAll;
        QHash<QString, std::vector<double>> firstPageOf, countOf, bareOf;
        QHash<QString, qint64> rowsOf;
        for (int r = 0; r < rounds; ++r) {
            double l = 0, b = 0;
            for (const QString &text : texts) {
                double fp = 0, ms = 0, bms = 0;
                qint64 n = 0;
                const QStringList mine = viaList(list, text, &fp, &ms);
                const QStringList theirs = bare(dm.dbVyx(), text, members, &n, &bms);
                if (list.recordCount() != n || mine != theirs) {
                    std::fprintf(stderr, "member-search: '%s' the list shows %d rows, the bare query %lld%s\n",
                                 qPrintable(text), list.recordCount(), n, mine != theirs ? " (and another first page)" : "");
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
        for (const QString &text : texts)
            std::printf("member-search %lld '%s': %lld rows; list first page %.1f ms, count known %.1f ms; bare %.1f ms\n",
                        members, qPrintable(text), rowsOf[text], Bench::median(firstPageOf[text]), Bench::median(countOf[text]), Bench::median(bareOf[text]));
        const double ratio = Bench::median(listAll) / Bench::median(bareAll);
        std::printf("member-search: %lld members, every search: list %.1f ms, bare %.1f ms; rows held %d\n", members,
                    Bench::median(listAll), Bench::median(bareAll), list.Qlist->rowsHeld());
        std::printf("member-search-%lld: ratio %.2f (target <= 1.5)\n", members, ratio);
        const double sit = Bench::median(firstPageOf[QStringLiteral("SIT")]);
        std::printf("member-search-%lld-prefix: first page of 'SIT' %.1f ms (target <= 100)\n", members, sit);
        if (members >= 1000000 && sit > 100) rc = 1;   // the figure asked for at a million
    }
    TestDb::drop();
    return rc;
}
