#pragma once
// A report layout: the page, the groups and the bands with their elements.
// It holds no SQL and no script: fields name columns of the data the window
// supplies, labels carry a name by which the window sets their text.
// Units are millimetres; element positions are relative to their band.
//
// Kept as a text file (JSON) with a format version; unknown properties and
// element types in a file are ignored.
#include <QList>
#include <QPair>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace rpt {

class LayoutError : public std::runtime_error {
public:
    explicit LayoutError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }
private:
    QString message_;
};

enum class Align { Left, Center, Right };

struct FontSpec {
    QString family;        // empty: the layout's font
    double size = 0;       // points; 0: the layout's size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec &) const = default;
};

enum class ElementKind {
    Label,    // fixed text, set by the window through its name
    Field,    // a column of the band's row, or an aggregate
    System,   // text with {page} {pages} {date} {time}
    Line,     // horizontal (h = 0) or vertical (w = 0) rule
};

enum class Aggregate {
    None,
    Sum,           // sum of the column over the scope
    Count,         // rows in the scope
    RunningCount,  // the row's number within the scope (the "NO" columns)
};

struct Element {
    QString name;
    ElementKind kind = ElementKind::Label;
    double x = 0, y = 0, w = 0, h = 0;
    QString text;             // Label: the text; System: the template
    QString column;           // Field: the column
    QString mask;             // display mask (numbers, dates; System: the date mask)
    Aggregate aggregate = Aggregate::None;
    // Aggregates: the scope that restarts them: empty for the whole report,
    // "page" for each page, or a group's name.
    QString scope;
    // Aggregates: the band whose rows are counted or summed; empty for the
    // detail band.
    QString over;
    Align align = Align::Left;
    bool wordWrap = false;
    bool stretch = false;     // a wrapped text may make its band taller
    bool visible = true;
    FontSpec font;
    double penWidth = 0.25;   // Line, mm
};

enum class BandKind {
    Title,         // once, on the first page, under the page header
    PageHeader,    // top of every page
    ColumnHeader,  // every page, under the page header (and title)
    GroupHeader,   // when the group's key changes
    Detail,        // once per row of the data
    SubDetail,     // the rows of a second source that belong to the detail row
    GroupFooter,   // after the group's last row
    Summary,       // once after the last row
    Child,         // prints right after its parent band
    PageFooter,    // bottom of every page
};

struct Band {
    QString name;
    BandKind kind = BandKind::Detail;
    double height = 0;
    bool visible = true;
    QString group;    // GroupHeader / GroupFooter: the group's name
    QString parent;   // Child: the band it follows
    QString source;   // SubDetail: the named data source
    // SubDetail: rows of the source whose columns equal the detail row's
    // (detail-row column, sub-detail column).
    QList<QPair<QString, QString>> link;
    QList<Element> elements;

    Element *element(const QString &name);
};

struct Group {
    QString name;
    QStringList keys;            // the group changes when any of these changes
    bool newPage = false;        // each group starts on a new page
    bool resetPageNumber = false;// page numbers start at 1 for each group
    bool reprintHeader = false;  // the header repeats at the top of each page of the group
};

struct PageSetup {
    QString paper = QStringLiteral("A4");  // "A4", "A5", "Letter", "Folio" or "Custom"
    bool landscape = false;
    double width = 210, height = 297;      // Custom paper only (portrait sense)
    double marginLeft = 12.7, marginTop = 12.7, marginRight = 12.7, marginBottom = 12.7;

    QSizeF size() const;                   // the sheet as it prints, mm
    double contentWidth() const { return size().width() - marginLeft - marginRight; }
    void setMargins(double all) { marginLeft = marginTop = marginRight = marginBottom = all; }
};

struct Layout {
    static constexpr int FormatVersion = 1;

    QString name;              // the layout's file stem ("LapNeraca")
    QString title;             // caption of the preview
    PageSetup page;
    FontSpec font{QStringLiteral("DejaVu Sans"), 9};
    QList<Group> groups;       // outermost first
    QList<Band> bands;

    // Where this layout was read from (not saved); empty for a built-in one.
    QString sourcePath;

    // Lookups by name, without regard to case; null when there is none.
    Band *band(const QString &name);
    const Band *band(const QString &name) const;
    Element *element(const QString &name);
    const Element *element(const QString &name) const;
    Group *group(const QString &name);
    const Group *group(const QString &name) const;
    QList<const Band *> bandsOf(BandKind kind) const;

    QByteArray toJson() const;
    // Throws LayoutError with a message for the user; origin names the file.
    static Layout fromJson(const QByteArray &json, const QString &origin = {});
    static Layout load(const QString &path);
    // Writes the file whole (or not at all). Throws LayoutError.
    void save(const QString &path) const;
};

QString bandKindName(BandKind k);
QString elementKindName(ElementKind k);
QString aggregateName(Aggregate a);
QString alignName(Align a);

}  // namespace rpt
