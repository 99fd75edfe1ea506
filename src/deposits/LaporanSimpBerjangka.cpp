/*
 * Builds the SQL of the time-deposit reports and of the deposit card and returns the results as
 * rows held in memory. The list functions check their dates if they take some, put the statement
 * together and pass it to baca; a sort choice becomes column text through kolomUrut, while dates,
 * accounts and codes travel as bound values. Smaller lookups give the criteria windows their
 * products and default bounds. No state is kept between calls, so each function can be called
 * alone and in any order.
 */
#include "deposits/LaporanSimpBerjangka.h"
#include <QSet>
#include "platform/Db.h"

namespace LaporanSimpBerjangka {

namespace {

// Runs before the statement is built, so an invalid date ends in a DbError and not in a query. The
// order of two dates is not checked: with dari after sampai the conditions match nothing and the
// report is empty.
void cekTanggal(const QDate &d) {
    if (!d.isValid()) throw DbError(QStringLiteral("Tanggal tidak valid ..!"));
}

// The query object ends with this call, so what the caller receives is the in-memory source and
// not an open cursor. The values in params must stand in the order of the question marks in sql.
Rows baca(QSqlDatabase db, const QString &sql, const QVariantList &params) {
    QSqlQuery q = Db::exec(db, sql, params);
    return rpt::MemoryRowSource::fromQuery(q);
}

// The ORDER BY of a sort choice: a fixed text per choice, never input.
QString kolomUrut(Urutan u) {
    // There is no default case, so a compiler can warn when a value is added to Urutan and has no
    // column here. NoRekening leaves the switch and gets the account number below it.
    switch (u) {
    case Urutan::Nama: return QStringLiteral("a.nama");
    case Urutan::TglBuka: return QStringLiteral("m.TGL_BUKA");
    case Urutan::TglJTempo: return QStringLiteral("m.TGL_JTEMPO");
    case Urutan::NoBilyet: return QStringLiteral("m.NO_BILYET");
    case Urutan::Bunga: return QStringLiteral("m.BUNGA_PA");
    case Urutan::Nominal: return QStringLiteral("m.NOMINAL");
    case Urutan::NorekSimpanan: return QStringLiteral("m.NOREK_SIMP");
    case Urutan::NoRekening: break;
    }
    return QStringLiteral("m.NOREK_DEP");
}

// Needs the alias m for the deposit and a for the member, which the column lists and kolomUrut
// use. The blank at the end matters, because callers append WHERE or LEFT JOIN directly. The inner
// join drops a deposit whose member row does not exist.
const char *kAkun = " FROM td_dep_m m JOIN tm_anggota a ON a.anggota_id = m.ANGGOTA_ID ";

}  // namespace

// The columns are selected in the order of the fields of Produk, since each row fills the struct
// by position. A NULL jw becomes 0.
QList<Produk> daftarProduk(QSqlDatabase db) {
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT produk_id, nama, jns_produk, jw FROM tm_produk"
                                              " WHERE jns_produk LIKE 'DEP%' ORDER BY produk_id"));
    QList<Produk> out;
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()});
    return out;
}

// Product 02 and branch 01 give "0201.", to which the form adds the typed serial.
QString prefix(const QString &produkId, const QString &cabang) { return produkId + cabang + QLatin1Char('.'); }

// Takes the prefix without its point, because it is compared with PRODUK_ID, which holds product
// and branch together. All accounts under one prefix begin alike, so the smallest and largest
// number as text also carry the smallest and largest serial: 0201.00012 gives 00012.
QPair<QString, QString> serialAwalAkhir(QSqlDatabase db, const QString &prefixTanpaTitik) {
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT RIGHT(MIN(NOREK_DEP), 5), RIGHT(MAX(NOREK_DEP), 5)"
                                              " FROM td_dep_m WHERE PRODUK_ID = ?"),
                           {prefixTanpaTitik});
    // MIN and MAX without GROUP BY return one row even when nothing matches. Its NULLs become
    // empty strings, so a product without accounts yields an empty pair by the last return.
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

QPair<QString, QString> sandiAwalAkhir(QSqlDatabase db) {
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT MIN(sandi_trans_id), MAX(sandi_trans_id) FROM tm_sandi_trans"
                                              " WHERE kategori_id = '2'"));
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

