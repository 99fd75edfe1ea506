// The monthly interest payout and its cancellation.
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include "app/Umum.h"
#include "deposits/ProsesSimpBerjangka.h"
#include "ledger/JournalWriter.h"
#include "platform/Db.h"

using SimpBerjangka::tanggal;

namespace {
// MM has to be upper case, since Qt reads mm as minutes.
const QString kTgl = QStringLiteral("dd/MM/yyyy");
// Keeps the statement text and the number of bound values limited: 1200 rows go out as 500, 500
// and 200.
constexpr int kBatch = 500;   // rows per statement of the batched writes

// The rows of a run, with the savings account's latest movement date.
const char *kBaris =
    "SELECT d.norek_dep, d.det_id, d.perpanjangan_ke, d.nomor, d.tgl_bunga, d.bunga, d.pajak, d.status_proses,"
    " d.status_ambil, d.no_nota, m.NOREK_SIMP, m.ANGGOTA_ID, m.CARA_BAYAR";
// The member's name; a locking read takes it afterwards, unlocked (a
// savings save locks its account row before the member's).
const char *kNama = ", a.nama";
const char *kAnggota = " LEFT JOIN tm_anggota a ON a.anggota_id = m.ANGGOTA_ID";
// Yields NULL for a deposit whose CARA_BAYAR is not M, and for a savings account without
// movements.
const char *kTglSimpanan =
    ", (SELECT DATE(s.TGL_TRANS) FROM ts_simp_d s WHERE s.NOREK_SIMP = m.NOREK_SIMP AND m.CARA_BAYAR = 'M'"
    "  ORDER BY s.TGL_TRANS DESC LIMIT 1)";
const char *kDari =
    " FROM td_dep_d d JOIN td_dep_m m ON m.NOREK_DEP = d.norek_dep";

// For 3 this gives "?, ?, ?". For 0 it gives nothing, which would make an invalid IN (); the batch
// loops avoid that because they do not run for an empty list.
QString tanya(int n) {
    QString s;
    for (int i = 0; i < n; ++i) s += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return s;
}

QDate tutupBuku(QSqlDatabase db) {
    return tanggal(Db::scalar(db, QStringLiteral("SELECT TglProsesTtpBuku FROM mkonfigurasi WHERE idKonfigurasi = 1")));
}

// Whether a booked month was paid into savings: its row carries the voucher
// (whatever the deposit's mode is now).
bool keSimpanan(const BarisBunga &b) { return !b.noNota.isEmpty() && b.statusAmbil == QLatin1String("0"); }

QString keteranganBunga(const QString &namaSandi, const QString &norek, const QString &nama) {
    return JournalWriter::keterangan(namaSandi, QString(), norek, HurufBesarAwal(nama));
}

// The members' names of locked rows, read once every lock is held (the
// first plain read of a transaction fixes what its later plain reads see).
void isiNama(QSqlDatabase db, QList<BarisBunga> &l, int &statements) {
    // A member with several deposits is asked for once. The counter comes in as a reference
    // because this function does not go through PindahBukuBunga::exec.
    QHash<QString, QString> nama;
    QStringList ids;
    for (const BarisBunga &b : l) ids << b.anggotaId;
    ids.removeDuplicates();
    for (int i = 0; i < ids.size(); i += kBatch) {
        const QStringList part = ids.mid(i, kBatch);
        ++statements;
        QSqlQuery n = Db::exec(db, QStringLiteral("SELECT anggota_id, nama FROM tm_anggota WHERE anggota_id IN (")
                                       + tanya(int(part.size())) + QStringLiteral(")"),
                               QVariantList(part.begin(), part.end()));
        while (n.next()) nama.insert(n.value(0).toString(), n.value(1).toString());
    }
    // A member that was not found leaves the name empty; the row stays in the list.
    for (BarisBunga &b : l) b.nama = nama.value(b.anggotaId);
}
}  // namespace

// The transaction codes are loaded once here and serve both proses and batal for the life of the
// object.
PindahBukuBunga::PindahBukuBunga(QSqlDatabase db, const QString &produkTabungan)
    : db_(db), produkTabungan_(produkTabungan), sandi_(SimpBerjangka::Sandi::muat(db)) {}

// Counts the statements in statements_. Calls that go straight to Db::scalar are not counted.
QSqlQuery PindahBukuBunga::exec(const QString &sql, const QVariantList &params) const {
    ++statements_;
    return Db::exec(db_, sql, params);
}

