/*
 * Serves the rows of one SELECT to a view from a cache of pages. setQuery stores the statement and
 * reads the first page; later reads go through row, which calls fetchPage when the page is not
 * held. fetchPage chooses the cheapest way in, keyCondition and orderBy write the SQL for it, and
 * readRows runs it. The cache, the plan and the index tables are mutable because const reads fill
 * them. Until totalKnown_ is set, total_ counts only the rows read so far, and fetchMore makes it
 * grow.
 */
#include "platform/PagedQueryModel.h"
#include "platform/Db.h"
#include <QSqlRecord>
#include <algorithm>

PagedQueryModel::PagedQueryModel(QObject *parent) : QAbstractTableModel(parent) {}

void PagedQueryModel::setColumns(const QList<Column> &columns) {
    beginResetModel();
    columns_ = columns;
    // Rebuilt here only when a result has been read already; otherwise rememberFields fills it at
    // the first read. A field the result lacks gets -1, and data then returns nothing for it.
    shownIndex_.clear();
    if (!fieldIndex_.isEmpty())
        for (const Column &c : columns_) shownIndex_ << fieldIndex_.value(c.field.toLower(), -1);
    endResetModel();
}

int PagedQueryModel::columnOf(const QString &field) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].field.compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void PagedQueryModel::setQuery(QSqlDatabase db, const QString &sql, const QList<SortKey> &order,
                               const QVariantList &params, const QString &countSql) {
    // Count first: a statement in error leaves the model as it was.
    const bool counted = !countSql.isEmpty();
    const int n = counted ? Db::scalar(db, countSql, params).toInt() : 0;
    beginResetModel();
    db_ = db;
    sql_ = sql;
    order_ = order;
    params_ = params;
    // Without a count this is a stand-by value above zero that lets fetchPage(0) run; the rows
    // actually read replace it below.
    total_ = counted ? n : pageSize_;
    totalKnown_ = counted;
    atEnd_ = false;
    // The plan belongs to one statement, so each new one starts over: Unknown lets the first read
    // try the walk.
    plan_ = walkFirst_ ? Plan::Unknown : Plan::Sort;
    pages_.clear();
    fieldIndex_.clear();
    shownIndex_.clear();
    keyIndex_.clear();
    pagesFetched_ = 0;
    lastError_.clear();
    try {
        if (total_ > 0) fetchPage(0);
        if (!counted) {
            total_ = int(pages_.value(0).size());
            // A short first page is every row there is.
            if (total_ < pageSize_) atEnd_ = totalKnown_ = true;
        }
    } catch (...) {
        total_ = 0;
        totalKnown_ = false;
        pages_.clear();
        // The reset is closed before the exception leaves, or attached views would stay in the
        // middle of it.
        endResetModel();
        throw;
    }
    endResetModel();
}

void PagedQueryModel::clear() {
    beginResetModel();
    sql_.clear();
    params_.clear();
    order_.clear();
    total_ = 0;
    totalKnown_ = false;
    atEnd_ = false;
    pages_.clear();
    pagesFetched_ = 0;
    endResetModel();
}

void PagedQueryModel::setTotal(int n) {
    if (sql_.isEmpty() || n < 0 || (totalKnown_ && n == total_)) {
        totalKnown_ = totalKnown_ || !sql_.isEmpty();
        return;
    }
    // With 200 rows read and n = 1234, rows 200 to 1233 are announced now, and their pages are
    // read only when the view asks for them.
    if (n > total_) {
        beginInsertRows({}, total_, n - 1);
        total_ = n;
        totalKnown_ = true;
        endInsertRows();
    } else if (n < total_) {
        beginRemoveRows({}, n, total_ - 1);
        total_ = n;
        totalKnown_ = true;
        // Drops the pages that start at or behind the new end: with 200 rows a page and n = 400,
        // page 2 goes and page 1 stays.
        for (auto it = pages_.begin(); it != pages_.end();)
            it = qint64(it.key()) * pageSize_ >= n ? pages_.erase(it) : std::next(it);
        endRemoveRows();
    } else {
        totalKnown_ = true;
    }
    atEnd_ = true;
}