// Each movement fills one of the two amount columns, chosen by the dk of its code: a K movement of
// 500 gives kredit 500 and debet 0. The code table is joined with LEFT JOIN, so a movement with an
// unknown code is still listed, with 0 in both columns.
Rows mutasiHarian(QSqlDatabase db, const QDate &dari, const QDate &sampai, const QString &rek1,
                  const QString &rek2, const QString &sandi1, const QString &sandi2) {
    cekTanggal(dari);
    cekTanggal(sampai);
    return baca(db,
                QStringLiteral("SELECT t.NOREK_DEP AS norek_dep, a.nama, t.SANDI_TRANS_ID AS sandi_trans_id,"
                               " t.NO_NOTA AS no_nota, t.TGL_TRANS AS tgl_trans,"
                               " CASE WHEN s.dk = 'K' THEN t.NOMINAL ELSE 0 END AS kredit,"
                               " CASE WHEN s.dk = 'D' THEN t.NOMINAL ELSE 0 END AS debet"
                               " FROM td_dep_mutasi t JOIN td_dep_m m ON m.NOREK_DEP = t.NOREK_DEP"
                               " JOIN tm_anggota a ON a.anggota_id = m.ANGGOTA_ID"
                               " LEFT JOIN tm_sandi_trans s ON s.sandi_trans_id = t.SANDI_TRANS_ID"
                               " WHERE t.TGL_TRANS BETWEEN ? AND ? AND t.NOREK_DEP BETWEEN ? AND ?"
                               " AND t.SANDI_TRANS_ID BETWEEN ? AND ?"
                               " ORDER BY t.NOREK_DEP, t.TGL_TRANS, t.SANDI_TRANS_ID, t.NO_NOTA"),
                {dari, sampai, rek1, rek2, sandi1, sandi2});
}

// The product is sorted before the chosen column, so the choice orders the deposits inside their
// product and the products stay together. The account number comes last to give deposits with
// equal values a fixed order. The product name is looked up by the first two characters of
// PRODUK_ID, which are the part without the branch.
Rows nominatifDetail(QSqlDatabase db, const QString &rek1, const QString &rek2, Urutan urutan) {
    return baca(db,
                QStringLiteral("SELECT m.NOREK_DEP AS norek_dep, m.PRODUK_ID AS produk_id, p.nama AS nama_produk,"
                               " m.ANGGOTA_ID AS anggota_id, a.nama, m.TGL_BUKA AS tgl_buka,"
                               " m.TGL_JTEMPO AS tgl_jtempo, m.NOMINAL AS nominal, m.BUNGA_PA AS bunga_pa,"
                               " m.NO_BILYET AS no_bilyet") +
                    QLatin1String(kAkun) +
                    QStringLiteral("LEFT JOIN tm_produk p ON p.produk_id = LEFT(m.PRODUK_ID, 2)"
                                   " WHERE m.NOREK_DEP BETWEEN ? AND ? ORDER BY m.PRODUK_ID, ") +
                    kolomUrut(urutan) + QStringLiteral(", m.NOREK_DEP"),
                {rek1, rek2});
}

// MAX(p.nama) is there to satisfy the grouping: the rows of one PRODUK_ID share their first two
// characters and so their product name. Two branches of a product form two groups, as the group is
// the whole PRODUK_ID.
Rows nominatifSummary(QSqlDatabase db, const QString &rek1, const QString &rek2) {
    return baca(db,
                QStringLiteral("SELECT m.PRODUK_ID AS produk_id, MAX(p.nama) AS nama_produk, COUNT(*) AS jumlah,"
                               " SUM(m.NOMINAL) AS total FROM td_dep_m m"
                               " LEFT JOIN tm_produk p ON p.produk_id = LEFT(m.PRODUK_ID, 2)"
                               " WHERE m.NOREK_DEP BETWEEN ? AND ? GROUP BY m.PRODUK_ID ORDER BY m.PRODUK_ID"),
                {rek1, rek2});
}

// The upper bound is the day after sampai, left out: with sampai 31 January the condition is
// before 1 February, so a due date stored with a time on the 31st is still found.
Rows jatuhTempo(QSqlDatabase db, const QDate &dari, const QDate &sampai, Urutan urutan) {
    cekTanggal(dari);
    cekTanggal(sampai);
    return baca(db,
                QStringLiteral("SELECT m.NOREK_DEP AS norek_dep, m.PRODUK_ID AS produk_id, m.NOREK_SIMP AS norek_simp,"
                               " m.ANGGOTA_ID AS anggota_id, m.PERPANJANGAN_KE AS perpanjangan_ke, a.nama,"
                               " m.TGL_BUKA AS tgl_buka, m.TGL_JTEMPO AS tgl_jtempo, m.NOMINAL AS nominal,"
                               " m.PAJAK AS pajak, m.BUNGA AS bunga, m.BUNGA - m.PAJAK AS bunga_net,"
                               " m.BUNGA_PA AS bunga_pa, m.NO_BILYET AS no_bilyet") +
                    QLatin1String(kAkun) +
                    QStringLiteral("WHERE m.TGL_JTEMPO >= ? AND m.TGL_JTEMPO < ? ORDER BY ") + kolomUrut(urutan) +
                    QStringLiteral(", m.NOREK_DEP"),
                {dari, sampai.addDays(1)});
}

