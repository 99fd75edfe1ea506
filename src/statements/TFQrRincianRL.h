#pragma once
// The page of the profit-and-loss details ("RINCIAN LABA RUGI"): the
// balance-sheet details' columns, and in the closing band the current-year
// surplus and the tax estimate.
#include "statements/TFQrRincianNeraca.h"

class TFQrRincianRL : public TFQrRincianNeraca {
    Q_OBJECT
public:
    explicit TFQrRincianRL(QObject *owner = nullptr);
    void setHasil(const RincianHasil &h);
};
