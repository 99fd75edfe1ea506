/*
 * Lays a report out into pages: one pass over the main rows turns the layout's bands into
 * positioned text and line items. Report::render() builds a Run, which works on its own copy of
 * the layout, and moves the finished document out of it. Run::run() detects group changes and
 * sends each band through printBand(), which breaks the page when needed, calls the hooks and
 * places the items. Hooks see and steer this state through Context. Page numbers are filled in at
 * the end, once the number of pages is known.
 */
#include "platform/report/Report.h"
#include "platform/report/LayoutBuilder.h"
#include "platform/DateFormat.h"
#include "platform/report/Format.h"
#include <QSet>
#include <algorithm>

namespace rpt {

namespace {
// Tolerance for comparing positions, so that a band that exactly fills the page is not pushed to
// the next one by rounding.
constexpr double kEps = 0.001;
const QString kPageToken = QStringLiteral("{page}");
const QString kPagesToken = QStringLiteral("{pages}");
}  // namespace

// One run of the layout over the data.
struct Run {
    // Pointers into L.bands, their elements and L.groups serve as keys and as band indexes
    // throughout the run. After prepare() those lists must not grow, shrink or be reallocated.
    Report &report;
    Layout L;
    Document doc;
    // Not null once prepare() has run: a report without data gets an empty source.
    const RowSource *main = nullptr;
    QDateTime printTime;
    double contentLeft = 0;
    // Body bands must end above this line; beginPage() works it out from the page footers.
    double footerTop = 0;

    // Page state.
    int pageIndex = -1;
    double y = 0;
    // A page break is made only when this is set. A band taller than a whole page therefore prints
    // where it is instead of leaving a page without body behind.
    bool pageHasBody = false;
    // Rows, footers or the summary on this page (group headers alone do not
    // make a group that starts on a new page break again).
    bool pageHasRows = false;
    // 0 means no limit.
    int pageLimit = 0;
    int firstRowOnPage = -1, lastRowOnPage = -1;
    // If numbering restarts on the fourth of five pages, this holds 0, 0, 0, 3, 3, and the last
    // page is number 4 - 3 + 1 = 2.
    QList<int> spanStart;   // per page: the page where its numbering starts
    int currentSpan = 0;
    // Set just before a break; beginPage() uses it to start a new numbering span and clears it.
    bool resetOnNewPage = false;

    // Groups, outermost first.
    struct GroupState {
        const Group *group = nullptr;
        // Open runs from just before the header prints until after the footers have printed, so a
        // break caused by a footer still finds the group open.
        bool open = false;
        bool headerPrinted = false;
        int firstPage = -1;
        QList<int> keyColumns;
    };
    QList<GroupState> groups;

    // Aggregates.
    struct Acc {
        Element *element = nullptr;
        // It is -1 in a layout without a Detail band. run() then passes -1 to accumulate() as
        // well, so such totals still count the main rows.
        int band = -1;     // index of the band whose rows it counts
        int column = -1;   // Sum: column of that band's source
        Currency sum;
        qint64 count = 0;
    };
    QList<Acc> accs;
    QHash<const Element *, int> accIndex;

    // Sub-detail links: band index -> key of sub rows -> rows.
    struct SubIndex {
        // Rows are indexed once by their joined link values, so each master row needs a lookup
        // instead of a scan. With all set, every master row gets every sub row.
        const RowSource *source = nullptr;
        QList<int> masterColumns;
        QHash<QString, QList<int>> rows;
        bool all = false;
    };
    QHash<int, SubIndex> subs;

    // Deferred {page}/{pages} texts.
    struct Deferred {
        // Page and item are kept as indexes, not pointers, because both lists still grow. Items
        // are only appended, so the indexes stay right.
        int page;
        int item;
        QString templ;
    };
    QList<Deferred> deferred;

    // Column lookups of field elements: element -> column in its source.
    QHash<const Element *, int> columns;
    QSet<QString> warned;

    // Context of the band being printed.
    const Band *band = nullptr;
    int bandIndex = -1;
    int row = -1;
    int subRow = -1;
    const RowSource *subSource = nullptr;
    // True while newPage() prints the footers of the old page and the headers of the new one. The
    // pending band and row name what caused the break.
    bool atBreak = false;
    QString pendingBand;
    int pendingRow = -1;
    bool reprint = false;
    // Set by Context::skip(); printBand() clears it before the hooks and reads it right after
    // them.
    bool skip = false;

