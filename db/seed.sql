-- The rows a new cooperative needs to start.
SET NAMES utf8mb4;

-- ==== Administration: menu rows, levels ====

-- ==== Configuration record, settings, products, transaction codes ====

-- Ledger accounts named here are sub-accounts (5 characters) of a chart
-- whose accounts have 3 characters:
--   11001 Kas                           21101 Tabungan Anggota
--   12001 Piutang Pinjaman Anggota      21201 Simpanan Berjangka
--   13001 Persediaan Materai            21301 Titipan Bunga Simp. Berjangka
--   21001 Simpanan Khusus               21401 Hutang Pajak Bunga
--   31001 Simpanan Pokok                31002 Simpanan Wajib
--   32001 Tambahan Modal                33001 SHU Tahun Lalu
--   33002 SHU Tahun Berjalan            41001 Pendapatan Bunga Pinjaman
--   41002 Pendapatan Adm. Pinjaman      41003 Pendapatan Denda Pinjaman
--   42001 Pendapatan Adm. Tabungan      42002 Pendapatan Adm. Penutupan
--   42003 Pendapatan Pinalty            43001 Pendapatan Penjualan Materai
--   51001 Beban Bunga Tabungan          51002 Beban Bunga Simp. Berjangka
--   61001 Taksiran Pajak Penghasilan

INSERT INTO tm_cabang (cabang_id, nama_cabang) VALUES ('01', 'PUSAT');

-- The configuration record: the fiscal year is this year, and the last
-- month-end savings closing the end of last month, so that the first
-- movements of this month can be saved.
INSERT INTO mkonfigurasi (idKonfigurasi, PanjangKodePerk, PanjangSubKodePerk, PerkiraanSHUThnLalu,
  PerkiraanSHUThnBerjalan, PerkiraanTaksiranPajak, PerkiraanTambahanModal, Cabang, Nama_Cabang,
  PerkiraanKas, TahunTrs, TglProsesTtpBuku)
VALUES (1, 3, 5, '33001', '33002', '61001', '32001', '01', 'PUSAT', '11001',
  CAST(YEAR(CURDATE()) AS CHAR), LAST_DAY(CURDATE() - INTERVAL 1 MONTH));

-- One savings, one time-deposit and one loan product.
INSERT INTO tm_produk (produk_id, jns_produk, nama, no_akun, bunga, bunga_no_akun, adm, biaya_adm_no_akun,
  adm_ppj, saldo_kena_pajak, pajak, pajak_no_akun, saldo_min, setor_min, denda, denda_no_akun,
  penutupan_no_akun, titip_bunga_no_akun, pinalty_no_akun, penjualan_mtr_no_akun, persediaan_mtr_no_akun,
  penjualan_mtr_realisasi, persediaan_mtr_realisasi, penjualan_mtr_ppj, persediaan_mtr_ppj,
  jw, jns_pinj, JNS_PINJ_AUTO_JURNAL)
VALUES
  ('01', 'TAB1', 'TABUNGAN ANGGOTA', '21101', 3, '51001', 1000, '42001',
   0, 240000, 20, '21401', 10000, 5000, 0, '',
   '42002', '', '', '', '',
   0, 0, 0, 0, 0, '', ''),
  ('02', 'DEP12', 'SIMPANAN BERJANGKA 12 BULAN', '21201', 6, '51002', 0, '',
   0, 7500000, 20, '21401', 0, 1000000, 0, '',
   '', '21301', '42003', '', '',
   0, 0, 0, 0, 12, '', ''),
  ('03', 'PINJ1', 'PINJAMAN ANGGOTA', '12001', 18, '41001', 1, '41002',
   50000, 0, 0, '', 0, 0, 0.1, '41003',
   '', '', '', '43001', '13001',
   10000, 10000, 10000, 10000, 12, 'F', 'FLT');

-- Transaction codes of the three businesses. Savings: SY deposit with the
-- minimum deposit, SN withdrawal with the minimum balance, OB book transfer,
-- ST closure, PK interest of the time deposit, SB/SA/SP the month-end
-- interest, fee and tax (print order 1, 2, 3); 01A, 01B and 01C book to the
-- fixed accounts 31001, 31002 and 21001. Time deposits: DY placement, DN cash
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
