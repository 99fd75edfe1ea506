/*
 * Computes account balances in two stages: C++ adds each sub-account's opening balance and journal
 * sums, then SQL rolls the results up to groups and classes. mutasi supplies the sums, sisi the
 * sign and tulisSaldo the write, while each public routine that touches the shared work tables
 * takes LedgerWorkLock first. HitungSaldo goes through HitungSaldoPeriode, which refills both
 * tables itself. HitungSaldoBukuBesar only updates rows already in bukubesarawal, so a fill has to
 * come before it.
 */
#include "ledger/BalanceBuilder.h"
#include "ledger/LedgerWorkLock.h"
#include "platform/Db.h"
#include <QHash>
#include <algorithm>
#include <optional>

namespace {

// Applies a side from sisi. Only the sign of f counts: -1 negates, 0 gives a default Currency, and
// 2 would give c itself, not twice c.
Currency operator*(int f, const Currency &c) { return f < 0 ? -c : f > 0 ? c : Currency(); }

// One row for tulisSaldo. An empty balance is written as NULL, which is not the same as a balance
// of zero.
struct Saldo {
    QString kode;
    std::optional<Currency> satu;   // empty: NULL
    // Ignored when tulisSaldo gets no second column name.
    std::optional<Currency> dua;
};

// Writes balances into the rows of a work table keyed by kode_perk, many
// rows per statement. Rows are there already (the fill made them).
void tulisSaldo(QSqlDatabase db, const QString &tabel, const QString &kolom1, const QString &kolom2,
                const QList<Saldo> &rows) {
    // 2500 rows go out as statements of 1000, 1000 and 500, with at most 3000 bound values each.
    // An empty list sends nothing.
    const int perStatement = 1000;
    const bool dua = !kolom2.isEmpty();
    for (int from = 0; from < rows.size(); from += perStatement) {
        QString sql = QStringLiteral("INSERT INTO %1 (kode_perk, %2%3) VALUES ")
                          .arg(tabel, kolom1, dua ? QStringLiteral(", ") + kolom2 : QString());
        QVariantList params;
        const int to = std::min(int(rows.size()), from + perStatement);
        for (int i = from; i < to; ++i) {
            sql += (i > from ? QStringLiteral(",") : QString()) + (dua ? QStringLiteral("(?,?,?)") : QStringLiteral("(?,?)"));
            // The null QVariant is bound on purpose: leaving the value out would shift every later
            // placeholder.
            params << rows[i].kode << (rows[i].satu ? Db::money(*rows[i].satu) : QVariant());
            if (dua) params << (rows[i].dua ? Db::money(*rows[i].dua) : QVariant());
        }
        // Relies on a unique key on kode_perk. For a row that exists, only the named balance
        // columns change and neraca stays as the fill set it.
        sql += QStringLiteral(" ON DUPLICATE KEY UPDATE %1 = VALUES(%1)").arg(kolom1);
        if (dua) sql += QStringLiteral(", %1 = VALUES(%1)").arg(kolom2);
        Db::exec(db, sql, params);
    }
}

}  // namespace

// Case is ignored but spaces are not: "d" gives 1, "D " gives 0.
int BalanceBuilder::sisi(const QString &dk) {
    if (dk.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0) return 1;
    if (dk.compare(QLatin1String("K"), Qt::CaseInsensitive) == 0) return -1;
    return 0;
}

// Debits and credits per account of the lines that meet the condition.
QHash<QString, BalanceBuilder::Mutasi> BalanceBuilder::mutasi(const QString &kondisi, const QVariantList &params) const {
    // Accounts without a matching line get no entry; callers read with value(), which then returns
    // a default Mutasi. The condition goes into the SQL text as it stands, so values belong in
    // params.
    QHash<QString, Mutasi> m;
    QSqlQuery q = Db::exec(db_,
                           QStringLiteral("SELECT kode_perk, SUM(debet), SUM(kredit) FROM tjurnal WHERE %1"
                                          " GROUP BY kode_perk").arg(kondisi),
                           params);
    while (q.next()) m.insert(q.value(0).toString(), {Db::money(q.value(1)), Db::money(q.value(2))});
    return m;
}

