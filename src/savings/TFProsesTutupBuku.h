#pragma once
// "Proses Tutup Buku": the month-end closing of the savings accounts of a
// range (TutupBukuTabungan), its work grid of interest periods, and the
// superuser's "Set Tgl Proses".
#include <QWidget>
#include "savings/TutupBukuTabungan.h"

class QComboBox;
class DatePicker;
class QPushButton;
class QTableView;
class SqlRowsModel;
class PeriodeBungaModel;

class TFProsesTutupBuku : public QWidget {
    Q_OBJECT
public:
    explicit TFProsesTutupBuku(QWidget *parent = nullptr);

    void FormShow();
    void btnProsesClick();
    void btnUnProsesClick();
    void btnKeluarClick() { close(); }
    // The run's request from the controls and the session.
    PermintaanTutupBuku permintaan() const;
    const std::vector<PeriodeBunga> &periode() const;

    DatePicker *dbTanggal = nullptr;
    QComboBox *dbNorek1 = nullptr;
    QComboBox *dbNorek2 = nullptr;
    QTableView *GTabungan = nullptr;
    QPushButton *btnProses = nullptr;
    QPushButton *btnUnProses = nullptr;
    QPushButton *btnKeluar = nullptr;

private:
    SqlRowsModel *rekening_ = nullptr;
    PeriodeBungaModel *grid_ = nullptr;
};
