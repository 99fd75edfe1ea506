/*
 * Generates monthly loan schedules and applies payments to them, purely in memory. buat makes the
 * schedule of a new loan and perpanjangan that of an extended one; both carry the principal
 * allotted so far and the running interest from row to row. bayar marks a range of rows as paid
 * and, when a payment changes the balance, lets hitungUlang recompute from the last paid row to
 * the end. Generated amounts pass through r50, and the final row takes whatever principal is left,
 * so rounding leaves no remainder.
 */
#include "loans/JadwalAngsuran.h"
#include "app/Umum.h"

namespace JadwalAngsuran {

Currency r50(const Currency &v) { return Pembulatan(v, Currency::fromUnits(50)); }

// n must not be 0; the schedule builders return early when the term is below 1.
Currency bagi(const Currency &a, int64_t n) { return a.mulDiv(1, n, Currency::Rounding::HalfEven); }

// r is a percentage held as Currency, so its raw value is divided by 100 and by Scale in one step
// and rounded once: 1.5 % of 1,000,000 gives 15,000.
Currency persen(const Currency &a, const Currency &r) {
    return a.mulDiv(r.raw(), 100 * Currency::Scale, Currency::Rounding::HalfEven);
}

namespace {

// One row of a generated schedule; c is the principal of the rows before.
BarisJadwal baris(int k, int detId, const QDate &jatuhTempo, const Currency &pokok, const Currency &bunga,
                  const Currency &sisa, Currency &totalBunga) {
    BarisJadwal b;
    b.nomor = k;
    b.detId = detId;
    b.tglAngs = jatuhTempo;
    b.pokok = pokok;
    b.bunga = bunga;
    b.totalAngs = pokok + bunga;
    // totalBunga belongs to the caller and is advanced here, so rows have to be built in order and
    // once each.
    totalBunga += bunga;
    b.totalBunga = totalBunga;
    b.bakiDebet = sisa;
    return b;
}

Currency paling(const Currency &a, const Currency &b) { return a < b ? a : b; }

}  // namespace

// Only a term in months ("B") of at least 1 gives rows. For 1,200,000 over 12 months at 1.5 %,
// type 1 has 100,000 principal and 18,000 interest in every row. Type 2 has the same principal but
// interest on the open balance, 16,500 in row 2. Type 4 has interest only, with the whole
// principal in row 12.
std::vector<BarisJadwal> buat(const DasarJadwal &d) {
    std::vector<BarisJadwal> rows;
    if (d.hmb != QLatin1String("B") || d.jw < 1) return rows;
    const Currency p = d.plafon;
    const Currency angsuran = r50(bagi(p, d.jw));
    const Currency bungaTetap = r50(persen(p, d.bungaBln));
    Currency c, total;
    for (int k = 1; k <= d.jw; ++k) {
        const Currency sisa = p - c;
        Currency pokok, bunga;
        switch (d.jenisAngs) {
        case 1:
        case 2:
            // A row takes at most what is still open; the last one the rest.
            pokok = k == d.jw ? sisa : paling(angsuran, sisa);
            bunga = d.jenisAngs == 1 ? bungaTetap : r50(persen(sisa, d.bungaBln));
            break;
        case 4:
            pokok = k == d.jw ? sisa : Currency();
            bunga = bungaTetap;
            break;
        default:
            break;
        }
        // Due dates count from the opening date, not from the previous row: a loan opened on 31
        // January falls due at the end of February and then on 31 March again. c is raised only
        // afterwards, because the new balance is worked out from its old value.
        rows.push_back(baris(k, d.detIdAwal + k, d.tglBuka.addMonths(k), pokok, bunga, p - (c + pokok), total));
        c += pokok;
    }
    return rows;
}

// Spreads the open balance b0 instead of the full loan, and the running interest continues from
// bungaByr, the interest already paid.
std::vector<BarisJadwal> perpanjangan(const DasarJadwal &d, const Currency &b0, const Currency &bungaByr) {
    std::vector<BarisJadwal> rows;
    if (d.hmb != QLatin1String("B") || d.jw < 1) return rows;
    const Currency p = d.plafon;
    const Currency angsuran1 = r50(bagi(p, d.jw));
    const Currency angsuran2 = r50(bagi(b0, d.jw));
    Currency c, total = bungaByr;
    for (int k = 1; k <= d.jw; ++k) {
        const Currency sisa = b0 - c;
        const bool akhir = k == d.jw;
        Currency pokok, bunga;
        switch (d.jenisAngs) {
        case 1:
            // Type 1 keeps the instalment of the original loan, so a smaller balance ends early:
            // with b0 500,000 and 100,000 a month, rows 1 to 5 repay it and the later ones carry
            // zero principal and interest.
            pokok = akhir || (sisa - angsuran1).isNegative() ? sisa : angsuran1;
            bunga = sisa > Currency() ? r50(persen(p, d.bungaBln)) : Currency();
            break;
        case 2:
            pokok = akhir ? sisa : paling(angsuran2, sisa);
            bunga = r50(persen(sisa, d.bungaBln));
            break;
        case 4:
            pokok = akhir ? sisa : Currency();
            // No principal is repaid before the last row, so sisa stays at b0 and the interest is
            // the same each month.
            bunga = r50(persen(sisa, d.bungaBln));
            break;
        default:
            break;
        }
        rows.push_back(baris(k, d.detIdAwal + k, d.tglBuka.addMonths(k), pokok, bunga, b0 - (c + pokok), total));
        c += pokok;
    }
    return rows;
}

// Walks from row mulai to the end. b is the balance after the payment, bPrev the one before it, t
// the interest total so far and i0 the interest of the first row. The i worked out at the end of
// one pass is the interest of the next row, and c is the principal that row will take off.
void hitungUlang(std::vector<BarisJadwal> &rows, int mulai, Currency b, Currency bPrev, Currency t, Currency i0,
                 const QDate &d, const Currency &r, int jenisAngs, const std::vector<bool> &belumBayar, bool batal) {
    const int n = int(rows.size());
    Currency i, c;
    int selesai = 0;
    for (int k = mulai; k < n; ++k) {
        BarisJadwal &row = rows[size_t(k)];
        row.bunga = i + i0;
        t += i;
        // The balance is used up here: this row takes just what is left and later ones get 0. The
        // first row is exempt, as its principal is the payment already entered by the caller.
        if (c >= b) {
            if (selesai > 0 && !batal) row.pokok = b;
            b = Currency();
            row.bakiDebet = Currency();
        } else if (k == n - 1) {
            row.pokok = b;
            row.bakiDebet = Currency();
        } else {
            if (belumBayar[size_t(k)] || jenisAngs == 2) b -= c;
            row.bakiDebet = b;
        }
        row.totalBunga = t;
        row.totalAngs = row.pokok + i + i0;
        i0 = Currency();
        const int telat = d >= row.tglAngs ? int(row.tglAngs.daysTo(d)) : 0;
        // Interest on the old principal for the days late and on the new
        // one for the rest of a 30-day month (3000 = 30 days x 100 %).
        const __int128 bobot = __int128(telat) * bPrev.raw() + __int128(30 - telat) * b.raw();
        // For 10 days late, 1,000,000 before, 900,000 after and 1.5 %: (10 x 1,000,000 + 20 x
        // 900,000) x 1.5 / 3000 = 14,000. The 128-bit type is needed because the product of raw
        // values can exceed 64 bits.
        i = r50(Currency::fromRaw(divRound(bobot * r.raw(), __int128(3000) * Currency::Scale,
                                           Currency::Rounding::HalfEven)));
        bPrev = b;
        ++selesai;
        if (k + 1 < n && (belumBayar[size_t(k + 1)] || jenisAngs == 2)) c = rows[size_t(k + 1)].pokok;
    }
}

std::vector<int> bayar(std::vector<BarisJadwal> &rows, const PembayaranJadwal &p) {
    std::vector<int> ubah;
    const int n = int(rows.size());
    auto indeks = [&](int nomor) {
        for (int k = 0; k < n; ++k)
            if (rows[size_t(k)].nomor == nomor) return k;
        return -1;
    };
    const int iDari = indeks(p.dari), iSampai = indeks(p.sampai);
    // An unknown row number or a reversed range changes nothing and returns an empty list.
    if (iDari < 0 || iSampai < 0 || iSampai < iDari) return ubah;
    // The paid flags, the old amounts and the full copy must be taken before the loop below marks
    // rows, or every row in the range would look as if it had been paid earlier.
    std::vector<bool> belumBayar(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) belumBayar[size_t(k)] = !rows[size_t(k)].lunas();
    const bool s = rows[size_t(iSampai)].lunas();
    const Currency pf = rows[size_t(iDari)].pokok, bf = rows[size_t(iDari)].bunga;
    const std::vector<BarisJadwal> sebelum = rows;

    for (int k = iDari; k <= iSampai; ++k) {
        BarisJadwal &row = rows[size_t(k)];
        // A row that already has a note keeps its first date, note and staff; a further payment
        // changes only its amounts.
        if (!row.noNota.isEmpty()) continue;
        row.tglTrans = p.tanggal;
        row.statusAngs = 1;
        row.noNota = p.noNota;
        row.staffId = p.staffId;
        row.tglEdit = p.tglEdit;
    }

    const bool akhir = iSampai == n - 1;
    Currency t = p.bungaByr;
    BarisJadwal &to = rows[size_t(iSampai)];
    const Currency nol;
    if (s && p.angsBunga > nol && p.angsPokok.isZero()) {
        to.bunga = p.angsBunga + bf;
        to.pokok = p.angsPokok + pf;
        to.totalAngs = to.pokok + to.bunga;
        to.bakiDebet = p.bakiMutasi;
        if (akhir) t += to.bunga;
        to.totalBunga = t;
        // An interest-only addition leaves the principal and interest of later rows alone; only
        // their totals are carried forward.
        for (int k = iSampai + 1; k < n; ++k) {
            BarisJadwal &row = rows[size_t(k)];
            t += row.bunga;
            row.totalBunga = t;
            row.totalAngs = row.pokok + row.bunga;
        }
    } else if ((!s || p.angsPokok > nol) && p.jenisM) {
        Currency ap = p.angsPokok, ab = p.angsBunga;
        // The row was paid before, so this payment is added to the amounts it already holds.
        if (s) {
            ap += pf;
            ab += bf;
        }
        to.bunga = ab;
        to.pokok = ap;
        to.totalAngs = ap + ab;
        to.bakiDebet = p.bakiMutasi;
        to.totalBunga = t;
        // The last row must not go through hitungUlang, which would replace its paid principal
        // with the remaining balance.
        if (!akhir)
            hitungUlang(rows, iSampai, p.bakiMutasi, p.bakiSebelum, t, ab, p.tanggal, p.bungaBln, p.jenisAngs,
                        belumBayar, false);
    }
    // Compares the whole schedule, since the recalculation reaches beyond the paid range. The
    // result holds positions in rows, not instalment numbers.
    for (int k = 0; k < n; ++k)
        if (!(rows[size_t(k)] == sebelum[size_t(k)])) ubah.push_back(k);
    return ubah;
}

}  // namespace JadwalAngsuran
