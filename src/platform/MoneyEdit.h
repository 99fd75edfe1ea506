#pragma once
// An amount field: the user types digits, "." for thousands and "," for the
// decimals; leaving the field shows the amount as "1.234.567,00". Never
// negative unless allowed. The value is a Currency.
#include <QLineEdit>
#include "platform/Currency.h"

class MoneyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MoneyEdit(QWidget *parent = nullptr);
    // The typed amount; 0 when the field is empty or holds no number.
    Currency value() const;
    void setValue(const Currency &c);
    void setAllowNegative(bool on);
    // The amount as shown: "#,##0.00" with "." thousands and "," decimals.
    static QString display(const Currency &c);

protected:
    void focusOutEvent(QFocusEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

private:
    void applyValidator();
    bool negative_ = false;
};
