/*
 * Reads, checks, stores and deletes transaction codes, one row of tm_sandi_trans at a time. One
 * column list serves the reading, inserting and listing statements, so its order ties them to
 * SandiTransData. checkSave has to be called before save, which writes what it is given; remove
 * runs checkDelete itself after locking the row. A refusal is returned as text and an empty string
 * means consent.
 */
#include "master/SandiTrans.h"
#include "platform/Db.h"
#include "platform/TableUse.h"

namespace {
// The order is fixed by its users: load reads the columns by index, and the INSERT in save binds
// the code first and the other seven after it. A column added here also needs a value in both
// places, another placeholder in the INSERT and its own entry in the UPDATE, which spells out its
// columns.
const char *kKolom = "sandi_trans_id, nama, kategori_id, dk, no_nota, pros_ttp_buku, Urutan_ctk_buku, status_display";

// Tables whose rows may carry a code, each with the words the refusal uses for it. A new table
// that stores sandi_trans_id belongs here, or its codes could be deleted while still in use.
QList<TableUse::Ref> pemakai() {
    return {{QStringLiteral("ts_simp_d"), QStringLiteral("sandi_trans_id"), QStringLiteral("data transaksi tabungan")},
            {QStringLiteral("td_dep_mutasi"), QStringLiteral("sandi_trans_id"),
             QStringLiteral("data transaksi simpanan berjangka")},
            {QStringLiteral("tp_pinj_mutasi"), QStringLiteral("sandi_trans_id"),
             QStringLiteral("data transaksi pinjaman")},
            {QStringLiteral("tjurnal"), QStringLiteral("sandi_trans_id"), QStringLiteral("data jurnal")}};
}
}  // namespace

std::optional<SandiTransData> SandiTrans::load(const QString &id) const {
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT %1 FROM tm_sandi_trans WHERE sandi_trans_id = ?")
                                    .arg(QString::fromLatin1(kKolom)),
                           {id});
    if (!q.next()) return std::nullopt;
    // Filled by position, in the member order of SandiTransData. NULL columns arrive as empty
    // strings.
    return SandiTransData{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                          q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString()};
}

// The rules run in order and the first one broken gives the message. Comparisons are exact, so a
// lower-case "d" is refused for D/K.
QString SandiTrans::checkSave(const SandiTransData &s) const {
    if (s.sandi_trans_id.trimmed().isEmpty() || s.nama.trimmed().isEmpty() || s.kategori_id.isEmpty() ||
        s.dk.isEmpty())
        return QStringLiteral("Pengisian data tidak boleh kosong ..!");
    if (s.sandi_trans_id.size() > 3) return QStringLiteral("Sandi tidak boleh lebih dari 3 karakter ..!");
    if (s.nama.size() > 50) return QStringLiteral("Nama Sandi tidak boleh lebih dari 50 karakter ..!");
    if (s.kategori_id != QLatin1String("1") && s.kategori_id != QLatin1String("2") && s.kategori_id != QLatin1String("3"))
        return QStringLiteral("Kategori harus 1, 2 atau 3 ..!");
    if (s.dk != QLatin1String("D") && s.dk != QLatin1String("K")) return QStringLiteral("D/K harus D atau K ..!");
    if (s.no_nota.size() > 3) return QStringLiteral("Huruf Peran tidak boleh lebih dari 3 karakter ..!");
    if (!s.pros_ttp_buku.isEmpty() && s.pros_ttp_buku != QLatin1String("T") && s.pros_ttp_buku != QLatin1String("Y"))
        return QStringLiteral("Tutup Buku harus kosong, T atau Y ..!");
    // An empty print order is allowed. Otherwise it must be a number from 1 with at most two
    // characters: "12" passes, "0" fails on the range and "007" on its length.
    if (!s.urutan_ctk_buku.isEmpty()) {
        bool ok = false;
        int n = s.urutan_ctk_buku.toInt(&ok);
        if (!ok || n < 1 || s.urutan_ctk_buku.size() > 2) return QStringLiteral("Urutan Cetak harus berupa angka ..!");
    }
    // A window finds the code of an operation by its letters: one code per
    // letters in each business.
    if (!s.no_nota.trimmed().isEmpty()) {
        // The code itself is left out, so saving it again does not clash with its own row. If code
        // 05 holds the letters ST in category 1, saving 07 with ST is refused there but passes in
        // category 2. Codes without letters skip this test, so many may have none.
        QString other = Db::scalar(db_, QStringLiteral("SELECT sandi_trans_id FROM tm_sandi_trans WHERE kategori_id = ? "
                                                       "AND no_nota = ? AND sandi_trans_id <> ? LIMIT 1"),
                                   {s.kategori_id, s.no_nota, s.sandi_trans_id})
                            .toString();
        if (!other.isEmpty())
            return QStringLiteral("Huruf Peran ") + s.no_nota + QStringLiteral(" sudah dipakai sandi ") + other +
                   QStringLiteral(" ..!");
    }
    return {};
}

