/*
 * Turns a value into display text under a number or date mask. formatValue() chooses the route by
 * the value's type first and the mask second, and falls back to the value's own text when the two
 * do not fit. For numbers, formatNumber() splits the mask into sections, picks one by sign,
 * rounds, and lets digitsOf() write the digits from the scaled integer, without floating point.
 * The functions share no state.
 */
#include "platform/report/Format.h"
#include "platform/DateFormat.h"
#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace rpt {

std::optional<Currency> toNumber(const QVariant &v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    // Currency is not one of Qt's built-in types, so it is tested before the switch, which knows
    // only those.
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>();
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Double: case QMetaType::Float:
        return Currency::fromVariant(v);
    case QMetaType::QString: case QMetaType::QByteArray: {
        QString t = v.toString().trimmed();
        // Blank text is no number rather than zero, so a mask does not turn an empty column into
        // "0".
        if (t.isEmpty()) return std::nullopt;
        return Currency::parse(t);
    }
    default:
        return std::nullopt;
    }
}

// There are two kinds of failure: nullopt means the value is not a date at all, while an invalid
// QDateTime means an empty date. formatValue() shows the first as its own text and the second as
// blank.
std::optional<QDateTime> toDateTime(const QVariant &v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    if (v.typeId() == QMetaType::QDate) {
        QDate d = v.toDate();
        if (!d.isValid()) return QDateTime();
        return QDateTime(d, QTime(0, 0));
    }
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QString) {
        QString t = v.toString().trimmed();
        // MySQL's zero date stands for "no date"; it is caught here because parsing would fail and
        // the zeros would be printed.
        if (t.startsWith(QLatin1String("0000-00-00"))) return QDateTime();
        // Only the first 19 characters are read, so fractions of a second are dropped.
        QDateTime dt = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid()) {
            QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
            // The length test accepts a bare date only; a date followed by other text is not taken
            // for one.
            if (d.isValid() && (t.size() == 10)) dt = QDateTime(d, QTime(0, 0));
        }
        if (dt.isValid()) return dt;
    }
    return std::nullopt;
}

