#pragma once
// A read-only INI file: section and key names without regard to case, CR LF
// or LF line ends, values trimmed, no escapes, ";" and "#" comment lines.
#include <QHash>
#include <QString>

class IniFile {
public:
    IniFile() = default;
    static IniFile parse(const QByteArray &content);
    // False when the file does not exist or cannot be read.
    bool load(const QString &path);

    bool has(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key, const QString &def = {}) const;

private:
    QHash<QString, QString> values_;  // "section\nkey" in lower case
};
