/*
 * Prepares products, members and accounts for a logged-in cashier, then drives the loan rules in
 * the order the window does: load the account, build a request, check it, save it. `buka` writes
 * an account directly, `cair` disburses it, and `bayar` pays a range of rows; both of these go
 * through `minta` and `simpan`. The remaining helpers read tables back as text, so a test can
 * compare the state before and after a save. Dates are fixed in 2026 to match the chart of
 * accounts inserted here.
 */
#pragma once
// A small loan book for the loan tests: three members, the chart of 2026
// that the seed's loan product books to, a second product of kind "M"
// (prefix "0401"), the working date 21 December 2026. Product "03" (kind
// "F", prefix "0301") charges 1 % fee, 10.000 + 10.000 stamp duty and a
// penalty of 0.1 % a day; cash is 11001, loans 13001, interest 41001.
#include <QSqlQuery>
#include "loans/TransaksiPinjaman.h"
#include "platform/Db.h"
#include "support/AppFixture.h"
#include "support/Workstations.h"


class PinjamanFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        TestDb::clear({"tp_pinj_d_sebelum", "tp_pinj_d", "tp_pinj_mutasi", "tp_pinj_m", "tjurnal", "tm_anggota",
                       "tm_nomor_urut", "mperkiraan", "tm_harilibur"});
        // Products are not among the cleared tables, so row '04' is deleted before it is inserted
        // again. The UPDATE statements rely on rows that already exist; where none matches, they
        // change nothing and raise no error.
        TestDb::runSql(
            "DELETE FROM tm_produk WHERE produk_id = '04';"
            "INSERT INTO tm_produk (produk_id, jns_produk, nama, no_akun, bunga, bunga_no_akun, adm, biaya_adm_no_akun,"
            " denda, denda_no_akun, penjualan_mtr_no_akun, persediaan_mtr_no_akun, jw, jns_pinj, JNS_PINJ_AUTO_JURNAL)"
            " VALUES ('04', 'PINJ2', 'PINJAMAN MENURUN', '13001', 24, '41001', 0, '42001', 0.1, '42003', '42004',"
            " '14001', 12, 'M', 'MNR');"
            "INSERT INTO tm_anggota (anggota_id, nama, alamat, tgl_buka) VALUES"
            " ('00001', 'SITI AMINAH', 'Jl. Kenanga 5, Bandung', '2020-02-01'),"
            " ('00002', 'BUDI SANTOSO', 'Jl. Melati 12, Cimahi', '2021-05-10'),"
            " ('00003', 'DEWI KARTIKA', 'Jl. Anggrek 7, Bandung', '2026-12-01');"
            "INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, sub_perk, dk) VALUES"
            " (2026, '11001', 'KAS BESAR', 'True', 'D'), (2026, '13001', 'PINJAMAN ANGGOTA', 'True', 'D'),"
            " (2026, '14001', 'PERSEDIAAN MATERAI', 'True', 'D'), (2026, '41001', 'BUNGA PINJAMAN', 'True', 'K'),"
            " (2026, '42001', 'ADMINISTRASI PINJAMAN', 'True', 'K'), (2026, '42003', 'DENDA PINJAMAN', 'True', 'K'),"
            " (2026, '42004', 'PENJUALAN MATERAI', 'True', 'K');"
            "UPDATE tm_produk SET no_akun = '13001', bunga_no_akun = '41001', denda_no_akun = '42003' WHERE produk_id = '03';"
            "UPDATE mkonfigurasi SET PerkiraanKas = '11001' WHERE idKonfigurasi = 1;"
            "UPDATE tm_setupall SET nilainum = 1 WHERE `groups` = 'HitungNilaiDenda';");
        loginAs("kasir", "Kasir Satu", true, QDate(2026, 12, 21));
    }

    // An opened loan account (not yet disbursed), as the opening window
    // writes it.
    QString buka(const char *serial, const char *anggota, const char *plafon, int jw, const char *bungaBln,
                 int jenis = 1, const char *produk = "03", QDate tgl = QDate(2026, 12, 1)) {
        // Product "03" with serial "00001" gives "0301.00001". The PRODUK_ID column gets the same
        // "0301", not the bare product. A monthly rate of 2 is stored beside a yearly 24, and the
        // balance starts at the full `plafon`.
        const QString norek = QString::fromLatin1(produk) + "01." + QString::fromLatin1(serial);
        Db::exec(db(),
                 "INSERT INTO tp_pinj_m (NOREK_PINJ, PRODUK_ID, ANGGOTA_ID, NO_PK, JENIS_ANGS_ID, HMB, TGL_BUKA, JW,"
                 " TGL_JTEMPO, PLAFON, BUNGA, BUNGA_BLN, BAKI_DEBET, SEKTOR_EKONOMI_ID, AO)"
                 " VALUES (?, ?, ?, 'PJ26000001', ?, 'B', ?, ?, ?, ?, ?, ?, ?, 1, 'KANTOR')",
                 {norek, QString::fromLatin1(produk) + "01", QString::fromLatin1(anggota), jenis,
                  QDateTime(tgl, QTime(0, 0)), jw, QDateTime(tgl.addMonths(jw), QTime(0, 0)), rp(plafon).toSql(),
                  rp(bungaBln).mulDiv(12, 1).toSql(), rp(bungaBln).toSql(), rp(plafon).toSql()});
        return norek;
    }

    // `denda` is passed on to the loading of the settings, so it must be chosen here, before any
    // request is made.
    TransaksiPinjaman aturan(bool denda = true) {
        TransaksiPinjaman t(db());
        t.muatPengaturan(denda);
        return t;
    }

    // `versi` is copied from the account as the caller read it. A test can therefore keep an older
    // `rek`, change the loan, and then send a request that still carries the earlier version.
    PermintaanPinjaman minta(const RekeningPinjaman &rek, const char *sandi, QDate tgl, int dari = 0, int sampai = 0,
                             const char *pokok = "0", const char *bunga = "0", const char *denda = "0") {
        PermintaanPinjaman r;
        r.norek = rek.norek;
        r.sandi = QString::fromLatin1(sandi);
        r.tanggal = tgl;
        r.dari = dari;
        r.sampai = sampai;
        r.angsPokok = rp(pokok);
        r.angsBunga = rp(bunga);
        r.biayaDenda = rp(denda);
        r.versi = rek.versi;
        r.tglEdit = QDateTime(QDate(2026, 12, 21), QTime(10, 30, 15));
        r.tahunPerkiraan = 2026;
        r.userId = "kasir";
        r.userName = "Kasir Satu";
        return r;
    }

    // The save as the window makes it: the checks, then the transaction.
    std::variant<HasilPinjaman, PenolakanPinjaman> simpan(TransaksiPinjaman &t, const PermintaanPinjaman &r) {
        // The check gets a freshly loaded account, not the one the request was built from. If it
        // refuses, the save is never called; a refusal by the save itself comes back in the same
        // variant, so callers handle both alike.
        if (auto p = t.periksa(r, t.muatRekening(r.norek))) return *p;
        return t.simpan(r);
    }

    HasilPinjaman simpanOk(TransaksiPinjaman &t, const PermintaanPinjaman &r) {
        auto h = simpan(t, r);
        if (auto *p = std::get_if<PenolakanPinjaman>(&h)) {
            // ADD_FAILURE marks the test failed but does not stop it, so the caller goes on with a
            // default-constructed result.
            ADD_FAILURE() << "refused: " << p->message.toStdString();
            return {};
        }
        return std::get<HasilPinjaman>(h);
    }

    // The disbursement with the fee and stamp duty the window proposes.
    HasilPinjaman cair(TransaksiPinjaman &t, const QString &norek, QDate tgl = QDate(2026, 12, 1)) {
        RekeningPinjaman rek = t.muatRekening(norek);
        // If the preparation is refused, std::get throws std::bad_variant_access and the test ends
        // there. The proposed amounts are copied unchanged, so this is the plain accepted case.
        auto s = std::get<PersiapanPinjaman>(t.siapkan(rek, "31", tgl));
        PermintaanPinjaman r = minta(rek, "31", tgl);
        r.biayaAdm = s.biayaAdm;
        r.penjMtr = s.penjMtr;
        r.persMtr = s.persMtr;
        return simpanOk(t, r);
    }

    // An instalment or payoff of a range, with the amounts given (empty:
    // what the range expects).
    std::variant<HasilPinjaman, PenolakanPinjaman> bayar(TransaksiPinjaman &t, const QString &norek, const char *sandi,
                                                         QDate tgl, int dari, int sampai, const char *pokok = nullptr,
                                                         const char *bunga = nullptr, const char *denda = "0") {
        RekeningPinjaman rek = t.muatRekening(norek);
        PermintaanPinjaman r = minta(rek, sandi, tgl, dari, sampai, "0", "0", denda);
        // When the range has no expected amounts, principal and interest stay at zero and the
        // request still goes to `simpan`, so a test sees the outcome there and not in this helper.
        auto v = TransaksiPinjaman::rentang(rek, t.peran(r.sandi), dari, sampai);
        if (auto *h = std::get_if<HarapanPinjaman>(&v)) {
            r.angsPokok = h->pokok;
            r.angsBunga = h->bunga;
        }
        // A null pointer keeps the expected amount, while "0" replaces it with zero. Each amount
        // can be overridden alone, for example only the interest.
        if (pokok) r.angsPokok = rp(pokok);
        if (bunga) r.angsBunga = rp(bunga);
        return simpan(t, r);
    }

    // A save that must land; a refusal fails the test with its message.
    static HasilPinjaman ok(const std::variant<HasilPinjaman, PenolakanPinjaman> &h) {
        if (auto *p = std::get_if<PenolakanPinjaman>(&h)) {
            ADD_FAILURE() << "refused: " << p->message.toStdString();
            return {};
        }
        return std::get<HasilPinjaman>(h);
    }

    int count(const char *sql, const QVariantList &p = {}) { return Db::scalar(db(), sql, p).toInt(); }
    // Only the first column is kept, which is why the queries here join their columns into one
    // string.
    QStringList rows(const QString &sql, const QVariantList &p = {}) {
        QStringList l;
        QSqlQuery q = Db::exec(db(), sql, p);
        while (q.next()) l << q.value(0).toString();
        return l;
    }
    // Everything a loan's movements touch, as text.
    QStringList keadaan(const QString &norek) {
        // Take this before and after an action to show that a refused or reversed save left
        // nothing behind. The sections always come in the same order and the multi-row ones are
        // sorted, so equal data gives equal lists.
        QStringList l;
        l << rows("SELECT CONCAT_WS('|', STATUS_LUNAS, STATUS_DROPPING, BIAYA_ADM, ANGS_KE, POKOK_BYR, BUNGA_BYR,"
                  " BAKI_DEBET, TUNGG_POKOK, TUNGG_BUNGA, LEBIH_POKOK, LEBIH_BUNGA, TGL_EDIT) FROM tp_pinj_m"
                  " WHERE NOREK_PINJ = ?", {norek});
        // IFNULL puts '-' for a missing value, because CONCAT_WS would drop it and a row that
        // gained or lost a date could be harder to tell apart.
        l << rows("SELECT CONCAT_WS('|', DET_ID, NOMOR, TGL_ANGS, IFNULL(TGL_TRANS, '-'), POKOK, BUNGA, TOTAL_ANGS,"
                  " BAKI_DEBET, TOTAL_BUNGA, IFNULL(NO_NOTA, '-'), STATUS_ANGS, IFNULL(STAFF_ID, '-'),"
                  " IFNULL(TGL_EDIT, '-')) FROM tp_pinj_d WHERE NOREK_PINJ = ? ORDER BY NOMOR", {norek});
        l << rows("SELECT CONCAT_WS('|', NO_URUT, NO_NOTA, TOTAL_ANGS, BAKI_DEBET) FROM tp_pinj_mutasi"
                  " WHERE NOREK_PINJ = ? ORDER BY NO_URUT", {norek});
        l << rows("SELECT CONCAT_WS('|', No_bukti, Row_id, Kode_perk, Debet, Kredit) FROM tjurnal"
                  " WHERE Norek_Pinj = ? ORDER BY No_bukti, Row_id", {norek});
        l << QString::number(count("SELECT COUNT(*) FROM tp_pinj_d_sebelum WHERE NOREK_PINJ = ?", {norek}));
        return l;
    }
    // "row:account:debit:credit" of a voucher.
    QStringList jurnal(const QString &noBukti) {
        // The inner TRIM removes trailing zeros and the outer one the bare dot: 24000.0000 becomes
        // "24000." and then "24000". The dot protects the zeros before it, so this depends on the
        // columns having decimal places.
        return rows("SELECT CONCAT(Row_id, ':', Kode_perk, ':', TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM Debet)),"
                    " ':', TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM Kredit))) FROM tjurnal WHERE No_bukti = ?"
                    " ORDER BY Row_id", {noBukti});
    }
    // Every voucher of the journal balances.
    void semuaSeimbang() {
        // Counts the vouchers whose debit and credit sums differ, over the whole journal and not
        // just one loan's. An empty journal passes.
        EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT No_bukti FROM tjurnal GROUP BY No_bukti"
                        " HAVING SUM(Debet) <> SUM(Kredit)) x"), 0);
    }
};
