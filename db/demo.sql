-- A sample cooperative for a first run of ./scripts/run.
SET NAMES utf8mb4;
-- ==== Configuration record, settings, products, codes, reference tables ====

-- The seed made the configuration record; here it gets a sample cooperative.
UPDATE mkonfigurasi SET
  NamaPT = 'KOPERASI SIMPAN PINJAM SEJAHTERA BERSAMA',
  AlamatKantor = 'Jl. Merdeka No. 10, Bandung', KotaTdTgn = 'Bandung',
  JbtNeraca = 'Ketua', NmNeraca = 'H. Ahmad Suryana',
  JbtRugiLaba = 'Bendahara', NmRugiLaba = 'Dewi Lestari',
  JbtJurnal = 'Kepala Bagian Akuntansi', NmJurnal = 'Rudi Hartono',
  JbtBukuBesar = 'Kepala Bagian Akuntansi', NmBukuBesar = 'Rudi Hartono',
  Jabatan1 = 'Ketua', Nama1 = 'H. Ahmad Suryana',
  Jabatan2 = 'Sekretaris', Nama2 = 'Siti Rahmawati',
  Jabatan3 = 'Bendahara', Nama3 = 'Dewi Lestari',
  PanjangKodePerk = 3, PanjangSubKodePerk = 5,
  Cabang = '01', Nama_Cabang = 'PUSAT'
WHERE idKonfigurasi = 1;

INSERT INTO tm_cabang (cabang_id, nama_cabang) VALUES ('02', 'CABANG CIMAHI')
  ON DUPLICATE KEY UPDATE nama_cabang = VALUES(nama_cabang);

UPDATE tm_setupall SET nilaichar = 'H. Ahmad Suryana' WHERE `groups` = 'SettingCetakPK' AND subgroups = 'SettingCetakPK1';
INSERT INTO tm_setupall (`groups`, subgroups, nilaichar, ketnilai, visible) VALUES
  ('AO', 'AO2', 'BUDI SANTOSO', 'Account officer', 'Y'),
  ('AO', 'AO3', 'RINA MARLINA', 'Account officer', 'Y')
  ON DUPLICATE KEY UPDATE nilaichar = VALUES(nilaichar);

INSERT INTO tm_area (area_id, area) VALUES
  ('01', 'KANTOR PUSAT'), ('02', 'BAGIAN PRODUKSI'), ('03', 'BAGIAN GUDANG'), ('04', 'BAGIAN PEMASARAN'),
  ('05', 'UMUM');

INSERT INTO tm_sektor_ekonomi (sektor_ekonomi_id, sektor_ekonomi) VALUES
  ('1', 'PERTANIAN'), ('2', 'PERDAGANGAN'), ('3', 'INDUSTRI RUMAH TANGGA'), ('4', 'JASA'),
  ('5', 'KONSUMSI'), ('6', 'LAINNYA');

INSERT INTO tm_jaminan (jaminan_id, jaminan) VALUES
  ('1', 'BPKB KENDARAAN'), ('2', 'SERTIFIKAT TANAH'), ('3', 'SK PEGAWAI'), ('4', 'TANPA JAMINAN');

INSERT INTO tm_harilibur (harilibur, ket_harilibur, tahun) VALUES
  ('2026-01-01', 'Tahun Baru Masehi', 2026),
  ('2026-03-20', 'Hari Raya Idul Fitri', 2026),
  ('2026-03-21', 'Hari Raya Idul Fitri', 2026),
  ('2026-04-03', 'Wafat Isa Almasih', 2026),
  ('2026-05-01', 'Hari Buruh Internasional', 2026),
  ('2026-05-14', 'Kenaikan Isa Almasih', 2026),
  ('2026-06-01', 'Hari Lahir Pancasila', 2026),
  ('2026-08-17', 'Hari Kemerdekaan RI', 2026),
  ('2026-12-25', 'Hari Raya Natal', 2026),
  ('2027-01-01', 'Tahun Baru Masehi', 2027);

-- ==== Members ====

-- ==== Ledger ====

