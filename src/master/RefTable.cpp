/*
 * Describes four code tables as data and runs the same read, check, save and delete statements
 * over whichever one a RefTable was built with. Each definition supplies the table, columns,
 * widths and wording; the methods splice these into the SQL and bind keys and names as parameters.
 * The windows are expected to call checkSave before save, since save does not validate. remove
 * calls checkDelete itself, inside its transaction. No row is kept between calls, so each answer
 * comes from the database.
 */
#include "master/RefTable.h"
#include "platform/Db.h"

// Built on the first call and kept for the rest of the program, so the reference stays valid. The
// values are positional and must follow the member order of RefTableDef; two swapped strings would
// still compile and end up in the wrong place in the SQL or the messages.
const RefTableDef &RefTableDef::area() {
    static const RefTableDef d{QStringLiteral("tm_area"), QStringLiteral("area_id"), QStringLiteral("area"), 2, 50,
                               QStringLiteral("Kode"), QStringLiteral("Bagian"), QStringLiteral("Area"), false,
                               {{QStringLiteral("tm_anggota"), QStringLiteral("area_id"), QStringLiteral("data anggota")}}};
    return d;
}

// The one definition with upperCase set: save turns both code and name into capitals, so "a1" is
// stored as "A1".
const RefTableDef &RefTableDef::sektorEkonomi() {
    static const RefTableDef d{QStringLiteral("tm_sektor_ekonomi"), QStringLiteral("sektor_ekonomi_id"),
                               QStringLiteral("sektor_ekonomi"), 3, 40, QStringLiteral("Kode"),
                               QStringLiteral("Sektor Ekonomi"), QStringLiteral("sektor_ekonomi"), true,
                               {{QStringLiteral("tp_pinj_m"), QStringLiteral("sektor_ekonomi_id"),
                                 QStringLiteral("data pinjaman")}}};
    return d;
}

const RefTableDef &RefTableDef::jenisAngsuran() {
    static const RefTableDef d{QStringLiteral("tm_jenis_angs"), QStringLiteral("jenis_angs_id"),
                               QStringLiteral("jenis_angs"), 2, 50, QStringLiteral("Kode"),
                               QStringLiteral("Jenis Angsuran"), QStringLiteral("jenis_angs"), false,
                               {{QStringLiteral("tp_pinj_m"), QStringLiteral("jenis_angs_id"),
                                 QStringLiteral("data pinjaman")}}};
    return d;
}

const RefTableDef &RefTableDef::jaminan() {
    static const RefTableDef d{QStringLiteral("tm_jaminan"), QStringLiteral("jaminan_id"), QStringLiteral("jaminan"), 2,
                               35, QStringLiteral("Kode"), QStringLiteral("Jaminan"), QStringLiteral("Jaminan"), false,
                               {{QStringLiteral("tp_pinj_m"), QStringLiteral("jaminan_id"),
                                 QStringLiteral("data pinjaman")}}};
    return d;
}

// A row whose name is NULL gives an empty string, not nullopt, so exists() still finds it.
std::optional<QString> RefTable::name(const QString &key) const {
    // Table and column names come from the fixed definitions above.
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT `%1` FROM `%2` WHERE `%3` = ?")
                                    .arg(def_.nameColumn, def_.table, def_.keyColumn),
                           {key});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

// Blank means empty after trimming, but the widths are measured on the untrimmed text. For area, a
// code of three characters gives "Kode tidak boleh lebih dari 2 karakter ..!". The first rule
// broken decides the message.
QString RefTable::checkSave(const QString &key, const QString &name) const {
    if (key.trimmed().isEmpty() || name.trimmed().isEmpty()) return QStringLiteral("Pengisian data tidak boleh kosong ..!");
    if (key.size() > def_.keyMax)
        return QStringLiteral("%1 tidak boleh lebih dari %2 karakter ..!").arg(def_.keyLabel).arg(def_.keyMax);
    if (name.size() > def_.nameMax)
        return QStringLiteral("%1 tidak boleh lebih dari %2 karakter ..!").arg(def_.nameLabel).arg(def_.nameMax);
    return {};
}

QString RefTable::saveQuestion(bool exists) const {
    return exists ? QStringLiteral("Simpan Edit Data..?") : QStringLiteral("Simpan Data Baru..?");
}

QString RefTable::editQuestion(const QString &key) const {
    return QStringLiteral("Edit Kode ") + def_.word + QStringLiteral(" ") + key + QStringLiteral("..?");
}

QString RefTable::deleteQuestion(const QString &key) const {
    return QStringLiteral("Yakin Hapus Kode ") + def_.word + QStringLiteral(" '") + key + QStringLiteral("'..?");
}

// With key 01 of area and the use "data anggota" the text reads "Kode Area '01' masih dipakai di
// data anggota, tidak dapat dihapus ..!".
QString RefTable::checkDelete(const QString &key) const {
    QString what = TableUse::firstUse(db_, def_.usedBy, key);
    if (what.isEmpty()) return {};
    return QStringLiteral("Kode ") + def_.word + QStringLiteral(" '") + key + QStringLiteral("' masih dipakai di ") + what +
           QStringLiteral(", tidak dapat dihapus ..!");
}

// The update half works only while the key column has a primary or unique index; without one MySQL
// would insert a second row. The key is stored as passed, apart from capitals.
void RefTable::save(const QString &key, const QString &name) const {
    Db::Transaction t(db_);
    // One statement: a row another workstation added meanwhile is updated,
    // never duplicated.
    Db::exec(db_, QStringLiteral("INSERT INTO `%1` (`%2`, `%3`) VALUES (?, ?) ON DUPLICATE KEY UPDATE `%3` = VALUES(`%3`)")
                      .arg(def_.table, def_.keyColumn, def_.nameColumn),
             {def_.upperCase ? key.toUpper() : key, def_.upperCase ? name.toUpper() : name});
    t.commit();
}

QString RefTable::remove(const QString &key) const {
    Db::Transaction t(db_);
    // Locks the row before the use check, so no other transaction can change or delete it until
    // this one ends. The result is not read: a key without a row passes on to a DELETE that
    // matches nothing, and the empty return counts as success.
    Db::exec(db_, QStringLiteral("SELECT `%1` FROM `%2` WHERE `%1` = ? FOR UPDATE").arg(def_.keyColumn, def_.table), {key});
    QString refusal = checkDelete(key);
    if (!refusal.isEmpty()) return refusal;   // the guard rolls back
    Db::exec(db_, QStringLiteral("DELETE FROM `%1` WHERE `%2` = ?").arg(def_.table, def_.keyColumn), {key});
    t.commit();
    return {};
}

// Column 0 is the code and column 1 the name.
QString RefTable::listSql() const {
    return QStringLiteral("SELECT `%1`, `%2` FROM `%3`").arg(def_.keyColumn, def_.nameColumn, def_.table);
}
