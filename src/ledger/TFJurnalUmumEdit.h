#pragma once
// "Jurnal Umum": entering, changing and deleting manual journal vouchers.
// The grid is the voucher: its lines are saved as they stand, lines removed
// with "Hapus" wait here until the save deletes them in its own
// transaction, and a loaded voucher is saved under the date and number it
// was loaded with. The rules are in JurnalUmum.
#include <QHash>
#include <QWidget>
#include "ledger/JurnalUmum.h"

class DatePicker;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QTableWidget;
class QToolButton;
class QStyledItemDelegate;

class TFJurnalUmumEdit : public QWidget {
    Q_OBJECT
public:
    explicit TFJurnalUmumEdit(QWidget *parent = nullptr);

    void RefreshJurnal();
    void btnSimpanClick();
    void btnHapusClick();
    void btnBatalClick();
    void mnuHapusClick();
    void dbNo_buktiCustomDlg();

    // The lines of the grid (the empty row for a new line left out).
    QList<BarisJurnalUmum> baris() const;
    JurnalUmum::Total total() const { return JurnalUmum::total(baris()); }
    // Applies the line rules to a row, as leaving it does.
    void postBaris(int row);
    bool dimuat() const { return dimuat_; }
    const QList<int> &dihapus() const { return dihapus_; }

    DatePicker *dbTanggal = nullptr;
    QLineEdit *dbNo_bukti = nullptr;
    QToolButton *btnNo_bukti = nullptr;
    QLineEdit *dbKeterangan = nullptr;
    QLabel *lWarning = nullptr;
    QTableWidget *wwDBGrid1 = nullptr;
    QLabel *lblDebet = nullptr;
    QLabel *lblKredit = nullptr;
    QStyledItemDelegate *LcPerkiraan = nullptr;
    QStyledItemDelegate *LcNamaPerkiraan = nullptr;
    QPushButton *btnSimpan = nullptr;
    QPushButton *btnHapus = nullptr;
    QPushButton *btnBatal = nullptr;
    QPushButton *btnKeluar = nullptr;
    QMenu *popup = nullptr;
    QAction *mnuHapus = nullptr;

    enum Kolom { KolKode, KolNama, KolDebet, KolKredit };

private:
    static constexpr int RoleRowId = Qt::UserRole;
    static constexpr int RoleJns = Qt::UserRole + 1;
    static constexpr int RolePst = Qt::UserRole + 2;
    static constexpr int RoleNilai = Qt::UserRole + 3;   // the exact amount, as SQL text

    void buatTampilan();       // the widgets (TFJurnalUmumEditLayout.cpp)
    void gridItemChanged(int row, int col);
    void tampilkan(const VoucherJurnalUmum &v);
    void kosongkanGrid();
    void barisBaru();          // the empty row at the end, for a new line
    void hitungTotal();
    void kunci(bool dimuat);   // a loaded voucher keeps its date and number
    void tolak(const PenolakanJurnal &p);
    void setJumlah(int row, int col, const Currency &c);
    Currency jumlah(int row, int col) const;
    bool barisKosong(int row) const;

    JurnalUmum aturan() const;
    QHash<QString, QString> namaPerk_;       // code -> name of the working year's sub-accounts
    QList<QPair<QString, QString>> perkiraan_;
    VoucherJurnalUmum voucher_;
    bool dimuat_ = false;
    QList<int> dihapus_;
    bool mengisi_ = false;
};
