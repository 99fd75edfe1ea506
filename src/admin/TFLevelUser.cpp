/*
 * Window for the menus a user level may open, one row per menu with a tick. Enter in dbUserlevel
 * loads the level through LevelUser::muat into DmdTampilModel, the grid and btnPilih change the
 * ticks in that model's rows, and saving hands the same rows to LevelUser::simpan. Until then
 * ticks exist only in memory. Saving and deleting ask checkSuperUser first; loading does not.
 */
#include "admin/TFLevelUser.h"
#include "app/dm.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/WindowStyle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The values are the model's column numbers, and ColumnCount must stay last because columnCount
// returns it.
enum Column { ColKode, ColNama, ColAktive, ColumnCount };
// The two captions of btnPilih also serve as its state, so they are kept here for the comparison
// in btnPilihClick.
const QString kPilihSemua = QStringLiteral("Pilih Semua");
const QString kTidakSemua = QStringLiteral("Tidak Semua");
}  // namespace

// ---- DmdTampil -------------------------------------------------------------

int DmdTampilModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(rows_.size()); }
// The table is flat: a valid parent is a cell, and cells have no children.
int DmdTampilModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant DmdTampilModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const LevelUser::Row &r = rows_[index.row()];
    if (index.column() == ColAktive) {
        // Only exactly "Y" is shown as ticked; "N", an empty text or anything else appears
        // unticked. The column gives no display text, so the view draws just the box.
        if (role == Qt::CheckStateRole) return r.adamenu == QLatin1String("Y") ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::DisplayRole) return index.column() == ColKode ? r.menu_id : r.keterangan;
    return {};
}

// Takes ticks and nothing else; false tells the view that nothing was changed. The tick is stored
// as "Y" or "N" in the row itself, the form in which simpan later gets it.
bool DmdTampilModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid() || index.column() != ColAktive || role != Qt::CheckStateRole) return false;
    rows_[index.row()].adamenu = value.toInt() == Qt::Checked ? QStringLiteral("Y") : QStringLiteral("N");
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

QVariant DmdTampilModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case ColKode: return QStringLiteral("Kode Menu");
    case ColNama: return QStringLiteral("Nama Menu");
    case ColAktive: return QStringLiteral("Aktive");
    }
    return {};
}

// Without the checkable flag a click on the box would not reach setData. No cell is editable, so
// code and name stay read-only.
Qt::ItemFlags DmdTampilModel::flags(const QModelIndex &index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == ColAktive) f |= Qt::ItemIsUserCheckable;
    return f;
}

