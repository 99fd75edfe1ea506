/*
 * Produces the detailed balance sheet and profit-and-loss listings, and plain account lists for
 * export. The report functions check the year, take the work lock, have BalanceBuilder refresh the
 * balances, read the accounts in code order, turn them into rows with susunNeraca or
 * susunRugiLaba, and pass these through a work table with tulisBaca. The two layout functions
 * touch no database. The exports stop after refreshing the balances and reading the accounts.
 */
#include "statements/Rincian.h"
#include <QSqlQuery>
#include "app/Umum.h"
#include "ledger/BalanceBuilder.h"
#include "ledger/LedgerWorkLock.h"
#include "statements/Neraca.h"
#include "platform/Db.h"

namespace Rincian {
namespace {

// Numbers the rows of each side from 1 (the totals keep 999).
struct Penulis {
    QList<RincianBaris> rows;
    QString jenis;
    int n = 0;
    void baris(const QString &kode, const QString &nama, std::optional<Currency> jumlah,
               std::optional<Currency> tot = std::nullopt) {
        rows.append({jenis, ++n, kode, nama, jumlah, tot, {}, {}});
    }
    void subtotal(const Currency &h) { baris({}, {}, std::nullopt, h); }
    // The fixed number leaves n alone, and tulisBaca tells a total from an ordinary row by it. The
    // numbered rows of a side therefore have to stay below 999.
    void total(const QString &nama, const Currency &t) { rows.append({jenis, 999, {}, nama, std::nullopt, t, {}, {}}); }
};

// The code order matters to the layout functions: "1" comes before "111" and that before "11101",
// so a class is met before its groups and a group before its accounts. kondisi is pasted in as SQL
// text, and the callers pass literals.
QList<RincianAkun> bacaAkun(QSqlDatabase db, int tahun, const QString &kondisi) {
    QSqlQuery q = Db::exec(db,
                           QStringLiteral("SELECT neraca, kode_perk, nama_perk, saldo, dk FROM mperkiraan WHERE tahun = ?"
                                          " AND %1 ORDER BY kode_perk")
                               .arg(kondisi),
                           {tahun});
    QList<RincianAkun> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), Db::money(q.value(3)),
                    q.value(4).toString()});
    return out;
}

// Income less expense and tax, from the balances in neracaawal, so it has to run after
// BalanceBuilder has filled them. Other classes give NULL in the CASE, which SUM skips.
Currency shuBerjalan(QSqlDatabase db) {
    return Db::money(Db::scalar(
        db, QStringLiteral("SELECT SUM(CASE LEFT(kode_perk, 1) WHEN '4' THEN saldo_hariini"
                           " WHEN '5' THEN -saldo_hariini WHEN '6' THEN -saldo_hariini END) FROM neracaawal"
                           " WHERE neraca <> 3")));
}

// kolom becomes part of the statement text, since a column name cannot be bound as a value; the
// callers pass literals.
QString konfigurasi(QSqlDatabase db, const char *kolom) {
    return Db::scalar(db, QStringLiteral("SELECT %1 FROM mkonfigurasi WHERE idKonfigurasi = 1")
                              .arg(QLatin1String(kolom)))
        .toString()
        .trimmed();
}

