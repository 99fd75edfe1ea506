/*
 * Enters, edits and deletes loan accounts through one form that runs in three modes: new account,
 * edit, and embedded in another window. Choosing a product sets prefix_, which together with the
 * serial makes the account number; the member number brings up the member's data, and opening date
 * and term give the due date. To save, permintaan collects the fields into one request, aturan_
 * checks it, the user confirms, and aturan_ stores it. A refusal comes back with a message and the
 * field to focus. In edit mode norekDimuat_ remembers the loaded account, and deleting works on
 * that one.
 */
#include "loans/TFTambahAcPinjaman.h"
#include "loans/TFlistPinjaman.h"
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include "app/AmountField.h"
#include "app/TFUtama.h"
#include "app/dm.h"
#include "master/ListAnggota.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"
#include "platform/EntryKeys.h"
#include "platform/HurufBesar.h"
#include "platform/Modal.h"
#include "platform/WindowStyle.h"

// Edit mode wins over embedding: pindahSaldo_ is set only when modeEdit is false, so the two are
// never both true.
TFTambahAcPinjaman::TFTambahAcPinjaman(QWidget *parent, bool modeEdit, bool pindahSaldo)
    : QWidget(parent), aturan_(Dmodul()->dbVyx()), modeEdit_(modeEdit), pindahSaldo_(pindahSaldo && !modeEdit) {
    setObjectName(modeEdit ? QStringLiteral("FEditAcPinjaman") : QStringLiteral("FTambahAcPinjaman"));
    setWindowTitle(modeEdit ? QStringLiteral("Edit Rekening Pinjaman") : QStringLiteral("Pembukaan Rekening Pinjaman"));
    // Only the new-account window frees itself on closing. The edit form is a child of its dialog,
    // which owns it.
    if (!modeEdit && !pindahSaldo_) setAttribute(Qt::WA_DeleteOnClose);
    // Has to come first, as everything below uses the widgets it creates.
    bangun();
    // The agreement number is stored in capitals: it shows them as typed.
    HurufBesar::pasang(dbNo_pk);
    if (pindahSaldo_) {
        lblForm->setText(QStringLiteral("Pindah Saldo Pinjaman"));
        // Hides the whole panel the save button sits on. keys_ also stays null in this mode, so
        // later code has to test it.
        btnSimpan->parentWidget()->hide();
    } else {
        keys_ = new EntryKeys(this);
        keys_->bind(Qt::Key_F2, [this] { dbNoregCustomDlg(); });
        keys_->bindButton(Qt::Key_F9, btnSimpan);
    }
    // keys_ needs no test here, because edit mode excludes the embedded mode and so always took
    // the branch that creates it.
    if (modeEdit) {
        keys_->bind(Qt::Key_F1, [this] { dbNorek_pinjCustomDlg(); });
        btnKeluar->setText(QStringLiteral("&Keluar"));
        dbNorek_pinj->setEnabled(true);
        connect(dbNorek_pinj, &QLineEdit::editingFinished, this, [this] { dbNorek_pinjExit(); });
    } else if (keys_) {
        keys_->bind(Qt::Key_F10, [this] { btnKeluarClick(); });
    }
    // activated comes only from a choice by the user. Code that sets the index itself, such as
    // pilihProdukId, has to call SetProduk on its own.
    connect(dbProduk, qOverload<int>(&QComboBox::activated), this, [this] { SetProduk(); });
    connect(btnNoreg, &QToolButton::clicked, this, [this] { dbNoregCustomDlg(); });
    connect(dbNoreg, &QLineEdit::editingFinished, this, [this] { dbNoregExit(); });
    connect(dbTgl_buka, &DatePicker::dateChanged, this, [this] { dbTgl_bukaChange(); });
    // The due date is worked out before the signal goes out, so a listener already finds it on the
    // form.
    connect(dbJW, &QLineEdit::editingFinished, this, [this] {
        dbJWExit();
        emit jangkaWaktuDitinggalkan();
    });
    // Shows the plain name kept under UserRole + 1 next to the list. currentIndexChanged also
    // fires when code changes the selection, and an index of -1 empties the label. The label is
    // the connection's context, so the connection ends with it.
    auto nama = [](QComboBox *c, QLabel *l) {
        connect(c, qOverload<int>(&QComboBox::currentIndexChanged), l, [c, l] {
            l->setText(c->currentData(Qt::UserRole + 1).toString());
        });
    };
    nama(dbJns_Angsuran, lblJns_angsuran);
    nama(dbSektor_Ekonomi, lblSektor);
    nama(dbJaminan_id, lblJaminan);
    connect(btnSimpan, &QPushButton::clicked, this, [this] { btnSimpanClick(); });
    connect(btnHapus, &QPushButton::clicked, this, [this] { btnHapusClick(); });
    connect(btnKeluar, &QPushButton::clicked, this, [this] { btnKeluarClick(); });
}

