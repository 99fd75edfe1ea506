/*
 * Rebuilds a receipt from the stored movement instead of from a payment just made. tanggal lists
 * the payments of an account that can be printed again, and a date and number from that list
 * identify the movement for kwitansi. Both queries are limited to the two movement codes given to
 * the constructor, so a disbursement under another code is neither listed nor printed. The
 * remainder is read at the time of printing, so a receipt printed again after later payments can
 * show a smaller one.
 */
#include "loans/KwitansiUlang.h"
#include <QSqlQuery>
#include "app/Umum.h"
#include "platform/Db.h"

KwitansiUlang::KwitansiUlang(QSqlDatabase db, QString sandiPJA, QString sandiPJL)
    : db_(db), pja_(std::move(sandiPJA)), pjl_(std::move(sandiPJL)) {}

QList<TanggalKwitansi> KwitansiUlang::tanggal(const QString &norek) const {
    QList<TanggalKwitansi> l;
    // NO_URUT settles the order of payments made on the same day.
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT TGL_TRANS, NO_NOTA FROM tp_pinj_mutasi WHERE NOREK_PINJ = ?"
                                               " AND SANDI_TRANS_ID IN (?, ?) ORDER BY TGL_TRANS, NO_URUT"),
                           {norek, pja_, pjl_});
    while (q.next()) l << TanggalKwitansi{q.value(0).toDate(), q.value(1).toString()};
    return l;
}

std::optional<KwitansiPinjaman> KwitansiUlang::kwitansi(const QString &norek, const QDate &tgl, const QString &noNota,
                                                        const QString &namaPerusahaan,
                                                        const QString &alamatKantor) const {
    // The account and member must exist for a row to come back, while a missing product or user
    // just leaves its fields empty. DATE() drops a time of day stored with the movement, so the
    // day alone is compared. One row is read, the first that matches.
    QSqlQuery q = Db::exec(
        db_,
        QStringLiteral("SELECT p.jns_pinj, b.nama, b.alamat, m.TGL_TRANS, a.anggota_id, m.ANGS_KE, m.ANGS_POKOK,"
                       " m.ANGS_BUNGA, m.BIAYA_DENDA, a.plafon, m.BAKI_DEBET, a.jw, a.TGL_BUKA, a.tgl_jtempo,"
                       " u.username, m.TOTAL_BUNGA, a.bunga_bln, a.NOREK_PINJ"
                       " FROM tp_pinj_mutasi m JOIN tp_pinj_m a ON a.NOREK_PINJ = m.NOREK_PINJ"
                       " JOIN tm_anggota b ON b.anggota_id = a.anggota_id"
                       " LEFT JOIN tm_produk p ON p.produk_id = LEFT(a.produk_id, 2)"
                       " LEFT JOIN tuser u ON u.userid = m.STAFF_ID"
                       " WHERE m.NOREK_PINJ = ? AND m.SANDI_TRANS_ID IN (?, ?) AND DATE(m.TGL_TRANS) = ? AND m.NO_NOTA = ?"),
        {norek, pja_, pjl_, tgl.toString(QStringLiteral("yyyy-MM-dd")), noNota});
    if (!q.next()) return std::nullopt;
    KwitansiPinjaman k;
    k.judul = QStringLiteral("BUKTI PEMBAYARAN ANGSURAN");
    k.namaPerusahaan = namaPerusahaan;
    k.alamatKantor = alamatKantor;
    // A product that was not found gives an empty kind, which is treated as not "M".
    const bool jenisM = q.value(0).toString() == QLatin1String("M");
    k.nama = q.value(1).toString();
    k.alamat = q.value(2).toString();
    k.tglTrans = q.value(3).toDate();
    k.anggotaId = q.value(4).toString();
    k.angsKe = q.value(5).toInt();
    k.angsPokok = Db::money(q.value(6));
    k.angsBunga = Db::money(q.value(7));
    k.biayaDenda = Db::money(q.value(8));
    k.totalSetoran = k.angsPokok + k.angsBunga + k.biayaDenda;
    k.plafon = Db::money(q.value(9));
    k.bakiDebet = Db::money(q.value(10));
    k.jw = q.value(11).toInt();
    k.tglBuka = q.value(12).toDate();
    k.tglJtempo = q.value(13).toDate();
    k.userName = q.value(14).toString();
    k.norek = q.value(17).toString();
    k.jnsPinj = q.value(0).toString();
    // baki_debet + plafon x bunga_bln x jw / 100 - total_bunga: principal and
    // interest still to pay as agreed.
    k.sisaPinjaman = jenisM ? k.bakiDebet
                            : k.bakiDebet + k.plafon.mulDiv(Db::money(q.value(16)).raw() * k.jw, 1000000) -
                                  Db::money(q.value(15));
    if (jenisM) {
        k.labelSisa = QStringLiteral("Sisa Pokok");
        k.sisa = k.bakiDebet;
    } else {
        // What the schedule still asks at the time of printing.
        k.labelSisa = QStringLiteral("Sisa Pokok+Bunga");
        // This differs from sisaPinjaman, which follows the agreed terms and the movement's own
        // balance: here the unpaid rows are summed as they stand now. No unpaid rows give 0.
        k.sisa = Db::money(Db::scalar(db_, QStringLiteral("SELECT COALESCE(SUM(POKOK), 0) + COALESCE(SUM(BUNGA), 0)"
                                                          " FROM tp_pinj_d WHERE NOREK_PINJ = ? AND STATUS_ANGS = 0"),
                                      {norek}));
    }
    k.terbilang = Terbilang(k.totalSetoran) + QStringLiteral(" Rupiah");
    QSqlQuery c = Db::exec(db_, QStringLiteral("SELECT subgroups, nilaichar FROM tm_setupall WHERE `groups` ="
                                               " 'CatatanKwitansiAngs' AND subgroups IN ('CatatanKwitansiAngs1',"
                                               " 'CatatanKwitansiAngs2')"));
    while (c.next())
        (c.value(0).toString() == QLatin1String("CatatanKwitansiAngs1") ? k.catatan1 : k.catatan2) = c.value(1).toString();
    return k;
}
