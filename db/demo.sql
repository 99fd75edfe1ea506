-- A sample cooperative for a first run of ./scripts/run.
SET NAMES utf8mb4;
INSERT INTO mkonfigurasi (idKonfigurasi, AlamatKantor, KotaTdTgn, Cabang, Nama_Cabang, PanjangKodePerk, PanjangSubKodePerk)
VALUES (1, 'Jl. Merdeka No. 10, Bandung', 'Bandung', '01', 'Pusat', 3, 5)
ON DUPLICATE KEY UPDATE AlamatKantor = VALUES(AlamatKantor);

-- ==== Members ====

-- ==== Ledger ====

-- ==== Savings ====
