#pragma once
// The lines of one voucher under a voucher list (journal runs, the journal
// listing, the subsidiary ledger): account, name, debit, credit, with the
// line's date (Validasi), its posting flag (Posting) or both (Jurnal), and
// the debit and credit sums below (Validasi, Jurnal).
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QWidget>
#include "ledger/JurnalProses.h"

class QLabel;
class QTableView;

class JurnalBarisGrid : public QWidget {
    Q_OBJECT
public:
    enum class Detil { Validasi, Posting, Jurnal };
    explicit JurnalBarisGrid(Detil detil, QWidget *parent = nullptr);

    // The look of every grid of these windows (rows selected whole, read only).
    static QTableView *tabel(QWidget *parent);

    void showLines(const JurnalBarisList &lines);
    void clearLines() { showLines({}); }
    const Currency &jumlahDebet() const { return debet_; }
    const Currency &jumlahKredit() const { return kredit_; }
    QStandardItemModel *model() const { return detil_; }

    QTableView *GDetil = nullptr;
    QLabel *lblJumlahDebet = nullptr;
    QLabel *lblJumlahKredit = nullptr;

private:
    Detil detil_kind_;
    QStandardItemModel *detil_ = nullptr;
    QSortFilterProxyModel *proxy_ = nullptr;
    Currency debet_, kredit_;
};
