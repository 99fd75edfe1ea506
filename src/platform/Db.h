#pragma once
// Thin layer over Qt SQL: statements with bound values that throw on error,
// the session settings every connection needs, and the transaction guard.
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <stdexcept>

#include "platform/Currency.h"

class DbError;
namespace Db {
// Whether the server refused a statement because of a deadlock or a lock
// wait timeout (the save may run again).
bool isLockConflict(const DbError &e);
}

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message, const QString &sql = {}, int code = 0,
                     const QString &connection = {})
        : std::runtime_error(message.toStdString()), message_(message), sql_(sql), code_(code),
          connection_(connection) {}
    const QString &message() const { return message_; }
    const QString &sql() const { return sql_; }
    // The server's error number (1062 duplicate key, ...), 0 when not known,
    // and the name of the connection that met it.
    int code() const { return code_; }
    const QString &connection() const { return connection_; }
private:
    QString message_;
    QString sql_;
    int code_ = 0;
    QString connection_;
};

struct ConnectionSettings {
    QString host = QStringLiteral("localhost");
    int port = 3306;
    QString database;
    QString user = QStringLiteral("root");
    QByteArray password;
    QString socket;   // a Unix socket path; when set, host and port are not used
};

namespace Db {

// Opens (or reopens) the named connection. Returns the driver's error text,
// empty on success. Sets the session sql_mode, time zone and character set.
QString open(const QString &connectionName, const ConnectionSettings &s);
void close(const QString &connectionName);
// The session settings of every connection of the program.
void prepareSession(QSqlDatabase db);
// Whether the server still answers on this connection.
bool ping(QSqlDatabase db);

// One statement. Values are bound (positional "?"), never spliced in: each
// goes to the server as a literal written by quote() (binary data through a
// prepared statement), so a statement costs one trip to the server. The
// session's sql_mode (prepareSession) has no NO_BACKSLASH_ESCAPES, which
// quote() relies on.
QSqlQuery exec(QSqlDatabase db, const QString &sql, const QVariantList &params = {});
// First column of the first row, or an invalid QVariant.
QVariant scalar(QSqlDatabase db, const QString &sql, const QVariantList &params = {});

// Values for binding: a date that is not set becomes the zero date, money
// goes as exact decimal text.
QVariant date(const QDate &d);
QVariant dateTime(const QDateTime &dt);
inline QVariant money(const Currency &c) { return c.toSql(); }
// Reading: a DECIMAL column (text with high precision) as money.
inline Currency money(const QVariant &v) { return Currency::fromVariant(v); }

// A quoted SQL text literal, for the few statements that must be text.
QString quote(const QString &s);

// The guard of a save: begins with "Set autocommit=0"; commit() sends
// "Commit" and "Set autocommit=1"; leaving the scope without commit() sends
// "Rollback" and "Set autocommit=1". No connection is left half open.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();
    void rollback();
private:
    QSqlDatabase db_;
    bool open_ = false;
};

// Runs a whole save: save() opens its own Transaction, does its reads (the
// account row first, FOR UPDATE) and writes, and commits. When the server
// reports a deadlock or a lock wait timeout the save is run again from the
// start, a few times, before the error goes up to the caller.
template <class F>
decltype(auto) retryOnDeadlock(F &&save) {
    for (int attempt = 1;; ++attempt) {
        try {
            return save();
        } catch (const DbError &e) {
            if (attempt >= 5 || !isLockConflict(e)) throw;
        }
    }
}

}  // namespace Db
