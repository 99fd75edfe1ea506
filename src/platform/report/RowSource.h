#pragma once
// The rows a report prints: named columns, random access. Adapters for a
// query result, an in-memory table and an item model (also a filtered and
// sorted proxy, so a report prints the rows as the grid shows them).
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QAbstractItemModel;
class QSqlQuery;

namespace rpt {

class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual QVariant value(int row, int column) const = 0;
    // The column's declared type where the source knows it (a DECIMAL column
    // is a Double here even when its values come as exact text).
    virtual QMetaType columnType(int column) const { (void)column; return {}; }

    // Column by name, without regard to case; -1 when there is none.
    int columnIndex(const QString &name) const;
    QVariant value(int row, const QString &column) const;
    QStringList columnNames() const;

protected:
    void invalidateNames() { names_.clear(); }

private:
    mutable QHash<QString, int> names_;
};

using RowSourcePtr = std::shared_ptr<RowSource>;

// An in-memory table (the work tables the windows fill in code).
class MemoryRowSource : public RowSource {
public:
    MemoryRowSource() = default;
    explicit MemoryRowSource(const QStringList &columns);
    // Reads every row of an executed query (values as the driver gives them).
    static std::shared_ptr<MemoryRowSource> fromQuery(QSqlQuery &query);

    int addColumn(const QString &name, QMetaType type = {});
    int addRow(const QVariantList &values = {});
    void setValue(int row, int column, const QVariant &v);
    void setValue(int row, const QString &column, const QVariant &v);
    void clear() { rows_.clear(); }

    int rowCount() const override { return int(rows_.size()); }
    int columnCount() const override { return int(columns_.size()); }
    QString columnName(int c) const override { return columns_.value(c); }
    QVariant value(int row, int column) const override;
    QMetaType columnType(int c) const override { return types_.value(c); }
    using RowSource::value;

private:
    QStringList columns_;
    QList<QMetaType> types_;
    QList<QVariantList> rows_;
};

// The rows of an item model, in the model's order. Column names: those
// given, else the field names of a SQL model under any chain of proxies,
// else the header texts. Values are read with the edit role (raw values).
class ModelRowSource : public RowSource {
public:
    explicit ModelRowSource(const QAbstractItemModel *model, const QStringList &columnNames = {},
                            int role = Qt::EditRole);
    int rowCount() const override;
    int columnCount() const override;
    QString columnName(int c) const override { return names_.value(c); }
    QVariant value(int row, int column) const override;
    QMetaType columnType(int c) const override { return types_.value(c); }
    using RowSource::value;

private:
    const QAbstractItemModel *model_;
    QStringList names_;
    QList<QMetaType> types_;
    int role_;
};

}  // namespace rpt
