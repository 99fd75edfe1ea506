-- The rows a new cooperative needs to start.
SET NAMES utf8mb4;

-- ==== Administration: menu rows, levels ====

-- Every menu name the main window knows, in the order it tests them.
INSERT INTO tmenu (menu_id, menu, keterangan, status_aktive) VALUES
('00001', 'File1', 'Menu File', '1'),
('00002', 'LogIn1', 'File - Log In', '1'),
('00003', 'LogOut1', 'File - Log Out', '1'),
('00004', 'RubahPassword1', 'File - Rubah Password', '1'),
('00005', 'Setupall1', 'File - Setup', '1'),
('00006', 'Master1', 'Menu Master', '1'),
('00007', 'Perkiraan1', 'Master - Perkiraan', '1'),
('00008', 'FormatRugiLaba1', 'Master - Format Laporan Rugi Laba', '1'),
('00009', 'Konfigurasi1', 'Master - Konfigurasi', '1'),
('00010', 'Anggota2', 'Master - Anggota', '1'),
('00011', 'SettingCetak1', 'Master - Setting Cetak', '1'),
('00012', 'KonfigurasiProduk1', 'Master - Konfigurasi Produk', '1'),
('00013', 'Area1', 'Master - Area Anggota', '1'),
('00014', 'SektorEkonomi1', 'Master - Sektor Ekonomi', '1'),
('00015', 'JenisAngsuran1', 'Master - Jenis Angsuran', '1'),
('00016', 'Jaminan1', 'Master - Jaminan', '1'),
('00017', 'Harilibur1', 'Master - Hari Libur', '1'),
('00018', 'Transaksi1', 'Menu Transaksi', '1'),
('00019', 'JurnalUmum1', 'Transaksi - Jurnal Umum', '1'),
('00020', 'Tabungan1', 'Menu Transaksi - Tabungan', '1'),
('00021', 'RekeningBaruTab1', 'Transaksi - Penambahan Rekening Tabungan', '1'),
('00022', 'TransaksiTabungan', 'Transaksi - Tabungan - Transaksi Tabungan', '1'),
('00023', 'SimpBerjangka1', 'Menu Transaksi - Simpanan Berjangka', '1'),
('00024', 'RekeningBaruSimpBerjangka1', 'Transaksi - Pembukaan Simp. Berjangka', '1'),
('00025', 'RekeningEditSimpBerjangka1', 'Hak Edit Rekening Simp. Berjangka', '1'),
('00026', 'TransaksiSimpBerjangka1', 'Transaksi - Transaksi Simp. Berjangka', '1'),
('00027', 'PerpanjanganSimpBerjangka1', 'Transaksi - Jatuh Tempo Simp. Berjangka', '1'),
('00028', 'MasterSimpBerjangka1', 'Transaksi - Master Simp. Berjangka', '1'),
('00029', 'pinjaman1', 'Menu Transaksi - Pinjaman', '1'),
('00030', 'RekeningBaruPinjaman1', 'Transaksi - Pinjaman - Pembukaan Pinjaman', '1'),
('00031', 'RekeningEditPinjaman1', 'Hak Edit Rekening Pinjaman', '1'),
('00032', 'MasterPinjaman1', 'Transaksi - Pinjaman - Master Pinjaman', '1'),
('00033', 'PindahSaldoPinjaman1', 'Transaksi - Pinjaman - Pindah Saldo Pinjaman', '1'),
('00034', 'TransaksiPinjaman1', 'Transaksi - Pinjaman - Transaksi Pinjaman', '1'),
('00035', 'PerpanjanganPinjaman1', 'Transaksi - Pinjaman - Perpanjangan Pinjaman', '1'),
('00036', 'CetakPK1', 'Transaksi - Pinjaman - Cetak PK', '1'),
('00037', 'Laporan1', 'Menu Laporan', '1'),
('00038', 'Perkiraan2', 'Laporan - Perkiraan', '1'),
('00039', 'LaporanJurnal1', 'Laporan - Jurnal', '1'),
('00040', 'BukuBesarPembantu1', 'Laporan - Buku Besar Pembantu', '1'),
('00041', 'BukuBesar1', 'Laporan - Buku Besar', '1'),
('00042', 'Neraca1', 'Laporan - Neraca', '1'),
('00043', 'NeracaSaldo1', 'Laporan - Neraca Saldo', '1'),
('00044', 'NeracaKomperatif1', 'Laporan - Neraca Komperatif', '1'),
('00045', 'PerubahanModal1', 'Laporan - Perubahan Modal', '1'),
('00046', 'RincianNeraca1', 'Laporan - Rincian Neraca', '1'),
('00047', 'RugiLaba1', 'Laporan - Laba Rugi', '1'),
('00048', 'RincianRugiLaba1', 'Laporan - Rincian Laba Rugi', '1'),
('00049', 'LabTabungan1', 'Menu Laporan - Tabungan', '1'),
('00050', 'LaporanMutasiHarian', 'Laporan - Tabungan - Mutasi Harian', '1'),
('00051', 'LaporanMutasiBulanan', 'Laporan - Tabungan - Mutasi Bulanan', '1'),
('00052', 'MutasiPerRekening1', 'Laporan - Tabungan - Mutasi Per Rekening', '1'),
('00053', 'NominatifSimpanan1', 'Laporan - Tabungan - Rekap Simpanan', '1'),
('00054', 'SaldoTabungan1', 'Laporan - Tabungan - Saldo Tabungan', '1'),
('00055', 'LapPinjaman1', 'Menu Laporan - Pinjaman', '1'),
('00056', 'LapDaftarPinjaman1', 'Laporan - Pinjaman - Daftar Pinjaman', '1'),
('00057', 'lapmutasiharianpinjaman1', 'Laporan - Pinjaman - Pembayaran Pinjaman', '1'),
('00058', 'SisaPembayaran1', 'Laporan - Pinjaman - Sisa Pembayaran', '1'),
('00059', 'NominatifPinjaman1', 'Laporan - Pinjaman - Umur Piutang', '1'),
('00060', 'JatuhTempoPinjaman1', 'Laporan - Pinjaman - Jatuh Tempo Pinjaman', '1'),
('00061', 'DaftarTagihanPinjaman1', 'Laporan - Pinjaman - Daftar Tagihan', '1'),
('00062', 'PinjamanAnggota1', 'Laporan - Pinjaman - Pinjaman Anggota', '1'),
('00063', 'KolektabilitasPinjaman1', 'Laporan - Pinjaman - Kolektabilitas Pinjaman', '1'),
('00064', 'LapSimpBerjangka1', 'Menu Laporan - Simpanan Berjangka', '1'),
('00065', 'LapmutasiharianSimpBerjangka1', 'Laporan - Mutasi Harian Simp. Berjangka', '1'),
('00066', 'NominatifSimpBerjangka1', 'Laporan - Nominatif Simp. Berjangka', '1'),
('00067', 'BungaSimpBerjangka1', 'Laporan - Bunga Simp. Berjangka', '1'),
('00068', 'JatuhTempoSimpBerjangka1', 'Laporan - Jatuh Tempo Simp. Berjangka', '1'),
('00069', 'RencPembyBungaSimpBerjangka1', 'Laporan - Rencana Pembayaran Bunga Simp. Berjangka', '1'),
('00070', 'PerhitunganSHU1', 'Laporan - Pembagian SHU', '1'),
('00071', 'RugiLabaPerperiode1', 'Laporan - Rugi Laba Per Periode', '1'),
('00072', 'Kartu1', 'Menu Kartu', '1'),
('00073', 'KartuSimpBerjangka1', 'Kartu - Kartu Simp Berjangka', '1'),
('00074', 'KartuPinjaman1', 'Kartu - Kartu Pinjaman', '1'),
('00075', 'Proses1', 'Menu Proses', '1'),
('00076', 'PostingHarian1', 'Proses - Posting Harian', '1'),
('00077', 'AkhirTahun1', 'Proses - Akhir Tahun', '1'),
('00078', 'TutupBuku1', 'Proses - Tutup Buku Tabungan', '1'),
('00079', 'ValidasiJurnal1', 'Proses - Validasi Jurnal', '1'),
('00080', 'KoreksiValidasiJurnal1', 'Proses - Koreksi Validasi Jurnal', '1'),
('00081', 'PemindahBukuan1', 'Proses - Bunga Simpanan Berjangka', '1'),
('00082', 'Replikasi1', 'Proses - Replikasi', '1'),
('00083', 'Utility1', 'Menu Utility', '1'),
('00084', 'RepairDatabase1', 'Utility - Repair Database', '1'),
('00085', 'BackUp1', 'Utility - Back Up', '1'),
('00086', 'Restore1', 'Utility - Restore', '1'),
('00087', 'Keluar1', 'Keluar', '1');