// The plan and the number of rows stay. The signal covers every row, so the view asks again for
// those it shows, and row reads their pages anew.
void PagedQueryModel::refetch() {
    pages_.clear();
    if (total_ > 0) emit dataChanged(index(0, 0), index(total_ - 1, qMax(0, int(columns_.size()) - 1)));
}

void PagedQueryModel::refetchRow(int r) {
    if (r < 0 || r >= total_) return;
    const int page = r / pageSize_;
    pages_.remove(page);
    // The whole page is announced, since all its rows are read again: row 450 with 200 rows a page
    // means rows 400 to 599, or up to the last row if that comes sooner.
    const int first = page * pageSize_;
    const int last = qMin(total_, first + pageSize_) - 1;
    emit dataChanged(index(first, 0), index(last, qMax(0, int(columns_.size()) - 1)));
}

Qt::ItemFlags PagedQueryModel::flags(const QModelIndex &index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < columns_.size() && columns_[index.column()].check) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool PagedQueryModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() >= columns_.size() ||
        !columns_[index.column()].check || !checkHandler_)
        return false;
    // The handler has no result to report, so the page is read again after it and the box shows
    // what the server now holds.
    checkHandler_(index.row(), value.toInt() == Qt::Checked);
    refetchRow(index.row());
    return true;
}

bool PagedQueryModel::canFetchMore(const QModelIndex &parent) const {
    return !parent.isValid() && !sql_.isEmpty() && !totalKnown_ && !atEnd_;
}

void PagedQueryModel::fetchMore(const QModelIndex &parent) {
    if (!canFetchMore(parent)) return;
    // Rows are added here page by page, and a short page sets atEnd_, so total_ is a whole number
    // of pages: 400 rows read in pages of 200 make page 2 the next.
    const int page = total_ / pageSize_;
    try {
        fetchPage(page);
    } catch (const DbError &e) {
        // The view calls this from its own event handling, so the error is kept rather than
        // thrown, and atEnd_ stops the view from asking for the page over and over.
        lastError_ = e.message();
        atEnd_ = true;
        return;
    }
    const int got = int(pages_.value(page).size());
    if (got < pageSize_) atEnd_ = true;
    if (got == 0) return;
    // The page is already in pages_ at this point, so a view that reads the new rows on the signal
    // finds them without another query.
    beginInsertRows({}, total_, total_ + got - 1);
    total_ += got;
    endInsertRows();
}

int PagedQueryModel::rowsHeld() const {
    int n = 0;
    for (const auto &p : pages_) n += int(p.size());
    return n;
}

void PagedQueryModel::rememberFields(const QSqlRecord &rec) const {
    // setQuery empties the table, so the names are mapped once per statement. If two result
    // columns share a name, the later one wins. A sort key missing from the result gets -1, which
    // makes fetchPage do without key conditions.
    if (!fieldIndex_.isEmpty()) return;
    for (int i = 0; i < rec.count(); ++i) fieldIndex_.insert(rec.fieldName(i).toLower(), i);
    shownIndex_.clear();
    for (const Column &c : columns_) shownIndex_ << fieldIndex_.value(c.field.toLower(), -1);
    keyIndex_.clear();
    for (const SortKey &k : order_) keyIndex_ << fieldIndex_.value(k.field.toLower(), -1);
}

namespace {
// "Sort aborted" (ER_FILSORT_ABORT), here: by LIMIT ROWS EXAMINED.
constexpr int kSortAborted = 1028;

// The q is the alias that readRows gives the statement.
QString ref(const QString &field) { return QStringLiteral("q.`") + field + QLatin1Char('`'); }

// A key value as it was read, bound back for a comparison. The zero date
// comes back from the driver as a date that is not valid.
QVariant keyValue(const QVariant &v) {
    if (v.typeId() == QMetaType::QDate && !v.toDate().isValid()) return Db::date(QDate());
    if (v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid()) return Db::dateTime(QDateTime());
    return v;
}
}  // namespace

