#include "statements/Neraca.h"
#include <QHash>
#include <QMap>
#include <algorithm>
#include "app/Umum.h"
#include "ledger/BalanceBuilder.h"
#include "ledger/LedgerWorkLock.h"
#include "platform/Db.h"

namespace {

struct Akun {
    QString kode, nama, sub, dk;
    int neraca = 0;
    Currency saldo;
};

// A null QString binds as NULL; the columns take ''.

// One column of the layout, collected before it is written.
struct Kolom {
    QList<NeracaBaris> baris;
    void tulis(int row, const QString &no, const QString &nama, const QString &kode, const QString &jumlah) {
        baris.append({row, no, nama, kode, jumlah});
    }
};

// The name in rows of 25 characters: the first on row r, the second and
// third (when not blank) on the rows after it. Returns the last row used.
int tulisNama(Kolom &k, int r, const QString &no, const QString &nama, const QString &kode, const QString &jumlah,
              const QString &indent) {
    const int w = NeracaBuilder::LebarNama;
    QString pecah = PecahBaris(nama, w);
    k.tulis(r, no, HapusSpasiKanan(pecah.mid(0, w)), kode, jumlah);
    for (int i = 1; i <= 2; ++i) {
        QString potong = pecah.mid(i * w, w);
        if (potong.trimmed().isEmpty()) continue;
        ++r;
        k.tulis(r, QString(), indent + HapusSpasiKanan(potong), QString(), QString());
    }
    return r;
}

}  // namespace

bool NeracaBuilder::adaTahun(int tahun) const {
    return Db::scalar(db_, QStringLiteral("SELECT 1 FROM mperkiraan WHERE tahun = ? LIMIT 1"), {tahun}).isValid();
}

