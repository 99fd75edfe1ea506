#include "platform/PagedQueryModel.h"
#include "platform/Db.h"
#include <QSqlRecord>

PagedQueryModel::PagedQueryModel(QObject *parent) : QAbstractTableModel(parent) {}

void PagedQueryModel::setColumns(const QList<Column> &columns) {
    beginResetModel();
    columns_ = columns;
    shownIndex_.clear();
    endResetModel();
}

int PagedQueryModel::columnOf(const QString &field) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].field.compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void PagedQueryModel::setQuery(QSqlDatabase db, const QString &sql, const QString &countSql,
                               const QVariantList &params, const QString &scanSql) {
    // Count first: a statement in error leaves the model as it was.
    QVariant n = Db::scalar(db, countSql, params);
    beginResetModel();
    db_ = db;
    sql_ = sql;
    scanSql_ = scanSql;
    params_ = params;
    total_ = n.toInt();
    pages_.clear();
    fieldIndex_.clear();
    shownIndex_.clear();
    pagesFetched_ = 0;
    lastError_.clear();
    try {
        if (total_ > 0) fetchPage(0);
    } catch (...) {
        total_ = 0;
        pages_.clear();
        endResetModel();
        throw;
    }
    endResetModel();
}

void PagedQueryModel::clear() {
    beginResetModel();
    sql_.clear();
    params_.clear();
    total_ = 0;
    pages_.clear();
    pagesFetched_ = 0;
    endResetModel();
}

int PagedQueryModel::rowsHeld() const {
    int n = 0;
    for (const auto &p : pages_) n += p.size();
    return n;
}

void PagedQueryModel::fetchPage(int page) const {
    if (pages_.size() >= MaxPagesHeld) {
        // Keep the first page (where a list opens) and forget the rest.
        QVector<Row> first = pages_.value(0);
        pages_.clear();
        if (!first.isEmpty()) pages_.insert(0, first);
    }
    const qint64 offset = qint64(page) * pageSize_;
    const bool dense = (offset + pageSize_) * 20 <= total_;
    QString sql = (dense || scanSql_.isEmpty() ? sql_ : scanSql_) +
                  QStringLiteral(" LIMIT %1 OFFSET %2").arg(pageSize_).arg(offset);
    QSqlQuery q = Db::exec(db_, sql, params_);
    QSqlRecord rec = q.record();
    if (fieldIndex_.isEmpty()) {
        for (int i = 0; i < rec.count(); ++i) fieldIndex_.insert(rec.fieldName(i).toLower(), i);
        shownIndex_.clear();
        for (const Column &c : columns_) shownIndex_ << fieldIndex_.value(c.field.toLower(), -1);
    }
    QVector<Row> rows;
    rows.reserve(pageSize_);
    const int n = rec.count();
    while (q.next()) {
        Row r(n);
        for (int i = 0; i < n; ++i) r[i] = q.value(i);
        rows << r;
    }
    pages_.insert(page, rows);
    ++pagesFetched_;
}

const PagedQueryModel::Row *PagedQueryModel::row(int r) const {
    if (r < 0 || r >= total_) return nullptr;
    int page = r / pageSize_;
    auto it = pages_.constFind(page);
    if (it == pages_.constEnd()) {
        try {
            fetchPage(page);
        } catch (const DbError &e) {
            lastError_ = e.message();
            return nullptr;
        }
        it = pages_.constFind(page);
    }
    int i = r - page * pageSize_;
    return i < it->size() ? &(*it)[i] : nullptr;
}

QVariant PagedQueryModel::value(int r, const QString &field) const {
    const Row *x = row(r);
    if (!x) return {};
    int i = fieldIndex_.value(field.toLower(), -1);
    return i >= 0 && i < x->size() ? x->at(i) : QVariant();
}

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
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columns_[index.column()].alignment);
    if (role == Qt::CheckStateRole) {
        // A yes/no value is a check box, never the words "true"/"false".
        const Row *x = row(index.row());
        const int i = shownIndex_.value(index.column(), -1);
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
    if (role == Qt::UserRole) return v;
    const Column &c = columns_[index.column()];
    if (v.isNull()) return QString();
    if (!c.display && v.metaType().id() == QMetaType::Bool && role == Qt::DisplayRole) return QString();
    return c.display ? c.display(v) : v.toString();
}

QVariant PagedQueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return columns_[section].title;
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return section + 1;
    return QAbstractTableModel::headerData(section, orientation, role);
}
