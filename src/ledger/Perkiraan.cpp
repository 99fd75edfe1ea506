/*
 * Reads, checks and writes accounts in mperkiraan, where a row is found by year and trimmed code.
 * A new record gets its level and side from the code alone, while a stored one is taken from the
 * table as it stands. The checks touch no database and are separate from the write, so a caller
 * runs periksa before simpan. A save also rebuilds the opening balance work tables in the same
 * transaction.
 */
#include "ledger/Perkiraan.h"
#include "ledger/BalanceBuilder.h"
#include "ledger/LedgerWorkLock.h"
#include "platform/Db.h"

namespace Perkiraan {

QString dkAwal(const QString &kode) {
    // Only the first character of the trimmed code counts: "510" gives "D" and "210" gives "K". An
    // empty code has a null character here and so gives "K".
    QChar c = kode.trimmed().isEmpty() ? QChar() : kode.trimmed()[0];
    return c == '1' || c == '5' || c == '6' ? QStringLiteral("D") : QStringLiteral("K");
}

bool panjangBenar(const QString &kode, int p, int sp) {
    int n = int(kode.trimmed().size());
    // An empty code is refused even if one of the configured lengths is 0.
    return n > 0 && (n == p || n == sp);
}

PerkiraanRecord baru(int tahun, const QString &kode, int p, int sp) {
    PerkiraanRecord r;
    r.tahun = tahun;
    r.kodePerk = kode.trimmed();
    r.dk = dkAwal(r.kodePerk);
    // With lengths 5 and 7, "11000" gets level 0, "11010" level 1 and "1101001" level 2 with
    // sub_perk "True". A code of another length keeps the record's defaults, level 1 and "False",
    // so the length is to be tested with panjangBenar. Should both lengths be equal, the account
    // branch wins.
    if (r.kodePerk.size() == p) {
        r.subPerk = QStringLiteral("False");
        r.neraca = r.kodePerk.endsWith(QLatin1String("00")) ? 0 : 1;
    } else if (r.kodePerk.size() == sp) {
        r.subPerk = QStringLiteral("True");
        r.neraca = 2;
    }
    return r;
}

PerkiraanRecord baruDariLookup(int tahun, const QString &kode, int sp) {
    PerkiraanRecord r;
    r.tahun = tahun;
    r.kodePerk = kode.trimmed();
    r.neraca = 1;
    r.dk.clear();
    r.subPerk = r.kodePerk.size() == sp ? QStringLiteral("True") : QStringLiteral("False");
    return r;
}

std::optional<PerkiraanRecord> baca(QSqlDatabase db, int tahun, const QString &kode) {
    QSqlQuery q = Db::exec(db,
                           QStringLiteral("SELECT kode_perk, nama_perk, saldo_awal, saldo, neraca, sub_perk, dk, sub"
                                          " FROM mperkiraan WHERE tahun = ? AND kode_perk = ?"),
                           {tahun, kode.trimmed()});
    if (!q.next()) return std::nullopt;
    PerkiraanRecord r;
    r.tahun = tahun;
    r.kodePerk = q.value(0).toString();
    r.namaPerk = q.value(1).toString();
    r.saldoAwal = Db::money(q.value(2));
    r.saldo = Db::money(q.value(3));
    r.neraca = q.value(4).toInt();
    r.subPerk = q.value(5).toString();
    r.dk = q.value(6).toString();
    r.sub = q.value(7).toString();
    // Set only here, so a record from baru or baruDariLookup can be told from a stored one.
    r.tersimpan = true;
    return r;
}

std::optional<Refusal<Field>> periksa(const PerkiraanRecord &r) {
    if (r.kodePerk.trimmed().isEmpty() || r.namaPerk.trimmed().isEmpty())
        return Refusal<Field>{QStringLiteral("Pengisian data kode perkiraan atau nama perkiraan tidak lengkap ..!"), Field::Kode};
    if (r.dk != QLatin1String("D") && r.dk != QLatin1String("K"))
        return Refusal<Field>{QStringLiteral("Pengisian data salah ..!"), Field::Dk};
    // The sub mark may be blank or a capital "S"; spaces around it are ignored, as simpan trims it
    // too.
    QString s = r.sub.trimmed();
    if (!s.isEmpty() && s != QLatin1String("S")) return Refusal<Field>{QStringLiteral("Pengisian data salah ..!"), Field::Sub};
    return std::nullopt;
}

bool simpan(QSqlDatabase db, const PerkiraanRecord &r, bool subPerkiraan) {
    const QString kode = r.kodePerk.trimmed();
    // The stored sub_perk comes from the user's choice in subPerkiraan, not from r.subPerk.
    const QString subPerk = subPerkiraan ? QStringLiteral("True") : QStringLiteral("False");
    const QString sub = r.sub.trimmed();
    // The lock is declared before the transaction, so it is destroyed after it. Another
    // workstation therefore gets the work tables only when this transaction has ended, also when
    // an exception leaves the function.
    LedgerWorkLock lock(db);
    Db::Transaction t(db);
    // Read with a lock, so that two workstations saving the same new code
    // cannot both insert it.
    bool ada = Db::scalar(db, QStringLiteral("SELECT 1 FROM mperkiraan WHERE tahun = ? AND kode_perk = ? FOR UPDATE"),
                          {r.tahun, kode})
                   .isValid();
    if (ada) {
        Db::exec(db,
                 QStringLiteral("UPDATE mperkiraan SET nama_perk = ?, saldo_awal = ?, dk = ?, sub_perk = ?, sub = ?"
                                " WHERE kode_perk = ? AND tahun = ? AND neraca = ?"),
                 {r.namaPerk.trimmed(), Db::money(r.saldoAwal), r.dk, subPerk, sub, kode, r.tahun, r.neraca});
    } else {
        // A new account starts with saldo 0; the update above leaves the stored saldo alone.
        Db::exec(db,
                 QStringLiteral("INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, saldo_awal, saldo, neraca, dk,"
                                " sub_perk, sub) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?)"),
                 {r.tahun, kode, r.namaPerk.trimmed(), Db::money(r.saldoAwal), r.neraca, r.dk, subPerk, sub});
    }
    // The tables are emptied before they are filled, and both come after the account's write and
    // before the commit, so chart and work tables change together.
    BalanceBuilder b(db);
    b.KosongkanNeracaAwal();
    b.IsiNeracaAwal(r.tahun);
    t.commit();
    return ada;
}

void hapus(QSqlDatabase db, int tahun, const QString &kode) {
    Db::exec(db, QStringLiteral("DELETE FROM mperkiraan WHERE kode_perk = ? AND tahun = ?"), {kode, tahun});
}

void hapusTahun(QSqlDatabase db, int tahun) {
    Db::exec(db, QStringLiteral("DELETE FROM mperkiraan WHERE tahun = ?"), {tahun});
}

QList<BarisCetak> daftarCetak(QSqlDatabase db, int tahun) {
    // A sub_perk of NULL makes the comparison NULL, which IF treats as false, so such a name is
    // printed without the dash.
    QSqlQuery q = Db::exec(db,
                           QStringLiteral("SELECT kode_perk, IF(sub_perk <> 'False', CONCAT(' - ', nama_perk), nama_perk),"
                                          " saldo_awal FROM mperkiraan WHERE tahun = ? ORDER BY kode_perk"),
                           {tahun});
    QList<BarisCetak> out;
    while (q.next()) out.append({q.value(0).toString(), q.value(1).toString(), Db::money(q.value(2))});
    return out;
}

}  // namespace Perkiraan
