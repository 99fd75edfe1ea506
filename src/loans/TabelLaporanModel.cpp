/*
 * Feeds a Qt table view from a report's row source and describes the same columns for an export.
 * Columns find their values by field name, and text() turns each value into what data() displays,
 * choosing the format by the value's type. The warnaBaris callback is shared: the model uses it
 * for a row's background, the delegate for the selected cell.
 */
#include "loans/TabelLaporanModel.h"
#include <QDate>
#include <QDateTime>
#include "platform/Currency.h"
#include "platform/report/Format.h"

TabelLaporanModel::TabelLaporanModel(QList<KolomGrid> columns, QObject *parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

// The reset makes attached views drop their indexes and read everything again. A null source is
// allowed and gives an empty grid.
void TabelLaporanModel::setRows(rpt::RowSourcePtr rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

QString TabelLaporanModel::text(int row, int column) const {
    if (!rows_) return {};
    // A column number outside the list yields a default KolomGrid with an empty field name instead
    // of an invalid access.
    const QVariant v = rows_->value(row, columns_.value(column).field);
    if (v.metaType() == QMetaType::fromType<Currency>()) return rpt::formatNumber(v.value<Currency>(), QStringLiteral("#,##0"));
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

int TabelLaporanModel::rowCount(const QModelIndex &parent) const {
    // A valid parent has no children, as the table is flat.
    return parent.isValid() || !rows_ ? 0 : rows_->rowCount();
}
int TabelLaporanModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant TabelLaporanModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return text(index.row(), index.column());
    if (role == Qt::BackgroundRole && warnaBaris) {
        const QColor c = warnaBaris(index.row());
        if (c.isValid()) return c;
    }
    if (role == Qt::TextAlignmentRole && rows_ &&
        rows_->value(index.row(), columns_.value(index.column()).field).metaType() == QMetaType::fromType<Currency>())
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TabelLaporanModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole) return columns_.value(section).title;
    return QAbstractTableModel::headerData(section, o, role);
}

QList<Export::Column> TabelLaporanModel::kolomEkspor() const {
    QList<Export::Column> l;
    for (const KolomGrid &c : columns_) {
        Export::Column e{c.field, c.field};
        // Without rows, or for a field the source lacks, the index is -1 and the column is still
        // exported, with its kind left to Auto.
        const int i = rows_ ? rows_->columnIndex(c.field) : -1;
        const Export::Kind k = i >= 0 ? Export::kindOf(*rows_, i) : Export::Kind::Auto;
        if (k == Export::Kind::Date || k == Export::Kind::DateTime) {
            e.kind = Export::Kind::Date;
            e.mask = QStringLiteral("dd/mm/yyyy");
        }
        l << e;
    }
    return l;
}

void WarnaBarisDelegate::initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const {
    QStyledItemDelegate::initStyleOption(o, i);
    // The cast succeeds only when the view shows this model directly; behind a proxy model the
    // selection would keep its normal colours.
    const auto *m = qobject_cast<const TabelLaporanModel *>(i.model());
    const QColor c = m && m->warnaBaris ? m->warnaBaris(i.row()) : QColor();
    if (!c.isValid()) return;
    // A factor of 115 divides the colour's brightness by 1.15, so 230 becomes 200 and the selected
    // cell stands out from its row.
    o->palette.setColor(QPalette::Highlight, c.darker(115));
    o->palette.setColor(QPalette::HighlightedText, teks_);
}
