#pragma once
// The detailed balance sheet (window TFPrintRincianNeraca, work table
// LapRincianNeraca) and the detailed profit and loss (TFPrintRinRugiLaba,
// LapRincianRugiLaba) at a date: every account of the classes listed with
// its balance, a subtotal after each group and a total per side.
// No widgets here.
#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include "platform/Currency.h"

struct RincianAkun {
    int neraca = 0;   // 0 class, 1 group, 2 account
    QString kode, nama;
    Currency saldo;
    QString dk = QStringLiteral("D");   // normal side: "D" or "K"
};

struct RincianBaris {
    QString jenis;   // "AKTIVA"/"PASIVA", " PENDAPATAN"/"BEBAN"
    int rowId = 0;   // 999: the side's total
    QString kodePerk, namaPerk;
    std::optional<Currency> jumlah, totJumlah;
    // As read back from the work table: the amounts as printed.
    QString teksJumlah, teksTotal;
    bool operator==(const RincianBaris &) const = default;
};

struct RincianHasil {
    QList<RincianBaris> baris;            // as read back: by side, then row (totals left out)
    QHash<QString, RincianBaris> total;   // the total row of each side
    Currency shu;                         // the current-year surplus
    bool balance = true;                  // assets equal liabilities and equity
    // Profit and loss only: the surplus and tax accounts' names, the tax.
    QString namaShu, namaPajak;
    Currency pajak;
};

namespace Rincian {
inline const char *Aktiva = "AKTIVA";
inline const char *Pasiva = "PASIVA";
inline const char *Pendapatan = " PENDAPATAN";
inline const char *Beban = "BEBAN";

// The rows of the balance-sheet details for the accounts of classes 1 to 3
// in code order, the surplus S and the surplus account's code. *balance
// tells whether the assets' total equals liabilities + equity.
QList<RincianBaris> susunNeraca(const QList<RincianAkun> &akun, const Currency &shu, const QString &kodeShu,
                                bool *balance);
// The rows of the profit-and-loss details for the accounts of classes 4
// and 5 in code order; with a surplus account's code, that account shows
// the surplus given (the per-period statement).
QList<RincianBaris> susunRugiLaba(const QList<RincianAkun> &akun, const Currency &shu = {},
                                  const QString &kodeShu = {});


// The whole runs: balances at the date, the rows into the work table
// (replacing its rows) and read back, under the ledger work lock. Throws
// DbError ("Belum ada data saldo awal tahun ..." when the year has no chart).
RincianHasil neraca(QSqlDatabase db, const QDate &tanggal);
RincianHasil rugiLaba(QSqlDatabase db, const QDate &tanggal);
// The profit and loss of the movements from awal to akhir (the chart of
// akhir's year).
RincianHasil rugiLabaPeriode(QSqlDatabase db, const QDate &awal, const QDate &akhir);
// The accounts' balances for the export buttons, recomputed for the
// window's dates: kode_perk, nama_perk, saldo of the accounts (not class
// headings) of the balance sheet's classes at the date, or of the income,
// expense and tax classes over awal..akhir, in code order.
struct Ekspor {
    QString kodePerk, namaPerk;
    Currency saldo;
};
QList<Ekspor> eksporNeraca(QSqlDatabase db, const QDate &tanggal);
QList<Ekspor> eksporRugiLaba(QSqlDatabase db, const QDate &awal, const QDate &akhir);
}  // namespace Rincian
