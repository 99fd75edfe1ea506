/*
 * Runs the month-end closing of savings accounts: computes each account's interest, then writes
 * interest, fee and tax rows, their journal lines, the new balances and the closing date in one
 * transaction. HitungTabungan drives the run. It locks the configuration row and the accounts,
 * sorts the stored rows into movements, earlier closing rows and later ones, and skips accounts
 * that are posted or have moved on. For the rest it removes the rows of an earlier run, lets
 * Saldobunga and pajak work out the amounts, and inserts the results in chunks. The date and code
 * checks can also be called on their own before a run, and HitungTabungan repeats them under its
 * lock.
 */
#include "savings/TutupBukuTabungan.h"
#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include "app/Umum.h"
#include "ledger/JournalWriter.h"
#include "ledger/PostingLock.h"
#include "platform/Db.h"

namespace {

// Rows per multi-row statement: large enough that a month of 100,000
// accounts takes a few hundred statements, small enough for the server's
// packet limit.
constexpr int RowsPerStatement = 1000;

// days x rate% / 365 x balance, as a fraction of raw money units (1/10000):
// numerator over kPenyebut. rate and balance are raw Currency values.
constexpr int64_t kPenyebut = int64_t(36500) * Currency::Scale;

// The product is kept undivided so that the caller chooses the rounding. 30 days at 6% on
// 1,000,000 is 30 x 60,000 x 10^10 = 1.8 x 10^16, and over kPenyebut (365,000,000) that gives raw
// 49,315,068, or 4,931.5068. With a balance of a billion the product passes the 64-bit range,
// hence __int128.
__int128 bungaMentah(int hari, const Currency &bunga, const Currency &saldo) {
    // A balance below zero earns nothing (a fee may have taken it there).
    if (saldo.isNegative() || hari <= 0) return 0;
    return __int128(hari) * bunga.raw() * saldo.raw();
}

// Numbers the months without a gap at the turn of the year: December 2023 is 24288 and January
// 2024 is 24289, so "the next month" is a plain + 1.
int indeksBulan(const QDate &d) { return d.year() * 12 + d.month(); }

// Builds the text inside IN (...) for both deletes of a rerun. sandiTutupBuku lets only a full set
// of three codes through, so the list is not empty there.
QString sandiSql(const std::vector<SandiTutupBuku> &s) {
    // The ids come from tm_sandi_trans; quote() makes them literals.
    QStringList l;
    for (const auto &x : s) l << Db::quote(x.id);
    return l.join(QLatin1Char(','));
}

// Sends one statement for each chunk of a list: head + chunk of rows.
template <class T, class F>
void perPotongan(const std::vector<T> &items, int size, F &&send) {
    // 2,500 items in chunks of 1,000 are sent as (0, 1000), (1000, 1000) and (2000, 500). An empty
    // list sends nothing, so no statement is built with an empty IN () or VALUES.
    for (size_t i = 0; i < items.size(); i += size_t(size)) {
        size_t n = std::min(items.size() - i, size_t(size));
        send(i, n);
    }
}

// What one run gathers about an account before deciding whether to close it. jalan, ulang and
// Baris point at these elements, so the vector holding them must not grow once those pointers are
// taken.
struct Rekening {
    QString norek;
    QString nama;
    Currency bunga;
    Currency saldoAwal;          // SALDO_AWAL
    // In order of day and then det_id, without the closing rows; Saldobunga depends on that order.
    std::vector<MutasiBulan> mutasi;
    bool adaTutupBuku = false;   // closing rows of this month exist
    // Lowest det_id of those closing rows; it means something only while adaTutupBuku is true.
    int minDetTutup = 0;
    int maxDetLain = 0;          // highest det_id of the other rows from the month on
    bool adaSesudah = false;     // a movement after the month, or after the closing rows
    bool terkunci = false;
};

}  // namespace

TutupBukuTabungan::TutupBukuTabungan(QSqlDatabase db) : db_(db) {}

