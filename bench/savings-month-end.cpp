// savings-month-end: the month-end closing of 100,000 savings accounts (0 to
// 5 movements in the month, a balance from the month before for most, some
// interest above the tax threshold) through the code the window calls
// (TutupBukuTabungan::HitungTabungan), against a set-based reference on a
// mirror of the same accounts: the period interest by window functions, the
// closing rows and journal lines by INSERT ... SELECT, the balances by
// UPDATE ... JOIN, in one transaction on the accounts read FOR UPDATE. Both
// sides must write the same rows and lines (balances are whole units and
// rates have two decimals, so no period interest is a half at the fourth
// decimal, which SQL would round up). Three rounds, the closing rows and
// lines removed between them; medians side by side, the median of the
// rounds' ratios, and the program's statements per 1,000 accounts.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <random>
#include <sys/resource.h>
#include <vector>
#include "BenchApp.h"
#include "BenchCommon.h"
#include "app/dm.h"
#include "savings/TutupBukuTabungan.h"
#include "support/TestDb.h"

namespace {
// Account numbers end in five digits, so indexes 0 to 99,999 exactly fill the ranges .00000 to
// .99999 by which the closings and the checks select. More accounts would fall outside them.
const int kAccounts = 100000;
const int kRounds = 3;
// The SQL of the reference, the reset and the comparison has the November dates written out, and
// the generated movements lie in October and November 2026, so this date cannot be changed alone.
const QDate kAkhir(2026, 11, 30);

using Bench::lima;
using Bench::median;

// The program's accounts are "0101.nnnnn", the reference's "0102.nnnnn",
// with the same members' names and the same movements.
QString norek(int side, int i) { return QStringLiteral("010%1.").arg(side + 1) + lima(i); }
// Both sides get member ids of five characters that cannot collide: index 99999 is "99999" for the
// program and "Z255R", base 36 after the Z, for the reference.
QString anggota(int side, int i) {
    return side == 0 ? lima(i) : QStringLiteral("Z") + QStringLiteral("%1").arg(i, 4, 36, QLatin1Char('0')).toUpper();
}

// Draws each account's figures once and writes them to both sides, so that the two closings start
// from equal data. It runs once; later rounds reuse the rows after ulang has cleared what the
// closings added.
void fill(QSqlDatabase db) {
    Db::Transaction t(db);
    // The closing date starts at the end of October, which leaves November as the month to close.
    Db::exec(db, QStringLiteral("UPDATE mkonfigurasi SET TglProsesTtpBuku = '2026-10-31' WHERE idKonfigurasi = 1"));
    Db::exec(db, QStringLiteral("UPDATE tm_produk SET adm = 1000, saldo_kena_pajak = 5000, pajak = 15 WHERE produk_id = '01'"));
    // The reference looks up account names by year and code and falls back to an empty name, which
    // would show in the compared journal lines.
    Db::exec(db, QStringLiteral("INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, sub_perk, dk) VALUES "
                                "(2026, '21101', 'TABUNGAN ANGGOTA', 'True', 'K'), (2026, '51001', 'BEBAN BUNGA', 'True', 'D'),"
                                " (2026, '42002', 'PENDAPATAN ADM', 'True', 'K'), (2026, '22002', 'PAJAK BUNGA', 'True', 'K')"));
    // The fixed seed repeats the same data on each run with the same standard library. The draws
    // depend on their order, so one more call to acak changes everything after it.
    std::mt19937 rng(1130);
    auto acak = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int step = 1000;
    for (int start = 0; start < kAccounts; start += step) {
        QString m = QStringLiteral("INSERT INTO tm_anggota (anggota_id, nama, alamat) VALUES ");
        QString s = QStringLiteral("INSERT INTO ts_simp_m (norek_simp, produk_id, anggota_id, tgl_buka, saldo_awal, bunga,"
                                   " saldo_akhir, status_tutup) VALUES ");
        QString d = QStringLiteral("INSERT INTO ts_simp_d (norek_simp, det_id, tgl_trans, no_nota, setor, tarik, saldo,"
                                   " sandi_trans_id, staff_id) VALUES ");
        // The movement list needs a comma flag of its own: an account may have no movements, so
        // the first account of a batch need not supply the first movement row.
        bool firstD = true;
        for (int i = start; i < start + step && i < kAccounts; ++i) {
            const bool firstRow = i == start;
            // Balances in whole units; a few large ones pass the tax threshold.
            const int64_t awal = i % 50 == 0 ? acak(2000000, 3000000) * 1000LL : acak(0, 20000000);
            const int bunga = acak(0, 600);  // 0.00 to 6.00 percent
            struct Gerak { QString tgl; int64_t setor, tarik, saldo; };
            std::vector<Gerak> g;
            int64_t saldo = awal;
            // One account in four gets no October row; its balance at the start of November then
            // has to come from saldo_awal instead of an earlier movement.
            if (acak(0, 3)) {   // a movement in October for most
                const int64_t j = acak(1, 500000);
                saldo += j;
                g.push_back({QStringLiteral("2026-10-%1 10:00:00").arg(acak(1, 30), 2, 10, QLatin1Char('0')), j, 0, saldo});
            }
            int hari = 1;
            // The day never goes back and stops at 30, but two movements can share a day, and
            // their random hours may then run against det_id. That is why the reference orders by
            // the date alone and then by det_id.
            for (int k = acak(0, 5); k > 0; --k) {
                hari = std::min(30, hari + acak(0, 8));
                const int64_t j = acak(1, 800000);
                // Two draws in three are deposits, and a withdrawal larger than the balance is
                // turned into a deposit, so no generated balance falls below zero. The draw stands
                // first in the condition so that it is made whatever the balance is.
                const bool setor = acak(0, 2) > 0 || saldo < j;
                saldo += setor ? j : -j;
                g.push_back({QStringLiteral("2026-11-%1 %2:00:00")
                                 .arg(hari, 2, 10, QLatin1Char('0'))
                                 .arg(acak(8, 16), 2, 10, QLatin1Char('0')),
                             setor ? j : 0, setor ? 0 : j, saldo});
            }
            for (int side = 0; side < 2; ++side) {
                // Only the very first row of a batch goes without a comma; the second side's row
                // for that same account already needs one.
                const QString sep = firstRow && side == 0 ? QString() : QStringLiteral(",");
                m += sep + QStringLiteral("('%1', 'ANGGOTA NOMOR %2', 'JL. MERDEKA %2')").arg(anggota(side, i)).arg(i);
                // The rate is held in hundredths of a percent and written as two numbers: 305
                // becomes 3 and 05, thus 3.05. The closing balance is that of the last generated
                // movement, or the opening one if there is none.
                s += sep + QStringLiteral("('%1', '01', '%2', '2026-01-05 08:00:00', %3, %4.%5, %6, '0')")
                               .arg(norek(side, i), anggota(side, i))
                               .arg(awal)
                               .arg(bunga / 100)
                               .arg(bunga % 100, 2, 10, QLatin1Char('0'))
                               .arg(saldo);
                // Row numbers start again at 1 for each account on each side, so mirrored rows
                // carry the same det_id.
                int det = 0;
                for (const Gerak &x : g) {
                    d += (firstD ? QString() : QStringLiteral(",")) +
                         QStringLiteral("('%1', %2, '%3', 'N', %4, %5, %6, '%7', 'bench')")
                             .arg(norek(side, i))
                             .arg(++det)
                             .arg(x.tgl)
                             .arg(x.setor)
                             .arg(x.tarik)
                             .arg(x.saldo)
                             .arg(x.setor ? QStringLiteral("01") : QStringLiteral("02"));
                    firstD = false;
                }
            }
        }
        Db::exec(db, m);
        Db::exec(db, s);
        // With no movement in the whole batch the statement would end at VALUES, which is not
        // valid SQL.
        if (!firstD) Db::exec(db, d);
    }
    t.commit();
}

// The reference: the same closing of the "0102." accounts, set-based.
void referensi(QSqlDatabase db) {
    auto x = [&](const char *sql) { Db::exec(db, QString::fromLatin1(sql)); };
    Db::Transaction t(db);
    // This and the next query are run for their row locks; the rows they return are not used. The
    // configuration row comes first, then the accounts in number order.
    x("SELECT TglProsesTtpBuku FROM mkonfigurasi WHERE idKonfigurasi = 1 FOR UPDATE");
    x("SELECT norek_simp FROM ts_simp_m WHERE norek_simp BETWEEN '0102.00000' AND '0102.99999' AND status_tutup = '0'"
      " AND tgl_buka < '2026-12-01' ORDER BY norek_simp FOR UPDATE");
    x("DROP TEMPORARY TABLE IF EXISTS ref_tb");
    // One row per account: B, the month's accumulated periods, its last
    // movement, the interest I, the month-end balance E and the highest row.
    x("CREATE TEMPORARY TABLE ref_tb (PRIMARY KEY (norek_simp)) AS"
      " SELECT a.norek_simp, a.nama, a.B, a.maxdet,"
      "  TRUNCATE(IFNULL(p.acc, 0) + (DATEDIFF('2026-11-30', IFNULL(p.lastd, '2026-11-01')) + 1) * a.bunga"
      "   * GREATEST(IFNULL(p.lasts, a.B), 0) / 36500, 0) AS I,"
      "  IFNULL(p.lasts, a.B) AS E"
      " FROM (SELECT m.norek_simp, m.bunga, IFNULL(a.nama, '') AS nama, IFNULL(pb.saldo, m.saldo_awal) AS B,"
      "        IFNULL(mx.maxdet, 0) AS maxdet"
      "       FROM ts_simp_m m LEFT JOIN tm_anggota a ON a.anggota_id = m.anggota_id"
      "       LEFT JOIN (SELECT norek_simp, saldo FROM (SELECT norek_simp, saldo, ROW_NUMBER() OVER"
      "                   (PARTITION BY norek_simp ORDER BY DATE(tgl_trans) DESC, det_id DESC) AS rn FROM ts_simp_d"
      "                   WHERE norek_simp BETWEEN '0102.00000' AND '0102.99999' AND tgl_trans < '2026-11-01') z"
      "                  WHERE rn = 1) pb ON pb.norek_simp = m.norek_simp"
      "       LEFT JOIN (SELECT norek_simp, MAX(det_id) AS maxdet FROM ts_simp_d"
      "                  WHERE norek_simp BETWEEN '0102.00000' AND '0102.99999' GROUP BY norek_simp) mx"
      "              ON mx.norek_simp = m.norek_simp"
      "       WHERE m.norek_simp BETWEEN '0102.00000' AND '0102.99999' AND m.status_tutup = '0'"
      "         AND m.tgl_buka < '2026-12-01'"
      "         AND NOT EXISTS (SELECT 1 FROM tjurnal j WHERE j.Norek_Simp = m.norek_simp AND j.Pst = 1"
      "             AND j.Tgl_validasi BETWEEN '2026-11-01' AND '2026-11-30' AND j.Sandi_Trans_Id IN ('06', '07', '08'))) a"
      " LEFT JOIN (SELECT v.norek_simp,"
      "             SUM(ROUND(DATEDIFF(v.d, IFNULL(v.pd, '2026-11-01')) * m.bunga"
      "                 * GREATEST(IFNULL(v.ps, IFNULL(pb.saldo, m.saldo_awal)), 0) / 36500, 4)) AS acc,"
      "             MAX(CASE WHEN v.rn = v.n THEN v.d END) AS lastd, MAX(CASE WHEN v.rn = v.n THEN v.saldo END) AS lasts"
      "            FROM (SELECT norek_simp, DATE(tgl_trans) AS d, saldo,"
      "                   ROW_NUMBER() OVER w AS rn, COUNT(*) OVER (PARTITION BY norek_simp) AS n,"
      "                   LAG(DATE(tgl_trans)) OVER w AS pd, LAG(saldo) OVER w AS ps"
      "                  FROM ts_simp_d WHERE norek_simp BETWEEN '0102.00000' AND '0102.99999'"
      "                   AND tgl_trans >= '2026-11-01' AND tgl_trans < '2026-12-01'"
      "                   AND sandi_trans_id NOT IN ('06', '07', '08')"
      "                  WINDOW w AS (PARTITION BY norek_simp ORDER BY DATE(tgl_trans), det_id)) v"
      "            JOIN ts_simp_m m ON m.norek_simp = v.norek_simp"
      "            LEFT JOIN (SELECT norek_simp, saldo FROM (SELECT norek_simp, saldo, ROW_NUMBER() OVER"
      "                   (PARTITION BY norek_simp ORDER BY DATE(tgl_trans) DESC, det_id DESC) AS rn FROM ts_simp_d"
      "                   WHERE norek_simp BETWEEN '0102.00000' AND '0102.99999' AND tgl_trans < '2026-11-01') z"
      "                  WHERE rn = 1) pb ON pb.norek_simp = v.norek_simp"
      "            GROUP BY v.norek_simp) p ON p.norek_simp = a.norek_simp");
    // NULL here means that no tax row is due, which the insert and the balance update below both
    // rely on. It differs from a tax of 0, which still gets a row.
    x("ALTER TABLE ref_tb ADD COLUMN T DECIMAL(19,4) NULL");
    // Only the part above the threshold is taxed, and fractions are cut off. Interest of 12,345
    // gives 7,345 * 15 / 100 = 1,101.75, so 1,101; interest of exactly 5,000 gives NULL, and 5,001
    // gives 0.
    x("UPDATE ref_tb t JOIN tm_produk p ON p.produk_id = '01' SET t.T = IF(t.I > p.saldo_kena_pajak AND p.pajak > 0,"
      " TRUNCATE((t.I - p.saldo_kena_pajak) * p.pajak / 100, 0), NULL)");
    // The new rows are numbered on from the account's highest det_id, and each balance builds on
    // the one before. With E 1,000,000, I 12,345 and T 1,101 the rows end at 1,012,345, then
    // 1,011,345 after the fee, then 1,010,244 after the tax. The fee is taken whatever the
    // balance, so an account with neither balance nor interest ends at -1,000.
    x("INSERT INTO ts_simp_d (norek_simp, det_id, tgl_trans, tgl_edit, no_nota, setor, tarik, saldo, sandi_trans_id,"
      " staff_id, no_akun, status_replikasi, status_cetak)"
      " SELECT norek_simp, maxdet + 1, '2026-11-30 00:00:00', NOW(), CONCAT('SB1126', RIGHT(norek_simp, 5)), I, 0, E + I,"
      "  '06', 'bench', '', '0', '000000' FROM ref_tb"
      " UNION ALL SELECT t.norek_simp, maxdet + 2, '2026-11-30 00:00:00', NOW(), CONCAT('SA1126', RIGHT(t.norek_simp, 5)),"
      "  0, p.adm, E + I - p.adm, '07', 'bench', '', '0', '000000' FROM ref_tb t JOIN tm_produk p ON p.produk_id = '01'"
      " UNION ALL SELECT t.norek_simp, maxdet + 3, '2026-11-30 00:00:00', NOW(), CONCAT('SP1126', RIGHT(t.norek_simp, 5)),"
      "  0, T, E + I - p.adm - T, '08', 'bench', '', '0', '000000' FROM ref_tb t JOIN tm_produk p ON p.produk_id = '01'"
      "  WHERE T IS NOT NULL");
    // Two lines per closing row, read back from the rows just written.
    x("INSERT INTO tjurnal (Jns_Jurnal, Tanggal, No_bukti, Row_id, Tgl_validasi, Tahun, Keterangan, Kode_perk, Nama_perk,"
      " Debet, Kredit, Pst, Tgl_Edit, User, Sandi_Trans_Id, Norek_Simp, Norek_Pinj, Norek_Dep, Status_Val,"
      " Status_Replikasi, Status_AB)"
      " SELECT 'JK', '0000-00-00', l.no_nota, l.row_id, '2026-11-30', 2026, l.ket, l.kode, IFNULL(pk.nama_perk, ''),"
      "  IF(l.row_id = 1, l.jumlah, 0), IF(l.row_id = 2, l.jumlah, 0), 0, NOW(), 'Bench', l.sandi, l.norek_simp,"
      "  '', '', '0', '0', '0'"
      " FROM (SELECT d.no_nota, r.row_id, d.sandi_trans_id AS sandi, d.norek_simp, d.setor + d.tarik AS jumlah,"
      "        LEFT(CONCAT(UPPER(LEFT(s.nama, 1)), LOWER(SUBSTRING(s.nama, 2)), ' Tabungan ', d.norek_simp, ' a.n ',"
      "         UPPER(LEFT(t.nama, 1)), LOWER(SUBSTRING(t.nama, 2))), 90) AS ket,"
      "        CASE s.no_nota WHEN 'SB' THEN IF(r.row_id = 1, p.bunga_no_akun, p.no_akun)"
      "         WHEN 'SA' THEN IF(r.row_id = 1, p.no_akun, p.biaya_adm_no_akun)"
      "         ELSE IF(r.row_id = 1, p.no_akun, p.pajak_no_akun) END AS kode"
      "       FROM ts_simp_d d JOIN ref_tb t ON t.norek_simp = d.norek_simp"
      "       JOIN tm_sandi_trans s ON s.sandi_trans_id = d.sandi_trans_id"
      "       JOIN tm_produk p ON p.produk_id = '01'"
      "       JOIN (SELECT 1 AS row_id UNION ALL SELECT 2) r"
      "       WHERE d.norek_simp BETWEEN '0102.00000' AND '0102.99999' AND d.tgl_trans = '2026-11-30 00:00:00'"
      "        AND d.sandi_trans_id IN ('06', '07', '08')) l"
      " LEFT JOIN mperkiraan pk ON pk.tahun = 2026 AND pk.kode_perk = l.kode");
    // This must equal the balance in the account's last closing row, hence a missing tax counts as
    // 0.
    x("UPDATE ts_simp_m m JOIN ref_tb t ON t.norek_simp = m.norek_simp JOIN tm_produk p ON p.produk_id = '01'"
      " SET m.saldo_akhir = t.E + t.I - p.adm - IFNULL(t.T, 0), m.Status_replikasi = '0', m.Tgl_edit = NOW()"
      " WHERE m.status_tutup = '0'");
    // The condition lets the closing date move forward only; a later date already stored stays.
    x("UPDATE mkonfigurasi SET TglProsesTtpBuku = '2026-11-30' WHERE idKonfigurasi = 1 AND TglProsesTtpBuku <= '2026-11-30'");
    t.commit();
}
}  // namespace

