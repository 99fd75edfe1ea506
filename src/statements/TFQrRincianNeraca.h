#pragma once
// The page of the balance-sheet details ("RINCIAN NERACA"), and the base of
// the profit-and-loss details' page: code, name, amount and total columns,
// each side on a page of its own, ended by its total.
#include "app/QrMasterPrint.h"
#include "statements/Rincian.h"

class TFQrRincianNeraca : public TFQrMasterPrint {
    Q_OBJECT
public:
    explicit TFQrRincianNeraca(QObject *owner = nullptr, const QString &kolomJumlah = QStringLiteral("JUMLAH"));
    void setHasil(const RincianHasil &h);
    // The side's total row into lblTotal and vTotal.
    void QRBand1BeforePrint(rpt::Context &c);

private:
    QHash<QString, RincianBaris> total_;
};
