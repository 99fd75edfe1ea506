/*
 * Gives a report named, random access to rows held in memory or in an item model. Lookups by name
 * go through a lower-case cache, built on the first lookup and dropped when a memory table gains a
 * column. The memory table holds its own values, while the model adapter fixes names and types at
 * construction and then reads rows and values live, so the model must outlive it.
 */
#include "platform/report/RowSource.h"
#include <QAbstractProxyModel>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace rpt {

int RowSource::columnIndex(const QString &name) const {
    if (names_.isEmpty()) {
        // Runs from right to left so that, of two columns with the same name, the leftmost
        // overwrites the other and wins.
        for (int c = columnCount() - 1; c >= 0; --c) names_.insert(columnName(c).toLower(), c);
        // A placeholder keeps the cache non-empty for a source without columns, so it is not
        // rebuilt on each lookup.
        if (names_.isEmpty()) names_.insert(QString(), -1);
    }
    return names_.value(name.toLower(), -1);
}

QVariant RowSource::value(int row, const QString &column) const {
    int c = columnIndex(column);
    if (c < 0 || row < 0 || row >= rowCount()) return {};
    return value(row, c);
}

QStringList RowSource::columnNames() const {
    QStringList out;
    for (int c = 0; c < columnCount(); ++c) out << columnName(c);
    return out;
}

MemoryRowSource::MemoryRowSource(const QStringList &columns) : columns_(columns) {
    for (int i = 0; i < columns.size(); ++i) types_ << QMetaType();
}

std::shared_ptr<MemoryRowSource> MemoryRowSource::fromQuery(QSqlQuery &q) {
    auto src = std::make_shared<MemoryRowSource>();
    QSqlRecord rec = q.record();
    for (int c = 0; c < rec.count(); ++c) src->addColumn(rec.fieldName(c), rec.field(c).metaType());
    if (q.isSelect()) {
        // A query the caller has already stepped is rewound, so the rows before its position are
        // read too.
        if (q.at() != QSql::BeforeFirstRow) q.seek(QSql::BeforeFirstRow);
        while (q.next()) {
            QVariantList row;
            row.reserve(rec.count());
            for (int c = 0; c < rec.count(); ++c) row << q.value(c);
            src->rows_ << row;
        }
    }
    return src;
}

int MemoryRowSource::addColumn(const QString &name, QMetaType type) {
    columns_ << name;
    types_ << type;
    // Stored rows keep at least as many cells as there are columns; setValue relies on that when
    // it indexes a cell.
    for (QVariantList &r : rows_) r << QVariant();
    invalidateNames();
    return int(columns_.size()) - 1;
}

int MemoryRowSource::addRow(const QVariantList &values) {
    QVariantList r = values;
    while (r.size() < columns_.size()) r << QVariant();
    rows_ << r;
    return int(rows_.size()) - 1;
}

void MemoryRowSource::setValue(int row, int column, const QVariant &v) {
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_.size()) return;
    rows_[row][column] = v;
}

void MemoryRowSource::setValue(int row, const QString &column, const QVariant &v) {
    int c = columnIndex(column);
    if (c < 0) c = addColumn(column);
    setValue(row, c, v);
}

QVariant MemoryRowSource::value(int row, int column) const {
    if (row < 0 || row >= rows_.size()) return {};
    return rows_[row].value(column);
}

ModelRowSource::ModelRowSource(const QAbstractItemModel *model, const QStringList &columnNames, int role)
    : model_(model), role_(role) {
    if (!model_) return;
    // Models such as QSqlQueryModel load rows in batches and count only those loaded, so the rest
    // is fetched first.
    auto *m = const_cast<QAbstractItemModel *>(model_);
    while (m->canFetchMore(QModelIndex())) m->fetchMore(QModelIndex());
    // The SQL model under the proxies, with the column map down to it.
    const QAbstractItemModel *base = model_;
    QList<const QAbstractProxyModel *> chain;
    while (auto *p = qobject_cast<const QAbstractProxyModel *>(base)) {
        chain << p;
        base = p->sourceModel();
        if (!base) break;
    }
    auto *sql = qobject_cast<const QSqlQueryModel *>(base);
    const int n = model_->columnCount();
    for (int c = 0; c < n; ++c) {
        int bc = c;
        // Walks the proxies from the outermost inwards to the field behind a column: where a proxy
        // hides field 0, column 0 maps to field 1. mapToSource needs a real index, so with no rows
        // the column number stands.
        if (sql && !chain.isEmpty() && model_->rowCount() > 0) {
            QModelIndex idx = model_->index(0, c);
            for (auto *p : chain) idx = p->mapToSource(idx);
            if (idx.isValid()) bc = idx.column();
        }
        QString name = columnNames.value(c);
        if (name.isEmpty() && sql) name = sql->record().fieldName(bc);
        if (name.isEmpty()) name = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        names_ << name;
        types_ << (sql ? sql->record().field(bc).metaType() : QMetaType());
    }
}

int ModelRowSource::rowCount() const { return model_ ? model_->rowCount() : 0; }
int ModelRowSource::columnCount() const { return int(names_.size()); }

QVariant ModelRowSource::value(int row, int column) const {
    if (!model_) return {};
    return model_->data(model_->index(row, column), role_);
}

}  // namespace rpt
