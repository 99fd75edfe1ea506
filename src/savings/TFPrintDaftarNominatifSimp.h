#pragma once
// "Daftar Nominatif Tabungan": the member savings of the open accounts by code, up to a month.
#include "savings/LapTabunganForm.h"
#include "savings/LaporanTabungan.h"

class TFPrintDaftarNominatifSimp : public LapTabunganForm {
    Q_OBJECT
public:
    explicit TFPrintDaftarNominatifSimp(QWidget *parent = nullptr);
    static rpt::Report report(const LaporanTabungan::Rows &rows, const QDate &bulan);
    // The built-in layout (kept here: no file, no designer).
    static rpt::Layout layout();

    void FormShow();
    void btnCetakClick();
};
