/*
 * Passes a database connection's account to command-line tools and runs them. of() reads the
 * settings back from the open connection, DefaultsFile writes them to a temporary option file, and
 * run() starts a program with the argument list it is given. The DefaultsFile object must outlive
 * the run, since the file is deleted with it.
 */
#include "platform/ToolAccount.h"
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <stdexcept>

namespace ToolAccount {

ConnectionSettings of(QSqlDatabase db) {
    ConnectionSettings s;
    s.host = db.hostName();
    s.port = db.port() > 0 ? db.port() : 3306;
    s.user = db.userName();
    s.password = db.password().toLatin1();  // as Db::open set it
    s.database = db.databaseName();
    for (const QString &o : db.connectOptions().split(';', Qt::SkipEmptyParts)) {
        QString t = o.trimmed();
        // 12 is the length of "UNIX_SOCKET=".
        if (t.startsWith(QStringLiteral("UNIX_SOCKET="))) s.socket = t.mid(12);
    }
    return s;
}

namespace {
// A value of an option file: in double quotes, with \ and " escaped.
QByteArray optionValue(const QByteArray &v) {
    QByteArray r = "\"";
    for (char c : v) {
        if (c == '\\' || c == '"') r += '\\';
        // A raw line break would end the option's line, so it is written as backslash and n.
        if (c == '\n') { r += "\\n"; continue; }
        r += c;
    }
    return r + "\"";
}
}  // namespace

DefaultsFile::DefaultsFile(const ConnectionSettings &s)
    : file_(std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/koperasi-XXXXXX.cnf"))) {
    // QTemporaryFile creates the file readable and writable by its owner only.
    if (!file_->open()) throw std::runtime_error("cannot create a temporary option file");
    file_->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray text = "[client]\n";
    text += "user=" + optionValue(s.user.toUtf8()) + "\n";
    if (!s.password.isEmpty()) text += "password=" + optionValue(s.password) + "\n";
    // A socket takes precedence over host and port. Without one TCP is forced, because the client
    // tools otherwise take "localhost" to mean a socket.
    if (!s.socket.isEmpty()) {
        text += "socket=" + optionValue(s.socket.toUtf8()) + "\n";
    } else {
        text += "host=" + optionValue(s.host.toUtf8()) + "\n";
        text += "port=" + QByteArray::number(s.port) + "\n";
        text += "protocol=TCP\n";
    }
    text += "default-character-set=utf8mb4\n";
    file_->write(text);
    // The tool opens the file by name, so the text must have left this process's buffer first.
    file_->flush();
}

QString DefaultsFile::argument() const { return QStringLiteral("--defaults-extra-file=") + file_->fileName(); }

QString findProgram(const QStringList &names) {
    for (const QString &n : names) {
        QString p = QStandardPaths::findExecutable(n);
        if (!p.isEmpty()) return p;
    }
    return {};
}

Result run(const QString &program, const QStringList &args, const std::function<void()> &idle) {
    Result r;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted()) {
        r.output = p.errorString();
        return r;
    }
    r.started = true;
    QByteArray out;
    // Wakes every 50 ms to collect output and call idle().
    while (!p.waitForFinished(50)) {
        out += p.readAll();
        if (p.state() == QProcess::NotRunning) break;
        if (idle) idle();
    }
    out += p.readAll();
    // Decoded once at the end, so a character split between two reads stays whole.
    r.output = QString::fromUtf8(out);
    // A crashed program reports -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}
}  // namespace ToolAccount
