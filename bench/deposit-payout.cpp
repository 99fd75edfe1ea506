// deposit-payout: a month's interest payout of 20,000 deposits (half into
// savings, half booked payable) as TFProsesPindahBuku runs it
// (PindahBukuBunga::proses: deposit and savings rows locked, the per-row
// rules, the rows written a batch at a time), against set-based statements
// (INSERT ... SELECT, UPDATE ... JOIN) writing the same rows under the same
// locks. After each run the rows written are summed into one signature per
// table; both sides must give the same. Rounds alternate the two sides on
// the same data (reset between runs); medians and the median of the
// rounds' ratios.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>
#include "BenchApp.h"
#include "BenchCommon.h"
#include "app/dm.h"
#include "deposits/ProsesSimpBerjangka.h"
#include "support/TestDb.h"

namespace {
const int kDeposits = 20000;
const int kRounds = 5;
// The one interest date of all deposits; both sides select by it, and fill writes the same day as
// a literal, so the two must change together.
const QDate kBunga(2026, 10, 21);
const QDateTime kSekarang(QDate(2026, 12, 21), QTime(14, 5, 0));

using Bench::lima;
using Bench::median;

// Loads the starting state once, in batches of 1,000 members per statement and one transaction.
// The rows written here carry the codes '01' and '11', never '15', which is how reset tells them
// from a payout's rows.
void fill(QSqlDatabase db) {
    Db::Transaction t(db);
    Db::exec(db, QStringLiteral("UPDATE mkonfigurasi SET TglProsesTtpBuku = '2026-11-30', PerkiraanKas = '11001'"));
    Db::exec(db, QStringLiteral("INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, sub_perk, dk) VALUES"
                                " (2026, '51002', 'BEBAN BUNGA SIMP. BERJANGKA', 'True', 'D'),"
                                " (2026, '21101', 'TABUNGAN ANGGOTA', 'True', 'K'),"
                                " (2026, '22001', 'TITIPAN BUNGA SIMP. BERJANGKA', 'True', 'K')"));
    // Member i holds deposit 0201.i; the even ones pay into their savings
    // account 0101.i, which has one earlier movement.
    for (int start = 1; start <= kDeposits; start += 1000) {
        QString a = QStringLiteral("INSERT INTO tm_anggota (anggota_id, nama, alamat) VALUES ");
        QString m = QStringLiteral("INSERT INTO td_dep_m (NOREK_DEP, PRODUK_ID, ANGGOTA_ID, NO_BILYET, TGL_BUKA, TGL_JTEMPO, NOMINAL,"
                                   " BUNGA_PA, BUNGA, CARA_BAYAR, NOREK_SIMP, STATUS_SETOR) VALUES ");
        QString d = QStringLiteral("INSERT INTO td_dep_d (norek_dep, det_id, perpanjangan_ke, nomor, no_bilyet, bunga_pa, tgl_bunga,"
                                   " bunga) VALUES ");
        QString u = QStringLiteral("INSERT INTO td_dep_mutasi (NO_NOTA, NO_URUT, NOREK_DEP, SANDI_TRANS_ID, TGL_TRANS, NOMINAL) VALUES ");
        QString s = QStringLiteral("INSERT INTO ts_simp_m (norek_simp, produk_id, anggota_id, saldo_awal, saldo_akhir) VALUES ");
        QString sd = QStringLiteral("INSERT INTO ts_simp_d (NOREK_SIMP, DET_ID, TGL_TRANS, SETOR, SALDO, SANDI_TRANS_ID) VALUES ");
        // Savings rows need their own comma rule: each batch starts at an odd i, which has no
        // savings account, so using sep would put a comma before the first row.
        bool firstS = true;
        for (int i = start; i < start + 1000; ++i) {
            const QString sep = i == start ? QString() : QStringLiteral(",");
            const QString n = lima(i), dep = QStringLiteral("0201.") + n, simp = QStringLiteral("0101.") + n;
            const bool m2 = i % 2 == 0;
            // A multiple of 10,000, so a month's interest at 6 percent a year, nominal / 200,
            // comes out whole: i = 2 gives 1,020,000 and 5,100.
            const int nominal = 1000000 + (i % 97) * 10000;
            a += sep + QStringLiteral("('%1', 'ANGGOTA NOMOR %1', 'JL. MERDEKA %2')").arg(n).arg(i);
            // Odd members get 'T' and an empty savings number, so the savings statements of the
            // set-based side, which ask for 'M', pass over them.
            m += sep + QStringLiteral("('%1', '0201', '%2', 'B%2', '2026-09-21', '2027-09-21', %3, 6, %4, '%5', '%6', '1')")
                           .arg(dep, n).arg(nominal).arg(nominal / 200).arg(m2 ? "M" : "T", m2 ? simp : QString());
            d += sep + QStringLiteral("('%1', 1, 0, 1, 'B%2', 6, '2026-10-21', %3)").arg(dep, n).arg(nominal / 200);
            u += sep + QStringLiteral("('DY0926%1', 1, '%2', '11', '2026-09-21', %3)").arg(QStringLiteral("02") + n, dep).arg(nominal);
            if (m2) {
                const QString ss = firstS ? QString() : QStringLiteral(",");
                s += ss + QStringLiteral("('%1', '0101', '%2', 1000000, 1000000)").arg(simp, n);
                sd += ss + QStringLiteral("('%1', 1, '2026-10-01 09:00:00', 1000000, 1000000, '01')").arg(simp);
                firstS = false;
            }
        }
        for (const QString &q : {a, m, d, u, s, sd}) Db::exec(db, q);
    }
    t.commit();
}

// Takes back what a payout writes, so that each run starts from the state fill left. A new column
// written by either side has to be restored here too.
void reset(QSqlDatabase db) {
    Db::Transaction t(db);
    Db::exec(db, QStringLiteral("DELETE FROM ts_simp_d WHERE SANDI_TRANS_ID = '15'"));
    Db::exec(db, QStringLiteral("UPDATE ts_simp_m SET saldo_akhir = 1000000"));
    // Both sides take only rows with status_proses '0'; if it stayed at '1', the next run would
    // find nothing to pay out.
    Db::exec(db, QStringLiteral("UPDATE td_dep_d SET status_proses = '0', tgl_realisasi = NULL, staff_id = NULL, no_nota = NULL"));
    Db::exec(db, QStringLiteral("DELETE FROM td_dep_mutasi WHERE SANDI_TRANS_ID = '15'"));
    // The whole table can go, because fill writes no journal lines.
    Db::exec(db, QStringLiteral("DELETE FROM tjurnal"));
    t.commit();
}

// One sum per table over the columns both sides write (times of writing aside).
QString tandaTangan(QSqlDatabase db) {
    // Adding up the CRC32 of each row makes the result independent of the order in which rows were
    // inserted. CONCAT_WS skips NULLs, so the nullable columns of td_dep_d are given '-';
    // otherwise a value could move to a neighbouring column without changing the text.
    const char *sql[] = {
        "SELECT CONCAT(COUNT(*), ':', SUM(CRC32(CONCAT_WS('|', NOREK_SIMP, DET_ID, TGL_TRANS, SETOR, TARIK, SALDO, SANDI_TRANS_ID,"
        " NO_NOTA, NO_AKUN, STATUS_CETAK, STAFF_ID)))) FROM ts_simp_d WHERE SANDI_TRANS_ID = '15'",
        "SELECT SUM(saldo_akhir) FROM ts_simp_m",
        "SELECT CONCAT(COUNT(*), ':', SUM(CRC32(CONCAT_WS('|', norek_dep, det_id, status_proses, IFNULL(tgl_realisasi, '-'),"
        " IFNULL(staff_id, '-'), IFNULL(no_nota, '-'))))) FROM td_dep_d",
        "SELECT CONCAT(COUNT(*), ':', SUM(CRC32(CONCAT_WS('|', NO_NOTA, NO_URUT, NOREK_DEP, PERPANJANGAN_KE, SANDI_TRANS_ID, TGL_TRANS,"
        " NOMINAL, BUNGA, PAJAK, PINALTY, STAFF_ID)))) FROM td_dep_mutasi WHERE SANDI_TRANS_ID = '15'",
        "SELECT CONCAT(COUNT(*), ':', SUM(CRC32(CONCAT_WS('|', Jns_Jurnal, Tanggal, No_bukti, Row_id, Tgl_validasi, Tahun, Keterangan,"
        " Kode_perk, Nama_perk, Debet, Kredit, Pst, User, Sandi_Trans_Id, Norek_Simp, Norek_Pinj, Norek_Dep)))) FROM tjurnal"};
    QStringList l;
    for (const char *s : sql) l << Db::scalar(db, QString::fromLatin1(s)).toString();
    return l.join(QLatin1Char(' '));
}

// The same month written by set-based statements.
int setBased(QSqlDatabase db) {
    // The two dates of the BETWEEN in where. Every statement that uses where needs the aliases d
    // and m, and r must come last in its values because where stands after the other placeholders.
    const QVariantList r{Db::date(kBunga), Db::date(kBunga)};
    const QString where = QStringLiteral(" WHERE d.tgl_bunga BETWEEN ? AND ? AND d.status_proses = '0' AND m.STATUS_TUTUP = '0'"
                                         " AND m.STATUS_PINALTY = '0'");
    // Voucher number from the interest date and the deposit: 0201.00002 on 2026-10-21 gives
    // DB10260200002.
    const QString nota = QStringLiteral("CONCAT('DB', DATE_FORMAT(d.tgl_bunga, '%m%y'), LEFT(d.norek_dep, 2), RIGHT(d.norek_dep, 5))");
    // First letter upper case, the rest lower: ANGGOTA NOMOR 00002 becomes Anggota nomor 00002.
    const QString besarAwal = QStringLiteral("CONCAT(UPPER(LEFT(%1, 1)), LOWER(SUBSTRING(%1, 2)))");
    const QString ket = QStringLiteral("CONCAT(") + besarAwal.arg(QStringLiteral("k.nama")) + QStringLiteral(", ' ', d.norek_dep, ' a.n ', ")
                      + besarAwal.arg(QStringLiteral("a.nama")) + QStringLiteral(")");
    int n = 0;
    // Runs and counts a statement, so the figure reported at the end follows the code when
    // statements are added.
    auto exec = [&](const QString &sql, const QVariantList &v) { ++n; Db::exec(db, sql, v); };
    Db::Transaction t(db);
    // Locks deposits before savings accounts, each in key order. Transactions that take the locks
    // in the same order wait for one another instead of deadlocking.
    exec(QStringLiteral("SELECT m.NOREK_DEP FROM td_dep_d d JOIN td_dep_m m ON m.NOREK_DEP = d.norek_dep") + where
             + QStringLiteral(" ORDER BY m.NOREK_DEP FOR UPDATE"), r);
    exec(QStringLiteral("SELECT s.norek_simp FROM ts_simp_m s WHERE s.norek_simp IN (SELECT m.NOREK_SIMP FROM td_dep_d d"
                        " JOIN td_dep_m m ON m.NOREK_DEP = d.norek_dep") + where
             + QStringLiteral(" AND m.CARA_BAYAR = 'M') ORDER BY s.norek_simp FOR UPDATE"), r);
    // Must run before the saldo_akhir update below, since SALDO is worked out from the old
    // balance: 1,000,000 + 5,100 = 1,005,100, while afterwards the interest would be counted
    // twice. The new DET_ID is the highest one plus 1, here 2. This relies on each savings account
    // having an earlier movement and receiving from one deposit only, as fill arranges.
    exec(QStringLiteral("INSERT INTO ts_simp_d (NOREK_SIMP, DET_ID, TGL_TRANS, TGL_EDIT, SETOR, TARIK, SALDO, SANDI_TRANS_ID, NO_NOTA,"
                        " NO_AKUN, STATUS_CETAK, STATUS_REPLIKASI, STAFF_ID)"
                        " SELECT m.NOREK_SIMP, x.det + 1, d.tgl_bunga, ?, d.bunga, 0, s.saldo_akhir + d.bunga, '15', ") + nota
             + QStringLiteral(", '', '000000', '0', 'bench' FROM td_dep_d d JOIN td_dep_m m ON m.NOREK_DEP = d.norek_dep"
                              " JOIN ts_simp_m s ON s.norek_simp = m.NOREK_SIMP"
                              " JOIN (SELECT NOREK_SIMP, MAX(DET_ID) AS det FROM ts_simp_d GROUP BY NOREK_SIMP) x"
                              " ON x.NOREK_SIMP = m.NOREK_SIMP") + where + QStringLiteral(" AND m.CARA_BAYAR = 'M'"),
         QVariantList{Db::dateTime(kSekarang)} + r);
    // A joined UPDATE changes a matched row once, even if several deposits point to it, so this
    // too needs one deposit per savings account.
    exec(QStringLiteral("UPDATE ts_simp_m s JOIN td_dep_m m ON m.NOREK_SIMP = s.norek_simp JOIN td_dep_d d ON d.norek_dep = m.NOREK_DEP"
                        " SET s.saldo_akhir = s.saldo_akhir + d.bunga") + where + QStringLiteral(" AND m.CARA_BAYAR = 'M'"), r);
    // Numbers the movement after the deposit's highest NO_URUT; the opening movement from fill has
    // 1, so the payout gets 2.
    exec(QStringLiteral("INSERT INTO td_dep_mutasi (NO_NOTA, NO_URUT, NOREK_DEP, PERPANJANGAN_KE, SANDI_TRANS_ID, TGL_TRANS, NOMINAL,"
                        " BUNGA, PAJAK, PINALTY, STAFF_ID, STATUS_REPLIKASI, TGL_EDIT) SELECT ") + nota
             + QStringLiteral(", x.u + 1, d.norek_dep, d.perpanjangan_ke, '15', d.tgl_bunga, d.bunga, d.bunga, 0, 0, 'bench', '0', ?"
                              " FROM td_dep_d d JOIN td_dep_m m ON m.NOREK_DEP = d.norek_dep"
                              " JOIN (SELECT NOREK_DEP, MAX(NO_URUT) AS u FROM td_dep_mutasi GROUP BY NOREK_DEP) x"
                              " ON x.NOREK_DEP = d.norek_dep") + where,
         QVariantList{Db::dateTime(kSekarang)} + r);
    // Template for both journal lines: %1 voucher, %2 line number, %3 description, %4 account, %5
    // debit, %6 credit. The LEFT JOIN with IFNULL keeps a line whose account is not in the 2026
    // chart and leaves its name empty; an inner join would drop it and unbalance the voucher.
    const QString jurnal = QStringLiteral(
        "INSERT INTO tjurnal (Jns_Jurnal, Tanggal, No_bukti, Row_id, Tgl_validasi, Tahun, Keterangan, Kode_perk, Nama_perk, Debet,"
        " Kredit, Pst, Tgl_Edit, User, Sandi_Trans_Id, Norek_Simp, Norek_Pinj, Norek_Dep, Status_Val, Status_Replikasi, Status_AB)"
        " SELECT 'JK', '0000-00-00', %1, %2, d.tgl_bunga, YEAR(d.tgl_bunga), %3, %4, IFNULL(p.nama_perk, ''), %5, %6, 0, ?, 'Bench',"
        " '15', '', '', d.norek_dep, '0', '0', '0' FROM td_dep_d d JOIN td_dep_m m ON m.NOREK_DEP = d.norek_dep"
        " JOIN tm_anggota a ON a.anggota_id = m.ANGGOTA_ID JOIN tm_produk dp ON dp.produk_id = LEFT(d.norek_dep, 2)"
        " JOIN tm_sandi_trans k ON k.sandi_trans_id = '15' LEFT JOIN mperkiraan p ON p.tahun = 2026 AND p.kode_perk = %4");
    // Interest paid into savings credits 21101; interest kept as payable credits the account named
    // by the deposit's product.
    const QString kredit = QStringLiteral("(CASE WHEN m.CARA_BAYAR = 'M' THEN '21101' ELSE dp.titip_bunga_no_akun END)");
    exec(jurnal.arg(nota, QStringLiteral("1"), ket, QStringLiteral("dp.bunga_no_akun"), QStringLiteral("d.bunga"), QStringLiteral("0")) + where,
         QVariantList{Db::dateTime(kSekarang)} + r);
    exec(jurnal.arg(nota, QStringLiteral("2"), ket, kredit, QStringLiteral("0"), QStringLiteral("d.bunga")) + where,
         QVariantList{Db::dateTime(kSekarang)} + r);
    // Comes last because where asks for status_proses '0'; set earlier, it would hide the deposits
    // from the statements above. Each deposit becomes '1', but only those paid into savings get a
    // realisation time (2026-10-21 14:05:00), a staff id and a voucher number.
    exec(QStringLiteral("UPDATE td_dep_d d JOIN td_dep_m m ON m.NOREK_DEP = d.norek_dep SET d.status_proses = '1',"
                        " d.tgl_realisasi = IF(m.CARA_BAYAR = 'M', TIMESTAMP(d.tgl_bunga, ?), NULL),"
                        " d.staff_id = IF(m.CARA_BAYAR = 'M', 'bench', NULL), d.no_nota = IF(m.CARA_BAYAR = 'M', ") + nota
             + QStringLiteral(", NULL)") + where,
         QVariantList{kSekarang.time().toString(QStringLiteral("HH:mm:ss"))} + r);
    t.commit();
    // The 2 stands for the start and commit of the transaction, which do not pass through exec.
    return n + 2;
}
}  // namespace

