// report-pdf: a 10,000-row report (about 200 pages) laid out and written as
// PDF by the report engine, against a plain QPainter print on a QPdfWriter
// of the same rows in the same page layout (the layout's bands and
// elements painted page by page, the pages cut where the bands no longer
// fit). Several rounds each, side by side; the medians are compared, and
// both must have made the same number of pages with every row on them.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QDateTime>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include "BenchCommon.h"
#include "platform/Currency.h"
#include "platform/report/Format.h"
#include "platform/report/LayoutBuilder.h"
#include "platform/report/Report.h"

namespace {

// BENCH_ROWS sets another size for the run; text that is not a whole number reads as 0 rows.
const int kRows = qEnvironmentVariableIsSet("BENCH_ROWS") ? qEnvironmentVariableIntValue("BENCH_ROWS") : 10000;
constexpr int kRounds = 3;

// Everything is computed from the row number, with no random source, so each run prints the same
// rows.
std::shared_ptr<rpt::MemoryRowSource> makeRows() {
    auto src = std::make_shared<rpt::MemoryRowSource>(
        QStringList{"tanggal", "no_bukti", "keterangan", "debet", "kredit", "saldo"});
    Currency saldo = Currency::fromUnits(1000000);
    for (int i = 0; i < kRows; ++i) {
        // Whole units from 1000 to 250999, plus a fraction of 0 to 9900 raw. For i = 32: 32 * 7919
        // = 253408, MOD 250000 leaves 3408, so 4408 units and 3200 raw.
        Currency amount = Currency::fromRaw(Currency::Scale * (1000 + (i * 7919) % 250000) + (i % 100) * 100);
        // One row in three is a debit and two are credits, so the balance falls below zero early
        // on and negative amounts are formatted too.
        bool debit = i % 3 == 0;
        saldo += debit ? amount : -amount;
        // Thirty rows share a date: rows 0 to 29 fall on 1 January, and row 9999 on day 333 after
        // it, 30 November. The side not booked holds a zero Currency, not a null.
        src->addRow({QDate(2026, 1, 1).addDays(i / 30), QStringLiteral("BKM-%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                     QStringLiteral("Setoran angsuran anggota nomor %1").arg(i % 700 + 1),
                     QVariant::fromValue(debit ? amount : Currency()), QVariant::fromValue(debit ? Currency() : amount),
                     QVariant::fromValue(saldo)});
    }
    return src;
}

rpt::Layout makeLayout() {
    rpt::LayoutBuilder b(QStringLiteral("BenchJurnal"));
    b.heading();
    // The widths are millimetres and add up to 184.6. NO names no data column: the plain print
    // fills such a running count from the row index.
    b.table({{"NO", "", 12, {}, rpt::Align::Right, true},
             {"TANGGAL", "tanggal", 20, rpt::Date},
             {"NO BUKTI", "no_bukti", 22},
             {"KETERANGAN", "keterangan", 55},
             {"DEBET", "debet", 25, rpt::Money, rpt::Align::Right},
             {"KREDIT", "kredit", 25, rpt::Money, rpt::Align::Right},
             {"SALDO", "saldo", 25.6, rpt::Money, rpt::Align::Right}},
            rpt::TableStyle{7, 4.3, true, false, 0});
    b.footer();
    return b.take();
}

// Times building the report, laying it out and writing the file; the rows and the layout are made
// beforehand and stay outside the figure.
double engineRun(const rpt::Layout &layout, const rpt::RowSourcePtr &rows, const QString &path, int *pages) {
    QElapsedTimer t;
    t.start();
    rpt::Report r(layout);
    r.setData(rows);
    // These two texts are repeated in the labels of referenceRun; change both together, or the two
    // sides no longer print the same page.
    r.setLabel(QStringLiteral("lblGroupPT"), QStringLiteral("KOPERASI SIMPAN PINJAM"));
    r.setLabel(QStringLiteral("lblJudul"), QStringLiteral("JURNAL"));
    rpt::Document d = r.render();
    d.writePdf(path);
    *pages = d.pageCount();
    return t.nsecsElapsed() / 1e6;
}

// The bare print: the layout's page header, column header, detail and page
// footer bands painted with QPainter, the detail band once per row, a new
// page when the next row would run into the page footer.
double referenceRun(const rpt::Layout &layout, const rpt::RowSource &rows, const QString &path, int *pages, int *printed) {
    QElapsedTimer t;
    t.start();
    // value(0) gives a null pointer for a band the layout lacks. Header, columns and footer may be
    // null below; the detail band must exist, as its height is divided by.
    const rpt::Band *header = layout.bandsOf(rpt::BandKind::PageHeader).value(0);
    const rpt::Band *columns = layout.bandsOf(rpt::BandKind::ColumnHeader).value(0);
    const rpt::Band *detail = layout.bandsOf(rpt::BandKind::Detail).value(0);
    const rpt::Band *footer = layout.bandsOf(rpt::BandKind::PageFooter).value(0);
    const QSizeF sheet = layout.page.size();
    const double top = layout.page.marginTop, left = layout.page.marginLeft;
    // The upper edge of the footer band, which is also where the rows have to stop.
    const double bottom = sheet.height() - layout.page.marginBottom - (footer ? footer->height : 0);
    const double first = top + (header ? header->height : 0) + (columns ? columns->height : 0);
    // Rounded down to whole rows. The tiny addition keeps a row that fits exactly from being lost
    // when the division comes out a hair under a whole number. Each row is taken to have the same
    // height.
    const int perPage = int((bottom - first + 1e-9) / detail->height);
    // Rounded up: at 50 rows a page, 10,000 rows give 200 pages and 10,001 give 201. Needed before
    // painting, since the first page may already print the total.
    const int total = (rows.rowCount() + perPage - 1) / perPage;
    QHash<QString, int> column;
    for (int c = 0; c < rows.columnCount(); ++c) column.insert(rows.columnName(c).toLower(), c);
    const QHash<QString, QString> labels{{QStringLiteral("lblGroupPT"), QStringLiteral("KOPERASI SIMPAN PINJAM")},
                                         {QStringLiteral("lblJudul"), QStringLiteral("JURNAL")}};
    // Taken once, so all pages carry the same time even when the print runs past a minute.
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));

