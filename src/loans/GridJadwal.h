#pragma once
// The schedule grid of the loan windows: the rows of a schedule in the
// columns a window shows, amounts "#,##0", paid rows painted light yellow.
#include <QStringList>
#include <vector>
#include "loans/JadwalAngsuran.h"

class QStandardItemModel;

namespace GridJadwal {
enum class Kolom { Nomor, TglAngs, TglTrans, NoNota, Pokok, Bunga, TotalAngs, BakiDebet, TotalBunga, Byr };
// Replaces the model's rows; the header captions stay the window's own.
void isi(QStandardItemModel *m, const std::vector<BarisJadwal> &rows, const std::vector<Kolom> &kolom);
}  // namespace GridJadwal