int main(int argc, char **argv) {
    // Has to be set before QApplication is constructed, which is when Qt picks its platform
    // plugin; the benchmark then runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TDmodul dm;
    if (!Bench::sambung(dm, "deposit-payout")) return 1;
    QSqlDatabase db = dm.dbVyx();
    try {
        fill(db);
        PindahBukuBunga p(db, QStringLiteral("01"));
        PermintaanBunga r;
        r.awal = r.akhir = kBunga;
        r.sekarang = kSekarang;
        r.userId = QStringLiteral("bench");
        r.userName = QStringLiteral("Bench");
        r.tahunKerja = 2026;
        std::vector<double> ours, ref, ratios;
        int statements = 0, refStatements = 0;
        for (int round = 0; round < kRounds; ++round) {
            reset(db);
            // Set back each round, so the count printed at the end is that of one run and not the
            // sum of all rounds.
            p.resetStatements();
            QElapsedTimer c;
            c.start();
            auto h = p.proses(r);
            ours.push_back(c.nsecsElapsed() / 1e6);
            // proses returns either a text saying why it stopped or a HasilProses; the text has to
            // be ruled out before std::get below, which would throw on it.
            if (auto *m = std::get_if<QString>(&h)) {
                std::fprintf(stderr, "deposit-payout: stopped: %s\n", qPrintable(*m));
                return 1;
            }
            if (std::get<HasilProses>(h).diproses != kDeposits) {
                std::fprintf(stderr, "deposit-payout: %d of %d booked\n", std::get<HasilProses>(h).diproses, kDeposits);
                return 1;
            }
            statements = p.statements();
            // Taken after the time is recorded and before the next reset, which deletes the rows
            // it sums.
            const QString kami = tandaTangan(db);
            reset(db);
            c.restart();
            refStatements = setBased(db);
            ref.push_back(c.nsecsElapsed() / 1e6);
            const QString acuan = tandaTangan(db);
            // Times are comparable only if both sides wrote the same rows, so a difference ends
            // the benchmark and prints both signatures.
            if (kami != acuan) {
                std::fprintf(stderr, "deposit-payout: the two sides differ\n  program:   %s\n  set-based: %s\n", qPrintable(kami),
                             qPrintable(acuan));
                return 1;
            }
            // Each round is divided by its own reference, so a slow spell of the machine that hits
            // both sides largely cancels out; the quotient of the two medians could mix different
            // rounds.
            ratios.push_back(ours.back() / ref.back());
            std::printf("deposit-payout round %d: program %.0f ms, set-based %.0f ms\n", round + 1, ours.back(), ref.back());
        }
        std::printf("deposit-payout: %d months booked per run (half into savings); program %.0f ms (%d statements, %.1f per 1,000"
                    " rows), set-based %.0f ms (%d statements)\n",
                    kDeposits, median(ours), statements, statements * 1000.0 / kDeposits, median(ref), refStatements);
        std::printf("deposit-payout: ratio %.2f (target <= 2)\n", median(ratios));
    } catch (const DbError &err) {
        // Only the first 400 characters of the statement, because a batch insert holds up to 1,000
        // rows.
        std::fprintf(stderr, "deposit-payout: %s\n%s\n", qPrintable(err.message()), qPrintable(err.sql().left(400)));
        return 1;
    }
    TestDb::drop();
    return 0;
}
