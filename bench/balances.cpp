// Balances over a large journal: HitungSaldo for a date and the trial
// balance of a year, each timed against one plain
//   SELECT kode_perk, SUM(debet), SUM(kredit) ... GROUP BY kode_perk
// over the same lines, side by side in one run (median of several rounds).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>
#include "BenchJurnal.h"
#include "ledger/BalanceBuilder.h"
#include "platform/Db.h"
#include "statements/NeracaSaldo.h"
#include "support/TestDb.h"

namespace {

constexpr int kAccounts = 500;
constexpr int kLines = 1000000;
// Odd, so the median is one measured time, the fourth of the seven sorted values.
constexpr int kRounds = 7;
constexpr int kTahun = 2026;

QString kodeSub(int i) {
    // 50 groups of 10 sub-accounts over classes 1 to 5: group "101" holds
    // "10101" ... "10110", the last group "591" holds "59101" ... "59110".
    int grup = i / 10, n = i % 10 + 1;
    int kelas = grup / 10 + 1, g = grup % 10;
    return QStringLiteral("%1%21%3").arg(kelas).arg(g).arg(n, 2, 10, QChar('0'));
}

// Writes the chart once for each year the journal lines fall in. Classes get neraca 0, groups 1
// and sub-accounts 2, the levels by which both checks below pick their rows.
void isiBagan(QSqlDatabase db) {
    // The UPDATE sets the code lengths where the row exists, and the INSERT IGNORE adds the row
    // where it does not; either statement alone would miss one of the two cases.
    Db::exec(db, "UPDATE mkonfigurasi SET PanjangKodePerk = 3, PanjangSubKodePerk = 5 WHERE idKonfigurasi = 1");
    Db::exec(db, "INSERT IGNORE INTO mkonfigurasi (idKonfigurasi, PanjangKodePerk, PanjangSubKodePerk) VALUES (1, 3, 5)");
    for (int tahun : {kTahun - 1, kTahun}) {
        QString sql = "INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, saldo_awal, sub_perk, neraca, dk, saldo,"
                      " ketsub, sub) VALUES ";
        QStringList rows;
        for (int k = 1; k <= 5; ++k)
            rows << QStringLiteral("(%1, '%2', 'KELAS %2', 0, 'False', 0, '%3', 0, '', '')")
                        .arg(tahun).arg(k * 100).arg(k == 1 || k == 5 ? "D" : "K");
        QSet<QString> grup;
        for (int i = 0; i < kAccounts; ++i) {
            QString kode = kodeSub(i);
            QString dk = kode[0] == '1' || kode[0] == '5' ? "D" : "K";
            // A group's row is written when its first sub-account comes up, so each group is
            // inserted once per year.
            if (!grup.contains(kode.left(3))) {
                grup.insert(kode.left(3));
                rows << QStringLiteral("(%1, '%2', 'GRUP %2', 0, 'False', 1, '%3', 0, '', '')").arg(tahun).arg(kode.left(3), dk);
            }
            // Opening balances run from 1000.5 to 1499.5 and differ for each account, so a balance
            // carried over to the wrong account shows in the check.
            rows << QStringLiteral("(%1, '%2', 'AKUN %2', %3.5, 'True', 2, '%4', 0, '', '')")
                        .arg(tahun).arg(kode).arg(1000 + i).arg(dk);
        }
        Db::exec(db, sql + rows.join(','));
    }
}

// A million lines over two years.
void isiJurnal(QSqlDatabase db) {
    const QDate awal(kTahun - 1, 1, 1);
    // daysTo leaves out the last day, so 1 is added: 2025 and 2026 give 730 days, and the loader's
    // offsets 0 to 729 reach 31 December.
    const int hari = int(awal.daysTo(QDate(kTahun, 12, 31))) + 1;
    Bench::isiJurnal(db, {20261221, awal, hari, kLines, kAccounts, kodeSub});
}

// Takes a copy, so sorting leaves the caller's times in the order of the rounds.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Alternates the two sides each round so that both see the same caches;
// after every run of the program its figures are checked (untimed).
std::pair<double, double> banding(const std::function<void()> &program, const std::function<void()> &referensi,
                                  const std::function<void()> &cek) {
    // One untimed pass of each side first, so that the cost of cold caches does not fall on the
    // first timed round.
    program();
    cek();
    referensi();
    std::vector<double> a, b;
    for (int i = 0; i < kRounds; ++i) {
        QElapsedTimer t;
        t.start();
        program();
        a.push_back(t.nsecsElapsed() / 1e6);
        cek();
        // Restarted after the check, which would otherwise be counted in the reference's time.
        t.restart();
        referensi();
        b.push_back(t.nsecsElapsed() / 1e6);
    }
    // Milliseconds, the program first and the reference second; the callers divide them in that
    // order.
    return {median(a), median(b)};
}

void referensi(QSqlDatabase db, const QDate &awal, const QDate &akhir) {
    QSqlQuery q = Db::exec(db,
                           "SELECT kode_perk, SUM(debet), SUM(kredit) FROM tjurnal"
                           " WHERE tanggal BETWEEN ? AND ? GROUP BY kode_perk",
                           {Db::date(awal), Db::date(akhir)});
    // Fetches every row, so reading the result is part of the measured time. An empty result only
    // prints a warning and the run goes on.
    int n = 0;
    while (q.next()) ++n;
    if (n == 0) std::fprintf(stderr, "reference read no rows\n");
}

// The balances HitungSaldo wrote for the sub-accounts, against one
// set-based rebuild: opening balance plus the year's lines up to the date,
// on the account's side. Throws when a figure differs.
void cekSaldo(QSqlDatabase db, const QDate &tanggal) {
    // Counts the balances that differ. The date range stands in the ON clause so that an account
    // without lines keeps its row, with IFNULL making its movement 0. With an opening balance of
    // 1000.5, debits of 300 and credits of 100, a D account must show 1200.5 and a K account
    // 800.5. The null-safe <=> makes a NULL balance count as a difference, where a plain = would
    // pass over it.
    const int salah = Db::scalar(db,
        "SELECT COUNT(*) FROM neracaawal n JOIN (SELECT m.kode_perk, m.saldo_awal + IF(m.dk = 'D', 1, -1)"
        "  * (IFNULL(SUM(j.debet), 0) - IFNULL(SUM(j.kredit), 0)) AS saldo FROM mperkiraan m"
        "  LEFT JOIN tjurnal j ON j.kode_perk = m.kode_perk AND j.tanggal BETWEEN ? AND ?"
        "  WHERE m.tahun = ? AND m.neraca = 2 GROUP BY m.kode_perk, m.saldo_awal, m.dk) r ON r.kode_perk = n.kode_perk"
        " WHERE NOT (n.saldo_hariini <=> r.saldo)",
        {Db::date(QDate(tanggal.year(), 1, 1)), Db::date(tanggal), tanggal.year()}).toInt();
    // The comparison above joins from neracaawal, so a balance that was not written at all would
    // go unnoticed there; this count must come to exactly kAccounts.
    const int ada = Db::scalar(db, "SELECT COUNT(*) FROM neracaawal n JOIN mperkiraan m ON m.kode_perk = n.kode_perk"
                                   " AND m.tahun = ? AND m.neraca = 2", {tanggal.year()}).toInt();
    if (salah != 0 || ada != kAccounts)
        throw std::runtime_error(QStringLiteral("HitungSaldo: %1 of %2 balances differ from the rebuild")
                                     .arg(salah).arg(ada).toStdString());
}

// The trial balance's year-to-date movements of each group of classes 1 to
// 3 (the current-year surplus group aside), against one GROUP BY.
void cekNeracaSaldo(QSqlDatabase db, const NeracaSaldoHasil &h) {
    QHash<QString, QPair<Currency, Currency>> r;
    QSqlQuery q = Db::exec(db, "SELECT LEFT(kode_perk, 3), SUM(debet), SUM(kredit) FROM tjurnal"
                               " WHERE tanggal BETWEEN ? AND ? GROUP BY LEFT(kode_perk, 3)",
                           {Db::date(QDate(h.tanggal.year(), 1, 1)), Db::date(h.tanggal)});
    while (q.next()) r.insert(q.value(0).toString(), {Db::money(q.value(1)), Db::money(q.value(2))});
    int dicek = 0;
    for (const NeracaSaldoBaris &b : h.baris) {
        // Keeps only group rows whose code starts with a digit up to 3; class and sub-account rows
        // have no counterpart in the three-character GROUP BY.
        if (b.neraca != 1 || b.kodePerk.startsWith(QLatin1String("37")) || b.kodePerk[0] > QLatin1Char('3')) continue;
        // A group without lines is missing from the hash and yields two zero amounts, which match
        // a row whose optional amounts are empty.
        const auto want = r.value(b.kodePerk);
        if (b.debetM3.value_or(Currency()) != want.first || b.kreditM3.value_or(Currency()) != want.second)
            throw std::runtime_error(("trial balance: group " + b.kodePerk + " differs from the GROUP BY").toStdString());
        ++dicek;
    }
    // Without this, a result with no group rows would pass, because the loop would have compared
    // nothing.
    if (dicek == 0) throw std::runtime_error("trial balance: no group row to check");
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    try {
        TestDb::settings();
        QSqlDatabase db = TestDb::connection("bench");
        QElapsedTimer t;
        t.start();
        isiBagan(db);
        isiJurnal(db);
        std::printf("balances: %d journal lines over %d sub-accounts and two years loaded in %.1f s\n", kLines,
                    kAccounts, t.elapsed() / 1000.0);

        const QDate tanggal(kTahun, 9, 30);
        BalanceBuilder b(db);
        // The reference reads from 1 January to the same date as the program, the range from which
        // cekSaldo rebuilds the balances.
        auto [p1, r1] = banding([&] { b.HitungSaldo(tanggal); },
                                [&] { referensi(db, QDate(kTahun, 1, 1), tanggal); },
                                [&] { cekSaldo(db, tanggal); });
        std::printf("balances: HitungSaldo %s %.1f ms, reference %.1f ms\n",
                    qPrintable(tanggal.toString(Qt::ISODate)), p1, r1);

        const QDate akhir(kTahun, 12, 31);
        // Declared outside the lambdas because the timed call fills it and the untimed check reads
        // it afterwards.
        NeracaSaldoHasil hasil;
        auto [p2, r2] = banding([&] { hasil = NeracaSaldo::hitung(db, akhir); },
                                [&] { referensi(db, QDate(kTahun, 1, 1), akhir); },
                                [&] { cekNeracaSaldo(db, hasil); });
        std::printf("balances: trial balance %d %.1f ms, reference %.1f ms; every run's figures equal the"
                    " set-based rebuild\n", kTahun, p2, r2);
        // The ratio is only printed; missing the target does not change the exit code. 30 ms
        // against 20 ms gives 1.50.
        std::printf("balances-hitungsaldo: ratio %.2f (target <= 2)\n", p1 / r1);
        std::printf("balances-neracasaldo: ratio %.2f (target <= 2)\n", p2 / r2);
    } catch (const DbError &e) {
        std::fprintf(stderr, "balances: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception &e) {
        // The two checks throw std::runtime_error, so a wrong figure ends here with exit code 1
        // and no ratio is printed.
        std::fprintf(stderr, "balances: %s\n", e.what());
        return 1;
    }
    return 0;
}
