#include "admin/LevelUser.h"
#include "platform/Db.h"
#include <QSqlQuery>

namespace LevelUser {
namespace {
// An empty box gives a null QString, which would bind as NULL.
}  // namespace

Level muat(QSqlDatabase db, const QString &level) {
    Level r;
    QSqlQuery q = Db::exec(db, QStringLiteral(
        "SELECT m.menu_id, m.menu, m.keterangan, l.ket_level, IF(l.menu IS NULL, 'N', 'Y'), l.menu, l.userlevel_id "
        "FROM tmenu m LEFT JOIN tuserlevel l ON l.menu = m.menu_id AND l.userlevel_id = ? AND l.status = '1' "
        "WHERE m.status_aktive = '1' ORDER BY m.menu_id"),
        {QVariant(level)});
    while (q.next()) {
        Row row;
        row.menu_id = q.value(0).toString();
        row.menu = q.value(1).toString();
        row.keterangan = q.value(2).toString();
        row.Ket_level = q.value(3).toString();
        row.adamenu = q.value(4).toString();
        row.menuuserlevel = q.value(5).toString();
        row.userlevel_id = q.value(6).toString();
        r.rows.push_back(row);
    }
    // The description is kept on every row of the level, withdrawn ones too:
    // take it from the level's rows, not from whichever menu comes first, so
    // that a save does not blank it when the first menu is not ticked.
    q = Db::exec(db, QStringLiteral("SELECT ket_level FROM tuserlevel WHERE userlevel_id = ? "
                                    "ORDER BY status DESC, ket_level = '', menu LIMIT 1"),
                 {QVariant(level)});
    if (q.next()) r.ketLevel = q.value(0).toString();
    return r;
}

void simpan(QSqlDatabase db, const QString &level, const QString &ketLevel, const QVector<Row> &rows) {
    Db::Transaction t(db);
    for (const Row &row : rows) {
        if (row.adamenu == QLatin1String("Y")) {
            Db::exec(db, QStringLiteral("INSERT INTO tuserlevel (userlevel_id, menu, ket_level, status) VALUES (?, ?, ?, '1') "
                                        "ON DUPLICATE KEY UPDATE status = '1', ket_level = VALUES(ket_level)"),
                     {QVariant(level), QVariant(row.menu_id), QVariant(ketLevel)});
        } else {
            Db::exec(db, QStringLiteral("UPDATE tuserlevel SET status = '0', ket_level = ? WHERE userlevel_id = ? AND menu = ?"),
                     {QVariant(ketLevel), QVariant(level), QVariant(row.menu_id)});
        }
    }
    t.commit();
}

void hapus(QSqlDatabase db, const QString &level) {
    Db::exec(db, QStringLiteral("DELETE FROM tuserlevel WHERE userlevel_id = ?"), {QVariant(level)});
}

}  // namespace LevelUser
