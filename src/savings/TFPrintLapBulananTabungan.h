#pragma once
// "Laporan Mutasi Bulanan Tabungan": one line per account of the range for a month.
#include "savings/LapTabunganForm.h"
#include "savings/LaporanTabungan.h"

class TFPrintLapBulananTabungan : public LapTabunganForm {
    Q_OBJECT
public:
    explicit TFPrintLapBulananTabungan(QWidget *parent = nullptr);
    static rpt::Report report(const LaporanTabungan::Rows &rows, const QDate &bulan);
    // The built-in layout (kept here: no file, no designer).
    static rpt::Layout layout();

    void FormShow();
    void btnCetakClick();
};
