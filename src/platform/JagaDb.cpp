#include "platform/Db.h"
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"
#include "platform/PesanDb.h"

namespace JagaDbDetail {

bool jalankan(const std::function<void()> &work) {
    try {
        work();
        return true;
    } catch (const DbError &e) {
        Dialogs::error(PesanDb::untukPengguna(e));
        return false;
    } catch (const CurrencyOverflow &) {
        // An amount beyond what the books hold: refused, nothing written.
        Dialogs::warning(Currency::pesanTerlaluBesar());
        return false;
    }
}

}  // namespace JagaDbDetail
