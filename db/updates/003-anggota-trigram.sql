-- The member name search reads the three-character pieces of the names
-- (tanggota_trigram, kept by triggers on tm_anggota): the table, its
-- triggers, and the pieces of every member already there. The triggers
-- come before the fill, and the fill skips pieces already written, so a
-- member saved meanwhile is neither lost nor written twice.
SET NAMES utf8mb4;
DROP TRIGGER IF EXISTS tm_anggota_trigram_ai;
DROP TRIGGER IF EXISTS tm_anggota_trigram_au;
DROP TRIGGER IF EXISTS tm_anggota_trigram_ad;
-- The pieces and names must compare as tm_anggota.nama compares (a piece
-- finds what LIKE finds): the table takes that column's collation, whatever
-- the database's default is now.
SET @trigram_collation = (SELECT COLLATION_NAME FROM information_schema.COLUMNS
  WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'tm_anggota' AND COLUMN_NAME = 'nama');
SET @trigram_sql = CONCAT(
  'CREATE TABLE IF NOT EXISTS tanggota_trigram (',
  ' trigram CHAR(3) COLLATE ', @trigram_collation, ' NOT NULL,',
  ' nama VARCHAR(75) COLLATE ', @trigram_collation, ' NOT NULL,',
  ' anggota_id VARCHAR(10) NOT NULL,',
  ' PRIMARY KEY (trigram, nama, anggota_id)',
  ') ENGINE=InnoDB');
PREPARE trigram_stmt FROM @trigram_sql;
EXECUTE trigram_stmt;
DEALLOCATE PREPARE trigram_stmt;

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

DELETE FROM tanggota_trigram;
INSERT IGNORE INTO tanggota_trigram (trigram, nama, anggota_id)
  SELECT SUBSTRING(a.nama, s.seq, 3), a.nama, a.anggota_id
  FROM tm_anggota a JOIN seq_1_to_75 s ON s.seq <= CHAR_LENGTH(a.nama) - 2;
ANALYZE TABLE tanggota_trigram;
