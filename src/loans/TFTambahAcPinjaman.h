#pragma once
// "Pembukaan Rekening Pinjaman" ("Tambah" mode): opens a loan account for a
// member. The product choice sets this window's own prefix (the main
// window's PrefixRekPinjaman is set too, for display); the serial is given
// at the save. The rules are in PembukaanPinjaman.
#include <QWidget>
#include "loans/PembukaanPinjaman.h"

class AmountField;
class DatePicker;
class EntryKeys;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class TFTambahAcPinjaman : public QWidget {
    Q_OBJECT
public:
    explicit TFTambahAcPinjaman(QWidget *parent = nullptr);

    QLabel *lblForm = nullptr;
    QComboBox *dbProduk = nullptr;
    QLabel *lblJenisProduk = nullptr, *vProduk_pinj = nullptr;
    QLineEdit *dbNorek_pinj = nullptr, *dbNoreg = nullptr, *dbNo_pk = nullptr, *dbJW = nullptr, *dbJaminan_lain = nullptr;
    QToolButton *btnNoreg = nullptr;
    AmountField *dbPlafon = nullptr, *dbBunga = nullptr;
    DatePicker *dbTgl_buka = nullptr;
    QLabel *dbTgl_JTempo = nullptr;
    QRadioButton *FrBulan = nullptr, *FrMinggu = nullptr, *FrHari = nullptr;
    QComboBox *dbJns_Angsuran = nullptr, *dbSektor_Ekonomi = nullptr, *dbJaminan_id = nullptr, *dbAO = nullptr;
    QLabel *lblJns_angsuran = nullptr, *lblJns_angsuran1 = nullptr, *lblSektor = nullptr, *lblJaminan = nullptr;
    QGroupBox *grpAnggota = nullptr;
    QLabel *lblNama = nullptr, *lblAlamat = nullptr, *lblTelp = nullptr, *lblArea = nullptr, *lblFoto = nullptr;
    QRadioButton *rbLaki = nullptr, *rbPerempuan = nullptr;
    QPushButton *btnSimpan = nullptr, *btnKeluar = nullptr, *btnHapus = nullptr;

    void FormShow();
    void SetProduk();
    void dbNoregCustomDlg();
    void dbNoregExit();
    void OpenAnggota();
    void dbTgl_bukaChange();
    void dbJWExit();
    void btnSimpanClick();
    void btnHapusClick();
    void btnKeluarClick();

    const QString &prefix() const { return prefix_; }
    PermintaanBuka permintaan() const;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void bangun();
    void isi(QComboBox *c, const QList<QPair<QString, QString>> &rows);
    void fokus(FokusBuka f);

    PembukaanPinjaman aturan_;
    QList<ProdukBuka> produk_;
    QString prefix_;
    EntryKeys *keys_ = nullptr;
    bool shown_ = false;
};
