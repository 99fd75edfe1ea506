/*
 * Checks, saves and undoes single movements on savings accounts, and keeps the balance and the
 * journal in step with them. muatPengaturan must run first, because the checks and the journal
 * lines work from the codes and accounts it puts in p_. A movement is checked by periksa before
 * the user is asked, then checked again by simpan under a lock on the account row, where the
 * movement, the balance and the journal are written in one transaction. An undo goes the same way
 * through periksaHapus and hapus. Refusals come back as values holding a message and the field to
 * focus.
 */
#include "savings/TransaksiTabungan.h"
#include <QSqlQuery>
#include "app/Umum.h"
#include "ledger/JournalWriter.h"
#include "ledger/PostingLock.h"
#include "master/NomorBukti.h"
#include "platform/Db.h"

namespace {
const QString kFormatTgl = QStringLiteral("dd/MM/yyyy");

QString angka0(const Currency &c) { return FormatAngka(c, 0, false); }

// A credit of a time deposit's interest (a category-2 code) is taken back on
// the deposit's side, which also reopens its interest month: undone here it
// would be half undone.
std::optional<PenolakanTabungan> tolakBungaDeposito(QSqlDatabase db, const QString &sandi) {
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT nama FROM tm_sandi_trans WHERE sandi_trans_id = ? AND kategori_id = '2'"),
                           {sandi});
    if (!q.next()) return std::nullopt;
    return PenolakanTabungan{QStringLiteral("Data Tidak Dapat Dihapus, Karena Transaksi ") + q.value(0).toString()
                                 + QStringLiteral(" Dari Simpanan Berjangka ..!"),
                             FokusTabungan::Tanggal};
}

// Accepts a date-time, a date or text. From text the first ten characters count, so "2024-03-05
// 10:00:00" gives 5 March 2024. Null or unreadable input gives an invalid date, which the checks
// test with isValid.
QDate tanggalDari(const QVariant &v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}
}  // namespace

// The pointer leads into the sandi list itself, so it must not be kept across a reload by
// muatPengaturan. An unknown code gives null.
const SandiTabungan *PengaturanTabungan::cariSandi(const QString &id) const {
    for (const SandiTabungan &s : sandi)
        if (s.id == id) return &s;
    return nullptr;
}

TransaksiTabungan::TransaksiTabungan(QSqlDatabase db) : db_(db) {}

QSqlQuery TransaksiTabungan::exec(const QString &sql, const QVariantList &params) const {
    return Db::exec(db_, sql, params);
}

