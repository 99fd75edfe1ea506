#pragma once
// Every modal window is shown through runModal. A test installs a handler
// that plays the user's part (fills fields, presses buttons) and returns the
// dialog's result, so no test ever waits on a modal loop.
#include <functional>
class QDialog;

namespace Modal {
using Handler = std::function<int(QDialog *)>;
int runModal(QDialog *dialog);
// While a handler is installed, runModal calls it instead of exec().
void setHandler(Handler h);
void clearHandler();
bool hasHandler();
}
