#pragma once
// The first superuser of a new database: user "admin" of the level that holds
// every menu, with a random password that is shown once.
#include <QSqlDatabase>
#include <QString>

namespace SuperuserPertama {

struct Hasil {
    bool dibuat = false;   // false: a superuser exists already, nothing done
    QString userId;
    QString password;      // the random password, to be shown once
    QString level;
};

// Creates "admin" when tuser has no superuser yet. Throws DbError on a
// database error, std::runtime_error when no level holds every active menu
// or when a user "admin" exists that is no superuser.
Hasil buat(QSqlDatabase db);

// A random password of the given length, from letters and digits that are
// hard to mistake for one another.
QString passwordAcak(int length = 12);

}  // namespace SuperuserPertama
