#include "platform/Db.h"
#include <QSqlError>
#include <QSqlDriver>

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

bool ping(QSqlDatabase db) {
    if (!db.isOpen()) return false;
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT 1"));
}

QSqlQuery exec(QSqlDatabase db, const QString &sql, const QVariantList &params) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant &v : params) q.addBindValue(v);
            ok = q.exec();
        }
    }
    if (!ok) {
        QSqlError e = q.lastError();
        QString msg = e.databaseText().isEmpty() ? e.text() : e.databaseText();
        if (msg.trimmed().isEmpty()) msg = QStringLiteral("Database error");
        throw DbError(msg, sql);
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
