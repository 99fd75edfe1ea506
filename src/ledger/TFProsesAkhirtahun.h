#pragma once
// "Proses Akhir Tahun": the year-end closing of the chosen year (AkhirTahun).
// No question before the run; its refusal, its error or "Proses sudah
// selesai" after it.
#include <QDialog>

class DatePicker;
class QLabel;
class QPushButton;

class TFProsesAkhirtahun : public QDialog {
    Q_OBJECT
public:
    explicit TFProsesAkhirtahun(QWidget *parent = nullptr);
    void btnProsesClick();

    QLabel *lblForm = nullptr;
    DatePicker *dbTanggal = nullptr;
    QPushButton *btnProses = nullptr;
    QPushButton *btnKeluar = nullptr;
};
