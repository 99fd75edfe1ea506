#pragma once
// The chart and journal of the ledger statement benchmarks (ledger-book,
// profit-loss): a year of journal lines on 500 sub-accounts of a chart
// with 3-character group codes and 5-character sub-account codes, in which
// every account of the shipped "LapRugiLaba.txt" exists; and the count of
// statements the server ran.
#include <QDate>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include "BenchJurnal.h"
#include "platform/Db.h"
#include "support/TestDb.h"

namespace Bench::Buku {

constexpr int kAkun = 500;
constexpr int kBaris = 1000000;   // the large cooperative's: ten times as many
constexpr int kTahun = 2026;

// 50 groups of 10 sub-accounts: "110" .. "590" (classes 1 to 5, nine groups
// each) and "610" .. "650" (tax); group "410" holds "41001" .. "41010".
inline QString grup(int g) {
    const int kelas = g < 45 ? g / 9 + 1 : 6;
    const int urut = g < 45 ? g % 9 + 1 : g - 45 + 1;
    return QStringLiteral("%1%2").arg(kelas).arg(urut * 10);
}
inline QString kodeSub(int i) { return grup(i / 10) + QStringLiteral("%1").arg(i % 10 + 1, 2, 10, QLatin1Char('0')); }
// Assets, expenses and tax on the debit side, the others on the credit side.
inline QString sisi(const QString &kode) {
    const QChar k = kode[0];
    return k == QLatin1Char('1') || k == QLatin1Char('5') || k == QLatin1Char('6') ? QStringLiteral("D")
                                                                                   : QStringLiteral("K");
}

// The chart of the year (classes, groups, sub-accounts with an opening
// balance) and the settings the statements read.
inline void isiBagan(QSqlDatabase db) {
    TestDb::clear({"tjurnal", "mperkiraan", "neracaawal", "bukubesarawal", "laprugilaba"});
    Db::exec(db, "UPDATE mkonfigurasi SET PanjangKodePerk = 3, PanjangSubKodePerk = 5, Kotatdtgn = 'Bandung',"
                 " JbtBukuBesar = 'Akuntan', NmBukuBesar = 'Dewi Lestari', JbtRugiLaba = 'Ketua',"
                 " NmRugiLaba = 'Budi Santoso' WHERE idKonfigurasi = 1");
    QStringList rows;
    for (int k = 1; k <= 6; ++k)
        rows << QStringLiteral("(%1, '%2', 'KELAS %2', 0, 'False', 0, '%3', 0, '', '')")
                    .arg(kTahun).arg(k * 100).arg(sisi(QString::number(k)));
    QSet<QString> grupAda;
    for (int i = 0; i < kAkun; ++i) {
        const QString kode = kodeSub(i), g = kode.left(3);
        if (!grupAda.contains(g)) {
            grupAda.insert(g);
            rows << QStringLiteral("(%1, '%2', 'GRUP %2', 0, 'False', 1, '%3', 0, '', '')").arg(kTahun).arg(g, sisi(g));
        }
        rows << QStringLiteral("(%1, '%2', 'AKUN %2', %3.5, 'True', 2, '%4', 0, '', '')")
                    .arg(kTahun).arg(kode).arg(1000 + i).arg(sisi(kode));
    }
    Db::exec(db, "INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, saldo_awal, sub_perk, neraca, dk, saldo,"
                 " ketsub, sub) VALUES " + rows.join(','));
}

// A year of lines over the sub-accounts, on a connection without a read
// timeout (the journal's indexes over ten million lines take minutes).
inline void isiJurnal(QSqlDatabase db, int baris) {
    Db::BatchConnection c(db);
    Bench::isiJurnal(c.db(), {20261226, QDate(kTahun, 1, 1), QDate(kTahun, 1, 1).daysInYear(), baris, kAkun, kodeSub});
}

// Statements the server has run so far, every connection (the benchmark's
// server has no other client); the reading itself is counted by the caller.
inline qint64 pernyataan(QSqlDatabase db) {
    QSqlQuery q = Db::exec(db, "SHOW GLOBAL STATUS LIKE 'Questions'");
    return q.next() ? q.value(1).toLongLong() : 0;
}

}  // namespace Bench::Buku
