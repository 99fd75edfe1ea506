#pragma once
// The program's data module connected to the benchmark's server.
#include <QString>
#include <cstdio>
#include "app/dm.h"
#include "support/TestDb.h"

namespace Bench {

// False, with the reason on stderr under the benchmark's name, when the
// server cannot be reached.
inline bool sambung(TDmodul &dm, const char *nama) {
    const QString e = dm.connectTo(TestDb::settings());
    if (e.isEmpty()) return true;
    std::fprintf(stderr, "%s: %s\n", nama, qPrintable(e));
    return false;
}

}  // namespace Bench
