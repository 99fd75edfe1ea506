#include "platform/Db.h"
#include <QSqlError>
#include <QSqlDriver>
#include <QHash>
#include <QMutex>
#include <QThread>
#include <QAtomicInt>
#include <QStringList>
#include <cmath>

namespace Db {

namespace {
// How often each named connection has been opened: a statement prepared on
// an earlier session of the name must be prepared again.
QMutex g_epochLock;
QHash<QString, quint64> g_epochs;
quint64 epoch(const QString &name) {
    QMutexLocker l(&g_epochLock);
    return g_epochs.value(name);
}
void nextEpoch(const QString &name) {
    QMutexLocker l(&g_epochLock);
    ++g_epochs[name];
}
DbError errorOf(const QSqlQuery &q, QSqlDatabase db, const QString &sql);
}  // namespace

QString open(const QString &name, const ConnectionSettings &s) {
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    if (db.isOpen()) db.close();
    db.setDatabaseName(s.database);
    db.setUserName(s.user);
    db.setPassword(QString::fromLatin1(s.password));
    QString opts = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5;MYSQL_OPT_WRITE_TIMEOUT=120");
    if (s.readTimeout > 0) opts += QStringLiteral(";MYSQL_OPT_READ_TIMEOUT=%1").arg(s.readTimeout);
    if (!s.socket.isEmpty()) {
        opts += QStringLiteral(";UNIX_SOCKET=") + s.socket;
        db.setHostName(QStringLiteral("localhost"));
    } else {
        db.setHostName(s.host);
        db.setPort(s.port);
    }
    db.setConnectOptions(opts);
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    nextEpoch(name);
    if (!db.open()) return db.lastError().text();
    try {
        prepareSession(db);
    } catch (const DbError &e) {
        db.close();
        return e.message();
    }
    return {};
}

void close(const QString &name) {
    if (QSqlDatabase::contains(name)) QSqlDatabase::database(name, false).close();
}

void prepareSession(QSqlDatabase db) {
    exec(db, QStringLiteral("SET NAMES utf8mb4"));
    exec(db, QStringLiteral("SET SESSION sql_mode='STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'"));
}

namespace {
// The server's error numbers the program acts on.
constexpr int kLockWaitTimeout = 1205;
constexpr int kDeadlock = 1213;
constexpr int kServerGone = 2006;       // CR_SERVER_GONE_ERROR
constexpr int kServerLost = 2013;       // CR_SERVER_LOST
constexpr int kConnectionError = 2002;  // CR_CONNECTION_ERROR
constexpr int kConnKilled = 1927;       // ER_CONNECTION_KILLED
constexpr int kShutdown = 1053;         // ER_SERVER_SHUTDOWN
}  // namespace

bool isLockConflict(const DbError &e) {
    return e.code() == kDeadlock || e.code() == kLockWaitTimeout;
}

bool isConnectionLost(const DbError &e) {
    switch (e.code()) {
    case kServerGone: case kServerLost: case kConnectionError: case kConnKilled: case kShutdown:
        return true;
    default:
        return false;
    }
}

QString pesanKonflik() {
    return QStringLiteral("Data sedang diproses oleh workstation lain, simpan dibatalkan dan tidak ada data yang tersimpan."
                          " Silakan ulangi simpan ..!");
}

QString pesanHasilTidakPasti() {
    return QStringLiteral("Hubungan ke database terputus saat menyimpan, belum pasti transaksi tersimpan."
                          " Periksa daftar transaksi rekening ini sebelum menyimpan ulang ..!");
}

Hooks &hooks() {
    static Hooks h;
    return h;
}

void noteRetry(const DbError &e, int attempt) {
    if (hooks().onRetry) hooks().onRetry(e, attempt);
    // A short, growing pause lets the other transaction finish before the
    // save reads the account row again.
    QThread::msleep(unsigned(2 * attempt));
}

bool ping(QSqlDatabase db) {
    if (!db.isOpen()) return false;
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT 1"));
}

bool reconnect(QSqlDatabase db) {
    nextEpoch(db.connectionName());
    db.close();
    if (!db.open()) return false;
    try {
        prepareSession(db);
    } catch (const DbError &) {
        db.close();
        return false;
    }
    return true;
}

namespace {
// A bound value as an SQL literal, written by the one quoting routine. False
// for a value that must travel in the binary protocol (binary data).
bool literal(const QVariant &v, QString *out) {
    // A text that is not set is an empty text; NULL is an invalid QVariant.
    if (v.typeId() == QMetaType::QString) {
        *out = quote(v.toString());
        return true;
    }
    if (!v.isValid() || v.isNull()) {
        *out = QStringLiteral("NULL");
        return true;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        *out = v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        return true;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        *out = v.toString();
        return true;
    case QMetaType::Double: case QMetaType::Float: {
        double d = v.toDouble();
        if (!std::isfinite(d)) return false;
        *out = QString::number(d, 'g', 17);
        return true;
    }
    case QMetaType::QDate:
        *out = v.toDate().isValid() ? quote(v.toDate().toString(QStringLiteral("yyyy-MM-dd"))) : QStringLiteral("NULL");
        return true;
    case QMetaType::QTime: {
        QTime t = v.toTime();
        *out = !t.isValid() ? QStringLiteral("NULL")
                            : quote(t.toString(t.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss")));
        return true;
    }
    case QMetaType::QDateTime: {
        QDateTime t = v.toDateTime();
        *out = !t.isValid() ? QStringLiteral("NULL")
                            : quote(t.toString(t.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                                               : QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        return true;
    }
    case QMetaType::QString:
        *out = quote(v.toString());
        return true;
    case QMetaType::QByteArray:
        return false;
    default:
        if (!v.canConvert<QString>()) return false;
        *out = quote(v.toString());
        return true;
    }
}

// The statement with each "?" placeholder (outside quotes, identifiers and
// comments) replaced by its value's literal. False when a value needs the
// binary protocol or the number of placeholders does not match.
bool withValues(const QString &sql, const QVariantList &params, QString *out) {
    QString r;
    r.reserve(sql.size() + 16 * params.size());
    int next = 0;
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == '\'' || c == '"' || c == '`') {
            // Copy the quoted text whole; a doubled quote or (not in an
            // identifier) a backslash escapes.
            int j = i + 1;
            while (j < n) {
                if (c != '`' && sql[j] == '\\' && j + 1 < n) { j += 2; continue; }
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            r += QStringView(sql).mid(i, qMin(j, n - 1) - i + 1);
            i = j;
            continue;
        }
        if (c == '#' || (c == '-' && i + 2 < n && sql[i + 1] == '-' && sql[i + 2].isSpace())) {
            int j = int(sql.indexOf('\n', i));
            if (j < 0) j = n - 1;
            r += QStringView(sql).mid(i, j - i + 1);
            i = j;
            continue;
        }
        if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            int j = int(sql.indexOf(QStringLiteral("*/"), i + 2));
            j = j < 0 ? n - 1 : j + 1;
            r += QStringView(sql).mid(i, j - i + 1);
            i = j;
            continue;
        }
        if (c == '?') {
            if (next >= params.size()) return false;
            QString lit;
            if (!literal(params[next++], &lit)) return false;
            r += lit;
            continue;
        }
        r += c;
    }
    if (next != params.size()) return false;
    *out = r;
    return true;
}
}  // namespace

QSqlQuery exec(QSqlDatabase db, const QString &sql, const QVariantList &params) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    bool ok;
    QString text;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else if (withValues(sql, params, &text)) {
        // One trip to the server: the values go in as literals written by
        // quote(), not as a statement prepared for a single use (which costs
        // a prepare, an execute and a close).
        ok = q.exec(text);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant &v : params)
                q.addBindValue(v.typeId() == QMetaType::QString && v.toString().isNull() ? QVariant(QStringLiteral("")) : v);
            ok = q.exec();
        }
    }
    if (!ok) throw errorOf(q, db, sql);
    return q;
}

