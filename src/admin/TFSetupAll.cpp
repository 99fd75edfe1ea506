/*
 * Edits the program's setup values, which are held in memory in data_ and written back on save.
 * The left grid lists the groups; choosing one calls pilihGroup, which makes SetupRowsModel show
 * that group's rows. The model keeps only indexes into data_, so its edits go straight there, and
 * it has to be refreshed when rows are removed. The remark of the current row is edited in the
 * line below the grid. An event filter on the application turns Enter into Tab and adds rows from
 * the keyboard.
 */
#include "admin/TFSetupAll.h"
#include "platform/AmountField.h"
#include "app/dm.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"
#include "platform/SqlRowsModel.h"
#include "platform/WindowStyle.h"
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// ---- The rows of the chosen group ----

void SetupRowsModel::setGroup(const QString &group) {
    group_ = group;
    refresh();
}

// Fetches the indexes of the group's rows anew. The reset also clears the grid's current cell, so
// callers choose a cell again afterwards.
void SetupRowsModel::refresh() {
    beginResetModel();
    rows_ = data_->rowsOf(group_);
    endResetModel();
}

// Turns a grid row into an index in data_, or -1 when there is none. With rows_ holding 2, 5 and
// 9, grid row 1 gives 5, while rows 3 and -1 give -1. An invalid QModelIndex has row -1, so
// callers can pass it on unchecked.
int SetupRowsModel::dataRow(int gridRow) const {
    return gridRow >= 0 && gridRow < int(rows_.size()) ? rows_[size_t(gridRow)] : -1;
}

int SetupRowsModel::appendRow() {
    int n = int(rows_.size());
    // The view must be told the position before the list grows: with 3 rows the new one becomes
    // grid row 3.
    beginInsertRows({}, n, n);
    rows_.push_back(data_->append(group_));
    endInsertRows();
    return n;
}

int SetupRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(rows_.size()); }
int SetupRowsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 4; }

QVariant SetupRowsModel::data(const QModelIndex &index, int role) const {
    int i = dataRow(index.row());
    if (i < 0) return {};
    const SetupRow &r = data_->row(i);
    // Display and edit share one text, so the editor opens on just what the cell showed.
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case 0: return r.subgroups;
        case 1: {
            // Plain number with "," before the decimals, none when whole.
            QString s = r.nilainum.toSql();
            return s.replace('.', ',');
        }
        // An invalid date stands for "no date" and shows as an empty cell.
        case 2: return r.nilaitgl.isValid() ? r.nilaitgl.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        case 3: return r.nilaichar;
        }
    }
    if (role == Qt::TextAlignmentRole && (index.column() == 1 || index.column() == 2))
        return QVariant::fromValue(index.column() == 1 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
    return {};
}

QVariant SetupRowsModel::headerData(int section, Qt::Orientation o, int role) const {
    static const char *titles[] = {"subgroups", "nilainum", "nilaitgl", "nilaichar"};
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
        return QString::fromLatin1(titles[section]);
    return QAbstractTableModel::headerData(section, o, role);
}

