#pragma once
// The test database: one fresh database per test program on the server that
// scripts/test started, made from db/*.sql, dropped at the end.
#include <QString>
#include <QStringList>
#include "platform/Db.h"

namespace TestDb {
// Creates the database (once per program) and returns its settings.
const ConnectionSettings &settings();
// Settings of the server without a database (root over the socket).
ConnectionSettings serverSettings();
QString name();
// Runs a SQL file or text through the mariadb client (DELIMITER works).
void runSql(const QString &sql);
void runFile(const QString &path);
// Opens an extra named connection to the test database.
QSqlDatabase connection(const QString &connectionName);
// Empties the tables (DELETE, so a test may run inside any state).
void clear(const QStringList &tables);
void drop();
}
