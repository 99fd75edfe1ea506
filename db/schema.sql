-- Every table of the program. Loaded into a new, empty database by
-- scripts/localdb create; later changes go into db/updates/NNN-name.sql and
-- into this file as well.
SET NAMES utf8mb4;
SET SESSION sql_mode='STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION';

-- Which files of db/updates this database already has.
CREATE TABLE schema_updates (
  name VARCHAR(100) NOT NULL PRIMARY KEY,
  applied_at TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP
) ENGINE=InnoDB;

-- ==== Administration: users, levels, menu rights, user log ====

CREATE TABLE userlog (
  tanggal DATETIME NOT NULL,
  waktu DATETIME NOT NULL,
  event VARCHAR(50) NOT NULL DEFAULT '',
  detail VARCHAR(100) NOT NULL DEFAULT '',
  ip VARCHAR(45) NOT NULL DEFAULT '',
  host VARCHAR(60) NOT NULL DEFAULT '',
  KEY ix_userlog_tanggal (tanggal)
) ENGINE=InnoDB;

-- ==== Configuration record, settings, products, codes, reference tables ====

CREATE TABLE mkonfigurasi (
  idKonfigurasi INT NOT NULL PRIMARY KEY,
  AlamatKantor VARCHAR(100) NOT NULL DEFAULT '',
  KotaTdTgn VARCHAR(50) NOT NULL DEFAULT '',
  Cabang VARCHAR(5) NOT NULL DEFAULT '',
  Nama_Cabang VARCHAR(50) NOT NULL DEFAULT '',
  PanjangKodePerk INT NOT NULL DEFAULT 0,
  PanjangSubKodePerk INT NOT NULL DEFAULT 0
) ENGINE=InnoDB;

CREATE TABLE tm_produk (
  produk_id VARCHAR(2) NOT NULL PRIMARY KEY,
  jns_produk VARCHAR(10) NOT NULL DEFAULT ''
) ENGINE=InnoDB;

-- ==== Members and pick lists ====

-- ==== Chart of accounts and journal ====

-- The chart of accounts, one copy per fiscal year. The year-end copy inserts
-- rows by position: keep the column order.
CREATE TABLE mperkiraan (
  tahun INT NOT NULL,
  kode_perk VARCHAR(10) NOT NULL,
  nama_perk VARCHAR(50) NOT NULL DEFAULT '',
  saldo_awal DECIMAL(19,4) NULL DEFAULT 0,
  sub_perk VARCHAR(5) NOT NULL DEFAULT 'False',
  neraca SMALLINT NOT NULL DEFAULT 1,
  dk CHAR(1) NOT NULL DEFAULT '',
  saldo DECIMAL(19,4) NULL DEFAULT 0,
  ketsub VARCHAR(40) NOT NULL DEFAULT '',
  sub CHAR(1) NOT NULL DEFAULT '',
  PRIMARY KEY (tahun, kode_perk),
  KEY ix_mperkiraan_kode (kode_perk, tahun)
) ENGINE=InnoDB;

