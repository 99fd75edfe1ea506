#pragma once
// The menu names of a user level (tuserlevel), without the window: load the
// active menus with the level's ticks, save the ticks, delete the level.
#include <QSqlDatabase>
#include <QString>
#include <QVector>

namespace LevelUser {

// One row of the level window (the in-memory table DmdTampil).
struct Row {
    QString menu_id;        // tmenu.menu_id
    QString keterangan;     // tmenu.keterangan
    QString adamenu;        // "Y" when the level holds the menu, else "N"
    QString menuuserlevel;  // the level row's menu (empty when it has none)
    QString userlevel_id;   // the level row's level (empty when it has none)
    QString menu;           // tmenu.menu
    QString Ket_level;      // the level's description
};

struct Level {
    QVector<Row> rows;      // every active menu, in menu_id order
    QString ketLevel;       // the level's description
};

// Every tmenu row with status_aktive '1', ticked where the level has a row
// with status '1'. The description is the level's own (empty for a level
// with no rows).
Level muat(QSqlDatabase db, const QString &level);

// Writes the ticks: a ticked menu gets status '1' (a new row when the level
// has none), an unticked one that has a row gets status '0'; every row
// written gets the description. All or nothing: one transaction, which a
// failure rolls back before the DbError leaves.
void simpan(QSqlDatabase db, const QString &level, const QString &ketLevel, const QVector<Row> &rows);

// Deletes every row of the level.
void hapus(QSqlDatabase db, const QString &level);

}  // namespace LevelUser
