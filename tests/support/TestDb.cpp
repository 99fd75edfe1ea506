/*
 * Builds the test database on first use and hands out connections to it. connection() goes through
 * settings(), which creates the database, loads the SQL files and registers drop() for program
 * exit. runSql(), runFile() and clear() address the database by name only, so they need it to
 * exist already. The created flag has no lock: the first settings() call must finish before
 * several threads use this code.
 */
#include "support/TestDb.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace TestDb {
namespace {
QString socketPath() {
    QByteArray s = qgetenv("KOPERASI_TEST_SOCKET");
    if (s.isEmpty()) {
        std::fprintf(stderr, "KOPERASI_TEST_SOCKET is not set: run the tests through ./scripts/test\n");
        std::exit(2);
    }
    return QString::fromLocal8Bit(s);
}

void client(const QStringList &args, const QByteArray &input) {
    QProcess p;
    p.start(QStringLiteral("mariadb"), QStringList{QStringLiteral("--socket=") + socketPath(), QStringLiteral("-uroot"),
                                                   QStringLiteral("--default-character-set=utf8mb4")} + args);
    if (!p.waitForStarted()) throw std::runtime_error("mariadb client did not start");
    p.write(input);
    // Gives the client its end of input; without it mariadb would keep waiting for more SQL.
    p.closeWriteChannel();
    p.waitForFinished(300000);
    if (p.exitCode() != 0)
        throw std::runtime_error(("mariadb: " + p.readAllStandardError()).toStdString());
}

bool g_created = false;
ConnectionSettings g_settings;
}  // namespace

// The process id keeps programs that run side by side apart: "rules-test" with id 4321 gives
// kt_rules_test_4321. Cutting the program name to 40 characters keeps the result under MariaDB's
// limit of 64.
QString name() {
    static QString n = [] {
        QString exe = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
        exe.replace('-', '_');
        return QStringLiteral("kt_%1_%2").arg(exe.left(40)).arg(getpid());
    }();
    return n;
}

ConnectionSettings serverSettings() {
    ConnectionSettings s;
    s.socket = socketPath();
    s.user = QStringLiteral("root");
    return s;
}

const ConnectionSettings &settings() {
    if (!g_created) {
        client({}, QStringLiteral("DROP DATABASE IF EXISTS `%1`; CREATE DATABASE `%1` CHARACTER SET utf8mb4 "
                                  "COLLATE utf8mb4_general_ci;").arg(name()).toUtf8());
        // The order counts, since later files may build on the tables of the first. A file that
        // does not exist is skipped.
        for (const char *f : {"schema", "functions", "seed"}) {
            QString path = QStringLiteral(KOPERASI_SOURCE_DIR "/db/%1.sql").arg(QString::fromLatin1(f));
            if (QFileInfo::exists(path)) runFile(path);
        }
        g_settings = serverSettings();
        g_settings.database = name();
        // Set last: if a step above throws, the next call starts again from the DROP.
        g_created = true;
        // An exception that left an exit handler would terminate the program, so it is swallowed.
        std::atexit([] { try { drop(); } catch (...) {} });
    }
    return g_settings;
}

void runSql(const QString &sql) { client({name()}, sql.toUtf8()); }

void runFile(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(("cannot read " + path).toStdString());
    client({name()}, f.readAll());
}

QSqlDatabase connection(const QString &connectionName) {
    QString e = Db::open(connectionName, settings());
    if (!e.isEmpty()) throw std::runtime_error(e.toStdString());
    return QSqlDatabase::database(connectionName, false);
}

void clear(const QStringList &tables) {
    QString sql;
    for (const QString &t : tables) sql += QStringLiteral("DELETE FROM `%1`;").arg(t);
    runSql(sql);
}

void drop() {
    if (!g_created) return;
    // Cleared first, so a second drop() does nothing and a later settings() builds the database
    // anew.
    g_created = false;
    client({}, QStringLiteral("DROP DATABASE IF EXISTS `%1`;").arg(name()).toUtf8());
}
}  // namespace TestDb