-- A chart of accounts for the current year (account codes of 3 characters,
-- sub-accounts of 5), with opening balances that balance: assets and
-- liabilities plus equity both 521.000.000.
INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, saldo_awal, sub_perk, neraca, dk, saldo, ketsub, sub) VALUES
  (YEAR(CURDATE()), '100', 'AKTIVA', 0, 'False', 0, 'D', 0, '', ''),
  (YEAR(CURDATE()), '110', 'KAS', 0, 'False', 1, 'D', 0, '', ''),
  (YEAR(CURDATE()), '11001', 'KAS BESAR', 50000000, 'True', 2, 'D', 0, '', ''),
  (YEAR(CURDATE()), '11002', 'KAS KECIL', 2500000, 'True', 2, 'D', 0, '', ''),
  (YEAR(CURDATE()), '120', 'BANK', 0, 'False', 1, 'D', 0, '', ''),
  (YEAR(CURDATE()), '12001', 'BANK BRI', 147500000, 'True', 2, 'D', 0, '', ''),
  (YEAR(CURDATE()), '12002', 'BANK MANDIRI', 0, 'True', 2, 'D', 0, '', ''),
  (YEAR(CURDATE()), '130', 'PIUTANG PINJAMAN ANGGOTA', 0, 'False', 1, 'D', 0, '', ''),
  (YEAR(CURDATE()), '13001', 'PINJAMAN ANGGOTA REGULER', 250000000, 'True', 2, 'D', 0, '', 'S'),
  (YEAR(CURDATE()), '13002', 'PINJAMAN ANGGOTA MUSIMAN', 50000000, 'True', 2, 'D', 0, '', 'S'),
  (YEAR(CURDATE()), '140', 'PERSEDIAAN', 0, 'False', 1, 'D', 0, '', ''),
  (YEAR(CURDATE()), '14001', 'PERSEDIAAN MATERAI', 1000000, 'True', 2, 'D', 0, '', ''),
  (YEAR(CURDATE()), '150', 'AKTIVA TETAP', 0, 'False', 1, 'D', 0, '', ''),
  (YEAR(CURDATE()), '15001', 'INVENTARIS KANTOR', 25000000, 'True', 2, 'D', 0, '', ''),
  (YEAR(CURDATE()), '160', 'AKUMULASI PENYUSUTAN', 0, 'False', 1, 'K', 0, '', ''),
  (YEAR(CURDATE()), '16001', 'AKUMULASI PENYUSUTAN INVENTARIS KANTOR', 5000000, 'True', 2, 'K', 0, '', ''),
  (YEAR(CURDATE()), '200', 'KEWAJIBAN', 0, 'False', 0, 'K', 0, '', ''),
  (YEAR(CURDATE()), '210', 'SIMPANAN ANGGOTA', 0, 'False', 1, 'K', 0, '', ''),
  (YEAR(CURDATE()), '21001', 'TABUNGAN ANGGOTA', 200000000, 'True', 2, 'K', 0, '', 'S'),
  (YEAR(CURDATE()), '21002', 'SIMPANAN BERJANGKA', 150000000, 'True', 2, 'K', 0, '', 'S'),
  (YEAR(CURDATE()), '220', 'KEWAJIBAN SEGERA', 0, 'False', 1, 'K', 0, '', ''),
  (YEAR(CURDATE()), '22001', 'TITIPAN BUNGA SIMPANAN BERJANGKA', 2000000, 'True', 2, 'K', 0, '', ''),
  (YEAR(CURDATE()), '22002', 'HUTANG PAJAK BUNGA TABUNGAN', 1000000, 'True', 2, 'K', 0, '', ''),
  (YEAR(CURDATE()), '300', 'EKUITAS', 0, 'False', 0, 'K', 0, '', ''),
  (YEAR(CURDATE()), '310', 'SIMPANAN POKOK DAN WAJIB', 0, 'False', 1, 'K', 0, '', ''),
  (YEAR(CURDATE()), '31001', 'SIMPANAN POKOK ANGGOTA', 10000000, 'True', 2, 'K', 0, '', ''),
  (YEAR(CURDATE()), '31002', 'SIMPANAN WAJIB ANGGOTA (TABUNGAN)', 0, 'True', 2, 'K', 0, '', ''),
  (YEAR(CURDATE()), '320', 'SIMPANAN WAJIB', 0, 'False', 1, 'K', 0, '', ''),
  (YEAR(CURDATE()), '32001', 'SIMPANAN WAJIB ANGGOTA', 90000000, 'True', 2, 'K', 0, '', ''),
  (YEAR(CURDATE()), '330', 'CADANGAN', 0, 'False', 1, 'K', 0, '', ''),
  (YEAR(CURDATE()), '33001', 'CADANGAN UMUM', 43000000, 'True', 2, 'K', 0, '', ''),
  (YEAR(CURDATE()), '370', 'SISA HASIL USAHA', 0, 'False', 1, 'K', 0, '', ''),
  (YEAR(CURDATE()), '37000', 'SHU TAHUN LALU', 25000000, 'True', 2, 'K', 0, '', ''),
  (YEAR(CURDATE()), '37001', 'SHU TAHUN BERJALAN', 0, 'True', 2, 'K', 0, '', ''),
  (YEAR(CURDATE()), '400', 'PENDAPATAN', 0, 'False', 0, 'K', 0, '', ''),
  (YEAR(CURDATE()), '410', 'PENDAPATAN BUNGA', 0, 'False', 1, 'K', 0, '', ''),
  (YEAR(CURDATE()), '41001', 'BUNGA PINJAMAN ANGGOTA', 0, 'True', 2, 'K', 0, '', ''),
  (YEAR(CURDATE()), '41002', 'JASA GIRO BANK', 0, 'True', 2, 'K', 0, '', ''),
  (YEAR(CURDATE()), '420', 'PENDAPATAN ADMINISTRASI', 0, 'False', 1, 'K', 0, '', ''),
  (YEAR(CURDATE()), '42001', 'ADMINISTRASI PINJAMAN', 0, 'True', 2, 'K', 0, '', ''),
  (YEAR(CURDATE()), '42002', 'ADMINISTRASI TABUNGAN', 0, 'True', 2, 'K', 0, '', ''),
  (YEAR(CURDATE()), '42003', 'DENDA PINJAMAN', 0, 'True', 2, 'K', 0, '', ''),
  (YEAR(CURDATE()), '42004', 'PENJUALAN MATERAI', 0, 'True', 2, 'K', 0, '', ''),
  (YEAR(CURDATE()), '42005', 'PENALTY SIMPANAN BERJANGKA', 0, 'True', 2, 'K', 0, '', ''),
  (YEAR(CURDATE()), '500', 'BIAYA', 0, 'False', 0, 'D', 0, '', ''),
  (YEAR(CURDATE()), '510', 'BIAYA BUNGA', 0, 'False', 1, 'D', 0, '', ''),
  (YEAR(CURDATE()), '51001', 'BUNGA TABUNGAN', 0, 'True', 2, 'D', 0, '', ''),
  (YEAR(CURDATE()), '51002', 'BUNGA SIMPANAN BERJANGKA', 0, 'True', 2, 'D', 0, '', ''),
  (YEAR(CURDATE()), '520', 'BIAYA OPERASIONAL', 0, 'False', 1, 'D', 0, '', ''),
  (YEAR(CURDATE()), '52001', 'GAJI KARYAWAN', 0, 'True', 2, 'D', 0, '', ''),
  (YEAR(CURDATE()), '52002', 'ALAT TULIS KANTOR', 0, 'True', 2, 'D', 0, '', ''),
  (YEAR(CURDATE()), '52003', 'PENYUSUTAN INVENTARIS', 0, 'True', 2, 'D', 0, '', ''),
  (YEAR(CURDATE()), '600', 'PAJAK', 0, 'False', 0, 'D', 0, '', ''),
  (YEAR(CURDATE()), '610', 'PAJAK PENGHASILAN', 0, 'False', 1, 'D', 0, '', ''),
  (YEAR(CURDATE()), '61001', 'PAJAK PENGHASILAN BADAN', 0, 'True', 2, 'D', 0, '', '');

