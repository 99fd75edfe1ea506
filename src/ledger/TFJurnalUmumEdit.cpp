/*
 * Runs the window in which a general journal voucher is typed, loaded, changed and deleted, while
 * JurnalUmum does the checks and database work. A voucher enters through RefreshJurnal, is edited
 * in the grid and leaves as one request in btnSimpanClick. The flag dimuat_ tells a loaded voucher
 * from a new one, and voucher_ keeps it as it was read. Ids of stored lines removed from the grid
 * gather in dihapus_ until the save or a reset. While code fills cells, mengisi_ stops
 * gridItemChanged from reacting, and a blank last row is kept ready for typing.
 */
#include "ledger/TFJurnalUmumEdit.h"
#include <QStyledItemDelegate>
#include <QTimer>
#include "platform/DatePicker.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include "app/AmountField.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "app/TFUtama.h"
#include "ledger/LedgerUi.h"
#include "platform/WindowStyle.h"
#include "ledger/TFlistJurnal.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/Modal.h"

TFJurnalUmumEdit::TFJurnalUmumEdit(QWidget *parent) : QWidget(parent) {
    buatTampilan();
    connect(btnSimpan, &QPushButton::clicked, this, &TFJurnalUmumEdit::btnSimpanClick);
    connect(btnHapus, &QPushButton::clicked, this, &TFJurnalUmumEdit::btnHapusClick);
    connect(btnBatal, &QPushButton::clicked, this, &TFJurnalUmumEdit::btnBatalClick);
    connect(btnKeluar, &QPushButton::clicked, this, &QWidget::close);
    connect(btnNo_bukti, &QToolButton::clicked, this, &TFJurnalUmumEdit::dbNo_buktiCustomDlg);
    connect(wwDBGrid1, &QTableWidget::cellChanged, this, &TFJurnalUmumEdit::gridItemChanged);
    // Leaving a line for another one applies the line rules to the line left; moving between cells
    // of one line does not.
    connect(wwDBGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int, int prev, int) {
        if (prev >= 0 && prev != row) postBaris(prev);
    });
    // Enter in the grid goes on to the next cell to type in (past a name the
    // code has filled), the next line after the credit.
    auto lanjut = [this](const QModelIndex &i) {
        if (!i.isValid()) return;
        int r = i.row(), c = i.column() + 1;
        if (c == KolNama && !wwDBGrid1->item(r, KolNama)->text().isEmpty()) ++c;
        if (c > KolKredit) {
            c = KolKode;
            // On the last line the row is held at rowCount() - 1, so Enter after the credit goes
            // back to that line's code cell.
            r = std::min(r + 1, wwDBGrid1->rowCount() - 1);
        }
        wwDBGrid1->setCurrentCell(r, c);
        wwDBGrid1->edit(wwDBGrid1->currentIndex());
    };
    connect(wwDBGrid1, &QAbstractItemView::activated, this, lanjut);
    // Enter in a cell being typed ends the edit; it goes on the same way.
    for (QAbstractItemDelegate *d : {wwDBGrid1->itemDelegate(), static_cast<QAbstractItemDelegate *>(LcPerkiraan),
                                      static_cast<QAbstractItemDelegate *>(LcNamaPerkiraan)})
        connect(d, &QAbstractItemDelegate::closeEditor, this,
                [this, lanjut](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                    // The delegate sends this hint when Enter ends the edit. Tab and Escape send
                    // others, and the view handles those itself.
                    if (hint != QAbstractItemDelegate::SubmitModelCache) return;
                    // The signal arrives while the view is still closing the old editor, so the
                    // next cell is opened from the event loop afterwards.
                    QTimer::singleShot(0, this, [this, lanjut] { lanjut(wwDBGrid1->currentIndex()); });
                });
    auto *k = new EntryKeys(this);
    k->bindButton(Qt::Key_F9, btnSimpan);
    k->bindButton(Qt::Key_F10, btnKeluar);
    k->bind(Qt::Key_F1, [this] { dbNo_buktiCustomDlg(); });
    k->onEnter(dbNo_bukti, [this] { RefreshJurnal(); });
    EntryKeys::setMovesItself(wwDBGrid1);

    jagaDb([&] { perkiraan_ = aturan().daftarPerkiraan(tanggalKerja().year()); });
    // The list serves the search by name, the map the lookup by code.
    for (const auto &a : perkiraan_) namaPerk_.insert(a.first, a.second);
    kosongkanGrid();
    btnHapus->setEnabled(false);
    dbTanggal->setFocus();
}

JurnalUmum TFJurnalUmumEdit::aturan() const { return JurnalUmum(Dmodul()->dbVyx()); }

