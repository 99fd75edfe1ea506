/*
 * Keeps rows of tm_setupall in a vector, lets callers change them by index and writes the
 * differences back. The setters and append mark a row as changed, remove drops it or marks it as
 * deleted, and pending and save work from those two flags. Nothing reaches the database before
 * save. save does not call check, so the caller has to run it first and stop on a non-empty
 * answer. save ends in load, which replaces the whole vector, so the flags are reset, new rows get
 * their ids and indexes taken earlier no longer count.
 */
#include "admin/SetupAll.h"
#include "platform/Db.h"
#include <QSet>
#include <algorithm>

void SetupAll::load(QSqlDatabase db) {
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT setupall_id, `groups`, subgroups, nilainum, nilaitgl, nilaichar, ketnilai "
                                              // Every row of a group the editor lists, whatever
                                              // each row's own flag says.
                                              "FROM tm_setupall WHERE `groups` IN (SELECT `groups` FROM tm_setupall "
                                              "WHERE visible = 'Y' OR visible = '') "
                                              "ORDER BY `groups`, subgroups"));
    // Rows and group names are collected in locals and moved to the members at the end, so an
    // exception while reading leaves the old contents in place. A load that succeeds drops unsaved
    // changes.
    std::vector<SetupRow> rows;
    QStringList groups;
    while (q.next()) {
        SetupRow r;
        r.id = q.value(0).toInt();
        r.groups = q.value(1).toString();
        r.subgroups = q.value(2).toString();
        r.nilainum = Db::money(q.value(3));
        r.nilaitgl = q.value(4).toDate();
        r.nilaichar = q.value(5).toString();
        r.ketnilai = q.value(6).toString();
        // Group names are matched without regard to case: rows of "Umum" and "UMUM" give one
        // entry, spelled as in the first row read.
        bool known = false;
        for (const QString &g : groups)
            if (g.compare(r.groups, Qt::CaseInsensitive) == 0) known = true;
        if (!known) groups << r.groups;
        rows.push_back(r);
    }
    rows_ = std::move(rows);
    groups_ = groups;
}

std::vector<int> SetupAll::rowsOf(const QString &group) const {
    std::vector<int> out;
    // The results are positions in rows_. Deleted rows are left out of the result but keep their
    // place in the vector, so the other indexes stay right.
    for (int i = 0; i < int(rows_.size()); ++i)
        if (!rows_[size_t(i)].deleted && rows_[size_t(i)].groups.compare(group, Qt::CaseInsensitive) == 0) out.push_back(i);
    return out;
}

// Every setter goes through here, so a change cannot miss its flag. There is no range check: i
// must come from rowsOf or append. The flag is set even when the new value equals the old one.
SetupRow &SetupAll::edit(int i) {
    SetupRow &r = rows_[size_t(i)];
    r.changed = true;
    return r;
}

void SetupAll::setSubgroups(int i, const QString &v) { edit(i).subgroups = v; }
void SetupAll::setNilainum(int i, const Currency &v) { edit(i).nilainum = v; }
void SetupAll::setNilaitgl(int i, const QDate &v) { edit(i).nilaitgl = v; }
void SetupAll::setNilaichar(int i, const QString &v) { edit(i).nilaichar = v; }
void SetupAll::setKetnilai(int i, const QString &v) { edit(i).ketnilai = v; }

int SetupAll::append(const QString &group) {
    SetupRow r;
    r.groups = group;  // a new row always belongs to the chosen group
    r.changed = true;
    rows_.push_back(r);
    return int(rows_.size()) - 1;
}

void SetupAll::remove(int i) {
    if (i < 0 || i >= int(rows_.size())) return;
    // Id 0 means the table has no such row, so it is erased at once and later indexes move down by
    // one: after remove(5), the old row 6 is row 5. A stored row stays, flagged, until save
    // deletes it.
    if (rows_[size_t(i)].id == 0) {
        rows_.erase(rows_.begin() + i);
        return;
    }
    rows_[size_t(i)].deleted = true;
}

bool SetupAll::pending() const {
    return std::any_of(rows_.begin(), rows_.end(), [](const SetupRow &r) { return r.changed || r.deleted; });
}

QString SetupAll::check() const {
    QSet<QString> seen;
    for (const SetupRow &r : rows_) {
        if (r.deleted) continue;
        // The limits are inclusive: a name of exactly NameMax (30) characters passes, 31 is
        // refused.
        if (r.subgroups.size() > NameMax)
            return QStringLiteral("subgroups tidak boleh lebih dari %1 karakter ..!").arg(NameMax);
        if (r.nilaichar.size() > TextMax)
            return QStringLiteral("nilaichar tidak boleh lebih dari %1 karakter ..!").arg(TextMax);
        if (r.ketnilai.size() > TextMax)
            return QStringLiteral("Keterangan Nilai tidak boleh lebih dari %1 karakter ..!").arg(TextMax);
        // A setting is found by its group and subgroup: each pair once.
        QString key = r.groups.toLower() + QLatin1Char('\x1f') + r.subgroups.trimmed().toLower();
        // Case and outer blanks do not count: in group "Umum", " Kas" and "KAS " both give the key
        // "umum", 0x1f, "kas", so the second is refused. The separator keeps "ab" + "c" apart from
        // "a" + "bc".
        if (seen.contains(key))
            return QStringLiteral("subgroups '") + r.subgroups + QStringLiteral("' sudah ada di groups ") + r.groups +
                   QStringLiteral(" ..!");
        seen.insert(key);
    }
    return {};
}

void SetupAll::save(QSqlDatabase db) {
    {
        // The inner block ends the life of the transaction object before load runs its own query.
        Db::Transaction t(db);
        // Deletions first, so a subgroup freed by one row can be taken by another.
        for (const SetupRow &r : rows_)
            if (r.deleted && r.id) Db::exec(db, QStringLiteral("DELETE FROM tm_setupall WHERE setupall_id = ?"), {r.id});
        for (const SetupRow &r : rows_) {
            if (r.deleted || !r.changed) continue;
            // The order must match the column lists of both statements below; the UPDATE adds the
            // id as the last value. An invalid date becomes a null QVariant.
            QVariantList v = {QVariant(r.groups), QVariant(r.subgroups), Db::money(r.nilainum),
                              r.nilaitgl.isValid() ? Db::date(r.nilaitgl) : QVariant(), QVariant(r.nilaichar),
                              QVariant(r.ketnilai)};
            if (r.id)
                Db::exec(db, QStringLiteral("UPDATE tm_setupall SET `groups` = ?, subgroups = ?, nilainum = ?, nilaitgl = ?, "
                                            "nilaichar = ?, ketnilai = ? WHERE setupall_id = ?"),
                         v + QVariantList{r.id});
            else
                Db::exec(db, QStringLiteral("INSERT INTO tm_setupall (`groups`, subgroups, nilainum, nilaitgl, nilaichar, "
                                            "ketnilai, visible) VALUES (?, ?, ?, ?, ?, ?, 'Y')"),
                         v);
        }
        t.commit();
    }
    load(db);
}
