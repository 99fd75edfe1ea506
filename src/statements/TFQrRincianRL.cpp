/*
 * Adds a closing band with two labelled amounts to the details page of the base class, under its
 * column edges: 22 for the text and the last 36 for the figures.
 */
#include "statements/TFQrRincianRL.h"
#include "app/Umum.h"

TFQrRincianRL::TFQrRincianRL(QObject *owner) : TFQrRincianNeraca(owner, QStringLiteral("SALDO")) {
    const double w = lebar();
    rpt::BandBuilder s = band(QStringLiteral("SummaryBand"));
    s.height(13);
    s.label(QStringLiteral("lblSHU"), QString(), 22, 1, w - 22 - 36, 5);
    s.label(QStringLiteral("vShu"), QString(), w - 36, 1, 36, 5, rpt::Align::Right);
    s.label(QStringLiteral("lblPajak"), QString(), 22, 6.5, w - 22 - 36, 5);
    s.label(QStringLiteral("vPajak"), QString(), w - 36, 6.5, 36, 5, rpt::Align::Right);
}

// Hides the base method, which is not virtual: called through a TFQrRincianNeraca pointer, the
// closing labels would stay empty.
void TFQrRincianRL::setHasil(const RincianHasil &h) {
    TFQrRincianNeraca::setHasil(h);
    QRepMasterPrint.setLabel(QStringLiteral("lblSHU"), h.namaShu);
    QRepMasterPrint.setLabel(QStringLiteral("vShu"), FormatUang(1, h.shu));
    QRepMasterPrint.setLabel(QStringLiteral("lblPajak"), h.namaPajak);
    QRepMasterPrint.setLabel(QStringLiteral("vPajak"), FormatUang(1, h.pajak));
}
