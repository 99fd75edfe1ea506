/*
 * Looks up, saves and deletes holidays by date, and lists those of the year in dbTahun. The date
 * in dbHariLibur is the key: EditKode fetches its description through rules_, and saving and
 * deleting act on that date. The grid is a view of the database, reloaded by RefreshGrid after a
 * save or delete, and a row picked in it is copied back into the fields. Leaving the date copies
 * its year to dbTahun, which is how the list follows the date being edited.
 */
#include "master/TFMasterHariLibur.h"
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/SqlRowsModel.h"
#include "platform/WindowStyle.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Builds and wires the widgets; the grid gets its first rows in FormShow. The rules object and the
// grid query must stay on the same connection, dbMydac, because the reload after a save has to
// show what rules_ wrote.
TFMasterHariLibur::TFMasterHariLibur(QWidget *parent) : QWidget(parent), rules_(Dmodul()->dbMydac()) {
    setObjectName(QStringLiteral("FMasterHariLibur"));
    setWindowTitle(QStringLiteral("Master Hari Libur"));
    setWindowState(Qt::WindowMaximized);

    auto *top = new QFrame(this);
    top->setObjectName(QStringLiteral("Panel2"));
    WindowStyle::entryPanel(top);
    auto *g = new QGridLayout(top);
    g->setContentsMargins(12, 10, 12, 10);
    g->setHorizontalSpacing(10);
    dbHariLibur = new DatePicker(top);
    dbHariLibur->setObjectName(QStringLiteral("dbHariLibur"));
    dbKet_HariLibur = new QLineEdit(top);
    dbKet_HariLibur->setObjectName(QStringLiteral("dbKet_HariLibur"));
    // QLineEdit applies this limit to text set by code as well, so a stored description longer
    // than KetMax would appear cut.
    dbKet_HariLibur->setMaxLength(HariLibur::KetMax);
    dbKet_HariLibur->setMinimumWidth(dbKet_HariLibur->fontMetrics().averageCharWidth() * 34);
    dbTahun = new QLineEdit(top);
    dbTahun->setObjectName(QStringLiteral("dbTahun"));
    // The validator stops letters and holds back returnPressed until the text lies in 1900 to
    // 9999. It does not stop other code from reading a half-typed year such as "20", so readers
    // parse the text themselves.
    dbTahun->setValidator(new QIntValidator(1900, 9999, dbTahun));
    dbTahun->setMaxLength(4);
    dbTahun->setFixedWidth(dbTahun->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 14);
    g->addWidget(new QLabel(QStringLiteral("Tanggal Libur *"), top), 0, 0);
    g->addWidget(dbHariLibur, 0, 1, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("Keterangan *"), top), 1, 0);
    g->addWidget(dbKet_HariLibur, 1, 1, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("Tahun"), top), 2, 0);
    g->addWidget(dbTahun, 2, 1, Qt::AlignLeft);
    g->setColumnStretch(2, 1);

    QData = new SqlRowsModel(this);
    // The order is fixed by listSql and relied on by GridListDblClick: column 0 is the year, 1 the
    // date, 2 the description.
    QData->setTitles({QStringLiteral("Tahun"), QStringLiteral("Tanggal Libur"), QStringLiteral("Keterangan")});
    QData->setAlignment(0, Qt::AlignCenter);
    QData->setAlignment(1, Qt::AlignCenter);
    GridList = new QTableView(this);
    GridList->setObjectName(QStringLiteral("GridList"));
    GridList->setModel(QData);
    WindowStyle::grid(GridList);
    GridList->installEventFilter(this);
    lblJumlah = new QLabel(this);
    lblJumlah->setContentsMargins(8, 2, 8, 2);

    QFrame *bar = WindowStyle::newButtonBar(this);
    btnHapus = WindowStyle::addButton(bar, QStringLiteral("&Hapus"));
    btnSimpan = WindowStyle::addButton(bar, QStringLiteral("F9 - &Simpan"));
    btnKeluar = WindowStyle::addButton(bar, QStringLiteral("F10 - &Keluar"));

    QVBoxLayout *l = WindowStyle::column(this);
    l->addWidget(top);
    l->addWidget(GridList, 1);
    l->addWidget(lblJumlah);
    l->addWidget(bar);

    keys_ = new EntryKeys(this);
    // Enter in the date loads its row; the focus still moves on.
    EntryKeys::onEnter(dbHariLibur, [this] { EditKode(); });
    keys_->bindButton(Qt::Key_F9, btnSimpan);
    keys_->bindButton(Qt::Key_F10, btnKeluar);
    connect(btnSimpan, &QPushButton::clicked, this, &TFMasterHariLibur::btnSimpanClick);
    connect(btnHapus, &QPushButton::clicked, this, &TFMasterHariLibur::btnHapusClick);
    connect(btnKeluar, &QPushButton::clicked, this, &TFMasterHariLibur::btnKeluarClick);
    connect(dbHariLibur, &DatePicker::editingFinished, this, &TFMasterHariLibur::dbHariLiburExit);
    connect(dbTahun, &QLineEdit::returnPressed, this, &TFMasterHariLibur::dbTahunKeyDown);
    connect(GridList, &QTableView::doubleClicked, this, [this] { GridListDblClick(); });
}

void TFMasterHariLibur::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // Qt sends a show event each time the window is shown again, so the flag keeps FormShow from
    // overwriting what the user has entered.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

