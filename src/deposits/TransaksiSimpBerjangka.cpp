/*
 * Checks and books one movement on a time-deposit account. periksa() runs on the account as
 * loaded, before the user is asked; simpan() then reads the account again under a lock and repeats
 * periksa() on that copy, so only the second answer counts. After it, simpan() updates the status
 * or interest rows, adds the movement row, gets the journal lines from barisJurnal() and commits
 * everything together. The month a cash withdrawal pays comes from one query, kTertunda, shared by
 * the check, the information line and the save.
 */
#include "deposits/TransaksiSimpBerjangka.h"
#include <QSqlQuery>
#include "app/Umum.h"
#include "ledger/JournalWriter.h"
#include "ledger/PostingLock.h"
#include "platform/Db.h"

using SimpBerjangka::tanggal;

namespace {
const QString kTgl = QStringLiteral("dd/MM/yyyy");

// The account with its member and product, optionally locked.
const char *kRekening =
    "SELECT m.NOREK_DEP, m.ANGGOTA_ID, a.nama, a.alamat, p.nama, p.jw, m.NO_BILYET, m.TGL_BUKA, m.TGL_JTEMPO,"
    " m.NOMINAL, m.BUNGA_PA, m.BUNGA, m.PAJAK, m.CARA_BAYAR, m.NOREK_SIMP, m.PERPANJANGAN_KE, m.STATUS_SETOR,"
    " m.STATUS_TUTUP, m.STATUS_PINALTY"
    " FROM td_dep_m m LEFT JOIN tm_anggota a ON a.anggota_id = m.ANGGOTA_ID"
    " LEFT JOIN tm_produk p ON p.produk_id = LEFT(m.NOREK_DEP, 2) WHERE m.NOREK_DEP = ?";

// Values are fetched by position, because two joined tables both supply a column called nama; a
// change to the select list must be carried into these indexes. The left joins keep an account
// whose member or product row is missing. Without an account, ada stays false but norek is still
// filled for the messages.
RekeningDep bacaRekening(QSqlDatabase db, const QString &norek, bool kunci) {
    RekeningDep r;
    r.norek = norek;
    QSqlQuery q = Db::exec(db, QString::fromLatin1(kRekening) + (kunci ? QStringLiteral(" FOR UPDATE") : QString()), {norek});
    if (!q.next()) return r;
    r.ada = true;
    r.anggotaId = q.value(1).toString();
    r.nama = q.value(2).toString();
    r.alamat = q.value(3).toString();
    r.produkNama = q.value(4).toString();
    r.jw = q.value(5).toInt();
    r.noBilyet = q.value(6).toString();
    r.tglBuka = tanggal(q.value(7));
    r.tglJtempo = tanggal(q.value(8));
    r.nominal = Db::money(q.value(9));
    r.bungaPa = Db::money(q.value(10));
    r.bunga = Db::money(q.value(11));
    r.pajak = Db::money(q.value(12));
    r.caraBayar = q.value(13).toString();
    r.norekSimp = q.value(14).toString();
    r.perpanjanganKe = q.value(15).toInt();
    r.statusSetor = q.value(16).toString();
    r.statusTutup = q.value(17).toString();
    r.statusPinalty = q.value(18).toString();
    return r;
}

// The months booked in cash and not yet taken (any term), earliest first:
// what DN pays, one at a time.
const char *kTertunda =
    "SELECT det_id, tgl_bunga, bunga FROM td_dep_d WHERE norek_dep = ? AND status_proses = '1' AND status_ambil = '0'"
    " AND (no_nota IS NULL OR no_nota = '') ORDER BY tgl_bunga, det_id LIMIT 1";

QDate tutupBuku(QSqlDatabase db) {
    return tanggal(Db::scalar(db, QStringLiteral("SELECT TglProsesTtpBuku FROM mkonfigurasi WHERE idKonfigurasi = 1")));
}
}  // namespace

// The codes are read once, here; a code changed in the database later is seen only by a new
// object.
TransaksiSimpBerjangka::TransaksiSimpBerjangka(QSqlDatabase db) : db_(db), sandi_(SimpBerjangka::Sandi::muat(db)) {}

// Reads without a lock, so the result may be out of date by the time of the save.
RekeningDep TransaksiSimpBerjangka::muatRekening(const QString &norek) const { return bacaRekening(db_, norek, false); }

