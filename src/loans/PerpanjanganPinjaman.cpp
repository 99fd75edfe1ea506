/*
 * Extends a loan that has run through its term but still has a balance, and can undo that
 * extension. awal() and ubah() work out the new terms, generate() checks them and makes the new
 * schedule, and simpan() stores everything in one transaction. The old account values go to
 * tp_pinj_ppj and the old schedule to tp_pinj_d_temp; batal() needs both to put the loan back.
 * Saving and undoing each lock the account row first and check again under that lock.
 */
#include "loans/PerpanjanganPinjaman.h"
#include <QSqlQuery>
#include "ledger/PostingLock.h"
#include "platform/Db.h"

namespace {
PenolakanPinjaman tolak(const QString &m, FokusPinjaman f = FokusPinjaman::Rekening) { return {m, f}; }
// An invalid date is stored as NULL, a valid one as midnight of that day.
QVariant tanggal(const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }
}  // namespace

PerpanjanganPinjaman::PerpanjanganPinjaman(QSqlDatabase db) : db_(db), t_(db) { t_.muatPengaturan(false); }

Currency PerpanjanganPinjaman::admPpj(const QString &norek) const {
    // The product is given by the first two characters of the account number: "0100123" looks up
    // produk_id "01".
    return Db::money(Db::scalar(db_, QStringLiteral("SELECT adm_ppj FROM tm_produk WHERE produk_id = LEFT(?, 2)"), {norek}));
}

// The new term starts on the old due date, so the two terms join without a gap. Limit and balance
// carry over, and the old term and rate are the first proposal, which ubah() can replace.
NilaiPerpanjangan PerpanjanganPinjaman::awal(const RekeningPinjaman &rek, const Currency &admPpj) {
    NilaiPerpanjangan n;
    n.tglBuka = rek.tglJtempo;
    n.plafon = rek.plafon;
    n.bakiDebet = rek.bakiDebet;
    n.biayaAdm = admPpj;
    return ubah(n, rek.jw, rek.bungaBln);
}

NilaiPerpanjangan PerpanjanganPinjaman::ubah(NilaiPerpanjangan n, int jw, const Currency &bungaBln) {
    n.jw = jw;
    // Counted from tglBuka, which must be set before. addMonths() falls back to the last day of a
    // shorter month: 31 January plus 1 month is 28 or 29 February. A term of 0 leaves the due date
    // as it was.
    if (jw != 0) n.tglJtempo = n.tglBuka.addMonths(jw);
    n.bungaBln = bungaBln;
    // The yearly rate is twelve times the monthly one, so 1.5 a month gives 18.
    n.bunga = bungaBln.mulDiv(12, 1);
    return n;
}

std::variant<std::vector<BarisJadwal>, PenolakanPinjaman> PerpanjanganPinjaman::generate(
    const RekeningPinjaman &rek, const NilaiPerpanjangan &n) const {
    if (!(n.plafon > Currency())) return tolak(QStringLiteral("Nilai Plafon Tidak Boleh Nol..!"));
    // The loan must be paid out, not settled, with the instalment count at the end of the term and
    // a balance left. A loan of 12 months at instalment 11 is refused.
    if (!rek.ada || rek.statusDropping != QLatin1String("1") || rek.statusLunas != QLatin1String("0")
        || rek.angsKe != rek.jw || !(rek.bakiDebet > Currency()))
        return tolak(pesanBelumBisa());
    if (rek.hmb != QLatin1String("B"))
        return tolak(QStringLiteral("Perpanjangan hanya untuk angsuran bulanan ..!"));
    if (n.jw < 1) return tolak(QStringLiteral("Jangka Waktu Tidak Boleh Blank ..!"), FokusPinjaman::Dari);
    if (n.bungaBln.isNegative()) return tolak(QStringLiteral("Bunga Tidak Boleh Minus ..!"), FokusPinjaman::Pokok);
    if (n.biayaAdm.isNegative()) return tolak(QStringLiteral("Biaya Adm Tidak Boleh Minus ..!"), FokusPinjaman::Biaya);
    if (!n.tglBuka.isValid()) return tolak(QStringLiteral("Tanggal Perpanjangan Tidak Valid ..!"));
    DasarJadwal d;
    d.plafon = n.plafon;
    d.jw = n.jw;
    d.bungaBln = n.bungaBln;
    d.tglBuka = n.tglBuka;
    d.hmb = rek.hmb;
    d.jenisAngs = rek.jenisAngs;
    // Takes the highest id of the old schedule as the base for the new one: ids 120, 121 and 122
    // give 122. The rows need not be sorted.
    for (const BarisJadwal &b : rek.jadwal) d.detIdAwal = std::max(d.detIdAwal, b.detId);
    return JadwalAngsuran::perpanjangan(d, rek.bakiDebet, rek.bungaByr);
}

