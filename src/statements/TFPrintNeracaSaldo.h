#pragma once
// Cetak Neraca Saldo: the trial balance at a date, A4 landscape, class rows
// in bold. The layout "LapNeracaSaldo" of the start folder's report folder
// replaces the built-in one when present.
#include <QDialog>
#include "platform/report/Report.h"
#include "statements/NeracaSaldo.h"

class DatePicker;
class QLabel;
class QPushButton;

class TFPrintNeracaSaldo : public QDialog {
    Q_OBJECT
public:
    explicit TFPrintNeracaSaldo(QWidget *parent = nullptr);

    void FormShow();
    void btnCetakClick();
    void btnKeluarClick() { reject(); }
    void btnDesignClick();
    // A class row prints its code and name bold, every other row regular.
    void ppDetailBand1BeforePrint(rpt::Context &c);

    static rpt::Layout layoutBawaan();
    // The report for a computed trial balance (tests render it).
    void siapkanLaporan(const NeracaSaldoHasil &h);

    QLabel *lblForm = nullptr;
    DatePicker *dbTanggal = nullptr;
    QPushButton *btnCetak = nullptr;
    QPushButton *btnKeluar = nullptr;
    QPushButton *btnDesign = nullptr;
    rpt::Report ppReport1;
};
