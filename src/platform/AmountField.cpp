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
        if (auto v = ketikan(nullptr)) setValue(*v);  // what is no amount stays as typed
    });
}

std::optional<Currency> AmountField::value() const {
    if (!edited_) return value_;
    return ketikan(nullptr);
}

std::optional<Currency> AmountField::ketikan(QString *pesan) const {
    auto v = Currency::parseTyped(text(), pesan);
    // The field shows only its own decimals: "5,5" in a whole-rupiah field
    // would be shown as 6 and kept as 5,5. Such a text is refused, not rounded.
    const QString t = text().trimmed();
    const int comma = t.indexOf(',');
    QString fp = comma < 0 ? QString() : t.mid(comma + 1);
    while (fp.endsWith('0')) fp.chop(1);
    if (v && fp.size() > decimals_) {
        if (pesan)
            *pesan = decimals_ == 0 ? QStringLiteral("Pengisian data salah ..!\n\"%1\": ketik tanpa angka di belakang koma.")
                                          .arg(text())
                                    : QStringLiteral("Pengisian data salah ..!\n\"%1\": paling banyak %2 angka di belakang koma.")
                                          .arg(text())
                                          .arg(decimals_);
        return std::nullopt;
    }
    return v;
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
    if (auto v = ketikan(&pesan)) {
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
