#pragma once
// Where layout files live and how a window finds its layout.
//
// Optional layout: the file <name>.json in the folder "report" of the start
// folder replaces the window's built-in layout when it exists (a copy the
// designer had to put in the user's data folder counts too).
// Required layout: the file <name>.json in the folder "Report" of the
// program's folder is always loaded (a designer copy in the user's data
// folder first); without it nothing prints.
// Shipped layout: the file <name>.json in the folder "Report" of the
// program's folder is the window's layout; a file of that name in the start
// folder's "report" (or the designer's copy there) replaces it.
// Folder and file names are matched without regard to letter case.
#include <QString>
#include "platform/report/Layout.h"

namespace rpt::LayoutStore {

inline QString extension() { return QStringLiteral(".json"); }
inline QString fileName(const QString &name) { return name + extension(); }
inline QString optionalFolder() { return QStringLiteral("report"); }
inline QString requiredFolder() { return QStringLiteral("Report"); }

// The override file for an optional layout, or empty.
QString findOptional(const QString &startFolder, const QString &name);
// The file of a required layout, or empty.
QString findRequired(const QString &programFolder, const QString &name);

// The file a shipped layout comes with, or empty.
QString findShipped(const QString &programFolder, const QString &name);

// Rule of the optional layout: the file's layout, else builtIn. A file that
// cannot be read throws LayoutError (the caller shows it and keeps builtIn).
Layout loadOptional(const QString &startFolder, const QString &name, const Layout &builtIn);
// Rule of the required layout; throws LayoutError when it is missing or bad.
Layout loadRequired(const QString &programFolder, const QString &name);

// Rule of the shipped layout: the override file's layout, else the shipped
// one. Throws LayoutError when the shipped file is missing or bad; an
// override that cannot be read throws too (with the shipped layout kept in
// *shipped when that was read).
Layout loadShipped(const QString &startFolder, const QString &programFolder, const QString &name,
                   Layout *shipped = nullptr);

// Saves a designed layout: to the file it came from, else to the folder its
// rule reads (start folder's "report", program folder's "Report"); where
// that cannot be written, to the same folder under the user's data folder.
// Returns the path written; throws LayoutError.
QString save(const Layout &layout, const QString &startFolder, const QString &programFolder, bool required);

}  // namespace rpt::LayoutStore
