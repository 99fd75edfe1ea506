#pragma once
// "Cetak SaldoTabungan": every account's balance at the end of a day and of
// the day before, printed with a signature block or exported.
#include <QDate>
#include "app/MasterPrint.h"
#include "platform/report/Report.h"
#include "savings/LaporanTabungan.h"

class DatePicker;
class QDateEdit;

class TFSaldoTabungan : public TFMasterPrint {
    Q_OBJECT
public:
    explicit TFSaldoTabungan(QWidget *parent = nullptr);

    DatePicker *dbTanggal = nullptr;     // "Tanggal"
    QPushButton *btnExport = nullptr;   // "Export to Excel"

    static rpt::Layout layout();
    // The report over the rows of D, signed on the working date.
    static rpt::Report report(const LaporanTabungan::Rows &rows, const QDate &tanggal, const QDate &tanggalKerja);

    void FormShow();
    // Queries again only when the date differs from the last query's.
    bool OpenQry();
    void btnCetakClick();
    void btnExportClick();

    int jumlahQuery() const { return queries_; }   // statements run so far
    LaporanTabungan::Rows rows() const { return rows_; }

private:
    LaporanTabungan::Rows rows_;
    QDate tanggalQry_;
    int queries_ = 0;
};
