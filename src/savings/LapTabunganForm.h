#pragma once
// What the savings report windows share: the title, the inputs in the group
// "Setting Cetak" (a date range, a month, the account range shown as the
// prefix label and the five-digit parts with F1 and F2 on the savings pick
// list), the working-date and first/last account defaults, and the print
// through the preview.
#include <QDate>
#include <QString>
#include "app/MasterPrint.h"
#include "platform/report/Report.h"

class DatePicker;
class QGroupBox;
class QLabel;
class QLineEdit;

class LapTabunganForm : public TFMasterPrint {
    Q_OBJECT
public:
    LapTabunganForm(const QString &objectName, const QString &caption, QWidget *parent);

    QGroupBox *grpSetting = nullptr;   // "Setting Cetak"
    DatePicker *dbTanggal1 = nullptr, *dbTanggal2 = nullptr;   // "Tanggal" ... "s/d"
    DatePicker *dbPeriode = nullptr;    // "Periode", "mm/yyyy"
    QLabel *lblPrefix1 = nullptr, *lblPrefix2 = nullptr;
    QLineEdit *dbNorek_simp1 = nullptr, *dbNorek_simp2 = nullptr;   // "No. Rekening"

    // The full account numbers of the range (prefix, ".", the digits).
    QString rekening1() const;
    QString rekening2() const;

    void dbNorek_simp1CustomDlg();
    void dbNorek_simp2CustomDlg();

    // "TANGGAL : 01/12/2026 s/d 31/12/2026".
    static QString periodeTanggal(const QDate &dari, const QDate &sampai);

protected:
    void tambahTanggal();
    void tambahPeriode();
    void tambahRekening();
    // Defaults of the inputs added: the working date, the first and last
    // account.
    void isiBawaan();

private:
    void pilih(QLineEdit *field);
};
