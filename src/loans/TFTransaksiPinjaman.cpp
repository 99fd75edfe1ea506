/*
 * Leads the user through one loan movement, with the decisions left to aturan_ and the state held
 * in rek_, peran_, harapan_ and mutasi_. Leaving the account field loads rek_ and locks the field;
 * taking a transaction code then sets peran_ and fills in the proposed amounts. Edited fields are
 * gathered by permintaan() and calculated into mutasi_, which the labels show. Saving checks the
 * request, asks the user, commits, prints if wanted, and finally reloads the account and clears
 * the entry. Where a rule answers with a PenolakanPinjaman instead of a result, tolak() usually
 * shows it and moves the focus.
 */
#include "loans/TFTransaksiPinjaman.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include "app/AmountField.h"
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "loans/KwitansiAngsuran.h"
#include "loans/TFlistPinjaman.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"
#include "platform/EntryKeys.h"
#include "platform/Modal.h"
#include "platform/report/Designer.h"
#include "platform/report/LayoutStore.h"
#include "platform/report/Preview.h"

namespace {
QString rp(const Currency &c) { return FormatAngka(c, 0, false); }
// A field without an amount counts as a default Currency, so callers need no test for empty.
Currency nilai(const AmountField *f) { return f->value().value_or(Currency()); }
}  // namespace

// bangun() must come before the bindings and connections, which use the widget pointers it sets.
// The window deletes itself when closed, so no one may keep a pointer to it past that.
TFTransaksiPinjaman::TFTransaksiPinjaman(QWidget *parent) : QWidget(parent), aturan_(Dmodul()->dbVyx()) {
    setObjectName(QStringLiteral("FTransaksiPinjaman"));
    setWindowTitle(QStringLiteral("Transaksi Pinjaman"));
    setAttribute(Qt::WA_DeleteOnClose);
    bangun();
    keys_ = new EntryKeys(this);
    keys_->bind(Qt::Key_F1, [this] { dbNorek_pinjCustomDlg(); });
    keys_->bindButton(Qt::Key_F8, btnBatal);
    keys_->bindButton(Qt::Key_F9, btnSimpan);
    keys_->bind(Qt::Key_F10, [this] { btnKeluarClick(); });
    connect(btnNorek, &QToolButton::clicked, this, [this] { dbNorek_pinjCustomDlg(); });
    // editingFinished comes on Enter and again when the focus leaves. The second call does no harm
    // after a successful load, since the handler returns once the field is disabled.
    connect(dbNorek_pinj, &QLineEdit::editingFinished, this, [this] { dbNorek_pinjExit(); });
    // Up and Down on the closed list only move the choice (the list sends
    // "activated" for them too); Enter, or a pick from the opened list, takes it.
    dbSandi_trans->installEventFilter(this);
    connect(dbSandi_trans, qOverload<int>(&QComboBox::activated), this, [this] {
        if (!sandiPanah_) dbSandi_transExit();
    });
    EntryKeys::onEnter(dbSandi_trans, [this] { dbSandi_transExit(); });
    // The start number has no handler of its own; it is read together with the end number when
    // that field is left.
    connect(dbAngs_ke1, &QLineEdit::editingFinished, this, [this] { dbAngs_ke1Exit(); });
    connect(dbAngs_Bunga, &QLineEdit::editingFinished, this, [this] { dbAngs_BungaExit(); });
    connect(wwDBEdit9, &QLineEdit::editingFinished, this, [this] { wwDBEdit9Exit(); });
    connect(btnSimpan, &QPushButton::clicked, this, [this] { btnSimpanClick(); });
    connect(btnHapus, &QPushButton::clicked, this, [this] { btnHapusClick(); });
    connect(btnBatal, &QPushButton::clicked, this, [this] { btnBatalClick(); });
    connect(btnDesign, &QPushButton::clicked, this, [this] { btnDesignClick(); });
    connect(btnKeluar, &QPushButton::clicked, this, [this] { btnKeluarClick(); });
    // The receipt reprint has a window of its own, still to come.
    btnCetak->setEnabled(false);
}

