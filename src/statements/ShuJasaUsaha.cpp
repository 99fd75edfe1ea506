/*
 * Computes the shares in memory and then replaces the contents of tjasa with them. One pass over
 * the members collects each one's interest and the total; a second pass divides the pool, since no
 * share can be known before the last interest is added. The lock is held from the first read until
 * the table has been read back.
 */
#include "statements/ShuJasaUsaha.h"
#include <QSqlQuery>
#include "ledger/LedgerWorkLock.h"
#include "platform/Db.h"

namespace ShuJasaUsaha {

QList<ShuJasaBaris> hitung(QSqlDatabase db, int tahun) {
    LedgerWorkLock lock(db);
    const Currency saldo = Db::money(Db::scalar(
        db, QStringLiteral("SELECT m.saldo_awal FROM mperkiraan m JOIN mkonfigurasi k ON k.idKonfigurasi = 1"
                           " AND m.kode_perk = k.PerkiraanSHUThnLalu WHERE m.tahun = ?"),
        {tahun}));
    const Currency persen = Db::money(Db::scalar(
        db, QStringLiteral("SELECT nilainum FROM tm_setupall WHERE `groups` = 'RugiLabaSHU' AND subgroups = 'RugiLabaSHU1'")));
    // Both raw values carry the same scale, which cancels out: 1,000,000 at 25 percent gives a
    // pool of 250,000.
    const Currency pool = saldo.mulDiv(persen.raw(), Currency::fromUnits(100).raw());
    // The range is half open: an instalment at any hour of 31 December counts, one at midnight of
    // the next 1 January does not.
    const QVariant awal = Db::dateTime(QDateTime(QDate(tahun, 1, 1), QTime(0, 0))),
                   akhir = Db::dateTime(QDateTime(QDate(tahun + 1, 1, 1), QTime(0, 0)));
    // Each member once, with the interest of the year's instalments of their loans.
    QSqlQuery q = Db::exec(
        db,
        QStringLiteral("SELECT a.anggota_id, a.nama, a.alamat, a.jab_id,"
                       " (SELECT SUM(d.BUNGA) FROM tp_pinj_d d JOIN tp_pinj_m m ON m.NOREK_PINJ = d.NOREK_PINJ"
                       "  WHERE m.ANGGOTA_ID = a.anggota_id AND d.TGL_TRANS >= ? AND d.TGL_TRANS < ?)"
                       " FROM tm_anggota a WHERE a.jab_id = 1 ORDER BY a.anggota_id"),
        {awal, akhir});
    QList<ShuJasaBaris> rows;
    // Runs parallel to rows by index, as ShuJasaBaris has no field for jab_id; whatever is added
    // to one must be added to the other.
    QList<QVariant> jab;
    Currency total;
    while (q.next()) {
        ShuJasaBaris r;
        r.anggotaId = q.value(0).toString();
        r.nama = q.value(1).toString();
        r.alamat = q.value(2).toString();
        r.bunga = Db::money(q.value(4));
        total += r.bunga;
        rows << r;
        jab << q.value(3);
    }
    // This avoids a division by zero below, and the DELETE still removes the rows of an earlier
    // run.
    if (total == Currency()) rows.clear();
    for (ShuJasaBaris &r : rows) {
        // With a pool of 250,000 and 300 of 1,200 interest, bagian is 62,500, the tax 6,250 and
        // the rest 56,250. The rest is found by subtraction, so the two parts make up bagian
        // exactly.
        const Currency bagian = pool.mulDiv(r.bunga.raw(), total.raw());
        r.totalBunga = total;
        r.shuJasaUsaha = pool;
        r.pajak = bagian.mulDiv(1, 10);
        r.shuTerima = bagian - r.pajak;
    }
    Db::retryOnDeadlock([&] {
        Db::Transaction t(db);
        Db::exec(db, QStringLiteral("DELETE FROM tjasa"));
        for (int i = 0; i < rows.size(); ++i) {
            const ShuJasaBaris &r = rows[i];
            Db::exec(db,
                     QStringLiteral("INSERT INTO tjasa (Pk, Anggota_id, nama, Alamat, Jab_id, Bunga, TotalBunga,"
                                    " shuJasaUsaha, Pajak, SHUTerimaJU) VALUES ('',?,?,?,?,?,?,?,?,?)"),
                     {r.anggotaId, r.nama, r.alamat, jab[i], Db::money(r.bunga), Db::money(r.totalBunga),
                      Db::money(r.shuJasaUsaha), Db::money(r.pajak), Db::money(r.shuTerima)});
        }
        t.commit();
    });
    QList<ShuJasaBaris> out;
    QSqlQuery b = Db::exec(db, QStringLiteral("SELECT Anggota_id, nama, Alamat, Bunga, TotalBunga, shuJasaUsaha, Pajak,"
                                              " SHUTerimaJU FROM tjasa ORDER BY Anggota_id"));
    while (b.next())
        out.append({b.value(0).toString(), b.value(1).toString(), b.value(2).toString(), Db::money(b.value(3)),
                    Db::money(b.value(4)), Db::money(b.value(5)), Db::money(b.value(6)), Db::money(b.value(7))});
    return out;
}

}  // namespace ShuJasaUsaha
