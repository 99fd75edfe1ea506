// Savings saves on a database that several workstations share, and that can
// lose a connection at any moment. The faults pinned here: a new account's
// first movements and its neighbour's insert deadlocking on gap locks; a
// deadlock or lock wait reaching the clerk instead of running the save
// again; a save stored by "Commit" and reported as failed because the
// connection dropped right after it; the save's cost growing with
// the account's history (it read and locked every row of the account).
#include <algorithm>
#include <QMap>
#include <QMutex>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include "savings/TabunganFixture.h"
#include "support/Workstations.h"

namespace {
// The server's counters of this session that show the work of a save:
// statements sent by the client, statements by kind, rows read by kind.
QMap<QString, qlonglong> kerja(QSqlDatabase db) {
    QMap<QString, qlonglong> m;
    QSqlQuery q = Db::exec(db, "SHOW SESSION STATUS WHERE Variable_name LIKE 'Handler\\_read\\_%'"
                               " OR Variable_name LIKE 'Com\\_select' OR Variable_name LIKE 'Com\\_insert'"
                               " OR Variable_name LIKE 'Com\\_update' OR Variable_name LIKE 'Com\\_delete'"
                               " OR Variable_name = 'Questions' OR Variable_name = 'Com_stmt_reprepare'");
    while (q.next()) m[q.value(0).toString()] = q.value(1).toLongLong();
    return m;
}

QMap<QString, qlonglong> selisih(const QMap<QString, qlonglong> &a, const QMap<QString, qlonglong> &b) {
    QMap<QString, qlonglong> d;
    for (auto it = b.begin(); it != b.end(); ++it) d[it.key()] = it.value() - a.value(it.key());
    return d;
}

std::string teks(const QMap<QString, qlonglong> &m) {
    QStringList l;
    for (auto it = m.begin(); it != m.end(); ++it) l << it.key() + '=' + QString::number(it.value());
    return l.join(' ').toStdString();
}
}  // namespace

