/*
 * Joins a server-held voucher list to a paged grid and puts the line grid of the chosen voucher
 * under it. setDaftar() must come first, as it sets the columns and refresh() reads from that
 * list; refresh() then turns the current filter and sort order into the query of the paged model.
 * Ticks are written to the list, not kept in the grid. The panel does not read voucher lines
 * itself: it emits voucherChosen(), and its user answers with showLines().
 */
#include "ledger/JurnalGridPanel.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include "app/Umum.h"
#include "platform/JagaDb.h"
#include "platform/Modal.h"

JurnalGridPanel::JurnalGridPanel(Detil detil, QWidget *parent) : QWidget(parent) {
    master_ = new PagedQueryModel(this);
    master_->setObjectName(QStringLiteral("master"));
    // Called with a grid row, while the list knows entries by id only, hence the step through
    // idOf().
    master_->setCheckHandler([this](int row, bool on) { daftar_->centang(idOf(row), on); });
    gridMaster = JurnalBarisGrid::tabel(this);
    gridMaster->setObjectName(QStringLiteral("gridMaster"));
    gridMaster->setSortingEnabled(false);   // the order is the server's
    gridMaster->setModel(master_);
    connect(gridMaster->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) { sortBy(s); });

    baris_ = new JurnalBarisGrid(detil, this);
    // These are second pointers to widgets that belong to baris_, for direct access from the
    // windows.
    GDetil = baris_->GDetil;
    lblJumlahDebet = baris_->lblJumlahDebet;
    lblJumlahKredit = baris_->lblJumlahKredit;

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(gridMaster, 3);
    l->addWidget(baris_, 2);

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
        // The key ends here even without a current row. Passed on, the view would hand it to the
        // cell, where a space toggles a check box.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// Sets the columns only; no row is read until refresh(). The pointer is kept, so the list must
// outlive its use by the panel.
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
    // Each statement appends its own bound values, so the page query and the count need separate
    // lists although the filter is the same.
    QVariantList p, pc;
    const QString sql = daftar_->pilih(filter_, &p);
    const QString count = daftar_->hitung(filter_, &pc);
    QList<PagedQueryModel::SortKey> order;
    if (!sortField_.isEmpty()) order.append({sortField_, sortDesc_});
    // The id settles ties: without it, entries with equal sort values could change places between
    // two page reads and appear twice or not at all. It follows the chosen direction, so
    // descending by a field also means descending by id; with no field chosen it is ascending.
    order.append({QStringLiteral("id"), sortDesc_ && !sortField_.isEmpty()});
    master_->setQuery(daftar_->db(), sql, order, p, count);
    const int first = daftar_->adaCentang() ? 1 : 0;
    gridMaster->horizontalHeader()->setSortIndicator(
        sortField_.isEmpty() ? -1 : master_->columnOf(sortField_), sortDesc_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The current cell is put past the tick box, in the first data column; an empty list has no
    // cell to choose.
    if (master_->total() > 0) gridMaster->setCurrentIndex(master_->index(0, first));
    gridMaster->resizeColumnsToContents();
}

// A second click on the same title turns the order round, another title starts ascending, and the
// tick column does not sort. The new order is stored before the read, so after a failed read the
// grid is emptied instead of showing rows in the old order.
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

// The id is no grid column; it is fetched by field name from the row of the query.
qint64 JurnalGridPanel::idOf(int row) const { return master_->value(row, QStringLiteral("id")).toLongLong(); }

bool JurnalGridPanel::isTicked(int row) const {
    return daftar_ && daftar_->adaCentang() && row >= 0 && row < master_->total() &&
           master_->value(row, QStringLiteral("centang")).toInt() == 1;
}

void JurnalGridPanel::setTicked(int row, bool on) {
    if (!daftar_ || !daftar_->adaCentang() || row < 0 || row >= master_->total()) return;
    daftar_->centang(idOf(row), on);
    // The row is read back from the server, so the box shows what the list holds.
    master_->refetchRow(row);
}

void JurnalGridPanel::setAllTicked(bool on) {
    if (!daftar_ || !daftar_->adaCentang()) return;
    // The same filter as the grid's goes along, so entries it hides keep their ticks.
    daftar_->centangSemua(on, filter_);
    master_->refetch();
}

// The column counts without the tick box. Going through the field name makes up for the shift:
// column 0 here is grid column 1 when the list has ticks. The text is the displayed one, with
// dates formatted.
QString JurnalGridPanel::text(int row, int column) const {
    if (!daftar_ || column < 0 || column >= daftar_->kolom().size()) return {};
    const int c = master_->columnOf(daftar_->kolom()[column].field);
    return master_->data(master_->index(row, c)).toString();
}

bool JurnalGridPanel::btnFilterClick() {
    if (!daftar_) return false;
    QList<FilterDialog::Field> fields;
    // The title serves as both key and label, because the filter names its fields by title.
    for (const DaftarVoucher::Kolom &k : daftar_->kolom()) fields.append({k.judul, k.judul});
    FilterDialog dlg(fields, filter_, this);
    if (Modal::runModal(&dlg) != QDialog::Accepted) return false;
    jagaDb([&] { setFilter(dlg.kriteria()); });
    return true;
}

// Stored first, since refresh() takes the filter from the member. clearFilter() alone does not
// read the list again.
void JurnalGridPanel::setFilter(const FilterKriteria &kriteria) {
    filter_ = kriteria;
    refresh();
}


