#include "platform/WindowStyle.h"
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QPushButton>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace WindowStyle {

void entryPanel(QFrame *panel) {
    if (panel->objectName().isEmpty()) panel->setObjectName(QStringLiteral("entryPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setStyleSheet(QStringLiteral("QFrame#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                        "stop:0 #e8eef6, stop:1 #c9d6e8); }")
                             .arg(panel->objectName()));
}

void buttonBar(QFrame *bar) {
    if (bar->objectName().isEmpty()) bar->setObjectName(QStringLiteral("buttonBar"));
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setStyleSheet(QStringLiteral("QFrame#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                      "stop:0 #c9d6e8, stop:1 #9fb3cf); }")
                           .arg(bar->objectName()));
}

QFrame *newButtonBar(QWidget *window) {
    auto *bar = new QFrame(window);
    bar->setObjectName(QStringLiteral("Panel1"));
    buttonBar(bar);
    return bar;
}

QVBoxLayout *column(QWidget *window) {
    auto *l = new QVBoxLayout(window);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

QPushButton *button(QWidget *parent, const QString &objectName, const QString &caption) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setMinimumSize(120, 30);
    b->setAutoDefault(false);
    // Pressed by its function key or a click, never by the Enter that walks
    // the fields (EntryKeys).
    b->setProperty("kop_barisTombol", true);
    return b;
}

QPushButton *fieldButton(QWidget *parent, const QString &objectName, const QString &caption) {
    QPushButton *b = button(parent, objectName, caption);
    b->setProperty("kop_barisTombol", false);
    return b;
}

QPushButton *addButton(QFrame *bar, const QString &caption) {
    auto *bl = qobject_cast<QHBoxLayout *>(bar->layout());
    if (!bl) {
        bl = new QHBoxLayout(bar);
        bl->setContentsMargins(10, 6, 10, 6);
        bl->addStretch(1);
    }
    QPushButton *b = button(bar, QString(), caption);
    bl->addWidget(b);
    return b;
}

void grid(QTableView *g) {
    g->setAlternatingRowColors(true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows to read, no cell to type in: Tab goes on to the next
    // control instead of walking every cell first.
    g->setTabKeyNavigation(false);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->verticalHeader()->setMinimumWidth(18);
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    g->horizontalHeader()->setMinimumHeight(2 * g->fontMetrics().height() + 8);
    g->horizontalHeader()->setHighlightSections(false);
    g->setStyleSheet(QStringLiteral("QTableView { alternate-background-color: #eef3fa; }"));
    nomorBaris(g);
    ukurKolom(g);
}

int lebarJumlah(const QWidget *g) {
    return qMax(120, g->fontMetrics().horizontalAdvance(QStringLiteral("999.999.999.999,00")) + 16);
}

QIcon ikon() {
    static const QIcon icon = [] {
        QIcon i;
        for (int size : {16, 24, 32, 48, 64, 128}) {
            QPixmap p(size, size);
            p.fill(Qt::transparent);
            QPainter g(&p);
            g.setRenderHint(QPainter::Antialiasing);
            const qreal s = size;
            QPainterPath tile;
            tile.addRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s * 0.18, s * 0.18);
            QLinearGradient bg(0, 0, 0, s);
            bg.setColorAt(0, QColor(0x2f, 0x5a, 0x8f));
            bg.setColorAt(1, QColor(0x1f, 0x3b, 0x63));
            g.fillPath(tile, bg);
            // A coin with the cooperative's initial.
            const QRectF coin(s * 0.16, s * 0.16, s * 0.68, s * 0.68);
            g.setPen(QPen(QColor(0x9a, 0x6b, 0x10), qMax<qreal>(1, s / 32)));
            g.setBrush(QColor(0xf2, 0xc1, 0x4e));
            g.drawEllipse(coin);
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setBold(true);
            f.setPixelSize(int(s * 0.46));
            g.setFont(f);
            g.setPen(QColor(0x1f, 0x3b, 0x63));
            g.drawText(coin, Qt::AlignCenter, QStringLiteral("K"));
            g.end();
            i.addPixmap(p);
        }
        return i;
    }();
    return icon;
}

bool kolomNomor(const QTableView *g) {
    const QAbstractItemModel *m = g ? g->model() : nullptr;
    if (!m) return false;
    // The first column shown: a "No" further right is some other number
    // (of an identity card, of a receipt).
    const QHeaderView *h = g->horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (h->isSectionHidden(c)) continue;
        const QString t = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
        return t.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0 ||
               t.compare(QLatin1String("No."), Qt::CaseInsensitive) == 0;
    }
    return false;
}

void nomorBaris(QTableView *g) {
    if (kolomNomor(g)) g->verticalHeader()->hide();
}

namespace {
// A column of names or descriptions: a value it shows is text holding a
// letter (dates, amounts and counts are not).
bool kolomTeks(const QTableView *g, int c) {
    const QAbstractItemModel *m = g->model();
    const int n = qMin(m->rowCount(), 50);
    for (int r = 0; r < n; ++r) {
        const QVariant v = m->index(r, c).data(Qt::DisplayRole);
        if (v.typeId() != QMetaType::QString) continue;
        const QString s = v.toString();
        if (std::any_of(s.cbegin(), s.cend(), [](QChar ch) { return ch.isLetter(); })) return true;
    }
    return false;
}

// The room the columns leave goes to the chosen column, which keeps at
// least the width of its contents.
void bagiSisa(QTableView *g) {
    QHeaderView *h = g->horizontalHeader();
    const int c = g->property("kop_kolomSisa").toInt();
    if (c < 0 || c >= h->count() || h->isSectionHidden(c)) return;
    const int dasar = g->property("kop_lebarDasar").toInt();
    const int lain = h->length() - h->sectionSize(c);
    const int lebar = qMax(dasar, g->viewport()->width() - lain);
    if (lebar != h->sectionSize(c)) h->resizeSection(c, lebar);
}

class SisaLebar : public QObject {
public:
    explicit SisaLebar(QTableView *g) : QObject(g), g_(g) { g->viewport()->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Resize) bagiSisa(g_);
        return false;
    }
private:
    QTableView *g_;
};
}  // namespace

void ukurKolom(QTableView *g) {
    if (!g || g->property("kop_ukurKolom").toBool()) return;
    g->setProperty("kop_ukurKolom", true);
    // The fit looks at the rows in view and those next to them, 50 in all
    // (the header's default is 1000): a list read a page at a time would
    // otherwise fetch five pages from the server, and lay out every cell of
    // a thousand rows, at every search.
    g->horizontalHeader()->setResizeContentsPrecision(50);
    g->setProperty("kop_kolomSisa", -1);
    new SisaLebar(g);
    auto ukur = [g] {
        QHeaderView *h = g->horizontalHeader();
        if (!g->model()) return;
        nomorBaris(g);
        // A window that gave its columns their own modes keeps them.
        for (int c = 0; c < h->count(); ++c)
            if (h->sectionResizeMode(c) != QHeaderView::Interactive) return;
        g->setProperty("kop_kolomSisa", -1);
        g->resizeColumnsToContents();
        // The room left goes to the widest column of names or descriptions,
        // not to a last column of amounts; with none, to the last column.
        int pilih = -1;
        for (int c = 0; c < h->count(); ++c)
            if (!h->isSectionHidden(c) && kolomTeks(g, c) && (pilih < 0 || h->sectionSize(c) > h->sectionSize(pilih)))
                pilih = c;
        h->setStretchLastSection(false);
        if (pilih < 0) {
            // Sizing the last column to its contents undid its stretch: stretch it again.
            h->setStretchLastSection(true);
            return;
        }
        g->setProperty("kop_kolomSisa", pilih);
        g->setProperty("kop_lebarDasar", h->sectionSize(pilih));
        bagiSisa(g);
    };
    auto hook = [g, ukur] {
        QAbstractItemModel *m = g->model();
        if (!m || m->property("kop_ukurKolom").toBool()) return;
        m->setProperty("kop_ukurKolom", true);
        QObject::connect(m, &QAbstractItemModel::modelReset, g, ukur, Qt::QueuedConnection);
        QObject::connect(m, &QAbstractItemModel::layoutChanged, g, ukur, Qt::QueuedConnection);
        QObject::connect(m, &QAbstractItemModel::rowsInserted, g, ukur, Qt::QueuedConnection);
        QObject::connect(m, &QAbstractItemModel::headerDataChanged, g, [g] { nomorBaris(g); });
    };
    hook();
    QTimer::singleShot(0, g, [hook, ukur] { hook(); ukur(); });
}

void jendela(QWidget *w) {
    if (!w) return;
    w->setWindowIcon(ikon());
    // The light blue of the edit windows behind every window's own panels.
    QLinearGradient bg(0, 0, 0, 1);
    bg.setCoordinateMode(QGradient::ObjectBoundingMode);
    bg.setColorAt(0, QColor(0xe8, 0xee, 0xf6));
    bg.setColorAt(1, QColor(0xc9, 0xd6, 0xe8));
    QBrush b(bg);
    // The colour the style takes for the frames of fields and buttons (a
    // shade darker than the background): a bare gradient brush has black,
    // and the fields laid straight on the window were framed in black.
    b.setColor(QColor(0xd8, 0xe2, 0xef));
    QPalette p = w->palette();
    p.setBrush(QPalette::Window, b);
    w->setPalette(p);
    w->setAutoFillBackground(true);
    for (QTableView *g : w->findChildren<QTableView *>()) ukurKolom(g);
}

void heading(QLabel *label) {
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: #1f3b63;"));
}

}  // namespace WindowStyle
