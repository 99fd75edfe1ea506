#pragma once
// Cetak Neraca: the balance sheet at a date, two columns side by side
// (assets; liabilities and equity). The layout "LapNeraca" of the start
// folder's report folder replaces the built-in one when present.
#include "app/MasterPrint.h"
#include "platform/report/Report.h"
#include "statements/Neraca.h"

class DatePicker;

class TFPrintNeraca : public TFMasterPrint {
    Q_OBJECT
public:
    explicit TFPrintNeraca(QWidget *parent = nullptr);

    void FormShow();
    void btnCetakClick();
    // Builds the two work tables; true when there was a chart to build from.
    bool btnProsesClick();
    void btnDesignClick();

    // The built-in layout.
    static rpt::Layout layoutBawaan();
    // The report for the last run's rows, labels set (tests render it).
    void siapkanLaporan();

    DatePicker *dbTanggal = nullptr;
    QPushButton *btnDesign = nullptr;
    rpt::Report ppReport1;
    const NeracaHasil &hasil() const { return hasil_; }

private:
    NeracaHasil hasil_;
};
