#include "platform/EntryKeys.h"
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

EntryKeys::EntryKeys(QWidget *window) : QObject(window), window_(window) {
    // Application-wide filter, narrowed to the events of this window's widgets.
    qApp->installEventFilter(this);
}

void EntryKeys::bind(int key, std::function<void()> action, QAbstractButton *onlyIfEnabled) {
    keys_.insert(key, {std::move(action), onlyIfEnabled});
}

void EntryKeys::bindButton(int key, QAbstractButton *button) {
    QPointer<QAbstractButton> b(button);
    bind(key, [b] { if (b) b->click(); }, button);
}

bool EntryKeys::eventFilter(QObject *watched, QEvent *event) {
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
    if (!nav_ || ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        // A key the field ignores travels on to its parents, and this filter
        // sees it again for each: move once, for the field that has the focus.
        if (w != QApplication::focusWidget() && QApplication::focusWidget()) return false;
        if (qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)) {
            if (key != Qt::Key_Escape) return false;
        }
        if (qobject_cast<QAbstractButton *>(w) && key != Qt::Key_Escape) return false;
        bool forward = key != Qt::Key_Escape;
        // Queued, so the field's own handling of the key has run first.
        QPointer<QWidget> win(window_), from(w);
        QTimer::singleShot(0, window_, [win, from, forward] {
            if (!win || !from) return;
            // The field may have moved the focus itself on Enter: then leave it.
            QWidget *f = from->window()->focusWidget();
            if (f && f != from) return;
            f = from;
            {
                QWidget *next = forward ? f->nextInFocusChain() : f->previousInFocusChain();
                while (next && next != f && (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() || !next->isEnabled() || !win->isAncestorOf(next)))
                    next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
                if (next && next != f) next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            }
        });
        return false;
    }
    return false;
}
