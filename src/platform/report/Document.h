#pragma once
// A laid-out report: its pages as positioned text and line items (mm from
// the sheet's top left). The same pages paint the preview, the printer and
// the PDF file, and tests read their text.
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include "platform/report/Layout.h"

class QPainter;
class QPrinter;

namespace rpt {

struct Item {
    enum Kind { Text, Line };
    Kind kind = Text;
    QRectF rect;          // mm; for a line, its two ends are the rect's corners
    QString text;
    FontSpec font;        // fully resolved (family and size set)
    Align align = Align::Left;
    bool wrap = false;
    double pen = 0.25;    // line width, mm
    QString element;      // the element's name
    QString band;         // the band's name
};

struct Page {
    QSizeF size;          // mm
    int number = 1;       // the number printed on it ({page})
    QList<Item> items;
};

class Document {
public:
    QString name;          // the layout's name
    QString title;         // the preview's caption
    QList<Page> pages;
    QStringList warnings;  // columns the layout names but the data lacks ...
    bool truncated = false;  // laid out only up to a page limit

    int pageCount() const { return int(pages.size()); }
    // The page's text in reading order: items by line (top to bottom), each
    // line's items left to right joined by two blanks.
    QStringList lines(int page) const;
    // Every text item of the page, in reading order.
    QStringList texts(int page) const;
    // All lines of all pages.
    QString text() const;
    // The first text item with this text (or element name), or null.
    const Item *findText(int page, const QString &text) const;
    const Item *findElement(int page, const QString &element) const;
    QList<const Item *> itemsOf(int page, const QString &element) const;

    // Paints one page on a device of the given resolution (dots per inch),
    // with the sheet's top left at the painter's origin.
    void paint(QPainter *painter, int page, double dpi) const;
    QImage image(int page, double dpi) const;
    // Whole document; false with *error set when the file cannot be written.
    bool writePdf(const QString &path, QString *error = nullptr) const;
    // Prints on a printer already set up (the page range it names is kept).
    bool print(QPrinter *printer, QString *error = nullptr) const;
};

// Font metrics in mm for layout, the same on every device.
double textWidth(const FontSpec &f, const QString &text);
double lineHeight(const FontSpec &f);
double wrappedHeight(const FontSpec &f, const QString &text, double width);

}  // namespace rpt
