/*
 * Paints finished report pages and reads their text back. paint() scales millimetre items to a
 * device's dots, and the image, PDF and printer methods each prepare a device and hand it their
 * pages. The width and height functions measure at one fixed resolution with unhinted fonts, so
 * the results do not depend on the output device. Fonts and metrics are kept in static caches
 * under the same key. Page indexes count from 0, and one out of range gives an empty result or
 * paints nothing.
 */
#include "platform/report/Document.h"
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

namespace rpt {

namespace {

// A high resolution keeps rounding in the metrics small: one dot is 25.4 / 720, about 0.035 mm,
// and a point is exactly 10 dots.
constexpr double kMeasureDpi = 720.0;

// Each attribute that makeFont() uses must be in this key, or two different fonts would share a
// cache entry. Bold 9 point DejaVu Sans gives "DejaVu Sans|9|b--".
QString fontKey(const FontSpec &f) {
    return f.family + QLatin1Char('|') + QString::number(f.size) + QLatin1Char('|') +
           QLatin1Char(f.bold ? 'b' : '-') + QLatin1Char(f.italic ? 'i' : '-') + QLatin1Char(f.underline ? 'u' : '-');
}

QFont makeFont(const FontSpec &f) {
    QFont font(f.family.isEmpty() ? QStringLiteral("DejaVu Sans") : f.family);
    font.setPointSizeF(f.size > 0 ? f.size : 9);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    // Hinting fits glyphs to the pixel grid and so changes widths with the resolution; without it,
    // text measured at 720 dpi keeps its proportions on a coarser screen.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

// The reference points into the hash and a later insertion may move the entry, so use it at once,
// as paint() does.
const QFont &cachedFont(const FontSpec &f) {
    static QHash<QString, QFont> cache;
    QString k = fontKey(f);
    auto it = cache.find(k);
    if (it == cache.end()) it = cache.insert(k, makeFont(f));
    return *it;
}

// Metrics are held by pointer, so a returned reference stays good when the hash grows. The
// one-pixel image is never drawn on; it only gives QFontMetricsF its resolution, 720 / 0.0254 or
// 28346 dots per metre.
const QFontMetricsF &metrics(const FontSpec &f) {
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.setDotsPerMeterX(int(kMeasureDpi / 0.0254 + 0.5));
        img.setDotsPerMeterY(int(kMeasureDpi / 0.0254 + 0.5));
        return img;
    }();
    static QHash<QString, QFontMetricsF *> cache;
    QString k = fontKey(f);
    auto it = cache.find(k);
    if (it == cache.end()) it = cache.insert(k, new QFontMetricsF(makeFont(f), &device));
    return **it;
}

constexpr double pxToMm(double px) { return px * 25.4 / kMeasureDpi; }
constexpr double mmToPx(double mm) { return mm * kMeasureDpi / 25.4; }

// Wrapped text starts at the top of its box, as wrappedHeight() measures it; other text is centred
// vertically. Text too large for its box runs over the edge instead of being cut.
int flagsOf(const Item &it) {
    int f = Qt::TextDontClip;
    f |= it.align == Align::Right ? Qt::AlignRight : it.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
    f |= it.wrap ? (Qt::TextWordWrap | Qt::AlignTop) : Qt::AlignVCenter;
    return f;
}

struct Line {
    double center;
    QList<const Item *> items;
};

// Items are sorted by vertical centre, then cut into lines, then sorted by left edge within each
// line. The result points into the page's items, so it holds only while that list is unchanged.
QList<Line> readingOrder(const Page &p) {
    QList<const Item *> texts;
    for (const Item &it : p.items)
        if (it.kind == Item::Text && !it.text.isEmpty()) texts << &it;
    std::stable_sort(texts.begin(), texts.end(), [](const Item *a, const Item *b) {
        return a->rect.center().y() < b->rect.center().y();
    });
    QList<Line> lines;
    for (const Item *it : texts) {
        double c = it->rect.center().y();
        // The distance is taken from the line's first item, so a line cannot drift downwards. With
        // centres 10.0, 10.9 and 11.3 mm, the second joins the first (0.9) and the third starts a
        // new line (1.3).
        if (lines.isEmpty() || c - lines.last().center > 1.2) lines << Line{c, {}};
        lines.last().items << it;
    }
    for (Line &l : lines)
        std::stable_sort(l.items.begin(), l.items.end(),
                         [](const Item *a, const Item *b) { return a->rect.left() < b->rect.left(); });
    return lines;
}

// QPageSize is given the upright sheet and the orientation turns it: 297 x 210 becomes 210 x 297
// plus Landscape. ExactMatch stops Qt from swapping in a standard size that is merely close.
// Margins are zero because items are placed from the sheet's corner.
QPageLayout pageLayoutFor(const QSizeF &mm) {
    bool landscape = mm.width() > mm.height();
    QSizeF portrait = landscape ? mm.transposed() : mm;
    QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

}  // namespace

double textWidth(const FontSpec &f, const QString &text) { return pxToMm(metrics(f).horizontalAdvance(text)); }
double lineHeight(const FontSpec &f) { return pxToMm(metrics(f).height()); }
double wrappedHeight(const FontSpec &f, const QString &text, double width) {
    // The height of 1e7 dots is in effect unlimited, so only the width decides where lines break.
    QRectF r = metrics(f).boundingRect(QRectF(0, 0, mmToPx(width), 1e7), Qt::TextWordWrap | Qt::AlignTop, text);
    return pxToMm(r.height());
}

QStringList Document::lines(int page) const {
    QStringList out;
    if (page < 0 || page >= pages.size()) return out;
    for (const Line &l : readingOrder(pages[page])) {
        QStringList parts;
        for (const Item *it : l.items) parts << it->text;
        out << parts.join(QStringLiteral("  "));
    }
    return out;
}

QStringList Document::texts(int page) const {
    QStringList out;
    if (page < 0 || page >= pages.size()) return out;
    for (const Line &l : readingOrder(pages[page]))
        for (const Item *it : l.items) out << it->text;
    return out;
}

QString Document::text() const {
    QStringList all;
    for (int i = 0; i < pages.size(); ++i) all << lines(i);
    return all.join(QLatin1Char('\n'));
}

// Compares the whole text, case included, and searches in stored order, not reading order. The
// pointer is good until the page's items change.
const Item *Document::findText(int page, const QString &text) const {
    if (page < 0 || page >= pages.size()) return nullptr;
    for (const Item &it : pages[page].items)
        if (it.kind == Item::Text && it.text == text) return &it;
    return nullptr;
}

const Item *Document::findElement(int page, const QString &element) const {
    if (page < 0 || page >= pages.size()) return nullptr;
    for (const Item &it : pages[page].items)
        if (it.element.compare(element, Qt::CaseInsensitive) == 0) return &it;
    return nullptr;
}

QList<const Item *> Document::itemsOf(int page, const QString &element) const {
    QList<const Item *> out;
    if (page < 0 || page >= pages.size()) return out;
    for (const Item &it : pages[page].items)
        if (it.element.compare(element, Qt::CaseInsensitive) == 0) out << &it;
    return out;
}

void Document::paint(QPainter *p, int page, double dpi) const {
    if (page < 0 || page >= pages.size()) return;
    const double k = dpi / 25.4;
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setRenderHint(QPainter::TextAntialiasing, true);
    QPen pen(Qt::black);
    pen.setCapStyle(Qt::FlatCap);
    p->setPen(pen);
    // No key is empty, so the first text item always sets its font; after that, setFont runs only
    // when the font changes.
    QString lastFont;
    for (const Item &it : pages[page].items) {
        if (it.kind == Item::Line) {
            QPen lp(Qt::black);
            // A line is at least one dot wide: 0.25 mm at 96 dpi would be 0.94 dots and is raised
            // to 1.
            lp.setWidthF(std::max(it.pen * k, 1.0));
            lp.setCapStyle(Qt::SquareCap);
            p->setPen(lp);
            p->drawLine(QPointF(it.rect.left() * k, it.rect.top() * k), QPointF(it.rect.right() * k, it.rect.bottom() * k));
            p->setPen(pen);
            continue;
        }
        if (it.text.isEmpty()) continue;
        QString key = fontKey(it.font);
        if (key != lastFont) {
            p->setFont(cachedFont(it.font));
            lastFont = key;
        }
        QRectF r(it.rect.left() * k, it.rect.top() * k, it.rect.width() * k, it.rect.height() * k);
        p->drawText(r, flagsOf(it), it.text);
    }
    p->restore();
}

QImage Document::image(int page, double dpi) const {
    if (page < 0 || page >= pages.size()) return {};
    QSizeF mm = pages[page].size;
    // Rounds to the nearest pixel: A4 at 96 dpi gives 794 x 1123.
    QImage img(int(mm.width() / 25.4 * dpi + 0.5), int(mm.height() / 25.4 * dpi + 0.5), QImage::Format_RGB32);
    // Point sizes are turned into pixels by the image's own resolution, so it must match the dpi
    // given to paint() or text and boxes would scale differently.
    img.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    img.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    img.fill(Qt::white);
    QPainter p(&img);
    paint(&p, page, dpi);
    return img;
}

bool Document::writePdf(const QString &path, QString *error) const {
    QPdfWriter w(path);
    const int dpi = 720;
    w.setResolution(dpi);
    w.setTitle(title.isEmpty() ? name : title);
    w.setCreator(QStringLiteral("Koperasi"));
    QSizeF size = pages.isEmpty() ? QSizeF(210, 297) : pages.first().size;
    // The first sheet's size must be set before the painter begins, since that opens the first
    // page. A document without pages gets A4.
    w.setPageLayout(pageLayoutFor(size));
    QPainter p;
    if (!p.begin(&w)) {
        if (error) *error = QStringLiteral("Berkas PDF tidak dapat ditulis: %1").arg(path);
        return false;
    }
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            // A new size takes effect with the next page, so it is set before newPage().
            if (pages[i].size != pages[i - 1].size) w.setPageLayout(pageLayoutFor(pages[i].size));
            w.newPage();
        }
        paint(&p, i, dpi);
    }
    bool ok = p.end();
    if (!ok && error) *error = QStringLiteral("Berkas PDF tidak dapat ditulis: %1").arg(path);
    return ok;
}

bool Document::print(QPrinter *printer, QString *error) const {
    printer->setFullPage(true);
    QSizeF size = pages.isEmpty() ? QSizeF(210, 297) : pages.first().size;
    printer->setPageLayout(pageLayoutFor(size));
    // The printer counts pages from 1 and uses 0 for "not set". Range 2 to 5 on a document of 3
    // pages gives from = 1 and to = 2; a range starting past the end paints no page.
    int from = printer->fromPage() > 0 ? printer->fromPage() - 1 : 0;
    int to = printer->toPage() > 0 ? std::min(printer->toPage(), pageCount()) - 1 : pageCount() - 1;
    QPainter p;
    if (!p.begin(printer)) {
        if (error) *error = QStringLiteral("Printer tidak dapat dipakai.");
        return false;
    }
    const double dpi = printer->resolution();
    for (int i = from; i <= to; ++i) {
        if (i > from) printer->newPage();
        paint(&p, i, dpi);
    }
    return p.end();
}

}  // namespace rpt
