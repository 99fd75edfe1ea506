// report-pdf: a 10,000-row report (about 200 pages) laid out and written as
// PDF by the report engine, against Qt's QTextDocument printing the same
// rows as a plain table to PDF. Several rounds each, side by side; the
// medians are compared.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include "platform/Currency.h"
#include "platform/report/Format.h"
#include "platform/report/LayoutBuilder.h"
#include "platform/report/Report.h"

namespace {

const int kRows = qEnvironmentVariableIsSet("BENCH_ROWS") ? qEnvironmentVariableIntValue("BENCH_ROWS") : 10000;
constexpr int kRounds = 3;

std::shared_ptr<rpt::MemoryRowSource> makeRows() {
    auto src = std::make_shared<rpt::MemoryRowSource>(
        QStringList{"tanggal", "no_bukti", "keterangan", "debet", "kredit", "saldo"});
    Currency saldo = Currency::fromUnits(1000000);
    for (int i = 0; i < kRows; ++i) {
        Currency amount = Currency::fromRaw(Currency::Scale * (1000 + (i * 7919) % 250000) + (i % 100) * 100);
        bool debit = i % 3 == 0;
        saldo += debit ? amount : -amount;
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

double engineRun(const rpt::Layout &layout, const rpt::RowSourcePtr &rows, const QString &path, int *pages) {
    QElapsedTimer t;
    t.start();
    rpt::Report r(layout);
    r.setData(rows);
    r.setLabel(QStringLiteral("lblGroupPT"), QStringLiteral("KOPERASI SIMPAN PINJAM"));
    r.setLabel(QStringLiteral("lblJudul"), QStringLiteral("JURNAL"));
    rpt::Document d = r.render();
    d.writePdf(path);
    *pages = d.pageCount();
    return t.nsecsElapsed() / 1e6;
}

// Pages of a PDF file: its page objects.
int pdfPages(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    QByteArray all = f.readAll();
    return int(all.count("/Type /Page\n") + all.count("/Type /Page\r") + all.count("/Type /Page ") +
               all.count("/Type /Page/") + all.count("/Type /Page>"));
}

double referenceRun(const rpt::RowSource &rows, const QString &path, int *pages) {
    QElapsedTimer t;
    t.start();
    const QString money = rpt::Money;
    QString html;
    html.reserve(kRows * 260);
    html += QStringLiteral("<h3>KOPERASI SIMPAN PINJAM</h3><h2 align=center>JURNAL</h2>"
                           "<table width=100% cellspacing=0 cellpadding=0><thead><tr><th>NO</th><th>TANGGAL</th>"
                           "<th>NO BUKTI</th><th>KETERANGAN</th><th>DEBET</th><th>KREDIT</th><th>SALDO</th></tr></thead>");
    for (int r = 0; r < rows.rowCount(); ++r) {
        html += QStringLiteral("<tr><td align=right>%1</td><td>%2</td><td>%3</td><td nowrap>%4</td><td align=right>%5</td>"
                               "<td align=right>%6</td><td align=right>%7</td></tr>")
                    .arg(r + 1)
                    .arg(rpt::formatValue(rows.value(r, 0), rpt::Date), rows.value(r, 1).toString(),
                         rows.value(r, 2).toString(), rpt::formatValue(rows.value(r, 3), money),
                         rpt::formatValue(rows.value(r, 4), money), rpt::formatValue(rows.value(r, 5), money));
    }
    html += QStringLiteral("</table>");
    QTextDocument doc;
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(9);
    doc.setDefaultFont(f);
    doc.setHtml(html);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12.7, 12.7, 12.7, 12.7),
                                      QPageLayout::Millimeter));
    doc.print(&printer);
    double ms = t.nsecsElapsed() / 1e6;
    *pages = pdfPages(path);
    return ms;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    auto rows = makeRows();
    rpt::Layout layout = makeLayout();
    std::vector<double> ours, theirs;
    int ourPages = 0, theirPages = 0;
    // One warm-up round of each (fonts, caches), then the measured rounds
    // alternating so both see the same machine state.
    engineRun(layout, rows, dir.filePath(QStringLiteral("warm-engine.pdf")), &ourPages);
    referenceRun(*rows, dir.filePath(QStringLiteral("warm-ref.pdf")), &theirPages);
    for (int i = 0; i < kRounds; ++i) {
        ours.push_back(engineRun(layout, rows, dir.filePath(QStringLiteral("engine.pdf")), &ourPages));
        theirs.push_back(referenceRun(*rows, dir.filePath(QStringLiteral("ref.pdf")), &theirPages));
    }
    double o = median(ours), t = median(theirs);
    std::printf("report-pdf: engine %d pages, median %.0f ms; QTextDocument %d pages, median %.0f ms (%d rows, %d rounds)\n",
                ourPages, o, theirPages, t, kRows, kRounds);
    std::printf("report-pdf: ratio %.2f (target <= 3)\n", o / t);
    return 0;
}
