/*
 * Loads, checks, saves and deletes the products of tm_produk. Two column tables, akunKolom for the
 * account codes and angkaKolom for the figures, drive the SQL: load and save walk them to build
 * their column lists, so a column added there is read and written without further change.
 * checkSave is to be called before save, which repeats none of its checks, while remove calls
 * checkDelete itself. The checks answer with the message to show, or an empty string when nothing
 * stands in the way.
 */
#include "master/Produk.h"
#include "platform/Db.h"
#include "platform/TableUse.h"

namespace {
QList<TableUse::Ref> pemakai() {
    // Account numbers begin with the two-character product id.
    return {{QStringLiteral("ts_simp_m"), QStringLiteral("norek_simp"), QStringLiteral("data tabungan"),
             QStringLiteral("LEFT(norek_simp, 2)")},
            {QStringLiteral("td_dep_m"), QStringLiteral("norek_dep"), QStringLiteral("data simpanan berjangka"),
             QStringLiteral("LEFT(norek_dep, 2)")},
            {QStringLiteral("tp_pinj_m"), QStringLiteral("norek_pinj"), QStringLiteral("data pinjaman"),
             QStringLiteral("LEFT(norek_pinj, 2)")}};
}
}  // namespace

// Built once, on the first call, and then shared. The last number of each entry is the most
// characters checkSave accepts for that code. Each name must be a real column of tm_produk, as it
// goes into the SQL text as it stands.
const QList<ProdukKolom> &Produk::akunKolom() {
    static const QList<ProdukKolom> k = {
        {QStringLiteral("no_akun"), ProdukKolom::Akun, QStringLiteral("Kode Perk.Produk"), 10},
        {QStringLiteral("biaya_adm_no_akun"), ProdukKolom::Akun, QStringLiteral("Kode Perk. Pend. Adm"), 10},
        {QStringLiteral("pajak_no_akun"), ProdukKolom::Akun, QStringLiteral("Kode Perk.Pajak"), 10},
        {QStringLiteral("bunga_no_akun"), ProdukKolom::Akun, QStringLiteral("Pend, Beban Bunga"), 10},
        {QStringLiteral("penutupan_no_akun"), ProdukKolom::Akun, QStringLiteral("Pend. Adm. Penutupan"), 10},
        {QStringLiteral("titip_bunga_no_akun"), ProdukKolom::Akun, QStringLiteral("Titip Bunga"), 10},
        {QStringLiteral("pinalty_no_akun"), ProdukKolom::Akun, QStringLiteral("Pend. Pinalty"), 10},
        {QStringLiteral("denda_no_akun"), ProdukKolom::Akun, QStringLiteral("Pend. Denda Pokok"), 10},
        {QStringLiteral("penjualan_mtr_no_akun"), ProdukKolom::Akun, QStringLiteral("Pend. Penjualan Materai"), 10},
        {QStringLiteral("persediaan_mtr_no_akun"), ProdukKolom::Akun, QStringLiteral("Persediaan Materai"), 10},
    };
    return k;
}

