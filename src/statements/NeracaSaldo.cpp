/*
 * Builds the trial balance in memory: the journal is summed per key, the chart is read for
 * openings and for the rows to list, and a last loop joins them, nets each row and adds up the
 * columns. The two maps share their keys, which are the first three characters of a code for a
 * group and the full code for a surplus account. The listed rows look themselves up by the same
 * key, so a change to the keys in one step has to be made in the others.
 */
#include "statements/NeracaSaldo.h"
#include <QHash>
#include "app/Umum.h"
#include "platform/Db.h"

namespace NeracaSaldo {

namespace {

Currency nol(const std::optional<Currency> &c) { return c.value_or(Currency()); }

// Movements of one key over the three periods; a period without lines
// stays empty.
struct Mutasi {
    // Line counts, kept beside the sums so that a period whose lines add up to 0 still shows its
    // zero, while one without lines stays empty.
    qint64 n1 = 0, n2 = 0, n3 = 0;
    Currency d1, k1, d2, k2, d3, k3;
    void tambah(const Mutasi &o) {
        n1 += o.n1, n2 += o.n2, n3 += o.n3;
        d1 += o.d1, k1 += o.k1, d2 += o.d2, k2 += o.k2, d3 += o.d3, k3 += o.k3;
    }
};

struct Awal {
    Currency d, k;   // k: the sum before its absolute value is taken
};

}  // namespace

NeracaSaldoHasil hitung(QSqlDatabase db, const QDate &d) {
    NeracaSaldoHasil h;
    h.tanggal = d;
    const QDate ys(d.year(), 1, 1), ms(d.year(), d.month(), 1);

    // The year's lines up to the date, summed per account: January up to
    // the month before (m1) and the date's month up to the date (m2), each
    // range read once; m3 is the two together.
    QHash<QString, Mutasi> mutasi;
    auto baca = [&](const QDate &dari, const QDate &sampai, bool bulanIni) {
        QSqlQuery q = Db::exec(db,
                               QStringLiteral("SELECT kode_perk, COUNT(*), SUM(debet), SUM(kredit) FROM tjurnal"
                                              " WHERE tanggal BETWEEN ? AND ? GROUP BY kode_perk"),
                               {Db::date(dari), Db::date(sampai)});
        while (q.next()) {
            const QString kode = q.value(0).toString();
            Mutasi m;
            (bulanIni ? m.n2 : m.n1) = m.n3 = q.value(1).toLongLong();
            (bulanIni ? m.d2 : m.d1) = m.d3 = Db::money(q.value(2));
            (bulanIni ? m.k2 : m.k1) = m.k3 = Db::money(q.value(3));
            // Each group (first three characters) takes its lines; "37000"
            // also by itself; "37001" the income, expense and tax lines.
            mutasi[kode.left(3)].tambah(m);
            // The sums of "41001" thus land under "410" and "37001", those of "37000" under "370"
            // and "37000".
            if (kode == QLatin1String(ShuLalu)) mutasi[QString::fromLatin1(ShuLalu)].tambah(m);
            QChar c = kode.isEmpty() ? QChar() : kode[0];
            if (c >= '4' && c <= '6') mutasi[QString::fromLatin1(ShuBerjalan)].tambah(m);
        }
    };
    // For 15 March this reads 1 January to the end of February, then 1 to 15 March. In January ms
    // equals ys and only the second read is made.
    if (ms > ys) baca(ys, ms.addDays(-1), false);
    baca(ms, d, true);

    struct Akun {
        QString kode, nama;
        int neraca;
    };
    QList<Akun> daftar, detilShu;
    QHash<QString, Awal> awal;
    {
        QSqlQuery q = Db::exec(db,
                               QStringLiteral("SELECT kode_perk, nama_perk, neraca, dk, saldo_awal FROM mperkiraan"
                                              " WHERE tahun = ? ORDER BY kode_perk"),
                               {d.year()});
        while (q.next()) {
            const QString kode = q.value(0).toString();
            const int neraca = q.value(2).toInt();
            const QString dk = q.value(3).toString();
            const Currency sa = Db::money(q.value(4));
            const bool adaSaldo = !q.value(4).isNull();
            if (neraca == 2) {
                // Opening: "D" accounts with a balance not below 0 on the
                // debit side, the others on the credit side.
                auto tambah = [&](const QString &key) {
                    // The entry is created before the NULL test, so a group whose detail accounts
                    // all have a NULL opening shows zeros, while a group without detail accounts
                    // has no entry and stays empty.
                    Awal &a = awal[key];
                    if (!adaSaldo) return;
                    // An opening of -200 on a "D" account fails the debit test and enters k as
                    // -200, which the row later shows as a credit of 200.
                    bool debet = dk.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0 && !sa.isNegative();
                    bool kredit = dk.compare(QLatin1String("K"), Qt::CaseInsensitive) == 0 || sa.isNegative();
                    if (debet) a.d += sa;
                    if (kredit) a.k += sa;
                };
                tambah(kode.left(3));
                if (kode == QLatin1String(ShuLalu)) tambah(kode);
            }
            QChar kelas = kode.isEmpty() ? QChar() : kode[0];
            // A class is cut to one character, so it looks up a key such as "1" and not the
            // three-character key under which a group's sums are kept.
            if ((kelas == '1' || kelas == '2' || kelas == '3') && neraca != 2 && kode != QLatin1String(GrupShu))
                daftar.append({neraca == 0 ? kode.left(1) : kode, q.value(1).toString(), neraca});
            else if (neraca == 2 && kode.left(3) == QLatin1String(GrupShu))
                detilShu.append({kode, q.value(1).toString(), neraca});
        }
    }
    // The detail accounts of the surplus group follow after the classes and groups. Their group
    // row was left out above, so its sums are not added to the columns a second time.
    daftar += detilShu;

    for (const Akun &a : daftar) {
        NeracaSaldoBaris b;
        b.neraca = a.neraca;
        b.kodePerk = a.kode;
        b.namaPerk = a.nama;
        auto ia = awal.constFind(a.kode);
        if (ia != awal.constEnd()) {
            b.debetA = ia->d;
            b.kreditA = ia->k.isNegative() ? -ia->k : ia->k;
        }
        auto im = mutasi.constFind(a.kode);
        if (im != mutasi.constEnd()) {
            if (im->n1 > 0) b.debetM1 = im->d1, b.kreditM1 = im->k1;
            if (im->n2 > 0) b.debetM2 = im->d2, b.kreditM2 = im->k2;
            if (im->n3 > 0) b.debetM3 = im->d3, b.kreditM3 = im->k3;
        }
        // The third period already holds the first two, so only it enters the net. An opening
        // debit of 100 with movements of 20 debit and 150 credit gives -30, shown as a credit of
        // 30.
        Currency net = nol(b.debetA) - nol(b.kreditA) + nol(b.debetM3) - nol(b.kreditM3);
        b.debetN = net.isNegative() ? Currency() : net;
        b.kreditN = net.isNegative() ? -net : Currency();
        h.debetA += nol(b.debetA);
        h.kreditA += nol(b.kreditA);
        h.debetM1 += nol(b.debetM1);
        h.kreditM1 += nol(b.kreditM1);
        h.debetM2 += nol(b.debetM2);
        h.kreditM2 += nol(b.kreditM2);
        h.debetN += b.debetN;
        h.kreditN += b.kreditN;
        h.baris.append(b);
    }

    // In January this is December of the year before, but it is used only under the month test
    // below, and m1 then stays empty.
    const QDate lalu = ms.addMonths(-1);
    h.judul = QStringLiteral("NERACA PER ") + FormatTanggal(d, QStringLiteral("dd mmmm yyyy")).toUpper();
    h.nAwal = QStringLiteral("NERACA AWAL ") + FormatTanggal(ys, QStringLiteral("dd-mm-yyyy"));
    if (d.month() > 1)
        h.m1 = QStringLiteral("MUTASI ") + NamaBulanPendek(1).toUpper() + QStringLiteral(" S/D ") +
               NamaBulanPendek(lalu.month()).toUpper() + ' ' + QString::number(d.year());
    h.m2 = QStringLiteral("MUTASI ") + NamaBulan(d.month()).toUpper() + ' ' + QString::number(d.year());
    h.nAkhir = QStringLiteral("NERACA PER ") + FormatTanggal(d, QStringLiteral("dd-mm-yyyy"));
    QSqlQuery k = Db::exec(db, QStringLiteral("SELECT KotaTdTgn, JbtNeraca, NmNeraca FROM mkonfigurasi"
                                              " WHERE idKonfigurasi = 1"));
    // Without the configuration row the three signature texts stay empty.
    if (k.next()) {
        h.kotaTdTgn = k.value(0).toString().trimmed() + QStringLiteral(", ") +
                      FormatTanggal(d, QStringLiteral("dd mmmm yyyy"));
        h.jabatan = k.value(1).toString().trimmed();
        h.nama = k.value(2).toString().trimmed();
    }
    return h;
}

}  // namespace NeracaSaldo
