#pragma once
// An amount or rate typed by the user, shown with the window's mask
// ("#,##0" or "#,##0.00": "." groups thousands, "," before the decimals).
// The exact value is kept: a field the user does not touch gives back the
// value it was given, however the mask rounds it on screen.
#include <QLineEdit>
#include <optional>
#include "platform/Currency.h"

class AmountField : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountField(int decimals = 0, QWidget *parent = nullptr);

    // The value; nothing when the typed text is no number.
    std::optional<Currency> value() const;
    void setValue(const Currency &v);
    int decimals() const { return decimals_; }

    // Typed text to a value: "1.234.567,5", "1234567.5", "2,5", "2.5",
    // "1.000" (a thousand), "-10". Nothing for text that is no number.
    static std::optional<Currency> parse(const QString &text);

private:
    int decimals_;
    Currency value_;
    bool edited_ = false;
};