// The keys of ProdukData::angka. checkSave does not look at these entries.
const QList<ProdukKolom> &Produk::angkaKolom() {
    static const QList<ProdukKolom> k = {
        {QStringLiteral("bunga"), ProdukKolom::Angka, QStringLiteral("Bunga Pertahun (%)"), 2},
        {QStringLiteral("denda"), ProdukKolom::Angka, QStringLiteral("Denda Perhari (%)"), 2},
        {QStringLiteral("adm"), ProdukKolom::Angka, QStringLiteral("Tabungan dan Realisasi  Pinj. (%)"), 2},
        {QStringLiteral("adm_ppj"), ProdukKolom::Angka, QStringLiteral("Perpanjangan Pinj."), 0},
        {QStringLiteral("saldo_kena_pajak"), ProdukKolom::Angka, QStringLiteral("Saldo Bunga Kena Pajak"), 0},
        {QStringLiteral("pajak"), ProdukKolom::Angka, QStringLiteral("Pajak (%)"), 0},
        {QStringLiteral("setor_min"), ProdukKolom::Angka, QStringLiteral("Setoran Minimum"), 0},
        {QStringLiteral("saldo_min"), ProdukKolom::Angka, QStringLiteral("Saldo Minimum"), 0},
        {QStringLiteral("penjualan_mtr_ppj"), ProdukKolom::Angka, QStringLiteral("Penjualan Materai Perpanjangan"), 0},
        {QStringLiteral("persediaan_mtr_ppj"), ProdukKolom::Angka, QStringLiteral("Persediaan Materai Perpanjangan"), 0},
        {QStringLiteral("penjualan_mtr_realisasi"), ProdukKolom::Angka, QStringLiteral("Penjualan Materai Realisasi"), 0},
        {QStringLiteral("persediaan_mtr_realisasi"), ProdukKolom::Angka, QStringLiteral("Persediaan Materai Realisasi"),
         0},
    };
    return k;
}

std::optional<ProdukData> Produk::load(const QString &produkId) const {
    // The order of this list is the order of the result: three fixed columns, then the account
    // codes, then the figures.
    QStringList cols = {QStringLiteral("produk_id"), QStringLiteral("jns_produk"), QStringLiteral("nama")};
    for (const ProdukKolom &k : akunKolom()) cols << k.column;
    for (const ProdukKolom &k : angkaKolom()) cols << k.column;
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT %1 FROM tm_produk WHERE produk_id = ?").arg(cols.join(", ")),
                           {produkId});
    if (!q.next()) return std::nullopt;
    ProdukData p;
    p.produk_id = q.value(0).toString();
    p.jns_produk = q.value(1).toString();
    p.nama = q.value(2).toString();
    // Goes on after the three fixed columns: the ten account codes are values 3 to 12, the twelve
    // figures 13 to 24. The two loops must run in the order used to build cols, or values land
    // under the wrong names.
    int i = 3;
    for (const ProdukKolom &k : akunKolom()) p.akun.insert(k.column, q.value(i++).toString());
    for (const ProdukKolom &k : angkaKolom()) p.angka.insert(k.column, Db::money(q.value(i++)));
    return p;
}

QString Produk::namaPerkiraan(const QString &kode, int tahun) const {
    // A database without the table mperkiraan gives an empty name instead of an SQL error. The
    // year is part of the search because the accounts are kept per year.
    if (kode.trimmed().isEmpty() || !TableUse::tableExists(db_, QStringLiteral("mperkiraan"))) return {};
    return Db::scalar(db_, QStringLiteral("SELECT nama_perk FROM mperkiraan WHERE kode_perk = ? AND tahun = ?"),
                      {kode, tahun})
        .toString();
}

// Returns the first reason found. The blank test ignores spaces at the ends, but the lengths count
// them. exists says whether the product already has a row; it matters only for the TAB1 rule.
QString Produk::checkSave(const ProdukData &p, bool exists) const {
    if (p.produk_id.trimmed().isEmpty() || p.jns_produk.trimmed().isEmpty() || p.nama.trimmed().isEmpty())
        return QStringLiteral("Pengisian data tidak boleh kosong ..!");
    auto tooLong = [](const QString &label, int n) {
        return label + QStringLiteral(" tidak boleh lebih dari %1 karakter ..!").arg(n);
    };
    if (p.produk_id.size() > 3) return tooLong(QStringLiteral("Kode Produk"), 3);
    if (p.jns_produk.size() > 5) return tooLong(QStringLiteral("Jenis Produk"), 5);
    if (p.nama.size() > 75) return tooLong(QStringLiteral("Nama Produk"), 75);
    for (const ProdukKolom &k : akunKolom())
        if (p.akun.value(k.column).size() > k.width) return tooLong(k.label, k.width);
    // The savings product is the one and only 'TAB1': every savings window
    // takes the first such row.
    if (!exists && p.jns_produk.compare(QStringLiteral("TAB1"), Qt::CaseInsensitive) == 0) {
        // Leaves out the product's own id, so only another product can cause the refusal.
        QString other = Db::scalar(db_, QStringLiteral("SELECT produk_id FROM tm_produk WHERE jns_produk = 'TAB1' "
                                                       "AND produk_id <> ? LIMIT 1"),
                                   {p.produk_id})
                            .toString();
        if (!other.isEmpty())
            return QStringLiteral("Produk tabungan (TAB1) sudah ada dengan kode ") + other + QStringLiteral(" ..!");
    }
    return {};
}

