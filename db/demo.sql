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

-- Members a site already has are kept.
INSERT IGNORE INTO tm_anggota (anggota_id, nama, alamat, tempat_lahir, tgl_lahir, tgl_buka, jab_id, identitas_id,
  no_identitas, no_telp, jk, agama_id, area_id, tgl_edit, status_replikasi) VALUES
  ('00001', 'ANDI SUSANTO', 'JL. MAWAR 1, BANDUNG', 'BANDUNG', '1980-04-12', CONCAT(YEAR(CURDATE()) - 2, '-01-05'), 1, 'K', '3273011204800001', '0812 1111 2222', 'L', 1, '01', NOW(), '0'),
  ('00002', 'BUDI HARTONO', 'JL. MELATI 2, BANDUNG', 'GARUT', '1975-09-30', CONCAT(YEAR(CURDATE()) - 2, '-01-05'), 1, 'K', '3273013009750002', '0813 2222 3333', 'L', 1, '02', NOW(), '0'),
  ('00003', 'CITRA DEWI', 'JL. KENANGA 3, CIMAHI', 'CIMAHI', '1988-02-17', CONCAT(YEAR(CURDATE()) - 2, '-03-10'), 1, 'S', 'SIM 880217003', '0815 3333 4444', 'P', 2, '01', NOW(), '0'),
  ('00004', 'DEDI KURNIAWAN', 'JL. CEMPAKA 4, BANDUNG', 'SUMEDANG', '1990-11-05', CONCAT(YEAR(CURDATE()) - 2, '-06-21'), 1, 'K', '3273010511900004', '0817 4444 5555', 'L', 1, '03', NOW(), '0'),
  ('00005', 'EKA PUSPITASARI', 'JL. ANGGREK 5, BANDUNG', 'BANDUNG', '1985-07-23', CONCAT(YEAR(CURDATE()) - 1, '-02-14'), 1, 'K', '3273016307850005', '0818 5555 6666', 'P', 1, '04', NOW(), '0'),
  ('00006', 'FAJAR NUGROHO', 'JL. DAHLIA 6, CIMAHI', 'TASIKMALAYA', '1992-12-01', CONCAT(YEAR(CURDATE()) - 1, '-08-01'), 2, 'K', '3273010112920006', '0819 6666 7777', 'L', 1, '05', NOW(), '0');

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
  (YEAR(CURDATE()), '21001', 'SIMPANAN KHUSUS', 0, 'True', 2, 'K', 0, '', 'S'),
  (YEAR(CURDATE()), '211', 'TABUNGAN', 0, 'False', 1, 'K', 0, '', ''),
  (YEAR(CURDATE()), '21101', 'TABUNGAN ANGGOTA', 200000000, 'True', 2, 'K', 0, '', 'S'),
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

-- A savings account for each of the first five sample members, opened at the
-- start of last year, with four movements of last year each (two cash
-- deposits, a simpanan pokok and a cash withdrawal). Their journal lines were
-- validated and posted last year; the voucher counters know the numbers
-- used. Without sample members there are no accounts.
CREATE TEMPORARY TABLE demo_tab AS
SELECT a.anggota_id, CONCAT(p.produk_id, k.Cabang) AS prefix, p.bunga, p.adm, p.no_akun,
       ROW_NUMBER() OVER (ORDER BY a.anggota_id) AS n
FROM tm_anggota a
JOIN tm_produk p ON p.jns_produk = 'TAB1'
JOIN mkonfigurasi k ON k.idKonfigurasi = 1
WHERE LENGTH(a.anggota_id) = 5
ORDER BY a.anggota_id
LIMIT 5;

CREATE TEMPORARY TABLE demo_mutasi AS
SELECT d.anggota_id, CONCAT(d.prefix, '.', d.anggota_id) AS norek, d.no_akun, m.det_id,
       CAST(CONCAT(YEAR(CURDATE()) - 1, m.hari, ' ', m.jam) AS DATETIME) AS tgl_trans, m.sandi,
       m.setor_per_n * d.n + m.setor AS setor, m.tarik,
       250000 * d.n + m.saldo_per_n * d.n + m.saldo AS saldo
