/*
 * Gets a path to save to or open, from the installed handler if there is one and otherwise from
 * Qt's own file dialog. Either way a chosen path makes its folder the remembered one, while an
 * empty result leaves that folder as it was. The handler and the folder are function statics, so
 * every window shares them.
 */
#include "platform/FileDialogs.h"
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace FileDialogs {
namespace {
Handler &handler() { static Handler h; return h; }
QString &last() { static QString f; return f; }
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &proposed, const QString &filter) {
    QString path;
    if (handler()) path = handler()(caption, proposed, filter);
    else path = QFileDialog::getSaveFileName(parent, caption, proposed, filter);
    if (!path.isEmpty()) setLastFolder(QFileInfo(path).absolutePath());
    return path;
}

QString openFileName(QWidget *parent, const QString &caption, const QString &proposed, const QString &filter) {
    QString path;
    if (handler()) path = handler()(caption, proposed, filter);
    else path = QFileDialog::getOpenFileName(parent, caption, proposed, filter);
    if (!path.isEmpty()) setLastFolder(QFileInfo(path).absolutePath());
    return path;
}

void setHandler(Handler h) { handler() = std::move(h); }
void clearHandler() { handler() = nullptr; }
bool hasHandler() { return bool(handler()); }

QString lastFolder() {
    // A remembered folder that has since been removed is passed over for the documents folder,
    // then the home folder.
    if (!last().isEmpty() && QDir(last()).exists()) return last();
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return docs.isEmpty() ? QDir::homePath() : docs;
}

void setLastFolder(const QString &folder) { last() = folder; }
}  // namespace FileDialogs
