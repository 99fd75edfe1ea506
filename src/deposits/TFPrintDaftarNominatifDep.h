#pragma once
// "Daftar Nominatif Simpanan Berjangka": every deposit of an account range
// (closed ones too), in detail by product or summed per product.
#include "deposits/LapDepositoForm.h"

class QRadioButton;

class TFPrintDaftarNominatifDep : public LapDepositoForm {
    Q_OBJECT
public:
    explicit TFPrintDaftarNominatifDep(QWidget *parent = nullptr);
    QRadioButton *rbDetail = nullptr, *rbSummary = nullptr;
    static rpt::Layout layoutDetail();
    static rpt::Layout layoutSummary();
    static rpt::Report report(const LaporanSimpBerjangka::Rows &rows, bool detail);
    void FormShow();
    void btnCetakClick();
    void dbNorek_dep1CustomDlg() { dbNorek_Dep1CustomDlg(); }
    void dbNorek_dep2CustomDlg() { dbNorek_Dep2CustomDlg(); }
};
