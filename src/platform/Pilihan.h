#pragma once
// The value of a drop-down that also takes typing (an editable QComboBox):
// setting only its text leaves its chosen entry where it was, and the combo
// later puts that entry's text back (Enter through the fields turned a
// member's "S" into "K"). A value that is one of the entries chooses that
// entry (compared without case); any other is shown as typed.
#include <QString>

class QComboBox;

namespace Pilihan {
void setel(QComboBox *combo, const QString &value);
}
