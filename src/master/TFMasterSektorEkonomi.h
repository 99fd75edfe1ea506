/*
 * Opens TFMasterKode on the sektorEkonomi table; key length, labels and upper case come from that
 * table definition, not from the titles given here.
 */
#pragma once
#include "master/TFMasterKode.h"

// "Master Sektor Ekonomi" (menu Master).
class TFMasterSektorEkonomi : public TFMasterKode {
    Q_OBJECT
public:
    explicit TFMasterSektorEkonomi(QWidget *parent = nullptr)
        : TFMasterKode({&RefTableDef::sektorEkonomi(),
                        QStringLiteral("Master Sektor Ekonomi"),
                        {"KODE", "SEKTOR EKONOMI"}, {3, 40}, {"KODE", "SEKTOR EKONOMI"}}, parent) {
        setObjectName(QStringLiteral("FMasterSektorEkonomi"));
    }
};