    // The layout is copied, so what prepare() and the hooks change ends with this run and the next
    // render starts afresh.
    explicit Run(Report &r) : report(r), L(r.layout_) {}

    // ---- helpers ---------------------------------------------------------
    int bandIdx(const Band *b) const { return int(b - L.bands.constData()); }

    QString groupKey(const GroupState &g, int r) const {
        QString k;
        for (int c : g.keyColumns) {
            k += main->value(r, c).toString();
            // The separator keeps neighbouring values apart: without it "ab", "c" and "a", "bc"
            // would give the same key. A group with no usable key column has an empty key for each
            // row and never changes by itself.
            k += QChar(0x1f);
        }
        return k;
    }

    int pageNumber(int page) const { return page - spanStart.value(page) + 1; }

    FontSpec resolved(const FontSpec &f) const {
        FontSpec r = f;
        if (r.family.isEmpty()) r.family = L.font.family;
        if (r.size <= 0) r.size = L.font.size;
        return r;
    }

    const RowSource *sourceOf(const Band &b) const {
        if (b.kind == BandKind::SubDetail) return subSource;
        return main;
    }
    int rowOf(const Band &b) const { return b.kind == BandKind::SubDetail ? subRow : row; }

    void warn(const QString &text) {
        // The same text is reported once per run, however many rows run into it.
        if (warned.contains(text)) return;
        warned.insert(text);
        doc.warnings << text;
    }

    QString fieldText(const Band &b, const Element &e) {
        // An aggregate shows its running value at this moment. Group footers show full totals
        // because they print before the next group resets them.
        if (e.aggregate != Aggregate::None) {
            auto it = accIndex.constFind(&e);
            if (it == accIndex.constEnd()) return {};
            const Acc &a = accs[*it];
            if (e.aggregate == Aggregate::Sum) return formatValue(QVariant::fromValue(a.sum), e.mask);
            return formatValue(QVariant::fromValue(a.count), e.mask);
        }
        const RowSource *src = sourceOf(b);
        int r = rowOf(b);
        if (!src) return {};
        auto it = columns.constFind(&e);
        int c;
        if (it == columns.constEnd()) {
            c = src->columnIndex(e.column);
            columns.insert(&e, c);
            if (c < 0)
                warn(QStringLiteral("Kolom \"%1\" tidak ada pada data laporan (elemen \"%2\").").arg(e.column, e.name));
        } else {
            c = *it;
        }
        // Row -1, as in a report without data, gives an empty text.
        if (c < 0 || r < 0 || r >= src->rowCount()) return {};
        return formatValue(src->value(r, c), e.mask);
    }

    QString systemText(const Element &e) const {
        QString t = e.text;
        // The mask applies to the date only; the time has a fixed format. Page tokens are left in
        // the text for place() to note.
        if (t.contains(QLatin1String("{date}")))
            t.replace(QLatin1String("{date}"), DateFormat::format(printTime, e.mask.isEmpty() ? QStringLiteral("dd/mm/yyyy") : e.mask));
        if (t.contains(QLatin1String("{time}")))
            t.replace(QLatin1String("{time}"), DateFormat::format(printTime, QStringLiteral("hh:nn:ss")));
        return t;
    }

    QString elementText(const Band &b, const Element &e) {
        switch (e.kind) {
        case ElementKind::Label: return e.text;
        case ElementKind::Field: return fieldText(b, e);
        case ElementKind::System: return systemText(e);
        case ElementKind::Line: return {};
        }
        return {};
    }

    double measure(const Band &b) {
        // The band grows only for stretching elements. In a band 10 high, an element at y 2 whose
        // text wraps to 12 gives max(10, 2 + 12) = 14.
        double h = b.height;
        for (const Element &e : b.elements) {
            if (!e.visible || !e.stretch || e.kind == ElementKind::Line) continue;
            QString t = elementText(b, e);
            if (t.isEmpty()) continue;
            double eh = e.wordWrap ? wrappedHeight(resolved(e.font), t, e.w) : lineHeight(resolved(e.font));
            h = std::max(h, e.y + std::max(e.h, eh));
        }
        return h;
    }

