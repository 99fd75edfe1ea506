/*
 * Copies rows still flagged '0' from a source table to the same table in a target database, as
 * directed by control rows. muatKontrol reads those rows and proses handles one of them: it checks
 * the names against both schemas, builds its statements once, reads the waiting rows into memory
 * and then inserts or updates them one by one. Keys, dates and values are normalised by the
 * helpers first, so that both databases are compared in the same form. proses opens no transaction
 * of its own.
 */
#include "admin/Replikasi.h"
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include "app/Umum.h"
#include "platform/Db.h"

namespace Replikasi {
namespace {
// Identifiers cannot be bound, so they are quoted; a backtick inside the name is doubled and
// cannot end the quoting early.
QString ident(const QString &n) { return QLatin1Char('`') + QString(n).replace('`', "``") + QLatin1Char('`'); }

// Accepts a date, a date-time or text, and gives an invalid QDateTime for NULL and for what is no
// calendar date, such as 0000-00-00.
QDateTime asDateTime(const QVariant &v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate().isValid() ? QDateTime(v.toDate(), QTime(0, 0)) : QDateTime();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    const QString s = v.toString();
    // The first 19 characters drop a fraction of a second; text with only a date, "2024-03-05",
    // fails here and is read below as midnight.
    QDateTime dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!dt.isValid()) dt = QDateTime(QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return dt.date().isValid() ? dt : QDateTime();
}

QString dateText(const QVariant &v) {
    const QDateTime dt = asDateTime(v);
    return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QStringLiteral("0000-00-00");
}

// The columns of a table of the connection's database, lower case; empty
// when there is no such table.
QSet<QString> columns(QSqlDatabase db, const QString &table) {
    // Lower case lets need() match names whatever their case, as MySQL does for column names.
    QSet<QString> r;
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS "
                                              "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
                           {table});
    while (q.next()) r.insert(q.value(0).toString().toLower());
    return r;
}

struct Field {
    QString nama, type;
};

// A column's value as it goes into a condition: dates as text (the zero
// date as '0000-00-00'), NULL as NULL.
QVariant asKeyValue(const QVariant &v) {
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) return dateText(v);
    if (v.isNull()) return {};
    return v;
}
}  // namespace

QVariant nilai(const QVariant &v, const QString &type) {
    const QString t = type.trimmed().toUpper();
    if (t == QLatin1String("C") || t == QLatin1String("I") || t == QLatin1String("B"))
        return v.isNull() ? QVariant(QString()) : QVariant(v.toString());
    if (t == QLatin1String("D")) return dateText(v);
    if (t == QLatin1String("U")) return AngkaSQL(Db::money(v));
    // The invalid QVariant is a signal: proses tests each type with it and drops the fields that
    // have no rule.
    return {};
}

// Fixed width with the largest unit first makes text order equal time order: "20240305090000" is
// below "20240305100000". The empty string sorts below every date, so a dated row counts as newer
// than an undated one.
QString waktu(const QVariant &v) {
    const QDateTime dt = asDateTime(v);
    return dt.isValid() ? dt.toString(QStringLiteral("yyyyMMddhhmmss")) : QString();
}

QList<Kontrol> muatKontrol(QSqlDatabase program) {
    QList<Kontrol> r;
    QSqlQuery q = Db::exec(program, QStringLiteral(
        "SELECT idmreplikasi, NamaTabel, Keterangan, NamaFieldFilter, IsiFieldFilter, key1, TypeKey1, key2, TypeKey2, "
        "key3, TypeKey3, keydate FROM mReplikasi_m WHERE statusproses = '1' ORDER BY idmreplikasi"));
    while (q.next()) {
        Kontrol k;
        k.idmreplikasi = q.value(0).toInt();
        k.NamaTabel = q.value(1).toString().trimmed();
        k.Keterangan = q.value(2).toString();
        k.NamaFieldFilter = q.value(3).toString().trimmed();
        k.IsiFieldFilter = q.value(4).toString();
        // Name and type alternate from value 5: key 0 is 5 and 6, key 1 is 7 and 8, key 2 is 9 and
        // 10.
        for (int i = 0; i < 3; ++i)
            k.key[i] = {q.value(5 + 2 * i).toString().trimmed(), q.value(6 + 2 * i).toString().trimmed().toUpper()};
        k.keydate = q.value(11).toString().trimmed();
        r << k;
    }
    return r;
}