namespace {
// What a side wrote, with its own account prefix taken out: count and sum
// of row checksums of the closing rows, the journal lines and the balances.
QString jejak(QSqlDatabase db, const char *prefix) {
    // The two bounds fill the two placeholders that each query below must have, and each must
    // return a count and a sum in that order.
    const QString p = QString::fromLatin1(prefix);
    auto one = [&](const QString &sql) {
        QSqlQuery q = Db::exec(db, sql, {p + QStringLiteral(".00000"), p + QStringLiteral(".99999")});
        q.next();
        return q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
    };
    // A sum of checksums does not depend on row order, so no sorting is needed. Account numbers
    // are cut to their last five digits and removed from the description, as the prefixes differ
    // between the sides; the edit times, which differ by the clock, are left out.
    return one(QStringLiteral("SELECT COUNT(*), SUM(CRC32(CONCAT_WS('|', RIGHT(norek_simp, 5), det_id, tgl_trans, no_nota,"
                              " setor, tarik, saldo, sandi_trans_id, status_cetak))) FROM ts_simp_d"
                              " WHERE norek_simp BETWEEN ? AND ? AND tgl_trans = '2026-11-30 00:00:00'")) +
           QLatin1Char(' ') +
           one(QStringLiteral("SELECT COUNT(*), SUM(CRC32(CONCAT_WS('|', No_bukti, Row_id, Tgl_validasi, Tahun,"
                              " REPLACE(Keterangan, Norek_Simp, ''), Kode_perk, Nama_perk, Debet, Kredit, Pst,"
                              " Sandi_Trans_Id, RIGHT(Norek_Simp, 5), Jns_Jurnal, Tanggal))) FROM tjurnal"
                              " WHERE Norek_Simp BETWEEN ? AND ?")) +
           QLatin1Char(' ') +
           one(QStringLiteral("SELECT COUNT(*), SUM(CRC32(CONCAT_WS('|', RIGHT(norek_simp, 5), saldo_akhir)))"
                              " FROM ts_simp_m WHERE norek_simp BETWEEN ? AND ?"));
}

// Clears both sides at once. Generated movements have hours from 08:00 to 16:00, so midnight on
// the 30th picks out closing rows alone, and fill writes no journal lines, so the whole table can
// go. The reference works from movements and saldo_awal and overwrites saldo_akhir, which
// therefore needs no reset for it.
void ulang(QSqlDatabase db) {
    Db::exec(db, QStringLiteral("DELETE FROM ts_simp_d WHERE tgl_trans = '2026-11-30 00:00:00'"));
    Db::exec(db, QStringLiteral("DELETE FROM tjurnal"));
    Db::exec(db, QStringLiteral("UPDATE mkonfigurasi SET TglProsesTtpBuku = '2026-10-31' WHERE idKonfigurasi = 1"));
}

// The server counts per session here, so only statements sent over this connection are included,
// this query itself among them.
long long pertanyaan(QSqlDatabase db) {
    QSqlQuery q = Db::exec(db, QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'"));
    return q.next() ? q.value(1).toLongLong() : 0;
}
}  // namespace

int main(int argc, char **argv) {
    // Qt reads the platform name when the application object is built, so it must be set before
    // that; the bench then runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TDmodul dm;
    if (!Bench::sambung(dm, "savings-month-end")) return 1;
    QSqlDatabase db = dm.dbVyx();
    // Line buffering makes each round's result appear at once even when the output goes to a file
    // or a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Both sides' work tables stay in memory rather than in the server's
    // temporary folder.
    Db::exec(db, QStringLiteral("SET SESSION max_heap_table_size = 1073741824, tmp_table_size = 1073741824"));
    QElapsedTimer clock;
    clock.start();
    fill(db);
    std::printf("savings-month-end: %d accounts per side generated in %.1f s\n", kAccounts, clock.elapsed() / 1000.0);

    PermintaanTutupBuku r;
    r.tanggal = kAkhir;
    // The range keeps the program off the mirror accounts, which lie under 0102 in the same
    // tables.
    r.norekDari = QStringLiteral("0101.00000");
    r.norekSampai = QStringLiteral("0101.99999");
    r.tglKerja = QDate(2026, 12, 1);
    r.produkId = QStringLiteral("01");
    r.userId = QStringLiteral("bench");
    r.userName = QStringLiteral("Bench");
    TutupBukuTabungan t(db);

    std::vector<double> ours, ref, ratios;
    long long statements = 0;
    int diproses = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Leftover closing rows would raise the highest det_id and so shift the numbers of the
        // next round's rows.
        if (round) ulang(db);
        try {
            const long long q0 = pertanyaan(db);
            clock.restart();
            auto h = t.HitungTabungan(r);
            ours.push_back(clock.nsecsElapsed() / 1e9);
            // The 1 taken off is the second status query, which counts itself; the first is
            // already in q0. The value is overwritten each round, so the summary shows the last
            // round's count.
            statements = pertanyaan(db) - q0 - 1;
            // A refusal comes back as a value, not as an exception. It has to be handled before
            // std::get below, which would throw std::bad_variant_access, a type the DbError
            // handler does not catch.
            if (auto *p = std::get_if<PenolakanTutupBuku>(&h)) {
                std::fprintf(stderr, "savings-month-end: refused: %s\n", qPrintable(p->message));
                return 1;
            }
            diproses = std::get<HasilTutupBuku>(h).diproses;
            // Puts the reference at the same starting date as the program had. It stands before
            // the clock restart so that it is not timed.
            Db::exec(db, QStringLiteral("UPDATE mkonfigurasi SET TglProsesTtpBuku = '2026-10-31' WHERE idKonfigurasi = 1"));
            clock.restart();
            referensi(db);
            ref.push_back(clock.nsecsElapsed() / 1e9);
        } catch (const DbError &err) {
            std::fprintf(stderr, "savings-month-end: %s\n%s\n", qPrintable(err.message()), qPrintable(err.sql().left(300)));
            return 1;
        }
        // The two runs of a round follow each other closely, so a slow spell of the machine tends
        // to touch both; the median of these ratios is steadier than a ratio of two medians.
        ratios.push_back(ours.back() / ref.back());
        const QString a = jejak(db, "0101"), b = jejak(db, "0102");
        // Equal traces alone would also pass if both sides had skipped the same accounts, so the
        // number processed is checked too.
        if (a != b || diproses != kAccounts) {
            std::fprintf(stderr, "savings-month-end: the sides differ: program %s (%d accounts), reference %s\n",
                         qPrintable(a), diproses, qPrintable(b));
            return 1;
        }
        std::printf("savings-month-end round %d: program %.2f s, reference %.2f s (rows, lines, balances %s)\n",
                    round + 1, ours.back(), ref.back(), qPrintable(a));
    }
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes. It is the peak of
    // this whole process, the data generation included, and leaves out the server.
    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    std::printf("savings-month-end: %d accounts; program %.2f s (%.1f statements per 1,000 accounts), "
                "set-based reference %.2f s; client peak memory %.0f MB\n",
                kAccounts, median(ours), statements * 1000.0 / kAccounts, median(ref), ru.ru_maxrss / 1024.0);
    // The target is only printed: a ratio above 2 does not change the exit code, while differing
    // results, a refusal or a database error end the run with 1.
    std::printf("savings-month-end: ratio %.2f (target <= 2)\n", median(ratios));
    TestDb::drop();
    return 0;
}