    // Places the band's items at top; returns the height used.
    void place(const Band &b, double top, double height) {
        Page &pg = doc.pages[pageIndex];
        for (const Element &e : b.elements) {
            if (!e.visible) continue;
            Item it;
            it.element = e.name;
            it.band = b.name;
            if (e.kind == ElementKind::Line) {
                if (e.w <= 0 && e.h <= 0) continue;
                double h = e.h;
                // A rule down to the band's foot follows a band that grew.
                if (e.w <= 0 && std::abs(e.y + e.h - b.height) < kEps) h = height - e.y;
                it.kind = Item::Line;
                it.rect = QRectF(contentLeft + e.x, top + e.y, std::max(e.w, 0.0), std::max(h, 0.0));
                it.pen = e.penWidth;
                pg.items << it;
                continue;
            }
            it.kind = Item::Text;
            it.font = resolved(e.font);
            it.align = e.align;
            it.wrap = e.wordWrap;
            QString text = elementText(b, e);
            double h = e.h;
            if (e.stretch && !text.isEmpty()) {
                double eh = e.wordWrap ? wrappedHeight(it.font, text, e.w) : lineHeight(it.font);
                h = std::max(h, eh);
            }
            it.rect = QRectF(contentLeft + e.x, top + e.y, e.w, h);
            if (e.kind == ElementKind::System && (text.contains(kPageToken) || text.contains(kPagesToken))) {
                // The item is appended just below, so the present size of the list is its index.
                // Only System elements are noted; the same token in a label prints as it stands.
                deferred << Deferred{pageIndex, int(pg.items.size()), text};
            }
            it.text = text;
            pg.items << it;
        }
    }

    void callHooks(const QHash<QString, QList<Hook>> &hooks, const Band &b) {
        // Hooks are stored under lower-case band names and run in the order of their list.
        auto it = hooks.constFind(b.name.toLower());
        if (it == hooks.constEnd()) return;
        Context ctx(this);
        for (const Hook &h : *it) h(ctx);
    }

    BandKind effectiveKind(const Band &b) const {
        const Band *p = &b;
        // Climbs from child to parent until a band of another kind is found. The depth limit ends
        // the climb if children name each other as parents; an unknown parent counts as Detail.
        for (int depth = 0; p && p->kind == BandKind::Child && depth < 16; ++depth) p = L.band(p->parent);
        return p ? p->kind : BandKind::Detail;
    }

    // A child band counts as its parent does.
    bool isBody(const Band &b) const {
        const Band *p = &b;
        for (int depth = 0; p && p->kind == BandKind::Child && depth < 16; ++depth) p = L.band(p->parent);
        // A child whose parent does not exist is treated as body, so it takes part in page
        // breaking.
        if (!p) return true;
        BandKind k = p->kind;
        return k != BandKind::PageHeader && k != BandKind::PageFooter && k != BandKind::Title &&
               k != BandKind::ColumnHeader;
    }

    // ---- bands -------------------------------------------------------------
    // Prints one band (and its children). beforeLayout runs once the page on
    // which the band prints is known (aggregates of a detail row).
    void printBand(const Band &b, const std::function<void()> &beforeLayout = {}, double fixedTop = -1) {
        // Printing nests: a break prints footers and headers, and children print from within their
        // parent. Each call puts back the band it found.
        const Band *savedBand = band;
        int savedIndex = bandIndex;
        band = &b;
        bandIndex = bandIdx(&b);
        bool printed = false;
        bool skippedByHook = false;
        if (!b.visible) {
            // Rows of a hidden band still count in the totals and in the page's row range.
            if (beforeLayout) beforeLayout();
        } else {
            double h = measure(b);
            // A band with a fixed top is a page footer; it neither breaks the page nor moves y.
            bool body = isBody(b) && fixedTop < 0;
            // The break comes before beforeLayout, so the footer of the full page shows totals
            // without the row that did not fit.
            if (body && y + h > footerTop + kEps && pageHasBody) newPage(b.name, row);
            if (beforeLayout) beforeLayout();
            band = &b;
            bandIndex = bandIdx(&b);
            skip = false;
            // The row has been counted by now, so a hook that skips the band does not take it out
            // of the totals.
            callHooks(report.before_, b);
            skippedByHook = skip;
            skip = false;
            if (!skippedByHook) {
                // Hooks may have changed texts or visibility, so the height is measured again
                // before the band is placed.
                double h2 = measure(b);
                if (body && h2 > h + kEps && y + h2 > footerTop + kEps && pageHasBody) {
                    newPage(b.name, row);
                    band = &b;
                    bandIndex = bandIdx(&b);
                }
                double top = fixedTop >= 0 ? fixedTop : y;
                place(b, top, h2);
                if (fixedTop < 0) y += h2;
                if (body) pageHasBody = true;
                // A child of a group header counts as a group header here, so it does not mark the
                // page as having rows either.
                if (body && effectiveKind(b) != BandKind::GroupHeader) pageHasRows = true;
                printed = true;
                callHooks(report.after_, b);
            }
        }
        (void)printed;
        // Children follow directly below their parent, and may have children of their own. A band
        // skipped by a hook takes its children with it; one that is merely invisible does not.
        if (!skippedByHook && fixedTop < 0) {
            for (const Band &c : L.bands)
                if (c.kind == BandKind::Child && c.parent.compare(b.name, Qt::CaseInsensitive) == 0 && &c != &b)
                    printBand(c);
        }
        band = savedBand;
        bandIndex = savedIndex;
    }

