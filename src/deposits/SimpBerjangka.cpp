/*
 * Does the date, interest and text arithmetic of time deposits and reads their products and
 * transaction codes from tm_produk and tm_sandi_trans. The functions keep no state between calls.
 * The closing rules answer with an empty text when a date passes and with the message to show when
 * it does not; cekTanggalTutup adds its own test in front of cekBulanTutup. Sandi::muat fills the
 * list that cari searches.
 */
#include "deposits/SimpBerjangka.h"
#include <QSqlQuery>
#include "platform/Db.h"

namespace SimpBerjangka {

QDate tambahBulan(const QDate &d, int n) {
    // QDate::addMonths keeps the day and takes the last day of a shorter month.
    return d.isValid() ? d.addMonths(n) : QDate();
}

Currency bungaBulanan(const Currency &nominal, const Currency &bungaPa) {
    // Both are scaled by 10^4; the product over 10^4 * 10^4 * 1200 is the
    // interest in whole units, rounded once.
    const __int128 hasil = static_cast<__int128>(nominal.raw()) * bungaPa.raw();
    // The 1200 stands for percent times twelve months. 1,000,000 at 6 % gives 10^10 * 60,000 = 6 *
    // 10^14, and over 1.2 * 10^11 that is 5,000. Large principals take the raw product past 64
    // bits, hence the 128-bit type.
    const __int128 bagi = static_cast<__int128>(Currency::Scale) * Currency::Scale * 1200;
    return Currency::fromUnits(divRound(hasil, bagi, Currency::Rounding::HalfEven));
}

QString padLima(const QString &entry) {
    QString t = entry.trimmed();
    // Entries of five or more characters, and below that those that are negative or not a number,
    // come back trimmed but unpadded.
    if (t.isEmpty() || t.size() >= 5) return t;
    bool ok = false;
    qlonglong n = t.toLongLong(&ok);
    if (!ok || n < 0) return t;
    return QString::number(n).rightJustified(5, '0');
}

QString noNota(const QString &huruf, const QDate &tanggal, const QString &norek) {
    return huruf + tanggal.toString(QStringLiteral("MMyy")) + norek.left(2) + norek.right(5);
}

QString cekBulanTutup(const QDate &tanggal, const QDate &tutupBuku) {
    // The month before the date may not be later than the closed month.
    const int sebelum = tanggal.year() * 12 + tanggal.month() - 2;
    // Months are numbered year * 12 + month - 1. After a closing on 31/01/2024 tutup is 24288:
    // February gives sebelum 24288 and passes, March gives 24289 and is refused. Without a
    // closing, -1 refuses dates from year 1 on.
    const int tutup = tutupBuku.isValid() ? tutupBuku.year() * 12 + tutupBuku.month() - 1 : -1;
    if (sebelum <= tutup) return {};
    return QStringLiteral("Transaksi tanggal ") + tanggal.toString(QStringLiteral("dd/MM/yyyy"))
         + QStringLiteral(" tidak dapat dilanjutkan, lakukan proses tutup buku ..!");
}

QString cekTanggalTutup(const QDate &tgl, const QDate &tutupBuku) {
    if (tutupBuku.isValid() && tgl <= tutupBuku)
        return QStringLiteral("Transaksi tanggal ") + tgl.toString(QStringLiteral("dd/MM/yyyy"))
             + QStringLiteral(" tidak dapat dilanjutkan, tanggal sudah dilakukan tutup buku ..!");
    return cekBulanTutup(tgl, tutupBuku);
}

QString pesanPerkiraan(const QString &kode, int tahun) {
    return QStringLiteral("Master Perkiraan '") + kode + QStringLiteral("', Ditahun '") + QString::number(tahun)
         + QStringLiteral("' Tidak ada, Proses Tidak Dapat Dilanjutkan, Hubungi Administrator ...!");
}

QDate tanggal(const QVariant &v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

std::optional<Produk> produk(QSqlDatabase db, const QString &norekAtauId) {
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT produk_id, nama, jw, bunga, no_akun, bunga_no_akun, titip_bunga_no_akun,"
                                              " pinalty_no_akun FROM tm_produk WHERE produk_id = ?"),
                           {norekAtauId.left(2)});
    if (!q.next()) return std::nullopt;
    return Produk{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), Db::money(q.value(3)),
                  q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString()};
}

// The pointer leads into semua, so it holds only while this Sandi lives and the list is unchanged;
// an unknown id gives nullptr.
const Kode *Sandi::cari(const QString &id) const {
    for (const Kode &k : semua)
        if (k.id == id) return &k;
    return nullptr;
}

Sandi Sandi::muat(QSqlDatabase db) {
    Sandi s;
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT sandi_trans_id, nama, dk, no_nota, pros_ttp_buku FROM tm_sandi_trans"
                                              " WHERE kategori_id = '2' ORDER BY sandi_trans_id"));
    while (q.next()) {
        Kode k{q.value(0).toString(), q.value(1).toString(), q.value(2).toString().trimmed(),
               q.value(3).toString().trimmed()};
        s.semua << k;
        // Rows arrive ordered by sandi_trans_id, so of two codes with the same letters the first
        // one takes the slot. A role without a code keeps an empty id.
        auto peran = [&](Kode &slot, const char *huruf) {
            if (slot.id.isEmpty() && k.huruf == QLatin1String(huruf)) slot = k;
        };
        peran(s.dy, "DY");
        peran(s.dn, "DN");
        peran(s.dt, "DT");
        peran(s.dp, "DP");
        peran(s.db, "DB");
    }
    return s;
}

}  // namespace SimpBerjangka
