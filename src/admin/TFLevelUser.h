#pragma once
// "Setting Level User": the menu names a user level holds. Superusers only.
#include <QAbstractTableModel>
#include <QWidget>
#include "admin/LevelUser.h"

class QLineEdit;
class QPushButton;
class QTableView;

// The rows shown in the grid (the in-memory table DmdTampil): "Kode Menu",
// "Nama Menu" and the check box "Aktive" (adamenu "Y"/"N").
class DmdTampilModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setRows(QVector<LevelUser::Row> rows);
    const QVector<LevelUser::Row> &rows() const { return rows_; }
    QVector<LevelUser::Row> &rows() { return rows_; }
    void setAll(bool ticked);

private:
    QVector<LevelUser::Row> rows_;
};

class TFLevelUser : public QWidget {
    Q_OBJECT
public:
    explicit TFLevelUser(QWidget *parent = nullptr);

    QLineEdit *dbUserlevel = nullptr;
    QLineEdit *dbKet_level = nullptr;
    QTableView *wwDBGrid1 = nullptr;
    DmdTampilModel *DmdTampil = nullptr;
    QPushButton *btnPilih = nullptr;
    QPushButton *XPButton3 = nullptr;  // "&Hapus"
    QPushButton *btnSimpan = nullptr;
    QPushButton *btnKeluar = nullptr;

    void dbUserlevelKeyDown();  // Enter: load the level
    void btnSimpanClick();
    void XPButton3Click();
    void btnPilihClick();
    void btnKeluarClick();

private:
    bool checkSuperUser();
};
