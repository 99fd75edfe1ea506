#pragma once
// The journal listing (window TFPrintJurnalFilter): the vouchers of a date
// range, optionally only the posted or only the unposted lines, with their
// debit and credit sums, and the lines of each voucher for the print.
// No widgets here.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include "ledger/JurnalProses.h"
#include "platform/Currency.h"

struct JurnalFilterVoucher {
    QDate tanggal;
    QDate tglValidasi;
    QString sandiTransId, norekSimp, norekDep, norekPinj;
    QString noBukti, keterangan;
    int pst = 0;
    Currency debet, kredit;   // of the voucher's selected lines
};

struct JurnalFilterBaris {
    int voucher = 0;   // index into the printed vouchers
    JurnalBaris baris;
};

namespace JurnalFilter {
enum class Kategori { SudahDiposting, BelumDiposting, Seluruh };
QString teksKategori(Kategori k);   // "Sudah Diposting", ...

// One entry per (tanggal, no_bukti) of the lines dated awal..akhir (the
// unvalidated lines, dated '0000-00-00', never), by date and number.
// Throws DbError; refuses an invalid date with DbError too.
QList<JurnalFilterVoucher> daftar(QSqlDatabase db, const QDate &awal, const QDate &akhir, Kategori k);
// The lines of one voucher, found by its date and number.
JurnalBarisList baris(QSqlDatabase db, const QDate &tanggal, const QString &noBukti);
// The lines of every voucher given, in the vouchers' order, each line in
// its voucher's row order (one read over the vouchers' date range).
QList<JurnalFilterBaris> barisCetak(QSqlDatabase db, const QList<JurnalFilterVoucher> &vouchers);

struct Jumlah {
    Currency debet, kredit;
    bool balance() const { return debet == kredit; }
    QString teks() const;   // "[ Balance ]" or "[ Tidak Balance ]"
};
Jumlah jumlah(const QList<JurnalFilterVoucher> &vouchers);
}  // namespace JurnalFilter
