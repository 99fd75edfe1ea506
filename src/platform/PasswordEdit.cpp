#include "platform/PasswordEdit.h"
#include <QProxyStyle>
#include "platform/WindowStyle.h"

namespace {
class HashEchoStyle : public QProxyStyle {
public:
    // On the program's style, so the field shows the same focus mark as the others.
    HashEchoStyle() : QProxyStyle(WindowStyle::gaya()) {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '#';
        if (hint == SH_LineEdit_PasswordMaskDelay) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
}  // namespace

PasswordEdit::PasswordEdit(QWidget *parent) : QLineEdit(parent) {
    auto *style = new HashEchoStyle;
    style->setParent(this);
    setStyle(style);
    setEchoMode(QLineEdit::Password);
}