FROM demo_tab d
JOIN (SELECT 1 AS det_id, '-03-10' AS hari, '09:15:00' AS jam, '01' AS sandi, 100000 AS setor_per_n, 0 AS setor, 0 AS tarik,
             100000 AS saldo_per_n, 0 AS saldo
      UNION ALL SELECT 2, '-06-15', '10:05:00', '01A', 0, 50000, 0, 100000, 50000
      UNION ALL SELECT 3, '-09-21', '11:40:00', '02', 0, 0, 75000, 100000, -25000
      UNION ALL SELECT 4, '-12-07', '13:20:00', '01', 0, 200000, 0, 100000, 175000) m;

INSERT INTO ts_simp_m (norek_simp, produk_id, anggota_id, tgl_buka, saldo_awal, bunga, nom_bunga, pajak, adm,
  saldo_akhir, status_tutup, staff_id, status_replikasi, tgl_edit)
SELECT CONCAT(d.prefix, '.', d.anggota_id), d.prefix, d.anggota_id, CONCAT(YEAR(CURDATE()) - 1, '-01-05 08:30:00'),
       250000 * d.n, d.bunga, 0, 0, d.adm,
       (SELECT m.saldo FROM demo_mutasi m WHERE m.anggota_id = d.anggota_id AND m.det_id = 4), '0', 'admin', '0', NOW()
FROM demo_tab d;

INSERT INTO ts_simp_d (norek_simp, det_id, tgl_trans, tgl_edit, no_nota, setor, tarik, saldo, sandi_trans_id,
  staff_id, no_akun, status_replikasi, status_cetak)
SELECT norek, det_id, tgl_trans, tgl_trans, CONCAT('S', anggota_id, DATE_FORMAT(tgl_trans, '%d%m%y'), '01'),
       setor, tarik, saldo, sandi, 'admin', '', '0', '000000'
FROM demo_mutasi;

INSERT INTO tm_nomor_urut (kunci, nilai)
SELECT CONCAT('S|S', anggota_id, DATE_FORMAT(tgl_trans, '%d%m%y')), 1 FROM demo_mutasi
ON DUPLICATE KEY UPDATE nilai = GREATEST(nilai, 1);

-- Deposits: cash debit, savings credit (simpanan pokok to 31001);
-- the withdrawal the other way round.
INSERT INTO tjurnal (Jns_Jurnal, Tanggal, No_bukti, Row_id, Tgl_validasi, Tahun, Keterangan, Kode_perk, Nama_perk,
  Debet, Kredit, Pst, Tgl_Edit, User, Sandi_Trans_Id, Norek_Simp, Norek_Pinj, Norek_Dep, Status_Val,
  Status_Replikasi, Status_AB)
SELECT 'JK', DATE(x.tgl_trans), x.no_bukti, x.row_id, DATE(x.tgl_trans), YEAR(x.tgl_trans), x.keterangan, x.kode_perk,
       IFNULL((SELECT p.nama_perk FROM mperkiraan p WHERE p.tahun = YEAR(CURDATE()) AND p.kode_perk = x.kode_perk), ''),
       x.debet, x.kredit, 1, x.tgl_trans, 'Administrator', x.sandi, x.norek, '', '', '1', '0', '0'
FROM (
  SELECT m.tgl_trans, m.sandi, m.norek, r.row_id,
         CONCAT('S', m.anggota_id, DATE_FORMAT(m.tgl_trans, '%d%m%y'), '01') AS no_bukti,
         LEFT(CONCAT(UPPER(LEFT(s.nama, 1)), LOWER(SUBSTRING(s.nama, 2)), ' Tabungan ', m.norek, ' a.n ', a.nama), 90)
           AS keterangan,
         CASE WHEN (r.row_id = 1) = (m.tarik > 0) THEN IF(m.sandi = '01A', '31001', m.no_akun) ELSE k.PerkiraanKas END
           AS kode_perk,
         IF(r.row_id = 1, m.setor + m.tarik, 0) AS debet,
         IF(r.row_id = 2, m.setor + m.tarik, 0) AS kredit
  FROM demo_mutasi m
  JOIN (SELECT 1 AS row_id UNION ALL SELECT 2) r
  JOIN tm_anggota a ON a.anggota_id = m.anggota_id
  JOIN tm_sandi_trans s ON s.sandi_trans_id = m.sandi
  JOIN mkonfigurasi k ON k.idKonfigurasi = 1
) x;