// Needs every entry of keyIndex_ to be a valid column, which fetchPage checks first. For ascending
// keys a and b and an anchor holding 5 and 7, "after" gives (a > ? OR (a = ? AND b > ?)) with the
// values 5, 5, 7.
QString PagedQueryModel::keyCondition(const Row &anchor, bool after, QVariantList *params) const {
    // Key by key: further on in this key, or equal in it and further on in
    // the next. NULL sorts before every value (first ascending, last
    // descending), as the server orders it.
    QStringList parts;
    QVariantList values;
    std::function<QString(int)> from = [&](int i) -> QString {
        const QString f = ref(order_[i].field);
        const QVariant &v = anchor.at(keyIndex_[i]);
        // After an ascending key or before a descending one means greater values; the other two
        // cases mean smaller ones.
        const bool up = after != order_[i].desc;   // "further on" is "greater"
        QString gt;
        if (v.isNull()) {
            gt = up ? f + QStringLiteral(" IS NOT NULL") : QStringLiteral("FALSE");
        } else {
            // The smaller side names NULL explicitly, because a comparison with NULL is not true
            // in SQL and those rows would be lost.
            gt = up ? f + QStringLiteral(" > ?") : QLatin1Char('(') + f + QStringLiteral(" < ? OR ") + f + QStringLiteral(" IS NULL)");
            values << keyValue(v);
        }
        if (i + 1 == order_.size()) return gt;
        QString eq;
        if (v.isNull()) {
            eq = f + QStringLiteral(" IS NULL");
        } else {
            eq = f + QStringLiteral(" = ?");
            // Added before from goes on to the next key, so that the values stand in the order of
            // their question marks.
            values << keyValue(v);
        }
        QString rest = from(i + 1);
        return QLatin1Char('(') + gt + QStringLiteral(" OR (") + eq + QStringLiteral(" AND ") + rest + QStringLiteral("))");
    };
    QString c = from(0);
    *params << values;
    return c;
}

// Reversing flips the direction of every key, which turns a unique order round exactly; readRows
// then puts the rows back in list order.
QString PagedQueryModel::orderBy(bool reverse) const {
    QStringList by;
    for (const SortKey &k : order_) {
        // Sorting the matches: an expression over the column, so the server
        // cannot walk the column's index instead.
        QString e = plan_ == Plan::Sort ? QStringLiteral("IFNULL(") + ref(k.field) + QStringLiteral(", NULL)") : ref(k.field);
        by << e + (k.desc != reverse ? QStringLiteral(" DESC") : QString());
    }
    return by.join(QStringLiteral(", "));
}

