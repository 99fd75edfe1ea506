/*
 * Opens and deletes savings accounts under the rule of one account per member. muatProduk has to
 * run before simpan, because simpan copies the loaded rate and fee into the new row. Both writes
 * check their rule inside a transaction: simpan looks for an existing account before its insert,
 * and hapus repeats under locks the movement test that periksaHapus makes before the question.
 */
#include "savings/PembukaanTabungan.h"
#include <QSqlQuery>
#include "platform/Db.h"

PembukaanTabungan::PembukaanTabungan(QSqlDatabase db) : db_(db) {}

void PembukaanTabungan::muatProduk(const QString &produkId) {
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT bunga, adm FROM tm_produk WHERE produk_id = ?"), {produkId});
    // Cleared before the row is read, so an unknown product does not leave the previous product's
    // rate and fee behind.
    bunga_ = adm_ = Currency();
    if (q.next()) {
        bunga_ = Db::money(q.value(0));
        adm_ = Db::money(q.value(1));
    }
}

AnggotaTabungan PembukaanTabungan::cariAnggota(const QString &nomor) const {
    AnggotaTabungan a;
    // Spaces around the typed number are ignored. Callers should go on with the returned
    // anggotaId, which comes from the table.
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT anggota_id, nama, alamat FROM tm_anggota WHERE anggota_id = ?"),
                           {nomor.trimmed()});
    if (q.next()) {
        a.ada = true;
        a.anggotaId = q.value(0).toString();
        a.nama = q.value(1).toString();
        a.alamat = q.value(2).toString();
    }
    return a;
}

RekeningAnggota PembukaanTabungan::rekeningAnggota(const QString &anggotaId) const {
    RekeningAnggota r;
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT norek_simp, saldo_awal, tgl_buka FROM ts_simp_m WHERE anggota_id = ?"),
                           {anggotaId});
    // Reads a single row, relying on the rule of one account per member. Without a row, ada stays
    // false and the other fields keep their defaults.
    if (q.next()) {
        r.ada = true;
        r.norek = q.value(0).toString();
        r.saldoAwal = Db::money(q.value(1));
        r.tglBuka = q.value(2).toDateTime();
    }
    return r;
}

QString PembukaanTabungan::pesanTidakAda(const QString &nomor) {
    return QStringLiteral("No registrasi '") + nomor + QStringLiteral("' tidak ada ..!");
}

QString PembukaanTabungan::pesanSudahAda(const QString &nomor) {
    return QStringLiteral("No registrasi '") + nomor + QStringLiteral("' sudah diinput ..!");
}

// The checks run in the order date, member, existing account, and the first that fails decides the
// result. pesan may be null, and it is left untouched for Disimpan and SudahAda.
PembukaanTabungan::Hasil PembukaanTabungan::simpan(const QString &prefix, const QString &nomor, const QDateTime &tglBuka,
                                                   const Currency &saldoAwal, const QString &staffId,
                                                   QString *pesan) const {
    if (!tglBuka.isValid()) {
        if (pesan) *pesan = QStringLiteral("Pengisian tanggal salah ..!");
        return Hasil::Ditolak;
    }
    AnggotaTabungan a = cariAnggota(nomor);
    if (!a.ada) {
        if (pesan) *pesan = QStringLiteral("Nomor Registrasi ") + nomor + QStringLiteral(" tidak ada di master anggota ..!");
        return Hasil::AnggotaTidakAda;
    }
    try {
        Db::Transaction tx(db_);
        // A valid value means a row was found. This read takes no lock, so two workstations can
        // both pass it; the handler below settles that case. The commit here closes a transaction
        // that wrote nothing.
        if (Db::scalar(db_, QStringLiteral("SELECT 1 FROM ts_simp_m WHERE anggota_id = ?"), {a.anggotaId}).isValid()) {
            tx.commit();
            return Hasil::SudahAda;
        }
        // The opening balance is bound twice, since saldo_awal and saldo_akhir are equal until the
        // first movement. The prefix serves as produk_id and as the start of the number: "11" and
        // member "00012" give "11.00012". Status '0' is what the nominatif report selects as open.
        Db::exec(db_, QStringLiteral("INSERT INTO ts_simp_m (norek_simp, produk_id, anggota_id, tgl_buka, saldo_awal, bunga, "
                                     "nom_bunga, pajak, adm, saldo_akhir, status_tutup, staff_id) "
                                     "VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, ?, '0', ?)"),
                 {norek(prefix, a.anggotaId), prefix, a.anggotaId, Db::dateTime(tglBuka), Db::money(saldoAwal),
                  Db::money(bunga_), Db::money(adm_), Db::money(saldoAwal), staffId});
        tx.commit();
        return Hasil::Disimpan;
    } catch (const DbError &) {
        // Another workstation opened this member's account a moment ago:
        // the unique key refused ours, and that is the one-account rule.
        if (rekeningAnggota(a.anggotaId).ada) return Hasil::SudahAda;
        // The member still has no account, so the failure has another cause and goes to the
        // caller. By this point tx has been destroyed by the unwinding, so the lookup did not run
        // inside it.
        throw;
    }
}

