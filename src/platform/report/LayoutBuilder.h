#pragma once
// Building a layout in code, for the built-in layouts of the report windows.
//
//   rpt::LayoutBuilder b("LapJurnalFilter", "Jurnal");   // A4 portrait, 12.7 mm
//   b.heading(rpt::HeadingNames::reportBuilder());       // company lines, title, period
//   auto t = b.table({{"TANGGAL", "tanggal", 22, "dd/mm/yyyy"},
//                     {"NO BUKTI", "no_bukti", 30},
//                     {"DEBET", "debet", 32, rpt::Money, rpt::Align::Right}});
//   b.totals(b.band(rpt::BandKind::Summary, "SummaryBand", 7), t, "JUMLAH", {"debet"});
//   b.signature("SummaryBand");                          // city and date, title, name
//   b.footer();                                          // print time, page number
//   rpt::Layout l = b.layout();
#include <QList>
#include <QString>
#include <QStringList>
#include "platform/report/Layout.h"

namespace rpt {

// The masks the reports use most.
inline const QString Money = QStringLiteral("#,##0.00;(#,##0.00)");
inline const QString Whole = QStringLiteral("#,##0");
inline const QString Date = QStringLiteral("dd/mm/yyyy");

struct Column {
    QString title{};        // the column header ("\n" for two lines)
    QString column{};       // the data column; empty with count for a running count
    double width = 20;      // mm
    QString mask{};
    Align align = Align::Left;
    bool count = false;     // a running count ("NO")
    QString name{};         // the field's element name; the column by default
};

struct TableStyle {
    double headerHeight = 7;
    double rowHeight = 5;
    bool rules = true;      // a rule above and below the column titles
    bool grid = false;      // vertical rules between the columns
    double x = 0;           // left edge of the table in the band
};

// Where a table's columns are, to put totals under them.
struct Table {
    QList<Column> columns;
    QList<double> x;
    TableStyle style;
    QString headerBand, detailBand;
    int indexOf(const QString &column) const;
    double width() const;
};

// Names of the heading and signature labels. The page bases use the "lbl"
// names, the report windows the "pp" names.
struct HeadingNames {
    QString company = QStringLiteral("lblGroupPT");
    QString address = QStringLiteral("lblNamaPT");
    QString city = QStringLiteral("lblAlamat");
    QString title = QStringLiteral("lblJudul");
    QString period = QStringLiteral("lblPeriode");
    QString signCity = QStringLiteral("lblKota_tdtgn");
    QString signTitle = QStringLiteral("lblJabatan_tdtgn");
    QString signName = QStringLiteral("lblNama_tdtgn");
    static HeadingNames quickReport() { return {}; }
    static HeadingNames reportBuilder() {
        return {QStringLiteral("ppGroupPT"), QStringLiteral("ppNamaPT"), QStringLiteral("ppAlamat"),
                QStringLiteral("ppJudul"), QStringLiteral("ppTanggal"), QStringLiteral("ppKota_tdtgn"),
                QStringLiteral("ppJabatan_tdtgn"), QStringLiteral("ppNama_tdtgn")};
    }
};

// Adds elements to one band of a layout.
class BandBuilder {
public:
    BandBuilder(Layout *layout, int band) : layout_(layout), band_(band) {}
    Band &band() const { return layout_->bands[band_]; }
    QString name() const { return band().name; }
    BandBuilder &height(double h) { band().height = h; return *this; }
    BandBuilder &visible(bool v) { band().visible = v; return *this; }

    Element &label(const QString &name, const QString &text, double x, double y, double w, double h,
                   Align align = Align::Left);
    Element &field(const QString &name, const QString &column, double x, double y, double w, double h,
                   const QString &mask = {}, Align align = Align::Left);
    Element &sum(const QString &name, const QString &column, double x, double y, double w, double h,
                 const QString &mask = Money, const QString &scope = {});
    Element &count(const QString &name, double x, double y, double w, double h, const QString &scope = {});
    Element &runningCount(const QString &name, double x, double y, double w, double h, const QString &scope = {});
    // {page} {pages} {date} {time}; the mask formats {date}.
    Element &system(const QString &name, const QString &templ, double x, double y, double w, double h,
                    Align align = Align::Left);
    Element &hline(double x, double y, double w, double pen = 0.25, const QString &name = {});
    Element &vline(double x, double y, double h, double pen = 0.25, const QString &name = {});

private:
    Element &add(Element e);
    Layout *layout_;
    int band_;
};

class LayoutBuilder {
public:
    // A new layout, A4 portrait with margins of 12.7 mm.
    explicit LayoutBuilder(const QString &name, const QString &title = {});
    // Adds to an existing layout (a page base's).
    explicit LayoutBuilder(Layout *target) : l_(*target) {}
    LayoutBuilder(const LayoutBuilder &) = delete;
    LayoutBuilder &operator=(const LayoutBuilder &) = delete;

    LayoutBuilder &a4(bool landscape = false);
    LayoutBuilder &paper(double widthMm, double heightMm);   // a custom sheet
    LayoutBuilder &margins(double all);
    LayoutBuilder &margins(double left, double top, double right, double bottom);
    LayoutBuilder &font(const QString &family, double size);
    double contentWidth() const { return l_.page.contentWidth(); }

    // A band at the end of the layout (or the existing one of that name).
    BandBuilder band(BandKind kind, const QString &name, double height = 0);
    BandBuilder child(const QString &parent, const QString &name, double height = 0);
    Group &group(const QString &name, const QStringList &keys, bool newPage = false,
                 bool resetPageNumber = false, bool reprintHeader = false);
    BandBuilder groupHeader(const QString &group, const QString &name, double height = 0);
    BandBuilder groupFooter(const QString &group, const QString &name, double height = 0);
    // Rows of a second source under each detail row, linked by columns
    // (detail column, sub-detail column).
    BandBuilder subDetail(const QString &name, const QString &source,
                          const QList<QPair<QString, QString>> &link, double height = 0);

    // The usual parts of a report:
    // page header with the three company lines at the left and the title and
    // period centred under them ...
    BandBuilder heading(const HeadingNames &n = {}, const QString &band = QStringLiteral("PageHeaderBand"));
    // ... the signature block at the right of a child band of parent ...
    BandBuilder signature(const QString &parent, const HeadingNames &n = {},
                          const QString &band = QStringLiteral("SignatureBand"));
    // ... and a page footer with the print date and time and the page number.
    BandBuilder footer(const QString &band = QStringLiteral("PageFooterBand"),
                       const QString &pageText = QStringLiteral("Hal. {page}"));

    // Column titles in the header band, fields in the detail band.
    Table table(const QList<Column> &columns, const TableStyle &style = {},
                const QString &headerBand = QStringLiteral("ColumnHeaderBand"),
                const QString &detailBand = QStringLiteral("DetailBand"));
    // A caption and the sums of the given columns under them, with a rule.
    void totals(BandBuilder band, const Table &t, const QString &caption, const QStringList &columns,
                const QString &scope = {}, const QString &prefix = QStringLiteral("tot"));

    Layout &layout() { return l_; }
    Layout take() { return std::move(l_); }

private:
    Layout own_;
    Layout &l_ = own_;
};

}  // namespace rpt
