#include "ledger/JurnalGridPanel.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include "app/Umum.h"
#include "platform/JagaDb.h"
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

JurnalGridPanel::JurnalGridPanel(Detil detil, QWidget *parent) : QWidget(parent), detilKind_(detil) {
    master_ = new PagedQueryModel(this);
    master_->setObjectName(QStringLiteral("master"));
    master_->setCheckHandler([this](int row, bool on) { daftar_->centang(idOf(row), on); });
    gridMaster = grid(this);
    gridMaster->setObjectName(QStringLiteral("gridMaster"));
    gridMaster->setSortingEnabled(false);   // the order is the server's
    gridMaster->setModel(master_);
    connect(gridMaster->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) { sortBy(s); });

    detil_ = new QStandardItemModel(this);
    if (detil == Detil::Validasi)
        detil_->setHorizontalHeaderLabels({QStringLiteral("TANGGAL"), QStringLiteral("KODE_PERK"),
                                           QStringLiteral("NAMA_PERK"), QStringLiteral("DEBET"),
                                           QStringLiteral("KREDIT")});
    else
        detil_->setHorizontalHeaderLabels({QStringLiteral("KODE_PERK"), QStringLiteral("NAMA_PERK"),
                                           QStringLiteral("DEBET"), QStringLiteral("KREDIT"), QStringLiteral("PST")});
    detilProxy_ = new QSortFilterProxyModel(this);
    detilProxy_->setSourceModel(detil_);
    detilProxy_->setSortRole(Qt::UserRole + 1);
    GDetil = grid(this);
    GDetil->setObjectName(QStringLiteral("GDetil"));
    GDetil->setModel(detilProxy_);
    GDetil->sortByColumn(-1, Qt::AscendingOrder);
    {
        // The account name takes the room; amounts keep a width for large sums.
        const int nama = detil == Detil::Validasi ? 2 : 1;
        QHeaderView *h = GDetil->horizontalHeader();
        h->setStretchLastSection(false);
        h->setSectionResizeMode(nama, QHeaderView::Stretch);
        h->resizeSection(nama - 1, 100);
        h->resizeSection(nama + 1, 140);
        h->resizeSection(nama + 2, 140);
        if (detil == Detil::Validasi) h->resizeSection(0, 100);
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
        if (i.isValid()) emit voucherChosen(i.row());
    });
    gridMaster->installEventFilter(this);
}

bool JurnalGridPanel::eventFilter(QObject *o, QEvent *e) {
    // The space bar shows the voucher's lines; it ticks nothing.
    if (o == gridMaster && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space) {
        int r = currentRow();
        if (r >= 0) emit voucherChosen(r);
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void JurnalGridPanel::setDaftar(DaftarVoucher *daftar) {
    daftar_ = daftar;
    QList<PagedQueryModel::Column> cols;
    if (daftar_->adaCentang()) {
        PagedQueryModel::Column c;
        c.field = QStringLiteral("centang");
        c.title = QStringLiteral("VALIDASI");
        c.check = true;
        c.alignment = Qt::AlignCenter;
        cols << c;
    }
    for (const DaftarVoucher::Kolom &k : daftar_->kolom()) {
        PagedQueryModel::Column c;
        c.field = k.field;
        c.title = k.judul;
        if (k.tanggal)
            c.display = [](const QVariant &v) { return FormatTanggal(v.toDate(), QStringLiteral("dd/mm/yyyy")); };
        cols << c;
    }
    master_->setColumns(cols);
}

void JurnalGridPanel::refresh() {
    QVariantList p, pc;
    const QString sql = daftar_->pilih(filter_, &p);
    const QString count = daftar_->hitung(filter_, &pc);
    QList<PagedQueryModel::SortKey> order;
    if (!sortField_.isEmpty()) order.append({sortField_, sortDesc_});
    order.append({QStringLiteral("id"), sortDesc_ && !sortField_.isEmpty()});
    master_->setQuery(daftar_->db(), sql, order, p, count);
    const int first = daftar_->adaCentang() ? 1 : 0;
    gridMaster->horizontalHeader()->setSortIndicator(
        sortField_.isEmpty() ? -1 : master_->columnOf(sortField_), sortDesc_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    if (master_->total() > 0) gridMaster->setCurrentIndex(master_->index(0, first));
    gridMaster->resizeColumnsToContents();
}

void JurnalGridPanel::sortBy(int section) {
    if (!daftar_ || section < 0 || section >= master_->columns().size() || master_->columns()[section].check) return;
    const QString f = master_->columns()[section].field;
    if (f == sortField_) sortDesc_ = !sortDesc_;
    else sortDesc_ = false;
    sortField_ = f;
    if (!jagaDb([&] { refresh(); })) master_->clear();
}

int JurnalGridPanel::currentRow() const {
    QModelIndex i = gridMaster->currentIndex();
    return i.isValid() ? i.row() : -1;
}

qint64 JurnalGridPanel::idOf(int row) const { return master_->value(row, QStringLiteral("id")).toLongLong(); }

bool JurnalGridPanel::isTicked(int row) const {
    return daftar_ && daftar_->adaCentang() && row >= 0 && row < master_->total() &&
           master_->value(row, QStringLiteral("centang")).toInt() == 1;
}

void JurnalGridPanel::setTicked(int row, bool on) {
    if (!daftar_ || !daftar_->adaCentang() || row < 0 || row >= master_->total()) return;
    daftar_->centang(idOf(row), on);
    master_->refetchRow(row);
}

void JurnalGridPanel::setAllTicked(bool on) {
    if (!daftar_ || !daftar_->adaCentang()) return;
    daftar_->centangSemua(on, filter_);
    master_->refetch();
}

QString JurnalGridPanel::text(int row, int column) const {
    if (!daftar_ || column < 0 || column >= daftar_->kolom().size()) return {};
    const int c = master_->columnOf(daftar_->kolom()[column].field);
    return master_->data(master_->index(row, c)).toString();
}

bool JurnalGridPanel::btnFilterClick() {
    if (!daftar_) return false;
    QList<FilterDialog::Field> fields;
    for (const DaftarVoucher::Kolom &k : daftar_->kolom()) fields.append({k.judul, k.judul});
    FilterDialog dlg(fields, filter_, this);
    if (Modal::runModal(&dlg) != QDialog::Accepted) return false;
    jagaDb([&] { setFilter(dlg.kriteria()); });
    return true;
}

void JurnalGridPanel::setFilter(const FilterKriteria &kriteria) {
    filter_ = kriteria;
    refresh();
}

void JurnalGridPanel::showLines(const JurnalBarisList &lines) {
    detil_->removeRows(0, detil_->rowCount());
    for (const JurnalBaris &b : lines.baris) {
        QList<QStandardItem *> items;
        if (detilKind_ == Detil::Validasi) {
            auto *t = item(FormatTanggal(b.tanggal, QStringLiteral("dd/mm/yyyy")));
            t->setData(b.tanggal, Qt::UserRole + 1);
            items << t;
        }
        auto *k = item(b.kodePerk);
        k->setData(b.kodePerk, Qt::UserRole + 1);
        auto *n = item(b.namaPerk);
        n->setData(b.namaPerk, Qt::UserRole + 1);
        items << k << n << amount(b.debet) << amount(b.kredit);
        if (detilKind_ == Detil::Posting) {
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

void JurnalGridPanel::clearLines() { showLines({}); }
