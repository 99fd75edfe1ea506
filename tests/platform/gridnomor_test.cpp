// Grids with a number column of their own showed the row titles 1, 2, 3
// beside it, numbering every row twice. Such a grid hides its row titles,
// also when its columns come only with the rows read (titles set later), and
// a "No" that is not the first column (an identity card's number) is left
// alone.
#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include "platform/WindowStyle.h"

namespace {
struct Kasus {
    QStringList judul;
    bool tersembunyi;
};
}  // namespace

TEST(GridNomor, TheRowTitlesGoWhereTheFirstColumnNumbersTheRows) {
    const std::vector<Kasus> kasus = {
        {{"No.", "Jadwal Angs.", "Pokok"}, true},
        {{"No", "Jadwal\nAngs."}, true},
        {{"NO", "TGL TRANS", "NOMINAL"}, true},
        {{" no. ", "Ket"}, true},
        {{"NO REG", "NAMA", "NO"}, false},
        {{"No Nota", "Pokok"}, false},
        {{"No. Rek", "Nama"}, false},
        {{"Kode", "Nama"}, false},
    };
    for (const Kasus &k : kasus) {
        SCOPED_TRACE(k.judul.join('|').toStdString());
        // Titles known when the grid is set up.
        QTableView a;
        auto *m = new QStandardItemModel(2, int(k.judul.size()), &a);
        m->setHorizontalHeaderLabels(k.judul);
        a.setModel(m);
        WindowStyle::grid(&a);
        EXPECT_EQ(a.verticalHeader()->isHidden(), k.tersembunyi);
        // Titles that come later, with the rows.
        QTableView b;
        auto *n = new QStandardItemModel(&b);
        b.setModel(n);
        WindowStyle::grid(&b);
        QApplication::processEvents();
        EXPECT_FALSE(b.verticalHeader()->isHidden());
        n->setColumnCount(int(k.judul.size()));
        n->setRowCount(3);
        n->setHorizontalHeaderLabels(k.judul);
        QApplication::processEvents();
        EXPECT_EQ(b.verticalHeader()->isHidden(), k.tersembunyi);
    }
}

TEST(GridNomor, AHiddenFirstColumnDoesNotCount) {
    QTableView g;
    auto *m = new QStandardItemModel(2, 3, &g);
    m->setHorizontalHeaderLabels({"ID", "No.", "Nama"});
    g.setModel(m);
    g.setColumnHidden(0, true);
    WindowStyle::grid(&g);
    EXPECT_TRUE(g.verticalHeader()->isHidden());
}