-- Level 1 holds every menu. The first superuser is made by
-- "koperasi-admin first-superuser" (scripts/run does it on the first run).
INSERT INTO tuserlevel (userlevel_id, menu, ket_level, status)
SELECT '1', menu_id, 'Administrator', '1' FROM tmenu;

-- ==== Configuration record, settings, products, transaction codes ====

-- Ledger accounts named here are sub-accounts (5 characters) of a chart
-- whose accounts have 3 characters (the sample chart of db/demo.sql):
--   11001 Kas Besar                     13001 Pinjaman Anggota Reguler
--   14001 Persediaan Materai            21101 Tabungan Anggota
--   21001 Simpanan Khusus (code 01C)
--   21002 Simpanan Berjangka            22001 Titipan Bunga Simp. Berjangka
--   22002 Hutang Pajak Bunga Tabungan   31001 Simpanan Pokok Anggota
--   33001 Cadangan Umum                 37000 SHU Tahun Lalu
--   37001 SHU Tahun Berjalan            41001 Bunga Pinjaman Anggota
--   42001 Administrasi Pinjaman         42002 Administrasi Tabungan
--   42003 Denda Pinjaman                42004 Penjualan Materai
--   42005 Penalty Simpanan Berjangka    51001 Bunga Tabungan
--   51002 Bunga Simpanan Berjangka      61001 Pajak Penghasilan Badan

