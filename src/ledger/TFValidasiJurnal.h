#pragma once
// Journal validation: the unvalidated vouchers of a range of business dates;
// the ticked ones take their business date as ledger date.
#include "ledger/ValidasiJurnalWindow.h"

class TFValidasiJurnal : public ValidasiJurnalWindow {
    Q_OBJECT
public:
    explicit TFValidasiJurnal(QWidget *parent = nullptr) : ValidasiJurnalWindow(validasi(), parent) {}
};