QList<MutasiDep> TransaksiSimpBerjangka::mutasi(const QString &norek) const {
    QList<MutasiDep> l;
    // The left join keeps a movement whose code is not in the code table; its name is then empty.
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT d.NO_URUT, d.TGL_TRANS, d.SANDI_TRANS_ID, s.nama, d.NO_NOTA, d.NOMINAL,"
                                               " d.PERPANJANGAN_KE FROM td_dep_mutasi d LEFT JOIN tm_sandi_trans s"
                                               " ON s.sandi_trans_id = d.SANDI_TRANS_ID WHERE d.NOREK_DEP = ? ORDER BY d.NO_URUT"),
                           {norek});
    while (q.next())
        l << MutasiDep{q.value(0).toInt(), tanggal(q.value(1)), q.value(2).toString(), q.value(3).toString(),
                       q.value(4).toString(), Db::money(q.value(5)), q.value(6).toInt()};
    return l;
}

QDate TransaksiSimpBerjangka::tglBungaTertunda(const QString &norek) const {
    QSqlQuery q = Db::exec(db_, QString::fromLatin1(kTertunda), {norek});
    // An invalid date means that no month is waiting; info() and periksa() both test for it.
    return q.next() ? tanggal(q.value(1)) : QDate();
}

QString TransaksiSimpBerjangka::info(const RekeningDep &rek, const QString &sandi) const {
    if (!rek.ada) return {};
    if (sandi == sandi_.dn.id && rek.statusSetor == QLatin1String("1")) {
        QDate t = tglBungaTertunda(rek.norek);
        if (t.isValid()) return QStringLiteral("Tgl Bunga: ") + t.toString(kTgl);
    }
    if (sandi == sandi_.dt.id && rek.statusSetor == QLatin1String("1") && rek.statusTutup == QLatin1String("0"))
        return QStringLiteral("Tgl Jatuh Tempo: ") + rek.tglJtempo.toString(kTgl);
    return {};
}

std::optional<PenolakanDep> TransaksiSimpBerjangka::cek_tgl(const QDate &tgl) const {
    QString m = SimpBerjangka::cekTanggalTutup(tgl, tutupBuku(db_));
    if (m.isEmpty()) return std::nullopt;
    return PenolakanDep{m, FokusDep::Tanggal};
}

// The ending carries its own leading comma, since it follows the member's name directly.
PenolakanDep TransaksiSimpBerjangka::tolak(const RekeningDep &rek, const char *akhir, FokusDep f) const {
    return {QStringLiteral("No. Rekening ") + rek.norek + QStringLiteral(" a.n ") + rek.nama + QString::fromLatin1(akhir), f};
}

