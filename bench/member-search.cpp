// member-search: a member pick-list search as the user types it, through the
// list's own code (TFlistAnggota: count and first page of the search),
// against the same SELECT ... LIKE read whole through the Qt driver, the way
// a list that loads every matching row would. 100,000 members; several
// rounds; medians side by side.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <vector>
#include "app/dm.h"
#include "master/ListAnggota.h"
#include "platform/SqlLike.h"
#include "support/TestDb.h"

namespace {
const char *kDepan[] = {"AGUS", "BUDI", "SITI", "DEWI", "EKO", "ANDI", "RINA", "SRI", "AHMAD", "YULI", "HENDRA", "WAHYU",
                        "INDAH", "DIAN", "RUDI", "NUR", "ASEP", "UJANG", "NENG", "DEDE", "IWAN", "LILIS", "TATANG", "ENDANG",
                        "MAMAN", "CUCU", "YANTI", "HERI", "TUTI", "JAJANG"};
const char *kBelakang[] = {"SUSANTO", "SETIAWAN", "RAHAYU", "HIDAYAT", "KURNIAWAN", "WIJAYA", "SAPUTRA", "LESTARI",
                           "PURNAMA", "NURHAYATI", "SUHENDAR", "KUSNADI", "MULYANA", "SOBANDI", "RUSTANDI", "HERMAWAN",
                           "SUPRIATNA", "SUMARNA", "HASANAH", "FAUZIAH", "KARTIKA", "PERMANA", "GUNAWAN", "SANTOSO"};
const char *kJalan[] = {"MAWAR", "MELATI", "KENANGA", "CEMPAKA", "DAHLIA", "ANGGREK", "SOEKARNO HATTA", "ASIA AFRIKA",
                        "BRAGA", "DAGO", "CIHAMPELAS", "PASTEUR", "SETIABUDI", "BUAH BATU", "KOPO", "CIBADUYUT"};

template <size_t N> const char *pick(const char *(&a)[N], QRandomGenerator &g) { return a[g.bounded(int(N))]; }

void fill(QSqlDatabase db, int n) {
    QRandomGenerator g(20240607);
    Db::Transaction t(db);
    const int batch = 1000;
    for (int start = 0; start < n; start += batch) {
        QString sql = QStringLiteral("INSERT INTO tm_anggota (anggota_id, nama, alamat, tempat_lahir, tgl_lahir, tgl_buka, jab_id, "
                                     "identitas_id, no_identitas, no_telp, jk, agama_id, area_id, status_replikasi) VALUES ");
        for (int i = start; i < qMin(n, start + batch); ++i) {
            QString nama = QStringLiteral("%1 %2").arg(QLatin1String(pick(kDepan, g)), QLatin1String(pick(kBelakang, g)));
            if (g.bounded(3) == 0) nama += QLatin1Char(' ') + QLatin1String(pick(kBelakang, g));
            QString alamat = QStringLiteral("JL. %1 NO. %2").arg(QLatin1String(pick(kJalan, g))).arg(g.bounded(1, 300));
            sql += QStringLiteral("%1('%2',%3,%4,'BANDUNG','19%5-0%6-1%7','20%8-01-02 09:00:00',%9,'K','32%10','08%11','%12',%13,'0%14','0')")
                       .arg(i == start ? "" : ",")
                       .arg(i + 1, 5, 10, QLatin1Char('0'))
                       .arg(Db::quote(nama), Db::quote(alamat))
                       .arg(50 + g.bounded(49))
                       .arg(1 + g.bounded(9))
                       .arg(g.bounded(10))
                       .arg(10 + g.bounded(15))
                       .arg(1 + g.bounded(3))
                       .arg(g.bounded(100000000, 999999999))
                       .arg(g.bounded(100000000, 999999999))
                       .arg(g.bounded(2) ? "L" : "P")
                       .arg(1 + g.bounded(6))
                       .arg(1 + g.bounded(5));
        }
        Db::exec(db, sql);
    }
    t.commit();
    Db::exec(db, QStringLiteral("ANALYZE TABLE tm_anggota"));
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The statement the list runs, read whole: every row that the search gives.
double bareSearch(QSqlDatabase db, const QString &head, const QString &text, bool firstPageOnly, int *rows) {
    QElapsedTimer t;
    t.start();
    QString sql = head + QStringLiteral(" and (") + SqlLike::condition(QStringLiteral("a.nama")) +
                  QStringLiteral(") ORDER BY `nama`, `anggota_id`");
    if (firstPageOnly) sql += QStringLiteral(" LIMIT 200");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    q.addBindValue(SqlLike::contains(text));
    if (!q.exec()) {
        std::fprintf(stderr, "bare query failed\n");
        std::exit(1);
    }
    int n = 0;
    const int cols = q.record().count();
    while (q.next()) {
        for (int i = 0; i < cols; ++i) (void)q.value(i);
        ++n;
    }
    *rows = n;
    return t.nsecsElapsed() / 1e6;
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
    QString e = dm.connectTo(TestDb::settings());
    if (!e.isEmpty()) {
        std::fprintf(stderr, "member-search: %s\n", qPrintable(e));
        return 1;
    }
    const int members = 100000;
    QElapsedTimer ft;
    ft.start();
    fill(dm.dbVyx(), members);
    std::printf("member-search: %d members filled in %.1f s\n", members, ft.elapsed() / 1000.0);

    // What the user types: a name from its start, and a part from inside one.
    // Both run on to a whole name, which few members share.
    const QStringList prefix = {"SI", "SIT", "SITI", "SITI R", "SITI RA", "SITI RAHAYU", "SITI RAHAYU K"};
    const QStringList infix = {"AW", "AWA", "AWAN", "AWAN G", "AWAN GUNA", "AWAN GUNAWAN"};
    const int rounds = 7;

    TFlistAnggota list;
    list.show();
    app.processEvents();
    const QString head = QStringLiteral("select ") + QStringLiteral(
        "a.anggota_id, a.nama, a.alamat, a.tgl_buka, a.jab_id, case when a.identitas_id = 'K' then 'KTP' else 'SIM' end as identitas, "
        "a.identitas_id, a.no_identitas, a.no_telp, a.jk, a.agama_id, a.area_id, "
        "(select ag.agama from tm_agama ag where ag.agama_id = a.agama_id) as agama, "
        "(select ar.area from tm_area ar where ar.area_id = a.area_id) as area, "
        "case a.jab_id when 1 then 'ANGGOTA' when 2 then 'TIDAK' when 3 then 'AKL' else '' end as jns_angg "
        "from tm_anggota a where true");

    for (const QStringList *typed : {&prefix, &infix}) {
        std::vector<double> listMs, bareMs, pageMs;
        int lastRows = 0, lastCount = 0;
        for (int r = 0; r < rounds; ++r) {
            list.editCari->blockSignals(true);
            list.editCari->clear();
            list.editCari->blockSignals(false);
            double ms = 0, bare = 0, page = 0;
            for (const QString &text : *typed) {
                QElapsedTimer t;
                t.start();
                list.editCari->setText(text);   // editCariChange -> RefreshGrid
                ms += t.nsecsElapsed() / 1e6;
                lastCount = list.recordCount();
                int rows = 0;
                bare += bareSearch(dm.dbVyx(), head, text, false, &rows);
                lastRows = rows;
                page += bareSearch(dm.dbVyx(), head, text, true, &rows);
            }
            listMs.push_back(ms);
            bareMs.push_back(bare);
            pageMs.push_back(page);
        }
        if (lastCount != lastRows) {
            std::fprintf(stderr, "member-search: the list found %d rows, the bare query %d\n", lastCount, lastRows);
            return 1;
        }
        std::printf("member-search %s (%s ... %s, %d rounds): list %.1f ms, bare SELECT ... LIKE %.1f ms, "
                    "bare first page only %.1f ms; last search %d rows, list held %d\n",
                    typed == &prefix ? "prefix" : "infix", qPrintable(typed->first()), qPrintable(typed->last()), rounds,
                    median(listMs), median(bareMs), median(pageMs), lastCount, list.Qlist->rowsHeld());
    }

    // The figure: every search of both kinds, list against bare query.
    std::vector<double> listAll, bareAll;
    for (int r = 0; r < rounds; ++r) {
        double ms = 0, bare = 0;
        for (const QStringList *typed : {&prefix, &infix}) {
            list.editCari->blockSignals(true);
            list.editCari->clear();
            list.editCari->blockSignals(false);
            for (const QString &text : *typed) {
                QElapsedTimer t;
                t.start();
                list.editCari->setText(text);
                ms += t.nsecsElapsed() / 1e6;
                int rows = 0;
                bare += bareSearch(dm.dbVyx(), head, text, false, &rows);
            }
        }
        listAll.push_back(ms);
        bareAll.push_back(bare);
    }
    std::printf("member-search: ratio %.2f (target <= 1.5)\n", median(listAll) / median(bareAll));
    TestDb::drop();
    return 0;
}
