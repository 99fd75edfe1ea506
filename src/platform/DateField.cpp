/*
 * Keeps a typed date as plain text in a line edit, with a button that opens a calendar. The text
 * in edit_ is the only record of the date: date() parses it afresh on each call, while setDate()
 * and the calendar write it. Enter or the end of editing rewrites a valid date in full form before
 * the signal is passed on; a text that does not parse stays as typed.
 */
#include "platform/DateField.h"
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

DateField::DateField(QWidget *parent) : QWidget(parent) {
    edit_ = new QLineEdit(this);
    edit_->setPlaceholderText(QStringLiteral("dd/mm/yyyy"));
    edit_->setMaxLength(10);
    button_ = new QToolButton(this);
    button_->setText(QStringLiteral("▾"));
    button_->setFocusPolicy(Qt::NoFocus);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    l->addWidget(edit_, 1);
    l->addWidget(button_);
    setFocusProxy(edit_);
    setFocusPolicy(Qt::StrongFocus);
    edit_->setMinimumWidth(edit_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    connect(button_, &QToolButton::clicked, this, &DateField::popup);
    connect(edit_, &QLineEdit::returnPressed, this, [this] {
        QDate d = date();
        if (d.isValid()) edit_->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
        emit returnPressed();
    });
    connect(edit_, &QLineEdit::editingFinished, this, [this] {
        QDate d = date();
        if (d.isValid()) edit_->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
        emit editingFinished();
    });
    // Fires on half-typed text too: on the way to 1/2/2026, the text 1/2/20 already gives 1
    // February 2020 and 1/2/202 an invalid date.
    connect(edit_, &QLineEdit::textChanged, this, [this] { emit dateChanged(date()); });
}

QDate DateField::parse(const QString &text) {
    // A year of one or three digits matches neither alternative, so such a text is no date.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})\\s*$"));
    QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) return {};
    int d = m.captured(1).toInt(), mo = m.captured(2).toInt(), y = m.captured(3).toInt();
    if (m.captured(3).size() == 2) y += y < 50 ? 2000 : 1900;
    return QDate(y, mo, d);  // invalid for a day the month does not have
}

QDate DateField::date() const { return parse(edit_->text()); }

void DateField::setDate(const QDate &d) {
    edit_->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

QString DateField::text() const { return edit_->text(); }
void DateField::setText(const QString &text) { edit_->setText(text); }
bool DateField::isEmpty() const { return edit_->text().trimmed().isEmpty(); }

// The popup deletes itself on closing, also when a click outside closes it; the text then stays as
// it was.
void DateField::popup() {
    auto *pop = new QWidget(this, Qt::Popup);
    pop->setAttribute(Qt::WA_DeleteOnClose);
    auto *cal = new QCalendarWidget(pop);
    cal->setGridVisible(true);
    if (date().isValid()) cal->setSelectedDate(date());
    auto *l = new QVBoxLayout(pop);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(cal);
    // Activated covers Enter and a double click, clicked a single click; either one takes the day.
    connect(cal, &QCalendarWidget::activated, this, [this, pop](const QDate &d) {
        setDate(d);
        pop->close();
        edit_->setFocus();
    });
    connect(cal, &QCalendarWidget::clicked, this, [this, pop](const QDate &d) {
        setDate(d);
        pop->close();
        edit_->setFocus();
    });
    pop->move(mapToGlobal(QPoint(0, height())));
    pop->show();
}
