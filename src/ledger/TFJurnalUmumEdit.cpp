#include "ledger/TFJurnalUmumEdit.h"
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include "app/AmountField.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "ledger/LedgerUi.h"
#include "ledger/TFlistJurnal.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/Modal.h"

namespace {

constexpr int RoleRowId = Qt::UserRole;
constexpr int RoleJns = Qt::UserRole + 1;
constexpr int RolePst = Qt::UserRole + 2;
constexpr int RoleNilai = Qt::UserRole + 3;   // the exact amount, as SQL text

// The account lookups of the code and name columns: an editable list of
// the year's sub-accounts, by code or by name; choosing in one column
// fills the other (the window does that when the cell changes).
class PerkiraanDelegate : public QStyledItemDelegate {
public:
    PerkiraanDelegate(const QList<QPair<QString, QString>> *akun, bool perNama, QObject *parent)
        : QStyledItemDelegate(parent), akun_(akun), perNama_(perNama) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override {
        auto *c = new QComboBox(parent);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        QStringList items;
        for (const auto &a : *akun_) items << (perNama_ ? a.second : a.first);
        if (perNama_) items.sort(Qt::CaseInsensitive);
        c->addItems(items);
        c->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        c->completer()->setFilterMode(Qt::MatchStartsWith);
        return c;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override {
        static_cast<QComboBox *>(editor)->setEditText(index.data().toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
        model->setData(index, static_cast<QComboBox *>(editor)->currentText().trimmed());
    }

private:
    const QList<QPair<QString, QString>> *akun_;
    bool perNama_;
};

QString uang(const Currency &c) { return FormatAngka(c, 2, true); }

}  // namespace

TFJurnalUmumEdit::TFJurnalUmumEdit(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FJurnalUmumEdit"));
    setWindowTitle(QStringLiteral("Jurnal Umum"));

    auto *top = new QWidget(this);
    auto *tl = new QGridLayout(top);
    tl->addWidget(new QLabel(QStringLiteral("Tanggal"), top), 0, 0);
    dbTanggal = LedgerUi::tanggal(top, QStringLiteral("dbTanggal"), LedgerUi::tanggalKerja());
    tl->addWidget(dbTanggal, 0, 1);
    tl->addWidget(new QLabel(QStringLiteral("Nomor Bukti"), top), 1, 0);
    dbNo_bukti = new QLineEdit(top);
    dbNo_bukti->setObjectName(QStringLiteral("dbNo_bukti"));
    dbNo_bukti->setMaxLength(20);
    btnNo_bukti = new QToolButton(top);
    btnNo_bukti->setText(QStringLiteral("..."));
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
    btnHapus = LedgerUi::tombol(this, QStringLiteral("btnHapus"), QStringLiteral("&Hapus"));
    btnBatal = LedgerUi::tombol(this, QStringLiteral("btnBatal"), QStringLiteral("&Batal"));
    btnSimpan = LedgerUi::tombol(this, QStringLiteral("btnSimpan"), QStringLiteral("F9 - &Simpan"));
    btnKeluar = LedgerUi::tombol(this, QStringLiteral("btnKeluar"), QStringLiteral("F10 - &Keluar"));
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

    connect(btnSimpan, &QPushButton::clicked, this, &TFJurnalUmumEdit::btnSimpanClick);
    connect(btnHapus, &QPushButton::clicked, this, &TFJurnalUmumEdit::btnHapusClick);
    connect(btnBatal, &QPushButton::clicked, this, &TFJurnalUmumEdit::btnBatalClick);
    connect(btnKeluar, &QPushButton::clicked, this, &QWidget::close);
    connect(btnNo_bukti, &QToolButton::clicked, this, &TFJurnalUmumEdit::dbNo_buktiCustomDlg);
    connect(dbNo_bukti, &QLineEdit::returnPressed, this, &TFJurnalUmumEdit::RefreshJurnal);
    connect(wwDBGrid1, &QTableWidget::cellChanged, this, &TFJurnalUmumEdit::gridItemChanged);
    connect(wwDBGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int, int prev, int) {
        if (prev >= 0 && prev != row) postBaris(prev);
    });
    // Enter in the grid goes on to the next cell to type in (past a name the
    // code has filled), the next line after the credit.
    connect(wwDBGrid1, &QAbstractItemView::activated, this, [this](const QModelIndex &i) {
        int r = i.row(), c = i.column() + 1;
        if (c == KolNama && !wwDBGrid1->item(r, KolNama)->text().isEmpty()) ++c;
        if (c > KolKredit) {
            c = KolKode;
            r = std::min(r + 1, wwDBGrid1->rowCount() - 1);
        }
        wwDBGrid1->setCurrentCell(r, c);
        wwDBGrid1->edit(wwDBGrid1->currentIndex());
    });
    auto *k = new EntryKeys(this);
    k->bindButton(Qt::Key_F9, btnSimpan);
    k->bindButton(Qt::Key_F10, btnKeluar);
    k->bind(Qt::Key_F1, [this] { dbNo_buktiCustomDlg(); });

