/*
 * Lays out the base report page in code and then lets a report fill it. The constructor creates
 * the named bands, labels, signature block and footer, so the other methods find their targets by
 * name. Rows come from a statement read in full into memory, columns from kolom(), and captions
 * from the setters. Both ways of output fill in the company heading first.
 */
#include "app/QrMasterPrint.h"
#include "app/Laporan.h"
#include "app/dm.h"
#include "platform/Db.h"
#include "platform/report/Preview.h"

TFQrMasterPrint::TFQrMasterPrint(QObject *owner) : QObject(owner), builder_(&QRepMasterPrint.layout()) {
    rpt::Layout &l = QRepMasterPrint.layout();
    l.name = QStringLiteral("QRepMasterPrint");
    l.page.paper = QStringLiteral("A4");
    l.page.landscape = false;
    l.page.setMargins(12.7);
    // For A4 portrait the width is 210 - 2 * 12.7 = 184.6 mm; the heading lines take 70 percent of
    // it, about 129 mm.
    const double w = l.page.contentWidth();

    rpt::BandBuilder ph = builder_.band(rpt::BandKind::PageHeader, QStringLiteral("PageHeaderBand"), 17);
    ph.label(QStringLiteral("lblGroupPT"), QString(), 0, 0, w * 0.7, 5.5).font = rpt::FontSpec{{}, 11, true};
    ph.label(QStringLiteral("lblNamaPT"), QString(), 0, 5.5, w * 0.7, 4.5);
    ph.label(QStringLiteral("lblAlamat"), QString(), 0, 10, w * 0.7, 4.5);

    rpt::BandBuilder tb = builder_.band(rpt::BandKind::Title, QStringLiteral("TitleBand"), 14);
    tb.label(QStringLiteral("lblJudul"), QString(), 0, 1, w, 6.5, rpt::Align::Center).font = rpt::FontSpec{{}, 12, true};
    tb.label(QStringLiteral("lblPeriode"), QString(), 0, 7.5, w, 5, rpt::Align::Center);

    builder_.band(rpt::BandKind::ColumnHeader, QStringLiteral("ColumnHederBand"), 0);
    builder_.band(rpt::BandKind::Detail, QStringLiteral("DetailBand"), 5);
    builder_.band(rpt::BandKind::Summary, QStringLiteral("SummaryBand"), 0);
    builder_.signature(QStringLiteral("SummaryBand"), rpt::HeadingNames::quickReport(), QStringLiteral("QRChildBand1"));
    builder_.footer(QStringLiteral("PageFooterBand"));
    QryMasterPrint = std::make_shared<rpt::MemoryRowSource>();
    QRepMasterPrint.setData(QryMasterPrint);
}

// Replaces the row source, so the report must be handed the new pointer; otherwise it would go on
// printing the rows of the old one.
void TFQrMasterPrint::setQuery(const QString &sql, const QVariantList &params) {
    QryMasterPrint = Laporan::bacaData(sql, params);
    QRepMasterPrint.setData(QryMasterPrint);
}

// Looks a band up without regard to case. An unknown name does not fail: it adds a new detail band
// of that name.
rpt::BandBuilder TFQrMasterPrint::band(const QString &name) {
    rpt::Layout &l = QRepMasterPrint.layout();
    for (int i = 0; i < l.bands.size(); ++i)
        if (l.bands[i].name.compare(name, Qt::CaseInsensitive) == 0) return rpt::BandBuilder(&l, i);
    return builder_.band(rpt::BandKind::Detail, name);
}

rpt::Table TFQrMasterPrint::kolom(const QList<rpt::Column> &columns, const rpt::TableStyle &style) {
    return builder_.table(columns, style, QStringLiteral("ColumnHederBand"), QStringLiteral("DetailBand"));
}

double TFQrMasterPrint::lebar() const { return QRepMasterPrint.layout().page.contentWidth(); }

void TFQrMasterPrint::setJudul(const QString &judul, const QString &periode) {
    QRepMasterPrint.setLabel(QStringLiteral("lblJudul"), judul);
    QRepMasterPrint.setLabel(QStringLiteral("lblPeriode"), periode);
}

void TFQrMasterPrint::setPeriodeVisible(bool on) { QRepMasterPrint.setElementVisible(QStringLiteral("lblPeriode"), on); }

void TFQrMasterPrint::setTandaTangan(const QString &kotaTanggal, const QString &jabatan, const QString &nama) {
    Laporan::isiTandaTangan(QRepMasterPrint, kotaTanggal, jabatan, nama);
}

void TFQrMasterPrint::setTandaTanganVisible(bool on) {
    // Hides the whole child band, not the labels alone; nothing happens if the layout has no such
    // band.
    if (rpt::Band *b = QRepMasterPrint.layout().band(QStringLiteral("QRChildBand1"))) b->visible = on;
}

void TFQrMasterPrint::QRepMasterPrintBeforePrint() { Laporan::isiKop(QRepMasterPrint); }

// Refills the heading on each call, so it shows the values current at that moment. Preview()
// follows the same order.
rpt::Document TFQrMasterPrint::render() {
    QRepMasterPrintBeforePrint();
    return QRepMasterPrint.render();
}

int TFQrMasterPrint::Preview(QWidget *parent) {
    QRepMasterPrintBeforePrint();
    return rpt::preview(QRepMasterPrint, parent);
}
