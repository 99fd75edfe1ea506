/*
 * Builds a Layout from calls in code: bands are created or found by name, elements are appended to
 * them in millimetres, and the ready-made parts (heading, table, totals, signature, footer) are
 * composed from those calls. A BandBuilder keeps the layout pointer and a band index, so it stays
 * usable when the band list grows. Element and Group references point into lists and last only
 * until the next append there. Page size, margins and font are read when a part is built, so set
 * them first. table() returns the column positions by which totals() aligns its sums.
 */
#include "platform/report/LayoutBuilder.h"
#include <algorithm>
#include "platform/report/Document.h"

namespace rpt {

// Matches the data column or the optional element name, ignoring case; the first hit wins and -1
// means neither fits. The result indexes both columns and x, which table() fills in the same
// order.
int Table::indexOf(const QString &column) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].column.compare(column, Qt::CaseInsensitive) == 0 ||
            (!columns[i].name.isEmpty() && columns[i].name.compare(column, Qt::CaseInsensitive) == 0))
            return i;
    return -1;
}

double Table::width() const {
    double w = 0;
    for (const Column &c : columns) w += c.width;
    return w;
}

// Takes a copy and returns the stored element, so that callers can still set its font or
// aggregate; use the reference before adding to the same band again.
Element &BandBuilder::add(Element e) {
    band().elements << e;
    return band().elements.last();
}

Element &BandBuilder::label(const QString &name, const QString &text, double x, double y, double w, double h,
                            Align align) {
    Element e;
    e.name = name;
    e.kind = ElementKind::Label;
    e.text = text;
    e.x = x, e.y = y, e.w = w, e.h = h;
    e.align = align;
    return add(e);
}

Element &BandBuilder::field(const QString &name, const QString &column, double x, double y, double w, double h,
                            const QString &mask, Align align) {
    Element e;
    // An unnamed field takes its column's name, which is then also the name a lookup finds it by.
    e.name = name.isEmpty() ? column : name;
    e.kind = ElementKind::Field;
    e.column = column;
    e.mask = mask;
    e.x = x, e.y = y, e.w = w, e.h = h;
    e.align = align;
    return add(e);
}

Element &BandBuilder::sum(const QString &name, const QString &column, double x, double y, double w, double h,
                          const QString &mask, const QString &scope) {
    // The element is already in the band here; the aggregate and scope are set through the
    // reference field() returned.
    Element &e = field(name, column, x, y, w, h, mask, Align::Right);
    e.aggregate = Aggregate::Sum;
    e.scope = scope;
    return e;
}

Element &BandBuilder::count(const QString &name, double x, double y, double w, double h, const QString &scope) {
    // Rows are counted, not values, so the column stays empty. That leaves field() nothing to fall
    // back on for a name, so the caller has to give one.
    Element &e = field(name, QString(), x, y, w, h, QStringLiteral("#,##0"), Align::Right);
    e.aggregate = Aggregate::Count;
    e.scope = scope;
    return e;
}

Element &BandBuilder::runningCount(const QString &name, double x, double y, double w, double h,
                                   const QString &scope) {
    Element &e = field(name, QString(), x, y, w, h, QStringLiteral("0"), Align::Right);
    e.aggregate = Aggregate::RunningCount;
    e.scope = scope;
    return e;
}

Element &BandBuilder::system(const QString &name, const QString &templ, double x, double y, double w, double h,
                             Align align) {
    Element e;
    e.name = name;
    e.kind = ElementKind::System;
    e.text = templ;
    e.x = x, e.y = y, e.w = w, e.h = h;
    e.align = align;
    return add(e);
}

Element &BandBuilder::hline(double x, double y, double w, double pen, const QString &name) {
    Element e;
    e.name = name;
    e.kind = ElementKind::Line;
    e.x = x, e.y = y, e.w = w, e.h = 0;
    e.penWidth = pen;
    return add(e);
}

Element &BandBuilder::vline(double x, double y, double h, double pen, const QString &name) {
    Element e;
    e.name = name;
    e.kind = ElementKind::Line;
    e.x = x, e.y = y, e.w = 0, e.h = h;
    e.penWidth = pen;
    return add(e);
}