void BalanceBuilder::KosongkanNeracaAwal() {
    LedgerWorkLock lock(db_);
    Db::exec(db_, QStringLiteral("DELETE FROM neracaawal"));
    Db::exec(db_, QStringLiteral("DELETE FROM bukubesarawal"));
}

// Only adds rows, so KosongkanNeracaAwal has to run first, or the rows of an earlier fill are
// still there. The test neraca <> 3 also drops accounts whose neraca is NULL.
void BalanceBuilder::IsiNeracaAwal(int tahun) {
    LedgerWorkLock lock(db_);
    Db::exec(db_, QStringLiteral("INSERT INTO neracaawal (kode_perk, neraca)"
                                 " SELECT kode_perk, neraca FROM mperkiraan WHERE tahun = ? AND neraca <> 3"),
             {tahun});
    Db::exec(db_, QStringLiteral("DELETE FROM neracaawal WHERE kode_perk = '100' AND neraca = 0"));
    Db::exec(db_, QStringLiteral("INSERT INTO bukubesarawal (kode_perk, nama_perk, neraca, dk)"
                                 " SELECT kode_perk, nama_perk, neraca, dk FROM mperkiraan"
                                 " WHERE tahun = ? AND neraca <> 3"),
             {tahun});
    Db::exec(db_, QStringLiteral("DELETE FROM bukubesarawal WHERE kode_perk = '100' AND neraca = 0"));
}

// The opening balance is added whole whatever awal is, so lines between 1 January and a later awal
// are not counted. Example for a "D" account: opening 100, debits 50 and credits 20 before akhir,
// debit 10 on akhir gives saldo_kemarin 130 and saldo_hariini 140.
void BalanceBuilder::HitungSaldoPeriode(const QDate &akhir, const QDate &awal) {
    LedgerWorkLock lock(db_);
    const int tahun = akhir.year();
    // The number of leading characters that form a group code: with 3, sub-account 10101 is summed
    // into group 101.
    const int p = Db::scalar(db_, QStringLiteral("SELECT PanjangKodePerk FROM mkonfigurasi WHERE idKonfigurasi = 1"))
                      .toInt();
    const QVariant e = Db::date(akhir), s = Db::date(awal);

    Db::exec(db_, QStringLiteral("DELETE FROM neracaawal"));
    Db::exec(db_, QStringLiteral("DELETE FROM bukubesarawal"));
    // Unlike IsiNeracaAwal, this keeps level 3 and the heading "100".
    Db::exec(db_, QStringLiteral("INSERT INTO neracaawal (kode_perk, neraca)"
                                 " SELECT kode_perk, neraca FROM mperkiraan WHERE tahun = ?"),
             {tahun});
    Db::exec(db_, QStringLiteral("INSERT INTO bukubesarawal (kode_perk, nama_perk, neraca, dk)"
                                 " SELECT kode_perk, nama_perk, neraca, dk FROM mperkiraan WHERE tahun = ?"),
             {tahun});

    // Sub-accounts. The journal is read with plain selects (a consistent
    // read that locks no journal line, so savings and loan saves never wait
    // on a report), once over the period; the balances are computed exactly
    // here and written back in one statement.
    const QHash<QString, Mutasi> sebelum = mutasi(QStringLiteral("tanggal >= ? AND tanggal < ?"), {s, e});
    // The second test matters when awal lies after akhir: without it the end day would still be
    // counted. When both are equal, sebelum is empty and the day appears only here.
    const QHash<QString, Mutasi> hariItu = mutasi(QStringLiteral("tanggal = ? AND tanggal >= ?"), {e, s});
    QList<Saldo> hasil;
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT kode_perk, dk, saldo_awal FROM mperkiraan"
                                               " WHERE tahun = ? AND neraca = 2"),
                           {tahun});
    while (q.next()) {
        const QString kode = q.value(0).toString();
        const int arah = sisi(q.value(1).toString());
        if (arah == 0) continue;   // neither "D" nor "K": no balance
        // With a NULL opening balance saldo_kemarin stays NULL, while saldo_hariini is still
        // computed.
        const bool adaAwal = !q.value(2).isNull();
        const Currency awal = Db::money(q.value(2));
        const Mutasi j = sebelum.value(kode), h = hariItu.value(kode);
        // For a "K" account with debits 100 and credits 30 the movement is -70, so an opening of
        // 500 falls to 430.
        const Currency gerak = arah * (j.debet - j.kredit), gerakHari = arah * (h.debet - h.kredit);
        hasil.append({kode, adaAwal ? std::optional<Currency>(awal + gerak) : std::nullopt, awal + gerak + gerakHari});
    }
    tulisSaldo(db_, QStringLiteral("neracaawal"), QStringLiteral("saldo_kemarin"), QStringLiteral("saldo_hariini"), hasil);

    // Groups: the sum of the sub-accounts under their code; every other
    // account its own balance at the end date (0 when it has none).
    Db::exec(db_,
             QStringLiteral("UPDATE mperkiraan m"
                            " JOIN neracaawal n ON n.kode_perk = m.kode_perk"
                            " LEFT JOIN (SELECT LEFT(kode_perk, ?) AS kode, SUM(IFNULL(saldo_hariini, 0)) AS s"
                            "   FROM neracaawal WHERE neraca = 2 GROUP BY LEFT(kode_perk, ?)) g"
                            "   ON g.kode = m.kode_perk"
                            " SET m.saldo = IFNULL(g.s, IFNULL(n.saldo_hariini, 0))"
                            " WHERE m.tahun = ?"),
             {p, p, tahun});
    // Has to run between the group and class steps, because the class sums read the group totals
    // from saldo1. The class totals therefore end up in mperkiraan.saldo only, and a class without
    // groups gets NULL there.
    Db::exec(db_, QStringLiteral("UPDATE neracaawal n JOIN mperkiraan m ON m.tahun = ? AND m.kode_perk = n.kode_perk"
                                 " SET n.saldo1 = IFNULL(m.saldo, 0)"),
             {tahun});
    // Classes: the sum of their groups.
    Db::exec(db_,
             QStringLiteral("UPDATE mperkiraan m"
                            " LEFT JOIN (SELECT LEFT(kode_perk, 1) AS kelas, SUM(saldo1) AS s"
                            "   FROM neracaawal WHERE neraca = 1 GROUP BY LEFT(kode_perk, 1)) k"
                            "   ON k.kelas = LEFT(m.kode_perk, 1)"
                            " SET m.saldo = k.s WHERE m.tahun = ? AND m.neraca = 0"),
             {tahun});
}