// Show events also arrive when the window is shown again later. shown_ lets FormShow run just
// once, so an entry in progress is not cleared; it is set first so that a nested show event cannot
// start it twice.
void TFTransaksiPinjaman::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TFTransaksiPinjaman::FormShow() {
    TFUtama *u = FUtama();
    dbTgl_Trans->setDate(tanggalKerja());
    btnHapus->setVisible(Dmodul()->isSuperUser());
    btnDesign->setVisible(Dmodul()->isSuperUser());
    jagaDb([&] {
        // The penalty check is on only if the main window's setting is exactly "Y"; without a main
        // window it is off.
        aturan_.muatPengaturan(u && u->CekDendaAngsuran == QLatin1String("Y"));
    });
    dbSandi_trans->clear();
    // The empty first entry stands for "no code chosen"; kosongkan() goes back to it by index 0,
    // so it must stay first.
    dbSandi_trans->addItem(QString(), QString());
    // Only codes marked tampil are offered. The id is stored as item data, which sandiDipilih()
    // reads, so the visible text can change freely.
    for (const SandiPinjaman &s : aturan_.pengaturan().sandi)
        if (s.tampil) dbSandi_trans->addItem(s.id + QStringLiteral(" - ") + s.nama, s.id);
    kosongkan();
    dbNorek_pinj->setFocus();
}

// Empty or non-numeric text gives 0, as toInt does on failure.
int TFTransaksiPinjaman::angka(const QLineEdit *e) const { return e->text().trimmed().toInt(); }

QString TFTransaksiPinjaman::sandiDipilih() const { return dbSandi_trans->currentData().toString(); }

// Takes a snapshot of the fields together with the user and the loaded account. Both the live
// calculation and the save use it, so what is shown and what is stored come from the same reading.
PermintaanPinjaman TFTransaksiPinjaman::permintaan() const {
    PermintaanPinjaman r;
    // Once an account is loaded its own number counts, even if the text in the field has been
    // changed since.
    r.norek = rek_.ada ? rek_.norek : dbNorek_pinj->text().trimmed();
    r.sandi = sandiDipilih();
    r.tanggal = dbTgl_Trans->date();
    r.dari = angka(dbAngs_ke);
    r.sampai = angka(dbAngs_ke1);
    r.angsPokok = nilai(dbAngs_pokok);
    r.angsBunga = nilai(dbAngs_Bunga);
    // A penalty counts while its group shows or its field holds text, so an amount in the hidden
    // group still goes along.
    r.biayaDenda = FgDenda->isVisible() || !wwDBEdit7->text().isEmpty() ? nilai(wwDBEdit7) : Currency();
    r.biayaAdm = nilai(dbBiaya_Adm);
    r.penjMtr = nilai(wwDBEdit5);
    r.persMtr = nilai(wwDBEdit6);
    // The version read with the account tells which state of the loan this request was made from.
    r.versi = rek_.versi;
    r.tglEdit = QDateTime::currentDateTime();
    // The year comes from the working date, whereas the edit time above comes from the computer's
    // clock.
    r.tahunPerkiraan = tanggalKerja().year();
    r.userId = Dmodul()->UserId;
    r.userName = Dmodul()->UserName;
    return r;
}

// Clears the entry but leaves rek_, the account labels and the schedule alone, so the last account
// stays in view. It also unlocks the account field and disables the buttons, so a caller that goes
// on with an account must set these again afterwards.
void TFTransaksiPinjaman::kosongkan() {
    peran_ = PeranSandi::Lain;
    harapan_ = {};
    mutasi_ = {};
    // Setting the index from code does not send "activated", so dbSandi_transExit() does not run
    // here.
    dbSandi_trans->setCurrentIndex(0);
    lblSandi->clear();
    dbNo_Nota->clear();
    for (AmountField *f : {dbBiaya_Adm, wwDBEdit5, wwDBEdit6, dbAngs_pokok, dbAngs_Bunga, wwDBEdit7}) f->setValue({});
    dbAngs_ke->clear();
    dbAngs_ke1->clear();
    wwDBEdit9->clear();
    FgRealisasi->hide();
    FgAngsuran->hide();
    FgDenda->hide();
    btnSimpan->setEnabled(false);
    btnHapus->setEnabled(false);
    btnBatal->setEnabled(false);
    dbNorek_pinj->setEnabled(true);
}

