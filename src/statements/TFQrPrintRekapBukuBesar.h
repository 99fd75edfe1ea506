#pragma once
// The ledger book's page "BUKU BESAR": each account on a page of its own,
// headed by "Perk." with its code and name, the column titles and the carry
// line ("Saldo Awal..." on its first page, "Pemindahan..." with the figures
// carried in on the next), a row per day with the debit, credit and the
// running balance, "Dipindahkan ..." with the totals so far at the foot of a
// page after which the account goes on, and "Jumlah..." with its totals.
#include "app/QrMasterPrint.h"
#include "statements/BukuBesar.h"

class TFQrPrintRekapBukuBesar : public TFQrMasterPrint {
    Q_OBJECT
public:
    explicit TFQrPrintRekapBukuBesar(QObject *owner = nullptr);
    void setRows(const QList<BukuBesarBaris> &rows);
};
