/*
 * Writes dates and times through a mask, read from left to right in runs of one letter, where the
 * length of the run picks the form. Both format() overloads turn away invalid values and then
 * share render(), which gets its words from the name functions. isDateMask() is a separate test
 * for callers; format() does not apply it.
 */
#include "platform/DateFormat.h"

namespace DateFormat {

// Months count from 1 and the table from 0. A number outside 1 to 12 gives empty text instead of a
// read past the table.
QString monthName(int m) {
    static const char *n[] = {"Januari", "Februari", "Maret", "April", "Mei", "Juni", "Juli",
                              "Agustus", "September", "Oktober", "November", "Desember"};
    return m >= 1 && m <= 12 ? QString::fromLatin1(n[m - 1]) : QString();
}

QString shortMonthName(int m) {
    static const char *n[] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
    return m >= 1 && m <= 12 ? QString::fromLatin1(n[m - 1]) : QString();
}

// Follows the numbering of QDate::dayOfWeek(), which starts the week on Monday.
QString dayName(int d) {
    static const char *n[] = {"Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu", "Minggu"};
    return d >= 1 && d <= 7 ? QString::fromLatin1(n[d - 1]) : QString();
}

// For 14:05 on 31 January, "hh:mm dd/mm" gives "14:05 31/01": hh sets afterHour, the colon leaves
// it set, the first mm is read as minutes and clears it, so the second mm is the month.
static QString render(const QDate &d, const QTime &t, const QString &f) {
    QString out;
    int i = 0;
    bool afterHour = false;
    // Only counts, from i onwards; each branch must add n to i itself, or the loop would not end.
    auto run = [&](QChar c) {
        int n = 0;
        while (i + n < f.size() && f[i + n].toLower() == c) ++n;
        return n;
    };
    auto two = [](int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    while (i < f.size()) {
        QChar c = f[i].toLower();
        if (c == QLatin1Char('d')) {
            int n = run(c);
            if (n == 1) out += QString::number(d.day());
            else if (n == 2) out += two(d.day());
            else if (n == 3) out += dayName(d.dayOfWeek()).left(3);
            else out += dayName(d.dayOfWeek());
            i += n;
            afterHour = false;
        } else if (c == QLatin1Char('m')) {
            int n = run(c);
            if (afterHour && n <= 2) out += n == 1 ? QString::number(t.minute()) : two(t.minute());
            else if (n == 1) out += QString::number(d.month());
            else if (n == 2) out += two(d.month());
            else if (n == 3) out += shortMonthName(d.month());
            else out += monthName(d.month());
            i += n;
            afterHour = false;
        } else if (c == QLatin1Char('y')) {
            int n = run(c);
            // The remainder is padded, so 2005 gives "05"; three or more letters give the full
            // year.
            out += n <= 2 ? two(d.year() % 100) : QString::number(d.year());
            i += n;
            afterHour = false;
        } else if (c == QLatin1Char('h')) {
            int n = run(c);
            out += n == 1 ? QString::number(t.hour()) : two(t.hour());
            i += n;
            afterHour = true;
        } else if (c == QLatin1Char('n')) {
            int n = run(c);
            out += n == 1 ? QString::number(t.minute()) : two(t.minute());
            i += n;
            afterHour = false;
        } else if (c == QLatin1Char('s')) {
            int n = run(c);
            out += n == 1 ? QString::number(t.second()) : two(t.second());
            i += n;
            afterHour = false;
        } else {
            out += f[i++];
        }
    }
    return out;
}

QString format(const QDate &d, const QString &mask) {
    // A date alone has no time, so hour, minute and second letters come out as midnight.
    if (!d.isValid()) return {};
    return render(d, QTime(0, 0), mask);
}

QString format(const QDateTime &dt, const QString &mask) {
    if (!dt.isValid() || !dt.date().isValid()) return {};
    return render(dt.date(), dt.time(), mask);
}

bool isDateMask(const QString &mask) {
    if (mask.isEmpty()) return false;
    bool letter = false;
    for (QChar c : mask) {
        // One digit placeholder settles it, whatever letters stand beside it: "#,##0" is a number
        // mask.
        if (c == QLatin1Char('#') || c == QLatin1Char('0')) return false;
        QChar l = c.toLower();
        if (l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 'n' || l == 's') letter = true;
    }
    return letter;
}

}  // namespace DateFormat
