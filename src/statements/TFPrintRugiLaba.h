#pragma once
// Cetak Laba Rugi: the profit-and-loss statement at a date, laid out by
// "LapRugiLaba.txt", printed on the page TFQrPrintRugiLaba.
#include "app/MasterPrint.h"
#include "statements/RugiLaba.h"

class DatePicker;

class TFPrintRugiLaba : public TFMasterPrint {
    Q_OBJECT
public:
    explicit TFPrintRugiLaba(QWidget *parent = nullptr);
    void FormShow();
    void btnCetakClick();
    // The layout file read and checked; false (the message shown) when it
    // is missing or has lines with a code of the wrong length.
    bool btnFormatClick(QList<RugiLaba::Baris> *baris, int *panjangKode);

    DatePicker *dbTanggal = nullptr;
};
