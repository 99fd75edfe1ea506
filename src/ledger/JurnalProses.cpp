/*
 * Lists journal vouchers and moves them through validation, its correction and posting, all by
 * changing columns of tjurnal. A run writes the date and number of each chosen voucher into a
 * temporary key table and then updates the matching lines with one joined UPDATE. That table
 * belongs to the connection, so emptying, filling and updating must happen on the same one, in
 * that order. The key functions can also be called separately by code that fills the table itself.
 * Validation and correction match the key's date with Tgl_validasi, posting with Tanggal.
 */
#include "ledger/JurnalProses.h"
#include <QDateTime>
#include "platform/Db.h"

namespace JurnalProses {

namespace {

// Reads by position, so both SELECT DISTINCT statements must keep the same six columns in the same
// order. The tick is not stored in tjurnal; the caller chooses the starting one.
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

// Adds up the sums while reading, so they cover exactly the lines returned. The positions are
// those of kKolomBaris; no rows give an empty list.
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

// The space at the end is needed: the callers append their WHERE directly.
const char *kKolomBaris = "SELECT Tanggal, Kode_perk, Nama_perk, Debet, Kredit, Pst FROM tjurnal ";

// Pairs per INSERT: a few hundred kilobytes of statement at most.
constexpr int kKunciPerInsert = 1000;

}  // namespace

// DISTINCT works on all six columns, so a voucher whose lines carry two descriptions gives two
// entries. Both lead to the same key, and a run on either takes the whole voucher.
QList<JurnalVoucher> daftarValidasi(QSqlDatabase db, const QDate &awal, const QDate &akhir) {
    return bacaVoucher(Db::exec(db,
                                QStringLiteral("SELECT DISTINCT Tanggal, Tgl_validasi, Sandi_Trans_Id, Status_Val,"
                                               " No_bukti, Keterangan FROM tjurnal"
                                               " WHERE Tgl_validasi BETWEEN ? AND ? AND ") + syaratValidasi() +
                                    QStringLiteral(" ORDER BY Tgl_validasi, No_bukti, Keterangan"),
                                {Db::date(awal), Db::date(akhir)}),
                       false);
}

// Repeats the condition of the list, so lines of the same voucher that are already validated are
// neither shown nor summed.
JurnalBarisList barisValidasi(QSqlDatabase db, const QDate &tglValidasi, const QString &noBukti) {
    return bacaBaris(Db::exec(db,
                              QString::fromLatin1(kKolomBaris) +
                                  QStringLiteral("WHERE Tgl_validasi = ? AND No_bukti = ? AND ") + syaratValidasi() +
                                  QStringLiteral(" ORDER BY Row_id"),
                              {Db::date(tglValidasi), noBukti}));
}

int validasi(QSqlDatabase db, const QList<JurnalVoucher> &vouchers) {
    // The keys are gathered outside the retried part, as they do not change between attempts.
    QList<KunciVoucher> kunci;
    for (const JurnalVoucher &v : vouchers)
        if (v.ticked) kunci.append({v.tglValidasi, v.noBukti});
    return Db::retryOnDeadlock([&] {
        Db::Transaction t(db);
        // Emptying comes first in each attempt, so keys of an earlier run or attempt cannot join
        // this one.
        kosongkanKunci(db);
        tambahKunci(db, kunci);
        int n = validasiKunci(db, QDateTime::currentDateTime());
        t.commit();
        return n;
    });
}

// Posted lines are left out; they must go through unPosting() before they can be corrected.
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

// The tick means the opposite of a choice here: entries arrive ticked as validated, and those the
// user has unticked are taken back.
int koreksi(QSqlDatabase db, const QList<JurnalVoucher> &vouchers) {
    QList<KunciVoucher> kunci;
    for (const JurnalVoucher &v : vouchers)
        if (!v.ticked) kunci.append({v.tglValidasi, v.noBukti});
    return Db::retryOnDeadlock([&] {
        Db::Transaction t(db);
        kosongkanKunci(db);
        tambahKunci(db, kunci);
        int n = koreksiKunci(db, QDateTime::currentDateTime());
        t.commit();
        return n;
    });
}

// Grouping gives one entry per date and number, and MIN picks a single value where the lines
// differ, for example the smallest of two descriptions. Generated lines not yet validated have a
// zero Tanggal, so a real period does not reach them.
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

// No test of Pst, so lines already posted are shown too when a voucher is posted in part.
JurnalBarisList barisPosting(QSqlDatabase db, const QDate &tanggal, const QString &noBukti) {
    return bacaBaris(Db::exec(db,
                              QString::fromLatin1(kKolomBaris) +
                                  QStringLiteral("WHERE Tanggal = ? AND No_bukti = ? ORDER BY Row_id"),
                              {Db::date(tanggal), noBukti}));
}

int posting(QSqlDatabase db, const QList<PostingVoucher> &vouchers) {
    QList<KunciVoucher> kunci;
    // The key date is the voucher's Tanggal, as postingKunci() joins on it; there is no tick, and
    // each voucher passed in is taken.
    for (const PostingVoucher &v : vouchers) kunci.append({v.tanggal, v.noBukti});
    return Db::retryOnDeadlock([&] {
        Db::Transaction t(db);
        kosongkanKunci(db);
        tambahKunci(db, kunci);
        int n = postingKunci(db);
        t.commit();
        return n;
    });
}

// The table stays for the life of the connection, so later runs find it and only need it emptied.
// DELETE keeps the caller's transaction open, where TRUNCATE would commit it in MySQL.
void kosongkanKunci(QSqlDatabase db) {
    Db::exec(db, QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS tmp_voucher_kunci ("
                                " tgl DATE NOT NULL, no_bukti VARCHAR(20) NOT NULL,"
                                " PRIMARY KEY (tgl, no_bukti)) ENGINE=InnoDB"));
    Db::exec(db, QStringLiteral("DELETE FROM tmp_voucher_kunci"));
}

// 2500 keys go out as 1000, 1000 and 500. IGNORE drops repeated pairs, which the primary key would
// otherwise refuse. An empty list sends nothing, and the update that follows then matches no line.
void tambahKunci(QSqlDatabase db, const QList<KunciVoucher> &kunci) {
    for (qsizetype i = 0; i < kunci.size(); i += kKunciPerInsert) {
        QString sql = QStringLiteral("INSERT IGNORE INTO tmp_voucher_kunci (tgl, no_bukti) VALUES ");
        QVariantList v;
        const qsizetype end = qMin(kunci.size(), i + kKunciPerInsert);
        for (qsizetype k = i; k < end; ++k) {
            // The comma depends on the start of this statement, not of the list, as each statement
            // begins anew.
            sql += k == i ? QStringLiteral("(?, ?)") : QStringLiteral(",(?, ?)");
            v << Db::date(kunci[k].tanggal) << kunci[k].noBukti;
        }
        Db::exec(db, sql, v);
    }
}

// A generated line gets its business date as Tanggal: with Tgl_validasi 2024-03-31, Tanggal goes
// from 0000-00-00 to 2024-03-31. A manual line ('JU') keeps the date its user gave. The result
// counts lines, not vouchers.
int validasiKunci(QSqlDatabase db, const QDateTime &sekarang) {
    return Db::exec(db,
                    QStringLiteral("UPDATE tjurnal j JOIN tmp_voucher_kunci k"
                                   " ON j.Tgl_validasi = k.tgl AND j.No_bukti = k.no_bukti"
                                   " SET j.Tanggal = IF(j.Jns_Jurnal = 'JU', j.Tanggal, j.Tgl_validasi),"
                                   " j.Status_Val = '1', j.Status_Replikasi = '0',"
                                   " j.Tgl_Edit = ?"),
                    {Db::dateTime(sekarang)})
        .numRowsAffected();
}

// Puts a generated line back to the zero date and Status_Val '0', so daftarValidasi() finds it
// again under its unchanged Tgl_validasi. Pst is tested here as well, because a line may have been
// posted since the list was read.
int koreksiKunci(QSqlDatabase db, const QDateTime &sekarang) {
    return Db::exec(db,
                    QStringLiteral("UPDATE tjurnal j JOIN tmp_voucher_kunci k"
                                   " ON j.Tgl_validasi = k.tgl AND j.No_bukti = k.no_bukti"
                                   " SET j.Tanggal = IF(j.Jns_Jurnal = 'JU', j.Tanggal, '0000-00-00'),"
                                   " j.Status_Val = '0', j.Tgl_Edit = ?"
                                   " WHERE j.Pst = 0"),
                    {Db::dateTime(sekarang)})
        .numRowsAffected();
}

// The zero date is shut out because generated lines share it until they are validated, and such a
// key would post them unvalidated. Lines with Pst 1 are passed over and not counted.
int postingKunci(QSqlDatabase db) {
    return Db::exec(db, QStringLiteral("UPDATE tjurnal j JOIN tmp_voucher_kunci k"
                                       " ON j.Tanggal = k.tgl AND j.No_bukti = k.no_bukti"
                                       " SET j.Pst = 1 WHERE j.Pst = 0 AND k.tgl <> '0000-00-00'"))
        .numRowsAffected();
}

// Held in one place so that the voucher list and the lines below it select alike. The column has
// no table prefix, so a query joining another table with a Status_Val could not use it as it
// stands.
QString syaratValidasi() { return QStringLiteral("Status_Val = '0'"); }

// Works on the whole period by Tanggal, both ends included, without the key table or a choice of
// vouchers. The lines then count as unposted again for daftarPosting() and, if validated, for
// daftarKoreksi(); a second call on the same period finds nothing and returns 0.
int unPosting(QSqlDatabase db, const QDate &awal, const QDate &akhir) {
    Db::Transaction t(db);
    int n = Db::exec(db, QStringLiteral("UPDATE tjurnal SET Pst = 0 WHERE Tanggal BETWEEN ? AND ? AND Pst = 1"),
                     {Db::date(awal), Db::date(akhir)})
                .numRowsAffected();
    t.commit();
    return n;
}

}  // namespace JurnalProses
