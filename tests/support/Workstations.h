#pragma once
// Test helpers that several test files share: amounts written as text, and
// two workstations working on the test database at the same moment, each on
// a connection of its own.
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include "platform/Currency.h"

// An amount as the tests write it: "75000", "12.5".
inline Currency rp(const char *s) { return *Currency::parse(QString::fromLatin1(s)); }

namespace Workstations {
// Runs work(0, db0) and work(1, db1) in two threads at once, each with its
// own named connection to the test database (closed and removed afterwards),
// and waits for both.
void bersamaan(const std::function<void(int station, QSqlDatabase db)> &work);
}