bool SandiTrans::save(const SandiTransData &s) const {
    Db::Transaction t(db_);
    // Finds out whether to update or insert, and keeps an existing row locked until the commit so
    // it cannot vanish before the UPDATE.
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT sandi_trans_id FROM tm_sandi_trans WHERE sandi_trans_id = ? FOR UPDATE"),
                           {s.sandi_trans_id});
    bool exists = q.next();
    // The seven values without the code, in an order that suits both statements. The UPDATE needs
    // the code last, for its WHERE; the INSERT needs it first, as in kKolom.
    QVariantList v;
    for (const QString *x : {&s.nama, &s.kategori_id, &s.dk, &s.no_nota, &s.pros_ttp_buku, &s.urutan_ctk_buku,
                             &s.status_display})
        v << QVariant(*x);
    if (exists)
        Db::exec(db_, QStringLiteral("UPDATE tm_sandi_trans SET nama = ?, kategori_id = ?, dk = ?, no_nota = ?, "
                                     "pros_ttp_buku = ?, Urutan_ctk_buku = ?, status_display = ? WHERE sandi_trans_id = ?"),
                 v + QVariantList{s.sandi_trans_id});
    else
        Db::exec(db_, QStringLiteral("INSERT INTO tm_sandi_trans (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                          .arg(QString::fromLatin1(kKolom)),
                 QVariantList{s.sandi_trans_id} + v);
    t.commit();
    return exists;
}

QString SandiTrans::checkDelete(const QString &id) const {
    QString what = TableUse::firstUse(db_, pemakai(), id);
    if (what.isEmpty()) return {};
    return QStringLiteral("Sandi Transaksi '") + id + QStringLiteral("' masih dipakai di ") + what +
           QStringLiteral(", tidak dapat dihapus ..!");
}

QString SandiTrans::remove(const QString &id) const {
    Db::Transaction t(db_);
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT sandi_trans_id FROM tm_sandi_trans WHERE sandi_trans_id = ? FOR UPDATE"),
                           {id});
    // A code that is already gone is reported instead of passing as deleted. This return and the
    // next leave without a commit, so the transaction guard rolls back and frees the lock.
    if (!q.next()) return QStringLiteral("Data Sandi Transaksi ") + id + QStringLiteral(" tidak ada ..!");
    QString refusal = checkDelete(id);
    if (!refusal.isEmpty()) return refusal;
    Db::exec(db_, QStringLiteral("DELETE FROM tm_sandi_trans WHERE sandi_trans_id = ?"), {id});
    t.commit();
    return {};
}

QString SandiTrans::listSql() {
    return QStringLiteral("SELECT %1 FROM tm_sandi_trans ORDER BY kategori_id, sandi_trans_id").arg(QString::fromLatin1(kKolom));
}
