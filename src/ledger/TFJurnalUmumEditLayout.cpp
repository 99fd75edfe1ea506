// The widgets of TFJurnalUmumEdit and the mechanics of its grid: the
// account lookups of the code and name columns, the cells of a line, the
// empty row for a new line, the footer totals.
#include "ledger/TFJurnalUmumEdit.h"
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include "platform/DatePicker.h"
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include "app/Umum.h"
#include "app/TFUtama.h"
#include "ledger/LedgerUi.h"
#include "platform/WindowStyle.h"

namespace {

// The account lookups of the code and name columns: an editable list of
// the year's sub-accounts, by code or by name; choosing in one column
// fills the other (the window does that when the cell changes).
class PerkiraanDelegate : public QStyledItemDelegate {
public:
    // Only the address of the list is kept, so the list must live as long as the delegate is used.
    // In return, a list filled or changed later needs no new delegate, because createEditor reads
    // it afresh each time.
    PerkiraanDelegate(const QList<QPair<QString, QString>> *akun, bool perNama, QObject *parent)
        : QStyledItemDelegate(parent), akun_(akun), perNama_(perNama) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override {
        auto *c = new QComboBox(parent);
        c->setEditable(true);
        // Enter on a text that is not in the list would otherwise add that text to the combo's
        // items.
        c->setInsertPolicy(QComboBox::NoInsert);
        QStringList items;
        // For a pair ("1101", "KAS") the code column offers "1101" and the name column "KAS".
        // Codes keep the order of the source list; names are sorted below, since they would
        // otherwise appear in code order.
        for (const auto &a : *akun_) items << (perNama_ ? a.second : a.first);
        if (perNama_) items.sort(Qt::CaseInsensitive);
        c->addItems(items);
        // Completion works from the start of the text and ignores case: "ka" finds "KAS", but not
        // "BANK KAS".
        c->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        c->completer()->setFilterMode(Qt::MatchStartsWith);
        return c;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override {
        // addItems has already made the first account current, so the cell's own text must replace
        // it here. Otherwise merely opening and leaving an empty cell would write that first
        // account into it. A text that is not in the list is shown as it stands.
        static_cast<QComboBox *>(editor)->setEditText(index.data().toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
        // The text is written without being checked against the list, so an unknown code or name
        // can reach the cell. Only the text changes; the values kept under the cell's own roles
        // stay.
        model->setData(index, static_cast<QComboBox *>(editor)->currentText().trimmed());
    }

private:
    const QList<QPair<QString, QString>> *akun_;
    bool perNama_;
};

// Used for both the amount cells and the footer, so that the two read alike.
QString uang(const Currency &c) { return FormatAngka(c, 2, true); }

}  // namespace

// Must run before any method that uses the widgets, whose pointers are null until then. It
// connects only the grid's popup menu, and it leaves the grid without rows; the empty input row
// comes from kosongkanGrid or barisBaru.
void TFJurnalUmumEdit::buatTampilan() {
    setObjectName(QStringLiteral("FJurnalUmumEdit"));
    setWindowTitle(QStringLiteral("Jurnal Umum"));

    auto *top = new QWidget(this);
    auto *tl = new QGridLayout(top);
    tl->addWidget(new QLabel(QStringLiteral("Tanggal"), top), 0, 0);
    dbTanggal = LedgerUi::tanggal(top, QStringLiteral("dbTanggal"), tanggalKerja());
    tl->addWidget(dbTanggal, 0, 1);
    tl->addWidget(new QLabel(QStringLiteral("Nomor Bukti"), top), 1, 0);
    dbNo_bukti = new QLineEdit(top);
    dbNo_bukti->setObjectName(QStringLiteral("dbNo_bukti"));
    dbNo_bukti->setMaxLength(20);
    btnNo_bukti = new QToolButton(top);
    btnNo_bukti->setText(QStringLiteral("..."));
    // Keeps the button out of the tab order and lets a click leave the focus where it was.
    btnNo_bukti->setFocusPolicy(Qt::NoFocus);
    auto *nb = new QHBoxLayout;
    nb->addWidget(dbNo_bukti);
    nb->addWidget(btnNo_bukti);
    tl->addLayout(nb, 1, 1);
    tl->addWidget(new QLabel(QStringLiteral("Keterangan"), top), 2, 0);
    dbKeterangan = new QLineEdit(top);
    dbKeterangan->setObjectName(QStringLiteral("dbKeterangan"));
    dbKeterangan->setMaxLength(90);
    tl->addWidget(dbKeterangan, 2, 1, 1, 3);
    lWarning = new QLabel(top);
    lWarning->setObjectName(QStringLiteral("lWarning"));
    lWarning->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    tl->addWidget(lWarning, 0, 2, 2, 2);
    tl->setColumnStretch(3, 1);

    wwDBGrid1 = new QTableWidget(0, 4, this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->setHorizontalHeaderLabels({QStringLiteral("Perkiraan"), QStringLiteral("Nama Perkiraan"),
                                          QStringLiteral("Mutasi Debet"), QStringLiteral("Mutasi Kredit")});
    wwDBGrid1->horizontalHeader()->setSectionResizeMode(KolNama, QHeaderView::Stretch);
    wwDBGrid1->setColumnWidth(KolKode, 110);
    wwDBGrid1->setColumnWidth(KolDebet, 160);
    wwDBGrid1->setColumnWidth(KolKredit, 160);
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    wwDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Both delegates read the same perkiraan_, one by code and one by name, so filling that member
    // serves both columns. The amount columns keep the grid's default editor.
    LcPerkiraan = new PerkiraanDelegate(&perkiraan_, false, this);
    LcPerkiraan->setObjectName(QStringLiteral("LcPerkiraan"));
    LcNamaPerkiraan = new PerkiraanDelegate(&perkiraan_, true, this);
    LcNamaPerkiraan->setObjectName(QStringLiteral("LcNamaPerkiraan"));
    wwDBGrid1->setItemDelegateForColumn(KolKode, LcPerkiraan);
    wwDBGrid1->setItemDelegateForColumn(KolNama, LcNamaPerkiraan);
    popup = new QMenu(wwDBGrid1);
    mnuHapus = popup->addAction(QStringLiteral("Hapus"));
    wwDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(wwDBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { popup->popup(wwDBGrid1->viewport()->mapToGlobal(p)); });
    connect(mnuHapus, &QAction::triggered, this, &TFJurnalUmumEdit::mnuHapusClick);

    auto *footer = new QHBoxLayout;
    footer->addStretch(1);
    footer->addWidget(new QLabel(QStringLiteral("Debet"), this));
    lblDebet = new QLabel(this);
    lblDebet->setObjectName(QStringLiteral("lblDebet"));
    lblDebet->setMinimumWidth(150);
    lblDebet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    footer->addWidget(lblDebet);
    footer->addWidget(new QLabel(QStringLiteral("Kredit"), this));
    lblKredit = new QLabel(this);
    lblKredit->setObjectName(QStringLiteral("lblKredit"));
    lblKredit->setMinimumWidth(150);
    lblKredit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    footer->addWidget(lblKredit);

    auto *bottom = new QHBoxLayout;
    btnHapus = WindowStyle::button(this, QStringLiteral("btnHapus"), QStringLiteral("&Hapus"));
    btnBatal = WindowStyle::button(this, QStringLiteral("btnBatal"), QStringLiteral("&Batal"));
    btnSimpan = WindowStyle::button(this, QStringLiteral("btnSimpan"), QStringLiteral("F9 - &Simpan"));
    btnKeluar = WindowStyle::button(this, QStringLiteral("btnKeluar"), QStringLiteral("F10 - &Keluar"));
    bottom->addWidget(btnHapus);
    bottom->addWidget(btnBatal);
    bottom->addStretch(1);
    bottom->addWidget(btnSimpan);
    bottom->addWidget(btnKeluar);

    auto *l = new QVBoxLayout(this);
    l->addWidget(top);
    l->addWidget(wwDBGrid1, 1);
    l->addLayout(footer);
    l->addLayout(bottom);
}

// --- The grid --------------------------------------------------------------

bool TFJurnalUmumEdit::barisKosong(int row) const {
    // Judged by the visible text alone, and blanks count as nothing. A zero amount is also
    // nothing, because setJumlah shows it as an empty text, so a line with no account and zero
    // amounts is empty.
    for (int c = 0; c < 4; ++c) {
        const QTableWidgetItem *it = wwDBGrid1->item(row, c);
        if (it && !it->text().trimmed().isEmpty()) return false;
    }
    return true;
}

// Reads the exact amount behind the cell, not its formatted text, so display rounding never enters
// a total or a saved line. A typed amount therefore counts only once setJumlah has stored it. A
// missing cell gives zero.
Currency TFJurnalUmumEdit::jumlah(int row, int col) const {
    const QTableWidgetItem *it = wwDBGrid1->item(row, col);
    return it ? Currency::fromVariant(it->data(RoleNilai)) : Currency();
}

// The cell must already exist, as barisBaru ensures. The value is stored before the text, so
// whoever reacts to the text change already gets the new amount from jumlah. mengisi_ is not set
// here.
void TFJurnalUmumEdit::setJumlah(int row, int col, const Currency &c) {
    QTableWidgetItem *it = wwDBGrid1->item(row, col);
    it->setData(RoleNilai, c.toSql());
    it->setText(c.isZero() ? QString() : uang(c));
}

QList<BarisJurnalUmum> TFJurnalUmumEdit::baris() const {
    QList<BarisJurnalUmum> out;
    for (int r = 0; r < wwDBGrid1->rowCount(); ++r) {
        // Skipped rows leave no gap: with rows 0 and 2 filled and row 1 empty, the result has two
        // entries and the second is row 2. An index in this list is therefore not a grid row.
        if (barisKosong(r)) continue;
        BarisJurnalUmum b;
        b.kodePerk = wwDBGrid1->item(r, KolKode)->text().trimmed();
        b.namaPerk = wwDBGrid1->item(r, KolNama)->text().trimmed();
        b.debet = jumlah(r, KolDebet);
        b.kredit = jumlah(r, KolKredit);
        // The identity of a line hangs on its code cell, so replacing that item would lose it. A
        // new line has none of these roles set and yields 0, an empty text and 0.
        b.rowId = wwDBGrid1->item(r, KolKode)->data(RoleRowId).toInt();
        b.jnsJurnal = wwDBGrid1->item(r, KolKode)->data(RoleJns).toString();
        b.pst = wwDBGrid1->item(r, KolKode)->data(RolePst).toInt();
        out << b;
    }
    return out;
}

void TFJurnalUmumEdit::barisBaru() {
    // mengisi_ marks the cell changes below as the program's own. It does not nest: it is false on
    // return, even if the caller had set it, so a caller that goes on filling must set it again.
    mengisi_ = true;
    const int r = wwDBGrid1->rowCount();
    wwDBGrid1->insertRow(r);
    for (int c = 0; c < 4; ++c) {
        auto *it = new QTableWidgetItem;
        // Relies on the amount columns being the last in Kolom. The stored "0" gives jumlah a real
        // zero while the text stays empty, so the new row still counts as empty.
        if (c >= KolDebet) {
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            it->setData(RoleNilai, QStringLiteral("0"));
        }
        wwDBGrid1->setItem(r, c, it);
    }
    mengisi_ = false;
}

// Removing the rows also destroys the amounts and row ids kept in their cells. The totals come
// last, so the footer falls back to zero together with the grid.
void TFJurnalUmumEdit::kosongkanGrid() {
    mengisi_ = true;
    wwDBGrid1->setRowCount(0);
    mengisi_ = false;
    barisBaru();
    hitungTotal();
}

// Has to be called after each change of an amount or a row, since the labels do not follow the
// grid by themselves.
void TFJurnalUmumEdit::hitungTotal() {
    const JurnalUmum::Total t = total();
    lblDebet->setText(uang(t.debet));
    lblKredit->setText(uang(t.kredit));
}
