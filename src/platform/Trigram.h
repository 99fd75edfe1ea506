#pragma once
// The three-character pieces of a search text, for a table that holds the
// pieces of a column's values (trigram CHAR(3), kept by the server), and the
// choice of the piece that narrows a search the most. No widgets here.
//
// A value holds a literal text only if it holds each piece of it, so the
// rows of any one piece are a superset of the matches: the piece found in
// the fewest rows is read, and the search's own condition still checks each.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace Trigram {

// Pieces need texts of at least this many characters.
inline constexpr int Length = 3;

// The distinct pieces of the text, three characters each as the server
// counts characters (code points, not UTF-16 units), in order of first
// appearance; none for a shorter text.
QStringList pieces(const QString &text);

// The piece of the text found in the fewest rows of the table (column
// "trigram"), by the server's estimate of each (one statement); empty for
// a text shorter than Length. Throws DbError.
QString rarest(QSqlDatabase db, const QString &table, const QString &text);

}  // namespace Trigram