namespace {

// Splits on ";" outside quotes.
QStringList sections(const QString &mask) {
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            // Quotes stay in the section, because parseSection() still needs them to tell literal
            // text from digit places.
            cur += c;
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            cur += c;
            quote = c;
        } else if (c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last section is added even when empty, so an empty mask gives one section and a closing
    // ";" gives an empty one after it.
    out << cur;
    return out;
}

// One parsed mask section. "#,##0.00" gives minInt 1, minDec 2, maxDec 2 and grouping on. Without
// digit places the whole text is in prefix and hasDigits stays false.
struct Section {
    QString prefix, suffix;
    int minInt = 0;
    int minDec = 0, maxDec = 0;
    bool grouping = false;
    bool hasDigits = false;
};

// Only the quote that opened a stretch closes it, so an apostrophe inside double quotes is kept.
QString unquote(const QString &s) {
    QString out;
    QChar quote;
    for (QChar c : s) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            else out += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

// The number runs from the first to the last digit place outside quotes; what lies around it is
// copied. "(#,##0.00)" has first = 1 and last = 8, leaving "(" and ")". Since "." and "," count as
// digit places, they need quotes to serve as literal text.
Section parseSection(const QString &s) {
    Section sec;
    int first = -1, last = -1;
    QChar quote;
    for (int i = 0; i < s.size(); ++i) {
        QChar c = s[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) { quote = c; continue; }
        if (c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0) {
        sec.prefix = unquote(s);
        return sec;
    }
    sec.hasDigits = true;
    sec.prefix = unquote(s.left(first));
    sec.suffix = unquote(s.mid(last + 1));
    bool inDec = false;
    for (int i = first; i <= last; ++i) {
        QChar c = s[i];
        if (c == QLatin1Char('.')) { inDec = true; continue; }
        if (!inDec) {
            if (c == QLatin1Char(',')) sec.grouping = true;
            else if (c == QLatin1Char('0')) ++sec.minInt;
        } else {
            if (c == QLatin1Char('0')) { ++sec.minDec; ++sec.maxDec; }
            else if (c == QLatin1Char('#')) ++sec.maxDec;
        }
    }
    // Currency holds four decimals, so further places would have no digits to show.
    if (sec.maxDec > 4) sec.maxDec = 4;
    if (sec.minDec > sec.maxDec) sec.minDec = sec.maxDec;
    return sec;
}

// Expects a value that is not negative and is already rounded, as surplus decimals are simply cut.
// 1234.5 under "#,##0.00" gives whole "1234", grouped to "1.234", and decimals "5000" cut to "50":
// "1.234,50".
QString digitsOf(const Currency &absValue, const Section &sec) {
    int64_t raw = absValue.raw();
    int64_t units = raw / Currency::Scale;
    int64_t frac = raw % Currency::Scale;
    // Without a "0" in the whole part, a zero there is left out: 0.5 under "#.00" shows ",50".
    QString whole = units == 0 && sec.minInt == 0 ? QString() : QString::number(units);
    if (whole.size() < sec.minInt) whole = whole.rightJustified(sec.minInt, QLatin1Char('0'));
    if (sec.grouping && whole.size() > 3) {
        QString g;
        for (int i = 0; i < whole.size(); ++i) {
            if (i > 0 && (whole.size() - i) % 3 == 0) g += QLatin1Char('.');
            g += whole[i];
        }
        whole = g;
    }
    QString out = whole;
    if (sec.maxDec > 0) {
        // Padding on the left keeps the place value: 0.05 is held as 500 and must read "0500", not
        // "500".
        QString d = QString::number(frac).rightJustified(4, QLatin1Char('0')).left(sec.maxDec);
        while (d.size() > sec.minDec && d.endsWith(QLatin1Char('0'))) d.chop(1);
        if (!d.isEmpty()) out += QLatin1Char(',') + d;
    }
    return out;
}

}  // namespace

QString formatNumber(const Currency &value, const QString &mask) {
    QStringList secs = sections(mask);
    Section pos = parseSection(secs.value(0));
    int decimals = pos.maxDec;
    bool negative = value.isNegative();
    const Section *use = &pos;
    Section neg, zero;
    if (negative && secs.size() > 1 && !secs[1].isEmpty()) {
        neg = parseSection(secs[1]);
        use = &neg;
        // A negative section of plain text has no decimals of its own, so the positive section's
        // count still decides the rounding.
        decimals = neg.hasDigits ? neg.maxDec : decimals;
    }
    Currency r = value.rounded(decimals);
    // Zero is tested after rounding, so -0.004 under "#,##0.00" shows "0,00" without a minus. An
    // empty third section shows zero as blank.
    if (r.isZero()) {
        if (secs.size() > 2) {
            zero = parseSection(secs[2]);
            if (!zero.hasDigits) return zero.prefix;
            return zero.prefix + digitsOf(Currency(), zero) + zero.suffix;
        }
        return pos.prefix + digitsOf(Currency(), pos) + pos.suffix;
    }
    Currency a = r.isNegative() ? -r : r;
    // With no negative section the minus goes before the prefix: -5 under "Rp #,##0" gives "-Rp
    // 5". A section of its own must bring its own sign or brackets.
    if (r.isNegative() && use == &pos) return QLatin1Char('-') + pos.prefix + digitsOf(a, pos) + pos.suffix;
    if (!use->hasDigits) return use->prefix;
    return use->prefix + digitsOf(a, *use) + use->suffix;
}

QString formatValue(const QVariant &v, const QString &mask) {
    if (!v.isValid() || v.isNull()) return {};
    const int t = v.typeId();
    if (t == QMetaType::QDate || t == QMetaType::QDateTime) {
        auto dt = toDateTime(v);
        if (!dt || !dt->isValid()) return {};
        QString m = mask.isEmpty() ? QStringLiteral("dd/mm/yyyy") : mask;
        // A date under a number mask is still shown as a date, in the default form.
        if (!DateFormat::isDateMask(m)) m = QStringLiteral("dd/mm/yyyy");
        return DateFormat::format(*dt, m);
    }
    if (mask.isEmpty()) {
        if (v.metaType() == QMetaType::fromType<Currency>()) return formatNumber(v.value<Currency>(), QStringLiteral("0.####"));
        // Yes/no as the program writes it everywhere: "Y" or "T".
        if (t == QMetaType::Bool) return v.toBool() ? QStringLiteral("Y") : QStringLiteral("T");
        return v.toString();
    }
    if (DateFormat::isDateMask(mask)) {
        auto dt = toDateTime(v);
        if (dt) return dt->isValid() ? DateFormat::format(*dt, mask) : QString();
        return v.toString();
    }
    if (auto n = toNumber(v)) return formatNumber(*n, mask);
    return v.toString();
}

}  // namespace rpt
