#include "loans/TFTambahAcPinjaman.h"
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
#include "platform/Modal.h"
#include "platform/WindowStyle.h"

TFTambahAcPinjaman::TFTambahAcPinjaman(QWidget *parent) : QWidget(parent), aturan_(Dmodul()->dbVyx()) {
    setObjectName(QStringLiteral("FTambahAcPinjaman"));
    setWindowTitle(QStringLiteral("Pembukaan Rekening Pinjaman"));
    setAttribute(Qt::WA_DeleteOnClose);
    bangun();
    keys_ = new EntryKeys(this);
    keys_->bind(Qt::Key_F2, [this] { dbNoregCustomDlg(); });
    keys_->bindButton(Qt::Key_F9, btnSimpan);
    keys_->bind(Qt::Key_F10, [this] { btnKeluarClick(); });
    connect(dbProduk, qOverload<int>(&QComboBox::activated), this, [this] { SetProduk(); });
    connect(btnNoreg, &QToolButton::clicked, this, [this] { dbNoregCustomDlg(); });
    connect(dbNoreg, &QLineEdit::editingFinished, this, [this] { dbNoregExit(); });
    connect(dbTgl_buka, &QDateEdit::dateChanged, this, [this] { dbTgl_bukaChange(); });
    connect(dbJW, &QLineEdit::editingFinished, this, [this] { dbJWExit(); });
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

void TFTambahAcPinjaman::bangun() {
    auto *root = new QVBoxLayout(this);
    lblForm = new QLabel(QStringLiteral("Pembukaan Rekening Pinjaman"), this);
    lblForm->setObjectName(QStringLiteral("lblForm"));
    WindowStyle::heading(lblForm);
    root->addWidget(lblForm);
    auto *panel = new QFrame(this);
    WindowStyle::entryPanel(panel);
    auto *g = new QGridLayout(panel);
    root->addWidget(panel, 1);
    int row = 0;
    auto baris = [&](const QString &caption, QWidget *w, QWidget *beside = nullptr) {
        auto *l = new QLabel(caption, panel);
        g->addWidget(l, row, 0);
        g->addWidget(w, row, 1, Qt::AlignLeft);
        if (beside) g->addWidget(beside, row, 2);
        ++row;
        return l;
    };
    auto combo = [panel](const char *name) {
        auto *c = new QComboBox(panel);
        c->setObjectName(QLatin1String(name));
        c->setMinimumWidth(200);
        return c;
    };
    auto label = [panel](const char *name) {
        auto *l = new QLabel(panel);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto edit = [panel](const char *name, int width) {
        auto *e = new QLineEdit(panel);
        e->setObjectName(QLatin1String(name));
        e->setFixedWidth(width);
        return e;
    };

    dbProduk = combo("dbProduk");
    lblJenisProduk = label("lblJenisProduk");
    baris(QStringLiteral("Jenis Produk*"), dbProduk, lblJenisProduk);
    vProduk_pinj = label("vProduk_pinj");
    dbNorek_pinj = edit("dbNorek_pinj", 70);
    dbNorek_pinj->setEnabled(false);
    dbNorek_pinj->setToolTip(QStringLiteral("F1"));
    dbNorek_pinj->setStyleSheet(QStringLiteral("QLineEdit:disabled { background: rgb(255, 255, 185); color: black; }"));
    auto *rek = new QWidget(panel);
    auto *rl = new QHBoxLayout(rek);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(vProduk_pinj);
    rl->addWidget(dbNorek_pinj);
    baris(QStringLiteral("No. Rekening"), rek);
    dbNoreg = edit("dbNoreg", 70);
    dbNoreg->setToolTip(QStringLiteral("F2"));
    btnNoreg = new QToolButton(panel);
    btnNoreg->setText(QStringLiteral("..."));
    auto *reg = new QWidget(panel);
    auto *gl = new QHBoxLayout(reg);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->addWidget(dbNoreg);
    gl->addWidget(btnNoreg);
    baris(QStringLiteral("No. Registrasi*"), reg);
    dbNo_pk = edit("dbNo_pk", 200);
    baris(QStringLiteral("No. PK."), dbNo_pk);
    dbPlafon = new AmountField(0, panel);
    dbPlafon->setObjectName(QStringLiteral("dbPlafon"));
    dbPlafon->setFixedWidth(150);
    baris(QStringLiteral("Plafond"), dbPlafon);
    dbBunga = new AmountField(4, panel);
    dbBunga->setObjectName(QStringLiteral("dbBunga"));
    dbBunga->setFixedWidth(100);
    baris(QStringLiteral("Bunga (p.Bln)"), dbBunga, new QLabel(QStringLiteral("%"), panel));
    dbJW = edit("dbJW", 50);
    dbJW->setValidator(new QIntValidator(0, 999, dbJW));
    baris(QStringLiteral("Jangka Waktu"), dbJW, new QLabel(QStringLiteral("Bulan"), panel));
    dbTgl_buka = new DatePicker(panel);
    dbTgl_buka->setObjectName(QStringLiteral("dbTgl_buka"));
    baris(QStringLiteral("Tanggal Buka"), dbTgl_buka);
    dbTgl_JTempo = label("dbTgl_JTempo");
    baris(QStringLiteral("Tgl J. Tempo"), dbTgl_JTempo);
    auto *waktu = new QGroupBox(QStringLiteral("Waktu Angsuran"), panel);
    auto *wl = new QHBoxLayout(waktu);
    FrBulan = new QRadioButton(QStringLiteral("Bulanan"), waktu);
    FrMinggu = new QRadioButton(QStringLiteral("Mingguan"), waktu);
    FrHari = new QRadioButton(QStringLiteral("Harian"), waktu);
    FrBulan->setChecked(true);
    FrMinggu->setEnabled(false);
    FrHari->setEnabled(false);
    for (QRadioButton *b : {FrBulan, FrMinggu, FrHari}) wl->addWidget(b);
    g->addWidget(waktu, row++, 0, 1, 3);
    dbJns_Angsuran = combo("dbJns_Angsuran");
    lblJns_angsuran = label("lblJns_angsuran");
    lblJns_angsuran1 = baris(QStringLiteral("Jns Angsuran"), dbJns_Angsuran, lblJns_angsuran);
    dbSektor_Ekonomi = combo("dbSektor_Ekonomi");
    lblSektor = label("lblSektor");
    baris(QStringLiteral("Sektor Ekonomi"), dbSektor_Ekonomi, lblSektor);
    dbJaminan_id = combo("dbJaminan_id");
    lblJaminan = label("lblJaminan");
    baris(QStringLiteral("Jaminan"), dbJaminan_id, lblJaminan);
    dbJaminan_lain = edit("dbJaminan_lain", 360);
    dbJaminan_lain->setMaxLength(500);
    baris(QString(), dbJaminan_lain);
    dbAO = combo("dbAO");
    baris(QStringLiteral("Credit Officer"), dbAO);

    grpAnggota = new QGroupBox(QStringLiteral("Data Anggota"), panel);
    auto *al = new QGridLayout(grpAnggota);
    lblNama = new QLabel(grpAnggota);
    lblAlamat = new QLabel(grpAnggota);
    lblTelp = new QLabel(grpAnggota);
    lblArea = new QLabel(grpAnggota);
    lblFoto = new QLabel(grpAnggota);
    lblFoto->setObjectName(QStringLiteral("lblFoto"));
    lblFoto->setFixedSize(120, 150);
    lblFoto->setFrameShape(QFrame::Box);
    rbLaki = new QRadioButton(QStringLiteral("Laki-Laki"), grpAnggota);
    rbPerempuan = new QRadioButton(QStringLiteral("Perempuan"), grpAnggota);
    rbLaki->setEnabled(false);
    rbPerempuan->setEnabled(false);
    int r = 0;
    for (auto [caption, w] : {std::pair<const char *, QWidget *>{"Nama", lblNama}, {"Alamat", lblAlamat},
                              {"No. Telp.", lblTelp}, {"Area", lblArea}}) {
        al->addWidget(new QLabel(QLatin1String(caption), grpAnggota), r, 0);
        al->addWidget(w, r++, 1);
    }
    auto *jk = new QHBoxLayout;
    jk->addWidget(rbLaki);
    jk->addWidget(rbPerempuan);
    al->addWidget(new QLabel(QStringLiteral("Jenis Kelamin"), grpAnggota), r, 0);
    al->addLayout(jk, r++, 1);
    al->addWidget(lblFoto, 0, 2, r, 1);
    g->addWidget(grpAnggota, 0, 3, row, 1, Qt::AlignTop);
    g->setRowStretch(row, 1);
    g->setColumnStretch(3, 1);

    auto *bar = new QFrame(this);
    WindowStyle::buttonBar(bar);
    btnHapus = WindowStyle::addButton(bar, QStringLiteral("&Hapus"));
    btnSimpan = WindowStyle::addButton(bar, QStringLiteral("F9 - &Simpan"));
    btnKeluar = WindowStyle::addButton(bar, QStringLiteral("F10 - &Keluar"));
    btnHapus->setObjectName(QStringLiteral("btnHapus"));
    btnSimpan->setObjectName(QStringLiteral("btnSimpan"));
    btnKeluar->setObjectName(QStringLiteral("btnKeluar"));
    root->addWidget(bar);
}

void TFTambahAcPinjaman::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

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
    const bool tampilJenis = !u || u->ShowJenisAngsuran != QLatin1String("T");
    for (QWidget *w : {static_cast<QWidget *>(dbJns_Angsuran), static_cast<QWidget *>(lblJns_angsuran),
                       static_cast<QWidget *>(lblJns_angsuran1)})
        w->setVisible(tampilJenis);
    jagaDb([&] {
        produk_ = aturan_.produk();
        dbProduk->clear();
        for (const ProdukBuka &p : produk_) dbProduk->addItem(p.id + QStringLiteral(" - ") + p.nama, p.id);
        dbProduk->setCurrentIndex(-1);
        isi(dbJns_Angsuran, aturan_.daftar(PembukaanPinjaman::Daftar::JenisAngsuran));
        dbJns_Angsuran->setCurrentIndex(-1);
        isi(dbSektor_Ekonomi, aturan_.daftar(PembukaanPinjaman::Daftar::SektorEkonomi));
        isi(dbJaminan_id, aturan_.daftar(PembukaanPinjaman::Daftar::Jaminan));
        dbAO->clear();
        dbAO->addItems(aturan_.ao());
        if (aturan_.jaminanHurufBesar())
            connect(dbJaminan_lain, &QLineEdit::textEdited, dbJaminan_lain, [this](const QString &t) {
                const int pos = dbJaminan_lain->cursorPosition();
                dbJaminan_lain->setText(t.toUpper());
                dbJaminan_lain->setCursorPosition(pos);
            });
    });
    dbTgl_buka->setDate(u && u->tglTransaksi().isValid() ? u->tglTransaksi() : QDate::currentDate());
    dbProduk->setFocus();
}

void TFTambahAcPinjaman::SetProduk() {
    const int i = dbProduk->currentIndex();
    if (i < 0 || i >= produk_.size()) return;
    const TFUtama *u = FUtama();
    PilihanProduk s = PembukaanPinjaman::pilihProduk(produk_[i], u ? u->Cabang : QString(),
                                                     u ? u->ShowJenisAngsuran : QString());
    prefix_ = s.prefix;
    vProduk_pinj->setText(s.prefix + '.');
    // Shown in the main window; this window's save uses its own prefix.
    if (TFUtama *m = FUtama()) m->PrefixRekPinjaman = s.prefix;
    lblJenisProduk->setText(produk_[i].nama);
    dbBunga->setValue(s.bungaBln);
    if (s.jenisAngs) {
        const QSignalBlocker b(dbJns_Angsuran);   // the preset leaves the name label as it was
        dbJns_Angsuran->setCurrentIndex(dbJns_Angsuran->findData(*s.jenisAngs));
    }
}

void TFTambahAcPinjaman::dbNoregCustomDlg() {
    TFlistAnggSimpBerjangka list(this);
    list.dbTahun->setDate(dbTgl_buka->date());
    list.KriteriaList = QStringLiteral("left join tp_pinj_m p on p.anggota_id = a.anggota_id where true");
    list.KodePilih.clear();
    Modal::runModal(&list);
    if (!list.KodePilih.isEmpty()) {
        dbNoreg->setText(list.KodePilih);
        lblNama->setText(list.NamaPilih);
        lblAlamat->setText(list.AlamatPilih);
        OpenAnggota();
    }
    dbNoreg->setFocus();
}

void TFTambahAcPinjaman::dbNoregExit() {
    if (dbNoreg->text().trimmed().isEmpty()) {
        Dialogs::information(QStringLiteral("No Regestrasi Harus Di isi ...!!"));
        dbNoreg->setFocus();
        return;
    }
    dbNoreg->setText(PembukaanPinjaman::padNoreg(dbNoreg->text()));
    OpenAnggota();
    jagaDb([&] {
        const TFUtama *u = FUtama();
        dbNo_pk->setText(aturan_.nomorPK(u && u->tglTransaksi().isValid() ? u->tglTransaksi() : QDate::currentDate()));
    });
}

void TFTambahAcPinjaman::OpenAnggota() {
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
    if (!a.foto.isEmpty() && foto.loadFromData(a.foto, "JPG"))
        lblFoto->setPixmap(foto.scaled(lblFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        lblFoto->clear();
}

void TFTambahAcPinjaman::dbTgl_bukaChange() { dbJWExit(); }

void TFTambahAcPinjaman::dbJWExit() {
    const QDate d = PembukaanPinjaman::jatuhTempo(dbTgl_buka->date(), dbJW->text().toInt());
    dbTgl_JTempo->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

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
    r.hmb = FrMinggu->isChecked() ? QStringLiteral("M") : FrHari->isChecked() ? QStringLiteral("H") : QStringLiteral("B");
    r.jenisAngs = dbJns_Angsuran->currentData().toString();
    r.sektor = dbSektor_Ekonomi->currentData().toString();
    r.jaminan = dbJaminan_id->currentData().toString();
    r.jaminanLain = dbJaminan_lain->text();
    r.ao = dbAO->currentText();
    r.userId = Dmodul()->UserId;
    r.tglEdit = QDateTime::currentDateTime();
    return r;
}

void TFTambahAcPinjaman::fokus(FokusBuka f) {
    QWidget *w = dbProduk;
    switch (f) {
    case FokusBuka::Produk: w = dbProduk; break;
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
    const PermintaanBuka r = permintaan();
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
    dbNorek_pinj->setText(std::get<QString>(h).right(5));
    // The next account of the same product and member starts from here.
    dbNo_pk->clear();
    dbPlafon->setValue({});
    dbPlafon->clear();
    dbJW->clear();
    dbTgl_JTempo->clear();
    dbJaminan_lain->clear();
    SetProduk();
    dbProduk->setFocus();
}

void TFTambahAcPinjaman::btnHapusClick() {
    if (!Dmodul()->isSuperUser()) return;
    // Only an account loaded for editing can be deleted; a new one is not
    // yet in the table.
    Dialogs::confirm(QStringLiteral("Yakin Hapus Data Norek:  ..?"));
}

void TFTambahAcPinjaman::btnKeluarClick() {
    if (QWidget *w = parentWidget(); w && w->inherits("QMdiSubWindow")) w->close();
    else close();
}
