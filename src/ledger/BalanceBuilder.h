#pragma once
// The balance builders: account balances recomputed from the chart of
// accounts of a year (mperkiraan) and the journal (tjurnal) into the work
// tables neracaawal and bukubesarawal and into mperkiraan.saldo. Each step
// is a set-based statement over all accounts (the journal is summed per
// account in one pass with a plain select, which locks no journal line, and
// the balances go back in one multi-row write). Balances are exact, on the
// account's normal side: 'D' opening + debits - credits, 'K' opening -
// debits + credits.
//
// The work tables are shared by every workstation. Each routine holds the
// work-table lock while it runs; a report that fills them and then reads
// them back holds its own LedgerWorkLock around both (the lock may be taken
// again by the same connection):
//
//   LedgerWorkLock lock(db);
//   BalanceBuilder(db).HitungSaldo(tanggal);
//   ... read neracaawal / mperkiraan.saldo ...
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include "platform/Currency.h"

class BalanceBuilder {
public:
    explicit BalanceBuilder(QSqlDatabase db) : db_(db) {}

    // Empties neracaawal and bukubesarawal.
    void KosongkanNeracaAwal();
    // Fills both work tables with the accounts of the year (no balances),
    // leaving out level-3 accounts and the class heading "100".
    void IsiNeracaAwal(int tahun);
    // Balances of the period awal..akhir (both included) into neracaawal
    // (saldo_kemarin: before akhir, saldo_hariini: akhir included), and
    // mperkiraan.saldo of akhir's year: sub-accounts their own balance,
    // groups the sum of their sub-accounts, classes the sum of their groups.
    void HitungSaldoPeriode(const QDate &akhir, const QDate &awal);
    // HitungSaldoPeriode from 1 January of the date's year to the date.
    void HitungSaldo(const QDate &tanggal);
    // bukubesarawal.saldo_kemarin := the balance before the date, counted
    // from 1 January of its year; the rows of the last fill are updated.
    void HitungSaldoBukuBesar(const QDate &tanggal);

    // The account's normal side as a sign: "D" +1 (opening + debits -
    // credits), "K" -1, anything else 0 (no balance).
    static int sisi(const QString &dk);

    struct Mutasi {
        Currency debet, kredit;
    };

private:
    QHash<QString, Mutasi> mutasi(const QString &kondisi, const QVariantList &params) const;
    QSqlDatabase db_;
};
