#pragma once
// "Setup Program" (menu File, Setup): the named settings of the visible
// groups, edited in memory and saved together.
#include <QAbstractTableModel>
#include <QWidget>
#include "admin/SetupAll.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class SqlRowsModel;

// The rows of the chosen group: subgroups, nilainum, nilaitgl, nilaichar.
class SetupRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    SetupRowsModel(SetupAll *data, QObject *parent) : QAbstractTableModel(parent), data_(data) {}
    void setGroup(const QString &group);
    const QString &group() const { return group_; }
    void refresh();
    // The index into the data of a grid row, or -1.
    int dataRow(int gridRow) const;
    int appendRow();
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
signals:
    // A typed value was refused (no number, no date): the message to show.
    void refused(const QString &message);
private:
    SetupAll *data_;
    QString group_;
    std::vector<int> rows_;
};

class TFSetupAll : public QWidget {
    Q_OBJECT
public:
    explicit TFSetupAll(QWidget *parent = nullptr);

    QLabel *lblForm = nullptr;
    QTableView *GridGroups = nullptr;
    QTableView *GridRows = nullptr;
    QLineEdit *dbKetNilai = nullptr;
    QPushButton *btnSimpan = nullptr;
    QPushButton *btnHapus = nullptr;
    QPushButton *btnKeluar = nullptr;
    SqlRowsModel *QGroups = nullptr;
    SetupRowsModel *QRows = nullptr;
    SetupAll &data() { return data_; }

    void FormShow();
    void pilihGroup(int row);    // moving in the group list
    void tambahBaris();          // a new row of the chosen group
    void btnSimpanClick();
    void btnHapusClick();
    void btnKeluarClick();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void tampilKet();
    bool ambilKetikan();
    SetupAll data_;
    bool shown_ = false;
};
