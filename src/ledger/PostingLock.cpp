/*
 * Looks in tjurnal for posted lines (Pst = 1) that stop a new movement and turns a hit into the
 * refusal text. Savings and time deposits are tested over the whole calendar month of the
 * movement, loans on the exact day. For savings and loans the condition is a piece of SQL with a
 * matching list of values, and the direct checks run that same pair. Nothing is written here, so
 * the answer holds only as far as the caller's transaction protects it.
 */
#include "ledger/PostingLock.h"
#include "app/Umum.h"
#include "platform/Db.h"
#include <QSqlQuery>

namespace PostingLock {

namespace {
QDate awalBulan(const QDate &d) { return QDate(d.year(), d.month(), 1); }
// The last day follows the month's length: for 10 February 2024 the range is 1 to 29 February.
QDate akhirBulan(const QDate &d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

// The column name and the code subquery are pasted into the SQL as text, so both must be fixed
// strings of this code; the account and dates are bound. A row coming back at all means locked,
// whatever its value.
bool adaPostingBulan(QSqlDatabase db, const char *kolomRekening, const QString &norek, const QDate &tgl,
                     const QString &kodeSql) {
    // kolomRekening is one of our own column names, never input.
    QString sql = QStringLiteral("SELECT 1 FROM tjurnal WHERE %1 = ? AND Pst = 1 AND Tgl_validasi BETWEEN ? AND ?"
                                 " AND Sandi_Trans_Id IN (%2) LIMIT 1")
                      .arg(QLatin1String(kolomRekening), kodeSql);
    return Db::scalar(db, sql, {norek, Db::date(awalBulan(tgl)), Db::date(akhirBulan(tgl))}).isValid();
}
}  // namespace

QString pesan(const QString &norek, const QDate &tglTrans) {
    return QStringLiteral("Simpan data untuk nomor rekening : '") + norek + QStringLiteral("' periode transaksi : ") +
           FormatTanggal(tglTrans, QStringLiteral("mmm yyyy")) +
           QStringLiteral(", tidak dapat dilanjutkan karena data sudah di posting ..!");
}

// The placeholders stand for account, first day and last day, the order paramTabungan(norekSimp,
// tglTrans) returns. Codes whose print order is NULL or only spaces do not lock.
QString sqlTabungan() {
    return QStringLiteral("EXISTS(SELECT 1 FROM tjurnal WHERE Norek_Simp = ? AND Pst = 1 AND Tgl_validasi BETWEEN ? AND ?"
                          " AND Sandi_Trans_Id IN (SELECT s.sandi_trans_id FROM tm_sandi_trans s WHERE s.kategori_id = '1'"
                          " AND s.pros_ttp_buku = 'T' AND s.Urutan_ctk_buku IS NOT NULL"
                          " AND TRIM(s.Urutan_ctk_buku) <> ''))");
}

QStringList tabunganRentang(QSqlDatabase db, const QString &dari, const QString &sampai, const QDate &tgl) {
    QStringList l;
    // Without a valid date there is no month to test, so no account is reported as held.
    if (!tgl.isValid()) return l;
    QSqlQuery q = Db::exec(
        db,
        QStringLiteral("SELECT DISTINCT Norek_Simp FROM tjurnal WHERE Tgl_validasi BETWEEN ? AND ? AND Pst = 1"
                       " AND Norek_Simp BETWEEN ? AND ? AND Sandi_Trans_Id IN (SELECT s.sandi_trans_id"
                       " FROM tm_sandi_trans s WHERE s.kategori_id = '1' AND s.pros_ttp_buku = 'T'"
                       " AND s.Urutan_ctk_buku IS NOT NULL AND TRIM(s.Urutan_ctk_buku) <> '')"
                       " ORDER BY Norek_Simp"),
        {Db::date(awalBulan(tgl)), Db::date(akhirBulan(tgl)), dari, sampai});
    while (q.next()) l << q.value(0).toString();
    return l;
}

QVariantList paramTabungan(const QString &norekSimp, const QDate &tglTrans) {
    return {norekSimp, Db::date(awalBulan(tglTrans)), Db::date(akhirBulan(tglTrans))};
}

QString sqlTabungan(const QStringList &kodeTutupBuku) {
    // No closing code: never locked (the three values are never NULL).
    if (kodeTutupBuku.isEmpty()) return QStringLiteral("(? IS NULL AND ? IS NULL AND ? IS NULL)");
    QStringList marks;
    // One placeholder for each code: two codes give "IN (?, ?)", five values in all with the
    // account and the two dates.
    for (qsizetype i = 0; i < kodeTutupBuku.size(); ++i) marks << QStringLiteral("?");
    return QStringLiteral("EXISTS(SELECT 1 FROM tjurnal WHERE Norek_Simp = ? AND Pst = 1 AND Tgl_validasi BETWEEN ? AND ?"
                          " AND Sandi_Trans_Id IN (%1))").arg(marks.join(QStringLiteral(", ")));
}

QVariantList paramTabungan(const QString &norekSimp, const QDate &tglTrans, const QStringList &kodeTutupBuku) {
    QVariantList v = paramTabungan(norekSimp, tglTrans);
    // The codes follow the account and dates because their placeholders come last in the
    // expression. Both calls must get the same list, or the number of values no longer fits.
    for (const QString &k : kodeTutupBuku) v << k;
    return v;
}

QString tabungan(QSqlDatabase db, const QString &norekSimp, const QDate &tglTrans) {
    if (!tglTrans.isValid()) return {};
    // EXISTS gives 1 or 0, never NULL, so the number alone decides.
    bool locked = Db::scalar(db, QStringLiteral("SELECT ") + sqlTabungan(), paramTabungan(norekSimp, tglTrans)).toInt() != 0;
    return locked ? pesan(norekSimp, tglTrans) : QString();
}

QString simpBerjangka(QSqlDatabase db, const QString &norekDep, const QDate &tglTrans) {
    if (!tglTrans.isValid()) return {};
    // Unlike the savings check, this one has no shared expression and goes through the month
    // helper.
    bool locked = adaPostingBulan(db, "Norek_Dep", norekDep, tglTrans,
                                  QStringLiteral("SELECT s.sandi_trans_id FROM tm_sandi_trans s"
                                                 " WHERE s.kategori_id = '2' AND s.pros_ttp_buku = 'Y'"));
    return locked ? pesan(norekDep, tglTrans) : QString();
}

QString sqlPinjaman() {
    return QStringLiteral("EXISTS(SELECT 1 FROM tjurnal WHERE Norek_Pinj = ? AND Pst = 1"
                          " AND Tgl_validasi = ? AND Sandi_Trans_Id = ?)");
}

QVariantList paramPinjaman(const QString &norekPinj, const QString &sandiTransId, const QDate &tglTrans) {
    // The date goes before the transaction code, the reverse of the parameter order, because the
    // expression tests Tgl_validasi first.
    return {norekPinj, Db::date(tglTrans), sandiTransId};
}

QString pinjaman(QSqlDatabase db, const QString &norekPinj, const QString &sandiTransId, const QDate &tglTrans) {
    // An invalid date counts as not locked, as in the other checks, and saves the query.
    if (!tglTrans.isValid()) return {};
    bool locked = Db::scalar(db, QStringLiteral("SELECT ") + sqlPinjaman(), paramPinjaman(norekPinj, sandiTransId, tglTrans))
                      .toInt() != 0;
    return locked ? pesan(norekPinj, tglTrans) : QString();
}

}  // namespace PostingLock
