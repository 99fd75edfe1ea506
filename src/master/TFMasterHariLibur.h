#pragma once
// "Master Hari Libur" (menu Master, Hari Libur): the holidays, year by year.
#include <QWidget>
#include "master/HariLibur.h"

class DatePicker;
class EntryKeys;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class SqlRowsModel;

class TFMasterHariLibur : public QWidget {
    Q_OBJECT
public:
    explicit TFMasterHariLibur(QWidget *parent = nullptr);

    DatePicker *dbHariLibur = nullptr;
    QLineEdit *dbKet_HariLibur = nullptr;
    QLineEdit *dbTahun = nullptr;
    QTableView *GridList = nullptr;
    SqlRowsModel *QData = nullptr;
    QLabel *lblJumlah = nullptr;
    QPushButton *btnHapus = nullptr;
    QPushButton *btnSimpan = nullptr;
    QPushButton *btnKeluar = nullptr;

    void FormShow();
    void RefreshGrid();
    void EditKode();          // Enter in the date
    void dbHariLiburExit();   // leaving the date
    void dbTahunKeyDown();    // Enter in the year
    void GridListDblClick();  // also Enter in the grid
    void btnSimpanClick();
    void btnHapusClick();
    void btnKeluarClick();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    HariLibur rules_;
    EntryKeys *keys_ = nullptr;
    bool shown_ = false;
};
