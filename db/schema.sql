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

-- ==== Chart of accounts and journal ====

-- ==== Ledger report work tables ====

-- ==== Savings ====

-- ==== Time deposits ====

-- ==== Loans ====
