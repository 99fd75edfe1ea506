#pragma once
// The page "PERHITUNGAN LABA RUGI": the rows of laprugilaba, each section of
// the layout file on a page of its own; a single rule above the second
// amount of a subtotal line ("@"), a double one above a difference ("$").
#include "app/QrMasterPrint.h"
#include "statements/RugiLaba.h"

class TFQrPrintRugiLaba : public TFQrMasterPrint {
    Q_OBJECT
public:
    explicit TFQrPrintRugiLaba(QObject *owner = nullptr);
    void setRows(const QList<RugiLaba::Cetak> &rows);
    void DetailBandBeforePrint(rpt::Context &c);
};
