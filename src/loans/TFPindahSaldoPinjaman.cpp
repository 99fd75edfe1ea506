/*
 * Enters a loan together with the installments already paid on it up to a balance date. The
 * embedded account form akun supplies the loan data, and btnProsesClick turns it into a schedule
 * kept in jadwal_, from which the range of paid installments gets its proposed amounts. Those
 * amounts can be overtyped, and leaving the interest field enables the save. Saving checks the
 * request, asks, stores it, and then shows the schedule as read back from the database. Refusals
 * from each of these steps go through tolak(), which shows the message and moves the focus to the
 * field concerned.
 */
#include "loans/TFPindahSaldoPinjaman.h"
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include "app/AmountField.h"
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "loans/GridJadwal.h"
#include "loans/TFTambahAcPinjaman.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"

namespace {
QString rupiah(const Currency &c) { return FormatAngka(c, 0, false); }
// An empty amount counts as zero, so callers that must catch a bad entry call terimaKetikan()
// first.
Currency nilai(const AmountField *f) { return f->value().value_or(Currency()); }
// Empty or non-numeric text gives 0.
int angka(const QLineEdit *e) { return e->text().trimmed().toInt(); }
using K = GridJadwal::Kolom;
const std::vector<K> kKolom = {K::Nomor, K::TglAngs, K::TglTrans, K::NoNota, K::BakiDebet,
                               K::Pokok, K::Bunga,   K::TotalAngs, K::TotalBunga, K::Byr};
}  // namespace