// The order decides which message appears when several apply. Later steps also lean on earlier
// ones: the date is known to be valid before it is compared.
std::optional<PenolakanDep> TransaksiSimpBerjangka::periksa(const PermintaanDep &r, const RekeningDep &rek) const {
    const QString &s = r.sandi;
    const bool dy = s == sandi_.dy.id, dn = s == sandi_.dn.id, dt = s == sandi_.dt.id, dp = s == sandi_.dp.id;
    if (!r.tglTrans.isValid()) return PenolakanDep{QStringLiteral("Tanggal transaksi tidak boleh blank ..!"), FokusDep::Tanggal};
    if (auto t = cek_tgl(r.tglTrans)) return t;
    // A closed account refuses every code, DN included, so the closing checks below insist that no
    // cash interest is left untaken.
    if (rek.statusTutup == QLatin1String("1")) return tolak(rek, ", sudah ditutup ..!");
    if (rek.statusSetor == QLatin1String("1") && dy) return tolak(rek, ", telah melakukan penyetoran..!");
    // After an early closing the principal is gone: no closing at maturity either.
    if (rek.statusPinalty == QLatin1String("1") && (dp || dt)) return tolak(rek, ", sudah pinalty..!");
    // This and the DP check below split the calendar at the maturity date. With maturity on 10
    // June, DP is possible up to 9 June and DT from 10 June on.
    if (dt && r.tglTrans < rek.tglJtempo) return tolak(rek, ", belum waktunya jatuh tempo ..!");
    if (rek.statusSetor == QLatin1String("0") && (dp || dt || dn)) return tolak(rek, ", belum melakukan penyetoran..!");
    if (dp && r.tglTrans >= rek.tglJtempo) return tolak(rek, ", tidak pinalty karena sudah waktunya jatuh tempo ..!");
    if (s.trimmed().isEmpty()) return PenolakanDep{QStringLiteral("Sandi tidak boleh blank ..!"), FokusDep::Sandi};
    if (!Db::scalar(db_, QStringLiteral("SELECT 1 FROM tm_sandi_trans WHERE sandi_trans_id = ?"), {s}).isValid())
        return PenolakanDep{QStringLiteral("Sandi transaksi ") + s + QStringLiteral(" tidak ada di master sandi transaksi..!"),
                            FokusDep::Sandi};
    // Only the four movements of this window have rules.
    if (!(dy || dn || dt || dp))
        return PenolakanDep{QStringLiteral("Sandi transaksi ") + s
                                + QStringLiteral(" tidak dapat dipakai di transaksi simpanan berjangka ..!"),
                            FokusDep::Sandi};
    // The rows the movement needs, read again from the database.
    bool ada = false;
    QDate tglBunga;
    if (dy) {
        // The term is compared as well, so an account rolled over since it was loaded no longer
        // matches.
        ada = Db::scalar(db_, QStringLiteral("SELECT 1 FROM td_dep_m WHERE NOREK_DEP = ? AND STATUS_SETOR = '0'"
                                             " AND PERPANJANGAN_KE = ?"), {rek.norek, rek.perpanjanganKe}).isValid();
    } else if (dn) {
        // kTertunda does not look at the payment mode, so it is tested here. The date found is
        // kept for the comparison with the transaction date below.
        if (rek.statusSetor == QLatin1String("1") && rek.caraBayar == QLatin1String("T")) {
            tglBunga = tglBungaTertunda(rek.norek);
            ada = tglBunga.isValid();
        }
    } else {
        // Both closings need at least one interest row of the account's current term; DT also
        // needs the account still open in the database.
        ada = Db::scalar(db_, QStringLiteral("SELECT 1 FROM td_dep_d d JOIN td_dep_m m ON m.NOREK_DEP = d.norek_dep"
                                             " WHERE d.norek_dep = ? AND d.perpanjangan_ke = m.PERPANJANGAN_KE"
                                             " AND m.STATUS_SETOR = '1'")
                                  + (dt ? QStringLiteral(" AND m.STATUS_TUTUP = '0'") : QString()) + QStringLiteral(" LIMIT 1"),
                         {rek.norek}).isValid();
    }
    if (!ada) return tolak(rek, dn ? ", tidak mempunyai bunga yg dapat diambil ..!" : ", proses simpan tidak dapat dilanjutkan ..!");
    if (dn && r.tglTrans < tglBunga)
        return PenolakanDep{QStringLiteral("Tanggal transaksi tidak boleh lebih kecil dari tanggal bunga ..!"), FokusDep::Tanggal};
    // Both ends are allowed: 0 returns the whole principal, and a penalty equal to the principal
    // returns nothing.
    if (dp && (r.pinalty.isNegative() || r.pinalty > rek.nominal))
        return PenolakanDep{QStringLiteral("Biaya Pinalty tidak boleh kurang dari 0 atau lebih besar dari Nominal ..!"),
                            FokusDep::Pinalty};
    // For a closing on 10 April, a month dated 5 April that is still unprocessed blocks it, while
    // 5 May does not. The second test covers cash months of earlier terms too.
    if (dt || dp) {
        // The principal goes back only when every month of the term up to
        // the date is booked, and every cash month booked is taken.
        const bool belum =
            Db::scalar(db_, QStringLiteral("SELECT 1 FROM td_dep_d WHERE norek_dep = ? AND perpanjangan_ke = ?"
                                           " AND status_proses = '0' AND tgl_bunga <= ? LIMIT 1"),
                       {rek.norek, rek.perpanjanganKe, Db::date(r.tglTrans)}).isValid()
            || tglBungaTertunda(rek.norek).isValid();
        if (belum) return tolak(rek, ", masih ada bunga yang belum dibayar ..!");
    }
    if (!rek.ada)
        return PenolakanDep{QStringLiteral("Nomor Rekening ") + rek.norek + QStringLiteral(" tidak ada di data simpanan berjangka ..!"),
                            FokusDep::Rekening};
    QString kunci = PostingLock::simpBerjangka(db_, rek.norek, r.tglTrans);
    if (!kunci.isEmpty()) return PenolakanDep{kunci, FokusDep::Rekening};
    return std::nullopt;
}

