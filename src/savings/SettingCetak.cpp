/*
 * Loads, checks and stores the single row of ten passbook layout numbers. label(), kolom() and
 * medan() are parallel lists in one order, and the shared index ties a typed text to its label,
 * its struct field and its column. dariTeks turns the typed texts into a SetPrint or a refusal,
 * simpan writes it and baca reads it back. A new setting needs the same position in all three
 * lists, a larger Jumlah and one more placeholder in the INSERT.
 */
#include "savings/SettingCetak.h"
#include <QSqlQuery>
#include "platform/Db.h"

namespace SettingCetak {

const std::array<const char *, Jumlah> &label() {
    static const std::array<const char *, Jumlah> l = {
        "MARGIN ATAS",          "MARGIN KIRI NAMA",     "JARAK NAMA KE TRANSAKSI", "MARGIN KIRI TRANSAKSI",
        "SPASI TGL KE SANDI",   "SPASI SANDI KE DEBET", "SPASI DEBET KE KREDIT",   "SPASI KREDIT KE SALDO",
        "SPASI SALDO KE USER ID", "MAXIMUM BARIS"};
    return l;
}

const std::array<const char *, Jumlah> &kolom() {
    static const std::array<const char *, Jumlah> k = {
        "TB_ATAS",           "TB_SPASIMASUK",        "TT_ATAS",
        "TT_SPASIMASUK",     "TT_SPASITGLKESANDI",   "TT_SPASISANDIKEDEBET",
        "TT_SPASIDEBETKEKREDIT", "TT_SPASIKREDITKESALDO", "TT_SPASISALDOKEID",
        "TT_MAXBARIS"};
    return k;
}

namespace {
// The pointers aim into s itself, so they hold only while that very object lives and never follow
// a copy of it.
std::array<int *, Jumlah> medan(SetPrint &s) {
    return {&s.TB_ATAS,          &s.TB_SPASIMASUK,        &s.TT_ATAS,
            &s.TT_SPASIMASUK,    &s.TT_SPASITGLKESANDI,   &s.TT_SPASISANDIKEDEBET,
            &s.TT_SPASIDEBETKEKREDIT, &s.TT_SPASIKREDITKESALDO, &s.TT_SPASISALDOKEID,
            &s.TT_MAXBARIS};
}
QString daftarKolom() {
    QStringList l;
    for (const char *k : kolom()) l << QString::fromLatin1(k);
    return l.join(QStringLiteral(", "));
}
}  // namespace

// medan needs a writable object, so the values are read through a local copy and s stays
// untouched.
std::array<int, Jumlah> nilai(const SetPrint &s) {
    SetPrint c = s;
    std::array<int, Jumlah> v{};
    auto m = medan(c);
    for (int i = 0; i < Jumlah; ++i) v[size_t(i)] = *m[size_t(i)];
    return v;
}

std::optional<SetPrint> baca(QSqlDatabase db) {
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT ") + daftarKolom() + QStringLiteral(" FROM tm_set_print LIMIT 1"));
    if (!q.next()) return std::nullopt;
    SetPrint s;
    auto m = medan(s);
    // Result column i belongs to field i because the SELECT was built from kolom(); a NULL column
    // reads as 0.
    for (int i = 0; i < Jumlah; ++i) *m[size_t(i)] = q.value(i).toInt();
    return s;
}

std::variant<SetPrint, Penolakan> dariTeks(const std::array<QString, Jumlah> &teks) {
    SetPrint s;
    auto m = medan(s);
    for (int i = 0; i < Jumlah; ++i) {
        const QString nama = QString::fromLatin1(label()[size_t(i)]);
        bool ok = false;
        // Blanks around the number are dropped, so " 12 " gives 12, while an empty text or "3.5"
        // leaves ok false and is refused.
        const int v = teks[size_t(i)].trimmed().toInt(&ok);
        if (!ok) return Penolakan{QStringLiteral("Nilai ") + nama + QStringLiteral(" harus bilangan bulat ..!"), i};
        if (v < 0) return Penolakan{QStringLiteral("Nilai ") + nama + QStringLiteral(" tidak boleh lebih kecil dari 0 ..!"), i};
        *m[size_t(i)] = v;
    }
    // Tested after the loop, once the last field is filled; the refusal carries index 9, the
    // position of MAXIMUM BARIS.
    if (s.TT_MAXBARIS < 1)
        return Penolakan{QStringLiteral("Nilai MAXIMUM BARIS tidak boleh lebih kecil dari 1 ..!"), Jumlah - 1};
    return s;
}

Hasil simpan(QSqlDatabase db, const SetPrint &s) {
    return Db::retryOnDeadlock([&] {
        Db::Transaction trx(db);
        // FOR UPDATE keeps a found row locked until the transaction ends, so it cannot be deleted
        // between this look and the UPDATE.
        const bool ada = Db::scalar(db, QStringLiteral("SELECT id FROM tm_set_print WHERE id = 1 FOR UPDATE")).isValid();
        QVariantList v;
        for (int x : nilai(s)) v << x;
        if (ada) {
            QStringList set;
            for (const char *k : kolom()) set << QString::fromLatin1(k) + QStringLiteral(" = ?");
            // Every row, as the table has always been kept to one.
            Db::exec(db, QStringLiteral("UPDATE tm_set_print SET ") + set.join(QStringLiteral(", ")), v);
        } else {
            Db::exec(db, QStringLiteral("INSERT INTO tm_set_print (id, ") + daftarKolom() +
                             QStringLiteral(") VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     v);
        }
        trx.commit();
        return ada ? Hasil::Diupdate : Hasil::Disimpan;
    });
}

void hapus(QSqlDatabase db) {
    Db::retryOnDeadlock([&] {
        Db::Transaction trx(db);
        Db::exec(db, QStringLiteral("DELETE FROM tm_set_print"));
        trx.commit();
    });
}

}  // namespace SettingCetak