void TFTambahAcPinjaman::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // Runs FormShow only on the first show; a second run would refill the lists and reset the
    // opening date.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

// Each entry keeps its code as data and its name under UserRole + 1. A row of "1" and "Tetap"
// reads "1 - Tetap", gives "1" to permintaan and "Tetap" to the name label.
void TFTambahAcPinjaman::isi(QComboBox *c, const QList<QPair<QString, QString>> &rows) {
    c->clear();
    for (const auto &r : rows) {
        c->addItem(r.first + QStringLiteral(" - ") + r.second, r.first);
        c->setItemData(c->count() - 1, r.second, Qt::UserRole + 1);
    }
}

void TFTambahAcPinjaman::FormShow() {
    TFUtama *u = FUtama();
    btnHapus->setVisible(Dmodul()->isSuperUser());
    // The instalment type is hidden only for a new account, and only when the main window's
    // setting is "T".
    const bool tampilJenis = modeEdit_ || !u || u->ShowJenisAngsuran != QLatin1String("T");
    for (QWidget *w : {static_cast<QWidget *>(dbJns_Angsuran), static_cast<QWidget *>(lblJns_angsuran),
                       static_cast<QWidget *>(lblJns_angsuran1)})
        w->setVisible(tampilJenis);
    // The result is not tested: after a failed read the form still opens, with the lists filled as
    // far as the reading got.
    jagaDb([&] {
        produk_ = aturan_.produk();
        dbProduk->clear();
        // The entries follow the order of produk_, because SetProduk uses the list index to find
        // the product there.
        for (const ProdukBuka &p : produk_) dbProduk->addItem(p.id + QStringLiteral(" - ") + p.nama, p.id);
        // Adding to an empty list selects its first entry; -1 undoes that, so the user has to
        // choose a product. The instalment type below is treated alike, while sector and
        // collateral keep their first entry.
        dbProduk->setCurrentIndex(-1);
        isi(dbJns_Angsuran, aturan_.daftar(PembukaanPinjaman::Daftar::JenisAngsuran));
        dbJns_Angsuran->setCurrentIndex(-1);
        isi(dbSektor_Ekonomi, aturan_.daftar(PembukaanPinjaman::Daftar::SektorEkonomi));
        isi(dbJaminan_id, aturan_.daftar(PembukaanPinjaman::Daftar::Jaminan));
        dbAO->clear();
        dbAO->addItems(aturan_.ao());
        if (aturan_.jaminanHurufBesar()) HurufBesar::pasang(dbJaminan_lain);
    });
    dbTgl_buka->setDate(tanggalKerja());
    if (modeEdit_) {
        lblForm->setText(QStringLiteral("Edit Rekening Pinjaman"));
        // The product is known from the prefix text given to setRekening before the window was
        // shown.
        pilihProdukId(vProduk_pinj->text().left(2));
        dbNorek_pinj->setFocus();
    } else {
        dbProduk->setFocus();
    }
}

// The first two characters of the prefix text are the product code: "0301." selects "03". Before
// the first show the product list is still empty, so the selection is left to FormShow.
void TFTambahAcPinjaman::setRekening(const QString &prefixText, const QString &serial) {
    vProduk_pinj->setText(prefixText);
    dbNorek_pinj->setText(serial);
    if (shown_) pilihProdukId(prefixText.left(2));
}