-- A few manual vouchers of the current year, entered and not yet validated
-- or posted: salaries, loan interest received, cash taken to the bank.
INSERT INTO tjurnal (Jns_Jurnal, Tanggal, No_bukti, Row_id, Tgl_validasi, Tahun, Keterangan, Kode_perk, Nama_perk,
  Debet, Kredit, Pst, Tgl_Edit, User, Status_Val, Status_Replikasi) VALUES
  ('JU', MAKEDATE(YEAR(CURDATE()), 10), 'JU-0001', 1, MAKEDATE(YEAR(CURDATE()), 10), YEAR(CURDATE()),
   'Gaji karyawan bulan Januari', '52001', 'GAJI KARYAWAN', 2500000, 0, 0, NOW(), 'Administrator', '0', '0'),
  ('JU', MAKEDATE(YEAR(CURDATE()), 10), 'JU-0001', 2, MAKEDATE(YEAR(CURDATE()), 10), YEAR(CURDATE()),
   'Gaji karyawan bulan Januari', '11001', 'KAS BESAR', 0, 2500000, 0, NOW(), 'Administrator', '0', '0'),
  ('JU', MAKEDATE(YEAR(CURDATE()), 31), 'JU-0002', 1, MAKEDATE(YEAR(CURDATE()), 31), YEAR(CURDATE()),
   'Pendapatan bunga pinjaman Januari', '11001', 'KAS BESAR', 3750000, 0, 0, NOW(), 'Administrator', '0', '0'),
  ('JU', MAKEDATE(YEAR(CURDATE()), 31), 'JU-0002', 2, MAKEDATE(YEAR(CURDATE()), 31), YEAR(CURDATE()),
   'Pendapatan bunga pinjaman Januari', '41001', 'BUNGA PINJAMAN ANGGOTA', 0, 3750000, 0, NOW(), 'Administrator',
   '0', '0'),
  ('JU', MAKEDATE(YEAR(CURDATE()), 36), 'JU-0003', 1, MAKEDATE(YEAR(CURDATE()), 36), YEAR(CURDATE()),
   'Setoran kas ke Bank BRI', '12001', 'BANK BRI', 10000000, 0, 0, NOW(), 'Administrator', '0', '0'),
  ('JU', MAKEDATE(YEAR(CURDATE()), 36), 'JU-0003', 2, MAKEDATE(YEAR(CURDATE()), 36), YEAR(CURDATE()),
   'Setoran kas ke Bank BRI', '11001', 'KAS BESAR', 0, 10000000, 0, NOW(), 'Administrator', '0', '0');

-- The ledger accounts the statements and the cash movements use.
UPDATE mkonfigurasi SET PerkiraanSHUThnLalu = '37000', PerkiraanSHUThnBerjalan = '37001',
  PerkiraanTaksiranPajak = '61001', PerkiraanKas = '11001'
WHERE idKonfigurasi = 1;

-- ==== Savings ====
