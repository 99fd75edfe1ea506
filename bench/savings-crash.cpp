// savings-crash: eight workstations save 500 movements each on ten shared
// savings accounts, as the transaction window does (the checks, then the
// save), while the database server is killed (SIGKILL) twice and started
// again. A clerk whose save failed on a lost connection waits until the
// server answers again and goes on with the next one.
//
// At the end: every save the clerk was told was done is stored once; no save
// the clerk was told had failed is stored; a save whose "Commit" got no
// answer is counted apart (stored or not, once at most); no clerk saw a
// deadlock or lock wait text; every account's rows run on without a gap and
// end at its balance; every voucher is balanced. Run by scripts/bench (it
// needs the server that script starts); not part of the tests.
#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <vector>
#include "savings/TransaksiTabungan.h"
#include "support/TestDb.h"

namespace {
const int kStations = 8;
const int kSaves = 500;
const int kAccounts = 10;
const QDate kTanggal(2026, 12, 21);

QString norek(int i) { return QStringLiteral("0101.%1").arg(i, 5, 10, QLatin1Char('0')); }

// Each save has an amount of its own, so that it can be found afterwards.
Currency jumlah(int station, int k) { return Currency::fromUnits(10000 + station * 1000 + k); }

enum class Hasil { Disimpan, Gagal, TidakPasti, Ditolak, TidakDicoba };

struct Catatan {
    std::vector<Hasil> hasil = std::vector<Hasil>(size_t(kStations * kSaves), Hasil::TidakDicoba);
    QMutex lock;
    QStringList pesanGagal;
};

void sampaiTerhubung(QSqlDatabase c) {
    while (!Db::ping(c) && !Db::reconnect(c)) QThread::msleep(100);
}

void workstation(int s, Catatan &catat, std::atomic<int> &progress) {
    const QString name = QStringLiteral("ws%1").arg(s);
    {
        QSqlDatabase c = TestDb::connection(name);
        TransaksiTabungan t(c);
        t.muatPengaturan(QStringLiteral("01"), QStringLiteral("0101"));
        for (int k = 0; k < kSaves; ++k, ++progress) {
            PermintaanTabungan r;
            r.tglTrans = QDateTime(kTanggal, QTime(9, 0));
            r.tglEdit = QDateTime::currentDateTime();
            r.norek = norek(1 + (s * 7 + k) % kAccounts);
            r.sandi = k % 3 == 2 ? QStringLiteral("02") : QStringLiteral("01");
            r.jumlah = jumlah(s, k);
            r.tglKerja = kTanggal;
            r.userId = QStringLiteral("ws%1").arg(s);
            r.userName = r.userId;
            Hasil &h = catat.hasil[size_t(s * kSaves + k)];
            try {
                RekeningTabungan rek = t.muatRekening(r.norek.right(5), kTanggal);
                if (t.periksa(r, rek)) {
                    h = Hasil::Ditolak;
                    continue;
                }
            } catch (const DbError &) {
                // Before the question: nothing was asked, nothing saved.
                sampaiTerhubung(c);
                continue;
            }
            try {
                auto x = t.simpan(r);
                h = std::holds_alternative<HasilSimpanTabungan>(x) ? Hasil::Disimpan : Hasil::Ditolak;
            } catch (const Db::CommitUnknown &) {
                h = Hasil::TidakPasti;
            } catch (const DbError &e) {
                h = Hasil::Gagal;
                QMutexLocker l(&catat.lock);
                catat.pesanGagal << e.message();
            }
            if (h != Hasil::Disimpan) sampaiTerhubung(c);
        }
        c.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void bunuhServer() {
    const QByteArray dir = qgetenv("KOPERASI_DB_DIR");
    QFile f(QString::fromLocal8Bit(dir) + QStringLiteral("/mariadbd.pid"));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "savings-crash: no pid file in KOPERASI_DB_DIR (run through scripts/bench)\n");
        std::exit(2);
    }
    const pid_t pid = pid_t(f.readAll().trimmed().toLongLong());
    ::kill(pid, SIGKILL);
    while (::kill(pid, 0) == 0) QThread::msleep(10);
    QProcess p;
    p.start(QStringLiteral(KOPERASI_SOURCE_DIR "/scripts/localdb"), {QStringLiteral("start")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        std::fprintf(stderr, "savings-crash: the server did not start again\n");
        std::exit(1);
    }
}
}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QSqlDatabase db = TestDb::connection(QStringLiteral("main"));
    Db::exec(db, QStringLiteral("UPDATE mkonfigurasi SET TglProsesTtpBuku = '2026-11-30', PerkiraanKas = '11001'"));
    Db::exec(db, QStringLiteral("INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, sub_perk, dk) VALUES "
                                "(2026, '11001', 'KAS BESAR', 'True', 'D'), (2026, '21101', 'TABUNGAN ANGGOTA', 'True', 'K')"));
    for (int i = 1; i <= kAccounts; ++i) {
        Db::exec(db, QStringLiteral("INSERT INTO tm_anggota (anggota_id, nama) VALUES (?, ?)"),
                 {norek(i).right(5), QStringLiteral("ANGGOTA %1").arg(i)});
        Db::exec(db, QStringLiteral("INSERT INTO ts_simp_m (norek_simp, produk_id, anggota_id, tgl_buka, saldo_awal, saldo_akhir)"
                                    " VALUES (?, '0101', ?, '2026-01-05 08:00:00', 100000000, 100000000)"),
                 {norek(i), norek(i).right(5)});
    }

