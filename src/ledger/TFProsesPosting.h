#pragma once
// Daily posting: the vouchers of a date range are frozen (Pst 1); a
// superuser can take the posting of a date range back.
#include <QWidget>
#include <memory>
#include "ledger/DaftarVoucher.h"

class DatePicker;
class QLabel;
class QPushButton;
class JurnalGridPanel;

class TFProsesPosting : public QWidget {
    Q_OBJECT
public:
    explicit TFProsesPosting(QWidget *parent = nullptr);

    void RefreshGrid();
    void btnDisplayClick();
    void btnPostingClick();
    void btnUnPostingClick();
    void btnFilterClick();
    void TampilDetil(int row);
    // The end of the range: "Tanggal Akhir" for superusers, else the working date.
    QDate tanggalAkhir() const;

    DatePicker *dbTanggal = nullptr;
    DatePicker *dbTanggal1 = nullptr;
    QLabel *lblTanggal1 = nullptr;
    QPushButton *btnDisplay = nullptr;
    QPushButton *btnPosting = nullptr;
    QPushButton *btnUnPosting = nullptr;
    QPushButton *btnFilter = nullptr;
    QPushButton *btnKeluar = nullptr;
    JurnalGridPanel *panel = nullptr;
    DaftarVoucher *daftar() const { return daftar_.get(); }

private:
    std::unique_ptr<DaftarVoucher> daftar_;
};
