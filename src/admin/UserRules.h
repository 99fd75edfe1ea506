#pragma once
// The rules of the user maintenance and of the password change: reading a
// user, the checks, the saves and the delete. The last superuser can be
// neither deleted nor made an ordinary user, so that somebody can always
// maintain the users.
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>
#include "platform/Refusal.h"

namespace SettingUser {

struct User {
    QString userId;
    QString userName;
    QString hakAkses;
    QString superUser;   // "Y" or "N"
    QString ipLogin;
};

// The row of tuser with that id (the comparison ignores case); the stored
// password is never read here.
std::optional<User> cari(QSqlDatabase db, const QString &userId);

// The levels to choose from: each userlevel_id of tuserlevel once, with its
// description.
struct Level {
    QString id;
    QString ket;
};
QVector<Level> levels(QSqlDatabase db);

// The checks of a save; the first that fails, with the field to go back to.
enum class Field { Id, Password };
std::optional<Refusal<Field>> check(const User &u, const QString &password, bool isNew);

// Saves the user (isNew: insert; otherwise an update of the row with that
// id, which keeps its password when none is typed). Returns why the save is
// refused (the last superuser made an ordinary user), empty when saved.
// Database errors (a user id that exists already) are thrown as DbError.
QString simpan(QSqlDatabase db, const User &u, const QString &password, bool isNew);

// Deletes the user. Returns why not (no such user, the last superuser), or
// empty when deleted.
QString hapus(QSqlDatabase db, const QString &userId);

}  // namespace SettingUser

namespace RubahPassword {

enum class Field { Lama, Baru, Ulangi };


// The checks of the change, in their order: the old password first, then
// the new one and its repetition.
std::optional<Refusal<Field>> check(QSqlDatabase db, const QString &userId, const QString &lama, const QString &baru,
                             const QString &ulangi);

// Stores the name and a new hash of the new password for the user.
void simpan(QSqlDatabase db, const QString &userId, const QString &nama, const QString &baru);

}  // namespace RubahPassword