DROP TEMPORARY TABLE demo_mutasi;
DROP TEMPORARY TABLE demo_tab;

-- ==== Time deposits ====

-- Six sample deposits of the 12-month product, one in each state: opened
-- and not yet placed; placed and paying cash (three months booked, the
-- first taken); placed and paying into savings (nothing booked yet); closed
-- at maturity; closed early with a penalty; rolled over into a second
-- term. Every movement happened before this year, with its journal lines
-- validated and posted. Without the sample members and the product there
-- are no deposits.
CREATE TEMPORARY TABLE demo_dep AS
SELECT CONCAT(p.produk_id, k.Cabang, '.', LPAD(x.n, 5, '0')) AS norek, CONCAT(p.produk_id, k.Cabang) AS prefix,
       LPAD(x.n, 5, '0') AS anggota_id, x.mode, IF(x.mode = 'M', CONCAT(s.produk_id, k.Cabang, '.', LPAD(x.n, 5, '0')), '') AS simp,
       CAST(CONCAT(YEAR(CURDATE()) - x.umur, x.hari) AS DATE) AS tgl_buka, x.nominal, p.bunga AS rate,
       ROUND(x.nominal * p.bunga / 1200) AS bunga, p.jw, x.setor, x.tutup, x.pinalty, x.dibukukan, x.diambil, x.penalti,
       x.diperpanjang
FROM (SELECT 1 AS n, 'T' AS mode, 1 AS umur, '-11-02' AS hari, 5000000 AS nominal, '0' AS setor, '0' AS tutup,
             '0' AS pinalty, 0 AS dibukukan, 0 AS diambil, 0 AS penalti, 0 AS diperpanjang
      UNION ALL SELECT 2, 'T', 1, '-06-15', 10000000, '1', '0', '0', 3, 1, 0, 0
      UNION ALL SELECT 3, 'M', 1, '-09-01', 7500000, '1', '0', '0', 0, 0, 0, 0
      UNION ALL SELECT 4, 'T', 2, '-01-10', 20000000, '1', '1', '0', 12, 12, 0, 0
      UNION ALL SELECT 5, 'T', 1, '-08-20', 15000000, '1', '0', '1', 1, 1, 100000, 0
      UNION ALL SELECT 6, 'T', 2, '-03-10', 12000000, '1', '0', '0', 12, 12, 0, 1) x
JOIN tm_produk p ON p.jns_produk = 'DEP12'
JOIN tm_produk s ON s.jns_produk = 'TAB1'
JOIN mkonfigurasi k ON k.idKonfigurasi = 1
JOIN tm_anggota a ON a.anggota_id = LPAD(x.n, 5, '0');

INSERT INTO td_dep_m (NOREK_DEP, PRODUK_ID, ANGGOTA_ID, NO_BILYET, TGL_BUKA, TGL_JTEMPO, NOMINAL, BUNGA_PA, BUNGA, PAJAK,
  CARA_BAYAR, NOREK_SIMP, PERPANJANGAN_KE, NAMA_WARIS, ALAMAT_WARIS, TELP_WARIS, STATUS_PROSES, STATUS_SETOR, STATUS_TUTUP,
  STATUS_PINALTY, STAFF_ID, TGL_EDIT, STATUS_REPLIKASI)
SELECT norek, prefix, anggota_id, CONCAT('BLT-', anggota_id, IF(diperpanjang, '-2', '')),
       tgl_buka + INTERVAL (jw * diperpanjang) MONTH, tgl_buka + INTERVAL (jw * (diperpanjang + 1)) MONTH, nominal, rate, bunga,
       0, mode, simp, diperpanjang, 'AHLI WARIS', 'ALAMAT AHLI WARIS', '', '0', setor, tutup, pinalty, 'admin', NOW(), '0'
FROM demo_dep;

-- The months of each term (the second term of the rolled deposit unbooked).
INSERT INTO td_dep_d (norek_dep, det_id, perpanjangan_ke, nomor, no_bilyet, bunga_pa, tgl_bunga, bunga, pajak, status_proses,
  status_ambil, tgl_realisasi, staff_id, no_nota, status_replikasi)
