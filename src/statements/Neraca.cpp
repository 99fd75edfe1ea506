/*
 * Builds the balance sheet for a date. proses recomputes the balances, reads the chart and the
 * current surplus, and hands them to susun, which lays out both columns without touching the
 * database. tulis then stores the layout in two work tables, and baca reads them back and pairs
 * the columns by row number. baca needs the same layout that tulis wrote, since it takes the total
 * rows and the row kinds from it.
 */
#include "statements/Neraca.h"
#include <QHash>
#include <QMap>
#include <algorithm>
#include "app/Umum.h"
#include "ledger/BalanceBuilder.h"
#include "ledger/LedgerWorkLock.h"
#include "platform/Db.h"

namespace {

// One column of the layout, collected before it is written.
struct Kolom {
    QList<NeracaBaris> baris;
    void tulis(int row, NeracaJenis jenis, const QString &no, const QString &nama, const QString &kode,
               const QString &jumlah, const QString &akun = QString()) {
        NeracaBaris b;
        b.rowId = row;
        b.no = no;
        b.namaPerk = nama;
        b.kodePerk = kode;
        b.jumlah = jumlah;
        b.jenis = jenis;
        b.akun = akun;
        baris.append(b);
    }
    // Rows of one number are kept once (the last write holds, as a row
    // written again over the same number), in row order.
    QList<NeracaBaris> rows() const {
        QMap<int, NeracaBaris> byRow;
        for (const NeracaBaris &b : baris) byRow.insert(b.rowId, b);
        return byRow.values();
    }
};

// The name in rows of 25 characters: the first on row r, the second and
// third (when not blank) on the rows after it. Returns the last row used.
int tulisNama(Kolom &k, int r, NeracaJenis jenis, const QString &no, const QString &nama, const QString &kode,
              const QString &jumlah, const QString &akun, const QString &indent) {
    const int w = NeracaBuilder::LebarNama;
    // The result is cut at fixed positions 0, 25 and 50, so at most 75 characters of it reach the
    // layout.
    QString pecah = PecahBaris(nama, w);
    k.tulis(r, jenis, no, HapusSpasiKanan(pecah.mid(0, w)), kode, jumlah, akun);
    for (int i = 1; i <= 2; ++i) {
        QString potong = pecah.mid(i * w, w);
        // A blank piece uses no row, so a third piece after a blank second one moves up directly
        // below the first.
        if (potong.trimmed().isEmpty()) continue;
        ++r;
        k.tulis(r, NeracaJenis::Lanjutan, QString(), indent + HapusSpasiKanan(potong), QString(), QString());
    }
    // The caller must carry on from this row: a name starting on row 5 and needing two rows
    // returns 6, and the next account counts on to 7.
    return r;
}

}  // namespace

bool NeracaBuilder::adaTahun(int tahun) const {
    return Db::scalar(db_, QStringLiteral("SELECT 1 FROM mperkiraan WHERE tahun = ? LIMIT 1"), {tahun}).isValid();
}

NeracaKonfigurasi NeracaBuilder::konfigurasi() const {
    NeracaKonfigurasi k;
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT PerkiraanSHUThnLalu, PanjangKodePerk, KotaTdTgn, JbtNeraca,"
                                               " NmNeraca FROM mkonfigurasi WHERE idKonfigurasi = 1"));
    // Without the configuration row the code stays empty and the length 0, and susun then gives no
    // account the retained-surplus treatment.
    if (q.next()) {
        k.shuLalu = q.value(0).toString().trimmed();
        k.panjangKodePerk = q.value(1).toInt();
        k.kotaTdTgn = q.value(2).toString();
        k.jabatan = q.value(3).toString();
        k.nama = q.value(4).toString();
    }
    return k;
}

QList<NeracaAkun> NeracaBuilder::bacaAkun(int tahun) const {
    QList<NeracaAkun> akun;
    // susun depends on this order: it closes each class when it meets the first account of the
    // next one.
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT kode_perk, nama_perk, neraca, sub, dk, saldo FROM mperkiraan"
                                               " WHERE tahun = ? ORDER BY kode_perk"),
                           {tahun});
    while (q.next()) {
        NeracaAkun a;
        a.kode = q.value(0).toString();
        a.nama = q.value(1).toString();
        a.neraca = q.value(2).toInt();
        // Trimmed because susun compares it with exactly "S".
        a.sub = q.value(3).toString().trimmed();
        a.dk = q.value(4).toString();
        a.saldo = Db::money(q.value(5));
        akun.append(a);
    }
    return akun;
}

