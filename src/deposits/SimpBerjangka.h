#pragma once
// What every time-deposit rule shares: the month rule of the dates, the
// monthly interest, the voucher of a movement, the product's accounts and
// the role codes of category '2'. No widgets here.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include "platform/Currency.h"
#include "platform/Refusal.h"


namespace SimpBerjangka {

// n months on (or back): the same day, or the last day of a shorter month.
QDate tambahBulan(const QDate &d, int n);
// NOMINAL x yearly rate / 1200, from the exact product, rounded once to a
// whole unit, a half to the even neighbour.
Currency bungaBulanan(const Currency &nominal, const Currency &bungaPa);
// "12" -> "00012": a short entry is read as a number and padded.
QString padLima(const QString &entry);
// The voucher of a movement: role letters, "mmyy", the first two and the
// last five characters of the account number.
QString noNota(const QString &huruf, const QDate &tanggal, const QString &norek);
// The closing-date rule of a deposit movement, against the last month-end
// savings closing; an empty text when the date passes.
QString cekTanggalTutup(const QDate &tanggal, const QDate &tutupBuku);
// Only the month rule (the payout checks its range and rows by it).
QString cekBulanTutup(const QDate &tanggal, const QDate &tutupBuku);
// "Master Perkiraan '<kode>', Ditahun '<tahun>' Tidak ada, ..."
QString pesanPerkiraan(const QString &kode, int tahun);
// A date column read as a date (DATE, DATETIME or text); the zero date is invalid.
QDate tanggal(const QVariant &v);

// A deposit product and the ledger accounts its movements book to.
struct Produk {
    QString id;
    QString nama;
    int jw = 0;
    Currency bunga;
    QString noAkun, bungaNoAkun, titipBungaNoAkun, pinaltyNoAkun;
};
// The product of the first two characters of an account number or prefix.
std::optional<Produk> produk(QSqlDatabase db, const QString &norekAtauId);

// The codes of the roles of category '2'.
struct Kode {
    QString id, nama, dk, huruf;
};
struct Sandi {
    Kode dy, dn, dt, dp, db;
    QList<Kode> semua;            // every category-2 code
    const Kode *cari(const QString &id) const;
    static Sandi muat(QSqlDatabase db);
};

}  // namespace SimpBerjangka
