#pragma once
// Cetak Laporan Perubahan Modal: the changes in equity of the closed year,
// offered and run only while the option CetakPerubahanModal is "Y". Its
// layout "LapPerubahanModal" ships in the program's Report folder; a copy in
// the start folder's report folder replaces it.
#include <QDialog>
#include "platform/report/Report.h"
#include "statements/PerubahanModal.h"

class DatePicker;
class QLabel;
class QPushButton;

class TFPrintPerubahanModal : public QDialog {
    Q_OBJECT
public:
    explicit TFPrintPerubahanModal(QWidget *parent = nullptr);
    void FormShow();
    void btnCetakClick();
    void btnDesignClick();
    void ppDetailBand1BeforePrint(rpt::Context &c);
    static bool boleh();   // the option is on
    void siapkanLaporan(const PerubahanModalHasil &h);

    QLabel *lblForm = nullptr;
    DatePicker *dbPeriode = nullptr;
    QPushButton *btnCetak = nullptr;
    QPushButton *btnKeluar = nullptr;
    QPushButton *btnDesign = nullptr;
    rpt::Report ppReport1;
};
