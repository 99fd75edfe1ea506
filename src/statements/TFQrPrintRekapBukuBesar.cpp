/*
 * Builds the ledger-book page once, in the constructor: the title moves into the page header, and
 * an account group, the daily rows, a totals footer and a carry line in the page footer are added.
 * The labels created with an empty text are filled through BukuBesar::pasangPindahan, which finds
 * them and their bands by the names passed to it. A label or band renamed here must therefore be
 * renamed in that call too. setRows supplies only data, whose columns must bear the field names
 * used in the layout.
 */
#include "statements/TFQrPrintRekapBukuBesar.h"

namespace {
// Left edges of the columns and the width of an amount. The debit ends at 40 + 42 = 82 and the
// credit at 84 + 42 = 126, which leaves a gap of 2 before the next column; the balance takes the
// width that remains.
constexpr double xTgl = 0, xDebet = 40, xKredit = 84, xSaldo = 128, wAmt = 42;
}

TFQrPrintRekapBukuBesar::TFQrPrintRekapBukuBesar(QObject *owner) : TFQrMasterPrint(owner) {
    rpt::Layout &l = QRepMasterPrint.layout();
    const double w = lebar();
    // Title and period on every page of every account, under the heading.
    rpt::Band *ph = l.band(QStringLiteral("PageHeaderBand"));
    rpt::Band *tb = l.band(QStringLiteral("TitleBand"));
    // The loop works on copies, so moving an element down by the header's height leaves the title
    // band's own element as it was.
    for (rpt::Element e : tb->elements) {
        e.y += ph->height;
        ph->elements.append(e);
    }
    // The header may grow only after the loop, which uses the old height as its offset. The title
    // band is then emptied and hidden, or the title would print twice.
    ph->height += tb->height;
    tb->elements.clear();
    tb->visible = false;

    rpt::FontSpec tebal{{}, 0, true};
    builder().group(QStringLiteral("grpPerk"), {QStringLiteral("kode_perk")}, true, false, true);
    rpt::BandBuilder g = builder().groupHeader(QStringLiteral("grpPerk"), QStringLiteral("GroupHeaderBand1"), 22);
    g.label(QStringLiteral("lblPerk"), QStringLiteral("Perk."), 0, 0, 12, 5).font = tebal;
    g.field(QStringLiteral("kode_perk"), QStringLiteral("kode_perk"), 12, 0, 22, 5).font = tebal;
    g.field(QStringLiteral("nama_perk"), QStringLiteral("nama_perk"), 34, 0, w - 34, 5).font = tebal;
    g.hline(0, 5.5, w, 0.3);
    // Centred over both amounts: from 40 with a width of 128 - 40 - 2 = 86 it ends at 126, the
    // right edge of the credit column.
    g.label(QStringLiteral("lblMutasi"), QStringLiteral("MUTASI"), xDebet, 6, xSaldo - xDebet - 2, 4.5,
            rpt::Align::Center)
        .font = tebal;
    g.label(QStringLiteral("lblTanggal"), QStringLiteral("TANGGAL"), xTgl, 8.5, 30, 4.5).font = tebal;
    g.label(QStringLiteral("lblDebet"), QStringLiteral("DEBET"), xDebet, 11, wAmt, 4.5, rpt::Align::Right).font = tebal;
    g.label(QStringLiteral("lblKredit"), QStringLiteral("KREDIT"), xKredit, 11, wAmt, 4.5, rpt::Align::Right).font =
        tebal;
    g.label(QStringLiteral("lblSaldo"), QStringLiteral("SALDO AKHIR"), xSaldo, 8.5, w - xSaldo, 4.5, rpt::Align::Right)
        .font = tebal;
    g.hline(0, 16, w, 0.3);
    g.label(QStringLiteral("lblKetA"), QString(), xTgl, 16.5, 38, 5);
    g.label(QStringLiteral("lblDebetA"), QString(), xDebet, 16.5, wAmt, 5, rpt::Align::Right);
    g.label(QStringLiteral("lblKreditA"), QString(), xKredit, 16.5, wAmt, 5, rpt::Align::Right);
    g.label(QStringLiteral("lblSaldoA"), QString(), xSaldo, 16.5, w - xSaldo, 5, rpt::Align::Right);

    rpt::BandBuilder d = band(QStringLiteral("DetailBand"));
    d.height(4.5);
    d.field(QStringLiteral("tanggal"), QStringLiteral("tanggal"), xTgl, 0, 30, 4.5, rpt::Date);
    d.field(QStringLiteral("debet"), QStringLiteral("debet"), xDebet, 0, wAmt, 4.5, rpt::Money, rpt::Align::Right);
    d.field(QStringLiteral("kredit"), QStringLiteral("kredit"), xKredit, 0, wAmt, 4.5, rpt::Money, rpt::Align::Right);
    d.field(QStringLiteral("saldo"), QStringLiteral("saldo"), xSaldo, 0, w - xSaldo, 4.5, rpt::Money,
            rpt::Align::Right);

    // The totals are read from the columns tDebet and tKredit of the data, not summed by the band,
    // so the rows have to carry them.
    rpt::BandBuilder f = builder().groupFooter(QStringLiteral("grpPerk"), QStringLiteral("GroupFooterBand1"), 7);
    f.hline(0, 0.5, w, 0.3);
    f.label(QStringLiteral("lblJumlah"), QStringLiteral("Jumlah..."), xTgl, 1.5, 38, 5).font = tebal;
    f.field(QStringLiteral("tDebet"), QStringLiteral("tDebet"), xDebet, 1.5, wAmt, 5, rpt::Money, rpt::Align::Right)
        .font = tebal;
    f.field(QStringLiteral("tKredit"), QStringLiteral("tKredit"), xKredit, 1.5, wAmt, 5, rpt::Money, rpt::Align::Right)
        .font = tebal;

    // The carry-out line above the print date.
    rpt::Band *pf = l.band(QStringLiteral("PageFooterBand"));
    // Taken by reference this time: the existing elements themselves move down 5.5, which frees
    // the strip at the top for the carry-out labels of height 5.
    for (rpt::Element &e : pf->elements) e.y += 5.5;
    pf->height += 5.5;
    rpt::BandBuilder pfb = band(QStringLiteral("PageFooterBand"));
    pfb.label(QStringLiteral("lblKetB"), QString(), xTgl, 0, 38, 5);
    pfb.label(QStringLiteral("lblDebetB"), QString(), xDebet, 0, wAmt, 5, rpt::Align::Right);
    pfb.label(QStringLiteral("lblKreditB"), QString(), xKredit, 0, wAmt, 5, rpt::Align::Right);

    BukuBesar::pasangPindahan(QRepMasterPrint,
                              {QStringLiteral("grpPerk"), QStringLiteral("DetailBand"),
                               QStringLiteral("GroupHeaderBand1"), QStringLiteral("lblKetA"),
                               QStringLiteral("lblSaldoA"), QStringLiteral("lblDebetA"), QStringLiteral("lblKreditA"),
                               QStringLiteral("PageFooterBand"), QStringLiteral("lblKetB"),
                               QStringLiteral("lblDebetB"), QStringLiteral("lblKreditB")});
}

void TFQrPrintRekapBukuBesar::setRows(const QList<BukuBesarBaris> &rows) { setData(BukuBesar::data(rows)); }
