/*
 * Prints the trial balance at a chosen date from a small dialog with a date picker and a report.
 * The constructor builds the window and ends in FormShow, which loads the layout, so ppReport1 has
 * one before a button can be pressed. Printing then runs one way: NeracaSaldo::hitung computes the
 * result, siapkanLaporan turns it into labels and rows, and the preview draws them, with
 * ppDetailBand1BeforePrint setting the font of the detail rows. Labels, fields and columns meet by
 * name, so a name changed in the layout must also change in the code that fills it.
 */
#include "statements/TFPrintNeracaSaldo.h"
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include "app/Laporan.h"
#include "app/TFUtama.h"
#include "app/dm.h"
#include "ledger/LedgerUi.h"
#include "platform/Db.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/WindowStyle.h"
#include "platform/report/LayoutBuilder.h"

namespace {
constexpr double kKode = 16, kNama = 72;
// Column names in print order, debit before credit, in four pairs. The detail fields, the totals
// and the row source take their names from here, and siapkanLaporan lists its values in the same
// order, so both must change together. Heading p of kJudul stands over columns 2p and 2p + 1:
// ppM2, at index 2, covers debet_m2 and kredit_m2.
const char *kKolom[] = {"debet_a", "kredit_a", "debet_m1", "kredit_m1", "debet_m2", "kredit_m2", "debet_n", "kredit_n"};
const char *kJudul[] = {"ppNAwal", "ppM1", "ppM2", "ppNakhir"};
}  // namespace

rpt::Layout TFPrintNeracaSaldo::layoutBawaan() {
    rpt::LayoutBuilder b(QStringLiteral("LapNeracaSaldo"), QStringLiteral("Neraca Saldo"));
    b.a4(true);
    b.layout().font.size = 7;
    const rpt::HeadingNames n = rpt::HeadingNames::reportBuilder();
    b.heading(n, QStringLiteral("ppHeaderBand1"));
    const double w = b.contentWidth();
    // The eight amount columns share what the code and name columns leave: a content width of 280
    // would give (280 - 16 - 72) / 8 = 24 for a column.
    const double lebar = (w - kKode - kNama) / 8;
    const double pad = 0.8;
    rpt::FontSpec tebal{{}, 0, true};

    rpt::BandBuilder h = b.band(rpt::BandKind::ColumnHeader, QStringLiteral("ppColumnHeaderBand1"), 11);
    h.hline(0, 0.3, w, 0.3);
    h.hline(0, 10.7, w, 0.3);
    h.label(QStringLiteral("hdrKode"), QStringLiteral("KODE"), pad, 3, kKode - 2 * pad, 5, rpt::Align::Center).font = tebal;
    h.label(QStringLiteral("hdrNama"), QStringLiteral("NAMA PERKIRAAN"), kKode + pad, 3, kNama - 2 * pad, 5,
            rpt::Align::Center)
        .font = tebal;
    // A pair is two columns wide, so its left edge falls on detail column 2p: with lebar 24, pair
    // 1 starts at 88 + 48 = 136, as does detail column 2. The pair's title is left empty because
    // siapkanLaporan sets it from the result.
    for (int p = 0; p < 4; ++p) {
        const double x = kKode + kNama + 2 * p * lebar;
        h.label(QString::fromLatin1(kJudul[p]), QString(), x + pad, 0.8, 2 * lebar - 2 * pad, 4.5, rpt::Align::Center)
            .font = tebal;
        h.hline(x + pad, 5.4, 2 * lebar - 2 * pad, 0.2);
        h.label(QStringLiteral("hdrDebet%1").arg(p), QStringLiteral("DEBET"), x + pad, 5.8, lebar - 2 * pad, 4.5,
                rpt::Align::Center)
            .font = tebal;
        h.label(QStringLiteral("hdrKredit%1").arg(p), QStringLiteral("KREDIT"), x + lebar + pad, 5.8, lebar - 2 * pad,
                4.5, rpt::Align::Center)
            .font = tebal;
    }

    rpt::BandBuilder d = b.band(rpt::BandKind::Detail, QStringLiteral("ppDetailBand1"), 4.2);
    d.field(QStringLiteral("kode_perk"), QStringLiteral("kode_perk"), pad, 0, kKode - 2 * pad, 4.2);
    d.field(QStringLiteral("nama_perk"), QStringLiteral("nama_perk"), kKode + pad, 0, kNama - 2 * pad, 4.2);
    for (int i = 0; i < 8; ++i)
        d.field(QString::fromLatin1(kKolom[i]), QString::fromLatin1(kKolom[i]), kKode + kNama + i * lebar + pad, 0,
                lebar - 2 * pad, 4.2, rpt::Whole, rpt::Align::Right);

    rpt::BandBuilder s = b.band(rpt::BandKind::Summary, QStringLiteral("ppSummaryBand1"), 7);
    s.hline(0, 0.5, w, 0.3);
    s.label(QStringLiteral("lblJumlah"), QStringLiteral("JUMLAH"), kKode + pad, 1.5, kNama - 2 * pad, 4.5).font = tebal;
    for (int i = 0; i < 8; ++i)
        s.sum(QStringLiteral("tot_") + QString::fromLatin1(kKolom[i]), QString::fromLatin1(kKolom[i]),
              kKode + kNama + i * lebar + pad, 1.5, lebar - 2 * pad, 4.5, rpt::Whole)
            .font = tebal;
    // The totals are created without an alignment, so they are set right here to stand under the
    // right-aligned amounts; the prefix test leaves lblJumlah as it is.
    for (rpt::Element &e : s.band().elements)
        if (e.name.startsWith(QLatin1String("tot_"))) e.align = rpt::Align::Right;
    b.signature(QStringLiteral("ppSummaryBand1"), n, QStringLiteral("ppChildBand1"));
    b.footer(QStringLiteral("ppFooterBand1"));
    return b.take();
}

