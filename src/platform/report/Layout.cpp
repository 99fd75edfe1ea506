/*
 * Converts report layouts between JSON and their in-memory form, and finds bands, groups and
 * elements by name. fromJson() reads the page, the font and the groups before the bands, because
 * group bands are checked against the groups already read. toJson() writes the same keys and
 * leaves out many values that fromJson() fills in by default. One set of name tables serves both
 * directions, which keeps the spellings in step. load() and save() add the file access, and
 * unusable input or a failed file operation is thrown as a LayoutError.
 */
#include "platform/report/Layout.h"
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>
#include <QSaveFile>

namespace rpt {

namespace {

// Ignores case and returns the first match, so a later entry with the same name is not found. The
// pointer leads into the list and is lost when the list grows or is replaced.
template <class T> T *findByName(QList<T> &list, const QString &name) {
    for (T &t : list)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

struct KindName { BandKind kind; const char *name; };
// Used for writing and for reading. A new band kind needs a row here: without one, bandKindName()
// returns empty text and fromJson() skips such bands.
const KindName kBandKinds[] = {
    {BandKind::Title, "title"},           {BandKind::PageHeader, "pageHeader"},
    {BandKind::ColumnHeader, "columnHeader"}, {BandKind::GroupHeader, "groupHeader"},
    {BandKind::Detail, "detail"},         {BandKind::SubDetail, "subDetail"},
    {BandKind::GroupFooter, "groupFooter"}, {BandKind::Summary, "summary"},
    {BandKind::Child, "child"},           {BandKind::PageFooter, "pageFooter"},
};
struct ElemName { ElementKind kind; const char *name; };
const ElemName kElementKinds[] = {
    {ElementKind::Label, "label"}, {ElementKind::Field, "field"},
    {ElementKind::System, "system"}, {ElementKind::Line, "line"},
};
struct AggName { Aggregate agg; const char *name; };
const AggName kAggregates[] = {
    {Aggregate::None, "none"}, {Aggregate::Sum, "sum"}, {Aggregate::Count, "count"},
    {Aggregate::RunningCount, "runningCount"},
};

// Writes only what is set, so a font with no settings gives an empty object, which toJson() leaves
// out for elements.
QJsonObject fontJson(const FontSpec &f) {
    QJsonObject o;
    if (!f.family.isEmpty()) o["family"] = f.family;
    if (f.size > 0) o["size"] = f.size;
    if (f.bold) o["bold"] = true;
    if (f.italic) o["italic"] = true;
    if (f.underline) o["underline"] = true;
    return o;
}

// Starts from the font passed in and replaces only the attributes present in the object. An
// explicit false therefore switches an attribute off, while a missing key keeps the base's value.
FontSpec fontFrom(const QJsonObject &o, FontSpec f = {}) {
    if (o.contains("family")) f.family = o["family"].toString();
    if (o.contains("size")) f.size = o["size"].toDouble();
    if (o.contains("bold")) f.bold = o["bold"].toBool();
    if (o.contains("italic")) f.italic = o["italic"].toBool();
    if (o.contains("underline")) f.underline = o["underline"].toBool();
    return f;
}

// Accepts one string or an array, so a group's "keys" may be "no" or ["no"]. A string has no array
// form, so the loop adds nothing to it, and a missing value gives an empty list.
QStringList stringList(const QJsonValue &v) {
    QStringList out;
    if (v.isString()) out << v.toString();
    for (const QJsonValue &x : v.toArray()) out << x.toString();
    return out;
}

QString lineOf(const QByteArray &json, int offset) {
    int line = 1;
    for (int i = 0; i < offset && i < json.size(); ++i)
        if (json[i] == '\n') ++line;
    return QString::number(line);
}

}  // namespace

QString bandKindName(BandKind k) {
    for (auto &b : kBandKinds) if (b.kind == k) return QString::fromLatin1(b.name);
    return {};
}
QString elementKindName(ElementKind k) {
    for (auto &e : kElementKinds) if (e.kind == k) return QString::fromLatin1(e.name);
    return {};
}
QString aggregateName(Aggregate a) {
    for (auto &e : kAggregates) if (e.agg == a) return QString::fromLatin1(e.name);
    return {};
}
QString alignName(Align a) {
    return a == Align::Right ? QStringLiteral("right") : a == Align::Center ? QStringLiteral("center") : QStringLiteral("left");
}

Element *Band::element(const QString &name) { return findByName(elements, name); }

// The width and height fields count only when the paper name is not one of the four listed here;
// for those, Qt supplies the size and the orientation turns it. A4 landscape gives 297 x 210.
QSizeF PageSetup::size() const {
    QSizeF s(width, height);
    QPageSize::PageSizeId id = QPageSize::Custom;
    if (paper.compare("A4", Qt::CaseInsensitive) == 0) id = QPageSize::A4;
    else if (paper.compare("A5", Qt::CaseInsensitive) == 0) id = QPageSize::A5;
    else if (paper.compare("Letter", Qt::CaseInsensitive) == 0) id = QPageSize::Letter;
    else if (paper.compare("Folio", Qt::CaseInsensitive) == 0) id = QPageSize::Folio;
    if (id != QPageSize::Custom) s = QPageSize::size(id, QPageSize::Millimeter);
    // Landscape turns any tall sheet, including a custom one: 50 x 100 becomes 100 x 50.
    if (landscape && s.width() < s.height()) s.transpose();
    // A custom sheet that is wider than tall keeps its given sides under portrait, so 100 x 50
    // stays as it is.
    if (!landscape && s.width() > s.height() && id != QPageSize::Custom) s.transpose();
    return s;
}

Band *Layout::band(const QString &name) { return findByName(bands, name); }
// The const lookups reuse the search above them; the cast is there because findByName() takes a
// list it could change, though it only compares names.
const Band *Layout::band(const QString &name) const { return const_cast<Layout *>(this)->band(name); }
Group *Layout::group(const QString &name) { return findByName(groups, name); }
const Group *Layout::group(const QString &name) const { return const_cast<Layout *>(this)->group(name); }

// Searches the bands in their stored order, so if two bands have an element of the same name, the
// earlier band's one is returned.
Element *Layout::element(const QString &name) {
    for (Band &b : bands)
        if (Element *e = b.element(name)) return e;
    return nullptr;
}
const Element *Layout::element(const QString &name) const { return const_cast<Layout *>(this)->element(name); }

// Keeps the stored order and includes bands marked as not visible. The pointers lead into the
// bands list and must not outlive a change to it.
QList<const Band *> Layout::bandsOf(BandKind kind) const {
    QList<const Band *> out;
    for (const Band &b : bands)
        if (b.kind == kind) out << &b;
    return out;
}

// A value left out here must equal what fromJson() assumes for a missing key, or saving and
// loading would change the layout. When a default changes on one side, change the other too.
// QJsonObject sorts its keys, so the order of the assignments does not show in the output.
QByteArray Layout::toJson() const {
    QJsonObject root;
    root["format"] = QStringLiteral("koperasi-layout");
    root["version"] = FormatVersion;
    root["name"] = name;
    if (!title.isEmpty()) root["title"] = title;
    QJsonObject p;
    p["paper"] = page.paper;
    p["orientation"] = page.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait");
    // The named sizes come from size(), so their measures are not stored.
    if (page.paper.compare("Custom", Qt::CaseInsensitive) == 0) {
        p["width"] = page.width;
        p["height"] = page.height;
    }
    QJsonObject m;
    m["left"] = page.marginLeft;
    m["top"] = page.marginTop;
    m["right"] = page.marginRight;
    m["bottom"] = page.marginBottom;
    p["margins"] = m;
    root["page"] = p;
    root["font"] = fontJson(font);
    QJsonArray gs;
    for (const Group &g : groups) {
        QJsonObject o;
        o["name"] = g.name;
        o["keys"] = QJsonArray::fromStringList(g.keys);
        if (g.newPage) o["newPage"] = true;
        if (g.resetPageNumber) o["resetPageNumber"] = true;
        if (g.reprintHeader) o["reprintHeader"] = true;
        gs.append(o);
    }
    root["groups"] = gs;
    QJsonArray bs;
    for (const Band &b : bands) {
        QJsonObject o;
        o["name"] = b.name;
        o["type"] = bandKindName(b.kind);
        o["height"] = b.height;
        // Written only when false, because a missing key is read as visible.
        if (!b.visible) o["visible"] = false;
        if (!b.group.isEmpty()) o["group"] = b.group;
        if (!b.parent.isEmpty()) o["parent"] = b.parent;
        if (!b.source.isEmpty()) o["source"] = b.source;
        if (!b.link.isEmpty()) {
            QJsonArray links;
            // Each pair holds the master's column first and the detail's second; fromJson()
            // rebuilds it in that order.
            for (const auto &l : b.link) {
                QJsonObject lo;
                lo["master"] = l.first;
                lo["detail"] = l.second;
                links.append(lo);
            }
            o["link"] = links;
        }
        QJsonArray es;
        for (const Element &e : b.elements) {
            QJsonObject eo;
            eo["type"] = elementKindName(e.kind);
            if (!e.name.isEmpty()) eo["name"] = e.name;
            eo["x"] = e.x;
            eo["y"] = e.y;
            eo["w"] = e.w;
            eo["h"] = e.h;
            if (!e.text.isEmpty()) eo["text"] = e.text;
            if (!e.column.isEmpty()) eo["column"] = e.column;
            if (!e.mask.isEmpty()) eo["mask"] = e.mask;
            if (e.aggregate != Aggregate::None) eo["aggregate"] = aggregateName(e.aggregate);
            if (!e.scope.isEmpty()) eo["scope"] = e.scope;
            if (!e.over.isEmpty()) eo["over"] = e.over;
            if (e.align != Align::Left) eo["align"] = alignName(e.align);
            if (e.wordWrap) eo["wrap"] = true;
            if (e.stretch) eo["stretch"] = true;
            if (!e.visible) eo["visible"] = false;
            QJsonObject f = fontJson(e.font);
            // Left out when the element sets nothing of its own, which keeps that state apart from
            // a chosen font when the file is read again.
            if (!f.isEmpty()) eo["font"] = f;
            if (e.kind == ElementKind::Line) eo["pen"] = e.penWidth;
            es.append(eo);
        }
        o["elements"] = es;
        bs.append(o);
    }
    root["bands"] = bs;
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Checks syntax, format mark and version before it reads any content, so a foreign or newer file
// is refused with a fitting message. The origin is used only in those messages. Past these checks
// the reading is lenient: missing keys take defaults, and unknown bands and elements are passed
// over, so they are gone if the layout is saved again.
Layout Layout::fromJson(const QByteArray &json, const QString &origin) {
    const QString what = origin.isEmpty() ? QStringLiteral("Layout laporan")
                                          : QStringLiteral("Layout laporan \"%1\"").arg(origin);
    QJsonParseError err;
    QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError)
        throw LayoutError(QStringLiteral("%1 tidak dapat dibaca: %2 pada baris %3.")
                              .arg(what, err.errorString(), lineOf(json, err.offset)));
    if (!doc.isObject() || doc.object().value("format").toString() != QLatin1String("koperasi-layout"))
        throw LayoutError(QStringLiteral("%1 bukan layout laporan program ini.").arg(what));
    QJsonObject root = doc.object();
    // Tested apart from the range so that a file without a version gets its own message.
    if (!root.value("version").isDouble())
        throw LayoutError(QStringLiteral("%1 tidak mencantumkan versi formatnya.").arg(what));
    // toInt() gives 0 for a number that is not whole, so a version of 1.5 fails the range test
    // below.
    int version = root.value("version").toInt();
    if (version < 1 || version > FormatVersion)
        throw LayoutError(QStringLiteral("%1 memakai format versi %2; program ini membaca sampai versi %3.")
                              .arg(what).arg(version).arg(FormatVersion));

    Layout l;
    l.name = root.value("name").toString();
    l.title = root.value("title").toString();
    QJsonObject p = root.value("page").toObject();
    // The contains() tests keep the default set in the page for a missing key; reading directly
    // would put empty text or 0 in its place.
    if (p.contains("paper")) l.page.paper = p["paper"].toString();
    // A missing orientation, or a word other than "landscape", means portrait.
    l.page.landscape = p["orientation"].toString().compare("landscape", Qt::CaseInsensitive) == 0;
    if (p.contains("width")) l.page.width = p["width"].toDouble();
    if (p.contains("height")) l.page.height = p["height"].toDouble();
    QJsonObject m = p["margins"].toObject();
    if (m.contains("left")) l.page.marginLeft = m["left"].toDouble();
    if (m.contains("top")) l.page.marginTop = m["top"].toDouble();
    if (m.contains("right")) l.page.marginRight = m["right"].toDouble();
    if (m.contains("bottom")) l.page.marginBottom = m["bottom"].toDouble();
    // Checked once paper, orientation, measures and margins are all in place, because the final
    // size depends on them together. This also covers defaults that the file did not replace.
    QSizeF sz = l.page.size();
    if (sz.width() <= 0 || sz.height() <= 0 || l.page.contentWidth() <= 0)
        throw LayoutError(QStringLiteral("%1: ukuran kertas atau marginnya tidak benar.").arg(what));
    if (root.contains("font")) l.font = fontFrom(root["font"].toObject(), l.font);
    // From here on the layout's font has a family and a positive size. The fallbacks are the same
    // as in makeFont() in Document.cpp.
    if (l.font.family.isEmpty()) l.font.family = QStringLiteral("DejaVu Sans");
    if (l.font.size <= 0) l.font.size = 9;

    for (const QJsonValue &gv : root.value("groups").toArray()) {
        QJsonObject o = gv.toObject();
        Group g;
        g.name = o["name"].toString();
        g.keys = stringList(o["keys"]);
        g.newPage = o["newPage"].toBool();
        g.resetPageNumber = o["resetPageNumber"].toBool();
        g.reprintHeader = o["reprintHeader"].toBool();
        // Bands refer to a group by name and its keys are the columns it is formed on, so a group
        // lacking either is refused instead of skipped.
        if (g.name.isEmpty() || g.keys.isEmpty())
            throw LayoutError(QStringLiteral("%1: setiap grup perlu nama dan kolom kunci.").arg(what));
        l.groups << g;
    }
    for (const QJsonValue &bv : root.value("bands").toArray()) {
        QJsonObject o = bv.toObject();
        QString type = o["type"].toString();
        bool known = false;
        Band b;
        // An unknown type leaves known false, and b.kind would then hold only its default, so the
        // flag decides whether the band is kept.
        for (auto &k : kBandKinds)
            if (type.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) { b.kind = k.kind; known = true; }
        if (!known) continue;  // a band this program does not know
        b.name = o["name"].toString();
        b.height = o["height"].toDouble();
        // toBool() gives false for a missing key, which would hide each band that does not mention
        // visibility.
        b.visible = o.contains("visible") ? o["visible"].toBool() : true;
        b.group = o["group"].toString();
        b.parent = o["parent"].toString();
        b.source = o["source"].toString();
        for (const QJsonValue &lv : o["link"].toArray()) {
            QJsonObject lo = lv.toObject();
            b.link << qMakePair(lo["master"].toString(), lo["detail"].toString());
        }
        // Only group headers and footers must name an existing group; the name is matched without
        // regard to case. This is why the groups are read first.
        if ((b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter) && !l.group(b.group))
            throw LayoutError(QStringLiteral("%1: band \"%2\" menyebut grup \"%3\" yang tidak ada.")
                                  .arg(what, b.name, b.group));
        for (const QJsonValue &ev : o["elements"].toArray()) {
            QJsonObject eo = ev.toObject();
            QString et = eo["type"].toString();
            bool ek = false;
            Element e;
            for (auto &k : kElementKinds)
                if (et.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) { e.kind = k.kind; ek = true; }
            if (!ek) continue;  // an element this program does not know
            e.name = eo["name"].toString();
            e.x = eo["x"].toDouble();
            e.y = eo["y"].toDouble();
            e.w = eo["w"].toDouble();
            e.h = eo["h"].toDouble();
            e.text = eo["text"].toString();
            e.column = eo["column"].toString();
            e.mask = eo["mask"].toString();
            // A missing or unknown name matches no row in the table, so the element keeps its
            // default aggregate.
            QString agg = eo["aggregate"].toString();
            for (auto &a : kAggregates)
                if (agg.compare(QLatin1String(a.name), Qt::CaseInsensitive) == 0) e.aggregate = a.agg;
            e.scope = eo["scope"].toString();
            e.over = eo["over"].toString();
            QString al = eo["align"].toString().toLower();
            // Text other than "right" or "center" gives left, which is why toJson() can omit
            // "left".
            e.align = al == QLatin1String("right") ? Align::Right : al == QLatin1String("center") ? Align::Center : Align::Left;
            e.wordWrap = eo["wrap"].toBool();
            e.stretch = eo["stretch"].toBool();
            e.visible = eo.contains("visible") ? eo["visible"].toBool() : true;
            // The layout's font is not merged in here. The element keeps only its own settings, so
            // toJson() does not write inherited values into each element.
            e.font = fontFrom(eo["font"].toObject());
            // Read for an element of any kind, while toJson() writes it only for lines.
            if (eo.contains("pen")) e.penWidth = eo["pen"].toDouble();
            b.elements << e;
        }
        l.bands << b;
    }
    return l;
}

// Errors from fromJson() pass through to the caller with the file's name in their text. A layout
// without a name takes the file's name less its last extension: "nota.jual.json" gives
// "nota.jual". The path is remembered in memory only; toJson() does not write it.
Layout Layout::load(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw LayoutError(QStringLiteral("Layout laporan tidak dapat dibuka: %1 (%2).").arg(path, f.errorString()));
    Layout l = fromJson(f.readAll(), QFileInfo(path).fileName());
    if (l.name.isEmpty()) l.name = QFileInfo(path).completeBaseName();
    l.sourcePath = path;
    return l;
}

// QSaveFile writes to a temporary file and puts it in place on commit(), so if opening, writing or
// committing fails, an existing layout at that path stays as it was. The conditions run from left
// to right, so commit() is reached only after a successful write. The layout's own sourcePath is
// not changed.
void Layout::save(const QString &path) const {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(toJson()) < 0 || !f.commit())
        throw LayoutError(QStringLiteral("Layout laporan tidak dapat disimpan ke %1 (%2).").arg(path, f.errorString()));
}

}  // namespace rpt
