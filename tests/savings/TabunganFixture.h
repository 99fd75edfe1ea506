#pragma once
// A small savings cooperative for the savings tests: three members, the
// chart of accounts of 2026 that the seed's products and codes book to, the
// last month-end closing at the end of November 2026, and the working date
// 21 December 2026. Product "01" (prefix "0101") has a minimum deposit of
// 5.000 and a minimum balance of 10.000; cash is 11001, savings 21101.
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include "support/Workstations.h"
#include "app/Umum.h"
#include "savings/PembukaanTabungan.h"
#include "savings/TransaksiTabungan.h"
#include "support/AppFixture.h"
#include "support/QtPrint.h"

// Types into a field as the user does, over what it shows.
inline void ketik(QLineEdit *e, const char *text) {
    e->selectAll();
    QTest::keyClicks(e, QString::fromLatin1(text));
}


class TabunganFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        TestDb::clear({"ts_simp_d", "ts_simp_m", "tjurnal", "tm_anggota", "tm_nomor_urut", "mperkiraan"});
        TestDb::runSql(
            "INSERT INTO tm_anggota (anggota_id, nama, alamat, tgl_buka) VALUES"
            " ('00001', 'SITI AMINAH', 'Jl. Kenanga 5, Bandung', '2020-02-01'),"
            " ('00002', 'BUDI SANTOSO', 'Jl. Melati 12, Cimahi', '2021-05-10'),"
            " ('00003', 'DEWI KARTIKA', 'Jl. Anggrek 7, Bandung', '2026-12-01');"
            "INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, sub_perk, dk) VALUES"
            " (2026, '11001', 'KAS BESAR', 'True', 'D'), (2026, '12002', 'BANK MANDIRI', 'True', 'D'),"
            " (2026, '21001', 'SIMPANAN KHUSUS', 'True', 'K'), (2026, '21101', 'TABUNGAN ANGGOTA', 'True', 'K'),"
            " (2026, '31001', 'SIMPANAN POKOK', 'True', 'K'), (2026, '31002', 'SIMPANAN WAJIB', 'True', 'K'),"
            " (2026, '42002', 'PENDAPATAN ADM. PENUTUPAN', 'True', 'K'),"
            " (2026, '51002', 'BEBAN BUNGA SIMP. BERJANGKA', 'True', 'D'), (2026, '210', 'SIMPANAN', 'False', 'K');"
            "UPDATE mkonfigurasi SET TglProsesTtpBuku = '2026-11-30', PerkiraanKas = '11001' WHERE idKonfigurasi = 1;");
        loginAs("kasir", "Kasir Satu", true, QDate(2026, 12, 21));
    }

    // Opens the account of a member as the opening window does.
    QString buka(const char *anggota, const char *saldoAwal, const QDate &tgl = QDate(2026, 12, 1)) {
        PembukaanTabungan p(db());
        p.muatProduk(utama->ProdukTabungan);
        EXPECT_EQ(p.simpan(utama->PrefixRekTabungan, QString::fromLatin1(anggota), QDateTime(tgl, QTime(8, 0)),
                           rp(saldoAwal), dm->UserId),
                  PembukaanTabungan::Hasil::Disimpan);
        return utama->PrefixRekTabungan + '.' + QString::fromLatin1(anggota);
    }

    TransaksiTabungan aturan() {
        TransaksiTabungan t(db());
        t.muatPengaturan(utama->ProdukTabungan, utama->PrefixRekTabungan);
        return t;
    }

    static PermintaanTabungan minta(const QString &norek, const char *sandi, const char *jumlah,
                                    const QDate &tgl = QDate(2026, 12, 21), const char *perkiraan = "") {
        PermintaanTabungan r;
        r.tglTrans = QDateTime(tgl, QTime(10, 30, 15));
        r.tglEdit = QDateTime(QDate(2026, 12, 21), QTime(10, 30, 15));
        r.norek = norek;
        r.sandi = QString::fromLatin1(sandi);
        r.jumlah = rp(jumlah);
        r.perkiraan = QString::fromLatin1(perkiraan);
        r.pakaiPerkiraan = r.sandi == QLatin1String("03");
        r.tglKerja = QDate(2026, 12, 21);
        r.userId = QStringLiteral("kasir");
        r.userName = QStringLiteral("Kasir Satu");
        return r;
    }

    // The save as the window does it: the checks, then the transaction.
    std::variant<HasilSimpanTabungan, PenolakanTabungan> simpan(TransaksiTabungan &t, const PermintaanTabungan &r) {
        RekeningTabungan rek = t.muatRekening(r.norek.right(5));
        if (auto p = t.periksa(r, rek)) return *p;
        return t.simpan(r);
    }

    HasilSimpanTabungan simpanOk(TransaksiTabungan &t, const PermintaanTabungan &r) {
        auto h = simpan(t, r);
        if (auto *p = std::get_if<PenolakanTabungan>(&h)) {
            ADD_FAILURE() << "refused: " << p->message.toStdString();
            return {};
        }
        return std::get<HasilSimpanTabungan>(h);
    }

    int count(const char *sql) { return Db::scalar(db(), QString::fromLatin1(sql)).toInt(); }
    QString text(const QString &sql, const QVariantList &p = {}) { return Db::scalar(db(), sql, p).toString(); }
    Currency saldoAkhir(const QString &norek) {
        return Db::money(Db::scalar(db(), "SELECT saldo_akhir FROM ts_simp_m WHERE norek_simp = ?", {norek}));
    }

    // The journal lines of a voucher as "kode:debet:kredit" in Row_id order.
    QStringList jurnal(const QString &noBukti) {
        QStringList l;
        QSqlQuery q = Db::exec(db(), "SELECT kode_perk, debet, kredit FROM tjurnal WHERE no_bukti = ? ORDER BY row_id",
                               {noBukti});
        while (q.next())
            l << q.value(0).toString() + ':' + Db::money(q.value(1)).toSql() + ':' + Db::money(q.value(2)).toSql();
        return l;
    }
};