WITH RECURSIVE bulan AS (SELECT 1 AS nomor UNION ALL SELECT nomor + 1 FROM bulan WHERE nomor < 12),
termin AS (SELECT 0 AS ke UNION ALL SELECT 1)
SELECT d.norek, t.ke * d.jw + b.nomor, t.ke, b.nomor, CONCAT('BLT-', d.anggota_id, IF(t.ke, '-2', '')), d.rate,
       d.tgl_buka + INTERVAL (t.ke * d.jw + b.nomor) MONTH, d.bunga, 0,
       IF(t.ke = 0 AND b.nomor <= d.dibukukan, '1', '0'), IF(t.ke = 0 AND b.nomor <= d.diambil, '1', '0'),
       IF(t.ke = 0 AND b.nomor <= d.diambil, d.tgl_buka + INTERVAL (b.nomor) MONTH, NULL),
       IF(t.ke = 0 AND b.nomor <= d.diambil, 'Administrator', NULL),
       IF(t.ke = 0 AND b.nomor <= d.diambil,
          CONCAT('DN', DATE_FORMAT(d.tgl_buka + INTERVAL (b.nomor) MONTH, '%m%y'), LEFT(d.norek, 2), RIGHT(d.norek, 5)), NULL),
       '0'
FROM demo_dep d JOIN bulan b ON b.nomor <= d.jw JOIN termin t ON t.ke <= d.diperpanjang
WHERE d.setor = '1';

-- The movements: the placement, each booked month, each month taken, the
-- closing. A month is taken on its own date.
CREATE TEMPORARY TABLE demo_dep_mutasi AS
SELECT x.*, ROW_NUMBER() OVER (PARTITION BY x.norek ORDER BY x.tgl, x.urut) AS no_urut
FROM (
  SELECT d.norek, d.anggota_id, '11' AS sandi, 'DY' AS huruf, d.tgl_buka AS tgl, d.tgl_buka AS tgl_nota, d.nominal, 0 AS bunga,
         0 AS pinalty, 0 AS urut FROM demo_dep d WHERE d.setor = '1'
  UNION ALL SELECT d.norek, d.anggota_id, '15', 'DB', d.tgl_buka + INTERVAL b.nomor MONTH, d.tgl_buka + INTERVAL b.nomor MONTH,
         d.bunga, d.bunga, 0, 1
  FROM demo_dep d JOIN (WITH RECURSIVE n AS (SELECT 1 AS nomor UNION ALL SELECT nomor + 1 FROM n WHERE nomor < 12)
                        SELECT nomor FROM n) b ON b.nomor <= d.dibukukan
  UNION ALL SELECT d.norek, d.anggota_id, '12', 'DN', d.tgl_buka + INTERVAL b.nomor MONTH, d.tgl_buka + INTERVAL b.nomor MONTH,
         d.bunga, d.bunga, 0, 2
  FROM demo_dep d JOIN (WITH RECURSIVE n AS (SELECT 1 AS nomor UNION ALL SELECT nomor + 1 FROM n WHERE nomor < 12)
                        SELECT nomor FROM n) b ON b.nomor <= d.diambil
  UNION ALL SELECT d.norek, d.anggota_id, '13', 'DT', d.tgl_buka + INTERVAL d.jw MONTH, d.tgl_buka + INTERVAL d.jw MONTH,
         d.nominal, 0, 0, 3 FROM demo_dep d WHERE d.tutup = '1'
  UNION ALL SELECT d.norek, d.anggota_id, '14', 'DP', d.tgl_buka + INTERVAL 2 MONTH, d.tgl_buka + INTERVAL 2 MONTH,
         d.nominal, 0, d.penalti, 3 FROM demo_dep d WHERE d.pinalty = '1'
) x;

INSERT INTO td_dep_mutasi (NO_NOTA, NO_URUT, NOREK_DEP, PERPANJANGAN_KE, SANDI_TRANS_ID, TGL_TRANS, NOMINAL, BUNGA, PAJAK,
  PINALTY, STAFF_ID, STATUS_REPLIKASI, TGL_EDIT)