    QString headerName(const Group *g) const {
        for (const Band &b : L.bands)
            if (b.kind == BandKind::GroupHeader && b.group.compare(g->name, Qt::CaseInsensitive) == 0) return b.name;
        // A group without a header band is announced under its own name as the pending band.
        return g->name;
    }

    void printKind(BandKind k) {
        for (const Band &b : L.bands)
            if (b.kind == k) printBand(b);
    }

    void printGroupBands(BandKind k, const Group *g) {
        for (const Band &b : L.bands)
            if (b.kind == k && b.group.compare(g->name, Qt::CaseInsensitive) == 0) printBand(b);
    }

    double footerHeight() const {
        double h = 0;
        for (const Band &b : L.bands)
            if (b.kind == BandKind::PageFooter && b.visible) h += b.height;
        return h;
    }

    void beginPage() {
        ++pageIndex;
        // The page beyond the limit is still built; with a limit of 2, opening index 2 sets the
        // flag. run() then stops taking rows and finish() removes the surplus.
        if (pageLimit > 0 && pageIndex >= pageLimit) doc.truncated = true;
        Page p;
        p.size = L.page.size();
        doc.pages << p;
        if (resetOnNewPage) {
            currentSpan = pageIndex;
            resetOnNewPage = false;
        }
        // The entry for this page has to exist before any band prints, since hooks may ask for the
        // page number.
        spanStart << currentSpan;
        y = L.page.marginTop;
        footerTop = p.size.height() - L.page.marginBottom - footerHeight();
        pageHasBody = false;
        pageHasRows = false;
        firstRowOnPage = lastRowOnPage = -1;
        // Page totals restart before the headers print, so a header does not show those of the
        // page before.
        for (Acc &a : accs)
            if (a.element->scope.compare(QLatin1String("page"), Qt::CaseInsensitive) == 0) {
                a.sum = Currency();
                a.count = 0;
            }
        printKind(BandKind::PageHeader);
        if (pageIndex == 0) printKind(BandKind::Title);
        printKind(BandKind::ColumnHeader);
        for (GroupState &g : groups) {
            // A group whose header is just being printed has headerPrinted still false. If that
            // header causes the break, it is not printed twice.
            if (!g.open || !g.headerPrinted || !g.group->reprintHeader) continue;
            reprint = true;
            printGroupBands(BandKind::GroupHeader, g.group);
            reprint = false;
        }
    }

    void endPage() {
        double top = footerTop;
        for (const Band &b : L.bands) {
            if (b.kind != BandKind::PageFooter || !b.visible) continue;
            printBand(b, {}, top);
            top += b.height;
        }
    }

    void newPage(const QString &pending, int pendRow) {
        // The state is saved and restored because a break can happen in the middle of a band,
        // whose own row must be current again afterwards.
        bool savedBreak = atBreak;
        QString savedBand = pendingBand;
        int savedRow = pendingRow;
        int savedRowCtx = row;
        atBreak = true;
        pendingBand = pending;
        pendingRow = pendRow;
        // The footer of the full page sees the last row printed on it.
        if (lastRowOnPage >= 0) row = lastRowOnPage;
        endPage();
        row = pendRow;
        beginPage();
        row = savedRowCtx;
        atBreak = savedBreak;
        pendingBand = savedBand;
        pendingRow = savedRow;
    }

    void resetAggregates(const QString &scope) {
        // A scope is a group's name here; "page" is handled in beginPage(). A scope that matches
        // neither is not reset and adds up over the whole run.
        for (Acc &a : accs)
            if (a.element->scope.compare(scope, Qt::CaseInsensitive) == 0) {
                a.sum = Currency();
                a.count = 0;
            }
    }

