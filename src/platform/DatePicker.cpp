/*
 * A line edit that holds an accepted date in date_ and, while diketik_ is set, a typed text not
 * yet taken. Keys set that flag; Enter, Tab and loss of focus lead to terimaKetikan(), which
 * parses the text by the display format and either stores it through setDate() or refuses it
 * through tolak(). setDate() is the one place that changes date_, and it ends the typing state.
 * Typed dates, arrow steps and the calendar keep to min_ and max_; setDate() itself does not check
 * them.
 */
#include "platform/DatePicker.h"
#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include "platform/Dialogs.h"

DatePicker::DatePicker(QWidget *parent) : QLineEdit(parent) {
    setMaxLength(10);
    setDate(QDate::currentDate());
    setCalendarPopup(true);
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 40);
}

int DatePicker::fullYear(int year) {
    if (year >= 100) return year;
    return year < 50 ? 2000 + year : 1900 + year;
}

// Tries the form with separators first, then the digits alone: "310126" splits into 31, 01 and 26,
// which gives 31 January 2026.
QDate DatePicker::parse(const QString &text) {
    static const QRegularExpression withSep(
        QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{1,4})\\s*$"));
    static const QRegularExpression digits(QStringLiteral("^\\s*(\\d{2})(\\d{2})(\\d{2}|\\d{4})\\s*$"));
    QRegularExpressionMatch m = withSep.match(text);
    if (!m.hasMatch()) m = digits.match(text);
    if (!m.hasMatch()) return {};
    const QString ys = m.captured(3);
    // The number of digits decides, not the value: three are refused, one or two are completed by
    // fullYear(), and four are taken as they stand.
    if (ys.size() == 3) return {};
    int y = ys.toInt();
    if (ys.size() <= 2) y = fullYear(y);
    // QDate takes only real days: 31/02 and 29/02 of a common year are no date.
    return QDate(y, m.captured(2).toInt(), m.captured(1).toInt());
}

// Reads the text by the display format. Month and year fields fill in the missing parts from
// date_, so the result depends on the date last taken as well as on the text.
QDate DatePicker::dariTeks(const QString &text) const {
    QDate d;
    if (format_ == QLatin1String("yyyy")) {
        static const QRegularExpression year(QStringLiteral("^\\s*(\\d{1,2}|\\d{4})\\s*$"));
        QRegularExpressionMatch m = year.match(text);
        if (!m.hasMatch()) return {};
        int y = m.captured(1).size() <= 2 ? fullYear(m.captured(1).toInt()) : m.captured(1).toInt();
        // A year field keeps the day and month it was given.
        QDate base = date_.isValid() ? date_ : QDate(y, 1, 1);
        d = QDate(y, base.month(), 1);
        // Counting from the first of the month keeps the date real: with 29/02/2024 held and 2025
        // typed, the day becomes min(29, 28) and the result is 28/02/2025.
        d = d.addDays(qMin(base.day(), d.daysInMonth()) - 1);
    } else if (format_ == QLatin1String("MM/yyyy")) {
        // "12/2025", "12-25", "1/2026" or the digits alone ("122025", "1225").
        static const QRegularExpression withSep(QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{2}|\\d{4})\\s*$"));
        // Two digits of month always come first here, so "1225" is December 2025.
        static const QRegularExpression digits(QStringLiteral("^\\s*(\\d{2})(\\d{2}|\\d{4})\\s*$"));
        QRegularExpressionMatch m = withSep.match(text);
        if (!m.hasMatch()) m = digits.match(text);
        if (!m.hasMatch()) return {};
        const int month = m.captured(1).toInt();
        if (month < 1 || month > 12) return {};
        const int y = fullYear(m.captured(2).toInt());
        // A month field keeps the day it was given, within the month.
        d = QDate(y, month, 1);
        d = d.addDays(qMin(date_.isValid() ? date_.day() : 1, d.daysInMonth()) - 1);
    } else {
        d = parse(text);
    }
    // A real date outside the limits comes back invalid, so callers treat it just like a text that
    // is no date.
    if (d.isValid() && (d < min_ || d > max_)) return {};
    return d;
}

// Parses the typed text without taking it: date_, the text and the typing state stay as they are.
QDate DatePicker::date() const {
    if (!diketik_) return date_;
    return dariTeks(text());
}

