/*
 * A dialog that edits a report's layout in place, with a live preview beside it. Choosing an item
 * in the tree sets sel_ and the indexes from the item's key, and fillGrid then builds the table of
 * properties that the grid reads and writes through. An edit ends in commit, which calls the
 * property's setter, marks the layout dirty and renders the preview again. Rebuilding the tree or
 * the grid runs under filling_, so that its signals are not taken for the user's. original_ is a
 * copy taken at the start and after each save, for done to hand back when changes are discarded.
 */
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/report/Designer.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace rpt {

namespace {

// The role under which a tree item keeps its key (page, group:0, band:2, element:2:1) and a grid
// cell the key of its property.
const int kRole = Qt::UserRole + 1;
// The live preview lays out the first pages only, so a long report stays
// quick to edit.
const int kPreviewPages = 20;

// Six significant digits without trailing zeros: 12.50 shows as 12.5 and 210 as 210.
QString num(double v) { return QString::number(v, 'g', 6); }

// These words are values as well as display: the yes/no setters compare their text with
// boolText(true), so a new wording needs no change there.
QString boolText(bool b) { return b ? QStringLiteral("Ya") : QStringLiteral("Tidak"); }

// The order here is the order of the entries in the "+ Band ..." drop-down.
const QList<QPair<BandKind, QString>> &bandKinds() {
    static const QList<QPair<BandKind, QString>> k = {
        {BandKind::PageHeader, QStringLiteral("Kepala halaman")},
        {BandKind::Title, QStringLiteral("Judul")},
        {BandKind::ColumnHeader, QStringLiteral("Judul kolom")},
        {BandKind::GroupHeader, QStringLiteral("Kepala grup")},
        {BandKind::Detail, QStringLiteral("Detail")},
        {BandKind::SubDetail, QStringLiteral("Sub-detail")},
        {BandKind::GroupFooter, QStringLiteral("Kaki grup")},
        {BandKind::Summary, QStringLiteral("Ringkasan")},
        {BandKind::Child, QStringLiteral("Sambungan")},
        {BandKind::PageFooter, QStringLiteral("Kaki halaman")},
    };
    return k;
}

QString bandCaption(BandKind k) {
    for (const auto &p : bandKinds())
        if (p.first == k) return p.second;
    return {};
}

// Takes a decimal comma or point: "12,5" and "12.5" both give 12.5. Grouping is not understood:
// "1.234,5" turns into "1.234.5" and fails. On failure *out is left untouched.
bool parseNumber(const QString &text, double *out) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    double v = t.toDouble(&ok);
    if (ok) *out = v;
    return ok;
}

// Suggestions only: the mask is an EditChoice, so any other can be typed. The empty first entry
// stands for no mask.
const QStringList kMasks = {
    QString(), QStringLiteral("#,##0.00;(#,##0.00)"), QStringLiteral("#,##0.00;(#,##0.00);-  "),
    QStringLiteral("#,##0"), QStringLiteral("#,0;-#,0"), QStringLiteral("#,0;(#,0)"),
    QStringLiteral("dd/mm/yyyy"), QStringLiteral("dd-mm-yyyy"), QStringLiteral("dd mmm yyyy"),
    QStringLiteral("d mmm yyyy"), QStringLiteral("dd mmmm yyyy"), QStringLiteral("MMMM, YYYY"),
    QStringLiteral("d"), QStringLiteral("yyyy-mm-dd"),
};

}  // namespace