bool TFMasterHariLibur::eventFilter(QObject *o, QEvent *e) {
    if (e->type() == QEvent::KeyPress) {
        int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == GridList) {
                GridListDblClick();
                // Returning true swallows the key, so the table view does not act on the same
                // Enter.
                return true;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

void TFMasterHariLibur::FormShow() {
    const QDate kerja = tanggalKerja();
    // The year has to be in place before RefreshGrid, which takes its query parameter from this
    // field.
    dbTahun->setText(QString::number(kerja.year()));
    dbHariLibur->setDate(kerja);
    RefreshGrid();
    dbHariLibur->setFocus();
}

void TFMasterHariLibur::RefreshGrid() {
    jagaDb([&] {
        bool ok = false;
        int tahun = dbTahun->text().trimmed().toInt(&ok);
        // Text that is not a number, an empty field included, goes to the query as -1; "2024" goes
        // in as 2024.
        QData->load(Dmodul()->dbMydac(), HariLibur::listSql(), {ok ? tahun : -1});
        const QFontMetrics fm = GridList->fontMetrics();
        GridList->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("Tahun")) + 30);
        GridList->setColumnWidth(1, fm.horizontalAdvance(QStringLiteral("Tanggal Libur")) + 30);
        GridList->setColumnWidth(2, fm.averageCharWidth() * 34);
    });
    // Counts the rows the model holds, so the figure is that of the listed year and not of the
    // whole table.
    lblJumlah->setText(QStringLiteral("Jumlah Record : ") + FormatAngka(Currency::fromUnits(QData->rowCount()), 0));
}

void TFMasterHariLibur::EditKode() {
    QDate d = dbHariLibur->date();
    if (!d.isValid()) {
        Dialogs::warning(QStringLiteral("Tanggal Libur tidak valid ..!"));
        dbHariLibur->setFocus();
        return;
    }
    jagaDb([&] {
        // A date with no stored holiday empties the field, so the description of the previous date
        // cannot be saved under this one by mistake.
        dbKet_HariLibur->setText(rules_.keterangan(d).value_or(QString()));
    });
}

void TFMasterHariLibur::dbHariLiburExit() {
    QDate d = dbHariLibur->date();
    // Setting the text does not emit returnPressed, so the grid keeps its rows until RefreshGrid
    // runs, for instance on Enter in the year.
    if (d.isValid()) dbTahun->setText(QString::number(d.year()));
}

// Moves the date into the typed year and reloads the list. With 17 August 2024 shown, 2024 leaves
// the date alone and 2023 turns it into 1 January 2023.
void TFMasterHariLibur::dbTahunKeyDown() {
    bool ok = false;
    int tahun = dbTahun->text().trimmed().toInt(&ok);
    if (!ok || tahun < 1900) {
        Dialogs::warning(QStringLiteral("Tahun tidak valid ..!"));
        dbTahun->setFocus();
        return;
    }
    // The year of the date shown (Enter walking on from the date) keeps the
    // date; another year starts at its 1 January.
    if (dbHariLibur->date().year() != tahun) dbHariLibur->setDate(QDate(tahun, 1, 1));
    RefreshGrid();
}

void TFMasterHariLibur::GridListDblClick() {
    QModelIndex i = GridList->currentIndex();
    if (!i.isValid()) return;
    QDate d = QData->value(i.row(), 1).toDate();
    // Asked before the fields are touched, so a refusal leaves a half-finished entry as it was.
    if (!Dialogs::confirm(HariLibur::editQuestion(d))) return;
    dbHariLibur->setDate(d);
    dbTahun->setText(QData->value(i.row(), 0).toString());
    dbKet_HariLibur->setText(QData->value(i.row(), 2).toString());
    dbHariLibur->setFocus();
}

void TFMasterHariLibur::btnSimpanClick() {
    const QDate d = dbHariLibur->date();
    const QString ket = dbKet_HariLibur->text();
    QString refusal = HariLibur::checkSave(d, ket);
    if (!refusal.isEmpty()) {
        Dialogs::warning(refusal);
        // checkSave returns a message but not the field at fault, so the description is tested
        // again here. If it is blank and the date is invalid too, the focus goes to the
        // description.
        if (ket.trimmed().isEmpty() || ket.size() > HariLibur::KetMax) dbKet_HariLibur->setFocus();
        else dbHariLibur->setFocus();
        return;
    }
    jagaDb([&] {
        // Looked up before asking, because the wording of the question depends on whether the date
        // already has a row.
        bool exists = rules_.keterangan(d).has_value();
        if (Dialogs::confirm(HariLibur::saveQuestion(exists))) rules_.save(d, ket);
    });
    // Whatever the answer.
    RefreshGrid();
    dbHariLibur->setFocus();
    // Cleared after a "no" as well, while the date stays, so the next description starts from an
    // empty field.
    dbKet_HariLibur->clear();
}

void TFMasterHariLibur::btnHapusClick() {
    const QDate d = dbHariLibur->date();
    if (!d.isValid()) {
        Dialogs::warning(QStringLiteral("Tanggal Libur tidak valid ..!"));
        dbHariLibur->setFocus();
        return;
    }
    // The date comes from the entry field, not from the selected grid row; a row has to be picked
    // into the fields before it can be deleted.
    if (!Dialogs::confirm(HariLibur::deleteQuestion(d), Dialogs::Buttons::OkCancel)) return;
    jagaDb([&] {
        rules_.remove(d);
    });
    // Unlike after a save, the description stays in its field, so the deleted holiday can be
    // entered again with F9.
    dbHariLibur->setFocus();
    RefreshGrid();
}

void TFMasterHariLibur::btnKeluarClick() { close(); }
