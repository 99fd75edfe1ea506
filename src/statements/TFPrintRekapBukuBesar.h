#pragma once
// Cetak Buku Besar: the ledger book of a range of sub-accounts over a date
// range, printed on the page TFQrPrintRekapBukuBesar.
#include "app/MasterPrint.h"

class DatePicker;
class LookupCombo;
class SqlRowsModel;

class TFPrintRekapBukuBesar : public TFMasterPrint {
    Q_OBJECT
public:
    explicit TFPrintRekapBukuBesar(QWidget *parent = nullptr);

    void btnHitungClick();
    void btnCetakClick();

    DatePicker *dbTanggal1 = nullptr;
    DatePicker *dbTanggal2 = nullptr;
    LookupCombo *dbPerk1 = nullptr;
    LookupCombo *dbPerk2 = nullptr;
    QPushButton *btnHitung = nullptr;

private:
    SqlRowsModel *perkiraan_ = nullptr;
};
