/*
 * Holds the program's menu as fixed tables and derives the list of user rights from it. menu() is
 * the master: its item names tie the other tables together, while captions are only for display.
 * hak() turns each numbered menu row into a right, adds the rows of kPengecualian and sorts them
 * all by urutan; navigasi() offers a shorter selection of the same items in sections. The tables
 * are function-local statics, built at first use and returned by reference, so hak() can call
 * menu() whatever the initialisation order of the program.
 */
#include "app/MenuTable.h"
#include <algorithm>

namespace MenuTable {

// Each row gives the item's name, the name of its parent (empty at the top level), the caption,
// the shortcut, a kind letter and urutan. In this table a parent comes before its children, and
// the rows named as parents are exactly those of kind 'G'. Renaming an item means changing its
// children's parent text, kPengecualian, navigasi() and isShellItem too, as they refer to it by
// plain text that the compiler does not check.
const std::vector<Entri> &menu() {
    // urutan is the place in the rights list, not in the menu: Kartu1 stands before Laporan1 here
    // but has 72 against 37. Zero means that no right is derived from the row. SettingUser1,
    // SettingLevelUser1 and OutLook1 therefore have none, while NeracaKomperatif1, PerubahanModal1
    // and LapTabungan1 get theirs from kPengecualian.
    static const std::vector<Entri> m = {
        {"File1", "", "File", "", 'G', 1},
        {"LogIn1", "File1", "Log In", "Ctrl+L", 'I', 2},
        {"LogOut1", "File1", "Log Out", "Ctrl+Q", 'I', 3},
        {"RubahPassword1", "File1", "Rubah Password", "", 'I', 4},
        {"SettingUser1", "File1", "Setting User", "", 'I', 0},
        {"SettingLevelUser1", "File1", "Setting Level User", "", 'I', 0},
        {"Setupall1", "File1", "Setup", "", 'S', 5},
        {"OutLook1", "File1", "Menu", "", 'C', 0},
        {"Master1", "", "Master", "", 'G', 6},
        {"Perkiraan1", "Master1", "Perkiraan", "", 'I', 7},
        {"FormatRugiLaba1", "Master1", "Format Laporan Rugi Laba", "", 'I', 8},
        {"Konfigurasi1", "Master1", "Konfigurasi", "", 'I', 9},
        {"Anggota2", "Master1", "Anggota", "", 'I', 10},
        {"SettingCetak1", "Master1", "Setting Cetak", "", 'I', 11},
        {"KonfigurasiProduk1", "Master1", "Konfigurasi Produk", "", 'I', 12},
        {"Area1", "Master1", "Area Anggota", "", 'I', 13},
        {"SektorEkonomi1", "Master1", "Sektor Ekonomi", "", 'I', 14},
        {"JenisAngsuran1", "Master1", "Jenis Angsuran", "", 'I', 15},
        {"Jaminan1", "Master1", "Jaminan", "", 'I', 16},
        {"Harilibur1", "Master1", "Hari Libur", "", 'I', 17},
        {"Transaksi1", "", "Transaksi", "", 'G', 18},
        {"JurnalUmum1", "Transaksi1", "Jurnal Umum", "", 'I', 19},
        {"Tabungan1", "Transaksi1", "Tabungan", "", 'G', 20},
        {"RekeningBaruTab1", "Tabungan1", "Penambahan Rekening Tabungan", "", 'I', 21},
        {"TransaksiTabungan", "Tabungan1", "Transaksi Tabungan", "", 'I', 22},
        {"SimpBerjangka1", "Transaksi1", "Simpanan Berjangka", "", 'G', 23},
        {"RekeningBaruSimpBerjangka1", "SimpBerjangka1", "Pembukaan Simp. Berjangka", "", 'I', 24},
        {"MasterSimpBerjangka1", "SimpBerjangka1", "Master Simp. Berjangka", "", 'I', 28},
        {"TransaksiSimpBerjangka1", "SimpBerjangka1", "Transaksi Simp. Berjangka", "", 'I', 26},
        {"PerpanjanganSimpBerjangka1", "SimpBerjangka1", "Jatuh Tempo Simp. Berjangka", "", 'I', 27},
        {"pinjaman1", "Transaksi1", "Pinjaman", "", 'G', 29},
        {"RekeningBaruPinjaman1", "pinjaman1", "Pembukaan Pinjaman", "", 'I', 30},
        {"PindahSaldoPinjaman1", "pinjaman1", "Pindah Saldo Pinjaman", "", 'I', 33},
        {"MasterPinjaman1", "pinjaman1", "Master Pinjaman", "", 'I', 32},
        {"TransaksiPinjaman1", "pinjaman1", "Transaksi Pinjaman", "", 'I', 34},
        {"PerpanjanganPinjaman1", "pinjaman1", "Perpanjangan Pinjaman", "", 'I', 35},
        {"CetakPK1", "pinjaman1", "Cetak PK", "", 'I', 36},
        {"Kartu1", "", "Kartu", "", 'G', 72},
        {"KartuSimpBerjangka1", "Kartu1", "Kartu Simp Berjangka", "", 'I', 73},
        {"KartuPinjaman1", "Kartu1", "Kartu Pinjaman", "", 'I', 74},
        {"Laporan1", "", "Laporan", "", 'G', 37},
        {"Perkiraan2", "Laporan1", "Perkiraan", "", 'I', 38},
        {"LaporanJurnal1", "Laporan1", "Jurnal", "", 'I', 39},
        {"BukuBesarPembantu1", "Laporan1", "Buku Besar Pembantu", "", 'I', 40},
        {"BukuBesar1", "Laporan1", "Buku Besar", "", 'I', 41},
        {"Neraca1", "Laporan1", "Neraca", "", 'I', 42},
        {"NeracaSaldo1", "Laporan1", "Neraca Saldo", "", 'I', 43},
        {"NeracaKomperatif1", "Laporan1", "Neraca Komperatif", "", 'I', 0},
        {"PerubahanModal1", "Laporan1", "Perubahan Modal", "", 'I', 0},
        {"RincianNeraca1", "Laporan1", "Rincian Neraca", "", 'I', 46},
        {"RugiLaba1", "Laporan1", "Laba Rugi", "", 'I', 47},
        {"RincianRugiLaba1", "Laporan1", "Rincian Laba Rugi", "", 'I', 48},
        {"RugiLabaPerperiode1", "Laporan1", "Rugi Laba Per Periode", "", 'I', 71},
        {"LapTabungan1", "Laporan1", "Tabungan", "", 'G', 0},
        {"LaporanMutasiHarian", "LapTabungan1", "Mutasi Harian", "", 'I', 50},
        {"LaporanMutasiBulanan", "LapTabungan1", "Mutasi Bulanan", "", 'I', 51},
        {"MutasiPerRekening1", "LapTabungan1", "Mutasi Per Rekening", "", 'I', 52},
        {"NominatifSimpanan1", "LapTabungan1", "Rekap Simpanan", "", 'I', 53},
        {"SaldoTabungan1", "LapTabungan1", "Saldo Tabungan", "", 'I', 54},
        {"LapSimpBerjangka1", "Laporan1", "Simpanan Berjangka", "", 'G', 64},
        {"LapmutasiharianSimpBerjangka1", "LapSimpBerjangka1", "Mutasi Harian Simp. Berjangka", "", 'I', 65},
        {"NominatifSimpBerjangka1", "LapSimpBerjangka1", "Nominatif Simp. Berjangka", "", 'I', 66},
        {"BungaSimpBerjangka1", "LapSimpBerjangka1", "Bunga Simp. Berjangka", "", 'I', 67},
        {"JatuhTempoSimpBerjangka1", "LapSimpBerjangka1", "Jatuh Tempo Simp. Berjangka", "", 'I', 68},
        {"RencPembyBungaSimpBerjangka1", "LapSimpBerjangka1", "Rencana Pembayaran Bunga Simp. Berjangka", "", 'I', 69},
        {"LapPinjaman1", "Laporan1", "Pinjaman", "", 'G', 55},
        {"LapDaftarPinjaman1", "LapPinjaman1", "Daftar Pinjaman", "", 'I', 56},
        {"lapmutasiharianpinjaman1", "LapPinjaman1", "Pembayaran Pinjaman", "", 'I', 57},
        {"SisaPembayaran1", "LapPinjaman1", "Sisa Pembayaran", "", 'I', 58},
        {"NominatifPinjaman1", "LapPinjaman1", "Umur Piutang", "", 'I', 59},
        {"JatuhTempoPinjaman1", "LapPinjaman1", "Jatuh Tempo Pinjaman", "", 'I', 60},
        {"DaftarTagihanPinjaman1", "LapPinjaman1", "Daftar Tagihan", "", 'I', 61},
        {"PinjamanAnggota1", "LapPinjaman1", "Pinjaman Anggota", "", 'I', 62},
        {"KolektabilitasPinjaman1", "LapPinjaman1", "Kolektabilitas Pinjaman", "", 'I', 63},
        {"PerhitunganSHU1", "Laporan1", "Pembagian SHU", "", 'I', 70},
        {"Proses1", "", "Proses", "", 'G', 75},
        {"PostingHarian1", "Proses1", "Posting Harian", "", 'I', 76},
        {"AkhirTahun1", "Proses1", "Akhir Tahun", "", 'I', 77},
        {"TutupBuku1", "Proses1", "Tutup Buku Tabungan", "", 'I', 78},
        {"ValidasiJurnal1", "Proses1", "Validasi Jurnal", "", 'I', 79},
        {"KoreksiValidasiJurnal1", "Proses1", "Koreksi Validasi Jurnal", "", 'I', 80},
        {"PemindahBukuan1", "Proses1", "Bunga Simpanan Berjangka", "", 'I', 81},
        {"Replikasi1", "Proses1", "Replikasi", "", 'I', 82},
        {"Utility1", "", "Utility", "", 'G', 83},
        {"RepairDatabase1", "Utility1", "Repair Database", "", 'I', 84},
        {"BackUp1", "Utility1", "Back Up", "", 'I', 85},
        {"Restore1", "Utility1", "Restore", "", 'I', 86},
        {"Keluar1", "", "Keluar", "", 'I', 87},
    };
    return m;
}

namespace {
// The rights that are not the lower-case name of a menu item of that name:
// the two edit rights, the two reports behind an option flag, and the
// savings reports' group, whose right has always been spelt "lab".
struct Pengecualian {
    // The right's name, already in lower case; it is used as written.
    const char *name;
    // The menu item the right belongs to, or empty for the two edit rights, which have no item of
    // their own.
    const char *item;
    Hak::Kind kind;
    // Shares one numbering with the menu rows, so it must be a number that no menu row uses.
    int urutan;
};
// These rows fill the gaps 25, 31, 44, 45 and 49 that menu() leaves, so together the two tables
// use each number from 1 to 87 once. The items named here must keep urutan 0 in menu(): with a
// number there, NeracaKomperatif1 would be listed twice, and LapTabungan1 would also produce a
// right called "laptabungan1".
const Pengecualian kPengecualian[] = {
    {"rekeningeditsimpberjangka1", "", Hak::EditSimpBerjangka, 25},
    {"rekeningeditpinjaman1", "", Hak::EditPinjaman, 31},
    {"neracakomperatif1", "NeracaKomperatif1", Hak::IfNeracaKomperatif, 44},
    {"perubahanmodal1", "PerubahanModal1", Hak::IfPerubahanModal, 45},
    {"labtabungan1", "LapTabungan1", Hak::Item, 49},
};
}  // namespace

// Because the numbers run from 1 to 87 without a gap, the right with urutan n sits at index n - 1.
// Perkiraan1 with urutan 7, for example, becomes the right "perkiraan1" for item "Perkiraan1" at
// index 6. Giving a new item a number in the middle shifts the index of every right after it.
const QList<Hak> &hak() {
    static const QList<Hak> h = [] {
        // The number is carried beside the right only for sorting and is dropped when the result
        // is copied out.
        std::vector<std::pair<int, Hak>> rows;
        for (const Entri &e : menu())
            if (e.urutan > 0)
                rows.push_back({e.urutan, {QString::fromLatin1(e.name).toLower(), QString::fromLatin1(e.name), Hak::Item}});
        for (const Pengecualian &p : kPengecualian)
            rows.push_back({p.urutan, {QString::fromLatin1(p.name), QString::fromLatin1(p.item), p.kind}});
        // std::sort does not keep the order of equal elements, so two rows with the same urutan
        // would come out in an unspecified order.
        std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        QList<Hak> out;
        for (auto &r : rows) out << r.second;
        return out;
    }();
    return h;
}

// A section has a caption, a flag and its entries; an entry pairs a caption with an item name from
// menu(). The captions are written separately and may differ: RugiLaba1 reads "Rugi Laba" here and
// "Laba Rugi" in the menu, so entries must be matched by name. Changing a caption in one table
// leaves the other as it was.
const std::vector<Bagian> &navigasi() {
    // The entries with a third value, Tabungan1, SimpBerjangka1 and pinjaman1, are groups in
    // menu(). Their children follow them directly and are set off only by four leading spaces in
    // the caption, so the order of the rows carries the grouping. Not every menu item appears:
    // Replikasi1 and the whole Kartu1 group, for instance, are left out.
    static const std::vector<Bagian> n = {
        {"&File", true,
         {{"Log In    (Ctrl+L)", "LogIn1"},
          {"Log Out  (Ctrl+Q)", "LogOut1"},
          {"Rubah Password", "RubahPassword1"},
          {"Setting User", "SettingUser1"}}},
        {"&Master", false,
         {{"Perkiraan", "Perkiraan1"},
          {"Konfigurasi", "Konfigurasi1"},
          {"Format Laporan Rugi Laba", "FormatRugiLaba1"},
          {"Anggota", "Anggota2"},
          {"Setting Cetak", "SettingCetak1"}}},
        {"Transaksi", true,
         {{"Jurnal Umum", "JurnalUmum1"},
          {"Tabungan", "Tabungan1", true},
          {"    Penambahan Rek. Tab.", "RekeningBaruTab1"},
          {"    Transaksi Tabungan", "TransaksiTabungan"},
          {"Simpanan Berjangka", "SimpBerjangka1", true},
          {"    Pembukaan Simp. Berj.", "RekeningBaruSimpBerjangka1"},
          {"    Transaksi Simp. Berj.", "TransaksiSimpBerjangka1"},
          {"Pinjaman", "pinjaman1", true},
          {"    Pembukaan Pinjaman", "RekeningBaruPinjaman1"},
          {"    Transaksi Pinjaman", "TransaksiPinjaman1"}}},
        {"&Laporan", false,
         {{"Perkiraan", "Perkiraan2"},
          {"Jurnal", "LaporanJurnal1"},
          {"Buku Besar Pembantu", "BukuBesarPembantu1"},
          {"Buku Besar", "BukuBesar1"},
          {"Neraca", "Neraca1"},
          {"Rincian Neraca", "RincianNeraca1"},
          {"Rugi Laba", "RugiLaba1"},
          {"Rincian Rugi Laba", "RincianRugiLaba1"}}},
        {"&Proses", false,
         {{"Posting Harian", "PostingHarian1"},
          {"Akhir Tahun", "AkhirTahun1"},
          {"Tutup Buku", "TutupBuku1"},
          {"Validasi Jurnal", "ValidasiJurnal1"},
          {"Koreksi Validasi Jurnal", "KoreksiValidasiJurnal1"}}},
        {"&Utility", false,
         {{"Repair Database", "RepairDatabase1"},
          {"Back Up", "BackUp1"},
          {"Restore", "Restore1"}}},
        {"Keluar", true, {{"Keluar", "Keluar1"}}},
    };
    return n;
}

// Expects the item name in the menu's spelling, not the lower-case name of a right: "LogIn1"
// matches, "login1" does not. Apart from OutLook1, these items also have a urutan and so appear in
// hak(); a caller that wants to treat them differently has to ask here.
bool isShellItem(const QString &n) {
    return n == QLatin1String("LogIn1") || n == QLatin1String("LogOut1") || n == QLatin1String("OutLook1") ||
           n == QLatin1String("Keluar1");
}

}  // namespace MenuTable
