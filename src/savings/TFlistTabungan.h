#pragma once
// "List Tabungan": every savings account with its member. Returns
// KodePilih = the five-digit part of the account number, NamaPilih = the
// member's name. Starts sorted by name.
#include "app/TFlist.h"

class TFlistTabungan : public TFlist {
    Q_OBJECT
public:
    explicit TFlistTabungan(QWidget *owner = nullptr);
protected:
    Statement statement() const override;
};
