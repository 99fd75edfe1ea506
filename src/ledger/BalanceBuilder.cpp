#include "ledger/BalanceBuilder.h"
#include "app/dm.h"
#include "ledger/LedgerWorkLock.h"
#include "platform/Db.h"

void BalanceBuilder::KosongkanNeracaAwal() {
    LedgerWorkLock lock(db_);
    Db::exec(db_, QStringLiteral("DELETE FROM neracaawal"));
    Db::exec(db_, QStringLiteral("DELETE FROM bukubesarawal"));
}

void BalanceBuilder::IsiNeracaAwal(int tahun) {
    LedgerWorkLock lock(db_);
    Db::exec(db_, QStringLiteral("INSERT INTO neracaawal (kode_perk, neraca)"
                                 " SELECT kode_perk, neraca FROM mperkiraan WHERE tahun = ? AND neraca <> 3"),
             {tahun});
    Db::exec(db_, QStringLiteral("DELETE FROM neracaawal WHERE kode_perk = '100' AND neraca = 0"));
    Db::exec(db_, QStringLiteral("INSERT INTO bukubesarawal (kode_perk, nama_perk, neraca, dk)"
                                 " SELECT kode_perk, nama_perk, neraca, dk FROM mperkiraan"
                                 " WHERE tahun = ? AND neraca <> 3"),
             {tahun});
    Db::exec(db_, QStringLiteral("DELETE FROM bukubesarawal WHERE kode_perk = '100' AND neraca = 0"));
}

void BalanceBuilder::HitungSaldoPeriode(const QDate &akhir, const QDate &awal) {
    LedgerWorkLock lock(db_);
    const int tahun = akhir.year();
    const int p = Db::scalar(db_, QStringLiteral("SELECT PanjangKodePerk FROM mkonfigurasi WHERE idKonfigurasi = 1"))
                      .toInt();
    const QVariant e = Db::date(akhir), s = Db::date(awal);

    Db::exec(db_, QStringLiteral("DELETE FROM neracaawal"));
    Db::exec(db_, QStringLiteral("DELETE FROM bukubesarawal"));
    Db::exec(db_, QStringLiteral("INSERT INTO neracaawal (kode_perk, neraca)"
                                 " SELECT kode_perk, neraca FROM mperkiraan WHERE tahun = ?"),
             {tahun});
    Db::exec(db_, QStringLiteral("INSERT INTO bukubesarawal (kode_perk, nama_perk, neraca, dk)"
                                 " SELECT kode_perk, nama_perk, neraca, dk FROM mperkiraan WHERE tahun = ?"),
             {tahun});

    // Sub-accounts: one pass over the period's lines gives both balances.
    // An empty opening balance leaves the balance before the end date empty
    // and counts as 0 in the balance at the end date.
    Db::exec(db_,
             QStringLiteral(
                 "UPDATE neracaawal n"
                 " JOIN mperkiraan m ON m.tahun = ? AND m.kode_perk = n.kode_perk"
                 " LEFT JOIN (SELECT kode_perk,"
                 "   SUM(IF(tanggal < ?, debet, 0)) AS d1, SUM(IF(tanggal < ?, kredit, 0)) AS k1,"
                 "   SUM(debet) AS d2, SUM(kredit) AS k2"
                 "   FROM tjurnal WHERE tanggal >= ? AND tanggal <= ? GROUP BY kode_perk) j"
                 "   ON j.kode_perk = n.kode_perk"
                 " SET n.saldo_kemarin = CASE WHEN m.neraca <> 2 THEN NULL"
                 "     WHEN m.dk = 'D' THEN m.saldo_awal + IFNULL(j.d1, 0) - IFNULL(j.k1, 0)"
                 "     WHEN m.dk = 'K' THEN m.saldo_awal - IFNULL(j.d1, 0) + IFNULL(j.k1, 0) END,"
                 "   n.saldo_hariini = CASE WHEN m.neraca <> 2 THEN NULL"
                 "     WHEN m.dk = 'D' THEN IFNULL(m.saldo_awal, 0) + IFNULL(j.d2, 0) - IFNULL(j.k2, 0)"
                 "     WHEN m.dk = 'K' THEN IFNULL(m.saldo_awal, 0) - IFNULL(j.d2, 0) + IFNULL(j.k2, 0) END,"
                 "   n.saldo1 = NULL"),
             {tahun, e, e, s, e});

    // Groups: the sum of the sub-accounts under their code; every other
    // account its own balance at the end date (0 when it has none).
    Db::exec(db_,
             QStringLiteral("UPDATE mperkiraan m"
                            " JOIN neracaawal n ON n.kode_perk = m.kode_perk"
                            " LEFT JOIN (SELECT LEFT(kode_perk, ?) AS kode, SUM(IFNULL(saldo_hariini, 0)) AS s"
                            "   FROM neracaawal WHERE neraca = 2 GROUP BY LEFT(kode_perk, ?)) g"
                            "   ON g.kode = m.kode_perk"
                            " SET m.saldo = IFNULL(g.s, IFNULL(n.saldo_hariini, 0))"
                            " WHERE m.tahun = ?"),
             {p, p, tahun});
    Db::exec(db_, QStringLiteral("UPDATE neracaawal n JOIN mperkiraan m ON m.tahun = ? AND m.kode_perk = n.kode_perk"
                                 " SET n.saldo1 = IFNULL(m.saldo, 0)"),
             {tahun});
    // Classes: the sum of their groups.
    Db::exec(db_,
             QStringLiteral("UPDATE mperkiraan m"
                            " LEFT JOIN (SELECT LEFT(kode_perk, 1) AS kelas, SUM(saldo1) AS s"
                            "   FROM neracaawal WHERE neraca = 1 GROUP BY LEFT(kode_perk, 1)) k"
                            "   ON k.kelas = LEFT(m.kode_perk, 1)"
                            " SET m.saldo = k.s WHERE m.tahun = ? AND m.neraca = 0"),
             {tahun});
}