// Debit and credit totals are equal in each branch, and the two sides of k.dk mirror each other.
// For DP with side D, principal 1,000,000 and penalty 50,000: debit the product account 1,000,000,
// credit the penalty account 50,000 and credit cash 950,000. With penalty 0 the middle line is
// dropped.
std::vector<BarisJurnalDep> TransaksiSimpBerjangka::barisJurnal(const SimpBerjangka::Kode &k, bool dn, bool dp,
                                                                const SimpBerjangka::Produk &p, const QString &kas,
                                                                const Currency &nominal, const Currency &bunga,
                                                                const Currency &pinalty) {
    const Currency nol;
    const bool d = k.dk == QLatin1String("D");
    std::vector<BarisJurnalDep> l;
    // A line other than the first carries an amount.
    auto tambah = [&](bool pertama, const QString &kode, const Currency &debet, const Currency &kredit) {
        if (pertama || debet > nol || kredit > nol) l.push_back({kode, debet, kredit});
    };
    if (dp) {
        const Currency diambil = nominal - pinalty;
        if (d) {
            tambah(true, p.noAkun, nominal, nol);
            tambah(false, p.pinaltyNoAkun, nol, nominal - diambil);
            tambah(false, kas, nol, diambil);
        } else {
            tambah(true, kas, diambil, nol);
            tambah(false, p.pinaltyNoAkun, nominal - diambil, nol);
            tambah(false, p.noAkun, nol, nominal);
        }
        return l;
    }
    // Interest goes against the product's titipBungaNoAkun, principal against its own noAkun.
    const QString &akun = dn ? p.titipBungaNoAkun : p.noAkun;
    const Currency &jumlah = dn ? bunga : nominal;
    if (d) {
        tambah(true, akun, jumlah, nol);
        tambah(false, kas, nol, jumlah);
    } else {
        tambah(true, kas, jumlah, nol);
        tambah(false, akun, nol, jumlah);
    }
    return l;
}

