/*
 * Converts money between text, driver values and a 64-bit count of 1/10000 units, and rounds it.
 * parseDisplay and parseTyped rewrite their notations into the plain form that parse reads; parse,
 * rounded and mulDiv all bring their 128-bit results down through divRound. A result beyond 64
 * bits throws CurrencyOverflow, which parse turns into nullopt while rounded and mulDiv pass it
 * on.
 */
#include "platform/Currency.h"
#include <QRegularExpression>

namespace {
// The range is tested while q is still 128 bits wide; after the cast the lost high bits could no
// longer be seen.
int64_t toInt64(__int128 q) {
    if (q > INT64_MAX || q < INT64_MIN) throw CurrencyOverflow();
    return static_cast<int64_t>(q);
}
// True for an empty string too, which lets parse take ".5" and "5.".
bool asciiDigits(const QString &s) {
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}
}  // namespace

int64_t divRound(__int128 a, __int128 b, Currency::Rounding r) {
    // With b made positive, the remainder carries the sign of a, and so does the rounding step
    // below.
    if (b < 0) { a = -a; b = -b; }
    __int128 q = a / b, rem = a % b;
    if (rem == 0) return toInt64(q);
    if (r == Currency::Rounding::Down) return toInt64(q);  // toward zero
    // Twice the remainder against b finds the half without fractions. 25/10 is a tie: HalfEven
    // keeps 2, HalfUp gives 3; 35/10 gives 4 under both. HalfUp moves away from zero, so -25/10
    // becomes -3.
    __int128 twice = (rem < 0 ? -rem : rem) * 2;
    int sign = (a < 0) ? -1 : 1;
    bool up;
    if (twice > b) up = true;
    else if (twice < b) up = false;
    else up = (r == Currency::Rounding::HalfUp) ? true : ((q % 2) != 0);
    if (up) q += sign;
    return toInt64(q);
}

std::optional<Currency> Currency::parse(const QString &input) {
    QString t = input.trimmed();
    if (t.isEmpty()) return Currency();
    bool neg = false;
    if (t.startsWith('-')) { neg = true; t = t.mid(1); }
    else if (t.startsWith('+')) t = t.mid(1);
    // Scientific notation from a driver ("1e+06") is refused: we never write it.
    int dot = t.indexOf('.');
    QString ip = dot < 0 ? t : t.left(dot);
    QString fp = dot < 0 ? QString() : t.mid(dot + 1);
    if (ip.isEmpty() && fp.isEmpty()) return std::nullopt;
    // Only ASCII digits: a digit of another script is no number here.
    if (!asciiDigits(ip) || !asciiDigits(fp)) return std::nullopt;
    // At most 15 whole digits and 18 decimals make 33 digits, which a 128-bit integer holds
    // without overflow.
    if (ip.size() > 15) return std::nullopt;
    if (fp.size() > 18) fp = fp.left(18);
    __int128 v = 0;
    for (QChar c : ip) v = v * 10 + (c.unicode() - '0');
    for (QChar c : fp) v = v * 10 + (c.unicode() - '0');
    if (neg) v = -v;
    __int128 scale = 1;
    int k = fp.size();
    // Brings v to 1/10000 units: "1234.5" gives 12345, then 12345000 with scale 1. With more than
    // four decimals the excess goes into scale: "0.12345" is 12345/10, a tie that rounds to 1234.
    for (int i = k; i < 4; ++i) v *= 10;
    for (int i = 4; i < k; ++i) scale *= 10;
    try {
        return fromRaw(divRound(v, scale, Rounding::HalfEven));
    } catch (const CurrencyOverflow &) {
        return std::nullopt;  // beyond what a Currency holds
    }
}

std::optional<Currency> Currency::parseDisplay(const QString &input) {
    QString t = input;
    t.remove(' ');
    bool paren = t.startsWith('(') && t.endsWith(')');
    if (paren) t = t.mid(1, t.size() - 2);
    int lastDot = t.lastIndexOf('.'), lastComma = t.lastIndexOf(',');
    QString plain;
    // Whichever separator comes last marks the decimals. A single dot without a comma is a decimal
    // point as well, so "1.234" is a little over one; only repeated dots count as grouping.
    if (lastComma > lastDot) {            // Indonesian: "." groups, "," decimals
        plain = t; plain.remove('.'); plain.replace(',', '.');
    } else if (lastDot > lastComma && lastComma >= 0) {  // "1,234.50"
        plain = t; plain.remove(',');
    } else if (lastDot >= 0 && t.count('.') > 1) {       // "1.234.567"
        plain = t; plain.remove('.');
    } else {
        plain = t;
    }
    auto c = parse(plain);
    // Parentheses mean a negative: "(1.234,50)" gives -1234.50.
    if (c && paren) return -*c;
    return c;
}

