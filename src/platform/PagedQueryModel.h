#pragma once
// A read-only table model over one SELECT that fetches its rows a page at a
// time (LIMIT/OFFSET) as the view asks for them. The row count comes from a
// COUNT over the same rows, so a list over 100,000 rows shows its first page
// at once and its scroll bar is right from the start.
#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class PagedQueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;                                   // result column name
        QString title;
        std::function<QString(const QVariant &)> display;  // empty: the value as text
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    explicit PagedQueryModel(QObject *parent = nullptr);

    void setColumns(const QList<Column> &columns);
    const QList<Column> &columns() const { return columns_; }
    int columnOf(const QString &field) const;   // -1 when not shown

    // The statement of the rows (with its ORDER BY, without LIMIT) and the
    // statement of their number (one row, one column). Both take the same
    // bound values. Runs the count and the first page; throws DbError.
    //
    // scanSql, when given, is the same statement in the same order written
    // so that the server sorts the matching rows instead of walking an index
    // in that order. Walking the index is quick while matches are dense and
    // slow when they are few (it reads row after row that the condition then
    // refuses), so a page is read through scanSql unless its rows lie within
    // the first twentieth of the matches.
    void setQuery(QSqlDatabase db, const QString &sql, const QString &countSql, const QVariantList &params,
                  const QString &scanSql = {});
    void clear();

    int pageSize() const { return pageSize_; }
    void setPageSize(int n) { pageSize_ = n > 0 ? n : 1; }
    // Rows in the result (all pages, fetched or not).
    int total() const { return total_; }
    // Pages read from the server since the last setQuery.
    int pagesFetched() const { return pagesFetched_; }
    int rowsHeld() const;

    // A value of a row by result column name (shown or not); fetches its page.
    QVariant value(int row, const QString &field) const;
    QVariantMap rowValues(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The last error of a page fetched while painting (setQuery throws).
    QString lastError() const { return lastError_; }

private:
    using Row = QVector<QVariant>;
    const Row *row(int r) const;
    void fetchPage(int page) const;

    QList<Column> columns_;
    QSqlDatabase db_;
    QString sql_;
    QString scanSql_;
    QVariantList params_;
    int total_ = 0;
    int pageSize_ = 200;
    mutable QHash<int, QVector<Row>> pages_;
    mutable QHash<QString, int> fieldIndex_;   // lower-case name -> result column
    mutable QVector<int> shownIndex_;          // shown column -> result column
    mutable int pagesFetched_ = 0;
    mutable QString lastError_;
    static constexpr int MaxPagesHeld = 50;
};
