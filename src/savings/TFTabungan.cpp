/*
 * Enters, lists and deletes the movements of one savings account. Entering an account number loads
 * the account into rek_ and shows its opening balance and the month's movements, which are
 * mirrored in baris_. The transaction code and amount then give a projected balance, and a save
 * builds a request, has it checked, asks, stores it and refreshes the display. The business rules
 * and their SQL sit in aturan_, while this window moves data between it and the controls and shows
 * refusals through tolak(). The slip text of the last save waits in validasi_ for printing.
 */
#include "savings/TFTabungan.h"
#include "savings/TFPrintBukuTabungan.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include "platform/AmountField.h"
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "platform/DatePicker.h"
#include "platform/Ketikan.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/LookupCombo.h"
#include "platform/Modal.h"
#include "platform/SqlRowsModel.h"
#include "platform/TextPrinter.h"
#include "platform/WindowStyle.h"
#include "savings/SavingsUi.h"
#include "savings/TFlistTabungan.h"

namespace {
// Enter in a field runs its handler; the base keys still move the focus on.
QString uang(const QVariant &v) { return FormatUang(0, Db::money(v)); }
}  // namespace

// aturan_ takes the database when the window is constructed, but its settings are loaded in
// FormShow(). Until then the code list is empty.
TFTabungan::TFTabungan(QWidget *parent) : TFEditWindow(parent), aturan_(Dmodul()->dbVyx()) {
    setObjectName(QStringLiteral("FTabungan"));
    setWindowTitle(QStringLiteral("Transaksi Tabungan"));

    QGridLayout *g = entryLayout();
    auto label = [this](const QString &t) { return new QLabel(t, Panel2); };

    dbTgl_trans = new DatePicker(Panel2);
    dbTgl_trans->setObjectName(QStringLiteral("dbTgl_trans"));
    g->addWidget(label(QStringLiteral("Tanggal")), 2, 0);
    g->addWidget(dbTgl_trans, 2, 1, Qt::AlignLeft);

    lblPrefix = new QLabel(Panel2);
    lblPrefix->setObjectName(QStringLiteral("lblPrefix"));
    g->addWidget(label(QStringLiteral("No. Rekening")), 3, 0);
    g->addLayout(SavingsUi::kodeDenganDaftar(Panel2, QStringLiteral("dbNorek"), 5, QStringLiteral("List Tabungan (F1)"),
                                             dbNorek, btnNorek, lblPrefix), 3, 1);
    SavingsUi::namaAlamat(Panel2, g, 4, lblNama, lblAlamat);

    lblJudulSaldoAwal = label(QStringLiteral("Saldo Awal"));
    lblJudulSaldoAwal->setObjectName(QStringLiteral("lblJudulSaldoAwal"));
    lblSaldoAwal = new QLabel(Panel2);
    lblSaldoAwal->setObjectName(QStringLiteral("lblSaldoAwal"));
    lblSaldoAwal->setFont(lblNama->font());
    g->addWidget(lblJudulSaldoAwal, 6, 0);
    g->addWidget(lblSaldoAwal, 6, 1);

    grpTransaksi = new QGroupBox(QStringLiteral("Transaksi"), Panel2);
    auto *t = new QGridLayout(grpTransaksi);
    t->setHorizontalSpacing(10);
    dbSandiTrans = new QComboBox(grpTransaksi);
    dbSandiTrans->setObjectName(QStringLiteral("dbSandiTrans"));
    dbSandiTrans->setMinimumWidth(260);
    lblNamaSandi = new QLabel(grpTransaksi);
    lblNamaSandi->setObjectName(QStringLiteral("lblNamaSandi"));
    dbJumlah = new AmountField(2, grpTransaksi);
    // Lets digits, dots and commas through, so a minus sign cannot be typed. The direction of a
    // movement comes from its code and not from the sign.
    dbJumlah->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), dbJumlah));
    dbJumlah->setObjectName(QStringLiteral("dbJumlah"));
    dbJumlah->setFixedWidth(180);
    lblSaldoAkhir = new QLabel(grpTransaksi);
    lblSaldoAkhir->setObjectName(QStringLiteral("lblSaldoAkhir"));
    lblSaldoAkhir->setFont(lblNama->font());
    lblPerkiraan = new QLabel(QStringLiteral("Perkiraan"), grpTransaksi);
    dbPerkiraan = new QComboBox(grpTransaksi);
    dbPerkiraan->setObjectName(QStringLiteral("dbPerkiraan"));
    dbPerkiraan->setMinimumWidth(260);
    lblNamaPerkiraan = new QLabel(grpTransaksi);
    lblNamaPerkiraan->setObjectName(QStringLiteral("lblNamaPerkiraan"));
    t->addWidget(new QLabel(QStringLiteral("Sandi"), grpTransaksi), 0, 0);
    t->addWidget(dbSandiTrans, 0, 1);
    t->addWidget(lblNamaSandi, 0, 2);
    t->addWidget(new QLabel(QStringLiteral("Jumlah"), grpTransaksi), 1, 0);
    t->addWidget(dbJumlah, 1, 1, Qt::AlignLeft);
    t->addWidget(lblSaldoAkhir, 1, 2);
    t->addWidget(lblPerkiraan, 2, 0);
    t->addWidget(dbPerkiraan, 2, 1);
    t->addWidget(lblNamaPerkiraan, 2, 2);
    t->setColumnStretch(3, 1);
    g->addWidget(grpTransaksi, 7, 0, 1, 3);
    g->setColumnStretch(2, 1);

    btnCetak = WindowStyle::button(Panel1, QStringLiteral("btnCetak"), QStringLiteral("F8 - &Cetak"));
    if (auto *bar = qobject_cast<QHBoxLayout *>(Panel1->layout())) bar->insertWidget(bar->indexOf(btnSimpan), btnCetak);

    // Debit, credit and balance, in the column order RefreshGrid() relies on.
    for (int c : {3, 4, 5}) {
        QEditData->setFormatter(c, uang);
        QEditData->setAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }

    bindSimpan([this] { btnSimpanClick(); });
    bindHapus([this] { btnHapusClick(); });
    bindKey(Qt::Key_F1, [this] { dbNorekCustomDlg(); });
    // The key does not pass through the button, so its enabled state has to be tested here.
    bindKey(Qt::Key_F8, [this] { if (btnCetak->isEnabled()) btnCetakClick(); });
    connect(btnNorek, &QToolButton::clicked, this, [this] { dbNorekCustomDlg(); });
    connect(btnCetak, &QPushButton::clicked, this, [this] { btnCetakClick(); });
    EntryKeys::onEnter(dbNorek, [this] { dbNorekKeyDown(); });
    EntryKeys::onEnter(dbTgl_trans, [this] { dbTgl_transKeyDown(); });
    // activated is sent when the user picks an item, not on setCurrentIndex(). Code that changes
    // the selection itself, such as Awal(), must call the handler as well.
    connect(dbSandiTrans, qOverload<int>(&QComboBox::activated), this, [this] { dbSandiTransCloseUp(); });
    connect(dbPerkiraan, qOverload<int>(&QComboBox::activated), this, [this] { dbPerkiraanCloseUp(); });
    connect(dbJumlah, &QLineEdit::editingFinished, this, [this] { dbJumlahExit(); });
    // The opening balance and the grid depend on the date. siap_ holds this back while FormShow()
    // sets the first date, and without a loaded account there is nothing to refresh.
    connect(dbTgl_trans, &DatePicker::dateChanged, this, [this] {
        if (siap_ && rek_.ada) {
            SaldoAwal();
            RefreshGrid();
        }
    });
    connect(this, &TFEditWindow::closed, this, [this] { FormClose(); });
    onFirstShow([this] { FormShow(); });
}

