/*
 * Keeps the member records in tm_anggota: it validates typed fields, loads and saves a record with
 * its photo, lists members, and deletes one member or a whole registration year. A caller runs
 * check before save, because save turns an unreadable religion or position code into 0 instead of
 * refusing it. Both save and the deletions lock the member rows first and decide on what they find
 * then, so an earlier unlocked read is only a hint. Deletions are refused while an account table
 * still refers to the member. Photos are stored with one extra leading byte, which fotoColumn adds
 * and fotoJpeg removes.
 */
#include "master/AnggotaRules.h"
#include "platform/Db.h"
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSqlQuery>
#include <QVariant>

namespace AnggotaRules {
namespace {
// Accepts only the ASCII digits 0 to 9, so signs, inner blanks and digits of other scripts are
// refused. An empty string is refused too.
bool allDigits(const QString &s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// A whole number typed into a code field; nullopt when it is none.
std::optional<int> code(const QString &s) {
    bool ok = false;
    // Blanks around the number are accepted, so " 7 " gives 7; "", "7a" and a value too large for
    // an int give nullopt.
    int v = s.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// The account tables that point at members, with the word for the message.
struct AccountTable {
    const char *table;
    const char *kind;
};
// The names are in lower case because accountTables compares them with LOWER(TABLE_NAME). They are
// put straight into SQL text, so they must stay fixed literals.
const AccountTable kAccounts[] = {
    {"ts_simp_m", "Tabungan"},
    {"td_dep_m", "Simpanan Berjangka"},
    {"tp_pinj_m", "Pinjaman"},
};

// The account tables of this database that have a member column.
QList<AccountTable> accountTables(QSqlDatabase db) {
    QList<AccountTable> l;
    // A table that is absent, or has no anggota_id column, counts 0 and is left out; otherwise the
    // usage queries would fail on it.
    for (const AccountTable &t : kAccounts) {
        QVariant n = Db::scalar(db,
                                QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                               "AND LOWER(TABLE_NAME) = ? AND LOWER(COLUMN_NAME) = 'anggota_id'"),
                                {QString::fromLatin1(t.table)});
        if (n.toInt() > 0) l << t;
    }
    return l;
}

// This is 2^24 - 1, and it has to hold the leading byte as well as the JPEG.
constexpr qint64 kColumnBytes = 16777215;  // MEDIUMBLOB
}  // namespace

// Brings a typed member number into its stored form: "42" becomes "00042", while five or more
// digits stay as typed, leading zeros included. On a refusal the message goes to error, which may
// be null.
std::optional<QString> padNomor(const QString &typed, QString *error) {
    QString s = typed.trimmed();
    auto fail = [error](const QString &m) -> std::optional<QString> {
        if (error) *error = m;
        return std::nullopt;
    };
    if (s.isEmpty()) return fail(QStringLiteral("Pengisian data Nomor Anggota tidak lengkap ..!"));
    if (!allDigits(s)) return fail(QStringLiteral("Nomor Registrasi '%1' bukan angka ..!").arg(s));
    if (s.size() > MaxNomor)
        return fail(QStringLiteral("Nomor Registrasi paling banyak %1 angka ..!").arg(MaxNomor));
    // Only one to four digits reach toInt here, so it can neither fail nor overflow.
    if (s.size() < 5) s = QStringLiteral("%1").arg(s.toInt(), 5, 10, QLatin1Char('0'));
    return s;
}

// Returns the first failure with the field to go back to; the tests that need no query come first.
// Nothing is locked, so the answer holds only for the moment of the check.
std::optional<Refusal<Field>> check(QSqlDatabase db, const Anggota &a) {
    if (a.anggota_id.trimmed().isEmpty())
        return Refusal<Field>{QStringLiteral("Pengisian data Nomor Anggota tidak lengkap ..!"), Field::Nomor};
    QString nomorError;
    // Only the verdict is used and the padded number is dropped. save writes anggota_id as it
    // stands, so the caller puts the result of padNomor into the record beforehand.
    if (!padNomor(a.anggota_id, &nomorError)) return Refusal<Field>{nomorError, Field::Nomor};
    if (a.nama.trimmed().isEmpty())
        return Refusal<Field>{QStringLiteral("Pengisian data Nama Anggota tidak lengkap ..!"), Field::Nama};
    if (a.agama_id.trimmed().isEmpty())
        return Refusal<Field>{QStringLiteral("Pengisian data Angama tidak lengkap ..!"), Field::Agama};
    // Case matters: "l" is refused. Blanks around the letter pass, because save trims the value
    // again before writing it.
    const QString jk = a.jk.trimmed();
    if (jk != QLatin1String("L") && jk != QLatin1String("P"))
        return Refusal<Field>{QStringLiteral("Pengisian data Jenis Kelamin Harus L atau P ..!"), Field::JenisKelamin};
    const QString id = a.identitas_id.trimmed();
    if (id != QLatin1String("K") && id != QLatin1String("S"))
        return Refusal<Field>{QStringLiteral("Pengisian data Identitas Harus K atau S ..!"), Field::Identitas};
    auto agama = code(a.agama_id);
    // The code is compared as a number, so "01" finds id 1. The query is reached only when the
    // code could be read, which keeps the dereference valid.
    if (!agama || Db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM tm_agama WHERE agama_id = ?"), {*agama}).toInt() == 0)
        return Refusal<Field>{QStringLiteral("Pengisian data agama tidak benar ..!"), Field::Agama};
    auto jab = code(a.jab_id);
    if (!jab || Db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM tm_jabatan WHERE jab_id = ?"), {*jab}).toInt() == 0)
        return Refusal<Field>{QStringLiteral("Pengisian data anggota tidak benar ..!"), Field::Jabatan};
    // The area code is compared as text, without the conversion to a number used for religion and
    // position.
    if (Db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM tm_area WHERE area_id = ?"), {a.area_id}).toInt() == 0)
        return Refusal<Field>{QStringLiteral("Pengisian data area tidak benar ..!"), Field::Area};
    return std::nullopt;
}

// A plain read without a lock: another workstation can add or delete the number right afterwards,
// which is why save looks again.
bool exists(QSqlDatabase db, const QString &anggotaId) {
    return Db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM tm_anggota WHERE anggota_id = ?"), {anggotaId}).toInt() > 0;
}

std::optional<Anggota> load(QSqlDatabase db, const QString &anggotaId) {
    // The left joins keep a member whose religion, area or position code has no matching row; the
    // name is then empty. The columns are read by position below, so a change to the SELECT list
    // must be followed there. The photo is left out and read by readFoto.
    QSqlQuery q = Db::exec(db, QStringLiteral(
        "SELECT a.anggota_id, a.nama, a.alamat, a.tempat_lahir, a.tgl_lahir, a.tgl_buka, a.jab_id, a.identitas_id, "
        "a.no_identitas, a.no_telp, a.jk, a.agama_id, a.area_id, g.agama, r.area, j.jabatan "
        "FROM tm_anggota a LEFT JOIN tm_agama g ON g.agama_id = a.agama_id "
        "LEFT JOIN tm_area r ON r.area_id = a.area_id LEFT JOIN tm_jabatan j ON j.jab_id = a.jab_id "
        "WHERE a.anggota_id = ?"), {anggotaId});
    if (!q.next()) return std::nullopt;
    Anggota a;
    a.anggota_id = q.value(0).toString();
    a.nama = q.value(1).toString();
    a.alamat = q.value(2).toString();
    a.tempat_lahir = q.value(3).toString();
    a.tgl_lahir = q.value(4).toDate();
    a.tgl_buka = q.value(5).toDateTime();
    // A NULL code becomes an empty string, which check refuses until the user fills it in.
    a.jab_id = q.value(6).isNull() ? QString() : q.value(6).toString();
    a.identitas_id = q.value(7).toString();
    a.no_identitas = q.value(8).toString();
    a.no_telp = q.value(9).toString();
    a.jk = q.value(10).toString();
    a.agama_id = q.value(11).isNull() ? QString() : q.value(11).toString();
    a.area_id = q.value(12).toString();
    a.agama = q.value(13).toString();
    a.area = q.value(14).toString();
    a.jabatan = q.value(15).toString();
    return a;
}

QString namaAgama(QSqlDatabase db, const QString &c) {
    // Text that is not a number gives an empty name without a query.
    auto v = code(c);
    return v ? Db::scalar(db, QStringLiteral("SELECT agama FROM tm_agama WHERE agama_id = ?"), {*v}).toString() : QString();
}

QString namaJabatan(QSqlDatabase db, const QString &c) {
    auto v = code(c);
    return v ? Db::scalar(db, QStringLiteral("SELECT jabatan FROM tm_jabatan WHERE jab_id = ?"), {*v}).toString() : QString();
}

QString namaArea(QSqlDatabase db, const QString &c) {
    return Db::scalar(db, QStringLiteral("SELECT area FROM tm_area WHERE area_id = ?"), {c}).toString();
}

// Writes the record and, when one is given, the photo in a single transaction, so neither is
// stored without the other. A nullopt jpeg leaves the stored photo as it is.
void save(QSqlDatabase db, const Anggota &a, bool isNew, const QDateTime &now, const std::optional<QByteArray> &jpeg) {
    const QVariant stamp = Db::dateTime(now);
    // The fallback 0 is reached only when the record was not passed through check, which refuses
    // unreadable codes.
    const QVariant agama = code(a.agama_id).value_or(0);
    const QVariant jab = code(a.jab_id).value_or(0);
    Db::Transaction t(db);
    // The row as it is now, held until the commit.
    const bool there = Db::exec(db, QStringLiteral("SELECT anggota_id FROM tm_anggota WHERE anggota_id = ? FOR UPDATE"),
                                {a.anggota_id}).next();
    // One comparison covers both conflicts: a new member whose number already exists, and an
    // edited member whose row is gone. Either one throws before anything is written.
    if (there == isNew)
        throw DbError(isNew ? QStringLiteral("Nomor Registrasi %1 baru saja disimpan dari komputer lain ..!").arg(a.anggota_id)
                            : QStringLiteral("Nomor Registrasi %1 baru saja dihapus dari komputer lain ..!").arg(a.anggota_id));
    if (isNew) {
        // The same time is stored as registration date and as last edit, so stamp appears twice in
        // the values.
        Db::exec(db, QStringLiteral(
            "INSERT INTO tm_anggota (anggota_id, tempat_lahir, tgl_lahir, tgl_buka, status_replikasi, jab_id, nama, alamat, "
            "identitas_id, no_identitas, no_telp, jk, agama_id, tgl_edit, area_id) "
            "VALUES (?, ?, ?, ?, '0', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {a.anggota_id, a.tempat_lahir, Db::date(a.tgl_lahir), stamp, jab, a.nama, a.alamat, a.identitas_id.trimmed(),
             a.no_identitas, a.no_telp, a.jk.trimmed(), agama, stamp, a.area_id});
    } else {
        // tgl_buka is left out on purpose of the column list: an edit keeps the registration date,
        // and with it the year by which daftar and hapusTahun select the member.
        Db::exec(db, QStringLiteral(
            "UPDATE tm_anggota SET jab_id = ?, status_replikasi = '0', tempat_lahir = ?, tgl_lahir = ?, nama = ?, alamat = ?, "
            "identitas_id = ?, no_identitas = ?, no_telp = ?, jk = ?, agama_id = ?, area_id = ?, tgl_edit = ? "
            "WHERE anggota_id = ?"),
            {jab, a.tempat_lahir, Db::date(a.tgl_lahir), a.nama, a.alamat, a.identitas_id.trimmed(), a.no_identitas,
             a.no_telp, a.jk.trimmed(), agama, a.area_id, stamp, a.anggota_id});
    }
    if (jpeg)
        Db::exec(db, QStringLiteral("UPDATE tm_anggota SET foto_anggota = ? WHERE anggota_id = ?"),
                 {fotoColumn(*jpeg), a.anggota_id});
    t.commit();
}

// A JPEG of 1000 bytes is stored as 1001, the first being zero. Every write of the column has to
// go through here, since fotoJpeg drops the first byte without looking at it.
QByteArray fotoColumn(const QByteArray &jpeg) {
    QByteArray b;
    b.reserve(jpeg.size() + 1);
    b.append('\0');
    b.append(jpeg);
    return b;
}

// A NULL column or one holding just the leading byte gives an empty array, which means no photo.
QByteArray fotoJpeg(const QByteArray &column) { return column.size() > 1 ? column.mid(1) : QByteArray(); }

QByteArray readFoto(QSqlDatabase db, const QString &anggotaId) {
    QVariant v = Db::scalar(db, QStringLiteral("SELECT foto_anggota FROM tm_anggota WHERE anggota_id = ?"), {anggotaId});
    return fotoJpeg(v.toByteArray());
}

void clearFoto(QSqlDatabase db, const QString &anggotaId) {
    Db::exec(db, QStringLiteral("UPDATE tm_anggota SET foto_anggota = NULL WHERE anggota_id = ?"), {anggotaId});
}

// The smaller of two limits applies. With a packet limit of 1048576 bytes the result is 983040;
// with a very large one it is the column's 16777214.
qint64 maxFotoBytes(QSqlDatabase db) {
    qint64 packet = Db::scalar(db, QStringLiteral("SELECT @@max_allowed_packet")).toLongLong();
    // One byte is kept back for the one fotoColumn puts in front.
    qint64 limit = kColumnBytes - 1;
    // Room for the rest of the statement in the packet.
    if (packet > 0) limit = qMin(limit, packet - 64 * 1024);
    return limit;
}

// Returns the bytes of the file unchanged, not a re-encoded picture, or nullopt with the reason in
// error if that is not null.
std::optional<QByteArray> readFotoFile(QSqlDatabase db, const QString &path, QString *error) {
    auto fail = [error](const QString &m) -> std::optional<QByteArray> {
        if (error) *error = m;
        return std::nullopt;
    };
    QFileInfo fi(path);
    if (!fi.isFile()) return fail(QStringLiteral("File gambar tidak ada ..!"));
    const qint64 max = maxFotoBytes(db);
    // Tested before reading, so that a huge file is not loaded into memory first. The message
    // rounds down to whole KB: 983040 bytes are shown as 960.
    if (fi.size() > max)
        return fail(QStringLiteral("File gambar terlalu besar, paling besar %1 KB ..!").arg(max / 1024));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return fail(QStringLiteral("File gambar tidak bisa dibaca ..!"));
    QByteArray data = f.readAll();
    // Measured again on the bytes actually read, because the file can have grown since its size
    // was taken.
    if (data.size() > max)
        return fail(QStringLiteral("File gambar terlalu besar, paling besar %1 KB ..!").arg(max / 1024));
    // The length test comes first so that the three index accesses stay within the data.
    const bool jpegStart = data.size() > 3 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8 && uchar(data[2]) == 0xFF;
    QImage img;
    // The signature alone would accept any file that merely begins like a JPEG, so the data is
    // decoded as well; the decoded image is then discarded.
    if (!jpegStart || !img.loadFromData(data, "JPEG"))
        return fail(QStringLiteral("File gambar harus bertipe JPG ..!"));
    return data;
}

// Names the kinds of account that refer to the member. The share locks on the rows found last
// until the caller's transaction ends, so call it inside one, as hapus does.
QStringList usedBy(QSqlDatabase db, const QString &anggotaId) {
    QStringList kinds;
    for (const AccountTable &t : accountTables(db)) {
        // The table name comes from our own list above.
        QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE anggota_id = ? LIMIT 1 LOCK IN SHARE MODE").arg(QLatin1String(t.table));
        if (Db::exec(db, sql, {anggotaId}).next()) kinds << QString::fromLatin1(t.kind);
    }
    return kinds;
}

DeleteResult hapus(QSqlDatabase db, const QString &anggotaId) {
    DeleteResult r;
    Db::Transaction t(db);
    // The member row is locked before the account tables are searched, which makes a simultaneous
    // save of the same member wait. If the member does not exist, the result goes back without a
    // refusal.
    if (!Db::exec(db, QStringLiteral("SELECT anggota_id FROM tm_anggota WHERE anggota_id = ? FOR UPDATE"), {anggotaId}).next())
        return r;
    QStringList kinds = usedBy(db, anggotaId);
    if (!kinds.isEmpty()) {
        r.refusal = Refusal<>{QStringLiteral("Nomor Anggota '%1' masih dipakai rekening %2, tidak bisa dihapus ..!")
                        .arg(anggotaId, kinds.join(QStringLiteral(", ")))};
        return r;
    }
    r.deleted = Db::exec(db, QStringLiteral("DELETE FROM tm_anggota WHERE anggota_id = ?"), {anggotaId}).numRowsAffected();
    t.commit();
    return r;
}

// All or nothing: a single member of that year with an account stops the deletion of the others
// too.
DeleteResult hapusTahun(QSqlDatabase db, int year) {
    DeleteResult r;
    // The range includes its start and excludes its end. For 2023 it runs from 2023-01-01 00:00:00
    // to just before 2024-01-01 00:00:00, so the last second of December is covered.
    const QVariant from = QStringLiteral("%1-01-01 00:00:00").arg(year, 4, 10, QLatin1Char('0'));
    const QVariant to = QStringLiteral("%1-01-01 00:00:00").arg(year + 1, 4, 10, QLatin1Char('0'));
    Db::Transaction t(db);
    // Locks the members of the year before their accounts are looked up. The ids serve only to see
    // whether there are any.
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT anggota_id FROM tm_anggota WHERE tgl_buka >= ? AND tgl_buka < ? "
                                              "ORDER BY anggota_id FOR UPDATE"), {from, to});
    QStringList ids;
    while (q.next()) ids << q.value(0).toString();
    if (ids.isEmpty()) return r;
    const QList<AccountTable> tables = accountTables(db);
    QStringList used;
    for (const AccountTable &a : tables) {
        // Unlike usedBy, one query per table finds all the members in use, instead of one query
        // per member.
        QString sql = QStringLiteral("SELECT DISTINCT s.anggota_id FROM %1 s JOIN tm_anggota m ON m.anggota_id = s.anggota_id "
                                     "WHERE m.tgl_buka >= ? AND m.tgl_buka < ? LOCK IN SHARE MODE").arg(QLatin1String(a.table));
        QSqlQuery u = Db::exec(db, sql, {from, to});
        // A member with both savings and a loan turns up in two tables but must count once in the
        // message.
        while (u.next())
            if (!used.contains(u.value(0).toString())) used << u.value(0).toString();
    }
    if (!used.isEmpty()) {
        // Sorted so that the number quoted as an example is the first one in text order, whichever
        // table it came from.
        used.sort();
        r.refusal = Refusal<>{QStringLiteral("%1 anggota tahun %2 masih dipakai rekening (antara lain '%3'), tidak ada yang dihapus ..!")
                        .arg(used.size()).arg(year).arg(used.first())};
        return r;
    }
    // Uses the same bounds as the locking SELECT and the usage queries; if one changes, all have
    // to change.
    r.deleted = Db::exec(db, QStringLiteral("DELETE FROM tm_anggota WHERE tgl_buka >= ? AND tgl_buka < ?"), {from, to})
                    .numRowsAffected();
    t.commit();
    return r;
}

}  // namespace AnggotaRules

namespace AnggotaRules {

// With semua set, tahun is ignored and every member is listed.
QList<BarisDaftar> daftar(QSqlDatabase db, bool semua, int tahun, Urutan urutan) {
    // The order is one of these fixed columns, never text from outside.
    const char *order = "a.anggota_id";
    switch (urutan) {
    case Urutan::NomorRegistrasi: order = "a.anggota_id"; break;
    // The member number breaks ties here and in the orders below, so members with equal values
    // keep a fixed order between calls.
    case Urutan::TanggalRegistrasi: order = "a.tgl_buka, a.anggota_id"; break;
    case Urutan::Nama: order = "a.nama, a.anggota_id"; break;
    case Urutan::Alamat: order = "a.alamat, a.anggota_id"; break;
    }
    // The CASE expressions turn codes into display text: anything but 'K', NULL included, shows as
    // SIM, and only position 1 shows as Y.
    QString sql = QStringLiteral(
        "SELECT a.tgl_buka, a.anggota_id, a.nama, a.alamat, CASE WHEN a.identitas_id = 'K' THEN 'KTP' ELSE 'SIM' END, "
        "g.agama, a.no_identitas, a.jk, CASE WHEN a.jab_id = 1 THEN 'Y' ELSE 'T' END, a.no_telp, a.area_id "
        "FROM tm_anggota a LEFT JOIN tm_agama g ON g.agama_id = a.agama_id");
    QVariantList params;
    if (!semua) {
        // The same half-open year range as in hapusTahun, so the list of a year shows the members
        // that deletion would cover.
        sql += QStringLiteral(" WHERE a.tgl_buka >= ? AND a.tgl_buka < ?");
        params << QStringLiteral("%1-01-01 00:00:00").arg(tahun, 4, 10, QLatin1Char('0'))
               << QStringLiteral("%1-01-01 00:00:00").arg(tahun + 1, 4, 10, QLatin1Char('0'));
    }
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(order);
    QSqlQuery q = Db::exec(db, sql, params);
    QList<BarisDaftar> rows;
    // Values are taken by column position, so the order here has to follow the SELECT list above.
    while (q.next()) {
        BarisDaftar b;
        b.tgl_buka = q.value(0).toDateTime();
        b.anggota_id = q.value(1).toString();
        b.nama = q.value(2).toString();
        b.alamat = q.value(3).toString();
        b.identitas = q.value(4).toString();
        b.agama = q.value(5).toString();
        b.no_identitas = q.value(6).toString();
        b.jk = q.value(7).toString();
        b.anggota = q.value(8).toString();
        b.no_telp = q.value(9).toString();
        b.area_id = q.value(10).toString();
        rows << b;
    }
    return rows;
}

}  // namespace AnggotaRules