INSERT INTO tm_cabang (cabang_id, nama_cabang) VALUES ('01', 'PUSAT');

-- The configuration record: the fiscal year is this year, and the last
-- month-end savings closing the end of last month, so that the first
-- movements of this month can be saved.
INSERT INTO mkonfigurasi (idKonfigurasi, PanjangKodePerk, PanjangSubKodePerk, PerkiraanSHUThnLalu,
  PerkiraanSHUThnBerjalan, PerkiraanTaksiranPajak, PerkiraanTambahanModal, Cabang, Nama_Cabang,
  PerkiraanKas, TahunTrs, TglProsesTtpBuku)
VALUES (1, 3, 5, '37000', '37001', '61001', '33001', '01', 'PUSAT', '11001',
  CAST(YEAR(CURDATE()) AS CHAR), LAST_DAY(CURDATE() - INTERVAL 1 MONTH));

-- One savings, one time-deposit and one loan product.
INSERT INTO tm_produk (produk_id, jns_produk, nama, no_akun, bunga, bunga_no_akun, adm, biaya_adm_no_akun,
  adm_ppj, saldo_kena_pajak, pajak, pajak_no_akun, saldo_min, setor_min, denda, denda_no_akun,
  penutupan_no_akun, titip_bunga_no_akun, pinalty_no_akun, penjualan_mtr_no_akun, persediaan_mtr_no_akun,
  penjualan_mtr_realisasi, persediaan_mtr_realisasi, penjualan_mtr_ppj, persediaan_mtr_ppj,
  jw, jns_pinj, JNS_PINJ_AUTO_JURNAL)
VALUES
  ('01', 'TAB1', 'TABUNGAN ANGGOTA', '21101', 3, '51001', 1000, '42002',
   0, 240000, 20, '22002', 10000, 5000, 0, '',
   '42002', '', '', '', '',
   0, 0, 0, 0, 0, '', ''),
  ('02', 'DEP12', 'SIMPANAN BERJANGKA 12 BULAN', '21002', 6, '51002', 0, '',
   0, 7500000, 20, '22002', 0, 1000000, 0, '',
   '', '22001', '42005', '', '',
   0, 0, 0, 0, 12, '', ''),
  ('03', 'PINJ1', 'PINJAMAN ANGGOTA', '13001', 18, '41001', 1, '42001',
   50000, 0, 0, '', 0, 0, 0.1, '42003',
   '', '', '', '42004', '14001',
   10000, 10000, 10000, 10000, 12, 'F', 'FLT');

