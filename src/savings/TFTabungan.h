#pragma once
// "Transaksi Tabungan": one deposit, withdrawal, book transfer or closure on
// one savings account at a time, the month's rows of the account with their
// balances, the validation print, and the superuser's undo of the account's
// last movement. The rules are in TransaksiTabungan.
#include "master/TFEditWindow.h"
#include "savings/TransaksiTabungan.h"

class DatePicker;
class AmountField;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TFTabungan : public TFEditWindow {
    Q_OBJECT
public:
    explicit TFTabungan(QWidget *parent = nullptr);

    // Controls.
    DatePicker *dbTgl_trans = nullptr;     // "Tanggal"
    QLabel *lblPrefix = nullptr;           // prefix + "."
    QLineEdit *dbNorek = nullptr;          // "No. Rekening", the five digits
    QToolButton *btnNorek = nullptr;       // opens the pick list
    QLabel *lblNama = nullptr;
    QLabel *lblAlamat = nullptr;
    QLabel *lblJudulSaldoAwal = nullptr;   // "Saldo Awal" / "Saldo Bulan Lalu"
    QLabel *lblSaldoAwal = nullptr;
    QGroupBox *grpTransaksi = nullptr;     // "Transaksi"
    QComboBox *dbSandiTrans = nullptr;     // "Sandi"
    QLabel *lblNamaSandi = nullptr;
    AmountField *dbJumlah = nullptr;         // "Jumlah"
    QLabel *lblSaldoAkhir = nullptr;       // "SALDO AKHIR: ..."
    QLabel *lblPerkiraan = nullptr;        // "Perkiraan"
    QComboBox *dbPerkiraan = nullptr;
    QLabel *lblNamaPerkiraan = nullptr;
    QPushButton *btnCetak = nullptr;       // "F8 - &Cetak"

    // Handlers.
    void FormShow();
    void FormClose();
    void dbNorekKeyDown();       // Enter in the account field
    void dbNorekCustomDlg();     // F1 or the field's button
    void dbSandiTransCloseUp();
    void dbPerkiraanCloseUp();
    void dbJumlahExit();
    void dbTgl_transKeyDown();   // Enter in the date field
    void btnSimpanClick();
    void btnCetakClick();
    void btnHapusClick();
    void Awal();
    void RefreshGrid();
    void SaldoAwal();
    void Hapus();
    void CetakValidasi(const QString &mode);

    // State kept between saves.
    const RekeningTabungan &rekening() const { return rek_; }
    const TransaksiTabungan &aturan() const { return aturan_; }
    const DataValidasi &validasiTerakhir() const { return validasi_; }
    QString sandiDipilih() const;
    QString perkiraanDipilih() const;
    // The rows of the grid (the chosen month).
    QList<MutasiTabungan> barisGrid() const { return baris_; }

private:
    void fokus(FokusTabungan f);
    void tolak(const PenolakanTabungan &p);
    void muatSandi();
    void muatPerkiraan();
    void kosongkanRekening();
    void tampilkanRekening();

    TransaksiTabungan aturan_;
    RekeningTabungan rek_;
    DataValidasi validasi_;
    QList<MutasiTabungan> baris_;
    bool siap_ = false;
};
