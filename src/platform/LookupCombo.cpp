/*
 * Lets a code be typed into a line edit or picked from a table over the same SqlRowsModel.
 * setLookup() has to supply the model first; until then openLookup() and currentRow() return -1.
 * openLookup() runs a LookupDialog modally, starting at the row that matches the text, and on
 * acceptance writes that row's key into the edit and emits closeUp(). The dialog's proxy changes
 * titles only and keeps the row order, so a row number means the same in the grid and in the
 * model.
 */
#include "platform/LookupCombo.h"
#include "platform/Modal.h"
#include "platform/SqlRowsModel.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The dialog's own column titles over the lookup table's rows.
class TitleProxy : public QIdentityProxyModel {
public:
    TitleProxy(const QList<int> &columns, const QStringList &titles, QObject *parent)
        : QIdentityProxyModel(parent) {
        // Stops at the shorter list, so a column without a title keeps the model's own heading.
        for (int i = 0; i < columns.size() && i < titles.size(); ++i) titles_.insert(columns[i], titles[i]);
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && titles_.contains(section)) return titles_.value(section);
        return QIdentityProxyModel::headerData(section, o, role);
    }
private:
    QHash<int, QString> titles_;
};
}  // namespace

LookupDialog::LookupDialog(SqlRowsModel *model, const QList<int> &columns, const QStringList &titles, QWidget *parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Lookup"));
    setObjectName(QStringLiteral("LookupDialog"));
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    auto *proxy = new TitleProxy(columns, titles, this);
    proxy->setSourceModel(model);
    grid_->setModel(proxy);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setAlternatingRowColors(true);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // Other columns are hidden, not removed, so the key column need not be among those shown.
    for (int c = 0; c < model->columnCount(); ++c) grid_->setColumnHidden(c, !columns.contains(c));
    // Titles of the dialog, over the model's own.
    auto *hdr = grid_->horizontalHeader();
    for (int i = 0; i < columns.size(); ++i) {
        // moveSection() takes visual positions, and each move shifts the others, so the position
        // is looked up afresh. With columns {2, 0} of three, the first move gives the order 2, 0,
        // 1, and column 0 is then already in place.
        hdr->moveSection(hdr->visualIndex(columns[i]), i);
        grid_->setColumnWidth(columns[i], i + 1 < columns.size() ? 110 : 240);
    }
    columns_ = columns;
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    auto *bl = new QHBoxLayout;
    bl->addStretch(1);
    bl->addWidget(ok_);
    bl->addWidget(cancel_);
    auto *l = new QVBoxLayout(this);
    l->addWidget(grid_, 1);
    l->addLayout(bl);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QTableView::doubleClicked, this, &QDialog::accept);
    resize(460, 360);
}

int LookupDialog::currentRow() const {
    QModelIndex i = grid_->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void LookupDialog::setCurrentRow(int row) {
    // In an empty table no row becomes current, and openLookup() then returns -1 even after OK.
    if (row < 0 || row >= grid_->model()->rowCount()) return;
    // Column 0 may be hidden, so the current cell goes in the first listed column.
    int col = columns_.isEmpty() ? 0 : columns_.first();
    grid_->setCurrentIndex(grid_->model()->index(row, col));
    grid_->selectRow(row);
}

LookupCombo::LookupCombo(QWidget *parent) : QWidget(parent) {
    edit_ = new QLineEdit(this);
    button_ = new QToolButton(this);
    button_->setText(QStringLiteral("…"));
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setToolTip(QStringLiteral("Lookup (F1)"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    l->addWidget(edit_, 1);
    l->addWidget(button_);
    // Focus given to the combo lands in the edit. EntryKeys::isPartOfField() also recognises the
    // edit as part of the combo by this proxy.
    setFocusProxy(edit_);
    setFocusPolicy(Qt::StrongFocus);
    connect(button_, &QToolButton::clicked, this, [this] { openLookup(); });
    connect(edit_, &QLineEdit::returnPressed, this, &LookupCombo::returnPressed);
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (upper_ && t != t.toUpper()) {
            int pos = edit_->cursorPosition();
            edit_->setText(t.toUpper());
            edit_->setCursorPosition(pos);
        }
        // Sends the edit's text rather than t, which may still hold small letters.
        emit textEdited(edit_->text());
    });
}

QString LookupCombo::text() const { return edit_->text(); }

void LookupCombo::setText(const QString &text) { edit_->setText(upper_ ? text.toUpper() : text); }

void LookupCombo::setMaxLength(int n) { edit_->setMaxLength(n); }

// Applies to later typing and setText() calls; text already in the edit stays as it is.
void LookupCombo::setUpperCase(bool on) { upper_ = on; }

void LookupCombo::setLookup(SqlRowsModel *model, int keyColumn, const QList<int> &columns, const QStringList &titles) {
    model_ = model;
    keyColumn_ = keyColumn;
    columns_ = columns;
    titles_ = titles;
}

int LookupCombo::currentRow() const { return model_ ? model_->findRow(keyColumn_, edit_->text()) : -1; }

int LookupCombo::openLookup() {
    if (!model_) return -1;
    QList<int> cols = columns_;
    // An empty column list means that all the model's columns are shown.
    if (cols.isEmpty())
        for (int c = 0; c < model_->columnCount(); ++c) cols << c;
    LookupDialog dlg(model_, cols, titles_, window());
    // Text that matches no row opens the dialog at the first row.
    dlg.setCurrentRow(currentRow() >= 0 ? currentRow() : 0);
    int r = Modal::runModal(&dlg);
    int row = dlg.currentRow();
    edit_->setFocus();
    if (r != QDialog::Accepted || row < 0) return -1;
    // Goes straight to the edit, so the key appears as the model holds it, even with capitals on.
    // QLineEdit emits no textEdited for this, so a listener learns of the pick from closeUp().
    edit_->setText(model_->value(row, keyColumn_).toString());
    emit closeUp(row);
    return row;
}
