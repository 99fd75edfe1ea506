// loan-save: loan movements saved as the transaction window saves them
// (TransaksiPinjaman: the checks before the question, then the save in its
// transaction: account row and newest movement read for update, the rows of
// the range locked, posting lock, receipt number, account, movement,
// schedule rows and their before-images, journal lines), against a bare
// transaction doing the same reads, locks and writes with statements
// prepared once (multi-row statements for the schedule).
//   1. 10,000 instalments on 1,000 loans of 12 months, half of them of kind
//      "M" (each payment rewrites the later rows), in 20 rounds in which the
//      two sides take turns.
//   2. The disbursement and one kind "M" instalment of a 360-month loan (360
//      rows written, then the paid row and the 359 after it rewritten), 15
//      rounds.
// Medians per save side by side, and the median of the rounds' ratios.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>
#include "BenchCommon.h"
#include "app/dm.h"
#include "loans/JadwalAngsuran.h"
#include "loans/TransaksiPinjaman.h"
#include "support/TestDb.h"

namespace {
// Must stay even and at most 2500. Loan i is compared with loan kLoans + i, and norek picks the
// product by parity, so an odd value would pair a kind "F" loan with a kind "M" one. Both ranges
// together, 1 to 2 * kLoans, must also end before the long loans at 5001.
const int kLoans = 1000;
const int kRounds = 20;
// kRounds * kPerRound / kLoans is the number of instalments per loan: 20 * 500 / 1000 = 10. It has
// to stay within the 12 months of the loans, or the last rounds would have no schedule row to pay.
const int kPerRound = 500;       // 10,000 instalments per side
const int kLongRounds = 15;
const QDate kBuka(2026, 1, 5);

using Bench::lima;
using Bench::median;
// Kind "F" loans are product 03, kind "M" product 04: the 12-month loans by
// turns, the long loans (from 5001 on) all of kind "M".
QString norek(int i) { return (i % 2 && i <= 5000 ? QStringLiteral("0301.") : QStringLiteral("0401.")) + lima(i); }

// Ends the process through std::exit, so the objects in main are not destroyed and the
// TestDb::drop at its end is not reached.
void die(const char *what) {
    std::fprintf(stderr, "loan-save: %s\n", what);
    std::exit(1);
}

// Opens the loans from..to, both included, in batches of up to 500 rows per statement: 1 to 2000
// makes four batches. The balance starts equal to the plafon, since %6 fills both columns. The
// opening date is written as a literal here and must agree with kBuka, from which the maturity is
// derived: 12 months give 2027-01-05.
void buka(QSqlDatabase db, int from, int to, int jw, const char *plafon) {
    for (int start = from; start <= to; start += 500) {
        QString m = QStringLiteral("INSERT IGNORE INTO tm_anggota (anggota_id, nama, alamat) VALUES ");
        QString p = QStringLiteral("INSERT INTO tp_pinj_m (NOREK_PINJ, PRODUK_ID, ANGGOTA_ID, NO_PK, JENIS_ANGS_ID, HMB, TGL_BUKA,"
                                   " JW, TGL_JTEMPO, PLAFON, BUNGA, BUNGA_BLN, BAKI_DEBET) VALUES ");
        for (int i = start; i <= std::min(to, start + 499); ++i) {
            // Empty for the first row of each batch, not just for the first loan, because each
            // batch starts a new VALUES list.
            const QString sep = i == start ? QString() : QStringLiteral(",");
            m += sep + QStringLiteral("('%1', 'ANGGOTA %1', 'JL. MERDEKA %2')").arg(lima(i % 100000)).arg(i);
            // Each arg call fills the lowest markers still open: the first takes %1 to %3, jw
            // takes %4, and the last takes %5 and both places of %6. Changing the order of the
            // calls would put values into the wrong columns.
            p += sep + QStringLiteral("('%1', '%2', '%3', 'PJ', 1, 'B', '2026-01-05', %4, '%5', %6, 24, 2, %6)")
                           .arg(norek(i), norek(i).left(4), lima(i % 100000)).arg(jw)
                           .arg(kBuka.addMonths(jw).toString(QStringLiteral("yyyy-MM-dd")), QLatin1String(plafon));
        }
        Db::exec(db, m);
        Db::exec(db, p);
    }
}

// Writes the settings, the product, the accounts and the unpaid loans of both sides under one
// commit. No loan is disbursed here; main does that through each side's own code, so that
// schedules and first movements exist before instalments are paid.
void siapkan(QSqlDatabase db) {
    Db::Transaction t(db);
    Db::exec(db, QStringLiteral("UPDATE mkonfigurasi SET PerkiraanKas = '11001'"));
    Db::exec(db, QStringLiteral("INSERT INTO tm_produk (produk_id, jns_produk, nama, no_akun, bunga, bunga_no_akun,"
                                " denda_no_akun, jns_pinj, JNS_PINJ_AUTO_JURNAL) VALUES ('04', 'PINJ2', 'PINJAMAN MENURUN',"
                                " '13001', 24, '41001', '42003', 'M', 'MNR')"));
    // The chart of accounts is kept per year, and 2026 is also the year in minta and in the bare
    // journal lines. The measured dates stay inside it: the tenth instalment falls on 2026-11-05.
    Db::exec(db, QStringLiteral("INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, sub_perk, dk) VALUES"
                                " (2026, '11001', 'KAS BESAR', 'True', 'D'), (2026, '13001', 'PINJAMAN ANGGOTA', 'True', 'D'),"
                                " (2026, '41001', 'BUNGA PINJAMAN', 'True', 'K')"));
    // Loans 1..1000 for the program, 1001..2000 for the bare side; the long
    // loans 5001.. and 6001.. likewise.
    buka(db, 1, 2 * kLoans, 12, "1200000");
    // One fresh loan per round and side: 5001 to 5015 for the program, 6001 to 6015 for the bare
    // side. A round starts with a disbursement, so a loan cannot serve twice.
    buka(db, 5001, 5000 + kLongRounds, 360, "36000000");
    buka(db, 6001, 6000 + kLongRounds, 360, "36000000");
    t.commit();
}

// Builds the request for one movement from an account as it was loaded: sandi "31" with ke 0 for
// the disbursement, "32" with the instalment number for a payment. The amounts come from the
// loaded schedule row; if there is none, they keep their defaults.
PermintaanPinjaman minta(const RekeningPinjaman &rek, const QString &sandi, QDate tgl, int ke) {
    PermintaanPinjaman r;
    r.norek = rek.norek;
    r.sandi = sandi;
    r.tanggal = tgl;
    r.dari = r.sampai = ke;
    if (const BarisJadwal *b = rek.baris(ke)) {
        r.angsPokok = b->pokok;
        r.angsBunga = b->bunga;
    }
    // Ties the request to the state the account was read in, which is why main loads the account
    // again after a save before it builds the next request.
    r.versi = rek.versi;
    r.tglEdit = QDateTime(tgl, QTime(10, 0));
    r.tahunPerkiraan = 2026;
    r.userId = QStringLiteral("bench");
    r.userName = QStringLiteral("Bench");
    return r;
}

// The bare side: the same reads, locks and writes, the arithmetic done by
// the schedule's own functions.
class Bare {
public:
    // Prepares the statements that keep the same shape from save to save, so that a save just
    // binds and executes them. The placeholders are positional: a change to a column list here
    // needs the same change in the value lists passed to run.
    explicit Bare(QSqlDatabase db) : db_(db), akun_(db), baris_(db), nota_(db), upd_(db), mut_(db), jur_(db) {
        akun_.prepare(QStringLiteral("SELECT BAKI_DEBET, POKOK_BYR, BUNGA_BYR, ANGS_KE, JW FROM tp_pinj_m WHERE NOREK_PINJ = ?"
                                     " FOR UPDATE"));
        // The range is bound per payment, and the order by NOMOR matters: angsuran takes the first
        // row as the instalment being paid. FOR UPDATE holds the rows until the commit.
        baris_.prepare(QStringLiteral("SELECT DET_ID, NOMOR, TGL_ANGS, POKOK, BUNGA, TOTAL_ANGS, BAKI_DEBET, TOTAL_BUNGA,"
                                      " STATUS_ANGS FROM tp_pinj_d WHERE NOREK_PINJ = ? AND NOMOR BETWEEN ? AND ?"
                                      " ORDER BY NOMOR FOR UPDATE"));
        nota_.prepare(QStringLiteral("SELECT gennobuktipinjaman(?)"));
        // Serves both movements. A disbursement binds zero paid amounts, the full plafon and
        // instalment 0; a payment binds the new running totals.
        upd_.prepare(QStringLiteral("UPDATE tp_pinj_m SET STATUS_DROPPING = '1', POKOK_BYR = ?, BUNGA_BYR = ?, BAKI_DEBET = ?,"
                                    " ANGS_KE = ? WHERE NOREK_PINJ = ?"));
        mut_.prepare(QStringLiteral("INSERT INTO tp_pinj_mutasi (NO_NOTA, NOREK_PINJ, SANDI_TRANS_ID, NO_URUT, TGL_TRANS,"
                                    " NOMINAL, ANGS_KE, ANGS_POKOK, ANGS_BUNGA, TOTAL_ANGS, BAKI_DEBET, TOTAL_BUNGA, JW,"
                                    " BUNGA_BLN, STAFF_ID, TGL_EDIT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 2, 'bench', ?)"));
        // Three journal lines of 11 placeholders each, 33 values in all, which is what an
        // instalment needs. A disbursement has two lines and takes the other branch in jurnal.
        QString j = QStringLiteral("INSERT INTO tjurnal (Jns_Jurnal, No_bukti, Row_id, Tgl_validasi, Tahun, Keterangan,"
                                   " Kode_perk, Nama_perk, Debet, Kredit, Tgl_Edit, User, Sandi_Trans_Id, Norek_Pinj) VALUES ");
        for (int k = 0; k < 3; ++k) j += (k ? QStringLiteral(",") : QString()) + QStringLiteral("('JK', ?, ?, ?, 2026, ?, ?, ?, ?, ?, ?, 'Bench', ?, ?)");
        jur_.prepare(j);
    }
    // Counts executions, with begin and commit included and a multi-row insert as one. An
    // instalment that changes schedule rows comes to 11, a disbursement to 8. Code that executes
    // without run has to add to it by hand.
    int statements = 0;

