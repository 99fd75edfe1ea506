/*
 * Builds one dialog that either opens a new time deposit account or edits an existing one; the
 * constructor's mode flag decides which. The first show fills the product, officer and interest
 * payment lists, and choosing a product sets its account prefix, rate and term. In edit mode an
 * account number is then loaded into the fields. Saving collects the screen into a DataRekDep,
 * which the rules object checks and stores. The number of the loaded account is kept in dimuat_,
 * and both saving an edit and deleting work from that, not from the typed number. Database work
 * started by the handlers mostly runs inside jagaDb.
 */
#include "deposits/TFTambahAcSijangka.h"
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>
#include "app/AmountField.h"
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "deposits/TFlistSimpBerjangka.h"
#include "master/ListAnggota.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"
#include "platform/EntryKeys.h"
#include "platform/Ketikan.h"
#include "platform/Modal.h"
#include "platform/WindowStyle.h"
#include "savings/SavingsUi.h"
#include "savings/TFlistTabungan.h"

namespace {
// The key named beside a field's list button.
QHBoxLayout *denganTombol(QHBoxLayout *row, const char *key) {
    // The row must already hold at least two items, and the label to rename is the one before the
    // last. If that item is another kind of widget, or no widget, the cast gives null and the row
    // is left as it was.
    if (auto *l = qobject_cast<QLabel *>(row->itemAt(row->count() - 2)->widget())) l->setText(QLatin1String(key));
    return row;
}
QLineEdit *teks(QWidget *p, const char *name, int max) {
    auto *e = new QLineEdit(p);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(max);
    return e;
}
}  // namespace