// The dialog changes the report while the user works, not at the end. That is why it keeps a copy
// of the layout from before the first edit, and why the report must live longer than the dialog.
Designer::Designer(Report &report, SaveFunction saveFunction, QWidget *parent)
    : QDialog(parent), report_(report), saveFn_(std::move(saveFunction)), original_(report.layout()) {
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(QStringLiteral("Desain Laporan - ") + report.layout().name);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    auto *lay = new QVBoxLayout(this);

    auto *bar = new QHBoxLayout;
    auto button = [&](const QString &text) {
        auto *b = new QPushButton(text, this);
        // Otherwise Enter, pressed while editing, could press one of these buttons, as a dialog
        // does with its auto-default buttons.
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    QPushButton *bLabel = button(QStringLiteral("+ Label"));
    QPushButton *bField = button(QStringLiteral("+ Field"));
    QPushButton *bLine = button(QStringLiteral("+ Garis"));
    cbBand_ = new QComboBox(this);
    cbBand_->addItem(QStringLiteral("+ Band ..."));
    // Each entry carries its band kind as data; entry 0 is the caption of the drop-down and
    // carries none.
    for (const auto &k : bandKinds()) cbBand_->addItem(k.second, int(k.first));
    bar->addWidget(cbBand_);
    QPushButton *bDelete = button(QStringLiteral("&Hapus"));
    bar->addStretch(1);
    btnSimpan = button(QStringLiteral("&Simpan"));
    btnTutup = button(QStringLiteral("&Tutup"));
    lay->addLayout(bar);

    auto *split = new QSplitter(Qt::Horizontal, this);
    tree_ = new QTreeWidget(split);
    tree_->setHeaderLabels({QStringLiteral("Layout")});
    grid_ = new QTableWidget(0, 2, split);
    grid_->setHorizontalHeaderLabels({QStringLiteral("Properti"), QStringLiteral("Nilai")});
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 10);
    grid_->setColumnWidth(0, 120);
    auto *right = new QWidget(split);
    auto *rl = new QVBoxLayout(right);
    rl->setContentsMargins(0, 0, 0, 0);
    auto *pbar = new QHBoxLayout;
    pbar->addWidget(new QLabel(QStringLiteral("Pratinjau, halaman"), right));
    spnPage_ = new QSpinBox(right);
    spnPage_->setMinimum(1);
    pbar->addWidget(spnPage_);
    pbar->addStretch(1);
    rl->addLayout(pbar);
    preview_ = new PreviewWidget(right);
    rl->addWidget(preview_, 1);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    split->setStretchFactor(2, 5);
    lay->addWidget(split, 1);

    connect(bLabel, &QPushButton::clicked, this, &Designer::addLabel);
    connect(bField, &QPushButton::clicked, this, &Designer::addField);
    connect(bLine, &QPushButton::clicked, this, &Designer::addLine);
    connect(bDelete, &QPushButton::clicked, this, &Designer::deleteSelected);
    // The drop-down works as a button: it goes back to its caption after each choice, so the same
    // kind can be added twice in a row. activated comes from the user only, so the reset does not
    // call this again.
    connect(cbBand_, &QComboBox::activated, this, [this](int i) {
        if (i > 0) addBand(BandKind(cbBand_->itemData(i).toInt()));
        cbBand_->setCurrentIndex(0);
    });
    connect(btnSimpan, &QPushButton::clicked, this, [this] { save(); });
    connect(btnTutup, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { onTreeSelection(); });
    connect(grid_, &QTableWidget::itemChanged, this, &Designer::onItemChanged);
    // The spin box counts pages from 1, the preview from 0.
    connect(spnPage_, &QSpinBox::valueChanged, this, [this](int v) { preview_->setPage(v - 1); });

    // This order matters: selectPage looks for its key in the tree, and the signals are connected
    // by now.
    rebuildTree();
    selectPage();
    refreshPreview();
    resize(1200, 800);
}

const Layout &Designer::layout() const { return report_.layout(); }

// ---- tree -------------------------------------------------------------------

void Designer::rebuildTree() {
    // Clearing the tree changes its current item, which onTreeSelection must ignore here. The old
    // items are gone afterwards, so each caller has to select something again.
    filling_ = true;
    tree_->clear();
    Layout &l = report_.layout();
    auto *page = new QTreeWidgetItem(tree_, {QStringLiteral("Halaman")});
    page->setData(0, kRole, QStringLiteral("page"));
    for (int g = 0; g < l.groups.size(); ++g) {
        auto *it = new QTreeWidgetItem(tree_, {QStringLiteral("Grup %1").arg(l.groups[g].name)});
        // Keys hold positions, not names, so they work with repeated or empty names. They go stale
        // when something is added or removed, which is why each such change rebuilds the tree.
        it->setData(0, kRole, QStringLiteral("group:%1").arg(g));
    }
    for (int b = 0; b < l.bands.size(); ++b) {
        const Band &band = l.bands[b];
        auto *bi = new QTreeWidgetItem(tree_, {QStringLiteral("%1  [%2]").arg(band.name, bandCaption(band.kind))});
        bi->setData(0, kRole, QStringLiteral("band:%1").arg(b));
        QFont f = bi->font(0);
        f.setBold(true);
        bi->setFont(0, f);
        for (int e = 0; e < band.elements.size(); ++e) {
            const Element &el = band.elements[e];
            // What the element shows: the first 30 characters of a label in quotes, a field's
            // column with its aggregate in front ("sum jumlah"), the text of a system element, or
            // "garis" for a line.
            QString what = el.kind == ElementKind::Label ? QStringLiteral("\"%1\"").arg(el.text.left(30))
                         : el.kind == ElementKind::Field ? (el.aggregate != Aggregate::None
                                                                ? aggregateName(el.aggregate) + QLatin1Char(' ') + el.column
                                                                : el.column)
                         : el.kind == ElementKind::System ? el.text
                                                          : QStringLiteral("garis");
            auto *ei = new QTreeWidgetItem(bi, {QStringLiteral("%1  %2").arg(el.name.isEmpty() ? QStringLiteral("(tanpa nama)") : el.name, what)});
            ei->setData(0, kRole, QStringLiteral("element:%1:%2").arg(b).arg(e));
        }
        bi->setExpanded(true);
    }
    filling_ = false;
}

// Looks through two levels, which is the full depth of the tree: elements hang below their bands.
// Returns null when no item has the key.
static QTreeWidgetItem *findItem(QTreeWidget *t, const QString &key) {
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = t->topLevelItem(i);
        if (it->data(0, kRole).toString() == key) return it;
        for (int c = 0; c < it->childCount(); ++c)
            if (it->child(c)->data(0, kRole).toString() == key) return it->child(c);
    }
    return nullptr;
}

