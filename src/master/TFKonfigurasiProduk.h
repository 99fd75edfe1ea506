#pragma once
// "Setting Konfigurasi Produk" (menu Master, Konfigurasi Produk): the
// products of the three businesses with their rates, fees and ledger
// accounts, and beside them the transaction codes.
#include <QHash>
#include <QWidget>
#include "master/Produk.h"
#include "master/SandiTrans.h"

class AmountField;
class EntryKeys;
class LookupCombo;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class SqlRowsModel;

class TFKonfigurasiProduk : public QWidget {
    Q_OBJECT
public:
    explicit TFKonfigurasiProduk(QWidget *parent = nullptr);

    QTabWidget *tabs = nullptr;
    // Products.
    LookupCombo *dbKodeProduk = nullptr;
    QLineEdit *dbNama = nullptr;
    QLineEdit *dbJnsProduk = nullptr;
    QHash<QString, LookupCombo *> akun;     // account column -> its combo
    QHash<QString, QLabel *> namaAkun;      // account column -> its name label
    QHash<QString, AmountField *> angka;    // amount column -> its field
    SqlRowsModel *QProduk = nullptr;
    SqlRowsModel *QPerkiraan = nullptr;
    // Transaction codes.
    QTableView *GridSandi = nullptr;
    SqlRowsModel *QSandi = nullptr;
    QLineEdit *dbSandi = nullptr;
    QLineEdit *dbNamaSandi = nullptr;
    QComboBox *cbKategori = nullptr;
    QComboBox *cbDK = nullptr;
    QLineEdit *dbNoNota = nullptr;
    QComboBox *cbTtpBuku = nullptr;
    QLineEdit *dbUrutan = nullptr;
    QCheckBox *chkTampil = nullptr;

    QPushButton *btnHapus = nullptr;
    QPushButton *btnSimpan = nullptr;
    QPushButton *btnKeluar = nullptr;

    void FormShow();
    void EditProduk();
    void dbKodeProdukKeyDown(int key);   // F1
    void dbKodeProdukCloseUp(int row);
    void akunCloseUp(const QString &column);
    void btnSimpanClick();
    void XPButton3Click();               // delete
    void btnKeluarClick();
    // Codes.
    void EditSandi();
    void SimpanSandi();
    void HapusSandi();
    void RefreshSandi();

    void KosongkanForm();                // empties the product form

protected:
    void showEvent(QShowEvent *e) override;

private:
    QWidget *buildProduk();
    QWidget *buildSandi();
    LookupCombo *akunField(const QString &column);
    int tahun() const;
    void KosongkanSandi();
    Produk rules_;
    SandiTrans sandi_;
    EntryKeys *keys_ = nullptr;
    bool shown_ = false;
};