    try {
        perkiraan_ = aturan().daftarPerkiraan(LedgerUi::tanggalKerja().year());
    } catch (const DbError &e) {
        Dialogs::error(e.message());
    }
    for (const auto &a : perkiraan_) namaPerk_.insert(a.first, a.second);
    kosongkanGrid();
    btnHapus->setEnabled(false);
    dbTanggal->setFocus();
}

JurnalUmum TFJurnalUmumEdit::aturan() const { return JurnalUmum(Dmodul()->dbVyx()); }

// --- The grid --------------------------------------------------------------

bool TFJurnalUmumEdit::barisKosong(int row) const {
    for (int c = 0; c < 4; ++c) {
        const QTableWidgetItem *it = wwDBGrid1->item(row, c);
        if (it && !it->text().trimmed().isEmpty()) return false;
    }
    return true;
}

Currency TFJurnalUmumEdit::jumlah(int row, int col) const {
    const QTableWidgetItem *it = wwDBGrid1->item(row, col);
    return it ? Currency::fromVariant(it->data(RoleNilai)) : Currency();
}

void TFJurnalUmumEdit::setJumlah(int row, int col, const Currency &c) {
    QTableWidgetItem *it = wwDBGrid1->item(row, col);
    it->setData(RoleNilai, c.toSql());
    it->setText(c.isZero() ? QString() : uang(c));
}

QList<BarisJurnalUmum> TFJurnalUmumEdit::baris() const {
    QList<BarisJurnalUmum> out;
    for (int r = 0; r < wwDBGrid1->rowCount(); ++r) {
        if (barisKosong(r)) continue;
        BarisJurnalUmum b;
        b.kodePerk = wwDBGrid1->item(r, KolKode)->text().trimmed();
        b.namaPerk = wwDBGrid1->item(r, KolNama)->text().trimmed();
        b.debet = jumlah(r, KolDebet);
        b.kredit = jumlah(r, KolKredit);
        b.rowId = wwDBGrid1->item(r, KolKode)->data(RoleRowId).toInt();
        b.jnsJurnal = wwDBGrid1->item(r, KolKode)->data(RoleJns).toString();
        b.pst = wwDBGrid1->item(r, KolKode)->data(RolePst).toInt();
        out << b;
    }
    return out;
}

void TFJurnalUmumEdit::barisBaru() {
    mengisi_ = true;
    const int r = wwDBGrid1->rowCount();
    wwDBGrid1->insertRow(r);
    for (int c = 0; c < 4; ++c) {
        auto *it = new QTableWidgetItem;
        if (c >= KolDebet) {
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            it->setData(RoleNilai, QStringLiteral("0"));
        }
        wwDBGrid1->setItem(r, c, it);
    }
    mengisi_ = false;
}

void TFJurnalUmumEdit::kosongkanGrid() {
    mengisi_ = true;
    wwDBGrid1->setRowCount(0);
    mengisi_ = false;
    barisBaru();
    hitungTotal();
}

void TFJurnalUmumEdit::hitungTotal() {
    const JurnalUmum::Total t = total();
    lblDebet->setText(uang(t.debet));
    lblKredit->setText(uang(t.kredit));
}

void TFJurnalUmumEdit::gridItemChanged(int row, int col) {
    if (mengisi_) return;
    mengisi_ = true;
    QTableWidgetItem *it = wwDBGrid1->item(row, col);
    if (col == KolKode) {
        const QString kode = it->text().trimmed().toUpper();
        it->setText(kode);
        wwDBGrid1->item(row, KolNama)->setText(namaPerk_.value(kode));
    } else if (col == KolNama) {
        const QString nama = it->text().trimmed();
        for (const auto &a : perkiraan_)
            if (a.second.compare(nama, Qt::CaseInsensitive) == 0) {
                it->setText(a.second);
                wwDBGrid1->item(row, KolKode)->setText(a.first);
                break;
            }
    } else {
        // A text that is no amount is refused; the amount before the edit stays.
        const QString text = it->text().trimmed();
        std::optional<Currency> v = text.isEmpty() ? std::optional<Currency>(Currency()) : AmountField::parse(text);
        if (!v) {
            Dialogs::warning(QStringLiteral("Nilai debet atau kredit tidak valid ..!"));
            v = jumlah(row, col);
        }
        setJumlah(row, col, *v);
    }
    mengisi_ = false;
    if (row == wwDBGrid1->rowCount() - 1 && !barisKosong(row)) barisBaru();
    hitungTotal();
}

void TFJurnalUmumEdit::postBaris(int row) {
    if (row < 0 || row >= wwDBGrid1->rowCount() || barisKosong(row)) return;
    BarisJurnalUmum b;
    b.kodePerk = wwDBGrid1->item(row, KolKode)->text();
    b.namaPerk = wwDBGrid1->item(row, KolNama)->text();
    b.debet = jumlah(row, KolDebet);
    b.kredit = jumlah(row, KolKredit);
    if (!JurnalUmum::barisDibuang(b)) return;
    // A stored line dropped here is deleted by the save, like "Hapus".
    const int rowId = wwDBGrid1->item(row, KolKode)->data(RoleRowId).toInt();
    if (rowId > 0) dihapus_ << rowId;
    mengisi_ = true;
    wwDBGrid1->removeRow(row);
    mengisi_ = false;
    if (wwDBGrid1->rowCount() == 0 || !barisKosong(wwDBGrid1->rowCount() - 1)) barisBaru();
    hitungTotal();
}

// --- Loading -----------------------------------------------------------------

void TFJurnalUmumEdit::kunci(bool dimuat) {
    dimuat_ = dimuat;
    dbTanggal->setReadOnly(dimuat);
    dbNo_bukti->setReadOnly(dimuat);
    btnNo_bukti->setEnabled(!dimuat);
    btnHapus->setEnabled(dimuat);
}

void TFJurnalUmumEdit::tampilkan(const VoucherJurnalUmum &v) {
    kosongkanGrid();
    mengisi_ = true;
    for (const BarisJurnalUmum &b : v.baris) {
        const int r = wwDBGrid1->rowCount() - 1;
        wwDBGrid1->item(r, KolKode)->setText(b.kodePerk);
        wwDBGrid1->item(r, KolKode)->setData(RoleRowId, b.rowId);
        wwDBGrid1->item(r, KolKode)->setData(RoleJns, b.jnsJurnal);
        wwDBGrid1->item(r, KolKode)->setData(RolePst, b.pst);
        wwDBGrid1->item(r, KolNama)->setText(b.namaPerk);
        setJumlah(r, KolDebet, b.debet.isNegative() || b.debet.isZero() ? Currency() : b.debet);
        setJumlah(r, KolKredit, b.kredit.isNegative() || b.kredit.isZero() ? Currency() : b.kredit);
        barisBaru();
        mengisi_ = true;
    }
    mengisi_ = false;
    hitungTotal();
}

void TFJurnalUmumEdit::RefreshJurnal() {
    const QString noBukti = dbNo_bukti->text().trimmed();
    if (noBukti.isEmpty() || dimuat_) return;
    std::variant<VoucherJurnalUmum, PenolakanJurnal> m;
    try {
        m = aturan().muat(dbTanggal->date(), noBukti);
    } catch (const DbError &e) {
        Dialogs::error(e.message());
        return;
    }
    dihapus_.clear();
    voucher_ = {};
    if (auto *p = std::get_if<PenolakanJurnal>(&m)) {
        kosongkanGrid();
        Dialogs::warning(p->pesan);
        dbNo_bukti->setFocus();
        return;
    }
    const VoucherJurnalUmum &v = std::get<VoucherJurnalUmum>(m);
    lWarning->setText(v.posted ? QStringLiteral("Transaksi Sudah Diposting ....!") : QString());
    dbKeterangan->setText(v.keterangan);
    kosongkanGrid();
    if (!v.ada) {
        kunci(false);
        dbKeterangan->setFocus();
        return;
    }
    if (!Dialogs::confirm(QStringLiteral("Edit Nomor bukti ") + noBukti + QStringLiteral("..?"))) {
        dbNo_bukti->clear();
        dbKeterangan->clear();
        lWarning->clear();
        dbNo_bukti->setFocus();
        return;
    }
    voucher_ = v;
    tampilkan(v);
    kunci(true);
    dbKeterangan->setFocus();
}

void TFJurnalUmumEdit::dbNo_buktiCustomDlg() {
    if (dimuat_) return;
    TFlistJurnal l(this);
    l.setPeriode(dbTanggal->date());
    l.KodePilih.clear();
    Modal::runModal(&l);
    if (l.KodePilih.isEmpty()) return;
    dbNo_bukti->setText(l.KodePilih);
    if (l.TanggalPilih.isValid()) dbTanggal->setDate(l.TanggalPilih);
    RefreshJurnal();
}

// --- Save and deletes ------------------------------------------------------------

void TFJurnalUmumEdit::tolak(const PenolakanJurnal &p) {
    Dialogs::warning(p.pesan);
    if (p.muatUlang && dimuat_) {
        // Changed elsewhere: what this window holds is read again.
        kunci(false);
        RefreshJurnal();
        return;
    }
    if (p.fokus == FokusJurnal::Tanggal) dbTanggal->setFocus();
    else if (p.fokus == FokusJurnal::Grid) wwDBGrid1->setFocus();
    else dbNo_bukti->setFocus();
}

void TFJurnalUmumEdit::btnSimpanClick() {
    // The line still being edited is posted first, then the line rules.
    wwDBGrid1->setCurrentIndex(QModelIndex());
    for (int r = wwDBGrid1->rowCount() - 1; r >= 0; --r) postBaris(r);
    PermintaanJurnalUmum q;
    q.tanggal = dimuat_ ? voucher_.tanggal : dbTanggal->date();
    q.noBukti = dimuat_ ? voucher_.noBukti : dbNo_bukti->text().trimmed();
    q.keterangan = dbKeterangan->text();
    q.baris = baris();
    q.dihapus = dihapus_;
    q.tanda = dimuat_ ? voucher_.tanda : QString();
    q.user = Dmodul()->UserName;
    const JurnalUmum j = aturan();
    try {
        if (auto p = j.periksa(q)) return tolak(*p);
        if (!Dialogs::confirm(j.pertanyaanSimpan(q))) return;   // the window stays as it was
        auto h = j.simpan(q);
        if (auto *p = std::get_if<PenolakanJurnal>(&h)) return tolak(*p);
    } catch (const DbError &e) {
        Dialogs::error(e.message());
        return;
    }
    dihapus_.clear();
    voucher_ = {};
    kunci(false);
    dbKeterangan->clear();
    lWarning->clear();
    kosongkanGrid();
    dbNo_bukti->setFocus();
}

void TFJurnalUmumEdit::btnHapusClick() {
    if (!dimuat_) return;
    const JurnalUmum j = aturan();
    try {
        if (auto p = j.periksaHapus(voucher_.tanggal, voucher_.noBukti)) return tolak(*p);
        if (!Dialogs::confirm(JurnalUmum::pertanyaanHapus(voucher_.tanggal, voucher_.noBukti),
                              Dialogs::Buttons::OkCancel))
            return;
        auto h = j.hapus(voucher_.tanggal, voucher_.noBukti, voucher_.tanda);
        if (auto *p = std::get_if<PenolakanJurnal>(&h)) return tolak(*p);
    } catch (const DbError &e) {
        Dialogs::error(e.message());
        return;
    }
    btnBatalClick();
}

void TFJurnalUmumEdit::mnuHapusClick() {
    const int r = wwDBGrid1->currentRow();
    if (r < 0 || barisKosong(r)) return;
    if (dimuat_) {
        try {
            if (auto p = aturan().periksaHapus(voucher_.tanggal, voucher_.noBukti)) {
                Dialogs::warning(p->pesan);
                return;
            }
        } catch (const DbError &e) {
            Dialogs::error(e.message());
            return;
        }
    }
    const int rowId = wwDBGrid1->item(r, KolKode)->data(RoleRowId).toInt();
    if (rowId > 0) dihapus_ << rowId;
    mengisi_ = true;
    wwDBGrid1->removeRow(r);
    mengisi_ = false;
    if (wwDBGrid1->rowCount() == 0 || !barisKosong(wwDBGrid1->rowCount() - 1)) barisBaru();
    hitungTotal();
}

void TFJurnalUmumEdit::btnBatalClick() {
    // Removals not yet saved are forgotten with the rest.
    dihapus_.clear();
    voucher_ = {};
    kunci(false);
    dbNo_bukti->clear();
    dbKeterangan->clear();
    lWarning->clear();
    kosongkanGrid();
    dbNo_bukti->setFocus();
}
