#pragma once
// The one window behind journal validation (TFValidasiJurnal) and its
// correction (TFKoreksiValidasiJurnal). They differ in what a parameter
// says: the dates asked, whether the list starts ticked, what F8 ticks,
// the captions, and what F9 does to whom (validate the ticked, correct the
// unticked); the list, its grid and the run are the same pieces.
#include <QWidget>
#include <memory>
#include "ledger/DaftarVoucher.h"

class DatePicker;
class QPushButton;
class JurnalGridPanel;

class ValidasiJurnalWindow : public QWidget {
    Q_OBJECT
public:
    struct Jenis {
        DaftarVoucher::Jenis daftar;
        QString objectName;
        QString caption;
        QString tanggalLabel;      // "Tanggal Awal" / "Tanggal"
        bool rentang;              // a second date and "Display"
        QString filterCaption;
        QString semua;             // F8's caption
        QString proses;            // F9's caption
        bool f8Mencentang;         // F8 ticks (validation) or unticks (correction)
    };
    static const Jenis &validasi();
    static const Jenis &koreksi();

    void RefreshGrid();
    void btnDisplayClick();
    void btnPilihClick();
    void btnValidasiClick();
    void btnFilterClick();
    // The lines of the voucher in this row of the list.
    void TampilDetil(int row);

    DatePicker *dbTanggal = nullptr;
    DatePicker *dbTanggal1 = nullptr;    // validation only
    QPushButton *btnDisplay = nullptr;  // validation only
    QPushButton *btnPilih = nullptr;
    QPushButton *btnValidasi = nullptr;
    QPushButton *btnFilter = nullptr;
    QPushButton *btnKeluar = nullptr;
    JurnalGridPanel *panel = nullptr;
    DaftarVoucher *daftar() const { return daftar_.get(); }

protected:
    ValidasiJurnalWindow(const Jenis &jenis, QWidget *parent);
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    const Jenis &jenis_;
    std::unique_ptr<DaftarVoucher> daftar_;
    bool semua_ = false;
};
