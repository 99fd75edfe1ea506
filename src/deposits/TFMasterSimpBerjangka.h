#pragma once
// "Master Simpanan Berjangka": every account with the filters of the pick
// list, and its principal and interest; F7 edits the current account (with
// the edit right), F8 deletes it, F9 exports the rows.
#include "deposits/TFlistSimpBerjangka.h"

class TFMasterSimpBerjangka : public TFlistSimpBerjangkaAll {
    Q_OBJECT
public:
    explicit TFMasterSimpBerjangka(QWidget *parent = nullptr);
    void btnEditClick();
    void btnHapusClick();
    void btnExportClick();
};