std::variant<HasilPerpanjangan, PenolakanPinjaman> PerpanjanganPinjaman::simpan(const PermintaanPerpanjangan &r) const {
    if (r.norek.trimmed().isEmpty()) return tolak(QStringLiteral("Nomor Rekening Pinjaman Tidak Boleh Blank ..!"));
    // After a deadlock the whole of simpanSekali() runs again, so all it reads and writes must
    // stay inside its own transaction.
    return Db::retryOnDeadlock([&] { return simpanSekali(r); });
}

std::variant<HasilPerpanjangan, PenolakanPinjaman> PerpanjanganPinjaman::simpanSekali(const PermintaanPerpanjangan &r) const {
    Db::Transaction tx(db_);
    // The account row first: a payment or a second extension waits here.
    if (!Db::scalar(db_, QStringLiteral("SELECT 1 FROM tp_pinj_m WHERE NOREK_PINJ = ? FOR UPDATE"), {r.norek}).isValid())
        return tolak(pesanBelumBisa());
    // Read after the lock, so that the values checked and backed up are the ones being replaced.
    const RekeningPinjaman rek = t_.muatRekening(r.norek);
    // The values are the account's as locked now, with the term, rate and fee typed.
    NilaiPerpanjangan n = ubah(awal(rek, r.nilai.biayaAdm), r.nilai.jw, r.nilai.bungaBln);
    auto g = generate(rek, n);
    if (auto *t = std::get_if<PenolakanPinjaman>(&g)) return *t;
    // A text that is not empty is the reason for the refusal. The date tested is the start of the
    // new term, which is the old due date.
    const QString kunci = PostingLock::pinjaman(db_, r.norek, t_.pengaturan().sandiPPJ, n.tglBuka);
    if (!kunci.isEmpty()) return tolak(kunci);
    HasilPerpanjangan h;
    h.jadwal = std::get<0>(g);

    // Done before the account and schedule are changed, so a refusal here leaves them untouched.
    // The voucher number goes into the backup row, where batalSekali() finds it again.
    auto fee = t_.jurnalPerpanjangan(rek, n.tglBuka, n.biayaAdm, r.tahunPerkiraan, r.userName);
    if (auto *t = std::get_if<PenolakanPinjaman>(&fee)) return *t;
    h.noBukti = std::get<QString>(fee);

    // Stores rek, the values before the extension, and not n. PERPANJANGAN_KE is the old count as
    // well, so undoing brings the counter back.
    Db::exec(db_, QStringLiteral("REPLACE INTO tp_pinj_ppj (NOREK_PINJ, PERPANJANGAN_KE, TGL_BUKA, TGL_JTEMPO, JW, PLAFON,"
                                 " BUNGA, BUNGA_BLN, BAKI_DEBET, ANGS_KE, TUNGG_POKOK, NO_BUKTI, STAFF_ID, TGL_EDIT)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {r.norek, rek.perpanjanganKe, tanggal(rek.tglBuka), tanggal(rek.tglJtempo), rek.jw, Db::money(rek.plafon),
              Db::money(rek.bunga), Db::money(rek.bungaBln), Db::money(rek.bakiDebet), rek.angsKe,
              Db::money(rek.tunggPokok), h.noBukti, r.userId, r.tglEdit});
    Db::exec(db_, QStringLiteral("UPDATE tp_pinj_m SET TGL_BUKA = ?, TGL_JTEMPO = ?, BUNGA = ?, BUNGA_BLN = ?, JW = ?,"
                                 " BAKI_DEBET = ?, PLAFON = ?, ANGS_KE = 0, TUNGG_POKOK = 0,"
                                 " PERPANJANGAN_KE = PERPANJANGAN_KE + 1 WHERE NOREK_PINJ = ?"),
             {tanggal(n.tglBuka), tanggal(n.tglJtempo), Db::money(n.bunga), Db::money(n.bungaBln), n.jw,
              Db::money(n.bakiDebet), Db::money(n.plafon), r.norek});
    // An earlier backup is dropped first, so just the latest extension can be undone. The copy
    // must come before the delete from tp_pinj_d, and SELECT * needs both tables to have the same
    // columns in the same order.
    Db::exec(db_, QStringLiteral("DELETE FROM tp_pinj_d_temp WHERE NOREK_PINJ = ?"), {r.norek});
    Db::exec(db_, QStringLiteral("INSERT INTO tp_pinj_d_temp SELECT * FROM tp_pinj_d WHERE NOREK_PINJ = ?"), {r.norek});
    Db::exec(db_, QStringLiteral("DELETE FROM tp_pinj_d WHERE NOREK_PINJ = ?"), {r.norek});
    QString sql = QStringLiteral("INSERT INTO tp_pinj_d (DET_ID, NOREK_PINJ, NOMOR, TGL_ANGS, POKOK, BUNGA, TOTAL_ANGS,"
                                 " BAKI_DEBET, TOTAL_BUNGA, STATUS_ANGS, STATUS_REPLIKASI, STAFF_ID, TGL_EDIT) VALUES ");
    QVariantList v;
    // One INSERT carries the whole schedule. Each row binds 11 values in the order of the columns,
    // with the two status columns written as constants; 12 instalments bind 132 values.
    for (size_t k = 0; k < h.jadwal.size(); ++k) {
        const BarisJadwal &b = h.jadwal[k];
        sql += k ? QStringLiteral(",(?,?,?,?,?,?,?,?,?,0,'0',?,?)") : QStringLiteral("(?,?,?,?,?,?,?,?,?,0,'0',?,?)");
        v << b.detId << r.norek << b.nomor << tanggal(b.tglAngs) << Db::money(b.pokok) << Db::money(b.bunga)
          << Db::money(b.totalAngs) << Db::money(b.bakiDebet) << Db::money(b.totalBunga) << r.userId << r.tglEdit;
    }
    // Without rows the statement would end at VALUES, which is not valid SQL.
    if (!h.jadwal.empty()) Db::exec(db_, sql, v);
    tx.commit();
    return h;
}

