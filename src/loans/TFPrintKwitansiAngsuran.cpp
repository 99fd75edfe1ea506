/*
 * Offers the past receipts of one loan account and previews the chosen one again. The opener may
 * fill in the account before showing the dialog; the first show then loads two settings, pja_ and
 * pjl_, and lists the receipts. Those settings go into each KwitansiUlang, so they have to be
 * loaded before the first listing. Changing the account, by typing or from the list, refills the
 * receipts and drops the selection, and printing works from the item selected at that moment.
 */
#include "loans/TFPrintKwitansiAngsuran.h"
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include "app/TFUtama.h"
#include "app/dm.h"
#include "loans/KwitansiAngsuran.h"
#include "loans/KwitansiUlang.h"
#include "loans/TFlistPinjaman.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/Modal.h"
#include "platform/WindowStyle.h"
#include "platform/report/LayoutStore.h"
#include "platform/report/Preview.h"

// Builds and connects the widgets without touching the database; the reading waits for the first
// show, so setRekening can be called in between.
TFPrintKwitansiAngsuran::TFPrintKwitansiAngsuran(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FPrintKwitansiAngsuran"));
    setWindowTitle(QStringLiteral("Cetak Kwitansi Angsuran"));
    auto *root = new QVBoxLayout(this);
    auto *judul = new QLabel(QStringLiteral("Cetak Kwitansi Angsuran"), this);
    WindowStyle::heading(judul);
    root->addWidget(judul);
    auto *g = new QGridLayout;
    dbTgl_trans = new QComboBox(this);
    dbTgl_trans->setObjectName(QStringLiteral("dbTgl_trans"));
    dbNorek_pinj = new QLineEdit(this);
    dbNorek_pinj->setObjectName(QStringLiteral("dbNorek_pinj"));
    btnNorek = new QToolButton(this);
    btnNorek->setText(QStringLiteral("..."));
    lblNama = new QLabel(this);
    lblAlamat = new QLabel(this);
    auto *rek = new QHBoxLayout;
    rek->addWidget(dbNorek_pinj);
    rek->addWidget(btnNorek);
    g->addWidget(new QLabel(QStringLiteral("Tanggal Transaksi"), this), 0, 0);
    g->addWidget(dbTgl_trans, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("No. Rekening"), this), 1, 0);
    g->addLayout(rek, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Nama"), this), 2, 0);
    g->addWidget(lblNama, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Alamat"), this), 3, 0);
    g->addWidget(lblAlamat, 3, 1);
    root->addLayout(g);
    auto *bar = new QFrame(this);
    WindowStyle::buttonBar(bar);
    btnCetak = WindowStyle::addButton(bar, QStringLiteral("F8 - &Cetak"));
    btnKeluar = WindowStyle::addButton(bar, QStringLiteral("F10 - &Keluar"));
    root->addWidget(bar);
    auto *keys = new EntryKeys(this);
    keys->bindButton(Qt::Key_F8, btnCetak);
    keys->bind(Qt::Key_F10, [this] { reject(); });
    connect(btnCetak, &QPushButton::clicked, this, [this] { btnCetakClick(); });
    connect(btnKeluar, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnNorek, &QToolButton::clicked, this, [this] { dbNorek_pinjCustomDlg(); });
    // Fires on Enter or when the field loses focus, not on each keystroke, so the database is not
    // queried for half-typed numbers. It is not emitted by setText either.
    connect(dbNorek_pinj, &QLineEdit::editingFinished, this, [this] { bacaTanggal(); });
}

// Does not refill the receipts itself. Before the first show FormShow does that; after it the
// caller must run bacaTanggal, as dbNorek_pinjCustomDlg does. The added space sets the text off
// from the label's edge.
void TFPrintKwitansiAngsuran::setRekening(const QString &norek, const QString &nama, const QString &alamat) {
    dbNorek_pinj->setText(norek);
    lblNama->setText(QLatin1Char(' ') + nama);
    lblAlamat->setText(QLatin1Char(' ') + alamat);
}

void TFPrintKwitansiAngsuran::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    // A dialog can get further show events, for example after being hidden. The flag keeps the
    // settings from being read again and the user's selection from being cleared.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TFPrintKwitansiAngsuran::FormShow() {
    jagaDb([&] {
        TransaksiPinjaman t(Dmodul()->dbVyx());
        // Has to come before pengaturan() is read, as it loads the settings that the next two
        // lines copy.
        t.muatPengaturan(false);
        pja_ = t.pengaturan().sandiPJA;
        pjl_ = t.pengaturan().sandiPJL;
    });
    bacaTanggal();
}