class TabunganBersama : public TabunganFixture {
protected:
    void TearDown() override {
        Db::hooks() = {};
        TabunganFixture::TearDown();
    }
    void anggota(int id) {
        TestDb::runSql(QStringLiteral("INSERT INTO tm_anggota (anggota_id, nama) VALUES ('%1', 'ANGGOTA %1')")
                           .arg(id, 5, 10, QLatin1Char('0')));
    }
    QString bukaNomor(int id, const char *saldo) {
        anggota(id);
        return buka(QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0')).toLatin1().constData(), saldo);
    }
    TransaksiTabungan aturanDi(QSqlDatabase c) {
        TransaksiTabungan t(c);
        t.muatPengaturan(produk, prefix);
        return t;
    }
    // Every row of the account once, numbered 1.. without a gap, each
    // balance the one before moved by its own amount, ending at the
    // account's balance.
    void barisUtuh(const QString &norek, const Currency &saldoAwal, int baris) {
        SCOPED_TRACE(norek.toStdString());
        QSqlQuery q = Db::exec(db(), "SELECT det_id, setor, tarik, saldo FROM ts_simp_d WHERE norek_simp = ? ORDER BY det_id",
                               {norek});
        Currency saldo = saldoAwal;
        int n = 0;
        while (q.next()) {
            EXPECT_EQ(q.value(0).toInt(), ++n);
            saldo = saldo + Db::money(q.value(1)) - Db::money(q.value(2));
            EXPECT_EQ(Db::money(q.value(3)), saldo) << "row " << n;
        }
        EXPECT_EQ(n, baris);
        EXPECT_EQ(saldoAkhir(norek), saldo);
        EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM tjurnal WHERE norek_simp = ?", {norek}).toInt(), 2 * baris);
    }

    QString produk = QStringLiteral("01"), prefix = QStringLiteral("0101");
};

TEST_F(TabunganBersama, NewAccountsAndTheirNeighboursSavingAtOnce) {
    const int rounds = 12, perRound = 8;
    QMutex lock;
    QStringList errors;
    std::atomic<int> retries{0};
    Db::hooks().onRetry = [&](const DbError &, int) { ++retries; };
    for (int round = 0; round < rounds; ++round) {
        // A fresh account and the one after it in key order, which already
        // has a movement: the first rows of the one go into the gap before
        // the rows of the other.
        const QString baru = bukaNomor(100 + 2 * round, "50000");
        const QString tetangga = bukaNomor(101 + 2 * round, "50000");
        TransaksiTabungan t = aturan();
        simpanOk(t, minta(tetangga, "01", "5000"));
        Workstations::atOnce(2, [&](int i, QSqlDatabase c) {
            TransaksiTabungan ws = aturanDi(c);
            for (int k = 0; k < perRound; ++k) {
                try {
                    auto h = ws.simpan(minta(i == 0 ? baru : tetangga, "01", "5000"));
                    if (auto *p = std::get_if<PenolakanTabungan>(&h)) {
                        QMutexLocker l(&lock);
                        errors << p->message;
                    }
                } catch (const DbError &e) {
                    QMutexLocker l(&lock);
                    errors << e.message();
                }
            }
        });
        barisUtuh(baru, rp("50000"), perRound);
        barisUtuh(tetangga, rp("50000"), perRound + 1);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The saves take no lock on the movements, so nothing had to run again.
    EXPECT_EQ(retries.load(), 0);
}

// Two transactions lock two rows in opposite order: the other one holds the
// voucher counter the save needs and then asks for the account row the save
// holds. The server picks the save (it has done less) and rolls it back;
// the save runs again and lands once, with the first voucher number.
TEST_F(TabunganBersama, ADeadlockIsRunAgainAndLandsOnce) {
    const QString a = buka("00001", "100000");
    TestDb::runSql("INSERT INTO tm_nomor_urut (kunci, nilai) VALUES ('S|S00001211226', 0)");
    auto deadlocks = [this] {
        QSqlQuery q = Db::exec(db(), "SHOW GLOBAL STATUS LIKE 'Innodb_deadlocks'");
        return q.next() ? q.value(1).toLongLong() : -1;
    };
    const qlonglong sebelum = deadlocks();
    std::atomic<bool> siap{false}, selesai{false};
    std::vector<int> retryCodes;
    Db::hooks().onRetry = [&](const DbError &e, int) { retryCodes.push_back(e.code()); };
    std::variant<HasilSimpanTabungan, PenolakanTabungan> hasil;
    QString gagal, gagalLain;
    Workstations::atOnce(2, [&](int i, QSqlDatabase c) {
        try {
            if (i == 0) {
                while (!siap) QThread::msleep(1);
                hasil = aturanDi(c).simpan(minta(a, "01", "5000"));
                selesai = true;
            } else {
                Db::exec(c, "Set autocommit=0");
                // Work of its own first, so that the server rolls the save back.
                Db::exec(c, "INSERT INTO tm_nomor_urut (kunci, nilai) SELECT CONCAT('zz|', seq), 0 FROM seq_1_to_200");
                Db::exec(c, "SELECT nilai FROM tm_nomor_urut WHERE kunci = 'S|S00001211226' FOR UPDATE");
                siap = true;
                // Once the save holds the account row, ask for it.
                Workstations::untilLocked("SELECT norek_simp FROM ts_simp_m WHERE norek_simp = ? FOR UPDATE", {a},
                                          [&] { return selesai.load(); });
                Db::exec(c, "SELECT saldo_akhir FROM ts_simp_m WHERE norek_simp = ? FOR UPDATE", {a});
                Db::exec(c, "Rollback");
                Db::exec(c, "Set autocommit=1");
            }
        } catch (const DbError &e) {
            (i == 0 ? gagal : gagalLain) = e.message();
            if (i == 0) selesai = true;
        }
    });
    ASSERT_TRUE(gagal.isEmpty()) << gagal.toStdString();
    ASSERT_TRUE(gagalLain.isEmpty()) << "the other transaction was rolled back instead: " << gagalLain.toStdString();
    ASSERT_TRUE(std::holds_alternative<HasilSimpanTabungan>(hasil));
    EXPECT_EQ(retryCodes, std::vector<int>({1213}));
    EXPECT_GT(deadlocks(), sebelum);
    EXPECT_EQ(std::get<HasilSimpanTabungan>(hasil).noNota, "S0000121122601");
    barisUtuh(a, rp("100000"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tm_nomor_urut WHERE kunci LIKE 'zz|%'"), 0);
}

// A lock wait timeout ends only the statement that waited: the save rolls
// its whole transaction back and runs again once the row is free.
TEST_F(TabunganBersama, ALockWaitTimeoutIsRunAgain) {
    const QString a = buka("00001", "100000");
    std::atomic<bool> siap{false}, diulang{false};
    std::vector<int> retryCodes;
    Db::hooks().onRetry = [&](const DbError &e, int) {
        retryCodes.push_back(e.code());
        diulang = true;
    };
    std::variant<HasilSimpanTabungan, PenolakanTabungan> hasil;
    QString gagal;
    Workstations::atOnce(2, [&](int i, QSqlDatabase c) {
        try {
            if (i == 0) {
                while (!siap) QThread::msleep(1);
                Db::exec(c, "SET SESSION innodb_lock_wait_timeout = 1");
                hasil = aturanDi(c).simpan(minta(a, "01", "5000"));
            } else {
                Db::exec(c, "Set autocommit=0");
                Db::exec(c, "SELECT saldo_akhir FROM ts_simp_m WHERE norek_simp = ? FOR UPDATE", {a});
                siap = true;
                while (!diulang) QThread::msleep(1);
                Db::exec(c, "Rollback");
                Db::exec(c, "Set autocommit=1");
            }
        } catch (const DbError &e) {
            gagal = e.message();
        }
    });
    ASSERT_TRUE(gagal.isEmpty()) << gagal.toStdString();
    ASSERT_TRUE(std::holds_alternative<HasilSimpanTabungan>(hasil));
    EXPECT_EQ(retryCodes, std::vector<int>({1205}));
    barisUtuh(a, rp("100000"), 1);
}

// The session is killed from a second connection right after "Commit"
// answered: the save is stored, so it is reported as done, and the next
// save opens the connection again by itself.
TEST_F(TabunganBersama, AConnectionKilledRightAfterCommitReportsTheSaveAsDone) {
    const QString a = buka("00001", "100000");
    QSqlDatabase lain = TestDb::connection("lain");
    const qlonglong sesi = Workstations::sessionId(db());
    Db::hooks().afterCommit = [&](QSqlDatabase) { Db::exec(lain, "KILL CONNECTION ?", {sesi}); };
    TransaksiTabungan t = aturan();
    auto h = t.simpan(minta(a, "01", "5000"));
    Db::hooks() = {};
    ASSERT_TRUE(std::holds_alternative<HasilSimpanTabungan>(h));
    EXPECT_EQ(std::get<HasilSimpanTabungan>(h).detId, 1);
    EXPECT_EQ(Db::scalar(lain, "SELECT COUNT(*) FROM ts_simp_d WHERE no_nota = ?",
                         {std::get<HasilSimpanTabungan>(h).noNota}).toInt(), 1);
    auto h2 = t.simpan(minta(a, "01", "5000"));
    ASSERT_TRUE(std::holds_alternative<HasilSimpanTabungan>(h2));
    EXPECT_NE(Workstations::sessionId(db()), sesi);
    EXPECT_EQ(Db::scalar(db(), "SELECT @@autocommit").toInt(), 1);
    barisUtuh(a, rp("100000"), 2);
}

// "Commit" sent and its answer lost: whether the save is stored is not
// known to the program. Both ways the save says so (CommitUnknown), and the
// connection is open again so that the account can be read back.
TEST_F(TabunganBersama, ACommitWithoutAnswerIsReportedAsUnknown) {
    const QString a = buka("00001", "100000");
    QSqlDatabase lain = TestDb::connection("lain");
    struct Case {
        const char *name;
        bool storedBeforeTheCut;  // the server committed, the answer was lost
    };
    for (const Case c : {Case{"cut before the server committed", false}, Case{"cut after it", true}}) {
        SCOPED_TRACE(c.name);
        const int sebelum = count("SELECT COUNT(*) FROM ts_simp_d");
        Db::hooks().beforeCommit = [&](QSqlDatabase d) {
            if (c.storedBeforeTheCut) Db::exec(d, "Commit");
            Db::exec(lain, "KILL CONNECTION ?", {Workstations::sessionId(d)});
        };
        TransaksiTabungan t = aturan();
        EXPECT_THROW(t.simpan(minta(a, "01", "5000")), Db::CommitUnknown);
        Db::hooks() = {};
        EXPECT_EQ(Db::scalar(db(), "SELECT @@autocommit").toInt(), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), sebelum + (c.storedBeforeTheCut ? 1 : 0));
    }
    barisUtuh(a, rp("100000"), 1);
}

// The work of a save, as the server counts it for the session, is the same
// for an account with 10 rows and one with 20,000: the checks before the
// question, the save, the window's refresh (balance before the month, the
// month's rows) and the undo.
TEST_F(TabunganBersama, TheWorkOfASaveDoesNotGrowWithTheAccountsHistory) {
    // Step by step, the counters of each step for each account.
    struct Langkah {
        const char *name;
        QMap<QString, qlonglong> perintah;  // statements sent, by kind
        qlonglong dibaca = 0;               // rows read, all kinds
        std::string semua;
    };
    std::vector<Langkah> langkah[2];
    qlonglong pertanyaan = 0;
    const int baris[2] = {10, 20000};
    // The rules run on a connection of their own, so that its counters hold
    // the save's work alone: nothing else of the program (the main window's
    // timers, a window's background count) sends anything on it. Opening a
    // table whose definition the server dropped from its cache (the other
    // test programs on the same server fill that cache) reads the server's
    // statistics tables in the session that opens it, a few rows more at a
    // random moment: that is no work of the save, and this session does not
    // read them.
    struct Sepi {
        QSqlDatabase db = TestDb::connection(QStringLiteral("kerja_sepi"));
        ~Sepi() {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("kerja_sepi"));
        }
    } sepi;
    Db::exec(sepi.db, "SET SESSION use_stat_tables = 'NEVER'");
    for (int i = 0; i < 2; ++i) {
        const QString norek = bukaNomor(11 + i, "100000");
        // The history in November; a posted journal line for each row.
        TestDb::runSql(QStringLiteral(
            "INSERT INTO ts_simp_d (norek_simp, det_id, tgl_trans, no_nota, setor, saldo, sandi_trans_id)"
            " SELECT '%1', seq, '2026-11-01 08:00:00' + INTERVAL seq MINUTE, CONCAT('H', seq), 10, 100000 + 10 * seq, '01'"
            " FROM seq_1_to_%2;"
            "INSERT INTO tjurnal (jns_jurnal, no_bukti, row_id, tgl_validasi, kode_perk, debet, pst, sandi_trans_id, norek_simp)"
            " SELECT 'JK', CONCAT('H', seq), 1, '2026-11-15', '11001', 10, 1, '06', '%1' FROM seq_1_to_%2;"
            "UPDATE ts_simp_m SET saldo_akhir = 100000 + 10 * %2 WHERE norek_simp = '%1';"
            "ANALYZE TABLE ts_simp_d, tjurnal;")
                           .arg(norek).arg(baris[i]));
        TransaksiTabungan t = aturanDi(sepi.db);
        PermintaanTabungan r = minta(norek, "01", "5000");
        RekeningTabungan rek;
        QList<MutasiTabungan> bulan;
        const std::pair<const char *, std::function<void()>> steps[] = {
            {"account entered", [&] { rek = t.muatRekening(norek.right(5), r.tglTrans.date()); }},
            {"checks before the question", [&] { ASSERT_FALSE(t.periksa(r, rek).has_value()); }},
            {"save", [&] {
                 auto h = t.simpan(r);
                 ASSERT_TRUE(std::holds_alternative<HasilSimpanTabungan>(h));
                 EXPECT_EQ(std::get<HasilSimpanTabungan>(h).detId, baris[i] + 1);
             }},
            {"balance before the month", [&] { t.SaldoAwal(norek, r.tglTrans.date()); }},
            {"the month's rows", [&] { bulan = t.mutasiBulan(norek, r.tglTrans.date()); }},
            {"undo checks", [&] { ASSERT_FALSE(t.periksaHapus(norek, bulan.value(0)).has_value()); }},
            {"undo", [&] {
                 auto u = t.hapus(norek, bulan.value(0));
                 ASSERT_TRUE(std::holds_alternative<Currency>(u));
                 EXPECT_EQ(std::get<Currency>(u), Currency::fromUnits(100000 + 10 * baris[i]));
             }},
        };
        // Once to warm up (the session prepares its statements), then three
        // times over (the undo leaves the history as it was); each counter's
        // least value. A step during which the server prepared a statement
        // again (the load of the other tests pushed the table's definition
        // out of its cache, and the statement ran a second time inside the
        // server) does not count, and is measured once more.
        QMap<QString, qlonglong> least[std::size(steps)];
        int counted[std::size(steps)] = {};
        auto allCounted = [&] { return std::all_of(std::begin(counted), std::end(counted), [](int n) { return n == 3; }); };
        for (int run = -1; run < 12 && !allCounted(); ++run)
            for (size_t k = 0; k < std::size(steps); ++k) {
                const auto awal = kerja(sepi.db);
                steps[k].second();
                auto d = selisih(awal, kerja(sepi.db));
                if (run < 0 || counted[k] == 3 || d.take("Com_stmt_reprepare") > 0) continue;
                for (auto it = d.begin(); it != d.end(); ++it)
                    least[k][it.key()] = counted[k] ? qMin(least[k][it.key()], it.value()) : it.value();
                ++counted[k];
            }
        for (size_t k = 0; k < std::size(steps); ++k) ASSERT_GT(counted[k], 0) << steps[k].first;
        for (size_t k = 0; k < std::size(steps); ++k) {
            if (QLatin1String(steps[k].first) == QLatin1String("save")) pertanyaan = least[k].value("Questions");
            Langkah l{steps[k].first, {}, 0, teks(least[k])};
            for (auto it = least[k].begin(); it != least[k].end(); ++it)
                (it.key().startsWith("Handler_read") ? l.dibaca : l.perintah[it.key()]) += it.value();
            langkah[i].push_back(l);
        }
        EXPECT_EQ(bulan.size(), 1);
    }
    // The same statements; the rows read the same but for the few that the
    // plan the server picks from its statistics may add (the history is
    // 19,990 rows longer).
    for (size_t k = 0; k < langkah[0].size(); ++k) {
        const Langkah &kecil = langkah[0][k], &besar = langkah[1][k];
        SCOPED_TRACE(kecil.name);
        EXPECT_EQ(kecil.perintah, besar.perintah) << kecil.semua << "\n" << besar.semua;
        EXPECT_LE(besar.dibaca, kecil.dibaca + 4) << kecil.semua << "\n" << besar.semua;
    }
    // The save: "Start transaction", the account row, the reads of the
    // save, the row, the balance, the journal lines, "Commit" (and the
    // reading of the counters).
    EXPECT_EQ(pertanyaan, 7 + 1);
}