// Shows the refusal, then puts the focus where the user can correct it. MuatUlang is different:
// there the entry is dropped and the account read again.
void TFTransaksiPinjaman::tolak(const PenolakanPinjaman &p) {
    Dialogs::warning(p.message);
    switch (p.field) {
    case FokusPinjaman::Tanggal: dbTgl_Trans->setFocus(); break;
    case FokusPinjaman::Rekening:
        // A disabled field cannot take the focus, so it is unlocked first.
        dbNorek_pinj->setEnabled(true);
        dbNorek_pinj->setFocus();
        break;
    case FokusPinjaman::Sandi: dbSandi_trans->setFocus(); break;
    case FokusPinjaman::Dari:
        dbAngs_ke->setFocus();
        dbAngs_ke->selectAll();
        break;
    case FokusPinjaman::Pokok: dbAngs_pokok->setFocus(); break;
    case FokusPinjaman::Biaya: dbBiaya_Adm->setFocus(); break;
    case FokusPinjaman::MuatUlang:
        // Another workstation saved on this loan: show what it wrote.
        RefreshDetil();
        // Must follow RefreshDetil(), which still needs the instalment number that this clears.
        kosongkan();
        dbNorek_pinj->setFocus();
        break;
    }
}

void TFTransaksiPinjaman::dbNorek_pinjCustomDlg() {
    // F1 arrives here even while an account is locked in; the list must not replace it then.
    if (!dbNorek_pinj->isEnabled()) return;
    TFlistPinjamanAll list(this);
    list.SqlList = TransaksiPinjaman::sqlDaftar();
    // Cleared beforehand, so that an empty code after the dialog means nothing was picked.
    list.KodePilih.clear();
    Modal::runModal(&list);
    if (list.KodePilih.isEmpty()) return;
    dbNorek_pinj->setText(list.KodePilih);
    dbNorek_pinj->setFocus();
    // Setting the text from code does not send editingFinished, so the load is started by hand.
    dbNorek_pinjExit();
}

// Loads the typed account and opens it for entry. An empty or locked field is ignored, a database
// failure leaves the screen as it was, and an unknown number brings a message and the focus back.
void TFTransaksiPinjaman::dbNorek_pinjExit() {
    const QString norek = dbNorek_pinj->text().trimmed();
    if (norek.isEmpty() || !dbNorek_pinj->isEnabled()) return;
    if (!jagaDb([&] {
        rek_ = aturan_.muatRekening(norek);
    }))
        return;
    if (!rek_.ada) {
        Dialogs::warning(QStringLiteral("Nomor Rekening Pinjaman ") + norek + QStringLiteral(" tidak ada ..!"));
        dbNorek_pinj->setFocus();
        return;
    }
    // The prefix is the first four characters: 0102000123 gives 0102.
    prefix_ = rek_.norek.left(4);
    tampilkanRekening();
    // Has to come before the lines below, since it unlocks the account field and switches both
    // buttons off.
    kosongkan();
    dbNorek_pinj->setEnabled(false);
    btnBatal->setEnabled(true);
    btnHapus->setEnabled(true);
    // Proposes the instalment after the last one counted: with angsKe at 4 the field shows 5.
    dbAngs_ke->setText(QString::number(rek_.angsKe + 1));
    IsiProduk();
    dbSandi_trans->setFocus();
}

void TFTransaksiPinjaman::IsiProduk() {
    // Shown in the main window; this window's saves use its own account.
    if (TFUtama *u = FUtama(); u && !rek_.norek.isEmpty()) u->PrefixRekPinjaman = rek_.norek.left(4);
}

// Reads the current account again and selects the schedule row whose first column equals the end
// number still in the field. On a database failure the old data stays in place.
void TFTransaksiPinjaman::RefreshDetil() {
    if (rek_.norek.isEmpty()) return;
    if (!jagaDb([&] {
        rek_ = aturan_.muatRekening(rek_.norek);
    }))
        return;
    tampilkanRekening();
    const int ke = angka(dbAngs_ke1);
    for (int r = 0; r < QDetil->rowCount(); ++r)
        if (QDetil->item(r, 0)->text().toInt() == ke) GridDetil->selectRow(r);
}

// Notes whether the last key only moved the choice. The filter runs before the list handles the
// key, so the flag is ready when "activated" arrives: Down on the closed list sets it and the
// signal is ignored, while a mouse press resets it. The event itself is passed on.
bool TFTransaksiPinjaman::eventFilter(QObject *watched, QEvent *event) {
    if (watched == dbSandi_trans && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress))
        sandiPanah_ = event->type() == QEvent::KeyPress && !dbSandi_trans->view()->isVisible() && [event] {
            const auto *k = static_cast<QKeyEvent *>(event);
            const int key = k->key();
            // Alt with an arrow opens the list rather than moving the choice, so it does not count
            // as a move.
            return !(k->modifiers() & Qt::AltModifier)
                   && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown
                       || key == Qt::Key_Home || key == Qt::Key_End);
        }();
    return QWidget::eventFilter(watched, event);
}

