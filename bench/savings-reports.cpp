// The monthly savings report and the balances report over 100,000 accounts
// and 2,000,000 movements, built through the code their windows call, each
// timed against one bare set-based SELECT of the same figures, side by side
// in one run (median of several rounds); the rows of both sides must agree.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>
#include "platform/Db.h"
#include "platform/report/Format.h"
#include "savings/LaporanTabungan.h"
#include "support/TestDb.h"

namespace {

// Must stay a multiple of the batch size in isi, which fills whole batches, and at most 100,000,
// because the numbers are padded to five digits.
constexpr int kAccounts = 100000;
constexpr int kPerAccount = 20;   // 2,000,000 movements
constexpr int kRounds = 5;

// Zero-padded, so that text order equals number order: 7 gives 0101.00007. The BETWEEN and ORDER
// BY on account numbers below rely on this.
QString norek(int i) { return QStringLiteral("0101.%1").arg(i, 5, 10, QChar('0')); }
QString uang(qint64 units) { return QString::number(units); }

// Loads everything in one transaction, in 50 batches of 2,000 accounts and 40,000 movements. The
// batches bound the size of each INSERT, which the server limits through max_allowed_packet.
void isi(QSqlDatabase db) {
    Db::exec(db, "SET unique_checks = 0");
    Db::Transaction t(db);
    QRandomGenerator rng(20261226);
    const int per = 2000;
    for (int base = 0; base < kAccounts; base += per) {
        QStringList ang, rek, mut;
        for (int i = base; i < base + per; ++i) {
            const QString id = QStringLiteral("%1").arg(i, 5, 10, QChar('0'));
            ang << QStringLiteral("('%1','ANGGOTA %1','ALAMAT')").arg(id);
            qint64 saldo = rng.bounded(0, 500) * 1000;
            rek << QStringLiteral("('%1','01','%2','2025-12-01',%3,0,'0')").arg(norek(i), id, uang(saldo));
            // Movement days through 2026 in order, some on the same day.
            std::vector<int> hari(kPerAccount);
            // Sorting the days makes det_id rise with the date. The reference queries need that,
            // because they take the highest DET_ID as the latest movement.
            for (int &h : hari) h = int(rng.bounded(365));
            std::sort(hari.begin(), hari.end());
            for (int k = 0; k < kPerAccount; ++k) {
                const bool tarik = rng.bounded(3) == 0;
                const qint64 jml = rng.bounded(1, 200) * 500;
                saldo += tarik ? -jml : jml;
                const QDate d = QDate(2026, 1, 1).addDays(hari[k]);
                // The hour wraps after ten movements: k = 9 falls at 17:00, k = 10 at 08:00.
                // Within one day only det_id gives the order.
                mut << QStringLiteral("('%1',%2,'%3 %4:00:00','N',%5,%6,%7,'%8')")
                           .arg(norek(i)).arg(k + 1).arg(d.toString(Qt::ISODate)).arg(8 + k % 10, 2, 10, QChar('0'))
                           .arg(tarik ? "0" : uang(jml), tarik ? uang(jml) : "0", uang(saldo), tarik ? "02" : "01");
            }
        }
        Db::exec(db, "INSERT INTO tm_anggota (anggota_id, nama, alamat) VALUES " + ang.join(','));
        Db::exec(db, "INSERT INTO ts_simp_m (norek_simp, PRODUK_ID, ANGGOTA_ID, TGL_BUKA, SALDO_AWAL, SALDO_AKHIR,"
                     " STATUS_TUTUP) VALUES " + rek.join(','));
        Db::exec(db, "INSERT INTO ts_simp_d (NOREK_SIMP, DET_ID, TGL_TRANS, NO_NOTA, SETOR, TARIK, SALDO, SANDI_TRANS_ID)"
                     " VALUES " + mut.join(','));
    }
    t.commit();
    Db::exec(db, "SET unique_checks = 1");
    // Refreshes the index statistics after the bulk load, so that the optimizer plans with current
    // figures. ANALYZE commits implicitly, so it has to come after t.commit().
    Db::exec(db, "ANALYZE TABLE ts_simp_m, ts_simp_d, tm_anggota");
}

// Sorts a copy, so the caller's order is kept. With five rounds the result is element 2 of the
// sorted values; the vector must not be empty.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs each side once untimed to warm the caches, then times them in turn, so that a slow spell of
// the machine tends to hit both. Returns median milliseconds, program first. The rows each lambda
// stores are those of its last run.
std::pair<double, double> banding(const std::function<void()> &program, const std::function<void()> &referensi) {
    program();
    referensi();
    std::vector<double> a, b;
    for (int i = 0; i < kRounds; ++i) {
        QElapsedTimer t;
        t.start();
        program();
        a.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        referensi();
        b.push_back(t.nsecsElapsed() / 1e6);
    }
    return {median(a), median(b)};
}

// Rows as "account|amount|amount|..." for the comparison of both sides.
QStringList teks(const rpt::RowSource &rows, const QStringList &cols) {
    QStringList out;
    out.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList v{rows.value(r, cols[0]).toString()};
        // A cell that holds no number counts as zero. Going through Currency gives equal amounts
        // the same text, so both sides compare as strings.
        for (int c = 1; c < cols.size(); ++c) v << rpt::toNumber(rows.value(r, cols[c])).value_or(Currency()).toSql();
        out << v.join('|');
    }
    return out;
}

