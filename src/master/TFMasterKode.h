#pragma once
// The pattern of the four small code-table windows on the base edit window:
// the code with its lookup dialog (F1), the name, the grid of all rows, save
// (F9) and delete. Each window (TFMasterArea ...) gives its table, captions
// and titles.
#include "master/RefTable.h"
#include "master/TFMasterEdit.h"

struct KodeWindowDef {
    const RefTableDef *table;
    QString caption;
    QStringList gridTitles;
    QList<int> gridWidths;
    QStringList lookupTitles;
};

class TFMasterKode : public TFMasterEdit {
    Q_OBJECT
public:
    explicit TFMasterKode(const KodeWindowDef &def, QWidget *parent = nullptr);

    void FormShow();
    void FormKeyDown(int key);
    void dbComboKeyDown();       // Enter in the code
    void dbComboCloseUp(int row);
    void wwDBGrid1DblClick();
    void btnSimpanClick();
    void btnHapusClick();

    const RefTable &rules() const { return rules_; }

private:
    void refresh();
    KodeWindowDef def_;
    RefTable rules_;
};
