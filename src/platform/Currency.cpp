#include "platform/Currency.h"

int64_t divRound(__int128 a, __int128 b, Currency::Rounding r) {
    if (b < 0) { a = -a; b = -b; }
    __int128 q = a / b, rem = a % b;
    if (rem == 0) return static_cast<int64_t>(q);
    if (r == Currency::Rounding::Down) return static_cast<int64_t>(q);  // toward zero
    __int128 twice = (rem < 0 ? -rem : rem) * 2;
    int sign = (a < 0) ? -1 : 1;
    bool up;
    if (twice > b) up = true;
    else if (twice < b) up = false;
    else up = (r == Currency::Rounding::HalfUp) ? true : ((q % 2) != 0);
    if (up) q += sign;
    return static_cast<int64_t>(q);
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
    for (QChar c : ip) if (!c.isDigit()) return std::nullopt;
    for (QChar c : fp) if (!c.isDigit()) return std::nullopt;
    if (ip.size() > 15) return std::nullopt;
    if (fp.size() > 18) fp = fp.left(18);
    __int128 v = ip.isEmpty() ? 0 : ip.toLongLong();
    for (QChar c : fp) v = v * 10 + c.digitValue();
    __int128 scale = 1;
    int k = fp.size();
    int64_t raw;
    if (k <= 4) {
        for (int i = k; i < 4; ++i) v *= 10;
        raw = static_cast<int64_t>(v);
    } else {
        for (int i = 4; i < k; ++i) scale *= 10;
        raw = divRound(v, scale, Rounding::HalfEven);
    }
    return fromRaw(neg ? -raw : raw);
}

std::optional<Currency> Currency::parseDisplay(const QString &input) {
    QString t = input;
    t.remove(' ');
    bool paren = t.startsWith('(') && t.endsWith(')');
    if (paren) t = t.mid(1, t.size() - 2);
    int lastDot = t.lastIndexOf('.'), lastComma = t.lastIndexOf(',');
    QString plain;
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
    if (c && paren) return -*c;
    return c;
}

Currency Currency::fromVariant(const QVariant &v) {
    if (v.isNull() || !v.isValid()) return Currency();
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        return fromUnits(v.toLongLong());
    case QMetaType::Double: {
        // Only for values that come from a driver as double; round at 1/10000.
        return parse(QString::number(v.toDouble(), 'f', 6)).value_or(Currency());
    }
    default:
        return parse(v.toString()).value_or(Currency());
    }
}

QString Currency::toFixed4() const {
    int64_t a = raw_ < 0 ? -raw_ : raw_;
    QString s = QString::number(a / Scale) + '.' + QString::number(a % Scale).rightJustified(4, '0');
    return raw_ < 0 ? '-' + s : s;
}

QString Currency::toSql() const {
    QString s = toFixed4();
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith('.')) s.chop(1);
    return s;
}

Currency Currency::rounded(int decimals, Rounding r) const {
    int64_t unit = 1;
    for (int i = decimals; i < 4; ++i) unit *= 10;
    return fromRaw(divRound(raw_, unit, r) * unit);
}

Currency Currency::mulDiv(int64_t numerator, int64_t denominator, Rounding r) const {
    return fromRaw(divRound(static_cast<__int128>(raw_) * numerator, denominator, r));
}
