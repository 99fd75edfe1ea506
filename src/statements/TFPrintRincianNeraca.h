#pragma once
// Cetak Rincian Neraca and Cetak Rincian Laba Rugi: the detailed balance
// sheet and the detailed profit and loss at a date, on the pages
// TFQrRincianNeraca and TFQrRincianRL.
#include "app/MasterPrint.h"

class DatePicker;

class TFPrintRincianNeraca : public TFMasterPrint {
    Q_OBJECT
public:
    explicit TFPrintRincianNeraca(QWidget *parent = nullptr);
    void FormShow();
    void btnCetakClick();
    // "Export To Excel": the accounts' balances for the window's dates.
    void XPButton1Click();
    QPushButton *XPButton1 = nullptr;
    DatePicker *DBTanggal = nullptr;
};

class TFPrintRinRugiLaba : public TFMasterPrint {
    Q_OBJECT
public:
    explicit TFPrintRinRugiLaba(QWidget *parent = nullptr);
    void FormShow();
    void btnCetakClick();
    // "Export To Excel": the accounts' balances for the window's dates.
    void XPButton1Click();
    QPushButton *XPButton1 = nullptr;
    DatePicker *dbTanggal = nullptr;
};

// Cetak Rincian Laba Rugi Per Periode: the detailed profit and loss of the
// movements of a date range.
class TFLapRugilabaperPeriode : public TFMasterPrint {
    Q_OBJECT
public:
    explicit TFLapRugilabaperPeriode(QWidget *parent = nullptr);
    void btnCetakClick();
    // "Export To Excel": the accounts' balances for the window's dates.
    void XPButton1Click();
    QPushButton *XPButton1 = nullptr;
    DatePicker *dbTanggal0 = nullptr;
    DatePicker *dbTanggal = nullptr;
};
