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

-- The program's users. Password holds a salted hash (pbkdf2_sha256$...) or,
-- for rows of the earlier program, the binary AES_ENCRYPT(password, userid).
CREATE TABLE tuser (
  Userid VARCHAR(10) NOT NULL PRIMARY KEY,
  UserName VARCHAR(25) NOT NULL DEFAULT '',
  Password VARBINARY(128) NOT NULL DEFAULT '',
  HakAkses VARCHAR(2) NOT NULL DEFAULT '',
  SuperUser CHAR(1) NOT NULL DEFAULT 'N',
  IpLogin VARCHAR(15) NOT NULL DEFAULT '*'
) ENGINE=InnoDB;

-- The menu names a level can be given (installation data).
CREATE TABLE tmenu (
  menu_id VARCHAR(5) NOT NULL PRIMARY KEY,
  menu VARCHAR(30) NOT NULL DEFAULT '',
  keterangan VARCHAR(50) NOT NULL DEFAULT '',
  status_aktive CHAR(1) NOT NULL DEFAULT '1'
) ENGINE=InnoDB;

-- One row per level and menu: status '1' granted, '0' withdrawn.
CREATE TABLE tuserlevel (
  userlevel_id VARCHAR(2) NOT NULL,
  menu VARCHAR(5) NOT NULL,
  ket_level VARCHAR(20) NOT NULL DEFAULT '',
  status CHAR(1) NOT NULL DEFAULT '1',
  PRIMARY KEY (userlevel_id, menu)
) ENGINE=InnoDB;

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

-- The cooperative's members. anggota_id is a five-digit text padded with
-- zeros (longer numbers of earlier data are kept as they are). foto_anggota
-- holds one leading byte 0 and then the JPEG data; NULL when there is none.
CREATE TABLE tm_anggota (
  anggota_id VARCHAR(10) NOT NULL PRIMARY KEY,
  nama VARCHAR(75) NULL,
  alamat VARCHAR(85) NULL,
  tempat_lahir VARCHAR(50) NULL,
  tgl_lahir DATE NULL,
  tgl_buka DATETIME NULL,
  jab_id INT NULL,
  identitas_id VARCHAR(1) NULL,
  no_identitas VARCHAR(30) NULL,
  no_telp VARCHAR(20) NULL,
  jk VARCHAR(1) NULL,
  agama_id INT NULL,
  area_id VARCHAR(2) NULL,
  foto_anggota MEDIUMBLOB NULL,
  tgl_edit DATETIME NULL,
  status_replikasi VARCHAR(1) NOT NULL DEFAULT '0',
  KEY ix_anggota_nama (nama),
  KEY ix_anggota_alamat (alamat),
  KEY ix_anggota_tgl_buka (tgl_buka),
  KEY ix_anggota_area (area_id)
) ENGINE=InnoDB;

-- Religions and kinds of membership: they come with the database and no
-- window writes them.
CREATE TABLE tm_agama (
  agama_id INT NOT NULL PRIMARY KEY,
  agama VARCHAR(30) NOT NULL DEFAULT ''
) ENGINE=InnoDB;

INSERT INTO tm_agama (agama_id, agama) VALUES
  (1, 'ISLAM'), (2, 'KRISTEN'), (3, 'KATOLIK'), (4, 'HINDU'), (5, 'BUDHA'), (6, 'KONGHUCU');

CREATE TABLE tm_jabatan (
  jab_id INT NOT NULL PRIMARY KEY,
  jabatan VARCHAR(30) NOT NULL DEFAULT ''
) ENGINE=InnoDB;

INSERT INTO tm_jabatan (jab_id, jabatan) VALUES (1, 'ANGGOTA'), (2, 'CALON ANGGOTA'), (3, 'A K L');

-- ==== Chart of accounts and journal ====

-- ==== Ledger report work tables ====

-- ==== Savings ====

-- Savings accounts: one per member. The number is the savings prefix
-- (product id and branch), a point and the member's five-digit number.
CREATE TABLE ts_simp_m (
  norek_simp VARCHAR(10) NOT NULL PRIMARY KEY,
  PRODUK_ID VARCHAR(4) NOT NULL DEFAULT '',
  ANGGOTA_ID VARCHAR(5) NOT NULL,
  TGL_BUKA DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
  SALDO_AWAL DECIMAL(19,4) NOT NULL DEFAULT 0,
  BUNGA DECIMAL(19,4) NOT NULL DEFAULT 0,
  NOM_BUNGA DECIMAL(19,4) NOT NULL DEFAULT 0,
  PAJAK DECIMAL(19,4) NOT NULL DEFAULT 0,
  ADM DECIMAL(19,4) NOT NULL DEFAULT 0,
  SALDO_AKHIR DECIMAL(19,4) NOT NULL DEFAULT 0,
  STATUS_TUTUP CHAR(1) NOT NULL DEFAULT '0',
  STAFF_ID VARCHAR(20) NOT NULL DEFAULT '',
  Status_replikasi CHAR(1) NOT NULL DEFAULT '0',
  Tgl_edit DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
  UNIQUE KEY uq_ts_simp_m_anggota (ANGGOTA_ID),
  KEY ix_ts_simp_m_produk (PRODUK_ID)
) ENGINE=InnoDB;

-- Savings movements, numbered per account (DET_ID), each with the running
-- balance after it. Read in the order of the date of TGL_TRANS, then DET_ID.
CREATE TABLE ts_simp_d (
  NOREK_SIMP VARCHAR(10) NOT NULL,
  DET_ID INT NOT NULL,
  TGL_TRANS DATETIME NOT NULL,
  TGL_EDIT DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
  NO_NOTA VARCHAR(20) NOT NULL DEFAULT '',
  SETOR DECIMAL(19,4) NOT NULL DEFAULT 0,
  TARIK DECIMAL(19,4) NOT NULL DEFAULT 0,
  SALDO DECIMAL(19,4) NOT NULL DEFAULT 0,
  SANDI_TRANS_ID VARCHAR(3) NOT NULL DEFAULT '',
  STAFF_ID VARCHAR(20) NOT NULL DEFAULT '',
  NO_AKUN VARCHAR(10) NOT NULL DEFAULT '',
  STATUS_REPLIKASI CHAR(1) NOT NULL DEFAULT '0',
  STATUS_CETAK CHAR(6) NOT NULL DEFAULT '000000',
  PRIMARY KEY (NOREK_SIMP, DET_ID),
  KEY ix_ts_simp_d_tgl (NOREK_SIMP, TGL_TRANS),
  KEY ix_ts_simp_d_nota (NO_NOTA)
) ENGINE=InnoDB;

-- ==== Time deposits ====

-- ==== Loans ====
