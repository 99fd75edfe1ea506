#pragma once
// "Cetak Buku Tabungan": prints an account's movements into its passbook,
// reprints chosen pages, or previews them (BukuTabungan). Opened from the
// savings transaction window with the account number.
#include <QDialog>
#include "savings/BukuTabungan.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class SqlRowsModel;

class TFPrintBukuTabungan : public QDialog {
    Q_OBJECT
public:
    explicit TFPrintBukuTabungan(QWidget *parent = nullptr);

    void setNorek(const QString &norek);
    void FormShow();
    void btnCetakClick(ModeBuku mode);
    void cbCetakSemuaClick();
    void btnKeluarClick() { reject(); }
    // The text file of the preview and of the pages not printed.
    static QString fileTeks();

    QComboBox *dbNorek = nullptr;
    QCheckBox *cbCetakNama = nullptr;
    QCheckBox *cbCetakSemua = nullptr;
    QSpinBox *vHal1 = nullptr;
    QSpinBox *vHal2 = nullptr;
    QPushButton *btnCetakBuku = nullptr;
    QPushButton *btnLihat = nullptr;
    QPushButton *btnKeluar = nullptr;

private:
    SqlRowsModel *rekening_ = nullptr;
};
