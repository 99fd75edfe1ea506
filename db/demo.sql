-- A sample cooperative for a first run of ./scripts/run.
SET NAMES utf8mb4;
INSERT INTO mkonfigurasi (idKonfigurasi, AlamatKantor, KotaTdTgn, Cabang, Nama_Cabang, PanjangKodePerk, PanjangSubKodePerk)
VALUES (1, 'Jl. Merdeka No. 10, Bandung', 'Bandung', '01', 'Pusat', 3, 5)
ON DUPLICATE KEY UPDATE AlamatKantor = VALUES(AlamatKantor);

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
  (YEAR(CURDATE()), '310', 'SIMPANAN POKOK', 0, 'False', 1, 'K', 0, '', ''),
  (YEAR(CURDATE()), '31001', 'SIMPANAN POKOK ANGGOTA', 10000000, 'True', 2, 'K', 0, '', ''),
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

-- ==== Savings ====
