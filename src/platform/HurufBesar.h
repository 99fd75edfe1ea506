#pragma once
// A text field whose value is kept in capitals: the letters typed become
// capitals at once, so the field shows what the save stores.
class QLineEdit;

namespace HurufBesar {
void pasang(QLineEdit *field);
}
