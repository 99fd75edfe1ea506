// The windows of the menu: one line per window. An item with no line here
// stays hidden.
#include "app/TFUtama.h"

// ---- administration includes ----
#include "admin/TFLevelUser.h"
#include "admin/TFRubahPassword.h"
#include "admin/TFUser.h"
#include "app/TFLogin.h"
// ---- master includes ----
#include "master/TFAnggota.h"
// ---- ledger includes ----
// ---- statements includes ----
// ---- savings includes ----
// ---- deposits includes ----
// ---- loans includes ----

void registerWindows(TFUtama *u) {
    (void)u;
    // ---- administration ----
    u->setLoginDialog([](QWidget *p) { return new TFLogin(p); });
    u->mdi<TFLevelUser>("SettingLevelUser1");
    u->mdi<TFUser>("SettingUser1");
    u->mdi<TFRubahPassword>("RubahPassword1");
    // ---- master ----
    u->mdi<TFAnggota>("Anggota2");
    // ---- ledger ----
    // ---- statements ----
    // ---- savings ----
    // ---- deposits ----
    // ---- loans ----
}