TFPindahSaldoPinjaman::TFPindahSaldoPinjaman(QWidget *parent) : QWidget(parent), aturan_(Dmodul()->dbVyx()) {
    setObjectName(QStringLiteral("FPindahSaldoPinjaman"));
    setWindowTitle(QStringLiteral("Pindah Saldo Pinjaman"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Creates the widgets and akun, so it has to come before the key bindings and connections that
    // use their pointers.
    bangun();
    keys_ = new EntryKeys(this);
    keys_->bind(Qt::Key_F2, [this] { akun->dbNoregCustomDlg(); });
    keys_->bindButton(Qt::Key_F9, btnSimpan);
    keys_->bind(Qt::Key_F10, [this] { btnKeluarClick(); });
    connect(akun, &TFTambahAcPinjaman::anggotaDitinggalkan, this, [this] { dbNoregExit(); });
    connect(akun, &TFTambahAcPinjaman::jangkaWaktuDitinggalkan, this, [this] { dbJWExit(); });
    connect(btnProses, &QPushButton::clicked, this, [this] { btnProsesClick(); });
    connect(dbTgl_Trans, &DatePicker::editingFinished, this, [this] { dbTgl_TransExit(); });
    connect(dbAngs_ke1, &QLineEdit::editingFinished, this, [this] { dbAngs_ke1Exit(); });
    connect(dbAngs_Bunga, &QLineEdit::editingFinished, this, [this] { dbAngs_BungaExit(); });
    connect(btnSimpan, &QPushButton::clicked, this, [this] { btnSimpanClick(); });
    connect(btnHapus, &QPushButton::clicked, this, [this] { btnHapusClick(); });
    connect(btnKeluar, &QPushButton::clicked, this, [this] { btnKeluarClick(); });
}

void TFPindahSaldoPinjaman::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // Qt sends a show event each time the window is shown again, and without this flag FormShow
    // would wipe an entry in progress.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TFPindahSaldoPinjaman::FormShow() {
    btnHapus->setVisible(Dmodul()->isSuperUser());
    jagaDb([&] { aturan_.muatPengaturan(); });
    dbTgl_Trans->setDate(tanggalKerja());
    // Used here as the reset: it hides the later panels, empties the schedule and disables the
    // save.
    dbNoregExit();
    akun->dbProduk->setFocus();
}

// Collects the whole request from both forms as they stand. It validates nothing, so the save
// handler first makes the fields accept their typed text.
PermintaanPindahSaldo TFPindahSaldoPinjaman::permintaan() const {
    PermintaanPindahSaldo r;
    r.akun = akun->permintaan();
    r.tglSaldo = dbTgl_Trans->date();
    r.dari = angka(dbAngs_ke);
    r.sampai = angka(dbAngs_ke1);
    r.angsPokok = nilai(dbAngs_pokok);
    r.angsBunga = nilai(dbAngs_Bunga);
    r.tanggalKerja = tanggalKerja();
    return r;
}

void TFPindahSaldoPinjaman::tolak(const PenolakanPindahSaldo &p) {
    Dialogs::warning(p.message);
    // The field is either one of the embedded account form, which sets its own focus, or one of
    // this window, handled in the switch below.
    if (auto *f = std::get_if<FokusBuka>(&p.field)) {
        akun->fokus(*f);
        return;
    }
    switch (std::get<FokusSaldo>(p.field)) {
    case FokusSaldo::TglSaldo: dbTgl_Trans->setFocus(); break;
    case FokusSaldo::Dari:
        // A refused range also takes back the save, which an earlier pass through the interest
        // field may have enabled.
        btnSimpan->setEnabled(false);
        dbAngs_ke->setFocus();
        dbAngs_ke->selectAll();
        break;
    case FokusSaldo::Pokok: dbAngs_pokok->setFocus(); break;
    }
}

void TFPindahSaldoPinjaman::kosongkanHasil() {
    for (QLabel *l : {lblMLebihPokok, lblMLebihBunga, lblMTunggPokok, lblMTunggBunga}) l->clear();
}

void TFPindahSaldoPinjaman::tampilJadwal(const std::vector<BarisJadwal> &rows) { GridJadwal::isi(QDetil, rows, kKolom); }

void TFPindahSaldoPinjaman::dbNoregExit() {
    // Another member: what was prepared for the one before goes.
    panelBawah->hide();
    lblTgl_Trans->hide();
    dbTgl_Trans->hide();
    FgAngsuran->hide();
    dbNo_Nota->clear();
    jadwal_.clear();
    tampilJadwal(jadwal_);
    btnSimpan->setEnabled(false);
}

void TFPindahSaldoPinjaman::dbJWExit() { panelBawah->show(); }

void TFPindahSaldoPinjaman::btnProsesClick() {
    kosongkanHasil();
    // Stops at the first entry that is not accepted, before the database is asked.
    if (!akun->dbPlafon->terimaKetikan() || !akun->dbBunga->terimaKetikan() || !akun->dbTgl_buka->terimaKetikan())
        return;
    std::variant<ProsesPindahSaldo, PenolakanPindahSaldo> p;
    if (!jagaDb([&] { p = aturan_.proses(akun->permintaan()); })) return;
    if (auto *t = std::get_if<PenolakanPindahSaldo>(&p)) {
        tolak(*t);
        return;
    }
    const ProsesPindahSaldo &h = std::get<ProsesPindahSaldo>(p);
    // The field holds only the serial: "0101.00012" gives "00012".
    akun->dbNorek_pinj->setText(h.norek.right(5));
    jadwal_ = h.jadwal;
    tampilJadwal(jadwal_);
    FgAngsuran->show();
    lblTgl_Trans->show();
    dbTgl_Trans->show();
    Angsuran();
}

// Total and balance follow from the two amounts: with a plafon of 12,000,000, principal 1,000,000
// and interest 120,000, the total is 1,120,000 and the balance 11,000,000. Interest does not
// reduce the balance.
void TFPindahSaldoPinjaman::tampilAngsuran(const Currency &pokok, const Currency &bunga) {
    dbAngs_pokok->setValue(pokok);
    dbAngs_Bunga->setValue(bunga);
    dbTotal_angs->setText(rupiah(pokok + bunga));
    dbBaki_debet->setText(rupiah(akun->dbPlafon->value().value_or(Currency()) - pokok));
}

void TFPindahSaldoPinjaman::Angsuran() {
    // The first row to start with; the receipt numbers are drawn by the save.
    dbAngs_ke->setText(QStringLiteral("1"));
    dbAngs_ke1->setText(QStringLiteral("1"));
    // The range starts as 1 to 1, so the first schedule row gives its amounts; an empty schedule
    // leaves the amount fields alone.
    if (!jadwal_.empty()) tampilAngsuran(jadwal_.front().pokok, jadwal_.front().bunga);
    btnSimpan->setEnabled(false);
    dbTgl_Trans->setFocus();
}

void TFPindahSaldoPinjaman::dbTgl_TransExit() {
    // Before a schedule has been processed the installment group is hidden and cannot take the
    // focus.
    if (!FgAngsuran->isVisible()) return;
    dbAngs_ke->setFocus();
    dbAngs_ke->selectAll();
}

void TFPindahSaldoPinjaman::dbAngs_ke1Exit() {
    // Works on the schedule in memory, so it needs the jadwal_ of the last processing. An accepted
    // range overwrites amounts typed earlier.
    const auto v = PindahSaldoPinjaman::rentang(akun->permintaan(), jadwal_, angka(dbAngs_ke), angka(dbAngs_ke1));
    if (auto *t = std::get_if<PenolakanPindahSaldo>(&v)) {
        tolak(*t);
        return;
    }
    const HarapanPinjaman &h = std::get<HarapanPinjaman>(v);
    tampilAngsuran(h.pokok, h.bunga);
}

void TFPindahSaldoPinjaman::dbAngs_BungaExit() {
    if (!dbAngs_pokok->terimaKetikan() || !dbAngs_Bunga->terimaKetikan()) return;
    const PermintaanPindahSaldo r = permintaan();
    // Recalculates total and balance from the typed amounts, which may differ from those the
    // schedule proposed.
    tampilAngsuran(r.angsPokok, r.angsBunga);
    // The only place that enables the save, so the user has to pass through the interest field
    // after each processing.
    btnSimpan->setEnabled(true);
    btnSimpan->setFocus();
}

void TFPindahSaldoPinjaman::btnSimpanClick() {
    // A typed date or amount that is none stops here, with its message.
    for (AmountField *f : {akun->dbPlafon, akun->dbBunga, dbAngs_pokok, dbAngs_Bunga})
        if (!f->terimaKetikan()) return;
    if (!akun->dbTgl_buka->terimaKetikan() || !dbTgl_Trans->terimaKetikan()) return;
    // Taken once, so the request that is checked is the same one that is saved, whatever happens
    // while the question is open.
    const PermintaanPindahSaldo r = permintaan();
    std::optional<PenolakanPindahSaldo> p;
    if (!jagaDb([&] { p = aturan_.periksa(r); })) return;
    if (p) {
        tolak(*p);
        return;
    }
    if (!Dialogs::confirm(QStringLiteral("Simpan Insert Data ..?"))) return;
    std::variant<HasilPindahSaldo, PenolakanPindahSaldo> h;
    // The save can still refuse after the check has passed, hence the second look for a refusal
    // below.
    if (!jagaDb([&] { h = aturan_.simpan(r); })) return;
    if (auto *t = std::get_if<PenolakanPindahSaldo>(&h)) {
        tolak(*t);
        return;
    }
    const HasilPindahSaldo &s = std::get<HasilPindahSaldo>(h);
    akun->dbNorek_pinj->setText(s.norek.right(5));
    dbNo_Nota->setText(s.angsuran.noNota);
    // The schedule as stored, and what the balance date left.
    jagaDb([&] { jadwal_ = TransaksiPinjaman(Dmodul()->dbVyx()).muatRekening(s.norek).jadwal; });
    // Shows jadwal_ whether or not the reading back succeeded; after a failed read it is still the
    // schedule from before the save.
    tampilJadwal(jadwal_);
    lblMLebihPokok->setText(rupiah(s.angsuran.lebihPokok));
    lblMLebihBunga->setText(rupiah(s.angsuran.lebihBunga));
    lblMTunggPokok->setText(rupiah(s.angsuran.tunggPokok));
    lblMTunggBunga->setText(rupiah(s.angsuran.tunggBunga));
    // The next loan starts from the product, as in the opening window.
    akun->dbNo_pk->clear();
    akun->dbPlafon->setValue({});
    akun->dbPlafon->clear();
    akun->dbJW->clear();
    akun->dbTgl_JTempo->clear();
    akun->dbJaminan_lain->clear();
    akun->SetProduk();
    btnSimpan->setEnabled(false);
    akun->dbProduk->setFocus();
}

void TFPindahSaldoPinjaman::btnHapusClick() {
    // Asked again here: the button is hidden, but a key could still reach it.
    if (!Dmodul()->isSuperUser()) return;
    akun->btnHapusClick();
}

void TFPindahSaldoPinjaman::btnKeluarClick() {
    // Testing by class name does the job without the QMdiSubWindow header; the subwindow is closed
    // in place of the widget it holds.
    if (QWidget *w = parentWidget(); w && w->inherits("QMdiSubWindow")) w->close();
    else close();
}
