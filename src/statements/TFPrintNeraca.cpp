/*
 * Prints the balance sheet for one date as two tables side by side, assets left and liabilities
 * with equity right. A print first checks that the year exists, then computes the result into
 * hasil_, warns if the sides differ, fills the labels and rows of ppReport1 and opens the preview.
 * The built-in layout and the filling code are tied together only by label and field names, so a
 * name changed in one place must change in the other.
 */
#include "statements/TFPrintNeraca.h"
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include "app/Laporan.h"
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "ledger/LedgerUi.h"
#include "platform/Db.h"
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"
#include "platform/report/LayoutBuilder.h"

namespace {
// The two columns: number, name, code, amount.
constexpr double kNo = 8, kNama = 50, kKode = 13, kJumlah = 26;
// 8 + 50 + 13 + 26 = 97 for one table, so the page needs a content width of at least 194 to keep
// the two from overlapping.
constexpr double kKolom = kNo + kNama + kKode + kJumlah;
}  // namespace

rpt::Layout TFPrintNeraca::layoutBawaan() {
    rpt::LayoutBuilder b(QStringLiteral("LapNeraca"), QStringLiteral("Neraca"));
    b.a4(false).margins(8.89, 12.7, 6.35, 12.7);
    b.layout().font.size = 8;
    rpt::HeadingNames n = rpt::HeadingNames::reportBuilder();
    // siapkanLaporan writes the date line to this label name.
    n.period = QStringLiteral("ppPeriode");
    b.heading(n, QStringLiteral("ppHeaderBand1"));
    const double w = b.contentWidth();
    // Places the right table so that it ends exactly at the right edge of the content; any spare
    // width becomes the gap between the tables.
    const double xp = w - kKolom;
    rpt::TableStyle gaya;
    gaya.rowHeight = 4.2;
    // Makes the four columns for one side. The prefix p only builds the name of the amount column,
    // \"a\" giving \"ajumlah\"; the other arguments are field names and must match the row source
    // in siapkanLaporan, including the capital in \"bnama_Perk\".
    auto kolom = [&](const char *p, const char *no, const char *nama, const char *kode, const char *jumlah) {
        return QList<rpt::Column>{
            {QStringLiteral("NO"), QString::fromLatin1(no), kNo, {}, rpt::Align::Center},
            {QStringLiteral("NAMA PERKIRAAN"), QString::fromLatin1(nama), kNama},
            {QStringLiteral("KODE"), QString::fromLatin1(kode), kKode, {}, rpt::Align::Center},
            {QStringLiteral("JUMLAH"), QString::fromLatin1(jumlah), kJumlah, {}, rpt::Align::Right, false,
             QString::fromLatin1(p) + QStringLiteral("jumlah")}};
    };
    gaya.x = 0;
    b.table(kolom("a", "ano", "anama_perk", "akode_perk", "ajumlah"), gaya, QStringLiteral("ppColumnHeaderBand1"),
            QStringLiteral("ppDetailBand1"));
    // Only the x position changes between the two calls. Both name the same header and detail
    // bands, so one data row prints a left and a right entry on the same line.
    gaya.x = xp;
    b.table(kolom("b", "bno", "bnama_Perk", "bkodeperk", "bjumlah"), gaya, QStringLiteral("ppColumnHeaderBand1"),
            QStringLiteral("ppDetailBand1"));

    // The totals line up with the columns above: the name starts after the number column at 8 and
    // spans name and code (63), the amount starts at 71. The texts stay empty here and are filled
    // for each print.
    rpt::BandBuilder s = b.band(rpt::BandKind::Summary, QStringLiteral("ppSummaryBand1"), 8);
    s.hline(0, 0.8, kKolom, 0.3);
    s.hline(xp, 0.8, kKolom, 0.3);
    rpt::FontSpec tebal{{}, 0, true};
    s.label(QStringLiteral("ppNama_PerkA"), QString(), kNo, 1.8, kNama + kKode, 4.5).font = tebal;
    s.label(QStringLiteral("ppSaldoA"), QString(), kNo + kNama + kKode, 1.8, kJumlah - 0.8, 4.5, rpt::Align::Right)
        .font = tebal;
    s.label(QStringLiteral("ppNama_PerkP"), QString(), xp + kNo, 1.8, kNama + kKode, 4.5).font = tebal;
    s.label(QStringLiteral("ppSaldoP"), QString(), xp + kNo + kNama + kKode, 1.8, kJumlah - 0.8, 4.5,
            rpt::Align::Right)
        .font = tebal;
    b.signature(QStringLiteral("ppSummaryBand1"), n, QStringLiteral("ppChildBand1"));
    b.footer(QStringLiteral("ppFooterBand1"));
    return b.take();
}

