/*
 * Shows a voucher list above the lines of one voucher and reports which voucher the user picks.
 * setVouchers fills a source model, the proxy sorts and filters it, and the upper grid shows the
 * proxy. Row numbers in the signal and the public methods are source rows, so they stay valid
 * while the grid is sorted or filtered. The panel does not fetch lines: a receiver of
 * voucherChosen has to pass them to showLines.
 */
#include "statements/JurnalDaftarPanel.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include "app/Umum.h"
#include "platform/Modal.h"

namespace {
QStandardItem *item(const QString &text, bool right = false) {
    auto *i = new QStandardItem(text);
    i->setEditable(false);
    if (right) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

}  // namespace

JurnalDaftarPanel::JurnalDaftarPanel(const QStringList &titles, bool checkColumn, Detil detil, QWidget *parent)
    : QWidget(parent), check_(checkColumn), titles_(titles) {
    master_ = new QStandardItemModel(this);
    QStringList heads = titles;
    if (check_) heads.prepend(QStringLiteral("VALIDASI"));
    master_->setHorizontalHeaderLabels(heads);
    proxy_ = new ListFilterProxy(this);
    proxy_->setSourceModel(master_);
    // This role holds the cell text, so sorting is textual and "10" comes before "9".
    proxy_->setSortRole(Qt::UserRole + 1);
    gridMaster = JurnalBarisGrid::tabel(this);
    gridMaster->setObjectName(QStringLiteral("gridMaster"));
    gridMaster->setModel(proxy_);
    // Column -1 means unsorted, so the vouchers first appear in the order they were given.
    gridMaster->sortByColumn(-1, Qt::AscendingOrder);

    baris_ = new JurnalBarisGrid(detil, this);
    GDetil = baris_->GDetil;
    lblJumlahDebet = baris_->lblJumlahDebet;
    lblJumlahKredit = baris_->lblJumlahKredit;

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(gridMaster, 3);
    l->addWidget(baris_, 2);

    connect(gridMaster, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid()) emit voucherChosen(proxy_->mapToSource(i).row());
    });
    gridMaster->installEventFilter(this);
}

bool JurnalDaftarPanel::eventFilter(QObject *o, QEvent *e) {
    if (o == gridMaster && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space) {
        int r = currentRow();
        if (r >= 0) {
            // The tick flips before the signal goes out, so a receiver that calls isTicked sees
            // the new state.
            if (check_) setTicked(r, !isTicked(r));
            emit voucherChosen(r);
        }
        // The key is consumed even without a current row, which keeps the table's own handling of
        // the space bar out.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void JurnalDaftarPanel::setVouchers(const QList<QStringList> &rows, const QList<bool> &ticks) {
    // Removing the rows keeps the column titles, which clear() would drop.
    master_->removeRows(0, master_->rowCount());
    for (int r = 0; r < rows.size(); ++r) {
        QList<QStandardItem *> items;
        if (check_) {
            auto *c = new QStandardItem;
            c->setCheckable(true);
            c->setEditable(false);
            // A tick list shorter than the rows leaves the remaining vouchers unticked.
            c->setCheckState(r < ticks.size() && ticks[r] ? Qt::Checked : Qt::Unchecked);
            items << c;
        }
        for (const QString &t : rows[r]) {
            auto *i = item(t);
            i->setData(t, Qt::UserRole + 1);
            items << i;
        }
        master_->appendRow(items);
    }
    // Selects the first voucher shown, past the tick box. This emits no voucherChosen, so the
    // lines below stay as they were.
    if (proxy_->rowCount() > 0) gridMaster->setCurrentIndex(proxy_->index(0, check_ ? 1 : 0));
    gridMaster->resizeColumnsToContents();
}

QList<int> JurnalDaftarPanel::shownRows() const {
    QList<int> out;
    for (int r = 0; r < proxy_->rowCount(); ++r) out << proxy_->mapToSource(proxy_->index(r, 0)).row();
    return out;
}

int JurnalDaftarPanel::currentRow() const {
    QModelIndex i = gridMaster->currentIndex();
    return i.isValid() ? proxy_->mapToSource(i).row() : -1;
}

QList<JurnalVoucher> JurnalDaftarPanel::shownVouchers(const QList<JurnalVoucher> &all) const {
    QList<JurnalVoucher> l;
    for (int r : shownRows()) {
        // The list passed in must match the one given to setVouchers in order and length, because
        // source rows index it directly.
        JurnalVoucher v = all[r];
        v.ticked = isTicked(r);
        l << v;
    }
    return l;
}

bool JurnalDaftarPanel::isTicked(int row) const {
    return check_ && row >= 0 && row < master_->rowCount() && master_->item(row, 0)->checkState() == Qt::Checked;
}

void JurnalDaftarPanel::setTicked(int row, bool on) {
    if (check_ && row >= 0 && row < master_->rowCount())
        master_->item(row, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void JurnalDaftarPanel::setAllTicked(bool on) {
    // Vouchers hidden by the filter keep their ticks.
    for (int r : shownRows()) setTicked(r, on);
}

QString JurnalDaftarPanel::text(int row, int column) const {
    // With a tick box, title column 2 is model column 3. A cell that does not exist gives an empty
    // text.
    QStandardItem *i = master_->item(row, column + (check_ ? 1 : 0));
    return i ? i->text() : QString();
}

bool JurnalDaftarPanel::btnFilterClick() {
    QList<FilterDialog::Field> fields;
    for (const QString &t : titles_) fields.append({t, t});
    FilterDialog dlg(fields, filter_, this);
    if (Modal::runModal(&dlg) != QDialog::Accepted) return false;
    setFilter(dlg.kriteria());
    return true;
}

void JurnalDaftarPanel::setFilter(const FilterKriteria &kriteria) {
    // Stored first because the row test below reads the member, not a copy.
    filter_ = kriteria;
    if (filter_.isEmpty()) {
        proxy_->setRowFilter({});
        return;
    }
    proxy_->setRowFilter([this](int row) {
        return filter_.accepts([&](const QString &field) { return text(row, int(titles_.indexOf(field))); });
    });
}


