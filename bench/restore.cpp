// The restore of a plain backup of 1,000,000 journal lines and 100,000
// members through Dump::restore (copy, check, replay into a scratch
// database, the RENAME TABLE swap, routines) against the bare stock mariadb
// client replaying the same file into the database. After each both must
// leave the same table checksums as before the backup.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include "DumpBench.h"
#include "platform/Dump.h"
#include "support/TestDb.h"

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    try {
        TestDb::settings();
        QSqlDatabase db = TestDb::connection("bench");
        QElapsedTimer t;
        t.start();
        DumpBench::fill(db);
        std::printf("restore: %d journal lines and %d members loaded in %.1f s\n", DumpBench::kLines,
                    DumpBench::kMembers, t.elapsed() / 1000.0);
        const QString before = DumpBench::checksums(db);
        QTemporaryDir dir;
        const QString file = dir.filePath("backup.sql");
        Dump::backup(db, file, false);
        std::vector<double> p, r;
        for (int i = 0; i < DumpBench::kRounds; ++i) {
            Db::exec(db, "DELETE FROM tm_anggota WHERE anggota_id < '0001000'");
            t.restart();
            Dump::restore(db, file);
            p.push_back(t.nsecsElapsed() / 1e6);
            if (DumpBench::checksums(db) != before) throw DbError("the restore did not bring the database back");
            Db::exec(db, "DELETE FROM tm_anggota WHERE anggota_id < '0001000'");
            t.restart();
            DumpBench::stock(db, "mariadb", {TestDb::name()}, file, {});
            r.push_back(t.nsecsElapsed() / 1e6);
            if (DumpBench::checksums(db) != before) throw DbError("the reference did not bring the database back");
        }
        const double mp = DumpBench::median(p), mr = DumpBench::median(r);
        std::printf("restore: Dump::restore %.0f ms, mariadb client %.0f ms\n", mp, mr);
        std::printf("restore: ratio %.2f (target <= 1.3)\n", mp / mr);
    } catch (const DbError &e) {
        std::fprintf(stderr, "restore: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const Dump::Error &e) {
        std::fprintf(stderr, "restore: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
