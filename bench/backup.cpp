// The backup of a database of 1,000,000 journal lines and 100,000 members
// through Dump::backup (as TFBackUP calls it, plain and compressed) against
// the bare stock mariadb-dump --single-transaction writing the same
// database to a file. After each round both files must hold the same rows.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include "DumpBench.h"
#include "platform/Dump.h"
#include "support/TestDb.h"

namespace {
// The rows of a plain dump: the number of row groups of each INSERT.
qint64 rows(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw DbError("cannot read " + path);
    qint64 n = 0;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine(64 << 20);
        if (line.startsWith("INSERT INTO")) n += line.count("),(") + 1;
    }
    return n;
}
}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    try {
        TestDb::settings();
        QSqlDatabase db = TestDb::connection("bench");
        QElapsedTimer t;
        t.start();
        DumpBench::fill(db);
        std::printf("backup: %d journal lines and %d members loaded in %.1f s\n", DumpBench::kLines,
                    DumpBench::kMembers, t.elapsed() / 1000.0);
        QTemporaryDir dir;
        const QString ours = dir.filePath("ours.sql"), oursZ = dir.filePath("ours-z.sql"), ref = dir.filePath("ref.sql");
        std::vector<double> p, z, r;
        for (int i = 0; i < DumpBench::kRounds; ++i) {
            t.restart();
            Dump::backup(db, ours, false);
            p.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            Dump::backup(db, oursZ, true);
            z.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            DumpBench::stock(db, "mariadb-dump", {"--single-transaction", TestDb::name()}, {}, ref);
            r.push_back(t.nsecsElapsed() / 1e6);
            if (rows(ours) != rows(ref)) throw DbError("the backup and the reference hold different rows");
        }
        const double mp = DumpBench::median(p), mz = DumpBench::median(z), mr = DumpBench::median(r);
        std::printf("backup: plain %.0f ms (%lld bytes), compressed %.0f ms (%lld bytes), mariadb-dump %.0f ms\n", mp,
                    QFile(ours).size(), mz, QFile(oursZ).size(), mr);
        std::printf("backup: compressed ratio %.2f (no target)\n", mz / mr);
        std::printf("backup: ratio %.2f (target <= 1.2)\n", mp / mr);
    } catch (const DbError &e) {
        std::fprintf(stderr, "backup: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const Dump::Error &e) {
        std::fprintf(stderr, "backup: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
