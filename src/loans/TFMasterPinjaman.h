#pragma once
// "Master Pinjaman": every loan account with its member, amounts, running
// totals and the outstanding principal split by economic sector. F7 edits
// the current account (with the edit right) in "Edit Rekening Pinjaman",
// F8 deletes an account that has no schedule yet, F9 exports the rows.
// Searching and the "Jns Pinjaman" filter are those of the loan pick list.
#include "loans/TFlistPinjaman.h"

class TFMasterPinjaman : public TFlistPinjamanAll {
    Q_OBJECT
public:
    explicit TFMasterPinjaman(QWidget *parent = nullptr);
    void btnEditClick();
    void btnHapusClick();
    void btnExportClick();

protected:
    Statement statement() const override;
};
