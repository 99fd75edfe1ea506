#pragma once
// The validation block printed on the passbook printer after a savings
// movement has been saved: time, account, name, code and amount.
#include <QByteArray>
#include <QString>
#include "platform/Currency.h"

struct DataValidasi {
    QString waktu;    // "dd-mm-yyyy   hh:mm:ss"
    QString norek;    // the full account number
    QString nama;     // the member's name
    QString sandi;    // the transaction code
    Currency jumlah;
    bool isEmpty() const { return norek.isEmpty(); }
};

namespace ValidasiTabungan {
// The printer set-up bytes that open the block.
QByteArray setelanPrinter();
// The seven lines exactly as they go to the printer.
QByteArray isi(const DataValidasi &d);
// Writes the block to the printer (a name of configuration.ini). False when
// the printer cannot be opened; a write error throws TextPrinterError.
bool cetak(const DataValidasi &d, const QString &printer, const QString &folder);
}