// Replaces the work table's rows and reads them back by side, then row.
RincianHasil tulisBaca(QSqlDatabase db, const QString &tabel, const QList<RincianBaris> &rows) {
    auto uang = [](const std::optional<Currency> &c) { return c ? FormatUang(1, *c) : QString(); };
    // The delete and the inserts form one transaction and are repeated together, so a retry starts
    // again from an emptied table.
    Db::retryOnDeadlock([&] {
        Db::Transaction t(db);
        Db::exec(db, QStringLiteral("DELETE FROM %1").arg(tabel));
        for (int i = 0; i < rows.size(); i += 200) {
            QStringList ph;
            QVariantList v;
            for (int k = i; k < std::min<int>(i + 200, int(rows.size())); ++k) {
                const RincianBaris &r = rows[k];
                ph << QStringLiteral("(?,?,?,?,?,?)");
                v << r.jenis << r.rowId << r.kodePerk << r.namaPerk << uang(r.jumlah) << uang(r.totJumlah);
            }
            Db::exec(db,
                     QStringLiteral("INSERT INTO %1 (Jenis, Row_id, Kode_perk, Nama_perk, jumlah, tot_jumlah) VALUES ")
                             .arg(tabel) +
                         ph.join(QLatin1Char(',')),
                     v);
        }
        t.commit();
    });
    // The amounts come back as the formatted text that was stored, so teksJumlah and teksTotal are
    // filled while jumlah and totJumlah stay without a value.
    RincianHasil h;
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT Jenis, Row_id, Kode_perk, Nama_perk, jumlah, tot_jumlah FROM %1"
                                              " ORDER BY Jenis, Row_id")
                                   .arg(tabel));
    while (q.next()) {
        RincianBaris r{q.value(0).toString(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                       std::nullopt, std::nullopt, {}, {}};
        r.teksJumlah = q.value(4).toString();
        r.teksTotal = q.value(5).toString();
        if (r.rowId == 999) h.total.insert(r.jenis, r);
        else h.baris.append(r);
    }
    return h;
}

void periksaTahun(QSqlDatabase db, const QDate &tanggal) {
    if (!tanggal.isValid()) throw DbError(QStringLiteral("Tanggal tidak valid"));
    if (!NeracaBuilder(db).adaTahun(tanggal.year())) throw DbError(NeracaBuilder::pesanBelumAda(tanggal.year()));
}

}  // namespace

QList<RincianBaris> susunNeraca(const QList<RincianAkun> &akun, const Currency &S, const QString &kodeShu,
                                bool *balance) {
    // An account kept on the other side of its class (accumulated
    // depreciation among the assets) shows its balance negated and lowers its
    // side's total, as on the balance sheet. A class's stored balance adds
    // its groups whatever their side, so the totals are the sums of the
    // groups as shown.
    Penulis w;
    // h holds the balance of the group being listed, and its subtotal is written only when the
    // next group or class arrives. flag is true right after a class row, when there is no open
    // group in that class to close.
    Currency h, A, P;
    bool flag = false;
    QString namaKelas;
    // Places of the two total rows, which are added before their amounts are known and filled in
    // at the end. -1 means that the class was not met.
    qsizetype totalAktiva = -1, totalPasiva = -1;
    for (const RincianAkun &a : akun) {
        const QChar c = a.kode.isEmpty() ? QChar() : a.kode[0];
        if (a.neraca == 0 && c == QLatin1Char('1')) {
            w.jenis = QString::fromLatin1(Aktiva);
            w.n = 0;
            totalAktiva = w.rows.size();
            w.total(QStringLiteral("TOTAL ") + a.nama, {});
            flag = true;
        } else if (a.neraca == 0 && c == QLatin1Char('2')) {
            // Closes the last asset group while jenis is still the asset side; after the switch
            // the subtotal would be filed under the other side.
            w.subtotal(h);
            w.jenis = QString::fromLatin1(Pasiva);
            w.n = 0;
            w.baris(a.kode, a.nama, std::nullopt);
            namaKelas = a.nama;
            flag = true;
        } else if (a.neraca == 0 && c == QLatin1Char('3')) {
            w.subtotal(h);
            w.baris(a.kode, a.nama, std::nullopt);
            namaKelas = namaKelas + QStringLiteral(" & ") + a.nama;
            totalPasiva = w.rows.size();
            w.total(QStringLiteral("TOTAL ") + namaKelas, {});
            flag = true;
        } else {
            const bool aktiva = w.jenis == QLatin1String(Aktiva);
            const QString sisi = aktiva ? QStringLiteral("D") : QStringLiteral("K");
            // An asset account with dk "K" and a stored balance of 250 shows -250. A blank dk
            // counts as the normal side of the report half.
            const Currency nilai = a.dk.trimmed().isEmpty() || a.dk.trimmed().toUpper() == sisi ? a.saldo : -a.saldo;
            if (a.neraca == 1) {
                if (!flag) w.subtotal(h);
                h = nilai;
                flag = false;
                (aktiva ? A : P) += nilai;
            }
            std::optional<Currency> j;
            // The current-year surplus account shows S in place of its stored balance. Group rows
            // show no amount, as theirs follows in the subtotal.
            if (a.neraca != 1) j = a.kode == kodeShu ? S : nilai;
            w.baris(a.kode, a.nama, j);
        }
    }
    // S is added to the last group's subtotal and to the side's total, so the surplus account is
    // expected in the last group: 300 there and S = 50 give 350.
    w.subtotal(h + S);
    P += S;
    if (totalAktiva >= 0) w.rows[totalAktiva].totJumlah = A;
    if (totalPasiva >= 0) w.rows[totalPasiva].totJumlah = P;
    if (balance) *balance = A == P;
    return w.rows;
}