// Gives the first column of the first row, or a null value when there is no row. Callers that
// convert it with toInt or toString then get 0 or an empty text.
QVariant TransaksiTabungan::scalar(const QString &sql, const QVariantList &params) const {
    QSqlQuery q = exec(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

// Everything is gathered in a local copy and assigned to p_ at the end, so an exception on the way
// leaves the previous settings whole. A product that is not found leaves its accounts and minimums
// at their defaults.
void TransaksiTabungan::muatPengaturan(const QString &produkId, const QString &prefix) {
    PengaturanTabungan p;
    p.produkId = produkId;
    p.prefix = prefix;
    QSqlQuery q = exec(QStringLiteral("SELECT no_akun, penutupan_no_akun, saldo_min, setor_min FROM tm_produk "
                                               "WHERE produk_id = ?"), {produkId});
    if (q.next()) {
        p.noAkun = q.value(0).toString();
        p.penutupanNoAkun = q.value(1).toString();
        p.saldoMin = Db::money(q.value(2));
        p.setorMin = Db::money(q.value(3));
    }
    // Of several DEP12 products the lowest produk_id counts. barisJurnal uses this account as the
    // other side of the sandiPK code.
    p.bungaNoAkunDep12 = scalar(QStringLiteral("SELECT bunga_no_akun FROM tm_produk WHERE jns_produk = 'DEP12' "
                                                        "ORDER BY produk_id LIMIT 1")).toString();
    QSqlQuery qs = exec(QStringLiteral("SELECT sandi_trans_id, nama, dk, no_nota, pros_ttp_buku, urutan_ctk_buku "
                                        "FROM tm_sandi_trans WHERE kategori_id = '1' ORDER BY sandi_trans_id"));
    // Gives a role to the first code bearing that no_nota; later ones do not replace it. As the
    // query sorts by id, of two codes "05" and "08" both marked SN, "05" becomes sandiSN. A role
    // that no code bears stays empty, which is why the comparisons with these slots guard against
    // an empty code.
    auto peran = [&](QString &slot, const QString &id, const QString &huruf, const char *cari) {
        if (slot.isEmpty() && huruf == QLatin1String(cari)) slot = id;
    };
    while (qs.next()) {
        // dk and no_nota are trimmed because they are later compared with exact texts such as "D",
        // "K" and "ST"; a padded value would match none of them.
        SandiTabungan s{qs.value(0).toString(), qs.value(1).toString(), qs.value(2).toString().trimmed(),
                        qs.value(3).toString().trimmed()};
        p.sandi << s;
        peran(p.sandiST, s.id, s.noNota, "ST");
        peran(p.sandiOB, s.id, s.noNota, "OB");
        peran(p.sandiSY, s.id, s.noNota, "SY");
        peran(p.sandiSN, s.id, s.noNota, "SN");
        peran(p.sandiPK, s.id, s.noNota, "PK");
        // Both conditions are needed: the flag "T" and a print order that is not blank. The
        // resulting list goes into each PostingLock query.
        if (qs.value(4).toString() == QLatin1String("T") && !qs.value(5).toString().trimmed().isEmpty())
            p.sandiTutupBuku << s.id;
    }
    p_ = p;
}

// Completes a short entry with zeros: "42" becomes "00042". Text of five or more characters, text
// that is no number and negative numbers are returned trimmed but otherwise unchanged, and an
// empty entry stays empty.
QString TransaksiTabungan::padNorek(const QString &entry) {
    QString t = entry.trimmed();
    if (t.isEmpty() || t.size() >= 5) return t;
    bool ok = false;
    qlonglong n = t.toLongLong(&ok);
    if (!ok || n < 0) return t;
    return QString::number(n).rightJustified(5, '0');
}

// Loads the account with its member and balance. With a valid date it also loads what periksaIsi
// needs to check that month without another query: the last closing, the latest movement and the
// posting lock. An account that is not found comes back with ada not set here.
RekeningTabungan TransaksiTabungan::muatRekening(const QString &limaDigit, const QDate &tanggal) const {
    RekeningTabungan r;
    const QString norek = norekPenuh(limaDigit);
    const bool denganKeadaan = tanggal.isValid();
    // Columns are read by position up to 10, so without a date a literal 0 takes the place of the
    // lock. The lock's parameters are bound before norek and prefix because its SQL stands in the
    // select list, ahead of the WHERE.
    QSqlQuery q = exec(QStringLiteral(
        "SELECT m.norek_simp, m.anggota_id, a.nama, a.alamat, m.saldo_awal, m.saldo_akhir, m.status_tutup, "
        " EXISTS(SELECT 1 FROM ts_simp_d d WHERE d.norek_simp = m.norek_simp),"
        " (SELECT TglProsesTtpBuku FROM mkonfigurasi WHERE idKonfigurasi = 1),"
        " (SELECT DATE(MAX(tgl_trans)) FROM ts_simp_d d WHERE d.norek_simp = m.norek_simp), ")
        + (denganKeadaan ? PostingLock::sqlTabungan(p_.sandiTutupBuku) : QStringLiteral("0"))
        + QStringLiteral(" FROM ts_simp_m m JOIN tm_anggota a ON a.anggota_id = m.anggota_id"
                         " WHERE m.norek_simp = ? AND m.produk_id = ?"),
        (denganKeadaan ? PostingLock::paramTabungan(norek, tanggal, p_.sandiTutupBuku) : QVariantList())
            + QVariantList{norek, p_.prefix});
    if (!q.next()) return r;
    r.ada = true;
    r.norek = q.value(0).toString();
    r.anggotaId = q.value(1).toString();
    r.nama = q.value(2).toString();
    r.alamat = q.value(3).toString();
    r.saldoAwal = Db::money(q.value(4));
    r.adaMutasi = q.value(7).toInt() != 0;
    // saldo_akhir counts only once there is a movement. An account opened with 50,000 and not used
    // since has a balance of 50,000 from saldo_awal.
    r.saldo = r.adaMutasi ? Db::money(q.value(5)) : r.saldoAwal;
    r.statusTutup = q.value(6).toString();
    if (denganKeadaan) {
        // Records the month for which the lock was read. periksaIsi uses this state only for a
        // transaction in the same month.
        r.keadaan.bulan = QDate(tanggal.year(), tanggal.month(), 1);
        r.keadaan.tglTutupBuku = tanggalDari(q.value(8));
        r.keadaan.tglTerakhir = tanggalDari(q.value(9));
        r.keadaan.terkunci = q.value(10).toInt() != 0;
    }
    return r;
}

// Returns the balance after the last movement before the given day, or after the last one of all
// when the date is invalid. With movements on 3 and 28 February and a limit of 1 March, it is the
// balance of the row with the highest det_id on 28 February. No movement gives nullopt, and both
// callers then use saldo_awal.
std::optional<Currency> TransaksiTabungan::saldoHariTerakhir(const QString &norek, const QDate &sebelum) const {
    // The latest date (before the given day) in one step down the index by
    // date, then the highest row number among that day's rows: the cost is
    // that day's rows, not the account's history.
    const QVariant batas = Db::date(sebelum.isValid() ? sebelum : QDate(9999, 12, 31));
    // Without an earlier movement MAX gives null, the join matches no row and the result is empty.
    // The day is bounded by two comparisons on the bare tgl_trans, since wrapping it in DATE()
    // would keep the index on it from being used.
    QSqlQuery q = exec(QStringLiteral("SELECT d.saldo FROM (SELECT DATE(MAX(tgl_trans)) AS hari FROM ts_simp_d"
                                      " WHERE norek_simp = ? AND tgl_trans < ?) x"
                                      " JOIN ts_simp_d d ON d.norek_simp = ? AND d.tgl_trans >= x.hari"
                                      " AND d.tgl_trans < x.hari + INTERVAL 1 DAY"
                                      " ORDER BY d.det_id DESC LIMIT 1"), {norek, batas, norek});
    if (q.next()) return Db::money(q.value(0));
    return std::nullopt;
}

// Finds the balance carried into the month of the date. For 15 March the limit is 1 March, so
// movements in March itself do not count. bulanLalu is set when the amount comes from an earlier
// movement rather than from the opening balance.
TransaksiTabungan::SaldoSebelum TransaksiTabungan::SaldoAwal(const QString &norek, const QDate &tanggal) const {
    SaldoSebelum s;
    if (auto saldo = saldoHariTerakhir(norek, QDate(tanggal.year(), tanggal.month(), 1))) {
        s.saldo = *saldo;
        s.bulanLalu = true;
        return s;
    }
    s.saldo = Db::money(scalar(QStringLiteral("SELECT saldo_awal FROM ts_simp_m WHERE norek_simp = ?"), {norek}));
    return s;
}

// Works the balance out from the movement rows, not from the stored saldo_akhir. hapusSekali
// depends on that, as the stored value still includes the movement just deleted.
Currency TransaksiTabungan::SaldoAkhir(const QString &norek) const {
    if (auto saldo = saldoHariTerakhir(norek, QDate())) return *saldo;
    return Db::money(scalar(QStringLiteral("SELECT saldo_awal FROM ts_simp_m WHERE norek_simp = ?"), {norek}));
}

// Rows of one day are ordered by det_id, whatever their clock time, so each shown balance follows
// from the row above it. mutasiBulan reads the columns by position, so their order must match
// there.
QString TransaksiTabungan::sqlMutasiBulan() {
    return QStringLiteral("SELECT tgl_trans, sandi_trans_id, no_nota, tarik, setor, saldo, det_id FROM ts_simp_d "
                          "WHERE norek_simp = ? AND tgl_trans >= ? AND tgl_trans < ? ORDER BY DATE(tgl_trans), det_id");
}

// The end is the first day of the next month, exclusive. For 15 December 2024 the range runs from
// 1 December up to 1 January 2025, and a movement at any hour of 31 December is still in it.
QVariantList TransaksiTabungan::paramMutasiBulan(const QString &norek, const QDate &tanggal) {
    QDate awal(tanggal.year(), tanggal.month(), 1);
    return {norek, Db::date(awal), Db::date(awal.addMonths(1))};
}

QList<MutasiTabungan> TransaksiTabungan::mutasiBulan(const QString &norek, const QDate &tanggal) const {
    QList<MutasiTabungan> rows;
    QSqlQuery q = exec(sqlMutasiBulan(), paramMutasiBulan(norek, tanggal));
    while (q.next()) {
        MutasiTabungan m;
        m.tglTrans = q.value(0).toDateTime();
        m.sandi = q.value(1).toString();
        m.noNota = q.value(2).toString();
        m.tarik = Db::money(q.value(3));
        m.setor = Db::money(q.value(4));
        m.saldo = Db::money(q.value(5));
        m.detId = q.value(6).toInt();
        rows << m;
    }
    return rows;
}

// Three codes post the savings side to accounts of their own; other codes use the account of the
// product.
QString TransaksiTabungan::sisiTabungan(const QString &sandi) const {
    if (sandi == QLatin1String("01A")) return QStringLiteral("31001");
    if (sandi == QLatin1String("01B")) return QStringLiteral("31002");
    if (sandi == QLatin1String("01C")) return QStringLiteral("21001");
    return p_.noAkun;
}

// A closure leaves zero whatever the amount. Otherwise a "K" code adds and anything else, an
// unknown code included, subtracts: with a balance of 100,000 and an amount of 30,000 the results
// are 130,000 and 70,000.
Currency TransaksiTabungan::saldoProyeksi(const QString &sandi, const Currency &saldo, const Currency &jumlah) const {
    if (!sandi.isEmpty() && sandi == p_.sandiST) return Currency();
    const SandiTabungan *s = p_.cariSandi(sandi);
    if (s && s->dk == QLatin1String("K")) return saldo + jumlah;
    return saldo - jumlah;
}

// Only two roles have a minimum: sandiSY on the amount paid in, sandiSN on the balance left. With
// saldoMin 10,000 and a balance of 60,000, taking 50,000 passes because exactly the minimum
// remains, while 50,001 is refused. The empty test comes first because an empty code would equal a
// role that was never filled.
std::optional<PenolakanTabungan> TransaksiTabungan::cekMinimum(const QString &sandi, const Currency &saldo,
                                                               const Currency &jumlah) const {
    if (sandi.isEmpty()) return std::nullopt;
    if (sandi == p_.sandiSY && jumlah < p_.setorMin)
        return PenolakanTabungan{QStringLiteral("Setoran harus lebih besar atau sama dengan ") + angka0(p_.setorMin)
                                     + QStringLiteral(" ..!"), FokusTabungan::Sandi};
    if (sandi == p_.sandiSN && saldoProyeksi(sandi, saldo, jumlah) < p_.saldoMin)
        return PenolakanTabungan{QStringLiteral("Saldo tidak mencukupi (saldo minimal=") + angka0(p_.saldoMin)
                                     + QStringLiteral(") ..!"), FokusTabungan::Sandi};
    return std::nullopt;
}

// Checks a date on its own against the closing date as it stands in the database now, not against
// the one loaded with an account.
std::optional<PenolakanTabungan> TransaksiTabungan::cek_tgl(const QDate &tanggal) const {
    if (!tanggal.isValid()) return tolakTglSalah();
    return cekTglTutup(tanggal, tanggalDari(scalar(QStringLiteral("SELECT TglProsesTtpBuku FROM mkonfigurasi WHERE idKonfigurasi = 1"))));
}

std::optional<PenolakanTabungan> TransaksiTabungan::cekTglTutup(const QDate &tanggal, const QDate &tutup) {
    // The month before the transaction month may not be later than the
    // month of the last closing. Without a closing date nothing passes.
    int bulanSebelum = tanggal.year() * 12 + tanggal.month() - 2;
    // Both sides count months from year 0, so a change of year needs no special case. After a
    // closing on 28 February 2024 (24289), 15 March passes with 24289 and 1 April is refused with
    // 24290. January 2025 compares as December 2024.
    if (tutup.isValid() && bulanSebelum <= tutup.year() * 12 + tutup.month() - 1) return std::nullopt;
    return PenolakanTabungan{QStringLiteral("Transaksi tanggal ") + tanggal.toString(kFormatTgl)
                                 + QStringLiteral(" tidak dapat dilanjutkan, Tgl Tutup Buku: ")
                                 + (tutup.isValid() ? tutup.toString(kFormatTgl) : QString())
                                 + QStringLiteral(", lakukan proses tutup buku ..!"),
                             FokusTabungan::Tanggal};
}

// Only "D" codes are tested, and taking the balance down to exactly zero is allowed. An unknown
// code passes here, because periksaDengan refuses it further on with its own message.
std::optional<PenolakanTabungan> TransaksiTabungan::cekSaldo(const SandiTabungan *s, const Currency &saldo,
                                                             const Currency &jumlah) const {
    if (s && s->dk == QLatin1String("D") && (saldo - jumlah).isNegative())
        return PenolakanTabungan{QStringLiteral("Nilai saldo tidak mencukupi ..!"), FokusTabungan::Jumlah};
    return std::nullopt;
}

PenolakanTabungan TransaksiTabungan::tolakTanggal(const QDate &terakhir) {
    return {QStringLiteral("Tanggal transaksi tidak boleh lebih kecil dari ") + terakhir.toString(kFormatTgl)
                + QStringLiteral(" ..!"), FokusTabungan::Tanggal};
}

PenolakanTabungan TransaksiTabungan::tolakTutup() {
    return {QStringLiteral("No rekening sudah ditutup, proses simpan tidak dapat dilanjutkan ..!"), FokusTabungan::Rekening};
}

PenolakanTabungan TransaksiTabungan::tolakTglSalah() {
    return {QStringLiteral("Pengisian tanggal salah ..!"), FokusTabungan::Tanggal};
}

PenolakanTabungan TransaksiTabungan::tolakTerlaluBesar() {
    return {Currency::pesanTerlaluBesar(), FokusTabungan::Jumlah};
}

// The check made before the question; it writes nothing. An amount too large for Currency becomes
// a refusal on the amount field instead of an exception reaching the window. The date is tested
// first because the month and lock checks are built on it.
std::optional<PenolakanTabungan> TransaksiTabungan::periksa(const PermintaanTabungan &r, const RekeningTabungan &rek) const {
    if (!r.tglTrans.isValid()) return tolakTglSalah();
    try {
        return periksaIsi(r, rek);
    } catch (const CurrencyOverflow &) {
        return tolakTerlaluBesar();
    }
}

// Only the overflow is turned into a refusal; a database error passes on to the caller. The result
// holds either the saved movement or the reason nothing was saved.
std::variant<HasilSimpanTabungan, PenolakanTabungan> TransaksiTabungan::simpan(const PermintaanTabungan &r) const {
    if (!r.tglTrans.isValid()) return tolakTglSalah();
    try {
        return simpanIsi(r);
    } catch (const CurrencyOverflow &) {
        // Thrown before the commit: the transaction rolled back, nothing written.
        return tolakTerlaluBesar();
    }
}

std::optional<PenolakanTabungan> TransaksiTabungan::periksaIsi(const PermintaanTabungan &r, const RekeningTabungan &rek) const {
    const QDate tgl = r.tglTrans.date();
    // What the account was loaded with serves when it is for this account
    // and month; a refusal on it is made only after looking again.
    const bool dimuat = rek.ada && rek.norek == r.norek && rek.keadaan.bulan == QDate(tgl.year(), tgl.month(), 1);
    // A chosen ledger account needs the query below, since the loaded state does not tell whether
    // that account exists.
    if (dimuat && !r.pakaiPerkiraan) {
        // The first true stands for the account, which dimuat has shown to be loaded. The second
        // stands for the ledger account, which is not looked at when pakaiPerkiraan is off.
        CekSimpan c{rek.keadaan.tglTutupBuku, rek.keadaan.tglTerakhir, true, true, rek.keadaan.terkunci};
        // An empty result is a pass, and it may rest on older values because simpanSekali repeats
        // the checks that depend on the database. A refusal falls through to the fresh reading.
        if (!periksaDengan(r, rek, c)) return std::nullopt;
    }
    // In one reading; the checks are then made in the order of the save.
    QSqlQuery &q = stPeriksa_.exec(db_, QStringLiteral(
        "SELECT (SELECT TglProsesTtpBuku FROM mkonfigurasi WHERE idKonfigurasi = 1),"
        " (SELECT DATE(MAX(tgl_trans)) FROM ts_simp_d WHERE norek_simp = ?),"
        " EXISTS(SELECT 1 FROM ts_simp_m WHERE norek_simp = ?),"
        " EXISTS(SELECT 1 FROM mperkiraan WHERE kode_perk = ?), ")
        + PostingLock::sqlTabungan(p_.sandiTutupBuku),
        QVariantList{r.norek, r.norek, r.perkiraan} + PostingLock::paramTabungan(r.norek, tgl, p_.sandiTutupBuku));
    // A select made only of subqueries, without a FROM, gives exactly one row, so there is no
    // empty case to handle.
    q.next();
    CekSimpan c{tanggalDari(q.value(0)), tanggalDari(q.value(1)), q.value(2).toInt() != 0, q.value(3).toInt() != 0,
                q.value(4).toInt() != 0};
    return periksaDengan(r, rek, c);
}

// Reads nothing from the database, so the same checks serve the loaded state and the fresh
// reading. Their order decides which message the user sees when several apply. The balance is the
// one in rek in both cases.
std::optional<PenolakanTabungan> TransaksiTabungan::periksaDengan(const PermintaanTabungan &r, const RekeningTabungan &rek,
                                                                  const CekSimpan &c) const {
    const QDate tgl = r.tglTrans.date();
    if (auto t = cekTglTutup(tgl, c.tutup)) return t;
    // A negative amount would turn a deposit into a withdrawal past every
    // balance check: it is refused like an empty one.
    if (r.jumlah.isZero() || r.jumlah.isNegative())
        return PenolakanTabungan{QStringLiteral("Nilai jumlah tidak boleh 0 ..!"), FokusTabungan::Jumlah};
    // The codes are those read at show (the save reads a code it does not
    // know again).
    const SandiTabungan *s = p_.cariSandi(r.sandi);
    // A deposit whose new balance no Currency holds throws here, before the question.
    if (s && s->dk == QLatin1String("K")) (void)(rek.saldo + r.jumlah);
    if (auto t = cekSaldo(s, rek.saldo, r.jumlah)) return t;
    if (rek.statusTutup == QLatin1String("1")) return tolakTutup();
    if (r.sandi.trimmed().isEmpty()) return PenolakanTabungan{QStringLiteral("Sandi tidak boleh blank ..!"), FokusTabungan::Sandi};
    // A movement on the same day as the latest one is allowed; only an earlier day is refused, as
    // it would fall behind balances already recorded.
    if (c.terakhir.isValid() && tgl < c.terakhir) return tolakTanggal(c.terakhir);
    if (!c.adaRekening)
        return PenolakanTabungan{QStringLiteral("Nomor Rekening ") + r.norek + QStringLiteral(" tidak ada di data tabungan ..!"),
                                 FokusTabungan::Rekening};
    // This comes after the blank test so that an empty code gets the blank message rather than
    // this one.
    if (!s)
        return PenolakanTabungan{QStringLiteral("Kode transaksi ") + r.sandi
                                     + QStringLiteral(" tidak ada di master sandi transaksi untuk tabungan..!"),
                                 FokusTabungan::Sandi};
    if (auto t = cekMinimum(r.sandi, rek.saldo, r.jumlah)) return t;
    if (r.pakaiPerkiraan && !c.adaPerkiraan)
        return PenolakanTabungan{QStringLiteral("Kode perkiraan ") + r.perkiraan + QStringLiteral(" tidak ada di master perkiraan..!"),
                                 FokusTabungan::Perkiraan};
    return tolakPosting(c.terkunci, r.norek, tgl);
}

// Builds the journal lines of one movement with debits equal to credits. The savings side is
// debited for a "D" code and credited for a "K" code; the role of the code picks the other side:
// the account chosen by the user, the DEP12 interest account, or cash when no role applies.
std::vector<BarisJurnalTabungan> TransaksiTabungan::barisJurnal(const SandiTabungan &s, const Currency &jumlah,
                                                                const Currency &saldoSebelum, const QString &kas,
                                                                const QString &perkiraan) const {
    const QString tab = sisiTabungan(s.id);
    const bool debet = s.dk == QLatin1String("D");
    const Currency nol;
    // The first account is debited and the second credited, both with the full amount.
    auto dua = [&](const QString &d, const QString &k) {
        return std::vector<BarisJurnalTabungan>{{d, jumlah, nol}, {k, nol, jumlah}};
    };
    if (s.id == p_.sandiOB) return debet ? dua(tab, perkiraan) : dua(perkiraan, tab);
    if (s.id == p_.sandiST) {
        // A closure debits the whole earlier balance, not the amount entered. With a balance of
        // 100,000 and 90,000 paid out, savings is debited 100,000, cash credited 90,000 and the
        // closure account credited 10,000.
        std::vector<BarisJurnalTabungan> l{{tab, saldoSebelum, nol}, {kas, nol, jumlah}};
        // What the member does not take in cash goes to the closure account;
        // nothing left, no line (a journal line carries an amount).
        Currency sisa = saldoSebelum - jumlah;
        if (!sisa.isZero()) l.push_back({p_.penutupanNoAkun, nol, sisa});
        return l;
    }
    if (s.id == p_.sandiPK) return debet ? dua(tab, p_.bungaNoAkunDep12) : dua(p_.bungaNoAkunDep12, tab);
    return debet ? dua(tab, kas) : dua(kas, tab);
}

QString TransaksiTabungan::keterangan(const SandiTabungan &s, const QString &norek, const QString &nama) {
    return JournalWriter::keterangan(s.nama, QStringLiteral("Tabungan"), norek, nama);
}

// The caller has already read the lock, from the loaded state or in its own query; this only turns
// it into a refusal.
std::optional<PenolakanTabungan> TransaksiTabungan::tolakPosting(bool terkunci, const QString &norek,
                                                                 const QDate &tanggal) {
    if (!terkunci || !tanggal.isValid()) return std::nullopt;
    return PenolakanTabungan{PostingLock::pesan(norek, tanggal), FokusTabungan::Rekening};
}

// Settles what does not depend on the account row before the retries begin. A code missing from
// the settings is looked up in the master, so one added after they were loaded can still be saved.
// The amount is tested again because simpan does not rely on periksa having run.
std::variant<HasilSimpanTabungan, PenolakanTabungan> TransaksiTabungan::simpanIsi(const PermintaanTabungan &r) const {
    const SandiTabungan *sp = p_.cariSandi(r.sandi);
    SandiTabungan sandi;
    if (sp) {
        sandi = *sp;
    } else {
        QSqlQuery q = exec(QStringLiteral("SELECT sandi_trans_id, nama, dk, no_nota FROM tm_sandi_trans "
                                          "WHERE kategori_id = '1' AND sandi_trans_id = ?"), {r.sandi});
        if (!q.next())
            return PenolakanTabungan{QStringLiteral("Kode transaksi ") + r.sandi
                                         + QStringLiteral(" tidak ada di master sandi transaksi untuk tabungan..!"),
                                     FokusTabungan::Sandi};
        sandi = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString().trimmed(), q.value(3).toString().trimmed()};
    }
    if (r.jumlah.isZero() || r.jumlah.isNegative())
        return PenolakanTabungan{QStringLiteral("Nilai jumlah tidak boleh 0 ..!"), FokusTabungan::Jumlah};
    // A deadlock or lock wait rolls the attempt back; the next one starts
    // again from the account row.
    return Db::retryOnDeadlock([&] { return simpanSekali(r, sandi); });
}

// One attempt at the save. Each refusal returns before the commit, so tx rolls back and the
// account row is released. The lock on that row is what makes the row number and balance worked
// out below still right when they are written.
std::variant<HasilSimpanTabungan, PenolakanTabungan> TransaksiTabungan::simpanSekali(const PermintaanTabungan &r,
                                                                                     const SandiTabungan &sandi) const {
    const QDate tgl = r.tglTrans.date();
    Db::Transaction tx(db_);
    // The account row first, alone: every save on this account waits here
    // for the one before it. Nothing else may be read in this statement: a
    // plain read would fix the transaction's snapshot before the wait, and
    // the next statement would not see the save that held the row.
    QSqlQuery &q = stRekening_.exec(db_, QStringLiteral("SELECT saldo_awal, saldo_akhir, status_tutup, anggota_id"
                                                        " FROM ts_simp_m WHERE norek_simp = ? FOR UPDATE"), {r.norek});
    if (!q.next())
        return PenolakanTabungan{QStringLiteral("Nomor Rekening ") + r.norek + QStringLiteral(" tidak ada di data tabungan ..!"),
                                 FokusTabungan::Rekening};
    const Currency saldoAwal = Db::money(q.value(0));
    const Currency saldoAkhir = Db::money(q.value(1));
    const QString statusTutup = q.value(2).toString();
    const QString anggotaId = q.value(3).toString();
    // Then, in one trip and as plain reads (the snapshot is taken now, after
    // the wait, so it holds what the save before us committed): the last
    // row number and the latest date, each one step to the end of its index
    // (the cost does not grow with the account's history; no row of the
    // movements is locked, so a neighbour's insert never waits on us),
    // the member's name, the cash account, the posting lock (posting may
    // have landed while the question was on screen), the voucher number and
    // the last closing.
    // A refusal below rolls the number's counter back with the rest.
    QSqlQuery &d = stBaca_.exec(db_, QStringLiteral("SELECT (SELECT MAX(det_id) FROM ts_simp_d WHERE norek_simp = ?),"
                                      " (SELECT DATE(MAX(tgl_trans)) FROM ts_simp_d WHERE norek_simp = ?),"
                                      " (SELECT nama FROM tm_anggota WHERE anggota_id = ?),"
                                      " (SELECT PerkiraanKas FROM mkonfigurasi WHERE idKonfigurasi = 1), ")
                           + PostingLock::sqlTabungan(p_.sandiTutupBuku) + QStringLiteral(", ") + NomorBukti::sqlSimpanan()
                           + QStringLiteral(", (SELECT TglProsesTtpBuku FROM mkonfigurasi WHERE idKonfigurasi = 1)"),
                       QVariantList{r.norek, r.norek, anggotaId} + PostingLock::paramTabungan(r.norek, tgl, p_.sandiTutupBuku)
                           + QVariantList{NomorBukti::awalanSimpanan(r.norek.right(5), tgl)});
    if (!d.next()) throw DbError(QStringLiteral("Nomor bukti tidak didapat dari database"));
    // MAX gives null when the account has no movement. The new row is then number 1 and starts
    // from saldo_awal; after row 7 it is number 8 and starts from saldo_akhir.
    const bool adaMutasi = !d.value(0).isNull();
    const int detId = adaMutasi ? d.value(0).toInt() + 1 : 1;
    const QDate terakhir = tanggalDari(d.value(1));
    const QString nama = d.value(2).toString();
    const QString kas = d.value(3).toString();
    const Currency saldo = adaMutasi ? saldoAkhir : saldoAwal;

    // The checks that depend on the database, again on what is now
    // committed (those before the question may have used older values).
    if (auto t = cekTglTutup(tgl, tanggalDari(d.value(6)))) return *t;
    // Tested against the balance under the lock, not the one on screen. If 80,000 of 100,000 was
    // withdrawn elsewhere meanwhile, a withdrawal of 50,000 passes before the question and is
    // refused here.
    if (auto t = cekSaldo(&sandi, saldo, r.jumlah)) return *t;
    if (statusTutup == QLatin1String("1")) return tolakTutup();
    if (terakhir.isValid() && tgl < terakhir) return tolakTanggal(terakhir);
    if (auto t = cekMinimum(sandi.id, saldo, r.jumlah)) return *t;
    if (auto t = tolakPosting(d.value(4).toInt() != 0, r.norek, tgl)) return *t;

    HasilSimpanTabungan h;
    h.noNota = d.value(5).toString();
    h.detId = detId;

    const bool tambah = sandi.dk == QLatin1String("K");
    const bool tutup = sandi.id == p_.sandiST;
    // A closure moves the whole balance whatever amount was entered; the amount is only the part
    // paid in cash. Other codes move the amount itself.
    const Currency gerak = tutup ? saldo : r.jumlah;
    (tambah ? h.setor : h.tarik) = gerak;
    // From 100,000 a "K" code with 25,000 gives 125,000, a "D" code 75,000 and a closure 0. An
    // overflow in the addition is thrown here, before the first of the inserts and updates below.
    h.saldo = tutup ? Currency() : (tambah ? saldo + gerak : saldo - gerak);
    h.ditutup = tutup;

    // Relies on the account row still being locked: two saves that both read the same highest
    // det_id would otherwise write the same row number.
    stBaris_.exec(db_, QStringLiteral("INSERT INTO ts_simp_d (norek_simp, det_id, tgl_trans, tgl_edit, no_nota, setor, tarik,"
                                      " saldo, sandi_trans_id, staff_id, no_akun, status_replikasi, status_cetak)"
                                      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '0', '000000')"),
                  {r.norek, detId, Db::dateTime(r.tglTrans), Db::dateTime(r.tglEdit), h.noNota, Db::money(h.setor),
                   Db::money(h.tarik), Db::money(h.saldo), sandi.id, r.userId});
    // A closure also closes the account.
    stSaldo_.exec(db_, QStringLiteral("UPDATE ts_simp_m SET saldo_akhir = ?, status_replikasi = '0', tgl_edit = ?,"
                                      " status_tutup = IF(?, '1', status_tutup) WHERE norek_simp = ?"),
                  {Db::money(h.saldo), Db::dateTime(r.tglEdit), tutup ? 1 : 0, r.norek});

    // Takes the entered amount and the balance before the movement, not gerak, since a closure
    // needs both to work out the part that was not paid in cash.
    h.jurnal = barisJurnal(sandi, r.jumlah, saldo, kas, r.perkiraan);
    // The year passed on is that of the working date, or of the transaction date when no valid
    // working date was given.
    JournalWriter jurnal(db_, h.noNota, tgl, sandi.id, JournalWriter::Rekening::Tabungan, r.norek,
                         r.tglKerja.isValid() ? r.tglKerja.year() : tgl.year(), r.userName);
    jurnal.setTglEdit(r.tglEdit);
    jurnal.setKeterangan(keterangan(sandi, r.norek, nama));
    for (const BarisJurnalTabungan &b : h.jurnal) jurnal.add(b.kodePerk, b.debet, b.kredit);
    // The lines are written before the commit, so the movement, the stored balance and the journal
    // appear together or not at all.
    jurnal.flush(stJurnal_);
    tx.commit();
    h.validasi.waktu = r.tglTrans.toString(QStringLiteral("dd-MM-yyyy   HH:mm:ss"));
    h.validasi.norek = r.norek;
    h.validasi.nama = nama;
    h.validasi.sandi = sandi.id;
    // The amount as entered. For a closure it can differ from the withdrawal stored in the
    // movement, which is the whole balance.
    h.validasi.jumlah = r.jumlah;
    return h;
}

// A check without locks, made before the question; hapusSekali makes the same tests again under
// the lock. Only the row with the highest det_id may go, because the balance of each later row was
// built on the one before it: with rows 1 to 5, row 4 is refused.
std::optional<PenolakanTabungan> TransaksiTabungan::periksaHapus(const QString &norek, const MutasiTabungan &m) const {
    int terakhir = scalar(QStringLiteral("SELECT MAX(det_id) FROM ts_simp_d WHERE norek_simp = ?"), {norek}).toInt();
    if (m.detId < terakhir)
        return PenolakanTabungan{QStringLiteral("Data yang dihapus harus data terakhir diinput ..!"), FokusTabungan::Tanggal};
    if (auto t = tolakBungaDeposito(db_, m.sandi)) return t;
    // One posted line is enough to make MAX(pst) 1 and refuse the undo. A voucher without journal
    // lines gives null, which counts as 0 and passes.
    if (scalar(QStringLiteral("SELECT MAX(pst) FROM tjurnal WHERE no_bukti = ? AND tgl_validasi = ?"),
                   {m.noNota, Db::date(m.tglTrans.date())}).toInt() == 1)
        return PenolakanTabungan{QStringLiteral("Jurnal untuk nobukti: ") + m.noNota
                                     + QStringLiteral(", sudah diposting, data tidak dapat dihapus ..!"), FokusTabungan::Tanggal};
    return std::nullopt;
}

QString TransaksiTabungan::pertanyaanHapus(const QString &norek, const MutasiTabungan &m) {
    return QStringLiteral("Yakin Hapus No Rekening: '") + norek + QStringLiteral("', Data Tanggal:")
         + m.tglTrans.date().toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(", Nomor Nota: '") + m.noNota
         + QStringLiteral("'..?");
}

// Returns the balance left after the undo. As with a save, a deadlock starts the whole attempt
// again, checks included.
std::variant<Currency, PenolakanTabungan> TransaksiTabungan::hapus(const QString &norek, const MutasiTabungan &m) const {
    return Db::retryOnDeadlock([&] { return hapusSekali(norek, m); });
}

// Takes the movement, its journal lines and its effect on the balance back in one transaction. A
// refusal returns before the commit and changes nothing.
std::variant<Currency, PenolakanTabungan> TransaksiTabungan::hapusSekali(const QString &norek, const MutasiTabungan &m) const {
    Db::Transaction tx(db_);
    // The account row first, alone (see simpanSekali); then, as a plain read
    // after the wait, its last row by the key: still the row to undo?
    exec(QStringLiteral("SELECT norek_simp FROM ts_simp_m WHERE norek_simp = ? FOR UPDATE"), {norek});
    int terakhir = scalar(QStringLiteral("SELECT det_id FROM ts_simp_d WHERE norek_simp = ? ORDER BY det_id DESC LIMIT 1"),
                          {norek}).toInt();
    if (m.detId < terakhir)
        return PenolakanTabungan{QStringLiteral("Data yang dihapus harus data terakhir diinput ..!"), FokusTabungan::Tanggal};
    if (auto t = tolakBungaDeposito(db_, m.sandi)) return *t;
    // Its voucher still unposted: the posting run waits for these lines
    // until the undo is done.
    const QVariant tgl = Db::date(m.tglTrans.date());
    // Reads the lines one by one instead of using MAX as periksaHapus does, because FOR UPDATE has
    // to lock each line of the voucher.
    QSqlQuery q = exec(QStringLiteral("SELECT pst FROM tjurnal WHERE no_bukti = ? AND tgl_validasi = ? FOR UPDATE"),
                           {m.noNota, tgl});
    while (q.next())
        if (q.value(0).toInt() == 1)
            return PenolakanTabungan{QStringLiteral("Jurnal untuk nobukti: ") + m.noNota
                                         + QStringLiteral(", sudah diposting, data tidak dapat dihapus ..!"), FokusTabungan::Tanggal};
    // Undoing a closure opens the account again. The empty test keeps a movement without a code
    // from matching when no closure code was loaded.
    if (!m.sandi.isEmpty() && m.sandi == p_.sandiST)
        exec(QStringLiteral("UPDATE ts_simp_m SET status_tutup = '0' WHERE norek_simp = ?"), {norek});
    exec(QStringLiteral("DELETE FROM ts_simp_d WHERE norek_simp = ? AND DATE(tgl_trans) = ? AND det_id = ?"),
             {norek, tgl, m.detId});
    exec(QStringLiteral("DELETE FROM tjurnal WHERE no_bukti = ? AND tgl_validasi = ? AND pst = 0"),
             {m.noNota, tgl});
    // Must follow the delete, which this transaction already sees, so the balance is that of the
    // row before. If the only movement was a deposit of 20,000 on an opening balance of 50,000, no
    // row is left and saldo_awal gives 50,000.
    Currency saldo = SaldoAkhir(norek);
    exec(QStringLiteral("UPDATE ts_simp_m SET saldo_akhir = ?, status_replikasi = '0', tgl_edit = NOW() "
                                 "WHERE norek_simp = ?"), {Db::money(saldo), norek});
    tx.commit();
    return saldo;
}
