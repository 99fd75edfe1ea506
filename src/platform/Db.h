#pragma once
// Thin layer over Qt SQL: statements with bound values that throw on error,
// the session settings every connection needs, and the transaction guard.
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>

#include "platform/Currency.h"

// A statement the server (or the driver) refused. code is the server's
// error number (1062 duplicate key, 1213 deadlock, 1205 lock wait timeout,
// 2006 / 2013 connection lost), 0 when not known: decisions are made on the
// number, never on the text, which depends on the server's language.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message, const QString &sql = {}, int code = 0,
                     const QString &connection = {})
        : std::runtime_error(message.toStdString()), message_(message), sql_(sql), code_(code),
          connection_(connection) {}
    const QString &message() const { return message_; }
    const QString &sql() const { return sql_; }
    // The server's error number, and the name of the connection that met it.
    int code() const { return code_; }
    const QString &connection() const { return connection_; }
private:
    QString message_;
    QString sql_;
    int code_ = 0;
    QString connection_;
};

namespace Db {
// Whether the server refused a statement because of a deadlock or a lock
// wait timeout (the save may run again).
bool isLockConflict(const DbError &e);
// Whether the connection to the server was lost (or never there).
bool isConnectionLost(const DbError &e);

// "Commit" was sent and its answer never came: the save may or may not be
// stored. The connection has been opened again; the caller reloads what the
// save wrote from the server and tells the clerk to look before saving again.
class CommitUnknown : public DbError {
public:
    using DbError::DbError;
};

// The text of a save given up after repeated lock conflicts.
QString pesanKonflik();
// What the clerk reads after CommitUnknown, above the reloaded account.
QString pesanHasilTidakPasti();
}

struct ConnectionSettings {
    QString host = QStringLiteral("localhost");
    int port = 3306;
    QString database;
    QString user = QStringLiteral("root");
    QByteArray password;
    QString socket;   // a Unix socket path; when set, host and port are not used
    // Seconds an interactive read waits for the server before the connection
    // counts as lost (a dead network). Batch work uses a BatchConnection.
    int readTimeout = 120;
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
// Opens a lost connection again with its own settings and session. False
// when the server cannot be reached.
bool reconnect(QSqlDatabase db);

// One statement. Values are bound (positional "?"), never spliced in: each
// goes to the server as a literal written by quote() (binary data through a
// prepared statement), so a statement costs one trip to the server. The
// session's sql_mode (prepareSession) has no NO_BACKSLASH_ESCAPES, which
// quote() relies on.
QSqlQuery exec(QSqlDatabase db, const QString &sql, const QVariantList &params = {});
// A statement prepared once on the server and run many times with new
// values, for the statements a save sends on every movement: one trip per
// run and nothing parsed again. Hold it beside the connection (it must not
// outlive it); after the connection was opened again (reconnect()) it
// prepares itself anew. Values as for exec(); errors throw DbError.
class Statement {
public:
    Statement() = default;
    QSqlQuery &exec(QSqlDatabase db, const QString &sql, const QVariantList &params);
private:
    QString sql_;
    QString connection_;
    quint64 epoch_ = 0;
    std::optional<QSqlQuery> q_;
};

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

// The guard of a save: begins with "Start transaction" (on a connection
// found lost it first opens it again: nothing was open on it); commit()
// sends "Commit"; leaving the scope without commit() sends "Rollback". The
// session's autocommit stays on throughout, so no connection is ever left
// half open and nothing follows "Commit": a save is done once "Commit" has
// answered. A "Commit" that fails because the connection was lost throws
// CommitUnknown (the connection is opened again); one the server refused
// throws DbError (nothing stored).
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

// Runs a read again, once, on the connection opened anew when it was lost.
// For reads only (a write whose answer was lost may have been done): the
// window's refresh after a save, which must not turn a stored save into an
// error on screen.
template <class F>
decltype(auto) readAgainIfLost(QSqlDatabase db, F &&read) {
    try {
        return read();
    } catch (const DbError &e) {
        if (!isConnectionLost(e) || !reconnect(db)) throw;
    }
    return read();
}

// A connection of its own for batch work (posting a period, rebuilding an
// index, closings): the same server, database and account as `like`, the
// same session settings, but no read timeout, so a statement that runs for
// minutes is not cut as a lost network. Closed and removed when it goes.
class BatchConnection {
public:
    explicit BatchConnection(QSqlDatabase like);
    ~BatchConnection();
    BatchConnection(const BatchConnection &) = delete;
    BatchConnection &operator=(const BatchConnection &) = delete;
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
private:
    QString name_;
};

// Runs a whole save: save() opens its own Transaction, does its reads (the
// account row first, FOR UPDATE) and writes, and commits. When the server
// reports a deadlock or a lock wait timeout the save is run again from the
// start, a few times, before the error goes up to the caller.
//
// Nothing is written twice: the failed attempt's Transaction has rolled back
// before the next begins, and the next reads the account row again. After
// the last attempt the caller gets one DbError with pesanKonflik() (its
// native code still that of the server).
inline constexpr int kSaveAttempts = 5;
void noteRetry(const DbError &e, int attempt);
template <class F>
decltype(auto) retryOnDeadlock(F &&save) {
    for (int attempt = 1;; ++attempt) {
        try {
            return save();
        } catch (const CommitUnknown &) {
            throw;
        } catch (const DbError &e) {
            if (!isLockConflict(e)) throw;
            if (attempt >= kSaveAttempts) throw DbError(pesanKonflik(), e.sql(), e.code(), e.connection());
            noteRetry(e, attempt);
        }
    }
}

// Points where tests step in (a second connection kills this one, a
// counter of retries). Empty in the program.
struct Hooks {
    std::function<void(QSqlDatabase)> beforeCommit;
    std::function<void(QSqlDatabase)> afterCommit;
    std::function<void(const DbError &, int attempt)> onRetry;
};
Hooks &hooks();

}  // namespace Db