bool Designer::selectPage() {
    QTreeWidgetItem *it = findItem(tree_, QStringLiteral("page"));
    if (!it) return false;
    tree_->setCurrentItem(it);
    // setCurrentItem gives a signal only when the current item changes. The direct call makes sure
    // that the grid is filled anew even if the item was already current; the other select
    // functions do the same.
    onTreeSelection();
    return true;
}

// Takes the first group of that name, upper and lower case alike. When there is none, the
// selection stays as it was.
bool Designer::selectGroup(const QString &name) {
    Layout &l = report_.layout();
    for (int g = 0; g < l.groups.size(); ++g)
        if (l.groups[g].name.compare(name, Qt::CaseInsensitive) == 0) {
            tree_->setCurrentItem(findItem(tree_, QStringLiteral("group:%1").arg(g)));
            onTreeSelection();
            return true;
        }
    return false;
}

bool Designer::selectBand(const QString &name) {
    Layout &l = report_.layout();
    for (int b = 0; b < l.bands.size(); ++b)
        if (l.bands[b].name.compare(name, Qt::CaseInsensitive) == 0) {
            tree_->setCurrentItem(findItem(tree_, QStringLiteral("band:%1").arg(b)));
            onTreeSelection();
            return true;
        }
    return false;
}

// Searches band by band and takes the first match. addElement numbers its names within a band, so
// two bands can both hold a lbl1; the earlier band wins.
bool Designer::selectElement(const QString &name) {
    Layout &l = report_.layout();
    for (int b = 0; b < l.bands.size(); ++b)
        for (int e = 0; e < l.bands[b].elements.size(); ++e)
            if (l.bands[b].elements[e].name.compare(name, Qt::CaseInsensitive) == 0) {
                tree_->setCurrentItem(findItem(tree_, QStringLiteral("element:%1:%2").arg(b).arg(e)));
                onTreeSelection();
                return true;
            }
    return false;
}

// Turns the key of the current item back into a selection: element:2:1 gives band_ 2 and element_
// 1. Without a current item the selection is None and the grid ends up empty.
void Designer::onTreeSelection() {
    if (filling_) return;
    QTreeWidgetItem *it = tree_->currentItem();
    sel_ = Sel::None;
    // All three are reset first, so that no index of the last selection stays behind: addBand, for
    // one, looks at band_ alone.
    band_ = element_ = group_ = -1;
    if (it) {
        QStringList k = it->data(0, kRole).toString().split(QLatin1Char(':'));
        if (k[0] == QLatin1String("page")) sel_ = Sel::Page;
        else if (k[0] == QLatin1String("group")) { sel_ = Sel::Group; group_ = k.value(1).toInt(); }
        else if (k[0] == QLatin1String("band")) { sel_ = Sel::Band; band_ = k.value(1).toInt(); }
        else if (k[0] == QLatin1String("element")) {
            sel_ = Sel::Element;
            band_ = k.value(1).toInt();
            element_ = k.value(2).toInt();
        }
    }
    fillGrid();
}

// The pointer leads into the layout's own lists and holds only until they change. Null when no
// element is selected or an index is out of range.
Element *Designer::currentElement() {
    Layout &l = report_.layout();
    if (sel_ != Sel::Element || band_ < 0 || band_ >= l.bands.size()) return nullptr;
    if (element_ < 0 || element_ >= l.bands[band_].elements.size()) return nullptr;
    return &l.bands[band_].elements[element_];
}

// An element counts as well: with one selected, this is the band it stands on.
Band *Designer::currentBand() {
    Layout &l = report_.layout();
    if ((sel_ != Sel::Band && sel_ != Sel::Element) || band_ < 0 || band_ >= l.bands.size()) return nullptr;
    return &l.bands[band_];
}

Group *Designer::currentGroup() {
    Layout &l = report_.layout();
    if (sel_ != Sel::Group || group_ < 0 || group_ >= l.groups.size()) return nullptr;
    return &l.groups[group_];
}

// The first entry is empty in either case, and addField relies on that. For an element on a
// sub-detail band, the columns of the band's own source replace those of the main data, provided
// that source is found.
QStringList Designer::columnChoices() const {
    QStringList c;
    c << QString();
    if (auto d = report_.data()) c << d->columnNames();
    if (sel_ == Sel::Element && band_ >= 0) {
        const Band &b = report_.layout().bands[band_];
        if (b.kind == BandKind::SubDetail)
            if (auto s = report_.data(b.source)) c = QStringList{QString()} + s->columnNames();
    }
    return c;
}

// ---- property grid ------------------------------------------------------------

namespace {
// The setters of the table below: a number within its range, or nothing.
std::function<void(const QString &)> numberSetter(std::function<void(double)> put, double min, bool above = false) {
    // Refused input is dropped without a message, and commit then shows the old value again. With
    // above the limit itself is refused too: a paper width of 0 is not taken, a margin of 0 is.
    return [put, min, above](const QString &v) {
        double d = 0;
        if (parseNumber(v, &d) && (above ? d > min : d >= min)) put(d);
    };
}
// A lower limit for x and y that is out of reach in practice, so a position may be negative.
constexpr double kAny = -1e300;
}  // namespace

