#pragma once
// "Cetak Kwitansi Angsuran": prints again the receipt of an instalment or
// payoff of one account, chosen by its transaction date. Opened modally by
// "&Cetak Ulang" of the loan transaction window. The rules are in
// KwitansiUlang; the layout is the receipt's ("KwitansiAngsuran" in the
// report folder replaces it).
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TFPrintKwitansiAngsuran : public QDialog {
    Q_OBJECT
public:
    explicit TFPrintKwitansiAngsuran(QWidget *parent = nullptr);

    QComboBox *dbTgl_trans = nullptr;   // "TGL TRANSAKSI" / "NO NOTA"
    QLineEdit *dbNorek_pinj = nullptr;
    QToolButton *btnNorek = nullptr;
    QLabel *lblNama = nullptr, *lblAlamat = nullptr;
    QPushButton *btnCetak = nullptr, *btnKeluar = nullptr;

    // What the opener sets before showing it.
    void setRekening(const QString &norek, const QString &nama, const QString &alamat);
    void FormShow();
    void dbNorek_pinjCustomDlg();
    void bacaTanggal();
    void btnCetakClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    QString pja_, pjl_;
    bool shown_ = false;
};
