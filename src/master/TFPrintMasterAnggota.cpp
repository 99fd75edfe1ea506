/*
 * Asks which members to list and in what order, then previews the list as a report. btnCetakClick
 * drives it: rows reads the choices and fetches the members, report copies them into a memory row
 * source, and layout describes the printed columns. Layout and data are tied by field name, so a
 * renamed field has to change in both. The query is finished before the report is built, which
 * leaves the report working on a copy in memory.
 */
#include "master/TFPrintMasterAnggota.h"
#include "app/Laporan.h"
#include "app/TFUtama.h"
#include "app/dm.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/report/LayoutBuilder.h"
#include "platform/report/RowSource.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include "platform/DatePicker.h"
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
    dbTahun = new DatePicker(this);
    dbTahun->setDisplayFormat(QStringLiteral("yyyy"));
    dbTahun->setCalendarPopup(true);
    dbTahun->setDate(tanggalKerja());
    // Matches the checked cbSemua. Its toggled signal is connected further down, so setChecked
    // above does not trigger cbSemuaClick and the state is set by hand.
    dbTahun->setEnabled(false);

    auto *grp = new QGroupBox(QStringLiteral("Diurutkan Berdasarkan"), this);
    rbNomor = new QRadioButton(QStringLiteral("Nomor Registrasi"), grp);
    rbTanggal = new QRadioButton(QStringLiteral("Tanggal Registrasi"), grp);
    rbNama = new QRadioButton(QStringLiteral("Nama"), grp);
    rbAlamat = new QRadioButton(QStringLiteral("Alamat"), grp);
    // Radio buttons with the same parent exclude each other, so grp needs no button group and one
    // order is always chosen.
    rbNomor->setChecked(true);
    auto *gl = new QVBoxLayout(grp);
    for (QRadioButton *b : {rbNomor, rbTanggal, rbNama, rbAlamat}) gl->addWidget(b);

    btnCetak = new QPushButton(QStringLiteral("F8 - &Cetak"), this);
    btnKeluar = new QPushButton(QStringLiteral("&Keluar"), this);
    for (QPushButton *b : {btnCetak, btnKeluar}) {
        // Push buttons in a QDialog are auto-default, so without this Enter in another field could
        // press one of them.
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

// Tests three of the buttons and lets the registration number be the fallback, which is also the
// initial choice.
AnggotaRules::Urutan TFPrintMasterAnggota::urutan() const {
    using AnggotaRules::Urutan;
    if (rbTanggal->isChecked()) return Urutan::TanggalRegistrasi;
    if (rbNama->isChecked()) return Urutan::Nama;
    if (rbAlamat->isChecked()) return Urutan::Alamat;
    return Urutan::NomorRegistrasi;
}

QList<AnggotaRules::BarisDaftar> TFPrintMasterAnggota::rows() const {
    // The picker shows just "yyyy" but holds a full date, so the year is taken out here. It is
    // passed along even when cbSemua is checked and the picker is disabled.
    return AnggotaRules::daftar(Dmodul()->dbVyx(), cbSemua->isChecked(), dbTahun->date().year(), urutan());
}

// Describes the page without touching any data. The twelve column widths add up to 266, so
// widening one means taking the space from another to keep the table's width.
rpt::Layout TFPrintMasterAnggota::layout() {
    rpt::LayoutBuilder b(QStringLiteral("DaftarAnggota"), QStringLiteral("Cetak Daftar Anggota"));
    b.a4(true);
    b.heading(rpt::HeadingNames::reportBuilder());
    using rpt::Align;
    // The field name is empty because the rows carry no number of their own; the other columns
    // each name a field that report supplies.
    rpt::Column no{QStringLiteral("NO"), QString(), 10, QString(), Align::Right, true, QStringLiteral("no")};
    b.table({no,
             {QStringLiteral("NO. REG."), QStringLiteral("anggota_id"), 18},
             {QStringLiteral("TGL. REG."), QStringLiteral("tgl_buka"), 20, rpt::Date, Align::Center},
             {QStringLiteral("NAMA"), QStringLiteral("nama"), 43},
             {QStringLiteral("ALAMAT"), QStringLiteral("alamat"), 53},
             {QStringLiteral("L/P"), QStringLiteral("jk"), 8, QString(), Align::Center},
             {QStringLiteral("ID."), QStringLiteral("identitas"), 10, QString(), Align::Center},
             {QStringLiteral("NO. IDENTITAS"), QStringLiteral("no_identitas"), 32},
             {QStringLiteral("AGAMA"), QStringLiteral("agama"), 20},
             {QStringLiteral("AREA"), QStringLiteral("area_id"), 10, QString(), Align::Center},
             {QStringLiteral("NO. TELP."), QStringLiteral("no_telp"), 24},
             {QStringLiteral("ANGGOTA"), QStringLiteral("anggota"), 18, QString(), Align::Center}});
    b.footer();
    return b.take();
}

rpt::Report TFPrintMasterAnggota::report(const QList<AnggotaRules::BarisDaftar> &rows) {
    // These eleven names and the values in addRow below are matched by position, so a new field
    // must go in at the same place in both. The printed order is set in layout and may differ:
    // tgl_buka is first here but third on paper.
    auto data = std::make_shared<rpt::MemoryRowSource>(
        QStringList{QStringLiteral("tgl_buka"), QStringLiteral("anggota_id"), QStringLiteral("nama"),
                    QStringLiteral("alamat"), QStringLiteral("identitas"), QStringLiteral("agama"),
                    QStringLiteral("no_identitas"), QStringLiteral("jk"), QStringLiteral("anggota"),
                    QStringLiteral("no_telp"), QStringLiteral("area_id")});
    for (const AnggotaRules::BarisDaftar &r : rows)
        data->addRow({r.tgl_buka, r.anggota_id, r.nama, r.alamat, r.identitas, r.agama, r.no_identitas, r.jk, r.anggota,
                      r.no_telp, r.area_id});
    rpt::Report rep(layout());
    rep.setData(data);
    Laporan::isiKop(rep);
    rep.setLabel(QStringLiteral("ppJudul"), QStringLiteral("DAFTAR  ANGGOTA"));
    rep.setLabel(QStringLiteral("ppTanggal"), QString());
    return rep;
}

void TFPrintMasterAnggota::btnCetakClick() {
    // Tied to btnCetak and kept until the method returns, so it covers the query and the preview
    // call alike.
    Laporan::CetakGuard guard(btnCetak);
    QList<AnggotaRules::BarisDaftar> r;
    // A failed query stops here, so it cannot pass for an empty member list. A query that succeeds
    // with no rows still goes on to the preview.
    if (!jagaDb([&] {
        r = rows();
    })) return;
    rpt::Report rep = report(r);
    Laporan::pratinjau(this, rep);
}