// Gives one line per interest row, so a deposit with three rows in the period appears three times
// with the same nominal; totalNominalSekali exists for such lists. Interest, tax and rate come
// from the interest row d, not from the deposit.
Rows bunga(QSqlDatabase db, const QDate &dari, const QDate &sampai, bool diproses) {
    cekTanggal(dari);
    cekTanggal(sampai);
    return baca(db,
                QStringLiteral("SELECT m.NOREK_DEP AS norek_dep, d.tgl_bunga, m.PRODUK_ID AS produk_id,"
                               " m.NOREK_SIMP AS norek_simp, m.ANGGOTA_ID AS anggota_id,"
                               " m.PERPANJANGAN_KE AS perpanjangan_ke, a.nama, m.TGL_BUKA AS tgl_buka,"
                               " m.TGL_JTEMPO AS tgl_jtempo, m.NOMINAL AS nominal, d.pajak, d.bunga,"
                               " d.bunga - d.pajak AS bunga_net, d.bunga_pa, m.NO_BILYET AS no_bilyet"
                               " FROM td_dep_d d JOIN td_dep_m m ON m.NOREK_DEP = d.norek_dep"
                               " JOIN tm_anggota a ON a.anggota_id = m.ANGGOTA_ID"
                               " WHERE d.tgl_bunga BETWEEN ? AND ? AND ") +
                    (diproses ? QStringLiteral("d.status_proses = '1'") : QStringLiteral("d.status_proses <> '1'")) +
                    QStringLiteral(" ORDER BY m.NOREK_DEP, d.tgl_bunga, d.det_id"),
                {dari, sampai});
}

// The first row of an account adds its nominal and later ones are skipped. A deposit of 10,000,000
// with three interest rows adds 10,000,000, not 30,000,000. The rows need not be sorted, but they
// must have the columns norek_dep and nominal.
Currency totalNominalSekali(const rpt::RowSource &rows) {
    const int cRek = rows.columnIndex(QStringLiteral("norek_dep"));
    const int cNom = rows.columnIndex(QStringLiteral("nominal"));
    QSet<QString> dilihat;
    Currency total;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString rek = rows.value(r, cRek).toString();
        if (dilihat.contains(rek)) continue;
        dilihat.insert(rek);
        total = total + Db::money(rows.value(r, cNom));
    }
    return total;
}

Kartu kartu(QSqlDatabase db, const QString &norekDep) {
    Kartu k;
    // Read before the account itself, so namaProduk can be filled even when the number is not
    // found and ada stays false.
    QSqlQuery p = Db::exec(db, QStringLiteral("SELECT nama FROM tm_produk WHERE produk_id = ?"), {norekDep.left(2)});
    if (p.next()) k.namaProduk = p.value(0).toString();
    QSqlQuery q = Db::exec(db,
                           QStringLiteral("SELECT a.nama, a.alamat, m.NOMINAL, m.BUNGA_PA, m.BUNGA, m.PAJAK,"
                                          " m.TGL_BUKA, m.TGL_JTEMPO, m.PERPANJANGAN_KE") +
                               QLatin1String(kAkun) + QStringLiteral("WHERE m.NOREK_DEP = ?"),
                           {norekDep});
    // The remaining fields keep their defaults here, so callers must look at ada before they use
    // them.
    if (!q.next()) return k;
    k.ada = true;
    k.nama = q.value(0).toString();
    k.alamat = q.value(1).toString();
    k.nominal = Db::money(q.value(2));
    k.bungaPa = Db::money(q.value(3));
    k.bunga = Db::money(q.value(4));
    k.pajak = Db::money(q.value(5));
    k.tglBuka = q.value(6).toDate();
    k.tglJTempo = q.value(7).toDate();
    k.perpanjanganKe = q.value(8).toInt();
    return k;
}

// The join on perpanjangan_ke keeps the rows of the term the deposit is in now; rows of earlier
// terms stay in the table but are not shown.
Rows kartuRows(QSqlDatabase db, const QString &norekDep) {
    return baca(db,
                QStringLiteral("SELECT d.nomor, d.tgl_bunga, d.no_nota, d.bunga, d.pajak, d.bunga - d.pajak AS bunga_net,"
                               " d.tgl_realisasi, d.staff_id FROM td_dep_d d"
                               " JOIN td_dep_m m ON m.NOREK_DEP = d.norek_dep AND d.perpanjangan_ke = m.PERPANJANGAN_KE"
                               " WHERE d.norek_dep = ? ORDER BY d.nomor, d.det_id"),
                {norekDep});
}

}  // namespace LaporanSimpBerjangka
