/*
 * Reads, checks and changes the users in tuser, for the user form and for the password change. In
 * both namespaces check tests the input and simpan writes without repeating those tests, so check
 * has to come first. The rule about the last superuser is different: it depends on the current
 * rows, so simpan and hapus test it themselves inside their transaction. A refusal comes back as a
 * message before anything is written or committed.
 */
#include "admin/UserRules.h"
#include "app/Login.h"
#include "platform/Db.h"
#include "platform/Password.h"
#include <QSqlQuery>

namespace SettingUser {
namespace {
// The superusers, held until the transaction ends, so that two workstations
// cannot each take away one of the last two.
QStringList superUsers(QSqlDatabase db) {
    // Call this only inside a transaction; otherwise the row locks end with the statement itself.
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT Userid FROM tuser WHERE SuperUser = 'Y' FOR UPDATE"));
    QStringList l;
    while (q.next()) l << q.value(0).toString();
    return l;
}

// With supers holding just "ADMIN", the id "admin" gives true; with "ADMIN" and "BUDI", or with no
// superuser at all, the result is false.
bool onlySuperUser(const QStringList &supers, const QString &userId) {
    return supers.size() == 1 && supers.first().compare(userId, Qt::CaseInsensitive) == 0;
}
}  // namespace

std::optional<User> cari(QSqlDatabase db, const QString &userId) {
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT Userid, UserName, HakAkses, SuperUser, IpLogin FROM tuser WHERE Userid = ?"),
                           {userId});
    if (!q.next()) return std::nullopt;
    // User is filled by position, so the select list must keep the order of the struct's fields.
    return User{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                q.value(4).toString()};
}

QVector<Level> levels(QSqlDatabase db) {
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT userlevel_id, MAX(ket_level) FROM tuserlevel GROUP BY userlevel_id "
                                              "ORDER BY userlevel_id"));
    QVector<Level> l;
    while (q.next()) l.append({q.value(0).toString(), q.value(1).toString()});
    return l;
}

std::optional<Refusal<Field>> check(const User &u, const QString &password, bool isNew) {
    // Trimming serves only this test; an id with outer spaces is saved as typed.
    if (u.userId.trimmed().isEmpty() || u.userName.trimmed().isEmpty())
        return Refusal<Field>{QStringLiteral("Pengisian data tidak boleh kosong ..!"), Field::Id};
    // A new user without a password could log in with an empty one.
    if (isNew && password.isEmpty())
        return Refusal<Field>{QStringLiteral("Password User baru tidak boleh kosong ..!"), Field::Password};
    return std::nullopt;
}

QString simpan(QSqlDatabase db, const User &u, const QString &password, bool isNew) {
    // Any value other than "Y" is stored as "N".
    const QString su = u.superUser == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
    Db::Transaction t(db);
    if (isNew) {
        Db::exec(db, QStringLiteral("INSERT INTO tuser (Userid, UserName, Password, HakAkses, SuperUser, IpLogin) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                 {u.userId, u.userName, Password::hash(password), u.hakAkses, su, u.ipLogin});
    } else {
        // Only a save that takes the right away can remove the last superuser, so other updates
        // skip the query and its locks.
        if (su != QLatin1String("Y") && onlySuperUser(superUsers(db), u.userId))
            return QStringLiteral("User Id %1 adalah Super User terakhir, tidak boleh dijadikan user biasa ..!").arg(u.userId);
        // Separate statements, so that an empty password leaves the stored hash untouched instead
        // of replacing it with the hash of an empty text.
        if (password.isEmpty()) {
            Db::exec(db, QStringLiteral("UPDATE tuser SET UserName = ?, SuperUser = ?, HakAkses = ?, IpLogin = ? WHERE Userid = ?"),
                     {u.userName, su, u.hakAkses, u.ipLogin, u.userId});
        } else {
            Db::exec(db, QStringLiteral("UPDATE tuser SET UserName = ?, SuperUser = ?, HakAkses = ?, IpLogin = ?, Password = ? "
                                        "WHERE Userid = ?"),
                     {u.userName, su, u.hakAkses, u.ipLogin, Password::hash(password), u.userId});
        }
    }
    t.commit();
    return {};
}

QString hapus(QSqlDatabase db, const QString &userId) {
    Db::Transaction t(db);
    // Superusers are locked first and the user's own row second, as in simpan; keeping one order
    // makes it less likely that two workstations block each other.
    const QStringList supers = superUsers(db);
    // Without this test, deleting an unknown id would match no row and still be reported as done.
    if (!Db::exec(db, QStringLiteral("SELECT Userid FROM tuser WHERE Userid = ? FOR UPDATE"), {userId}).next())
        return QStringLiteral("User Id tidak ada ..");
    if (onlySuperUser(supers, userId))
        return QStringLiteral("User Id %1 adalah Super User terakhir, tidak boleh dihapus ..!").arg(userId);
    Db::exec(db, QStringLiteral("DELETE FROM tuser WHERE Userid = ?"), {userId});
    t.commit();
    return {};
}

}  // namespace SettingUser

namespace RubahPassword {

std::optional<Refusal<Field>> check(QSqlDatabase db, const QString &userId, const QString &lama, const QString &baru,
                             const QString &ulangi) {
    std::optional<Login::UserRow> row = Login::cariUser(db, userId);
    // An unknown user and a wrong old password get the same answer.
    if (!row || !Password::verify(lama, row->password, row->userId))
        return Refusal<Field>{QStringLiteral("Password Lama tidak sama !"), Field::Lama};
    // The cursor goes to the first empty field: both empty gives Baru, "abc" with an empty
    // repetition gives Ulangi.
    if (baru.isEmpty() || ulangi.isEmpty())
        return Refusal<Field>{QStringLiteral("Password Baru tidak boleh kosong !"), baru.isEmpty() ? Field::Baru : Field::Ulangi};
    if (baru != ulangi) return Refusal<Field>{QStringLiteral("Password Baru tidak sama !"), Field::Baru};
    return std::nullopt;
}

// An id that matches no row changes nothing and is not reported.
void simpan(QSqlDatabase db, const QString &userId, const QString &nama, const QString &baru) {
    Db::exec(db, QStringLiteral("UPDATE tuser SET UserName = ?, Password = ? WHERE Userid = ?"),
             {nama, Password::hash(baru), userId});
}

}  // namespace RubahPassword
