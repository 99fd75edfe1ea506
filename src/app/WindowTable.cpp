// The windows of the menu: one line per window. An item with no line here
// stays hidden.
#include "app/TFUtama.h"

// ---- administration includes ----
#include "admin/TFLevelUser.h"
#include "admin/TFRubahPassword.h"
#include "admin/TFUser.h"
#include "app/TFLogin.h"
#include "admin/TFKonfigurasi.h"
#include "admin/TFSetupAll.h"
#include "admin/TFBackUP.h"
#include "admin/TFRepairDatabase.h"
#include "admin/TFRestore.h"
#include "admin/TFProsesReplikasi.h"
// ---- master includes ----
#include "master/TFKonfigurasiProduk.h"
#include "master/TFMasterArea.h"
#include "master/TFMasterHariLibur.h"
#include "master/TFMasterJaminan.h"
#include "master/TFMasterJnsAngsuran.h"
#include "master/TFMasterSektorEkonomi.h"
#include "master/TFAnggota.h"
// ---- ledger includes ----
#include "ledger/TFJurnalUmumEdit.h"
#include "ledger/TFKoreksiValidasiJurnal.h"
#include "ledger/TFPerkiraan.h"
#include "ledger/TFProsesAkhirtahun.h"
#include "ledger/TFProsesPosting.h"
#include "ledger/TFValidasiJurnal.h"
// ---- statements includes ----
#include "statements/TFFormatRugiLaba.h"
#include "statements/TFPrintBukuBesarFilter.h"
#include "statements/TFPrintJurnalFilter.h"
#include "statements/TFPrintNeraca.h"
#include "statements/TFPrintNeracaKomperatif.h"
#include "statements/TFPrintNeracaSaldo.h"
#include "statements/TFPrintPerkiraan.h"
#include "statements/TFPrintPerubahanModal.h"
#include "statements/TFPrintRekapBukuBesar.h"
#include "statements/TFPrintRincianNeraca.h"
#include "statements/TFPrintRugiLaba.h"
#include "statements/TFlapSHUJasaUsaha.h"
// ---- savings includes ----
#include "savings/TFTabungan.h"
#include "savings/TFTambahAcTab.h"
#include "savings/TFPrintDaftarNominatifSimp.h"
#include "savings/TFPrintLapBulananTabungan.h"
#include "savings/TFPrintLapMutasiRekTab.h"
#include "savings/TFPrintTransaksiTabungan.h"
#include "savings/TFSaldoTabungan.h"
#include "savings/TFProsesTutupBuku.h"
#include "savings/TFSettingCetak.h"
// ---- deposits includes ----
#include "deposits/TFKartuSimpBerjangka.h"
#include "deposits/TFPrintBungaDep.h"
#include "deposits/TFPrintDaftarNominatifDep.h"
#include "deposits/TFPrintJatuhTempoDep.h"
#include "deposits/TFPrintMutasiHarianSimpBerjangka.h"
#include "deposits/TFMasterSimpBerjangka.h"
#include "deposits/TFProsesSimpBerjangka.h"
#include "deposits/TFSijangka.h"
#include "deposits/TFTambahAcSijangka.h"
// ---- loans includes ----
#include "loans/TFMasterPinjaman.h"
#include "loans/TFPerpanjanganPinjaman.h"
#include "loans/TFPindahSaldoPinjaman.h"
#include "loans/TFTambahAcPinjaman.h"
#include "loans/TFTransaksiPinjaman.h"
#include "loans/TFLapAnalisaPinjaman.h"
#include "loans/TFKartuPinjaman.h"
#include "loans/TFLaporanPinjaman.h"
#include "loans/TFPrintDaftarTagihanPinj.h"
#include "loans/TFPrintPK.h"

