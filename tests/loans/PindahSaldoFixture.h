/*
 * Adds the reference rows an opening-balance entry needs on top of the ordinary loan book, builds
 * the request in two steps, and reads the result back as text. `akun` makes the account part,
 * `saldo` wraps it with the balance date, the range of rows and the amounts, and the rules object
 * comes from `aturanSaldo`. The readers then turn the loan, its movements and its schedule into
 * strings that a test can compare whole.
 */
#pragma once
// A loan from before the system as the tests enter it: the loan book of
// PinjamanFixture, one sector and one collateral type, and the account form
// filled for 1.200.000 over 12 months at 2 % a month, opened 10 January
// 2026 (product "03", flat: 100.000 principal and 24.000 interest a row).
#include "loans/PindahSaldoPinjaman.h"
#include "loans/PinjamanFixture.h"

class PindahSaldoFixture : public PinjamanFixture {
protected:
    void SetUp() override {
        PinjamanFixture::SetUp();
        TestDb::clear({"tm_sektor_ekonomi", "tm_jaminan", "tp_pinj_d_temp", "tp_pinj_ppj"});
        TestDb::runSql("INSERT INTO tm_sektor_ekonomi (sektor_ekonomi_id, sektor_ekonomi) VALUES ('1', 'PERTANIAN');"
                       "INSERT INTO tm_jaminan (jaminan_id, jaminan) VALUES ('1', 'BPKB KENDARAAN');");
    }
    // The prefix is the product plus "01", so the default gives "0301". Tests can alter the
    // returned copy before handing it to `saldo`.
    static PermintaanBuka akun(const char *produk = "03", int jenis = 1) {
        PermintaanBuka r;
        r.produkId = QString::fromLatin1(produk);
        r.prefix = r.produkId + "01";
        r.anggotaId = "00001";
        r.noPk = "PK-LAMA/2026/001";
        r.plafon = rp("1200000");
        r.bungaBln = rp("2");
        r.jw = 12;
        r.tglBuka = QDate(2026, 1, 10);
        r.jenisAngs = QString::number(jenis);
        r.sektor = "1";
        r.jaminan = "1";
        r.ao = "KANTOR";
        r.userId = "kasir";
        r.tglEdit = QDateTime(QDate(2026, 12, 21), QTime(9, 15));
        return r;
    }
    // `tanggalKerja` is the date the base fixture logs in with, so a test that changes one must
    // change the other.
    static PermintaanPindahSaldo saldo(const PermintaanBuka &a, QDate tgl, int dari, int sampai, const char *pokok,
                                       const char *bunga) {
        PermintaanPindahSaldo r;
        r.akun = a;
        r.tglSaldo = tgl;
        r.dari = dari;
        r.sampai = sampai;
        r.angsPokok = rp(pokok);
        r.angsBunga = rp(bunga);
        r.tanggalKerja = QDate(2026, 12, 21);
        return r;
    }
    // The settings are read when this is called, so a test that alters them in the database must
    // do so first.
    PindahSaldoPinjaman aturanSaldo() {
        PindahSaldoPinjaman p(db());
        p.muatPengaturan();
        return p;
    }
    // An unknown account gives an empty string. CONCAT_WS skips NULL, so a NULL column shortens
    // the text instead of leaving an empty place.
    QString rekening(const QString &n) {
        return rows("SELECT CONCAT_WS('|', STATUS_LUNAS, STATUS_DROPPING, ANGS_KE, ROUND(POKOK_BYR), ROUND(BUNGA_BYR),"
                    " ROUND(BAKI_DEBET), ROUND(TUNGG_POKOK), ROUND(TUNGG_BUNGA), ROUND(LEBIH_POKOK), ROUND(LEBIH_BUNGA),"
                    " ROUND(BIAYA_ADM), PERPANJANGAN_KE) FROM tp_pinj_m WHERE NOREK_PINJ = ?", {n}).join("");
    }
    // "sandi|no_urut|nominal|angs_ke|pokok|bunga|baki|total_bunga|tungg pokok, bunga|lebih pokok, bunga"
    QStringList mutasi(const QString &n) {
        return rows("SELECT CONCAT_WS('|', SANDI_TRANS_ID, NO_URUT, ROUND(NOMINAL), ANGS_KE, ROUND(ANGS_POKOK),"
                    " ROUND(ANGS_BUNGA), ROUND(BAKI_DEBET), ROUND(TOTAL_BUNGA), ROUND(TUNGG_POKOK), ROUND(TUNGG_BUNGA),"
                    " ROUND(LEBIH_POKOK), ROUND(LEBIH_BUNGA)) FROM tp_pinj_mutasi WHERE NOREK_PINJ = ? ORDER BY NO_URUT",
                    {n});
    }
    // The rows paid, by number.
    QString lunas(const QString &n) {
        // Rows 1 to 3 paid read "1,2,3". With none paid GROUP_CONCAT yields NULL, which ends up as
        // an empty string.
        return rows("SELECT GROUP_CONCAT(NOMOR ORDER BY NOMOR) FROM tp_pinj_d WHERE NOREK_PINJ = ? AND STATUS_ANGS = 1",
                    {n}).join("");
    }
    // "nomor|due|pokok|bunga|total|baki|total bunga|paid"
    QStringList jadwal(const QString &n) {
        return rows("SELECT CONCAT_WS('|', NOMOR, DATE(TGL_ANGS), ROUND(POKOK), ROUND(BUNGA), ROUND(TOTAL_ANGS),"
                    " ROUND(BAKI_DEBET), ROUND(TOTAL_BUNGA), STATUS_ANGS) FROM tp_pinj_d WHERE NOREK_PINJ = ?"
                    " ORDER BY NOMOR", {n});
    }
};
