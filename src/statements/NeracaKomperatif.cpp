/*
 * Computes a balance sheet with last year's closing amounts beside this year's, and finds the
 * columns that hold its signatories. proses retries prosesSekali on a deadlock; prosesSekali takes
 * the lock, opens the transaction, lets ProsesNeracaKomperatif store the balances of both years,
 * lays out both charts through NeracaBuilder and pairs their rows with pasangLalu. The balances
 * have to be stored first, because the layouts are built from accounts read afterwards.
 */
#include "statements/NeracaKomperatif.h"
#include <QHash>
#include <algorithm>
#include "app/Umum.h"
#include "ledger/BalanceBuilder.h"
#include "ledger/LedgerWorkLock.h"
#include "platform/Db.h"

namespace {

// Turns a debit-minus-credit movement into one on the account's own side: with f = -1 a movement
// of -30 becomes 30, with f = 1 it stays -30, and f = 0 gives zero.
Currency arah(int f, const Currency &c) { return f < 0 ? -c : f > 0 ? c : Currency(); }

struct SaldoLalu {
    QString kode;
    QVariant kemarin, hariini;   // detail accounts only (NULL otherwise)
    QVariant saldo;              // mperkiraan.saldo; NULL for a class without groups
};

// What the previous year's amount is matched by: the account, or the kind
// of the subtotal, surplus or total row.
QString kunci(const NeracaBaris &b) {
    switch (b.jenis) {
    case NeracaJenis::Akun: return QStringLiteral("akun:") + b.akun;
    case NeracaJenis::JumlahKewajiban: return QStringLiteral("jumlah200");
    case NeracaJenis::ShuBerjalan: return QStringLiteral("shu");
    case NeracaJenis::JumlahEkuitas: return QStringLiteral("jumlah300");
    case NeracaJenis::Total: return QStringLiteral("total");
    default: return QString();
    }
}

// Matches by key and not by position, as the two charts may hold different accounts. An account
// new this year finds nothing and gets an empty text; one found only in last year's chart has no
// row here. Rows whose kind has no key stay blank too.
void pasangLalu(QList<NeracaBaris> &sekarang, const QList<NeracaBaris> &lalu) {
    QHash<QString, QString> jumlah;
    for (const NeracaBaris &b : lalu) {
        const QString k = kunci(b);
        if (!k.isEmpty()) jumlah.insert(k, b.jumlah);
    }
    for (NeracaBaris &b : sekarang) {
        const QString k = kunci(b);
        b.jumlahL = k.isEmpty() ? QString() : jumlah.value(k);
    }
}

}  // namespace

QString NeracaKomperatif::tanggalLalu(int tahun) {
    return QString::number(tahun - 1) + QStringLiteral("-12") + QStringLiteral("-31");
}