// The order matters: the settings are loaded before muatSandi() because the code list is built
// from them, and siap_ is set after the date so that setting it starts no query.
void TFTabungan::FormShow() {
    TFUtama *u = FUtama();
    lblPrefix->setText(u->PrefixRekTabungan + '.');
    jagaDb([&] {
        aturan_.muatPengaturan(u->ProdukTabungan, u->PrefixRekTabungan);
        muatSandi();
        muatPerkiraan();
    });
    QDate kerja = u->tanggalKerja();
    dbTgl_trans->setDate(kerja);
    btnHapus->setVisible(Dmodul()->isSuperUser());
    u->setStatusPanel(3, QString());
    kosongkanRekening();
    dbSandiTransCloseUp();
    siap_ = true;
    dbNorek->setFocus();
}

void TFTabungan::FormClose() {
    // The main window may already be gone when this one closes, hence the test.
    if (FUtama()) FUtama()->setStatusPanel(3, QString());
}

void TFTabungan::muatSandi() {
    dbSandiTrans->clear();
    // The blank first item makes index 0 mean "no code chosen", which Awal() uses to reset the
    // field.
    dbSandiTrans->addItem(QString(), QString());
    for (const SandiTabungan &s : aturan_.pengaturan().sandi)
        dbSandiTrans->addItem(s.id + QStringLiteral(" - ") + s.nama, s.id);
    dbSandiTrans->setCurrentIndex(0);
}

