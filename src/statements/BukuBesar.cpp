/*
 * Turns opening balances and journal lines into ledger rows with running figures, and carries
 * those figures over page breaks in a report. Both reads check the dates, take the work lock,
 * rebuild bukubesarawal, copy what they need into memory and release the lock before computing.
 * Their rows then pass through one shared calculation, which needs each account's rows to stand
 * together in order. The resulting rows become a report's row source, and the carry handlers look
 * their columns up by name.
 */
#include "statements/BukuBesar.h"
#include <QHash>
#include <QSqlQuery>
#include "app/Umum.h"
#include "ledger/BalanceBuilder.h"
#include "ledger/LedgerWorkLock.h"
#include "platform/Db.h"

namespace BukuBesar {
namespace {

// Both reads call this before they take the lock, so an invalid date throws while bukubesarawal is
// still untouched. The order of the two dates is not checked: with awal after akhir the BETWEEN
// matches no lines.
void periksa(const Kriteria &k) {
    if (!k.awal.isValid() || !k.akhir.isValid()) throw DbError(QStringLiteral("Tanggal tidak valid"));
}

// bukubesarawal for the first date's year, with the balances before it.
void isiSaldoAwal(QSqlDatabase db, const QDate &awal) {
    // The order matters: old rows go first, then the year's accounts come in, then their balances
    // are worked out. Callers hold the LedgerWorkLock from here until they have read the table
    // back.
    BalanceBuilder b(db);
    b.KosongkanNeracaAwal();
    b.IsiNeracaAwal(awal.year());
    b.HitungSaldoBukuBesar(awal);
}

}  // namespace

QList<BukuBesarBaris> rekap(QSqlDatabase db, const Kriteria &k) {
    periksa(k);
    LedgerWorkLock lock(db);
    isiSaldoAwal(db, k.awal);
    // Two reads, joined here: the accounts, and the days' sums of all of
    // them in one pass over the journal's account-and-date index (joined on
    // the server, the grouping ran once per account). The day's voucher is
    // that of its first line, found by its key.
    QSqlQuery a = Db::exec(db,
                           QStringLiteral("SELECT kode_perk, nama_perk, dk, saldo_kemarin FROM bukubesarawal"
                                          " WHERE neraca = 2 AND kode_perk BETWEEN ? AND ? ORDER BY kode_perk"),
                           {k.perk1, k.perk2});
    QList<BukuBesarBaris> akun;
    while (a.next()) {
        BukuBesarBaris r;
        r.kodePerk = a.value(0).toString();
        r.namaPerk = a.value(1).toString();
        r.dk = a.value(2).toString();
        r.saldoKemarin = Db::money(a.value(3));
        akun.append(r);
    }
    struct Hari {
        QDate tanggal;
        Currency debet, kredit;
        QString noBukti;
    };
    // Codes compare as the server compares them: without regard to case or
    // trailing blanks.
    auto kunci = [](const QString &kode) {
        // Only trailing blanks go, so "10a " and "10A" both give the key "10A", while a leading
        // blank still makes a different key.
        qsizetype n = kode.size();
        while (n > 0 && kode[n - 1] == QLatin1Char(' ')) --n;
        return kode.left(n).toUpper();
    };
    QHash<QString, QList<Hari>> hari;
    QSqlQuery h = Db::exec(
        db,
        QStringLiteral("SELECT j.kode_perk, j.tanggal, j.d, j.k, x.no_bukti FROM"
                       " (SELECT kode_perk, tanggal, SUM(debet) d, SUM(kredit) k, MIN(jurnal_id) pertama FROM tjurnal"
                       "  WHERE tanggal BETWEEN ? AND ? AND kode_perk BETWEEN ? AND ? GROUP BY kode_perk, tanggal) j"
                       " JOIN tjurnal x ON x.jurnal_id = j.pertama ORDER BY j.kode_perk, j.tanggal"),
        {Db::date(k.awal), Db::date(k.akhir), k.perk1, k.perk2});
    QString kode;
    QList<Hari> *daftar = nullptr;
    qsizetype jumlahHari = 0;
    while (h.next()) {
        ++jumlahHari;
        const QString kp = h.value(0).toString();
        // daftar points into the hash, and inserting another key may move its lists, so the
        // pointer is fetched again whenever the code changes and is used only until the next
        // insertion. If the key already exists, the days are added to its list.
        if (!daftar || kp != kode) {
            kode = kp;
            daftar = &hari[kunci(kp)];
        }
        daftar->append({h.value(1).toDate(), Db::money(h.value(2)), Db::money(h.value(3)), h.value(4).toString()});
    }
    // Both results are in memory by now, so other workstations need not wait for the joining and
    // the running balances.
    lock.release();
    QList<BukuBesarBaris> out;
    out.reserve(akun.size() + jumlahHari);
    for (const BukuBesarBaris &b : akun) {
        const auto it = hari.constFind(kunci(b.kodePerk));
        if (it == hari.constEnd()) {
            out.append(b);   // no lines in the range: one row without date
            continue;
        }
        for (const Hari &d : *it) {
            // Every day's row repeats the account's fields, opening balance included;
            // hitungBerjalan takes saldoKemarin from the account's first row only.
            BukuBesarBaris r = b;
            r.tanggal = d.tanggal;
            r.debet = d.debet;
            r.kredit = d.kredit;
            r.noBukti = d.noBukti;
            out.append(r);
        }
    }
    hitungBerjalan(out);
    return out;
}

QList<BukuBesarBaris> pembantu(QSqlDatabase db, const Kriteria &k, bool semua) {
    periksa(k);
    LedgerWorkLock lock(db);
    isiSaldoAwal(db, k.awal);
    // The date range stands in the ON clause, so an account without lines survives the LEFT JOIN
    // as one row of nulls, whose null date becomes an invalid QDate. Without semua, the added
    // WHERE condition is not true for nulls and drops that row. jurnal_id comes last in the sort
    // to settle ties, so the running balances come out in the same order on each run.
    QSqlQuery q = Db::exec(
        db,
        QStringLiteral("SELECT b.kode_perk, b.nama_perk, b.dk, b.saldo_kemarin, j.tanggal, j.no_bukti, j.norek_simp,"
                       " j.norek_pinj, j.norek_dep, j.keterangan, j.debet, j.kredit, j.sandi_trans_id"
                       " FROM bukubesarawal b LEFT JOIN tjurnal j"
                       " ON j.kode_perk = b.kode_perk AND j.tanggal BETWEEN ? AND ?"
                       " WHERE b.neraca = 2 AND b.kode_perk BETWEEN ? AND ?%1"
                       " ORDER BY b.kode_perk, j.tanggal, j.tgl_edit, j.no_bukti, j.jurnal_id")
            .arg(semua ? QString() : QStringLiteral(" AND (j.debet > 0 OR j.kredit > 0)")),
        {Db::date(k.awal), Db::date(k.akhir), k.perk1, k.perk2});
    QList<BukuBesarBaris> out;
    while (q.next()) {
        BukuBesarBaris r;
        r.kodePerk = q.value(0).toString();
        r.namaPerk = q.value(1).toString();
        r.dk = q.value(2).toString();
        r.saldoKemarin = Db::money(q.value(3));
        r.tanggal = q.value(4).toDate();
        r.noBukti = q.value(5).toString();
        r.norekSimp = q.value(6).toString();
        r.norekPinj = q.value(7).toString();
        r.norekDep = q.value(8).toString();
        r.keterangan = q.value(9).toString();
        r.debet = Db::money(q.value(10));
        r.kredit = Db::money(q.value(11));
        r.sandiTransId = q.value(12).toString();
        out.append(r);
    }
    lock.release();
    hitungBerjalan(out);
    return out;
}

// An account starts wherever kodePerk differs from the row before, so rows of one account must be
// adjacent. Example for a "K" account opening at 100 with a credit of 50, then a debit of 20: the
// first row has xSaldo 100 and saldo 150, the second xSaldo 150, saldo 130, xKredit 50 and tDebet
// 20.
void hitungBerjalan(QList<BukuBesarBaris> &rows) {
    Currency saldo, debet, kredit;
    for (int i = 0; i < rows.size(); ++i) {
        BukuBesarBaris &r = rows[i];
        const bool pertama = i == 0 || rows[i - 1].kodePerk != r.kodePerk;
        if (pertama) {
            saldo = r.saldoKemarin;
            debet = kredit = Currency();
        }
        r.ketA = pertama ? QStringLiteral("Saldo Awal") : QStringLiteral("Pemindahkan");
        r.ketB = pertama ? QString() : QStringLiteral("Dipindahkan");
        // The x fields are taken before this row's movement is added, which makes them equal to
        // the previous row's closing figures within an account.
        r.xSaldo = saldo;
        r.xDebet = debet;
        r.xKredit = kredit;
        // Any dk other than exactly "K" is counted on the debit side.
        const Currency gerak = r.dk == QLatin1String("K") ? r.kredit - r.debet : r.debet - r.kredit;
        saldo += gerak;
        debet += r.debet;
        kredit += r.kredit;
        r.saldo = saldo;
        r.tDebet = debet;
        r.tKredit = kredit;
    }
    // The last row of an account with several rows loses both captions, while a single row keeps
    // "Saldo Awal". Three rows thus end with ketA "Saldo Awal", "Pemindahkan" and empty.
    for (int i = 0; i < rows.size(); ++i) {
        const bool terakhir = i + 1 == rows.size() || rows[i + 1].kodePerk != rows[i].kodePerk;
        const bool pertama = i == 0 || rows[i - 1].kodePerk != rows[i].kodePerk;
        if (terakhir && !pertama) rows[i].ketA = rows[i].ketB = QString();
    }
}

std::shared_ptr<rpt::MemoryRowSource> data(const QList<BukuBesarBaris> &rows) {
    auto out = std::make_shared<rpt::MemoryRowSource>(QStringList{
        QStringLiteral("kode_perk"), QStringLiteral("nama_perk"), QStringLiteral("dk"), QStringLiteral("saldo_kemarin"),
        QStringLiteral("tanggal"), QStringLiteral("no_bukti"), QStringLiteral("keterangan"),
        QStringLiteral("norek_simp"), QStringLiteral("norek_pinj"), QStringLiteral("norek_dep"),
        QStringLiteral("sandi_trans_id"), QStringLiteral("debet"), QStringLiteral("kredit"), QStringLiteral("saldo"),
        QStringLiteral("tDebet"), QStringLiteral("tKredit"), QStringLiteral("xDebet"), QStringLiteral("xKredit"),
        QStringLiteral("xSaldo"), QStringLiteral("KetA"), QStringLiteral("KetB")});
    // Amounts travel as Currency inside the QVariant, the form that pasangPindahan tests for
    // first.
    auto m = [](const Currency &c) { return QVariant::fromValue(c); };
    for (const BukuBesarBaris &r : rows) {
        const bool ada = r.tanggal.isValid();
        // The values must follow the order of the column names above. A row without date still
        // carries its balance and totals; only debet and kredit stay null.
        out->addRow({r.kodePerk, r.namaPerk, r.dk, m(r.saldoKemarin), ada ? QVariant(r.tanggal) : QVariant(),
                     r.noBukti, r.keterangan, r.norekSimp, r.norekPinj, r.norekDep, r.sandiTransId,
                     ada ? m(r.debet) : QVariant(), ada ? m(r.kredit) : QVariant(), m(r.saldo), m(r.tDebet),
                     m(r.tKredit), m(r.xDebet), m(r.xKredit), m(r.xSaldo), r.ketA, r.ketB});
    }
    return out;
}

void pasangPindahan(rpt::Report &report, const Pindahan &p) {
    auto uang = [](const QVariant &v) {
        return FormatAngka(v.canConvert<Currency>() ? v.value<Currency>() : Currency::fromVariant(v));
    };
    // The handlers hold their own copies of p and uang, so the caller's Pindahan need not outlive
    // this call.
    report.before(p.headerBand, [p, uang](rpt::Context &c) {
        if (c.firstPageOfGroup(p.group)) {
            const int r = c.row();
            const QString nol = p.totalAwal ? FormatAngka(Currency()) : QString();
            c.setText(p.ketMasuk, p.teksAwal);
            c.setText(p.saldoMasuk, r >= 0 ? uang(c.valueAt(r, QStringLiteral("saldo_kemarin"))) : QString());
            c.setText(p.debetMasuk, nol);
            c.setText(p.kreditMasuk, nol);
            return;
        }
        // The figures before the first row of this page; when only the
        // account's closing band moved here, its final figures.
        const int r = c.atPageBreak() ? c.pendingRow() : -1;
        QString s, d, k;
        if (r >= 0) {
            // A waiting detail row is not printed yet, so the carry is its x figures; for another
            // band the row is already counted, so its closing figures apply. With a row going from
            // 150 to 130, the first case shows 150 and the second 130.
            const bool baris = c.pendingBand().compare(p.detailBand, Qt::CaseInsensitive) == 0;
            s = uang(c.valueAt(r, baris ? QStringLiteral("xSaldo") : QStringLiteral("saldo")));
            d = uang(c.valueAt(r, baris ? QStringLiteral("xDebet") : QStringLiteral("tDebet")));
            k = uang(c.valueAt(r, baris ? QStringLiteral("xKredit") : QStringLiteral("tKredit")));
        }
        c.setText(p.ketMasuk, p.teksLanjut);
        c.setText(p.saldoMasuk, s);
        c.setText(p.debetMasuk, d);
        c.setText(p.kreditMasuk, k);
    });
    report.before(p.footerBand, [p, uang](rpt::Context &c) {
        // The row test guards the valueAt calls below, which run only when pindah is true.
        // Otherwise the labels are set to empty text, so nothing from an earlier page stays in
        // them.
        const bool pindah = c.atPageBreak() && c.groupContinues(p.group) && c.lastRowOnPage() >= 0;
        const int r = c.lastRowOnPage();
        c.setText(p.ketKeluar, pindah ? p.teksKeluar : QString());
        c.setText(p.debetKeluar, pindah ? uang(c.valueAt(r, QStringLiteral("tDebet"))) : QString());
        c.setText(p.kreditKeluar, pindah ? uang(c.valueAt(r, QStringLiteral("tKredit"))) : QString());
    });
}

}  // namespace BukuBesar
