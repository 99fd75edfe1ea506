#pragma once
// What the time-deposit report windows share: the date range, the account
// range (a product per bound, its prefix label, the typed five-digit serial,
// F1 and F2 on the product's pick list), the defaults, the heading, and a
// sort choice.
#include <QDate>
#include <QList>
#include <QString>
#include "app/MasterPrint.h"
#include "deposits/LaporanSimpBerjangka.h"
#include "platform/report/Report.h"

class QComboBox;
class DatePicker;
class QDateEdit;
class QLabel;
class QLineEdit;
namespace rpt { class LayoutBuilder; }

class LapDepositoForm : public TFMasterPrint {
    Q_OBJECT
public:
    LapDepositoForm(const QString &objectName, const QString &caption, QWidget *parent);

    DatePicker *dbTanggal1 = nullptr, *dbTanggal2 = nullptr;
    QComboBox *dbProduk1 = nullptr, *dbProduk2 = nullptr;
    QLabel *vProduk1 = nullptr, *vProduk2 = nullptr;      // the bounds' prefixes
    QLineEdit *dbNorek_Dep1 = nullptr, *dbNorek_Dep2 = nullptr;
    QComboBox *dbUrut = nullptr;                          // "Urut Berdasarkan"

    QString rekening1() const;   // prefix + serial
    QString rekening2() const;
    LaporanSimpBerjangka::Urutan urutan() const;

    void dbProduk1CloseUp();
    void dbProduk2CloseUp();
    void dbNorek_Dep1CustomDlg();
    void dbNorek_Dep2CustomDlg();

    // Heading of every deposit report: company lines, title, period.
    static void kepala(rpt::LayoutBuilder &b, bool landscape);
    // Fills the heading, title and period of a report.
    static void isiKepala(rpt::Report &r, const QString &judul, const QString &periode);
    static QString tgl(const QDate &d);   // "dd/mm/yyyy"

protected:
    void tambahTanggal();
    void tambahRekening();
    // The sort choices, as the window offers them.
    void tambahUrut(const QList<QPair<QString, LaporanSimpBerjangka::Urutan>> &pilihan);
    // Dates = the working date; both bounds = the session's deposit prefix
    // (the first deposit product's while the session has none), serials of
    // that product's first and last account.
    void isiBawaan();

private:
    void closeUp(int bound);
    void pilih(int bound);
    QList<LaporanSimpBerjangka::Produk> produk_;
    QList<QPair<QString, LaporanSimpBerjangka::Urutan>> urut_;
};
