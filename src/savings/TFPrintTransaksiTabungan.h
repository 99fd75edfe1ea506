#pragma once
// "Laporan Mutasi Harian Tabungan": the movements of a date, account and code range, by account.
#include "savings/LapTabunganForm.h"
#include "savings/LaporanTabungan.h"
class QComboBox;
class TFPrintTransaksiTabungan : public LapTabunganForm {
    Q_OBJECT
public:
    explicit TFPrintTransaksiTabungan(QWidget *parent = nullptr);
    QComboBox *dbSandi1 = nullptr, *dbSandi2 = nullptr;   // "Sandi"
    static rpt::Report report(const LaporanTabungan::Rows &rows, const QDate &dari, const QDate &sampai);
    // The built-in layout (kept here: no file, no designer).
    static rpt::Layout layout();

    void FormShow();
    void btnCetakClick();
};
