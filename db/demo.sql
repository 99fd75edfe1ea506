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

-- ==== Savings ====