// Returns true when an existing row was updated, false when a new one was inserted. The row itself
// decides this, not the caller.
bool Produk::save(const ProdukData &p) const {
    // cols and vals grow in step, one value for each column, because the placeholders are bound by
    // position. The id and the kind are left out, as the update and the insert treat them
    // differently.
    QStringList cols = {QStringLiteral("nama")};
    QVariantList vals = {QVariant(p.nama)};
    for (const ProdukKolom &k : akunKolom()) {
        cols << k.column;
        vals << QVariant(p.akun.value(k.column));
    }
    for (const ProdukKolom &k : angkaKolom()) {
        cols << k.column;
        vals << Db::money(p.angka.value(k.column));
    }
    Db::Transaction t(db_);
    // Locks the row until the transaction ends, so an existing product cannot be changed or
    // deleted between this look and the update.
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT produk_id FROM tm_produk WHERE produk_id = ? FOR UPDATE"),
                           {p.produk_id});
    bool exists = q.next();
    if (exists) {
        // The kind is set when the product is made and never changed.
        QStringList sets;
        for (const QString &c : cols) sets << c + QStringLiteral(" = ?");
        // The id comes last among the values, for the "?" of the where clause.
        Db::exec(db_, QStringLiteral("UPDATE tm_produk SET %1 WHERE produk_id = ?").arg(sets.join(", ")),
                 vals + QVariantList{p.produk_id});
    } else {
        QStringList marks;
        // Two more marks than cols, for the id and the kind: 1 name, 10 codes and 12 figures make
        // 23, so 25 marks. Their values go in front, as in the column list.
        for (int i = 0; i < cols.size() + 2; ++i) marks << QStringLiteral("?");
        Db::exec(db_,
                 QStringLiteral("INSERT INTO tm_produk (produk_id, jns_produk, %1) VALUES (%2)")
                     .arg(cols.join(", "), marks.join(", ")),
                 QVariantList{p.produk_id, p.jns_produk} + vals);
    }
    t.commit();
    return exists;
}

// Only looks and changes nothing, so it can also be asked before the user confirms.
QString Produk::checkDelete(const QString &produkId) const {
    QString what = TableUse::firstUse(db_, pemakai(), produkId);
    if (what.isEmpty()) return {};
    return QStringLiteral("Kode Produk ") + produkId + QStringLiteral(" masih dipakai di ") + what +
           QStringLiteral(", tidak dapat dihapus ..!");
}

// Returns an empty string when the product was deleted, otherwise the reason it was not. The row
// is locked first and the accounts are looked through in the same transaction.
QString Produk::remove(const QString &produkId) const {
    Db::Transaction t(db_);
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT produk_id FROM tm_produk WHERE produk_id = ? FOR UPDATE"),
                           {produkId});
    // Leaving here, or at the refusal below, skips the commit; nothing has been written by then.
    if (!q.next()) return QStringLiteral("Data Kode Produk ") + produkId + QStringLiteral(" tidak ada ..!");
    QString refusal = checkDelete(produkId);
    if (!refusal.isEmpty()) return refusal;
    Db::exec(db_, QStringLiteral("DELETE FROM tm_produk WHERE produk_id = ?"), {produkId});
    t.commit();
    return {};
}
