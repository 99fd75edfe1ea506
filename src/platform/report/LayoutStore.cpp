/*
 * Finds layout files through FileLookup, loads them by one of three rules (optional, required,
 * shipped) and picks the place where a designed layout is saved. An empty path from the find
 * functions means no file, and each load function decides whether that is an error.
 * Layout::sourcePath links loading and saving, as save() tries that path first.
 */
#include "platform/report/LayoutStore.h"
#include "platform/FileLookup.h"
#include <QDir>
#include <QFileInfo>

namespace rpt::LayoutStore {

QString findOptional(const QString &startFolder, const QString &name) {
    QString f = FileLookup::find(startFolder, optionalFolder(), fileName(name));
    // The start folder wins over the user's data folder; findRequired() searches the user's folder
    // first.
    if (f.isEmpty()) f = FileLookup::find(FileLookup::userDataFolder(), optionalFolder(), fileName(name));
    return f;
}

QString findRequired(const QString &programFolder, const QString &name) {
    QString f = FileLookup::find(FileLookup::userDataFolder(), requiredFolder(), fileName(name));
    if (f.isEmpty()) f = FileLookup::find(programFolder, requiredFolder(), fileName(name));
    return f;
}

QString findShipped(const QString &programFolder, const QString &name) {
    return FileLookup::find(programFolder, requiredFolder(), fileName(name));
}

Layout loadShipped(const QString &startFolder, const QString &programFolder, const QString &name, Layout *shipped) {
    const QString f = findShipped(programFolder, name);
    if (f.isEmpty())
        throw LayoutError(QStringLiteral("Layout laporan \"%1\" tidak ditemukan di %2.")
                              .arg(fileName(name), QDir(programFolder).filePath(requiredFolder())));
    Layout l = Layout::load(f);
    // A designed copy goes to the start folder's "report", never over the
    // file shipped with the program.
    l.sourcePath.clear();
    // Handed out before the override is loaded, because loadOptional() can throw and the caller
    // then still has the shipped layout.
    if (shipped) *shipped = l;
    return loadOptional(startFolder, name, l);
}

Layout loadOptional(const QString &startFolder, const QString &name, const Layout &builtIn) {
    QString f = findOptional(startFolder, name);
    if (f.isEmpty()) return builtIn;
    Layout l = Layout::load(f);
    // An override without a title keeps the built-in caption for the preview.
    if (l.title.isEmpty()) l.title = builtIn.title;
    return l;
}

Layout loadRequired(const QString &programFolder, const QString &name) {
    QString f = findRequired(programFolder, name);
    if (f.isEmpty())
        throw LayoutError(QStringLiteral("Layout laporan \"%1\" tidak ditemukan di %2.")
                              .arg(fileName(name), QDir(programFolder).filePath(requiredFolder())));
    return Layout::load(f);
}

QString save(const Layout &layout, const QString &startFolder, const QString &programFolder, bool required) {
    const QString folder = required ? requiredFolder() : optionalFolder();
    const QString base = required ? programFolder : startFolder;
    QStringList candidates;
    if (!layout.sourcePath.isEmpty()) candidates << layout.sourcePath;
    if (!base.isEmpty()) candidates << QDir(FileLookup::subFolder(base, folder)).filePath(fileName(layout.name));
    // Added unconditionally, so the list is never empty and candidates.last() below is valid.
    candidates << QDir(FileLookup::subFolder(FileLookup::userDataFolder(), folder)).filePath(fileName(layout.name));
    for (const QString &target : candidates) {
        // Only an unwritable target moves on to the next candidate; an error thrown by
        // layout.save() itself goes straight to the caller.
        if (!FileLookup::canWrite(target)) continue;
        layout.save(target);
        return target;
    }
    throw LayoutError(QStringLiteral("Layout laporan tidak dapat disimpan ke %1.").arg(candidates.last()));
}

}  // namespace rpt::LayoutStore
