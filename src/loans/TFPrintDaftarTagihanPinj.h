#pragma once
// "Daftar Tagihan Harian": the instalments of open loans billed in a period,
// for the collectors. Rows from TagihanPinjaman.
#include "app/MasterPrint.h"
#include "loans/TagihanPinjaman.h"
#include "platform/report/Report.h"

class DatePicker;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class TFPrintDaftarTagihanPinj : public TFMasterPrint {
    Q_OBJECT
public:
    explicit TFPrintDaftarTagihanPinj(QWidget *parent = nullptr);
    static rpt::Layout layoutBawaan();

    DatePicker *dbTanggal1 = nullptr, *dbTanggal2 = nullptr;
    QLineEdit *dbNorek_pinj1 = nullptr, *dbNorek_pinj2 = nullptr;
    QCheckBox *cbJnsProduk = nullptr, *cbAo = nullptr, *cbBlmBayar = nullptr;
    QComboBox *dbJenisProduk = nullptr, *dbAO = nullptr, *dbArea = nullptr;
    QRadioButton *rbNama = nullptr, *rbNorek_pinj = nullptr;
    QPushButton *btnDesign = nullptr;
    rpt::Report ppReport1;

    void FormShow();
    void cbJnsProdukClick();
    void dbJenisProdukCloseUp();
    void cbAoClick();
    void dbNorek_pinj1CustomDlg();
    void dbNorek_pinj2CustomDlg();
    void btnCetakClick();
    void btnDesignClick();
    // The criteria as the print reads them.
    FilterTagihan filter() const;

private:
    void pilihRekening(QLineEdit *field);
    void siapkanLaporan();
};
