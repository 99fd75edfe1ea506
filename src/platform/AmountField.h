#pragma once
// An amount or rate typed by the user, shown with the window's mask
// ("#,##0" or "#,##0.00": "." groups thousands, "," before the decimals) and
// typed the same way (Currency::parseTyped). The exact value is kept: a field
// the user does not touch gives back the value it was given, however the
// mask rounds it on screen. A typed text that is no amount is never read as
// another: Enter, Tab and a save refuse it with a message and keep the focus.
#include <QLineEdit>
#include <optional>
#include "platform/Currency.h"

class AmountField : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountField(int decimals = 0, QWidget *parent = nullptr);

    // The value; nothing when the typed text is no amount.
    std::optional<Currency> value() const;
    void setValue(const Currency &v);
    int decimals() const { return decimals_; }

    // Takes the typed text. False, after the message and with the focus kept
    // in the field, when it is no amount.
    bool terimaKetikan();
    bool ketikanSalah() const { return !value().has_value(); }

    // Typed text to a value (Currency::parseTyped); nothing for text that is
    // no amount.
    static std::optional<Currency> parse(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    bool focusNextPrevChild(bool next) override;

private:
    void tahanFokus();
    // The typed text as a value; nothing, with the message, when it is no
    // amount or has more decimals than the field shows.
    std::optional<Currency> ketikan(QString *pesan) const;
    int decimals_;
    Currency value_;
    bool edited_ = false;
    bool menolak_ = false;
    QString ditolak_;
};