std::variant<HasilDep, PenolakanDep> TransaksiSimpBerjangka::simpan(const PermintaanDep &r) const {
    // The body may run again after a deadlock, so everything it computes is declared inside and
    // starts fresh. Each refusal returns before tx.commit(), and the save relies on that to leave
    // nothing behind.
    return Db::retryOnDeadlock([&]() -> std::variant<HasilDep, PenolakanDep> {
        Db::Transaction tx(db_);
        // The account row first: every movement, payout, roll-over and undo
        // of this deposit waits here for the one before it.
        const RekeningDep rek = bacaRekening(db_, r.norek, true);
        // The checks again, on what is now committed.
        if (auto t = periksa(r, rek)) return *t;
        const auto produk = SimpBerjangka::produk(db_, r.norek);
        if (!produk) return PenolakanDep{QStringLiteral("Jenis Produk ") + r.norek.left(2) + QStringLiteral(" Tidak Ada ..!"),
                                         FokusDep::Rekening};
        // Dereferenced without a test, because periksa() has already refused any code but these
        // four.
        const SimpBerjangka::Kode &k = *sandi_.cari(r.sandi);
        const bool dy = k.id == sandi_.dy.id, dn = k.id == sandi_.dn.id, dt = k.id == sandi_.dt.id, dp = k.id == sandi_.dp.id;
        const QString kas = Db::scalar(db_, QStringLiteral("SELECT PerkiraanKas FROM mkonfigurasi WHERE idKonfigurasi = 1")).toString();

        HasilDep h;
        Currency nominal = rek.nominal, bunga, pinalty;
        // For DN the note number is built from the interest date instead of the transaction date:
        // a month due 5 March and withdrawn on 20 March gets a number based on 5 March, while the
        // journal is dated 20 March.
        QDate tglNota = r.tglTrans;
        int detBunga = 0;
        if (dn) {
            // The same query as in periksa(), now locking the interest row, so it picks the
            // earliest waiting month that was just checked.
            QSqlQuery q = Db::exec(db_, QString::fromLatin1(kTertunda) + QStringLiteral(" FOR UPDATE"), {r.norek});
            q.next();
            detBunga = q.value(0).toInt();
            tglNota = tanggal(q.value(1));
            // The month as the payout booked it payable (the rate may have
            // changed at a roll-over since).
            bunga = Db::money(q.value(2));
            // The movement row of a withdrawal shows the interest as its amount; rek.nominal keeps
            // the principal.
            nominal = bunga;
        }
        if (dp) pinalty = r.pinalty;
        h.noNota = SimpBerjangka::noNota(k.huruf, tglNota, r.norek);

        const QVariant kini = Db::dateTime(r.tglEdit);
        if (dy) {
            // det_id runs on across terms while nomor restarts at 1. If the last det_id is 12 and
            // the product has 3 months, the new rows get det_id 13 to 15 and nomor 1 to 3.
            QVariant last = Db::scalar(db_, QStringLiteral("SELECT det_id FROM td_dep_d WHERE norek_dep = ?"
                                                           " ORDER BY det_id DESC LIMIT 1 FOR UPDATE"), {r.norek});
            const int det = last.isValid() ? last.toInt() : 0;
            QString sql = QStringLiteral("INSERT INTO td_dep_d (norek_dep, det_id, perpanjangan_ke, nomor, no_bilyet, bunga_pa,"
                                         " tgl_bunga, bunga, pajak, status_proses, status_ambil, status_replikasi) VALUES ");
            QVariantList v;
            for (int n = 1; n <= produk->jw; ++n) {
                if (n > 1) sql += ',';
                sql += QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, '0', '0', '0')");
                // Nine values per row, in the order of the column list. Each interest date is
                // counted from tglBuka, not from the month before.
                v << r.norek << det + n << rek.perpanjanganKe << n << rek.noBilyet << Db::money(rek.bungaPa)
                  << Db::date(SimpBerjangka::tambahBulan(rek.tglBuka, n)) << Db::money(rek.bunga) << Db::money(rek.pajak);
            }
            // With no months the statement would end after VALUES and be invalid, so it is
            // skipped.
            if (produk->jw > 0) Db::exec(db_, sql, v);
            Db::exec(db_, QStringLiteral("UPDATE td_dep_m SET STATUS_SETOR = '1' WHERE NOREK_DEP = ?"), {r.norek});
        } else if (dt) {
            Db::exec(db_, QStringLiteral("UPDATE td_dep_m SET STATUS_TUTUP = '1' WHERE NOREK_DEP = ?"), {r.norek});
        } else if (dn) {
            // Setting status_ambil and no_nota takes the month out of kTertunda, so the next
            // withdrawal moves on to the following month.
            Db::exec(db_, QStringLiteral("UPDATE td_dep_d SET status_ambil = '1', tgl_realisasi = ?, staff_id = ?, no_nota = ?"
                                         " WHERE norek_dep = ? AND det_id = ?"),
                     {Db::date(r.tglTrans), r.userName, h.noNota, r.norek, detBunga});
        } else if (dp) {
            Db::exec(db_, QStringLiteral("UPDATE td_dep_m SET STATUS_PINALTY = '1' WHERE NOREK_DEP = ?"), {r.norek});
        }
        QVariant lastUrut = Db::scalar(db_, QStringLiteral("SELECT NO_URUT FROM td_dep_mutasi WHERE NOREK_DEP = ?"
                                                           " ORDER BY NO_URUT DESC LIMIT 1 FOR UPDATE"), {r.norek});
        // Numbering is per account and starts at 1; the lock on the account row keeps two saves
        // from taking the same number.
        h.noUrut = lastUrut.isValid() ? lastUrut.toInt() + 1 : 1;
        Db::exec(db_, QStringLiteral("INSERT INTO td_dep_mutasi (NO_NOTA, NO_URUT, NOREK_DEP, PERPANJANGAN_KE, SANDI_TRANS_ID,"
                                     " TGL_TRANS, NOMINAL, BUNGA, PAJAK, PINALTY, STAFF_ID, STATUS_REPLIKASI, TGL_EDIT)"
                                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, '0', ?)"),
                 {h.noNota, h.noUrut, r.norek, rek.perpanjanganKe, k.id, Db::date(r.tglTrans), Db::money(nominal),
                  Db::money(bunga), Db::money(pinalty), r.userId, kini});

        // The principal is passed from rek, because the local nominal already holds the interest
        // for DN.
        h.jurnal = barisJurnal(k, dn, dp, *produk, kas, rek.nominal, bunga, pinalty);
        // Every account a line books to is in the chart of the movement's year.
        const int tahun = r.tglTrans.year();
        // A missing account refuses the movement even though its rows are already written; nothing
        // has been committed at this point.
        for (const BarisJurnalDep &b : h.jurnal)
            if (!Db::scalar(db_, QStringLiteral("SELECT 1 FROM mperkiraan WHERE tahun = ? AND kode_perk = ?"),
                            {tahun, b.kodePerk}).isValid())
                return PenolakanDep{SimpBerjangka::pesanPerkiraan(b.kodePerk, tahun), FokusDep::Rekening};
        // The working year is used when the request gives one, otherwise the year of the
        // transaction date.
        JournalWriter w(db_, h.noNota, r.tglTrans, k.id, JournalWriter::Rekening::SimpBerjangka, r.norek,
                        r.tahunKerja > 0 ? r.tahunKerja : tahun, r.userName);
        w.setKeterangan(JournalWriter::keterangan(k.nama, QStringLiteral("Simpanan Berjangka"), r.norek, HurufBesarAwal(rek.nama)));
        for (const BarisJurnalDep &b : h.jurnal) w.add(b.kodePerk, b.debet, b.kredit);
        // The journal lines must be written before the commit so that they stand or fall with the
        // movement.
        w.flush();
        tx.commit();
        return h;
    });
}
