-- The journal is written far more often than it is searched by voucher
-- number and business date together: (No_bukti, Tgl_validasi) repeated the
-- leading column of ix_tjurnal_bukti (No_bukti, Tanggal), and every reader
-- by voucher number is served by that one (a voucher number holds a few
-- lines), so each line written kept one index more than it needed.
ALTER TABLE tjurnal DROP INDEX IF EXISTS ix_tjurnal_bukti_validasi;