void TFTambahAcPinjaman::pilihProdukId(const QString &id) {
    // An unknown code gives -1, which leaves no product selected, and SetProduk then returns
    // without changing anything.
    dbProduk->setCurrentIndex(dbProduk->findData(id));
    SetProduk();
}

void TFTambahAcPinjaman::SetProduk() {
    const int i = dbProduk->currentIndex();
    if (i < 0 || i >= produk_.size()) return;
    const TFUtama *u = FUtama();
    // The edit window never presets an instalment type.
    PilihanProduk s = PembukaanPinjaman::pilihProduk(produk_[i], u ? u->Cabang : QString(),
                                                     modeEdit_ ? QStringLiteral("Y") : u ? u->ShowJenisAngsuran : QString());
    // Kept without the dot, which only the label carries. Prefix 0301 and serial 00012 are joined
    // elsewhere as 0301.00012.
    prefix_ = s.prefix;
    vProduk_pinj->setText(s.prefix + '.');
    // Shown in the main window; this window's save uses its own prefix.
    if (TFUtama *m = FUtama()) m->PrefixRekPinjaman = s.prefix;
    lblJenisProduk->setText(produk_[i].nama);
    // Overwrites whatever rate is in the field, so a stored rate has to be shown after this call,
    // not before it.
    dbBunga->setValue(s.bungaBln);
    // Without a preset the current instalment type stays selected.
    if (s.jenisAngs) {
        const QSignalBlocker b(dbJns_Angsuran);   // the preset leaves the name label as it was
        dbJns_Angsuran->setCurrentIndex(dbJns_Angsuran->findData(*s.jenisAngs));
    }
}

void TFTambahAcPinjaman::dbNoregCustomDlg() {
    TFlistAnggSimpBerjangka list(this);
    list.dbTahun->setDate(dbTgl_buka->date());
    // A left join drops no members, so those without a loan stay in the list.
    list.KriteriaList = QStringLiteral("left join tp_pinj_m p on p.anggota_id = a.anggota_id where true");
    list.KodePilih.clear();
    Modal::runModal(&list);
    if (!list.KodePilih.isEmpty()) {
        // setText does not emit editingFinished, so the member is loaded directly. The agreement
        // number waits until the user leaves the field and dbNoregExit runs.
        dbNoreg->setText(list.KodePilih);
        lblNama->setText(list.NamaPilih);
        lblAlamat->setText(list.AlamatPilih);
        OpenAnggota();
    }
    dbNoreg->setFocus();
}

void TFTambahAcPinjaman::dbNorek_pinjCustomDlg() {
    // The list is limited to one prefix, so a product has to be chosen first.
    if (dbProduk->currentIndex() < 0 || prefix_.isEmpty()) {
        Dialogs::information(QStringLiteral("Jenis Produk Tidak Boleh Blank ..!"));
        dbProduk->setFocus();
        return;
    }
    TFlistPinjaman list(this);
    list.PrefixProduk = prefix_;
    list.lblForm->setText(lblJenisProduk->text());
    // Returns just the last five characters of the account number, the part the serial field
    // holds: 0301.00012 gives 00012.
    list.SqlList = QStringLiteral("SELECT RIGHT(a.NOREK_PINJ, 5) AS NOREK_PINJ, a.TGL_BUKA, a.tgl_jtempo, a.anggota_id,"
                                  " b.nama, b.alamat, a.PLAFON, a.baki_debet, a.pokok_byr AS Pokok_byr, a.bunga_byr, a.ao"
                                  " FROM tp_pinj_m a JOIN tm_anggota b ON b.anggota_id = a.anggota_id"
                                  " WHERE a.produk_id = ") + Db::quote(prefix_) + QStringLiteral(" order by nama");
    list.KodePilih.clear();
    Modal::runModal(&list);
    // Only fills in the serial. The account is loaded when the field is left, through
    // dbNorek_pinjExit.
    if (!list.KodePilih.isEmpty()) dbNorek_pinj->setText(list.KodePilih);
    dbNorek_pinj->setFocus();
}

