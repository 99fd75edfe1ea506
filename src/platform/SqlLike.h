#pragma once
// LIKE patterns for text the user typed. The pattern is always a bound value
// and the statement says "expr LIKE ? ESCAPE '!'", so the typed text finds
// exactly what it says: quotes, %, _ and backslashes are plain characters.
#include <QString>

namespace SqlLike {

// The escape character of every pattern built here.
inline constexpr QChar EscapeChar = QLatin1Char('!');

// expr + " LIKE ? ESCAPE '!'": the condition to bind a pattern to.
QString condition(const QString &expr);
// The text as a literal part of a pattern: ! % _ escaped.
QString literal(const QString &text);
// Finds the text anywhere: "%" + literal(text) + "%". An empty text gives
// "%%", which lets every value through that is not NULL.
QString contains(const QString &text);
// Finds the text at the start: literal(text) + "%".
QString startsWith(const QString &text);
// A user's filter value in which "%" is a wildcard and every other
// character literal, found anywhere in the value.
QString containsWithWildcards(const QString &text);

}  // namespace SqlLike
