#pragma once
// "Pembukaan Rekening Simpanan Berjangka" (TFTambahAcSijangka, an MDI
// window) and its twin "Edit Rekening Simpanan Berjangka" (TFEditAcSijangka,
// modal, opened by the account list): the account's product, member,
// dates, principal, rate, tax, officer, payment mode and heirs. The rules
// are in RekeningSimpBerjangka.
#include <QDialog>
#include "deposits/RekeningSimpBerjangka.h"

class AmountField;
class DatePicker;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TFTambahAcSijangka : public QDialog {
    Q_OBJECT
public:
    explicit TFTambahAcSijangka(QWidget *parent = nullptr, bool modeEdit = false);

    QLabel *lblJudul = nullptr;
    QComboBox *dbProduk = nullptr;         // "Jenis Produk"
    QLabel *lblNamaProduk = nullptr;
    QLabel *lblPrefix = nullptr;           // product + branch + "."
    QLineEdit *dbNorek_dep = nullptr;      // "No. Rekening", five digits
    QToolButton *btnNorek_dep = nullptr;   // F1
    QLineEdit *dbNoreg = nullptr;          // "No. Registrasi"
    QToolButton *btnNoreg = nullptr;       // F2
    DatePicker *dbTgl_buka = nullptr;
    DatePicker *dbTgl_JTempo = nullptr;
    QLineEdit *dbNoBilyet = nullptr;
    AmountField *dbNominal = nullptr;
    AmountField *dbBunga_pa = nullptr;
    QLabel *lblBunga = nullptr;            // "Nom. Bunga"
    AmountField *dbPajak = nullptr;
    QComboBox *dbAo = nullptr;             // "A. Officer"
    QLabel *lblNama = nullptr, *lblAlamat = nullptr, *lblTelp = nullptr, *lblJk = nullptr, *lblArea = nullptr;
    QLabel *lblFoto = nullptr;
    QComboBox *dbByrBunga = nullptr;
    QLabel *lblByrBunga = nullptr;
    QLabel *lblPrefixSimp = nullptr;
    QLineEdit *dbNorek_simp = nullptr;     // five digits
    QToolButton *btnNorek_simp = nullptr;  // F3
    QLabel *lblNamaSimp = nullptr;
    QLineEdit *dbNamaWaris = nullptr, *dbAlamatWaris = nullptr, *dbTelpWaris = nullptr;
    QPushButton *btnHapus = nullptr, *btnSimpan = nullptr, *btnKeluar = nullptr;

    // Handlers.
    void FormShow();
    void SetProduk();
    void dbTgl_bukaExit();
    void dbBunga_paExit();
    void dbNoregExit();
    void dbNoregCustomDlg();
    void OpenAnggota();
    void dbByrBungaCloseUp();
    void dbNorek_simpExit();
    void dbNorek_simpCustomDlg();
    void dbNorek_depExit();
    void dbNorek_depCustomDlg();
    void btnSimpanClick();
    void btnHapusClick();
    void btnKeluarClick();

    // The edit window's account, handed over by the list.
    void setRekening(const QString &prefixDenganTitik, const QString &serial);
    bool modeEdit() const { return edit_; }
    // What the fields hold, as the rules take it.
    DataRekDep dataLayar() const;
    // The account loaded in edit mode (its number), empty otherwise.
    const QString &norekDimuat() const { return dimuat_; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    QString produkId() const;
    void tampilkanBunga();
    void kosongkan();
    void fokus(FokusRekDep f);
    RekeningSimpBerjangka aturan_;
    bool edit_;
    bool shown_ = false;
    QString dimuat_;
    int jw_ = 0;
};

class TFEditAcSijangka : public TFTambahAcSijangka {
    Q_OBJECT
public:
    explicit TFEditAcSijangka(QWidget *parent = nullptr) : TFTambahAcSijangka(parent, true) {}
};
