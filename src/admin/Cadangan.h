#pragma once
// The rules of the Utility dialogs TFBackUP, TFRestore and TFRepairDatabase:
// the backup's name and folder, the check of the typed note, and the table
// repair through the stock mariadb-check. No widgets here.
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "platform/Db.h"

namespace Cadangan {
// The backup name: the time the dialog opened, "yyyymmdd-hhmmss".
QString namaBackup(const QDateTime &waktu);
// A refusal of the note typed for the file name: only letters, digits,
// blanks, "-" and "_" (so the note can never change the folder).
std::optional<QString> cekKeterangan(const QString &keterangan);
// The folder of backups: "Backup" in the program's folder when it can be
// written, else in the user's data folder.
QString folderBackup(const QString &folderProgram);
// folder + name + " " + the trimmed note + ".sql".
QString fileBackup(const QString &folder, const QString &nama, const QString &keterangan);

struct HasilRepair {
    bool berhasil = false;  // the tool ran and ended with exit code 0
    QString keluaran;       // what it wrote
};
// Checks and repairs every table of s.database with mariadb-check (or
// mysqlcheck) from the PATH, as the account user (the connection's own
// password when it is the connection's user). idle() runs while it works.
HasilRepair repair(const ConnectionSettings &s, const QString &user, const std::function<void()> &idle = {});
}