// Every property of the selection, once: its key, caption and kind, and how
// it is read from and written into the layout. The grid, the values shown
// and the edits all come from this one table.
void Designer::fillGrid() {
    // The getters and setters below hold pointers and references into the layout's lists. After a
    // band, element or group is added or removed they must not be used again until this has run
    // anew; the actions below see to that by making a new selection.
    filling_ = true;
    props_.clear();
    using P = Prop;
    Layout &l = report_.layout();
    // Any text other than boolText(true) counts as no.
    auto yes = [](const QString &v) { return v == boolText(true); };
    switch (sel_) {
    case Sel::Page: {
        // Width and height show size(), the size in force. Setting either one also turns the paper
        // to Custom.
        PageSetup &pg = l.page;
        props_ = {
            {"paper", "Kertas", P::Choice, {"A4", "A5", "Letter", "Folio", "Custom"},
             [&pg] { return pg.paper; }, [&pg](const QString &v) { pg.paper = v; }},
            {"orientation", "Arah", P::Choice, {"portrait", "landscape"},
             [&pg] { return pg.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"); },
             [&pg](const QString &v) { pg.landscape = v == QLatin1String("landscape"); }},
            {"width", "Lebar (mm)", P::Number, {}, [&pg] { return num(pg.size().width()); },
             numberSetter([&pg](double d) { pg.paper = QStringLiteral("Custom"); pg.width = d; }, 0, true)},
            {"height", "Tinggi (mm)", P::Number, {}, [&pg] { return num(pg.size().height()); },
             numberSetter([&pg](double d) { pg.paper = QStringLiteral("Custom"); pg.height = d; }, 0, true)},
            {"marginLeft", "Margin kiri", P::Number, {}, [&pg] { return num(pg.marginLeft); },
             numberSetter([&pg](double d) { pg.marginLeft = d; }, 0)},
            {"marginTop", "Margin atas", P::Number, {}, [&pg] { return num(pg.marginTop); },
             numberSetter([&pg](double d) { pg.marginTop = d; }, 0)},
            {"marginRight", "Margin kanan", P::Number, {}, [&pg] { return num(pg.marginRight); },
             numberSetter([&pg](double d) { pg.marginRight = d; }, 0)},
            {"marginBottom", "Margin bawah", P::Number, {}, [&pg] { return num(pg.marginBottom); },
             numberSetter([&pg](double d) { pg.marginBottom = d; }, 0)},
            {"fontFamily", "Huruf", P::EditChoice, {"DejaVu Sans", "DejaVu Sans Condensed", "DejaVu Serif", "DejaVu Sans Mono"},
             [&l] { return l.font.family; }, [&l](const QString &v) { if (!v.isEmpty()) l.font.family = v; }},
            {"fontSize", "Ukuran huruf", P::Number, {}, [&l] { return num(l.font.size); },
             numberSetter([&l](double d) { l.font.size = d; }, 0, true)},
            {"title", "Judul pratinjau", P::Text, {}, [&l] { return l.title; }, [&l](const QString &v) { l.title = v; }}};
        break;
    }
    case Sel::Group: {
        Group *g = currentGroup();
        if (!g) break;
        // Each row gives key, caption, kind, choices, getter and setter. A true at the end sets
        // renames: the tree shows this property, so commit must rebuild the tree after a change.
        props_ = {
            {"name", "Nama", P::Text, {}, [g] { return g->name; },
             [g, &l](const QString &v) {
                 if (v.trimmed().isEmpty()) return;
                 // Bands refer to their group by name. They get the new name first, while g->name
                 // still holds the old one to compare with; the other way round they would lose
                 // their group.
                 for (Band &b : l.bands)
                     if (b.group.compare(g->name, Qt::CaseInsensitive) == 0) b.group = v.trimmed();
                 g->name = v.trimmed();
             }, true},
            {"keys", "Kolom kunci", P::Text, {}, [g] { return g->keys.join(QStringLiteral(", ")); },
             [g](const QString &v) {
                 // "kode, tanggal" gives the two keys kode and tanggal. An empty text gives none,
                 // and then the old keys stay.
                 QStringList keys;
                 for (const QString &k : v.split(QLatin1Char(','), Qt::SkipEmptyParts)) keys << k.trimmed();
                 if (!keys.isEmpty()) g->keys = keys;
             }},
            {"newPage", "Halaman baru", P::Bool, {}, [g] { return boolText(g->newPage); },
             [g, yes](const QString &v) { g->newPage = yes(v); }},
            {"resetPageNumber", "Nomor halaman dari 1", P::Bool, {}, [g] { return boolText(g->resetPageNumber); },
             [g, yes](const QString &v) { g->resetPageNumber = yes(v); }},
            {"reprintHeader", "Kepala di tiap halaman", P::Bool, {}, [g] { return boolText(g->reprintHeader); },
             [g, yes](const QString &v) { g->reprintHeader = yes(v); }}};
        break;
    }
    case Sel::Band: {
        Band *b = currentBand();
        if (!b) break;
        props_ = {
            {"name", "Nama", P::Text, {}, [b] { return b->name; },
             [b, &l](const QString &v) {
                 if (v.trimmed().isEmpty()) return;
                 // Continuation bands name their parent, so they follow the change before the band
                 // itself is renamed, as bands do for a group.
                 for (Band &c : l.bands)
                     if (c.parent.compare(b->name, Qt::CaseInsensitive) == 0) c.parent = v.trimmed();
                 b->name = v.trimmed();
             }, true},
            {"type", "Jenis", P::ReadOnly, {}, [b] { return bandCaption(b->kind); }, {}},
            {"height", "Tinggi (mm)", P::Number, {}, [b] { return num(b->height); },
             numberSetter([b](double d) { b->height = d; }, 0)},
            {"visible", "Tampil", P::Bool, {}, [b] { return boolText(b->visible); },
             [b, yes](const QString &v) { b->visible = yes(v); }}};
        if (b->kind == BandKind::GroupHeader || b->kind == BandKind::GroupFooter) {
            QStringList gs;
            // The names are collected when the band is selected; a later selection collects them
            // again.
            for (const Group &g : l.groups) gs << g.name;
            props_ << P{"group", "Grup", P::Choice, gs, [b] { return b->group; }, [b](const QString &v) { b->group = v; }};
        }
        if (b->kind == BandKind::Child) {
            QStringList bs;
            // The band itself is left out of the choices for its parent.
            for (const Band &o : l.bands)
                if (&o != b) bs << o.name;
            props_ << P{"parent", "Sambungan dari", P::Choice, bs, [b] { return b->parent; },
                        [b](const QString &v) { b->parent = v; }};
        }
        if (b->kind == BandKind::SubDetail)
            props_ << P{"source", "Sumber data", P::Text, {}, [b] { return b->source; },
                        [b](const QString &v) { b->source = v.trimmed(); }};
        break;
    }
    case Sel::Element: {
        Element *e = currentElement();
        if (!e) break;
        // Makes the getter and setter of one yes/no property from a pointer to its member, so that
        // each takes a single line below. fontFlag does the same for the members of the element's
        // font.
        auto flag = [e, yes](bool Element::*m) {
            return std::pair<std::function<QString()>, std::function<void(const QString &)>>{
                [e, m] { return boolText(e->*m); }, [e, m, yes](const QString &v) { e->*m = yes(v); }};
        };
        auto fontFlag = [e, yes](bool FontSpec::*m) {
            return std::pair<std::function<QString()>, std::function<void(const QString &)>>{
                [e, m] { return boolText(e->font.*m); }, [e, m, yes](const QString &v) { e->font.*m = yes(v); }};
        };
        auto row = [](const char *key, const char *caption, P::Kind kind,
                      std::pair<std::function<QString()>, std::function<void(const QString &)>> gs) {
            return P{key, caption, kind, {}, gs.first, gs.second};
        };
        props_ = {{"name", "Nama", P::Text, {}, [e] { return e->name; }, [e](const QString &v) { e->name = v.trimmed(); }, true},
                  {"type", "Jenis", P::ReadOnly, {}, [e] { return elementKindName(e->kind); }, {}}};
        // A line has no text, and a field shows its column, set by a row of its own.
        if (e->kind != ElementKind::Line && e->kind != ElementKind::Field)
            props_ << P{"text", "Teks", P::Text, {}, [e] { return e->text; }, [e](const QString &v) { e->text = v; }, true};
        if (e->kind == ElementKind::Field) {
            // The column can be typed as well as chosen, so a layout can name one that the present
            // data does not have.
            props_ << P{"column", "Kolom", P::EditChoice, columnChoices(), [e] { return e->column; },
                        [e](const QString &v) { e->column = v.trimmed(); }, true}
                   << P{"aggregate", "Agregat", P::Choice, {"none", "sum", "count", "runningCount"},
                        [e] { return aggregateName(e->aggregate); },
                        [e](const QString &v) {
                            // Turns the chosen name back into its value by trying each; a name
                            // that fits none leaves the aggregate as it is.
                            for (Aggregate a : {Aggregate::None, Aggregate::Sum, Aggregate::Count, Aggregate::RunningCount})
                                if (aggregateName(a) == v) e->aggregate = a;
                        }, true}
                   << P{"scope", "Lingkup agregat", P::Text, {}, [e] { return e->scope; },
                        [e](const QString &v) { e->scope = v.trimmed(); }};
        }
        if (e->kind == ElementKind::Field || e->kind == ElementKind::System)
            props_ << P{"mask", "Format", P::EditChoice, kMasks, [e] { return e->mask; }, [e](const QString &v) { e->mask = v; }};
        // Positions take any sign; width and height may be 0 but not less.
        props_ << P{"x", "Kiri (mm)", P::Number, {}, [e] { return num(e->x); }, numberSetter([e](double d) { e->x = d; }, kAny)}
               << P{"y", "Atas (mm)", P::Number, {}, [e] { return num(e->y); }, numberSetter([e](double d) { e->y = d; }, kAny)}
               << P{"w", "Lebar (mm)", P::Number, {}, [e] { return num(e->w); }, numberSetter([e](double d) { e->w = d; }, 0)}
               << P{"h", "Tinggi (mm)", P::Number, {}, [e] { return num(e->h); }, numberSetter([e](double d) { e->h = d; }, 0)}
               << row("visible", "Tampil", P::Bool, flag(&Element::visible));
        if (e->kind == ElementKind::Line) {
            props_ << P{"pen", "Tebal garis (mm)", P::Number, {}, [e] { return num(e->penWidth); },
                        numberSetter([e](double d) { e->penWidth = d; }, 0, true)};
        } else {
            // An element accepts an empty font family and a font size of 0, whereas the page's own
            // font refuses both.
            props_ << P{"align", "Rata", P::Choice, {"left", "center", "right"}, [e] { return alignName(e->align); },
                        [e](const QString &v) {
                            e->align = v == "right" ? Align::Right : v == "center" ? Align::Center : Align::Left;
                        }}
                   << row("wrap", "Lipat baris", P::Bool, flag(&Element::wordWrap))
                   << row("stretch", "Tinggi menyesuaikan", P::Bool, flag(&Element::stretch))
                   << P{"fontFamily", "Huruf", P::EditChoice,
                        {"", "DejaVu Sans", "DejaVu Sans Condensed", "DejaVu Serif", "DejaVu Sans Mono"},
                        [e] { return e->font.family; }, [e](const QString &v) { e->font.family = v; }}
                   << P{"fontSize", "Ukuran huruf", P::Number, {}, [e] { return num(e->font.size); },
                        numberSetter([e](double d) { e->font.size = d; }, 0)}
                   << row("bold", "Tebal", P::Bool, fontFlag(&FontSpec::bold))
                   << row("italic", "Miring", P::Bool, fontFlag(&FontSpec::italic))
                   << row("underline", "Garis bawah", P::Bool, fontFlag(&FontSpec::underline));
        }
        break;
    }
    case Sel::None: break;
    }
    grid_->clearContents();
    grid_->setRowCount(int(props_.size()));
    for (int r = 0; r < props_.size(); ++r) {
        const Prop &p = props_[r];
        auto *cap = new QTableWidgetItem(p.caption);
        // Enabled alone: a caption can be neither selected nor edited.
        cap->setFlags(Qt::ItemIsEnabled);
        cap->setData(kRole, p.key);
        grid_->setItem(r, 0, cap);
        QString v = currentValue(p.key);
        if (p.kind == Prop::Choice || p.kind == Prop::EditChoice) {
            auto *cb = new QComboBox(grid_);
            cb->setEditable(p.kind == Prop::EditChoice);
            cb->addItems(p.choices);
            int i = cb->findText(v);
            // A value outside the list, such as a mask typed by hand, is added to an editable
            // drop-down so that it can be shown as the current one.
            if (i < 0 && p.kind == Prop::EditChoice) {
                cb->addItem(v);
                i = cb->count() - 1;
            }
            cb->setCurrentIndex(std::max(i, 0));
            if (cb->isEditable()) cb->setEditText(v);
            // The key is copied for the handlers below: p refers into props_, which the next
            // selection replaces.
            QString key = p.key;
            connect(cb, &QComboBox::textActivated, this, [this, key](const QString &t) {
                if (!filling_) commit(key, t);
            });
            if (cb->isEditable())
                connect(cb->lineEdit(), &QLineEdit::editingFinished, this, [this, key, cb] {
                    // editingFinished also comes when the field merely loses the focus. Only a
                    // text that differs from the layout's value is an edit.
                    if (!filling_ && cb->currentText() != currentValue(key)) commit(key, cb->currentText());
                });
            grid_->setCellWidget(r, 1, cb);
        } else {
            auto *it = new QTableWidgetItem;
            if (p.kind == Prop::Bool) {
                it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                it->setCheckState(v == boolText(true) ? Qt::Checked : Qt::Unchecked);
                it->setText(v);
            } else {
                it->setText(v);
                it->setFlags(p.kind == Prop::ReadOnly ? Qt::ItemIsEnabled
                                                       : (Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable));
            }
            it->setData(kRole, p.key);
            grid_->setItem(r, 1, it);
        }
    }
    filling_ = false;
}

// Asks the layout through the getter, so the answer is the value held now, whatever text the grid
// shows. Empty for an unknown key.
QString Designer::currentValue(const QString &key) const {
    const int r = rowOf(key);
    return r >= 0 && props_[r].get ? props_[r].get() : QString();
}

// The row counts for props_ and the grid alike, since fillGrid makes one grid row for each
// property, in the same order. -1 when the selection has no such property.
int Designer::rowOf(const QString &key) const {
    for (int r = 0; r < props_.size(); ++r)
        if (props_[r].key.compare(key, Qt::CaseInsensitive) == 0) return r;
    return -1;
}

QStringList Designer::properties() const {
    QStringList out;
    for (const Prop &p : props_) out << p.key;
    return out;
}

// An unknown key and an empty value look the same here; properties() tells them apart.
QString Designer::property(const QString &key) const { return rowOf(key) >= 0 ? currentValue(props_[rowOf(key)].key) : QString(); }

// Sets a value as the user would, through the cell's editor and its signals, so the change takes
// the usual way to commit. True means that the editor took the value; the setter can still refuse
// it, as it does a paper width of -5.
bool Designer::setProperty(const QString &key, const QString &value) {
    int r = rowOf(key);
    if (r < 0) return false;
    const Prop &p = props_[r];
    if (p.kind == Prop::ReadOnly) return false;
    if (auto *cb = qobject_cast<QComboBox *>(grid_->cellWidget(r, 1))) {
        int i = cb->findText(value);
        if (i < 0 && !cb->isEditable()) return false;
        if (i < 0) {
            cb->setEditText(value);
            // Setting the text in code does not send this signal, so it is sent by hand; the same
            // goes for textActivated below.
            emit cb->lineEdit()->editingFinished();
        } else {
            cb->setCurrentIndex(i);
            emit cb->textActivated(value);
        }
        return true;
    }
    QTableWidgetItem *it = grid_->item(r, 1);
    if (!it) return false;
    if (p.kind == Prop::Bool) {
        // "Ya", "1" and "true" in upper or lower case switch it on; anything else switches it off.
        bool on = value == boolText(true) || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                  value == QLatin1String("1");
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    } else {
        // This makes the grid send itemChanged, which leads through onItemChanged to commit.
        it->setText(value);
    }
    return true;
}

void Designer::onItemChanged(QTableWidgetItem *item) {
    if (filling_ || item->column() != 1) return;
    QString key = item->data(kRole).toString();
    int r = rowOf(key);
    if (r < 0) return;
    // A yes/no property is read from its check mark, not from the text of the cell.
    if (props_[r].kind == Prop::Bool) {
        QString v = boolText(item->checkState() == Qt::Checked);
        if (v != currentValue(key)) commit(key, v);
    } else if (item->text() != currentValue(key)) {
        commit(key, item->text());
    }
}

// A key that the selection does not have, or a property without a setter such as type, changes
// nothing.
void Designer::commit(const QString &key, const QString &value) {
    const int row = rowOf(key);
    if (row < 0 || !props_[row].set) return;
    props_[row].set(value);
    const bool treeChanged = props_[row].renames;
    dirty_ = true;
    if (treeChanged) {
        // rebuildTree deletes the items, so the current one is remembered by its key. No property
        // moves anything in the layout, so the same key finds the same thing again.
        QString cur = tree_->currentItem() ? tree_->currentItem()->data(0, kRole).toString() : QString();
        rebuildTree();
        if (QTreeWidgetItem *it = findItem(tree_, cur)) {
            // Under filling_ the new current item does not refill the grid. A refill would replace
            // the very editor whose signal is being handled.
            filling_ = true;
            tree_->setCurrentItem(it);
            filling_ = false;
        }
    }
    // Show the value as the layout now holds it (a refused number reverts).
    filling_ = true;
    // A drop-down's cell has a widget and no item, so only typed cells are rewritten: a refused -5
    // gives way to the old number, and an accepted 12,50 becomes 12.5.
    int r = rowOf(key);
    if (r >= 0)
        if (QTableWidgetItem *it = grid_->item(r, 1))
            if (props_[r].kind != Prop::Bool) it->setText(currentValue(key));
    filling_ = false;
    refreshPreview();
}

// ---- actions ------------------------------------------------------------------

// Puts a new element on the chosen band, named prefix + its number there,
// and selects it.
void Designer::addElement(Element e, const QString &prefix, const QString &what) {
    // With an element selected this is the band around it, so the new element joins the same band.
    Band *b = currentBand();
    if (!b) {
        Dialogs::warning(QStringLiteral("Pilih dulu band tempat %1 baru.").arg(what));
        return;
    }
    // The number counts all elements of the band, whatever their kind: after two labels the next
    // field is fld3. After a deletion a number can come up again.
    e.name = prefix + QString::number(b->elements.size() + 1);
    b->elements << e;
    dirty_ = true;
    int bi = band_;
    rebuildTree();
    // The new element is the last of its band, hence size() - 1 in the key.
    tree_->setCurrentItem(findItem(tree_, QStringLiteral("element:%1:%2").arg(bi).arg(b->elements.size() - 1)));
    onTreeSelection();
    refreshPreview();
}

void Designer::addLabel() {
    Element e;
    e.kind = ElementKind::Label;
    e.text = QStringLiteral("Label");
    e.w = 30;
    e.h = 5;
    addElement(e, QStringLiteral("lbl"), QStringLiteral("label"));
}

void Designer::addField() {
    Element e;
    e.kind = ElementKind::Field;
    // Entry 0 is the empty choice, so entry 1 is the first real column. Without data there is no
    // entry 1, and value() then gives an empty name.
    e.column = columnChoices().value(1);
    e.w = 30;
    e.h = 5;
    addElement(e, QStringLiteral("fld"), QStringLiteral("field"));
}

void Designer::addLine() {
    Element e;
    e.kind = ElementKind::Line;
    e.w = report_.layout().page.contentWidth();
    addElement(e, QStringLiteral("line"), QStringLiteral("garis"));
}

void Designer::addBand(BandKind kind) {
    Layout &l = report_.layout();
    Band b;
    b.kind = kind;
    b.height = 8;
    int n = 1;
    // Counts up to the first free name: with Band1 and Band3 in the layout the new band is Band2.
    do b.name = QStringLiteral("Band%1").arg(n++);
    while (l.band(b.name));
    // A group band has to name a group. If the layout has none, one is made that groups by the
    // first column of the data, or by "kode" when there is no data.
    if (kind == BandKind::GroupHeader || kind == BandKind::GroupFooter) {
        if (l.groups.isEmpty()) {
            Group g;
            g.name = QStringLiteral("Grup1");
            g.keys << (report_.data() ? report_.data()->columnName(0) : QStringLiteral("kode"));
            l.groups << g;
        }
        b.group = l.groups.first().name;
    }
    // The new band continues the selected band, or the one around the selected element, and
    // otherwise the first of the layout. value(0) gives an empty name if there are no bands yet.
    if (kind == BandKind::Child) b.parent = band_ >= 0 ? l.bands[band_].name : l.bands.value(0).name;
    l.bands << b;
    dirty_ = true;
    rebuildTree();
    selectBand(b.name);
    refreshPreview();
}

// An element goes without a question; a band asks first, because its elements go with it. A group
// stays as long as a band names it, since that band would otherwise refer to nothing. The page
// cannot be deleted.
void Designer::deleteSelected() {
    Layout &l = report_.layout();
    if (sel_ == Sel::Element && currentElement()) {
        l.bands[band_].elements.removeAt(element_);
    } else if (sel_ == Sel::Band && currentBand()) {
        if (!Dialogs::confirm(QStringLiteral("Hapus band %1 beserta isinya ..?").arg(l.bands[band_].name))) return;
        l.bands.removeAt(band_);
    } else if (sel_ == Sel::Group && currentGroup()) {
        QString name = l.groups[group_].name;
        for (const Band &b : l.bands)
            if (b.group.compare(name, Qt::CaseInsensitive) == 0) {
                Dialogs::warning(QStringLiteral("Grup %1 masih dipakai band %2.").arg(name, b.name));
                return;
            }
        l.groups.removeAt(group_);
    } else {
        return;
    }
    dirty_ = true;
    rebuildTree();
    // The indexes and props_ still point at what was removed. Selecting the page, which
    // rebuildTree puts into every tree, replaces them before anything uses them.
    selectPage();
    refreshPreview();
}

void Designer::refreshPreview() {
    // The page in view is kept if the new document still has it, otherwise the last one is shown:
    // from index 7 with 5 pages left, min(7, 4) gives index 4, and the spin box shows 5.
    int page = preview_->currentPage();
    Document d = report_.render(kPreviewPages);
    preview_->setDocument(d);
    // Blocked because a new maximum or value would call setPage on its own; the page is set once,
    // below.
    spnPage_->blockSignals(true);
    spnPage_->setMaximum(std::max(1, d.pageCount()));
    spnPage_->setValue(std::min(page, d.pageCount() - 1) + 1);
    spnPage_->blockSignals(false);
    preview_->setPage(std::min(page, d.pageCount() - 1));
    // A zoom of exactly 1.0 is taken as not chosen by the user and is fitted to the width; any
    // other zoom stays.
    if (preview_->zoom() == 1.0) preview_->fitWidth();
}

// When saving fails with a LayoutError, the message is shown and dirty_ stays set; the false
// result makes done keep the dialog open.
bool Designer::save() {
    try {
        savedPath_ = saveFn_(report_.layout());
    } catch (const LayoutError &e) {
        Dialogs::error(e.message());
        return false;
    }
    // Set before the copy is taken, so that discarding later edits does not bring back the former
    // path.
    report_.layout().sourcePath = savedPath_;
    original_ = report_.layout();
    dirty_ = false;
    Dialogs::information(QStringLiteral("Layout laporan disimpan di %1").arg(savedPath_));
    return true;
}

// Tutup, Esc and the window's close button all arrive here, as QDialog's own reject() calls
// done(). Returning before QDialog::done keeps the dialog open, which happens on Cancel and after
// a failed save.
void Designer::done(int r) {
    if (dirty_) {
        auto a = Dialogs::ask(QStringLiteral("Layout laporan sudah diubah. Simpan perubahan ..?"),
                              Dialogs::Buttons::YesNoCancel);
        if (a == Dialogs::Answer::Cancel) return;
        if (a == Dialogs::Answer::Yes && !save()) return;
        if (a == Dialogs::Answer::No) {
            // The edits are already in the report, so discarding them means giving it the copy.
            report_.setLayout(original_);
            dirty_ = false;
        }
    }
    QDialog::done(r);
}

// Tutup closes with Accepted whether or not anything was saved, so that code does not tell a
// caller if the layout changed.
int design(Report &report, Designer::SaveFunction save, QWidget *parent) {
    Designer d(report, std::move(save), parent);
    d.setWindowState(d.windowState() | Qt::WindowMaximized);
    return Modal::runModal(&d);
}

}  // namespace rpt