// An emptied field counts as wrong only where bolehKosong_ is off. Nothing typed is never wrong,
// even when date_ is invalid.
bool DatePicker::ketikanSalah() const {
    if (!diketik_) return false;
    if (text().trimmed().isEmpty()) return !bolehKosong_;
    return !dariTeks(text()).isValid();
}

// Ends the typing state before the signal goes out, so a slot that calls date() gets the new date.
// Setting the same date again still replaces a typed text, but sends no signal.
void DatePicker::setDate(const QDate &d) {
    const QDate before = date_;
    date_ = d;
    diketik_ = false;
    ditolak_.clear();
    tampilkan();
    if (before != date_) emit dateChanged(date_);
}

void DatePicker::setDisplayFormat(const QString &format) {
    format_ = format;
    const bool tahun = format_ == QLatin1String("yyyy"), bulan = format_ == QLatin1String("MM/yyyy");
    // The limit must change before tampilkan(): going from "yyyy" to a full date, the old limit of
    // 4 would cut the new text.
    setMaxLength(tahun ? 4 : bulan ? 7 : 10);
    setMinimumWidth(fontMetrics().horizontalAdvance(tahun   ? QStringLiteral("00000")
                                                    : bulan ? QStringLiteral("00/00000")
                                                            : QStringLiteral("00/00/00000")) +
                    40);
    // A text being typed is left alone, but from now on it is read by the new format.
    if (!diketik_) tampilkan();
}

void DatePicker::tampilkan() {
    setText(date_.isValid() ? date_.toString(format_) : QString());
}

// With nothing typed it returns true at once, without looking at date_. An empty text, where
// allowed, is stored as an invalid date.
bool DatePicker::terimaKetikan() {
    if (!diketik_) return true;
    const QString t = text().trimmed();
    QDate d;
    if (t.isEmpty() && !bolehKosong_) {
        tolak();
        return false;
    }
    if (!t.isEmpty()) {
        d = dariTeks(t);
        if (!d.isValid()) {
            tolak();
            return false;
        }
    }
    setDate(d);
    return true;
}

// Leaves date_ and diketik_ untouched, so the refused text stays in the field and still counts as
// typed.
void DatePicker::tolak() {
    ditolak_ = text();
    const bool tahun = format_ == QLatin1String("yyyy"), bulan = format_ == QLatin1String("MM/yyyy");
    QString pesan;
    if (text().trimmed().isEmpty())
        pesan = tahun   ? QStringLiteral("Pengisian tahun tidak lengkap ..!")
                : bulan ? QStringLiteral("Pengisian periode tidak lengkap ..!")
                        : QStringLiteral("Pengisian tanggal tidak lengkap ..!");
    else if (tahun)
        pesan = QStringLiteral("Pengisian tahun salah ..!\n\"%1\" bukan tahun: ketik tahunnya, misalnya 2026.")
                    .arg(text());
    else if (bulan)
        pesan = QStringLiteral("Pengisian periode salah ..!\n\"%1\" bukan bulan/tahun: ketik bulan/tahun, "
                               "misalnya 12/2025.").arg(text());
    else
        pesan = QStringLiteral("Pengisian tanggal salah ..!\n\"%1\" bukan tanggal: ketik tanggal/bulan/tahun, "
                               "misalnya 31/01/2026.").arg(text());
    // While this is set, focusOutEvent() returns early, so focus lost to the message does not
    // start a second refusal.
    menolak_ = true;
    Dialogs::warning(pesan);
    menolak_ = false;
    setFocus(Qt::OtherFocusReason);
    selectAll();
    tahanFokus();
}

void DatePicker::tahanFokus() {
    // Queued after the window's own move to the next field (Enter), so the
    // focus comes back here whichever way it went meanwhile.
    QPointer<DatePicker> self(this);
    QTimer::singleShot(0, this, [self] {
        // Checked again when the timer fires, since the text may have been replaced by then, for
        // instance by setDate().
        if (self && self->isVisible() && self->isEnabled() && self->ketikanSalah()) {
            self->setFocus(Qt::OtherFocusReason);
            self->selectAll();
        }
    });
}

