#pragma once
// "Kartu Pinjaman": one loan with its member and terms, and its schedule or
// its payments; printed ("KARTU PINJAMAN", "REALISASI ANGSURAN") or
// exported. Reads only; rows from KartuPinjaman.
#include <QWidget>
#include "loans/KartuPinjaman.h"
#include "loans/TabelLaporanModel.h"
#include "platform/report/Report.h"

class EntryKeys;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;

class TFKartuPinjaman : public QWidget {
    Q_OBJECT
public:
    explicit TFKartuPinjaman(QWidget *parent = nullptr);

    QLineEdit *dbNorek_pinj = nullptr;
    QToolButton *btnNorek = nullptr;
    QLabel *lblNoreg = nullptr, *lblNama = nullptr, *lblAlamat = nullptr, *lblJnsProduk = nullptr,
           *lblJnsAngsuran = nullptr, *lblPlafon = nullptr, *lblBaki_debet = nullptr, *lblBunga_Pa = nullptr,
           *lblTgl_buka = nullptr, *lblTgl_jtempo = nullptr, *lblLama_angs = nullptr, *lblWaktu_angs = nullptr;
    QRadioButton *rbJadwal = nullptr, *rbRealisasi = nullptr;
    QTableView *Grid = nullptr;
    TabelLaporanModel *jadwalModel = nullptr, *realisasiModel = nullptr;
    QPushButton *btnCetak = nullptr, *btnExport = nullptr, *btnKeluar = nullptr;
    EntryKeys *keys = nullptr;
    rpt::Report ppReport1;

    void FormShow();
    void dbNorek_pinjCustomDlg();
    void dbNorek_pinjExit();
    void OpenPinjaman();
    void RefreshGrid();
    void rbJadwalClick() { RefreshGrid(); }
    void rbRealisasiClick() { RefreshGrid(); }
    void btnCetakClick();
    void btnExportClick();
    void btnKeluarClick() { close(); }
    // The print as it would be laid out (also the preview's content).
    void siapkanLaporan();

private:
    DataKartuPinjaman data_;
};