SELECT CONCAT(huruf, DATE_FORMAT(tgl_nota, '%m%y'), LEFT(norek, 2), RIGHT(norek, 5)), no_urut, norek, 0, sandi, tgl, nominal,
       bunga, 0, pinalty, 'admin', '0', CAST(tgl AS DATETIME)
FROM demo_dep_mutasi;

-- Their journal lines: placement Dr cash Cr deposits; a booked month Dr
-- interest expense Cr interest payable; a month taken Dr payable Cr cash;
-- the closing Dr deposits Cr cash (and the penalty).
INSERT INTO tjurnal (Jns_Jurnal, Tanggal, No_bukti, Row_id, Tgl_validasi, Tahun, Keterangan, Kode_perk, Nama_perk,
  Debet, Kredit, Pst, Tgl_Edit, User, Sandi_Trans_Id, Norek_Simp, Norek_Pinj, Norek_Dep, Status_Val,
  Status_Replikasi, Status_AB)
SELECT 'JK', x.tgl, x.no_bukti, x.row_id, x.tgl, YEAR(x.tgl), x.keterangan, x.kode_perk,
       IFNULL((SELECT p.nama_perk FROM mperkiraan p WHERE p.tahun = YEAR(CURDATE()) AND p.kode_perk = x.kode_perk), ''),
       x.debet, x.kredit, 1, CAST(x.tgl AS DATETIME), 'Administrator', x.sandi, '', '', x.norek, '1', '0', '0'
FROM (
  SELECT m.tgl, m.sandi, m.norek, r.row_id,
         CONCAT(m.huruf, DATE_FORMAT(m.tgl_nota, '%m%y'), LEFT(m.norek, 2), RIGHT(m.norek, 5)) AS no_bukti,
         LEFT(CONCAT(UPPER(LEFT(s.nama, 1)), LOWER(SUBSTRING(s.nama, 2)), IF(m.huruf = 'DB', '', ' Simpanan Berjangka'), ' ', m.norek,
                     ' a.n ', UPPER(LEFT(a.nama, 1)), LOWER(SUBSTRING(a.nama, 2))), 90) AS keterangan,
         CASE m.huruf
           WHEN 'DY' THEN IF(r.row_id = 1, k.PerkiraanKas, p.no_akun)
           WHEN 'DB' THEN IF(r.row_id = 1, p.bunga_no_akun, p.titip_bunga_no_akun)
           WHEN 'DN' THEN IF(r.row_id = 1, p.titip_bunga_no_akun, k.PerkiraanKas)
           WHEN 'DT' THEN IF(r.row_id = 1, p.no_akun, k.PerkiraanKas)
           ELSE ELT(r.row_id, p.no_akun, p.pinalty_no_akun, k.PerkiraanKas) END AS kode_perk,
         IF(r.row_id = 1, m.nominal, 0) AS debet,
         CASE WHEN r.row_id = 1 THEN 0 WHEN m.huruf <> 'DP' THEN m.nominal WHEN r.row_id = 2 THEN m.pinalty
              ELSE m.nominal - m.pinalty END AS kredit
  FROM demo_dep_mutasi m
  JOIN (SELECT 1 AS row_id UNION ALL SELECT 2 UNION ALL SELECT 3) r ON r.row_id <= IF(m.huruf = 'DP', 3, 2)
  JOIN tm_anggota a ON a.anggota_id = m.anggota_id
  JOIN tm_sandi_trans s ON s.sandi_trans_id = m.sandi
  JOIN tm_produk p ON p.produk_id = LEFT(m.norek, 2)
  JOIN mkonfigurasi k ON k.idKonfigurasi = 1
) x;

DROP TEMPORARY TABLE demo_dep_mutasi;
DROP TEMPORARY TABLE demo_dep;

-- ==== Loans ====

-- Two loan accounts opened at the start of this month and not yet
-- disbursed, for a first try of the loan transaction window.
INSERT IGNORE INTO tp_pinj_m (NOREK_PINJ, PRODUK_ID, ANGGOTA_ID, NO_PK, JENIS_ANGS_ID, HMB, TGL_BUKA, JW, TGL_JTEMPO,
  PLAFON, BUNGA, BUNGA_BLN, BAKI_DEBET, STATUS_LUNAS, STATUS_DROPPING, STAFF_ID, JAMINAN_ID, JAMINAN_LAIN,
  SEKTOR_EKONOMI_ID, TGL_EDIT, AO, STATUS_REPLIKASI, PERPANJANGAN_KE)
