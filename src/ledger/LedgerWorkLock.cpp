/*
 * Holds a MySQL named lock for the life of an object: the constructor takes it or throws, and
 * release() or the destructor gives it back once.
 */
#include "ledger/LedgerWorkLock.h"
#include "platform/Db.h"
#include <QSqlQuery>

LedgerWorkLock::LedgerWorkLock(QSqlDatabase db, int timeoutSeconds) : db_(db) {
    QVariant r = Db::scalar(db_, QStringLiteral("SELECT GET_LOCK(?, ?)"),
                            {QString::fromLatin1(Name), timeoutSeconds});
    // GET_LOCK gives 0 on a timeout and NULL on an error; both end in the busy message.
    if (r.isNull() || r.toInt() != 1) throw DbError(pesanSibuk());
    held_ = true;
}

LedgerWorkLock::~LedgerWorkLock() { release(); }

void LedgerWorkLock::release() {
    if (!held_) return;
    held_ = false;
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT RELEASE_LOCK(?)"));
    q.addBindValue(QString::fromLatin1(Name));
    q.exec();
}

QString LedgerWorkLock::pesanSibuk() {
    return QStringLiteral("Laporan sedang diproses oleh komputer lain, silakan coba lagi ..!");
}
