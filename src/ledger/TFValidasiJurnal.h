#pragma once
// Journal validation: the unvalidated vouchers of a range of business dates;
// the ticked ones take their business date as ledger date.
#include <QWidget>
#include "ledger/JurnalProses.h"

class DatePicker;
class QPushButton;
class JurnalGridPanel;

class TFValidasiJurnal : public QWidget {
    Q_OBJECT
public:
    explicit TFValidasiJurnal(QWidget *parent = nullptr);

    void RefreshGrid();
    void btnDisplayClick();
    void btnPilihClick();
    void btnValidasiClick();
    // The lines of the voucher in this row of the list.
    void btnFilterClick();
    void TampilDetil(int row);

    DatePicker *dbTanggal = nullptr;
    DatePicker *dbTanggal1 = nullptr;
    QPushButton *btnDisplay = nullptr;
    QPushButton *btnPilih = nullptr;
    QPushButton *btnValidasi = nullptr;
    QPushButton *btnFilter = nullptr;
    QPushButton *btnKeluar = nullptr;
    JurnalGridPanel *panel = nullptr;
    const QList<JurnalVoucher> &vouchers() const { return dmdData_; }

private:
    QList<JurnalVoucher> dmdData_;
    bool semua_ = false;
};
