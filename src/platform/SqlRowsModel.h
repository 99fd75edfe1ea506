#pragma once
// A read-only table model filled from one query at a time: the rows of a
// small table for a grid or a lookup dialog. All rows are read at once.
#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class SqlRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SqlRowsModel(QObject *parent = nullptr);

    // Runs the statement (values bound) and replaces the rows. Throws DbError.
    void load(QSqlDatabase db, const QString &sql, const QVariantList &params = {});
    // Reruns the last statement.
    void reload();
    void clear();

    // Column titles of the header (by position); missing ones show the
    // column's name.
    void setTitles(const QStringList &titles);
    // How a column shows its values (dates "dd/MM/yyyy" by default).
    void setFormatter(int column, std::function<QString(const QVariant &)> f);
    // A yes/no column shown as a check box (ticked where isYes says so).
    void setCheckColumn(int column, std::function<bool(const QVariant &)> isYes);
    void setAlignment(int column, Qt::Alignment a);

    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &columnName) const;
    int column(const QString &name) const;   // -1 when absent
    QString columnName(int column) const { return names_.value(column); }
    // The first row whose column equals the text (compared without case), or -1.
    int findRow(int column, const QString &text) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    QSqlDatabase db_;
    QString sql_;
    QVariantList params_;
    QStringList names_;
    QStringList titles_;
    std::vector<QVariantList> rows_;
    QHash<int, std::function<QString(const QVariant &)>> formatters_;
    QHash<int, Qt::Alignment> align_;
    QHash<int, std::function<bool(const QVariant &)>> checks_;
};
