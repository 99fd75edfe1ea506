// savings-save: the save of a savings movement as the transaction window
// runs it (TransaksiTabungan: the checks before the question, then the save
// in its transaction: account row and row numbers read for update, posting
// lock, voucher number, movement row, balance, journal lines), against a
// bare transaction that inserts the same movement row and journal lines and
// updates the balance with statements prepared once, the values worked out
// beforehand. 10,000 saves on 1,000 accounts for each side, in 20 rounds in
// which the two sides take turns; medians per save side by side, and the
// median of the rounds' ratios.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>
#include "savings/TransaksiTabungan.h"
#include "support/TestDb.h"

namespace {
const int kAccounts = 1000;
const int kRounds = 20;
const int kSavesPerRound = 500;  // 10,000 saves per side in all
const QDate kTanggal(2026, 12, 21);

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

QString anggota(int i) { return QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')); }
QString norek(int i) { return QStringLiteral("0101.") + anggota(i); }

void fill(QSqlDatabase db) {
    Db::Transaction t(db);
    Db::exec(db, QStringLiteral("UPDATE mkonfigurasi SET TglProsesTtpBuku = '2026-11-30', PerkiraanKas = '11001'"));
    Db::exec(db, QStringLiteral("INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, sub_perk, dk) VALUES "
                                "(2026, '11001', 'KAS BESAR', 'True', 'D'), (2026, '21101', 'TABUNGAN ANGGOTA', 'True', 'K')"));
    // Accounts 1..1000 for the program, 1001..2000 for the bare side.
    for (int start = 1; start <= 2 * kAccounts; start += 500) {
        QString m = QStringLiteral("INSERT INTO tm_anggota (anggota_id, nama, alamat) VALUES ");
        QString s = QStringLiteral("INSERT INTO ts_simp_m (norek_simp, produk_id, anggota_id, tgl_buka, saldo_awal, bunga, adm,"
                                   " saldo_akhir, status_tutup, staff_id) VALUES ");
        for (int i = start; i < start + 500; ++i) {
            QString sep = i == start ? QString() : QStringLiteral(",");
            m += sep + QStringLiteral("('%1', 'ANGGOTA %1', 'JL. MERDEKA %2')").arg(anggota(i)).arg(i);
            s += sep + QStringLiteral("('%1', '0101', '%2', '2026-01-05 08:00:00', 1000000, 3, 1000, 1000000, '0', 'bench')")
                           .arg(norek(i), anggota(i));
        }
        Db::exec(db, m);
        Db::exec(db, s);
    }
    t.commit();
}

PermintaanTabungan minta(int account, int k) {
    PermintaanTabungan r;
    r.tglTrans = QDateTime(kTanggal, QTime(9, 0).addSecs(k % 30000));
    r.tglEdit = r.tglTrans;
    r.norek = norek(account);
    // Deposits and withdrawals by turns.
    r.sandi = (k / kAccounts) % 2 ? QStringLiteral("02") : QStringLiteral("01");
    r.jumlah = Currency::fromUnits(r.sandi == QLatin1String("01") ? 20000 : 15000);
    r.tglKerja = kTanggal;
    r.userId = QStringLiteral("bench");
    r.userName = QStringLiteral("Bench");
    return r;
}

// The bare side: one account's state kept in memory.
struct Bare {
    int det = 0;
    Currency saldo = Currency::fromUnits(1000000);
};
}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The rules need a connection only; the user goes in with each request.
    QSqlDatabase db = TestDb::connection(QStringLiteral("bench"));
    fill(db);

    TransaksiTabungan t(db);
    t.muatPengaturan(QStringLiteral("01"), QStringLiteral("0101"));
    // The account as the window holds it after the account was entered.
    std::vector<RekeningTabungan> rek(kAccounts + 1);
    for (int i = 1; i <= kAccounts; ++i) rek[size_t(i)] = t.muatRekening(anggota(i));

    QSqlQuery insD(db), insJ(db), updM(db);
    insD.prepare(QStringLiteral("INSERT INTO ts_simp_d (norek_simp, det_id, tgl_trans, tgl_edit, no_nota, setor, tarik, saldo,"
                                " sandi_trans_id, staff_id, no_akun, status_replikasi, status_cetak)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '0', '000000')"));
    insJ.prepare(QStringLiteral("INSERT INTO tjurnal (Jns_Jurnal, Tanggal, No_bukti, Row_id, Tgl_validasi, Tahun, Keterangan,"
                                " Kode_perk, Nama_perk, Debet, Kredit, Pst, Tgl_Edit, User, Sandi_Trans_Id, Norek_Simp,"
                                " Norek_Pinj, Norek_Dep, Status_Val, Status_Replikasi, Status_AB)"
                                " VALUES ('JK', '0000-00-00', ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, '', '', '0', '0', '0')"));
    updM.prepare(QStringLiteral("UPDATE ts_simp_m SET saldo_akhir = ?, status_replikasi = '0', tgl_edit = ? WHERE norek_simp = ?"));
    std::vector<Bare> bare(kAccounts + 1);
    auto run = [](QSqlQuery &q, const QVariantList &v) {
        for (int i = 0; i < v.size(); ++i) q.bindValue(i, v[i]);
        if (!q.exec()) {
            std::fprintf(stderr, "savings-save: bare statement failed\n");
            std::exit(1);
        }
    };