namespace {
DbError errorOf(const QSqlQuery &q, QSqlDatabase db, const QString &sql) {
    QSqlError e = q.lastError();
    QString msg = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    if (msg.trimmed().isEmpty()) msg = QStringLiteral("Database error");
    bool numbered = false;
    int code = e.nativeErrorCode().toInt(&numbered);
    // A connection that is not open has no number from the server.
    if (!numbered) code = db.isOpen() ? 0 : kServerGone;
    return DbError(msg, sql, code, db.connectionName());
}
}  // namespace

QSqlQuery &Statement::exec(QSqlDatabase db, const QString &sql, const QVariantList &params) {
    const quint64 e = epoch(db.connectionName());
    if (!q_ || sql != sql_ || connection_ != db.connectionName() || e != epoch_) {
        q_.reset();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.prepare(sql)) throw errorOf(q, db, sql);
        q_ = q;
        sql_ = sql;
        connection_ = db.connectionName();
        epoch_ = e;
    }
    QSqlQuery &q = *q_;
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params[i];
        q.bindValue(i, v.typeId() == QMetaType::QString && v.toString().isNull() ? QVariant(QStringLiteral("")) : v);
    }
    if (!q.exec()) {
        DbError err = errorOf(q, db, sql);
        // Prepared again next time: the session it lived in may be gone.
        q_.reset();
        throw err;
    }
    return q;
}