void TFJurnalUmumEdit::gridItemChanged(int row, int col) {
    // The setText calls below raise cellChanged again; without this test the method would call
    // itself.
    if (mengisi_) return;
    mengisi_ = true;
    QTableWidgetItem *it = wwDBGrid1->item(row, col);
    if (col == KolKode) {
        const QString kode = it->text().trimmed().toUpper();
        it->setText(kode);
        // An unknown code gives an empty text, so a name left from the former code is cleared.
        wwDBGrid1->item(row, KolNama)->setText(namaPerk_.value(kode));
    } else if (col == KolNama) {
        const QString nama = it->text().trimmed();
        // The whole name must match, apart from case. The first match sets the code and the
        // chart's spelling; without a match the code cell stays as it was.
        for (const auto &a : perkiraan_)
            if (a.second.compare(nama, Qt::CaseInsensitive) == 0) {
                it->setText(a.second);
                wwDBGrid1->item(row, KolKode)->setText(a.first);
                break;
            }
    } else {
        // A text that is no amount is refused; the amount before the edit stays.
        const QString text = it->text().trimmed();
        // An emptied cell means zero and is not treated as an invalid amount.
        std::optional<Currency> v = text.isEmpty() ? std::optional<Currency>(Currency()) : AmountField::parse(text);
        if (!v) {
            Dialogs::warning(QStringLiteral("Nilai debet atau kredit tidak valid ..!"));
            v = jumlah(row, col);
        }
        setJumlah(row, col, *v);
    }
    mengisi_ = false;
    // Typing into the blank last line uses it up, so another is added below it.
    if (row == wwDBGrid1->rowCount() - 1 && !barisKosong(row)) barisBaru();
    hitungTotal();
}

void TFJurnalUmumEdit::postBaris(int row) {
    // Blank lines are left alone, which keeps the input line at the bottom from being removed.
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
    // The removed line may have been the last or the only one; the grid must still end in a blank
    // line.
    if (wwDBGrid1->rowCount() == 0 || !barisKosong(wwDBGrid1->rowCount() - 1)) barisBaru();
    hitungTotal();
}

// --- Loading -----------------------------------------------------------------

void TFJurnalUmumEdit::kunci(bool dimuat) {
    // Date and number identify a loaded voucher for save and delete, so they are fixed until it is
    // let go. Delete is open only for a loaded voucher.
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
        // Each voucher line goes into the blank last row, and barisBaru() then adds the next:
        // three lines end as four rows.
        const int r = wwDBGrid1->rowCount() - 1;
        wwDBGrid1->item(r, KolKode)->setText(b.kodePerk);
        // The id travels with the code cell. A line typed by the user has none and reads as 0, so
        // its removal is not noted in dihapus_.
        wwDBGrid1->item(r, KolKode)->setData(RoleRowId, b.rowId);
        wwDBGrid1->item(r, KolKode)->setData(RoleJns, b.jnsJurnal);
        wwDBGrid1->item(r, KolKode)->setData(RolePst, b.pst);
        wwDBGrid1->item(r, KolNama)->setText(b.namaPerk);
        setJumlah(r, KolDebet, b.debet.isNegative() || b.debet.isZero() ? Currency() : b.debet);
        setJumlah(r, KolKredit, b.kredit.isNegative() || b.kredit.isZero() ? Currency() : b.kredit);
        barisBaru();
        // Set again after barisBaru() so that the next line's cells are also filled without
        // gridItemChanged reacting.
        mengisi_ = true;
    }
    mengisi_ = false;
    hitungTotal();
}

void TFJurnalUmumEdit::RefreshJurnal() {
    const QString noBukti = dbNo_bukti->text().trimmed();
    // A loaded voucher is not read again by Enter in the number field, which would lose the user's
    // changes.
    if (noBukti.isEmpty() || dimuat_) return;
    std::variant<VoucherJurnalUmum, PenolakanJurnal> m;
    // If the read fails, the method ends before anything in the window is changed.
    if (!jagaDb([&] { m = aturan().muat(dbTanggal->date(), noBukti); })) return;
    dihapus_.clear();
    voucher_ = {};
    if (auto *p = std::get_if<PenolakanJurnal>(&m)) {
        kosongkanGrid();
        Dialogs::warning(p->message);
        dbNo_bukti->setFocus();
        return;
    }
    const VoucherJurnalUmum &v = std::get<VoucherJurnalUmum>(m);
    lWarning->setText(v.posted ? QStringLiteral("Transaksi Sudah Diposting ....!") : QString());
    dbKeterangan->setText(v.keterangan);
    kosongkanGrid();
    // No voucher has this number: the fields stay open and the number typed is used for a new one.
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
    // Kept only after the user agrees to edit; save and delete take date, number and tanda from
    // this copy.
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
    // The choice was emptied before the dialog opened, so an empty code here means that nothing
    // was picked.
    if (l.KodePilih.isEmpty()) return;
    dbNo_bukti->setText(l.KodePilih);
    // The date is set before the load because the voucher is looked up by date and number
    // together.
    if (l.TanggalPilih.isValid()) dbTanggal->setDate(l.TanggalPilih);
    RefreshJurnal();
}

