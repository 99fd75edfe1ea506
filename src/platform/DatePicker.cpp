#include "platform/DatePicker.h"
#include <QKeyEvent>
#include <QRegularExpression>

DatePicker::DatePicker(QWidget *parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    // Lets fixup() see a short year instead of going back to the old value.
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setMinimumDate(QDate(1900, 1, 1));
    setDate(QDate::currentDate());
}

int DatePicker::fullYear(int year) {
    if (year >= 100) return year;
    return year < 50 ? 2000 + year : 1900 + year;
}

QDate DatePicker::parse(const QString &text) {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{1,4})\\s*$"));
    QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) return {};
    int y = m.captured(3).toInt();
    if (m.captured(3).size() <= 2) y = fullYear(y);
    else if (m.captured(3).size() == 3) return {};
    return QDate(y, m.captured(2).toInt(), m.captured(1).toInt());
}

void DatePicker::keyPressEvent(QKeyEvent *e) {
    const QString t = e->text();
    const bool separator = t == QLatin1String("/") || t == QLatin1String("-") || t == QLatin1String(".");
    if (separator && advanced_) {
        advanced_ = false;
        e->accept();
        return;
    }
    const int before = currentSectionIndex();
    QDateEdit::keyPressEvent(e);
    advanced_ = t.size() == 1 && t[0].isDigit() && currentSectionIndex() != before;
}

void DatePicker::focusInEvent(QFocusEvent *e) {
    advanced_ = false;
    QDateEdit::focusInEvent(e);
}

void DatePicker::fixup(QString &input) const {
    QDate d = parse(input);
    if (d.isValid()) {
        input = d.toString(displayFormat());
        return;
    }
    QDateEdit::fixup(input);
}
