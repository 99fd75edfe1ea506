#pragma once
// The receipt of an instalment or a payoff ("KWITANSI"): the built-in
// layout (a sheet of 208.28 x 139.7 mm) and the report filled from the
// receipt's values. TFTransaksiPinjaman previews it after the commit.
#include "loans/TransaksiPinjaman.h"
#include "platform/report/Layout.h"
#include "platform/report/Report.h"

namespace KwitansiAngsuran {
inline const QString NamaLayout = QStringLiteral("KwitansiAngsuran");
rpt::Layout tataLetak();
// The reprint's layout (TFPrintKwitansiAngsuran): the same receipt with a
// location line of fixed text in the heading and the caption "Plafon".
rpt::Layout tataLetakUlang();
// The report over one row of receipt values, its labels set.
rpt::Report laporan(const KwitansiPinjaman &k, rpt::Layout layout = tataLetak());
}