Hasil proses(QSqlDatabase source, QSqlDatabase target, const Kontrol &k, const std::function<void(int, int)> &progress) {
    const QSet<QString> src = columns(source, k.NamaTabel), dst = columns(target, k.NamaTabel);
    if (src.isEmpty() || dst.isEmpty())
        throw Error(QStringLiteral("Tabel %1 tidak ada di database source dan target ..!").arg(k.NamaTabel));
    // Runs for each configured column before its name is put into a statement; an empty name is in
    // neither set and throws as well, so keydate is mandatory.
    const auto need = [&](const QString &c) {
        if (!src.contains(c.toLower()) || !dst.contains(c.toLower()))
            throw Error(QStringLiteral("Kolom %1 tidak ada di tabel %2 source dan target ..!").arg(c, k.NamaTabel));
    };
    need(QStringLiteral("status_replikasi"));
    need(k.keydate);
    if (!k.NamaFieldFilter.isEmpty()) need(k.NamaFieldFilter);
    QList<Kunci> keys;
    // Unused key slots are blank and skipped, but at least one key must remain, or the conditions
    // below would have nothing to select by.
    for (const Kunci &c : k.key)
        if (!c.nama.isEmpty()) { need(c.nama); keys << c; }
    if (keys.isEmpty()) throw Error(QStringLiteral("Tabel %1 tidak mempunyai key ..!").arg(k.NamaTabel));
    QList<Field> fields;
    // The field list is read from the target database, not from the one that holds the control
    // rows.
    QSqlQuery f = Db::exec(target, QStringLiteral("SELECT NamaField, type FROM mreplikasi_d WHERE NamaTabel = ?"),
                           {k.NamaTabel});
    while (f.next()) {
        Field x{f.value(0).toString().trimmed(), f.value(1).toString().trimmed().toUpper()};
        need(x.nama);
        if (nilai(QVariant(), x.type).isValid()) fields << x;  // an unknown type writes no value
    }
    if (fields.isEmpty()) throw Error(QStringLiteral("Kolom tabel %1 belum diisi di mreplikasi_d ..!").arg(k.NamaTabel));

    const QString table = ident(k.NamaTabel);
    QString where;
    // Two keys give "`k1` = ? AND `k2` = ?"; the marks follow the order of keys, the order in
    // which key is filled for each row.
    for (const Kunci &c : keys) where += (where.isEmpty() ? QString() : QStringLiteral(" AND ")) + ident(c.nama) + " = ?";
    QString select = QStringLiteral("SELECT * FROM %1 WHERE status_replikasi = '0'").arg(table);
    QVariantList selectArgs;
    if (!k.NamaFieldFilter.isEmpty()) {
        select += QStringLiteral(" AND %1 = ?").arg(ident(k.NamaFieldFilter));
        selectArgs << k.IsiFieldFilter;
    }
    QStringList cols, marks, sets;
    for (const Field &x : fields) {
        cols << ident(x.nama);
        marks << QStringLiteral("?");
        sets << ident(x.nama) + QStringLiteral(" = ?");
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(','), marks.join(','));
    const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(','), where);
    // Two rows are enough to tell a unique match from an ambiguous one.
    const QString find = QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 2").arg(ident(k.keydate), table, where);
    const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where);
    const QString flagTarget = QStringLiteral("UPDATE %1 SET status_replikasi = '1' WHERE %2").arg(table, where);
    // The <=> operator also matches NULL with NULL, where = would find no row.
    const QString flagSource = QStringLiteral("UPDATE %1 SET status_replikasi = '1' WHERE %2 AND %3 <=> ?")
                                   .arg(table, where, ident(k.keydate));

    // The rows are read first, so the writes below do not run while the
    // select's result is still being fetched on the same connection.
    std::vector<QSqlRecord> rows;
    QSqlQuery s = Db::exec(source, select, selectArgs);
    while (s.next()) rows.push_back(s.record());
    Hasil h;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Counts from 1 and is called before the row is handled, so skipped rows move the progress
        // too.
        if (progress) progress(int(i) + 1, int(rows.size()));
        const QSqlRecord &r = rows[i];
        QVariantList key;
        for (const Kunci &c : keys) {
            const QVariant v = r.value(c.nama);
            key << (c.type == QLatin1String("D") ? dateText(v) : v.toString());
        }
        QVariantList values;
        for (const Field &x : fields) values << nilai(r.value(x.nama), x.type);
        // An ambiguous key is reported and skipped before the target is touched, since flagSource
        // could mark several rows for one copied.
        if (Db::scalar(source, count, key).toInt() > 1) {
            h.masalah << QStringLiteral("%1: key %2 ada di lebih dari satu baris").arg(k.NamaTabel, QVariant(key).toStringList().join('/'));
            continue;
        }
        QSqlQuery t = Db::exec(target, find, key);
        if (!t.next()) {
            Db::exec(target, insert, values);
            ++h.insert;
        } else {
            const QVariant targetDate = t.value(0);
            if (t.next()) {
                h.masalah << QStringLiteral("%1: key %2 ada di lebih dari satu baris target").arg(k.NamaTabel, QVariant(key).toStringList().join('/'));
                continue;
            }
            // Only a strictly newer source row overwrites: 10:00 replaces 09:00, while an equal or
            // later target date leaves the target as it is.
            if (!(waktu(r.value(k.keydate)) > waktu(targetDate))) continue;
            // The SET marks come before the WHERE marks, so values must precede key.
            Db::exec(target, update, values + key);
            ++h.update;
        }
        Db::exec(target, flagTarget, key);
        // The source is flagged last: if the insert or update throws, the row still has '0' and is
        // selected again by the next run.
        Db::exec(source, flagSource, key + QVariantList{asKeyValue(r.value(k.keydate))});
    }
    return h;
}
}  // namespace Replikasi