QVariant scalar(QSqlDatabase db, const QString &sql, const QVariantList &params) {
    QSqlQuery q = exec(db, sql, params);
    return q.next() ? q.value(0) : QVariant();
}

QVariant date(const QDate &d) {
    return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant(QStringLiteral("0000-00-00"));
}

QVariant dateTime(const QDateTime &dt) {
    return dt.isValid() ? QVariant(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                        : QVariant(QStringLiteral("0000-00-00 00:00:00"));
}

QString quote(const QString &s) {
    QString r;
    r.reserve(s.size() + 2);
    r += '\'';
    for (QChar c : s) {
        switch (c.unicode()) {
        case '\'': r += QStringLiteral("''"); break;
        case '\\': r += QStringLiteral("\\\\"); break;
        case 0: r += QStringLiteral("\\0"); break;
        case '\n': r += QStringLiteral("\\n"); break;
        case '\r': r += QStringLiteral("\\r"); break;
        case 26: r += QStringLiteral("\\Z"); break;
        default: r += c;
        }
    }
    r += '\'';
    return r;
}

BatchConnection::BatchConnection(QSqlDatabase like) {
    static QAtomicInt serial;
    name_ = QStringLiteral("batch-%1").arg(serial.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::cloneDatabase(like, name_);
    QStringList opts;
    for (const QString &o : like.connectOptions().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!o.trimmed().startsWith(QLatin1String("MYSQL_OPT_READ_TIMEOUT"))) opts << o;
    db.setConnectOptions(opts.join(QLatin1Char(';')));
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!db.open()) {
        QString e = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw DbError(e);
    }
    prepareSession(db);
}

BatchConnection::~BatchConnection() {
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

Transaction::Transaction(QSqlDatabase db) : db_(db) {
    try {
        exec(db_, QStringLiteral("Start transaction"));
    } catch (const DbError &e) {
        // Lost since its last use (the server restarted, the session timed
        // out): no transaction was open on it, so opening it again is safe.
        if (!isConnectionLost(e) || !reconnect(db_)) throw;
        exec(db_, QStringLiteral("Start transaction"));
    }
    open_ = true;
}

Transaction::~Transaction() {
    if (open_) {
        try { rollback(); } catch (...) {}
    }
}

void Transaction::commit() {
    if (hooks().beforeCommit) hooks().beforeCommit(db_);
    try {
        exec(db_, QStringLiteral("Commit"));
    } catch (const DbError &e) {
        open_ = false;
        if (!isConnectionLost(e)) {
            // The server refused the commit and rolled the transaction back.
            rollback();
            throw;
        }
        // The answer never came: the server may have stored the save or
        // not. Open the connection again so that the caller can look.
        reconnect(db_);
        throw CommitUnknown(e.message(), e.sql(), e.code());
    }
    open_ = false;
    // The save is stored. Nothing is sent after "Commit": autocommit was
    // never switched off, so there is nothing to switch back on, and no
    // later failure can make a stored save look failed.
    if (hooks().afterCommit) hooks().afterCommit(db_);
}

void Transaction::rollback() {
    open_ = false;
    QSqlQuery q(db_);
    // A session that is gone has rolled back with it; one that did not take
    // the rollback is closed, which ends its transaction on the server.
    if (!q.exec(QStringLiteral("Rollback"))) reconnect(db_);
}

}  // namespace Db
