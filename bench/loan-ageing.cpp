// Ageing and collectability over a large loan book: 100,000 open loans with
// 24-month schedules in varied states (paid on time, paid late, unpaid).
// "Display" of each report through the rules the windows call, against one
// set-based  SELECT norek_pinj, SUM(CASE ...) ... GROUP BY norek_pinj  over
// the same rows through the Qt driver, side by side (median of rounds).
// After every round the two sides' figures are compared loan by loan
// (untimed): the ageing's four bands, the collectability's five classes.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include "loans/AnalisaPinjaman.h"
#include "platform/Db.h"
#include "support/TestDb.h"

namespace {

// Must be a multiple of the insert batch of 1000, as the batches are filled without checking the
// end. With 24 rows each, the schedules come to 2,400,000 rows.
constexpr int kLoans = 100000;
// The loan insert writes this term, and a plafond of 24 times 100,000, as literals; a change here
// has to be made there too.
constexpr int kTerm = 24;
// Odd, so that the median is a time really measured.
constexpr int kRounds = 5;
const QDate kP1(2026, 6, 1), kP2(2026, 6, 30);

// Member numbers of five characters (the loan table's width), base 36.
QString anggota(int i) { return QString::number(i, 36).toUpper().rightJustified(5, QChar('0')); }

void isi(QSqlDatabase db) {
    // A fixed seed makes the generator give the same sequence of draws on each run, so results can
    // be compared between runs.
    QRandomGenerator rng(20260601);
    // Spares the bulk load the uniqueness checks on secondary indexes, so the generated keys must
    // be free of duplicates. Switched on again after the commit.
    Db::exec(db, "SET unique_checks = 0");
    // One transaction around all the inserts, so there is one commit instead of one per statement.
    Db::Transaction t(db);
    const int perInsert = 1000;
    for (int a = 0; a < kLoans; a += perInsert) {
        QStringList m, g;
        // Each batch writes its members before the loans that refer to them.
        for (int i = a; i < a + perInsert; ++i)
            g << QStringLiteral("('%1', 'ANGGOTA %1', 'ALAMAT %1', '2020-01-01')").arg(anggota(i));
        Db::exec(db, "INSERT INTO tm_anggota (anggota_id, nama, alamat, tgl_buka) VALUES " + g.join(','));
        for (int i = a; i < a + perInsert; ++i) {
            // Opening dates run from 2024-01-01 to 2026-06-18, 899 days later, so every loan is
            // opened before the reporting period ends.
            const QDate buka = QDate(2024, 1, 1).addDays(rng.bounded(900));
            // The loan number is the index padded to ten digits, 42 giving 0000000042. Every loan
            // is stored as not settled, even one whose whole schedule turns out paid below.
            m << QStringLiteral("('%1', '0301', '%2', 'PK%2', '%3', 24, 2400000, 2400000, '0', 'AO%4')")
                     .arg(QStringLiteral("%1").arg(i, 10, 10, QChar('0')))
                     .arg(anggota(i))
                     .arg(buka.toString(Qt::ISODate))
                     .arg(rng.bounded(5));
        }
        Db::exec(db, "INSERT INTO tp_pinj_m (NOREK_PINJ, PRODUK_ID, ANGGOTA_ID, NO_PK, TGL_BUKA, JW, PLAFON,"
                     " BAKI_DEBET, STATUS_LUNAS, AO) VALUES " + m.join(','));
    }
    // The schedules: a loan pays its first k rows, some of them late.
    QSqlQuery q = Db::exec(db, "SELECT NOREK_PINJ, TGL_BUKA FROM tp_pinj_m");
    QStringList rows;
    auto flush = [&] {
        // The last call may find nothing left, and an INSERT without rows is not valid SQL.
        if (rows.isEmpty()) return;
        Db::exec(db, "INSERT INTO tp_pinj_d (DET_ID, NOREK_PINJ, NOMOR, TGL_ANGS, TGL_TRANS, POKOK, BUNGA,"
                     " TOTAL_ANGS, STATUS_ANGS) VALUES " + rows.join(','));
        rows.clear();
    };
    while (q.next()) {
        const QString n = q.value(0).toString();
        const QDate buka = q.value(1).toDate();
        // From 0 to 24 rows paid, both ends included. A loan with none paid is missing from the
        // collectability reference, and one with all paid from the ageing reference; periksa
        // expects zeros for those.
        const int paid = rng.bounded(kTerm + 1);
        for (int k = 1; k <= kTerm; ++k) {
            // Counted from the opening date each time, so a month-end does not drift: a loan of 31
            // January 2024 falls due on 29 February and then on 31 March.
            const QDate due = buka.addMonths(k);
            const bool isPaid = k <= paid;
            // About one row in three may be paid up to 399 days after its due date, the others
            // within 19 days. The long delays reach past twelve months, so the last collectability
            // class can be filled too.
            const QDate tgl = due.addDays(rng.bounded(3) == 0 ? rng.bounded(400) : rng.bounded(20));
            // The row number serves as both DET_ID and NOMOR. Principal stays at 100,000 while
            // interest falls by 100 a month: row 1 has 19,900 and a total of 119,900, row 24 has
            // 17,600 and 117,600.
            rows << QStringLiteral("(%1, '%2', %1, '%3', %4, 100000, %5, %6, %7)")
                        .arg(k)
                        .arg(n, due.toString(Qt::ISODate),
                             isPaid ? QStringLiteral("'") + tgl.toString(Qt::ISODate) + QStringLiteral("'")
                                    : QStringLiteral("NULL"))
                        .arg(20000 - k * 100)
                        .arg(120000 - k * 100)
                        .arg(isPaid ? 1 : 0);
        }
        // Tested once per loan, so a schedule is never split; a batch goes out at 209 loans, or
        // 5016 rows.
        if (rows.size() >= 5000) flush();
    }
    flush();
    t.commit();
    Db::exec(db, "SET unique_checks = 1");
    // Refreshes the table statistics after the load, so that the optimizer plans both sides'
    // queries from the real row counts.
    Db::exec(db, "ANALYZE TABLE tp_pinj_m, tp_pinj_d");
}

// Sorts its own copy, leaving the caller's list in order. The list must not be empty; of five
// times it returns the third.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each round runs both sides, then checks (untimed) that they agree.
std::pair<double, double> banding(const std::function<void()> &program, const std::function<void()> &referensi,
                                  const std::function<void()> &periksa) {
    // An unmeasured first run of each side fills the caches, and its check stops a wrong result
    // before any time is taken.
    program();
    referensi();
    periksa();
    std::vector<double> a, b;
    for (int i = 0; i < kRounds; ++i) {
        QElapsedTimer t;
        t.start();
        program();
        a.push_back(t.nsecsElapsed() / 1e6);
        // Restarted after the first time is stored, so neither side is charged for the other or
        // for the check.
        t.restart();
        referensi();
        b.push_back(t.nsecsElapsed() / 1e6);
        periksa();
    }
    return {median(a), median(b)};
}

// One loan's figures as each side gives them, to be compared after a run.
template <std::size_t N>
using Hasil = std::vector<std::pair<QString, std::array<Currency, N>>>;

// The bare reference of the ageing: the four bands, principal and interest
// together, per loan with an unpaid row.
Hasil<4> umurReferensi(QSqlDatabase db) {
    // The band limits come from BandUmur, so this query holds only the summing and no date rules
    // of its own.
    const BandUmur u = BandUmur::dari(kP1, kP2);
    auto d = [](const QDate &x) { return x.toString(Qt::ISODate); };
    // Upper limits are written as "before the next day", so a due date with a time of day still
    // counts on the last day: a limit of 30 June becomes < 2026-07-01. The bands are listed from
    // the oldest to the newest, and only unpaid rows count.
    QSqlQuery q = Db::exec(
        db,
        QStringLiteral("SELECT d.NOREK_PINJ,"
                       " SUM(CASE WHEN d.TGL_ANGS < '%1' THEN d.POKOK + d.BUNGA ELSE 0 END),"
                       " SUM(CASE WHEN d.TGL_ANGS >= '%2' AND d.TGL_ANGS < '%3' THEN d.POKOK + d.BUNGA ELSE 0 END),"
                       " SUM(CASE WHEN d.TGL_ANGS >= '%4' AND d.TGL_ANGS < '%5' THEN d.POKOK + d.BUNGA ELSE 0 END),"
                       " SUM(CASE WHEN d.TGL_ANGS >= '%6' AND d.TGL_ANGS < '%7' THEN d.POKOK + d.BUNGA ELSE 0 END)"
                       " FROM tp_pinj_d d WHERE d.STATUS_ANGS = 0 GROUP BY d.NOREK_PINJ")
            .arg(d(u.sebelum4), d(u.dari3), d(u.sampai3.addDays(1)), d(u.dari2), d(u.sampai2.addDays(1)), d(u.dari1),
                 d(u.sampai1.addDays(1))));
    Hasil<4> h;
    while (q.next()) {
        std::array<Currency, 4> v;
        // Column 0 is the loan number, so the bands start at column 1.
        for (int i = 0; i < 4; ++i) v[i] = Db::money(q.value(1 + i));
        h.emplace_back(q.value(0).toString(), v);
    }
    return h;
}

// The bare reference of the collectability: per loan with a paid row, the
// rows of each of the five classes, each amount the count times plafon / jw
// (100.000 for every loan here).
Hasil<5> kolekReferensi(QSqlDatabase db, const QDate &tanggal) {
    auto batas = [](int n) { return QStringLiteral("DATE(DATE_ADD(d.TGL_ANGS, INTERVAL %1 MONTH))").arg(n); };
    const QString t = QStringLiteral("DATE(d.TGL_TRANS)");
    // Each class ends a number of whole months after the due date: 1, 3, 6 and 12, with the last
    // one open. A payment exactly on a limit stays in the earlier class. A row due on 15 January
    // and paid on 20 March is past 15 February but not past 15 April, so it counts in the second
    // class. Payments after the given date are left out.
    const QString sql =
        QStringLiteral("SELECT d.NOREK_PINJ,"
                       " SUM(CASE WHEN %1 <= %2 THEN 1 ELSE 0 END),"
                       " SUM(CASE WHEN %1 > %2 AND %1 <= %3 THEN 1 ELSE 0 END),"
                       " SUM(CASE WHEN %1 > %3 AND %1 <= %4 THEN 1 ELSE 0 END),"
                       " SUM(CASE WHEN %1 > %4 AND %1 <= %5 THEN 1 ELSE 0 END),"
                       " SUM(CASE WHEN %1 > %5 THEN 1 ELSE 0 END)"
                       " FROM tp_pinj_d d WHERE d.STATUS_ANGS = 1 AND d.TGL_TRANS IS NOT NULL AND %1 <= ?"
                       " GROUP BY d.NOREK_PINJ")
            .arg(t, batas(1), batas(3), batas(6), batas(12));
    QSqlQuery q = Db::exec(db, sql, {Db::date(tanggal)});
    Hasil<5> h;
    while (q.next()) {
        std::array<Currency, 5> v;
        // Three rows in a class give 300,000.
        for (int i = 0; i < 5; ++i) v[i] = Currency::fromUnits(100000).mulDiv(q.value(1 + i).toLongLong(), 1);
        h.emplace_back(q.value(0).toString(), v);
    }
    return h;
}

// The program's figures per loan must be the reference's (a loan the
// reference does not list has only zeros), and every open loan listed.
template <std::size_t N>
void periksa(const char *apa, const Hasil<N> &program, const Hasil<N> &referensi) {
    if (program.size() != kLoans)
        throw std::runtime_error(std::string(apa) + ": the program lists " + std::to_string(program.size()) + " loans");
    QHash<QString, int> ref;
    for (int i = 0; i < int(referensi.size()); ++i) ref.insert(referensi[i].first, i);
    // Counts the program's loans that were found in the reference. If it stays below the
    // reference's size, the reference holds a loan the program left out, which the loop over the
    // program's list alone would not notice.
    int dipakai = 0;
    for (const auto &[norek, v] : program) {
        const auto it = ref.constFind(norek);
        // Starts as zeros, which are the expected figures when the loan is not in the reference.
        std::array<Currency, N> r{};
        if (it != ref.cend()) {
            r = referensi[*it].second;
            ++dipakai;
        }
        if (v != r) throw std::runtime_error(std::string(apa) + " of " + norek.toStdString() + " differs from the reference");
    }
    if (dipakai != int(referensi.size()))
        throw std::runtime_error(std::string(apa) + ": the reference has loans the program does not list");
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
        std::printf("loan-ageing: %d loans with %d-month schedules loaded in %.1f s\n", kLoans, kTerm,
                    t.elapsed() / 1000.0);
        AnalisaPinjaman a(db);

        QList<BarisAnalisa> umur;
        Hasil<4> umurRef;
        // Both sides store into variables outside the lambdas, so the check sees the results of
        // the run just timed.
        auto [p1, r1] = banding([&] { umur = a.umurPiutang(kP1, kP2, {}); }, [&] { umurRef = umurReferensi(db); },
                                [&] {
                                    // The order must follow the reference's columns, oldest band
                                    // first, whatever the fields are called: the SaldoAwal pair is
                                    // held against rows before sebelum4, the PosisiHutang pair
                                    // against the third band, Pembayaran against the second and
                                    // SOPOKOK with SOBUNGA against the first. KodeCust is matched
                                    // with the loan number.
                                    Hasil<4> h;
                                    for (const BarisAnalisa &b : umur)
                                        h.emplace_back(b.KodeCust, std::array<Currency, 4>{
                                                                       b.SaldoAwal + b.SaldoAwalBunga,
                                                                       b.PosisiHutang + b.PinjamanBunga,
                                                                       b.Pembayaran + b.PembayaranBunga,
                                                                       b.SOPOKOK + b.SOBUNGA});
                                    periksa("ageing", h, umurRef);
                                });
        std::printf("loan-ageing: ageing %.1f ms, reference %.1f ms\n", p1, r1);

        const QDate tanggal(2026, 6, 30);
        QList<AnalisaPinjaman::Kolektabilitas> kolek;
        Hasil<5> kolekRef;
        auto [p2, r2] = banding([&] { kolek = a.kolektabilitas(tanggal, {}); },
                                [&] { kolekRef = kolekReferensi(db, tanggal); },
                                [&] {
                                    // Again in the order of the reference's classes, from paid
                                    // within one month to paid after more than twelve.
                                    Hasil<5> h;
                                    for (const auto &k : kolek)
                                        h.emplace_back(k.NOREK_PINJ, std::array<Currency, 5>{k.LANCAR, k.DLMPERHATIAN,
                                                                                             k.KRGLANCAR, k.DIRAGUKAN,
                                                                                             k.MACET});
                                    periksa("collectability", h, kolekRef);
                                });
        std::printf("loan-ageing: collectability %.1f ms, reference %.1f ms\n", p2, r2);
        // Program over reference, so 300 ms against 200 ms prints 1.50. A ratio above the target
        // is only printed and does not fail the run.
        std::printf("loan-ageing-umur: ratio %.2f (target <= 2)\n", p1 / r1);
        std::printf("loan-ageing-kolektabilitas: ratio %.2f (target <= 2)\n", p2 / r2);
    } catch (const DbError &e) {
        std::fprintf(stderr, "loan-ageing: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception &e) {
        // A difference found by periksa also ends here, with exit code 1 and no ratios printed.
        std::fprintf(stderr, "loan-ageing: %s\n", e.what());
        return 1;
    }
    return 0;
}
