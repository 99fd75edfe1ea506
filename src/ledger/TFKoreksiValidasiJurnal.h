#pragma once
// Correction of a validation: the validated, unposted vouchers of one
// business date; the ones unticked go back to the unvalidated state.
#include <QWidget>
#include "ledger/JurnalProses.h"

class DatePicker;
class QPushButton;
class JurnalGridPanel;

class TFKoreksiValidasiJurnal : public QWidget {
    Q_OBJECT
public:
    explicit TFKoreksiValidasiJurnal(QWidget *parent = nullptr);

    void RefreshGrid();
    void btnPilihClick();
    void btnValidasiClick();
    void btnFilterClick();
    void TampilDetil(int row);

    DatePicker *dbTanggal = nullptr;
    QPushButton *btnPilih = nullptr;
    QPushButton *btnValidasi = nullptr;
    QPushButton *btnFilter = nullptr;
    QPushButton *btnKeluar = nullptr;
    JurnalGridPanel *panel = nullptr;
    const QList<JurnalVoucher> &vouchers() const { return dmdData_; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QList<JurnalVoucher> dmdData_;
    bool semua_ = false;
};