// An empty string means that the month is open; otherwise the text is the message for the user.
QString PindahBukuBunga::cek_tgl(const QDate &awal) const { return SimpBerjangka::cekBulanTutup(awal, tutupBuku(db_)); }

// Reads interest rows in two shapes. Without kunci the statement also has the member's name and
// the savings account's latest date; with kunci it has neither, nor the join to the members, and
// the caller fills these fields later. The condition uses the aliases d and m.
QList<BarisBunga> PindahBukuBunga::baca(const QString &kondisi, const QVariantList &params, bool kunci) const {
    QList<BarisBunga> l;
    // A locking read leaves out the savings account's date (its table is
    // locked after the deposits, and read then).
    const QString sql = QString::fromLatin1(kBaris)
                      + (kunci ? QString() : QString::fromLatin1(kNama) + QString::fromLatin1(kTglSimpanan))
                      + QString::fromLatin1(kDari) + (kunci ? QString() : QString::fromLatin1(kAnggota))
                      + QStringLiteral(" WHERE ");
    // The date comes first in the order because proses credits savings accounts row by row. An
    // account fed by several deposits thus gets its credits from the oldest to the newest, and
    // none is dated before the one just added.
    QSqlQuery q = exec(sql + kondisi
                           + QStringLiteral(" ORDER BY d.tgl_bunga, d.norek_dep, d.nomor")
                           + (kunci ? QStringLiteral(" FOR UPDATE") : QString()),
                       params);
    while (q.next()) {
        BarisBunga b;
        b.norekDep = q.value(0).toString();
        b.detId = q.value(1).toInt();
        b.perpanjanganKe = q.value(2).toInt();
        b.nomor = q.value(3).toInt();
        b.tglBunga = tanggal(q.value(4));
        b.bunga = Db::money(q.value(5));
        b.pajak = Db::money(q.value(6));
        b.statusProses = q.value(7).toString();
        b.statusAmbil = q.value(8).toString();
        b.noNota = q.value(9).toString();
        b.norekSimp = q.value(10).toString();
        b.anggotaId = q.value(11).toString();
        b.caraBayar = q.value(12).toString();
        // Columns 13 and 14 exist in the unlocked shape alone, so they must be read under this
        // test.
        if (!kunci) {
            b.nama = q.value(13).toString();
            b.tglTransSimp = tanggal(q.value(14));
        }
        l << b;
    }
    return l;
}

// The condition is the same as the one in proses. The two must stay alike, or the run would
// process rows the user did not see listed.
QList<BarisBunga> PindahBukuBunga::daftar(const QDate &awal, const QDate &akhir) const {
    return baca(QStringLiteral("d.tgl_bunga BETWEEN ? AND ? AND d.status_proses = '0' AND m.STATUS_TUTUP = '0'"
                               " AND m.STATUS_PINALTY = '0'"), {Db::date(awal), Db::date(akhir)}, false);
}

// Lists all unprocessed rows with no date range. The status of the deposit is not tested either,
// so this can show rows that daftar and proses leave out.
QList<BarisBunga> PindahBukuBunga::lihatSemua() const { return baca(QStringLiteral("d.status_proses = '0'"), {}, false); }

QList<BarisBunga> PindahBukuBunga::daftarBatal(const QDate &awal, const QDate &akhir) const {
    return baca(QStringLiteral("d.tgl_bunga BETWEEN ? AND ? AND d.status_proses = '1' AND m.STATUS_TUTUP = '0'"
                               " AND m.STATUS_PINALTY = '0'"), {Db::date(awal), Db::date(akhir)}, false);
}

// Gives an early answer without locks, so the data can still change afterwards; proses therefore
// tests accounts, dates and closed months again on locked rows. nullopt means no objection was
// found.
std::optional<QString> PindahBukuBunga::periksa(const QDate &awal, const QDate &akhir) const {
    const QList<BarisBunga> rows = daftar(awal, akhir);
    if (rows.isEmpty()) return tidakAdaData();
    for (const BarisBunga &b : rows) {
        // Rows with another CARA_BAYAR do not touch a savings account, so the savings checks do
        // not apply to them.
        if (b.caraBayar != QLatin1String("M")) continue;
        if (b.tglTransSimp.isValid() && (b.tglTransSimp > awal || b.tglTransSimp > akhir))
            return QStringLiteral("No. Rek. ") + b.norekSimp + QStringLiteral(", Tgl. Trans Tabungan: ")
                 + b.tglTransSimp.toString(kTgl) + QStringLiteral(" > Tanggal Bunga ..!");
    }
    for (const BarisBunga &b : rows)
        if (b.caraBayar == QLatin1String("M")
            && !Db::scalar(db_, QStringLiteral("SELECT 1 FROM ts_simp_m WHERE norek_simp = ?"), {b.norekSimp}).isValid())
            return QStringLiteral("Nomor Rekening ") + b.norekSimp + QStringLiteral(" tidak ada di data tabungan ..!");
    return cek_tgl(awal).isEmpty() ? std::nullopt : std::optional<QString>(cek_tgl(awal));
}