// Pads the serial, writes it back and loads the account made of prefix and serial. An empty serial
// loads nothing.
void TFTambahAcPinjaman::dbNorek_pinjExit() {
    const QString serial = PembukaanPinjaman::padNoreg(dbNorek_pinj->text());
    dbNorek_pinj->setText(serial);
    if (serial.isEmpty()) return;
    std::optional<PermintaanBuka> r;
    if (!jagaDb([&] { r = aturan_.muat(prefix_ + '.' + serial); })) return;
    // When no such account exists this is emptied, so the delete button has no account to work on.
    // The fields keep what they showed.
    norekDimuat_ = r ? prefix_ + '.' + serial : QString();
    if (r) tampilkan(*r);
}

void TFTambahAcPinjaman::tampilkan(const PermintaanBuka &r) {
    dbNoreg->setText(r.anggotaId);
    dbNo_pk->setText(r.noPk.toUpper());   // as the save stores it
    dbPlafon->setValue(r.plafon);
    dbBunga->setValue(r.bungaBln);
    dbJW->setText(QString::number(r.jw));
    {
        // Blocked so that the date change does not work out the due date by itself; the call after
        // it does so once, with term and date both in place.
        const QSignalBlocker b(dbTgl_buka);
        dbTgl_buka->setDate(r.tglBuka);
    }
    dbJWExit();
    (r.hmb == QLatin1String("M") ? FrMinggu : r.hmb == QLatin1String("H") ? FrHari : FrBulan)->setChecked(true);
    // A stored code that is missing from its list gives -1 and leaves that list without a
    // selection. The same holds for sector and collateral.
    dbJns_Angsuran->setCurrentIndex(dbJns_Angsuran->findData(r.jenisAngs));
    dbSektor_Ekonomi->setCurrentIndex(dbSektor_Ekonomi->findData(r.sektor));
    dbJaminan_id->setCurrentIndex(dbJaminan_id->findData(r.jaminan));
    dbJaminan_lain->setText(r.jaminanLain);
    dbAO->setCurrentIndex(dbAO->findText(r.ao));
    // An officer no longer in the officer list stays the account's officer
    // (else the save wrote an empty one over it).
    if (dbAO->currentIndex() < 0 && !r.ao.isEmpty()) {
        dbAO->addItem(r.ao);
        dbAO->setCurrentIndex(dbAO->count() - 1);
    }
    OpenAnggota();
}

// Each mode ends differently: embedded loads the member and signals its window, edit only loads
// the member, and a new account requires a number and may draw an agreement number.
void TFTambahAcPinjaman::dbNoregExit() {
    if (pindahSaldo_) {
        // The agreement number of a loan from before is typed, not drawn.
        dbNoreg->setText(PembukaanPinjaman::padNoreg(dbNoreg->text()));
        OpenAnggota();
        // Sent last, so that the listener finds the member's data already shown.
        emit anggotaDitinggalkan();
        return;
    }
    if (modeEdit_) {
        // The stored agreement number stays unless the user changes it.
        dbNoreg->setText(PembukaanPinjaman::padNoreg(dbNoreg->text()));
        OpenAnggota();
        return;
    }
    if (dbNoreg->text().trimmed().isEmpty()) {
        Dialogs::information(QStringLiteral("No Regestrasi Harus Di isi ...!!"));
        dbNoreg->setFocus();
        return;
    }
    dbNoreg->setText(PembukaanPinjaman::padNoreg(dbNoreg->text()));
    OpenAnggota();
    // A number is drawn once per new account: leaving the member field again
    // keeps the number shown (or typed) instead of using up another one.
    if (!dbNo_pk->text().trimmed().isEmpty()) return;
    // If the draw fails the field stays empty, and leaving the member field again makes another
    // attempt.
    jagaDb([&] {
        dbNo_pk->setText(aturan_.nomorPK(tanggalKerja()));
    });
}

