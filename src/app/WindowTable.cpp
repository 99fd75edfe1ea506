// The windows of the menu: one line per window. An item with no line here
// stays hidden.
#include "app/TFUtama.h"

// ---- administration includes ----
// ---- master includes ----
// ---- ledger includes ----
// ---- statements includes ----
// ---- savings includes ----
// ---- deposits includes ----
// ---- loans includes ----

void registerWindows(TFUtama *u) {
    (void)u;
    // ---- administration ----
    // ---- master ----
    // ---- ledger ----
    // ---- statements ----
    // ---- savings ----
    // ---- deposits ----
    // ---- loans ----
}
