#pragma once
// A pick list searches after a pause and counts in the background: a test
// that types into it waits here until the list shows what its box says and
// its count is known.
#include <QTest>
#include "app/TFlist.h"

inline bool settle(TFlist &l) {
    l.finishSearch();
    return QTest::qWaitFor([&] { return l.countKnown(); }, 30000);
}
