#pragma once
// Loading a large journal for the benchmarks: random lines over a span of
// days and a set of sub-accounts, written as multi-row inserts in one
// transaction with the journal's secondary indexes dropped for the load and
// built again afterwards (one sorted build per index instead of a million
// inserts).
#include <QDate>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>
#include "platform/Db.h"

namespace Bench {

// Drops the journal's secondary keys and returns the clauses that add them back.
inline QStringList lepasIndeksJurnal(QSqlDatabase db) {
    QSqlQuery q = Db::exec(db, "SHOW CREATE TABLE tjurnal");
    q.next();
    QStringList keys, drops;
    for (const QString &line : q.value(1).toString().split('\n')) {
        QString t = line.trimmed();
        if (!t.startsWith(QLatin1String("KEY "))) continue;
        if (t.endsWith(',')) t.chop(1);
        keys << QStringLiteral("ADD ") + t;
        drops << QStringLiteral("DROP KEY ") + t.section(' ', 1, 1);
    }
    Db::exec(db, "ALTER TABLE tjurnal " + drops.join(", "));
    return keys;
}

struct IsiJurnal {
    quint32 seed = 1;
    QDate awal;        // first day of the span
    int hari = 365;    // days in the span
    int baris = 0;     // lines to write
    int akun = 1;      // sub-accounts, numbered 0 .. akun - 1
    std::function<QString(int)> kodeSub;
};

// Each pair of lines shares a voucher; amounts up to 5.000,0000, on the
// debit or credit side at random; Tahun is the line's own year.
inline void isiJurnal(QSqlDatabase db, const IsiJurnal &p) {
    const QStringList indeks = lepasIndeksJurnal(db);
    QRandomGenerator rng(p.seed);
    Db::exec(db, "SET unique_checks = 0");
    Db::Transaction t(db);
    const int perInsert = 5000;
    const QString head = "INSERT INTO tjurnal (Jns_Jurnal, Tanggal, No_bukti, Row_id, Tgl_validasi, Tahun, Keterangan,"
                         " Kode_perk, Nama_perk, Debet, Kredit, Pst, Tgl_Edit, User, Status_Val) VALUES ";
    for (int done = 0; done < p.baris; done += perInsert) {
        QString sql = head;
        sql.reserve(perInsert * 160);
        for (int i = 0; i < perInsert; ++i) {
            const QDate d = p.awal.addDays(rng.bounded(p.hari));
            const QString tgl = d.toString(Qt::ISODate);
            const qint64 raw = rng.bounded(1, 50000000);  // in 1/10000
            const QString jumlah = QString::number(raw / 10000) + '.' + QString::number(raw % 10000).rightJustified(4, '0');
            const bool debet = rng.bounded(2) == 0;
            if (i) sql += ',';
            sql += QStringLiteral("('JU','%1','B%2',%3,'%1',%4,'bench','%5','',%6,%7,1,'%1 10:00:00','bench','1')")
                       .arg(tgl).arg((done + i) / 2).arg(i % 2 + 1).arg(d.year())
                       .arg(p.kodeSub(int(rng.bounded(p.akun))))
                       .arg(debet ? jumlah : QStringLiteral("0"), debet ? QStringLiteral("0") : jumlah);
        }
        Db::exec(db, sql);
    }
    t.commit();
    Db::exec(db, "SET unique_checks = 1");
    Db::exec(db, "ALTER TABLE tjurnal " + indeks.join(", "));
    Db::exec(db, "ANALYZE TABLE tjurnal");
}

}  // namespace Bench