    void accumulate(int bandIndexOfRows, const RowSource *src, int r) {
        for (Acc &a : accs) {
            if (a.band != bandIndexOfRows) continue;
            // Every row of the band counts, even when its value is not a number and adds nothing
            // to the sum.
            ++a.count;
            if (a.element->aggregate == Aggregate::Sum && a.column >= 0 && src) {
                if (auto n = toNumber(src->value(r, a.column))) a.sum += *n;
            }
        }
    }

    // ---- setup -------------------------------------------------------------
    void prepare() {
        // Texts and visibility set by the window.
        for (Band &b : L.bands)
            for (Element &e : b.elements) {
                QString k = e.name.toLower();
                if (k.isEmpty()) continue;
                auto lt = report.labels_.constFind(k);
                // Set texts reach labels and system texts only, since a field takes its text from
                // the data. Set visibility applies to elements of any kind.
                if (lt != report.labels_.constEnd() && (e.kind == ElementKind::Label || e.kind == ElementKind::System))
                    e.text = *lt;
                auto vt = report.visibility_.constFind(k);
                if (vt != report.visibility_.constEnd()) e.visible = *vt;
            }
        // Taken once, so that all pages carry the same date and time.
        printTime = report.printTime_.isValid() ? report.printTime_ : QDateTime::currentDateTime();
        contentLeft = L.page.marginLeft;
        doc.name = L.name;
        doc.title = L.title.isEmpty() ? L.name : L.title;
        static const MemoryRowSource empty;
        main = report.main_ ? report.main_.get() : &empty;

        for (const Group &g : L.groups) {
            GroupState s;
            s.group = &g;
            for (const QString &k : g.keys) {
                int c = main->columnIndex(k);
                // A missing key column is reported and left out; the group then works with the
                // keys that remain.
                if (c < 0) warn(QStringLiteral("Kolom kunci grup \"%1\" tidak ada pada data laporan (grup \"%2\").").arg(k, g.name));
                else s.keyColumns << c;
            }
            s.firstPage = 0;   // the first group starts on the first page
            groups << s;
        }

        int detail = -1;
        // The first Detail band is the one that prints the rows, and run() picks it in the same
        // way. Aggregates count its rows unless they name another band.
        for (int i = 0; i < L.bands.size(); ++i)
            if (L.bands[i].kind == BandKind::Detail) { detail = i; break; }

        for (int i = 0; i < L.bands.size(); ++i) {
            Band &b = L.bands[i];
            if (b.kind == BandKind::SubDetail) {
                SubIndex si;
                si.source = report.sources_.value(b.source.toLower()).get();
                if (!si.source) warn(QStringLiteral("Data \"%1\" untuk band \"%2\" tidak ada.").arg(b.source, b.name));
                if (si.source && !b.link.isEmpty()) {
                    QList<int> subCols;
                    for (const auto &l : b.link) {
                        int mc = main->columnIndex(l.first);
                        int sc = si.source->columnIndex(l.second);
                        if (mc < 0 || sc < 0) {
                            warn(QStringLiteral("Kolom penghubung \"%1\" / \"%2\" band \"%3\" tidak ada pada data.")
                                     .arg(l.first, l.second, b.name));
                            continue;
                        }
                        // Both lists grow together and only for complete pairs, so the keys built
                        // from master and sub rows have their parts in the same order.
                        si.masterColumns << mc;
                        subCols << sc;
                    }
                    for (int r = 0; r < si.source->rowCount(); ++r) {
                        QString k;
                        for (int c : subCols) k += si.source->value(r, c).toString() + QChar(0x1f);
                        si.rows[k] << r;
                    }
                } else if (si.source && !report.subRows_.contains(b.name.toLower())) {
                    // Without link columns and without a row callback there is nothing to select
                    // by, so all rows belong to each master row.
                    si.all = true;
                }
                subs.insert(i, si);
            }
            for (Element &e : b.elements) {
                if (e.kind != ElementKind::Field || e.aggregate == Aggregate::None) continue;
                Acc a;
                a.element = &e;
                a.band = detail;
                if (!e.over.isEmpty()) {
                    const Band *ob = L.band(e.over);
                    a.band = ob ? bandIdx(ob) : -1;
                    if (!ob) warn(QStringLiteral("Band \"%1\" untuk elemen \"%2\" tidak ada.").arg(e.over, e.name));
                }
                if (e.aggregate == Aggregate::Sum) {
                    const RowSource *src = main;
                    // A sum over a SubDetail band looks for its column in that band's source, not
                    // in the main data.
                    if (a.band >= 0 && L.bands[a.band].kind == BandKind::SubDetail)
                        src = report.sources_.value(L.bands[a.band].source.toLower()).get();
                    a.column = src ? src->columnIndex(e.column) : -1;
                    if (a.column < 0)
                        warn(QStringLiteral("Kolom \"%1\" tidak ada pada data laporan (elemen \"%2\").").arg(e.column, e.name));
                }
                accIndex.insert(&e, int(accs.size()));
                accs << a;
            }
        }
    }

