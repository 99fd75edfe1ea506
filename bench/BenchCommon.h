#pragma once
// Pieces the benchmarks share: the median, the client's peak memory, the
// size asked for (everyday by default; the large cooperative's with
// "--large" or KOPERASI_BENCH_LARGE=1), and a number series for generating
// data on the server in one statement.
#include <sys/resource.h>
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstring>
#include <vector>

namespace Bench {

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Peak resident memory of this process so far, in megabytes.
inline double peakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

// A serial as five digits, "00042".
inline QString lima(int i) { return QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')); }

inline bool large(int argc, char **argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--large") == 0) return true;
    return qEnvironmentVariableIntValue("KOPERASI_BENCH_LARGE") != 0;
}

// "SELECT n FROM ..." giving n = 1 .. count (count < 10,000,000), made by
// joining digit tables, for INSERT ... SELECT on the server.
inline QString series(qint64 count) {
    const QString digit = QStringLiteral("(SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL"
                                         " SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL"
                                         " SELECT 8 UNION ALL SELECT 9)");
    QStringList terms, from;
    qint64 p = 1;
    int i = 0;
    for (; p < count; p *= 10, ++i) {
        terms << QStringLiteral("%1 * d%2.d").arg(p).arg(i);
        from << digit + QStringLiteral(" d%1").arg(i);
    }
    if (terms.isEmpty()) {
        terms << QStringLiteral("0");
        from << QStringLiteral("(SELECT 0) d0");
    }
    return QStringLiteral("SELECT n FROM (SELECT 1 + ") + terms.join(QStringLiteral(" + ")) + QStringLiteral(" AS n FROM ") +
           from.join(QStringLiteral(", ")) + QStringLiteral(") s WHERE n <= %1").arg(count);
}

}  // namespace Bench
