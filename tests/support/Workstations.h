#pragma once
// Several workstations at once: each job runs on a thread of its own with a
// connection of its own to the test database (opened before the job starts,
// closed and removed after it), and atOnce() returns when all are done.
#include <QSqlDatabase>
#include <functional>
#include <vector>

namespace Workstations {
// job(i, connection) for i = 0 .. count - 1.
void atOnce(int count, const std::function<void(int, QSqlDatabase)> &job);
// The server's id of a connection's session (for KILL from another one).
qlonglong sessionId(QSqlDatabase db);
// Waits until another session holds a lock on the rows of the locking read
// lockingSelect ("SELECT ... FOR UPDATE"), or until stop() holds. Opens a
// watching connection of its own on the calling thread; the watch takes the
// lock only for an instant while the rows are free.
void untilLocked(const QString &lockingSelect, const QVariantList &params, const std::function<bool()> &stop);
}
