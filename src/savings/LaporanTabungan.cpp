/*
 * Builds the report statements from shared SQL fragments and returns their results as in-memory
 * rows. A report first checks its dates, then joins the fragments and passes text and values to
 * baca. Placeholders are positional, so a parameter list must follow the order of the question
 * marks in the joined text, including those inside the balance fragments. These fragments also
 * expect the account table under the alias m. Periods are half-open: the upper bound is the day
 * after the last one, compared with "<", so movements late on the last day still count.
 */
#include "savings/LaporanTabungan.h"
#include "platform/Db.h"

namespace LaporanTabungan {

namespace {

// Also refuses a null date. It runs before the statement, so a bad date raises an error and does
// not come back as an empty report.
void cekTanggal(const QDate &d) {
    if (!d.isValid()) throw DbError(QStringLiteral("Tanggal tidak valid ..!"));
}

Rows baca(QSqlDatabase db, const QString &sql, const QVariantList &params) {
    QSqlQuery q = Db::exec(db, sql, params);
    return rpt::MemoryRowSource::fromQuery(q);
}

// The account with its member, for every report.
const char *kRekening = " FROM ts_simp_m m JOIN tm_anggota a ON a.anggota_id = m.ANGGOTA_ID ";

// Balance before a date bound as the next placeholder.
const char *kSaldoSebelum =
    "COALESCE((SELECT d.SALDO FROM ts_simp_d d WHERE d.NOREK_SIMP = m.norek_simp AND d.TGL_TRANS < ?"
    " ORDER BY d.DET_ID DESC LIMIT 1), m.SALDO_AWAL)";

// Balance at the end of the day before the bound date (the next day, bound
// twice): the last row by number of the last day with movements. That day
// is one step back along the account's date index, and only its rows are
// ordered, however long the account's history.
const char *kSaldoAkhirHari =
    "COALESCE((SELECT d.SALDO FROM ts_simp_d d WHERE d.NOREK_SIMP = m.norek_simp AND d.TGL_TRANS < ?"
    " AND d.TGL_TRANS >= (SELECT DATE(MAX(x.TGL_TRANS)) FROM ts_simp_d x WHERE x.NOREK_SIMP = m.norek_simp"
    " AND x.TGL_TRANS < ?)"
    " ORDER BY d.DET_ID DESC LIMIT 1), m.SALDO_AWAL)";

// 17 March becomes 1 March. Adding a month to the first gives the exclusive end, 1 April, and
// December rolls into January of the next year. Counting from day 1 also avoids the shortening
// addMonths does at the end of a month.
QDate awalBulan(const QDate &d) { return QDate(d.year(), d.month(), 1); }

}  // namespace

// With sampai 31 December the bound is "< 1 January", which keeps a movement at 23:59 on the 31st.
// Codes are compared as text with both ends included, so passing one code twice selects just that
// code. A reversed range gives no rows.
Rows mutasiHarian(QSqlDatabase db, const QDate &dari, const QDate &sampai, const QString &rek1,
                  const QString &rek2, const QString &sandi1, const QString &sandi2) {
    cekTanggal(dari);
    cekTanggal(sampai);
    return baca(db,
                QStringLiteral("SELECT d.NOREK_SIMP AS norek_simp, a.nama, d.TGL_TRANS AS tgl_trans,"
                               " d.SANDI_TRANS_ID AS sandi_trans_id, d.NO_NOTA AS no_nota, d.TARIK AS tarik,"
                               " d.SETOR AS setor, d.SALDO AS saldo"
                               " FROM ts_simp_d d JOIN ts_simp_m m ON m.norek_simp = d.NOREK_SIMP"
                               " JOIN tm_anggota a ON a.anggota_id = m.ANGGOTA_ID"
                               " WHERE d.TGL_TRANS >= ? AND d.TGL_TRANS < ?"
                               " AND d.NOREK_SIMP BETWEEN ? AND ? AND d.SANDI_TRANS_ID BETWEEN ? AND ?"
                               " ORDER BY d.NOREK_SIMP, d.TGL_TRANS, d.DET_ID"),
                {dari, sampai.addDays(1), rek1, rek2, sandi1, sandi2});
}

// The month's movements are summed per account before the join, so an account stays on one line.
// Opening 100, deposits 50 and withdrawals 30 give a closing balance of 120. Accounts without
// movements get zero sums from COALESCE, while gerak remembers whether there was a row at all: an
// account opening at 0 with 50 in and 50 out is still listed.
Rows mutasiBulanan(QSqlDatabase db, const QDate &bulan, const QString &rek1, const QString &rek2) {
    cekTanggal(bulan);
    const QDate awal = awalBulan(bulan), akhir = awal.addMonths(1);
    // The first awal belongs to the opening balance in the select list, which stands before the
    // month's bounds in the text.
    return baca(db,
                QStringLiteral("SELECT t.norek_simp, t.nama, t.saldo_awal, t.debet, t.kredit,"
                               " t.saldo_awal + t.kredit - t.debet AS saldo_akhir FROM ("
                               "SELECT m.norek_simp, a.nama, ") + QLatin1String(kSaldoSebelum) +
                    QStringLiteral(" AS saldo_awal, COALESCE(x.debet, 0) AS debet, COALESCE(x.kredit, 0) AS kredit,"
                                   " x.norek IS NOT NULL AS gerak") +
                    QLatin1String(kRekening) +
                    QStringLiteral("LEFT JOIN (SELECT NOREK_SIMP AS norek, SUM(TARIK) AS debet, SUM(SETOR) AS kredit"
                                   " FROM ts_simp_d WHERE TGL_TRANS >= ? AND TGL_TRANS < ? GROUP BY NOREK_SIMP) x"
                                   " ON x.norek = m.norek_simp"
                                   " WHERE m.norek_simp BETWEEN ? AND ?) t"
                                   " WHERE t.saldo_awal <> 0 OR t.gerak ORDER BY t.norek_simp"),
                {awal, awal, akhir, rek1, rek2});
}

// The two halves of the union are merged by urut, 0 for the opening line and 1 for movements, so
// the opening line leads its account even when no movement follows. Within a day the rows go by
// det_id and not by time. The typed NULLs give the opening line's empty columns the same types as
// the movement columns. The category test sits in the join condition, so a movement whose code
// finds no match keeps its row with an empty keterangan.
Rows mutasiRekening(QSqlDatabase db, const QDate &dari, const QDate &sampai, const QString &rek1,
                    const QString &rek2) {
    cekTanggal(dari);
    cekTanggal(sampai);
    // dari is bound twice: the opening balance counts rows before it and the movements start at
    // it. The account range is bound once for each half.
    return baca(db,
                QStringLiteral("SELECT norek_simp, nama, tgl_trans, keterangan, debet, kredit, saldo FROM ("
                               "SELECT m.norek_simp, a.nama, CAST(NULL AS DATETIME) AS tgl_trans,"
                               " 'SALDO AWAL' AS keterangan, CAST(NULL AS DECIMAL(19,4)) AS debet,"
                               " CAST(NULL AS DECIMAL(19,4)) AS kredit, ") +
                    QLatin1String(kSaldoSebelum) +
                    QStringLiteral(" AS saldo, 0 AS urut, 0 AS det_id") + QLatin1String(kRekening) +
                    QStringLiteral("WHERE m.norek_simp BETWEEN ? AND ?"
                                   " UNION ALL "
                                   "SELECT d.NOREK_SIMP, a.nama, d.TGL_TRANS, s.nama, d.TARIK, d.SETOR, d.SALDO,"
                                   " 1, d.DET_ID FROM ts_simp_d d JOIN ts_simp_m m ON m.norek_simp = d.NOREK_SIMP"
                                   " JOIN tm_anggota a ON a.anggota_id = m.ANGGOTA_ID"
                                   " LEFT JOIN tm_sandi_trans s ON s.sandi_trans_id = d.SANDI_TRANS_ID"
                                   " AND s.kategori_id < '3'"
                                   " WHERE d.TGL_TRANS >= ? AND d.TGL_TRANS < ? AND d.NOREK_SIMP BETWEEN ? AND ?"
                                   ") t ORDER BY norek_simp, urut, DATE(tgl_trans), det_id"),
                {dari, rek1, rek2, dari, sampai.addDays(1), rek1, rek2});
}

// The closing balance is computed from the sums and not read from a stored saldo: 100 + 50 + 25 -
// 30 gives 145. SALDO_AWAL and deposits under other codes do not enter it. A CASE without ELSE
// yields NULL for other codes, which SUM skips, and COALESCE turns a sum without rows into 0.
Rows nominatif(QSqlDatabase db, const QDate &bulan, const QString &rek1, const QString &rek2) {
    cekTanggal(bulan);
    const QDate akhir = awalBulan(bulan).addMonths(1);
    // The date bound is in the ON clause, so it is bound first. In the WHERE clause it would drop
    // open accounts that have no movement before the bound.
    return baca(db,
                QStringLiteral("SELECT t.norek_simp, t.nama, t.pokok, t.wajib, t.lain, t.tarik,"
                               " t.pokok + t.wajib + t.lain - t.tarik AS saldo_akhir FROM ("
                               "SELECT m.norek_simp, a.nama,"
                               " COALESCE(SUM(CASE WHEN d.SANDI_TRANS_ID = '01A' THEN d.SETOR END), 0) AS pokok,"
                               " COALESCE(SUM(CASE WHEN d.SANDI_TRANS_ID = '01B' THEN d.SETOR END), 0) AS wajib,"
                               " COALESCE(SUM(CASE WHEN d.SANDI_TRANS_ID = '01C' THEN d.SETOR END), 0) AS lain,"
                               " COALESCE(SUM(d.TARIK), 0) AS tarik") +
                    QLatin1String(kRekening) +
                    QStringLiteral("LEFT JOIN ts_simp_d d ON d.NOREK_SIMP = m.norek_simp AND d.TGL_TRANS < ?"
                                   " WHERE m.STATUS_TUTUP = '0' AND m.norek_simp BETWEEN ? AND ?"
                                   " GROUP BY m.norek_simp, a.nama) t ORDER BY t.norek_simp"),
                {akhir, rek1, rek2});
}

// The same fragment serves both balances, with the bound moved by one day. For 10 March, saldo1
// looks before the 10th and saldo2 before the 11th; a fall from 500 to 300 gives a selisih of
// -200. An account emptied on that day has saldo2 = 0 and is left out.
Rows saldo(QSqlDatabase db, const QDate &tanggal) {
    cekTanggal(tanggal);
    return baca(db,
                QStringLiteral("SELECT t.norek_simp, t.nama, t.saldo1, t.saldo2, t.saldo2 - t.saldo1 AS selisih"
                               " FROM (SELECT m.norek_simp, a.nama, ") +
                    QLatin1String(kSaldoAkhirHari) + QStringLiteral(" AS saldo1, ") +
                    QLatin1String(kSaldoAkhirHari) + QStringLiteral(" AS saldo2") + QLatin1String(kRekening) +
                    QStringLiteral(") t WHERE t.saldo2 <> 0 ORDER BY t.norek_simp"),
                {tanggal, tanggal, tanggal.addDays(1), tanggal.addDays(1)});
}

QStringList daftarSandi(QSqlDatabase db) {
    // pros_ttp_buku is tested for category 2 alone; category 1 codes come in whatever it holds.
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT sandi_trans_id FROM tm_sandi_trans WHERE kategori_id = '1'"
                                              " OR (kategori_id = '2' AND pros_ttp_buku = 'Y')"
                                              " ORDER BY sandi_trans_id"));
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

QPair<QString, QString> rekeningAwalAkhir(QSqlDatabase db) {
    // RIGHT is applied after MIN and MAX, so the digits belong to the first and last full numbers.
    // With "11.00999" and "12.00001" the second part is "00001", although 00999 is the larger
    // suffix. Accounts without a member are not considered.
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT RIGHT(MIN(m.norek_simp), 5), RIGHT(MAX(m.norek_simp), 5)") +
                                   QLatin1String(kRekening));
    // An aggregate returns a row even over no accounts; its NULLs then become empty strings.
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

}  // namespace LaporanTabungan