void TFTabungan::muatPerkiraan() {
    // Remembered before clear() drops the selection. The list is rebuilt on each change of code,
    // and the account chosen earlier should survive that.
    QString dipilih = perkiraanDipilih();
    dbPerkiraan->clear();
    QSqlQuery q = Db::exec(Dmodul()->dbVyx(),
                           QStringLiteral("SELECT kode_perk, nama_perk FROM mperkiraan WHERE sub_perk = 'True' AND tahun = ? "
                                          "ORDER BY kode_perk"),
                           {tanggalKerja().year()});
    while (q.next())
        dbPerkiraan->addItem(q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString(), q.value(0).toString());
    int i = dbPerkiraan->findData(dipilih);
    // If the earlier account is no longer listed, the first one is selected, or none when the list
    // is empty.
    dbPerkiraan->setCurrentIndex(i >= 0 ? i : (dbPerkiraan->count() ? 0 : -1));
}

QString TFTabungan::sandiDipilih() const { return dbSandiTrans->currentData().toString(); }

QString TFTabungan::perkiraanDipilih() const {
    if (dbPerkiraan->currentIndex() < 0) return {};
    // A code typed into the field counts as it is.
    QString data = dbPerkiraan->currentData().toString();
    // Without item data the text up to the first space is the code: "101 - Kas" gives "101".
    return data.isEmpty() ? dbPerkiraan->currentText().section(' ', 0, 0) : data;
}

// Clears rek_ and baris_ together, since Hapus() takes the account from one and the movement from
// the other.
void TFTabungan::kosongkanRekening() {
    rek_ = RekeningTabungan();
    lblNama->clear();
    lblAlamat->clear();
    lblSaldoAkhir->clear();
    lblJudulSaldoAwal->setText(QStringLiteral("Saldo Awal"));
    lblSaldoAwal->setText(FormatUang(0, Currency()));
    QEditData->clear();
    baris_.clear();
}

void TFTabungan::fokus(FokusTabungan f) {
    switch (f) {
    case FokusTabungan::Tanggal: dbTgl_trans->setFocus(); break;
    case FokusTabungan::Rekening: dbNorek->setFocus(); break;
    case FokusTabungan::Sandi: dbSandiTrans->setFocus(); break;
    case FokusTabungan::Jumlah: dbJumlah->setFocus(); break;
    case FokusTabungan::Perkiraan: dbPerkiraan->setFocus(); break;
    }
}

void TFTabungan::tolak(const PenolakanTabungan &p) {
    Dialogs::warning(p.message);
    fokus(p.field);
}

// The amount is set to zero here and not in tampilkanRekening(), because a save may call that
// method too and must keep the typed amount.
void TFTabungan::dbNorekKeyDown() {
    jagaDb([&] {
        tampilkanRekening();
        dbJumlah->setValue(Currency());
    });
}

