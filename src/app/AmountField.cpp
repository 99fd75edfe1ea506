/*
 * Edits an amount as text while keeping the exact Currency beside it. Typing sets edited_, which
 * makes value() parse the text instead of returning value_. When editing finishes, a successful
 * parse goes through setValue, which reformats the text and clears the flag; text that cannot be
 * parsed stays as typed and value() gives nullopt.
 */
#include "app/AmountField.h"
#include "app/Umum.h"
#include <QRegularExpression>

AmountField::AmountField(int decimals, QWidget *parent) : QLineEdit(parent), decimals_(decimals) {
    setAlignment(Qt::AlignRight);
    setMaxLength(24);
    setValue(Currency());
    connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (!edited_) return;
        if (auto v = parse(text())) setValue(*v);
    });
}

std::optional<Currency> AmountField::value() const {
    if (!edited_) return value_;
    return parse(text());
}

void AmountField::setValue(const Currency &v) {
    value_ = v;
    // setText does not emit textEdited, so the flag stays clear afterwards.
    edited_ = false;
    setText(FormatAngka(v, decimals_, false));
}

std::optional<Currency> AmountField::parse(const QString &input) {
    QString t = input.trimmed();
    t.remove(' ');
    if (t.isEmpty()) return Currency();
    bool neg = false;
    if (t.startsWith('(') && t.endsWith(')')) { neg = true; t = t.mid(1, t.size() - 2); }
    // The sign flips rather than being set: "(-5)" gives 5.
    if (t.startsWith('-')) { neg = !neg; t = t.mid(1); }
    static const QRegularExpression groups(QStringLiteral("^\\d{1,3}(\\.\\d{3})+$"));
    QString plain;
    if (t.contains(',')) {
        // Indonesian: "." between thousands, "," before the decimals.
        if (t.count(',') > 1) return std::nullopt;
        // "1.234,56" splits into "1.234" and "56" and becomes "1234.56"; "12.34,5" is refused for
        // its grouping.
        QString ip = t.left(t.indexOf(',')), fp = t.mid(t.indexOf(',') + 1);
        if (ip.contains('.') && !groups.match(ip).hasMatch()) return std::nullopt;
        ip.remove('.');
        plain = ip + '.' + fp;
    } else if (groups.match(t).hasMatch()) {
        plain = t;  // "1.000", "1.234.567": thousands
        plain.remove('.');
    } else {
        // "2.50" lands here as a decimal, while "2.500" matched the grouping above and means 2500.
        plain = t;  // "2.5", "1234"
    }
    auto c = Currency::parse(plain);
    if (!c) return std::nullopt;
    return neg ? -*c : *c;
}
