#pragma once
// "List User": the pick list of the users; returns KodePilih = userid and
// NamaPilih = username.
#include "app/TFlist.h"

class TFlistUser : public TFlist {
    Q_OBJECT
public:
    explicit TFlistUser(QWidget *owner = nullptr);
protected:
    Statement statement() const override;
};
