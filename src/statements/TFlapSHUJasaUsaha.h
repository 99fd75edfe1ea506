#pragma once
// Pendapatan SHU Jasa Usaha: the members' surplus shares of a year, printed
// with the layout built here.
#include <QDialog>
#include "platform/report/Report.h"
#include "statements/ShuJasaUsaha.h"

class DatePicker;
class QComboBox;
class QLabel;
class QPushButton;

class TFlapSHUJasaUsaha : public QDialog {
    Q_OBJECT
public:
    explicit TFlapSHUJasaUsaha(QWidget *parent = nullptr);
    void btnCetakClick();
    void btnExportClick();
    static rpt::Layout layoutBawaan();
    void siapkanLaporan(const QList<ShuJasaBaris> &rows, int tahun);

    QLabel *lblForm = nullptr;
    DatePicker *dbtahun = nullptr;
    QComboBox *dbAnggota = nullptr;
    QPushButton *btnCetak = nullptr;
    QPushButton *btnKeluar = nullptr;
    QPushButton *btnExport = nullptr;
    rpt::Report ppReport1;
};
