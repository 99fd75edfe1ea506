#include "ledger/AkhirTahun.h"
#include <QDate>
#include <QSqlQuery>
#include "ledger/LedgerWorkLock.h"
#include "platform/Db.h"

QSqlQuery AkhirTahun::exec(const QString &sql, const QVariantList &params) {
    ++statements_;
    if (sebelum_) sebelum_(statements_, sql);
    return Db::exec(db_, sql, params);
}

std::variant<HasilAkhirTahun, PenolakanAkhirTahun> AkhirTahun::proses(int tahun) {
    LedgerWorkLock lock(db_);
    // A deadlock (a save of the new year that read the chart first) runs
    // the whole closing again.
    return Db::retryOnDeadlock([&] { return prosesSekali(tahun); });
}

std::variant<HasilAkhirTahun, PenolakanAkhirTahun> AkhirTahun::prosesSekali(int tahun) {
    statements_ = 0;
    const int y = tahun, n = tahun + 1;
    const QVariant awal = Db::date(QDate(y, 1, 1)), akhir = Db::date(QDate(y, 12, 31));
    Db::Transaction tx(db_);

    // The configuration row first (a second closing waits behind the work
    // lock anyway), with what the refusals need.
    QSqlQuery k = exec(QStringLiteral(
        "SELECT k.PerkiraanSHUThnLalu, k.PanjangKodePerk,"
        " EXISTS(SELECT 1 FROM mperkiraan p WHERE p.tahun = ?),"
        " EXISTS(SELECT 1 FROM mperkiraan p WHERE p.tahun = ? AND p.kode_perk = k.PerkiraanSHUThnLalu"
        "        AND p.sub_perk = 'True')"
        " FROM mkonfigurasi k WHERE k.idKonfigurasi = 1 FOR UPDATE"), {y, y});
    if (!k.next()) throw DbError(QStringLiteral("Data konfigurasi tidak ada ..!"));
    const QString shu = k.value(0).toString().trimmed();
    const int p = k.value(1).toInt();
    if (k.value(2).toInt() == 0) return PenolakanAkhirTahun{pesanTanpaPerkiraan(y)};
    if (k.value(3).toInt() == 0) return PenolakanAkhirTahun{pesanPerkiraanSHU(shu, y)};
    // A line of year N ends the closing of year Y for good. Locked: a line
    // of year N written while we run waits for our commit.
    if (exec(QStringLiteral("SELECT 1 FROM tjurnal WHERE Tahun = ? LIMIT 1 FOR UPDATE"), {n}).next())
        return PenolakanAkhirTahun{pesanTahunBerikut(n)};

    // Balances at 31 December (the journal read once, grouped by account):
    // a sub-account on side "D" opening + debits - credits, on side "K"
    // opening - debits + credits, the day before too; other rows empty.
    // saldo1 holds, for the surplus below, each account's credits - debits
    // of the year; the roll-up overwrites it.
    exec(QStringLiteral("DELETE FROM neracaawal"));
    exec(QStringLiteral("DELETE FROM bukubesarawal"));
    exec(QStringLiteral(
             "INSERT INTO neracaawal (kode_perk, neraca, saldo_kemarin, saldo_hariini, saldo1)"
             " SELECT m.kode_perk, m.neraca,"
             "  IF(m.neraca = 2 AND m.dk IN ('D', 'K'), m.saldo_awal + IF(m.dk = 'D', 1, -1)"
             "     * (IFNULL(j.debet, 0) - IFNULL(h.debet, 0) - IFNULL(j.kredit, 0) + IFNULL(h.kredit, 0)), NULL),"
             "  IF(m.neraca = 2 AND m.dk IN ('D', 'K'), IFNULL(m.saldo_awal, 0) + IF(m.dk = 'D', 1, -1)"
             "     * (IFNULL(j.debet, 0) - IFNULL(j.kredit, 0)), NULL),"
             "  IFNULL(j.kredit, 0) - IFNULL(j.debet, 0)"
             " FROM mperkiraan m LEFT JOIN ("
             "   SELECT Kode_perk, SUM(Debet) AS debet, SUM(Kredit) AS kredit"
             "   FROM tjurnal WHERE Tanggal BETWEEN ? AND ? GROUP BY Kode_perk) j ON j.Kode_perk = m.kode_perk"
             // The day before: the year less 31 December, whose lines are few.
             " LEFT JOIN (SELECT Kode_perk, SUM(Debet) AS debet, SUM(Kredit) AS kredit"
             "   FROM tjurnal WHERE Tanggal = ? GROUP BY Kode_perk) h ON h.Kode_perk = m.kode_perk"
             " WHERE m.tahun = ?"),
         {awal, akhir, akhir, y});
    exec(QStringLiteral("INSERT INTO bukubesarawal (kode_perk, nama_perk, neraca, dk)"
                        " SELECT kode_perk, nama_perk, neraca, dk FROM mperkiraan WHERE tahun = ?"),
         {y});

    // The surplus I - E + R - T: the opening balances of the income and
    // expense sub-accounts, their movement, and the taxes with their
    // opening balances as well (so that a year that closes balanced opens
    // balanced).
    QSqlQuery s = exec(QStringLiteral(
                           "SELECT IFNULL(SUM(CASE WHEN m.neraca = 2 AND LEFT(m.kode_perk, 1) = '4' THEN IFNULL(m.saldo_awal, 0)"
                           "                       WHEN m.neraca = 2 AND LEFT(m.kode_perk, 1) IN ('5', '6')"
                           "                            THEN -IFNULL(m.saldo_awal, 0) ELSE 0 END), 0)"
                           " + IFNULL(SUM(IF(LEFT(n.kode_perk, 1) IN ('4', '5', '6'), n.saldo1, 0)), 0)"
                           " FROM neracaawal n JOIN mperkiraan m ON m.tahun = ? AND m.kode_perk = n.kode_perk"),
                       {y});
    s.next();
    const Currency surplus = Db::money(s.value(0));
    // Income, expense and tax accounts close at 0; the retained-surplus
    // account takes the surplus on top of its own balance.
    exec(QStringLiteral("UPDATE neracaawal SET"
                        " saldo_hariini = CASE WHEN LEFT(kode_perk, 1) IN ('4', '5', '6') THEN 0"
                        "   WHEN kode_perk = ? THEN IFNULL(saldo_hariini, 0) + ? ELSE saldo_hariini END,"
                        " saldo_kemarin = IF(LEFT(kode_perk, 1) IN ('4', '5', '6'), 0, saldo_kemarin)"),
         {shu, Db::money(surplus)});

    // The roll-up of the balance builders on these figures: groups the sum
    // of their sub-accounts, the others their own balance, then classes
    // the sum of their groups.
    exec(QStringLiteral("UPDATE mperkiraan m"
                        " JOIN neracaawal n ON n.kode_perk = m.kode_perk"
                        " LEFT JOIN (SELECT LEFT(kode_perk, ?) AS kode, SUM(IFNULL(saldo_hariini, 0)) AS s"
                        "   FROM neracaawal WHERE neraca = 2 GROUP BY LEFT(kode_perk, ?)) g ON g.kode = m.kode_perk"
                        " SET m.saldo = IFNULL(g.s, IFNULL(n.saldo_hariini, 0)) WHERE m.tahun = ?"),
         {p, p, y});
    exec(QStringLiteral("UPDATE neracaawal n JOIN mperkiraan m ON m.tahun = ? AND m.kode_perk = n.kode_perk"
                        " SET n.saldo1 = IFNULL(m.saldo, 0)"),
         {y});
    exec(QStringLiteral("UPDATE mperkiraan m"
                        " LEFT JOIN (SELECT LEFT(kode_perk, 1) AS kelas, SUM(saldo1) AS s"
                        "   FROM neracaawal WHERE neraca = 1 GROUP BY LEFT(kode_perk, 1)) k ON k.kelas = LEFT(m.kode_perk, 1)"
                        " SET m.saldo = k.s WHERE m.tahun = ? AND m.neraca = 0"),
         {y});

    // The chart of year N: the copy of year Y, opening at the balances.
    exec(QStringLiteral("DELETE FROM mperkiraan WHERE tahun = ?"), {n});
    const int akun = exec(QStringLiteral(
                              "INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, saldo_awal, sub_perk, neraca, dk,"
                              " saldo, ketsub, sub)"
                              " SELECT ?, m.kode_perk, m.nama_perk, n.saldo1, m.sub_perk, m.neraca, m.dk, m.saldo,"
                              " m.ketsub, m.sub FROM mperkiraan m LEFT JOIN neracaawal n ON n.kode_perk = m.kode_perk"
                              " WHERE m.tahun = ?"),
                          {n, y})
                         .numRowsAffected();
    exec(QStringLiteral("UPDATE mkonfigurasi SET TahunTrs = ? WHERE idKonfigurasi = 1"), {QString::number(n)});
    tx.commit();

    HasilAkhirTahun h;
    h.tahunBaru = n;
    h.surplus = surplus;
    h.akun = akun;
    return h;
}

QString AkhirTahun::pesanTahunBerikut(int tahunBaru) {
    return QStringLiteral("Data Jurnal Tahun '") + QString::number(tahunBaru) +
           QStringLiteral("' Sudah ada, Proses Tidak Dapat Dilanjutkan, Hubungi Administrator ...!");
}

QString AkhirTahun::pesanTanpaPerkiraan(int tahun) {
    return QStringLiteral("Belum ada data saldo awal tahun ") + QString::number(tahun);
}

QString AkhirTahun::pesanPerkiraanSHU(const QString &kode, int tahun) {
    return QStringLiteral("Master Perkiraan '") + kode + QStringLiteral("', Ditahun '") + QString::number(tahun) +
           QStringLiteral("' Tidak ada, Proses Tidak Dapat Dilanjutkan, Hubungi Administrator ...!");
}
