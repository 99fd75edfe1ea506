#pragma once
// A read-only table model over one SELECT that fetches its rows a page at a
// time as the view asks for them, so a list over a million rows costs what
// its visible pages cost.
//
// Pages are read by key (keyset): the page after a page already held starts
// behind that page's last row ("WHERE key > last ORDER BY key LIMIT n"), the
// page before one held ends in front of its first row (the reverse order,
// turned round), and the last pages (the End key) are read from the end in
// reverse order. Only a jump into the middle skips rows (OFFSET), and then
// from the nearest page held. The order must therefore be unique: its last
// key is the list's key column.
//
// The plan: walking an index in the list's order is quick while a good share
// of the table matches (200 matches are found among the first few thousand
// rows) and slow when few match (it reads row after row that the condition
// then refuses). The first page is tried by the walk with a bound on the rows
// the server may examine (LIMIT ... ROWS EXAMINED); when the bound cuts it
// (the server warns), the matches are few and every page of the query is
// read by sorting the matching rows instead. A walk that ends short without
// the warning read every row there is.
//
// The number of rows may be given at once (a count statement run here) or
// later (setTotal, when a count run elsewhere is known); until then the
// model holds the rows read so far and grows page by page (fetchMore).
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
        bool check = false;   // a tick box: checked while the value is 1
    };
    // One key of the order: a result column name and its direction.
    struct SortKey {
        QString field;
        bool desc = false;
    };

    explicit PagedQueryModel(QObject *parent = nullptr);

    void setColumns(const QList<Column> &columns);
    const QList<Column> &columns() const { return columns_; }
    int columnOf(const QString &field) const;   // -1 when not shown

    // The statement of the rows (no ORDER BY, no LIMIT), its order (unique:
    // the last key is a key column) and its bound values. countSql (one row,
    // one column, the same values) gives the number of rows at once; empty,
    // the number comes later through setTotal. Reads the first page; throws
    // DbError (the model is then empty).
    void setQuery(QSqlDatabase db, const QString &sql, const QList<SortKey> &order, const QVariantList &params,
                  const QString &countSql = {});
    void clear();
    // The number of rows, counted elsewhere for the statement last set.
    void setTotal(int n);
    bool totalKnown() const { return totalKnown_; }

    int pageSize() const { return pageSize_; }
    void setPageSize(int n) { pageSize_ = n > 0 ? n : 1; }
    // Rows in the result (all pages, fetched or not) once known; before,
    // the rows read so far.
    int total() const { return total_; }
    // Pages read from the server since the last setQuery.
    int pagesFetched() const { return pagesFetched_; }
    int rowsHeld() const;
    // Whether the pages are read by sorting the matches (few match).
    bool sortsMatches() const { return plan_ == Plan::Sort; }
    // Whether the first page of the next statement tries the walk (the
    // default). Off where no index gives the order (its keys come from two
    // joined tables): the server would sort the matches under the bound,
    // only to sort them again once the bound stopped it.
    void setWalkFirst(bool on) { walkFirst_ = on; }
    // The statement of the last page read (tests, diagnostics).
    const QString &lastPageSql() const { return lastPageSql_; }

    // A value of a row by result column name (shown or not); fetches its page.
    QVariant value(int row, const QString &field) const;
    QVariantMap rowValues(int row) const;
    // Forgets the pages held (the rows changed on the server); the number
    // of rows stays.
    void refetch();
    // Reads the page of this row again.
    void refetchRow(int row);
    // What a click on a tick box does (it changes the row on the server);
    // the row's page is read again afterwards.
    void setCheckHandler(std::function<void(int row, bool on)> handler) { checkHandler_ = std::move(handler); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // The last error of a page fetched while painting (setQuery throws).
    QString lastError() const { return lastError_; }

    // Rows the walk of the first page may examine per row of the page.
    static constexpr int WalkRowsPerMatch = 100;
    // The fewest rows the walk may examine, whatever the page (a small
    // table is walked to its end).
    void setMinWalkRows(qint64 n) { minWalkRows_ = n; }

private:
    using Row = QVector<QVariant>;
    enum class Plan { Unknown, Walk, Sort };
    const Row *row(int r) const;
    void fetchPage(int page) const;
    // bounded: at most so many rows examined; *cut then says whether the
    // bound ended the statement before its rows did.
    QVector<Row> readRows(const QString &where, const QVariantList &whereParams, bool reverse, qint64 skip,
                          qint64 take, bool bounded, bool *cut = nullptr) const;
    // The condition "after (or before) this row in the list's order".
    QString keyCondition(const Row &anchor, bool after, QVariantList *params) const;
    QString orderBy(bool reverse) const;
    void rememberFields(const class QSqlRecord &rec) const;

    QList<Column> columns_;
    std::function<void(int, bool)> checkHandler_;
    QSqlDatabase db_;
    QString sql_;
    QList<SortKey> order_;
    QVariantList params_;
    int total_ = 0;
    bool totalKnown_ = false;
    bool atEnd_ = false;          // total unknown: the last page read was short
    int pageSize_ = 200;
    qint64 minWalkRows_ = 20000;
    mutable Plan plan_ = Plan::Unknown;
    bool walkFirst_ = true;
    mutable QHash<int, QVector<Row>> pages_;
    mutable QHash<QString, int> fieldIndex_;   // lower-case name -> result column
    mutable QVector<int> shownIndex_;          // shown column -> result column
    mutable QVector<int> keyIndex_;            // sort key -> result column
    mutable int pagesFetched_ = 0;
    mutable QString lastError_;
    mutable QString lastPageSql_;
    static constexpr int MaxPagesHeld = 50;
};
