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

-- The single configuration record of the installation; every reader takes
-- the row with idKonfigurasi = 1.
CREATE TABLE mkonfigurasi (
  idKonfigurasi INT NOT NULL PRIMARY KEY,
  NamaPT VARCHAR(75) NOT NULL DEFAULT '',
  AlamatKantor VARCHAR(90) NOT NULL DEFAULT '',
  KotaTdTgn VARCHAR(30) NOT NULL DEFAULT '',
  JbtNeraca VARCHAR(20) NOT NULL DEFAULT '',
  NmNeraca VARCHAR(30) NOT NULL DEFAULT '',
  JbtRugiLaba VARCHAR(30) NOT NULL DEFAULT '',
  NmRugiLaba VARCHAR(30) NOT NULL DEFAULT '',
  JbtJurnal VARCHAR(30) NOT NULL DEFAULT '',
  NmJurnal VARCHAR(30) NOT NULL DEFAULT '',
  JbtBukuBesar VARCHAR(30) NOT NULL DEFAULT '',
  NmBukuBesar VARCHAR(30) NOT NULL DEFAULT '',
  Jabatan1 VARCHAR(30) NOT NULL DEFAULT '',
  Nama1 VARCHAR(30) NOT NULL DEFAULT '',
  Jabatan2 VARCHAR(30) NOT NULL DEFAULT '',
  Nama2 VARCHAR(30) NOT NULL DEFAULT '',
  Jabatan3 VARCHAR(30) NOT NULL DEFAULT '',
  Nama3 VARCHAR(30) NOT NULL DEFAULT '',
  PanjangKodePerk INT NOT NULL DEFAULT 0,
  PanjangSubKodePerk INT NOT NULL DEFAULT 0,
  PerkiraanSHUThnLalu VARCHAR(10) NOT NULL DEFAULT '',
  PerkiraanSHUThnBerjalan VARCHAR(10) NOT NULL DEFAULT '',
  PerkiraanTaksiranPajak VARCHAR(10) NOT NULL DEFAULT '',
  PerkiraanTambahanModal VARCHAR(10) NOT NULL DEFAULT '',
  Cabang VARCHAR(2) NOT NULL DEFAULT '',
  Nama_Cabang VARCHAR(30) NOT NULL DEFAULT '',
  PerkiraanKas VARCHAR(10) NOT NULL DEFAULT '',
  TahunTrs VARCHAR(4) NOT NULL DEFAULT '',
  TglProsesTtpBuku DATE NOT NULL DEFAULT '0000-00-00',
  JasaUsaha DECIMAL(19,4) NOT NULL DEFAULT 0
) ENGINE=InnoDB;

-- The branches of the installation (read only).
CREATE TABLE tm_cabang (
  cabang_id VARCHAR(2) NOT NULL PRIMARY KEY,
  nama_cabang VARCHAR(30) NOT NULL DEFAULT ''
) ENGINE=InnoDB;

-- Named settings, found by groups and subgroups (compared without case).
CREATE TABLE tm_setupall (
  setupall_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `groups` VARCHAR(30) NOT NULL DEFAULT '',
  subgroups VARCHAR(30) NOT NULL DEFAULT '',
  nilainum DECIMAL(19,4) NOT NULL DEFAULT 0,
  nilaitgl DATE NULL,
  nilaichar VARCHAR(100) NOT NULL DEFAULT '',
  ketnilai VARCHAR(100) NOT NULL DEFAULT '',
  visible VARCHAR(1) NOT NULL DEFAULT 'Y',
  UNIQUE KEY uq_setupall_group (`groups`, subgroups)
) ENGINE=InnoDB;

