#include "platform/PesanDb.h"

namespace PesanDb {

QString untukPengguna(const DbError &e) { return e.message(); }

}  // namespace PesanDb