// Handles keys in a fixed order: Enter first, then the read-only case, then arrow steps, then
// typing.
void DatePicker::keyPressEvent(QKeyEvent *e) {
    const int key = e->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A refused Enter stops here: QLineEdit does not see it and sends no returnPressed().
        if (!terimaKetikan()) {
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
        return;
    }
    // A date shown for reading only (the working date of a transaction)
    // stays as it is: no key steps it, clears it or types over it.
    if (isReadOnly()) {
        if (key == Qt::Key_Up || key == Qt::Key_Down) e->accept();
        else QLineEdit::keyPressEvent(e);
        return;
    }
    // Arrows step only an accepted date, by the unit the format shows. addMonths() shortens the
    // day where needed, so 31 January steps up to the last day of February.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && !diketik_ && date_.isValid()) {
        const int step = key == Qt::Key_Up ? 1 : -1;
        const QDate d = format_ == QLatin1String("yyyy")      ? date_.addYears(step)
                        : format_ == QLatin1String("MM/yyyy") ? date_.addMonths(step)
                                                              : date_.addDays(step);
        // At a limit the date stays, yet the key is still used up.
        if (d >= min_ && d <= max_) setDate(d);
        e->accept();
        return;
    }
    const QString t = e->text();
    const bool typing = !t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // Backspace and Delete start the typing state without clearing, so the shown date can be
    // corrected in place.
    if (typing || key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        // The first key typed replaces the date shown, wherever the cursor is.
        if (!diketik_ && typing) clear();
        diketik_ = true;
    }
    QLineEdit::keyPressEvent(e);
}

bool DatePicker::focusNextPrevChild(bool next) {
    // True tells Qt the move has been dealt with, so after a refusal the focus goes nowhere and
    // Tab is not handed on as a key press.
    if (!terimaKetikan()) return true;
    return QLineEdit::focusNextPrevChild(next);
}

void DatePicker::focusInEvent(QFocusEvent *e) {
    QLineEdit::focusInEvent(e);
    // Queued because a mouse click sets the cursor after the focus arrives and would undo the
    // selection. Text still being typed is not selected.
    if (!diketik_) QTimer::singleShot(0, this, [this] { if (hasFocus() && !diketik_) selectAll(); });
}

void DatePicker::focusOutEvent(QFocusEvent *e) {
    QLineEdit::focusOutEvent(e);
    // Another window coming up, or this one closing, is no leaving of the field.
    if (menolak_ || e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason || !isVisible()
        || !window()->isVisible())
        return;
    // A good text is taken silently. A wrong one brings the message only if it differs from
    // ditolak_; the same text again just gets the focus back.
    if (!ketikanSalah()) {
        terimaKetikan();
        return;
    }
    // The text typed is no date: the clerk stays here until it is one.
    if (text() != ditolak_) tolak();
    else tahanFokus();
}

// kalender_ doubles as the record of whether the icon exists, so repeated calls with the same
// value do nothing. It must go back to null after the delete, because changeEvent() tests it.
void DatePicker::setCalendarPopup(bool on) {
    if (on && !kalender_) {
        kalender_ = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
        kalender_->setToolTip(QStringLiteral("Kalender"));
        kalender_->setVisible(!isReadOnly());
        connect(kalender_, &QAction::triggered, this, &DatePicker::bukaKalender);
    } else if (!on && kalender_) {
        removeAction(kalender_);
        delete kalender_;
        kalender_ = nullptr;
    }
}

void DatePicker::changeEvent(QEvent *e) {
    QLineEdit::changeEvent(e);
    // Keeps the icon in step when read-only is switched later; setCalendarPopup() covers the state
    // at creation.
    if (e->type() == QEvent::ReadOnlyChange && kalender_) kalender_->setVisible(!isReadOnly());
}

void DatePicker::bukaKalender() {
    if (isReadOnly()) return;
    auto *popup = new QFrame(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::Box);
    auto *lay = new QVBoxLayout(popup);
    lay->setContentsMargins(1, 1, 1, 1);
    auto *cal = new QCalendarWidget(popup);
    cal->setMinimumDate(min_);
    cal->setMaximumDate(max_);
    // Opens on the typed date if it is valid, and on today when the field is empty or wrong.
    const QDate now = date();
    cal->setSelectedDate(now.isValid() ? now : QDate::currentDate());
    lay->addWidget(cal);
    connect(cal, &QCalendarWidget::activated, this, [this, popup](const QDate &d) {
        // Taking the date first clears diketik_, so a wrong text left in the field is gone before
        // the focus moves back.
        setDate(d);
        popup->close();
        setFocus(Qt::OtherFocusReason);
    });
    // Passes a single click on as activated, so one handler serves both mouse and Enter.
    connect(cal, &QCalendarWidget::clicked, cal, &QCalendarWidget::activated);
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    // Gives the calendar the keyboard, so the arrow keys move between days at once.
    cal->setFocus();
}
