#pragma once
// Jurnal: the vouchers of a date range with their lines, all of them or
// only the posted or unposted ones, and the print "JURNAL" of the list as
// shown, ending in "[ Balance ]" or "[ Tidak Balance ]". Its layout
// "LapJurnalFilter" ships in the program's Report folder; a copy in the
// start folder's report folder replaces it.
#include <QWidget>
#include "platform/report/Report.h"
#include "statements/JurnalFilter.h"

class DatePicker;
class JurnalDaftarPanel;
class QComboBox;
class QPushButton;

class TFPrintJurnalFilter : public QWidget {
    Q_OBJECT
public:
    explicit TFPrintJurnalFilter(QWidget *parent = nullptr);

    void FormShow();
    void RefreshGrid();
    void btnOKClick();
    void btnFilterClick();
    void btnCetakClick();
    void btnDesignClick();
    void TampilDetil(int row);

    // The report for the vouchers shown (tests render it).
    bool siapkanLaporan();
    JurnalFilter::Kategori kategori() const;
    // The vouchers shown, in display order.
    QList<JurnalFilterVoucher> shownVouchers() const;

    DatePicker *dbTanggal = nullptr;
    DatePicker *dbTanggal1 = nullptr;
    QComboBox *dbKategori = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnFilter = nullptr;
    QPushButton *btnCetak = nullptr;
    QPushButton *btnDesign = nullptr;
    QPushButton *btnKeluar = nullptr;
    JurnalDaftarPanel *panel = nullptr;
    rpt::Report ppReport1;

private:
    QList<JurnalFilterVoucher> list_;
    // The dates and category the list was read with (the print's period).
    QDate awal_, akhir_;
    JurnalFilter::Kategori kategori_ = JurnalFilter::Kategori::Seluruh;
};
