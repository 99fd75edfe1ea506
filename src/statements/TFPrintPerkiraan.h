#pragma once
// Cetak Perkiraan: the chart of accounts of a year, printed through the
// page TFQrPerkiraan ("MASTER PERKIRAAN").
#include "app/MasterPrint.h"
#include "app/QrMasterPrint.h"

class DatePicker;

class TFQrPerkiraan : public TFQrMasterPrint {
    Q_OBJECT
public:
    explicit TFQrPerkiraan(QObject *owner = nullptr);
    // The rows of the year: code, name (" - " before sub-accounts), opening balance.
    void isi(int tahun);
};

class TFPrintPerkiraan : public TFMasterPrint {
    Q_OBJECT
public:
    explicit TFPrintPerkiraan(QWidget *parent = nullptr);
    void btnCetakClick();
    DatePicker *dbTahun = nullptr;
};
