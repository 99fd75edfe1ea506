/*
 * Reads the whole text in one pass into a flat hash keyed by section and key together. load()
 * replaces all earlier values, or leaves them alone when the file cannot be opened.
 */
#include "platform/IniFile.h"
#include <QFile>

// Text is split at line breaks before it gets here from parse(), so the separator cannot occur
// inside a name and two different pairs cannot share a slot.
static QString slot(const QString &s, const QString &k) {
    return s.trimmed().toLower() + '\n' + k.trimmed().toLower();
}

IniFile IniFile::parse(const QByteArray &content) {
    IniFile ini;
    QString section;
    // Files written on Windows are often in the ANSI code page; take bytes
    // that are not valid UTF-8 as Latin-1.
    QString text = QString::fromUtf8(content);
    if (text.contains(QChar::ReplacementCharacter)) text = QString::fromLatin1(content);
    if (text.startsWith(QChar(0xFEFF))) text = text.mid(1);
    const auto lines = text.split('\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[')) {
            int end = line.indexOf(']');
            section = end > 0 ? line.mid(1, end - 1) : line.mid(1);
            continue;
        }
        int eq = line.indexOf('=');
        // Skips a line with no "=" or with nothing before it.
        if (eq <= 0) continue;
        QString key = slot(section, line.left(eq));
        // The first of duplicate keys wins. Only the first "=" splits, so "a=b=c" gives "b=c".
        if (!ini.values_.contains(key)) ini.values_.insert(key, line.mid(eq + 1).trimmed());
    }
    return ini;
}

bool IniFile::load(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    *this = parse(f.readAll());
    return true;
}

bool IniFile::has(const QString &section, const QString &key) const {
    return values_.contains(slot(section, key));
}

QString IniFile::value(const QString &section, const QString &key, const QString &def) const {
    auto it = values_.constFind(slot(section, key));
    return it == values_.constEnd() ? def : *it;
}
