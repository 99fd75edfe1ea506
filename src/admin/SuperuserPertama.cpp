/*
 * Creates the user "admin" inside one transaction when tuser has no superuser, with a level looked
 * up in the database and a password from passwordAcak. The table gets only the hash; the plain
 * password leaves in the returned Hasil, so the caller must show it then.
 */
#include "admin/SuperuserPertama.h"
#include "platform/Db.h"
#include "platform/Password.h"
#include <openssl/rand.h>
#include <stdexcept>

namespace SuperuserPertama {

QString passwordAcak(int length) {
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    // sizeof counts the closing zero, hence the - 1, which leaves n = 57. 256 % 57 is 28, so bytes
    // from 228 up are drawn again and each character has exactly four byte values.
    const int n = int(sizeof alphabet) - 1;
    QString r;
    while (r.size() < length) {
        unsigned char b;
        if (RAND_bytes(&b, 1) != 1) throw std::runtime_error("no random bytes for a password");
        // Rejection keeps every character equally likely.
        if (b >= 256 - 256 % n) continue;
        r += QLatin1Char(alphabet[b % n]);
    }
    return r;
}

Hasil buat(QSqlDatabase db) {
    Hasil h;
    Db::Transaction t(db);
    if (Db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM tuser WHERE superuser = 'Y' FOR UPDATE")).toInt() > 0)
        return h;
    if (Db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM tuser WHERE userid = 'admin'")).toInt() > 0)
        throw std::runtime_error("user \"admin\" exists but is no superuser; nothing was changed");
    // Entries of inactive menus drop out in the join, so with 40 active menus a level needs 40
    // matching entries. Of several such levels the lowest id wins.
    QVariant level = Db::scalar(db, QStringLiteral(
        "SELECT l.userlevel_id FROM tuserlevel l JOIN tmenu m ON m.menu_id = l.menu AND m.status_aktive = '1' "
        "WHERE l.status = '1' GROUP BY l.userlevel_id "
        "HAVING COUNT(*) = (SELECT COUNT(*) FROM tmenu WHERE status_aktive = '1') ORDER BY l.userlevel_id LIMIT 1"));
    if (!level.isValid()) throw std::runtime_error("no user level holds every menu (see tuserlevel)");
    h.userId = QStringLiteral("admin");
    h.level = level.toString();
    h.password = passwordAcak();
    Db::exec(db, QStringLiteral("INSERT INTO tuser (userid, username, password, hakakses, superuser, iplogin) "
                                "VALUES (?, 'Administrator', ?, ?, 'Y', '*')"),
             {h.userId, Password::hash(h.password), h.level});
    t.commit();
    h.dibuat = true;
    return h;
}

}  // namespace SuperuserPertama
