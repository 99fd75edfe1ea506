/*
 * Shows the lines of one voucher in a sortable, read-only table with debit and credit sums below.
 * The constructor fixes the columns by the kind of detail, and showLines() must build its rows in
 * that same order. The table looks at a sorting proxy over the item model, so a row number in the
 * view need not be the row in model(). Each cell carries its text for display and a typed value
 * under a role of its own for sorting.
 */
#include "ledger/JurnalBarisGrid.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include "app/Umum.h"
#include "platform/WindowStyle.h"

namespace {
// The item has no owner until appendRow() hands it to the model.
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

// Starts with a formatted zero, so the sums read as amounts before the first voucher is shown.
QLabel *jumlah(const char *name, QWidget *parent) {
    auto *l = new QLabel(FormatAngka({}), parent);
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(130);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}
}  // namespace

QTableView *JurnalBarisGrid::tabel(QWidget *parent) {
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

JurnalBarisGrid::JurnalBarisGrid(Detil detil, QWidget *parent) : QWidget(parent), detil_kind_(detil) {
    // Validasi has TANGGAL but no PST, Posting has PST but no TANGGAL, Jurnal has both: five, five
    // and six columns.
    const bool tanggal = detil != Detil::Posting, pst = detil != Detil::Validasi;
    QStringList heads;
    if (tanggal) heads << QStringLiteral("TANGGAL");
    heads << QStringLiteral("KODE_PERK") << QStringLiteral("NAMA_PERK") << QStringLiteral("DEBET")
          << QStringLiteral("KREDIT");
    if (pst) heads << QStringLiteral("PST");
    detil_ = new QStandardItemModel(this);
    detil_->setHorizontalHeaderLabels(heads);
    proxy_ = new QSortFilterProxyModel(this);
    proxy_->setSourceModel(detil_);
    // The proxy compares this role instead of the text, so a new column must fill it too or it
    // will not sort.
    proxy_->setSortRole(Qt::UserRole + 1);
    GDetil = tabel(this);
    GDetil->setObjectName(QStringLiteral("GDetil"));
    GDetil->setModel(proxy_);
    // Column -1 gives the order in which showLines() added the lines, until the user clicks a
    // title. It has to follow setModel(), as the sort is passed to the model.
    GDetil->sortByColumn(-1, Qt::AscendingOrder);
    {
        // The account name takes the room; amounts keep a width for sums in
        // the hundreds of billions; the posting flag (one digit) is narrow.
        const int nama = tanggal ? 2 : 1;
        QHeaderView *h = GDetil->horizontalHeader();
        // tabel() lets the last column stretch; here the name column does, and the last one would
        // otherwise take part of the room.
        h->setStretchLastSection(false);
        h->setSectionResizeMode(nama, QHeaderView::Stretch);
        const QFontMetrics fm = GDetil->fontMetrics();
        const int jumlahLebar = WindowStyle::lebarJumlah(GDetil);
        // The other columns are placed relative to the name. With a date the name is 2, so the
        // code is 1 and the amounts 3 and 4; without it the name is 1, the amounts are 2 and 3,
        // and PST is 4.
        h->resizeSection(nama - 1, 100);
        h->resizeSection(nama + 1, jumlahLebar);
        h->resizeSection(nama + 2, jumlahLebar);
        if (tanggal) h->resizeSection(0, 100);
        if (pst) h->resizeSection(nama + 3, qMax(40, fm.horizontalAdvance(QStringLiteral("PST")) + 16));
    }

    auto *foot = new QWidget(this);
    auto *fl = new QHBoxLayout(foot);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->addStretch(1);
    fl->addWidget(new QLabel(QStringLiteral("Jumlah Debet :"), foot));
    lblJumlahDebet = jumlah("lblJumlahDebet", foot);
    fl->addWidget(lblJumlahDebet);
    fl->addSpacing(12);
    fl->addWidget(new QLabel(QStringLiteral("Jumlah Kredit :"), foot));
    lblJumlahKredit = jumlah("lblJumlahKredit", foot);
    fl->addWidget(lblJumlahKredit);
    // For posting the sums are only hidden: the labels still exist, so showLines() can set them
    // without a test.
    foot->setVisible(detil != Detil::Posting);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(GDetil, 1);
    l->addWidget(foot);
}

void JurnalBarisGrid::showLines(const JurnalBarisList &lines) {
    // Removing the rows keeps the titles; clear() on the model would drop them as well.
    detil_->removeRows(0, detil_->rowCount());
    for (const JurnalBaris &b : lines.baris) {
        QList<QStandardItem *> items;
        if (detil_kind_ != Detil::Posting) {
            auto *t = item(FormatTanggal(b.tanggal, QStringLiteral("dd/mm/yyyy")));
            // Kept as a date, because the shown text would sort by day: 02/01/2024 would come
            // before 15/12/2023.
            t->setData(b.tanggal, Qt::UserRole + 1);
            items << t;
        }
        auto *k = item(b.kodePerk);
        k->setData(b.kodePerk, Qt::UserRole + 1);
        auto *n = item(b.namaPerk);
        n->setData(b.namaPerk, Qt::UserRole + 1);
        items << k << n << amount(b.debet) << amount(b.kredit);
        if (detil_kind_ != Detil::Validasi) {
            auto *p = item(QString::number(b.pst));
            p->setData(b.pst, Qt::UserRole + 1);
            items << p;
        }
        detil_->appendRow(items);
    }
    // The sums come with the list and are not added up again here; the empty list of clearLines()
    // empties the table and passes on its own sums.
    debet_ = lines.jumlahDebet;
    kredit_ = lines.jumlahKredit;
    lblJumlahDebet->setText(FormatAngka(debet_));
    lblJumlahKredit->setText(FormatAngka(kredit_));
}