// Reads without locking, so batal() can refuse early and batalSekali() can repeat the same test
// under its lock. Both backups must exist, since each restores a different part.
std::optional<PenolakanPinjaman> PerpanjanganPinjaman::periksaBatal(const QString &norek) const {
    if (norek.trimmed().isEmpty()) return tolak(QStringLiteral("No. Rekening Tidak Boleh Blank ..!"));
    if (!Db::scalar(db_, QStringLiteral("SELECT 1 FROM tp_pinj_d_temp WHERE NOREK_PINJ = ? LIMIT 1"), {norek}).isValid()
        || !Db::scalar(db_, QStringLiteral("SELECT 1 FROM tp_pinj_ppj WHERE NOREK_PINJ = ?"), {norek}).isValid())
        return tolak(QStringLiteral("No. Rekening Tidak Bisa Dibatalkan Karena Belum Pernah Diperpanjang ..!"));
    // Restoring the old schedule would throw away an instalment already marked as paid.
    if (Db::scalar(db_, QStringLiteral("SELECT 1 FROM tp_pinj_d WHERE NOREK_PINJ = ? AND STATUS_ANGS = 1 LIMIT 1"), {norek})
            .isValid())
        return tolak(QStringLiteral("No. Rekening Tidak Bisa Dibatalkan Karena Sudah Ada Transaksi ..!"));
    const QString bukti = Db::scalar(db_, QStringLiteral("SELECT NO_BUKTI FROM tp_pinj_ppj WHERE NOREK_PINJ = ?"), {norek})
                              .toString();
    // An empty voucher number means there is no journal to look for.
    if (!bukti.isEmpty()
        && Db::scalar(db_, QStringLiteral("SELECT 1 FROM tjurnal WHERE No_bukti = ? AND Pst = 1 LIMIT 1"), {bukti}).isValid())
        return tolak(QStringLiteral("Jurnal untuk nobukti: ") + bukti
                     + QStringLiteral(", sudah diposting, data tidak dapat dihapus ..!"));
    return std::nullopt;
}

