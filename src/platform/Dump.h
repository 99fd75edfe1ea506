#pragma once
// Backup and restore of the whole database of a connection. No widgets here:
// TFBackUP and TFRestore show the progress these report.
//
// The backup is the stock mariadb-dump's consistent snapshot (tables, rows,
// views, triggers, functions, procedures), written as plain script text or
// as a zlib stream, so a site can also restore it with the stock client.
//
// The restore never replays into the live database: the script (plain or a
// zlib stream) is first copied to an owner-only temporary file and checked to
// be a dump of one database; then it is replayed into a scratch database on
// the same server, and only when every statement has gone in are the tables
// swapped into place by one RENAME TABLE, and the views, triggers and
// routines recreated. Any failure before the swap leaves the live database
// as it was.
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <stdexcept>

namespace Dump {

class Error : public std::runtime_error {
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }
private:
    QString message_;
};

// Called with the percent done; a window also lets its events run there.
using Progress = std::function<void(double percent)>;

// Dumps the connection's database into path (replaced only when the dump
// succeeded). Throws Error with the tool's message.
void backup(QSqlDatabase db, const QString &path, bool compress, const Progress &progress = {});

struct RestoreOptions {
    // The most script text a file may expand to (a guard against a file
    // that inflates without end).
    qint64 maxScriptBytes = qint64(64) << 30;
    // Called once the file is checked, before anything runs on the server.
    std::function<void()> checked;
};

// Restores the file into the connection's database. Throws Error.
void restore(QSqlDatabase db, const QString &path, const Progress &progress = {},
             const RestoreOptions &options = {});
}
