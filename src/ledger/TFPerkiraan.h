#pragma once
// Master Perkiraan: the chart of accounts of the working year. An account
// is loaded by its code (Enter, the lookup or a double-click in the list),
// edited and saved; superusers may delete one account or the whole year.
#include <QWidget>
#include "ledger/Perkiraan.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class LookupCombo;
class SqlRowsModel;

class TFPerkiraan : public QWidget {
    Q_OBJECT
public:
    explicit TFPerkiraan(QWidget *parent = nullptr);

    void FormShow();
    void dbCodeKeyDown();               // Enter in the code field
    void dbcodeCloseUp(int row);        // a code chosen in the lookup
    void Grid1DblClick();
    void btnSimpanClick();
    void BtDeleteClick();               // "&Hapus 1 Data"
    void mnuHapusClick();               // the list's pop-up "Hapus"
    void btnHapusTampilClick();
    void RefreshGrid();
    // Empty state: the code cleared and focused, the other fields disabled.
    void Kosong();

    int tahun() const { return tahun_; }
    bool loaded() const { return loaded_; }
    const PerkiraanRecord &dmdPerkiraan() const { return rec_; }

    QLabel *lblTahun = nullptr;
    LookupCombo *dbCode = nullptr;
    QLineEdit *dbNamaPerk = nullptr;
    QLineEdit *dbsaldoawal = nullptr;
    QComboBox *dbDK = nullptr;
    QComboBox *dbSub = nullptr;
    QRadioButton *rbPerkiraan = nullptr;
    QRadioButton *rbSubPerkiraan = nullptr;
    QTableView *Grid1 = nullptr;
    QMenu *popupGrid = nullptr;
    QPushButton *btnSimpan = nullptr;
    QPushButton *btnKeluar = nullptr;
    QPushButton *BtDelete = nullptr;
    QPushButton *btnHapusTampil = nullptr;
    SqlRowsModel *QKodeRek = nullptr;

private:
    void muat(const PerkiraanRecord &r);
    void aktif(bool on);
    QString kodeTerpilih() const;
    void hapusSatu(const QString &pertanyaan);

    PerkiraanRecord rec_;
    bool loaded_ = false;
    int tahun_ = 0;
    int panjang_ = 0;
    int panjangSub_ = 0;
};
