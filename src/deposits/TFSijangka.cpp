/*
 * Books a single transaction on a time deposit and lets a superuser undo one. Entering or picking
 * an account runs OpenDeposito, which loads it into rek_ and fills the labels and the movement
 * grid; choosing a code runs RefreshGrid, which shows the code's information and, for one code,
 * the penalty fields. Saving gathers the fields in permintaan(), reloads rek_, checks, asks and
 * books through aturan_. Refusals go through tolak, which shows the message and moves the focus to
 * the field concerned.
 */
#include "deposits/TFSijangka.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include "app/AmountField.h"
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "deposits/TFlistSimpBerjangka.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"
#include "platform/Ketikan.h"
#include "platform/EntryKeys.h"
#include "platform/Modal.h"
#include "platform/SqlRowsModel.h"
#include "platform/WindowStyle.h"
#include "savings/SavingsUi.h"

namespace {
QString angka(const Currency &c) { return FormatAngka(c, 0, false); }
// An invalid date gives an empty label.
QString tgl(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
}  // namespace

TFSijangka::TFSijangka(QWidget *parent) : QWidget(parent), aturan_(Dmodul()->dbVyx()) {
    setObjectName(QStringLiteral("FSijangka"));
    setWindowTitle(QStringLiteral("Transaksi Simpanan Berjangka"));
    auto *v = new QVBoxLayout(this);
    auto *panel = new QFrame(this);
    WindowStyle::entryPanel(panel);
    auto *g = new QGridLayout(panel);
    v->addWidget(panel);
    int row = 0;
    auto label = [&](const QString &t) { return new QLabel(t, panel); };
    auto nilai = [&](const char *name) {
        auto *l = new QLabel(panel);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    dbTgl_Trans = new DatePicker(panel);
    dbTgl_Trans->setObjectName(QStringLiteral("dbTgl_Trans"));
    // The date cannot be typed; FormShow sets it to the working date.
    dbTgl_Trans->setReadOnly(true);
    g->addWidget(label(QStringLiteral("Tanggal")), row, 0);
    g->addWidget(dbTgl_Trans, row++, 1);
    g->addWidget(label(QStringLiteral("No. Rekening")), row, 0);
    // The last two arguments receive the number field and its list button, which the connections
    // further down need.
    g->addLayout(SavingsUi::kodeDenganDaftar(panel, QStringLiteral("dbNorek_dep"), 10, QStringLiteral("List Simpanan Berjangka (F1)"),
                                             dbNorek_dep, btnNorek_dep), row++, 1);
    // Each entry holds a caption, the address of the member pointer to fill and an object name.
    // The first one spells out std::tuple to fix the type, so the others can be plain braces.
    for (auto [t, slot, name] : {std::tuple{"No. Registrasi", &lblNoreg, "lblNoreg"}, {"Nama", &lblNama, "lblNama"},
                                 {"Alamat", &lblAlamat, "lblAlamat"}, {"Jenis Deposito", &lblProduk, "lblProduk"}}) {
        g->addWidget(label(QLatin1String(t)), row, 0);
        *slot = nilai(name);
        g->addWidget(*slot, row++, 1);
    }
    dbSandiTrans = new QComboBox(panel);
    dbSandiTrans->setObjectName(QStringLiteral("dbSandiTrans"));
    lblNamaSandi = nilai("lblNamaSandi");
    g->addWidget(label(QStringLiteral("Sandi Transaksi")), row, 0);
    g->addWidget(dbSandiTrans, row, 1);
    g->addWidget(lblNamaSandi, row++, 2);
    lblInfo = nilai("lblInfo");
    g->addWidget(lblInfo, row++, 1, 1, 2);
    dbNoBukti = new QLineEdit(panel);
    dbNoBukti->setObjectName(QStringLiteral("dbNoBukti"));
    g->addWidget(label(QStringLiteral("No. Bukti")), row, 0);
    g->addWidget(dbNoBukti, row++, 1);

    auto *data = new QGroupBox(QStringLiteral("Data Simp. Berjangka"), panel);
    auto *gd = new QGridLayout(data);
    int rd = 0;
    for (auto [t, slot, name] : {std::tuple{"Nominal", &lblNominal, "lblNominal"}, {"Tgl. Buka", &lblTglBuka, "lblTglBuka"},
                                 {"No. Rek. Simpanan", &lblNorekSimp, "lblNorekSimp"}, {"Bunga (%) p.a", &lblBungaPa, "lblBungaPa"},
                                 {"Nominal Bunga", &lblBunga, "lblBunga"}, {"Nominal Pajak", &lblPajak, "lblPajak"},
                                 {"Tgl J. Tempo", &lblTglJTempo, "lblTglJTempo"}}) {
        gd->addWidget(new QLabel(QLatin1String(t), data), rd, 0);
        *slot = new QLabel(data);
        (*slot)->setObjectName(QLatin1String(name));
        gd->addWidget(*slot, rd++, 1);
    }
    // Spans grid rows 0 to 6 on the right; the penalty box takes rows 7 and 8 below it. Adding a
    // row on the left shifts the fields there but not these fixed positions.
    g->addWidget(data, 0, 3, 7, 1);
    grpPinalty = new QGroupBox(panel);
    auto *gp = new QGridLayout(grpPinalty);
    dbPinalty = new AmountField(0, grpPinalty);
    dbPinalty->setObjectName(QStringLiteral("dbPinalty"));
    lblDiambil = new QLabel(grpPinalty);
    lblDiambil->setObjectName(QStringLiteral("lblDiambil"));
    gp->addWidget(new QLabel(QStringLiteral("Biaya Pinalty"), grpPinalty), 0, 0);
    gp->addWidget(dbPinalty, 0, 1);
    gp->addWidget(new QLabel(QStringLiteral("Nominal Yg Diambil"), grpPinalty), 1, 0);
    gp->addWidget(lblDiambil, 1, 1);
    // Hidden until RefreshGrid finds that the chosen code needs it.
    grpPinalty->hide();
    g->addWidget(grpPinalty, 7, 3, 2, 1);
    g->setColumnStretch(3, 1);

    auto *grpGrid = new QGroupBox(QStringLiteral("Transaksi Simp. Berjangka"), this);
    auto *vg = new QVBoxLayout(grpGrid);
    gridMutasi = new QTableView(grpGrid);
    gridMutasi->setObjectName(QStringLiteral("gridMutasi"));
    qMutasi = new SqlRowsModel(this);
    // The titles match the SELECT in RefreshTrans by position; column 5 is the amount, which the
    // formatter and the alignment below address by number.
    qMutasi->setTitles({QStringLiteral("NO"), QStringLiteral("TGL TRANS"), QStringLiteral("SD"), QStringLiteral("KET"),
                        QStringLiteral("NO NOTA"), QStringLiteral("NOMINAL")});
    qMutasi->setFormatter(5, [](const QVariant &x) { return angka(Db::money(x)); });
    qMutasi->setAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    gridMutasi->setModel(qMutasi);
    WindowStyle::grid(gridMutasi);
    vg->addWidget(gridMutasi);
    v->addWidget(grpGrid, 1);

    auto *bar = new QFrame(this);
    WindowStyle::buttonBar(bar);
    btnHapus = WindowStyle::addButton(bar, QStringLiteral("&Hapus"));
    btnSimpan = WindowStyle::addButton(bar, QStringLiteral("F9 - &Simpan"));
    btnClose = WindowStyle::addButton(bar, QStringLiteral("F10 - &Keluar"));
    v->addWidget(bar);

    auto *keys = new EntryKeys(this);
    keys->bind(Qt::Key_F1, [this] { dbNorek_depCustomDlg(); });
    keys->bind(Qt::Key_F9, [this] { btnSimpanClick(); });
    keys->bind(Qt::Key_F10, [this] { close(); });
    keys->onEnter(dbTgl_Trans, [this] { cek_tgl(); });
    connect(btnSimpan, &QPushButton::clicked, this, [this] { btnSimpanClick(); });
    connect(btnHapus, &QPushButton::clicked, this, [this] { btnHapusClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    connect(btnNorek_dep, &QToolButton::clicked, this, [this] { dbNorek_depCustomDlg(); });
    // Fires on Enter and also when the field loses the focus, so the account loads however the
    // user leaves it.
    connect(dbNorek_dep, &QLineEdit::editingFinished, this, [this] { OpenDeposito(); });
    // activated is sent only for a choice made by the user, so filling the list in FormShow does
    // not trigger a refresh.
    connect(dbSandiTrans, qOverload<int>(&QComboBox::activated), this, [this] { RefreshGrid(); });
    connect(dbPinalty, &QLineEdit::editingFinished, this, [this] { dbPinaltyExit(); });
    // The next stop depends on the code: the penalty field if it is showing, otherwise the save
    // button.
    connect(dbNoBukti, &QLineEdit::editingFinished, this, [this] {
        if (grpPinalty->isVisible()) dbPinalty->setFocus(); else btnSimpan->setFocus();
    });
}

void TFSijangka::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // Later showings skip FormShow, which would reset the date and the list of codes.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TFSijangka::closeEvent(QCloseEvent *e) {
    FormClose();
    QWidget::closeEvent(e);
}

void TFSijangka::FormShow() {
    dbTgl_Trans->setDate(tanggalKerja());
    dbSandiTrans->clear();
    // The blank first entry makes "no code chosen" the starting state; sandiDipilih then returns
    // an empty string.
    dbSandiTrans->addItem(QString(), QString());
    jagaDb([&] {
        // The text shows code and name, while the bare code is stored as item data, which is what
        // sandiDipilih returns.
        QSqlQuery q = Db::exec(Dmodul()->dbVyx(), QStringLiteral("SELECT sandi_trans_id, nama FROM tm_sandi_trans WHERE kategori_id = '2'"
                                                                 " AND status_display = '1' ORDER BY sandi_trans_id"));
        while (q.next()) dbSandiTrans->addItem(q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString(), q.value(0).toString());
    });
    btnHapus->setVisible(Dmodul()->isSuperUser());
    Awal();
}

void TFSijangka::FormClose() {
    // There may be no main window, in which case there are no panels to clear.
    if (TFUtama *u = FUtama()) {
        u->setStatusPanel(3, QString());
        u->setStatusPanel(4, QString());
    }
}

void TFSijangka::Awal() { dbNorek_dep->setFocus(); }

QString TFSijangka::sandiDipilih() const { return dbSandiTrans->currentData().toString(); }

void TFSijangka::OpenDeposito() {
    const QString norek = dbNorek_dep->text().trimmed();
    // Passing through the empty field changes nothing on the form.
    if (norek.isEmpty()) return;
    jagaDb([&]() -> bool {
        rek_ = aturan_.muatRekening(norek);
        auto p = SimpBerjangka::produk(Dmodul()->dbVyx(), norek);
        lblProduk->setText(p ? p->nama : QString());
        if (!rek_.ada) {
            rek_.tglBuka = dbTgl_Trans->date();
            return false;
        }
        RefreshTrans();
        lblNoreg->setText(rek_.anggotaId);
        lblNama->setText(rek_.nama);
        lblAlamat->setText(rek_.alamat);
        lblNominal->setText(angka(rek_.nominal));
        lblTglBuka->setText(tgl(rek_.tglBuka));
        lblTglJTempo->setText(tgl(rek_.tglJtempo));
        lblNorekSimp->setText(rek_.norekSimp);
        // The style is also reset for other payment modes, so the yellow does not stay behind from
        // the account shown before.
        lblNorekSimp->setStyleSheet(rek_.caraBayar == QLatin1String("T") ? QStringLiteral("background: yellow") : QString());
        lblBungaPa->setText(FormatAngka(rek_.bungaPa, 2, false));
        lblBunga->setText(angka(rek_.bunga));
        lblPajak->setText(angka(rek_.pajak));
        // Runs after rek_ is loaded, because the information text and the amount to be taken out
        // are worked out from it.
        RefreshGrid();
        return true;
    });
}

void TFSijangka::RefreshTrans() {
    qMutasi->load(Dmodul()->dbVyx(),
                  QStringLiteral("SELECT d.NO_URUT, d.TGL_TRANS, d.SANDI_TRANS_ID, s.nama, d.NO_NOTA, d.NOMINAL FROM td_dep_mutasi d"
                                 " LEFT JOIN tm_sandi_trans s ON s.sandi_trans_id = d.SANDI_TRANS_ID WHERE d.NOREK_DEP = ?"
                                 " ORDER BY d.NO_URUT"),
                  {dbNorek_dep->text().trimmed()});
    // Selects the movement with the highest NO_URUT: with 12 rows that is row 11. An empty grid
    // has no row to select.
    if (qMutasi->rowCount() > 0) gridMutasi->setCurrentIndex(qMutasi->index(qMutasi->rowCount() - 1, 0));
}

// Brings the parts that depend on the chosen code up to date; the movement grid itself is loaded
// by RefreshTrans.
void TFSijangka::RefreshGrid() {
    const QString s = sandiDipilih();
    const auto *k = aturan_.sandi().cari(s);
    // cari gives null for a code it does not find, such as the blank entry, and the name is then
    // cleared.
    lblNamaSandi->setText(k ? k->nama : QString());
    jagaDb([&] {
        lblInfo->setText(aturan_.info(rek_, s));
    });
    // The test for an empty code keeps the blank entry from matching if the configured code is
    // empty too.
    grpPinalty->setVisible(!s.isEmpty() && s == aturan_.sandi().dp.id);
    dbPinaltyExit();
}

void TFSijangka::dbPinaltyExit() {
    // With a nominal of 5,000,000 and a penalty of 50,000 this shows 4,950,000. A field without a
    // valid amount counts as 0, so the full nominal is shown.
    lblDiambil->setText(angka(rek_.nominal - dbPinalty->value().value_or(Currency())));
}

void TFSijangka::dbNorek_depCustomDlg() {
    TFlistSimpBerjangkaAll l(this);
    // Emptied before the list opens, so that an empty value afterwards means nothing was picked
    // and the present account stays.
    l.KodePilih.clear();
    Modal::runModal(&l);
    if (l.KodePilih.isEmpty()) return;
    dbNorek_dep->setText(l.KodePilih);
    // Called directly because setText does not send editingFinished.
    OpenDeposito();
}

bool TFSijangka::cek_tgl() {
    return jagaDb([&]() -> bool {
        if (auto t = aturan_.cek_tgl(dbTgl_Trans->date())) {
            tolak(*t);
            return false;
        }
        return true;
    });
}

PermintaanDep TFSijangka::permintaan() const {
    PermintaanDep r;
    r.tglTrans = dbTgl_Trans->date();
    r.norek = dbNorek_dep->text().trimmed();
    r.sandi = sandiDipilih();
    // The code is tested as well as the visibility, since a widget is not visible while its window
    // is hidden. For other codes the penalty is 0, so an amount left in the field from an earlier
    // choice is not sent.
    r.pinalty = grpPinalty->isVisible() || r.sandi == aturan_.sandi().dp.id ? dbPinalty->value().value_or(Currency()) : Currency();
    r.tglEdit = QDateTime::currentDateTime();
    TFUtama *u = FUtama();
    // The year comes from the main window's transaction date; without a main window or a valid
    // date there, the year of this transaction's own date is used.
    r.tahunKerja = u && u->tglTransaksi().isValid() ? u->tglTransaksi().year() : r.tglTrans.year();
    r.userId = Dmodul()->UserId;
    r.userName = Dmodul()->UserName;
    return r;
}

void TFSijangka::tolak(const PenolakanDep &p) {
    // The warning comes first and the focus moves afterwards, so the user lands in the field once
    // the message is closed.
    Dialogs::warning(p.message);
    switch (p.field) {
    case FokusDep::Tanggal: dbTgl_Trans->setFocus(); break;
    case FokusDep::Rekening: dbNorek_dep->setFocus(); break;
    case FokusDep::Sandi: dbSandiTrans->setFocus(); break;
    case FokusDep::Pinalty: dbPinalty->setFocus(); break;
    }
}

void TFSijangka::btnSimpanClick() {
    // A typed date or penalty that is none stops here with its message (the
    // penalty was booked as 0).
    if (!Ketikan::terimaSemua(this)) return;
    const PermintaanDep r = permintaan();
    if (!jagaDb([&]() -> bool {
        // The account as it is now (another workstation may have moved it).
        if (!r.norek.isEmpty()) rek_ = aturan_.muatRekening(r.norek);
        // Checked against the rek_ just reloaded, not against what the labels show; the question
        // below is built from the same data.
        if (auto t = aturan_.periksa(r, rek_)) {
            tolak(*t);
            return false;
        }
        if (!Dialogs::confirm(aturan_.pertanyaan(rek_))) {
            dbNorek_dep->setFocus();
            return false;
        }
        auto h = aturan_.simpan(r);
        // The booking can still refuse after the earlier check has passed, and that refusal is
        // handled in the same way.
        if (auto *t = std::get_if<PenolakanDep>(&h)) {
            tolak(*t);
            return false;
        }
        // The voucher number comes from the booking itself and is known only after it has
        // succeeded.
        dbNoBukti->setText(std::get<HasilDep>(h).noNota);
        return true;
    }))
        return;
    // Loads the account again so that the new movement appears, then returns the focus to the
    // number for the next entry.
    OpenDeposito();
    Awal();
}

void TFSijangka::btnHapusClick() {
    // Only a superuser undoes, whatever the button's state.
    if (!Dmodul()->isSuperUser()) return;
    const QString norek = dbNorek_dep->text().trimmed();
    if (!jagaDb([&]() -> bool {
        // The check returns either a refusal or the movement to undo together with the question to
        // ask about it.
        auto c = aturan_.periksaHapus(norek);
        if (auto *t = std::get_if<PenolakanDep>(&c)) {
            tolak(*t);
            return false;
        }
        // A reference into c, valid only as long as c lives, which is until the end of this
        // lambda.
        const HapusDep &h = std::get<HapusDep>(c);
        if (!Dialogs::confirm(h.pertanyaan, Dialogs::Buttons::OkCancel)) return false;
        // Receives the movement the check found, so the one named to the user is the one that gets
        // undone.
        if (auto t = aturan_.hapus(norek, h.mutasi)) {
            tolak(*t);
            return false;
        }
        return true;
    }))
        return;
    // Reached only after a successful undo; a refusal or a "cancel" leaves the form as it is.
    OpenDeposito();
}
