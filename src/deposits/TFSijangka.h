#pragma once
// "Transaksi Simpanan Berjangka": one movement of one deposit at a time
// (placement, cash interest, closing at maturity, early closing), the
// deposit's movements, and the superuser's undo of its last movement. The
// rules are in TransaksiSimpBerjangka.
#include <QWidget>
#include "deposits/TransaksiSimpBerjangka.h"

class AmountField;
class DatePicker;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class SqlRowsModel;

class TFSijangka : public QWidget {
    Q_OBJECT
public:
    explicit TFSijangka(QWidget *parent = nullptr);

    DatePicker *dbTgl_Trans = nullptr;
    QLineEdit *dbNorek_dep = nullptr;
    QToolButton *btnNorek_dep = nullptr;
    QLabel *lblNoreg = nullptr, *lblNama = nullptr, *lblAlamat = nullptr, *lblProduk = nullptr;
    QComboBox *dbSandiTrans = nullptr;
    QLabel *lblNamaSandi = nullptr;
    QLineEdit *dbNoBukti = nullptr;
    QLabel *lblNominal = nullptr, *lblTglBuka = nullptr, *lblNorekSimp = nullptr, *lblBungaPa = nullptr, *lblBunga = nullptr,
           *lblPajak = nullptr, *lblTglJTempo = nullptr, *lblInfo = nullptr;
    QGroupBox *grpPinalty = nullptr;
    AmountField *dbPinalty = nullptr;
    QLabel *lblDiambil = nullptr;          // "Nominal Yg Diambil"
    QTableView *gridMutasi = nullptr;
    SqlRowsModel *qMutasi = nullptr;
    QPushButton *btnHapus = nullptr, *btnSimpan = nullptr, *btnClose = nullptr;

    void FormShow();
    void FormClose();
    void OpenDeposito();
    void RefreshGrid();
    void RefreshTrans();
    void dbPinaltyExit();
    void dbNorek_depCustomDlg();
    bool cek_tgl();
    void btnSimpanClick();
    void btnHapusClick();
    void Awal();

    const RekeningDep &rekening() const { return rek_; }
    QString sandiDipilih() const;
    PermintaanDep permintaan() const;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void tolak(const PenolakanDep &p);
    TransaksiSimpBerjangka aturan_;
    RekeningDep rek_;
    bool shown_ = false;
};