// Gives an invalid date when the stored value is no date; cekTanggal then leaves out its two rules
// on the last closing.
QDate TutupBukuTabungan::tglProses() const {
    return Db::scalar(db_, QStringLiteral("SELECT TglProsesTtpBuku FROM mkonfigurasi WHERE idKonfigurasi = 1")).toDate();
}

// With a last closing of 31 January, the dates 31 January (a rerun) and the end of February pass,
// the end of December is too early and the end of March skips a month. An invalid working date
// leaves out the comparison with it.
std::optional<PenolakanTutupBuku> TutupBukuTabungan::cekTanggal(const QDate &tanggal, const QDate &tglKerja,
                                                                const QDate &tglProses) {
    if (!akhirBulan(tanggal)) return PenolakanTutupBuku{QStringLiteral("Tanggal tutup buku harus tanggal akhir bulan ..!")};
    if (tglKerja.isValid() && tanggal > tglKerja)
        return PenolakanTutupBuku{QStringLiteral("Tanggal tutup buku tidak boleh lebih besar dari tanggal transaksi ..!")};
    if (tglProses.isValid()) {
        // Strictly greater: an equal date must pass, or a month could not be closed a second time.
        if (tglProses > tanggal)
            return PenolakanTutupBuku{QStringLiteral("Tanggal Proses Tutup Buku Harus >=") +
                                      FormatTanggal(tglProses, QStringLiteral("dd-mm-yyyy")) + QStringLiteral(" ..!")};
        // Compares months and not days, because month ends are 28 to 31 days apart.
        if (indeksBulan(tanggal) > indeksBulan(tglProses) + 1)
            return PenolakanTutupBuku{QStringLiteral("Tutup buku bulan sebelumnya belum dilakukan ..!")};
    }
    return std::nullopt;
}

// Returns the closing codes in the order interest (SB), fee (SA), tax (SP). HitungTabungan picks
// them by index, so exactly these three roles in this order are accepted and anything else is
// refused.
std::variant<std::vector<SandiTutupBuku>, PenolakanTutupBuku> TutupBukuTabungan::sandiTutupBuku() const {
    std::vector<SandiTutupBuku> s;
    // Sorting by length before text puts numbers held as text in numeric order: "2" comes before
    // "10", which a plain text sort would reverse.
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT sandi_trans_id, nama, dk, no_nota FROM tm_sandi_trans"
                                               " WHERE kategori_id = '1' AND pros_ttp_buku = 'T'"
                                               " AND TRIM(Urutan_ctk_buku) <> ''"
                                               " ORDER BY LENGTH(TRIM(Urutan_ctk_buku)), TRIM(Urutan_ctk_buku)"));
    while (q.next())
        s.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString().trimmed(),
                     q.value(3).toString().trimmed()});
    static const char *const peran[] = {"SB", "SA", "SP"};
    // The count is tested first, so the loop below does not index past the end of a short list.
    bool lengkap = s.size() == 3;
    for (size_t i = 0; lengkap && i < 3; ++i) lengkap = s[i].noNota == QLatin1String(peran[i]);
    if (!lengkap) return PenolakanTutupBuku{QStringLiteral("Sandi transaksi tutup buku tidak lengkap ..!")};
    return s;
}

// Takes no lock, so its answer can be out of date by the time the run starts; HitungTabungan
// decides again on the locked configuration row.
std::optional<PenolakanTutupBuku> TutupBukuTabungan::periksa(const PermintaanTutupBuku &r) const {
    if (auto p = cekTanggal(r.tanggal, r.tglKerja, tglProses())) return p;
    auto s = sandiTutupBuku();
    if (auto *p = std::get_if<PenolakanTutupBuku>(&s)) return *p;
    return std::nullopt;
}