void TFTransaksiPinjaman::dbSandi_transExit() {
    const SandiPinjaman *s = aturan_.pengaturan().cariSandi(sandiDipilih());
    lblSandi->setText(s ? s->nama : QString());
    dbSandiExit();
}

// Asks the rules to prepare the chosen code for the loaded account and date, then fills the
// matching group. Saving is allowed only as the prepared result says; a refusal switches it off
// before the message appears.
void TFTransaksiPinjaman::dbSandiExit() {
    if (!rek_.ada) return;
    auto v = aturan_.siapkan(rek_, sandiDipilih(), dbTgl_Trans->date());
    if (auto *t = std::get_if<PenolakanPinjaman>(&v)) {
        btnSimpan->setEnabled(false);
        tolak(*t);
        return;
    }
    const PersiapanPinjaman &s = std::get<PersiapanPinjaman>(v);
    // Set before the fields are filled, because the calculation started from there depends on the
    // role.
    peran_ = s.peran;
    switch (s.peran) {
    case PeranSandi::Realisasi:
        dbBiaya_Adm->setValue(s.biayaAdm);
        wwDBEdit5->setValue(s.penjMtr);
        wwDBEdit6->setValue(s.persMtr);
        Realisasi();
        break;
    case PeranSandi::Angsuran:
    case PeranSandi::Pelunasan:
        dbAngs_ke->setText(QString::number(s.dari));
        dbAngs_ke1->setText(QString::number(s.sampai));
        // The expected amounts must be in place before isiRentang(), which recalculates against
        // them.
        harapan_ = {s.angsPokok, s.angsBunga};
        isiRentang(s.angsPokok, s.angsBunga);
        s.peran == PeranSandi::Angsuran ? Angsuran() : Pelunasan();
        break;
    case PeranSandi::Lain:
        break;
    }
    btnSimpan->setEnabled(s.bolehSimpan);
}

void TFTransaksiPinjaman::Realisasi() {
    FgRealisasi->show();
    FgAngsuran->hide();
    FgDenda->hide();
    // A disbursement has no expected instalment, so the calculation gets an empty expectation.
    mutasi_ = TransaksiPinjaman::hitung(rek_, peran_, permintaan(), {});
    dbBiaya_Adm->setFocus();
}

void TFTransaksiPinjaman::Angsuran() {
    FgRealisasi->hide();
    FgAngsuran->show();
    dbAngs_ke->setFocus();
}

void TFTransaksiPinjaman::Pelunasan() { Angsuran(); }

void TFTransaksiPinjaman::isiRentang(const Currency &pokok, const Currency &bunga) {
    dbAngs_pokok->setValue(pokok);
    dbAngs_Bunga->setValue(bunga);
    tampilkanMutasi();
}

// Recalculates the movement from what the fields hold now and the expected amounts in harapan_.
// Call it after every change made from code, since setting a field does not refresh the labels.
void TFTransaksiPinjaman::tampilkanMutasi() {
    mutasi_ = TransaksiPinjaman::hitung(rek_, peran_, permintaan(), harapan_);
    dbTotal_angs->setText(rp(mutasi_.totalAngs));
    dbBaki_debet->setText(rp(mutasi_.bakiDebet));
    lblMTunggPokok->setText(rp(mutasi_.tunggPokok));
    lblMTunggBunga->setText(rp(mutasi_.tunggBunga));
    lblMLebihPokok->setText(rp(mutasi_.lebihPokok));
    lblMLebihBunga->setText(rp(mutasi_.lebihBunga));
    // The deposit is the instalment plus the penalty: 550,000 and 5,000 show as 555,000.
    lblTotalSetoran->setText(rp(mutasi_.totalAngs + nilai(wwDBEdit7)) + ' ');
}