// An early answer without locks, so that the question is not asked in vain. It can be outdated
// once the operator replies, and hapus does not rely on it.
std::optional<Refusal<>> PembukaanTabungan::periksaHapus(const QString &norek) const {
    if (Db::scalar(db_, QStringLiteral("SELECT 1 FROM ts_simp_d WHERE norek_simp = ? LIMIT 1"), {norek}).isValid())
        return Refusal<>{QStringLiteral("Nomor Rekening Tidak Dapat Dihapus Karena Sudah Ada Transaksi ..!")};
    return std::nullopt;
}

QString PembukaanTabungan::pertanyaanHapus(const QString &norek) {
    return QStringLiteral("Yakin Hapus No Rekening: '") + norek + QStringLiteral("' ..?");
}

std::optional<Refusal<>> PembukaanTabungan::hapus(const QString &norek) const {
    Db::Transaction tx(db_);
    // The result is not used; the statement is there to lock the account row until the transaction
    // ends.
    Db::exec(db_, QStringLiteral("SELECT norek_simp FROM ts_simp_m WHERE norek_simp = ? FOR UPDATE"), {norek});
    // Repeats the test of periksaHapus as a locking read. A refusal leaves without a commit, and
    // nothing has been changed by then.
    if (Db::scalar(db_, QStringLiteral("SELECT 1 FROM ts_simp_d WHERE norek_simp = ? LIMIT 1 FOR UPDATE"), {norek}).isValid())
        return Refusal<>{QStringLiteral("Nomor Rekening Tidak Dapat Dihapus Karena Sudah Ada Transaksi ..!")};
    Db::exec(db_, QStringLiteral("DELETE FROM ts_simp_m WHERE norek_simp = ?"), {norek});
    tx.commit();
    return std::nullopt;
}

// Uses the same join as the grid, so an account without a member is not counted, but it has no
// year limit and can exceed the rows shown.
int PembukaanTabungan::jumlahRekening() const {
    return Db::scalar(db_, QStringLiteral("SELECT COUNT(*) FROM ts_simp_m m JOIN tm_anggota a ON a.anggota_id = m.anggota_id"))
        .toInt();
}

// The two placeholders take the values of paramGrid, in that order.
QString PembukaanTabungan::sqlGrid() {
    return QStringLiteral("SELECT m.norek_simp, m.anggota_id, a.nama, a.alamat, m.tgl_buka, m.saldo_awal, m.bunga "
                          "FROM ts_simp_m m JOIN tm_anggota a ON a.anggota_id = m.anggota_id "
                          "WHERE m.tgl_buka >= ? AND m.tgl_buka < ? ORDER BY m.norek_simp");
}

QVariantList PembukaanTabungan::paramGrid(int tahun) {
    // For 2026 the bounds are 1 January 2026 and 1 January 2027, the second excluded, so an
    // account opened in the afternoon of 31 December still belongs to 2026.
    return {Db::date(QDate(tahun, 1, 1)), Db::date(QDate(tahun + 1, 1, 1))};
}
