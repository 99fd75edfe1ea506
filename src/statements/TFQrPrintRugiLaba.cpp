/*
 * Lays out the statement as a description followed by two pairs of code and amount, grouped by
 * Kelompok, and decides row by row which rules stand above the second amount. setRows copies the
 * rows into a memory source whose column names must match the fields of the detail band and the
 * "kode" read before each row is printed.
 */
#include "statements/TFQrPrintRugiLaba.h"

namespace {
constexpr double wUraian = 88, wPerk = 16, wJumlah = 32;
}

TFQrPrintRugiLaba::TFQrPrintRugiLaba(QObject *owner) : TFQrMasterPrint(owner) {
    const double w = lebar();
    // The first three edges run from the left: 88, 88 + 16 = 104 and 104 + 32 + 2 = 138. The last
    // is set from the right edge of the page.
    const double xPerk1 = wUraian, xJumlah1 = xPerk1 + wPerk, xPerk2 = xJumlah1 + wJumlah + 2,
                 xJumlah2 = w - wJumlah;
    builder().group(QStringLiteral("grpKelompok"), {QStringLiteral("Kelompok")}, true);
    builder().groupHeader(QStringLiteral("grpKelompok"), QStringLiteral("GroupHeaderBand1"), 0);
    rpt::BandBuilder d = band(QStringLiteral("DetailBand"));
    d.height(5.5);
    d.hline(xJumlah2, 0.2, wJumlah, 0.25, QStringLiteral("vLine"));
    d.hline(xJumlah2, 0.8, wJumlah, 0.25, QStringLiteral("vLine1"));
    d.field(QStringLiteral("Uraian"), QStringLiteral("Uraian"), 0, 0.8, wUraian, 4.5);
    d.field(QStringLiteral("Perk1"), QStringLiteral("perk1"), xPerk1, 0.8, wPerk, 4.5);
    d.field(QStringLiteral("Jumlah1"), QStringLiteral("jumlah1"), xJumlah1, 0.8, wJumlah, 4.5, {}, rpt::Align::Right);
    d.field(QStringLiteral("Perk2"), QStringLiteral("perk2"), xPerk2, 0.8, wPerk, 4.5);
    d.field(QStringLiteral("Jumlah2"), QStringLiteral("jumlah2"), xJumlah2, 0.8, wJumlah, 4.5, {}, rpt::Align::Right);
    QRepMasterPrint.before(QStringLiteral("DetailBand"), [this](rpt::Context &c) { DetailBandBeforePrint(c); });
}

// Sets both rules for each row, so none is left over from the row before: "$" shows both, "@" only
// the upper one, another code neither.
void TFQrPrintRugiLaba::DetailBandBeforePrint(rpt::Context &c) {
    const QString kode = c.value(QStringLiteral("kode")).toString();
    c.setVisible(QStringLiteral("vLine"), kode == QLatin1String("$") || kode == QLatin1String("@"));
    c.setVisible(QStringLiteral("vLine1"), kode == QLatin1String("$"));
}

void TFQrPrintRugiLaba::setRows(const QList<RugiLaba::Cetak> &rows) {
    auto data = std::make_shared<rpt::MemoryRowSource>(
        QStringList{QStringLiteral("Kelompok"), QStringLiteral("Row_id"), QStringLiteral("Uraian"),
                    QStringLiteral("perk1"), QStringLiteral("perk2"), QStringLiteral("kode"),
                    QStringLiteral("jumlah1"), QStringLiteral("jumlah2")});
    // The values must keep the order of the column names above.
    for (const RugiLaba::Cetak &r : rows)
        data->addRow({r.kelompok, r.rowId, r.uraian, r.perk1, r.perk2, r.kode, r.jumlah1, r.jumlah2});
    setData(data);
}
