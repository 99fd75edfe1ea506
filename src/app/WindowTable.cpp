// The windows of the menu: one line per window. An item with no line here
// stays hidden.
#include "app/TFUtama.h"

// ---- administration includes ----
#include "admin/TFKonfigurasi.h"
#include "admin/TFSetupAll.h"
// ---- master includes ----
#include "master/TFKonfigurasiProduk.h"
#include "master/TFMasterArea.h"
#include "master/TFMasterHariLibur.h"
#include "master/TFMasterJaminan.h"
#include "master/TFMasterJnsAngsuran.h"
#include "master/TFMasterSektorEkonomi.h"
// ---- ledger includes ----
// ---- statements includes ----
// ---- savings includes ----
// ---- deposits includes ----
// ---- loans includes ----

void registerWindows(TFUtama *u) {
    // ---- administration ----
    u->mdi<TFKonfigurasi>("Konfigurasi1");
    u->mdi<TFSetupAll>("Setupall1");
    // ---- master ----
    u->mdi<TFKonfigurasiProduk>("KonfigurasiProduk1");
    u->mdi<TFMasterArea>("Area1");
    u->mdi<TFMasterSektorEkonomi>("SektorEkonomi1");
    u->mdi<TFMasterJnsAngsuran>("JenisAngsuran1");
    u->mdi<TFMasterJaminan>("Jaminan1");
    u->mdi<TFMasterHariLibur>("Harilibur1");
    // ---- ledger ----
    // ---- statements ----
    // ---- savings ----
    // ---- deposits ----
    // ---- loans ----
}
