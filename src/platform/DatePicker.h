#pragma once
// The date field of the data-entry windows: shown as "dd/mm/yyyy", with a
// calendar to pick from. A year typed with one or two digits is taken from
// 1950 on: 50 to 99 are 1950 to 1999, 00 to 49 are 2000 to 2049.
#include <QDateEdit>

class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent = nullptr);
    // "d/m/yy" or "d/m/yyyy" (also with "-" or ".") as a date; invalid when
    // the text is no date.
    static QDate parse(const QString &text);
    // A one- or two-digit year as a full year, from 1950.
    static int fullYear(int year);

protected:
    void fixup(QString &input) const override;
    // A "/" typed right after a full day or month moved on by itself is
    // skipped, so that "14/03/49" types as it reads.
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

private:
    bool advanced_ = false;
};
