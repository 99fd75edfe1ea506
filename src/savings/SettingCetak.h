#pragma once
// The passbook layout (tm_set_print): ten whole numbers, read by the
// passbook print and edited in TFSettingCetak. No widgets here.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <variant>
#include "platform/Refusal.h"

struct SetPrint {
    int TB_ATAS = 0;
    int TB_SPASIMASUK = 0;
    int TT_ATAS = 0;
    int TT_SPASIMASUK = 0;
    int TT_SPASITGLKESANDI = 0;
    int TT_SPASISANDIKEDEBET = 0;
    int TT_SPASIDEBETKEKREDIT = 0;
    int TT_SPASIKREDITKESALDO = 0;
    int TT_SPASISALDOKEID = 0;
    int TT_MAXBARIS = 0;
    bool operator==(const SetPrint &) const = default;
};

namespace SettingCetak {

constexpr int Jumlah = 10;
// The labels of the window, in the order of the fields.
const std::array<const char *, Jumlah> &label();
// The columns, in the same order.
const std::array<const char *, Jumlah> &kolom();
std::array<int, Jumlah> nilai(const SetPrint &s);

// The row, or nothing while the table is empty.
std::optional<SetPrint> baca(QSqlDatabase db);

// The field to focus is the index of the typed text.
using Penolakan = Refusal<int>;
// The ten typed texts as numbers: whole numbers, none below 0, "MAXIMUM
// BARIS" at least 1 (0 would break the page after every row).
std::variant<SetPrint, Penolakan> dariTeks(const std::array<QString, Jumlah> &teks);

enum class Hasil { Disimpan, Diupdate };
// Inserts the row, or updates it when there is one. Throws DbError.
Hasil simpan(QSqlDatabase db, const SetPrint &s);
void hapus(QSqlDatabase db);

}  // namespace SettingCetak
