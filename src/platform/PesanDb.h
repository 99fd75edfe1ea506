#pragma once
// What a clerk reads when the database refused a statement: the program's
// own words for the cases a clerk meets, the server's text below them for
// the administrator.
#include <QString>
#include "platform/Db.h"

namespace PesanDb {
QString untukPengguna(const DbError &e);
}