// Works in three phases inside one transaction. First it locks the deposits, their interest rows
// and the savings accounts. Then it goes through the rows, checks them and collects the values to
// write, keeping balances and numbers in memory. At the end it sends the collected values in
// batches. A returned text means the run was refused: it leaves the block before the batches and
// before the commit.
std::variant<HasilProses, QString> PindahBukuBunga::proses(const PermintaanBunga &r) const {
    // Read before the transaction: its snapshot begins with the locks below.
    const QDate tutup = tutupBuku(db_);
    // The ledger account of the savings product, used as the credit side of rows paid into
    // savings.
    const QString noAkunTab = Db::scalar(db_, QStringLiteral("SELECT no_akun FROM tm_produk WHERE produk_id = ?"),
                                         {produkTabungan_}).toString();
    const SimpBerjangka::Kode &kode = sandi_.db;
    // All working lists live inside the block, so a retry after a deadlock reads everything again
    // and carries nothing over from the failed attempt.
    return Db::retryOnDeadlock([&]() -> std::variant<HasilProses, QString> {
        HasilProses h;
        Db::Transaction tx(db_);
        // Repeats the filter of the locking statement below it, so the rows read belong to
        // deposits that are already locked.
        const QString kondisi = QStringLiteral("d.tgl_bunga BETWEEN ? AND ? AND d.status_proses = '0' AND m.STATUS_TUTUP = '0'"
                                               " AND m.STATUS_PINALTY = '0'");
        const QVariantList rentang{Db::date(r.awal), Db::date(r.akhir)};
        // The deposits first, in account order, then their rows.
        // Every read up to the savings accounts' locks is a locking one, so
        // that what is read after them is what their last saves committed.
        exec(QStringLiteral("SELECT m.NOREK_DEP FROM td_dep_d d JOIN td_dep_m m ON m.NOREK_DEP = d.norek_dep"
                            " WHERE d.tgl_bunga BETWEEN ? AND ? AND d.status_proses = '0'"
                            " AND m.STATUS_TUTUP = '0' AND m.STATUS_PINALTY = '0' ORDER BY m.NOREK_DEP FOR UPDATE"), rentang);
        QList<BarisBunga> rows = baca(kondisi, rentang, true);
        // An empty range is answered with a message and not with a result of zero.
        if (rows.isEmpty()) return tidakAdaData();

        // The savings accounts, in their order, locked; their last row
        // number and date read behind the locks.
        QStringList simp;
        for (const BarisBunga &b : rows)
            if (b.caraBayar == QLatin1String("M")) simp << b.norekSimp;
        // The fixed order keeps two runs from locking the same accounts in opposite order.
        // std::unique needs it too, as it removes neighbouring duplicates only; two deposits that
        // pay into one savings account leave a single entry.
        std::sort(simp.begin(), simp.end());
        simp.erase(std::unique(simp.begin(), simp.end()), simp.end());
        // Working state of one savings account during the run: balance, closed flag, last DET_ID
        // and last movement date. The loop over the rows updates it in memory, so the next credit
        // to the same account builds on the one before.
        struct Tab { Currency saldo; bool tutup = false; int det = 0; QDate terakhir; };
        QHash<QString, Tab> tab;
        for (int i = 0; i < simp.size(); i += kBatch) {
            const QStringList part = simp.mid(i, kBatch);
            QVariantList v(part.begin(), part.end());
            // The lock keeps other saves away from the balance, which is read here, increased in
            // memory and written back later as a whole figure.
            QSqlQuery q = exec(QStringLiteral("SELECT norek_simp, saldo_akhir, status_tutup FROM ts_simp_m WHERE norek_simp IN (")
                                   + tanya(int(part.size())) + QStringLiteral(") ORDER BY norek_simp FOR UPDATE"), v);
            while (q.next()) tab.insert(q.value(0).toString(), {Db::money(q.value(1)), q.value(2).toString() == QLatin1String("1"), 0, QDate()});
            QSqlQuery d = exec(QStringLiteral("SELECT NOREK_SIMP, MAX(DET_ID), DATE(MAX(TGL_TRANS)) FROM ts_simp_d WHERE NOREK_SIMP IN (")
                                   + tanya(int(part.size())) + QStringLiteral(") GROUP BY NOREK_SIMP"), v);
            // An account without movements returns no row here. Its det stays 0 and its date
            // invalid, so its first credit gets DET_ID 1 and passes the date check.
            while (d.next()) {
                auto it = tab.find(d.value(0).toString());
                if (it == tab.end()) continue;
                it->det = d.value(1).toInt();
                it->terakhir = tanggal(d.value(2));
            }
        }
        isiNama(db_, rows, statements_);
        // The deposits' last movement numbers.
        QStringList dep;
        for (const BarisBunga &b : rows) dep << b.norekDep;
        std::sort(dep.begin(), dep.end());
        dep.erase(std::unique(dep.begin(), dep.end()), dep.end());
        // The last NO_URUT per deposit. A deposit without movements has no entry and counts from
        // 0.
        QHash<QString, int> urut;
        for (int i = 0; i < dep.size(); i += kBatch) {
            const QStringList part = dep.mid(i, kBatch);
            QSqlQuery q = exec(QStringLiteral("SELECT NOREK_DEP, MAX(NO_URUT) FROM td_dep_mutasi WHERE NOREK_DEP IN (")
                                   + tanya(int(part.size())) + QStringLiteral(") GROUP BY NOREK_DEP"),
                               QVariantList(part.begin(), part.end()));
            while (q.next()) urut.insert(q.value(0).toString(), q.value(1).toInt());
        }
        // Holds the product by the first two characters of the account number. An empty optional
        // is stored as well, so a found and a missing product can be told apart from one not yet
        // asked for.
        QHash<QString, std::optional<SimpBerjangka::Produk>> produk;
        QHash<QString, bool> adaPerkiraan;
        // Remembers the answer per account code and year, so many rows of one product cost one
        // query per pair and not one per row.
        auto perkiraanAda = [&](const QString &kode, int tahun) {
            const QString key = kode + '/' + QString::number(tahun);
            auto it = adaPerkiraan.find(key);
            if (it == adaPerkiraan.end())
                it = adaPerkiraan.insert(key, Db::scalar(db_, QStringLiteral("SELECT 1 FROM mperkiraan WHERE tahun = ? AND kode_perk = ?"),
                                                         {tahun, kode}).isValid());
            return *it;
        };

        // The values of all rows stand one after another in flat lists, and the counters hold the
        // number of rows. kirim divides one by the other to learn how many values a row has, so
        // whoever adds a value to a list must do so for each of its rows.
        QVariantList vSimpD, vSimpM, vDepM, vMutasi, vKas;
        int nSimpD = 0, nDepM = 0, nMutasi = 0, nKas = 0;
        std::vector<JournalWriter> jurnal;
        jurnal.reserve(size_t(rows.size()));
        // Taken once before the loop, so all rows of the run carry the same time.
        const QTime jam = r.sekarang.time();
        const QVariant kini = Db::dateTime(r.sekarang);
        for (const BarisBunga &b : rows) {
            // Tested for each row, as the range can span several months. One row in a closed month
            // refuses the whole run.
            QString m = SimpBerjangka::cekBulanTutup(b.tglBunga, tutup);
            if (!m.isEmpty()) return m;
            const bool keTab = b.caraBayar == QLatin1String("M");
            // Points into tab, so changes through it remain for later rows of the same account.
            // The loop adds nothing to tab, which would make such a pointer invalid.
            Tab *t = nullptr;
            if (keTab) {
                auto it = tab.find(b.norekSimp);
                if (it == tab.end())
                    return QStringLiteral("Nomor Rekening ") + b.norekSimp + QStringLiteral(" tidak ada di data tabungan ..!");
                t = &*it;
                // A closed savings account is the one case that skips a row instead of ending the
                // run. The interest row stays unprocessed and the reason goes into dilewati.
                if (t->tutup) {
                    h.dilewati << QStringLiteral("Norek ") + b.norekSimp
                                   + QStringLiteral(" sudah ditutup, proses pemindah bukuan tidak dapat dilanjutkan..!");
                    continue;
                }
                // Keeps the account's movements in date order. With a last movement on 10 June,
                // interest of 9 June refuses the run, while interest of 10 June is accepted.
                if (t->terakhir.isValid() && b.tglBunga < t->terakhir)
                    return QStringLiteral("Tanggal bunga no rekening: '") + b.norekSimp + QStringLiteral("', tidak boleh lebih kecil dari ")
                         + t->terakhir.toString(kTgl) + QStringLiteral(" ..!");
            }
            auto pit = produk.find(b.norekDep.left(2));
            if (pit == produk.end()) pit = produk.insert(b.norekDep.left(2), SimpBerjangka::produk(db_, b.norekDep));
            if (!*pit) return QStringLiteral("Jenis Produk ") + b.norekDep.left(2) + QStringLiteral(" Tidak Ada ..!");
            const SimpBerjangka::Produk &p = **pit;
            // Interest is debited to the product's interest account. The credit goes to the
            // savings product's account when it is paid into savings, otherwise to the account
            // where the product holds interest not yet collected.
            const QString debet = p.bungaNoAkun, kredit = keTab ? noAkunTab : p.titipBungaNoAkun;
            // Both accounts must exist in the chart of the year of the interest date, as the chart
            // is kept per year.
            for (const QString &k : {debet, kredit})
                if (!perkiraanAda(k, b.tglBunga.year())) return SimpBerjangka::pesanPerkiraan(k, b.tglBunga.year());
            // batal builds the same number again from the same three values to find the movement
            // and the journal, so the two calls must stay alike.
            const QString nota = SimpBerjangka::noNota(kode.huruf, b.tglBunga, b.norekDep);
            const QDateTime realisasi(b.tglBunga, jam);
            if (keTab) {
                // The number, balance and date move on in memory before the values are stored.
                // With a balance of 100,000 and last DET_ID 7, credits of 5,000 and 7,000 become
                // row 8 with balance 105,000 and row 9 with 112,000.
                t->det += 1;
                t->saldo += b.bunga;
                t->terakhir = b.tglBunga;
                // Nine values in the order of the question marks in the ts_simp_d insert further
                // down; the fixed parts there take none.
                vSimpD << b.norekSimp << t->det << Db::dateTime(QDateTime(b.tglBunga, QTime(0, 0))) << kini << Db::money(b.bunga)
                       << Db::money(t->saldo) << kode.id << nota << r.userId;
                ++nSimpD;
                // The voucher is stored in the interest row here. keSimpanan later recognises a
                // payout into savings by it.
                vDepM << b.norekDep << b.detId << Db::dateTime(realisasi) << r.userId << nota;
                ++nDepM;
            } else {
                // No voucher, date or user is kept for these rows, only the key for the status
                // change. The missing voucher sends them down the other branch in batal.
                vKas << b.norekDep << b.detId;
                ++nKas;
            }
            // A missing key starts at 0, so the first movement gets 1; after a last number of 4
            // comes 5. Several interest rows of one deposit in the range get consecutive numbers.
            const int no = ++urut[b.norekDep];
            // The interest appears twice because it fills both NOMINAL and BUNGA of the movement.
            vMutasi << nota << no << b.norekDep << b.perpanjanganKe << kode.id << Db::date(b.tglBunga) << Db::money(b.bunga)
                    << Db::money(b.bunga) << r.userId << kini;
            ++nMutasi;
            // The journal goes to the working year of the request if that is set, otherwise to the
            // year of the interest date.
            JournalWriter w(db_, nota, b.tglBunga, kode.id, JournalWriter::Rekening::SimpBerjangka, b.norekDep,
                            r.tahunKerja > 0 ? r.tahunKerja : b.tglBunga.year(), r.userName);
            w.setKeterangan(keteranganBunga(kode.nama, b.norekDep, b.nama));
            // One debit and one credit line of the same amount, so each voucher balances by
            // itself. The count of journal lines after the batches relies on there being two.
            w.add(debet, b.bunga, {});
            w.add(kredit, {}, b.bunga);
            jurnal.push_back(std::move(w));
            ++h.diproses;
        }

        // The writes, a batch at a time.
        auto kirim = [&](const QString &kepala, const QString &baris, const QString &ekor, const QVariantList &v, int n,
                         const QString &antara = QStringLiteral(",")) {
            // Also protects the division below from a count of 0, for instance when no row in the
            // range is paid into savings.
            if (!n) return;
            const int per = int(v.size()) / n;
            // With 1200 rows of 9 values, the third round has i = 1000 and k = 200 and sends 1800
            // values starting at position 9000. The row text is repeated k times, joined by a
            // comma for VALUES lists or by UNION ALL for a joined list.
            for (int i = 0; i < n; i += kBatch) {
                const int k = std::min(kBatch, n - i);
                QString sql = kepala;
                for (int j = 0; j < k; ++j) sql += (j ? antara : QString()) + baris;
                exec(sql + ekor, v.mid(i * per, k * per));
            }
        };
        kirim(QStringLiteral("INSERT INTO ts_simp_d (NOREK_SIMP, DET_ID, TGL_TRANS, TGL_EDIT, SETOR, TARIK, SALDO, SANDI_TRANS_ID,"
                             " NO_NOTA, NO_AKUN, STATUS_CETAK, STATUS_REPLIKASI, STAFF_ID) VALUES "),
              QStringLiteral("(?, ?, ?, ?, ?, 0, ?, ?, ?, '', '000000', '0', ?)"), QString(), vSimpD, nSimpD);
        // Takes the final balance once per account, after all its credits. An account that
        // received nothing is written with the balance it already had.
        for (const QString &s : simp) {
            auto it = tab.find(s);
            if (it != tab.end()) vSimpM << s << Db::money(it->saldo);
        }
        // Sets the balance to the computed figure instead of adding to it, which holds because the
        // account rows have been locked since the balance was read. Each account has two values,
        // hence the division by 2.
        kirim(QStringLiteral("UPDATE ts_simp_m t JOIN ("), QStringLiteral("SELECT ? AS n, ? AS s"),
              QStringLiteral(") v ON v.n = t.norek_simp SET t.saldo_akhir = v.s"), vSimpM, int(vSimpM.size() / 2),
              QStringLiteral(" UNION ALL "));
        // The key is the deposit with its det_id, so other interest rows of the same deposit stay
        // as they are.
        kirim(QStringLiteral("UPDATE td_dep_d d JOIN ("), QStringLiteral("SELECT ? AS n, ? AS i, ? AS t, ? AS s, ? AS nn"),
              QStringLiteral(") v ON v.n = d.norek_dep AND v.i = d.det_id"
                             " SET d.status_proses = '1', d.tgl_realisasi = v.t, d.staff_id = v.s, d.no_nota = v.nn"),
              vDepM, nDepM, QStringLiteral(" UNION ALL "));
        // By key, through a joined list (a row-value IN list is read as a scan).
        kirim(QStringLiteral("UPDATE td_dep_d d JOIN ("), QStringLiteral("SELECT ? AS n, ? AS i"),
              QStringLiteral(") v ON v.n = d.norek_dep AND v.i = d.det_id SET d.status_proses = '1'"), vKas, nKas,
              QStringLiteral(" UNION ALL "));
        // Ten bound values per row; tax and penalty are fixed at 0 for an interest payout.
        kirim(QStringLiteral("INSERT INTO td_dep_mutasi (NO_NOTA, NO_URUT, NOREK_DEP, PERPANJANGAN_KE, SANDI_TRANS_ID, TGL_TRANS,"
                             " NOMINAL, BUNGA, PAJAK, PINALTY, STAFF_ID, STATUS_REPLIKASI, TGL_EDIT) VALUES "),
              QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, '0', ?)"), QString(), vMutasi, nMutasi);
        const int lines = int(jurnal.size()) * 2;
        JournalWriter::flushAll(db_, jurnal, kBatch);
        // The journals are not written through exec, so their statements are added here by
        // calculation. The division rounds up: 1200 lines in batches of 500 count as 3.
        statements_ += (lines + kBatch - 1) / kBatch + 2;
        tx.commit();
        return h;
    });
}

