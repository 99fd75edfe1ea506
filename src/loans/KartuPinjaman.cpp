/*
 * Reads what a loan card shows: the loan with its member and terms as one record, and its schedule
 * or its payments as a table of rows. baca fills the record field by field, while jadwal and
 * realisasi each hand a query to isi, which copies the result into memory. The aliases in those
 * queries give both tables the same column names, and isi relies on the names to recognise money.
 */
#include "loans/KartuPinjaman.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include "platform/Db.h"

QString DataKartuPinjaman::waktu(const QString &hmb) {
    if (hmb == QLatin1String("H")) return QStringLiteral("HARI");
    if (hmb == QLatin1String("M")) return QStringLiteral("MINGGU");
    if (hmb == QLatin1String("B")) return QStringLiteral("BULAN");
    return {};
}

DataKartuPinjaman KartuPinjaman::baca(const QString &norek) const {
    DataKartuPinjaman k;
    k.norek = norek.trimmed();
    if (k.norek.isEmpty()) return k;
    k.jnsProduk = Db::scalar(db_, QStringLiteral("SELECT nama FROM tm_produk WHERE produk_id = ?"), {k.norek.left(2)})
                      .toString();
    // The member is an inner join, so a loan whose member row is missing reads as not found. The
    // instalment type is a left join and leaves jnsAngsuran empty when there is no match.
    QSqlQuery q = Db::exec(db_,
                           QStringLiteral("SELECT m.ANGGOTA_ID, a.NAMA, a.ALAMAT, m.PLAFON, m.BAKI_DEBET, m.HMB, m.BUNGA,"
                                          " m.TGL_BUKA, m.TGL_JTEMPO, m.JW, m.AO, j.jenis_angs FROM tp_pinj_m m"
                                          " JOIN tm_anggota a ON a.ANGGOTA_ID = m.ANGGOTA_ID"
                                          " LEFT JOIN tm_jenis_angs j ON j.jenis_angs_id = m.JENIS_ANGS_ID"
                                          " WHERE m.NOREK_PINJ = ?"),
                           {k.norek});
    // On this return ada is still false, but norek and jnsProduk are already filled.
    if (!q.next()) return k;
    k.ada = true;
    k.anggota_id = q.value(0).toString();
    k.nama = q.value(1).toString();
    k.alamat = q.value(2).toString();
    k.plafon = Db::money(q.value(3));
    k.bakiDebet = Db::money(q.value(4));
    k.hmb = q.value(5).toString();
    k.bunga = Db::money(q.value(6));
    k.tglBuka = q.value(7).toDate();
    k.tglJtempo = q.value(8).toDate();
    k.jw = q.value(9).toInt();
    k.ao = q.value(10).toString();
    k.jnsAngsuran = q.value(11).toString();
    return k;
}

namespace {
TabelPinjaman isi(QSqlDatabase db, const QString &sql, const QString &norek) {
    QSqlQuery q = Db::exec(db, sql, {norek.trimmed()});
    auto t = std::make_shared<rpt::MemoryRowSource>();
    // The columns are taken from the result itself, so an alias in the query becomes the column
    // name a layout looks up.
    const int n = q.record().count();
    for (int i = 0; i < n; ++i) t->addColumn(q.record().fieldName(i));
    // Columns 3.. up to the money ones are DECIMAL: exact.
    while (q.next()) {
        QVariantList v;
        for (int i = 0; i < n; ++i) {
            const QString c = q.record().fieldName(i);
            // Money is recognised by exact upper-case name. A new money column has to be added
            // here, or it goes into the row as the driver delivers it instead of as Currency.
            const bool uang = c == "POKOK" || c == "BUNGA" || c == "TOTAL_ANGS" || c == "BAKI_DEBET" || c == "TOTAL_BUNGA";
            v << (uang ? QVariant::fromValue(Db::money(q.value(i))) : q.value(i));
        }
        t->addRow(v);
    }
    return t;
}
}  // namespace

TabelPinjaman KartuPinjaman::jadwal(const QString &norek) const {
    return isi(db_,
               QStringLiteral("SELECT d.NOMOR, d.TGL_ANGS, d.TGL_TRANS, d.POKOK, d.BUNGA, d.TOTAL_ANGS, d.BAKI_DEBET,"
                              " d.TOTAL_BUNGA, m.AO, d.STATUS_ANGS FROM tp_pinj_d d"
                              " JOIN tp_pinj_m m ON m.NOREK_PINJ = d.NOREK_PINJ WHERE d.NOREK_PINJ = ? ORDER BY d.NOMOR"),
               norek);
}

// The movement date is returned as TGL_ANGS and NO_URUT as NOMOR, so here TGL_ANGS is the day of
// payment, not a due date.
TabelPinjaman KartuPinjaman::realisasi(const QString &norek) const {
    return isi(db_,
               QStringLiteral("SELECT NO_URUT AS NOMOR, TGL_TRANS AS TGL_ANGS, ANGS_POKOK AS POKOK, ANGS_BUNGA AS BUNGA,"
                              " TOTAL_ANGS, BAKI_DEBET, TOTAL_BUNGA FROM tp_pinj_mutasi"
                              " WHERE NOREK_PINJ = ? AND NO_URUT <> 0 ORDER BY NO_URUT"),
               norek);
}
