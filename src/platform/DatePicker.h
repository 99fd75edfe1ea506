#pragma once
// The one date field of the program: shown as "dd/mm/yyyy" and typed the
// same way, with or without the separators ("31/01/2026", "31-1-26",
// "31012026", "310126"). Typing replaces the shown date; Enter, Tab or
// leaving the field takes the typed text. A text that is no date gets a
// message and keeps the focus: a typed date is never swapped for another
// silently. A year typed with one or two digits is taken from 1950 on: 50 to
// 99 are 1950 to 1999, 00 to 49 are 2000 to 2049. Where the field allows it,
// an empty field is "no date" (the zero date, an invalid QDate). A read-only
// field shows its date and keeps it: no key or calendar changes it.
#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

class DatePicker : public QLineEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent = nullptr);

    // The date shown or, while the clerk is typing, the typed date when it is
    // one. Invalid when the field is empty (allowed) or the typed text is no
    // date: a save first calls terimaKetikan().
    QDate date() const;
    void setDate(const QDate &d);

    // Takes the typed text as the date. False, after a message and with the
    // focus kept in the field, when it is no date.
    bool terimaKetikan();
    // True while the text typed since the last date taken is no date.
    bool ketikanSalah() const;

    // "dd/MM/yyyy" (the default), "MM/yyyy" for a month field ("12/2025",
    // "122025", "12/25") or "yyyy" for a year field.
    void setDisplayFormat(const QString &format);
    QString displayFormat() const { return format_; }
    void setMinimumDate(const QDate &d) { min_ = d; }
    void setMaximumDate(const QDate &d) { max_ = d; }
    QDate minimumDate() const { return min_; }
    QDate maximumDate() const { return max_; }
    // An empty field is no date (the zero date) instead of a refusal.
    void setBolehKosong(bool on) { bolehKosong_ = on; }
    bool bolehKosong() const { return bolehKosong_; }
    void setCalendarPopup(bool on);

    // "d/m/yy" or "dd/mm/yyyy" (also with "-" or "."), or the digits alone
    // ("ddmmyy", "ddmmyyyy"); invalid when the text is no date.
    static QDate parse(const QString &text);
    // A one- or two-digit year as a full year, from 1950.
    static int fullYear(int year);

signals:
    void dateChanged(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent *e) override;

private:
    QDate dariTeks(const QString &text) const;
    void tampilkan();
    void tolak();
    void tahanFokus();
    void bukaKalender();

    QString format_ = QStringLiteral("dd/MM/yyyy");
    QDate date_;
    QDate min_ = QDate(1900, 1, 1);
    QDate max_ = QDate(9999, 12, 31);
    bool bolehKosong_ = false;
    bool diketik_ = false;          // text typed since the last date taken
    QString ditolak_;               // the text last refused, told once
    bool menolak_ = false;          // a refusal message is on screen
    QAction *kalender_ = nullptr;
};
