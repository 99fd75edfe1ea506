/*
 * Opens TFMasterKode on the jaminan table; the braces fill KodeWindowDef by position, so table,
 * caption, titles and widths must keep their order.
 */
#pragma once
#include "master/TFMasterKode.h"

// "Master Jaminan" (menu Master).
class TFMasterJaminan : public TFMasterKode {
    Q_OBJECT
public:
    explicit TFMasterJaminan(QWidget *parent = nullptr)
        : TFMasterKode({&RefTableDef::jaminan(),
                        QStringLiteral("Master Jaminan"),
                        {"Kode", "Jaminan"}, {10, 35}, {"Kode", "Jaminan"}}, parent) {
        setObjectName(QStringLiteral("FMasterJaminan"));
    }
};