// The padded number is written back to the field first: SaldoAwal() and RefreshGrid() read the
// account from the field and not from rek_.
void TFTabungan::tampilkanRekening() {
    QString entry = TransaksiTabungan::padNorek(dbNorek->text());
    dbNorek->setText(entry);
    rek_ = aturan_.muatRekening(entry, dbTgl_trans->date());
    lblNama->setText(rek_.nama);
    lblAlamat->setText(rek_.alamat);
    lblSaldoAkhir->clear();
    SaldoAwal();
    RefreshGrid();
}

void TFTabungan::dbNorekCustomDlg() {
    TFlistTabungan list(this);
    list.KodePilih.clear();
    Modal::runModal(&list);
    // A cancelled list leaves the typed number alone. A chosen one is just placed in the field;
    // Enter or a save loads the account.
    if (!list.KodePilih.isEmpty()) dbNorek->setText(list.KodePilih);
    dbNorek->setFocus();
}

void TFTabungan::SaldoAwal() {
    const QString norek = aturan_.norekPenuh(dbNorek->text());
    TransaksiTabungan::SaldoSebelum s = aturan_.SaldoAwal(norek, dbTgl_trans->date());
    lblJudulSaldoAwal->setText(s.bulanLalu ? QStringLiteral("Saldo Bulan Lalu") : QStringLiteral("Saldo Awal"));
    lblSaldoAwal->setText(FormatUang(0, s.saldo));
}

// Loads the movements of the date's month and copies them into baris_ in the same order, so its
// last entry is the grid's last row. The column numbers below must follow the select list of
// sqlMutasiBulan().
void TFTabungan::RefreshGrid() {
    const QString norek = aturan_.norekPenuh(dbNorek->text());
    QEditData->load(Dmodul()->dbVyx(), TransaksiTabungan::sqlMutasiBulan(),
                    TransaksiTabungan::paramMutasiBulan(norek, dbTgl_trans->date()));
    setGridColumns({QStringLiteral("TANGGAL"), QStringLiteral("SANDI"), QStringLiteral("NO NOTA"), QStringLiteral("DEBET"),
                    QStringLiteral("KREDIT"), QStringLiteral("SALDO")},
                   {12, 6, 19, 18, 18, 18});
    // Column 6 holds the movement's detId, which the user need not see but which travels in baris_
    // to the deletion.
    wwDBGrid1->setColumnHidden(6, true);
    baris_.clear();
    for (int r = 0; r < QEditData->rowCount(); ++r) {
        MutasiTabungan m;
        m.tglTrans = QEditData->value(r, 0).toDateTime();
        m.sandi = QEditData->value(r, 1).toString();
        m.noNota = QEditData->value(r, 2).toString();
        m.tarik = Db::money(QEditData->value(r, 3));
        m.setor = Db::money(QEditData->value(r, 4));
        m.saldo = Db::money(QEditData->value(r, 5));
        m.detId = QEditData->value(r, 6).toInt();
        baris_ << m;
    }
    if (!baris_.isEmpty()) wwDBGrid1->scrollToBottom();
    FUtama()->setStatusPanel(3, QStringLiteral("Jumlah Tampil: ") + QString::number(baris_.size()));
}

void TFTabungan::dbSandiTransCloseUp() {
    const QString id = sandiDipilih();
    const SandiTabungan *s = aturan_.pengaturan().cariSandi(id);
    lblNamaSandi->setText(s ? s->nama : QString());
    jagaDb([&] {
        muatPerkiraan();
    });
    // Without the isEmpty() test, an unset sandiOB would match the blank choice and show the
    // ledger account fields for no code at all.
    const bool ob = !id.isEmpty() && id == aturan_.pengaturan().sandiOB;
    lblPerkiraan->setVisible(ob);
    dbPerkiraan->setVisible(ob);
    lblNamaPerkiraan->setVisible(ob);
    if (ob) dbPerkiraanCloseUp();
}

void TFTabungan::dbPerkiraanCloseUp() {
    QString t = dbPerkiraan->currentText();
    // Cuts at the first separator, so a name may contain one itself: "101 - Kas - Kecil" gives
    // "Kas - Kecil".
    int i = t.indexOf(QStringLiteral(" - "));
    lblNamaPerkiraan->setText(i >= 0 ? t.mid(i + 3) : QString());
}

