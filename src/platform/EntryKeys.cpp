#include "platform/EntryKeys.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include "platform/DatePicker.h"

EntryKeys::EntryKeys(QWidget *window) : QObject(window), window_(window) {
    // Application-wide filter, narrowed to the events of this window's widgets.
    qApp->installEventFilter(this);
}

void EntryKeys::bind(int key, std::function<void()> action, QAbstractButton *onlyIfEnabled) {
    keys_.insert(key, {std::move(action), onlyIfEnabled});
}

EntryKeys *EntryKeys::of(QWidget *field) {
    for (QWidget *p = field; p; p = p->parentWidget())
        if (auto *k = p->findChild<EntryKeys *>(QString(), Qt::FindDirectChildrenOnly)) return k;
    qWarning("EntryKeys: %s has no window with entry keys", qPrintable(field->objectName()));
    return nullptr;
}

void EntryKeys::onEnter(QWidget *field, std::function<void()> fn) {
    if (EntryKeys *k = of(field)) k->enter_.push_back({field, std::move(fn)});
}

void EntryKeys::afterKey(QWidget *field, std::function<void()> fn) {
    if (EntryKeys *k = of(field)) k->after_.push_back({field, std::move(fn)});
}

const EntryKeys::Hook *EntryKeys::hookFor(const std::vector<Hook> &hooks, QWidget *w) {
    // A key on a part of the field (the text of a date field) that the part
    // lets through reaches the field again: the hook runs for the part only.
    QWidget *focus = QApplication::focusWidget();
    for (const Hook &h : hooks) {
        if (h.field == w && !(focus && focus != w && w->isAncestorOf(focus))) return &h;
        if (h.field->isAncestorOf(w) && w == focus) return &h;
    }
    return nullptr;
}

void EntryKeys::setMovesItself(QWidget *field) { field->setProperty("kop_enterSendiri", true); }

void EntryKeys::bindButton(int key, QAbstractButton *button) {
    QPointer<QAbstractButton> b(button);
    bind(key, [b] { if (b) b->click(); }, button);
}

void EntryKeys::moveLater(QWidget *w, bool back) {
    // Queued, so the field's own handling of the key has run first.
    QPointer<QWidget> win(window_), from(w);
    QTimer::singleShot(0, window_, [win, from, back] {
        if (!win || !from) return;
        // The field (or its Enter handler) may have moved the focus: then leave it.
        QWidget *f = from->window()->focusWidget();
        if (f && f != from && !from->isAncestorOf(f) && !f->isAncestorOf(from)) return;
        // Step out of the parts of a compound field (the text of a date field
        // or of an editable drop-down) before looking for the next field.
        QWidget *start = from;
        while (start->parentWidget() && start->parentWidget() != win && isPartOfField(start)) start = start->parentWidget();
        QWidget *next = back ? start->previousInFocusChain() : start->nextInFocusChain();
        while (next && next != start &&
               (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() || !next->isEnabled() ||
                !win->isAncestorOf(next) || start->isAncestorOf(next) || next->isAncestorOf(start) ||
                isPartOfField(next)))
            next = back ? next->previousInFocusChain() : next->nextInFocusChain();
        if (next && next != start) next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    });
}

bool EntryKeys::isPartOfField(QWidget *w) {
    // The text of a date field or a drop-down, or the part a compound field
    // hands its focus to (a code field with its list button).
    QWidget *p = w->parentWidget();
    return p && (qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p) || p->focusProxy() == w);
}

bool EntryKeys::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusIn) {
        // A field the window puts the focus in (the first field when it
        // opens, a field after a refusal) shows its value selected, as one
        // reached by Enter does: what the clerk types then replaces the value
        // instead of joining it. Coming back from a message box to a field
        // already being typed in keeps the cursor where it was.
        auto *e = qobject_cast<QLineEdit *>(watched);
        if (!e || !window_->isAncestorOf(e)) return false;
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        const bool first = !e->property("kop_pernahFokus").toBool();
        e->setProperty("kop_pernahFokus", true);
        if ((why == Qt::OtherFocusReason || (why == Qt::ActiveWindowFocusReason && first)) && !e->isReadOnly() &&
            !qobject_cast<DatePicker *>(e))
            e->selectAll();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || (w != window_ && !window_->isAncestorOf(w))) return false;
    if (!window_->isVisible()) return false;
    auto *ke = static_cast<QKeyEvent *>(event);
    int key = ke->key();
    auto it = keys_.constFind(key);
    if (it != keys_.constEnd() && ke->modifiers() == Qt::NoModifier) {
        if (!it->button || it->button->isEnabled()) {
            auto action = it->action;
            action();
        }
        return true;
    }
    if (const Hook *h = hookFor(after_, w)) {
        QPointer<QWidget> field(h->field);
        auto fn = h->fn;
        QTimer::singleShot(0, window_, [field, fn] { if (field) fn(); });
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter) {
        if (const Hook *h = hookFor(enter_, w)) {
            auto fn = h->fn;
            fn();
        }
    }
    if (!nav_ || ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (!enter && key != Qt::Key_Escape) return false;
    // The key reaches the filter once for the field that has the focus and
    // again for each parent it travels on to: move once, for the focus.
    if (w != QApplication::focusWidget() && QApplication::focusWidget()) return false;
    // Enter stays a new line in a text area and presses a button; a
    // check box or radio button is a field like the others.
    if (enter && (qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w))) return false;
    // The editor of a grid cell: the grid ends the edit and moves between its
    // cells itself.
    for (QWidget *p = w->parentWidget(); p && p != window_; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView *>(p)) return false;
    // A grid whose Enter goes on to its next cell (setMovesItself).
    if (enter && w->property("kop_enterSendiri").toBool()) return false;
    if (enter && qobject_cast<QAbstractButton *>(w) && !qobject_cast<QCheckBox *>(w) && !qobject_cast<QRadioButton *>(w)) {
        // A button that is no dialog's default ignores Enter by itself: the
        // clerk who reached it with Enter presses it with Enter ("Display"
        // beside the dates). The buttons of the window's button row answer
        // only to their function keys and clicks, so that Enter walking on
        // past the last field never runs "Batal", "Hapus" or "Keluar".
        auto *b = static_cast<QAbstractButton *>(w);
        auto *p = qobject_cast<QPushButton *>(b);
        if (p && (p->autoDefault() || p->isDefault())) return false;
        if (b->property("kop_barisTombol").toBool()) return false;
        if (ke->isAutoRepeat()) return true;
        if (b->isEnabled()) b->click();
        return true;
    }
    moveLater(w, !enter);
    // Esc in a field only steps back: let through, it would also reach a
    // dialog window, which closes on Esc and loses every value typed. An open
    // drop-down list (a window of its own) still closes on Esc.
    return !enter && w->window() == window_->window();
}