Currency NeracaBuilder::shuTahunBerjalan() const {
    // Codes starting with 4 add, those starting with 5 or 6 subtract. Other codes yield NULL,
    // which SUM ignores. Sums of 900, 600 and 50 for the three classes give 250.
    return Db::money(Db::scalar(
        db_, QStringLiteral("SELECT SUM(CASE LEFT(kode_perk, 1) WHEN '4' THEN saldo_hariini"
                            " WHEN '5' THEN -saldo_hariini WHEN '6' THEN -saldo_hariini END) FROM neracaawal")));
}

NeracaSusunan NeracaBuilder::susun(const QList<NeracaAkun> &akun, const QString &shuLalu, int panjangKodePerk,
                                   const Currency &S) {
    // With a length of 3, "31201" belongs to group "312".
    const QString grupShu = shuLalu.left(panjangKodePerk);
    QHash<QString, int> indeks;
    for (int i = 0; i < akun.size(); ++i) indeks.insert(akun[i].kode, i);
    auto cari = [&](const char *kode) -> const NeracaAkun * {
        auto it = indeks.constFind(QString::fromLatin1(kode));
        return it == indeks.constEnd() ? nullptr : &akun[*it];
    };
    // The first class heading in code order names the assets total.
    QString namaKelasPertama;
    for (const NeracaAkun &a : akun)
        if (a.neraca == 0) {
            namaKelasPertama = a.nama;
            break;
        }

    using J = NeracaJenis;
    Kolom A, P;
    // r is the current row, g the group number and c the letter of a sub-heading. 96 is the
    // character before "a", so the first increment gives "a"; each new group starts the letters
    // again.
    int r = 0, g = 0, c = 96;
    Currency TA, TP;
    QString NA, NP;
    const QString tigaSpasi = QStringLiteral("   ");
    for (const NeracaAkun &a : akun) {
        const bool kelas = a.neraca == 0, grup = a.neraca == 1, flagS = a.sub == QLatin1String("S");
        // The row is counted before the column is known. Accounts that are neither class, group
        // nor "S" count no row.
        if (kelas || grup || flagS) ++r;

        // Codes are compared as text, so "1101" sorts below "200" and belongs to the assets,
        // whatever its length.
        if (a.kode < QLatin1String("200")) {
            // An account marked K lowers the assets: a balance of 300 is shown as -300 and taken
            // off TA.
            Currency tampil = a.dk == QLatin1String("K") ? -a.saldo : a.saldo;
            if (kelas) {
                r = tulisNama(A, r, J::Kelas, QStringLiteral("I."), a.nama, QString(), QString(), QString(), tigaSpasi);
            } else if (flagS) {
                // Sub-headings are shown but not added to TA, which sums the groups only. This
                // test comes before the group test, so a group marked "S" is lettered and not
                // added either.
                ++c;
                r = tulisNama(A, r, J::Akun, QString(), QString(QChar(c)) + QStringLiteral(". ") + a.nama, a.kode,
                              FormatUang(1, tampil), a.kode, tigaSpasi);
            } else if (grup) {
                ++g;
                c = 96;
                TA += tampil;
                r = tulisNama(A, r, J::Akun, QString::number(g), a.nama, a.kode, FormatUang(1, tampil), a.kode,
                              tigaSpasi);
            }
        }

        if (a.kode == QLatin1String("200")) {
            NA = QStringLiteral("JUMLAH ") + namaKelasPertama.toUpper();
            g = 0;
            // The liabilities column starts at its own row 1. The reset has to follow the count
            // above, so that the heading of class 200 itself lands on row 1.
            r = 1;
        }
        if (a.kode == QLatin1String("300")) {
            // The subtotal takes the row already counted for the heading of class 300, and the
            // heading moves down two. If the liabilities end on row 10, the subtotal is on 11, the
            // blank row on 12 and the heading on 13.
            const NeracaAkun *k = cari("200");
            Currency saldo200 = k ? k->saldo : Currency();
            QString nama200 = k ? k->nama.toUpper() : QString();
            P.tulis(r, J::JumlahKewajiban, QString(), QStringLiteral("   JUMLAH ") + nama200, QString(),
                    FormatUang(1, saldo200));
            P.tulis(r + 1, J::Kosong, QString(), QString(), QString(), QString());
            // Unlike TA, this total comes from the class account's own balance, not from adding up
            // its groups.
            TP = saldo200;
            NP = QStringLiteral("JUMLAH ") + nama200;
            r += 2;
            g = 0;
        }
        if (a.kode == QLatin1String("400")) {
            // Account 400 only marks the end of equity and gets no row itself. With 1000 for class
            // 200, 500 for class 300 and a surplus of 250, the equity subtotal is 750 and TP
            // becomes 1750.
            const NeracaAkun *k = cari("300");
            Currency saldo300 = k ? k->saldo : Currency();
            QString nama300 = k ? k->nama.toUpper() : QString();
            P.tulis(r, J::ShuBerjalan, QString(), QStringLiteral("-  SHU tahun berjalan"), QString(), FormatUang(1, S));
            P.tulis(r + 1, J::JumlahEkuitas, QString(), QStringLiteral("   JUMLAH ") + nama300, QString(),
                    FormatUang(1, saldo300 + S));
            P.tulis(r + 2, J::Kosong, QString(), QString(), QString(), QString());
            TP += saldo300 + S;
            NP += QStringLiteral(" & ") + nama300;
            r += 2;
            g = 0;
        }

        if (a.kode >= QLatin1String("200") && a.kode < QLatin1String("400")) {
            const QString jumlah = FormatUang(1, a.saldo);
            if (kelas) {
                QString no = a.kode.startsWith('2') ? QStringLiteral("II.")
                             : a.kode.startsWith('3') ? QStringLiteral("III.") : QString();
                r = tulisNama(P, r, J::Kelas, no, a.nama, QString(), QString(), QString(), QString());
            } else if (grup && !grupShu.isEmpty() && a.kode == grupShu) {
                // The retained-surplus account stands in for its group.
                ++g;
                c = 96;
            } else if (grup) {
                ++g;
                c = 96;
                r = tulisNama(P, r, J::Akun, QString::number(g), a.nama, a.kode, jumlah, a.kode, QString());
            } else if (!shuLalu.isEmpty() && a.kode == shuLalu) {
                // An account not marked "S" counts no row, so it lands on the one its group left
                // empty if no other row came between. With group "312" as number 2 on row 14,
                // "31201" is written on row 14 as number 2.
                c = 96;
                r = tulisNama(P, r, J::Akun, QString::number(g), a.nama, a.kode, jumlah, a.kode, QString());
            } else if (flagS) {
                ++c;
                r = tulisNama(P, r, J::Akun, QString(), QString(QChar(c)) + QStringLiteral(". ") + a.nama, a.kode,
                              jumlah, a.kode, QString());
            }
        }
    }
    NeracaSusunan s;
    s.aktiva = A.rows();
    s.pasiva = P.rows();
    // A column needing the total's row number or more gets its total after
    // its last row instead, so no row is overwritten.
    int akhir = BarisTotal;
    // Both columns share this number, so the totals print side by side. A last row of 98 leaves it
    // at 99, a last row of 99 moves it to 100.
    for (const NeracaBaris &b : s.aktiva) akhir = std::max(akhir, b.rowId + 1);
    for (const NeracaBaris &b : s.pasiva) akhir = std::max(akhir, b.rowId + 1);
    auto total = [&](const QString &nama, const Currency &jumlah) {
        NeracaBaris b;
        b.rowId = akhir;
        b.namaPerk = nama;
        b.jumlah = FormatUang(1, jumlah);
        b.jenis = J::Total;
        return b;
    };
    s.totalAktiva = total(NA, TA);
    s.totalPasiva = total(NP, TP);
    s.TA = TA;
    s.TP = TP;
    return s;
}

