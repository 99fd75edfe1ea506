#pragma once
// "Penambahan Rekening Tabungan": opens a member's savings account with its
// opening balance, lists the accounts opened in the year of the opening
// date, and deletes an account that has no movement yet. The rules are in
// PembukaanTabungan.
#include <QDateTime>
#include "master/TFEditWindow.h"
#include "savings/PembukaanTabungan.h"

class DatePicker;
class AmountField;
class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QToolButton;

class TFTambahAcTab : public TFEditWindow {
    Q_OBJECT
public:
    explicit TFTambahAcTab(QWidget *parent = nullptr);

    QLineEdit *dbNoreg = nullptr;          // "No. Registrasi"
    QToolButton *btnNoreg = nullptr;       // opens the member pick list
    QLabel *lblNama = nullptr;
    QLabel *lblAlamat = nullptr;
    DatePicker *dbTanggal_buka = nullptr;  // "Tanggal Buka"
    AmountField *dbSaldo_awal = nullptr;     // "Saldo Awal"

    // Handlers.
    void FormShow();
    void FormClose();
    void dbNoregKeyDown();        // Enter in the member number
    void dbNoregCustomDlg();      // F1 or the field's button
    void dbTanggal_bukaKeyDown(); // any key: the grid follows the year
    void btnSimpanClick();
    void btnHapusClick();
    void Hapus();
    void wwDBGrid1TitleButtonClick(int column);
    void RefreshGrid();
    void Awal();

    // The opening date with its clock time, as it will be saved.
    QDateTime tanggalBuka() const;
    // The account number of the grid's current row, empty when none.
    QString norekTerpilih() const;
    int jumlahTampil() const;

private:
    PembukaanTabungan aturan_;
    QSortFilterProxyModel *urut_ = nullptr;
    QTime jamBuka_;
};
