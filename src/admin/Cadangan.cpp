/*
 * Names backup files, picks their folder, screens the note that goes into the file name and runs
 * the table repair tool. No state is kept between calls: fileBackup joins what namaBackup and
 * folderBackup give with the note and checks nothing itself, so cekKeterangan has to pass the note
 * first.
 */
#include "admin/Cadangan.h"
#include <QDir>
#include <QRegularExpression>

#include "platform/FileLookup.h"
#include "platform/ToolAccount.h"

namespace Cadangan {

QString namaBackup(const QDateTime &waktu) { return waktu.toString(QStringLiteral("yyyyMMdd-hhmmss")); }

std::optional<QString> cekKeterangan(const QString &keterangan) {
    static const QRegularExpression ok(QStringLiteral("^[\\p{L}\\p{N} _-]*$"));
    if (ok.match(keterangan).hasMatch()) return std::nullopt;
    return QStringLiteral("Keterangan File hanya boleh berisi huruf, angka, spasi, \"-\" dan \"_\" ..!");
}

QString folderBackup(const QString &folderProgram) {
    const QString beside = FileLookup::subFolder(folderProgram, QStringLiteral("Backup"));
    if (FileLookup::canWrite(QDir(beside).filePath(QStringLiteral(".koperasi-tulis")))) return beside;
    const QString data = QDir(FileLookup::userDataFolder()).filePath(QStringLiteral("Backup"));
    QDir().mkpath(data);
    return data;
}

QString fileBackup(const QString &folder, const QString &nama, const QString &keterangan) {
    // Name 20240105-093000 with the note " akhir " gives "20240105-093000 akhir.sql"; an empty
    // note leaves the blank before the dot.
    return QDir(folder).filePath(nama + QLatin1Char(' ') + keterangan.trimmed() + QStringLiteral(".sql"));
}

HasilRepair repair(const ConnectionSettings &s, const QString &user, const std::function<void()> &idle) {
    HasilRepair h;
    const QString program = ToolAccount::findProgram({QStringLiteral("mariadb-check"), QStringLiteral("mysqlcheck")});
    if (program.isEmpty()) {
        h.keluaran = QStringLiteral("Program mariadb-check atau mysqlcheck tidak ditemukan pada PATH.");
        return h;
    }
    ConnectionSettings akun = s;
    // The password in s belongs to s.user, so another account goes without it; an empty user keeps
    // the connection's account.
    if (!user.isEmpty() && user != s.user) {
        akun.user = user;
        akun.password.clear();
    }
    ToolAccount::DefaultsFile file(akun);
    // The "--" ends the options, so a database name that starts with a dash is still read as a
    // name.
    ToolAccount::Result r =
        ToolAccount::run(program, {file.argument(), QStringLiteral("--auto-repair"), QStringLiteral("--"), s.database},
                         idle);
    h.berhasil = r.started && r.exitCode == 0;
    h.keluaran = r.output.trimmed();
    return h;
}
}  // namespace Cadangan
