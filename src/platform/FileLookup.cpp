/*
 * Resolves names on a file system that tells letter cases apart, and finds out where output can be
 * written. The two-part find() does the matching; the three-part one and subFolder() build on it.
 */
#include "platform/FileLookup.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace FileLookup {

QString find(const QString &folder, const QString &name) {
    if (folder.isEmpty() || name.isEmpty()) return {};
    QDir dir(folder);
    if (!dir.exists()) return {};
    if (QFileInfo::exists(dir.filePath(name))) return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return {};
}

QString find(const QString &folder, const QString &sub, const QString &name) {
    QString d = find(folder, sub);
    if (d.isEmpty() || !QFileInfo(d).isDir()) return {};
    return find(d, name);
}

QString subFolder(const QString &folder, const QString &sub) {
    QString d = find(folder, sub);
    if (!d.isEmpty() && QFileInfo(d).isDir()) return d;
    // Nothing is created here, so this path may not exist yet.
    return QDir(folder).filePath(sub);
}

QString userDataFolder() {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(base).filePath(QStringLiteral("koperasi"));
}

bool canWrite(const QString &path) {
    QFileInfo fi(path);
    if (!QDir().mkpath(fi.absolutePath())) return false;
    // An existing file is only asked for its permission, because opening it as the probe below
    // does would empty it.
    if (fi.exists()) return fi.isWritable();
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) return false;
    probe.close();
    // The probe file goes away again, but a folder made by mkpath() stays.
    probe.remove();
    return true;
}

}  // namespace FileLookup
