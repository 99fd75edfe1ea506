// The year-end closing of a year of 1,000,000 journal lines on 500
// sub-accounts, through AkhirTahun as the window calls it, against a bare
// closing in one transaction: one GROUP BY kode_perk of the year, the
// surplus and the openings worked out in the client, one multi-row INSERT
// of the new chart, tahuntrs. Both sides run alternately (median of several
// rounds), and after each the new year's chart must be the same.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>
#include "BenchJurnal.h"
#include "ledger/AkhirTahun.h"
#include "platform/Db.h"
#include "support/TestDb.h"

namespace {

constexpr int kAccounts = 500;
constexpr int kLines = 1000000;
constexpr int kRounds = 5;
constexpr int kTahun = 2025;
const char *kShu = "33001";

// 50 groups of 10 sub-accounts over classes 1 to 6: group "111" holds
// "11101" ... "11110"; the retained-surplus account 33001 comes on top.
QString kodeSub(int i) {
    const int grup = i / 10, n = i % 10 + 1;
    const int kelas = grup * 6 / 50 + 1, g = grup % 9 + 1;
    return QStringLiteral("%1%21%3").arg(kelas).arg(g).arg(n, 2, 10, QChar('0'));
}

// The normal side by class: 1, 5 and 6 grow with debits, the rest with credits. referensi applies
// it through the dk column.
QString sisi(const QString &kode) { return kode[0] == '1' || kode[0] == '5' || kode[0] == '6' ? "D" : "K"; }

// Builds a chart of three levels, told apart by neraca: 0 for classes, 1 for groups, 2 for
// sub-accounts. referensi relies on these values to roll balances up, and on a group's code being
// the first three characters of its sub-accounts.
void isiBagan(QSqlDatabase db) {
    Db::exec(db, "INSERT IGNORE INTO mkonfigurasi (idKonfigurasi) VALUES (1)");
    Db::exec(db, "UPDATE mkonfigurasi SET PanjangKodePerk = 3, PanjangSubKodePerk = 5, PerkiraanSHUThnLalu = ?,"
                 " TahunTrs = ? WHERE idKonfigurasi = 1",
             {QString::fromLatin1(kShu), QString::number(kTahun)});
    QStringList rows;
    for (int k = 1; k <= 6; ++k)
        rows << QStringLiteral("(%1, '%2', 'KELAS %2', 0, 'False', 0, '%3', 0, '', '')")
                    .arg(kTahun).arg(k * 100).arg(sisi(QString::number(k)));
    QSet<QString> grup, sub;
    for (int i = 0; i < kAccounts; ++i) sub.insert(kodeSub(i));
    sub.insert(QString::fromLatin1(kShu));
    QStringList kode(sub.begin(), sub.end());
    kode.sort();
    for (const QString &k : kode) {
        if (!grup.contains(k.left(3))) {
            grup.insert(k.left(3));
            rows << QStringLiteral("(%1, '%2', 'GRUP %2', 0, 'False', 1, '%3', 0, '', '')").arg(kTahun).arg(k.left(3), sisi(k));
        }
        rows << QStringLiteral("(%1, '%2', 'AKUN %2', %3.25, 'True', 2, '%4', 0, 'ket', '')")
                    .arg(kTahun).arg(k).arg(1000 + k.right(3).toInt()).arg(sisi(k));
    }
    Db::exec(db, "INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, saldo_awal, sub_perk, neraca, dk, saldo,"
                 " ketsub, sub) VALUES " + rows.join(','));
}

// A year of lines on the sub-accounts.
void isiJurnal(QSqlDatabase db) {
    Bench::isiJurnal(db, {20251231, QDate(kTahun, 1, 1), 365, kLines, kAccounts, kodeSub});
}

// The bare closing: what a competent engineer writes for the same result.
int referensi(QSqlDatabase db) {
    const int n = kTahun + 1;
    Db::Transaction t(db);
    // Locks the configuration row until the commit, so that a second closing that does the same
    // has to wait.
    Db::exec(db, "SELECT TahunTrs FROM mkonfigurasi WHERE idKonfigurasi = 1 FOR UPDATE");
    // Refuses before anything is written if the new year already has lines, because its chart is
    // about to be replaced.
    if (Db::exec(db, "SELECT 1 FROM tjurnal WHERE Tahun = ? LIMIT 1 FOR UPDATE", {n}).next())
        throw DbError("year N has lines");
    struct Gerak { Currency d, k; };
    QHash<QString, Gerak> gerak;
    QSqlQuery j = Db::exec(db, "SELECT Kode_perk, SUM(Debet), SUM(Kredit) FROM tjurnal WHERE Tanggal BETWEEN ? AND ?"
                               " GROUP BY Kode_perk",
                           {Db::date(QDate(kTahun, 1, 1)), Db::date(QDate(kTahun, 12, 31))});
    while (j.next()) gerak.insert(j.value(0).toString(), {Db::money(j.value(1)), Db::money(j.value(2))});
    struct Akun { QString kode, nama, subPerk, dk, ketsub, sub; int neraca; Currency awal; bool adaAwal; };
    std::vector<Akun> akun;
    QSqlQuery c = Db::exec(db, "SELECT kode_perk, nama_perk, sub_perk, neraca, dk, ketsub, sub, saldo_awal"
                               " FROM mperkiraan WHERE tahun = ? ORDER BY kode_perk", {kTahun});
    while (c.next())
        akun.push_back({c.value(0).toString(), c.value(1).toString(), c.value(2).toString(), c.value(4).toString(),
                        c.value(5).toString(), c.value(6).toString(), c.value(3).toInt(), Db::money(c.value(7)),
                        !c.value(7).isNull()});
    // Balances of the sub-accounts, the surplus, the roll-up.
    QHash<QString, Currency> saldo, grup, kelas;
    Currency surplus;
    for (const Akun &a : akun) {
        const Gerak g = gerak.value(a.kode);
        const QChar k = a.kode[0];
        // Classes 4 to 6 feed the surplus: credits minus debits for a row of any level, the
        // opening only for sub-accounts. A class 4 account with opening 1,000, credits 500 and
        // debits 200 adds 1,300; a class 5 account with opening 1,000 and debits 400 takes off
        // 1,400.
        if (k == '4' || k == '5' || k == '6') surplus += g.k - g.d;
        if (a.neraca != 2) continue;
        if (k == '4') surplus += a.awal;
        if (k == '5' || k == '6') surplus -= a.awal;
        // An opening of 1,000 with debits 300 and credits 100 becomes 1,200 on the debit side and
        // 800 on the credit side. Another dk leaves no entry, which later reads as zero.
        if (a.dk == "D") saldo[a.kode] = a.awal + g.d - g.k;
        else if (a.dk == "K") saldo[a.kode] = a.awal - g.d + g.k;
    }
    // Needs a second pass: 33001 sorts before classes 4 to 6, so the surplus is complete only
    // after the first one. Those classes restart at zero and their result moves to 33001 before
    // each amount joins its group, so the groups carry the adjusted figures.
    for (const Akun &a : akun) {
        if (a.neraca != 2) continue;
        const QChar k = a.kode[0];
        if (k == '4' || k == '5' || k == '6') saldo[a.kode] = Currency();
        else if (a.kode == QLatin1String(kShu)) saldo[a.kode] += surplus;
        grup[a.kode.left(3)] += saldo.value(a.kode);
    }
    QHash<QString, Currency> buka;
    for (const Akun &a : akun) {
        // Group rows take their total, sub-accounts their own balance, and class rows, found in
        // neither map, open at zero. Only groups add to kelas; adding sub-accounts as well would
        // count each amount twice.
        buka[a.kode] = grup.contains(a.kode) ? grup.value(a.kode) : saldo.value(a.kode);
        if (a.neraca == 1) kelas[a.kode.left(1)] += buka[a.kode];
    }
    // Makes the closing repeatable: a chart left by an earlier run gives way to the new one.
    Db::exec(db, "DELETE FROM mperkiraan WHERE tahun = ?", {n});
    QString sql = "INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, saldo_awal, sub_perk, neraca, dk, saldo, ketsub,"
                  " sub) VALUES ";
    QVariantList v;
    for (size_t i = 0; i < akun.size(); ++i) {
        const Akun &a = akun[i];
        // The placeholders and v must grow together, ten per row in column order. Some 500
        // accounts stay well below MySQL's limit of 65,535 placeholders in a statement.
        sql += i ? ",(?,?,?,?,?,?,?,?,?,?)" : "(?,?,?,?,?,?,?,?,?,?)";
        // Class rows differ in the two amounts: saldo_awal is zero while saldo is the sum of their
        // groups. Other rows carry the same figure in both.
        const Currency s = a.neraca == 0 ? kelas.value(a.kode.left(1)) : buka.value(a.kode);
        v << n << a.kode << a.nama << Db::money(buka.value(a.kode)) << a.subPerk << a.neraca << a.dk << Db::money(s)
          << a.ketsub << a.sub;
    }
    Db::exec(db, sql, v);
    Db::exec(db, "UPDATE mkonfigurasi SET TahunTrs = ? WHERE idKonfigurasi = 1", {QString::number(n)});
    t.commit();
    // The Db::exec calls above, counted by hand: four reads, DELETE, INSERT and UPDATE. Keep it in
    // step, because main prints it.
    return 7;
}

QString bagan(QSqlDatabase db) {
    // Condenses the new year's chart to one hash. The ORDER BY makes it independent of the order
    // of insertion.
    return Db::scalar(db, "SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', kode_perk, nama_perk, saldo_awal, sub_perk, neraca, dk,"
                          " saldo, ketsub, sub) ORDER BY kode_perk SEPARATOR ';')) FROM mperkiraan WHERE tahun = ?",
                      {kTahun + 1})
        .toString();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    try {
        TestDb::settings();
        QSqlDatabase db = TestDb::connection("bench");
        // GROUP_CONCAT cuts its result at this length. After a cut, bagan would hash only the
        // start of the chart and miss differences further on.
        Db::exec(db, "SET SESSION group_concat_max_len = 1048576");
        QElapsedTimer t;
        t.start();
        isiBagan(db);
        isiJurnal(db);
        std::printf("year-end: %d journal lines on %d sub-accounts loaded in %.1f s\n", kLines, kAccounts,
                    t.elapsed() / 1000.0);
        AkhirTahun a(db);
        int statements = 0, statementsRef = 0;
        auto program = [&] {
            // A refusal becomes an exception, so that a refused closing is not timed as a fast
            // one.
            auto h = a.proses(kTahun);
            if (!std::holds_alternative<HasilAkhirTahun>(h)) throw DbError(std::get<PenolakanAkhirTahun>(h).message);
            statements = a.statements();
        };
        // referensi leaves TahunTrs at 2026; this sets it back to 2025 so that the same year can
        // be closed again.
        auto ulang = [&] { Db::exec(db, "UPDATE mkonfigurasi SET TahunTrs = ? WHERE idKonfigurasi = 1", {QString::number(kTahun)}); };
        // Warm both, and check that both close the year alike.
        program();
        const QString hasil = bagan(db);
        ulang();
        statementsRef = referensi(db);
        if (bagan(db) != hasil) {
            std::fprintf(stderr, "year-end: the program and the reference made different charts\n");
            return 1;
        }
        std::vector<double> p, r;
        for (int i = 0; i < kRounds; ++i) {
            ulang();
            // The reset before and the comparison after stay outside the timed span.
            t.restart();
            program();
            p.push_back(t.nsecsElapsed() / 1e6);
            if (bagan(db) != hasil) throw DbError("the program's chart changed between runs");
            ulang();
            t.restart();
            referensi(db);
            r.push_back(t.nsecsElapsed() / 1e6);
            if (bagan(db) != hasil) throw DbError("the reference's chart differs");
        }
        const double mp = median(p), mr = median(r);
        std::printf("year-end: AkhirTahun %.1f ms in %d statements, reference %.1f ms in %d statements\n", mp,
                    statements, mr, statementsRef);
        std::printf("year-end: ratio %.2f (target <= 2)\n", mp / mr);
    } catch (const DbError &e) {
        std::fprintf(stderr, "year-end: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "year-end: %s\n", e.what());
        return 1;
    }
    return 0;
}