// --- Save and deletes ------------------------------------------------------------

void TFJurnalUmumEdit::tolak(const PenolakanJurnal &p) {
    Dialogs::warning(p.message);
    if (p.field == FokusJurnal::MuatUlang && dimuat_) {
        // Changed elsewhere: what this window holds is read again.
        kunci(false);
        RefreshJurnal();
        return;
    }
    if (p.field == FokusJurnal::Tanggal) dbTanggal->setFocus();
    else if (p.field == FokusJurnal::Grid) wwDBGrid1->setFocus();
    else dbNo_bukti->setFocus();
}

void TFJurnalUmumEdit::btnSimpanClick() {
    // The line still being edited is posted first, then the line rules.
    wwDBGrid1->setCurrentIndex(QModelIndex());
    // Goes from the bottom up because postBaris may remove the row: taking out row 4 does not
    // shift rows 3 to 0, which are still to come.
    for (int r = wwDBGrid1->rowCount() - 1; r >= 0; --r) postBaris(r);
    PermintaanJurnalUmum q;
    // A loaded voucher is saved under the date and number it was read with, and its tanda goes
    // back as read; a new one takes the fields and an empty tanda.
    q.tanggal = dimuat_ ? voucher_.tanggal : dbTanggal->date();
    q.noBukti = dimuat_ ? voucher_.noBukti : dbNo_bukti->text().trimmed();
    q.keterangan = dbKeterangan->text();
    q.baris = baris();
    q.dihapus = dihapus_;
    q.tanda = dimuat_ ? voucher_.tanda : QString();
    q.user = Dmodul()->UserName;
    const JurnalUmum j = aturan();
    const bool disimpan = jagaDb([&] {
        // The comma shows the refusal and then makes the lambda return false. The order is check,
        // question, save, and the save can still refuse after the user has agreed.
        if (auto p = j.periksa(q)) return tolak(*p), false;
        if (!Dialogs::confirm(j.pertanyaanSimpan(q))) return false;   // the window stays as it was
        auto h = j.simpan(q);
        if (auto *p = std::get_if<PenolakanJurnal>(&h)) return tolak(*p), false;
        return true;
    });
    if (!disimpan) return;
    // Reached only after a successful save, so a refused or cancelled one keeps the lines and
    // noted removals. The number stays in its field, unlike in btnBatalClick.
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
    const bool dihapus = jagaDb([&] {
        if (auto p = j.periksaHapus(voucher_.tanggal, voucher_.noBukti)) return tolak(*p), false;
        if (!Dialogs::confirm(JurnalUmum::pertanyaanHapus(voucher_.tanggal, voucher_.noBukti),
                              Dialogs::Buttons::OkCancel))
            return false;
        // Passes the tanda read at loading, as the save does, and a refusal here goes through
        // tolak in the same way.
        auto h = j.hapus(voucher_.tanggal, voucher_.noBukti, voucher_.tanda);
        if (auto *p = std::get_if<PenolakanJurnal>(&h)) return tolak(*p), false;
        return true;
    });
    // The voucher no longer exists, so the window is reset as for a cancel.
    if (dihapus) btnBatalClick();
}

void TFJurnalUmumEdit::mnuHapusClick() {
    const int r = wwDBGrid1->currentRow();
    if (r < 0 || barisKosong(r)) return;
    // Lines of a new voucher may go freely; for a loaded one the rule for deleting the voucher
    // must allow it first.
    const bool boleh = !dimuat_ || jagaDb([&] {
        auto p = aturan().periksaHapus(voucher_.tanggal, voucher_.noBukti);
        if (p) Dialogs::warning(p->message);
        return !p;
    });
    if (!boleh) return;
    const int rowId = wwDBGrid1->item(r, KolKode)->data(RoleRowId).toInt();
    // The stored line is only noted here. It leaves the database with the next save, and until
    // then a cancel drops the note.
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
    // Opens date and number for the next voucher; the date keeps its value, as only the other
    // fields are cleared below.
    kunci(false);
    dbNo_bukti->clear();
    dbKeterangan->clear();
    lWarning->clear();
    kosongkanGrid();
    dbNo_bukti->setFocus();
}
