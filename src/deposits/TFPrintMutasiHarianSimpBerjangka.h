#pragma once
// "Laporan Mutasi Harian Simpanan Berjangka": the deposit movements of a
// date, account and code range, by account.
#include "deposits/LapDepositoForm.h"

class TFPrintMutasiHarianSimpBerjangka : public LapDepositoForm {
    Q_OBJECT
public:
    explicit TFPrintMutasiHarianSimpBerjangka(QWidget *parent = nullptr);
    QComboBox *dbSandi1 = nullptr, *dbSandi2 = nullptr;   // "Sandi"
    static rpt::Layout layout();
    static rpt::Report report(const LaporanSimpBerjangka::Rows &rows, const QDate &dari, const QDate &sampai);
    void FormShow();
    void btnCetakClick();
};
