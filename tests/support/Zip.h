#pragma once
// Reads one entry of a zip file (an .xlsx workbook), for tests that look
// inside what the program wrote.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Zip {
// The names of the entries; empty when the file is no zip file.
QStringList entries(const QString &path);
// The entry's content, inflated; empty when it is missing.
QByteArray read(const QString &path, const QString &entry);
}
