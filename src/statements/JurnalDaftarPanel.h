#pragma once
// The two grids of the journal listing and the subsidiary ledger: a list of
// vouchers held in memory above, the lines of the current voucher below with
// their debit and credit sums. A double-click or the space bar on a voucher
// shows its lines; a click on a column title sorts that grid. The voucher
// list may be narrowed by a filter; the windows act only on the vouchers
// shown.
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QWidget>
#include <functional>
#include "ledger/JurnalBarisGrid.h"
#include "ledger/JurnalProses.h"
#include "platform/FilterDialog.h"

class QLabel;
class QTableView;

// The proxy of a list: sorts by column title and narrows by a row test.
class ListFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setRowFilter(std::function<bool(int sourceRow)> accept) {
        accept_ = std::move(accept);
        invalidateFilter();
    }
    bool filtered() const { return bool(accept_); }
protected:
    bool filterAcceptsRow(int row, const QModelIndex &) const override { return !accept_ || accept_(row); }
private:
    std::function<bool(int)> accept_;
};

class JurnalDaftarPanel : public QWidget {
    Q_OBJECT
public:
    // The lines below: Validasi with their date, Posting with their posting
    // flag, Jurnal with both.
    using Detil = JurnalBarisGrid::Detil;
    // checkColumn: the first column is the tick box "VALIDASI".
    JurnalDaftarPanel(const QStringList &masterTitles, bool checkColumn, Detil detil, QWidget *parent = nullptr);

    // Replaces the voucher list; each row's texts in column order (after the
    // tick box), with the tick state when there is one.
    void setVouchers(const QList<QStringList> &rows, const QList<bool> &ticks = {});
    // Source rows of the vouchers shown (after the filter), in display order.
    QList<int> shownRows() const;
    // The vouchers shown, in display order, each with its tick state.
    QList<JurnalVoucher> shownVouchers(const QList<JurnalVoucher> &all) const;
    // The source row of the current voucher, or -1.
    int currentRow() const;
    bool isTicked(int sourceRow) const;
    void setTicked(int sourceRow, bool on);
    // Ticks or unticks every voucher shown.
    void setAllTicked(bool on);
    int voucherCount() const { return master_->rowCount(); }
    QString text(int sourceRow, int column) const;   // column as in masterTitles

    // The filter dialog over the voucher list (its columns by title); the
    // list shows only the vouchers that pass. Returns false when cancelled.
    bool btnFilterClick();
    void setFilter(const FilterKriteria &kriteria);
    void clearFilter() { setFilter({}); }
    const FilterKriteria &filter() const { return filter_; }

    void showLines(const JurnalBarisList &lines) { baris_->showLines(lines); }
    void clearLines() { baris_->clearLines(); }
    const Currency &jumlahDebet() const { return baris_->jumlahDebet(); }
    const Currency &jumlahKredit() const { return baris_->jumlahKredit(); }

    QTableView *gridMaster = nullptr;
    QTableView *GDetil = nullptr;
    QLabel *lblJumlahDebet = nullptr;
    QLabel *lblJumlahKredit = nullptr;
    ListFilterProxy *proxy() const { return proxy_; }
    QStandardItemModel *detilModel() const { return baris_->model(); }

signals:
    // The user asked for the lines of a voucher (double-click, space).
    void voucherChosen(int sourceRow);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QStandardItemModel *master_ = nullptr;
    ListFilterProxy *proxy_ = nullptr;
    JurnalBarisGrid *baris_ = nullptr;
    bool check_ = false;
    QStringList titles_;
    FilterKriteria filter_;
};
