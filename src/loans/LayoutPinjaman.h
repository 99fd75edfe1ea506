#pragma once
// The layouts of the loan reports, built in code: the built-in layouts of
// the windows, and the source of the required layout files shipped in
// Report/ (LapPosisiPiutangPeriode, LapUmurPiutang,
// LapKolektabilitasPinjaman), which the program reads from there.
#include "platform/report/Layout.h"

namespace LayoutPinjaman {

rpt::Layout posisiPiutangPeriode();
rpt::Layout umurPiutang();
rpt::Layout kolektabilitas();
rpt::Layout tagihanHarian();

}  // namespace LayoutPinjaman