std::optional<PenolakanPinjaman> PerpanjanganPinjaman::batal(const QString &norek, bool superUser) const {
    if (!superUser)
        return tolak(QStringLiteral("Anda Tidak Mempunyai Hak Akses Untuk Membatalkan Perpanjangan ..!"));
    if (auto t = periksaBatal(norek)) return t;
    return Db::retryOnDeadlock([&] { return batalSekali(norek); });
}

std::optional<PenolakanPinjaman> PerpanjanganPinjaman::batalSekali(const QString &norek) const {
    Db::Transaction tx(db_);
    if (!Db::scalar(db_, QStringLiteral("SELECT 1 FROM tp_pinj_m WHERE NOREK_PINJ = ? FOR UPDATE"), {norek}).isValid())
        return tolak(QStringLiteral("No. Rekening Tidak Bisa Dibatalkan Karena Belum Pernah Diperpanjang ..!"));
    // Checked again with the account locked: a payment may have come between.
    if (auto t = periksaBatal(norek)) return t;
    // Read now, because the row holding it is deleted at the end.
    const QString bukti = Db::scalar(db_, QStringLiteral("SELECT NO_BUKTI FROM tp_pinj_ppj WHERE NOREK_PINJ = ?"), {norek})
                              .toString();
    Db::exec(db_, QStringLiteral("DELETE FROM tp_pinj_d WHERE NOREK_PINJ = ?"), {norek});
    Db::exec(db_, QStringLiteral("INSERT INTO tp_pinj_d SELECT * FROM tp_pinj_d_temp WHERE NOREK_PINJ = ?"), {norek});
    Db::exec(db_, QStringLiteral("DELETE FROM tp_pinj_d_temp WHERE NOREK_PINJ = ?"), {norek});
    // Posted lines were refused by periksaBatal(), so the unposted ones are removed here.
    if (!bukti.isEmpty()) Db::exec(db_, QStringLiteral("DELETE FROM tjurnal WHERE No_bukti = ? AND Pst = 0"), {bukti});
    // Must run before tp_pinj_ppj is cleared, as the old values come from it. An account extended
    // once goes from PERPANJANGAN_KE 1 back to 0. With both backups gone, a second undo is
    // refused.
    Db::exec(db_, QStringLiteral("UPDATE tp_pinj_m m JOIN tp_pinj_ppj s ON s.NOREK_PINJ = m.NOREK_PINJ SET"
                                 " m.TGL_BUKA = s.TGL_BUKA, m.TGL_JTEMPO = s.TGL_JTEMPO, m.JW = s.JW, m.PLAFON = s.PLAFON,"
                                 " m.BUNGA = s.BUNGA, m.BUNGA_BLN = s.BUNGA_BLN, m.BAKI_DEBET = s.BAKI_DEBET,"
                                 " m.ANGS_KE = s.ANGS_KE, m.TUNGG_POKOK = s.TUNGG_POKOK,"
                                 " m.PERPANJANGAN_KE = s.PERPANJANGAN_KE WHERE m.NOREK_PINJ = ?"), {norek});
    Db::exec(db_, QStringLiteral("DELETE FROM tp_pinj_ppj WHERE NOREK_PINJ = ?"), {norek});
    tx.commit();
    return std::nullopt;
}