void TFPrintKwitansiAngsuran::bacaTanggal() {
    // Cleared before the query, so that a failed read leaves an empty list instead of the receipts
    // of the previous account.
    dbTgl_trans->clear();
    jagaDb([&] {
        // Each item keeps its date and note number as data, in that order, and btnCetakClick takes
        // them back by position. The note number in the text tells apart two receipts of the same
        // day.
        for (const TanggalKwitansi &t : KwitansiUlang(Dmodul()->dbVyx(), pja_, pjl_).tanggal(dbNorek_pinj->text().trimmed()))
            dbTgl_trans->addItem(t.tglTrans.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ") + t.noNota,
                                 QVariantList{t.tglTrans, t.noNota});
    });
    // A combo box selects its first item by itself when filled. Resetting to -1 makes the user
    // choose, and lets the check in btnCetakClick notice when nobody did.
    dbTgl_trans->setCurrentIndex(-1);
}

void TFPrintKwitansiAngsuran::dbNorek_pinjCustomDlg() {
    TFlistPinjamanAll list(this);
    list.SqlList = TransaksiPinjaman::sqlDaftar();
    // Emptied first, so that an empty value after the dialog can mean just one thing: no account
    // was picked. The old account then stays, and its receipts are listed again.
    list.KodePilih.clear();
    Modal::runModal(&list);
    if (!list.KodePilih.isEmpty()) setRekening(list.KodePilih, list.NamaPilih, list.AlamatPilih);
    dbNorek_pinj->setEnabled(true);
    dbNorek_pinj->setFocus();
    bacaTanggal();
}

void TFPrintKwitansiAngsuran::btnCetakClick() {
    const QString norek = dbNorek_pinj->text().trimmed();
    // An index below 0 means no receipt is selected, which is also the state after each refill and
    // when the account has none.
    if (dbTgl_trans->currentIndex() < 0 || norek.isEmpty()) {
        Dialogs::warning(QStringLiteral("Nomor Rekening atau Tanggal Tidak Boleh Blank ..!"));
        return;
    }
    const QVariantList pilih = dbTgl_trans->currentData().toList();
    const TFUtama *u = FUtama();
    jagaDb([&] {
        // The main window may be absent, so the company name and address fall back to empty text.
        auto k = KwitansiUlang(Dmodul()->dbVyx(), pja_, pjl_)
                     .kwitansi(norek, pilih.value(0).toDate(), pilih.value(1).toString(),
                               u ? u->NamaPerusahaan : QString(), u ? u->AlamatKantor : QString());
        // Leaves the lambda, and as nothing follows it, the method ends without a preview when
        // there is no receipt to build.
        if (!k) return;
        rpt::Layout layout = KwitansiAngsuran::tataLetakUlang();
        // Starts from the built-in layout and passes it as the fallback. If loading throws, the
        // assignment never happens, so layout still holds the built-in one: the user sees the
        // error and the receipt is previewed all the same. Catching it here keeps a bad layout
        // file from ending the print.
        try {
            layout = rpt::LayoutStore::loadOptional(u ? u->FolderProgram : QString(), KwitansiAngsuran::NamaLayout, layout);
        } catch (const rpt::LayoutError &e) {
            Dialogs::error(e.message());
        }
        rpt::Report r = KwitansiAngsuran::laporan(*k, layout);
        rpt::preview(r, this);
    });
}