void BalanceBuilder::HitungSaldo(const QDate &tanggal) {
    HitungSaldoPeriode(tanggal, QDate(tanggal.year(), 1, 1));
}

void BalanceBuilder::HitungSaldoBukuBesar(const QDate &tanggal) {
    LedgerWorkLock lock(db_);
    Db::exec(db_,
             QStringLiteral("UPDATE bukubesarawal b"
                            " LEFT JOIN mperkiraan m ON m.tahun = ? AND m.kode_perk = b.kode_perk"
                            " LEFT JOIN (SELECT kode_perk, SUM(debet) AS d, SUM(kredit) AS k FROM tjurnal"
                            "   WHERE tanggal >= ? AND tanggal < ? GROUP BY kode_perk) j ON j.kode_perk = b.kode_perk"
                            " SET b.saldo_kemarin = CASE"
                            "   WHEN m.dk = 'D' THEN m.saldo_awal + IFNULL(j.d, 0) - IFNULL(j.k, 0)"
                            "   WHEN m.dk = 'K' THEN m.saldo_awal - IFNULL(j.d, 0) + IFNULL(j.k, 0) END"),
             {tanggal.year(), Db::date(QDate(tanggal.year(), 1, 1)), Db::date(tanggal)});
}

void KosongkanNeracaAwal() { BalanceBuilder(Dmodul()->dbVyx()).KosongkanNeracaAwal(); }
void IsiNeracaAwal(int tahun) { BalanceBuilder(Dmodul()->dbVyx()).IsiNeracaAwal(tahun); }
void HitungSaldoPeriode(const QDate &akhir, const QDate &awal) {
    BalanceBuilder(Dmodul()->dbVyx()).HitungSaldoPeriode(akhir, awal);
}
void HitungSaldo(const QDate &tanggal) { BalanceBuilder(Dmodul()->dbVyx()).HitungSaldo(tanggal); }
void HitungSaldoBukuBesar(const QDate &tanggal) { BalanceBuilder(Dmodul()->dbVyx()).HitungSaldoBukuBesar(tanggal); }
