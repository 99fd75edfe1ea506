#pragma once
// A small cooperative for the time-deposit tests: four members, a savings
// account for two of them, the chart of 2026 that the seed's deposit product
// "02" (12 months, 6%) and a 3-month product "04" book to, the last
// month-end closing at the end of November 2026 and the working date
// 21 December 2026. Cash is 11001, deposits 21002, interest expense 51002,
// interest payable 22001, penalty 42005, savings 21101.
#include <QSqlQuery>
#include "deposits/RekeningSimpBerjangka.h"
#include "deposits/TransaksiSimpBerjangka.h"
#include "savings/PembukaanTabungan.h"
#include "support/AppFixture.h"
#include "support/Workstations.h"

class DepositoFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        TestDb::clear({"td_dep_d", "td_dep_mutasi", "td_dep_m", "ts_simp_d", "ts_simp_m", "tjurnal", "tm_anggota",
                       "tm_nomor_urut", "mperkiraan"});
        TestDb::runSql(
            "DELETE FROM tm_produk WHERE produk_id = '04';"
            "INSERT INTO tm_produk (produk_id, jns_produk, nama, no_akun, bunga, bunga_no_akun, titip_bunga_no_akun,"
            " pinalty_no_akun, jw) VALUES ('04', 'DEP3', 'SIMPANAN BERJANGKA 3 BULAN', '21002', 6, '51002', '22001', '42005', 3);"
            "INSERT INTO tm_anggota (anggota_id, nama, alamat, tgl_buka) VALUES"
            " ('00001', 'SITI AMINAH', 'Jl. Kenanga 5, Bandung', '2020-02-01'),"
            " ('00002', 'BUDI SANTOSO', 'Jl. Melati 12, Cimahi', '2021-05-10'),"
            " ('00003', 'DEWI KARTIKA', 'Jl. Anggrek 7, Bandung', '2022-01-01'),"
            " ('00004', 'EKO PRASETYO', 'Jl. Mawar 9, Bandung', '2023-01-01');"
            "INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, sub_perk, dk) VALUES"
            " (2026, '11001', 'KAS BESAR', 'True', 'D'), (2026, '21002', 'SIMPANAN BERJANGKA', 'True', 'K'),"
            " (2026, '21101', 'TABUNGAN ANGGOTA', 'True', 'K'), (2026, '22001', 'TITIPAN BUNGA SIMP. BERJANGKA', 'True', 'K'),"
            " (2026, '42005', 'PENALTY SIMP. BERJANGKA', 'True', 'K'), (2026, '51002', 'BEBAN BUNGA SIMP. BERJANGKA', 'True', 'D');"
            "UPDATE mkonfigurasi SET TglProsesTtpBuku = '2026-11-30', PerkiraanKas = '11001', Cabang = '01' WHERE idKonfigurasi = 1;");
        loginAs("kasir", "Kasir Satu", true, QDate(2026, 12, 21));
    }

    // A savings account of a member, opened on 1 June 2026.
    QString bukaTabungan(const char *anggota, const char *saldo) {
        PembukaanTabungan p(db());
        p.muatProduk(utama->ProdukTabungan);
        EXPECT_EQ(p.simpan(utama->PrefixRekTabungan, QString::fromLatin1(anggota), QDateTime(QDate(2026, 6, 1), QTime(8, 0)),
                           rp(saldo), dm->UserId),
                  PembukaanTabungan::Hasil::Disimpan);
        return utama->PrefixRekTabungan + '.' + QString::fromLatin1(anggota);
    }

    RekeningSimpBerjangka rekening() { return RekeningSimpBerjangka(db(), QStringLiteral("01")); }

    static DataRekDep data(const char *produk, const char *anggota, const QDate &buka, const char *nominal,
                           const char *rate = "6", const char *mode = "T", const QString &simp = {}) {
        DataRekDep d;
        d.produkId = QString::fromLatin1(produk);
        d.anggotaId = QString::fromLatin1(anggota);
        d.noBilyet = QStringLiteral("B-") + d.anggotaId;
        d.tglBuka = buka;
        d.nominal = rp(nominal);
        d.bungaPa = rp(rate);
        d.caraBayar = QString::fromLatin1(mode);
        d.norekSimp = simp;
        d.staffId = QStringLiteral("kasir");
        return d;
    }

    // Opens an account; returns its number.
    QString buka(const DataRekDep &d) {
        auto h = rekening().simpan(d, QDateTime(QDate(2026, 12, 21), QTime(9, 0)));
        if (auto *p = std::get_if<PenolakanRekDep>(&h)) {
            ADD_FAILURE() << "refused: " << p->message.toStdString();
            return {};
        }
        return std::get<QString>(h);
    }

    TransaksiSimpBerjangka aturan() { return TransaksiSimpBerjangka(db()); }

    static PermintaanDep minta(const QString &norek, const char *sandi, const QDate &tgl = QDate(2026, 12, 21),
                               const char *pinalty = "0") {
        PermintaanDep r;
        r.tglTrans = tgl;
        r.norek = norek;
        r.sandi = QString::fromLatin1(sandi);
        r.pinalty = rp(pinalty);
        r.tglEdit = QDateTime(QDate(2026, 12, 21), QTime(10, 0));
        r.tahunKerja = 2026;
        r.userId = QStringLiteral("kasir");
        r.userName = QStringLiteral("Kasir Satu");
        return r;
    }

    // A movement as the window makes it: the checks, then the save.
    std::variant<HasilDep, PenolakanDep> transaksi(const PermintaanDep &r) {
        TransaksiSimpBerjangka t = aturan();
        if (auto p = t.periksa(r, t.muatRekening(r.norek))) return *p;
        return t.simpan(r);
    }
    HasilDep transaksiOk(const PermintaanDep &r) {
        auto h = transaksi(r);
        if (auto *p = std::get_if<PenolakanDep>(&h)) {
            ADD_FAILURE() << "refused: " << p->message.toStdString();
            return {};
        }
        return std::get<HasilDep>(h);
    }
    QString ditolak(const PermintaanDep &r) {
        auto h = transaksi(r);
        if (auto *p = std::get_if<PenolakanDep>(&h)) return p->message;
        return QStringLiteral("<saved>");
    }

    // Places a deposit on a date of an earlier month (the closing date is
    // moved back for the placement only).
    void tempatkan(const QString &norek, const QDate &tgl) {
        TestDb::runSql(QStringLiteral("UPDATE mkonfigurasi SET TglProsesTtpBuku = '%1'")
                           .arg(QDate(tgl.year(), tgl.month(), 1).addDays(-1).toString(Qt::ISODate)));
        transaksiOk(minta(norek, "11", tgl));
        TestDb::runSql("UPDATE mkonfigurasi SET TglProsesTtpBuku = '2026-11-30'");
    }

    // Books a month as the payout does (cash: payable; savings: credited).
    void tandaiDiproses(const QString &norek, const QDate &tglBunga) {
        TestDb::runSql(QStringLiteral("UPDATE td_dep_d SET status_proses = '1' WHERE norek_dep = '%1' AND tgl_bunga = '%2'")
                           .arg(norek, tglBunga.toString(Qt::ISODate)));
    }

    int count(const QString &sql, const QVariantList &p = {}) { return Db::scalar(db(), sql, p).toInt(); }
    QString text(const QString &sql, const QVariantList &p = {}) { return Db::scalar(db(), sql, p).toString(); }
    Currency uang(const QString &sql, const QVariantList &p = {}) { return Db::money(Db::scalar(db(), sql, p)); }

    // The journal lines of a voucher as "kode:debet:kredit" in Row_id order.
    QStringList jurnal(const QString &noBukti) {
        QStringList l;
        QSqlQuery q = Db::exec(db(), "SELECT kode_perk, debet, kredit FROM tjurnal WHERE no_bukti = ? ORDER BY row_id",
                               {noBukti});
        while (q.next())
            l << q.value(0).toString() + ':' + Db::money(q.value(1)).toSql() + ':' + Db::money(q.value(2)).toSql();
        return l;
    }
    // Every row of the deposit tables of an account, as text, to compare
    // before and after a refused or failed save.
    QString keadaan(const QString &norek) {
        QString s;
        for (const char *sql : {"SELECT CONCAT_WS('|', STATUS_SETOR, STATUS_TUTUP, STATUS_PINALTY, STATUS_PROSES, PERPANJANGAN_KE,"
                                " TGL_BUKA, TGL_JTEMPO, BUNGA_PA, BUNGA, NO_BILYET) FROM td_dep_m WHERE NOREK_DEP = ?",
                                "SELECT GROUP_CONCAT(CONCAT_WS('|', det_id, perpanjangan_ke, tgl_bunga, status_proses, status_ambil,"
                                " IFNULL(no_nota, '-')) ORDER BY det_id) FROM td_dep_d WHERE norek_dep = ?",
                                "SELECT GROUP_CONCAT(CONCAT_WS('|', NO_URUT, SANDI_TRANS_ID, NO_NOTA) ORDER BY NO_URUT)"
                                " FROM td_dep_mutasi WHERE NOREK_DEP = ?",
                                "SELECT COUNT(*) FROM tjurnal WHERE Norek_Dep = ?"})
            s += text(QString::fromLatin1(sql), {norek}) + '\n';
        return s;
    }
};