VALUES
  ('0301.00001', '0301', '00001', 'PJDEMO0001', 1, 'B', DATE_FORMAT(CURDATE(), '%Y-%m-01'), 12,
   DATE_FORMAT(CURDATE(), '%Y-%m-01') + INTERVAL 12 MONTH, 6000000, 18, 1.5, 6000000, '0', '0', 'admin', '1',
   'BPKB MOTOR D 1234 AB', 2, NOW(), 'BUDI SANTOSO', '0', 0),
  ('0301.00002', '0301', '00002', 'PJDEMO0002', 2, 'B', DATE_FORMAT(CURDATE(), '%Y-%m-01'), 6,
   DATE_FORMAT(CURDATE(), '%Y-%m-01') + INTERVAL 6 MONTH, 3000000, 18, 1.5, 3000000, '0', '0', 'admin', '3',
   'SK PEGAWAI', 4, NOW(), 'RINA MARLINA', '0', 0);

-- ==== Loans for the loan reports ====

-- Two disbursed loans opened eight months ago, one of each kind: a flat loan
-- (product 03) with three instalments paid on time, one paid two months
-- late and the rest unpaid; a declining loan (product 04) with its first
-- instalment paid, the second paid in part (the rest in arrears) and the
-- others unpaid. Their schedules, movements and balances agree; the ledger
-- knows nothing of them (sample data for the reports only).
INSERT IGNORE INTO tm_produk (produk_id, jns_produk, nama, no_akun, bunga, bunga_no_akun, adm, biaya_adm_no_akun,
  denda, denda_no_akun, jw, jns_pinj, JNS_PINJ_AUTO_JURNAL)
VALUES ('04', 'PINJ2', 'PINJAMAN MENURUN', '13002', 24, '41001', 1, '42001', 0.1, '42003', 6, 'M', 'MNR');

SET @demo_buka = DATE_FORMAT(CURDATE(), '%Y-%m-05') - INTERVAL 8 MONTH;

INSERT IGNORE INTO tp_pinj_m (NOREK_PINJ, PRODUK_ID, ANGGOTA_ID, NO_PK, JENIS_ANGS_ID, HMB, TGL_BUKA, JW, TGL_JTEMPO,
  PLAFON, BUNGA, BUNGA_BLN, BAKI_DEBET, STATUS_LUNAS, STATUS_DROPPING, ANGS_KE, STAFF_ID, JAMINAN_ID, JAMINAN_LAIN,
  SEKTOR_EKONOMI_ID, POKOK_BYR, BUNGA_BYR, TUNGG_POKOK, TUNGG_BUNGA, TGL_EDIT, AO, STATUS_REPLIKASI)
VALUES
  ('0301.00003', '0301', '00003', 'PJDEMO0003', 1, 'B', @demo_buka, 12, @demo_buka + INTERVAL 12 MONTH,
   1200000, 18, 1.5, 800000, '0', '1', 4, 'admin', '1', 'BPKB MOTOR D 5678 CD', 3, 400000, 72000, 400000, 72000,
   NOW(), 'BUDI SANTOSO', '0'),
  ('0401.00001', '0401', '00004', 'PJDEMO0004', 2, 'B', @demo_buka, 6, @demo_buka + INTERVAL 6 MONTH,
   600000, 24, 2, 450000, '0', '1', 2, 'admin', '3', 'SK PEGAWAI', 5, 150000, 22000, 450000, 20000,
   NOW(), 'RINA MARLINA', '0');

-- The schedules: instalment n falls due n months after the opening.
INSERT IGNORE INTO tp_pinj_d (DET_ID, NOREK_PINJ, NOMOR, TGL_ANGS, TGL_TRANS, POKOK, BUNGA, TOTAL_ANGS, BAKI_DEBET,
  TOTAL_BUNGA, NO_NOTA, STATUS_ANGS, STAFF_ID, TGL_EDIT)
