/*
 * Lays out the details page with its title in the page header, four columns and a footer for each
 * Jenis. The detail rows go to the report as data, while the totals are kept aside in total_ and
 * fetched when a footer is about to print. The caption of the amount column is a parameter, so
 * that a derived page can change it.
 */
#include "statements/TFQrRincianNeraca.h"

namespace {
constexpr double wKode = 22, wJumlah = 36;
}

TFQrRincianNeraca::TFQrRincianNeraca(QObject *owner, const QString &kolomJumlah) : TFQrMasterPrint(owner) {
    rpt::Layout &l = QRepMasterPrint.layout();
    const double w = lebar();
    const double wNama = w - wKode - 2 * wJumlah;
    // Title and period under the heading on every page.
    rpt::Band *ph = l.band(QStringLiteral("PageHeaderBand"));
    rpt::Band *tb = l.band(QStringLiteral("TitleBand"));
    for (rpt::Element e : tb->elements) {
        e.y += ph->height;
        // Whatever is not lblJudul becomes lblPeriode1, so a third element in the title band would
        // get a name already taken.
        e.name = e.name == QLatin1String("lblJudul") ? QStringLiteral("lblJudul1") : QStringLiteral("lblPeriode1");
        ph->elements.append(e);
    }
    ph->height += tb->height;
    tb->elements.clear();
    tb->visible = false;
    kolom({{QStringLiteral("KODE PERK."), QStringLiteral("Kode_perk"), wKode},
           {QStringLiteral("NAMA PERKIRAAN"), QStringLiteral("Nama_perk"), wNama},
           {kolomJumlah, QStringLiteral("Jumlah"), wJumlah, {}, rpt::Align::Right},
           {QStringLiteral("TOTAL"), QStringLiteral("Tot_Jumlah"), wJumlah, {}, rpt::Align::Right}});
    builder().group(QStringLiteral("grpJenis"), {QStringLiteral("Jenis")}, true);
    builder().groupHeader(QStringLiteral("grpJenis"), QStringLiteral("GroupHeaderBand1"), 0);
    rpt::BandBuilder f = builder().groupFooter(QStringLiteral("grpJenis"), QStringLiteral("QRBand1"), 8);
    f.hline(0, 0.5, w, 0.3);
    rpt::FontSpec tebal{{}, 0, true};
    // Spans the name and amount columns, so it ends at w - 36, where vTotal begins.
    f.label(QStringLiteral("lblTotal"), QString(), wKode, 1.5, wNama + wJumlah, 5).font = tebal;
    f.label(QStringLiteral("vTotal"), QString(), w - wJumlah, 1.5, wJumlah, 5, rpt::Align::Right).font = tebal;
    QRepMasterPrint.before(QStringLiteral("QRBand1"), [this](rpt::Context &c) { QRBand1BeforePrint(c); });
}

// A Jenis without an entry in total_ yields a default RincianBaris, not an error.
void TFQrRincianNeraca::QRBand1BeforePrint(rpt::Context &c) {
    const RincianBaris t = total_.value(c.value(QStringLiteral("Jenis")).toString());
    c.setText(QStringLiteral("lblTotal"), t.namaPerk);
    c.setText(QStringLiteral("vTotal"), t.teksTotal);
}

void TFQrRincianNeraca::setHasil(const RincianHasil &h) {
    // Kept as a member because the footers look their totals up at print time, after this call has
    // returned.
    total_ = h.total;
    auto data = std::make_shared<rpt::MemoryRowSource>(
        QStringList{QStringLiteral("Jenis"), QStringLiteral("Row_id"), QStringLiteral("Kode_perk"),
                    QStringLiteral("Nama_perk"), QStringLiteral("Jumlah"), QStringLiteral("Tot_Jumlah")});
    for (const RincianBaris &r : h.baris)
        data->addRow({r.jenis, r.rowId, r.kodePerk, r.namaPerk, r.teksJumlah, r.teksTotal});
    setData(data);
}