// Decides whether the payouts in rows can be taken back; the first obstacle found is returned as a
// message. periksaBatal calls it without locks, batal with them, so the user's check and the real
// run follow the same rules. The rows must already carry name and savings date, which appear in
// the tests and messages.
std::optional<QString> PindahBukuBunga::cekBatal(const QList<BarisBunga> &rows, const QDate &awal, const QDate &akhir,
                                                 bool kunci) const {
    const QString lock = kunci ? QStringLiteral(" FOR UPDATE") : QString();
    // One row already withdrawn blocks the cancellation of the whole range.
    for (const BarisBunga &b : rows)
        if (b.statusAmbil == QLatin1String("1"))
            return QStringLiteral("No. Rek. Simp. Berjangka ") + b.norekDep + QStringLiteral(" a.n ") + b.nama
                 + QStringLiteral(", Tgl. Bunga : ") + b.tglBunga.toString(kTgl) + QStringLiteral(" Sudah Diadakan Penarikan ..!");
    // The savings credits of the range, per savings account.
    QHash<QString, QList<const BarisBunga *>> perTab;
    // Holds pointers into rows, which stays unchanged while this function runs. The size of each
    // list is the number of credits expected on that savings account.
    for (const BarisBunga &b : rows)
        if (keSimpanan(b)) perTab[b.norekSimp] << &b;
    for (const BarisBunga &b : rows) {
        if (!keSimpanan(b)) continue;
        if (b.tglTransSimp.isValid() && (b.tglTransSimp > awal || b.tglTransSimp > akhir))
            return QStringLiteral("No. Rek. Tabungan ") + b.norekSimp + QStringLiteral(" a.n ") + b.nama
                 + QStringLiteral(", Tgl. Trans : ") + b.tglTransSimp.toString(kTgl) + QStringLiteral(" > Tanggal Bunga ..!");
    }
    for (auto it = perTab.cbegin(); it != perTab.cend(); ++it) {
        // The credits go only while they are the account's last rows: the
        // newest rows of the account must be exactly these credits.
        const QList<const BarisBunga *> &l = *it;
        // Fetches as many of the newest rows as there are credits to remove. With credits in rows
        // 41 and 42 and a later withdrawal in row 43, the two newest are 43 and 42; row 43 has
        // another code, so the cancellation is refused. Otherwise the stored balances of later
        // rows would include credits that are gone.
        QSqlQuery q = exec(QStringLiteral("SELECT DET_ID, SANDI_TRANS_ID, NO_NOTA, TGL_TRANS FROM ts_simp_d WHERE NOREK_SIMP = ?"
                                          " ORDER BY DET_ID DESC LIMIT ?") + lock,
                           {it.key(), int(l.size())});
        // A set is enough, since the credits may stand in any order among themselves.
        QSet<QString> nota;
        for (const BarisBunga *b : l) nota << b->noNota;
        int n = 0;
        while (q.next()) {
            ++n;
            if (q.value(1).toString() != sandi_.db.id || !nota.contains(q.value(2).toString()))
                return QStringLiteral("No. Rek. Tabungan ") + it.key() + QStringLiteral(" a.n ") + l.first()->nama
                     + QStringLiteral(", Transaksi Terakhir Tanggal: ") + tanggal(q.value(3)).toString(kTgl)
                     + QStringLiteral(" Bukan Dari Proses Bunga Simp. Berjangka ..!");
        }
        // Fewer rows than credits means that part of the credits is no longer in the savings
        // account, so there is nothing complete to take back.
        if (n < int(l.size()))
            return QStringLiteral("Nomor Rekening ") + it.key() + QStringLiteral(" tidak ada di data tabungan ..!");
    }
    return std::nullopt;
}