QList<RincianBaris> susunRugiLaba(const QList<RincianAkun> &akun, const Currency &S, const QString &kodeShu) {
    Penulis w;
    Currency h, E;
    bool flag = false;
    for (const RincianAkun &a : akun) {
        const QChar c = a.kode.isEmpty() ? QChar() : a.kode[0];
        if (a.neraca == 0 && c == QLatin1Char('4')) {
            w.jenis = QString::fromLatin1(Pendapatan);
            // The class's stored balance is taken as the total at once, unlike in susunNeraca,
            // where the totals are summed from the groups.
            w.total(QStringLiteral("TOTAL ") + a.nama, a.saldo);
            w.n = 0;
            flag = true;
        } else if (a.neraca == 0 && c == QLatin1Char('5')) {
            w.subtotal(h);
            w.jenis = QString::fromLatin1(Beban);
            E += a.saldo;
            w.total(QStringLiteral("TOTAL ") + a.nama, E);
            w.n = 0;
            flag = true;
        } else {
            if (a.neraca == 1) {
                // With groups 411 (100) and 412 (40), reaching 412 writes the subtotal 100 and the
                // class 5 row writes 40. The first group of a class finds flag set and writes
                // nothing.
                if (!flag) w.subtotal(h);
                h = a.saldo;
                flag = false;
            }
            std::optional<Currency> j;
            if (a.neraca != 1) j = !kodeShu.isEmpty() && a.kode == kodeShu ? S : a.saldo;
            w.baris(a.kode, a.nama, j);
        }
    }
    w.subtotal(h);
    return w.rows;
}

RincianHasil neraca(QSqlDatabase db, const QDate &tanggal) {
    periksaTahun(db, tanggal);
    // Held until the return, so it covers the balances, the reads that depend on them and the
    // report's own work table.
    LedgerWorkLock lock(db);
    BalanceBuilder(db).HitungSaldo(tanggal);
    const Currency S = shuBerjalan(db);
    bool balance = true;
    const QList<RincianBaris> rows =
        susunNeraca(bacaAkun(db, tanggal.year(), QStringLiteral("LEFT(kode_perk, 1) < '4'")), S,
                    konfigurasi(db, "PerkiraanSHUThnBerjalan"), &balance);
    RincianHasil h = tulisBaca(db, QStringLiteral("LapRincianNeraca"), rows);
    h.shu = S;
    h.balance = balance;
    return h;
}

