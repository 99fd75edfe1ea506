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
// The loan card: the schedule (A4 landscape) and the payments (A4 portrait);
// the loan's fields are labels lblKartu1.. of the page header.
rpt::Layout kartuPinjaman();
rpt::Layout realisasiAngsuran();
inline constexpr int LabelKartu = 13;
// The loan lists.
rpt::Layout daftarPinjaman();        // LAPORAN PINJAMAN
rpt::Layout mutasiHarian();          // LAPORAN PEMBAYARAN
rpt::Layout jatuhTempo();            // shipped as LapJatuhTempoPinjaman
rpt::Layout pinjamanAnggota();       // PINJAMAN ANGGOTA

}  // namespace LayoutPinjaman