// Without a main window the rules object gets an empty branch. Only the controls are built here;
// the lists and starting values come in FormShow, so setRekening can be called in between.
TFTambahAcSijangka::TFTambahAcSijangka(QWidget *parent, bool modeEdit)
    : QDialog(parent), aturan_(Dmodul()->dbVyx(), FUtama() ? FUtama()->Cabang : QString()), edit_(modeEdit) {
    setObjectName(modeEdit ? QStringLiteral("FEditAcSijangka") : QStringLiteral("FTambahAcSijangka"));
    const QString judul = modeEdit ? QStringLiteral("Edit Rekening Simpanan Berjangka")
                                   : QStringLiteral("Pembukaan Rekening Simpanan Berjangka");
    setWindowTitle(judul);
    auto *v = new QVBoxLayout(this);
    lblJudul = new QLabel(judul, this);
    WindowStyle::heading(lblJudul);
    v->addWidget(lblJudul);
    auto *panel = new QFrame(this);
    WindowStyle::entryPanel(panel);
    auto *g = new QGridLayout(panel);
    v->addWidget(panel, 1);
    int row = 0;
    // Captures row by reference and moves it on by one for each call. Rows whose field is a layout
    // cannot use it, so they place their own label and advance row themselves.
    auto baris = [&](const QString &label, QWidget *w, QWidget *beside = nullptr) {
        g->addWidget(new QLabel(label, panel), row, 0);
        g->addWidget(w, row, 1);
        if (beside) g->addWidget(beside, row, 2);
        ++row;
    };
    dbProduk = new QComboBox(panel);
    dbProduk->setObjectName(QStringLiteral("dbProduk"));
    lblNamaProduk = new QLabel(panel);
    baris(QStringLiteral("Jenis Produk"), dbProduk, lblNamaProduk);
    lblPrefix = new QLabel(panel);
    g->addWidget(new QLabel(QStringLiteral("No. Rekening"), panel), row, 0);
    // The helper creates the edit and its list button and hands them back through its arguments;
    // nothing else in this code makes dbNorek_dep or btnNorek_dep, so this must come before the
    // key bindings and connects below.
    g->addLayout(SavingsUi::kodeDenganDaftar(panel, QStringLiteral("dbNorek_dep"), 5, QStringLiteral("List Simpanan Berjangka (F1)"),
                                             dbNorek_dep, btnNorek_dep, lblPrefix), row++, 1);
    g->addWidget(new QLabel(QStringLiteral("No. Registrasi"), panel), row, 0);
    g->addLayout(denganTombol(SavingsUi::kodeDenganDaftar(panel, QStringLiteral("dbNoreg"), 5, QStringLiteral("List Anggota (F2)"),
                                                          dbNoreg, btnNoreg), "F2"), row++, 1);
    dbTgl_buka = new DatePicker(panel);
    dbTgl_buka->setObjectName(QStringLiteral("dbTgl_buka"));
    baris(QStringLiteral("Tanggal Buka"), dbTgl_buka);
    dbTgl_JTempo = new DatePicker(panel);
    dbTgl_JTempo->setObjectName(QStringLiteral("dbTgl_JTempo"));
    // The due date follows from the opening date and the product's term, so it cannot be typed,
    // and without a focus policy Tab passes over it.
    dbTgl_JTempo->setReadOnly(true);
    dbTgl_JTempo->setFocusPolicy(Qt::NoFocus);
    baris(QStringLiteral("Tgl J. Tempo"), dbTgl_JTempo);
    dbNoBilyet = teks(panel, "dbNoBilyet", 20);
    baris(QStringLiteral("No Bilyet"), dbNoBilyet);
    dbNominal = new AmountField(0, panel);
    dbNominal->setObjectName(QStringLiteral("dbNominal"));
    baris(QStringLiteral("Nominal"), dbNominal);
    dbBunga_pa = new AmountField(2, panel);
    dbBunga_pa->setObjectName(QStringLiteral("dbBunga_pa"));
    baris(QStringLiteral("Bunga (% p.a)"), dbBunga_pa);
    lblBunga = new QLabel(panel);
    lblBunga->setObjectName(QStringLiteral("lblBunga"));
    baris(QStringLiteral("Nom. Bunga"), lblBunga);
    dbPajak = new AmountField(0, panel);
    dbPajak->setObjectName(QStringLiteral("dbPajak"));
    baris(QStringLiteral("Nom. Pajak"), dbPajak);
    dbAo = new QComboBox(panel);
    dbAo->setObjectName(QStringLiteral("dbAo"));
    baris(QStringLiteral("A. Officer"), dbAo);

    auto *anggota = new QGroupBox(QStringLiteral("Data Anggota"), panel);
    auto *ga = new QGridLayout(anggota);
    int ra = 0;
    // The first pair fixes the element type, which lets the others be bare braces. Each slot is
    // the address of a member pointer, so the loop both creates the label and stores it in the
    // class.
    for (auto [label, slot] : {std::pair{"Nama", &lblNama}, {"Alamat", &lblAlamat}, {"No. Telp.", &lblTelp},
                               {"Jenis Kelamin", &lblJk}, {"Area", &lblArea}}) {
        ga->addWidget(new QLabel(QLatin1String(label), anggota), ra, 0);
        *slot = new QLabel(anggota);
        ga->addWidget(*slot, ra++, 1);
    }
    lblFoto = new QLabel(anggota);
    lblFoto->setObjectName(QStringLiteral("lblFoto"));
    lblFoto->setFixedSize(110, 130);
    lblFoto->setAlignment(Qt::AlignCenter);
    // The photo spans the five rows filled by the loop above; a sixth member detail needs a larger
    // span here.
    ga->addWidget(lblFoto, 0, 2, 5, 1);
    // The entry fields take rows 0 to 10. The three boxes share column 3 beside them, in rows 0 to
    // 5, 6 to 8 and 9 to 11, and the empty row 12 takes the spare height. A new entry row shifts
    // this division.
    g->addWidget(anggota, 0, 3, 6, 1);
    auto *bayar = new QGroupBox(QStringLiteral("Cara Bayar Bunga"), panel);
    auto *gb = new QGridLayout(bayar);
    dbByrBunga = new QComboBox(bayar);
    dbByrBunga->setObjectName(QStringLiteral("dbByrBunga"));
    lblByrBunga = new QLabel(bayar);
    gb->addWidget(dbByrBunga, 0, 0);
    gb->addWidget(lblByrBunga, 0, 1);
    lblPrefixSimp = new QLabel(bayar);
    gb->addWidget(new QLabel(QStringLiteral("No. Rek."), bayar), 1, 0);
    gb->addLayout(denganTombol(SavingsUi::kodeDenganDaftar(bayar, QStringLiteral("dbNorek_simp"), 5,
                                                           QStringLiteral("List Tabungan (F3)"), dbNorek_simp, btnNorek_simp,
                                                           lblPrefixSimp), "F3"), 1, 1);
    lblNamaSimp = new QLabel(bayar);
    gb->addWidget(new QLabel(QStringLiteral("Nama"), bayar), 2, 0);
    gb->addWidget(lblNamaSimp, 2, 1);
    g->addWidget(bayar, 6, 3, 3, 1);
    auto *waris = new QGroupBox(QStringLiteral("Ahli Waris"), panel);
    auto *gw = new QGridLayout(waris);
    dbNamaWaris = teks(waris, "dbNamaWaris", 50);
    dbAlamatWaris = teks(waris, "dbAlamatWaris", 50);
    dbTelpWaris = teks(waris, "dbTelpWaris", 20);
    gw->addWidget(new QLabel(QStringLiteral("Nama"), waris), 0, 0);
    gw->addWidget(dbNamaWaris, 0, 1);
    gw->addWidget(new QLabel(QStringLiteral("Alamat"), waris), 1, 0);
    gw->addWidget(dbAlamatWaris, 1, 1);
    gw->addWidget(new QLabel(QStringLiteral("No. Telp."), waris), 2, 0);
    gw->addWidget(dbTelpWaris, 2, 1);
    g->addWidget(waris, 9, 3, 3, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(12, 1);

    auto *bar = new QFrame(this);
    WindowStyle::buttonBar(bar);
    btnHapus = WindowStyle::addButton(bar, QStringLiteral("&Hapus"));
    btnSimpan = WindowStyle::addButton(bar, QStringLiteral("F9 - Simpan"));
    btnKeluar = WindowStyle::addButton(bar, QStringLiteral("F10 - Keluar"));
    v->addWidget(bar);
    // Enter after the last field goes on to "F9 - Simpan", as in the other
    // edit windows; "Hapus" comes after "Keluar" (and keeps Alt+H).
    setTabOrder(dbTelpWaris, btnSimpan);
    // Each call links onto the widget placed by the call before, so the three must stay in this
    // order.
    setTabOrder(btnSimpan, btnKeluar);
    setTabOrder(btnKeluar, btnHapus);

    auto *keys = new EntryKeys(this);
    // A key does not pass through the list button, so disabling the button does not stop it. F1
    // and F3 therefore test the field themselves; the member number is not disabled in this code,
    // so F2 needs no test.
    keys->bind(Qt::Key_F1, [this] { if (dbNorek_dep->isEnabled()) dbNorek_depCustomDlg(); });
    keys->bind(Qt::Key_F2, [this] { dbNoregCustomDlg(); });
    keys->bind(Qt::Key_F3, [this] { if (dbNorek_simp->isEnabled()) dbNorek_simpCustomDlg(); });
    keys->bind(Qt::Key_F9, [this] { btnSimpanClick(); });
    keys->bind(Qt::Key_F10, [this] { btnKeluarClick(); });
    connect(btnSimpan, &QPushButton::clicked, this, [this] { btnSimpanClick(); });
    connect(btnHapus, &QPushButton::clicked, this, [this] { btnHapusClick(); });
    connect(btnKeluar, &QPushButton::clicked, this, [this] { btnKeluarClick(); });
    connect(btnNorek_dep, &QToolButton::clicked, this, [this] { dbNorek_depCustomDlg(); });
    connect(btnNoreg, &QToolButton::clicked, this, [this] { dbNoregCustomDlg(); });
    connect(btnNorek_simp, &QToolButton::clicked, this, [this] { dbNorek_simpCustomDlg(); });
    // activated comes only from a choice by the user. Code that sets the index itself must call
    // SetProduk or dbByrBungaCloseUp afterwards, as FormShow and the loading of an account do.
    connect(dbProduk, qOverload<int>(&QComboBox::activated), this, [this] { SetProduk(); });
    connect(dbByrBunga, qOverload<int>(&QComboBox::activated), this, [this] { dbByrBungaCloseUp(); });
    connect(dbTgl_buka, &DatePicker::editingFinished, this, [this] { dbTgl_bukaExit(); });
    // Either amount changes the monthly interest, so both fields share one handler. QLineEdit
    // sends editingFinished on Enter or loss of focus, not on setText, so code that fills a field
    // has to call the matching exit method itself.
    connect(dbNominal, &QLineEdit::editingFinished, this, [this] { dbBunga_paExit(); });
    connect(dbBunga_pa, &QLineEdit::editingFinished, this, [this] { dbBunga_paExit(); });
    connect(dbNoreg, &QLineEdit::editingFinished, this, [this] { dbNoregExit(); });
    connect(dbNorek_simp, &QLineEdit::editingFinished, this, [this] { dbNorek_simpExit(); });
    connect(dbNorek_dep, &QLineEdit::editingFinished, this, [this] { dbNorek_depExit(); });
    resize(1000, 560);
}

// The flag is set before FormShow runs and is not reset here, so showing the window again keeps
// the entries instead of reading the lists and defaults anew.
void TFTambahAcSijangka::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TFTambahAcSijangka::FormShow() {
    QSqlDatabase db = Dmodul()->dbVyx();
    jagaDb([&] {
        // setRekening may have put a placeholder product in the list before the first show. Its id
        // must be read before clear() and is looked up again in the real list.
        const QString dipilih = dbProduk->currentData().toString();
        dbProduk->clear();
        QSqlQuery q = Db::exec(db, QStringLiteral("SELECT produk_id, nama FROM tm_produk WHERE jns_produk LIKE 'DEP%' ORDER BY produk_id"));
        while (q.next()) dbProduk->addItem(q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString(), q.value(0).toString());
        // An id that is not among the deposit products gives index -1, the same as no choice. The
        // explicit -1 below is needed because a combo box selects the first item added to it.
        if (!dipilih.isEmpty()) dbProduk->setCurrentIndex(dbProduk->findData(dipilih));
        else dbProduk->setCurrentIndex(-1);
        dbAo->clear();
        QSqlQuery u = Db::exec(db, QStringLiteral("SELECT userid, username FROM tuser ORDER BY userid"));
        while (u.next()) dbAo->addItem(u.value(0).toString() + QStringLiteral(" - ") + u.value(1).toString(), u.value(0).toString());
        // The user at the desk is proposed as officer. If that user is not in the list the index
        // is -1, and dataLayar falls back to the user id.
        dbAo->setCurrentIndex(dbAo->findData(Dmodul()->UserId));
        dbByrBunga->clear();
        // The visible text is the code in upper case, since dbByrBungaCloseUp compares it with
        // "M"; the item data holds the description shown beside the list.
        QSqlQuery b = Db::exec(db, QStringLiteral("SELECT nilaichar, ketnilai FROM tm_setupall WHERE `groups` = 'ByrBungaSijangka'"
                                                  " ORDER BY subgroups"));
        while (b.next()) dbByrBunga->addItem(b.value(0).toString().toUpper(), b.value(1).toString());
        dbByrBunga->setCurrentIndex(dbByrBunga->count() ? 0 : -1);
    });
    lblPrefixSimp->setText((FUtama() ? FUtama()->PrefixRekTabungan : QString()) + '.');
    // Only an edit takes an account number from the user. For a new account the number comes back
    // from the rules object when it is saved.
    dbNorek_dep->setEnabled(edit_);
    dbNorek_dep->setStyleSheet(edit_ ? QString() : QStringLiteral("background: lightgrey"));
    btnNorek_dep->setEnabled(edit_);
    // The opening date must be set before SetProduk below, which works out the due date from it.
    dbTgl_buka->setDate(tanggalKerja());
    dbByrBungaCloseUp();
    // A product is selected here only when setRekening supplied it. SetProduk comes first because
    // it puts in the product's standard rate and due date; loading the account then replaces them
    // with the stored ones. The other order would overwrite the account's own terms.
    if (edit_ && dbProduk->currentIndex() >= 0) {
        SetProduk();
        dbNorek_dep->setFocus();
        if (!dbNorek_dep->text().isEmpty()) dbNorek_depExit();
    } else {
        dbProduk->setFocus();
    }
}

// Preselects an account, normally before the window is shown. The first two characters of the
// prefix are the product id, so "21.05." would select product "21". It only fills the fields:
// FormShow does the loading when the window first opens.
void TFTambahAcSijangka::setRekening(const QString &prefixDenganTitik, const QString &serial) {
    const QString id = prefixDenganTitik.left(2);
    if (dbProduk->count() == 0 && !shown_) {
        // The products are read at show; hold the choice until then.
        dbProduk->addItem(id, id);
    }
    dbProduk->setCurrentIndex(dbProduk->findData(id));
    dbNorek_dep->setText(serial);
}

// Gives an empty string when no product is selected, which is what the callers test for.
QString TFTambahAcSijangka::produkId() const { return dbProduk->currentData().toString(); }

// Applies the chosen product: its prefix goes to the label and to the main window, its term to
// jw_, and its rate replaces whatever stands in the rate field. With no product chosen everything
// stays as it is.
void TFTambahAcSijangka::SetProduk() {
    const QString id = produkId();
    if (id.isEmpty()) return;
    const QString pre = aturan_.prefix(id);
    lblPrefix->setText(pre + '.');
    if (FUtama()) FUtama()->PrefixRekSimpBerjangka = pre;
    jagaDb([&] {
        auto p = SimpBerjangka::produk(Dmodul()->dbVyx(), id);
        lblNamaProduk->setText(p ? p->nama : QString());
        jw_ = p ? p->jw : 0;
        if (p) dbBunga_pa->setValue(p->bunga);
    });
    // Must follow the lookup above, because the due date is calculated from jw_ and the interest
    // from the rate just set.
    dbTgl_bukaExit();
    tampilkanBunga();
}

// Uses the term left in jw_ by the last SetProduk, and a term of 0 when the product was not found.
// Any code that changes the opening date or the term has to call this to keep the due date in
// step.
void TFTambahAcSijangka::dbTgl_bukaExit() {
    dbTgl_JTempo->setDate(RekeningSimpBerjangka::jatuhTempo(dbTgl_buka->date(), jw_));
}

// An amount without a value counts as zero here, so the label always shows a figure. This is
// display only: dataLayar does not pass the calculated interest on.
void TFTambahAcSijangka::tampilkanBunga() {
    lblBunga->setText(FormatAngka(SimpBerjangka::bungaBulanan(dbNominal->value().value_or(Currency()),
                                                              dbBunga_pa->value().value_or(Currency())), 0, false));
}

void TFTambahAcSijangka::dbBunga_paExit() { tampilkanBunga(); }

// The number is padded before the lookup because OpenAnggota searches for exactly the text in the
// field.
void TFTambahAcSijangka::dbNoregExit() {
    dbNoreg->setText(SimpBerjangka::padLima(dbNoreg->text()));
    OpenAnggota();
}

void TFTambahAcSijangka::OpenAnggota() {
    // Cleared before the lookup, so an empty or unknown number leaves the box blank instead of
    // showing the previous member's details.
    for (QLabel *l : {lblNama, lblAlamat, lblTelp, lblJk, lblArea, lblFoto}) l->clear();
    if (dbNoreg->text().isEmpty()) return;
    jagaDb([&]() -> bool {
        // The left join keeps a member whose area is missing or unknown; only the area label is
        // then empty.
        QSqlQuery q = Db::exec(Dmodul()->dbVyx(), QStringLiteral("SELECT a.nama, a.alamat, a.no_telp, a.jk, r.area, a.foto_anggota FROM tm_anggota a"
                                                                 " LEFT JOIN tm_area r ON r.area_id = a.area_id WHERE a.anggota_id = ?"),
                               {dbNoreg->text()});
        if (!q.next()) return false;
        lblNama->setText(q.value(0).toString());
        lblAlamat->setText(q.value(1).toString());
        lblTelp->setText(q.value(2).toString());
        lblJk->setText(q.value(3).toString() == QLatin1String("L") ? QStringLiteral("Laki-Laki") : QStringLiteral("Perempuan"));
        lblArea->setText(q.value(4).toString());
        // The photo's first byte is not part of the picture.
        QPixmap foto;
        const QByteArray b = q.value(5).toByteArray();
        // More than one byte is required so that something remains after the first is dropped.
        // Data that cannot be read as JPG leaves the label empty. The picture is scaled to fit 110
        // by 130 without distortion: a 400 by 400 photo becomes 110 by 110.
        if (b.size() > 1 && foto.loadFromData(b.mid(1), "JPG"))
            lblFoto->setPixmap(foto.scaled(lblFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return true;
    });
}

void TFTambahAcSijangka::dbNoregCustomDlg() {
    TFlistAnggSimpBerjangka l(this);
    // Members without any time deposit yet.
    l.KriteriaList = QStringLiteral("left join td_dep_m t on t.anggota_id = a.anggota_id where t.anggota_id is null");
    l.KodePilih.clear();
    Modal::runModal(&l);
    // The code was emptied before the list opened, so it is still empty if nothing was chosen, and
    // the present member then stays.
    if (l.KodePilih.isEmpty()) return;
    dbNoreg->setText(l.KodePilih);
    lblNamaSimp->clear();
    OpenAnggota();
}

// Only code "M" pays into a savings account, so only then are the account field and its button
// open. With no selection the text is empty, which counts as not "M".
void TFTambahAcSijangka::dbByrBungaCloseUp() {
    lblByrBunga->setText(dbByrBunga->currentData().toString());
    const bool m = dbByrBunga->currentText() == QLatin1String("M");
    dbNorek_simp->setEnabled(m);
    btnNorek_simp->setEnabled(m);
    dbNorek_simp->setStyleSheet(m ? QString() : QStringLiteral("background: lightgrey"));
    if (!m) lblNamaSimp->clear();
}

void TFTambahAcSijangka::dbNorek_simpExit() {
    dbNorek_simp->setText(SimpBerjangka::padLima(dbNorek_simp->text()));
    jagaDb([&] {
        // The savings serial is used directly as the member id, so this name lookup relies on the
        // two being the same number.
        lblNamaSimp->setText(Db::scalar(Dmodul()->dbVyx(), QStringLiteral("SELECT nama FROM tm_anggota WHERE anggota_id = ?"),
                                        {dbNorek_simp->text()}).toString());
    });
}

void TFTambahAcSijangka::dbNorek_simpCustomDlg() {
    TFlistTabungan l(this);
    l.KodePilih.clear();
    Modal::runModal(&l);
    if (l.KodePilih.isEmpty()) return;
    dbNorek_simp->setText(l.KodePilih);
    // The list supplies the name together with the number, so no lookup follows.
    lblNamaSimp->setText(l.NamaPilih);
}

void TFTambahAcSijangka::dbNorek_depExit() {
    dbNorek_dep->setText(SimpBerjangka::padLima(dbNorek_dep->text()));
    // Forgotten before the search, so that after a blank or unknown number neither saving nor
    // deleting can still act on the account loaded earlier.
    dimuat_.clear();
    if (dbNorek_dep->text().isEmpty() || produkId().isEmpty()) return;
    jagaDb([&]() -> bool {
        // Accounts are stored under prefix, dot and serial, while the field holds the serial
        // alone; the chosen product supplies the prefix.
        auto d = aturan_.muat(aturan_.prefix(produkId()) + '.' + dbNorek_dep->text());
        if (!d) return false;
        dimuat_ = d->norek;
        dbNoreg->setText(d->anggotaId);
        dbNoBilyet->setText(d->noBilyet);
        dbTgl_buka->setDate(d->tglBuka);
        // The due date, and the interest below, are shown as stored and not recalculated, so a
        // later change to the product's term does not alter what an existing account displays.
        dbTgl_JTempo->setDate(d->tglJtempo);
        dbNominal->setValue(d->nominal);
        dbBunga_pa->setValue(d->bungaPa);
        dbPajak->setValue(d->pajak);
        lblBunga->setText(FormatAngka(d->bunga, 0, false));
        // The account's officer, not the user at the desk: an edit keeps it.
        dbAo->setCurrentIndex(dbAo->findData(d->staffId));
        // An officer who is no longer in the user list is added under the bare id. Otherwise the
        // index would stay at -1 and saving would put the current user in that officer's place.
        if (dbAo->currentIndex() < 0 && !d->staffId.isEmpty()) {
            dbAo->addItem(d->staffId, d->staffId);
            dbAo->setCurrentIndex(dbAo->count() - 1);
        }
        dbByrBunga->setCurrentIndex(dbByrBunga->findText(d->caraBayar));
        // Has to run between selecting the payment code and filling in the savings account: it
        // sets whether the field is open and may clear the name that dbNorek_simpExit then looks
        // up.
        dbByrBungaCloseUp();
        // Keeps only the serial, so "01.00042" becomes "00042"; dataLayar puts the prefix back.
        dbNorek_simp->setText(d->norekSimp.right(5));
        if (!d->norekSimp.isEmpty()) dbNorek_simpExit();
        dbNamaWaris->setText(d->namaWaris);
        dbAlamatWaris->setText(d->alamatWaris);
        dbTelpWaris->setText(d->telpWaris);
        OpenAnggota();
        // Once placed, the terms follow the interest rows: they stay.
        const bool tetap = d->statusSetor == QLatin1String("1");
        // Works in both directions, so loading an account that is not yet placed opens these
        // fields again after a placed one. Locked fields keep their values and dataLayar still
        // reads them.
        for (QWidget *w : {static_cast<QWidget *>(dbProduk), static_cast<QWidget *>(dbTgl_buka),
                           static_cast<QWidget *>(dbNominal), static_cast<QWidget *>(dbBunga_pa)})
            w->setEnabled(!tetap);
        return true;
    });
}

void TFTambahAcSijangka::dbNorek_depCustomDlg() {
    // The list is narrowed by the product's prefix, so a product has to be chosen first.
    if (produkId().isEmpty()) {
        Dialogs::warning(QStringLiteral("Jenis Produk Tidak Boleh Blank ..!"));
        dbProduk->setFocus();
        return;
    }
    TFlistSimpBerjangka l(this);
    l.PrefixProduk = aturan_.prefix(produkId());
    l.lblForm->setText(lblNamaProduk->text());
    l.KodePilih.clear();
    Modal::runModal(&l);
    if (l.KodePilih.isEmpty()) return;
    dbNorek_dep->setText(l.KodePilih);
    dbNorek_depExit();
}

// Reads the screen without changing it. The due date and monthly interest are not part of what it
// fills in, and amounts without a value become zero, which is why btnSimpanClick checks the typed
// text beforehand.
DataRekDep TFTambahAcSijangka::dataLayar() const {
    DataRekDep d;
    // Takes the number that was really loaded, not the typed one. It stays empty for a new
    // account, and also in an edit whose number was not found.
    if (edit_ && !dbNorek_dep->text().trimmed().isEmpty()) d.norek = dimuat_;
    d.produkId = produkId();
    d.anggotaId = SimpBerjangka::padLima(dbNoreg->text());
    d.noBilyet = dbNoBilyet->text();
    d.tglBuka = dbTgl_buka->date();
    d.nominal = dbNominal->value().value_or(Currency());
    d.bungaPa = dbBunga_pa->value().value_or(Currency());
    d.pajak = dbPajak->value().value_or(Currency());
    d.caraBayar = dbByrBunga->currentText();
    const QString simp = SimpBerjangka::padLima(dbNorek_simp->text());
    // An empty serial must give an empty account number, not a prefix and dot with nothing after
    // them.
    d.norekSimp = simp.isEmpty() ? QString() : (FUtama() ? FUtama()->PrefixRekTabungan : QString()) + '.' + simp;
    d.namaWaris = dbNamaWaris->text();
    d.alamatWaris = dbAlamatWaris->text();
    d.telpWaris = dbTelpWaris->text();
    // The officer chosen, else the user at the desk.
    d.staffId = dbAo->currentIndex() >= 0 ? dbAo->currentData().toString() : Dmodul()->UserId;
    return d;
}

// Puts the cursor in the field that a refusal names. There is no default branch, so a compiler can
// warn when a new FokusRekDep value is not handled.
void TFTambahAcSijangka::fokus(FokusRekDep f) {
    switch (f) {
    case FokusRekDep::Produk: dbProduk->setFocus(); break;
    case FokusRekDep::Norek: dbNorek_dep->setFocus(); break;
    case FokusRekDep::Anggota: dbNoreg->setFocus(); break;
    case FokusRekDep::Bilyet: dbNoBilyet->setFocus(); break;
    case FokusRekDep::Nominal: dbNominal->setFocus(); break;
    case FokusRekDep::Bunga: dbBunga_pa->setFocus(); break;
    case FokusRekDep::NorekSimp: dbNorek_simp->setFocus(); break;
    }
}

// Prepares for the next entry after a save or a deletion. The product, rate, officer and payment
// code are left standing, so a series of similar accounts needs less typing.
void TFTambahAcSijangka::kosongkan() {
    dimuat_.clear();
    // The casts give the list a single element type, since the amount fields are a class derived
    // from QLineEdit.
    for (QLineEdit *e : {dbNorek_dep, dbNoreg, dbNoBilyet, static_cast<QLineEdit *>(dbNominal), static_cast<QLineEdit *>(dbPajak),
                         dbNorek_simp, dbNamaWaris, dbAlamatWaris, dbTelpWaris})
        e->clear();
    dbNominal->setValue(Currency());
    dbPajak->setValue(Currency());
    lblBunga->clear();
    lblNamaSimp->clear();
    for (QLabel *l : {lblNama, lblAlamat, lblTelp, lblJk, lblArea}) l->clear();
    dbTgl_buka->setDate(tanggalKerja());
    // The product was kept, so jw_ still holds its term and the due date can be worked out from
    // the new opening date.
    dbTgl_bukaExit();
    // Lifts the lock that loading a placed account may have set; without this the next account
    // could not be given a product, date, nominal or rate.
    for (QWidget *w : {static_cast<QWidget *>(dbProduk), static_cast<QWidget *>(dbTgl_buka),
                       static_cast<QWidget *>(dbNominal), static_cast<QWidget *>(dbBunga_pa)})
        w->setEnabled(true);
    dbNoreg->setFocus();
}

void TFTambahAcSijangka::btnSimpanClick() {
    // A typed date or amount that is none stops here with its message (it
    // was saved as 0 or as the date shown before).
    if (!Ketikan::terimaSemua(this)) return;
    // Read once, so the data that is checked is the same data that is stored, whatever happens on
    // screen while the question is open.
    const DataRekDep d = dataLayar();
    // A database error leaves the entries on screen.
    jagaDb([&]() -> bool {
        // The check comes before the question, so the user is asked only about data that has
        // passed it.
        if (auto t = aturan_.periksa(d)) {
            Dialogs::warning(t->message);
            fokus(t->field);
            return false;
        }
        const bool ya = Dialogs::confirm(QStringLiteral("Simpan Data ..?"));
        if (ya) {
            auto h = aturan_.simpan(d, QDateTime::currentDateTime());
            // Storing can still refuse after the check has passed. The result holds either that
            // refusal or the account number, and a refusal keeps the entries for correction.
            if (auto *t = std::get_if<PenolakanRekDep>(&h)) {
                Dialogs::warning(t->message);
                fokus(t->field);
                return false;
            }
            dbNorek_dep->setText(std::get<QString>(h).right(5));
        }
        // Reached after either answer, so declining the question also empties the form. It stays
        // inside the guarded block so that an error thrown while storing skips it.
        kosongkan();
        return true;
    });
}

void TFTambahAcSijangka::btnHapusClick() {
    // A copy, because kosongkan clears dimuat_. Only an account that was loaded can be deleted;
    // with none loaded the button does nothing.
    const QString norek = dimuat_;
    if (norek.isEmpty()) return;
    jagaDb([&]() -> bool {
        // Looked up before the question, so the user is not asked to confirm a deletion that
        // existing transactions rule out. hapus can still refuse with its own message, and the
        // form then stays filled.
        if (aturan_.adaTransaksi(norek)) {
            Dialogs::warning(RekeningSimpBerjangka::pesanAdaTransaksi());
            return false;
        }
        if (!Dialogs::confirm(RekeningSimpBerjangka::pertanyaanHapus(norek))) return false;
        if (auto m = aturan_.hapus(norek)) {
            Dialogs::warning(*m);
            return false;
        }
        kosongkan();
        return true;
    });
}

// An edit ends with the dialog's rejected result, while the opening window is closed like an
// ordinary window. Neither branch stores the entries.
void TFTambahAcSijangka::btnKeluarClick() {
    if (edit_) reject();
    else close();
}
