/*
 * Reads, checks and writes the single configuration row, with one column table driving all three,
 * so that a text column is described in one place. A caller loads the record, lets the user edit
 * the texts, runs panjangKosong, checkCabang and checkSave, and then calls save, which repeats
 * none of those checks. The two option flags must be the same for checkSave and save, or a column
 * could be written whose width was not tested.
 */
#include "admin/MKonfigurasi.h"
#include "platform/Db.h"
#include "platform/TableUse.h"

const QList<MKonfigurasiKolom> &MKonfigurasi::kolom() {
    using K = MKonfigurasiKolom;
    // The column names are pasted into the SQL of load and save, so each must be a real column of
    // mkonfigurasi. They are also the keys of MKonfigurasiData::teks, and checkSave looks up
    // "Cabang" by that exact spelling. The width is the longest text checkSave lets through.
    static const QList<K> k = {
        {QStringLiteral("NamaPT"), QStringLiteral("Nama Perusahaan"), 75, K::Selalu},
        {QStringLiteral("AlamatKantor"), QStringLiteral("Alamat Kantor"), 90, K::Selalu},
        {QStringLiteral("KotaTdTgn"), QStringLiteral("Kota"), 30, K::Selalu},
        {QStringLiteral("Cabang"), QStringLiteral("Cabang"), 2, K::Selalu},
        {QStringLiteral("Nama_Cabang"), QStringLiteral("Nama Cabang"), 30, K::Selalu},
        {QStringLiteral("JbtNeraca"), QStringLiteral("Jabatan Neraca"), 20, K::Selalu},
        {QStringLiteral("NmNeraca"), QStringLiteral("Nama Neraca"), 30, K::Selalu},
        {QStringLiteral("JbtRugiLaba"), QStringLiteral("Jabatan Rugi Laba"), 30, K::Selalu},
        {QStringLiteral("NmRugiLaba"), QStringLiteral("Nama Rugi Laba"), 30, K::Selalu},
        {QStringLiteral("JbtJurnal"), QStringLiteral("Jabatan Jurnal"), 30, K::Selalu},
        {QStringLiteral("NmJurnal"), QStringLiteral("Nama  Jurnal"), 30, K::Selalu},
        {QStringLiteral("JbtBukuBesar"), QStringLiteral("Jabatan Buku Besar"), 30, K::Selalu},
        {QStringLiteral("NmBukuBesar"), QStringLiteral("Nama  Buku Besar"), 30, K::Selalu},
        {QStringLiteral("Jabatan1"), QStringLiteral("Jabatan 1"), 30, K::Komperatif},
        {QStringLiteral("Nama1"), QStringLiteral("Nama 1"), 30, K::Komperatif},
        {QStringLiteral("Jabatan2"), QStringLiteral("Jabatan 2"), 30, K::Komperatif},
        {QStringLiteral("Nama2"), QStringLiteral("Nama  2"), 30, K::Komperatif},
        {QStringLiteral("Jabatan3"), QStringLiteral("Jabatan 3"), 30, K::Komperatif},
        {QStringLiteral("Nama3"), QStringLiteral("Nama 3"), 30, K::Komperatif},
        {QStringLiteral("PerkiraanSHUThnLalu"), QStringLiteral("Perkiraan SHU Tahun Lalu"), 10, K::Selalu},
        {QStringLiteral("PerkiraanSHUThnBerjalan"), QStringLiteral("Perkiraan SHU Tahun Berjalan"), 10, K::Selalu},
        {QStringLiteral("PerkiraanTaksiranPajak"), QStringLiteral("Perkiraan Taksiran Pajak"), 10, K::Selalu},
        {QStringLiteral("PerkiraanTambahanModal"), QStringLiteral("Perkiraan Tambahan Modal"), 10, K::PerubahanModal},
    };
    return k;
}

bool MKonfigurasi::aktif(const MKonfigurasiKolom &k, bool komperatif, bool perubahanModal) {
    switch (k.gate) {
    case MKonfigurasiKolom::Komperatif: return komperatif;
    case MKonfigurasiKolom::PerubahanModal: return perubahanModal;
    // Selalu columns do not depend on either flag.
    default: return true;
    }
}

std::optional<MKonfigurasiData> MKonfigurasi::load() const {
    QStringList cols = {QStringLiteral("idKonfigurasi"), QStringLiteral("PanjangKodePerk"),
                        QStringLiteral("PanjangSubKodePerk")};
    // Gated columns are read whatever the flags are, so the texts of a switched-off option are
    // loaded too.
    for (const MKonfigurasiKolom &k : kolom()) cols << k.column;
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT %1 FROM mkonfigurasi WHERE idKonfigurasi = 1").arg(cols.join(", ")));
    if (!q.next()) return std::nullopt;
    MKonfigurasiData d;
    d.id = q.value(0).toInt();
    d.panjangKodePerk = q.value(1).toString();
    d.panjangSubKodePerk = q.value(2).toString();
    // Values 0 to 2 are the id and the two lengths selected above; the texts follow from 3 in the
    // order of kolom(), which built the select list, so both loops have to walk the same list.
    int i = 3;
    for (const MKonfigurasiKolom &k : kolom()) d.teks.insert(k.column, q.value(i++).toString());
    return d;
}

QString MKonfigurasi::labelTambahanModal() const {
    QString t = Db::scalar(db_, QStringLiteral("SELECT nilaichar FROM tm_setupall WHERE `groups` = 'UraianPerubahanModal' "
                                               "AND subgroups = 'UraianPerubahanMdl5'"))
                    .toString();
    return QStringLiteral("Perkiraan ") + t;
}

