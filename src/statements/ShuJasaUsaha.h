#pragma once
// The members' surplus shares (window TFlapSHUJasaUsaha): a part of the
// previous year's surplus divided among the members in proportion to the
// loan interest each paid in the year, less a 10 % tax, into the work table
// tjasa. No widgets here.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include "platform/Currency.h"

struct ShuJasaBaris {
    QString anggotaId, nama, alamat;
    Currency bunga, totalBunga, shuJasaUsaha, pajak, shuTerima;
};

namespace ShuJasaUsaha {
// The run for year tahun: the pool (opening balance of the retained-surplus
// account in the chart of the year times the percentage of the setting
// RugiLabaSHU), each member's interest of the year, and the shares, written
// to tjasa and read back, under the ledger work lock. The total is the
// listed members' interest, so the shares add up to the pool. No interest
// at all in the year: no rows (and nothing is divided). Throws DbError.
QList<ShuJasaBaris> hitung(QSqlDatabase db, int tahun);
}  // namespace ShuJasaUsaha
