/*
 * Shows a Currency as grouped text and reads it back from that text. The text is the only store of
 * the amount: setValue writes it through grouped, value parses it, and losing focus does both in
 * turn.
 */
#include "platform/MoneyEdit.h"
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {
QString grouped(const Currency &c) {
    Currency r = c.rounded(2);
    int64_t raw = r.raw() < 0 ? -r.raw() : r.raw();
    QString digits = QString::number(raw / Currency::Scale);
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        // For 1234567 a dot goes in where 6 and then 3 digits remain, giving 1.234.567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    out += ',' + QString::number((raw % Currency::Scale) / 100).rightJustified(2, '0');
    // The sign comes from the rounded amount, so one that rounds to zero shows no minus.
    return r.isNegative() ? '-' + out : out;
}
}  // namespace

MoneyEdit::MoneyEdit(QWidget *parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight);
    applyValidator();
    setValue(Currency());
}

void MoneyEdit::applyValidator() {
    QString re = negative_ ? QStringLiteral("-?[0-9.,]{0,24}") : QStringLiteral("[0-9.,]{0,24}");
    setValidator(new QRegularExpressionValidator(QRegularExpression(re), this));
}

void MoneyEdit::setAllowNegative(bool on) {
    negative_ = on;
    applyValidator();
}

Currency MoneyEdit::value() const {
    // As shown: "." groups thousands, "," starts the decimals.
    QString t = text().trimmed();
    t.remove('.');
    t.replace(',', '.');
    auto c = Currency::parse(t);
    if (!c) return Currency();
    if (c->isNegative() && !negative_) return -*c;
    return *c;
}

void MoneyEdit::setValue(const Currency &c) { setText(display(c)); }

QString MoneyEdit::display(const Currency &c) { return grouped(c); }

void MoneyEdit::focusOutEvent(QFocusEvent *e) {
    setValue(value());
    QLineEdit::focusOutEvent(e);
}

void MoneyEdit::focusInEvent(QFocusEvent *e) {
    QLineEdit::focusInEvent(e);
    // Deferred, because the mouse press that gives the focus would clear a selection made now.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}