    Catatan catat;
    std::atomic<int> progress{0};
    std::vector<QThread *> threads;
    for (int s = 0; s < kStations; ++s) threads.push_back(QThread::create(workstation, s, std::ref(catat), std::ref(progress)));
    for (QThread *t : threads) t->start();
    const int total = kStations * kSaves;
    int kills = 0;
    for (int at : {total / 3, 2 * total / 3}) {
        while (progress < at) QThread::msleep(5);
        bunuhServer();
        ++kills;
        std::printf("savings-crash: server killed and started again at %d of %d saves\n", int(progress), total);
    }
    for (QThread *t : threads) {
        t->wait();
        delete t;
    }

    db = TestDb::connection(QStringLiteral("main"));
    int salah = 0;
    auto masalah = [&](const QString &m) {
        if (++salah <= 20) std::printf("savings-crash: FAULT %s\n", qPrintable(m));
    };
    int n[5] = {0, 0, 0, 0, 0}, tidakPastiTersimpan = 0;
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT staff_id, setor + tarik, COUNT(*) FROM ts_simp_d GROUP BY staff_id, setor + tarik"));
    QHash<QString, int> tersimpan;
    while (q.next()) tersimpan[q.value(0).toString() + '/' + Db::money(q.value(1)).toSql()] = q.value(2).toInt();
    for (int s = 0; s < kStations; ++s)
        for (int k = 0; k < kSaves; ++k) {
            const Hasil h = catat.hasil[size_t(s * kSaves + k)];
            ++n[int(h)];
            const int c = tersimpan.value(QStringLiteral("ws%1/").arg(s) + jumlah(s, k).toSql());
            const QString siapa = QStringLiteral("ws%1 save %2").arg(s).arg(k);
            if (c > 1) masalah(siapa + QStringLiteral(" stored %1 times").arg(c));
            if (h == Hasil::Disimpan && c != 1) masalah(siapa + QStringLiteral(" confirmed but not stored"));
            if (h != Hasil::Disimpan && h != Hasil::TidakPasti && c != 0) masalah(siapa + QStringLiteral(" stored though not confirmed"));
            if (h == Hasil::TidakPasti && c == 1) ++tidakPastiTersimpan;
        }
    for (const QString &m : catat.pesanGagal)
        if (m.contains(QLatin1String("Deadlock"), Qt::CaseInsensitive) || m.contains(QLatin1String("Lock wait"), Qt::CaseInsensitive))
            masalah(QStringLiteral("a clerk saw: ") + m);
    // Each account's rows: numbered 1.. without a gap, each balance the one
    // before moved by its amount, ending at the account's balance.
    for (int i = 1; i <= kAccounts; ++i) {
        QSqlQuery d = Db::exec(db, QStringLiteral("SELECT det_id, setor, tarik, saldo FROM ts_simp_d WHERE norek_simp = ? ORDER BY det_id"),
                               {norek(i)});
        Currency saldo = Currency::fromUnits(100000000);
        int det = 0;
        while (d.next()) {
            saldo = saldo + Db::money(d.value(1)) - Db::money(d.value(2));
            if (d.value(0).toInt() != ++det || Db::money(d.value(3)) != saldo)
                masalah(norek(i) + QStringLiteral(" row %1 out of line").arg(det));
        }
        if (Db::money(Db::scalar(db, QStringLiteral("SELECT saldo_akhir FROM ts_simp_m WHERE norek_simp = ?"), {norek(i)})) != saldo)
            masalah(norek(i) + QStringLiteral(" balance differs from its last row"));
    }
    const int tidakSeimbang = Db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM (SELECT no_bukti FROM tjurnal GROUP BY no_bukti"
                                                            " HAVING SUM(debet) <> SUM(kredit) OR COUNT(*) <> 2) x")).toInt();
    const int tanpaJurnal = Db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ts_simp_d d WHERE NOT EXISTS"
                                                          " (SELECT 1 FROM tjurnal j WHERE j.no_bukti = d.no_nota)")).toInt();
    const int jurnalTanpaBaris = Db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM tjurnal j WHERE NOT EXISTS"
                                                               " (SELECT 1 FROM ts_simp_d d WHERE d.no_nota = j.no_bukti)")).toInt();
    if (tidakSeimbang) masalah(QStringLiteral("%1 vouchers unbalanced").arg(tidakSeimbang));
    if (tanpaJurnal || jurnalTanpaBaris)
        masalah(QStringLiteral("%1 rows without journal lines, %2 lines without a row").arg(tanpaJurnal).arg(jurnalTanpaBaris));

    std::printf("savings-crash: %d saves by %d workstations on %d accounts, server killed %d times\n", total, kStations,
                kAccounts, kills);
    std::printf("savings-crash: done %d, failed %d (told so, none stored), result unknown %d (%d of them stored),"
                " refused %d, stopped before the question %d\n",
                n[0], n[1], n[2], tidakPastiTersimpan, n[3], n[4]);
    std::printf("savings-crash: %s\n", salah ? qPrintable(QStringLiteral("%1 FAULTS").arg(salah)) : "no fault");
    TestDb::drop();
    return salah ? 1 : 0;
}