    void realisasi(const QString &norek, int jw, const Currency &plafon, QDate tgl) {
        begin();
        // The result is not read: the statement is there for its row lock, which the disbursement
        // holds until the commit.
        run(akun_, {norek});
        const QString n = nomorNota(tgl);
        run(upd_, {Db::money(Currency()), Db::money(Currency()), Db::money(plafon), 0, norek});
        // The disbursement is movement number 0. The first instalment finds it as the newest
        // movement and becomes number 1.
        run(mut_, {n, norek, QStringLiteral("31"), 0, QDateTime(tgl, QTime(0, 0)), Db::money(plafon), 0, 0, 0, 0,
                   Db::money(plafon), 0, jw, QDateTime(tgl, QTime(10, 0))});
        DasarJadwal d;
        d.plafon = plafon;
        d.jw = jw;
        d.bungaBln = Currency::fromUnits(2);
        d.tglBuka = kBuka;
        std::vector<BarisJadwal> rows = JadwalAngsuran::buat(d);
        // A plain insert without the update clause, because the loan has no schedule yet.
        tulis(norek, rows, QString(), false);
        jurnal(n, tgl, QStringLiteral("31"), norek, {{"13001", plafon, {}}, {"11001", {}, plafon}});
        commit();
    }

    // Pays the next instalment in full. The number comes from the account row (ANGS_KE + 1), not
    // from the caller, who must pass the date that fits it. The loan must have been disbursed
    // first, since its newest movement and its schedule are read here.
    void angsuran(const QString &norek, QDate tgl, bool m) {
        begin();
        run(akun_, {norek});
        if (!akun_.next()) die("bare: no account");
        // The new totals are worked out from these values, read under the row lock, so no other
        // save can change the account between this read and the update.
        const Currency baki = Db::money(akun_.value(0)), pokokByr = Db::money(akun_.value(1)),
                       bungaByr = Db::money(akun_.value(2));
        const int ke = akun_.value(3).toInt() + 1, jw = akun_.value(4).toInt();
        QSqlQuery u(db_);
        // This query does not go through run, so it is counted here.
        ++statements;
        if (!u.exec(QStringLiteral("SELECT NO_URUT FROM tp_pinj_mutasi WHERE NOREK_PINJ = '%1' ORDER BY NO_URUT DESC LIMIT 1"
                                   " FOR UPDATE").arg(norek)) || !u.next())
            die("bare: no movement");
        const int urut = u.value(0).toInt() + 1;
        // Kind "M" locks and reads from the paid row to the end of the loan, the other kind just
        // the paid row. For instalment 3 of 12 that is rows 3 to 12, ten rows, against one.
        run(baris_, {norek, ke, m ? jw : ke});
        std::vector<BarisJadwal> rows;
        while (baris_.next()) {
            BarisJadwal b;
            // Kept so that tulis can send the row back under the DET_ID it already has.
            b.detId = baris_.value(0).toInt();
            b.nomor = baris_.value(1).toInt();
            b.tglAngs = baris_.value(2).toDate();
            b.pokok = Db::money(baris_.value(3));
            b.bunga = Db::money(baris_.value(4));
            b.totalAngs = Db::money(baris_.value(5));
            b.bakiDebet = Db::money(baris_.value(6));
            b.totalBunga = Db::money(baris_.value(7));
            b.statusAngs = baris_.value(8).toInt();
            rows.push_back(b);
        }
        // The first row is instalment ke, thanks to the ordering of the query. Its scheduled
        // amounts are what is paid; they are copied because bayar works on rows afterwards.
        const Currency ap = rows.front().pokok, ab = rows.front().bunga;
        const QString n = nomorNota(tgl);
        PembayaranJadwal p;
        p.dari = p.sampai = ke;
        p.tanggal = tgl;
        p.noNota = n;
        p.staffId = QStringLiteral("bench");
        p.tglEdit = QDateTime(tgl, QTime(10, 0));
        p.angsPokok = ap;
        p.angsBunga = ab;
        // The balance after and before this payment: with 1200000 owed and 100000 of principal
        // paid, bakiMutasi is 1100000 and bakiSebelum 1200000. Interest does not lower the
        // balance; it is added to the running total in bungaByr.
        p.bakiMutasi = baki - ap;
        p.bakiSebelum = baki;
        p.bungaByr = bungaByr + ab;
        p.jenisM = m;
        p.bungaBln = Currency::fromUnits(2);
        // The copy has to be taken before bayar, which changes rows in place. The before-images
        // written below need the old amounts.
        const std::vector<BarisJadwal> sebelum = rows;
        const std::vector<int> idx = JadwalAngsuran::bayar(rows, p);
        run(upd_, {Db::money(pokokByr + ap), Db::money(bungaByr + ab), Db::money(baki - ap), ke, norek});
        run(mut_, {n, norek, QStringLiteral("32"), urut, QDateTime(tgl, QTime(0, 0)), Db::money(ap + ab), ke,
                   Db::money(ap), Db::money(ab), Db::money(ap + ab), Db::money(baki - ap), Db::money(bungaByr + ab),
                   jw, p.tglEdit});
        // The indexes from bayar pick the same positions from both vectors, so ubah holds the new
        // state and lama the old state of the same schedule rows.
        std::vector<BarisJadwal> ubah, lama;
        for (int k : idx) {
            ubah.push_back(rows[size_t(k)]);
            lama.push_back(sebelum[size_t(k)]);
        }
        citra(norek, n, lama);
        tulis(norek, ubah, n, true);
        // Cash is debited with the whole payment, and the loan and interest accounts are credited
        // with its two parts, so debit and credit are equal: ap + ab on either side.
        jurnal(n, tgl, QStringLiteral("32"), norek, {{"11001", ap + ab, {}}, {"13001", {}, ap}, {"41001", {}, ab}});
        commit();
    }

private:
    // One journal line: d goes to Debet and k to Kredit. Callers fill one of them and leave the
    // other as a default Currency.
    struct Baris { const char *akun; Currency d, k; };
    void begin() {
        ++statements;
        if (!db_.transaction()) die("bare: begin");
    }
    void commit() {
        ++statements;
        if (!db_.commit()) die("bare: commit");
    }
    // Binds by position, so the list must follow the order of the placeholders. Executing a query
    // again discards its earlier result, so a caller has to read what it needs before the same
    // query runs next.
    void run(QSqlQuery &q, const QVariantList &v) {
        for (int i = 0; i < v.size(); ++i) q.bindValue(i, v[i]);
        ++statements;
        if (!q.exec()) die(qPrintable(q.lastError().text()));
    }
    // Asks the database function for the next receipt number, with a key made of the prefix and
    // the day: 5 January 2026 gives "P001050126". It is called inside the open transaction, before
    // the rows that carry the number are written.
    QString nomorNota(QDate tgl) {
        run(nota_, {QStringLiteral("P001") + tgl.toString(QStringLiteral("ddMMyy"))});
        if (!nota_.next()) die("bare: no number");
        return nota_.value(0).toString();
    }
    // Numbers the lines from 1 and flattens them into one value list, 11 values per line. It takes
    // two or three lines: three fit the prepared statement, and the text below has room for
    // exactly two.
    void jurnal(const QString &n, QDate tgl, const QString &sandi, const QString &norek, const std::vector<Baris> &b) {
        QVariantList v;
        int row = 0;
        for (const Baris &x : b) {
            v << n << ++row << tgl << QStringLiteral("Angsuran pinjaman Pinjaman ") + norek << QLatin1String(x.akun)
              << QStringLiteral("NAMA") << Db::money(x.d) << Db::money(x.k) << QDateTime(tgl, QTime(10, 0)) << sandi << norek;
        }
        if (b.size() == 3) {
            run(jur_, v);
            return;
        }
        // Two lines: the same statement shape, built once per call.
        QString sql = QStringLiteral("INSERT INTO tjurnal (Jns_Jurnal, No_bukti, Row_id, Tgl_validasi, Tahun, Keterangan,"
                                     " Kode_perk, Nama_perk, Debet, Kredit, Tgl_Edit, User, Sandi_Trans_Id, Norek_Pinj) VALUES"
                                     " ('JK', ?, ?, ?, 2026, ?, ?, ?, ?, ?, ?, 'Bench', ?, ?), ('JK', ?, ?, ?, 2026, ?, ?, ?, ?, ?, ?, 'Bench', ?, ?)");
        ++statements;
        Db::exec(db_, sql, v);
    }
    // Writes the given schedule rows in one statement, with the values placed in the text because
    // the number of rows varies from 1 to 360. The receipt number written is the one held in each
    // row.
    void tulis(const QString &norek, const std::vector<BarisJadwal> &rows, const QString &n, bool ganti) {
        // Without rows the text would end after VALUES, which is not valid SQL.
        if (rows.empty()) return;
        QString sql = QStringLiteral("INSERT INTO tp_pinj_d (DET_ID, NOREK_PINJ, NOMOR, TGL_ANGS, TGL_TRANS, POKOK, BUNGA,"
                                     " TOTAL_ANGS, BAKI_DEBET, TOTAL_BUNGA, NO_NOTA, STATUS_ANGS, STAFF_ID, TGL_EDIT) VALUES ");
        // Room for about 160 characters per row, 57,600 for a 360-month loan, so that the text is
        // not moved again and again while it grows.
        sql.reserve(int(rows.size()) * 160);
        for (size_t k = 0; k < rows.size(); ++k) {
            const BarisJadwal &b = rows[k];
            sql += (k ? QStringLiteral(",(") : QStringLiteral("(")) + QString::number(b.detId) + QStringLiteral(",'") + norek
                 + QStringLiteral("',") + QString::number(b.nomor) + QStringLiteral(",'")
                 + b.tglAngs.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("',")
                 + (b.tglTrans.isValid() ? QLatin1Char('\'') + b.tglTrans.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'')
                                         : QStringLiteral("NULL"))
                 + ',' + b.pokok.toSql() + ',' + b.bunga.toSql() + ',' + b.totalAngs.toSql() + ',' + b.bakiDebet.toSql()
                 + ',' + b.totalBunga.toSql() + ',' + (b.noNota.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + b.noNota + QLatin1Char('\''))
                 + ',' + QString::number(b.statusAngs) + (b.staffId.isEmpty() ? QStringLiteral(",NULL,NULL)") : QStringLiteral(",'bench',NOW())"));
        }
        // With ganti, a row whose key already exists is updated in place instead of failing as a
        // duplicate; VALUES(x) is the value the insert would have stored. The account, NOMOR and
        // TGL_ANGS are not in the list, so a payment leaves them as they are.
        if (ganti)
            sql += QStringLiteral(" ON DUPLICATE KEY UPDATE TGL_TRANS = VALUES(TGL_TRANS), POKOK = VALUES(POKOK),"
                                  " BUNGA = VALUES(BUNGA), TOTAL_ANGS = VALUES(TOTAL_ANGS), BAKI_DEBET = VALUES(BAKI_DEBET),"
                                  " TOTAL_BUNGA = VALUES(TOTAL_BUNGA), NO_NOTA = VALUES(NO_NOTA), STATUS_ANGS = VALUES(STATUS_ANGS),"
                                  " STAFF_ID = VALUES(STAFF_ID), TGL_EDIT = VALUES(TGL_EDIT)");
        (void)n;
        ++statements;
        QSqlQuery q(db_);
        if (!q.exec(sql)) die(qPrintable(q.lastError().text()));
    }
    // Stores the schedule rows as they were before a payment, under the receipt number of that
    // payment. It must be given the old rows (lama), not the ones bayar has changed.
    void citra(const QString &norek, const QString &n, const std::vector<BarisJadwal> &rows) {
        if (rows.empty()) return;
        QString sql = QStringLiteral("INSERT INTO tp_pinj_d_sebelum (NOREK_PINJ, NO_NOTA_BAYAR, NOMOR, POKOK, BUNGA, TOTAL_ANGS,"
                                     " BAKI_DEBET, TOTAL_BUNGA, STATUS_ANGS) VALUES ");
        for (size_t k = 0; k < rows.size(); ++k) {
            const BarisJadwal &b = rows[k];
            sql += (k ? QStringLiteral(",('") : QStringLiteral("('")) + norek + QStringLiteral("','") + n + QStringLiteral("',")
                 + QString::number(b.nomor) + ',' + b.pokok.toSql() + ',' + b.bunga.toSql() + ',' + b.totalAngs.toSql()
                 + ',' + b.bakiDebet.toSql() + ',' + b.totalBunga.toSql() + ',' + QString::number(b.statusAngs) + ')';
        }
        ++statements;
        QSqlQuery q(db_);
        if (!q.exec(sql)) die(qPrintable(q.lastError().text()));
    }

