#pragma once
// The rows of the time-deposit reports and of the deposit card (windows
// TFPrintMutasiHarianSimpBerjangka, TFPrintDaftarNominatifDep,
// TFPrintJatuhTempoDep, TFPrintBungaDep, TFPrintRencPembyBungaSimpBerjangka,
// TFKartuSimpBerjangka). No widgets here: one read-only statement per
// report, every value bound; bounds include both ends, accounts and codes
// compared as text.
#include <QDate>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>
#include "platform/Currency.h"
#include "platform/report/RowSource.h"

namespace LaporanSimpBerjangka {

using Rows = std::shared_ptr<rpt::MemoryRowSource>;

// A time-deposit product of the criteria panels (jns_produk "DEP...").
struct Produk {
    QString produkId, nama, jnsProduk;
    int jw = 0;
};
QList<Produk> daftarProduk(QSqlDatabase db);
// produk_id + branch + ".": the prefix of a bound.
QString prefix(const QString &produkId, const QString &cabang);
// The serials (last five characters) of the first and last account of a
// product and branch prefix ("02" + "01"); empty when it has none.
QPair<QString, QString> serialAwalAkhir(QSqlDatabase db, const QString &prefixTanpaTitik);
// The first and last time-deposit code (category 2).
QPair<QString, QString> sandiAwalAkhir(QSqlDatabase db);

// norek_dep, nama, sandi_trans_id, no_nota, tgl_trans, kredit, debet.
Rows mutasiHarian(QSqlDatabase db, const QDate &dari, const QDate &sampai, const QString &rek1,
                  const QString &rek2, const QString &sandi1, const QString &sandi2);

enum class Urutan { NoRekening, Nama, TglBuka, TglJTempo, NoBilyet, Bunga, Nominal, NorekSimpanan };
// Detail: norek_dep, produk_id, nama_produk, anggota_id, nama, tgl_buka,
// tgl_jtempo, nominal, bunga_pa, no_bilyet; closed deposits too.
Rows nominatifDetail(QSqlDatabase db, const QString &rek1, const QString &rek2, Urutan urutan);
// Summary per product: produk_id, nama_produk, jumlah (accounts), total.
Rows nominatifSummary(QSqlDatabase db, const QString &rek1, const QString &rek2);

// Deposits falling due from dari to sampai: norek_dep, produk_id,
// norek_simp, anggota_id, perpanjangan_ke, nama, tgl_buka, tgl_jtempo,
// nominal, pajak, bunga, bunga_net, bunga_pa, no_bilyet.
Rows jatuhTempo(QSqlDatabase db, const QDate &dari, const QDate &sampai, Urutan urutan);

// The interest rows of the period, processed (diproses) or planned: the
// columns of jatuhTempo with the row's tgl_bunga, bunga, pajak, bunga_pa;
// by account and tgl_bunga.
Rows bunga(QSqlDatabase db, const QDate &dari, const QDate &sampai, bool diproses);
// The sum of nominal counting each deposit once, however many of its rows
// are listed.
Currency totalNominalSekali(const rpt::RowSource &rows);

// The card's account block; ada false when the number is not found.
struct Kartu {
    bool ada = false;
    QString namaProduk;   // of the first two characters, or empty
    QString nama, alamat;
    Currency nominal, bungaPa, bunga, pajak;
    QDate tglBuka, tglJTempo;
    int perpanjanganKe = 0;
};
Kartu kartu(QSqlDatabase db, const QString &norekDep);
// The interest rows of the account's current term: nomor, tgl_bunga,
// no_nota, bunga, pajak, bunga_net, tgl_realisasi, staff_id.
Rows kartuRows(QSqlDatabase db, const QString &norekDep);

}  // namespace LaporanSimpBerjangka
