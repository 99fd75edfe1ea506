#pragma once
// The rules of the login, without the dialog: the user lookup, the
// workstation address and the address rule of tuser.IpLogin.
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace Login {

// The tuser row the login reads.
struct UserRow {
    QString userId;      // as stored (the lookup ignores case)
    QString userName;
    QByteArray password; // the stored value, see platform/Password.h
    QString hakAkses;
    QString superUser;
    QString ipLogin;
};

// The row whose user id equals the typed one (a bound value; the server's
// comparison ignores case). Database errors are thrown as DbError.
std::optional<UserRow> cariUser(QSqlDatabase db, const QString &typedUserId);

// Whether a user with this IpLogin may log in from this address: the same
// text exactly, or "*" for any address.
bool ipDiizinkan(const QString &ipLogin, const QString &address);

// The workstation's address for the rule: the address the server sees for
// this connection; over a local socket or loopback (or when the server shows
// a host name) the workstation's own first non-loopback IPv4 address. On
// failure returns false and sets message to the reason.
bool alamatWorkstation(QSqlDatabase db, QString &address, QString &message);
// The IP address in a PROCESSLIST host text ("192.168.1.7:50312"), empty
// when there is none that names another machine (socket, loopback, name).
QString alamatDariHostServer(const QString &host);

// Tests put a fixed workstation address in place of the real one.
using AddressSource = std::function<bool(QSqlDatabase db, QString &address, QString &message)>;
void setAddressSource(AddressSource source);

// Stores a fresh hash in place of the user's stored password value.
void simpanPassword(QSqlDatabase db, const QString &storedUserId, const QString &hash);

}  // namespace Login
