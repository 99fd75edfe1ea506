#pragma once
// The chart of accounts of a fiscal year (mperkiraan): the level and side
// rules of a code, the checks of a save and the writes of the maintenance
// window TFPerkiraan.
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include "platform/Currency.h"
#include "platform/Refusal.h"

// The account being edited (the window's in-memory record).
struct PerkiraanRecord {
    int tahun = 0;
    QString kodePerk;
    QString namaPerk;
    Currency saldoAwal;
    Currency saldo;
    int neraca = 1;               // 0 class, 1 group, 2 sub-account (3 never set here)
    QString subPerk = QStringLiteral("False");
    QString dk;
    QString sub;
    bool tersimpan = false;       // read from the chart
};

namespace Perkiraan {

// "D" for codes of classes 1, 5 and 6, otherwise "K".
QString dkAwal(const QString &kode);
// Whether the trimmed code has the length of an account or a sub-account.
bool panjangBenar(const QString &kode, int panjangKodePerk, int panjangSubKodePerk);
// A new account typed into the code field: level 0 for an account code
// ending in "00", 1 for another account code, 2 for a sub-account code; the
// side from the class.
PerkiraanRecord baru(int tahun, const QString &kode, int panjangKodePerk, int panjangSubKodePerk);
// A new account started from the lookup: level 1 and no side, whatever the
// code; sub_perk still follows the code's length.
PerkiraanRecord baruDariLookup(int tahun, const QString &kode, int panjangSubKodePerk);
// The stored account of that year, if any.
std::optional<PerkiraanRecord> baca(QSqlDatabase db, int tahun, const QString &kode);

// The checks of a save, in order: the first that fails, none when the
// record may be saved.
enum class Field { None, Kode, Dk, Sub };
std::optional<Refusal<Field>> periksa(const PerkiraanRecord &r);

// Writes the record (update of the stored row of that code, year and
// level, or insert) and refills the work tables of the balance builders for
// the year, in one transaction under the work-table lock. subPerkiraan is the
// "Jenis Perkiraan" choice. Returns true for an update.
bool simpan(QSqlDatabase db, const PerkiraanRecord &r, bool subPerkiraan);
// Deletes one account of the year, or the whole year.
void hapus(QSqlDatabase db, int tahun, const QString &kode);
void hapusTahun(QSqlDatabase db, int tahun);

// The chart print: code, name (" - " before sub-accounts) and opening
// balance of the year, by code.
struct BarisCetak {
    QString kodePerk;
    QString namaPerk;
    Currency saldoAwal;
};
QList<BarisCetak> daftarCetak(QSqlDatabase db, int tahun);

}  // namespace Perkiraan