// Ties menu items to their windows. main calls it after TFUtama is built and before showMaximized,
// so the table is complete when the window first appears. The login dialog is passed as a factory
// that captures nothing, so it stays usable after this function returns and makes a new TFLogin on
// each call. In the other calls the window class is the template argument and the menu item's name
// is a string. A misspelt class stops the build, but a misspelt name compiles.
void registerWindows(TFUtama *u) {
    // ---- administration ----
    u->setLoginDialog([](QWidget *p) { return new TFLogin(p); });
    // In the administration group mdi gets the class and the item name only. Every modal call in
    // this table also passes a text as its second argument.
    u->mdi<TFLevelUser>("SettingLevelUser1");
    u->mdi<TFKonfigurasi>("Konfigurasi1");
    u->mdi<TFSetupAll>("Setupall1");
    u->mdi<TFUser>("SettingUser1");
    u->mdi<TFRubahPassword>("RubahPassword1");
    u->modal<TFRepairDatabase>("RepairDatabase1", "Repair database");
    // The slash is part of the string, which is handed to modal whole; nothing here splits it.
    // Restore1, PerubahanModal1, SaldoTabungan1 and CetakPK1 have the same form.
    u->modal<TFBackUP>("BackUp1", "Backup Database/Backup database");
    u->modal<TFRestore>("Restore1", "Restore Database/Restore database");
    u->modal<TFProsesReplikasi>("Replikasi1", "Proses Replikasi");
    // ---- master ----
    u->mdi<TFKonfigurasiProduk>("KonfigurasiProduk1");
    u->mdi<TFMasterArea>("Area1");
    u->mdi<TFMasterSektorEkonomi>("SektorEkonomi1");
    u->mdi<TFMasterJnsAngsuran>("JenisAngsuran1");
    u->mdi<TFMasterJaminan>("Jaminan1");
    u->mdi<TFMasterHariLibur>("Harilibur1");
    // The closing digit belongs to the name and is not a count of windows. Perkiraan1 and
    // Perkiraan2 below are two separate items, the first for TFPerkiraan and the second for the
    // print window TFPrintPerkiraan.
    u->mdi<TFAnggota>("Anggota2");
    // ---- ledger ----
    u->mdi<TFPerkiraan>("Perkiraan1");
    u->mdi<TFValidasiJurnal>("ValidasiJurnal1");
    u->mdi<TFKoreksiValidasiJurnal>("KoreksiValidasiJurnal1");
    u->mdi<TFProsesPosting>("PostingHarian1");
    u->mdi<TFJurnalUmumEdit>("JurnalUmum1");
    // The one ledger window registered with modal. TFProsesPosting, also named as a process, goes
    // through mdi, so the class name does not tell which call to use.
    u->modal<TFProsesAkhirtahun>("AkhirTahun1", "Proses Akhir Tahun");
    // ---- statements ----
    u->modal<TFPrintPerkiraan>("Perkiraan2", "Cetak Perkiraan");
    u->modal<TFPrintNeraca>("Neraca1", "Cetak Neraca");
    u->modal<TFPrintNeracaSaldo>("NeracaSaldo1", "Cetak Neraca Saldo");
    // This window and the next one go through mdi and pass no text, although modal print windows
    // surround them.
    u->mdi<TFPrintJurnalFilter>("LaporanJurnal1");
    u->mdi<TFPrintBukuBesarFilter>("BukuBesarPembantu1");
    // Easy to swap with the line above: BukuBesar1 opens the class with Rekap in its name, and
    // BukuBesarPembantu1 opens the filter window.
    u->modal<TFPrintRekapBukuBesar>("BukuBesar1", "Cetak Buku Besar");
    u->modal<TFPrintRugiLaba>("RugiLaba1", "Cetak Laba Rugi");
    u->mdi<TFFormatRugiLaba>("FormatRugiLaba1");
    u->modal<TFPrintRincianNeraca>("RincianNeraca1", "Cetak Rincian Neraca");
    // No include above bears this class's name, nor that of TFLapRugilabaperPeriode below. Both
    // are declared through another header of the list, so dropping an include because its own
    // class seems unused can break the build.
    u->modal<TFPrintRinRugiLaba>("RincianRugiLaba1", "Cetak Rincian Laba Rugi");
    u->modal<TFPrintNeracaKomperatif>("NeracaKomperatif1", "Cetak Neraca Komperatif");
    u->modal<TFPrintPerubahanModal>("PerubahanModal1", "Cetak Laporan Perubahan Modal /Cetak Laporan Perubahan Modal");
    u->modal<TFlapSHUJasaUsaha>("PerhitunganSHU1", "Pendapatan SHU Jasa Usaha");
    u->modal<TFLapRugilabaperPeriode>("RugiLabaPerperiode1", "Cetak Rincian Laba Rugi Per Periode");
    // ---- savings ----
    u->mdi<TFTambahAcTab>("RekeningBaruTab1");
    u->mdi<TFTabungan>("TransaksiTabungan");
    // This name, the next one and TransaksiTabungan above have no closing digit, unlike the other
    // items in the table. A name therefore cannot be worked out by a rule and has to be copied
    // from the menu item.
    u->modal<TFPrintTransaksiTabungan>("LaporanMutasiHarian", "Laporan Mutasi Harian Tabungan");
    u->modal<TFPrintLapBulananTabungan>("LaporanMutasiBulanan", "Laporan Mutasi Bulanan Tabungan");
    u->modal<TFPrintLapMutasiRekTab>("MutasiPerRekening1", "Laporan Mutasi Per Rekening");
    u->modal<TFPrintDaftarNominatifSimp>("NominatifSimpanan1", "Daftar Nominatif Tabungan");
    // The two halves around the slash differ by a blank, SaldoTabungan and Saldo Tabungan, so they
    // are not interchangeable copies.
    u->modal<TFSaldoTabungan>("SaldoTabungan1", "Cetak SaldoTabungan/Cetak Saldo Tabungan");
    u->mdi<TFProsesTutupBuku>("TutupBuku1");
    u->mdi<TFSettingCetak>("SettingCetak1");
    // ---- deposits ----
    u->mdi<TFTambahAcSijangka>("RekeningBaruSimpBerjangka1", "Tambah");
    // Here mdi takes a second string. The windows that add deposit and loan accounts get "Tambah"
    // and the two master windows get "Edit", while TFTambahAcTab in the savings group gets none.
    u->mdi<TFMasterSimpBerjangka>("MasterSimpBerjangka1", "Edit");
    u->mdi<TFSijangka>("TransaksiSimpBerjangka1");
    // This class and TFProsesPindahBuku on the next line also come in through a header named after
    // another class, as does TFPrintRencPembyBungaSimpBerjangka at the end of this group.
    u->mdi<TFProsesPerpanjanganDep>("PerpanjanganSimpBerjangka1");
    u->mdi<TFProsesPindahBuku>("PemindahBukuan1");
    u->mdi<TFKartuSimpBerjangka>("KartuSimpBerjangka1");
    u->modal<TFPrintMutasiHarianSimpBerjangka>("LapmutasiharianSimpBerjangka1",
                                               "Laporan Mutasi Harian Simpanan Berjangka");
    u->modal<TFPrintDaftarNominatifDep>("NominatifSimpBerjangka1", "Daftar Nominatif Simpanan Berjangka");
    u->modal<TFPrintJatuhTempoDep>("JatuhTempoSimpBerjangka1", "Jatuh Tempo Simpanan Berjangka");
    u->modal<TFPrintBungaDep>("BungaSimpBerjangka1", "Bunga Simpanan Berjangka");
    u->modal<TFPrintRencPembyBungaSimpBerjangka>("RencPembyBungaSimpBerjangka1",
                                                 "Rencana Pembayaran Bunga Simpanan Berjangka");
    // ---- loans ----
    u->mdi<TFTambahAcPinjaman>("RekeningBaruPinjaman1", "Tambah");
    u->mdi<TFTransaksiPinjaman>("TransaksiPinjaman1");
    u->mdi<TFMasterPinjaman>("MasterPinjaman1", "Edit");
    u->mdi<TFPerpanjanganPinjaman>("PerpanjanganPinjaman1");
    u->mdi<TFPindahSaldoPinjaman>("PindahSaldoPinjaman1", "Tambah");
    // Seven classes of the loans group have no header of their own name in the list: this one, the
    // two on the next lines, and the four from TFPrintDaftarPinjaman to TFPrintPinjamanAnggota.
    u->modal<TFPrintPosisiHutangPeriode>("SisaPembayaran1", "Laporan Sisa Pinjaman");
    u->modal<TFLapUmurPiutang>("NominatifPinjaman1", "Laporan Umur Piutang");
    // Registered with mdi, while TFLapUmurPiutang just above is modal, so Lap in a class name does
    // not settle the kind of call either.
    u->mdi<TFLapKolektabilitasPinjaman>("KolektabilitasPinjaman1");
    u->mdi<TFKartuPinjaman>("KartuPinjaman1");
    u->modal<TFPrintDaftarPinjaman>("LapDaftarPinjaman1", "Laporan Daftar Pinjaman");
    // The item name is in small letters throughout, unlike LapDaftarPinjaman1 on the line above.
    // Keep this spelling.
    u->modal<TFPrintMutasiHarianPinjaman>("lapmutasiharianpinjaman1", "Laporan Mutasi Harian Pinjaman");
    u->modal<TFPrintJatuhTempoPinj>("JatuhTempoPinjaman1", "Jatuh Tempo Pinjaman");
    u->modal<TFPrintPinjamanAnggota>("PinjamanAnggota1", "Pinjaman Anggota");
    u->modal<TFPrintDaftarTagihanPinj>("DaftarTagihanPinjaman1", "Daftar Tagihan Harian");
    u->modal<TFPrintPK>("CetakPK1", "Cetak PK/Cetak Perjanjian Kredit");
}