// Splits the month at each movement and earns interest on the balance that stood in between. April
// at 6%, opening at 1,000,000 with a deposit of 500,000 on the 11th: 10 days on 1,000,000 give
// 1,643.8356, 20 days on 1,500,000 give 4,931.5068, and the sum 6,575.34 is cut to 6,575. The
// movements must come in day order, since a negative day count would earn nothing.
BungaBulan TutupBukuTabungan::Saldobunga(const QString &norek, const Currency &bunga, const Currency &saldoAwalBulan,
                                         const std::vector<MutasiBulan> &mutasi, const QDate &akhir) {
    BungaBulan h;
    QDate prev(akhir.year(), akhir.month(), 1);
    Currency bal = saldoAwalBulan, acc, debet, kredit;
    h.saldoAkhir = saldoAwalBulan;
    for (const MutasiBulan &m : mutasi) {
        const QDate d = m.tglTrans.date();
        // A second movement on the same day gives 0 days and no interest, so only the last balance
        // of a day earns.
        const int hari = int(prev.daysTo(d));
        Currency periode = Currency::fromRaw(divRound(bungaMentah(hari, bunga, bal), kPenyebut, Currency::Rounding::HalfEven));
        acc += periode;
        // debet and kredit still hold the movement that opened this period, zero for the first
        // one. The row has to be stored before the lines below take over the current movement.
        h.periode.push_back({norek, prev, m.tglTrans, hari, debet, kredit, bal, periode, acc});
        prev = d;
        // Takes the balance stored with the row instead of adding up the amounts.
        bal = m.saldo;
        debet = m.tarik;
        kredit = m.setor;
        h.saldoAkhir = m.saldo;
    }
    // The + 1 counts the last day itself. Without movements in a 30-day month, the 1st to the 30th
    // is 29 days apart and makes 30 days of interest.
    const int hari = int(prev.daysTo(akhir)) + 1;
    const __int128 akhirMentah = bungaMentah(hari, bunga, bal);
    Currency periode = Currency::fromRaw(divRound(akhirMentah, kPenyebut, Currency::Rounding::HalfEven));
    // I = Trunc(acc + days x r x bal): the last period unrounded, the sum cut to whole units.
    const __int128 total = __int128(acc.raw()) * kPenyebut + akhirMentah;
    // acc was multiplied by kPenyebut to share the denominator of the last period; the further
    // division by Scale turns raw money into the whole units that fromUnits takes.
    h.bunga = Currency::fromUnits(int64_t(divRound(total, __int128(kPenyebut) * Currency::Scale, Currency::Rounding::Down)));
    // The last row shows the final, cut interest as its running total, not acc plus the rounded
    // period.
    h.periode.push_back({norek, prev, QDateTime(akhir, QTime(0, 0)), hari, debet, kredit, bal, periode, h.bunga});
    return h;
}

// Taxes only the part of the interest above the threshold. Interest 300,000, threshold 240,000 and
// 20% give 60,000 x 20% = 12,000. Interest equal to the threshold, or a rate of zero, gives no
// value and so no tax row, while an excess too small for one unit gives 0.
std::optional<Currency> TutupBukuTabungan::pajak(const Currency &bunga, const Currency &saldoKenaPajak,
                                                 const Currency &persen) {
    if (!(bunga > saldoKenaPajak) || !(persen > Currency())) return std::nullopt;
    const __int128 n = __int128((bunga - saldoKenaPajak).raw()) * persen.raw();
    // raw x raw / (100 x Scale) is raw money; then cut to whole units.
    return Currency::fromUnits(int64_t(divRound(n, __int128(100) * Currency::Scale * Currency::Scale, Currency::Rounding::Down)));
}

// Role, month and year, and the last five characters of the account: "SB" for account 00012 in
// January 2024 is "SB012400012". Nothing in it depends on the run, so a rerun produces the same
// numbers.
QString TutupBukuTabungan::noBukti(const QString &noNota, const QDate &akhir, const QString &norek) {
    return noNota + akhir.toString(QStringLiteral("MMyy")) + norek.right(5);
}

