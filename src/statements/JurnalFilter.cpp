/*
 * Reads the journal table tjurnal for a listing and its print. daftar condenses the lines of a
 * date range into one entry per voucher, and that list can then go to jumlah for the grand totals
 * and to barisCetak for the lines. Only daftar applies the posting category; baris and barisCetak
 * read a voucher's lines whatever their Pst.
 */
#include "statements/JurnalFilter.h"
#include <QHash>
#include <QSqlQuery>
#include "platform/Db.h"

namespace JurnalFilter {

QString teksKategori(Kategori k) {
    switch (k) {
    case Kategori::SudahDiposting: return QStringLiteral("Sudah Diposting");
    case Kategori::BelumDiposting: return QStringLiteral("Belum Diposting");
    case Kategori::Seluruh: break;
    }
    return QStringLiteral("Seluruh");
}

QList<JurnalFilterVoucher> daftar(QSqlDatabase db, const QDate &awal, const QDate &akhir, Kategori k) {
    if (!awal.isValid() || !akhir.isValid()) throw DbError(QStringLiteral("Tanggal tidak valid"));
    // For Seluruh this stays empty and the query has no posting condition. The condition acts on
    // lines before they are grouped, so the sums cover only the lines that match.
    QString pst;
    if (k == Kategori::SudahDiposting) pst = QStringLiteral(" AND Pst = 1");
    if (k == Kategori::BelumDiposting) pst = QStringLiteral(" AND Pst = 0");
    // Both end dates are included. A voucher with one debit of 100 and credits of 60 and 40
    // becomes one entry with sums 100 and 100. MIN reduces the other columns to one value per
    // voucher, so a voucher with both posted and unposted lines shows Pst 0 under Seluruh.
    QSqlQuery q = Db::exec(db,
                           QStringLiteral("SELECT Tanggal, MIN(Tgl_validasi), MIN(Sandi_Trans_Id), MIN(Norek_Simp),"
                                          " MIN(Norek_Dep), MIN(Norek_Pinj), No_bukti, MIN(Keterangan), MIN(Pst),"
                                          " SUM(Debet), SUM(Kredit) FROM tjurnal"
                                          " WHERE Tanggal BETWEEN ? AND ?%1"
                                          " GROUP BY Tanggal, No_bukti ORDER BY Tanggal, No_bukti")
                               .arg(pst),
                           {Db::date(awal), Db::date(akhir)});
    QList<JurnalFilterVoucher> out;
    while (q.next())
        out.append({q.value(0).toDate(), q.value(1).toDate(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
                    q.value(8).toInt(), Db::money(q.value(9)), Db::money(q.value(10))});
    return out;
}

namespace {
// c is the position of the first kBaris column in the query: 0 in baris, 1 in barisCetak, where
// No_bukti comes first.
JurnalBaris bacaBaris(const QSqlQuery &q, int c) {
    return {q.value(c).toDate(), q.value(c + 1).toString(), q.value(c + 2).toString(), Db::money(q.value(c + 3)),
            Db::money(q.value(c + 4)), q.value(c + 5).toInt()};
}
// The order must match the offsets in bacaBaris.
const char *kBaris = "Tanggal, Kode_perk, Nama_perk, Debet, Kredit, Pst";
}  // namespace

JurnalBarisList baris(QSqlDatabase db, const QDate &tanggal, const QString &noBukti) {
    QSqlQuery q = Db::exec(db,
                           QStringLiteral("SELECT %1 FROM tjurnal WHERE Tanggal = ? AND No_bukti = ?"
                                          " ORDER BY Row_id, jurnal_id")
                               .arg(QLatin1String(kBaris)),
                           {Db::date(tanggal), noBukti});
    JurnalBarisList out;
    while (q.next()) {
        out.baris.append(bacaBaris(q, 0));
        out.jumlahDebet += out.baris.last().debet;
        out.jumlahKredit += out.baris.last().kredit;
    }
    return out;
}

QList<JurnalFilterBaris> barisCetak(QSqlDatabase db, const QList<JurnalFilterVoucher> &vouchers) {
    // first() below needs at least one voucher.
    if (vouchers.isEmpty()) return {};
    QDate awal = vouchers.first().tanggal, akhir = awal;
    QHash<QString, int> index;
    // The date is part of the key because a voucher is identified by date and number together:
    // number 12 on two days gives two keys.
    auto kunci = [](const QDate &d, const QString &no) { return d.toString(Qt::ISODate) + QLatin1Char('|') + no; };
    for (int i = 0; i < vouchers.size(); ++i) {
        awal = std::min(awal, vouchers[i].tanggal);
        akhir = std::max(akhir, vouchers[i].tanggal);
        // If a voucher is listed twice, the later position replaces the earlier one and receives
        // the lines.
        index.insert(kunci(vouchers[i].tanggal, vouchers[i].noBukti), i);
    }
    QSqlQuery q = Db::exec(db,
                           QStringLiteral("SELECT No_bukti, %1 FROM tjurnal WHERE Tanggal BETWEEN ? AND ?"
                                          " ORDER BY Tanggal, No_bukti, Row_id, jurnal_id")
                               .arg(QLatin1String(kBaris)),
                           {Db::date(awal), Db::date(akhir)});
    // One bucket per voucher restores the caller's order, which may differ from the query's order
    // by date and number.
    QList<QList<JurnalBaris>> per(vouchers.size());
    while (q.next()) {
        auto it = index.constFind(kunci(q.value(1).toDate(), q.value(0).toString()));
        // The date range also brings in lines of vouchers that were not asked for; these have no
        // key and are dropped.
        if (it != index.constEnd()) per[*it].append(bacaBaris(q, 1));
    }
    QList<JurnalFilterBaris> out;
    for (int i = 0; i < per.size(); ++i)
        for (const JurnalBaris &b : per[i]) out.append({i, b});
    return out;
}

QString Jumlah::teks() const {
    return balance() ? QStringLiteral("[ Balance ]") : QStringLiteral("[ Tidak Balance ]");
}

Jumlah jumlah(const QList<JurnalFilterVoucher> &vouchers) {
    Jumlah j;
    for (const JurnalFilterVoucher &v : vouchers) {
        j.debet += v.debet;
        j.kredit += v.kredit;
    }
    return j;
}

}  // namespace JurnalFilter
