/*
 * Goes through the window's enabled widgets at any depth and stops at the first date or amount
 * field whose terimaKetikan() returns false.
 */
#include "platform/Ketikan.h"
#include <QWidget>
#include "platform/AmountField.h"
#include "platform/DatePicker.h"

namespace Ketikan {

bool terimaSemua(QWidget *window) {
    const auto fields = window->findChildren<QWidget *>();
    for (QWidget *w : fields) {
        if (!w->isEnabled()) continue;
        if (auto *d = qobject_cast<DatePicker *>(w); d && !d->terimaKetikan()) return false;
        if (auto *a = qobject_cast<AmountField *>(w); a && !a->terimaKetikan()) return false;
    }
    return true;
}

}  // namespace Ketikan