    QSqlDatabase db_;
    QSqlQuery akun_, baris_, nota_, upd_, mut_, jur_;
};

// What both sides must have produced alike: per account, the schedule's
// totals, the movements and the journal lines.
QString ringkas(QSqlDatabase db, const QString &norek) {
    // The result has four sections split by '|': 0 schedule, 1 movements, 2 journal, 3
    // before-images. CONCAT_WS leaves out null sums but returns an empty string rather than null,
    // so an account without rows still has its four sections and section() finds the right one.
    return Db::scalar(db, QStringLiteral(
        "SELECT CONCAT_WS('|', (SELECT CONCAT_WS(',', SUM(POKOK), SUM(BUNGA), SUM(BAKI_DEBET), SUM(TOTAL_BUNGA),"
        " SUM(STATUS_ANGS)) FROM tp_pinj_d WHERE NOREK_PINJ = ?), (SELECT CONCAT_WS(',', COUNT(*), SUM(TOTAL_ANGS),"
        " MIN(BAKI_DEBET)) FROM tp_pinj_mutasi WHERE NOREK_PINJ = ?), (SELECT CONCAT_WS(',', COUNT(*), SUM(Debet),"
        " SUM(Kredit)) FROM tjurnal WHERE Norek_Pinj = ?), (SELECT COUNT(*) FROM tp_pinj_d_sebelum WHERE NOREK_PINJ = ?))"),
        {norek, norek, norek, norek}).toString();
}
}  // namespace

