// loan-list: the search of "Master Pinjaman" as the user types (a name
// from its start, a part from inside one, a serial), through the window's
// own model (the first page, and "Jumlah Record" from its count, counted
// on a connection of its own alongside the page),
// against the bare way to show the same screen: the count and the first 200
// rows of the same joins through the Qt driver. 100,000 loans of 100,000
// members generated on the server; several rounds, medians side by side;
// both sides must show the same count and the same first page, and the
// list must not hold all loans. A message box of the window (a database
// error) ends the run instead of waiting for a click.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <cstdio>
#include <vector>
#include "BenchCommon.h"
#include "app/dm.h"
#include "loans/TFMasterPinjaman.h"
#include "platform/Dialogs.h"
#include "platform/PagedQueryModel.h"
#include "platform/SqlLike.h"
#include "platform/WindowStyle.h"
#include "support/TestDb.h"

namespace {
const char *kDepan = "'AGUS','BUDI','SITI','DEWI','EKO','ANDI','RINA','SRI','AHMAD','YULI','HENDRA','WAHYU',"
                     "'INDAH','DIAN','RUDI','NUR','ASEP','UJANG','NENG','DEDE'";
const char *kBelakang = "'SUSANTO','SETIAWAN','RAHAYU','HIDAYAT','KURNIAWAN','WIJAYA','SAPUTRA','LESTARI',"
                        "'PURNAMA','NURHAYATI','SUHENDAR','KUSNADI','GUNAWAN','SANTOSO'";

void fill(QSqlDatabase db, qint64 n) {
    Db::exec(db, "DELETE FROM tp_pinj_m");
    Db::exec(db, "DELETE FROM tm_anggota");
    Db::exec(db, QStringLiteral(
        "INSERT INTO tm_anggota (anggota_id, nama, alamat, tgl_buka, jab_id)"
        " SELECT LPAD(n - 1, 5, '0'), CONCAT(ELT(1 + CRC32(n) MOD 20, %1), ' ', ELT(1 + CRC32(n * 7) MOD 14, %2)),"
        "  CONCAT('JL. MAWAR NO. ', 1 + n MOD 300), '2015-01-02', 1 + n MOD 3 FROM (%3) s")
                     .arg(QLatin1String(kDepan), QLatin1String(kBelakang), Bench::series(n)));
    // Two products, serials counted per product; sectors 1 to 6.
    Db::exec(db, QStringLiteral(
        "INSERT INTO tp_pinj_m (NOREK_PINJ, PRODUK_ID, ANGGOTA_ID, NO_PK, JENIS_ANGS_ID, HMB, TGL_BUKA, JW, TGL_JTEMPO,"
        " PLAFON, BUNGA, BUNGA_BLN, BAKI_DEBET, SEKTOR_EKONOMI_ID, AO, JAMINAN_LAIN)"
        " SELECT CONCAT(IF(n MOD 2 = 0, '0301', '0401'), '.', LPAD((n + 1) DIV 2, 5, '0')), IF(n MOD 2 = 0, '0301', '0401'),"
        "  LPAD(n - 1, 5, '0'), CONCAT('PK', n), 1, 'B', '2025-01-10', 12, '2026-01-10', 1000000, 24, 2, 500000,"
        "  1 + n MOD 6, 'KANTOR', 'BPKB' FROM (%1) s").arg(Bench::series(n)));
    Db::exec(db, "ANALYZE TABLE tm_anggota, tp_pinj_m");
}

// The same columns and joins as the window, one statement each for the
// count and the page.
QString bareSelect() {
    QString s = QStringLiteral("SELECT a.norek_pinj, left(a.norek_pinj, 4), right(a.norek_pinj, 5), a.TGL_BUKA, a.tgl_jtempo,"
                               " a.anggota_id, b.nama, b.alamat, a.jaminan_lain, a.plafon, a.jw, a.bunga_bln, p.jns_pinj");
    for (int i = 1; i <= 6; ++i)
        s += QStringLiteral(", (case when a.sektor_ekonomi_id = %1 then a.baki_debet else 0 end)").arg(i);
    s += QStringLiteral(", a.baki_debet, a.pokok_byr, a.bunga_byr, a.ao, a.tungg_bunga, a.tungg_pokok,"
                        " (case b.jab_id when 1 then 'ANGG' when 2 then '--' when 3 then 'AKL' else '' end)");
    return s;
}
const QString kFrom = QStringLiteral(" FROM tp_pinj_m a JOIN tm_anggota b ON b.anggota_id = a.anggota_id"
                                     " LEFT JOIN tm_produk p ON p.produk_id = left(a.norek_pinj, 2)");

QStringList bare(QSqlDatabase db, const QString &expr, const QString &order, const QString &text, qint64 *count,
                 double *ms) {
    QElapsedTimer t;
    t.start();
    const QString where = QStringLiteral(" WHERE ") + SqlLike::condition(expr);
    QSqlQuery c(db);
    c.setForwardOnly(true);
    c.prepare(QStringLiteral("SELECT COUNT(*)") + kFrom + where);
    c.addBindValue(SqlLike::contains(text));
    if (!c.exec() || !c.next()) std::exit(1);
    *count = c.value(0).toLongLong();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(bareSelect() + kFrom + where + QStringLiteral(" ORDER BY ") + order + QStringLiteral(" LIMIT 200"));
    q.addBindValue(SqlLike::contains(text));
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

QStringList viaList(TFMasterPinjaman &list, const QString &text, double *ms) {
    list.editCari->blockSignals(true);
    list.editCari->clear();
    list.editCari->blockSignals(false);
    QElapsedTimer t;
    t.start();
    list.editCari->setText(text);
    list.finishSearch();
    if (!QTest::qWaitFor([&] { return list.countKnown(); }, 120000)) std::exit(1);
    *ms = t.nsecsElapsed() / 1e6;
    QStringList ids;
    for (int r = 0; r < qMin(200, list.recordCount()); ++r) ids << list.Qlist->value(r, "NOREK_PINJ").toString();
    return ids;
}
}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDb::settings();
    TDmodul dm;
    QString e = dm.connectTo(TestDb::settings());
    if (!e.isEmpty()) {
        std::fprintf(stderr, "loan-list: %s\n", qPrintable(e));
        return 1;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const qint64 loans = qEnvironmentVariableIntValue("KOPERASI_BENCH_LOANS") > 0 ? qEnvironmentVariableIntValue("KOPERASI_BENCH_LOANS") : 100000;
    QElapsedTimer ft;
    ft.start();
    fill(dm.dbVyx(), loans);
    std::printf("loan-list: %lld loans generated in %.1f s\n", loans, ft.elapsed() / 1000.0);
    // A message box (a database error) is recorded, not shown: it ends the
    // run instead of waiting for a click.
    Dialogs::Script::install();
    auto noMessage = [](const char *where) {
        if (Dialogs::Script::shown().empty()) return true;
        std::fprintf(stderr, "loan-list: %s: the window says \"%s\"\n", where, qPrintable(Dialogs::Script::last()));
        return false;
    };
    // Styled as the menu opens it (its grid fitted to its rows), at the size
    // of a maximised window.
    TFMasterPinjaman list;
    WindowStyle::jendela(&list);
    list.resize(1280, 720);
    list.show();
    app.processEvents();
    if (!noMessage("opening") || !QTest::qWaitFor([&] { return list.countKnown(); }, 120000)) return 1;
    struct Search {
        const char *column, *text, *expr, *order;
    } searches[] = {
        {"nama", "SI", "b.nama", "b.nama, a.norek_pinj"},
        {"nama", "SITI", "b.nama", "b.nama, a.norek_pinj"},
        {"nama", "SITI RAHAYU", "b.nama", "b.nama, a.norek_pinj"},
        {"nama", "AWAN", "b.nama", "b.nama, a.norek_pinj"},
        {"nama", "WAN GUN", "b.nama", "b.nama, a.norek_pinj"},
        {"NOREK", "0123", "right(a.norek_pinj, 5)", "right(a.norek_pinj, 5), a.norek_pinj"},
        {"NOREK", "01234", "right(a.norek_pinj, 5)", "right(a.norek_pinj, 5), a.norek_pinj"},
    };
    std::vector<double> listAll, bareAll;
    int held = 0;   // the most rows the list held after any search
    for (int r = 0; r < 5; ++r) {
        double l = 0, b = 0;
        for (const Search &s : searches) {
            if (list.SortFieldName != QLatin1String(s.column)) {
                list.GridlistTitleButtonClick(QString::fromLatin1(s.column));
                if (!noMessage(s.column) || !QTest::qWaitFor([&] { return list.countKnown(); }, 120000)) return 1;
            }
            double ms = 0, bms = 0;
            qint64 n = 0;
            const QStringList mine = viaList(list, QString::fromLatin1(s.text), &ms);
            if (!noMessage(s.text)) return 1;
            held = qMax(held, list.Qlist->rowsHeld());
            const QStringList theirs = bare(dm.dbVyx(), QString::fromLatin1(s.expr), QString::fromLatin1(s.order),
                                            QString::fromLatin1(s.text), &n, &bms);
            if (list.recordCount() != n || mine != theirs) {
                std::fprintf(stderr, "loan-list: '%s' the list shows %d rows, the bare query %lld%s\n", s.text,
                             list.recordCount(), n, mine != theirs ? " (and another first page)" : "");
                return 1;
            }
            if (r == 0) std::printf("loan-list '%s' in %s: %lld rows, list %.1f ms, bare %.1f ms\n", s.text, s.column, n, ms, bms);
            l += ms;
            b += bms;
        }
        listAll.push_back(l);
        bareAll.push_back(b);
    }
    std::printf("loan-list: every search: list %.1f ms, bare %.1f ms; at most %d rows held of %lld\n", Bench::median(listAll),
                Bench::median(bareAll), held, loans);
    if (held >= loans) {
        std::fprintf(stderr, "loan-list: the list read every loan\n");
        return 1;
    }
    std::printf("loan-list: ratio %.2f (target <= 1.5)\n", Bench::median(listAll) / Bench::median(bareAll));
    TestDb::drop();
    return 0;
}