-- Transaction codes of the three businesses. Savings: SY deposit with the
-- minimum deposit, SN withdrawal with the minimum balance, OB book transfer,
-- ST closure, PK interest of the time deposit, SB/SA/SP the month-end
-- interest, fee and tax (print order 1, 2, 3); the savings window books
-- 01A, 01B and 01C to the fixed accounts 31001, 31002 and 21001. Time deposits: DY placement, DN cash
-- interest, DT closing at maturity, DP early closing, DB monthly interest.
-- Loans: PJR disbursement, PJA instalment, PJL payoff, PPJ extension.
INSERT INTO tm_sandi_trans (sandi_trans_id, nama, kategori_id, dk, no_nota, pros_ttp_buku, Urutan_ctk_buku, status_display)
VALUES
  ('01', 'SETORAN TUNAI', '1', 'K', 'SY', '', '', '1'),
  ('02', 'PENARIKAN TUNAI', '1', 'D', 'SN', '', '', '1'),
  ('03', 'PEMINDAHBUKUAN', '1', 'K', 'OB', '', '', '1'),
  ('04', 'PENUTUPAN REKENING', '1', 'D', 'ST', '', '', '1'),
  ('05', 'BUNGA SIMPANAN BERJANGKA', '1', 'K', 'PK', '', '', '1'),
  ('06', 'BUNGA TABUNGAN', '1', 'K', 'SB', 'T', '1', '0'),
  ('07', 'ADMINISTRASI TABUNGAN', '1', 'D', 'SA', 'T', '2', '0'),
  ('08', 'PAJAK BUNGA TABUNGAN', '1', 'D', 'SP', 'T', '3', '0'),
  ('01A', 'SIMPANAN POKOK', '1', 'K', '', '', '', '1'),
  ('01B', 'SIMPANAN WAJIB', '1', 'K', '', '', '', '1'),
  ('01C', 'SIMPANAN KHUSUS', '1', 'K', '', '', '', '1'),
  ('11', 'SETORAN SIMPANAN BERJANGKA', '2', 'K', 'DY', '', '', '1'),
  ('12', 'PENGAMBILAN BUNGA TUNAI', '2', 'D', 'DN', '', '', '1'),
  ('13', 'PENCAIRAN JATUH TEMPO', '2', 'D', 'DT', '', '', '1'),
  ('14', 'PENCAIRAN SEBELUM JATUH TEMPO', '2', 'D', 'DP', '', '', '1'),
  ('15', 'BUNGA SIMPANAN BERJANGKA', '2', 'K', 'DB', 'Y', '', '0'),
  ('31', 'REALISASI PINJAMAN', '3', 'D', 'PJR', '', '', '1'),
  ('32', 'ANGSURAN PINJAMAN', '3', 'K', 'PJA', '', '', '1'),
  ('33', 'PELUNASAN PINJAMAN', '3', 'K', 'PJL', '', '', '1'),
  ('34', 'PERPANJANGAN PINJAMAN', '3', 'D', 'PPJ', '', '', '0');