int main(int argc, char **argv) {
    // Qt reads the platform when the application object is created, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDb::settings();
    TDmodul dm;
    QString e = dm.connectTo(TestDb::settings());
    if (!e.isEmpty()) die(qPrintable(e));
    QSqlDatabase db = dm.dbVyx();
    siapkan(db);

    TransaksiPinjaman t(db);
    t.muatPengaturan(false);
    // Both sides work on the same connection, so their transactions must follow each other and
    // never overlap.
    Bare bare(db);
    const QDate cair(2026, 1, 5);
    // Every 12-month loan disbursed on both sides first (not measured).
    for (int i = 1; i <= kLoans; ++i) {
        RekeningPinjaman rek = t.muatRekening(norek(i));
        auto h = t.simpan(minta(rek, QStringLiteral("31"), cair, 0));
        if (!std::holds_alternative<HasilPinjaman>(h)) die("disbursement refused");
        bare.realisasi(norek(kLoans + i), 12, Currency::fromUnits(1200000), cair);
    }
    // One element more than there are loans, so that the loan number is the index; element 0 stays
    // empty.
    std::vector<RekeningPinjaman> rek(kLoans + 1);
    // Loaded again after the disbursement, because the requests need the schedule it wrote and the
    // current versi.
    for (int i = 1; i <= kLoans; ++i) rek[size_t(i)] = t.muatRekening(norek(i));

    std::vector<double> ours, ref, ratios;
    int saves = 0, statements = 0;
    // Leaves the disbursements above out of the average, which is taken over the instalments.
    bare.statements = 0;
    for (int round = 0; round < kRounds; ++round) {
        double ms = 0;
        for (int k = 0; k < kPerRound; ++k) {
            // Runs on across the rounds, from 0 to 9999, so two rounds of 500 go once through the
            // 1000 loans. In round 2 with k = 0, n is 1000: loan 1 again, now with instalment 2.
            const int n = round * kPerRound + k;
            const int a = 1 + n % kLoans;
            const int ke = rek[size_t(a)].angsKe + 1;
            const QDate tgl = kBuka.addMonths(ke);
            PermintaanPinjaman r = minta(rek[size_t(a)], QStringLiteral("32"), tgl, ke);
            // The counter is cleared before the checks and read right after the save, so reloading
            // the account below enters neither the time nor the count.
            t.resetStatements();
            QElapsedTimer clock;
            clock.start();
            try {
                if (auto p = t.periksa(r, rek[size_t(a)])) die(qPrintable(p->message));
                auto h = t.simpan(r);
                if (auto *p = std::get_if<PenolakanPinjaman>(&h)) die(qPrintable(p->message));
            } catch (const DbError &err) {
                die(qPrintable(err.message()));
            }
            ms += clock.nsecsElapsed() / 1e6;
            statements += t.statements();
            ++saves;
            // The window shows the account again after the save.
            rek[size_t(a)] = t.muatRekening(norek(a));
        }
        ours.push_back(ms / kPerRound);
        QElapsedTimer clock;
        clock.start();
        for (int k = 0; k < kPerRound; ++k) {
            const int n = round * kPerRound + k;
            const int a = kLoans + 1 + n % kLoans;
            // Gives the same instalment number as angsKe + 1 on the program's side: n = 1000 gives
            // 2. It serves for the date alone, as angsuran reads the number from the account.
            const int ke = 1 + n / kLoans;
            bare.angsuran(norek(a), kBuka.addMonths(ke), a % 2 == 0);
        }
        ref.push_back(clock.nsecsElapsed() / 1e6 / kPerRound);
        // Both halves of a round run right after each other, so a slow spell of the machine tends
        // to hit both and largely cancels out in the ratio.
        ratios.push_back(ours.back() / ref.back());
        if (round % 5 == 4)
            std::printf("loan-save round %d: program %.3f ms per instalment, bare %.3f ms\n", round + 1, ours.back(), ref.back());
    }
    // A sample of 11 loans, 1, 98, 195 and so on to 971. The step is odd, so the sample alternates
    // between the two kinds. Sections 0, 1 and 3 are compared: schedule, movements and
    // before-images.
    for (int i = 1; i <= kLoans; i += 97)
        if (ringkas(db, norek(i)).section('|', 0, 1) != ringkas(db, norek(kLoans + i)).section('|', 0, 1)
            || ringkas(db, norek(i)).section('|', 3) != ringkas(db, norek(kLoans + i)).section('|', 3))
            die(qPrintable(QStringLiteral("the sides differ on loan %1: %2 / %3").arg(i).arg(ringkas(db, norek(i)),
                                                                                          ringkas(db, norek(kLoans + i)))));
    const double bareStatements = double(bare.statements) / (kRounds * kPerRound);
    std::printf("loan-save: %d instalments on %d loans per side (half of kind M); program %.3f ms per save "
                "(%.1f statements), bare %.3f ms per save (%.1f statements)\n",
                saves, kLoans, median(ours), double(statements) / saves, median(ref), bareStatements);
    std::printf("loan-save: ratio %.2f (target <= 2)\n", median(ratios));

    // The long loan: disbursement (360 rows) and the first instalment of
    // kind "M" (the paid row and the 359 after it rewritten).
    std::vector<double> ours2, ref2, ratios2;
    int st2 = 0;
    bare.statements = 0;
    for (int round = 0; round < kLongRounds; ++round) {
        QElapsedTimer clock;
        // Here the clock also covers loading the account before each of the two saves, and the
        // statement count spans both saves, unlike in the first part.
        clock.start();
        t.resetStatements();
        RekeningPinjaman r0 = t.muatRekening(norek(5001 + round));
        auto h = t.simpan(minta(r0, QStringLiteral("31"), cair, 0));
        if (!std::holds_alternative<HasilPinjaman>(h)) die("long disbursement refused");
        // The second load is needed: the schedule did not exist in r0, and minta takes the amounts
        // of instalment 1 from it.
        RekeningPinjaman r1 = t.muatRekening(norek(5001 + round));
        auto h2 = t.simpan(minta(r1, QStringLiteral("32"), kBuka.addMonths(1), 1));
        if (auto *p = std::get_if<PenolakanPinjaman>(&h2)) die(qPrintable(p->message));
        // Makes sure the measured case is the intended one: paying instalment 1 of a kind "M" loan
        // touches the paid row and the 359 after it. The get cannot throw here, since a refusal
        // has already ended the run.
        if (std::get<HasilPinjaman>(h2).barisJadwal != 360) die("the long instalment did not rewrite its 360 rows");
        st2 += t.statements();
        ours2.push_back(clock.nsecsElapsed() / 1e6);
        clock.restart();
        bare.realisasi(norek(6001 + round), 360, Currency::fromUnits(36000000), cair);
        bare.angsuran(norek(6001 + round), kBuka.addMonths(1), true);
        ref2.push_back(clock.nsecsElapsed() / 1e6);
        ratios2.push_back(ours2.back() / ref2.back());
        // Done after both times are taken, so the summary queries are not measured. Each long pair
        // is compared, not a sample.
        if (ringkas(db, norek(5001 + round)).section('|', 0, 1) != ringkas(db, norek(6001 + round)).section('|', 0, 1))
            die(qPrintable(QStringLiteral("the sides differ on the long loan: %1 / %2")
                               .arg(ringkas(db, norek(5001 + round)), ringkas(db, norek(6001 + round)))));
    }
    std::printf("loan-save-360: disbursement and first instalment of a 360-month loan; program %.2f ms "
                "(%.1f statements), bare %.2f ms (%.1f statements)\n",
                median(ours2), double(st2) / kLongRounds, median(ref2), double(bare.statements) / kLongRounds);
    std::printf("loan-save-360: ratio %.2f (target <= 2)\n", median(ratios2));
    TestDb::drop();
    return 0;
}
