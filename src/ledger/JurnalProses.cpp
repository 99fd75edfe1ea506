#include "ledger/JurnalProses.h"
#include <QDateTime>
#include <QSet>
#include "platform/Db.h"

namespace JurnalProses {

namespace {

QVariant sekarang() { return Db::dateTime(QDateTime::currentDateTime()); }

QList<JurnalVoucher> bacaVoucher(QSqlQuery q, bool ticked) {
    QList<JurnalVoucher> out;
    while (q.next()) {
        JurnalVoucher v;
        v.ticked = ticked;
        v.tanggal = q.value(0).toDate();
        v.tglValidasi = q.value(1).toDate();
        v.sandiTransId = q.value(2).toString();
        v.statusVal = q.value(3).toString();
        v.noBukti = q.value(4).toString();
        v.keterangan = q.value(5).toString();
        out.append(v);
    }
    return out;
}

JurnalBarisList bacaBaris(QSqlQuery q) {
    JurnalBarisList r;
    while (q.next()) {
        JurnalBaris b;
        b.tanggal = q.value(0).toDate();
        b.kodePerk = q.value(1).toString();
        b.namaPerk = q.value(2).toString();
        b.debet = Db::money(q.value(3));
        b.kredit = Db::money(q.value(4));
        b.pst = q.value(5).toInt();
        r.jumlahDebet += b.debet;
        r.jumlahKredit += b.kredit;
        r.baris.append(b);
    }
    return r;
}

const char *kKolomBaris = "SELECT Tanggal, Kode_perk, Nama_perk, Debet, Kredit, Pst FROM tjurnal ";

// A voucher listed more than once (its lines carry several descriptions)
// is handled once.
QString kunci(const QDate &d, const QString &bukti) { return d.toString(Qt::ISODate) + '|' + bukti; }

}  // namespace

QList<JurnalVoucher> daftarValidasi(QSqlDatabase db, const QDate &awal, const QDate &akhir) {
    return bacaVoucher(Db::exec(db,
                                QStringLiteral("SELECT DISTINCT Tanggal, Tgl_validasi, Sandi_Trans_Id, Status_Val,"
                                               " No_bukti, Keterangan FROM tjurnal"
                                               " WHERE Tgl_validasi BETWEEN ? AND ? AND Status_Val = '0'"
                                               " ORDER BY Tgl_validasi, No_bukti, Keterangan"),
                                {Db::date(awal), Db::date(akhir)}),
                       false);
}

JurnalBarisList barisValidasi(QSqlDatabase db, const QDate &tglValidasi, const QString &noBukti) {
    return bacaBaris(Db::exec(db,
                              QString::fromLatin1(kKolomBaris) +
                                  QStringLiteral("WHERE Tgl_validasi = ? AND No_bukti = ? AND Status_Val = '0'"
                                                 " ORDER BY Row_id"),
                              {Db::date(tglValidasi), noBukti}));
}

int validasi(QSqlDatabase db, const QList<JurnalVoucher> &vouchers) {
    QSet<QString> done;
    int n = 0;
    QVariant now = sekarang();
    Db::Transaction t(db);
    for (const JurnalVoucher &v : vouchers) {
        if (!v.ticked || done.contains(kunci(v.tglValidasi, v.noBukti))) continue;
        done.insert(kunci(v.tglValidasi, v.noBukti));
        n += Db::exec(db,
                      QStringLiteral("UPDATE tjurnal SET Tanggal = IF(Jns_Jurnal = 'JU', Tanggal, Tgl_validasi),"
                                     " Status_Val = '1', Status_Replikasi = '0', Tgl_Edit = ? WHERE Tgl_validasi = ? AND No_bukti = ?"),
                      {now, Db::date(v.tglValidasi), v.noBukti})
                 .numRowsAffected();
    }
    t.commit();
    return n;
}

QList<JurnalVoucher> daftarKoreksi(QSqlDatabase db, const QDate &tglValidasi) {
    return bacaVoucher(Db::exec(db,
                                QStringLiteral("SELECT DISTINCT Tanggal, Tgl_validasi, Sandi_Trans_Id, Status_Val,"
                                               " No_bukti, Keterangan FROM tjurnal"
                                               " WHERE Tgl_validasi = ? AND Status_Val = '1' AND Pst = 0"
                                               " ORDER BY No_bukti, Keterangan"),
                                {Db::date(tglValidasi)}),
                       true);
}

JurnalBarisList barisKoreksi(QSqlDatabase db, const QDate &tglValidasi, const QString &noBukti) {
    return bacaBaris(Db::exec(db,
                              QString::fromLatin1(kKolomBaris) +
                                  QStringLiteral("WHERE Tgl_validasi = ? AND No_bukti = ? AND Status_Val = '1'"
                                                 " AND Pst = 0 ORDER BY Row_id"),
                              {Db::date(tglValidasi), noBukti}));
}

int koreksi(QSqlDatabase db, const QList<JurnalVoucher> &vouchers) {
    QSet<QString> done;
    int n = 0;
    QVariant now = sekarang();
    Db::Transaction t(db);
    for (const JurnalVoucher &v : vouchers) {
        if (v.ticked || done.contains(kunci(v.tglValidasi, v.noBukti))) continue;
        done.insert(kunci(v.tglValidasi, v.noBukti));
        n += Db::exec(db,
                      QStringLiteral("UPDATE tjurnal SET Tanggal = IF(Jns_Jurnal = 'JU', Tanggal, '0000-00-00'),"
                                     " Status_Val = '0', Tgl_Edit = ?"
                                     " WHERE Tgl_validasi = ? AND No_bukti = ? AND Pst = 0"),
                      {now, Db::date(v.tglValidasi), v.noBukti})
                 .numRowsAffected();
    }
    t.commit();
    return n;
}

QList<PostingVoucher> daftarPosting(QSqlDatabase db, const QDate &awal, const QDate &akhir) {
    QSqlQuery q = Db::exec(db,
                           QStringLiteral("SELECT Tanggal, No_bukti, MIN(Sandi_Trans_Id), MIN(Norek_Simp),"
                                          " MIN(Norek_Pinj), MIN(Norek_Dep), MIN(Keterangan) FROM tjurnal"
                                          " WHERE Tanggal BETWEEN ? AND ? AND Pst = 0"
                                          " GROUP BY Tanggal, No_bukti ORDER BY Tanggal, No_bukti"),
                           {Db::date(awal), Db::date(akhir)});
    QList<PostingVoucher> out;
    while (q.next()) {
        PostingVoucher v;
        v.tanggal = q.value(0).toDate();
        v.noBukti = q.value(1).toString();
        v.sandiTransId = q.value(2).toString();
        v.norekSimp = q.value(3).toString();
        v.norekPinj = q.value(4).toString();
        v.norekDep = q.value(5).toString();
        v.keterangan = q.value(6).toString();
        out.append(v);
    }
    return out;
}

JurnalBarisList barisPosting(QSqlDatabase db, const QDate &tanggal, const QString &noBukti) {
    return bacaBaris(Db::exec(db,
                              QString::fromLatin1(kKolomBaris) +
                                  QStringLiteral("WHERE Tanggal = ? AND No_bukti = ? ORDER BY Row_id"),
                              {Db::date(tanggal), noBukti}));
}

int posting(QSqlDatabase db, const QList<PostingVoucher> &vouchers) {
    int n = 0;
    Db::Transaction t(db);
    for (const PostingVoucher &v : vouchers) {
        if (!v.tanggal.isValid()) continue;   // never the undated lines of unvalidated vouchers
        n += Db::exec(db, QStringLiteral("UPDATE tjurnal SET Pst = 1 WHERE Tanggal = ? AND No_bukti = ? AND Pst = 0"),
                      {Db::date(v.tanggal), v.noBukti})
                 .numRowsAffected();
    }
    t.commit();
    return n;
}

int unPosting(QSqlDatabase db, const QDate &awal, const QDate &akhir) {
    Db::Transaction t(db);
    int n = Db::exec(db, QStringLiteral("UPDATE tjurnal SET Pst = 0 WHERE Tanggal BETWEEN ? AND ? AND Pst = 1"),
                     {Db::date(awal), Db::date(akhir)})
                .numRowsAffected();
    t.commit();
    return n;
}

}  // namespace JurnalProses
