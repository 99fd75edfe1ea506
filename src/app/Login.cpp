/*
 * Looks up a login row, finds the address the workstation is known by, and compares that address
 * with the user's ipLogin. The address comes from the server's process list when that names
 * another machine, otherwise from the workstation itself. A replacement set through
 * setAddressSource is held in one static shared by the whole program and takes precedence over
 * both.
 */
#include "app/Login.h"
#include "app/Umum.h"
#include "platform/Db.h"
#include <QHostAddress>
#include <QSqlQuery>

namespace Login {
namespace {
AddressSource &source() {
    static AddressSource s;
    return s;
}
}  // namespace

std::optional<UserRow> cariUser(QSqlDatabase db, const QString &typedUserId) {
    // A null QString would be bound as SQL NULL, which equals nothing, so it is sent as empty
    // text.
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT userid, username, password, hakakses, superuser, iplogin "
                                              "FROM tuser WHERE userid = ?"),
                           {typedUserId.isNull() ? QStringLiteral("") : typedUserId});
    if (!q.next()) return std::nullopt;
    UserRow r;
    r.userId = q.value(0).toString();
    r.userName = q.value(1).toString();
    r.password = q.value(2).toByteArray();
    r.hakAkses = q.value(3).toString();
    r.superUser = q.value(4).toString();
    r.ipLogin = q.value(5).toString();
    return r;
}

bool ipDiizinkan(const QString &ipLogin, const QString &address) {
    return ipLogin == QLatin1String("*") || ipLogin == address;
}

QString alamatDariHostServer(const QString &host) {
    QString h = host.trimmed();
    if (h.isEmpty()) return {};
    QHostAddress a;
    if (h.startsWith('[')) {
        // [v6 address]:port
        int end = h.indexOf(']');
        if (end < 0 || !a.setAddress(h.mid(1, end - 1))) return {};
    } else if (!a.setAddress(h)) {
        // The port is cut off only after the whole text failed to parse, since a plain IPv6
        // address has colons of its own. "pc7:50312" leaves "pc7", which is no address, and gives
        // empty text.
        int colon = h.lastIndexOf(':');
        if (colon <= 0 || !a.setAddress(h.left(colon))) return {};
    }
    bool mapped = false;
    quint32 v4 = a.toIPv4Address(&mapped);
    // An IPv4 address mapped into IPv6 is reduced to its dotted form, because ipDiizinkan compares
    // text exactly.
    if (mapped) a = QHostAddress(v4);
    if (a.isLoopback() || a.isNull()) return {};
    return a.toString();
}

bool alamatWorkstation(QSqlDatabase db, QString &address, QString &message) {
    if (source()) return source()(db, address, message);
    address.clear();
    message.clear();
    QString fromServer;
    try {
        fromServer = alamatDariHostServer(
            Db::scalar(db, QStringLiteral("SELECT host FROM information_schema.processlist WHERE id = CONNECTION_ID()"))
                .toString());
    } catch (const DbError &e) {
        // A failed query ends the search; the local address is tried only when the query worked
        // but named no other machine.
        message = e.message();
        return false;
    }
    if (!fromServer.isEmpty()) {
        address = fromServer;
        return true;
    }
    QString hostName;
    return AmbilIPLokal(hostName, address, message);
}

// Passing an empty function brings the normal lookup back.
void setAddressSource(AddressSource s) { source() = std::move(s); }

void simpanPassword(QSqlDatabase db, const QString &storedUserId, const QString &hash) {
    Db::exec(db, QStringLiteral("UPDATE tuser SET password = ? WHERE userid = ?"), {hash, storedUserId});
}

}  // namespace Login