    std::vector<double> ours, ref, ratios;
    double periksaMs = 0;
    int saves = 0, bareSaves = 0, statements = 0, refused = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        for (int k = 0; k < kSavesPerRound; ++k) {
            int n = round * kSavesPerRound + k;
            int a = 1 + n % kAccounts;
            PermintaanTabungan r = minta(a, n);
            t.resetStatements();
            try {
                QElapsedTimer pt;
                pt.start();
                auto tolak = t.periksa(r, rek[size_t(a)]);
                periksaMs += pt.nsecsElapsed() / 1e6;
                if (tolak) {
                    ++refused;
                    continue;
                }
                auto h = t.simpan(r);
                if (auto *ok = std::get_if<HasilSimpanTabungan>(&h)) rek[size_t(a)].saldo = ok->saldo;
                else ++refused;
            } catch (const DbError &err) {
                std::fprintf(stderr, "savings-save: %s\n", qPrintable(err.message()));
                return 1;
            }
            rek[size_t(a)].adaMutasi = true;
            statements += t.statements();
            ++saves;
        }
        ours.push_back(clock.nsecsElapsed() / 1e6 / kSavesPerRound);

        clock.restart();
        for (int k = 0; k < kSavesPerRound; ++k) {
            int n = round * kSavesPerRound + k;
            int a = kAccounts + 1 + n % kAccounts;
            PermintaanTabungan r = minta(a, n);
            Bare &b = bare[size_t(a - kAccounts)];
            const bool setor = r.sandi == QLatin1String("01");
            b.saldo = setor ? b.saldo + r.jumlah : b.saldo - r.jumlah;
            ++b.det;
            const QString nota = QStringLiteral("B") + anggota(a) + QStringLiteral("211226") + QString::number(b.det);
            const QString ket = QStringLiteral("Setoran tunai Tabungan ") + r.norek + QStringLiteral(" a.n ANGGOTA ") + anggota(a);
            const QVariant jml = Db::money(r.jumlah), nol = Db::money(Currency());
            if (!db.transaction()) return 1;
            run(insD, {r.norek, b.det, Db::dateTime(r.tglTrans), Db::dateTime(r.tglEdit), nota, setor ? jml : nol,
                       setor ? nol : jml, Db::money(b.saldo), r.sandi, r.userId});
            run(updM, {Db::money(b.saldo), Db::dateTime(r.tglEdit), r.norek});
            run(insJ, {nota, 1, Db::date(kTanggal), 2026, ket, setor ? "11001" : "21101", setor ? "KAS BESAR" : "TABUNGAN ANGGOTA",
                       jml, nol, Db::dateTime(r.tglEdit), r.userName, r.sandi, r.norek});
            run(insJ, {nota, 2, Db::date(kTanggal), 2026, ket, setor ? "21101" : "11001", setor ? "TABUNGAN ANGGOTA" : "KAS BESAR",
                       nol, jml, Db::dateTime(r.tglEdit), r.userName, r.sandi, r.norek});
            if (!db.commit()) return 1;
            ++bareSaves;
        }
        ref.push_back(clock.nsecsElapsed() / 1e6 / kSavesPerRound);
        ratios.push_back(ours.back() / ref.back());
        if (round % 4 == 3)
            std::printf("savings-save round %d: program %.3f ms per save, bare %.3f ms per save\n", round + 1, ours.back(),
                        ref.back());
    }
    if (refused) {
        std::fprintf(stderr, "savings-save: %d saves refused\n", refused);
        return 1;
    }
    // Both sides wrote what they should.
    int rows = Db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ts_simp_d")).toInt();
    int lines = Db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM tjurnal")).toInt();
    if (rows != saves + bareSaves || lines != 2 * rows) {
        std::fprintf(stderr, "savings-save: %d rows and %d journal lines for %d saves\n", rows, lines, saves + bareSaves);
        return 1;
    }
    std::printf("savings-save: %d saves on %d accounts per side; program %.3f ms per save (%.1f statements), "
                "bare transaction %.3f ms per save (6 statements: begin, 4 prepared, commit)\n",
                saves, kAccounts, median(ours), double(statements) / saves, median(ref));
    std::printf("savings-save: the checks before the question %.3f ms per save\n", periksaMs / saves);
    // Each round's two sides ran back to back, under the same load of the
    // machine: the figure is the median of the rounds' ratios.
    std::printf("savings-save: ratio %.2f (target <= 2)\n", median(ratios));
    TestDb::drop();
    return 0;
}
