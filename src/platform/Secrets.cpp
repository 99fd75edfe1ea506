/*
 * Looks a setting up in the environment first and then in a file of the user's own. *error is
 * written just when a file exists but is refused or cannot be opened, so clear it before the call
 * to tell that from a setting that is absent.
 */
#include "platform/Secrets.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Secrets {
QString folder() {
    QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    QString base = xdg.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : QString::fromLocal8Bit(xdg);
    return base + QStringLiteral("/koperasi");
}

std::optional<QByteArray> value(const char *name, QString *error) {
    // A variable that is set but empty still wins over the file.
    if (qEnvironmentVariableIsSet(name)) return qgetenv(name);
    QString path = folder() + '/' + QString::fromLatin1(name);
    QFileInfo fi(path);
    if (!fi.exists()) return std::nullopt;
    if (fi.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther)) {
        if (error) *error = QStringLiteral("File %1 dapat dibaca pengguna lain; batasi hak aksesnya (chmod 600).").arg(path);
        return std::nullopt;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("File %1 tidak dapat dibaca.").arg(path);
        return std::nullopt;
    }
    // Line ends left by an editor are cut off; other spaces count as part of the value.
    QByteArray v = f.readAll();
    while (v.endsWith('\n') || v.endsWith('\r')) v.chop(1);
    return v;
}
}  // namespace Secrets