-- Products of the three businesses with their rates, fees and ledger
-- accounts. jns_produk: 'TAB1' the savings product (exactly one), 'DEP..'
-- time deposits, 'PIN..' loans. Account numbers begin with the two-character
-- product id.
CREATE TABLE tm_produk (
  produk_id VARCHAR(3) NOT NULL PRIMARY KEY,
  jns_produk VARCHAR(5) NOT NULL DEFAULT '',
  nama VARCHAR(75) NOT NULL DEFAULT '',
  no_akun VARCHAR(10) NOT NULL DEFAULT '',
  bunga DECIMAL(19,4) NOT NULL DEFAULT 0,
  bunga_no_akun VARCHAR(10) NOT NULL DEFAULT '',
  adm DECIMAL(19,4) NOT NULL DEFAULT 0,
  biaya_adm_no_akun VARCHAR(10) NOT NULL DEFAULT '',
  adm_ppj DECIMAL(19,4) NOT NULL DEFAULT 0,
  saldo_kena_pajak DECIMAL(19,4) NOT NULL DEFAULT 0,
  pajak DECIMAL(19,4) NOT NULL DEFAULT 0,
  pajak_no_akun VARCHAR(10) NOT NULL DEFAULT '',
  saldo_min DECIMAL(19,4) NOT NULL DEFAULT 0,
  setor_min DECIMAL(19,4) NOT NULL DEFAULT 0,
  denda DECIMAL(19,4) NOT NULL DEFAULT 0,
  denda_no_akun VARCHAR(10) NOT NULL DEFAULT '',
  penutupan_no_akun VARCHAR(10) NOT NULL DEFAULT '',
  titip_bunga_no_akun VARCHAR(10) NOT NULL DEFAULT '',
  pinalty_no_akun VARCHAR(10) NOT NULL DEFAULT '',
  penjualan_mtr_no_akun VARCHAR(10) NOT NULL DEFAULT '',
  persediaan_mtr_no_akun VARCHAR(10) NOT NULL DEFAULT '',
  penjualan_mtr_realisasi DECIMAL(19,4) NOT NULL DEFAULT 0,
  persediaan_mtr_realisasi DECIMAL(19,4) NOT NULL DEFAULT 0,
  penjualan_mtr_ppj DECIMAL(19,4) NOT NULL DEFAULT 0,
  persediaan_mtr_ppj DECIMAL(19,4) NOT NULL DEFAULT 0,
  jw INT NOT NULL DEFAULT 0,
  jns_pinj VARCHAR(1) NOT NULL DEFAULT '',
  JNS_PINJ_AUTO_JURNAL VARCHAR(3) NOT NULL DEFAULT '',
  KEY ix_produk_jns (jns_produk)
) ENGINE=InnoDB;

-- Transaction codes (installation data, read by the program). kategori_id
-- '1' savings, '2' time deposits, '3' loans; no_nota holds the role letters
-- by which a window finds the code of an operation.
CREATE TABLE tm_sandi_trans (
  sandi_trans_id VARCHAR(3) NOT NULL PRIMARY KEY,
  nama VARCHAR(50) NOT NULL DEFAULT '',
  kategori_id VARCHAR(1) NOT NULL DEFAULT '',
  dk VARCHAR(1) NOT NULL DEFAULT '',
  no_nota VARCHAR(3) NOT NULL DEFAULT '',
  pros_ttp_buku VARCHAR(1) NOT NULL DEFAULT '',
  Urutan_ctk_buku VARCHAR(2) NOT NULL DEFAULT '',
  status_display VARCHAR(1) NOT NULL DEFAULT '0',
  KEY ix_sandi_kategori (kategori_id, no_nota)
) ENGINE=InnoDB;

-- Holidays, one row per date; tahun is the year of the date.
CREATE TABLE tm_harilibur (
  harilibur DATE NOT NULL PRIMARY KEY,
  ket_harilibur VARCHAR(30) NOT NULL DEFAULT '',
  tahun INT NOT NULL DEFAULT 0,
  KEY ix_harilibur_tahun (tahun)
) ENGINE=InnoDB;

-- The four small code tables of members and loans.
CREATE TABLE tm_area (
  area_id VARCHAR(2) NOT NULL PRIMARY KEY,
  area VARCHAR(50) NOT NULL DEFAULT ''
) ENGINE=InnoDB;

CREATE TABLE tm_sektor_ekonomi (
  sektor_ekonomi_id VARCHAR(3) NOT NULL PRIMARY KEY,
  sektor_ekonomi VARCHAR(40) NOT NULL DEFAULT ''
) ENGINE=InnoDB;

-- status_display '1': offered by the loan-account windows (new types are).
CREATE TABLE tm_jenis_angs (
  jenis_angs_id VARCHAR(2) NOT NULL PRIMARY KEY,
  jenis_angs VARCHAR(50) NOT NULL DEFAULT '',
  status_display VARCHAR(1) NOT NULL DEFAULT '1'
) ENGINE=InnoDB;

CREATE TABLE tm_jaminan (
  jaminan_id VARCHAR(2) NOT NULL PRIMARY KEY,
  jaminan VARCHAR(35) NOT NULL DEFAULT ''
) ENGINE=InnoDB;