QStringList teks(QSqlQuery &q, int n) {
    QStringList out;
    while (q.next()) {
        QStringList v{q.value(0).toString()};
        for (int c = 1; c < n; ++c) v << Db::money(q.value(c)).toSql();
        out << v.join('|');
    }
    return out;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    try {
        TestDb::settings();
        QSqlDatabase db = TestDb::connection("bench");
        QElapsedTimer t;
        t.start();
        isi(db);
        std::printf("savings-reports: %d accounts and %d movements loaded in %.1f s\n", kAccounts,
                    kAccounts * kPerAccount, t.elapsed() / 1000.0);

        // akhir is the first day after the month: with TGL_TRANS < akhir a movement at 17:00 on 30
        // September still counts.
        const QDate bulan(2026, 9, 1), akhir(2026, 10, 1);
        const QString r1 = norek(0), r2 = norek(kAccounts - 1);
        QStringList program, referensi;
        auto [p1, q1] = banding(
            [&] {
                program = teks(*LaporanTabungan::mutasiBulanan(db, bulan, r1, r2),
                               {"norek_simp", "saldo_awal", "debet", "kredit", "saldo_akhir"});
            },
            [&] {
                // l finds the last movement before the month and o its balance; an account without
                // one falls back to SALDO_AWAL. x sums the month. An opening of 100,000 with
                // 50,000 in and 20,000 out closes at 130,000. HAVING drops accounts with a zero
                // opening and no movement; its helper gerak is the sixth column, which teks leaves
                // out with n = 5.
                QSqlQuery q = Db::exec(
                    db,
                    "SELECT m.norek_simp, COALESCE(o.SALDO, m.SALDO_AWAL) AS sa, COALESCE(x.debet, 0),"
                    " COALESCE(x.kredit, 0), COALESCE(o.SALDO, m.SALDO_AWAL) + COALESCE(x.kredit, 0) - COALESCE(x.debet, 0),"
                    " x.NOREK_SIMP IS NOT NULL AS gerak"
                    " FROM ts_simp_m m JOIN tm_anggota a ON a.anggota_id = m.ANGGOTA_ID"
                    " LEFT JOIN (SELECT NOREK_SIMP, MAX(DET_ID) AS det FROM ts_simp_d WHERE TGL_TRANS < ?"
                    " GROUP BY NOREK_SIMP) l ON l.NOREK_SIMP = m.norek_simp"
                    " LEFT JOIN ts_simp_d o ON o.NOREK_SIMP = l.NOREK_SIMP AND o.DET_ID = l.det"
                    " LEFT JOIN (SELECT NOREK_SIMP, SUM(TARIK) AS debet, SUM(SETOR) AS kredit FROM ts_simp_d"
                    " WHERE TGL_TRANS >= ? AND TGL_TRANS < ? GROUP BY NOREK_SIMP) x ON x.NOREK_SIMP = m.norek_simp"
                    " WHERE m.norek_simp BETWEEN ? AND ?"
                    " HAVING sa <> 0 OR gerak ORDER BY m.norek_simp",
                    {bulan, bulan, akhir, r1, r2});
                referensi = teks(q, 5);
            });
        // Two empty lists would be equal, so an empty report counts as a failure too.
        if (program != referensi || program.isEmpty()) {
            std::fprintf(stderr, "savings-reports: the monthly rows differ (%lld against %lld)\n",
                         qlonglong(program.size()), qlonglong(referensi.size()));
            return 1;
        }
        std::printf("savings-reports: monthly report %lld rows, program %.1f ms, reference %.1f ms\n",
                    qlonglong(program.size()), p1, q1);

        const QDate d(2026, 9, 30);
        auto [p2, q2] = banding(
            [&] { program = teks(*LaporanTabungan::saldo(db, d), {"norek_simp", "saldo1", "saldo2", "selisih"}); },
            [&] {
                // The movements of each account are numbered in date order
                // here, so the last row of a day is the highest det_id.
                QSqlQuery q = Db::exec(
                    db,
                    "SELECT m.norek_simp, COALESCE(o1.SALDO, m.SALDO_AWAL) AS s1, COALESCE(o2.SALDO, m.SALDO_AWAL) AS s2,"
                    " COALESCE(o2.SALDO, m.SALDO_AWAL) - COALESCE(o1.SALDO, m.SALDO_AWAL)"
                    " FROM ts_simp_m m JOIN tm_anggota a ON a.anggota_id = m.ANGGOTA_ID"
                    " LEFT JOIN (SELECT NOREK_SIMP, MAX(CASE WHEN TGL_TRANS < ? THEN DET_ID END) AS d1, MAX(DET_ID) AS d2"
                    " FROM ts_simp_d WHERE TGL_TRANS < ? GROUP BY NOREK_SIMP) l ON l.NOREK_SIMP = m.norek_simp"
                    " LEFT JOIN ts_simp_d o1 ON o1.NOREK_SIMP = l.NOREK_SIMP AND o1.DET_ID = l.d1"
                    " LEFT JOIN ts_simp_d o2 ON o2.NOREK_SIMP = l.NOREK_SIMP AND o2.DET_ID = l.d2"
                    " HAVING s2 <> 0 ORDER BY m.norek_simp",
                    {d, d.addDays(1)});
                referensi = teks(q, 4);
            });
        if (program != referensi || program.isEmpty()) {
            std::fprintf(stderr, "savings-reports: the balance rows differ (%lld against %lld)\n",
                         qlonglong(program.size()), qlonglong(referensi.size()));
            return 1;
        }
        std::printf("savings-reports: balances report %lld rows, program %.1f ms, reference %.1f ms\n",
                    qlonglong(program.size()), p2, q2);
        // Above 1 the program is the slower side. The target is only printed; missing it does not
        // change the exit status.
        std::printf("savings-reports-bulanan: ratio %.2f (target <= 2)\n", p1 / q1);
        std::printf("savings-reports-saldo: ratio %.2f (target <= 2)\n", p2 / q2);
    } catch (const DbError &e) {
        std::fprintf(stderr, "savings-reports: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "savings-reports: %s\n", e.what());
        return 1;
    }
    return 0;
}
