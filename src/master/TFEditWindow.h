#pragma once
// The base of the edit windows: an entry area at the top (empty: each window
// puts its own fields in it), a grid, and the buttons "&Hapus",
// "F9 - &Simpan" and "F10 - &Keluar", with the data-entry keys (Enter next
// field, Esc previous field, F9 save, F10 close). The base does no database
// work: a descendant brings its fields, save, delete and lookup and binds
// them:
//
//   bindSimpan([this] { btnSimpanClick(); });   // the button and F9
//   bindHapus([this] { btnHapusClick(); });     // the button "&Hapus"
//   bindKey(Qt::Key_F1, [this] { dbNorekCustomDlg(); });
//
// Until a descendant binds its save, the button and F9 reach the empty base
// save. Closing frees the window (it is opened through TFUtama::BuatForm).
// The code-and-name windows add their two fields through TFMasterEdit.
#include <QWidget>
#include <functional>

class EntryKeys;
class QFrame;
class QGridLayout;
class QPushButton;
class QTableView;
class SqlRowsModel;

class TFEditWindow : public QWidget {
    Q_OBJECT
public:
    explicit TFEditWindow(QWidget *parent = nullptr);
    ~TFEditWindow() override;

    // Components (descendants may re-caption or re-bind them).
    QFrame *Panel1 = nullptr;       // button bar at the bottom
    QPushButton *btnHapus = nullptr;
    QPushButton *btnSimpan = nullptr;
    QPushButton *btnClose = nullptr;
    QFrame *Panel2 = nullptr;       // entry area at the top
    QTableView *wwDBGrid1 = nullptr;
    SqlRowsModel *QEditData = nullptr;  // the grid's rows

    // The grid of Panel2, where descendants put their fields (labels in
    // column 0, fields in column 1; column 2 takes the spare width).
    QGridLayout *entryLayout() const { return entry_; }
    EntryKeys *keys() const { return keys_; }

    // Grid titles (two lines, centred) and column widths in characters.
    void setGridColumns(const QStringList &titles, const QList<int> &widths);
    // The row of the grid now current, or -1.
    int gridRow() const;

    // Handlers of the base.
    void btnCloseClick();
    void btnSimpanClick();   // does nothing; descendants call it first
    void FormClose();        // free on close

signals:
    // The window is closing (after FormClose).
    void closed();

protected:
    void bindSimpan(std::function<void()> save);
    void bindHapus(std::function<void()> remove);
    // A key the descendant handles before the base keys (F1, F8 ...).
    void bindKey(int key, std::function<void()> action);
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    // Runs once, when the window is first shown (the descendant's FormShow).
    void onFirstShow(std::function<void()> f) { formShow_ = std::move(f); }

private:
    QGridLayout *entry_ = nullptr;
    EntryKeys *keys_ = nullptr;
    std::function<void()> formShow_;
    bool shown_ = false;
    QMetaObject::Connection saveConn_, hapusConn_;
};