// l_ refers to own_ here and to the caller's layout in the other constructor; the methods write
// through l_ and need not know which. Copying is disabled because a copied reference would still
// point at the first builder's layout.
LayoutBuilder::LayoutBuilder(const QString &name, const QString &title) : l_(own_) {
    l_.name = name;
    l_.title = title;
}

LayoutBuilder &LayoutBuilder::a4(bool landscape) {
    l_.page.paper = QStringLiteral("A4");
    l_.page.landscape = landscape;
    return *this;
}

LayoutBuilder &LayoutBuilder::paper(double w, double h) {
    l_.page.paper = QStringLiteral("Custom");
    // Custom sizes are stored in the portrait sense with the turn kept in the flag: paper(210, 99)
    // becomes width 99, height 210, landscape.
    l_.page.landscape = w > h;
    l_.page.width = std::min(w, h);
    l_.page.height = std::max(w, h);
    return *this;
}

LayoutBuilder &LayoutBuilder::margins(double all) {
    l_.page.setMargins(all);
    return *this;
}

LayoutBuilder &LayoutBuilder::margins(double left, double top, double right, double bottom) {
    l_.page.marginLeft = left;
    l_.page.marginTop = top;
    l_.page.marginRight = right;
    l_.page.marginBottom = bottom;
    return *this;
}

LayoutBuilder &LayoutBuilder::font(const QString &family, double size) {
    l_.font.family = family;
    l_.font.size = size;
    return *this;
}