TFPrintNeracaSaldo::TFPrintNeracaSaldo(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FPrintNeracaSaldo"));
    setWindowTitle(QStringLiteral("Cetak Neraca Saldo"));
    // The callback creates dbTanggal and must have run by the time dialogCetak returns, since
    // FormShow uses the picker without a null test.
    const LedgerUi::DialogCetak w = LedgerUi::dialogCetak(this, QStringLiteral("Cetak Neraca Saldo"),
                                                          QStringLiteral("btnDesign"), QStringLiteral("&Design"), Qt::Key_F9,
        [this](QFormLayout *form) {
            dbTanggal = LedgerUi::tanggal(this, QStringLiteral("dbTanggal"), tanggalKerja());
            form->addRow(QStringLiteral("Tanggal"), dbTanggal);
        });
    lblForm = w.judul;
    btnDesign = w.kiri;
    btnCetak = w.cetak;
    btnKeluar = w.keluar;
    resize(460, 200);
    connect(btnCetak, &QPushButton::clicked, this, &TFPrintNeracaSaldo::btnCetakClick);
    connect(btnDesign, &QPushButton::clicked, this, &TFPrintNeracaSaldo::btnDesignClick);
    // The handler is tied to the band by name, so a layout that replaces the built-in one must
    // keep ppDetailBand1 for the class rows to come out bold.
    ppReport1.before(QStringLiteral("ppDetailBand1"), [this](rpt::Context &c) { ppDetailBand1BeforePrint(c); });
    FormShow();
}

void TFPrintNeracaSaldo::FormShow() {
    dbTanggal->setDate(tanggalKerja());
    Laporan::muatLayout(ppReport1, QStringLiteral("LapNeracaSaldo"), layoutBawaan());
    btnDesign->setVisible(Laporan::bolehDesain());
    dbTanggal->setFocus();
}

void TFPrintNeracaSaldo::ppDetailBand1BeforePrint(rpt::Context &c) {
    // The flag is assigned whether true or false, so bold from a class row does not stay on for
    // the row after it.
    const bool kelas = c.value(QStringLiteral("neraca")).toInt() == 0;
    for (const char *name : {"kode_perk", "nama_perk"})
        if (rpt::Element *e = c.element(QString::fromLatin1(name))) e->font.bold = kelas;
}

void TFPrintNeracaSaldo::siapkanLaporan(const NeracaSaldoHasil &h) {
    Laporan::isiKop(ppReport1);
    ppReport1.setLabel(QStringLiteral("ppJudul"), h.judul);
    ppReport1.setLabel(QStringLiteral("ppNAwal"), h.nAwal);
    ppReport1.setLabel(QStringLiteral("ppM1"), h.m1);
    ppReport1.setLabel(QStringLiteral("ppM2"), h.m2);
    ppReport1.setLabel(QStringLiteral("ppNakhir"), h.nAkhir);
    Laporan::isiTandaTangan(ppReport1, h.kotaTdTgn, h.jabatan, h.nama);
    QStringList cols{QStringLiteral("neraca"), QStringLiteral("kode_perk"), QStringLiteral("nama_perk")};
    for (const char *k : kKolom) cols << QString::fromLatin1(k);
    auto QPrint = std::make_shared<rpt::MemoryRowSource>(cols);
    // An absent amount becomes an invalid QVariant, which keeps it distinct from a stored zero.
    auto v = [](const std::optional<Currency> &c) { return c ? QVariant::fromValue(*c) : QVariant(); };
    for (const NeracaSaldoBaris &b : h.baris) {
        // A row with neither an opening nor a movement (the class rows)
        // shows no balance either.
        const bool kosong = !b.debetA && !b.kreditA && !b.debetM3 && !b.kreditM3;
        // The opening is tested for absence, not for zero: a row whose opening is present but 0
        // still gets its closing balance.
        const QVariant dn = kosong ? QVariant() : QVariant::fromValue(b.debetN);
        const QVariant kn = kosong ? QVariant() : QVariant::fromValue(b.kreditN);
        QPrint->addRow({b.neraca, b.kodePerk, b.namaPerk, v(b.debetA), v(b.kreditA), v(b.debetM1), v(b.kreditM1),
                        v(b.debetM2), v(b.kreditM2), dn, kn});
    }
    ppReport1.setData(QPrint);
}

void TFPrintNeracaSaldo::btnCetakClick() {
    Laporan::CetakGuard guard(btnCetak);
    NeracaSaldoHasil h;
    // When jagaDb returns false the handler stops before siapkanLaporan, so ppReport1 keeps the
    // labels and rows it had.
    if (!jagaDb([&] {
        h = NeracaSaldo::hitung(Dmodul()->dbMydac(), dbTanggal->date());
    })) return;
    siapkanLaporan(h);
    Laporan::pratinjau(this, ppReport1);
}

void TFPrintNeracaSaldo::btnDesignClick() {
    // The permission is asked again here because the button's visibility dates from the last
    // FormShow.
    if (!Laporan::bolehDesain()) return;
    Laporan::desain(this, ppReport1);
}
