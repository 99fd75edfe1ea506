#pragma once
// "Laporan Mutasi Per Rekening": per account its opening balance and movements of a date range.
#include "savings/LapTabunganForm.h"
#include "savings/LaporanTabungan.h"

class TFPrintLapMutasiRekTab : public LapTabunganForm {
    Q_OBJECT
public:
    explicit TFPrintLapMutasiRekTab(QWidget *parent = nullptr);
    static rpt::Report report(const LaporanTabungan::Rows &rows, const QDate &dari, const QDate &sampai);
    // The built-in layout (kept here: no file, no designer).
    static rpt::Layout layout();

    void FormShow();
    void btnCetakClick();
};