BandBuilder LayoutBuilder::band(BandKind kind, const QString &name, double height) {
    for (int i = 0; i < l_.bands.size(); ++i)
        if (l_.bands[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            // An existing band can grow here but not shrink, so the default height 0 leaves it as
            // it is. Its kind is kept too, whatever kind was asked for.
            if (height > l_.bands[i].height) l_.bands[i].height = height;
            return BandBuilder(&l_, i);
        }
    Band b;
    b.name = name;
    b.kind = kind;
    b.height = height;
    l_.bands << b;
    return BandBuilder(&l_, int(l_.bands.size()) - 1);
}

BandBuilder LayoutBuilder::child(const QString &parent, const QString &name, double height) {
    BandBuilder b = band(BandKind::Child, name, height);
    // Set after band() and therefore also on a band that existed before, which moves it to the new
    // parent.
    b.band().parent = parent;
    return b;
}

Group &LayoutBuilder::group(const QString &name, const QStringList &keys, bool newPage, bool resetPageNumber,
                            bool reprintHeader) {
    // An existing group is returned unchanged: keys and flags passed for a known name are ignored.
    if (Group *g = l_.group(name)) return *g;
    Group g;
    g.name = name;
    g.keys = keys;
    g.newPage = newPage;
    g.resetPageNumber = resetPageNumber;
    g.reprintHeader = reprintHeader;
    l_.groups << g;
    return l_.groups.last();
}

// Ties the band to the group by name only; the group with its keys is added separately through
// group().
BandBuilder LayoutBuilder::groupHeader(const QString &group, const QString &name, double height) {
    BandBuilder b = band(BandKind::GroupHeader, name, height);
    b.band().group = group;
    return b;
}

BandBuilder LayoutBuilder::groupFooter(const QString &group, const QString &name, double height) {
    BandBuilder b = band(BandKind::GroupFooter, name, height);
    b.band().group = group;
    return b;
}

BandBuilder LayoutBuilder::subDetail(const QString &name, const QString &source,
                                     const QList<QPair<QString, QString>> &link, double height) {
    BandBuilder b = band(BandKind::SubDetail, name, height);
    b.band().source = source;
    b.band().link = link;
    return b;
}

BandBuilder LayoutBuilder::heading(const HeadingNames &n, const QString &bandName) {
    const double w = contentWidth();
    BandBuilder b = band(BandKind::PageHeader, bandName, 30);
    b.label(n.company, QString(), 0, 0, w * 0.7, 5.5).font = FontSpec{{}, 11, true};
    b.label(n.address, QString(), 0, 5.5, w * 0.7, 4.5);
    b.label(n.city, QString(), 0, 10, w * 0.7, 4.5);
    b.label(n.title, QString(), 0, 17, w, 6.5, Align::Center).font = FontSpec{{}, 12, true};
    b.label(n.period, QString(), 0, 23.5, w, 5, Align::Center);
    return b;
}

BandBuilder LayoutBuilder::signature(const QString &parent, const HeadingNames &n, const QString &bandName) {
    const double w = contentWidth();
    // The block is 75 mm wide but at most half the content: 184.6 mm puts it at x = 109.6, while
    // 100 mm of content gives a 50 mm block at x = 50.
    const double bw = std::min(75.0, w / 2);
    const double x = w - bw;
    BandBuilder b = child(parent, bandName, 36);
    b.label(n.signCity, QString(), x, 6, bw, 5, Align::Center);
    b.label(n.signTitle, QString(), x, 11, bw, 5, Align::Center);
    // The title ends at 16 mm and the name starts at 29, which leaves 13 mm for the signature
    // itself. Size 0 keeps the layout's size; the name is bold and underlined.
    b.label(n.signName, QString(), x, 29, bw, 5, Align::Center).font = FontSpec{{}, 0, true, false, true};
    return b;
}

BandBuilder LayoutBuilder::footer(const QString &bandName, const QString &pageText) {
    const double w = contentWidth();
    BandBuilder b = band(BandKind::PageFooter, bandName, 8);
    b.hline(0, 1, w, 0.2);
    b.system(QStringLiteral("lblTglCetak"), QStringLiteral("Dicetak: {date} {time}"), 0, 2, w / 2, 5)
        .font = FontSpec{{}, 7.5};
    b.system(QStringLiteral("lblHalaman"), pageText, w / 2, 2, w / 2, 5, Align::Right).font = FontSpec{{}, 7.5};
    return b;
}

namespace {
// A column narrower than its title printed the title over its neighbours'
// ("TGL BUKATGL J. TEMPO"): it takes the width its title needs from the
// widest column (the names), which keeps its own title's room, so the
// table keeps its width and place. Without such a column it stays as drawn.
QList<Column> ruangJudul(QList<Column> cols, FontSpec font, double pad) {
    // table() prints the titles in bold, so they are measured in bold.
    font.bold = true;
    QList<double> need;
    for (const Column &c : cols) {
        double w = 0;
        for (const QString &line : c.title.split(QLatin1Char('\n'))) w = std::max(w, textWidth(font, line.trimmed()));
        // The widest line of the title counts, plus the padding table() leaves on both sides and
        // 0.4 mm to spare.
        need << w + 2 * pad + 0.4;
    }
    for (int i = 0; i < cols.size(); ++i) {
        const double kurang = need[i] - cols[i].width;
        if (kurang <= 0) continue;
        int donor = -1;
        // A donor must still fit its own title after giving, so a column widened earlier is not
        // squeezed again. With widths 15 and 60 and needs 18 and 20, the first lacks 3 and the
        // result is 18 and 57. On equal widths the leftmost donor is taken.
        for (int j = 0; j < cols.size(); ++j)
            if (j != i && cols[j].width - kurang >= need[j] && (donor < 0 || cols[j].width > cols[donor].width)) donor = j;
        if (donor < 0) continue;
        cols[i].width += kurang;
        cols[donor].width -= kurang;
    }
    return cols;
}
}  // namespace

Table LayoutBuilder::table(const QList<Column> &asked, const TableStyle &style, const QString &headerBand,
                           const QString &detailBand) {
    const double pad = 0.8;
    // Without a header band there are no titles to make room for, and the widths stay as asked.
    const QList<Column> columns = headerBand.isEmpty() ? asked : ruangJudul(asked, l_.font, pad);
    Table t;
    t.columns = columns;
    t.style = style;
    t.headerBand = headerBand;
    t.detailBand = detailBand;
    double x = style.x;
    for (const Column &c : columns) {
        t.x << x;
        x += c.width;
    }
    const double total = x - style.x;
    if (!headerBand.isEmpty()) {
        BandBuilder h = band(BandKind::ColumnHeader, headerBand, style.headerHeight);
        int lines = 1;
        for (const Column &c : columns) lines = std::max(lines, int(c.title.count(QLatin1Char('\n'))) + 1);
        double hh = std::max(style.headerHeight, 4.0 * lines + 3);
        h.height(hh);
        if (style.rules) {
            h.hline(style.x, 0.3, total, 0.3);
            h.hline(style.x, hh - 0.3, total, 0.3);
        }
        for (int i = 0; i < columns.size(); ++i) {
            const Column &c = columns[i];
            // The prefix keeps the title's name apart from the detail field's. A column with
            // neither name nor column uses its index.
            Element &e = h.label(QStringLiteral("hdr_") + (c.name.isEmpty() ? (c.column.isEmpty() ? QString::number(i) : c.column) : c.name),
                                 c.title, t.x[i] + pad, 0.6, c.width - 2 * pad, hh - 1.2, Align::Center);
            e.font.bold = true;
            e.wordWrap = lines > 1;
            // Column 0 is skipped, so grid rules stand between columns and not at the table's left
            // edge.
            if (style.grid && i > 0) h.vline(t.x[i], 0.3, hh - 0.6, 0.2);
        }
    }
    if (!detailBand.isEmpty()) {
        BandBuilder d = band(BandKind::Detail, detailBand, style.rowHeight);
        for (int i = 0; i < columns.size(); ++i) {
            const Column &c = columns[i];
            QString name = c.name.isEmpty() ? (c.column.isEmpty() ? QStringLiteral("No") : c.column) : c.name;
            if (c.count) {
                Element &e = d.runningCount(name, t.x[i] + pad, 0, c.width - 2 * pad, style.rowHeight);
                // Left is the default of Column::align, so it is read as not chosen and the number
                // is centred; Center and Right are kept.
                e.align = c.align == Align::Left ? Align::Center : c.align;
            } else {
                d.field(name, c.column, t.x[i] + pad, 0, c.width - 2 * pad, style.rowHeight, c.mask, c.align);
            }
            if (style.grid && i > 0) d.vline(t.x[i], 0, style.rowHeight, 0.2);
        }
    }
    return t;
}

void LayoutBuilder::totals(BandBuilder b, const Table &t, const QString &caption, const QStringList &columns,
                           const QString &scope, const QString &prefix) {
    const double pad = 0.8;
    // Room for the row, which starts 1 mm down under the rule, and 0.5 mm below it: 6.5 mm for the
    // default row height of 5. A band that is already higher keeps its height.
    double h = std::max(b.band().height, t.style.rowHeight + 1.5);
    b.height(h);
    // Finds the left edge of the leftmost summed column, where the caption must end. With widths
    // 22, 30 and 32 at x = 0 and a sum on the third, first is 52 and the caption is 50.4 mm wide
    // after padding.
    double first = t.width();
    for (const QString &c : columns) {
        int i = t.indexOf(c);
        if (i >= 0) first = std::min(first, t.x[i]);
    }
    b.hline(t.style.x, 0.4, t.width(), 0.3);
    Element &cap = b.label(prefix + QStringLiteral("Caption"), caption, t.style.x + pad, 1, first - t.style.x - 2 * pad,
                           t.style.rowHeight, Align::Right);
    // Must come before the sums are added, since those appends can invalidate cap.
    cap.font.bold = true;
    for (const QString &c : columns) {
        int i = t.indexOf(c);
        // A column the table doesn't have is skipped silently and gets no sum.
        if (i < 0) continue;
        const Column &col = t.columns[i];
        // The name is the prefix plus the field's name, such as "totdebet". Several totals rows in
        // one layout need different prefixes if their sums are to be found by name.
        Element &e = b.sum(prefix + (col.name.isEmpty() ? col.column : col.name), col.column, t.x[i] + pad, 1,
                           col.width - 2 * pad, t.style.rowHeight, col.mask.isEmpty() ? Money : col.mask, scope);
        e.font.bold = true;
        e.align = Align::Right;
    }
}

}  // namespace rpt
