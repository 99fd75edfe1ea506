#pragma once
// A read-only grid over the rows a report prints, so the grid on screen and
// the print show the same rows: amounts "#,##0", dates "dd/mm/yyyy".
#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>
#include <functional>
#include "platform/export/Export.h"
#include "platform/report/RowSource.h"

struct KolomGrid {
    QString field, title;
    int width = 10;   // characters
};

class TabelLaporanModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TabelLaporanModel(QList<KolomGrid> columns, QObject *parent = nullptr);
    void setRows(rpt::RowSourcePtr rows);
    rpt::RowSourcePtr rows() const { return rows_; }
    const QList<KolomGrid> &columns() const { return columns_; }
    // The text a cell shows.
    QString text(int row, int column) const;
    // A row's background (an invalid colour: the grid's own).
    std::function<QColor(int row)> warnaBaris;
    // The columns for an export under their field names; dates as dates
    // with the grid's "dd/mm/yyyy", whatever time of day they hold.
    QList<Export::Column> kolomEkspor() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    QList<KolomGrid> columns_;
    rpt::RowSourcePtr rows_;
};

// The selected cell of a row that warnaBaris colours keeps a shade of that
// colour with its text in `teks`, instead of the grid's dark selection, on
// which coloured text could not be read.
class WarnaBarisDelegate : public QStyledItemDelegate {
public:
    WarnaBarisDelegate(QColor teks, QObject *parent) : QStyledItemDelegate(parent), teks_(teks) {}
protected:
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override;
private:
    QColor teks_;
};
