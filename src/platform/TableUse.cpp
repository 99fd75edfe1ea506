/*
 * Finds out whether a value is still referred to, by asking information_schema for each table and
 * column and then looking for one matching row. Table names are lowered in both the lookup and the
 * query, so both mean the same table.
 */
#include "platform/TableUse.h"
#include "platform/Db.h"

namespace TableUse {

bool tableExists(QSqlDatabase db, const QString &table) {
    return Db::scalar(db,
                      QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                     "WHERE table_schema = DATABASE() AND table_name = ?"),
                      {table.toLower()})
               .toInt() > 0;
}

bool columnExists(QSqlDatabase db, const QString &table, const QString &column) {
    return Db::scalar(db,
                      QStringLiteral("SELECT COUNT(*) FROM information_schema.columns "
                                     "WHERE table_schema = DATABASE() AND table_name = ? AND column_name = ?"),
                      {table.toLower(), column})
               .toInt() > 0;
}

QString firstUse(QSqlDatabase db, const QList<Ref> &refs, const QVariant &value) {
    for (const Ref &r : refs) {
        // Comes before the query is built, because a SELECT on a missing table or column would
        // fail.
        if (!columnExists(db, r.table, r.column)) continue;
        // Table and column come from the caller's fixed list, never from input.
        QString lhs = r.expr.isEmpty() ? QStringLiteral("`%1`").arg(r.column) : r.expr;
        // Names cannot be bound as parameters, so they are put into the text; the value is bound.
        QString sql = QStringLiteral("SELECT 1 FROM `%1` WHERE %2 = ? LIMIT 1").arg(r.table.toLower(), lhs);
        QSqlQuery q = Db::exec(db, sql, {value});
        if (q.next()) return r.what;
    }
    return {};
}

}  // namespace TableUse
