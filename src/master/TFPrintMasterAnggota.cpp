#include "master/TFPrintMasterAnggota.h"
#include "app/TFUtama.h"
#include "app/dm.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFPrintMasterAnggota::TFPrintMasterAnggota(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FPrintMasterAnggota"));
    setWindowTitle(QStringLiteral("Cetak Daftar Anggota"));
    cbSemua = new QCheckBox(QStringLiteral("Cetak Semua"), this);
    cbSemua->setChecked(true);
    dbTahun = new QDateEdit(this);
    dbTahun->setDisplayFormat(QStringLiteral("yyyy"));
    dbTahun->setCalendarPopup(true);
    dbTahun->setDate(FUtama() ? FUtama()->tglTransaksi() : QDate::currentDate());
    dbTahun->setEnabled(false);

    auto *grp = new QGroupBox(QStringLiteral("Diurutkan Berdasarkan"), this);
    rbNomor = new QRadioButton(QStringLiteral("Nomor Registrasi"), grp);
    rbTanggal = new QRadioButton(QStringLiteral("Tanggal Registrasi"), grp);
    rbNama = new QRadioButton(QStringLiteral("Nama"), grp);
    rbAlamat = new QRadioButton(QStringLiteral("Alamat"), grp);
    rbNomor->setChecked(true);
    auto *gl = new QVBoxLayout(grp);
    for (QRadioButton *b : {rbNomor, rbTanggal, rbNama, rbAlamat}) gl->addWidget(b);

    btnCetak = new QPushButton(QStringLiteral("F8 - &Cetak"), this);
    btnKeluar = new QPushButton(QStringLiteral("&Keluar"), this);
    for (QPushButton *b : {btnCetak, btnKeluar}) {
        b->setAutoDefault(false);
        b->setMinimumSize(110, 30);
    }

    auto *form = new QGridLayout;
    form->addWidget(cbSemua, 0, 0, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Tahun Registrasi"), this), 1, 0);
    form->addWidget(dbTahun, 1, 1, Qt::AlignLeft);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCetak);
    buttons->addWidget(btnKeluar);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(grp);
    v->addLayout(buttons);

    auto *keys = new EntryKeys(this);
    keys->bindButton(Qt::Key_F8, btnCetak);
    connect(cbSemua, &QCheckBox::toggled, this, [this] { cbSemuaClick(); });
    connect(btnCetak, &QPushButton::clicked, this, [this] { btnCetakClick(); });
    connect(btnKeluar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFPrintMasterAnggota::cbSemuaClick() { dbTahun->setEnabled(!cbSemua->isChecked()); }

AnggotaRules::Urutan TFPrintMasterAnggota::urutan() const {
    using AnggotaRules::Urutan;
    if (rbTanggal->isChecked()) return Urutan::TanggalRegistrasi;
    if (rbNama->isChecked()) return Urutan::Nama;
    if (rbAlamat->isChecked()) return Urutan::Alamat;
    return Urutan::NomorRegistrasi;
}

QList<AnggotaRules::BarisDaftar> TFPrintMasterAnggota::rows() const {
    return AnggotaRules::daftar(Dmodul()->dbVyx(), cbSemua->isChecked(), dbTahun->date().year(), urutan());
}

void TFPrintMasterAnggota::btnCetakClick() {
    QList<AnggotaRules::BarisDaftar> r;
    try {
        r = rows();
    } catch (const DbError &e) {
        Dialogs::error(e.message());
        return;
    }
    // The page layout comes with the report engine.
    Dialogs::information(QStringLiteral("Daftar anggota: %1 baris. Pencetakan belum tersedia.").arg(r.size()));
}
