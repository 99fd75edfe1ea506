#pragma once
// The writers of the loan tables a save fills: a movement row
// (tp_pinj_mutasi), schedule rows (tp_pinj_d) and the before-images of the
// rows a payment changes (tp_pinj_d_sebelum), for the undo. Each is one
// statement on the caller's connection; call them inside the save's
// transaction. No widgets here.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <vector>
#include "loans/JadwalAngsuran.h"
#include "loans/TransaksiPinjaman.h"

namespace TabelPinjaman {
// The movement, with the user who saved it and the time of the save.
void tulisMutasi(QSqlDatabase db, const MutasiPinjaman &m, const QString &userId, const QDateTime &tglEdit);
// The rows idx of rows; baru: appended, else rewritten over the rows of the
// same key. Nothing for an empty idx.
void tulisJadwal(QSqlDatabase db, const QString &norek, const std::vector<BarisJadwal> &rows,
                 const std::vector<int> &idx, bool baru);
// The rows idx of sebelum (the schedule before the payment noNotaBayar), as
// the undo of that payment puts them back. Nothing for an empty idx.
void tulisCitra(QSqlDatabase db, const QString &norek, const QString &noNotaBayar,
                const std::vector<BarisJadwal> &sebelum, const std::vector<int> &idx);
}  // namespace TabelPinjaman
