/*
 * Opens TFMasterKode on the area table; its grid and its lookup dialog show the same two columns
 * under different titles.
 */
#pragma once
#include "master/TFMasterKode.h"

// "Master Area" (menu Master).
class TFMasterArea : public TFMasterKode {
    Q_OBJECT
public:
    explicit TFMasterArea(QWidget *parent = nullptr)
        : TFMasterKode({&RefTableDef::area(),
                        QStringLiteral("Master Area"),
                        {"KODE BAG", "BAGIAN"}, {10, 55}, {"KODE AREA", "AREA"}}, parent) {
        setObjectName(QStringLiteral("FMasterArea"));
    }
};
