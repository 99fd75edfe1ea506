#pragma once
// Cetak Neraca Komperatif: the balance sheet at a date beside the previous
// year's at 31 December, with three signatories; offered and run only while
// the option CetakNeracaKomperatif is "Y". Its layout "LapNeracaKomperatif"
// ships in the program's Report folder; a copy in the start folder's report
// folder replaces it.
#include <QDialog>
#include "platform/report/Report.h"
#include "statements/NeracaKomperatif.h"

class DatePicker;
class QLabel;
class QPushButton;

class TFPrintNeracaKomperatif : public QDialog {
    Q_OBJECT
public:
    explicit TFPrintNeracaKomperatif(QWidget *parent = nullptr);

    void FormShow();
    void btnCetakClick();
    // Builds both columns; true when done.
    bool btnProsesClick();
    void btnDesignClick();
    void btnKeluarClick() { reject(); }
    // The option is on.
    static bool boleh();
    // The report for the last run's rows, labels set (tests render it).
    void siapkanLaporan();

    QLabel *lblForm = nullptr;
    DatePicker *dbTanggal = nullptr;
    QPushButton *btnDesign = nullptr;
    QPushButton *btnCetak = nullptr;
    QPushButton *btnKeluar = nullptr;
    rpt::Report ppReport1;
    const NeracaKomperatifHasil &hasil() const { return hasil_; }

private:
    void isiPenandatangan();
    NeracaKomperatifHasil hasil_;
};
