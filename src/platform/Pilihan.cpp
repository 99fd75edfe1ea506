#include "platform/Pilihan.h"
#include <QComboBox>

namespace Pilihan {
void setel(QComboBox *combo, const QString &value) {
    const int i = combo->findText(value, Qt::MatchFixedString);
    if (i >= 0) {
        combo->setCurrentIndex(i);
        // The entry's own text (its case), as the combo shows a chosen entry.
        if (combo->isEditable()) combo->setEditText(combo->itemText(i));
        return;
    }
    combo->setCurrentIndex(-1);
    if (combo->isEditable()) combo->setEditText(value);
}
}  // namespace Pilihan
