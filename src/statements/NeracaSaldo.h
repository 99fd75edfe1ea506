#pragma once
// The trial balance at a date: the balance-sheet accounts (classes 1 to 3)
// with their opening balance of the year, the movements from January to the
// month before the date, the movements of the date's month, and the balance
// at the date, each as a debit and a credit. Income, expense and tax
// movements of the year are folded into the current-year surplus account
// "37001", so that the list balances without the profit-and-loss accounts.
// Computed straight from the chart and the journal; nothing is written.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include "platform/Currency.h"

struct NeracaSaldoBaris {
    int neraca = 0;
    QString kodePerk;   // a class shows its first character only
    QString namaPerk;
    // Empty (no value) where the account has no opening or no movement.
    std::optional<Currency> debetA, kreditA, debetM1, kreditM1, debetM2, kreditM2, debetM3, kreditM3;
    Currency debetN, kreditN;
    bool tebal() const { return neraca == 0; }   // class rows print bold
};

struct NeracaSaldoHasil {
    QDate tanggal;
    QList<NeracaSaldoBaris> baris;
    // Column sums ("JUMLAH").
    Currency debetA, kreditA, debetM1, kreditM1, debetM2, kreditM2, debetN, kreditN;
    // Captions and signature.
    QString judul, nAwal, m1, m2, nAkhir;
    QString kotaTdTgn, jabatan, nama;
};

namespace NeracaSaldo {
// The group whose detail accounts are listed one by one, the one that
// carries its own opening and movements, and the one that receives the
// income, expense and tax movements.
inline const char *GrupShu = "370";
inline const char *ShuLalu = "37000";
inline const char *ShuBerjalan = "37001";

NeracaSaldoHasil hitung(QSqlDatabase db, const QDate &tanggal);
}  // namespace NeracaSaldo
