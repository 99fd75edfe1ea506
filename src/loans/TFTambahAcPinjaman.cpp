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
    connect(dbTgl_buka, &DatePicker::dateChanged, this, [this] { dbTgl_bukaChange(); });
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
    dbTgl_buka->setDate(tanggalKerja());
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
        dbNo_pk->setText(aturan_.nomorPK(tanggalKerja()));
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
    // A typed date or amount that is none stops here, with its message.
    if (!dbTgl_buka->terimaKetikan() || !dbPlafon->terimaKetikan() || !dbBunga->terimaKetikan()) return;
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
