#pragma once
// Dates and times in the program's own display formats, with Indonesian
// month and day names: "dd/mm/yyyy", "dd mmmm yyyy", "d mmm yyyy",
// "MMMM, YYYY", "dd-mm-yyyy", "yyyy-mm-dd", "hh:nn:ss" ...
//   d dd ddd dddd   day, two-digit day, short and full day name
//   m mm mmm mmmm   month, two-digit month, short and full month name
//                   (m or mm right after an hour means minutes)
//   yy yyyy         year
//   h hh n nn s ss  hour, minute, second
// Letters are read without regard to case; anything else is copied as it is.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace DateFormat {
QString monthName(int month);        // "Januari" ... "Desember"
QString shortMonthName(int month);   // "Jan" ... "Des"
QString dayName(int dayOfWeek);      // 1 = "Senin" ... 7 = "Minggu"
// An invalid date gives empty text.
QString format(const QDate &d, const QString &mask);
QString format(const QDateTime &dt, const QString &mask);
// Whether a mask is a date/time mask (letters only, no digit placeholders).
bool isDateMask(const QString &mask);
}