// Runs when the amount is left or confirmed with Enter. The minimum is checked first; a refusal
// shows its message, moves the focus and leaves the label as it was. The projected balance is for
// display and is not part of the save request.
void TFTabungan::dbJumlahExit() {
    const QString sandi = sandiDipilih();
    const std::optional<Currency> typed = dbJumlah->value();
    if (!typed) return;  // the field itself refuses what is no amount
    const Currency jumlah = *typed;
    try {
        if (auto p = aturan_.cekMinimum(sandi, rek_.saldo, jumlah)) {
            tolak(*p);
            return;
        }
        lblSaldoAkhir->setText(QStringLiteral("SALDO AKHIR: ") + FormatUang(2, aturan_.saldoProyeksi(sandi, rek_.saldo, jumlah)));
    } catch (const CurrencyOverflow &) {
        lblSaldoAkhir->clear();  // no balance to show: the save refuses it
    }
}

void TFTabungan::dbTgl_transKeyDown() {
    if (dbTgl_trans->ketikanSalah()) return;  // no date: the field itself refuses it
    jagaDb([&] {
        if (auto p = aturan_.cek_tgl(dbTgl_trans->date())) tolak(*p);
    });
}

// Clears the entry but keeps the account and the date, so another movement can follow for the same
// account. It leaves validasi_ alone, which the slip still needs after a save.
void TFTabungan::Awal() {
    dbJumlah->setValue(Currency());
    dbSandiTrans->setCurrentIndex(0);
    dbSandiTransCloseUp();
    lblSaldoAkhir->clear();
    dbNorek->setFocus();
}