SELECT n.n, '0301.00003', n.n, @demo_buka + INTERVAL n.n MONTH,
  CASE WHEN n.n <= 3 THEN @demo_buka + INTERVAL n.n MONTH WHEN n.n = 4 THEN @demo_buka + INTERVAL 6 MONTH END,
  100000, 18000, 118000, 1200000 - 100000 * n.n, 18000 * n.n,
  CASE WHEN n.n <= 4 THEN CONCAT('PJADEMO', n.n) END, IF(n.n <= 4, 1, 0), 'admin', NOW()
FROM (SELECT 1 n UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6
      UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9 UNION ALL SELECT 10 UNION ALL SELECT 11
      UNION ALL SELECT 12) n;

INSERT IGNORE INTO tp_pinj_d (DET_ID, NOREK_PINJ, NOMOR, TGL_ANGS, TGL_TRANS, POKOK, BUNGA, TOTAL_ANGS, BAKI_DEBET,
  TOTAL_BUNGA, NO_NOTA, STATUS_ANGS, STAFF_ID, TGL_EDIT)
SELECT n.n, '0401.00001', n.n, @demo_buka + INTERVAL n.n MONTH,
  IF(n.n = 1, @demo_buka + INTERVAL 1 MONTH, NULL), 100000, 2000 * (7 - n.n), 100000 + 2000 * (7 - n.n),
  600000 - 100000 * n.n, 0, IF(n.n = 1, 'PJADEMO5', NULL), IF(n.n = 1, 1, 0), 'admin', NOW()
FROM (SELECT 1 n UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6) n;

-- The movements: the disbursement (number 0) and each payment.
INSERT IGNORE INTO tp_pinj_mutasi (NO_NOTA, NOREK_PINJ, SANDI_TRANS_ID, NO_URUT, TGL_TRANS, NOMINAL, ANGS_KE,
  ANGS_POKOK, ANGS_BUNGA, TOTAL_ANGS, BAKI_DEBET, TOTAL_BUNGA, JW, BUNGA_BLN, STAFF_ID, TGL_EDIT)
VALUES
  ('PJRDEMO3', '0301.00003', '31', 0, @demo_buka, 1200000, 0, 0, 0, 0, 1200000, 0, 12, 1.5, 'admin', NOW()),
  ('PJADEMO1', '0301.00003', '32', 1, @demo_buka + INTERVAL 1 MONTH, 118000, 1, 100000, 18000, 118000, 1100000,
   18000, 12, 1.5, 'admin', NOW()),
  ('PJADEMO2', '0301.00003', '32', 2, @demo_buka + INTERVAL 2 MONTH, 118000, 2, 100000, 18000, 118000, 1000000,
   36000, 12, 1.5, 'admin', NOW()),
  ('PJADEMO3', '0301.00003', '32', 3, @demo_buka + INTERVAL 3 MONTH, 118000, 3, 100000, 18000, 118000, 900000,
   54000, 12, 1.5, 'admin', NOW()),
  ('PJADEMO4', '0301.00003', '32', 4, @demo_buka + INTERVAL 6 MONTH, 118000, 4, 100000, 18000, 118000, 800000,
   72000, 12, 1.5, 'admin', NOW()),
  ('PJRDEMO4', '0401.00001', '31', 0, @demo_buka, 600000, 0, 0, 0, 0, 600000, 0, 6, 2, 'admin', NOW()),
  ('PJADEMO5', '0401.00001', '32', 1, @demo_buka + INTERVAL 1 MONTH, 112000, 1, 100000, 12000, 112000, 500000,
   12000, 6, 2, 'admin', NOW()),
  ('PJADEMO6', '0401.00001', '32', 2, @demo_buka + INTERVAL 2 MONTH, 60000, 2, 50000, 10000, 60000, 450000,
   22000, 6, 2, 'admin', NOW());

-- ==== Passbook print settings ====

-- A passbook layout to start from: 2 lines at the top, 20 rows a page.
INSERT INTO tm_set_print (id, TB_ATAS, TB_SPASIMASUK, TT_ATAS, TT_SPASIMASUK, TT_SPASITGLKESANDI,
  TT_SPASISANDIKEDEBET, TT_SPASIDEBETKEKREDIT, TT_SPASIKREDITKESALDO, TT_SPASISALDOKEID, TT_MAXBARIS)
VALUES (1, 2, 3, 1, 4, 2, 1, 1, 1, 2, 20);
