// The columns of the program's grids. The fault pinned here: the room the
// columns left went to the last column (an amount), while a description
// column beside it stayed as narrow as its title, its text cut.
#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include "platform/WindowStyle.h"

namespace {
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The movements grid of a time deposit: number, date, code, description,
// voucher, amount.
QStandardItemModel *mutasi(QObject *parent, int rows) {
    auto *m = new QStandardItemModel(0, 6, parent);
    m->setHorizontalHeaderLabels({"NO", "TGL TRANS", "SD", "KET", "NO NOTA", "NOMINAL"});
    for (int r = 0; r < rows; ++r)
        m->appendRow({new QStandardItem(QString::number(r + 1)), new QStandardItem("26/12/2026"),
                      new QStandardItem("11"), new QStandardItem("SETORAN SIMPANAN BERJANGKA"),
                      new QStandardItem("DY12260200001"), new QStandardItem("5.000.000")});
    return m;
}

// The width a column's contents need, as the grid measures them.
struct Grid : QTableView {
    using QTableView::sizeHintForColumn;
};

struct Jendela {
    QWidget w;
    Grid *g;
    explicit Jendela(QAbstractItemModel *(*isi)(QObject *)) {
        auto *l = new QVBoxLayout(&w);
        g = new Grid;
        l->addWidget(g);
        g->setModel(isi(&w));
        w.resize(900, 300);
        WindowStyle::grid(g);
        w.show();
        settle();
    }
    int lebar(int c) const { return g->horizontalHeader()->sectionSize(c); }
    int isi(int c) const { return qMax(g->sizeHintForColumn(c), g->horizontalHeader()->sectionSizeHint(c)); }
    int jumlah() const { return g->horizontalHeader()->length(); }
};
}  // namespace

TEST(KolomGrid, TheRoomLeftGoesToTheDescriptionNotToTheLastColumn) {
    Jendela j([](QObject *p) -> QAbstractItemModel * { return mutasi(p, 3); });
    EXPECT_EQ(j.jumlah(), j.g->viewport()->width());
    EXPECT_GT(j.lebar(3), j.isi(3) + 100);  // KET takes the room
    EXPECT_LT(j.lebar(5), j.isi(5) + 20);   // NOMINAL keeps its own width
    for (int c = 0; c < 6; ++c) EXPECT_GE(j.lebar(c), j.isi(c)) << c;  // nothing cut

    // A wider window widens the description again; a narrow one never cuts it.
    j.w.resize(1200, 300);
    settle();
    EXPECT_EQ(j.jumlah(), j.g->viewport()->width());
    EXPECT_LT(j.lebar(5), j.isi(5) + 20);
    j.w.resize(300, 300);
    settle();
    EXPECT_GE(j.lebar(3), j.isi(3));

    // Rows read again (another account) are measured again.
    auto *m = static_cast<QStandardItemModel *>(j.g->model());
    m->item(0, 3)->setText("PENCAIRAN SEBELUM JATUH TEMPO DENGAN PINALTY DAN BUNGA BERJALAN");
    m->appendRow({new QStandardItem("4"), new QStandardItem("27/12/2026"), new QStandardItem("14"),
                  new QStandardItem("X"), new QStandardItem("DP12260200001"), new QStandardItem("5.000.000")});
    settle();
    EXPECT_GE(j.lebar(3), j.isi(3));
}

TEST(KolomGrid, WithoutTextTheLastColumnTakesTheRoom) {
    // No rows yet: only titles, nothing to prefer.
    Jendela j([](QObject *p) -> QAbstractItemModel * { return mutasi(p, 0); });
    EXPECT_TRUE(j.g->horizontalHeader()->stretchLastSection());
    EXPECT_EQ(j.jumlah(), j.g->viewport()->width());
}

TEST(KolomGrid, AWindowsOwnColumnModesStay) {
    QWidget w;
    auto *l = new QVBoxLayout(&w);
    auto *g = new QTableView(&w);
    l->addWidget(g);
    g->setModel(mutasi(&w, 3));
    QHeaderView *h = g->horizontalHeader();
    h->setStretchLastSection(false);
    h->setSectionResizeMode(1, QHeaderView::Stretch);
    h->resizeSection(5, 140);
    w.resize(900, 300);
    WindowStyle::jendela(&w);
    w.show();
    settle();
    EXPECT_FALSE(h->stretchLastSection());
    EXPECT_EQ(h->sectionSize(5), 140);
    EXPECT_EQ(h->sectionResizeMode(1), QHeaderView::Stretch);
}
