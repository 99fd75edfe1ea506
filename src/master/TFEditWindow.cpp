/*
 * Builds the common frame of the edit windows and passes its buttons, keys, first show and close
 * on to functions that a descendant supplies. The constructor stacks entry area, grid and button
 * bar, then wires them to the base handlers. A descendant swaps in its own save and delete later;
 * the stored connections let a new binding replace the old one. The close button and F10 both go
 * through btnCloseClick to closeEvent, where the window marks itself for deletion.
 */
#include "master/TFEditWindow.h"
#include "platform/EntryKeys.h"
#include "platform/SqlRowsModel.h"
#include "platform/WindowStyle.h"
#include <QCloseEvent>
#include <QFrame>
#include <algorithm>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFEditWindow::TFEditWindow(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FMasterEdit"));
    setWindowState(Qt::WindowMaximized);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    WindowStyle::entryPanel(Panel2);
    entry_ = new QGridLayout(Panel2);
    entry_->setContentsMargins(12, 10, 12, 10);
    entry_->setHorizontalSpacing(10);
    entry_->setVerticalSpacing(6);
    entry_->setColumnStretch(2, 1);

    QEditData = new SqlRowsModel(this);
    wwDBGrid1 = new QTableView(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->setModel(QEditData);
    WindowStyle::grid(wwDBGrid1);

    Panel1 = WindowStyle::newButtonBar(this);
    btnHapus = WindowStyle::addButton(Panel1, QStringLiteral("&Hapus"));
    btnHapus->setObjectName(QStringLiteral("btnHapus"));
    btnSimpan = WindowStyle::addButton(Panel1, QStringLiteral("F9 - &Simpan"));
    btnSimpan->setObjectName(QStringLiteral("btnSimpan"));
    btnClose = WindowStyle::addButton(Panel1, QStringLiteral("F10 - &Keluar"));
    btnClose->setObjectName(QStringLiteral("btnClose"));

    QVBoxLayout *l = WindowStyle::column(this);
    l->addWidget(Panel2);
    l->addWidget(wwDBGrid1, 1);
    l->addWidget(Panel1);

    // The keys: Enter and Esc move between fields (the field's own handling
    // of the key runs too), F9 the save, F10 closes.
    keys_ = new EntryKeys(this);
    keys_->bind(Qt::Key_F9, [this] { TFEditWindow::btnSimpanClick(); });
    keys_->bind(Qt::Key_F10, [this] { btnCloseClick(); });
    saveConn_ = connect(btnSimpan, &QPushButton::clicked, this, [this] { TFEditWindow::btnSimpanClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
}

TFEditWindow::~TFEditWindow() = default;

void TFEditWindow::setGridColumns(const QStringList &titles, const QList<int> &widths) {
    QEditData->setTitles(titles);
    const QFontMetrics fm = wwDBGrid1->fontMetrics();
    const QFontMetrics hm = wwDBGrid1->horizontalHeader()->fontMetrics();
    // Example: 6 characters at an average of 7 pixels make 42, but a title 80 pixels wide needs
    // 88, so the column becomes 88 + 12 = 100. A missing title counts as width 0.
    for (int i = 0; i < widths.size(); ++i) {
        // Never narrower than its title.
        int w = std::max(widths[i] * fm.averageCharWidth(), hm.horizontalAdvance(titles.value(i)) + 8);
        wwDBGrid1->setColumnWidth(i, w + 12);
    }
}

int TFEditWindow::gridRow() const {
    QModelIndex i = wwDBGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TFEditWindow::btnCloseClick() { close(); }

void TFEditWindow::btnSimpanClick() {}

void TFEditWindow::FormClose() { setAttribute(Qt::WA_DeleteOnClose); }

void TFEditWindow::bindSimpan(std::function<void()> save) {
    // Without this, a click would run the base save and the bound one, or two bound ones after a
    // second call.
    disconnect(saveConn_);
    saveConn_ = connect(btnSimpan, &QPushButton::clicked, this, [save] { save(); });
    keys_->bind(Qt::Key_F9, save, btnSimpan);
}

void TFEditWindow::bindHapus(std::function<void()> remove) {
    // On the first call hapusConn_ is still empty and the disconnect does nothing.
    disconnect(hapusConn_);
    hapusConn_ = connect(btnHapus, &QPushButton::clicked, this, [remove] { remove(); });
}

void TFEditWindow::bindKey(int key, std::function<void()> action) { keys_->bind(key, std::move(action)); }

void TFEditWindow::closeEvent(QCloseEvent *e) {
    // Qt looks at the delete attribute after this handler returns, so setting it here is early
    // enough. A descendant that refuses a close must decide before calling this handler, because
    // QWidget::closeEvent accepts the event.
    FormClose();
    QWidget::closeEvent(e);
    if (e->isAccepted()) emit closed();
}

void TFEditWindow::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    if (!shown_) {
        // Set before the callback runs, so a show event that arrives during it cannot start it
        // again.
        shown_ = true;
        if (formShow_) formShow_();
    }
}