// Repeats the checks of the run on unlocked data, for a message before the user confirms; batal
// tests again itself.
std::optional<QString> PindahBukuBunga::periksaBatal(const QDate &awal, const QDate &akhir) const {
    const QList<BarisBunga> rows = daftarBatal(awal, akhir);
    if (rows.isEmpty()) return tidakAdaData();
    return cekBatal(rows, awal, akhir, false);
}

// Takes back the processed interest of the range in one transaction. It locks in the same order as
// proses: deposits, interest rows, savings accounts. Then it fills in names and savings dates,
// runs cekBatal and undoes row by row. A refusal leaves before the first change.
std::variant<HasilProses, QString> PindahBukuBunga::batal(const QDate &awal, const QDate &akhir) const {
    return Db::retryOnDeadlock([&]() -> std::variant<HasilProses, QString> {
        HasilProses h;
        Db::Transaction tx(db_);
        const QVariantList rentang{Db::date(awal), Db::date(akhir)};
        exec(QStringLiteral("SELECT m.NOREK_DEP FROM td_dep_d d JOIN td_dep_m m ON m.NOREK_DEP = d.norek_dep"
                            " WHERE d.tgl_bunga BETWEEN ? AND ? AND d.status_proses = '1'"
                            " AND m.STATUS_TUTUP = '0' AND m.STATUS_PINALTY = '0' ORDER BY m.NOREK_DEP FOR UPDATE"), rentang);
        QList<BarisBunga> rows = baca(QStringLiteral("d.tgl_bunga BETWEEN ? AND ? AND d.status_proses = '1'"
                                                           " AND m.STATUS_TUTUP = '0' AND m.STATUS_PINALTY = '0'"),
                                            rentang, true);
        if (rows.isEmpty()) return tidakAdaData();
        QStringList simp;
        // Goes by the voucher in the interest row and not by the deposit's present mode, so a
        // deposit whose mode was changed after the payout is still undone where the money went.
        for (const BarisBunga &b : rows)
            if (keSimpanan(b)) simp << b.norekSimp;
        std::sort(simp.begin(), simp.end());
        simp.erase(std::unique(simp.begin(), simp.end()), simp.end());
        // One lock at a time in sorted order, so two runs meet at the same account first and one
        // simply waits.
        for (const QString &s : simp)
            exec(QStringLiteral("SELECT norek_simp FROM ts_simp_m WHERE norek_simp = ? FOR UPDATE"), {s});
        // The first plain read of this transaction. It comes after all savings locks, so the dates
        // read next include what the previous holders of those locks saved.
        isiNama(db_, rows, statements_);
        // The locking form of baca leaves this date unset, and cekBatal skips its date test for an
        // unset date, so it must be filled in before the check.
        for (BarisBunga &b : rows)
            if (keSimpanan(b))
                b.tglTransSimp = tanggal(Db::scalar(db_, QStringLiteral("SELECT DATE(TGL_TRANS) FROM ts_simp_d WHERE NOREK_SIMP = ?"
                                                                        " ORDER BY TGL_TRANS DESC LIMIT 1"), {b.norekSimp}));
        if (auto t = cekBatal(rows, awal, akhir, true)) return *t;
        for (const BarisBunga &b : rows) {
            // Built again from the code letter, date and deposit, because rows not paid into
            // savings have no voucher stored.
            const QString nota = SimpBerjangka::noNota(sandi_.db.huruf, b.tglBunga, b.norekDep);
            if (keSimpanan(b)) {
                // Clearing the voucher together with the status returns the row to its state
                // before the payout, so the next proses finds it as unprocessed. The copy in b
                // keeps its voucher, which the delete below still needs.
                exec(QStringLiteral("UPDATE td_dep_d SET status_proses = '0', tgl_realisasi = NULL, staff_id = NULL, no_nota = NULL"
                                    " WHERE norek_dep = ? AND det_id = ?"), {b.norekDep, b.detId});
                // Voucher, code and day together pick out the one credit. The day is given as a
                // range up to the next day, so the time part of TGL_TRANS does not matter.
                exec(QStringLiteral("DELETE FROM ts_simp_d WHERE NOREK_SIMP = ? AND NO_NOTA = ? AND SANDI_TRANS_ID = ?"
                                    " AND TGL_TRANS >= ? AND TGL_TRANS < ?"),
                     {b.norekSimp, b.noNota, sandi_.db.id, Db::date(b.tglBunga), Db::date(b.tglBunga.addDays(1))});
                // Subtracts from the stored balance, so several credits to one account, undone one
                // after another, each take off their own amount. The savings row is locked, so no
                // other save comes in between.
                exec(QStringLiteral("UPDATE ts_simp_m SET saldo_akhir = saldo_akhir - ? WHERE norek_simp = ?"),
                     {Db::money(b.bunga), b.norekSimp});
            } else {
                // proses changed nothing but the status in these rows, so nothing else has to be
                // cleared.
                exec(QStringLiteral("UPDATE td_dep_d SET status_proses = '0' WHERE norek_dep = ? AND det_id = ?"),
                     {b.norekDep, b.detId});
            }
            exec(QStringLiteral("UPDATE td_dep_m SET STATUS_PROSES = '0' WHERE NOREK_DEP = ?"), {b.norekDep});
            // Applies to both kinds of payout, as proses writes a deposit movement and a journal
            // for each of them.
            exec(QStringLiteral("DELETE FROM td_dep_mutasi WHERE NOREK_DEP = ? AND NO_NOTA = ? AND SANDI_TRANS_ID = ?"),
                 {b.norekDep, nota, sandi_.db.id});
            // The deposit number is part of the condition in addition to the voucher, so the
            // journal lines of other deposits are not touched.
            exec(QStringLiteral("DELETE FROM tjurnal WHERE No_bukti = ? AND Norek_Dep = ?"), {nota, b.norekDep});
            ++h.diproses;
        }
        // Reached after the last row, so the range is taken back as a whole or not at all.
        tx.commit();
        return h;
    });
}