Currency NeracaKomperatif::ProsesNeracaKomperatif(const QDate &tanggal) {
    if (!tanggal.isValid()) throw DbError(QStringLiteral("Tanggal tidak valid ..!"));
    LedgerWorkLock lock(db_);
    // The date's year: neracaawal and bukubesarawal filled anew from its
    // chart, the balances at the date.
    BalanceBuilder(db_).HitungSaldo(tanggal);

    // The previous year at 31 December, from its own chart, so that an
    // account the two charts do not share still counts in its own year.
    const int lalu = tanggal.year() - 1;
    const QDate awal(lalu, 1, 1), akhir(lalu, 12, 31);
    const int p = Db::scalar(db_, QStringLiteral("SELECT PanjangKodePerk FROM mkonfigurasi WHERE idKonfigurasi = 1"))
                      .toInt();
    struct Gerak {
        Currency sebelum, hari;   // debit - credit before 31 December, and on it
    };
    QHash<QString, Gerak> gerak;
    {
        QSqlQuery q = Db::exec(db_,
                               QStringLiteral("SELECT kode_perk, SUM(IF(tanggal < ?, debet - kredit, 0)),"
                                              " SUM(IF(tanggal = ?, debet - kredit, 0)) FROM tjurnal"
                                              " WHERE tanggal >= ? AND tanggal <= ? GROUP BY kode_perk"),
                               {Db::date(akhir), Db::date(akhir), Db::date(awal), Db::date(akhir)});
        while (q.next()) gerak.insert(q.value(0).toString(), {Db::money(q.value(1)), Db::money(q.value(2))});
    }
    struct Akun {
        QString kode;
        int neraca = 0;
        int arah = 0;
        QVariant awal;
    };
    QList<Akun> akun;
    {
        QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT kode_perk, neraca, dk, saldo_awal FROM mperkiraan"
                                                   " WHERE tahun = ? ORDER BY kode_perk"),
                               {lalu});
        while (q.next())
            akun.append({q.value(0).toString(), q.value(1).toInt(), BalanceBuilder::sisi(q.value(2).toString()),
                         q.value(3)});
    }
    // Detail accounts their own balance, groups the sum of their detail
    // accounts, other accounts their own (0), classes the sum of their groups.
    QHash<QString, Currency> hariini, grup, kelas;
    // Marks the classes that have a group at all, so that the others are stored as NULL and not as
    // a zero sum.
    QHash<QString, bool> adaKelas;
    Currency S;
    QList<SaldoLalu> hasil;
    // First pass, detail accounts with a known side only. An opening of 100 with direction -1 and
    // a debit-minus-credit movement of -30 closes at 100 + 30 = 130, added also to the group named
    // by the first p characters of the code.
    for (const Akun &a : akun) {
        if (a.neraca != 2 || a.arah == 0) continue;
        const Gerak g = gerak.value(a.kode);
        const Currency buka = Db::money(a.awal);
        const Currency h = buka + arah(a.arah, g.sebelum + g.hari);
        hariini.insert(a.kode, h);
        grup[a.kode.left(p)] += h;
        const QChar k = a.kode.isEmpty() ? QChar() : a.kode.at(0);
        if (k == QLatin1Char('4')) S += h;
        else if (k == QLatin1Char('5') || k == QLatin1Char('6')) S -= h;
    }
    QHash<QString, Currency> saldo;
    // Second pass, with the group sums complete. Only rows with neraca 1 go into the class sum;
    // adding the detail accounts as well would count them twice.
    for (const Akun &a : akun) {
        const Currency s = grup.contains(a.kode) ? grup.value(a.kode) : hariini.value(a.kode);
        saldo.insert(a.kode, s);
        if (a.neraca == 1) {
            kelas[a.kode.left(1)] += s;
            adaKelas.insert(a.kode.left(1), true);
        }
    }
    // Third pass, kept apart because a class code sorts before its groups, so kelas is complete
    // only after the loop above.
    for (const Akun &a : akun) {
        SaldoLalu r;
        r.kode = a.kode;
        if (a.neraca == 2 && a.arah != 0) {
            const Gerak g = gerak.value(a.kode);
            const Currency buka = Db::money(a.awal);
            // kemarin leaves out the movement of 31 December and stays NULL when the opening is
            // NULL; hariini is set either way.
            if (!a.awal.isNull()) r.kemarin = Db::money(buka + arah(a.arah, g.sebelum));
            r.hariini = Db::money(hariini.value(a.kode));
        }
        if (a.neraca == 0) {
            if (adaKelas.contains(a.kode.left(1))) r.saldo = Db::money(kelas.value(a.kode.left(1)));
        } else {
            r.saldo = Db::money(saldo.value(a.kode));
        }
        hasil.append(r);
    }

    // Written back many rows per statement: the chart of the previous year
    // and the _L columns of the rows of neracaawal that have the account.
    const int perStatement = 500;
    for (int from = 0; from < hasil.size(); from += perStatement) {
        QString nilai;
        QVariantList params;
        const int to = std::min(int(hasil.size()), from + perStatement);
        for (int i = from; i < to; ++i) {
            // Only the first SELECT names the columns, as a UNION takes its column names from
            // there.
            nilai += i == from ? QStringLiteral("SELECT ? AS k, ? AS kemarin, ? AS hariini, ? AS saldo")
                               : QStringLiteral(" UNION ALL SELECT ?, ?, ?, ?");
            params << hasil[i].kode << hasil[i].kemarin << hasil[i].hariini << hasil[i].saldo;
        }
        // The placeholder for the year stands after those of the joined rows, so its value goes
        // last. params itself stays without it for the second statement, which has no year.
        QVariantList lagi = params;
        lagi << lalu;
        Db::exec(db_,
                 QStringLiteral("UPDATE mperkiraan m JOIN (%1) v ON v.k = m.kode_perk SET m.saldo = v.saldo"
                                " WHERE m.tahun = ?").arg(nilai),
                 lagi);
        // An account missing from neracaawal matches nothing and is passed over. A NULL class
        // balance becomes 0 here, while mperkiraan.saldo above takes the NULL.
        Db::exec(db_,
                 QStringLiteral("UPDATE neracaawal n JOIN (%1) v ON v.k = n.kode_perk SET n.saldo_kemarin_L = v.kemarin,"
                                " n.saldo_hariini_L = v.hariini, n.saldo1_L = IFNULL(v.saldo, 0)").arg(nilai),
                 params);
    }
    return S;
}

