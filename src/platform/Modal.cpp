/*
 * Styles a dialog and runs it, by the installed handler if there is one, else by exec().
 */
#include "platform/Modal.h"
#include <QDialog>
#include "platform/WindowStyle.h"

namespace Modal {
namespace { Handler &handler() { static Handler h; return h; } }
int runModal(QDialog *dialog) {
    WindowStyle::jendela(dialog);
    if (handler()) {
        // Copied, so the handler may replace or clear itself.
        Handler h = handler();
        return h(dialog);
    }
    return dialog->exec();
}
void setHandler(Handler h) { handler() = std::move(h); }
void clearHandler() { handler() = nullptr; }
bool hasHandler() { return bool(handler()); }
}