    QList<int> subRowsFor(int bandIndex, int masterRow) {
        const Band &b = L.bands[bandIndex];
        // A row callback set for the band takes precedence over link columns.
        auto f = report.subRows_.constFind(b.name.toLower());
        if (f != report.subRows_.constEnd()) return (*f)(masterRow);
        const SubIndex &si = subs[bandIndex];
        if (!si.source) return {};
        if (si.all) {
            QList<int> all;
            for (int r = 0; r < si.source->rowCount(); ++r) all << r;
            return all;
        }
        // Must be built exactly as the keys in prepare(), separator included. Values are compared
        // by their text; no match gives an empty list.
        QString k;
        for (int c : si.masterColumns) k += main->value(masterRow, c).toString() + QChar(0x1f);
        return si.rows.value(k);
    }

    void finish() {
        if (doc.truncated) {
            while (doc.pages.size() > pageLimit) doc.pages.removeLast();
            // Entries for removed pages have to go as well, otherwise the loop below would index
            // pages that no longer exist.
            deferred.erase(std::remove_if(deferred.begin(), deferred.end(),
                                          [this](const Deferred &d) { return d.page >= pageLimit; }),
                           deferred.end());
        }
        // Page numbers and counts now that every page is known.
        for (const Deferred &d : deferred) {
            Item &it = doc.pages[d.page].items[d.item];
            int start = spanStart.value(d.page);
            // The count covers the numbering span, not the document. With spans 0, 0, 0, 3, 3 the
            // second page reads 2 of 3 and the last one 2 of 2.
            int count = int(std::count(spanStart.begin(), spanStart.end(), start));
            QString t = d.templ;
            t.replace(kPageToken, QString::number(pageNumber(d.page)));
            t.replace(kPagesToken, QString::number(count));
            it.text = t;
        }
        for (int i = 0; i < doc.pages.size(); ++i) doc.pages[i].number = pageNumber(i);
        // This has to wait until here, because the title is taken from texts already placed on the
        // first page.
        if (L.title.isEmpty()) doc.title = judulCetakan();
    }

    // A layout without a caption of its own is called by its title line
    // ("DAFTAR  ANGGOTA"): the heading's title, else the first line of its
    // title band after the company lines; never by its class name.
    QString judulCetakan() const {
        if (doc.pages.isEmpty()) return L.name;
        const HeadingNames q = HeadingNames::quickReport(), r = HeadingNames::reportBuilder();
        const QStringList heading = {q.company, q.address, q.city, r.company, r.address, r.city};
        QStringList titleBands;
        for (const Band &b : L.bands)
            if (b.kind == BandKind::Title) titleBands << b.name;
        const Item *best = nullptr;
        for (const Item &it : doc.pages.first().items) {
            if (it.kind != Item::Text || it.text.trimmed().isEmpty()) continue;
            // An element with a heading's title name wins at once, wherever it stands on the page.
            if (it.element == q.title || it.element == r.title) return it.text.trimmed();
            if (!titleBands.contains(it.band) || heading.contains(it.element)) continue;
            // Otherwise the topmost text wins; of two at the same height the one placed first is
            // kept.
            if (!best || it.rect.top() < best->rect.top()) best = &it;
        }
        return best ? best->text.trimmed() : L.name;
    }

