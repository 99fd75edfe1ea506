-- The number-issuing functions of the database.
--
-- Each series has one counter row in tm_nomor_urut, raised in one atomic
-- statement that locks the row until the caller's transaction ends, so two
-- workstations drawing at the same moment never get the same number, and a
-- save that rolls back gives its number back.

-- ==== Configuration record, settings, products, codes, reference tables ====

DROP FUNCTION IF EXISTS NomorBerikut;
DROP FUNCTION IF EXISTS gennobuktisimpanan;
DROP FUNCTION IF EXISTS gennobuktipinjaman;
DROP FUNCTION IF EXISTS gennobuktijurnal;
DROP FUNCTION IF EXISTS BuatNo;

DELIMITER $$

-- The next number of a series (1 for a new series).
CREATE FUNCTION NomorBerikut(pKunci VARCHAR(60)) RETURNS BIGINT
  NOT DETERMINISTIC MODIFIES SQL DATA
BEGIN
  DECLARE n BIGINT;
  INSERT INTO tm_nomor_urut (kunci, nilai) VALUES (pKunci, 1)
    ON DUPLICATE KEY UPDATE nilai = nilai + 1;
  SELECT nilai INTO n FROM tm_nomor_urut WHERE kunci = pKunci;
  RETURN n;
END$$

-- Savings voucher: the argument ("S" + the five-digit account part + the
-- date as ddmmyy, 12 characters) and two characters of serial per account
-- and day: 01 to 99, then A0 to ZZ. 14 characters in all, the width of the
-- journal's No_bukti.
CREATE FUNCTION gennobuktisimpanan(pAwal VARCHAR(20)) RETURNS VARCHAR(30)
  NOT DETERMINISTIC MODIFIES SQL DATA
BEGIN
  DECLARE n BIGINT;
  SET n = NomorBerikut(CONCAT('S|', pAwal));
  IF n <= 99 THEN
    RETURN CONCAT(pAwal, LPAD(n, 2, '0'));
  END IF;
  SET n = n - 100;
  IF n < 26 * 36 THEN
    RETURN CONCAT(pAwal, CHAR(65 + n DIV 36 USING ascii),
                  SUBSTRING('0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ', n MOD 36 + 1, 1));
  END IF;
  SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nomor bukti tabungan untuk rekening dan tanggal ini sudah habis';
END$$

-- Loan receipt ("P001" + ddmmyy) and loan fee voucher ("P002" + ddmmyy):
-- four digits of serial per day, 14 characters in all.
CREATE FUNCTION gennobuktipinjaman(pAwal VARCHAR(20)) RETURNS VARCHAR(30)
  NOT DETERMINISTIC MODIFIES SQL DATA
BEGIN
  DECLARE n BIGINT;
  SET n = NomorBerikut(CONCAT('P|', pAwal));
  IF n > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nomor bukti pinjaman untuk tanggal ini sudah habis';
  END IF;
  RETURN CONCAT(pAwal, LPAD(n, 4, '0'));
END$$

CREATE FUNCTION gennobuktijurnal(pAwal VARCHAR(20)) RETURNS VARCHAR(30)
  NOT DETERMINISTIC MODIFIES SQL DATA
BEGIN
  DECLARE n BIGINT;
  SET n = NomorBerikut(CONCAT('J|', pAwal));
  IF n > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nomor bukti jurnal pinjaman untuk tanggal ini sudah habis';
  END IF;
  RETURN CONCAT(pAwal, LPAD(n, 4, '0'));
END$$

-- Loan agreement number, called as ('Tr_Pinj', 'PJ', 'yyyy-mm-dd', 'PJ',
-- '07000001'): the prefix, the two-digit year of the date and a serial per
-- series and year that starts at the last digits of the first number
-- (PJ26000001, PJ26000002, ...). A serial that outgrows its width keeps all
-- its digits, so numbers stay unique.
CREATE FUNCTION BuatNo(pTabel VARCHAR(30), pKode VARCHAR(10), pTanggal VARCHAR(10),
                       pPrefix VARCHAR(10), pAwal VARCHAR(20)) RETURNS VARCHAR(50)
  NOT DETERMINISTIC MODIFIES SQL DATA
BEGIN
  DECLARE n BIGINT;
  DECLARE lebar INT;
  DECLARE mulai BIGINT;
  DECLARE nomor VARCHAR(30);
  SET lebar = GREATEST(LENGTH(pAwal) - 2, 1);
  SET mulai = CAST(RIGHT(pAwal, lebar) AS UNSIGNED);
  SET n = NomorBerikut(CONCAT('N|', pTabel, '|', pKode, '|', LEFT(pTanggal, 4)));
  SET nomor = CAST(mulai + n - 1 AS CHAR);
  IF LENGTH(nomor) < lebar THEN
    SET nomor = LPAD(nomor, lebar, '0');
  END IF;
  RETURN CONCAT(pPrefix, SUBSTRING(pTanggal, 3, 2), nomor);
END$$

DELIMITER ;