void NeracaBuilder::tulis(const NeracaSusunan &s) {
    Db::exec(db_, QStringLiteral("DELETE FROM lapneracaa"));
    Db::exec(db_, QStringLiteral("DELETE FROM lapneracap"));
    // The rows are taken by value because the total is appended. That also means there is at least
    // one row, so the VALUES list is never empty.
    auto simpan = [&](const char *tabel, QList<NeracaBaris> rows, const NeracaBaris &total) {
        rows.append(total);
        QString sql = QStringLiteral("INSERT INTO %1 (Row_id, No, Nama_perk, Kode_perk, jumlah, jumlah_l) VALUES ")
                          .arg(QLatin1String(tabel));
        QVariantList params;
        bool first = true;
        for (const NeracaBaris &b : rows) {
            sql += first ? QStringLiteral("(?, ?, ?, ?, ?, ?)") : QStringLiteral(", (?, ?, ?, ?, ?, ?)");
            first = false;
            // Six values per row, in the order of the column list and matching the six
            // placeholders. susun leaves jumlahL empty.
            params << b.rowId << QVariant(b.no) << QVariant(b.namaPerk) << QVariant(b.kodePerk) << QVariant(b.jumlah)
                   << QVariant(b.jumlahL);
        }
        Db::exec(db_, sql, params);
    };
    simpan("lapneracaa", s.aktiva, s.totalAktiva);
    simpan("lapneracap", s.pasiva, s.totalPasiva);
}