// Works out the expected amounts for the entered range and writes them over the two amount fields.
// Other roles have no range and are ignored.
void TFTransaksiPinjaman::dbAngs_ke1Exit() {
    if (peran_ != PeranSandi::Angsuran && peran_ != PeranSandi::Pelunasan) return;
    const int dari = angka(dbAngs_ke), sampai = angka(dbAngs_ke1);
    auto v = TransaksiPinjaman::rentang(rek_, peran_, dari, sampai);
    if (auto *t = std::get_if<PenolakanPinjaman>(&v)) {
        btnSimpan->setEnabled(false);
        tolak(*t);
        return;
    }
    // An instalment covering several numbers, say 3 to 5, leaves Save off until the interest field
    // is left; 3 to 3 allows it at once, and so does a payoff.
    btnSimpan->setEnabled(!(peran_ == PeranSandi::Angsuran && dari != sampai));
    harapan_ = std::get<HarapanPinjaman>(v);
    isiRentang(harapan_.pokok, harapan_.bunga);
    // Comes last, because the penalty is worked out from the total that isiRentang() has just
    // refreshed.
    if (aturan_.pengaturan().cekDenda) CekDenda();
}

// Keeps harapan_ as it is, so the calculation sees the typed amounts beside the expected ones.
void TFTransaksiPinjaman::dbAngs_BungaExit() {
    if (peran_ != PeranSandi::Angsuran && peran_ != PeranSandi::Pelunasan) return;
    btnSimpan->setEnabled(true);
    tampilkanMutasi();
}

void TFTransaksiPinjaman::CekDenda() {
    DendaPinjaman d = aturan_.cekDenda(rek_, angka(dbAngs_ke1), dbTgl_Trans->date(), mutasi_.totalAngs);
    wwDBEdit9->setText(QString::number(d.hari));
    wwDBEdit7->setValue(d.nilai);
    FgDenda->setVisible(d.tampil);
    tampilkanMutasi();
}

// Typed days replace the penalty amount with one calculated from them; an amount typed earlier is
// lost.
void TFTransaksiPinjaman::wwDBEdit9Exit() {
    wwDBEdit7->setValue(TransaksiPinjaman::dendaDariHari(rek_, angka(dbAngs_ke1), angka(wwDBEdit9)));
    tampilkanMutasi();
}

// Checks, asks, saves, prints and clears, in that order. A database failure returns early and
// leaves the entry on screen for another try.
void TFTransaksiPinjaman::btnSimpanClick() {
    if (!btnSimpan->isEnabled()) return;
    // A typed date or amount that is none stops here, with its message.
    if (!dbTgl_Trans->terimaKetikan()) return;
    for (AmountField *f : {dbBiaya_Adm, wwDBEdit5, wwDBEdit6, dbAngs_pokok, dbAngs_Bunga, wwDBEdit7})
        if (f->isVisibleTo(this) && !f->terimaKetikan()) return;
    // One fixed request serves the check, the question and the save, so all three see the same
    // values.
    const PermintaanPinjaman r = permintaan();
    std::optional<PenolakanPinjaman> p;
    if (!jagaDb([&] { p = aturan_.periksa(r, rek_); })) return;
    if (p) {
        // Save stays off until a range is accepted again.
        if (p->field == FokusPinjaman::Dari) btnSimpan->setEnabled(false);
        tolak(*p);
        return;
    }
    const PeranSandi pr = aturan_.peran(r.sandi);
    bool cetak = false;
    if (pr == PeranSandi::Angsuran || pr == PeranSandi::Pelunasan) {
        const Dialogs::Answer a = Dialogs::ask(
            QStringLiteral("Simpan Data dan Cetak (Yes), Simpan Saja (No) dan Batal (Cancel)..?"), Dialogs::Buttons::YesNoCancel);
        if (a == Dialogs::Answer::Cancel) {
            // Cancel does not return to the entry: the account is reloaded and the fields are
            // cleared.
            selesai();
            return;
        }
        cetak = a == Dialogs::Answer::Yes;
        if (cetak) {
            const MutasiPinjaman m = TransaksiPinjaman::hitung(rek_, pr, r, harapan_);
            // Total interest is the plafond times the monthly rate times the term, divided by 100:
            // 12,000,000 at 1.5 over 10 months gives 1,800,000.
            Dialogs::information(QStringLiteral("baki debet ") + rp(m.bakiDebet) + QStringLiteral(" total bunga ")
                                 + rp(rek_.plafon.mul(rek_.bungaBln).mulDiv(rek_.jw, 100)) + QStringLiteral(" bunga byr ")
                                 + rp(m.bungaByr));
        }
    } else if (!Dialogs::confirm(QStringLiteral("Simpan Data ..?"))) {
        selesai();
        return;
    }
    std::variant<HasilPinjaman, PenolakanPinjaman> h;
    if (!jagaDb([&] {
        h = aturan_.simpan(r);
    }))
        return;
    // The save can still refuse after the earlier check passed, so its answer is handled as well.
    if (auto *t = std::get_if<PenolakanPinjaman>(&h)) {
        tolak(*t);
        return;
    }
    const HasilPinjaman &hasil = std::get<HasilPinjaman>(h);
    dbNo_Nota->setText(hasil.mutasi.noNota);
    // Printed before selesai(), which replaces rek_ with the account as it stands after the save.
    if (cetak) CetakAngsuran(hasil, r.dari);
    selesai();
}