QVector<PagedQueryModel::Row> PagedQueryModel::readRows(const QString &where, const QVariantList &whereParams,
                                                        bool reverse, qint64 skip, qint64 take, bool bounded,
                                                        bool *cut) const {
    // Wrapped as a derived table, so that conditions and order can use the result column names
    // whatever the inner statement looks like.
    QString sql = QStringLiteral("SELECT * FROM (") + sql_ + QStringLiteral(") q");
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    if (!order_.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy(reverse);
    sql += QStringLiteral(" LIMIT %1").arg(take);
    if (skip > 0) sql += QStringLiteral(" OFFSET %1").arg(skip);
    // Skipped rows count too, as the server examines them as well. A page of 200 without a skip
    // gives 100 * 200 = 20000, which is also the default minimum; a page of 500 gives 50000.
    if (bounded) sql += QStringLiteral(" ROWS EXAMINED %1").arg(qMax<qint64>(minWalkRows_, WalkRowsPerMatch * (skip + take)));
    lastPageSql_ = sql;
    // The inner statement stands before the WHERE, so its values are bound first.
    QSqlQuery q = Db::exec(db_, sql, params_ + whereParams);
    QSqlRecord rec = q.record();
    rememberFields(rec);
    QVector<Row> rows;
    rows.reserve(int(take));
    const int n = rec.count();
    while (q.next()) {
        Row r(n);
        for (int i = 0; i < n; ++i) r[i] = q.value(i);
        rows << r;
    }
    if (reverse) std::reverse(rows.begin(), rows.end());
    // The bound ends a statement with a warning; a short walk without one
    // reached the end of the rows.
    if (cut) *cut = bounded && rows.size() < take && Db::scalar(db_, QStringLiteral("SELECT @@warning_count")).toInt() > 0;
    return rows;
}

void PagedQueryModel::fetchPage(int page) const {
    while (pages_.size() >= MaxPagesHeld) {
        // Forget the page farthest from this one; the first page (where a
        // list opens) stays.
        int far = -1;
        for (auto it = pages_.cbegin(); it != pages_.cend(); ++it)
            if (it.key() != 0 && (far < 0 || qAbs(it.key() - page) > qAbs(far - page))) far = it.key();
        if (far < 0) break;
        pages_.remove(far);
    }
    const qint64 start = qint64(page) * pageSize_;
    // While the number of rows is unknown a full page is asked for, and it may come back short.
    const qint64 end = totalKnown_ ? qMin<qint64>(start + pageSize_, total_) : start + pageSize_;
    const qint64 take = end - start;
    if (take <= 0) {
        pages_.insert(page, {});
        return;
    }
    // The way in that skips the fewest rows: from the start, behind a page
    // held before this one, in front of a page held after it, or from the end.
    const bool keyed = !order_.isEmpty() && keyIndex_.size() == order_.size() &&
                       std::all_of(keyIndex_.cbegin(), keyIndex_.cend(), [](int i) { return i >= 0; });
    // Example with pages of 200: page 5 starts at row 1000, so from the start 1000 rows are
    // skipped. With page 3 held, reading on behind its last row skips 200. With page 6 held,
    // reading backwards from its first row skips none.
    qint64 skip = start;
    const Row *anchor = nullptr;
    bool reverse = false;
    if (keyed) {
        for (auto it = pages_.cbegin(); it != pages_.cend(); ++it) {
            const int p = it.key();
            if (it->isEmpty()) continue;
            // Only a full page ends right where the next one starts; behind a short one the number
            // of rows to skip would be wrong.
            if (p < page && it->size() == pageSize_ && qint64(page - p - 1) * pageSize_ < skip) {
                skip = qint64(page - p - 1) * pageSize_;
                anchor = &it->last();
                reverse = false;
            } else if (p > page && qint64(p) * pageSize_ - end < skip) {
                skip = qint64(p) * pageSize_ - end;
                anchor = &it->first();
                reverse = true;
            }
        }
    }
    // Of 1234 rows, page 6 is rows 1200 to 1233: read from the end in reverse it skips nothing.
    // This needs an order to reverse and a known end.
    if (totalKnown_ && !order_.isEmpty() && total_ - end < skip) {
        skip = total_ - end;
        anchor = nullptr;
        reverse = true;
    }
    QString where;
    QVariantList whereParams;
    if (anchor) {
        Row a = *anchor;   // pages_ may change below
        where = keyCondition(a, !reverse, &whereParams);
    }
    QVector<Row> rows;
    // The bounded trial runs only until a plan is chosen. A statement without an order has no
    // index walk to try and is read without a bound.
    if (plan_ == Plan::Unknown && !order_.isEmpty()) {
        bool cut = false;
        try {
            rows = readRows(where, whereParams, reverse, skip, take, true, &cut);
        } catch (const DbError &e) {
            // An order no index gives is sorted first, and the bound stops
            // that sort with an error once the table is larger than the
            // bound: the same answer as a walk the bound cut short.
            if (e.code() != kSortAborted) throw;
            cut = true;
        }
        if (cut) {
            // Set before the second read, because orderBy looks at plan_ to write the sorting
            // form.
            plan_ = Plan::Sort;
            rows = readRows(where, whereParams, reverse, skip, take, false);
        } else {
            plan_ = Plan::Walk;
        }
    } else {
        rows = readRows(where, whereParams, reverse, skip, take, false);
    }
    // Stored only after a read that succeeded, so a page that failed is tried again the next time
    // one of its rows is asked for.
    pages_.insert(page, rows);
    ++pagesFetched_;
}

// The pointer leads into pages_ and holds only until the next fetch, which may drop that page;
// callers use it at once.
const PagedQueryModel::Row *PagedQueryModel::row(int r) const {
    if (r < 0 || r >= total_) return nullptr;
    int page = r / pageSize_;
    auto it = pages_.constFind(page);
    if (it == pages_.constEnd()) {
        try {
            fetchPage(page);
        } catch (const DbError &e) {
            // Painting must not throw, so the error is kept for lastError and the row shows as
            // blank.
            lastError_ = e.message();
            return nullptr;
        }
        it = pages_.constFind(page);
    }
    int i = r - page * pageSize_;
    // The page can hold fewer rows than total_ promises, for example when rows were deleted after
    // the count.
    return i < it->size() ? &(*it)[i] : nullptr;
}

QVariant PagedQueryModel::value(int r, const QString &field) const {
    const Row *x = row(r);
    if (!x) return {};
    // Looked up after row, since the first page read is what fills fieldIndex_.
    int i = fieldIndex_.value(field.toLower(), -1);
    return i >= 0 && i < x->size() ? x->at(i) : QVariant();
}

// The keys of the map are lower case, as in fieldIndex_, and include columns that are not shown.
QVariantMap PagedQueryModel::rowValues(int r) const {
    QVariantMap m;
    const Row *x = row(r);
    if (!x) return m;
    for (auto it = fieldIndex_.cbegin(); it != fieldIndex_.cend(); ++it)
        if (it.value() < x->size()) m.insert(it.key(), x->at(it.value()));
    return m;
}

int PagedQueryModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : total_; }
int PagedQueryModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant PagedQueryModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.column() >= columns_.size()) return {};
    // Answered before any row is touched, so asking for the alignment never causes a query.
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columns_[index.column()].alignment);
    if (columns_[index.column()].check) {
        // A tick column has no text; UserRole still gives the value as read.
        if (role != Qt::CheckStateRole && role != Qt::UserRole) return {};
        const Row *x = row(index.row());
        int i = shownIndex_.value(index.column(), -1);
        if (!x || i < 0 || i >= x->size()) return {};
        if (role == Qt::UserRole) return x->at(i);
        return x->at(i).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::CheckStateRole) {
        // A yes/no value is a check box, never the words "true"/"false".
        const Row *x = row(index.row());
        const int i = shownIndex_.value(index.column(), -1);
        // A display function takes precedence: its column shows words instead of a box, even for a
        // yes/no value.
        if (!x || i < 0 || i >= x->size() || columns_[index.column()].display) return {};
        const QVariant &v = x->at(i);
        if (v.metaType().id() != QMetaType::Bool) return {};
        return v.toBool() ? Qt::Checked : Qt::Unchecked;
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::UserRole) return {};
    const Row *x = row(index.row());
    if (!x) return {};
    int i = shownIndex_.value(index.column(), -1);
    if (i < 0 || i >= x->size()) return {};
    const QVariant &v = x->at(i);
    // Given out before the null and display handling below, so callers get the value itself.
    if (role == Qt::UserRole) return v;
    const Column &c = columns_[index.column()];
    if (v.isNull()) return QString();
    if (!c.display && v.metaType().id() == QMetaType::Bool && role == Qt::DisplayRole) return QString();
    return c.display ? c.display(v) : v.toString();
}

QVariant PagedQueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return columns_[section].title;
    // Rows are numbered from 1 by position, without reading their page.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return section + 1;
    return QAbstractTableModel::headerData(section, orientation, role);
}
