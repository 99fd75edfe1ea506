#pragma once
// The base of the code-and-name windows: the edit window with a key field
// (with a lookup dialog) and a name field at the top of its entry area.
//
//   bindKey(Qt::Key_F1, [this] { dbCombo->openLookup(); });
#include "master/TFEditWindow.h"

class LookupCombo;
class QLabel;
class QLineEdit;

class TFMasterEdit : public TFEditWindow {
    Q_OBJECT
public:
    explicit TFMasterEdit(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;       // "Nomor"
    QLabel *Label2 = nullptr;       // "Nama"
    LookupCombo *dbCombo = nullptr; // the key (code) field; QEditData is its lookup table
    QLineEdit *dbNama = nullptr;    // the name field
};