QString TutupBukuTabungan::pesanPosting(const QString &norek, const QDate &tanggal) {
    return QStringLiteral("Proses untuk Nomor Rekening : '") + norek + QStringLiteral("' Tanggal transaksi : ") +
           FormatTanggal(tanggal, QStringLiteral("dd mmm yyyy")) +
           QStringLiteral(", tidak dapat dilanjutkan karena sudah di posting ..!");
}

QString TutupBukuTabungan::pesanSesudahnya(const QString &norek, const QDate &tanggal) {
    return QStringLiteral("Proses untuk Nomor Rekening : '") + norek + QStringLiteral("' Tanggal transaksi : ") +
           FormatTanggal(tanggal, QStringLiteral("dd mmm yyyy")) +
           QStringLiteral(", tidak dapat dilanjutkan karena sudah ada transaksi sesudahnya ..!");
}

QString TutupBukuTabungan::pertanyaanSetTgl(const QDate &lama, const QDate &baru) {
    return QStringLiteral("Update Tanggal Tutup Buku Dari Tanggal: ") + FormatTanggal(lama, QStringLiteral("dd/mm/yyyy")) +
           QStringLiteral(" Ke Tanggal: ") + FormatTanggal(baru, QStringLiteral("dd/mm/yyyy"));
}

// Sets the date without comparing it to the stored one, so it can also move back; the update at
// the end of HitungTabungan only keeps or advances it.
void TutupBukuTabungan::setTglProses(const QDate &tanggal) const {
    Db::retryOnDeadlock([&] {
        Db::Transaction trx(db_);
        Db::exec(db_, QStringLiteral("UPDATE mkonfigurasi SET TglProsesTtpBuku = ? WHERE idKonfigurasi = 1"),
                 {Db::date(tanggal)});
        trx.commit();
    });
}

