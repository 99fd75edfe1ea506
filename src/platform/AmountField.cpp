#include "platform/AmountField.h"
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include "platform/Dialogs.h"

AmountField::AmountField(int decimals, QWidget *parent) : QLineEdit(parent), decimals_(decimals) {
    setAlignment(Qt::AlignRight);
    setMaxLength(32);
    setValue(Currency());
    connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (!edited_) return;
        if (auto v = parse(text())) setValue(*v);  // what is no amount stays as typed
    });
}

std::optional<Currency> AmountField::value() const {
    if (!edited_) return value_;
    return parse(text());
}

void AmountField::setValue(const Currency &v) {
    value_ = v;
    edited_ = false;
    ditolak_.clear();
    setText(v.toDisplay(decimals_, false));
}

std::optional<Currency> AmountField::parse(const QString &text) { return Currency::parseTyped(text); }

bool AmountField::terimaKetikan() {
    if (!edited_) return true;
    QString pesan;
    if (auto v = Currency::parseTyped(text(), &pesan)) {
        setValue(*v);
        return true;
    }
    ditolak_ = text();
    menolak_ = true;
    Dialogs::warning(pesan);
    menolak_ = false;
    setFocus(Qt::OtherFocusReason);
    selectAll();
    tahanFokus();
    return false;
}

void AmountField::tahanFokus() {
    // Queued after the window's own move to the next field (Enter), so the
    // focus comes back here whichever way it went meanwhile.
    QPointer<AmountField> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->isVisible() && self->isEnabled() && self->ketikanSalah()) {
            self->setFocus(Qt::OtherFocusReason);
            self->selectAll();
        }
    });
}

void AmountField::keyPressEvent(QKeyEvent *e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !terimaKetikan()) {
        e->accept();
        return;
    }
    // As in a date field, the first key typed replaces the amount shown.
    const QString t = e->text();
    if (!edited_ && !t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        clear();
    QLineEdit::keyPressEvent(e);
}

bool AmountField::focusNextPrevChild(bool next) {
    if (!terimaKetikan()) return true;
    return QLineEdit::focusNextPrevChild(next);
}

void AmountField::focusOutEvent(QFocusEvent *e) {
    QLineEdit::focusOutEvent(e);
    // Another window coming up, or this one closing, is no leaving of the field.
    if (menolak_ || e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason || !isVisible()
        || !window()->isVisible())
        return;
    if (!ketikanSalah()) return;
    // No amount typed: the clerk stays here until it is one.
    if (text() != ditolak_) terimaKetikan();
    else tahanFokus();
}
