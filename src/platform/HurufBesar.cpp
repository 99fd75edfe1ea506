/*
 * Rewrites a line edit's text in capitals as the user edits it.
 */
#include "platform/HurufBesar.h"
#include <QLineEdit>

namespace HurufBesar {
void pasang(QLineEdit *field) {
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString &t) {
        if (t == t.toUpper()) return;
        // setText() moves the cursor to the end, which would disturb typing in mid-text.
        const int pos = field->cursorPosition();
        field->setText(t.toUpper());
        field->setCursorPosition(pos);
    });
}
}  // namespace HurufBesar
