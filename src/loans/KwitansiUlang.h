#pragma once
// The reprint of an instalment or payoff receipt (TFPrintKwitansiAngsuran):
// the account's movement dates with the instalment or payoff code, and the
// receipt values of one of them, as the receipt printed after the
// transaction shows them (title always "BUKTI PEMBAYARAN ANGSURAN", the
// amount in words followed by " Rupiah"). No widgets.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <optional>
#include "loans/TransaksiPinjaman.h"

struct TanggalKwitansi {
    QDate tglTrans;
    QString noNota;
};

class KwitansiUlang {
public:
    // sandiPJA, sandiPJL: the instalment and payoff codes.
    KwitansiUlang(QSqlDatabase db, QString sandiPJA, QString sandiPJL);
    QList<TanggalKwitansi> tanggal(const QString &norek) const;
    // The receipt of the movement, or nothing when none has that date and number.
    std::optional<KwitansiPinjaman> kwitansi(const QString &norek, const QDate &tgl, const QString &noNota,
                                             const QString &namaPerusahaan, const QString &alamatKantor) const;

private:
    QSqlDatabase db_;
    QString pja_, pjl_;
};