void TFTambahAcPinjaman::OpenAnggota() {
    // Starts as a fresh record, so after a failed read the previous member's name and address do
    // not remain beside the new number.
    AnggotaPinjaman a;
    jagaDb([&] {
        a = aturan_.anggota(dbNoreg->text().trimmed());
    });
    lblNama->setText(a.nama);
    lblAlamat->setText(a.alamat);
    lblTelp->setText(a.noTelp);
    lblArea->setText(a.area);
    (a.jk == QLatin1String("L") ? rbLaki : rbPerempuan)->setChecked(a.ada);
    QPixmap foto;
    // A photo is shown only if it decodes as JPG; otherwise the picture of the previous member is
    // removed.
    if (!a.foto.isEmpty() && foto.loadFromData(a.foto, "JPG"))
        lblFoto->setPixmap(foto.scaled(lblFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        lblFoto->clear();
}

void TFTambahAcPinjaman::dbTgl_bukaChange() { dbJWExit(); }

void TFTambahAcPinjaman::dbJWExit() {
    // An empty or non-numeric term counts as 0. When no valid date results, the due date is left
    // blank.
    const QDate d = PembukaanPinjaman::jatuhTempo(dbTgl_buka->date(), dbJW->text().toInt());
    dbTgl_JTempo->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

// Checks nothing itself: missing amounts and terms become zero and lists without a selection give
// empty text, which is left for aturan_ to judge.
PermintaanBuka TFTambahAcPinjaman::permintaan() const {
    PermintaanBuka r;
    r.produkId = dbProduk->currentData().toString();
    r.prefix = prefix_;
    r.anggotaId = dbNoreg->text().trimmed();
    r.noPk = dbNo_pk->text().trimmed().toUpper();
    r.plafon = dbPlafon->value().value_or(Currency());
    r.bungaBln = dbBunga->value().value_or(Currency());
    r.jw = dbJW->text().trimmed().toInt();
    r.tglBuka = dbTgl_buka->date();
    // Month is the fallback when neither week nor day is marked, matching how tampilkan reads the
    // stored letter.
    r.hmb = FrMinggu->isChecked() ? QStringLiteral("M") : FrHari->isChecked() ? QStringLiteral("H") : QStringLiteral("B");
    r.jenisAngs = dbJns_Angsuran->currentData().toString();
    r.sektor = dbSektor_Ekonomi->currentData().toString();
    r.jaminan = dbJaminan_id->currentData().toString();
    r.jaminanLain = dbJaminan_lain->text();
    // Taken from the text, because the officer list is filled with plain names and carries no
    // codes as data.
    r.ao = dbAO->currentText();
    r.userId = Dmodul()->UserId;
    r.tglEdit = QDateTime::currentDateTime();
    return r;
}

void TFTambahAcPinjaman::fokus(FokusBuka f) {
    // Starting from the product list means there is always a widget to focus.
    QWidget *w = dbProduk;
    switch (f) {
    case FokusBuka::Produk: w = dbProduk; break;
    case FokusBuka::Norek: w = dbNorek_pinj; break;
    case FokusBuka::Noreg: w = dbNoreg; break;
    case FokusBuka::NoPk: w = dbNo_pk; break;
    case FokusBuka::Plafon: w = dbPlafon; break;
    case FokusBuka::Jw: w = dbJW; break;
    case FokusBuka::JenisAngs: w = dbJns_Angsuran; break;
    case FokusBuka::Sektor: w = dbSektor_Ekonomi; break;
    case FokusBuka::Jaminan: w = dbJaminan_id; break;
    }
    w->setFocus();
}

void TFTambahAcPinjaman::btnSimpanClick() {
    // A typed date or amount that is none stops here, with its message.
    if (!dbTgl_buka->terimaKetikan() || !dbPlafon->terimaKetikan() || !dbBunga->terimaKetikan()) return;
    const PermintaanBuka r = permintaan();
    if (modeEdit_) {
        simpanEdit(r);
        return;
    }
    // Checked before the question, so the user is not asked to confirm a request that is already
    // refused. simpan can still refuse afterwards, so its answer is examined as well.
    std::optional<PenolakanBuka> p;
    if (!jagaDb([&] { p = aturan_.periksa(r); })) return;
    if (p) {
        Dialogs::warning(p->message);
        fokus(p->field);
        return;
    }
    if (!Dialogs::confirm(QStringLiteral("Simpan Insert Data ..?"))) return;
    std::variant<QString, PenolakanBuka> h;
    if (!jagaDb([&] { h = aturan_.simpan(r); })) return;
    if (auto *t = std::get_if<PenolakanBuka>(&h)) {
        Dialogs::warning(t->message);
        fokus(t->field);
        return;
    }
    // simpan returns the full account number; its last five characters are the serial.
    dbNorek_pinj->setText(std::get<QString>(h).right(5));
    // The next account of the same product and member starts from here.
    dbNo_pk->clear();
    dbPlafon->setValue({});
    dbPlafon->clear();
    dbJW->clear();
    dbTgl_JTempo->clear();
    dbJaminan_lain->clear();
    // Puts the product's own rate back in case it was changed for the account just saved.
    SetProduk();
    dbProduk->setFocus();
}

// The serial travels separately because permintaan does not put it into the request. Otherwise the
// steps match a new account: check, confirm, store, and look at the answer again.
void TFTambahAcPinjaman::simpanEdit(const PermintaanBuka &r) {
    const QString serial = dbNorek_pinj->text().trimmed();
    std::optional<PenolakanBuka> p;
    if (!jagaDb([&] { p = aturan_.periksaEdit(r, serial); })) return;
    if (p) {
        Dialogs::warning(p->message);
        fokus(p->field);
        return;
    }
    if (!Dialogs::confirm(QStringLiteral("Simpan Edit Data ..?"))) return;
    std::variant<QString, PenolakanBuka> h;
    if (!jagaDb([&] { h = aturan_.simpanEdit(r, serial); })) return;
    if (auto *t = std::get_if<PenolakanBuka>(&h)) {
        Dialogs::warning(t->message);
        fokus(t->field);
        return;
    }
    norekDimuat_ = std::get<QString>(h);
    // The saved account as stored; the form shows the product's rates again.
    dbNorek_pinjExit();
    // Has to follow the reload, which would otherwise write the stored rate over the product's
    // rate.
    SetProduk();
    dbProduk->setFocus();
}

void TFTambahAcPinjaman::btnHapusClick() {
    // Asked again here: the button is hidden, but a key could still reach it.
    if (!Dmodul()->isSuperUser()) return;
    // Only an account loaded for editing can be deleted; a new one is not
    // yet in the table.
    const QString norek = norekDimuat_;
    if (norek.isEmpty()) {
        // The answer is ignored, as there is nothing to delete.
        Dialogs::confirm(PembukaanPinjaman::pertanyaanHapus(QString()));
        return;
    }
    bool jadwal = false;
    // An account that already has a schedule is refused before the question is asked.
    if (!jagaDb([&] { jadwal = aturan_.adaJadwal(norek); })) return;
    if (jadwal) {
        Dialogs::warning(PembukaanPinjaman::pesanTidakDapatHapus());
        return;
    }
    if (!Dialogs::confirm(PembukaanPinjaman::pertanyaanHapus(norek))) return;
    // A value here is the reason for a refusal; an empty result means the account was deleted.
    std::optional<QString> m;
    if (!jagaDb([&] { m = aturan_.hapus(norek); })) return;
    if (m) {
        Dialogs::warning(*m);
        return;
    }
    // Reading the deleted account again finds nothing, which empties norekDimuat_ and keeps a
    // second click from deleting it once more.
    dbNorek_pinjExit();
}

// What gets closed depends on the host. A dialog is rejected, and an MDI frame is closed itself,
// since closing just the form inside would not close the frame; otherwise the form closes on its
// own.
void TFTambahAcPinjaman::btnKeluarClick() {
    if (auto *d = qobject_cast<QDialog *>(parentWidget())) {
        d->reject();
        return;
    }
    if (QWidget *w = parentWidget(); w && w->inherits("QMdiSubWindow")) w->close();
    else close();
}

TFEditAcPinjaman::TFEditAcPinjaman(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FEditAcPinjaman"));
    setWindowTitle(QStringLiteral("Edit Rekening Pinjaman"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // The dialog is passed as parent, which is how btnKeluarClick finds it and closes it.
    form = new TFTambahAcPinjaman(this, true);
    l->addWidget(form);
}
