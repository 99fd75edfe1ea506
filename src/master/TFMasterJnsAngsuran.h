/*
 * Opens TFMasterKode on the jenisAngsuran table; a grid title and the width at the same position
 * belong together, here 50 for the name.
 */
#pragma once
#include "master/TFMasterKode.h"

// "Master Jenis Angsuran" (menu Master).
class TFMasterJnsAngsuran : public TFMasterKode {
    Q_OBJECT
public:
    explicit TFMasterJnsAngsuran(QWidget *parent = nullptr)
        : TFMasterKode({&RefTableDef::jenisAngsuran(),
                        QStringLiteral("Master Jenis Angsuran"),
                        {"Kode", "Jenis Angsuran"}, {10, 50}, {"Kode", "Jenis Angsuran"}}, parent) {
        setObjectName(QStringLiteral("FMasterJnsAngsuran"));
    }
};
