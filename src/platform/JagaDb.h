#pragma once
// The one guard of a window's handler against a database error: the work is
// run, and a DbError it throws is shown to the clerk in the program's own
// words (PesanDb) instead of escaping the handler. A transaction the work
// opened has already rolled back when its Db::Transaction went out of scope,
// so the message is never shown while a transaction is open. An amount
// that overflows the money type is refused the same way.
//
//   if (!jagaDb([&] { rows = Aturan::baca(db, ...); })) return;
//
// Work that returns a bool says with it whether the handler goes on (false
// for a refusal it has shown itself).
#include <functional>
#include <type_traits>

namespace JagaDbDetail {
bool jalankan(const std::function<void()> &work);
}

// True when the work finished (and, for a bool work, returned true); false
// when it threw a DbError (shown) or returned false.
template <class F> bool jagaDb(F &&work) {
    if constexpr (std::is_same_v<std::invoke_result_t<F &>, bool>) {
        bool lanjut = false;
        return JagaDbDetail::jalankan([&] { lanjut = work(); }) && lanjut;
    } else {
        return JagaDbDetail::jalankan([&] { work(); });
    }
}
