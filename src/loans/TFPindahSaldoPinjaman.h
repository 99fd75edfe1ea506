#pragma once
// "Pindah Saldo Pinjaman": enters a loan that was already running before
// the system, with the position it reached at a balance date. The upper part
// is the account form of the opening window; "&Proses" builds the working
// schedule, the range and amounts of the instalments already paid give the
// arrears and advances, and F9 saves it all at once. The rules are in
// PindahSaldoPinjaman.
#include <QWidget>
#include "loans/PindahSaldoPinjaman.h"

class AmountField;
class DatePicker;
class EntryKeys;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TFTambahAcPinjaman;

class TFPindahSaldoPinjaman : public QWidget {
    Q_OBJECT
public:
    explicit TFPindahSaldoPinjaman(QWidget *parent = nullptr);

    TFTambahAcPinjaman *akun = nullptr;   // the account form
    QFrame *panelBawah = nullptr;
    QLabel *lblTgl_Trans = nullptr;
    DatePicker *dbTgl_Trans = nullptr;    // "Tanggal Saldo"
    QPushButton *btnProses = nullptr;
    QGroupBox *FgAngsuran = nullptr;
    QLineEdit *dbAngs_ke = nullptr, *dbAngs_ke1 = nullptr;
    AmountField *dbAngs_pokok = nullptr, *dbAngs_Bunga = nullptr;
    QLabel *dbTotal_angs = nullptr, *dbBaki_debet = nullptr;
    QLabel *lblMLebihPokok = nullptr, *lblMLebihBunga = nullptr, *lblMTunggPokok = nullptr, *lblMTunggBunga = nullptr;
    QLineEdit *dbNo_Nota = nullptr;       // hidden
    QTableView *GridDetil = nullptr;
    QStandardItemModel *QDetil = nullptr;
    QPushButton *btnHapus = nullptr, *btnSimpan = nullptr, *btnKeluar = nullptr;

    void FormShow();
    void dbNoregExit();
    void dbJWExit();
    void btnProsesClick();
    void Angsuran();
    void dbTgl_TransExit();
    void dbAngs_ke1Exit();
    void dbAngs_BungaExit();
    void btnSimpanClick();
    void btnHapusClick();
    void btnKeluarClick();

    const std::vector<BarisJadwal> &jadwal() const { return jadwal_; }
    PermintaanPindahSaldo permintaan() const;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void bangun();
    void tolak(const PenolakanPindahSaldo &p);
    void tampilJadwal(const std::vector<BarisJadwal> &rows);
    void tampilAngsuran(const Currency &pokok, const Currency &bunga);
    void kosongkanHasil();

    PindahSaldoPinjaman aturan_;
    std::vector<BarisJadwal> jadwal_;
    EntryKeys *keys_ = nullptr;
    bool shown_ = false;
};