NeracaKomperatifHasil NeracaKomperatif::proses(const QDate &tanggal) {
    if (!tanggal.isValid()) throw DbError(QStringLiteral("Tanggal tidak valid ..!"));
    // The run writes the saldo column of two years of the chart, which a
    // chart save may hold: on a deadlock the whole run goes again.
    return Db::retryOnDeadlock([&] { return prosesSekali(tanggal); });
}

NeracaKomperatifHasil NeracaKomperatif::prosesSekali(const QDate &tanggal) {
    NeracaKomperatifHasil out;
    NeracaHasil &h = out.neraca;
    h.tanggal = tanggal;
    const int tahun = tanggal.year();
    // Declared before the transaction and therefore destroyed after it, so the work tables stay
    // locked until the transaction has ended. ProsesNeracaKomperatif takes the lock again inside
    // this one, so LedgerWorkLock has to allow nesting.
    LedgerWorkLock lock(db_);
    Db::Transaction trx(db_);
    out.shuTahunLalu = ProsesNeracaKomperatif(tanggal);
    NeracaBuilder nb(db_);
    const NeracaKonfigurasi k = nb.konfigurasi();
    h.kotaTdTgn = k.kotaTdTgn;
    h.jabatan = k.jabatan;
    h.nama = k.nama;
    h.shuTahunBerjalan = nb.shuTahunBerjalan();
    NeracaSusunan sekarang = NeracaBuilder::susun(nb.bacaAkun(tahun), k.shuLalu, k.panjangKodePerk, h.shuTahunBerjalan);
    const NeracaSusunan lalu =
        NeracaBuilder::susun(nb.bacaAkun(tahun - 1), k.shuLalu, k.panjangKodePerk, out.shuTahunLalu);
    // Done before tulis, which is given the finished rows. Each side is matched only with itself:
    // an account that changed sides between the years gets no previous amount.
    pasangLalu(sekarang.aktiva, lalu.aktiva);
    pasangLalu(sekarang.pasiva, lalu.pasiva);
    sekarang.totalAktiva.jumlahL = FormatUang(1, lalu.TA);
    sekarang.totalPasiva.jumlahL = FormatUang(1, lalu.TP);
    out.TAL = lalu.TA;
    out.TPL = lalu.TP;
    nb.tulis(sekarang);
    nb.baca(h, sekarang);
    trx.commit();
    return out;
}

PenandatanganKomperatif NeracaKomperatif::penandatangan() const {
    PenandatanganKomperatif p;
    // Gives exactly three entries, so kolomJabatan and kolomNama can be read in parallel by index
    // 0 to 2: LIMIT 3 cuts extra rows, and two rows found give two texts and an empty one.
    auto baca = [&](const char *grup) {
        QStringList out;
        QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT nilaichar FROM tm_setupall WHERE `groups` = ?"
                                                   " ORDER BY subgroups LIMIT 3"),
                               {QString::fromLatin1(grup)});
        while (q.next()) out << q.value(0).toString().trimmed();
        while (out.size() < 3) out << QString();
        return out;
    };
    p.kolomJabatan = baca("jbtNeracaKomperatif");
    p.kolomNama = baca("NmNeracaKomperatif");
    return p;
}
