#pragma once
// Correction of a validation: the validated, unposted vouchers of one
// business date; the ones unticked go back to the unvalidated state.
#include "ledger/ValidasiJurnalWindow.h"

class TFKoreksiValidasiJurnal : public ValidasiJurnalWindow {
    Q_OBJECT
public:
    explicit TFKoreksiValidasiJurnal(QWidget *parent = nullptr) : ValidasiJurnalWindow(koreksi(), parent) {}
};