std::optional<QString> MKonfigurasi::namaCabang(const QString &cabang) const {
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT nama_cabang FROM tm_cabang WHERE cabang_id = ?"), {cabang});
    if (q.next()) return q.value(0).toString();
    return std::nullopt;
}

QString MKonfigurasi::checkCabang(const QString &cabangBaru, const QString &cabangProgram) const {
    // An unchanged branch passes before any query, so other settings can still be saved once
    // savings accounts exist.
    if (cabangBaru == cabangProgram) return {};
    // Every account number carries the branch: once there are savings
    // accounts, the branch stays.
    if (!TableUse::tableExists(db_, QStringLiteral("ts_simp_m"))) return {};
    if (Db::scalar(db_, QStringLiteral("SELECT COUNT(*) FROM ts_simp_m")).toInt() > 0)
        return QStringLiteral("Sudah Ada Transaksi, Cabang Tidak Bisa Dirubah ...! ");
    return {};
}

bool MKonfigurasi::panjangKosong(const MKonfigurasiData &d) {
    return d.panjangKodePerk.trimmed().isEmpty() || d.panjangSubKodePerk.trimmed().isEmpty();
}

QString MKonfigurasi::checkSave(const MKonfigurasiData &d, bool komperatif, bool perubahanModal) const {
    bool ok1 = false, ok2 = false;
    // toInt clears its flag for empty text, letters or an overflowing number, so these get the
    // same refusal as a length below 1.
    int p = d.panjangKodePerk.trimmed().toInt(&ok1);
    int s = d.panjangSubKodePerk.trimmed().toInt(&ok2);
    if (!ok1 || p < 1) return QStringLiteral("Panjang Perkiraan harus berupa angka ..!");
    if (!ok2 || s < 1) return QStringLiteral("Panjang Sub Perkiraan harus berupa angka ..!");
    // Account codes hold up to 10 characters; a sub-account begins with its
    // account's code and is longer.
    if (s > 10) return QStringLiteral("Panjang Sub Perkiraan tidak boleh lebih dari 10 ..!");
    // Together with the limit of 10 this leaves 1 to 9 for the account length: 5 and 8 pass, 5 and
    // 5 are refused here, 10 and 11 already above.
    if (s <= p) return QStringLiteral("Panjang Sub Perkiraan harus lebih besar dari Panjang Perkiraan ..!");
    for (const MKonfigurasiKolom &k : kolom()) {
        // A column that save will skip must not block it with a text the user cannot see.
        if (!aktif(k, komperatif, perubahanModal)) continue;
        if (d.teks.value(k.column).size() > k.width)
            return k.label + QStringLiteral(" tidak boleh lebih dari %1 karakter ..!").arg(k.width);
    }
    const QString cabang = d.teks.value(QStringLiteral("Cabang"));
    // While tm_cabang is empty any code that is not blank is accepted, so a new database can be
    // configured before its branches are entered; after that the code must be listed.
    bool adaDaftar = Db::scalar(db_, QStringLiteral("SELECT COUNT(*) FROM tm_cabang")).toInt() > 0;
    if (cabang.trimmed().isEmpty() || (adaDaftar && !namaCabang(cabang)))
        return QStringLiteral("Kode Cabang '") + cabang + QStringLiteral("' tidak ada di master cabang ..!");
    return {};
}

bool MKonfigurasi::save(const MKonfigurasiData &d, bool komperatif, bool perubahanModal) const {
    QStringList cols = {QStringLiteral("PanjangKodePerk"), QStringLiteral("PanjangSubKodePerk")};
    // Text that is no number would become 0 here, which is why checkSave has to come first. Values
    // are appended in step with cols, as the marks are bound by position.
    QVariantList vals = {d.panjangKodePerk.trimmed().toInt(), d.panjangSubKodePerk.trimmed().toInt()};
    for (const MKonfigurasiKolom &k : kolom()) {
        // A column left out keeps its stored value on an update and gets the table's default on an
        // insert.
        if (!aktif(k, komperatif, perubahanModal)) continue;
        cols << k.column;
        vals << QVariant(d.teks.value(k.column));
    }
    Db::Transaction t(db_);
    // FOR UPDATE holds the row until the commit, so it cannot be deleted between this test and the
    // UPDATE.
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT idKonfigurasi FROM mkonfigurasi WHERE idKonfigurasi = 1 FOR UPDATE"));
    bool exists = q.next();
    if (exists) {
        QStringList sets;
        for (const QString &c : cols) sets << c + QStringLiteral(" = ?");
        Db::exec(db_, QStringLiteral("UPDATE mkonfigurasi SET %1 WHERE idKonfigurasi = 1").arg(sets.join(", ")), vals);
    } else {
        // Every reader takes the row with id 1, so a new record is row 1.
        QStringList marks;
        // The loop runs once more than there are columns because the id is bound first. With both
        // flags off there are 2 lengths and 16 texts, so 19 marks for 19 values.
        for (int i = 0; i <= cols.size(); ++i) marks << QStringLiteral("?");
        Db::exec(db_,
                 QStringLiteral("INSERT INTO mkonfigurasi (idKonfigurasi, %1) VALUES (%2)").arg(cols.join(", "), marks.join(", ")),
                 QVariantList{1} + vals);
    }
    t.commit();
    return exists;
}

void MKonfigurasi::remove(int id) const {
    Db::exec(db_, QStringLiteral("DELETE FROM mkonfigurasi WHERE idKonfigurasi = ?"), {id});
}
