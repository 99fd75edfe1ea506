#pragma once
// Buku Besar Pembantu: every journal line of a range of sub-accounts over a
// date range with its running balance, and its print "BUKU BESAR PEMBANTU"
// (each account on pages of its own, numbered "Hal." from 1, with carry
// lines at the page breaks). Its layout "LapBukuBesarFilter" ships in the
// program's Report folder; a copy in the start folder's report folder
// replaces it.
#include <QWidget>
#include "platform/report/Report.h"
#include "statements/BukuBesar.h"

class DatePicker;
class ListFilterProxy;
class LookupCombo;
class QCheckBox;
class QPushButton;
class QStandardItemModel;
class QTableView;
class SqlRowsModel;

class TFPrintBukuBesarFilter : public QWidget {
    Q_OBJECT
public:
    explicit TFPrintBukuBesarFilter(QWidget *parent = nullptr);
    ~TFPrintBukuBesarFilter() override;

    void FormShow();
    void btnOKClick();
    void RefreshGrid();
    void btnFilterClick();
    void btnCetakClick();
    void btnDesignClick();

    // The report for the rows shown (tests render it).
    void siapkanLaporan();
    // The sub-accounts of the year for both code fields, each preset to the
    // first (shared with the ledger book's dialog). Throws DbError.
    static void isiPerkiraan(SqlRowsModel *model, LookupCombo *perk1, LookupCombo *perk2, int tahun);

    DatePicker *dbTanggal = nullptr;
    DatePicker *dbTanggal1 = nullptr;
    LookupCombo *dbPerk1 = nullptr;
    LookupCombo *dbPerk2 = nullptr;
    QCheckBox *CbDebetKredit = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnFilter = nullptr;
    QPushButton *btnCetak = nullptr;
    QPushButton *btnDesign = nullptr;
    QPushButton *btnKeluar = nullptr;
    QTableView *DBGrid1 = nullptr;
    rpt::Report ppReport1;

    const QList<BukuBesarBaris> &rows() const { return rows_; }
    int shownCount() const;

private:
    QList<BukuBesarBaris> rows_;
    QDate awal_, akhir_;
    SqlRowsModel *perkiraan_ = nullptr;
    QStandardItemModel *model_ = nullptr;
    ListFilterProxy *proxy_ = nullptr;
    struct Filter;
    std::unique_ptr<Filter> filter_;
};
