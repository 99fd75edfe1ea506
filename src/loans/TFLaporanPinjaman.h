#pragma once
// The four loan lists: the loan list, the day's loan payments, the loans
// falling due and the loans per member. Thin windows over DaftarPinjaman.
#include "app/MasterPrint.h"
#include "loans/DaftarPinjaman.h"
#include "platform/report/Report.h"

class DatePicker;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QButtonGroup;

// What the four share: the "&Design" button and the print of the rows.
class TFLaporanPinjamanBase : public TFMasterPrint {
    Q_OBJECT
public:
    QPushButton *btnDesign = nullptr;
    rpt::Report ppReport1;
    void btnCetakClick();
    void btnDesignClick();

protected:
    explicit TFLaporanPinjamanBase(const QString &caption, QWidget *parent);
    // Layout and labels; false stops the print.
    virtual bool siapkanLayout() = 0;
    virtual TabelPinjaman baca() const = 0;
    // A print with no rows: false stops it (after its message).
    virtual bool bolehKosong() const { return true; }
    // "&Design" for every user, or for superusers only.
    virtual bool desainSemuaUser() const { return true; }
    QButtonGroup *urut(const QStringList &captions, int checked);
    QButtonGroup *grupUrut = nullptr;
};

class TFPrintDaftarPinjaman : public TFLaporanPinjamanBase {
    Q_OBJECT
public:
    explicit TFPrintDaftarPinjaman(QWidget *parent = nullptr);
    QCheckBox *cbJnsProduk = nullptr;
    QComboBox *dbJenisProduk = nullptr, *dbArea = nullptr, *dbAO = nullptr;
    DatePicker *dbtgl1 = nullptr, *dbtgl2 = nullptr;
    void FormShow();
    void cbJnsProdukClick();
    FilterDaftarPinjaman filter() const;
protected:
    bool siapkanLayout() override;
    TabelPinjaman baca() const override;
};

class TFPrintMutasiHarianPinjaman : public TFLaporanPinjamanBase {
    Q_OBJECT
public:
    explicit TFPrintMutasiHarianPinjaman(QWidget *parent = nullptr);
    DatePicker *dbTanggal1 = nullptr, *dbTanggal2 = nullptr;
    QComboBox *dbProduk1 = nullptr, *dbProduk2 = nullptr, *dbAO = nullptr, *dbSandi1 = nullptr, *dbSandi2 = nullptr;
    QLabel *vProduk1 = nullptr, *vProduk2 = nullptr;
    QLineEdit *dbNorek_pinj1 = nullptr, *dbNorek_pinj2 = nullptr;
    QRadioButton *rbtgltrans = nullptr;
    void FormShow();
    void dbProduk1CloseUp();
    void dbProduk2CloseUp();
    // F1 / F2: the loans of that end's product; the serial chosen goes
    // into its number field.
    void dbNorek_pinj1CustomDlg();
    void dbNorek_pinj2CustomDlg();
    // Leaving a number field: digits padded to five; false after the message.
    bool dbNorek_pinjExit(QLineEdit *field);
    FilterMutasiPinjaman filter() const;
protected:
    bool siapkanLayout() override;
    TabelPinjaman baca() const override;
    bool bolehKosong() const override { return false; }
};

class TFPrintJatuhTempoPinj : public TFLaporanPinjamanBase {
    Q_OBJECT
public:
    explicit TFPrintJatuhTempoPinj(QWidget *parent = nullptr);
    DatePicker *dbTanggal1 = nullptr, *dbTanggal2 = nullptr;
    QCheckBox *cbLunas = nullptr;
    void FormShow();
    FilterJatuhTempo filter() const;
protected:
    bool siapkanLayout() override;
    TabelPinjaman baca() const override;
};

class TFPrintPinjamanAnggota : public TFLaporanPinjamanBase {
    Q_OBJECT
public:
    explicit TFPrintPinjamanAnggota(QWidget *parent = nullptr);
    QLineEdit *dbanggota_id1 = nullptr, *dbanggota_id2 = nullptr;
    QCheckBox *cbBakiDebet = nullptr, *cbStatusAnggota = nullptr;
    void FormShow();
    // F1 / F2: the member pick list; the number chosen goes into the field.
    void dbanggota_id1CustomDlg();
    void dbanggota_id2CustomDlg();
    bool dbanggota_idExit(QLineEdit *field);
    FilterPinjamanAnggota filter() const;
protected:
    bool desainSemuaUser() const override { return false; }
    bool siapkanLayout() override;
    TabelPinjaman baca() const override;
};
