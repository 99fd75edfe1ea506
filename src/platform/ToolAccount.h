#pragma once
// The account of a connection handed to the stock MariaDB tools
// (mariadb-dump, mariadb, mariadb-check). The password goes into an
// owner-only temporary option file named as the tool's first argument, never
// on a command line that every user of the machine can read.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <functional>
#include <memory>

#include "platform/Db.h"

namespace ToolAccount {
// The settings a connection was opened with (host or socket, port, user,
// password, database).
ConnectionSettings of(QSqlDatabase db);

// An option file with the [client] account; removed when it goes.
class DefaultsFile {
public:
    explicit DefaultsFile(const ConnectionSettings &s);
    // "--defaults-extra-file=<path>": must be the tool's first argument.
    QString argument() const;
private:
    std::unique_ptr<QTemporaryFile> file_;
};

// The first of the programs found on the PATH, empty when none is.
QString findProgram(const QStringList &names);

struct Result {
    int exitCode = -1;
    bool started = false;
    QString output;  // standard output and error, as the tool wrote them
};
// Runs a program with an argument list (no shell), calling idle() while it
// works so a window stays responsive.
Result run(const QString &program, const QStringList &args, const std::function<void()> &idle = {});
}