-- Counters of the number-issuing functions (db/functions.sql): one row per
-- series, raised in one atomic statement, so two workstations never draw
-- the same number.
CREATE TABLE tm_nomor_urut (
  kunci VARCHAR(60) NOT NULL PRIMARY KEY,
  nilai BIGINT NOT NULL DEFAULT 0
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

-- ==== Member name search: three-character pieces of the names ====

-- Every distinct three-character piece of each member's name, with the name
-- and the member number: a pick-list search for a text of three characters
-- or more reads the members whose name holds the text's rarest piece, and in
-- the key's order (piece, name, number) the first page of the list's name
-- order costs a page of rows however far into the alphabet the names lie.
-- The pieces and names compare in the column's own collation, so a piece
-- finds what LIKE finds (case and accents folded alike). Kept by the
-- triggers below in the same statement as the member row, whatever writes
-- it (the member window, demo data, replication); a backup carries the
-- pieces with the rows and the triggers.
CREATE TABLE tanggota_trigram (
  trigram CHAR(3) NOT NULL,
  nama VARCHAR(75) NOT NULL,
  anggota_id VARCHAR(10) NOT NULL,
  PRIMARY KEY (trigram, nama, anggota_id)
) ENGINE=InnoDB;

DELIMITER $$
CREATE TRIGGER tm_anggota_trigram_ai AFTER INSERT ON tm_anggota FOR EACH ROW
BEGIN
  INSERT IGNORE INTO tanggota_trigram (trigram, nama, anggota_id)
    SELECT SUBSTRING(NEW.nama, s.seq, 3), NEW.nama, NEW.anggota_id FROM seq_1_to_75 s
    WHERE s.seq <= CHAR_LENGTH(NEW.nama) - 2;
END$$

CREATE TRIGGER tm_anggota_trigram_au AFTER UPDATE ON tm_anggota FOR EACH ROW
BEGIN
  -- Compared byte for byte: a name changed only in case or accents is
  -- stored again as it now reads.
  IF NOT (CAST(OLD.nama AS BINARY) <=> CAST(NEW.nama AS BINARY))
     OR CAST(OLD.anggota_id AS BINARY) <> CAST(NEW.anggota_id AS BINARY) THEN
    DELETE t FROM seq_1_to_75 s STRAIGHT_JOIN tanggota_trigram t
      ON t.trigram = SUBSTRING(OLD.nama, s.seq, 3) AND t.nama = OLD.nama AND t.anggota_id = OLD.anggota_id
      WHERE s.seq <= CHAR_LENGTH(OLD.nama) - 2;
    INSERT IGNORE INTO tanggota_trigram (trigram, nama, anggota_id)
      SELECT SUBSTRING(NEW.nama, s.seq, 3), NEW.nama, NEW.anggota_id FROM seq_1_to_75 s
      WHERE s.seq <= CHAR_LENGTH(NEW.nama) - 2;
  END IF;
END$$

CREATE TRIGGER tm_anggota_trigram_ad AFTER DELETE ON tm_anggota FOR EACH ROW
BEGIN
  DELETE t FROM seq_1_to_75 s STRAIGHT_JOIN tanggota_trigram t
    ON t.trigram = SUBSTRING(OLD.nama, s.seq, 3) AND t.nama = OLD.nama AND t.anggota_id = OLD.anggota_id
    WHERE s.seq <= CHAR_LENGTH(OLD.nama) - 2;
END$$
DELIMITER ;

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
  -- a voucher by its number (and its date or business date): the manual
  -- voucher window, the undo of a business, the runs of validation and
  -- posting joined to their set of vouchers
  KEY ix_tjurnal_bukti (No_bukti, Tanggal),
  -- the validation list
  KEY ix_tjurnal_validasi (Tgl_validasi, Status_Val, No_bukti),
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

-- ==== Passbook print settings ====

-- The passbook's layout on its pre-printed pages: one row (id 1) of ten
-- whole numbers, lines at the print's line spacing and blanks at the pitch
-- of the line. The fixed key keeps it one row when two workstations save.
CREATE TABLE tm_set_print (
  id TINYINT NOT NULL DEFAULT 1 PRIMARY KEY,
  TB_ATAS INT NOT NULL DEFAULT 0,
  TB_SPASIMASUK INT NOT NULL DEFAULT 0,
  TT_ATAS INT NOT NULL DEFAULT 0,
  TT_SPASIMASUK INT NOT NULL DEFAULT 0,
  TT_SPASITGLKESANDI INT NOT NULL DEFAULT 0,
  TT_SPASISANDIKEDEBET INT NOT NULL DEFAULT 0,
  TT_SPASIDEBETKEKREDIT INT NOT NULL DEFAULT 0,
  TT_SPASIKREDITKESALDO INT NOT NULL DEFAULT 0,
  TT_SPASISALDOKEID INT NOT NULL DEFAULT 0,
  TT_MAXBARIS INT NOT NULL DEFAULT 0,
  CONSTRAINT ck_set_print_id CHECK (id = 1)
) ENGINE=InnoDB;

-- ==== Time deposits ====

-- Time-deposit accounts. The number is the product id, the branch code, a
-- point and a five-digit serial counted per product and branch (PRODUK_ID):
-- a new serial is drawn while the product row is locked.
CREATE TABLE td_dep_m (
  NOREK_DEP VARCHAR(10) NOT NULL PRIMARY KEY,
  PRODUK_ID VARCHAR(5) NOT NULL DEFAULT '',
  ANGGOTA_ID VARCHAR(5) NOT NULL DEFAULT '',
  NO_BILYET VARCHAR(20) NOT NULL DEFAULT '',
  TGL_BUKA DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
  TGL_JTEMPO DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
  NOMINAL DECIMAL(19,4) NOT NULL DEFAULT 0,
  BUNGA_PA DECIMAL(19,4) NOT NULL DEFAULT 0,
  BUNGA DECIMAL(19,4) NOT NULL DEFAULT 0,
  PAJAK DECIMAL(19,4) NOT NULL DEFAULT 0,
  CARA_BAYAR CHAR(1) NOT NULL DEFAULT 'T',
  NOREK_SIMP VARCHAR(10) NOT NULL DEFAULT '',
  PERPANJANGAN_KE INT NOT NULL DEFAULT 0,
  NAMA_WARIS VARCHAR(50) NOT NULL DEFAULT '',
  ALAMAT_WARIS VARCHAR(50) NOT NULL DEFAULT '',
  TELP_WARIS VARCHAR(20) NOT NULL DEFAULT '',
  STATUS_PROSES CHAR(1) NOT NULL DEFAULT '0',
  STATUS_SETOR CHAR(1) NOT NULL DEFAULT '0',
  STATUS_TUTUP CHAR(1) NOT NULL DEFAULT '0',
  STATUS_PINALTY CHAR(1) NOT NULL DEFAULT '0',
  STAFF_ID VARCHAR(20) NOT NULL DEFAULT '',
  TGL_EDIT DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
  STATUS_REPLIKASI CHAR(1) NOT NULL DEFAULT '0',
  -- the serial of a product and branch is its highest number: read by key
  KEY ix_td_dep_m_produk (PRODUK_ID, NOREK_DEP),
  KEY ix_td_dep_m_anggota (ANGGOTA_ID),
  KEY ix_td_dep_m_jtempo (TGL_JTEMPO),
  KEY ix_td_dep_m_simp (NOREK_SIMP)
) ENGINE=InnoDB;

-- The monthly interest rows of every term of a deposit, numbered per
-- account across terms (det_id).
CREATE TABLE td_dep_d (
  norek_dep VARCHAR(10) NOT NULL,
  det_id INT NOT NULL,
  perpanjangan_ke INT NOT NULL DEFAULT 0,
  nomor INT NOT NULL DEFAULT 0,
  no_bilyet VARCHAR(20) NOT NULL DEFAULT '',
  bunga_pa DECIMAL(19,4) NOT NULL DEFAULT 0,
  tgl_bunga DATE NOT NULL DEFAULT '0000-00-00',
  bunga DECIMAL(19,4) NOT NULL DEFAULT 0,
  pajak DECIMAL(19,4) NOT NULL DEFAULT 0,
  status_proses CHAR(1) NOT NULL DEFAULT '0',
  status_ambil CHAR(1) NOT NULL DEFAULT '0',
  tgl_realisasi DATETIME NULL,
  staff_id VARCHAR(60) NULL,
  no_nota VARCHAR(20) NULL,
  status_replikasi CHAR(1) NOT NULL DEFAULT '0',
  PRIMARY KEY (norek_dep, det_id),
  KEY ix_td_dep_d_term (norek_dep, perpanjangan_ke, nomor),
  -- the payout picks the unbooked months of a date range
  KEY ix_td_dep_d_tgl (tgl_bunga, status_proses),
  KEY ix_td_dep_d_nota (no_nota)
) ENGINE=InnoDB;

-- The money movements of a deposit, numbered per account (NO_URUT).
CREATE TABLE td_dep_mutasi (
  NO_NOTA VARCHAR(20) NOT NULL DEFAULT '',
  NO_URUT INT NOT NULL,
  NOREK_DEP VARCHAR(10) NOT NULL,
  PERPANJANGAN_KE INT NOT NULL DEFAULT 0,
  SANDI_TRANS_ID VARCHAR(3) NOT NULL DEFAULT '',
  TGL_TRANS DATE NOT NULL DEFAULT '0000-00-00',
  NOMINAL DECIMAL(19,4) NOT NULL DEFAULT 0,
  BUNGA DECIMAL(19,4) NOT NULL DEFAULT 0,
  PAJAK DECIMAL(19,4) NOT NULL DEFAULT 0,
  PINALTY DECIMAL(19,4) NOT NULL DEFAULT 0,
  STAFF_ID VARCHAR(20) NOT NULL DEFAULT '',
  STATUS_REPLIKASI CHAR(1) NOT NULL DEFAULT '0',
  TGL_EDIT DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
  PRIMARY KEY (NOREK_DEP, NO_URUT),
  KEY ix_td_dep_mutasi_nota (NO_NOTA)
) ENGINE=InnoDB;

-- ==== Statements: profit and loss, details, members' surplus shares ====

-- One row per line of the layout file LapRugiLaba.txt: the section (a page
-- each), the line number as text, the caption, the account columns, the
-- sign character of the line and the two amounts already formatted.
CREATE TABLE laprugilaba (
  Kelompok INT NOT NULL,
  Row_id VARCHAR(10) NOT NULL,
  Uraian VARCHAR(80) NOT NULL DEFAULT '',
  perk1 VARCHAR(11) NOT NULL DEFAULT '',
  perk2 VARCHAR(11) NOT NULL DEFAULT '',
  kode VARCHAR(3) NOT NULL DEFAULT '',
  jumlah1 VARCHAR(30) NOT NULL DEFAULT '',
  jumlah2 VARCHAR(30) NOT NULL DEFAULT '',
  PRIMARY KEY (Kelompok, Row_id)
) ENGINE=InnoDB;

-- The balance-sheet details and the profit-and-loss details: per side
-- (Jenis) the rows in print order (Row_id from 1; 999 the side's total), the
-- amounts already formatted.
CREATE TABLE LapRincianNeraca (
  Jenis VARCHAR(12) NOT NULL,
  Row_id INT NOT NULL,
  Kode_perk VARCHAR(10) NOT NULL DEFAULT '',
  Nama_perk VARCHAR(110) NOT NULL DEFAULT '',
  jumlah VARCHAR(30) NOT NULL DEFAULT '',
  tot_jumlah VARCHAR(30) NOT NULL DEFAULT '',
  PRIMARY KEY (Jenis, Row_id)
) ENGINE=InnoDB;

CREATE TABLE LapRincianRugiLaba (
  Jenis VARCHAR(12) NOT NULL,
  Row_id INT NOT NULL,
  Kode_perk VARCHAR(10) NOT NULL DEFAULT '',
  Nama_perk VARCHAR(110) NOT NULL DEFAULT '',
  jumlah VARCHAR(30) NOT NULL DEFAULT '',
  tot_jumlah VARCHAR(30) NOT NULL DEFAULT '',
  PRIMARY KEY (Jenis, Row_id)
) ENGINE=InnoDB;

-- ==== Replication ====

-- The replicated tables, one row each, read from the program's own
-- database; rows with statusproses '1' take part, in idmreplikasi order.
CREATE TABLE mreplikasi_m (
  idmreplikasi INT NOT NULL PRIMARY KEY,
  NamaTabel VARCHAR(64) NOT NULL DEFAULT '',
  Keterangan VARCHAR(100) NOT NULL DEFAULT '',
  NamaFieldFilter VARCHAR(64) NOT NULL DEFAULT '',
  IsiFieldFilter VARCHAR(100) NOT NULL DEFAULT '',
  key1 VARCHAR(64) NOT NULL DEFAULT '',
  TypeKey1 CHAR(1) NOT NULL DEFAULT 'C',
  key2 VARCHAR(64) NOT NULL DEFAULT '',
  TypeKey2 CHAR(1) NOT NULL DEFAULT 'C',
  key3 VARCHAR(64) NOT NULL DEFAULT '',
  TypeKey3 CHAR(1) NOT NULL DEFAULT 'C',
  keydate VARCHAR(64) NOT NULL DEFAULT '',
  statusproses CHAR(1) NOT NULL DEFAULT '1'
) ENGINE=InnoDB;

-- The columns copied for each replicated table, read from the target
-- database: type C text, I integer, B bare value, D date-time, U money.
CREATE TABLE mreplikasi_d (
  NamaTabel VARCHAR(64) NOT NULL,
  NamaField VARCHAR(64) NOT NULL,
  type CHAR(1) NOT NULL DEFAULT 'C',
  PRIMARY KEY (NamaTabel, NamaField)
) ENGINE=InnoDB;

-- ==== Loans ====

-- Loan accounts, one row per loan. The number is the product id and the
-- branch (PRODUK_ID, the prefix), a point and a five-digit serial counted per
-- prefix. The running totals and the arrears move with each movement.
CREATE TABLE tp_pinj_m (
  NOREK_PINJ VARCHAR(10) NOT NULL PRIMARY KEY,
  PRODUK_ID VARCHAR(5) NOT NULL DEFAULT '',
  ANGGOTA_ID VARCHAR(5) NOT NULL,
  NO_PK VARCHAR(50) NOT NULL DEFAULT '',
  JENIS_ANGS_ID INT NOT NULL DEFAULT 0,
  TIAP_BLN INT NOT NULL DEFAULT 0,
  HMB VARCHAR(1) NOT NULL DEFAULT 'B',
  TGL_BUKA DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
  JW INT NOT NULL DEFAULT 0,
  TGL_JTEMPO DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
  PLAFON DECIMAL(19,4) NOT NULL DEFAULT 0,
  BUNGA DECIMAL(19,4) NOT NULL DEFAULT 0,
  BUNGA_BLN DECIMAL(19,4) NOT NULL DEFAULT 0,
  BAKI_DEBET DECIMAL(19,4) NOT NULL DEFAULT 0,
  STATUS_LUNAS VARCHAR(1) NOT NULL DEFAULT '0',
  STATUS_DROPPING VARCHAR(1) NOT NULL DEFAULT '0',
  BIAYA_ADM DECIMAL(19,4) NOT NULL DEFAULT 0,
  ANGS_KE INT NOT NULL DEFAULT 0,
  STAFF_ID VARCHAR(20) NOT NULL DEFAULT '',
  JAMINAN_ID VARCHAR(2) NOT NULL DEFAULT '',
  NOREK_SIMP VARCHAR(10) NOT NULL DEFAULT '',
  NOREK_DEP VARCHAR(10) NOT NULL DEFAULT '',
  POKOK_BYR DECIMAL(19,4) NOT NULL DEFAULT 0,
  BUNGA_BYR DECIMAL(19,4) NOT NULL DEFAULT 0,
  TUNGG_POKOK DECIMAL(19,4) NOT NULL DEFAULT 0,
  TUNGG_BUNGA DECIMAL(19,4) NOT NULL DEFAULT 0,
  LEBIH_POKOK DECIMAL(19,4) NOT NULL DEFAULT 0,
  LEBIH_BUNGA DECIMAL(19,4) NOT NULL DEFAULT 0,
  JAMINAN_LAIN VARCHAR(500) NOT NULL DEFAULT '',
  SEKTOR_EKONOMI_ID INT NOT NULL DEFAULT 0,
  TGL_EDIT DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
  AO VARCHAR(30) NOT NULL DEFAULT '',
  STATUS_REPLIKASI VARCHAR(1) NOT NULL DEFAULT '0',
  PERPANJANGAN_KE INT NOT NULL DEFAULT 0,
  KEY ix_tp_pinj_m_produk (PRODUK_ID, NOREK_PINJ),
  KEY ix_tp_pinj_m_anggota (ANGGOTA_ID)
) ENGINE=InnoDB;

-- The instalment schedule: one row per month of the term. DET_ID is set by
-- the program (the account's highest + 1, + 2, ...). An unpaid row has no
-- TGL_TRANS and no NO_NOTA.
CREATE TABLE tp_pinj_d (
  DET_ID INT NOT NULL,
  NOREK_PINJ VARCHAR(10) NOT NULL,
  NOMOR INT NOT NULL,
  TGL_ANGS DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
  TGL_TRANS DATETIME NULL,
  POKOK DECIMAL(19,4) NOT NULL DEFAULT 0,
  BUNGA DECIMAL(19,4) NOT NULL DEFAULT 0,
  TOTAL_ANGS DECIMAL(19,4) NOT NULL DEFAULT 0,
  BAKI_DEBET DECIMAL(19,4) NOT NULL DEFAULT 0,
  TOTAL_BUNGA DECIMAL(19,4) NOT NULL DEFAULT 0,
  NO_NOTA VARCHAR(20) NULL,
  STATUS_ANGS INT NOT NULL DEFAULT 0,
  STATUS_REPLIKASI VARCHAR(1) NOT NULL DEFAULT '0',
  STAFF_ID VARCHAR(20) NULL,
  TGL_EDIT DATETIME NULL,
  TAMBAHAN_POKOK DECIMAL(19,4) NOT NULL DEFAULT 0,
  TAMBAHAN_BUNGA DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (NOREK_PINJ, DET_ID),
  UNIQUE KEY uq_tp_pinj_d_nomor (NOREK_PINJ, NOMOR),
  KEY ix_tp_pinj_d_nota (NOREK_PINJ, NO_NOTA)
) ENGINE=InnoDB;

-- Loan movements: the disbursement (NO_URUT 0), instalments and payoffs,
-- numbered per account. The _DTL columns keep the schedule's last covered
-- row as it was before the movement.
CREATE TABLE tp_pinj_mutasi (
  NO_NOTA VARCHAR(20) NOT NULL,
  NOREK_PINJ VARCHAR(10) NOT NULL,
  SANDI_TRANS_ID VARCHAR(3) NOT NULL DEFAULT '',
  NO_URUT INT NOT NULL DEFAULT 0,
  TGL_TRANS DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
  NOMINAL DECIMAL(19,4) NOT NULL DEFAULT 0,
  BIAYA_ADM DECIMAL(19,4) NOT NULL DEFAULT 0,
  BIAYA_DENDA DECIMAL(19,4) NOT NULL DEFAULT 0,
  ANGS_KE INT NOT NULL DEFAULT 0,
  ANGS_POKOK DECIMAL(19,4) NOT NULL DEFAULT 0,
  ANGS_BUNGA DECIMAL(19,4) NOT NULL DEFAULT 0,
  TOTAL_ANGS DECIMAL(19,4) NOT NULL DEFAULT 0,
  BAKI_DEBET DECIMAL(19,4) NOT NULL DEFAULT 0,
  TOTAL_BUNGA DECIMAL(19,4) NOT NULL DEFAULT 0,
  TUNGG_POKOK DECIMAL(19,4) NOT NULL DEFAULT 0,
  TUNGG_BUNGA DECIMAL(19,4) NOT NULL DEFAULT 0,
  LEBIH_POKOK DECIMAL(19,4) NOT NULL DEFAULT 0,
  LEBIH_BUNGA DECIMAL(19,4) NOT NULL DEFAULT 0,
  JW INT NOT NULL DEFAULT 0,
  BUNGA_BLN DECIMAL(19,4) NOT NULL DEFAULT 0,
  ANGS_POKOK_DTL DECIMAL(19,4) NOT NULL DEFAULT 0,
  ANGS_BUNGA_DTL DECIMAL(19,4) NOT NULL DEFAULT 0,
  STATUS_ANGS_DTL INT NOT NULL DEFAULT 0,
  TOTAL_BUNGA_DTL DECIMAL(19,4) NULL,
  TGL_TRANS_DTL DATETIME NULL,
  NO_NOTA_DTL VARCHAR(20) NULL,
  STAFF_ID VARCHAR(20) NOT NULL DEFAULT '',
  STATUS_REPLIKASI VARCHAR(1) NOT NULL DEFAULT '0',
  TGL_EDIT DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
  PRIMARY KEY (NOREK_PINJ, NO_NOTA),
  UNIQUE KEY uq_tp_pinj_mutasi_nota (NO_NOTA),
  UNIQUE KEY uq_tp_pinj_mutasi_urut (NOREK_PINJ, NO_URUT)
) ENGINE=InnoDB;

-- The schedule rows a payment changed, as they were before it (one row per
-- payment and instalment number), written in the payment's own transaction:
-- the undo puts each row back from here and removes the images.
CREATE TABLE tp_pinj_d_sebelum (
  NOREK_PINJ VARCHAR(10) NOT NULL,
  NO_NOTA_BAYAR VARCHAR(20) NOT NULL,
  NOMOR INT NOT NULL,
  POKOK DECIMAL(19,4) NOT NULL DEFAULT 0,
  BUNGA DECIMAL(19,4) NOT NULL DEFAULT 0,
  TOTAL_ANGS DECIMAL(19,4) NOT NULL DEFAULT 0,
  BAKI_DEBET DECIMAL(19,4) NOT NULL DEFAULT 0,
  TOTAL_BUNGA DECIMAL(19,4) NOT NULL DEFAULT 0,
  TGL_TRANS DATETIME NULL,
  NO_NOTA VARCHAR(20) NULL,
  STATUS_ANGS INT NOT NULL DEFAULT 0,
  STAFF_ID VARCHAR(20) NULL,
  TGL_EDIT DATETIME NULL,
  PRIMARY KEY (NOREK_PINJ, NO_NOTA_BAYAR, NOMOR)
) ENGINE=InnoDB;

-- The schedule of a loan as it was before its extension (same columns and
-- key as tp_pinj_d): the extension moves the old rows here and its
-- cancellation brings them back.
CREATE TABLE tp_pinj_d_temp (
  DET_ID INT NOT NULL,
  NOREK_PINJ VARCHAR(10) NOT NULL,
  NOMOR INT NOT NULL,
  TGL_ANGS DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
  TGL_TRANS DATETIME NULL,
  POKOK DECIMAL(19,4) NOT NULL DEFAULT 0,
  BUNGA DECIMAL(19,4) NOT NULL DEFAULT 0,
  TOTAL_ANGS DECIMAL(19,4) NOT NULL DEFAULT 0,
  BAKI_DEBET DECIMAL(19,4) NOT NULL DEFAULT 0,
  TOTAL_BUNGA DECIMAL(19,4) NOT NULL DEFAULT 0,
  NO_NOTA VARCHAR(20) NULL,
  STATUS_ANGS INT NOT NULL DEFAULT 0,
  STATUS_REPLIKASI VARCHAR(1) NOT NULL DEFAULT '0',
  STAFF_ID VARCHAR(20) NULL,
  TGL_EDIT DATETIME NULL,
  TAMBAHAN_POKOK DECIMAL(19,4) NOT NULL DEFAULT 0,
  TAMBAHAN_BUNGA DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (NOREK_PINJ, DET_ID),
  UNIQUE KEY uq_tp_pinj_d_temp_nomor (NOREK_PINJ, NOMOR)
) ENGINE=InnoDB;

-- The account as it was before its latest extension, and the extension's
-- fee voucher: the cancellation puts the account back from here (dates,
-- term, rates, arrears) instead of working them out again.
CREATE TABLE tp_pinj_ppj (
  NOREK_PINJ VARCHAR(10) NOT NULL PRIMARY KEY,
  PERPANJANGAN_KE INT NOT NULL DEFAULT 0,
  TGL_BUKA DATETIME NULL,
  TGL_JTEMPO DATETIME NULL,
  JW INT NOT NULL DEFAULT 0,
  PLAFON DECIMAL(19,4) NOT NULL DEFAULT 0,
  BUNGA DECIMAL(19,4) NOT NULL DEFAULT 0,
  BUNGA_BLN DECIMAL(19,4) NOT NULL DEFAULT 0,
  BAKI_DEBET DECIMAL(19,4) NOT NULL DEFAULT 0,
  ANGS_KE INT NOT NULL DEFAULT 0,
  TUNGG_POKOK DECIMAL(19,4) NOT NULL DEFAULT 0,
  NO_BUKTI VARCHAR(20) NOT NULL DEFAULT '',
  STAFF_ID VARCHAR(20) NULL,
  TGL_EDIT DATETIME NULL
) ENGINE=InnoDB;

-- The members' surplus shares of a run, one row per member (Pk is empty).
CREATE TABLE tjasa (
  Pk VARCHAR(10) NOT NULL DEFAULT '',
  Anggota_id VARCHAR(10) NOT NULL,
  nama VARCHAR(75) NULL,
  Alamat VARCHAR(85) NULL,
  Jab_id INT NULL,
  Bunga DECIMAL(19,4) NOT NULL DEFAULT 0,
  TotalBunga DECIMAL(19,4) NOT NULL DEFAULT 0,
  shuJasaUsaha DECIMAL(19,4) NOT NULL DEFAULT 0,
  Pajak DECIMAL(19,4) NOT NULL DEFAULT 0,
  SHUTerimaJU DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (Anggota_id)
) ENGINE=InnoDB;

-- ==== Loan agreement print ====
-- The loan list of "Cetak PK" opens on the newest opening dates; the
-- account number makes the order unique for its pages.
CREATE INDEX ix_tp_pinj_m_tgl_buka ON tp_pinj_m (TGL_BUKA, NOREK_PINJ);
