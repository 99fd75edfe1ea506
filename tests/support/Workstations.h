#pragma once
// Test helpers that several test files share: amounts written as text, and
// workstations working on the test database at the same moment, each on a
// connection of its own.
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>
#include "platform/Currency.h"

// An amount as the tests write it: "75000", "12.5".
inline Currency rp(const char *s) { return *Currency::parse(QString::fromLatin1(s)); }

namespace Workstations {
// Runs work(0, db0) ... work(count - 1, db) in threads at once, each with its
// own named connection to the test database (closed and removed afterwards),
// and waits for all.
void atOnce(int count, const std::function<void(int station, QSqlDatabase db)> &work);
// Two of them.
void bersamaan(const std::function<void(int station, QSqlDatabase db)> &work);
// The server's id of a connection's session (for KILL from another one).
qlonglong sessionId(QSqlDatabase db);
// Waits until another session holds a lock on the rows of the locking read
// lockingSelect ("SELECT ... FOR UPDATE"), or until stop() holds. Opens a
// watching connection of its own on the calling thread; the watch takes the
// lock only for an instant while the rows are free.
void untilLocked(const QString &lockingSelect, const QVariantList &params, const std::function<bool()> &stop);
}