// Writes a typed cell through to data_. Text that cannot be read as a number or date is reported
// through refused and returns false, so the old value stays.
bool SetupRowsModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    int i = dataRow(index.row());
    if (i < 0 || role != Qt::EditRole) return false;
    const QString text = value.toString();
    switch (index.column()) {
    case 0: data_->setSubgroups(i, text); break;
    case 1: {
        auto v = AmountField::parse(text);
        if (!v) {
            emit refused(QStringLiteral("Nilai nilainum harus berupa angka ..!"));
            return false;
        }
        data_->setNilainum(i, *v);
        break;
    }
    case 2: {
        QDate d;
        // Empty text is allowed and stores an invalid QDate, which clears the date; only text that
        // is filled in but unreadable is refused.
        if (!text.trimmed().isEmpty()) {
            d = DatePicker::parse(text);
            if (!d.isValid()) {
                emit refused(QStringLiteral("Tanggal nilaitgl tidak valid ..!"));
                return false;
            }
        }
        data_->setNilaitgl(i, d);
        break;
    }
    case 3: data_->setNilaichar(i, text); break;
    default: return false;
    }
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags SetupRowsModel::flags(const QModelIndex &index) const {
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

// ---- The window ----

TFSetupAll::TFSetupAll(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FSetupAll"));
    setWindowTitle(QStringLiteral("Setup Program"));
    setWindowState(Qt::WindowMaximized);

    auto *top = new QFrame(this);
    top->setObjectName(QStringLiteral("Panel2"));
    WindowStyle::entryPanel(top);
    lblForm = new QLabel(QStringLiteral("Setup Awal Program"), top);
    lblForm->setObjectName(QStringLiteral("lblForm"));
    WindowStyle::heading(lblForm);
    auto *tl = new QHBoxLayout(top);
    tl->setContentsMargins(12, 8, 12, 8);
    tl->addWidget(lblForm);

    QGroups = new SqlRowsModel(this);
    QGroups->setTitles({QStringLiteral("groups")});
    GridGroups = new QTableView(this);
    GridGroups->setObjectName(QStringLiteral("GridGroups"));
    GridGroups->setModel(QGroups);
    WindowStyle::grid(GridGroups);
    GridGroups->horizontalHeader()->setStretchLastSection(true);
    // Room for about 30 characters plus 40 pixels: at an average width of 7 that is 250 pixels.
    GridGroups->setFixedWidth(fontMetrics().averageCharWidth() * 30 + 40);

    QRows = new SetupRowsModel(&data_, this);
    GridRows = new QTableView(this);
    GridRows->setObjectName(QStringLiteral("GridRows"));
    GridRows->setModel(QRows);
    WindowStyle::grid(GridRows);
    // Set after WindowStyle::grid so that these settings have the last word. Typing on a cell
    // starts editing at once, and the selection is a single cell, not the row.
    GridRows->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    GridRows->setSelectionBehavior(QAbstractItemView::SelectItems);
    GridRows->horizontalHeader()->setStretchLastSection(true);
    const int cw = fontMetrics().averageCharWidth();
    GridRows->setColumnWidth(0, 24 * cw);
    GridRows->setColumnWidth(1, 12 * cw);
    GridRows->setColumnWidth(2, 12 * cw);
    GridRows->setTabKeyNavigation(true);
    dbKetNilai = new QLineEdit(this);
    dbKetNilai->setObjectName(QStringLiteral("dbKetNilai"));
    dbKetNilai->setMaxLength(SetupAll::TextMax);

    auto *right = new QWidget(this);
    auto *rl = new QVBoxLayout(right);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(GridRows, 1);
    auto *kl = new QHBoxLayout;
    kl->setContentsMargins(6, 4, 6, 4);
    kl->addWidget(new QLabel(QStringLiteral("Keterangan Nilai"), right));
    kl->addWidget(dbKetNilai, 1);
    rl->addLayout(kl);
    auto *mid = new QHBoxLayout;
    mid->setContentsMargins(0, 0, 0, 0);
    mid->setSpacing(4);
    mid->addWidget(GridGroups);
    mid->addWidget(right, 1);

    QFrame *bar = WindowStyle::newButtonBar(this);
    btnSimpan = WindowStyle::addButton(bar, QStringLiteral("&Simpan"));
    btnHapus = WindowStyle::addButton(bar, QStringLiteral("&Hapus"));
    btnKeluar = WindowStyle::addButton(bar, QStringLiteral("&Keluar"));
    QVBoxLayout *l = WindowStyle::column(this);
    l->addWidget(top);
    l->addLayout(mid, 1);
    l->addWidget(bar);

    // Enter is a Tab key press here: in the grid it moves to the next cell.
    qApp->installEventFilter(this);

    connect(btnSimpan, &QPushButton::clicked, this, &TFSetupAll::btnSimpanClick);
    connect(btnHapus, &QPushButton::clicked, this, &TFSetupAll::btnHapusClick);
    connect(btnKeluar, &QPushButton::clicked, this, &TFSetupAll::btnKeluarClick);
    connect(GridGroups->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) { pilihGroup(i.row()); });
    connect(GridRows->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { tampilKet(); });
    // textEdited fires for the user's typing only. The setText in tampilKet does not trigger it,
    // so showing a remark never writes it back.
    connect(dbKetNilai, &QLineEdit::textEdited, this, [this](const QString &t) {
        int i = QRows->dataRow(GridRows->currentIndex().row());
        if (i >= 0) data_.setKetnilai(i, t);
    });
    connect(QRows, &SetupRowsModel::refused, this, [](const QString &m) {
        // After the editor has closed.
        QTimer::singleShot(0, [m] { Dialogs::warning(m); });
    });
}

void TFSetupAll::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // A show event comes again when the window is hidden and shown. Loading a second time would
    // replace changes not yet saved.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