// Everything up to the refresh runs inside jagaDb(). The lambda returns false when the movement
// was refused, declined or of unknown outcome, and in those cases no slip is offered.
void TFTabungan::btnSimpanClick() {
    TFEditWindow::btnSimpanClick();
    if (!Ketikan::terimaSemua(this)) return;
    if (!jagaDb([&] {
        // An account typed but not yet entered is loaded first, so that the
        // checks see the account the save is for.
        const QString entry = TransaksiTabungan::padNorek(dbNorek->text());
        // Compares full numbers, prefix included, so an account that is already loaded is not read
        // again.
        if (!entry.isEmpty() && aturan_.norekPenuh(entry) != rek_.norek) tampilkanRekening();

        PermintaanTabungan r;
        const QDateTime now = QDateTime::currentDateTime();
        // The chosen date gets the current time in whole seconds: 14:05:09.730 becomes 14:05:09.
        // tglEdit keeps the milliseconds.
        r.tglTrans = QDateTime(dbTgl_trans->date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
        r.tglEdit = now;
        r.norek = aturan_.norekPenuh(dbNorek->text());
        r.sandi = sandiDipilih();
        // An empty amount goes in as zero, and judging it is left to periksa().
        r.jumlah = dbJumlah->value().value_or(Currency());
        r.pakaiPerkiraan = !r.sandi.isEmpty() && r.sandi == aturan_.pengaturan().sandiOB;
        // The hidden ledger account list still has a selection, so for other codes the field is
        // emptied here; otherwise that selection would go into the request.
        r.perkiraan = r.pakaiPerkiraan ? perkiraanDipilih() : QString();
        r.tglKerja = FUtama()->tglTransaksi();
        r.userId = Dmodul()->UserId;
        r.userName = Dmodul()->UserName;

        // The checks read only: a connection lost since the last save is
        // opened again for them.
        if (auto p = Db::readAgainIfLost(Dmodul()->dbVyx(), [&] { return aturan_.periksa(r, rek_); })) {
            tolak(*p);
            return false;
        }
        if (!Dialogs::confirm(QStringLiteral("Simpan Insert Data ..?"))) {
            Awal();
            return false;
        }
        std::variant<HasilSimpanTabungan, PenolakanTabungan> hasil;
        try {
            // Not wrapped in Db::readAgainIfLost() as the checks are: a write repeated after a
            // lost connection could book the movement twice.
            hasil = aturan_.simpan(r);
        } catch (const Db::CommitUnknown &) {
            // Whether the movement is stored is not known: show the account
            // as the server has it now, so a second booking is seen before
            // it is made.
            tampilkanRekening();
            Dialogs::warning(Db::pesanHasilTidakPasti());
            fokus(FokusTabungan::Rekening);
            return false;
        }
        if (auto *p = std::get_if<PenolakanTabungan>(&hasil)) {
            // Another workstation changed the account meanwhile: show it as it is now.
            tampilkanRekening();
            tolak(*p);
            return false;
        }
        const HasilSimpanTabungan &h = std::get<HasilSimpanTabungan>(hasil);
        rek_.saldo = h.saldo;
        rek_.adaMutasi = true;
        // A back-dated movement must not move the last date backwards: with 10 May on record, one
        // dated 8 May leaves 10 May.
        rek_.keadaan.tglTerakhir = qMax(rek_.keadaan.tglTerakhir, r.tglTrans.date());
        if (h.ditutup) rek_.statusTutup = QStringLiteral("1");
        validasi_ = h.validasi;
        // The movement is stored: a connection lost since then is opened
        // again for the refresh instead of showing an error.
        Db::readAgainIfLost(Dmodul()->dbVyx(), [this] {
            SaldoAwal();
            RefreshGrid();
        });
        Awal();
        return true;
    }))
        return;
    // Asked after the work on the database is over, so a printer problem cannot affect the stored
    // movement.
    if (Dialogs::confirm(QStringLiteral("Cetak Validasi ..?"))) CetakValidasi(QStringLiteral("Cetak"));
}

// Prints the slip text left by the last save and does nothing when there is none. A false result
// and a TextPrinterError are reported separately, since the exception brings its own message.
void TFTabungan::CetakValidasi(const QString &mode) {
    if (mode != QLatin1String("Cetak") || validasi_.isEmpty()) return;
    try {
        if (!ValidasiTabungan::cetak(validasi_, FUtama()->Printer, FUtama()->FolderProgram))
            Dialogs::warning(QStringLiteral("Printer GAGAL!"));
    } catch (const TextPrinterError &e) {
        Dialogs::error(e.message());
    }
}

void TFTabungan::btnCetakClick() {
    // The passbook of the account in the field, as a modal window.
    TFPrintBukuTabungan f(this);
    // With no account loaded, the typed text is passed on with the prefix, as it stands and
    // without padding.
    f.setNorek(rek_.ada ? rek_.norek : FUtama()->PrefixRekTabungan + '.' + dbNorek->text());
    Modal::runModal(&f);
}

void TFTabungan::btnHapusClick() { Hapus(); }

void TFTabungan::Hapus() {
    // Hiding the button is not enough, as bindHapus() leads here too; this test is what stops
    // other users.
    if (!Dmodul()->isSuperUser()) return;
    if (baris_.isEmpty() || !rek_.ada) return;
    // The target is the last movement of the month shown, whichever row is selected. It is copied
    // because RefreshGrid() rebuilds baris_.
    const MutasiTabungan m = baris_.last();
    const QString norek = rek_.norek;
    jagaDb([&] {
        if (auto p = aturan_.periksaHapus(norek, m)) {
            tolak(*p);
            return;
        }
        if (!Dialogs::confirm(TransaksiTabungan::pertanyaanHapus(norek, m), Dialogs::Buttons::OkCancel)) return;
        // Can still refuse after periksaHapus() has passed, so its result is examined as well.
        auto hasil = aturan_.hapus(norek, m);
        if (auto *p = std::get_if<PenolakanTabungan>(&hasil)) {
            tolak(*p);
            return;
        }
        // The account is read again instead of being adjusted in memory as after a save, so its
        // balance and state come from the database.
        rek_ = aturan_.muatRekening(dbNorek->text(), dbTgl_trans->date());
        RefreshGrid();
        SaldoAwal();
    });
}
