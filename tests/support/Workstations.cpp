/*
 * Runs test work on parallel threads, each with a connection opened, used and removed on that same
 * thread, because Qt ties a connection to the thread that made it. untilLocked() lets one station
 * wait for another's row lock by polling from a separate session.
 */
#include "support/Workstations.h"
#include <QThread>
#include <vector>
#include "support/TestDb.h"

namespace Workstations {

void atOnce(int count, const std::function<void(int, QSqlDatabase)> &work) {
    // Creates the database here, before any thread can race to do it.
    TestDb::settings();
    std::vector<QThread *> threads;
    for (int i = 0; i < count; ++i) {
        threads.push_back(QThread::create([i, &work] {
            const QString name = QStringLiteral("ws%1").arg(i);
            {
                QSqlDatabase db = TestDb::connection(name);
                work(i, db);
                db.close();
            }
            // The block above has destroyed the handle by now; Qt warns when a connection is
            // removed while still in use.
            QSqlDatabase::removeDatabase(name);
        }));
    }
    for (QThread *t : threads) t->start();
    for (QThread *t : threads) {
        t->wait();
        delete t;
    }
}

void bersamaan(const std::function<void(int, QSqlDatabase)> &work) { atOnce(2, work); }

qlonglong sessionId(QSqlDatabase db) { return Db::scalar(db, QStringLiteral("SELECT CONNECTION_ID()")).toLongLong(); }

void untilLocked(const QString &lockingSelect, const QVariantList &params, const std::function<bool()> &stop) {
    const QString name = QStringLiteral("watch_%1").arg(quintptr(QThread::currentThreadId()));
    {
        QSqlDatabase w = TestDb::connection(name);
        while (!stop()) {
            try {
                // NOWAIT makes the server report a held lock at once instead of waiting for it.
                Db::exec(w, lockingSelect + QStringLiteral(" NOWAIT"), params);
            } catch (const DbError &e) {
                if (Db::isLockConflict(e)) break;
                throw;
            }
            QThread::msleep(1);
        }
        w.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace Workstations