TFPrintNeraca::TFPrintNeraca(QWidget *parent) : TFMasterPrint(parent) {
    setObjectName(QStringLiteral("FPrintNeraca"));
    setWindowTitle(QStringLiteral("Cetak Neraca"));
    lblForm->setText(QStringLiteral("Cetak Neraca"));
    dbTanggal = LedgerUi::tanggal(pnlIsi, QStringLiteral("dbTanggal"), tanggalKerja());
    formIsi->addRow(QStringLiteral("Tanggal"), dbTanggal);
    btnDesign = new QPushButton(QStringLiteral("&Design"), FlatPanel1);
    btnDesign->setObjectName(QStringLiteral("btnDesign"));
    btnDesign->setAutoDefault(false);
    // The cast is unchecked, so FlatPanel1 must keep a QHBoxLayout. Position 0 puts the button
    // before those already in the panel.
    static_cast<QHBoxLayout *>(FlatPanel1->layout())->insertWidget(0, btnDesign);
    connect(btnCetak, &QPushButton::clicked, this, &TFPrintNeraca::btnCetakClick);
    connect(btnDesign, &QPushButton::clicked, this, &TFPrintNeraca::btnDesignClick);
    FormShow();
}

void TFPrintNeraca::FormShow() {
    dbTanggal->setDate(tanggalKerja());
    // Has to run before any print or design, as both work on the layout held by ppReport1.
    Laporan::muatLayout(ppReport1, QStringLiteral("LapNeraca"), layoutBawaan());
    btnDesign->setVisible(Laporan::bolehDesain());
    dbTanggal->setFocus();
}

bool TFPrintNeraca::btnProsesClick() {
    // If proses throws, the assignment isn't reached and hasil_ keeps the previous run.
    hasil_ = NeracaBuilder(Dmodul()->dbVyx()).proses(dbTanggal->date());
    return true;
}

void TFPrintNeraca::siapkanLaporan() {
    // The date comes from the result, not from the field, so the heading matches the figures even
    // if the field was changed after the run.
    const QDate d = hasil_.tanggal;
    Laporan::isiKop(ppReport1);
    ppReport1.setLabel(QStringLiteral("ppJudul"), QStringLiteral("NERACA"));
    ppReport1.setLabel(QStringLiteral("ppPeriode"), QStringLiteral("Per : ") + FormatTanggal(d, QStringLiteral("dd mmmm yyyy")));
    Laporan::isiTandaTangan(ppReport1, d, QStringLiteral("JbtNeraca"), QStringLiteral("NmNeraca"));
    ppReport1.setLabel(QStringLiteral("ppSaldoA"), hasil_.totalAktiva.jumlah);
    ppReport1.setLabel(QStringLiteral("ppNama_PerkA"), hasil_.totalAktiva.namaPerk);
    ppReport1.setLabel(QStringLiteral("ppSaldoP"), hasil_.totalPasiva.jumlah);
    ppReport1.setLabel(QStringLiteral("ppNama_PerkP"), hasil_.totalPasiva.namaPerk);
    auto QPrint = std::make_shared<rpt::MemoryRowSource>(QStringList{
        QStringLiteral("ano"), QStringLiteral("anama_perk"), QStringLiteral("akode_perk"), QStringLiteral("ajumlah"),
        QStringLiteral("bno"), QStringLiteral("bnama_Perk"), QStringLiteral("bkodeperk"), QStringLiteral("bjumlah")});
    // Each pair is one printed line, p.a for the left table and p.p for the right; the eight
    // values follow the order of the names above.
    for (const NeracaPasangan &p : hasil_.cetak)
        QPrint->addRow({p.a.no, p.a.namaPerk, p.a.kodePerk, p.a.jumlah, p.p.no, p.p.namaPerk, p.p.kodePerk,
                        p.p.jumlah});
    ppReport1.setData(QPrint);
}

void TFPrintNeraca::btnCetakClick() {
    const int tahun = dbTanggal->date().year();
    QSqlDatabase db = Dmodul()->dbVyx();
    // A year without data ends the print before hasil_ is touched, so the last result remains
    // available to the designer.
    if (!jagaDb([&] {
        if (!NeracaBuilder(db).adaTahun(tahun)) {
            Dialogs::warning(NeracaBuilder::pesanBelumAda(tahun));
            return false;
        }
        return true;
    }))
        return;
    Laporan::CetakGuard guard(btnCetak);
    if (!jagaDb([&] {
        btnProsesClick();
    })) return;
    // An imbalance only warns; the sheet is still printed so the difference can be seen.
    if (!hasil_.balance()) Dialogs::warning(NeracaBuilder::pesanTidakBalance());
    siapkanLaporan();
    Laporan::pratinjau(this, ppReport1);
}

void TFPrintNeraca::btnDesignClick() {
    if (!Laporan::bolehDesain()) return;
    // After a run the designer opens with its rows and labels; before one it opens with the layout
    // alone.
    if (!hasil_.cetak.isEmpty()) siapkanLaporan();
    Laporan::desain(this, ppReport1);
}
