/*
 * Loads a repeatable data set, runs an external tool on it and condenses the results into values
 * that can be compared. A caller fills the database once, times its own code and the tool in
 * rounds, then compares the files or table checksums and takes the median time. The functions
 * share no state beyond the connection passed in. The fill inserts without clearing, so the tables
 * must not already hold its keys.
 */
#pragma once
// Shared by bench/backup.cpp and bench/restore.cpp: a database of 1,000,000
// journal lines and 100,000 members, the stock tools run with the test
// server's account, table checksums, and the median of rounds.
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <algorithm>
#include <vector>
#include "platform/Db.h"
#include "platform/ToolAccount.h"

namespace DumpBench {
constexpr int kLines = 1000000;
constexpr int kMembers = 100000;
constexpr int kRounds = 3;

inline void fill(QSqlDatabase db) {
    QRandomGenerator rng(20261226);
    Db::exec(db, "SET SESSION unique_checks = 0");
    const int perInsert = 5000;
    for (int done = 0; done < kMembers; done += perInsert) {
        QString sql = "INSERT INTO tm_anggota (anggota_id, nama, alamat, tempat_lahir, tgl_lahir, tgl_buka, jk) VALUES ";
        for (int i = 0; i < perInsert; ++i) {
            const int n = done + i;
            if (i) sql += ',';
            // The address needs four backslashes here: the C++ literal leaves two in the SQL, and
            // the server stores one. With the quote in the name, a dump has to escape both
            // characters.
            sql += QStringLiteral("('%1','Anggota %1 O''Neil','Jl. Merdeka No. %2\\\\%3','Padang','1980-%4-%5',"
                                  "'2020-01-01 08:00:00','%6')")
                       .arg(n, 7, 10, QChar('0')).arg(n % 300).arg(n % 7)
                       .arg(n % 12 + 1, 2, 10, QChar('0')).arg(n % 28 + 1, 2, 10, QChar('0'))
                       .arg(n % 2 ? "L" : "P");
        }
        Db::exec(db, sql);
    }
    for (int done = 0; done < kLines; done += perInsert) {
        QString sql = "INSERT INTO tjurnal (Jns_Jurnal, Tanggal, No_bukti, Row_id, Tgl_validasi, Tahun, Keterangan,"
                      " Kode_perk, Nama_perk, Debet, Kredit, Pst, Tgl_Edit, User, Status_Val) VALUES ";
        for (int i = 0; i < perInsert; ++i) {
            // raw counts ten-thousandths: 50007 gives "5" and "0007", so 5.0007. Without the
            // padding it would read 5.7.
            const qint64 raw = rng.bounded(1, 50000000);
            const QString jumlah = QString::number(raw / 10000) + '.' + QString::number(raw % 10000).rightJustified(4, '0');
            if (i) sql += ',';
            // The semicolon in the text is data, so code that reads the dump must not end a
            // statement there.
            sql += QStringLiteral("('JU','2025-%1-%2','B%3',%4,'0000-00-00',2025,'setoran; anggota','%5','',%6,0,1,"
                                  "'2025-06-01 10:00:00','bench','1')")
                       .arg(rng.bounded(12) + 1, 2, 10, QChar('0')).arg(rng.bounded(28) + 1, 2, 10, QChar('0'))
                       .arg((done + i) / 2).arg(i % 2 + 1).arg(10100 + rng.bounded(500)).arg(jumlah);
        }
        Db::exec(db, sql);
    }
}

// Each table's CHECKSUM, as one text.
inline QString checksums(QSqlDatabase db) {
    QStringList r;
    for (const char *t : {"tjurnal", "tm_anggota", "tmenu", "mkonfigurasi"}) {
        QSqlQuery q = Db::exec(db, QStringLiteral("CHECKSUM TABLE `%1`").arg(QLatin1String(t)));
        q.next();
        r << q.value(1).toString();
    }
    return r.join(',');
}

// A stock tool with the connection's account (first argument), stdin and
// stdout from and to files.
inline void stock(QSqlDatabase db, const QString &program, const QStringList &args, const QString &in,
                  const QString &out) {
    // Kept in a local so that the account outlives the process started below, which needs it to
    // connect.
    ToolAccount::DefaultsFile account(ToolAccount::of(db));
    QProcess p;
    if (!in.isEmpty()) p.setStandardInputFile(in);
    if (!out.isEmpty()) p.setStandardOutputFile(out);
    p.start(program, QStringList{account.argument()} + args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        throw DbError(program + ": " + QString::fromUtf8(p.readAllStandardError()));
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}  // namespace DumpBench