    QPdfWriter w(path);
    // Bands are measured in millimetres and the painter works in dots: k is about 28.35 dots to
    // the millimetre.
    const double dpi = 720, k = dpi / 25.4;
    w.setResolution(int(dpi));
    // No margins here, because the band positions already include the layout's own. ExactMatch
    // keeps the sheet's size from being swapped for a near standard one.
    w.setPageLayout(QPageLayout(QPageSize(sheet, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter p(&w);
    QHash<QString, QFont> fonts;
    QString lastFont;
    auto setFont = [&](const rpt::FontSpec &f) {
        // The three styles are packed into one number, bold and underlined giving 5, so each
        // combination has its own cached font.
        const QString key = f.family + QString::number(f.size) + QString::number(f.bold * 4 + f.italic * 2 + f.underline);
        if (key == lastFont) return;
        lastFont = key;
        auto it = fonts.find(key);
        if (it == fonts.end()) {
            // A font without a family, or with a size of zero, takes the layout's.
            QFont q(f.family.isEmpty() ? layout.font.family : f.family);
            q.setPointSizeF(f.size > 0 ? f.size : layout.font.size);
            q.setBold(f.bold);
            q.setItalic(f.italic);
            q.setUnderline(f.underline);
            it = fonts.insert(key, q);
        }
        p.setFont(*it);
    };
    auto paintBand = [&](const rpt::Band *b, double y, int row, int page) {
        if (!b) return;
        for (const rpt::Element &e : b->elements) {
            const QRectF r((left + e.x) * k, (y + e.y) * k, e.w * k, e.h * k);
            if (e.kind == rpt::ElementKind::Line) {
                QPen pen(Qt::black);
                // Never thinner than one dot, whatever the layout asks for.
                pen.setWidthF(std::max(e.penWidth * k, 1.0));
                p.setPen(pen);
                // A line of no height runs across; any other runs down the left edge of its box,
                // its width ignored.
                p.drawLine(r.topLeft(), e.h == 0 ? r.topRight() : r.bottomLeft());
                p.setPen(Qt::black);
                continue;
            }
            QString text;
            // A label set by name wins over the layout's text. In system texts "{page}" includes
            // its closing brace, so replacing it leaves "{pages}" intact for the next step.
            if (e.kind == rpt::ElementKind::Label) text = labels.value(e.name, e.text);
            else if (e.kind == rpt::ElementKind::System)
                text = QString(e.text).replace(QStringLiteral("{page}"), QString::number(page))
                           .replace(QStringLiteral("{pages}"), QString::number(total))
                           .replace(QStringLiteral("{date} {time}"), now);
            else if (e.aggregate == rpt::Aggregate::RunningCount) text = QString::number(row + 1);
            else text = rpt::formatValue(rows.value(row, column.value(e.column.toLower())), e.mask);
            if (text.isEmpty()) continue;
            setFont(e.font);
            const int h = e.align == rpt::Align::Right ? Qt::AlignRight : e.align == rpt::Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
            p.drawText(r, h | Qt::AlignVCenter | (e.wordWrap ? Qt::TextWordWrap : 0), text);
        }
    };
    int row = 0;
    for (int page = 1; page <= total; ++page) {
        // The painter already stands on the first page; a new page there would leave a blank sheet
        // in front.
        if (page > 1) w.newPage();
        paintBand(header, top, 0, page);
        paintBand(columns, top + (header ? header->height : 0), 0, page);
        double y = first;
        // The row number carries on from page to page, and the last page stops early when the rows
        // run out.
        for (int i = 0; i < perPage && row < rows.rowCount(); ++i, ++row, y += detail->height) paintBand(detail, y, row, page);
        paintBand(footer, bottom, 0, page);
    }
    // Ending the painter completes the PDF, so this must come before the clock is read, as
    // writePdf does on the engine's side.
    p.end();
    *pages = total;
    *printed = row;
    return t.nsecsElapsed() / 1e6;
}

using Bench::median;

}  // namespace

int main(int argc, char **argv) {
    // Has to be set before QApplication is created, which picks the platform then; a platform
    // chosen by the caller is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    auto rows = makeRows();
    rpt::Layout layout = makeLayout();
    std::vector<double> ours, theirs;
    int ourPages = 0, theirPages = 0, printed = 0;
    // One warm-up round of each (fonts, caches), then the measured rounds
    // alternating so both see the same machine state.
    engineRun(layout, rows, dir.filePath(QStringLiteral("warm-engine.pdf")), &ourPages);
    referenceRun(layout, *rows, dir.filePath(QStringLiteral("warm-ref.pdf")), &theirPages, &printed);
    for (int i = 0; i < kRounds; ++i) {
        ours.push_back(engineRun(layout, rows, dir.filePath(QStringLiteral("engine.pdf")), &ourPages));
        theirs.push_back(referenceRun(layout, *rows, dir.filePath(QStringLiteral("ref.pdf")), &theirPages, &printed));
    }
    double o = median(ours), t = median(theirs);
    std::printf("report-pdf: engine %d pages, median %.0f ms; plain QPainter %d pages, median %.0f ms (%d rows, %d rounds)\n",
                ourPages, o, theirPages, t, kRows, kRounds);
    // The counts are those of the last round, as each round overwrites them. A difference fails
    // the run before any ratio is printed.
    if (ourPages != theirPages || printed != kRows) {
        std::fprintf(stderr, "report-pdf: the engine made %d pages, the plain print %d pages with %d of %d rows\n", ourPages,
                     theirPages, printed, kRows);
        return 1;
    }
    // The ratio is only reported: one over the target still ends with 0.
    std::printf("report-pdf: ratio %.2f (target <= 1.2)\n", o / t);
    return 0;
}
