// savings-save: the save of a savings movement as the transaction window
// runs it (TransaksiTabungan: the checks before the question, then the save
// in its transaction: the account row locked, the last row, posting lock and
// voucher number read, the movement row, the balance, the journal lines),
// against the same save written bare: one locking read returning the
// balance, the last row, the posting lock and the voucher number; the
// movement INSERT; the balance UPDATE; one INSERT of both journal lines;
// commit; every statement prepared once, the account names read once.
//
// Two figures: on fresh accounts, and on accounts that already hold 20,000
// movements each. Each round runs the two sides back to back on accounts of
// their own (the same numbers of rows, the same requests); the figure is the
// median of the rounds' ratios. After each run both sides must have left the
// same balances, row numbers and voucher counts, and every voucher balanced.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>
#include "BenchCommon.h"
#include "savings/TransaksiTabungan.h"
#include "support/TestDb.h"

namespace {
const int kRounds = 15;
const QDate kTanggal(2026, 12, 21);

using Bench::median;

[[noreturn]] void gagal(const QString &m) {
    std::fprintf(stderr, "savings-save: %s\n", qPrintable(m));
    std::exit(1);
}

QString anggota(int i) { return QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')); }
QString norek(int i) { return QStringLiteral("0101.") + anggota(i); }

qlonglong questions(QSqlDatabase db) {
    QSqlQuery q = Db::exec(db, QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'"));
    return q.next() ? q.value(1).toLongLong() : 0;
}

void persiapan(QSqlDatabase db) {
    Db::exec(db, QStringLiteral("UPDATE mkonfigurasi SET TglProsesTtpBuku = '2026-11-30', PerkiraanKas = '11001'"));
    Db::exec(db, QStringLiteral("INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, sub_perk, dk) VALUES "
                                "(2026, '11001', 'KAS BESAR', 'True', 'D'), (2026, '21101', 'TABUNGAN ANGGOTA', 'True', 'K')"));
}

// Accounts first .. first + n - 1 with 1.000.000 opening balance; with a
// history, `history` movements each in November (deposits of 10).
void buat(QSqlDatabase db, int first, int n, int history) {
    for (int start = first; start < first + n; start += 500) {
        QStringList m, s;
        for (int i = start; i < std::min(first + n, start + 500); ++i) {
            m << QStringLiteral("('%1', 'ANGGOTA %1', 'JL. MERDEKA %2')").arg(anggota(i)).arg(i);
            s << QStringLiteral("('%1', '0101', '%2', '2026-01-05 08:00:00', 1000000, 3, 1000, %3, '0', 'bench')")
                     .arg(norek(i), anggota(i)).arg(1000000 + 10 * history);
        }
        Db::exec(db, QStringLiteral("INSERT INTO tm_anggota (anggota_id, nama, alamat) VALUES ") + m.join(','));
        Db::exec(db, QStringLiteral("INSERT INTO ts_simp_m (norek_simp, produk_id, anggota_id, tgl_buka, saldo_awal, bunga,"
                                    " adm, saldo_akhir, status_tutup, staff_id) VALUES ") + s.join(','));
    }
    if (history == 0) return;
    for (int i = first; i < first + n; ++i)
        Db::exec(db, QStringLiteral("INSERT INTO ts_simp_d (norek_simp, det_id, tgl_trans, tgl_edit, no_nota, setor, saldo,"
                                    " sandi_trans_id, staff_id)"
                                    " SELECT ?, seq, '2026-11-01 08:00:00' + INTERVAL seq MINUTE, '2026-11-01 08:00:00',"
                                    " CONCAT('H', seq), 10, 1000000 + 10 * seq, '01', 'bench' FROM seq_1_to_%1")
                         .arg(history), {norek(i)});
    Db::exec(db, QStringLiteral("ANALYZE TABLE ts_simp_d"));
}

PermintaanTabungan minta(int account, int k, int nAccounts) {
    PermintaanTabungan r;
    r.tglTrans = QDateTime(kTanggal, QTime(9, 0).addSecs(k % 30000));
    r.tglEdit = r.tglTrans;
    r.norek = norek(account);
    // Deposits and withdrawals by turns.
    r.sandi = (k / nAccounts) % 2 ? QStringLiteral("02") : QStringLiteral("01");
    r.jumlah = Currency::fromUnits(r.sandi == QLatin1String("01") ? 20000 : 15000);
    r.tglKerja = kTanggal;
    r.userId = QStringLiteral("bench");
    r.userName = QStringLiteral("Bench");
    return r;
}

// The bare save, written once.
class Bare {
public:
    explicit Bare(QSqlDatabase db) : db_(db), baca_(db), insD_(db), updM_(db), insJ_(db) {
        siap(baca_, "SELECT m.saldo_awal, m.saldo_akhir, m.status_tutup, a.nama,"
                    " (SELECT MAX(d.det_id) FROM ts_simp_d d WHERE d.norek_simp = m.norek_simp),"
                    " (SELECT DATE(MAX(d.tgl_trans)) FROM ts_simp_d d WHERE d.norek_simp = m.norek_simp),"
                    " EXISTS(SELECT 1 FROM tjurnal j WHERE j.Norek_Simp = m.norek_simp AND j.Pst = 1"
                    "  AND j.Tgl_validasi BETWEEN ? AND ? AND j.Sandi_Trans_Id IN ('06', '07', '08')),"
                    " gennobuktisimpanan(?)"
                    " FROM ts_simp_m m JOIN tm_anggota a ON a.anggota_id = m.anggota_id WHERE m.norek_simp = ? FOR UPDATE");
        siap(insD_, "INSERT INTO ts_simp_d (norek_simp, det_id, tgl_trans, tgl_edit, no_nota, setor, tarik, saldo,"
                    " sandi_trans_id, staff_id, no_akun, status_replikasi, status_cetak)"
                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '0', '000000')");
        siap(updM_, "UPDATE ts_simp_m SET saldo_akhir = ?, status_replikasi = '0', tgl_edit = ? WHERE norek_simp = ?");
        const char *baris = "('JK', '0000-00-00', ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, '', '', '0', '0', '0')";
        siap(insJ_, QStringLiteral("INSERT INTO tjurnal (Jns_Jurnal, Tanggal, No_bukti, Row_id, Tgl_validasi, Tahun, Keterangan,"
                                   " Kode_perk, Nama_perk, Debet, Kredit, Pst, Tgl_Edit, User, Sandi_Trans_Id, Norek_Simp,"
                                   " Norek_Pinj, Norek_Dep, Status_Val, Status_Replikasi, Status_AB) VALUES %1, %1")
                        .arg(QLatin1String(baris)));
        QSqlQuery q = Db::exec(db, QStringLiteral("SELECT kode_perk, nama_perk FROM mperkiraan WHERE tahun = 2026"));
        while (q.next()) nama_[q.value(0).toString()] = q.value(1).toString();
        QSqlQuery p = Db::exec(db, QStringLiteral("SELECT no_akun FROM tm_produk WHERE produk_id = '01'"));
        if (p.next()) tabungan_ = p.value(0).toString();
    }

    void simpan(const PermintaanTabungan &r) {
        const QDate tgl = r.tglTrans.date();
        if (!db_.transaction()) gagal(QStringLiteral("bare: no transaction"));
        jalan(baca_, {Db::date(QDate(tgl.year(), tgl.month(), 1)), Db::date(QDate(tgl.year(), tgl.month(), tgl.daysInMonth())),
                      QStringLiteral("S") + r.norek.right(5) + tgl.toString(QStringLiteral("ddMMyy")), r.norek});
        if (!baca_.next()) gagal(QStringLiteral("bare: no account"));
        const bool ada = !baca_.value(4).isNull();
        const Currency saldo = Db::money(baca_.value(ada ? 1 : 0));
        const int det = ada ? baca_.value(4).toInt() + 1 : 1;
        const QString nama = baca_.value(3).toString(), nota = baca_.value(7).toString();
        if (baca_.value(2).toString() == QLatin1String("1") || baca_.value(6).toInt() != 0)
            gagal(QStringLiteral("bare: refused"));
        baca_.finish();
        const bool setor = r.sandi == QLatin1String("01");
        const Currency baru = setor ? saldo + r.jumlah : saldo - r.jumlah;
        const QVariant jml = Db::money(r.jumlah), nol = Db::money(Currency());
        jalan(insD_, {r.norek, det, Db::dateTime(r.tglTrans), Db::dateTime(r.tglEdit), nota, setor ? jml : nol,
                      setor ? nol : jml, Db::money(baru), r.sandi, r.userId});
        jalan(updM_, {Db::money(baru), Db::dateTime(r.tglEdit), r.norek});
        const QString kas = QStringLiteral("11001");
        const QString ket = (setor ? QStringLiteral("Setoran tunai") : QStringLiteral("Penarikan tunai"))
                          + QStringLiteral(" Tabungan ") + r.norek + QStringLiteral(" a.n ") + nama;
        const QString debet = setor ? kas : tabungan_, kredit = setor ? tabungan_ : kas;
        const QVariant edit = Db::dateTime(QDateTime::currentDateTime());
        jalan(insJ_, {nota, 1, Db::date(tgl), tgl.year(), ket, debet, nama_.value(debet), jml, nol, edit, r.userName, r.sandi,
                      r.norek, nota, 2, Db::date(tgl), tgl.year(), ket, kredit, nama_.value(kredit), nol, jml, edit,
                      r.userName, r.sandi, r.norek});
        if (!db_.commit()) gagal(QStringLiteral("bare: commit failed"));
    }

private:
    static void siap(QSqlQuery &q, const QString &sql) {
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.prepare(sql)) gagal(QStringLiteral("bare: prepare failed: ") + sql);
    }
    static void jalan(QSqlQuery &q, const QVariantList &v) {
        for (int i = 0; i < v.size(); ++i) q.bindValue(i, v[i]);
        if (!q.exec()) gagal(QStringLiteral("bare statement failed: ") + q.lastError().text());
    }
    QSqlDatabase db_;
    QSqlQuery baca_, insD_, updM_, insJ_;
    QHash<QString, QString> nama_;
    QString tabungan_;
};

// What a run left on accounts first .. first + n - 1, as one text per
// account: rows, last row number, balance of the account and of its last
// row, journal lines, vouchers.
QStringList hasil(QSqlDatabase db, int first, int n) {
    QStringList l;
    QSqlQuery q = Db::exec(db, QStringLiteral(
        "SELECT m.saldo_akhir,"
        " (SELECT COUNT(*) FROM ts_simp_d d WHERE d.norek_simp = m.norek_simp),"
        " (SELECT MAX(det_id) FROM ts_simp_d d WHERE d.norek_simp = m.norek_simp),"
        " (SELECT saldo FROM ts_simp_d d WHERE d.norek_simp = m.norek_simp ORDER BY det_id DESC LIMIT 1),"
        " (SELECT COUNT(*) FROM tjurnal j WHERE j.norek_simp = m.norek_simp),"
        " (SELECT COUNT(DISTINCT no_bukti) FROM tjurnal j WHERE j.norek_simp = m.norek_simp)"
        " FROM ts_simp_m m WHERE m.norek_simp BETWEEN ? AND ? ORDER BY m.norek_simp"),
        {norek(first), norek(first + n - 1)});
    while (q.next()) {
        QStringList v;
        for (int c = 0; c < 6; ++c) v << (c == 0 || c == 3 ? Db::money(q.value(c)).toSql() : q.value(c).toString());
        l << v.join('/');
    }
    return l;
}

int tidakSeimbang(QSqlDatabase db, int first, int n) {
    return Db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM (SELECT no_bukti FROM tjurnal WHERE norek_simp BETWEEN ? AND ?"
                                         " GROUP BY no_bukti HAVING SUM(debet) <> SUM(kredit) OR COUNT(*) <> 2) x"),
                      {norek(first), norek(first + n - 1)}).toInt();
}

struct Figure {
    double program = 0, bare = 0, ratio = 0, statements = 0, checks = 0;
};

// One figure: rounds of `perRound` saves on each side, accounts taken in turn.
Figure measure(QSqlDatabase db, TransaksiTabungan &t, int ours, int theirs, int n, int perRound, int history) {
    std::vector<RekeningTabungan> rek(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) rek[size_t(i)] = t.muatRekening(anggota(ours + i), kTanggal);
    Bare bare(db);
    std::vector<double> program, ref, ratios;
    double checksMs = 0;
    qlonglong sent = 0;
    int saves = 0;
    for (int round = 0; round < kRounds; ++round) {
        const qlonglong before = questions(db);
        QElapsedTimer clock;
        clock.start();
        double roundChecks = 0;
        for (int k = 0; k < perRound; ++k) {
            const int s = round * perRound + k, a = s % n;
            PermintaanTabungan r = minta(ours + a, s, n);
            QElapsedTimer ct;
            ct.start();
            // The window's path: the checks, then (the clerk said yes) the save.
            if (auto p = t.periksa(r, rek[size_t(a)])) gagal(QStringLiteral("refused: ") + p->message);
            roundChecks += double(ct.nsecsElapsed()) / 1e6;
            auto h = t.simpan(r);
            auto *ok = std::get_if<HasilSimpanTabungan>(&h);
            if (!ok) gagal(QStringLiteral("refused: ") + std::get<PenolakanTabungan>(h).message);
            // What the window keeps of the account after a save.
            rek[size_t(a)].saldo = ok->saldo;
            rek[size_t(a)].adaMutasi = true;
            rek[size_t(a)].keadaan.tglTerakhir = r.tglTrans.date();
            ++saves;
        }
        program.push_back(double(clock.nsecsElapsed()) / 1e6 / perRound);
        sent += questions(db) - before - 1;  // without the reading of the counter itself
        checksMs += roundChecks;

        clock.restart();
        for (int k = 0; k < perRound; ++k) {
            const int s = round * perRound + k, a = s % n;
            bare.simpan(minta(theirs + a, s, n));
        }
        ref.push_back(double(clock.nsecsElapsed()) / 1e6 / perRound);
        ratios.push_back(program.back() / ref.back());
    }
    // Both sides did the same.
    QStringList a = hasil(db, ours, n), b = hasil(db, theirs, n);
    if (a != b) gagal(QStringLiteral("the two sides differ: ") + a.value(0) + QStringLiteral(" / ") + b.value(0));
    if (tidakSeimbang(db, ours, n) || tidakSeimbang(db, theirs, n)) gagal(QStringLiteral("unbalanced vouchers"));
    const int rows = a.value(0).section('/', 1, 1).toInt();
    if (rows != history + saves / n) gagal(QStringLiteral("rows: ") + a.value(0));
    Figure f;
    f.program = median(program);
    f.bare = median(ref);
    f.ratio = median(ratios);
    f.statements = double(sent) / saves;
    f.checks = checksMs / saves;
    return f;
}
}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The rules need a connection only; the user goes in with each request.
    QSqlDatabase db = TestDb::connection(QStringLiteral("bench"));
    persiapan(db);
    TransaksiTabungan t(db);
    t.muatPengaturan(QStringLiteral("01"), QStringLiteral("0101"));

    try {
        // Fresh accounts: 1,000 on each side, 400 saves per round.
        buat(db, 1, 1000, 0);
        buat(db, 1001, 1000, 0);
        Figure fresh = measure(db, t, 1, 1001, 1000, 400, 0);
        // Accounts with a history: 40 on each side with 20,000 movements each.
        const int kHistory = 20000;
        buat(db, 3001, 40, kHistory);
        buat(db, 4001, 40, kHistory);
        Figure old = measure(db, t, 3001, 4001, 40, 200, kHistory);

        for (const auto &[name, f] : {std::pair<const char *, Figure>{"fresh accounts", fresh},
                                      std::pair<const char *, Figure>{"accounts with 20,000 movements", old}})
            std::printf("savings-save: %s: program %.3f ms per save (%.1f statements, %.3f ms of it the checks before"
                        " the question), bare %.3f ms per save (6 statements)\n",
                        name, f.program, f.statements, f.checks, f.bare);
        std::printf("savings-save: ratio %.2f (target <= 1.5)\n", fresh.ratio);
        std::printf("savings-save-history: ratio %.2f (target <= 1.5)\n", old.ratio);
    } catch (const DbError &err) {
        gagal(err.message());
    }
    TestDb::drop();
    return 0;
}
