#pragma once
// The instalment schedule of a monthly loan (tp_pinj_d): the rows generated
// at the disbursement and at an extension, the rows a payment sets to paid,
// and, for products of kind "M", the rewrite of the paid row and the
// interest of the later rows recomputed on the principal left. No widgets
// and no SQL here: TransaksiPinjaman reads and writes the rows.
//
// Every rounding is Pembulatan to 50 (R50); each quotient is first rounded
// to 1/10000, half to even. Amounts are Currency throughout.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>
#include "platform/Currency.h"

struct BarisJadwal {
    int detId = 0;
    int nomor = 0;
    QDate tglAngs;
    QDate tglTrans;          // invalid while unpaid
    Currency pokok, bunga, totalAngs, bakiDebet, totalBunga;
    QString noNota;          // empty while unpaid
    int statusAngs = 0;
    QString staffId;
    QDateTime tglEdit;
    // The arrears left by the movement that covered the row (joined from
    // tp_pinj_mutasi); unset when no movement covers it.
    std::optional<Currency> tunggPokok, tunggBunga;

    bool lunas() const { return statusAngs == 1; }
    // What a payment of this row still owes: the covering movement's
    // arrears, or the scheduled amounts.
    Currency angsPokok() const { return tunggPokok ? *tunggPokok : pokok; }
    Currency angsBunga() const { return tunggBunga ? *tunggBunga : bunga; }
    bool operator==(const BarisJadwal &) const = default;
};

// The loan values a schedule is built from.
struct DasarJadwal {
    Currency plafon;         // P
    int jw = 0;              // n, months
    Currency bungaBln;       // r, % per month
    QDate tglBuka;           // the first due date is one month later
    QString hmb = QStringLiteral("B");
    int jenisAngs = 1;       // 1 flat, 2 declining, 4 principal at the end
    int detIdAwal = 0;       // the account's highest DET_ID so far
};

// What a saved payment brings to the schedule.
struct PembayaranJadwal {
    int dari = 0, sampai = 0;      // the range of rows (NOMOR)
    QDate tanggal;                 // the movement date D
    QString noNota;
    QString staffId;
    QDateTime tglEdit;
    Currency angsPokok, angsBunga; // AP, AB of the movement
    Currency bakiMutasi;           // the movement's BAKI_DEBET
    Currency bakiSebelum;          // the account's BAKI_DEBET before the payment
    Currency bungaByr;             // T: the account's new BUNGA_BYR
    bool jenisM = false;           // product kind "M"
    int jenisAngs = 1;
    Currency bungaBln;             // r
};

namespace JadwalAngsuran {

// R50 as the schedule uses it.
Currency r50(const Currency &v);
// a / n and a x r / 100, each rounded to 1/10000 half to even.
Currency bagi(const Currency &a, int64_t n);
Currency persen(const Currency &a, const Currency &r);

// The rows of a disbursement (also of a loan entered from before the
// system). Only monthly loans ("B") get rows; a type without a formula gets
// rows of zeros. A row takes at most the principal still open, so no row
// carries negative principal or balance and the rows sum to P.
std::vector<BarisJadwal> buat(const DasarJadwal &d);

// The rows of an extension: built from the outstanding principal b0, the
// plafond, the new term and rate, due from the extension date on; the
// running interest total starts at the interest paid so far.
std::vector<BarisJadwal> perpanjangan(const DasarJadwal &baru, const Currency &b0, const Currency &bungaByr);

// Sets the range's rows to paid and applies the rewrite rules (interest-only
// payment of a paid row, or kind "M"). rows is the account's whole schedule
// in NOMOR order as loaded before the save. Returns the indexes of the rows
// it changed, in order.
std::vector<int> bayar(std::vector<BarisJadwal> &rows, const PembayaranJadwal &p);

// The recomputation of the later rows of a kind "M" loan, from row index
// mulai to the last: b the principal still outstanding, bPrev the principal
// before the last payment, t the running interest total, i0 the interest
// already fixed for the first row, d the payment date. belumBayar[k] tells
// whether row k was unpaid before the save. In the undo (batal) a row whose
// scheduled principal reaches the principal left keeps its principal.
void hitungUlang(std::vector<BarisJadwal> &rows, int mulai, Currency b, Currency bPrev, Currency t, Currency i0,
                 const QDate &d, const Currency &r, int jenisAngs, const std::vector<bool> &belumBayar, bool batal);

}  // namespace JadwalAngsuran
