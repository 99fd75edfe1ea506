#pragma once
// "Perpanjangan Pinjaman": extends a loan paid to its last row with a new
// term and rate from its due date ("Generate" builds and shows the new
// schedule, after the export of the old movements; F9 saves), and for the
// superuser cancels the latest extension ("&Batal Ppj." switches the
// account field to "No Rek. Pinjaman Batal"). A term or rate changed after
// "Generate" disables the save until it is pressed again. The rules are in
// PerpanjanganPinjaman.
#include <QWidget>
#include "loans/PerpanjanganPinjaman.h"

class AmountField;
class EntryKeys;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TFPerpanjanganPinjaman : public QWidget {
    Q_OBJECT
public:
    explicit TFPerpanjanganPinjaman(QWidget *parent = nullptr);

    QLabel *lblNorek_pinj = nullptr;
    QLineEdit *dbNorek_pinj = nullptr;
    QLabel *lblNama = nullptr, *lblAlamat = nullptr, *lblNoreg = nullptr, *lblJenisPinjaman = nullptr,
           *lblJenisAngs = nullptr;
    QGroupBox *grpPinjaman = nullptr, *grpPerpanjangan = nullptr;
    QLabel *lblPlafon = nullptr, *lblBakiDebet = nullptr, *lblJW = nullptr, *lblTglBuka = nullptr,
           *lblTglJtempo = nullptr, *lblBungaBln = nullptr, *lblBunga = nullptr;
    QLabel *lblTglPpj = nullptr, *lblTglJtempoPpj = nullptr, *lblPlafonPpj = nullptr, *lblBungaPa = nullptr;
    QLineEdit *dbLamaAngs = nullptr;
    AmountField *dbBungaPb = nullptr, *dbAdm = nullptr;
    QTableView *GridDetil = nullptr;
    QStandardItemModel *QDetil = nullptr;
    QPushButton *btnGenerate = nullptr, *btnSimpan = nullptr, *btnKeluar = nullptr, *btnBatalPpj = nullptr,
                *btnBatal = nullptr, *btnProsesBatal = nullptr, *btnExport = nullptr;

    void dbNorek_pinjCustomDlg();
    void dbNorek_pinjExit();
    void dbLamaAngsExit();
    void dbBungaPbExit();
    void btnGenerateClick();
    void btnExportClick();
    void btnSimpanClick();
    void btnBatalClick();
    void btnBatalPpjClick();
    void btnProsesBatalClick();
    void RefreshDetil();
    void btnKeluarClick();

    bool modeBatal() const { return modeBatal_; }
    const NilaiPerpanjangan &nilai() const { return nilai_; }

private:
    void bangun();
    void tampilJadwal(const std::vector<BarisJadwal> &rows);
    void tampilNilai();
    void siapUlang();

    PerpanjanganPinjaman aturan_;
    RekeningPinjaman rek_;
    NilaiPerpanjangan nilai_;
    bool modeBatal_ = false;
    EntryKeys *keys_ = nullptr;
};