-- Journal lines: manual vouchers ('JU') and the lines the savings, deposit
-- and loan windows generate ('JK'). Write them through JournalWriter.
-- Voucher numbers and account numbers are wider than the longest the
-- program builds (deposit vouchers reach 13, savings numbers 11).
CREATE TABLE tjurnal (
  Jns_Jurnal VARCHAR(10) NOT NULL DEFAULT 'JU',
  Tanggal DATE NOT NULL DEFAULT '0000-00-00',
  No_bukti VARCHAR(20) NOT NULL DEFAULT '',
  Row_id INT NOT NULL DEFAULT 0,
  Tgl_validasi DATE NOT NULL DEFAULT '0000-00-00',
  Tahun YEAR NOT NULL DEFAULT 0,
  Keterangan VARCHAR(90) NOT NULL DEFAULT '',
  Kode_perk VARCHAR(10) NOT NULL DEFAULT '',
  Nama_perk VARCHAR(50) NOT NULL DEFAULT '',
  Debet DECIMAL(19,4) NOT NULL DEFAULT 0,
  Kredit DECIMAL(19,4) NOT NULL DEFAULT 0,
  Pst TINYINT NOT NULL DEFAULT 0,
  Tgl_Edit DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
  User VARCHAR(60) NOT NULL DEFAULT '',
  Sandi_Trans_Id VARCHAR(5) NOT NULL DEFAULT '',
  Norek_Simp VARCHAR(20) NOT NULL DEFAULT '',
  Norek_Pinj VARCHAR(20) NOT NULL DEFAULT '',
  Norek_Dep VARCHAR(20) NOT NULL DEFAULT '',
  Status_Val CHAR(1) NOT NULL DEFAULT '0',
  Status_Replikasi CHAR(1) NOT NULL DEFAULT '0',
  Status_AB CHAR(1) NOT NULL DEFAULT '0',
  jurnal_id BIGINT NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (jurnal_id),
  -- balances and ledger books: the lines of an account over a date range
  KEY ix_tjurnal_perk_tgl (Kode_perk, Tanggal, Debet, Kredit),
  -- statements over a date range (all accounts), posting by date
  KEY ix_tjurnal_tgl (Tanggal, Kode_perk, Debet, Kredit),
  KEY ix_tjurnal_tgl_pst (Tanggal, Pst, No_bukti),
  -- a voucher by its number and date
  KEY ix_tjurnal_bukti (No_bukti, Tanggal),
  -- validation and its correction
  KEY ix_tjurnal_validasi (Tgl_validasi, Status_Val, No_bukti),
  KEY ix_tjurnal_bukti_validasi (No_bukti, Tgl_validasi),
  -- the posting lock and the undo paths of each business
  KEY ix_tjurnal_simp (Norek_Simp, Pst, Tgl_validasi),
  KEY ix_tjurnal_dep (Norek_Dep, Pst, Tgl_validasi),
  KEY ix_tjurnal_pinj (Norek_Pinj, Pst, Tgl_validasi),
  -- year-end closing tests the presence of a year
  KEY ix_tjurnal_tahun (Tahun),
  -- replication picks the rows still to copy
  KEY ix_tjurnal_replikasi (Status_Replikasi)
) ENGINE=InnoDB;

-- ==== Ledger report work tables ====

-- Work tables of the balance builders and the balance sheet. They carry no
-- user key: a run holds the server lock 'koperasi.ledger.work' while it fills
-- and reads them (LedgerWorkLock).
CREATE TABLE neracaawal (
  kode_perk VARCHAR(10) NOT NULL,
  neraca SMALLINT NULL,
  saldo_kemarin DECIMAL(19,4) NULL,
  saldo_hariini DECIMAL(19,4) NULL,
  saldo1 DECIMAL(19,4) NULL,
  saldo_kemarin_L DECIMAL(19,4) NULL,
  saldo_hariini_L DECIMAL(19,4) NULL,
  saldo1_L DECIMAL(19,4) NULL,
  PRIMARY KEY (kode_perk),
  KEY ix_neracaawal_neraca (neraca, kode_perk)
) ENGINE=InnoDB;

CREATE TABLE bukubesarawal (
  kode_perk VARCHAR(10) NOT NULL,
  nama_perk VARCHAR(50) NOT NULL DEFAULT '',
  neraca SMALLINT NULL,
  dk CHAR(1) NOT NULL DEFAULT '',
  saldo_kemarin DECIMAL(19,4) NULL,
  PRIMARY KEY (kode_perk)
) ENGINE=InnoDB;

-- The two columns of the balance sheet (assets, liabilities and equity).
-- Row 99 is the column's total. The captions of the subtotal and total rows
-- join two account names, so the name column holds more than one name.
CREATE TABLE lapneracaa (
  Row_id INT NOT NULL,
  No VARCHAR(4) NOT NULL DEFAULT '',
  Nama_perk VARCHAR(120) NOT NULL DEFAULT '',
  Kode_perk VARCHAR(10) NOT NULL DEFAULT '',
  jumlah VARCHAR(30) NOT NULL DEFAULT '',
  jumlah_l VARCHAR(30) NOT NULL DEFAULT '',
  PRIMARY KEY (Row_id)
) ENGINE=InnoDB;

CREATE TABLE lapneracap (
  Row_id INT NOT NULL,
  No VARCHAR(4) NOT NULL DEFAULT '',
  Nama_perk VARCHAR(120) NOT NULL DEFAULT '',
  Kode_perk VARCHAR(10) NOT NULL DEFAULT '',
  jumlah VARCHAR(30) NOT NULL DEFAULT '',
  jumlah_l VARCHAR(30) NOT NULL DEFAULT '',
  PRIMARY KEY (Row_id)
) ENGINE=InnoDB;

-- ==== Savings ====

-- ==== Time deposits ====

-- ==== Loans ====
