#include "statements/TFPrintPerubahanModal.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include "app/Laporan.h"
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "ledger/LedgerUi.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/WindowStyle.h"
#include "platform/report/LayoutBuilder.h"

namespace {
const QString kMask = QStringLiteral("#,0;(#,0)");
constexpr double wNominal = 36;
}

rpt::Layout TFPrintPerubahanModal::layoutBawaan() {
    rpt::LayoutBuilder b(QStringLiteral("LapPerubahanModal"), QStringLiteral("Laporan Perubahan Modal"));
    rpt::HeadingNames n = rpt::HeadingNames::reportBuilder();
    n.period = QStringLiteral("ppPeriode");
    rpt::BandBuilder h = b.heading(n, QStringLiteral("ppHeaderBand1"));
    const double w = b.contentWidth();
    h.band().elements[3].text = QStringLiteral("LAPORAN PERUBAHAN MODAL");
    const double x1 = w - 2 * wNominal - 4, x0 = w - wNominal;
    rpt::BandBuilder d = b.band(rpt::BandKind::Detail, QStringLiteral("ppDetailBand1"), 6);
    d.field(QStringLiteral("URAIAN"), QStringLiteral("URAIAN"), 0, 0.8, x1 - 2, 5);
    d.field(QStringLiteral("NOMINAL1"), QStringLiteral("NOMINAL1"), x1, 0.8, wNominal, 5, kMask, rpt::Align::Right);
    d.field(QStringLiteral("NOMINAL"), QStringLiteral("NOMINAL"), x0, 0.8, wNominal, 5, kMask, rpt::Align::Right);
    d.hline(x0, 0.2, wNominal, 0.25, QStringLiteral("ppLineBagiShu"));
    d.hline(x0, 5.9, wNominal, 0.25, QStringLiteral("ppLineBagiShu1"));
    rpt::BandBuilder s = b.band(rpt::BandKind::Summary, QStringLiteral("ppSummaryBand1"), 8);
    s.hline(x1, 0.5, wNominal, 0.3);
    rpt::FontSpec tebal{{}, 0, true};
    s.label(QStringLiteral("lblModalAkhir"), QStringLiteral("Modal Akhir"), 0, 1.5, x1 - 2, 5).font = tebal;
    s.sum(QStringLiteral("tot_NOMINAL1"), QStringLiteral("NOMINAL1"), x1, 1.5, wNominal, 5, kMask).font = tebal;
    s.band().elements.last().align = rpt::Align::Right;
    b.signature(QStringLiteral("ppSummaryBand1"), n, QStringLiteral("ppChildBand1"));
    b.footer(QStringLiteral("ppFooterBand1"));
    return b.take();
}

bool TFPrintPerubahanModal::boleh() { return FUtama() && FUtama()->CetakPerubahanModal == QLatin1String("Y"); }

TFPrintPerubahanModal::TFPrintPerubahanModal(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FPrintPerubahanModal"));
    setWindowTitle(QStringLiteral("Cetak Laporan Perubahan Modal "));
    auto *l = new QVBoxLayout(this);
    lblForm = new QLabel(QStringLiteral("Cetak Laporan Perubahan Modal"), this);
    lblForm->setObjectName(QStringLiteral("lblForm"));
    QFont f = lblForm->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.35);
    lblForm->setFont(f);
    l->addWidget(lblForm);
    auto *form = new QFormLayout;
    dbPeriode = LedgerUi::tanggal(this, QStringLiteral("dbPeriode"), tanggalKerja());
    form->addRow(QStringLiteral("Periode"), dbPeriode);
    l->addLayout(form, 1);
    auto *bl = new QHBoxLayout;
    btnDesign = WindowStyle::button(this, QStringLiteral("btnDesign"), QStringLiteral("&Design"));
    btnCetak = WindowStyle::button(this, QStringLiteral("btnCetak"), QStringLiteral("F8 - &Cetak"));
    btnKeluar = WindowStyle::button(this, QStringLiteral("btnKeluar"), QStringLiteral("F10 - &Keluar"));
    bl->addWidget(btnDesign);
    bl->addStretch(1);
    bl->addWidget(btnCetak);
    bl->addWidget(btnKeluar);
    l->addLayout(bl);
    resize(460, 200);
    connect(btnCetak, &QPushButton::clicked, this, &TFPrintPerubahanModal::btnCetakClick);
    connect(btnKeluar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnDesign, &QPushButton::clicked, this, &TFPrintPerubahanModal::btnDesignClick);
    auto *k = new EntryKeys(this);
    k->bindButton(Qt::Key_F8, btnCetak);
    k->bindButton(Qt::Key_F10, btnKeluar);
    ppReport1.before(QStringLiteral("ppDetailBand1"), [this](rpt::Context &c) { ppDetailBand1BeforePrint(c); });
    FormShow();
}

void TFPrintPerubahanModal::FormShow() {
    jagaDb([&] { dbPeriode->setDate(PerubahanModal::periodeAwal(Dmodul()->dbMydac(), tanggalKerja().year())); });
    Laporan::muatLayout(ppReport1, QStringLiteral("LapPerubahanModal"), layoutBawaan());
    btnDesign->setVisible(Laporan::bolehDesain());
    dbPeriode->setFocus();
}

void TFPrintPerubahanModal::ppDetailBand1BeforePrint(rpt::Context &c) {
    const bool bagi = c.value(QStringLiteral("URAIAN")).toString().left(9) == QLatin1String("Pembagian");
    c.setVisible(QStringLiteral("ppLineBagiShu"), bagi);
    c.setVisible(QStringLiteral("ppLineBagiShu1"), bagi);
}

void TFPrintPerubahanModal::siapkanLaporan(const PerubahanModalHasil &h) {
    const QDate p = dbPeriode->date();
    Laporan::isiKop(ppReport1);
    Laporan::isiTandaTangan(ppReport1, p, QStringLiteral("JbtNeraca"), QStringLiteral("NmNeraca"),
                            QStringLiteral("d mmmm yyyy"));
    ppReport1.setLabel(QStringLiteral("ppPeriode"), FormatTanggal(p, QStringLiteral("d mmmm yyyy")));
    auto rows = std::make_shared<rpt::MemoryRowSource>(
        QStringList{QStringLiteral("URAIAN"), QStringLiteral("NOMINAL"), QStringLiteral("NOMINAL1")});
    for (const PerubahanModalBaris &b : h.baris)
        rows->addRow({b.uraian, QVariant::fromValue(b.nominal), QVariant::fromValue(b.nominal1)});
    ppReport1.setData(rows);
}

void TFPrintPerubahanModal::btnCetakClick() {
    if (!boleh()) return;
    Laporan::CetakGuard guard(btnCetak);
    PerubahanModalHasil h;
    if (!jagaDb([&] { h = PerubahanModal::hitung(Dmodul()->dbMydac(), dbPeriode->date()); })) return;
    siapkanLaporan(h);
    Laporan::pratinjau(this, ppReport1);
}

void TFPrintPerubahanModal::btnDesignClick() {
    if (!Laporan::bolehDesain()) return;
    Laporan::desain(this, ppReport1);
}
