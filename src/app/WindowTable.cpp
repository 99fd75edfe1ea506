// The windows of the menu: one line per window. An item with no line here
// stays hidden.
#include "app/TFUtama.h"

void registerWindows(TFUtama *u) {
    (void)u;
}
