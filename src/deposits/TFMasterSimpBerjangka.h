#pragma once
// "Master Simpanan Berjangka": every account with the filters of the pick
// list, and its principal and interest; F7 edits the current account (with
// the edit right), F8 deletes it, F9 exports the rows.
#include "deposits/TFlistSimpBerjangka.h"

class TFMasterSimpBerjangka : public TFlistSimpBerjangkaAll {
    Q_OBJECT
public:
    explicit TFMasterSimpBerjangka(QWidget *parent = nullptr);
    QPushButton *btnEdit = nullptr, *btnHapus = nullptr, *btnExport = nullptr;
    void btnEditClick();
    void btnHapusClick();
    void btnExportClick();
    // The current row's value of a column, empty without a row.
    QString nilai(const QString &field) const;
    void done(int r) override;
protected:
    void keyPressEvent(QKeyEvent *e) override;
};