    void run() {
        prepare();
        const int n = main->rowCount();
        // Set before the first page opens, so that its headers can show values of the first row.
        // Without data it stays -1 and their data fields print empty.
        row = n > 0 ? 0 : -1;
        beginPage();

        const Band *detail = nullptr;
        QList<int> subBands;
        for (int i = 0; i < L.bands.size(); ++i) {
            if (L.bands[i].kind == BandKind::Detail && !detail) detail = &L.bands[i];
            if (L.bands[i].kind == BandKind::SubDetail) subBands << i;
        }
        const int detailIndex = detail ? bandIdx(detail) : -1;

        for (int r = 0; r < n; ++r) {
            if (doc.truncated) break;
            int changed = -1;
            // The first row opens all groups, starting with the outermost.
            if (r == 0) changed = groups.isEmpty() ? -1 : 0;
            else
                for (int g = 0; g < groups.size(); ++g)
                    if (groupKey(groups[g], r) != groupKey(groups[g], r - 1)) { changed = g; break; }
            if (changed >= 0 && r > 0) {
                // Footers belong to the group that ends, so they print with its last row current,
                // innermost group first.
                row = r - 1;
                for (int g = int(groups.size()) - 1; g >= changed; --g) {
                    printGroupBands(BandKind::GroupFooter, groups[g].group);
                    groups[g].open = false;
                    groups[g].headerPrinted = false;
                }
            }
            row = r;
            if (changed >= 0) {
                for (int g = changed; g < groups.size(); ++g) {
                    GroupState &s = groups[g];
                    // No break is made on a page without rows. The first group thus does not leave
                    // an empty page, nor does an inner group right after the break of its outer
                    // one.
                    if (s.group->newPage && pageHasRows) {
                        resetOnNewPage = s.group->resetPageNumber;
                        s.firstPage = pageIndex + 1;   // the headers of that page see the group's start
                        newPage(headerName(s.group), r);
                    } else if (s.group->resetPageNumber) {
                        // Without a break the numbering restarts on the page already begun, so its
                        // span entry is overwritten.
                        currentSpan = pageIndex;
                        spanStart[pageIndex] = pageIndex;
                    }
                    // Comes after the possible break, whose page footer may still show the totals
                    // of the group that ended.
                    resetAggregates(s.group->name);
                    s.open = true;
                    s.firstPage = pageIndex;
                    printGroupBands(BandKind::GroupHeader, s.group);
                    // Set only after printing; beginPage() relies on this order.
                    s.headerPrinted = true;
                }
            }
            // Handed to printBand() so that it runs after the page break for this row. The row
            // then counts for the page it opens.
            auto onPlaced = [this, r, detailIndex] {
                accumulate(detailIndex, main, r);
                if (firstRowOnPage < 0) firstRowOnPage = r;
                lastRowOnPage = r;
            };
            if (detail) printBand(*detail, onPlaced);
            else onPlaced();
            for (int sb : subBands) {
                const Band &b = L.bands[sb];
                const RowSource *src = subs[sb].source;
                for (int s : subRowsFor(sb, r)) {
                    subSource = src;
                    subRow = s;
                    // Sub rows feed only aggregates that name this band, since accumulate()
                    // compares band indexes.
                    printBand(b, [this, sb, src, s] { accumulate(sb, src, s); });
                }
                // Bands other than SubDetail read the main row, and subRow() reports -1 to their
                // hooks again.
                subSource = nullptr;
                subRow = -1;
            }
        }
        if (n > 0 && !doc.truncated) {
            // Closes the remaining groups after the last row, innermost first, as at a group
            // change.
            row = n - 1;
            for (int g = int(groups.size()) - 1; g >= 0; --g) {
                printGroupBands(BandKind::GroupFooter, groups[g].group);
                groups[g].open = false;
            }
        }
        // Also prints when there are no rows. A truncated run leaves it out, since its end is cut
        // off anyway.
        if (!doc.truncated) printKind(BandKind::Summary);
        // The last footers print outside newPage(), so atPageBreak() is false for them; a hook can
        // tell the end of the report by that.
        endPage();
        finish();
    }
};

// ---- Context ---------------------------------------------------------------

QString Context::band() const { return run_->band ? run_->band->name : QString(); }
BandKind Context::bandKind() const { return run_->band ? run_->band->kind : BandKind::Detail; }
int Context::pageNumber() const { return run_->pageNumber(run_->pageIndex); }
int Context::pageIndex() const { return run_->pageIndex; }

bool Context::firstPageOfGroup(const QString &group) const {
    // Before a group opens its firstPage is 0, so the title and headers of the first page already
    // count as its first page.
    for (const auto &g : run_->groups)
        if (g.group->name.compare(group, Qt::CaseInsensitive) == 0) return g.firstPage == run_->pageIndex;
    return false;
}

int Context::pageInGroup(const QString &group) const {
    for (const auto &g : run_->groups)
        if (g.group->name.compare(group, Qt::CaseInsensitive) == 0)
            return g.firstPage < 0 ? 0 : run_->pageIndex - g.firstPage + 1;
    return 0;
}

int Context::row() const { return run_->row; }
int Context::rowCount() const { return run_->main->rowCount(); }

QVariant Context::value(const QString &column) const {
    // The hooks of a SubDetail band read the sub row; those of other bands read the main row.
    if (run_->band && run_->band->kind == BandKind::SubDetail) {
        if (!run_->subSource) return {};
        return run_->subSource->value(run_->subRow, column);
    }
    return run_->main->value(run_->row, column);
}

QVariant Context::valueAt(int row, const QString &column) const { return run_->main->value(row, column); }
// Looks at the neighbouring main row, also within a SubDetail band. On the first row it asks for
// row -1; bounds are left to the row source.
QVariant Context::previous(const QString &column) const { return run_->main->value(run_->row - 1, column); }
QVariant Context::next(const QString &column) const { return run_->main->value(run_->row + 1, column); }

bool Context::isFirstInGroup(const QString &group) const {
    for (const auto &g : run_->groups)
        if (g.group->name.compare(group, Qt::CaseInsensitive) == 0) {
            int r = run_->row;
            // Row 0 starts every group; -1 means there is no data.
            if (r <= 0) return r == 0;
            for (const auto &o : run_->groups) {
                // Outer groups are compared first, because a change there starts the named group
                // anew even if its own key stays the same. The loop ends with the named group;
                // inner ones do not matter.
                if (run_->groupKey(o, r) != run_->groupKey(o, r - 1)) return true;
                if (&o == &g) break;
            }
            return false;
        }
    return false;
}

bool Context::isLastInGroup(const QString &group) const {
    for (const auto &g : run_->groups)
        if (g.group->name.compare(group, Qt::CaseInsensitive) == 0) {
            int r = run_->row;
            int n = run_->main->rowCount();
            if (r < 0) return false;
            // The last row ends every group, and there is no next row to compare with.
            if (r >= n - 1) return true;
            for (const auto &o : run_->groups) {
                if (run_->groupKey(o, r) != run_->groupKey(o, r + 1)) return true;
                if (&o == &g) break;
            }
            return false;
        }
    return false;
}

int Context::firstRowOnPage() const { return run_->firstRowOnPage; }
int Context::lastRowOnPage() const { return run_->lastRowOnPage; }
bool Context::atPageBreak() const { return run_->atBreak; }
QString Context::pendingBand() const { return run_->pendingBand; }
int Context::pendingRow() const { return run_->pendingRow; }

bool Context::groupContinues(const QString &group) const {
    // Has a meaning only while a page break is under way. When a new group forces the break, the
    // old one has already been closed and the answer is false.
    if (!run_->atBreak) return false;
    for (const auto &g : run_->groups)
        if (g.group->name.compare(group, Qt::CaseInsensitive) == 0) return g.open;
    return false;
}

bool Context::reprint() const { return run_->reprint; }
int Context::subRow() const { return run_->subRow; }
Element *Context::element(const QString &name) { return run_->L.element(name); }

void Context::setText(const QString &name, const QString &text) {
    // The change stays for all later bands of this run until a hook sets it again. Made in a hook
    // that runs before the band, it is measured and printed with it. Fields ignore it, as their
    // text comes from the data.
    if (Element *e = element(name)) e->text = text;
}

void Context::setVisible(const QString &name, bool visible) {
    if (Element *e = element(name)) e->visible = visible;
}

QVariant Context::aggregate(const QString &name) const {
    const Element *e = run_->L.element(name);
    auto it = run_->accIndex.constFind(e);
    // An unknown name or an element that does not aggregate gives an invalid QVariant.
    if (!e || it == run_->accIndex.constEnd()) return {};
    const auto &a = run_->accs[*it];
    // The value is the running one: in the hook of a detail row it already includes that row.
    if (e->aggregate == Aggregate::Sum) return QVariant::fromValue(a.sum);
    return QVariant::fromValue(a.count);
}

// Takes effect only in hooks that run before the band is placed; printBand() does not read the
// flag after the later ones.
void Context::skip() { run_->skip = true; }
bool Context::skipped() const { return run_->skip; }

// ---- Report ----------------------------------------------------------------

QString Report::label(const QString &name) const {
    auto it = labels_.constFind(name.toLower());
    // A text set on the report wins over the one in the layout, as it does in prepare().
    if (it != labels_.constEnd()) return *it;
    const Element *e = layout_.element(name);
    return e ? e->text : QString();
}

Document Report::render(int pageLimit) {
    Run r(*this);
    r.pageLimit = pageLimit;
    r.run();
    // The move is explicit because doc is a member of r; a plain return would copy it.
    return std::move(r.doc);
}

}  // namespace rpt