// On 1 January no earlier lines exist, so saldo_kemarin equals the opening balance.
void BalanceBuilder::HitungSaldo(const QDate &tanggal) {
    HitungSaldoPeriode(tanggal, QDate(tanggal.year(), 1, 1));
}

void BalanceBuilder::HitungSaldoBukuBesar(const QDate &tanggal) {
    LedgerWorkLock lock(db_);
    const int tahun = tanggal.year();
    const QHash<QString, Mutasi> sebelum =
        mutasi(QStringLiteral("tanggal >= ? AND tanggal < ?"), {Db::date(QDate(tahun, 1, 1)), Db::date(tanggal)});
    // Every row of the last fill: the balance of its account of the year, or
    // empty when the year has no such account or its side is neither.
    QList<Saldo> hasil;
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT b.kode_perk, m.dk, m.saldo_awal, m.kode_perk IS NOT NULL"
                                               " FROM bukubesarawal b LEFT JOIN mperkiraan m"
                                               " ON m.tahun = ? AND m.kode_perk = b.kode_perk"),
                           {tahun});
    while (q.next()) {
        const QString kode = q.value(0).toString();
        // Column 3 tells whether the left join found the account in this year's chart.
        const int arah = q.value(3).toBool() ? sisi(q.value(1).toString()) : 0;
        std::optional<Currency> saldo;
        // A NULL opening balance leaves the row empty, whatever the account's movement.
        if (arah != 0 && !q.value(2).isNull()) {
            const Mutasi j = sebelum.value(kode);
            saldo = Db::money(q.value(2)) + arah * (j.debet - j.kredit);
        }
        hasil.append({kode, saldo, {}});
    }
    tulisSaldo(db_, QStringLiteral("bukubesarawal"), QStringLiteral("saldo_kemarin"), QString(), hasil);
}
