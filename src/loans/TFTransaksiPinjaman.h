#pragma once
// "Transaksi Pinjaman": the disbursement, an instalment or the payoff of one
// loan at a time, with the schedule in a grid, the late-payment penalty,
// the receipt after the commit, and the superuser's undo of the last
// movement. The rules are in TransaksiPinjaman; the window keeps the loaded
// account (and so its own prefix) and the movement being prepared.
#include <QWidget>
#include "loans/TransaksiPinjaman.h"

class AmountField;
class DatePicker;
class EntryKeys;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

class TFTransaksiPinjaman : public QWidget {
    Q_OBJECT
public:
    explicit TFTransaksiPinjaman(QWidget *parent = nullptr);

    DatePicker *dbTgl_Trans = nullptr;
    QLineEdit *dbNorek_pinj = nullptr;
    QToolButton *btnNorek = nullptr;
    QLabel *lblNama = nullptr, *lblAlamat = nullptr, *lblJenisPinjaman = nullptr;
    QLabel *lblPlafon = nullptr, *lblBakiDebet = nullptr, *lblJW = nullptr, *lblBungaBln = nullptr, *lblBunga = nullptr;
    QLabel *lblBungaByr = nullptr, *lblTglBuka = nullptr, *lblTglJtempo = nullptr;
    QLabel *lblLebihPokok = nullptr, *lblLebihBunga = nullptr, *lblTunggPokok = nullptr, *lblTunggBunga = nullptr;
    QComboBox *dbSandi_trans = nullptr;
    QLabel *lblSandi = nullptr;
    QGroupBox *FgRealisasi = nullptr;
    AmountField *dbBiaya_Adm = nullptr, *wwDBEdit5 = nullptr, *wwDBEdit6 = nullptr;
    QGroupBox *FgAngsuran = nullptr;
    QLineEdit *dbAngs_ke = nullptr, *dbAngs_ke1 = nullptr;
    AmountField *dbAngs_pokok = nullptr, *dbAngs_Bunga = nullptr;
    QLabel *dbTotal_angs = nullptr, *dbBaki_debet = nullptr;
    QLabel *lblMTunggPokok = nullptr, *lblMTunggBunga = nullptr, *lblMLebihPokok = nullptr, *lblMLebihBunga = nullptr;
    QGroupBox *FgDenda = nullptr;
    QLineEdit *wwDBEdit9 = nullptr;       // penalty days
    AmountField *wwDBEdit7 = nullptr;     // penalty amount
    QLabel *lblTotalSetoran = nullptr;
    QLineEdit *dbNo_Nota = nullptr;       // hidden
    QTableView *GridDetil = nullptr;
    QStandardItemModel *QDetil = nullptr;
    QPushButton *btnSimpan = nullptr, *btnKeluar = nullptr, *btnHapus = nullptr, *btnBatal = nullptr;
    QPushButton *btnDesign = nullptr, *btnCetak = nullptr;

    void FormShow();
    void dbNorek_pinjCustomDlg();
    void dbNorek_pinjExit();
    void IsiProduk();
    void dbSandi_transExit();
    void dbSandiExit();
    void Realisasi();
    void Angsuran();
    void Pelunasan();
    void dbAngs_ke1Exit();
    void dbAngs_BungaExit();
    void CekDenda();
    void wwDBEdit9Exit();
    void btnSimpanClick();
    void CetakAngsuran(const HasilPinjaman &h, int dari);
    void btnHapusClick();
    void btnBatalClick();
    void btnDesignClick();
    void RefreshDetil();
    void btnKeluarClick();

    const RekeningPinjaman &rekening() const { return rek_; }
    const MutasiPinjaman &mutasi() const { return mutasi_; }
    const TransaksiPinjaman &aturan() const { return aturan_; }
    // The account prefix this window works on (its own, whatever other
    // windows set in the main window meanwhile).
    const QString &prefix() const { return prefix_; }
    QString sandiDipilih() const;
    // The request the fields give now.
    PermintaanPinjaman permintaan() const;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bangun();
    void tolak(const PenolakanPinjaman &p);
    void kosongkan();
    void selesai();
    void tampilkanRekening();
    void tampilkanMutasi();
    void isiRentang(const Currency &pokok, const Currency &bunga);
    int angka(const QLineEdit *e) const;

    TransaksiPinjaman aturan_;
    RekeningPinjaman rek_;
    PeranSandi peran_ = PeranSandi::Lain;
    HarapanPinjaman harapan_;
    MutasiPinjaman mutasi_;
    QString prefix_;
    EntryKeys *keys_ = nullptr;
    bool shown_ = false;
    bool sandiPanah_ = false;   // the last key on the code list moved its choice
};
