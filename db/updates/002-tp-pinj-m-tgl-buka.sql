-- The loan list of "Cetak PK" opens on the newest opening dates; the
-- account number makes the order unique for its pages.
CREATE INDEX IF NOT EXISTS ix_tp_pinj_m_tgl_buka ON tp_pinj_m (TGL_BUKA, NOREK_PINJ);
