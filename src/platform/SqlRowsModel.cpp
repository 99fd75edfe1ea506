/*
 * Holds the whole result of one query in memory and serves it to Qt views. load() keeps the
 * connection, statement and values, and reload() runs them again and swaps the result in. Titles,
 * formatters, check columns and alignments are kept by column position and survive load() and
 * clear(), so after a different statement they apply to whatever column stands there. data() tries
 * check columns first, then formatters, then the type of the value.
 */
#include "platform/SqlRowsModel.h"
#include "platform/Db.h"
#include <QDate>
#include <QDateTime>
#include <QSqlRecord>

SqlRowsModel::SqlRowsModel(QObject *parent) : QAbstractTableModel(parent) {}

void SqlRowsModel::load(QSqlDatabase db, const QString &sql, const QVariantList &params) {
    // Stored before the run, so reload() repeats this statement even if it fails now.
    db_ = db;
    sql_ = sql;
    params_ = params;
    reload();
}

void SqlRowsModel::reload() {
    if (sql_.isEmpty()) return;
    // The query runs and is read to its end before the reset begins. If Db::exec throws, the old
    // rows stay and views are not left inside an open reset.
    QSqlQuery q = Db::exec(db_, sql_, params_);
    QStringList names;
    QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) names << rec.fieldName(i);
    std::vector<QVariantList> rows;
    while (q.next()) {
        QVariantList r;
        r.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i) r << q.value(i);
        rows.push_back(std::move(r));
    }
    beginResetModel();
    names_ = names;
    rows_ = std::move(rows);
    endResetModel();
}

// Column names and statement stay: the header remains and reload() can fill the rows again.
void SqlRowsModel::clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void SqlRowsModel::setTitles(const QStringList &titles) {
    titles_ = titles;
    // Before the first load there are no columns, and the range would end at -1.
    if (!names_.isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, int(names_.size()) - 1);
}

// Sends no signal, and neither do setFormatter and setAlignment, so call them before load(), whose
// reset makes views read everything again.
void SqlRowsModel::setCheckColumn(int column, std::function<bool(const QVariant &)> isYes) {
    checks_.insert(column, std::move(isYes));
}

void SqlRowsModel::setFormatter(int column, std::function<QString(const QVariant &)> f) {
    formatters_.insert(column, std::move(f));
}

void SqlRowsModel::setAlignment(int column, Qt::Alignment a) { align_.insert(column, a); }

QVariant SqlRowsModel::value(int row, int column) const {
    // The -1 that column() gives for an unknown name ends here too, as an invalid value.
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= rows_[size_t(row)].size()) return {};
    return rows_[size_t(row)].at(column);
}

QVariant SqlRowsModel::value(int row, const QString &columnName) const { return value(row, column(columnName)); }

// When a join returns the same name twice, the first column wins.
int SqlRowsModel::column(const QString &name) const {
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// NULL reads as an empty string, so an empty text finds the first row where the column is NULL or
// blank.
int SqlRowsModel::findRow(int column, const QString &text) const {
    for (int r = 0; r < int(rows_.size()); ++r)
        if (value(r, column).toString().compare(text, Qt::CaseInsensitive) == 0) return r;
    return -1;
}

// Rows have no children, so a valid parent gets 0, as Qt expects of a table.
int SqlRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int SqlRowsModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(names_.size());
}

QVariant SqlRowsModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid()) return {};
    const QVariant v = value(index.row(), index.column());
    // A yes/no value is a check box, never the words "true"/"false".
    auto check = checks_.constFind(index.column());
    // These returns come before the formatter and alignment lookups, so a check column ignores
    // both settings.
    if (check != checks_.constEnd()) {
        if (role == Qt::CheckStateRole) return (*check)(v) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole) return QString();
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
    }
    // A value of type Bool gets a check box without setCheckColumn; setting a formatter for the
    // column brings text back.
    const bool yaTidak = v.metaType().id() == QMetaType::Bool && !formatters_.contains(index.column());
    if (yaTidak && role == Qt::CheckStateRole) return v.toBool() ? Qt::Checked : Qt::Unchecked;
    if (yaTidak && role == Qt::DisplayRole) return QString();
    if (role == Qt::DisplayRole) {
        auto f = formatters_.constFind(index.column());
        if (f != formatters_.constEnd()) return (*f)(v);
        if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        // The time of day is dropped: 5 March 2024 14:30 shows as "05/03/2024".
        if (v.metaType().id() == QMetaType::QDateTime)
            return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        return v.toString();
    }
    if (role == Qt::TextAlignmentRole) {
        auto a = align_.constFind(index.column());
        if (a != align_.constEnd()) return QVariant::fromValue(*a);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

QVariant SqlRowsModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal) return QAbstractTableModel::headerData(section, o, role);
    if (role == Qt::DisplayRole) {
        // A null title falls back to the column's name, while an empty one that is not null gives
        // a blank heading.
        if (section < titles_.size() && !titles_[section].isNull()) return titles_[section];
        return names_.value(section);
    }
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
    return {};
}
