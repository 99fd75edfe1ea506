#include "statements/JurnalDaftarPanel.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include "app/Umum.h"
#include "platform/Modal.h"

namespace {
QTableView *grid(QWidget *parent) {
    auto *v = new QTableView(parent);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setAlternatingRowColors(true);
    v->setSortingEnabled(true);
    v->verticalHeader()->setDefaultSectionSize(22);
    v->verticalHeader()->hide();
    v->horizontalHeader()->setStretchLastSection(true);
    v->horizontalHeader()->setSortIndicatorShown(true);
    return v;
}

QStandardItem *item(const QString &text, bool right = false) {
    auto *i = new QStandardItem(text);
    i->setEditable(false);
    if (right) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// Amount cells sort by value, not by text.
QStandardItem *amount(const Currency &c) {
    auto *i = item(FormatAngka(c), true);
    i->setData(QVariant::fromValue<qlonglong>(c.raw()), Qt::UserRole + 1);
    return i;
}
}  // namespace

JurnalDaftarPanel::JurnalDaftarPanel(const QStringList &titles, bool checkColumn, Detil detil, QWidget *parent)
    : QWidget(parent), check_(checkColumn), titles_(titles), detilKind_(detil) {
    master_ = new QStandardItemModel(this);
    QStringList heads = titles;
    if (check_) heads.prepend(QStringLiteral("VALIDASI"));
    master_->setHorizontalHeaderLabels(heads);
    proxy_ = new ListFilterProxy(this);
    proxy_->setSourceModel(master_);
    proxy_->setSortRole(Qt::UserRole + 1);
    gridMaster = grid(this);
    gridMaster->setObjectName(QStringLiteral("gridMaster"));
    gridMaster->setModel(proxy_);
    gridMaster->sortByColumn(-1, Qt::AscendingOrder);

    detil_ = new QStandardItemModel(this);
    if (detil == Detil::Validasi)
        detil_->setHorizontalHeaderLabels({QStringLiteral("TANGGAL"), QStringLiteral("KODE_PERK"),
                                           QStringLiteral("NAMA_PERK"), QStringLiteral("DEBET"),
                                           QStringLiteral("KREDIT")});
    else if (detil == Detil::Posting)
        detil_->setHorizontalHeaderLabels({QStringLiteral("KODE_PERK"), QStringLiteral("NAMA_PERK"),
                                           QStringLiteral("DEBET"), QStringLiteral("KREDIT"), QStringLiteral("PST")});
    else
        detil_->setHorizontalHeaderLabels({QStringLiteral("TANGGAL"), QStringLiteral("KODE_PERK"),
                                           QStringLiteral("NAMA_PERK"), QStringLiteral("DEBET"),
                                           QStringLiteral("KREDIT"), QStringLiteral("PST")});
    detilProxy_ = new QSortFilterProxyModel(this);
    detilProxy_->setSourceModel(detil_);
    detilProxy_->setSortRole(Qt::UserRole + 1);
    GDetil = grid(this);
    GDetil->setObjectName(QStringLiteral("GDetil"));
    GDetil->setModel(detilProxy_);
    GDetil->sortByColumn(-1, Qt::AscendingOrder);
    {
        // The account name takes the room; amounts keep a width for large sums.
        const int nama = detil == Detil::Posting ? 1 : 2;
        QHeaderView *h = GDetil->horizontalHeader();
        h->setStretchLastSection(false);
        h->setSectionResizeMode(nama, QHeaderView::Stretch);
        h->resizeSection(nama - 1, 100);
        h->resizeSection(nama + 1, 140);
        h->resizeSection(nama + 2, 140);
        if (detil != Detil::Posting) h->resizeSection(0, 100);
        else h->resizeSection(4, 50);
    }

    auto *foot = new QWidget(this);
    auto *fl = new QHBoxLayout(foot);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->addStretch(1);
    fl->addWidget(new QLabel(QStringLiteral("Jumlah Debet :"), foot));
    lblJumlahDebet = new QLabel(FormatAngka({}), foot);
    lblJumlahDebet->setObjectName(QStringLiteral("lblJumlahDebet"));
    lblJumlahDebet->setMinimumWidth(130);
    lblJumlahDebet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblJumlahDebet->setFrameShape(QFrame::StyledPanel);
    fl->addWidget(lblJumlahDebet);
    fl->addSpacing(12);
    fl->addWidget(new QLabel(QStringLiteral("Jumlah Kredit :"), foot));
    lblJumlahKredit = new QLabel(FormatAngka({}), foot);
    lblJumlahKredit->setObjectName(QStringLiteral("lblJumlahKredit"));
    lblJumlahKredit->setMinimumWidth(130);
    lblJumlahKredit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblJumlahKredit->setFrameShape(QFrame::StyledPanel);
    fl->addWidget(lblJumlahKredit);
    foot->setVisible(detil == Detil::Validasi);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(gridMaster, 3);
    l->addWidget(GDetil, 2);
    l->addWidget(foot);

    connect(gridMaster, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid()) emit voucherChosen(proxy_->mapToSource(i).row());
    });
    gridMaster->installEventFilter(this);
}

bool JurnalDaftarPanel::eventFilter(QObject *o, QEvent *e) {
    if (o == gridMaster && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space) {
        int r = currentRow();
        if (r >= 0) {
            if (check_) setTicked(r, !isTicked(r));
            emit voucherChosen(r);
        }
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void JurnalDaftarPanel::setVouchers(const QList<QStringList> &rows, const QList<bool> &ticks) {
    master_->removeRows(0, master_->rowCount());
    for (int r = 0; r < rows.size(); ++r) {
        QList<QStandardItem *> items;
        if (check_) {
            auto *c = new QStandardItem;
            c->setCheckable(true);
            c->setEditable(false);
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
    for (int r : shownRows()) setTicked(r, on);
}

QString JurnalDaftarPanel::text(int row, int column) const {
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
    filter_ = kriteria;
    if (filter_.isEmpty()) {
        proxy_->setRowFilter({});
        return;
    }
    proxy_->setRowFilter([this](int row) {
        return filter_.accepts([&](const QString &field) { return text(row, int(titles_.indexOf(field))); });
    });
}

void JurnalDaftarPanel::showLines(const JurnalBarisList &lines) {
    detil_->removeRows(0, detil_->rowCount());
    for (const JurnalBaris &b : lines.baris) {
        QList<QStandardItem *> items;
        if (detilKind_ != Detil::Posting) {
            auto *t = item(FormatTanggal(b.tanggal, QStringLiteral("dd/mm/yyyy")));
            t->setData(b.tanggal, Qt::UserRole + 1);
            items << t;
        }
        auto *k = item(b.kodePerk);
        k->setData(b.kodePerk, Qt::UserRole + 1);
        auto *n = item(b.namaPerk);
        n->setData(b.namaPerk, Qt::UserRole + 1);
        items << k << n << amount(b.debet) << amount(b.kredit);
        if (detilKind_ != Detil::Validasi) {
            auto *p = item(QString::number(b.pst));
            p->setData(b.pst, Qt::UserRole + 1);
            items << p;
        }
        detil_->appendRow(items);
    }
    debet_ = lines.jumlahDebet;
    kredit_ = lines.jumlahKredit;
    lblJumlahDebet->setText(FormatAngka(debet_));
    lblJumlahKredit->setText(FormatAngka(kredit_));
}

void JurnalDaftarPanel::clearLines() { showLines({}); }
