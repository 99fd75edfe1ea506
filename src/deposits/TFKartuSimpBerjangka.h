#pragma once
// "Kartu Simpanan Berjangka": one deposit's account block and the interest
// rows of its current term, on screen, printed or exported. The rows are
// read by LaporanSimpBerjangka; the print and the export take the rows the
// grid shows.
#include <QWidget>
#include "deposits/LaporanSimpBerjangka.h"
#include "platform/report/Report.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

class TFKartuSimpBerjangka : public QWidget {
    Q_OBJECT
public:
    explicit TFKartuSimpBerjangka(QWidget *parent = nullptr);

    QLineEdit *dbNorek_dep = nullptr;   // "No. Rekening"
    QToolButton *btnNorek_dep = nullptr;
    QLabel *lblJnsDeposito = nullptr, *lblNama = nullptr, *lblAlamat = nullptr, *lblNominal = nullptr,
           *lblBunga_Pa = nullptr, *lblBunga = nullptr, *lblPajak = nullptr, *lblTgl_Buka = nullptr,
           *lblTgl_JTempo = nullptr;
    QTableView *grid = nullptr;
    QPushButton *btnCetak = nullptr, *btnExport = nullptr, *btnKeluar = nullptr;

    void FormShow();
    void dbNorek_depCustomDlg();
    void dbNorek_depExit();
    void OpenDeposito();
    void RefreshGrid();
    void btnCetakClick();
    void btnExportClick();
    void btnKeluarClick();

    // The grid's rows (the print's and the export's).
    LaporanSimpBerjangka::Rows rows() const { return rows_; }

    static rpt::Layout layout();
    // The card as printed from what the window shows.
    rpt::Report report() const;

private:
    QStandardItemModel *model_ = nullptr;
    LaporanSimpBerjangka::Rows rows_;
    QString norekTampil_;
};