std::optional<Currency> Currency::parseTyped(const QString &input, QString *refusal) {
    auto refuse = [refusal](const QString &why) -> std::optional<Currency> {
        if (refusal) *refusal = why;
        return std::nullopt;
    };
    const QString salah = QStringLiteral("Pengisian data salah ..!");
    QString t = input.trimmed();
    if (t.isEmpty()) return Currency();
    bool neg = false;
    if (t.startsWith('-')) { neg = true; t = t.mid(1); }
    const int comma = t.indexOf(',');
    QString ip = comma < 0 ? t : t.left(comma);
    const QString fp = comma < 0 ? QString() : t.mid(comma + 1);
    if (comma >= 0 && fp.isEmpty()) return refuse(salah);
    static const QRegularExpression plain(QStringLiteral("^[0-9]+$"));
    // Groups must be complete, so "1.5" is refused rather than read as 15 or as one and a half.
    static const QRegularExpression grouped(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{3})+$"));
    if (ip.isEmpty() && comma >= 0) ip = QStringLiteral("0");
    if (!plain.match(ip).hasMatch() && !grouped.match(ip).hasMatch()) return refuse(salah);
    if (!fp.isEmpty() && !plain.match(fp).hasMatch()) return refuse(salah);
    // Leading zeros go too, so that the 15-digit limit below counts only digits that matter.
    ip.remove('.');
    while (ip.size() > 1 && ip.startsWith('0')) ip.remove(0, 1);
    QString text = (neg ? QStringLiteral("-") : QString()) + ip + (fp.isEmpty() ? QString() : '.' + fp);
    // More than 15 whole digits never fits; within 15, the 64-bit count decides.
    auto c = ip.size() > 15 ? std::nullopt : parse(text);
    if (!c)
        return refuse(pesanTerlaluBesar());
    return c;
}

QString Currency::pesanTerlaluBesar() {
    return QStringLiteral("Pengisian data salah ..! Nilai terlalu besar, paling besar %1").arg(max().toDisplay(4));
}

QString Currency::toDisplay(int decimals, bool parentheses) const {
    Currency r;
    try {
        r = rounded(decimals);
    } catch (const CurrencyOverflow &) {
        // Rounding up can pass the 64-bit limit: max() at 0 decimals would become 922337203685478
        // units, so it is shown as 922.337.203.685.477.
        r = rounded(decimals, Rounding::Down);  // the very largest amounts: cut, not wrapped
    }
    // The sign is read after rounding, so -0.4 at 0 decimals shows as "0" without a minus.
    const bool negative = r.raw_ < 0;
    // Negated as unsigned, because INT64_MIN has no positive counterpart in int64_t.
    const uint64_t raw = negative ? uint64_t(0) - uint64_t(r.raw_) : uint64_t(r.raw_);
    const QString digits = QString::number(raw / Scale);
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        // A dot goes in where the digits left are a multiple of three: 1234567 gets one before the
        // 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    if (decimals > 0) {
        uint64_t frac = raw % Scale;
        // Already rounded, so only zeros are dropped here. For 0.05 at 2 decimals, 500 becomes 5
        // and is padded to "05".
        for (int i = decimals; i < 4; ++i) frac /= 10;
        out += ',' + QString::number(frac).rightJustified(decimals, '0');
    }
    if (!negative) return out;
    return parentheses ? '(' + out + ')' : '-' + out;
}

Currency Currency::fromVariant(const QVariant &v) {
    // A NULL column counts as 0.
    if (v.isNull() || !v.isValid()) return Currency();
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        return fromUnits(v.toLongLong());
    case QMetaType::Double: {
        // Only for values that come from a driver as double; round at 1/10000.
        return parse(QString::number(v.toDouble(), 'f', 6)).value_or(Currency());
    }
    default: {
        const QString t = v.toString();
        if (auto c = parse(t)) return *c;
        // A number the column holds but a Currency cannot (beyond
        // 922.337.203.685.477,5807) is never read as 0.
        static const QRegularExpression number(QStringLiteral("^\\s*-?[0-9]+(\\.[0-9]*)?\\s*$"));
        if (number.match(t).hasMatch()) throw CurrencyOverflow();
        return Currency();
    }
    }
}

QString Currency::toFixed4() const {
    // The sign is set apart first, since the whole part of -0.5 is 0 and would lose it.
    const uint64_t a = raw_ < 0 ? uint64_t(0) - uint64_t(raw_) : uint64_t(raw_);
    QString s = QString::number(a / Scale) + '.' + QString::number(a % Scale).rightJustified(4, '0');
    return raw_ < 0 ? '-' + s : s;
}

QString Currency::toSql() const {
    QString s = toFixed4();
    while (s.endsWith('0')) s.chop(1);
    // The dot ends the trimming of zeros, so "1500.0000" becomes "1500" and keeps those of its
    // whole part.
    if (s.endsWith('.')) s.chop(1);
    return s;
}

Currency Currency::rounded(int decimals, Rounding r) const {
    // For 2 decimals the unit is 100: raw 12345 (1.2345) gives 123, then 12300. The product is
    // made in 128 bits, so toInt64 can check it.
    int64_t unit = 1;
    for (int i = decimals; i < 4; ++i) unit *= 10;
    return fromRaw(toInt64(static_cast<__int128>(divRound(raw_, unit, r)) * unit));
}

Currency Currency::mulDiv(int64_t numerator, int64_t denominator, Rounding r) const {
    // The full product is kept in 128 bits and rounded once, at the division. The denominator must
    // not be 0.
    return fromRaw(divRound(static_cast<__int128>(raw_) * numerator, denominator, r));
}
