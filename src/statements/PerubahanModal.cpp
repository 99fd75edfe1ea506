/*
 * Works out the five lines of the equity statement for the year before the period date's year. The
 * opening equity, paid-in movements and surplus come from that closed year; whether and how the
 * surplus was distributed is read from the journal of the following year, up to the period date.
 */
#include "statements/PerubahanModal.h"
#include <QSqlQuery>
#include "platform/Db.h"

namespace PerubahanModal {

QDate periodeAwal(QSqlDatabase db, int tahunKerja) {
    const QDate t = Db::scalar(db, QStringLiteral("SELECT nilaitgl FROM tm_setupall WHERE `groups` = 'TglPerubahanModal'"
                                                  " ORDER BY subgroups LIMIT 1"))
                        .toDate();
    // A setting of 29 February with working year 2024 gives min(29, 28), so 28 February 2025. A
    // missing or invalid setting gives 31 December.
    const int tahun = tahunKerja + 1;
    if (!t.isValid()) return QDate(tahun, 12, 31);
    // 29 February in a year without it: the last day of the month.
    return QDate(tahun, t.month(), std::min(t.day(), QDate(tahun, t.month(), 1).daysInMonth()));
}

PerubahanModalHasil hitung(QSqlDatabase db, const QDate &P) {
    if (!P.isValid()) throw DbError(QStringLiteral("Tanggal tidak valid"));
    const int Y = P.year();
    QStringList uraian;
    QSqlQuery u = Db::exec(db, QStringLiteral("SELECT nilaichar FROM tm_setupall WHERE `groups` = 'UraianPerubahanModal'"
                                              " ORDER BY subgroups"));
    while (u.next() && uraian.size() < 5) uraian << u.value(0).toString();
    while (uraian.size() < 5) uraian << QString();

    QSqlQuery k = Db::exec(db, QStringLiteral("SELECT PerkiraanSHUThnLalu, PanjangKodePerk, PerkiraanTambahanModal"
                                              " FROM mkonfigurasi WHERE idKonfigurasi = 1"));
    QString shuLalu, tambahan;
    int p = 3;
    if (k.next()) {
        shuLalu = k.value(0).toString().trimmed();
        p = k.value(1).toInt();
        tambahan = k.value(2).toString().trimmed();
    }
    // The group of the previous-year surplus: account "37000" with p = 3 gives "370". It is kept
    // out of the opening equity and the paid-in movements, as the surplus has lines of its own.
    const QString G = shuLalu.left(p);
    const QVariant akhirLalu = Db::date(QDate(Y - 1, 12, 31)), periode = Db::date(P);

    const Currency awal = Db::money(Db::scalar(
        db, QStringLiteral("SELECT SUM(saldo_awal) FROM mperkiraan WHERE tahun = ? AND LEFT(kode_perk, 1) = '3'"
                           " AND LEFT(kode_perk, ?) <> ? AND sub_perk = 'False'"),
        {Y - 1, p, G}));
    // The closed year's lines, in one pass.
    QSqlQuery j = Db::exec(
        db,
        QStringLiteral("SELECT SUM(CASE WHEN LEFT(kode_perk, 1) = '3' AND LEFT(kode_perk, ?) <> ? THEN kredit - debet"
                       " ELSE 0 END),"
                       " SUM(CASE LEFT(kode_perk, 1) WHEN '4' THEN kredit - debet WHEN '5' THEN kredit - debet"
                       " ELSE 0 END)"
                       " FROM tjurnal WHERE tahun = ? AND tanggal <> '0000-00-00' AND tanggal <= ?"),
        {p, G, Y - 1, akhirLalu});
    Currency disetor, shu;
    if (j.next()) {
        disetor = Db::money(j.value(0));
        shu = Db::money(j.value(1));
    }
    // One journal line on the surplus account in year Y, up to the period date, is enough to count
    // it as distributed.
    const bool dibagi =
        Db::scalar(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM tjurnal WHERE tahun = ? AND tanggal <> '0000-00-00'"
                                      " AND tanggal <= ? AND kode_perk = ?)"),
                   {Y, periode, shuLalu})
            .toInt() != 0;
    // Undistributed, the whole surplus goes to equity and bagi stays zero. Distributed, a surplus
    // of 1000 with 400 booked to the added-capital account gives modal 400 and bagi 600.
    Currency bagi, modal = shu;
    if (dibagi) {
        const Currency A = Db::money(Db::scalar(
            db, QStringLiteral("SELECT SUM(kredit - debet) FROM tjurnal WHERE tahun = ? AND tanggal <> '0000-00-00'"
                               " AND tanggal <= ? AND kode_perk = ?"),
            {Y, periode, tambahan}));
        bagi = shu - A;
        modal = A;
    }
    PerubahanModalHasil h;
    h.dibagi = dibagi;
    // Surplus and distribution stand in the first column only, so the sum below takes just the
    // opening, the paid-in movements and modal: 5000 + 200 + 400 = 5600.
    h.baris = {{uraian[0], {}, awal}, {uraian[1], {}, disetor}, {uraian[2], shu, {}}, {uraian[3], bagi, {}},
               {uraian[4], {}, modal}};
    for (const auto &b : h.baris) h.modalAkhir += b.nominal1;
    return h;
}

}  // namespace PerubahanModal
