#include "platform/Db.h"
#include <QSqlError>
#include <QSqlDriver>
#include <cmath>

namespace Db {

QString open(const QString &name, const ConnectionSettings &s) {
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    if (db.isOpen()) db.close();
    db.setDatabaseName(s.database);
    db.setUserName(s.user);
    db.setPassword(QString::fromLatin1(s.password));
    QString opts = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5;MYSQL_OPT_READ_TIMEOUT=120;MYSQL_OPT_WRITE_TIMEOUT=120");
    if (!s.socket.isEmpty()) {
        opts += QStringLiteral(";UNIX_SOCKET=") + s.socket;
        db.setHostName(QStringLiteral("localhost"));
    } else {
        db.setHostName(s.host);
        db.setPort(s.port);
    }
    db.setConnectOptions(opts);
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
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

bool isLockConflict(const DbError &e) {
    if (e.code() == 1213 || e.code() == 1205) return true;
    const QString &m = e.message();
    return m.contains(QLatin1String("Deadlock found")) || m.contains(QLatin1String("Lock wait timeout"));
}

bool ping(QSqlDatabase db) {
    if (!db.isOpen()) return false;
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT 1"));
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
    if (!ok) {
        QSqlError e = q.lastError();
        QString msg = e.databaseText().isEmpty() ? e.text() : e.databaseText();
        if (msg.trimmed().isEmpty()) msg = QStringLiteral("Database error");
        throw DbError(msg, sql, e.nativeErrorCode().toInt(), db.connectionName());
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

Transaction::Transaction(QSqlDatabase db) : db_(db) {
    exec(db_, QStringLiteral("Set autocommit=0"));
    open_ = true;
}

Transaction::~Transaction() {
    if (open_) {
        try { rollback(); } catch (...) {}
    }
}

void Transaction::commit() {
    exec(db_, QStringLiteral("Commit"));
    open_ = false;
    exec(db_, QStringLiteral("Set autocommit=1"));
}

void Transaction::rollback() {
    open_ = false;
    QSqlQuery q(db_);
    q.exec(QStringLiteral("Rollback"));
    q.exec(QStringLiteral("Set autocommit=1"));
}

}  // namespace Db