void NeracaBuilder::baca(NeracaHasil &h, const NeracaSusunan &s) {
    h.totalAktiva = s.totalAktiva;
    h.totalPasiva = s.totalPasiva;
    h.TA = s.TA;
    h.TP = s.TP;
    // Read back what the print shows: every number either column uses. The
    // kinds of the rows are the layout's.
    const int akhir = s.totalAktiva.rowId;
    auto bacaTabel = [&](const char *tabel, const QList<NeracaBaris> &susunan) {
        // Holds pointers into the layout's list, which must not change while the table is read.
        QHash<int, const NeracaBaris *> jenis;
        for (const NeracaBaris &b : susunan) jenis.insert(b.rowId, &b);
        QMap<int, NeracaBaris> m;
        QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT Row_id, No, Nama_perk, Kode_perk, jumlah, jumlah_l FROM %1"
                                                   " WHERE Row_id <> ? ORDER BY Row_id")
                                        .arg(QLatin1String(tabel)),
                               {akhir});
        while (q.next()) {
            NeracaBaris b;
            b.rowId = q.value(0).toInt();
            b.no = q.value(1).toString();
            b.namaPerk = q.value(2).toString();
            b.kodePerk = q.value(3).toString();
            b.jumlah = q.value(4).toString();
            b.jumlahL = q.value(5).toString();
            // The tables have no column for kind or account, so both come from the layout row of
            // the same number. A row unknown to the layout keeps the default kind, Kosong.
            if (const NeracaBaris *l = jenis.value(b.rowId)) {
                b.jenis = l->jenis;
                b.akun = l->akun;
            }
            m.insert(b.rowId, b);
        }
        return m;
    };
    QMap<int, NeracaBaris> ma = bacaTabel("lapneracaa", s.aktiva), mp = bacaTabel("lapneracap", s.pasiva);
    h.aktiva = ma.values();
    h.pasiva = mp.values();
    // Merges the row numbers of both columns: 1, 2, 5 and 1, 3 give 1, 2, 3, 5.
    QList<int> nomor = ma.keys();
    for (int k : mp.keys())
        if (!ma.contains(k)) nomor.append(k);
    std::sort(nomor.begin(), nomor.end());
    h.cetak.clear();
    // value() gives a default row for a number that one column lacks, so that partner has empty
    // texts and rowId 0.
    for (int k : nomor) h.cetak.append({ma.value(k), mp.value(k)});
}

NeracaHasil NeracaBuilder::proses(const QDate &tanggal) {
    NeracaHasil h;
    h.tanggal = tanggal;
    // Declared before the transaction and so destroyed after it: the lock is held until the
    // transaction object is gone.
    LedgerWorkLock lock(db_);
    Db::Transaction trx(db_);
    // Has to run before the accounts and the surplus are read, since the layout is to show the
    // balances at this date.
    BalanceBuilder(db_).HitungSaldo(tanggal);
    const NeracaKonfigurasi k = konfigurasi();
    h.kotaTdTgn = k.kotaTdTgn;
    h.jabatan = k.jabatan;
    h.nama = k.nama;
    const QList<NeracaAkun> akun = bacaAkun(tanggal.year());
    h.shuTahunBerjalan = shuTahunBerjalan();
    const NeracaSusunan s = susun(akun, k.shuLalu, k.panjangKodePerk, h.shuTahunBerjalan);
    tulis(s);
    baca(h, s);
    // Committed only after the tables are read back, so the result is complete before the changes
    // become permanent.
    trx.commit();
    return h;
}
