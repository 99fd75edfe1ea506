/*
 * Builds LIKE patterns in which typed text stands for itself; condition() must accompany them,
 * since it declares the escape character they use.
 */
#include "platform/SqlLike.h"

namespace SqlLike {

QString condition(const QString &expr) { return expr + QStringLiteral(" LIKE ? ESCAPE '!'"); }

static QString escapeExcept(const QString &text, bool keepPercent) {
    QString r;
    r.reserve(text.size() + 4);
    for (QChar c : text) {
        // The escape character is escaped too, or a typed "!" would swallow the next character.
        // "5%_a!" becomes "5!%!_a!!", or "5%!_a!!" when the percent sign is kept.
        if (c == EscapeChar || c == QLatin1Char('_') || (c == QLatin1Char('%') && !keepPercent)) r += EscapeChar;
        r += c;
    }
    return r;
}

QString literal(const QString &text) { return escapeExcept(text, false); }
QString contains(const QString &text) { return QLatin1Char('%') + literal(text) + QLatin1Char('%'); }
QString startsWith(const QString &text) { return literal(text) + QLatin1Char('%'); }
QString containsWithWildcards(const QString &text) {
    return QLatin1Char('%') + escapeExcept(text, true) + QLatin1Char('%');
}

}  // namespace SqlLike
