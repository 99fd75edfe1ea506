#pragma once
// "Jatuh Tempo Simpanan Berjangka": the deposits falling due in a date range.
#include "deposits/LapDepositoForm.h"

class TFPrintJatuhTempoDep : public LapDepositoForm {
    Q_OBJECT
public:
    explicit TFPrintJatuhTempoDep(QWidget *parent = nullptr);
    static rpt::Layout layout();
    static rpt::Report report(const LaporanSimpBerjangka::Rows &rows, const QDate &dari, const QDate &sampai);
    void FormShow();
    void btnCetakClick();
};