// Closes one month for a range of accounts. A refusal concerns the whole run and is returned
// before the first write; an account that cannot be closed is only listed in dilewati and the
// others go on.
std::variant<HasilTutupBuku, PenolakanTutupBuku> TutupBukuTabungan::HitungTabungan(const PermintaanTutupBuku &r) const {
    const QDate akhir = r.tanggal;
    if (!akhirBulan(akhir)) return PenolakanTutupBuku{QStringLiteral("Tanggal tutup buku harus tanggal akhir bulan ..!")};
    const QDate awal(akhir.year(), akhir.month(), 1);
    // The month is a half-open range up to midnight of the next day, so a movement at 23:59 on the
    // last day still belongs to it.
    const QDateTime mulaiBulan(awal, QTime(0, 0)), sesudahBulan(akhir.addDays(1), QTime(0, 0));
    // Closing rows carry 00:00 of the last day, earlier than that day's movements by the clock.
    // This is why the queries order by day and det_id and not by the full time.
    const QDateTime jamBaris(akhir, QTime(0, 0));
    // Fixed outside the retried block, so a repeated attempt stamps the same edit time.
    const QDateTime mulai = r.mulai.isValid() ? r.mulai : QDateTime::currentDateTime();

    // A deadlock runs this whole block again. Everything read or collected is therefore local to
    // it, and nothing of a failed attempt carries over.
    return Db::retryOnDeadlock([&]() -> std::variant<HasilTutupBuku, PenolakanTutupBuku> {
        Db::Transaction trx(db_);
        // The configuration row first: two closings at once run one after
        // the other, and the date rules hold on what is stored now.
        QDate tglProses = Db::scalar(db_, QStringLiteral("SELECT TglProsesTtpBuku FROM mkonfigurasi"
                                                         " WHERE idKonfigurasi = 1 FOR UPDATE"))
                              .toDate();
        if (auto p = cekTanggal(akhir, r.tglKerja, tglProses)) return *p;
        auto kode = sandiTutupBuku();
        if (auto *p = std::get_if<PenolakanTutupBuku>(&kode)) return *p;
        const std::vector<SandiTutupBuku> sandi = std::get<std::vector<SandiTutupBuku>>(kode);
        const QString inSandi = sandiSql(sandi);

        // SetPerkiraan: the product's fee, tax and ledger accounts.
        QSqlQuery pq = Db::exec(db_, QStringLiteral("SELECT adm, saldo_kena_pajak, pajak, no_akun, bunga_no_akun,"
                                                    " biaya_adm_no_akun, pajak_no_akun FROM tm_produk WHERE produk_id = ?"),
                                {r.produkId});
        if (!pq.next()) return PenolakanTutupBuku{QStringLiteral("Produk tabungan tidak ada ..!")};
        const Currency adm = Db::money(pq.value(0)), saldoKenaPajak = Db::money(pq.value(1)),
                       persenPajak = Db::money(pq.value(2));
        const QString noAkun = pq.value(3).toString(), bungaNoAkun = pq.value(4).toString(),
                      admNoAkun = pq.value(5).toString(), pajakNoAkun = pq.value(6).toString();

        // The open accounts of the range, locked in account order. One
        // opened after the month's end has nothing to close yet.
        std::vector<Rekening> rek;
        // Maps an account to its position and not to an address, because rek still grows and may
        // move its elements while the map is filled.
        QHash<QString, size_t> indeks;
        QSqlQuery aq = Db::exec(db_,
                                QStringLiteral("SELECT m.norek_simp, IFNULL(a.nama, ''), m.bunga, m.saldo_awal"
                                               " FROM ts_simp_m m LEFT JOIN tm_anggota a ON a.anggota_id = m.anggota_id"
                                               " WHERE m.norek_simp BETWEEN ? AND ? AND m.status_tutup = '0'"
                                               " AND m.tgl_buka < ? ORDER BY m.norek_simp FOR UPDATE"),
                                {r.norekDari, r.norekSampai, Db::dateTime(sesudahBulan)});
        while (aq.next()) {
            Rekening x;
            x.norek = aq.value(0).toString();
            x.nama = aq.value(1).toString();
            x.bunga = Db::money(aq.value(2));
            x.saldoAwal = Db::money(aq.value(3));
            indeks.insert(x.norek, rek.size());
            rek.push_back(std::move(x));
        }

        // The rows from the month on, in account order: the month's
        // movements, its closing rows of an earlier run, and anything later.
        QSqlQuery mq = Db::exec(db_,
                                QStringLiteral("SELECT norek_simp, det_id, tgl_trans, tarik, setor, saldo, sandi_trans_id"
                                               " FROM ts_simp_d WHERE norek_simp BETWEEN ? AND ? AND tgl_trans >= ?"
                                               " ORDER BY norek_simp, DATE(tgl_trans), det_id"),
                                {r.norekDari, r.norekSampai, Db::dateTime(mulaiBulan)});
        QStringList kodeTutup;
        for (const auto &s : sandi) kodeTutup << s.id;
        while (mq.next()) {
            auto it = indeks.constFind(mq.value(0).toString());
            // The query covers the whole number range, including accounts that are closed or were
            // opened after the month; those are not in indeks and are passed over.
            if (it == indeks.constEnd()) continue;
            Rekening &x = rek[*it];
            const int det = mq.value(1).toInt();
            const QDateTime tgl = mq.value(2).toDateTime();
            const bool dalamBulan = tgl < sesudahBulan;
            // Results of an earlier run must not reach mutasi, or the interest would be computed
            // on a balance that already includes it. A row with a closing code after the month is
            // not caught here and counts as a later movement.
            if (dalamBulan && kodeTutup.contains(mq.value(6).toString())) {
                // The first closing row sets the value; taking the minimum with the initial 0
                // would leave it at 0.
                x.minDetTutup = x.adaTutupBuku ? std::min(x.minDetTutup, det) : det;
                x.adaTutupBuku = true;
                continue;
            }
            x.maxDetLain = std::max(x.maxDetLain, det);
            if (!dalamBulan) x.adaSesudah = true;
            else x.mutasi.push_back({tgl, Db::money(mq.value(3)), Db::money(mq.value(4)), Db::money(mq.value(5))});
        }

        HasilTutupBuku hasil;
        // Looks up the accounts locked by posting once for the range instead of once per account;
        // numbers that were not selected above are ignored.
        for (const QString &n : PostingLock::tabunganRentang(db_, r.norekDari, r.norekSampai, akhir)) {
            auto it = indeks.constFind(n);
            if (it != indeks.constEnd()) rek[*it].terkunci = true;
        }
        // A rerun rewrites an account's closing rows only while they are its
        // last rows: a later movement was saved on the old balance.
        std::vector<const Rekening *> jalan, ulang;
        // With closing rows 8 and 9, another row numbered 10 blocks the account, while a highest
        // other row of 7 lets it be closed again. From here on rek stays unchanged, so the
        // pointers to its elements hold.
        for (const Rekening &x : rek) {
            if (x.terkunci) {
                hasil.dilewati << pesanPosting(x.norek, akhir);
            } else if (x.adaSesudah || (x.adaTutupBuku && x.maxDetLain > x.minDetTutup)) {
                hasil.dilewati << pesanSesudahnya(x.norek, akhir);
            } else {
                jalan.push_back(&x);
                // Only these accounts have old rows to delete; a first closing goes straight to
                // the inserts.
                if (x.adaTutupBuku) ulang.push_back(&x);
            }
        }

        // Step d of a rerun: the month's closing rows and unposted lines go.
        perPotongan(ulang, RowsPerStatement, [&](size_t i, size_t n) {
            QStringList ph;
            // The two bounds come first because their placeholders stand before the account list
            // in both deletes.
            QVariantList v{Db::dateTime(mulaiBulan), Db::dateTime(sesudahBulan)};
            for (size_t k = i; k < i + n; ++k) { ph << QStringLiteral("?"); v << ulang[k]->norek; }
            Db::exec(db_, QStringLiteral("DELETE FROM ts_simp_d WHERE tgl_trans >= ? AND tgl_trans < ?"
                                         " AND sandi_trans_id IN (%1) AND norek_simp IN (%2)")
                              .arg(inSandi, ph.join(QLatin1Char(','))),
                     v);
            // The same values serve the journal delete with only the bounds replaced: Tgl_validasi
            // is compared with plain dates and BETWEEN includes both ends, so the last day itself
            // is used and not the day after.
            v[0] = Db::date(awal);
            v[1] = Db::date(akhir);
            Db::exec(db_, QStringLiteral("DELETE FROM tjurnal WHERE Tgl_validasi BETWEEN ? AND ?"
                                         " AND Sandi_Trans_Id IN (%1) AND Norek_Simp IN (%2)"
                                         " AND Pst = 0 AND Jns_Jurnal = 'JK'")
                              .arg(inSandi, ph.join(QLatin1Char(','))),
                     v);
        });

        // Balance before the month: the last row of the latest day before it.
        QHash<QString, Currency> saldoSebelum;
        // The inner query finds each account's latest day before the month, the outer one the
        // highest det_id on that day, which is the order in which the month's rows were read.
        // Accounts without earlier rows are absent and fall back to saldo_awal below.
        QSqlQuery bq = Db::exec(db_,
                                QStringLiteral("SELECT t.norek_simp, (SELECT d.saldo FROM ts_simp_d d"
                                               " WHERE d.norek_simp = t.norek_simp AND d.tgl_trans >= t.hari"
                                               " AND d.tgl_trans < ? ORDER BY d.det_id DESC LIMIT 1)"
                                               " FROM (SELECT norek_simp, CAST(DATE(MAX(tgl_trans)) AS DATETIME) AS hari"
                                               " FROM ts_simp_d WHERE norek_simp BETWEEN ? AND ? AND tgl_trans < ?"
                                               " GROUP BY norek_simp) t"),
                                {Db::dateTime(mulaiBulan), r.norekDari, r.norekSampai, Db::dateTime(mulaiBulan)});
        while (bq.next()) saldoSebelum.insert(bq.value(0).toString(), Db::money(bq.value(1)));
        // Row numbers continue after the highest left.
        QHash<QString, int> maxDet;
        // Has to run after the deletes: when rows 8 and 9 of an earlier run are gone, the highest
        // is 7 and the new rows start at 8 again. It looks at all rows of the account, not just
        // the month's.
        QSqlQuery dq = Db::exec(db_, QStringLiteral("SELECT norek_simp, MAX(det_id) FROM ts_simp_d"
                                                    " WHERE norek_simp BETWEEN ? AND ? GROUP BY norek_simp"),
                                {r.norekDari, r.norekSampai});
        while (dq.next()) maxDet.insert(dq.value(0).toString(), dq.value(1).toInt());

        // One closing row to be written; the savings insert and the journal both work from this
        // list, so their amounts and voucher numbers agree. The pointers refer to rek and sandi,
        // which outlive it.
        struct Baris {
            const Rekening *rek;
            int det;
            const SandiTutupBuku *sandi;
            Currency jumlah, saldo;
            QString noBukti;
        };
        std::vector<Baris> baris;
        std::vector<std::pair<QString, Currency>> saldoBaru;
        // An account gets at most three rows: interest, fee and tax.
        baris.reserve(jalan.size() * 3);
        saldoBaru.reserve(jalan.size());
        for (const Rekening *x : jalan) {
            auto sb = saldoSebelum.constFind(x->norek);
            // Balance at the start of the month, on which the first interest period is earned.
            const Currency B = sb == saldoSebelum.constEnd() ? x->saldoAwal : *sb;
            BungaBulan bb = Saldobunga(x->norek, x->bunga, B, x->mutasi, akhir);
            Currency E = bb.saldoAkhir;
            int det = maxDet.value(x->norek, 0);
            // Appends a row and carries the balance E on to the next one, so the order of the
            // calls decides the stored balances. From 1,500,000, interest of 6,575 and a fee of
            // 1,000 give rows with 1,506,575 and 1,505,575. A code with dk "K" adds, any other
            // subtracts.
            auto tulis = [&](const SandiTutupBuku &s, const Currency &jumlah) {
                E = s.dk == QLatin1String("K") ? E + jumlah : E - jumlah;
                baris.push_back({x, ++det, &s, jumlah, E, noBukti(s.noNota, akhir, x->norek)});
            };
            // Interest and fee are written even when they are zero; the tax row exists only when
            // pajak returns a value.
            tulis(sandi[0], bb.bunga);
            tulis(sandi[1], adm);
            if (auto t = pajak(bb.bunga, saldoKenaPajak, persenPajak)) tulis(sandi[2], *t);
            // The balance after the last closing row, which becomes the account's saldo_akhir.
            saldoBaru.emplace_back(x->norek, E);
            std::move(bb.periode.begin(), bb.periode.end(), std::back_inserter(hasil.periode));
        }

        perPotongan(baris, RowsPerStatement, [&](size_t i, size_t n) {
            QString sql = QStringLiteral("INSERT INTO ts_simp_d (norek_simp, det_id, tgl_trans, tgl_edit, no_nota, setor,"
                                         " tarik, saldo, sandi_trans_id, staff_id, no_akun, status_replikasi,"
                                         " status_cetak) VALUES ");
            QVariantList v;
            // Ten bound values per row; the other three columns are literals in the VALUES text.
            // The order of the values below must follow the column list, where setor stands before
            // tarik.
            v.reserve(int(n) * 10);
            const QVariant jam = Db::dateTime(jamBaris), edit = Db::dateTime(mulai), nol = Db::money(Currency());
            for (size_t k = i; k < i + n; ++k) {
                const Baris &b = baris[k];
                // Puts the amount in setor for a "K" code and in tarik otherwise, with zero in the
                // other column, matching the sign used in tulis.
                const bool masuk = b.sandi->dk == QLatin1String("K");
                if (k > i) sql += QLatin1Char(',');
                sql += QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '0', '000000')");
                v << b.rek->norek << b.det << jam << edit << b.noBukti << (masuk ? Db::money(b.jumlah) : nol)
                  << (masuk ? nol : Db::money(b.jumlah)) << Db::money(b.saldo) << b.sandi->id << r.userId;
            }
            Db::exec(db_, sql, v);
        });

        // Two lines per row: interest expense to savings, savings to fee
        // income, savings to tax payable.
        JournalWriter w(db_, QString(), akhir, QString(), JournalWriter::Rekening::Tabungan, QString(),
                        r.tglKerja.year(), r.userName);
        QHash<QString, QString> namaSandi;
        for (const auto &s : sandi) namaSandi.insert(s.id, HurufBesarAwal(s.nama));
        for (const Baris &b : baris) {
            // Opens a voucher under the number of the savings row, so the two can be matched.
            w.voucher(b.noBukti, b.sandi->id, b.rek->norek);
            w.setKeterangan(JournalWriter::keterangan(namaSandi.value(b.sandi->id), QStringLiteral("Tabungan"),
                                                      b.rek->norek, HurufBesarAwal(b.rek->nama)));
            const QString peran = b.sandi->noNota;
            // The role decides the accounts: only interest debits the expense account and credits
            // savings, fee and tax debit savings. Both lines carry the same amount, so each
            // voucher balances.
            const QString debet = peran == QLatin1String("SB") ? bungaNoAkun : noAkun;
            const QString kredit = peran == QLatin1String("SB") ? noAkun
                                   : peran == QLatin1String("SA") ? admNoAkun
                                                                  : pajakNoAkun;
            w.add(debet, b.jumlah, Currency());
            w.add(kredit, Currency(), b.jumlah);
        }
        // Done before the commit so that journal lines and savings rows are stored together.
        w.flush();

        // Updates up to 1,000 accounts at once by joining them to a list of number and balance
        // pairs built from SELECTs. Only the first SELECT names the columns n and s; the UNION
        // takes its names from there.
        perPotongan(saldoBaru, RowsPerStatement, [&](size_t i, size_t n) {
            QString nilai;
            QVariantList v;
            v.reserve(int(n) * 2 + 1);
            for (size_t k = i; k < i + n; ++k) {
                nilai += k > i ? QStringLiteral(" UNION ALL SELECT ?, ?") : QStringLiteral("SELECT ? AS n, ? AS s");
                v << saldoBaru[k].first << Db::money(saldoBaru[k].second);
            }
            // Bound last because the joined list, with its placeholders, comes before SET in the
            // statement.
            v << Db::dateTime(mulai);
            Db::exec(db_, QStringLiteral("UPDATE ts_simp_m m JOIN (%1) b ON b.n = m.norek_simp"
                                         " SET m.saldo_akhir = b.s, m.Status_replikasi = '0', m.Tgl_edit = ?"
                                         " WHERE m.status_tutup = '0'")
                              .arg(nilai),
                     v);
        });

        // Belongs to the same transaction, so the date cannot advance without the rows. It is set
        // even when accounts were skipped; running the same date again can still pick them up once
        // they are no longer blocked.
        Db::exec(db_, QStringLiteral("UPDATE mkonfigurasi SET TglProsesTtpBuku = ? WHERE idKonfigurasi = 1"
                                     " AND TglProsesTtpBuku <= ?"),
                 {Db::date(akhir), Db::date(akhir)});
        trx.commit();
        hasil.diproses = int(jalan.size());
        return hasil;
    });
}