// The reset calls must enclose the exchange, since the number of rows may change. The view loses
// its current cell by this, so a caller that needs one has to set it again.
void DmdTampilModel::setRows(QVector<LevelUser::Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void DmdTampilModel::setAll(bool ticked) {
    for (LevelUser::Row &r : rows_) r.adamenu = ticked ? QStringLiteral("Y") : QStringLiteral("N");
    // One signal covers the whole column. With no rows the last index would be row -1, hence the
    // test.
    if (!rows_.isEmpty()) emit dataChanged(index(0, ColAktive), index(int(rows_.size()) - 1, ColAktive));
}

// ---- TFLevelUser -------------------------------------------------------------

TFLevelUser::TFLevelUser(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FLevelUser"));
    setWindowTitle(QStringLiteral("Setting Level User"));

    dbUserlevel = new QLineEdit(this);
    dbUserlevel->setObjectName(QStringLiteral("dbUserlevel"));
    dbUserlevel->setMaxLength(2);
    dbUserlevel->setMaximumWidth(60);
    dbKet_level = new QLineEdit(this);
    dbKet_level->setObjectName(QStringLiteral("dbKet_level"));
    dbKet_level->setMaxLength(20);
    dbKet_level->setMaximumWidth(260);

    DmdTampil = new DmdTampilModel(this);
    wwDBGrid1 = new QTableView(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->setModel(DmdTampil);
    wwDBGrid1->setAlternatingRowColors(true);
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    wwDBGrid1->verticalHeader()->setDefaultSectionSize(22);
    wwDBGrid1->verticalHeader()->hide();
    // Code and tick keep the widths set below, 90 and 70, and the name takes the remaining space.
    wwDBGrid1->horizontalHeader()->setSectionResizeMode(ColKode, QHeaderView::Fixed);
    wwDBGrid1->horizontalHeader()->setSectionResizeMode(ColNama, QHeaderView::Stretch);
    wwDBGrid1->horizontalHeader()->setSectionResizeMode(ColAktive, QHeaderView::Fixed);
    wwDBGrid1->setColumnWidth(ColKode, 90);
    wwDBGrid1->setColumnWidth(ColAktive, 70);

    btnPilih = WindowStyle::button(this, QStringLiteral("btnPilih"), kPilihSemua);
    XPButton3 = WindowStyle::button(this, QStringLiteral("XPButton3"), QStringLiteral("&Hapus"));
    btnSimpan = WindowStyle::button(this, QStringLiteral("btnSimpan"), QStringLiteral("F9 - &Simpan"));
    btnKeluar = WindowStyle::button(this, QStringLiteral("btnKeluar"), QStringLiteral("F10 - &Keluar"));

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->addWidget(new QLabel(QStringLiteral("Level"), this), 0, 0);
    fields->addWidget(dbUserlevel, 0, 1, Qt::AlignLeft);
    fields->addWidget(new QLabel(QStringLiteral("Keterangan Level"), this), 1, 0);
    fields->addWidget(dbKet_level, 1, 1, Qt::AlignLeft);
    fields->setColumnStretch(2, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnPilih);
    buttons->addStretch(1);
    buttons->addWidget(XPButton3);
    buttons->addWidget(btnSimpan);
    buttons->addWidget(btnKeluar);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(12, 12, 12, 12);
    v->addLayout(fields);
    v->addWidget(wwDBGrid1, 1);
    v->addLayout(buttons);

    // Each call places the second widget right after the first, so the chain has to be built from
    // front to back.
    setTabOrder(dbUserlevel, dbKet_level);
    setTabOrder(dbKet_level, wwDBGrid1);
    setTabOrder(wwDBGrid1, btnPilih);
    setTabOrder(btnPilih, XPButton3);
    setTabOrder(XPButton3, btnSimpan);
    setTabOrder(btnSimpan, btnKeluar);

    auto *keys = new EntryKeys(this);
    keys->bindButton(Qt::Key_F9, btnSimpan);
    keys->bindButton(Qt::Key_F10, btnKeluar);

    connect(dbUserlevel, &QLineEdit::returnPressed, this, [this] { dbUserlevelKeyDown(); });
    connect(btnPilih, &QPushButton::clicked, this, [this] { btnPilihClick(); });
    connect(XPButton3, &QPushButton::clicked, this, [this] { XPButton3Click(); });
    connect(btnSimpan, &QPushButton::clicked, this, [this] { btnSimpanClick(); });
    connect(btnKeluar, &QPushButton::clicked, this, [this] { btnKeluarClick(); });
    dbUserlevel->setFocus();
}

// With no data module the answer is also no. The warning is shown here, so callers just return on
// false.
bool TFLevelUser::checkSuperUser() {
    if (Dmodul() && Dmodul()->isSuperUser()) return true;
    Dialogs::warning(QStringLiteral("Anda Tidak Mempunyai Hak Akses Untuk Menu Setting Level User ..!"));
    return false;
}

// The level is read into a local first, and grid and description change only after the load has
// succeeded; on an error the earlier rows stay on screen.
void TFLevelUser::dbUserlevelKeyDown() {
    LevelUser::Level level;
    if (!jagaDb([&] {
        level = LevelUser::muat(Dmodul()->dbVyx(), dbUserlevel->text());
    })) return;
    DmdTampil->setRows(level.rows);
    dbKet_level->setText(level.ketLevel);
    // Saving needs a current row, so the first one is selected after each load that brings rows.
    if (DmdTampil->rowCount() > 0) wwDBGrid1->setCurrentIndex(DmdTampil->index(0, 0));
}

void TFLevelUser::btnPilihClick() {
    // The caption tells what the next click does: at "Pilih Semua" all rows are ticked and the
    // caption turns to "Tidak Semua", and the next click clears them. Ticking single rows leaves
    // the caption as it is.
    bool all = btnPilih->text() == kPilihSemua;
    DmdTampil->setAll(all);
    btnPilih->setText(all ? kTidakSemua : kPilihSemua);
}

void TFLevelUser::btnSimpanClick() {
    if (!checkSuperUser()) return;
    const QString level = dbUserlevel->text();
    int r = wwDBGrid1->currentIndex().row();
    // A reference to the model's own rows, so simpan gets the ticks as they stand in the grid.
    const auto &rows = DmdTampil->rows();
    // The order of the tests matters: r is -1 when the grid has no current cell, and the range is
    // checked before rows[r] is read.
    if (level.trimmed().isEmpty() || r < 0 || r >= rows.size() || rows[r].menu_id.trimmed().isEmpty()) {
        Dialogs::warning(QStringLiteral("Pengisian data tidak boleh kosong ..!"));
        dbUserlevel->setFocus();
        return;
    }
    const QString ket = dbKet_level->text();
    // The transaction is rolled back already: no row has changed.
    if (!jagaDb([&] {
        LevelUser::simpan(Dmodul()->dbVyx(), level, ket, rows);
    })) return;
    // The new description is copied to the rows only after the save has succeeded, so after an
    // error they keep the old one.
    for (LevelUser::Row &row : DmdTampil->rows()) row.Ket_level = ket;
    Dialogs::information(QStringLiteral("Proses Simpan Sudah Selesai"));
    dbUserlevel->setFocus();
}

void TFLevelUser::XPButton3Click() {
    if (!checkSuperUser()) return;
    // The code is read once, so the level named in the question is the one deleted, even if it
    // differs from the rows in the grid.
    const QString level = dbUserlevel->text();
    if (!Dialogs::confirm(QStringLiteral("Yakin data level ") + level + QStringLiteral(" di hapus ..?"))) return;
    if (!jagaDb([&] {
        LevelUser::hapus(Dmodul()->dbVyx(), level);
    })) return;
    // Reached only after a successful delete. The code and description stay in their edits.
    DmdTampil->setRows({});
    dbUserlevel->setFocus();
}

void TFLevelUser::btnKeluarClick() {
    // Inside an MDI area the parent is the subwindow frame, and closing that removes frame and
    // content together. Used on its own, the widget closes itself.
    if (auto *sw = qobject_cast<QMdiSubWindow *>(parentWidget())) sw->close();
    else close();
}