// Sees the key presses of the whole application, so the first tests let through events that do not
// belong to this window or come while it is hidden.
bool TFSetupAll::eventFilter(QObject *o, QEvent *e) {
    if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
    auto *w = qobject_cast<QWidget *>(o);
    if (!w || !isVisible() || (w != this && !isAncestorOf(w))) return QWidget::eventFilter(o, e);
    auto *ke = static_cast<QKeyEvent *>(e);
    // Only where the key was typed, not again as it goes up to the parents.
    if (w != QApplication::focusWidget()) return QWidget::eventFilter(o, e);
    // Buttons are left out so that Enter does not move the focus away from them. Shift+Enter and
    // the like pass through unchanged.
    if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && ke->modifiers() == Qt::NoModifier &&
        !qobject_cast<QPushButton *>(w)) {
        QPointer<QWidget> target(w);
        // The Tab is sent after the Enter has been dealt with, when a cell editor may have closed
        // and the focus moved. It goes to the widget that has the focus by then, or else to the
        // original one; the QPointer guards against that one having been deleted.
        QTimer::singleShot(0, this, [target] {
            if (!target) return;
            QWidget *f = QApplication::focusWidget();
            QWidget *to = f ? f : target.data();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(to, &press);
        });
        // Enter itself still reaches the widget, which lets a cell editor commit its text before
        // the Tab arrives.
        return false;
    }
    if (o == GridRows) {
        // A new row below the last one, or with Insert.
        bool last = GridRows->currentIndex().row() == QRows->rowCount() - 1;
        // With 3 rows, Down on row 2 adds a fourth, while Down on row 1 just moves. Returning true
        // swallows the key, so the grid does not move on from the new row. While a cell editor has
        // the focus, o is the editor and this branch is not taken.
        if (ke->key() == Qt::Key_Insert || (ke->key() == Qt::Key_Down && (last || QRows->rowCount() == 0))) {
            tambahBaris();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TFSetupAll::FormShow() {
    jagaDb([&] {
        data_.load(Dmodul()->dbMydac());
        // A group is listed once if at least one of its rows has visible set to 'Y' or left empty;
        // NULL matches neither test. The backticks are needed where GROUPS is a reserved word.
        QGroups->load(Dmodul()->dbMydac(),
                      QStringLiteral("SELECT DISTINCT `groups` FROM tm_setupall WHERE visible = 'Y' OR visible = '' "
                                     "ORDER BY `groups`"));
    });
    if (QGroups->rowCount() > 0) {
        GridGroups->setCurrentIndex(QGroups->index(0, 0));
        pilihGroup(0);
    } else {
        // Row -1 selects the empty group name, under which tambahBaris adds nothing.
        pilihGroup(-1);
    }
    GridGroups->setFocus();
}

void TFSetupAll::pilihGroup(int row) {
    QRows->setGroup(row >= 0 ? QGroups->value(row, 0).toString() : QString());
    if (QRows->rowCount() > 0) GridRows->setCurrentIndex(QRows->index(0, 0));
    // Called directly as well as by signal: a model reset drops the current cell without a
    // currentRowChanged, so a group without rows would otherwise keep the old remark on screen.
    tampilKet();
}

void TFSetupAll::tampilKet() {
    int i = QRows->dataRow(GridRows->currentIndex().row());
    dbKetNilai->setText(i >= 0 ? data_.row(i).ketnilai : QString());
    // With no current row there is nothing to attach a remark to, so the field is emptied and
    // locked.
    dbKetNilai->setEnabled(i >= 0);
}

void TFSetupAll::tambahBaris() {
    // A new row takes the model's group, so one has to be chosen first.
    if (QRows->group().isEmpty()) return;
    int r = QRows->appendRow();
    GridRows->setCurrentIndex(QRows->index(r, 0));
    GridRows->setFocus();
    tampilKet();
}

void TFSetupAll::btnHapusClick() {
    int i = QRows->dataRow(GridRows->currentIndex().row());
    if (i < 0) return;
    // Taken before the refresh, since the model reset clears the current cell.
    int gridRow = GridRows->currentIndex().row();
    data_.remove(i);
    // rows_ still holds the indexes from before the removal, so it is rebuilt before anything
    // reads it.
    QRows->refresh();
    // Stays at the same place or on the new last row. Deleting grid row 4 of 5 leaves 4 rows and
    // gives min(4, 3) = 3; deleting row 1 stays on 1, where the next row has moved up.
    if (QRows->rowCount() > 0) GridRows->setCurrentIndex(QRows->index(std::min(gridRow, QRows->rowCount() - 1), 0));
    tampilKet();
}

bool TFSetupAll::ambilKetikan() {
    // A cell still being typed in (the save pressed by its key leaves the
    // focus in the editor) counts as typed; one the grid refuses stops here.
    QWidget *f = QApplication::focusWidget();
    // Cell editors are children of the viewport. The grid itself is not, so having the focus on
    // the grid does not count as typing.
    if (!f || !GridRows->viewport()->isAncestorOf(f)) return true;  // no editor open
    bool ditolak = false;
    // A second, short-lived listener that only notes the refusal. It runs during the commit below,
    // while the permanent one shows its message later.
    auto c = connect(QRows, &SetupRowsModel::refused, this, [&ditolak] { ditolak = true; });
    // commitData is a protected slot of the view, so it is called by name. The direct connection
    // makes it finish before ditolak is read.
    QMetaObject::invokeMethod(GridRows, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, f));
    disconnect(c);
    return !ditolak;
}

void TFSetupAll::btnSimpanClick() {
    // Comes before the question and the check, so that both the check and the save see the text
    // still in the editor.
    if (!ambilKetikan()) return;
    if (!Dialogs::confirm(SetupAll::saveQuestion())) return;
    // A refusal leaves data_ as typed, and the user can correct it and save again.
    QString refusal = data_.check();
    if (!refusal.isEmpty()) {
        Dialogs::warning(refusal);
        return;
    }
    QString group = QRows->group();
    // Nothing was written; the changes are still here to be mended.
    if (!jagaDb([&] {
        data_.save(Dmodul()->dbMydac());
    })) return;
    // Takes the group's rows from data_ afresh after the save. The reset clears the current cell,
    // so the first row is chosen again and its remark shown.
    QRows->setGroup(group);
    if (QRows->rowCount() > 0) GridRows->setCurrentIndex(QRows->index(0, 0));
    tampilKet();
}

void TFSetupAll::btnKeluarClick() { close(); }
