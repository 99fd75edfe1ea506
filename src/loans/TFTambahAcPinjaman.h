#pragma once
// "Pembukaan Rekening Pinjaman" ("Tambah" mode): opens a loan account for a
// member. The product choice sets this window's own prefix (the main
// window's PrefixRekPinjaman is set too, for display); the serial is given
// at the save. The rules are in PembukaanPinjaman.
// In "Edit" mode (TFEditAcPinjaman, opened by "Master Pinjaman") the serial
// is entered (F1 lists the accounts of the prefix), leaving it loads the
// account, and the save and the delete work on that account while it has
// no schedule.
// Embedded (pindahSaldo) it is the upper part of "Pindah Saldo Pinjaman":
// no buttons and no keys of its own (its window has them), no agreement
// number drawn when the member field is left, and signals when the member
// and the term fields are left.
#include <QDialog>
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
class QVBoxLayout;

class TFTambahAcPinjaman : public QWidget {
    Q_OBJECT
public:
    explicit TFTambahAcPinjaman(QWidget *parent = nullptr, bool modeEdit = false, bool pindahSaldo = false);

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
    // The column of the member's data: an embedding window adds its own
    // panel below it (before the closing stretch).
    QVBoxLayout *kanan = nullptr;

    void FormShow();
    void SetProduk();
    // Edit mode: the product and prefix of "0301." and the serial given.
    void setRekening(const QString &prefixText, const QString &serial);
    void dbNorek_pinjCustomDlg();
    void dbNorek_pinjExit();
    void dbNoregCustomDlg();
    void dbNoregExit();
    void OpenAnggota();
    void dbTgl_bukaChange();
    void dbJWExit();
    void btnSimpanClick();
    void btnHapusClick();
    void btnKeluarClick();

    const QString &prefix() const { return prefix_; }
    bool modeEdit() const { return modeEdit_; }
    // The account loaded in edit mode, empty without one.
    const QString &norekDimuat() const { return norekDimuat_; }
    PermintaanBuka permintaan() const;
    void fokus(FokusBuka f);

signals:
    void anggotaDitinggalkan();
    void jangkaWaktuDitinggalkan();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void bangun();
    void isi(QComboBox *c, const QList<QPair<QString, QString>> &rows);

    void pilihProdukId(const QString &id);
    void tampilkan(const PermintaanBuka &r);
    void simpanEdit(const PermintaanBuka &r);

    PembukaanPinjaman aturan_;
    bool modeEdit_ = false;
    bool pindahSaldo_ = false;
    QString norekDimuat_;
    QList<ProdukBuka> produk_;
    QString prefix_;
    EntryKeys *keys_ = nullptr;
    bool shown_ = false;
};

// "Edit Rekening Pinjaman": the account window in its "Edit" mode, as a
// modal dialog opened by the loan account list.
class TFEditAcPinjaman : public QDialog {
    Q_OBJECT
public:
    explicit TFEditAcPinjaman(QWidget *parent = nullptr);
    TFTambahAcPinjaman *form = nullptr;
};
