#pragma once
// What a clerk reads when the database refused a statement: the program's
// own words for the cases a clerk meets, the server's text below them for
// the administrator.
#include <QString>
#include "platform/Db.h"

namespace PesanDb {
// A refused statement. A text too long for its column names the field and
// the column's width (read from the schema on the connection of the error).
QString untukPengguna(const DbError &e);
// A connection that could not be opened: the reason the driver gave, in the
// program's words, with the driver's own text below it.
QString sebabKoneksi(const QString &driverText);
// "tempat_lahir" as a clerk calls it: "Tempat Lahir".
QString namaKolom(const QString &column);
}