namespace {
RincianHasil rugiLabaDari(QSqlDatabase db, const QDate &awal, const QDate &akhir, bool periode) {
    periksaTahun(db, akhir);
    if (!awal.isValid()) throw DbError(QStringLiteral("Tanggal tidak valid"));
    LedgerWorkLock lock(db);
    // The end date goes first here, the reverse of this function's own parameter order.
    BalanceBuilder(db).HitungSaldoPeriode(akhir, awal);
    const Currency S = shuBerjalan(db);
    const QString shu = konfigurasi(db, "PerkiraanSHUThnBerjalan");
    // Only the period report passes the surplus account's code; with an empty code susunRugiLaba
    // shows every account's stored balance.
    const QList<RincianBaris> rows = susunRugiLaba(
        bacaAkun(db, akhir.year(), QStringLiteral("LEFT(kode_perk, 1) IN ('4', '5')")), S, periode ? shu : QString());
    RincianHasil h = tulisBaca(db, QStringLiteral("LapRincianRugiLaba"), rows);
    h.shu = S;
    const int p = konfigurasi(db, "PanjangKodePerk").toInt();
    const QString pajak = konfigurasi(db, "PerkiraanTaksiranPajak");
    auto nama = [&](const QString &kode) {
        return Db::scalar(db, QStringLiteral("SELECT nama_perk FROM mperkiraan WHERE tahun = ? AND kode_perk = ?"),
                          {akhir.year(), kode})
            .toString();
    };
    h.namaShu = nama(shu);
    h.namaPajak = nama(pajak);
    // The tax amount is the balance of the account's group, while namaPajak is the name of the
    // account itself: "61001" with a length of 3 reads the balance of "610".
    h.pajak = Db::money(Db::scalar(db, QStringLiteral("SELECT saldo FROM mperkiraan WHERE tahun = ? AND kode_perk = ?"),
                                   {akhir.year(), pajak.left(p)}));
    return h;
}
}  // namespace

RincianHasil rugiLaba(QSqlDatabase db, const QDate &tanggal) {
    // Runs from 1 January of the date's year. An invalid date is passed on as it is, and
    // periksaTahun then throws before anything is locked.
    return rugiLabaDari(db, tanggal.isValid() ? QDate(tanggal.year(), 1, 1) : QDate(), tanggal, false);
}

RincianHasil rugiLabaPeriode(QSqlDatabase db, const QDate &awal, const QDate &akhir) {
    return rugiLabaDari(db, awal, akhir, true);
}

namespace {
QList<Ekspor> ekspor(QSqlDatabase db, const QDate &awal, const QDate &akhir, const QString &kelas) {
    periksaTahun(db, akhir);
    if (!awal.isValid()) throw DbError(QStringLiteral("Tanggal tidak valid"));
    LedgerWorkLock lock(db);
    BalanceBuilder(db).HitungSaldoPeriode(akhir, awal);
    // Class rows are left out, but groups and detail accounts are both listed, so adding up the
    // whole list would count amounts twice. kelas is a ready-quoted SQL list.
    QSqlQuery q = Db::exec(db,
                           QStringLiteral("SELECT DISTINCT kode_perk, nama_perk, saldo FROM mperkiraan WHERE tahun = ?"
                                          " AND LEFT(kode_perk, 1) IN (%1) AND neraca <> 0 ORDER BY kode_perk")
                               .arg(kelas),
                           {akhir.year()});
    QList<Ekspor> out;
    while (q.next()) out.append({q.value(0).toString(), q.value(1).toString(), Db::money(q.value(2))});
    return out;
}
}  // namespace

QList<Ekspor> eksporNeraca(QSqlDatabase db, const QDate &tanggal) {
    return ekspor(db, tanggal.isValid() ? QDate(tanggal.year(), 1, 1) : QDate(), tanggal,
                  QStringLiteral("'1', '2', '3'"));
}

QList<Ekspor> eksporRugiLaba(QSqlDatabase db, const QDate &awal, const QDate &akhir) {
    return ekspor(db, awal, akhir, QStringLiteral("'4', '5', '6'"));
}

}  // namespace Rincian