-- Every setting the program reads.
INSERT INTO tm_setupall (`groups`, subgroups, nilainum, nilaitgl, nilaichar, ketnilai, visible) VALUES
  ('AO', 'AO1', 0, NULL, 'KANTOR', 'Account officer', 'Y'),
  ('ByrBungaSijangka', 'ByrBungaSijangka1', 0, NULL, 'T', 'TUNAI', 'Y'),
  ('ByrBungaSijangka', 'ByrBungaSijangka2', 0, NULL, 'M', 'SIMPANAN', 'Y'),
  ('CatatanKwitansiAngs', 'CatatanKwitansiAngs1', 0, NULL, 'Simpan kwitansi ini sebagai bukti pembayaran yang sah.', 'Catatan kwitansi baris 1', 'Y'),
  ('CatatanKwitansiAngs', 'CatatanKwitansiAngs2', 0, NULL, 'Pembayaran angsuran paling lambat tanggal jatuh tempo.', 'Catatan kwitansi baris 2', 'Y'),
  ('HitungNilaiDenda', 'HitungNilaiDenda1', 1, NULL, '', '1 = hari kerja, 2 = hari kalender lewat 3 hari', 'Y'),
  ('KetJurnal', 'PerpanjanganPinj1', 0, NULL, 'Biaya Adm. Perpanjangan Pinjaman', 'Keterangan jurnal perpanjangan 1', 'Y'),
  ('KetJurnal', 'PerpanjanganPinj2', 0, NULL, '', 'Keterangan jurnal perpanjangan 2', 'Y'),
  ('KetJurnal', 'RealisasiPinj1', 0, NULL, 'Biaya Adm. Realisasi Pinjaman', 'Keterangan jurnal realisasi 1', 'Y'),
  ('KetJurnal', 'RealisasiPinj2', 0, NULL, '', 'Keterangan jurnal realisasi 2', 'Y'),
  ('Nomor', 'Nomor1', 0, NULL, '', 'Nomor PK terakhir', 'T'),
  ('Pinjaman', 'CapitalJaminan', 0, NULL, 'Y', 'Y = keterangan jaminan huruf besar', 'Y'),
  ('RugiLabaSHU', 'RugiLabaSHU1', 40, NULL, '', 'Persen SHU tahun lalu untuk jasa usaha', 'Y'),
  ('SettingCetakPK', 'SettingCetakPK1', 0, NULL, '', 'Nama penandatangan PK', 'Y'),
  ('SettingCetakPK', 'SettingCetakPK2', 0, NULL, 'KETUA', 'Jabatan penandatangan PK', 'Y'),
  ('TglPerubahanModal', 'TglPerubahanModal1', 0, '2000-12-31', '', 'Tanggal dan bulan periode perubahan modal', 'Y'),
  ('UraianPerubahanModal', 'UraianPerubahanMdl1', 0, NULL, 'Modal Awal', 'Uraian baris 1', 'Y'),
  ('UraianPerubahanModal', 'UraianPerubahanMdl2', 0, NULL, 'Penambahan Modal Disetor', 'Uraian baris 2', 'Y'),
  ('UraianPerubahanModal', 'UraianPerubahanMdl3', 0, NULL, 'SHU Tahun Lalu', 'Uraian baris 3', 'Y'),
  ('UraianPerubahanModal', 'UraianPerubahanMdl4', 0, NULL, 'Pembagian SHU', 'Uraian baris 4', 'Y'),
  ('UraianPerubahanModal', 'UraianPerubahanMdl5', 0, NULL, 'Tambahan Modal', 'Uraian baris 5', 'Y'),
  ('jbtNeracaKomperatif', 'jbtNeracaKomperatif1', 0, NULL, 'Jabatan1', 'Kolom jabatan penandatangan 1', 'Y'),
  ('jbtNeracaKomperatif', 'jbtNeracaKomperatif2', 0, NULL, 'Jabatan2', 'Kolom jabatan penandatangan 2', 'Y'),
  ('jbtNeracaKomperatif', 'jbtNeracaKomperatif3', 0, NULL, 'Jabatan3', 'Kolom jabatan penandatangan 3', 'Y'),
  ('NmNeracaKomperatif', 'NmNeracaKomperatif1', 0, NULL, 'Nama1', 'Kolom nama penandatangan 1', 'Y'),
  ('NmNeracaKomperatif', 'NmNeracaKomperatif2', 0, NULL, 'Nama2', 'Kolom nama penandatangan 2', 'Y'),
  ('NmNeracaKomperatif', 'NmNeracaKomperatif3', 0, NULL, 'Nama3', 'Kolom nama penandatangan 3', 'Y');

-- The instalment types the loan schedule knows.
INSERT INTO tm_jenis_angs (jenis_angs_id, jenis_angs, status_display) VALUES
  ('1', 'FLAT', '1'), ('2', 'BUNGA MENURUN', '1'), ('4', 'POKOK DI AKHIR', '1'),
  ('6', 'BUNGA DIPOTONG DI DEPAN', '1');

-- ==== Chart of accounts ====

-- ==== Savings ====
