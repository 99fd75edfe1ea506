#pragma once
// Whether rows of other tables still hold a value (a code, a product id)
// before it is deleted. Each reference names a table and a column of our own
// fixed lists; references to tables (or columns) this database does not have
// are skipped, so a check works before and after those tables exist.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace TableUse {

struct Ref {
    QString table;    // e.g. "tm_anggota"
    QString column;   // e.g. "area_id"
    QString what;     // how the message names the rows: "data anggota"
    // Optional: the SQL expression compared with the value instead of the
    // column itself, e.g. "LEFT(norek_simp, 2)". Our own text, never typed.
    QString expr = {};
};

bool tableExists(QSqlDatabase db, const QString &table);
bool columnExists(QSqlDatabase db, const QString &table, const QString &column);

// The "what" of the first reference whose table holds the value, or empty.
QString firstUse(QSqlDatabase db, const QList<Ref> &refs, const QVariant &value);

}  // namespace TableUse
