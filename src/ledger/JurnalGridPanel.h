#pragma once
// The two grids of the journal process windows (validation, its correction,
// posting): the vouchers above, the lines of the current voucher below with
// their debit and credit sums. The voucher list is held on the server
// (DaftarVoucher) and paged like a pick list. A double-click or the space bar
// on a voucher shows its lines (the space bar ticks nothing); a click on a
// tick box ticks; a click on a column title sorts that grid. The voucher
// list may be narrowed by a filter; the windows act only on the vouchers
// shown.
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QWidget>
#include "ledger/DaftarVoucher.h"
#include "ledger/JurnalBarisGrid.h"
#include "ledger/JurnalProses.h"
#include "platform/FilterDialog.h"
#include "platform/PagedQueryModel.h"

class QLabel;
class QTableView;

class JurnalGridPanel : public QWidget {
    Q_OBJECT
public:
    using Detil = JurnalBarisGrid::Detil;
    explicit JurnalGridPanel(Detil detil, QWidget *parent = nullptr);

    // The list the grid shows (its columns, ticks and runs); not owned.
    void setDaftar(DaftarVoucher *daftar);
    // Shows the list again, from its first row (after reading it, a
    // filter, a change of order). Throws DbError.
    void refresh();

    int voucherCount() const { return master_->total(); }
    // The grid row of the current voucher, or -1.
    int currentRow() const;
    qint64 idOf(int row) const;
    bool isTicked(int row) const;
    void setTicked(int row, bool on);
    // Ticks or unticks every voucher shown.
    void setAllTicked(bool on);
    QString text(int row, int column) const;   // column as in the list's kolom()

    // The filter dialog over the voucher list (its columns by title); the
    // list shows only the vouchers that pass. Returns false when cancelled.
    bool btnFilterClick();
    void setFilter(const FilterKriteria &kriteria);
    void clearFilter() { filter_ = {}; }
    const FilterKriteria &filter() const { return filter_; }

    void showLines(const JurnalBarisList &lines) { baris_->showLines(lines); }
    void clearLines() { baris_->clearLines(); }
    const Currency &jumlahDebet() const { return baris_->jumlahDebet(); }
    const Currency &jumlahKredit() const { return baris_->jumlahKredit(); }

    QTableView *gridMaster = nullptr;
    QTableView *GDetil = nullptr;
    QLabel *lblJumlahDebet = nullptr;
    QLabel *lblJumlahKredit = nullptr;
    PagedQueryModel *masterModel() const { return master_; }
    QStandardItemModel *detilModel() const { return baris_->model(); }

signals:
    // The user asked for the lines of a voucher (double-click, space).
    void voucherChosen(int row);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void sortBy(int section);

    DaftarVoucher *daftar_ = nullptr;
    PagedQueryModel *master_ = nullptr;
    JurnalBarisGrid *baris_ = nullptr;
    FilterKriteria filter_;
    QString sortField_;            // empty: the list's own order
    bool sortDesc_ = false;
};