void TFTransaksiPinjaman::selesai() {
    RefreshDetil();
    kosongkan();
    dbNorek_pinj->setFocus();
}

void TFTransaksiPinjaman::CetakAngsuran(const HasilPinjaman &h, int dari) {
    const TFUtama *u = FUtama();
    // The save is done: a receipt that cannot be made only says why.
    jagaDb([&] {
        KwitansiPinjaman k = aturan_.kwitansi(rek_, h, dari, u ? u->NamaPerusahaan : QString(),
                                              u ? u->AlamatKantor : QString(), Dmodul()->UserName);
        rpt::Layout layout = KwitansiAngsuran::tataLetak();
        try {
            // The built-in layout is the fallback. If loading throws, the assignment does not
            // happen and the receipt is printed with the built-in one after the message.
            layout = rpt::LayoutStore::loadOptional(u ? u->FolderProgram : QString(), KwitansiAngsuran::NamaLayout, layout);
        } catch (const rpt::LayoutError &e) {
            Dialogs::error(e.message());
        }
        rpt::Report r = KwitansiAngsuran::laporan(k, layout);
        rpt::preview(r, this);
    });
}

// Undoes the last movement after a confirmation whose text comes from periksaHapus(). The
// superuser test is repeated here, apart from hiding the button.
void TFTransaksiPinjaman::btnHapusClick() {
    if (!Dmodul()->isSuperUser() || !rek_.ada) return;
    auto q = aturan_.periksaHapus(rek_);
    if (auto *t = std::get_if<PenolakanPinjaman>(&q)) {
        Dialogs::warning(t->message);
        kosongkan();
        dbNorek_pinj->setFocus();
        return;
    }
    if (!Dialogs::confirm(std::get<QString>(q))) return;
    std::variant<HasilHapus, PenolakanPinjaman> h;
    if (!jagaDb([&] { h = aturan_.hapus(rek_); })) return;
    if (auto *t = std::get_if<PenolakanPinjaman>(&h)) {
        tolak(*t);
        return;
    }
    const QDate d = std::get<HasilHapus>(h).tanggalSebelum;
    // Goes back to the date returned by the undo, if there is one; otherwise the date stays.
    if (d.isValid()) dbTgl_Trans->setDate(d);
    selesai();
    IsiProduk();
}

// Only unlocks the account field. The entry stays visible until an account is loaded, which clears
// it; leaving the field with the same number loads that account afresh.
void TFTransaksiPinjaman::btnBatalClick() {
    dbNorek_pinj->setEnabled(true);
    dbNorek_pinj->setFocus();
    btnBatal->setEnabled(false);
}

void TFTransaksiPinjaman::btnDesignClick() {
    if (!Dmodul()->isSuperUser()) return;
    const TFUtama *u = FUtama();
    const QString folder = u ? u->FolderProgram : QString();
    KwitansiPinjaman contoh;
    contoh.judul = QStringLiteral("BUKTI PEMBAYARAN ANGSURAN");
    try {
        // A sample receipt with nothing but its title is enough for designing. Unlike printing, a
        // layout that fails to load ends here with the message.
        rpt::Report r = KwitansiAngsuran::laporan(
            contoh, rpt::LayoutStore::loadOptional(folder, KwitansiAngsuran::NamaLayout, KwitansiAngsuran::tataLetak()));
        // The folder is copied into the callback, so saving does not depend on the main window's
        // state at that moment.
        rpt::Designer d(r, [folder](const rpt::Layout &l) {
            return rpt::LayoutStore::save(l, folder, QCoreApplication::applicationDirPath(), false);
        }, this);
        Modal::runModal(&d);
    } catch (const rpt::LayoutError &e) {
        Dialogs::error(e.message());
    }
}

void TFTransaksiPinjaman::btnKeluarClick() {
    // Inside an MDI area the surrounding subwindow is closed, or its empty frame would remain.
    if (QWidget *w = parentWidget(); w && w->inherits("QMdiSubWindow")) w->close();
    else close();
}
