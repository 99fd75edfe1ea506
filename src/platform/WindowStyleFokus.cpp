// The focus mark of the program's style. The platform's style marks a
// focused button, drop-down or check box faintly, and only once the focus
// was moved by Tab: the Enter that walks the fields (EntryKeys) and the
// first field of a new window showed none at all. Each kind of control gets
// one clear mark here, drawn inside its own rectangle so that no size and no
// layout changes when the focus moves.
#include "platform/WindowStyle.h"
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QToolButton>
#include <QStyleOption>

namespace WindowStyle {

QColor biruFokus() { return QColor(0x1f, 0x5f, 0xa8); }

namespace {

bool berfokus(const QStyleOption *opt) {
    return opt && (opt->state & QStyle::State_HasFocus) && (opt->state & QStyle::State_Enabled);
}

// A border of the given width just inside r, its corners rounded as the
// platform rounds its frames; a light wash of the same blue inside it when
// asked (buttons, whose face otherwise looks the same focused or not).
void tanda(QPainter *p, const QRect &r, int tebal, bool isi) {
    if (r.width() < 2 * tebal + 2 || r.height() < 2 * tebal + 2) return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    const qreal h = tebal / 2.0;
    const QRectF garis = QRectF(r).adjusted(h, h, -h, -h);
    if (isi) {
        QColor c = biruFokus();
        c.setAlpha(40);
        p->setPen(Qt::NoPen);
        p->setBrush(c);
        p->drawRoundedRect(garis, 2, 2);
    }
    p->setPen(QPen(biruFokus(), tebal));
    p->setBrush(Qt::NoBrush);
    p->drawRoundedRect(garis, 2, 2);
    p->restore();
}

class GayaProgram : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p, const QWidget *w) const override {
        switch (pe) {
        case PE_FrameFocusRect:
            // The current cell of a grid keeps the platform's own dotted
            // mark: the grid as a whole is marked on its frame.
            if (qobject_cast<const QAbstractItemView *>(w)) break;
            // A push button, and a tool button with a face, are marked on
            // the face (PE_PanelButtonCommand).
            if (qobject_cast<const QPushButton *>(w)) return;
            if (auto *t = qobject_cast<const QToolButton *>(w); t && !t->autoRaise()) return;
            tanda(p, opt->rect, 1, true);
            return;
        case PE_PanelButtonCommand:
            QProxyStyle::drawPrimitive(pe, opt, p, w);
            if (berfokus(opt)) tanda(p, opt->rect, 2, true);
            return;
        case PE_FrameLineEdit:
            QProxyStyle::drawPrimitive(pe, opt, p, w);
            if (berfokus(opt)) tanda(p, opt->rect, 2, false);
            return;
        default:
            break;
        }
        QProxyStyle::drawPrimitive(pe, opt, p, w);
    }

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                            const QWidget *w) const override {
        QProxyStyle::drawComplexControl(cc, opt, p, w);
        if ((cc == CC_ComboBox || cc == CC_SpinBox) && berfokus(opt)) tanda(p, opt->rect, 2, false);
    }

    void drawControl(ControlElement ce, const QStyleOption *opt, QPainter *p, const QWidget *w) const override {
        QProxyStyle::drawControl(ce, opt, p, w);
        // A grid or a text area: its frame, and the titles of a grid washed
        // in the blue (the frame is one pixel wide, its rows cover the rest).
        if (ce == CE_ShapedFrame && berfokus(opt) && qobject_cast<const QAbstractScrollArea *>(w))
            tanda(p, opt->rect, 2, false);
        if (ce == CE_HeaderSection && w && w->parentWidget() && w->parentWidget()->hasFocus() &&
            qobject_cast<const QAbstractItemView *>(w->parentWidget())) {
            QColor c = biruFokus();
            c.setAlpha(70);
            p->fillRect(opt->rect, c);
        }
    }

    void polish(QWidget *w) override {
        QProxyStyle::polish(w);
        if (qobject_cast<QAbstractItemView *>(w) && !qobject_cast<QHeaderView *>(w)) w->installEventFilter(this);
    }
    void unpolish(QWidget *w) override {
        w->removeEventFilter(this);
        QProxyStyle::unpolish(w);
    }
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    bool eventFilter(QObject *o, QEvent *e) override {
        // A grid's titles are painted apart from the grid: paint them again
        // when the focus comes or goes.
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
            for (QHeaderView *h : o->findChildren<QHeaderView *>(Qt::FindDirectChildrenOnly)) h->viewport()->update();
        return QProxyStyle::eventFilter(o, e);
    }
};

}  // namespace

QStyle *gaya() { return new GayaProgram; }

}  // namespace WindowStyle
