#pragma once
// The file dialogs of the program. A test installs a handler that plays the
// user's part (returns the path chosen, or empty for Cancel), so no test
// waits on a modal dialog.
#include <QString>
#include <functional>

class QWidget;

namespace FileDialogs {
using Handler = std::function<QString(const QString &caption, const QString &proposed, const QString &filter)>;
// The path the user chose to save to, or empty. proposed is the folder and
// file name offered; filter as QFileDialog takes it.
QString saveFileName(QWidget *parent, const QString &caption, const QString &proposed, const QString &filter);
QString openFileName(QWidget *parent, const QString &caption, const QString &proposed, const QString &filter);
void setHandler(Handler h);
void clearHandler();
bool hasHandler();
// The folder offered for exports and PDF files: the last one used, else
// the user's documents folder.
QString lastFolder();
void setLastFolder(const QString &folder);
}
