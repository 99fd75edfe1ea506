#pragma once
// A text for binding: a null QString would go to the server as NULL, which a
// NOT NULL text column refuses; an empty text goes as ''.
#include <QString>
#include <QVariant>

namespace SqlText {
inline QVariant of(const QString &s) { return s.isNull() ? QVariant(QString::fromLatin1("")) : QVariant(s); }
}