NeracaHasil NeracaBuilder::proses(const QDate &tanggal) {
    NeracaHasil h;
    h.tanggal = tanggal;
    const int tahun = tanggal.year();
    LedgerWorkLock lock(db_);
    Db::Transaction trx(db_);
    BalanceBuilder(db_).HitungSaldo(tanggal);

    QString shuLalu;
    int p = 0;
    {
        QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT PerkiraanSHUThnLalu, PanjangKodePerk, KotaTdTgn, JbtNeraca,"
                                                   " NmNeraca FROM mkonfigurasi WHERE idKonfigurasi = 1"));
        if (q.next()) {
            shuLalu = q.value(0).toString().trimmed();
            p = q.value(1).toInt();
            h.kotaTdTgn = q.value(2).toString();
            h.jabatan = q.value(3).toString();
            h.nama = q.value(4).toString();
        }
    }
    const QString grupShu = shuLalu.left(p);

    QList<Akun> akun;
    QHash<QString, int> indeks;
    {
        QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT kode_perk, nama_perk, neraca, sub, dk, saldo FROM mperkiraan"
                                                   " WHERE tahun = ? ORDER BY kode_perk"),
                               {tahun});
        while (q.next()) {
            Akun a;
            a.kode = q.value(0).toString();
            a.nama = q.value(1).toString();
            a.neraca = q.value(2).toInt();
            a.sub = q.value(3).toString().trimmed();
            a.dk = q.value(4).toString();
            a.saldo = Db::money(q.value(5));
            indeks.insert(a.kode, int(akun.size()));
            akun.append(a);
        }
    }
    Db::exec(db_, QStringLiteral("DELETE FROM lapneracaa"));
    Db::exec(db_, QStringLiteral("DELETE FROM lapneracap"));

    h.shuTahunBerjalan = Db::money(Db::scalar(
        db_, QStringLiteral("SELECT SUM(CASE LEFT(kode_perk, 1) WHEN '4' THEN saldo_hariini"
                            " WHEN '5' THEN -saldo_hariini WHEN '6' THEN -saldo_hariini END) FROM neracaawal")));
    const Currency S = h.shuTahunBerjalan;
    auto cari = [&](const char *kode) -> const Akun * {
        auto it = indeks.constFind(QString::fromLatin1(kode));
        return it == indeks.constEnd() ? nullptr : &akun[*it];
    };
    QString namaKelasPertama;
    for (const Akun &a : akun)
        if (a.neraca == 0) {
            namaKelasPertama = a.nama;
            break;
        }

    Kolom A, P;
    int r = 0, g = 0, c = 96;
    Currency TA, TP;
    QString NA, NP;
    const QString tigaSpasi = QStringLiteral("   ");
    for (const Akun &a : akun) {
        const bool kelas = a.neraca == 0, grup = a.neraca == 1, flagS = a.sub == QLatin1String("S");
        if (kelas || grup || flagS) ++r;

        if (a.kode < QLatin1String("200")) {
            Currency tampil = a.dk == QLatin1String("K") ? -a.saldo : a.saldo;
            if (kelas) {
                r = tulisNama(A, r, QStringLiteral("I."), a.nama, QString(), QString(), tigaSpasi);
            } else if (flagS) {
                ++c;
                r = tulisNama(A, r, QString(), QString(QChar(c)) + QStringLiteral(". ") + a.nama, a.kode,
                              FormatUang(1, tampil), tigaSpasi);
            } else if (grup) {
                ++g;
                c = 96;
                TA += tampil;
                r = tulisNama(A, r, QString::number(g), a.nama, a.kode, FormatUang(1, tampil), tigaSpasi);
            }
        }

        if (a.kode == QLatin1String("200")) {
            NA = QStringLiteral("JUMLAH ") + namaKelasPertama.toUpper();
            g = 0;
            r = 1;
        }
        if (a.kode == QLatin1String("300")) {
            const Akun *k = cari("200");
            Currency saldo200 = k ? k->saldo : Currency();
            QString nama200 = k ? k->nama.toUpper() : QString();
            P.tulis(r, QString(), QStringLiteral("   JUMLAH ") + nama200, QString(), FormatUang(1, saldo200));
            P.tulis(r + 1, QString(), QString(), QString(), QString());
            TP = saldo200;
            NP = QStringLiteral("JUMLAH ") + nama200;
            r += 2;
            g = 0;
        }
        if (a.kode == QLatin1String("400")) {
            const Akun *k = cari("300");
            Currency saldo300 = k ? k->saldo : Currency();
            QString nama300 = k ? k->nama.toUpper() : QString();
            P.tulis(r, QString(), QStringLiteral("-  SHU tahun berjalan"), QString(), FormatUang(1, S));
            P.tulis(r + 1, QString(), QStringLiteral("   JUMLAH ") + nama300, QString(), FormatUang(1, saldo300 + S));
            P.tulis(r + 2, QString(), QString(), QString(), QString());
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
                r = tulisNama(P, r, no, a.nama, QString(), QString(), QString());
            } else if (grup && !grupShu.isEmpty() && a.kode == grupShu) {
                // The retained-surplus account stands in for its group.
                ++g;
                c = 96;
            } else if (grup) {
                ++g;
                c = 96;
                r = tulisNama(P, r, QString::number(g), a.nama, a.kode, jumlah, QString());
            } else if (!shuLalu.isEmpty() && a.kode == shuLalu) {
                c = 96;
                r = tulisNama(P, r, QString::number(g), a.nama, a.kode, jumlah, QString());
            } else if (flagS) {
                ++c;
                r = tulisNama(P, r, QString(), QString(QChar(c)) + QStringLiteral(". ") + a.nama, a.kode, jumlah,
                              QString());
            }
        }
    }
    // A column needing the total's row number or more gets its total after
    // its last row instead, so no row is overwritten.
    int akhir = BarisTotal;
    for (const NeracaBaris &b : A.baris) akhir = std::max(akhir, b.rowId + 1);
    for (const NeracaBaris &b : P.baris) akhir = std::max(akhir, b.rowId + 1);
    h.totalAktiva = {akhir, QString(), NA, QString(), FormatUang(1, TA)};
    h.totalPasiva = {akhir, QString(), NP, QString(), FormatUang(1, TP)};
    h.TA = TA;
    h.TP = TP;

    auto simpan = [&](const char *tabel, const QList<NeracaBaris> &rows, const NeracaBaris &total) {
        // Rows of one number are written once (the last write holds, as a
        // row written again over the same number).
        QMap<int, NeracaBaris> byRow;
        for (const NeracaBaris &b : rows) byRow.insert(b.rowId, b);
        byRow.insert(total.rowId, total);
        QString sql = QStringLiteral("INSERT INTO %1 (Row_id, No, Nama_perk, Kode_perk, jumlah) VALUES ")
                          .arg(QLatin1String(tabel));
        QVariantList params;
        bool first = true;
        for (const NeracaBaris &b : byRow) {
            sql += first ? QStringLiteral("(?, ?, ?, ?, ?)") : QStringLiteral(", (?, ?, ?, ?, ?)");
            first = false;
            params << b.rowId << QVariant(b.no) << QVariant(b.namaPerk) << QVariant(b.kodePerk) << QVariant(b.jumlah);
        }
        Db::exec(db_, sql, params);
    };
    simpan("lapneracaa", A.baris, h.totalAktiva);
    simpan("lapneracap", P.baris, h.totalPasiva);

    // Read back what the print shows: every number either column uses.
    auto baca = [&](const char *tabel) {
        QMap<int, NeracaBaris> m;
        QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT Row_id, No, Nama_perk, Kode_perk, jumlah FROM %1"
                                                   " WHERE Row_id <> ? ORDER BY Row_id")
                                        .arg(QLatin1String(tabel)),
                               {akhir});
        while (q.next())
            m.insert(q.value(0).toInt(), {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                                          q.value(3).toString(), q.value(4).toString()});
        return m;
    };
    QMap<int, NeracaBaris> ma = baca("lapneracaa"), mp = baca("lapneracap");
    h.aktiva = ma.values();
    h.pasiva = mp.values();
    QList<int> nomor = ma.keys();
    for (int k : mp.keys())
        if (!ma.contains(k)) nomor.append(k);
    std::sort(nomor.begin(), nomor.end());
    for (int k : nomor) h.cetak.append({ma.value(k), mp.value(k)});
    trx.commit();
    return h;
}
