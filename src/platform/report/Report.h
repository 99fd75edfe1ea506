#pragma once
// The report engine: a layout, the rows it prints and the window's hooks,
// laid out into pages.
//
//   rpt::Report r(layout);                       // built in code or loaded
//   r.setData(rpt::MemoryRowSource::fromQuery(q)); // or a ModelRowSource
//   r.setLabel("lblJudul", "BUKU BESAR");        // names the layout lacks are skipped
//   r.before("DetailBand", [](rpt::Context &c) { // per-row changes
//       c.element("kode_perk")->font.bold = c.value("neraca").toInt() == 0;
//   });
//   rpt::Document d = r.render();                // pages as positioned text
//   rpt::preview(r, parent);                     // Preview.h
//
// Order of the bands: page header (every page), title (first page), column
// header (every page), then per row the group headers of the groups that
// change, the detail band and its sub-detail rows, the group footers after a
// group's last row; the summary after the last row; the page footer at the
// foot of every page. A child band follows its parent. A band that does not
// fit moves whole to the next page. With no rows, one page still prints
// every band but the detail and group bands.
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include "platform/report/Document.h"
#include "platform/report/Layout.h"
#include "platform/report/RowSource.h"

namespace rpt {

class Report;
struct Run;

// What a hook sees and may change while a band prints.
class Context {
public:
    // The band being printed.
    QString band() const;
    BandKind bandKind() const;

    // Pages. pageNumber() is the number printed on the page: it restarts at
    // 1 where a group resets page numbers. pageIndex() counts sheets from 0.
    int pageNumber() const;
    int pageIndex() const;
    bool firstPageOfGroup(const QString &group) const;
    // The page's number counted from the page where the group began (1 on
    // that page), whether or not the group resets the printed numbers.
    int pageInGroup(const QString &group) const;

    // Rows of the main data. row() is the row being printed: the first row
    // of its group in a group header, the group's last in a group footer,
    // the last row in the summary and page footer; -1 when there is none.
    int row() const;
    int rowCount() const;
    // A column of the band's own row (in a sub-detail band, of its row of
    // the second source).
    QVariant value(const QString &column) const;
    QVariant valueAt(int row, const QString &column) const;   // main data
    QVariant previous(const QString &column) const;           // row() - 1
    QVariant next(const QString &column) const;               // row() + 1
    bool isFirstInGroup(const QString &group) const;
    bool isLastInGroup(const QString &group) const;
    int firstRowOnPage() const;   // detail rows printed on this page, -1 for none
    int lastRowOnPage() const;

    // Page breaks. In the page footer of a page that is full, and in the
    // headers of the page that follows, atPageBreak() is true; pendingBand()
    // and pendingRow() name the band that moved to the next page and its row
    // (a detail row: the first row of the next page).
    bool atPageBreak() const;
    QString pendingBand() const;
    int pendingRow() const;
    // At a page break: whether the group goes on on the next page (its rows
    // or only its footer).
    bool groupContinues(const QString &group) const;
    // A group header repeated at the top of a page.
    bool reprint() const;

    // Sub-detail bands: the row of the second source, -1 elsewhere.
    int subRow() const;

    // Elements of the layout being printed. Changes hold for the rest of
    // this run (set them on every row where they vary). Null for a name the
    // layout lacks.
    Element *element(const QString &name);
    void setText(const QString &name, const QString &text);
    void setVisible(const QString &name, bool visible);
    // The current value of an aggregate element (Sum as Currency, counts as
    // integers).
    QVariant aggregate(const QString &name) const;

    // In a before-print hook: leave the band (and its children) out this time.
    void skip();
    bool skipped() const;

private:
    friend struct Run;
    explicit Context(Run *run) : run_(run) {}
    Run *run_;
};

using Hook = std::function<void(Context &)>;

class Report {
public:
    Report() = default;
    explicit Report(Layout layout) : layout_(std::move(layout)) {}

    // The layout as designed; render() works on a copy of it.
    const Layout &layout() const { return layout_; }
    Layout &layout() { return layout_; }
    void setLayout(Layout layout) { layout_ = std::move(layout); }

    // The main rows (detail band) and named sources for sub-detail bands.
    void setData(RowSourcePtr rows) { main_ = std::move(rows); }
    void setData(const QString &name, RowSourcePtr rows) { sources_.insert(name.toLower(), std::move(rows)); }
    RowSourcePtr data() const { return main_; }
    RowSourcePtr data(const QString &name) const { return sources_.value(name.toLower()); }
    // For a sub-detail band without a link: the rows of its source that
    // belong to a main row.
    void setSubRows(const QString &band, std::function<QList<int>(int mainRow)> f) {
        subRows_.insert(band.toLower(), std::move(f));
    }

    // Texts for labels by name, kept apart from the layout (the designer
    // does not save them). A name the layout lacks is skipped silently.
    void setLabel(const QString &name, const QString &text) { labels_.insert(name.toLower(), text); }
    QString label(const QString &name) const;
    void setElementVisible(const QString &name, bool visible) { visibility_.insert(name.toLower(), visible); }

    // Hooks around a band, by the band's name.
    void before(const QString &band, Hook h) { before_[band.toLower()].append(std::move(h)); }
    void after(const QString &band, Hook h) { after_[band.toLower()].append(std::move(h)); }

    // The time printed by {date} and {time}; now when not set.
    void setPrintTime(const QDateTime &t) { printTime_ = t; }

    // Lays the report out. Columns the layout names but the data lacks print
    // empty and are listed in the document's warnings. With a page limit
    // (the designer's preview) the rows stop on that page.
    Document render(int pageLimit = 0);

private:
    friend struct Run;
    Layout layout_;
    RowSourcePtr main_;
    QHash<QString, RowSourcePtr> sources_;
    QHash<QString, std::function<QList<int>(int)>> subRows_;
    QHash<QString, QString> labels_;
    QHash<QString, bool> visibility_;
    QHash<QString, QList<Hook>> before_, after_;
    QDateTime printTime_;
};

}  // namespace rpt
