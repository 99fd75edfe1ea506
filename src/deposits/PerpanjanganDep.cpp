// The roll-over of maturing deposits and its cancellation.
#include <QSqlQuery>
#include <algorithm>
#include "deposits/ProsesSimpBerjangka.h"
#include "platform/Db.h"

using SimpBerjangka::tanggal;

PerpanjanganDep::PerpanjanganDep(QSqlDatabase db) : db_(db) {}

// Serves both lists. The condition must contain exactly two question marks, the first day and the
// day after the last one, in that order. The member is joined with LEFT JOIN, so a deposit without
// a member row is still listed, with an empty name and address.
QList<BarisJatuhTempo> PerpanjanganDep::baca(const QString &kondisi, const QDate &awal, const QDate &akhir) const {
    QList<BarisJatuhTempo> l;
    // kondisi is one of our own two conditions, never input.
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT m.NOREK_DEP, a.nama, a.alamat, m.PRODUK_ID, m.PERPANJANGAN_KE, m.TGL_BUKA,"
                                               " m.TGL_JTEMPO, m.NOMINAL, m.BUNGA, m.PAJAK, m.BUNGA_PA, m.NO_BILYET"
                                               " FROM td_dep_m m LEFT JOIN tm_anggota a ON a.anggota_id = m.ANGGOTA_ID"
                                               " WHERE m.STATUS_SETOR = '1' AND m.STATUS_TUTUP = '0' AND m.STATUS_PINALTY = '0' AND ")
                                    + kondisi + QStringLiteral(" ORDER BY m.NOREK_DEP"),
                           {Db::date(awal), Db::date(akhir.addDays(1))});
    while (q.next()) {
        BarisJatuhTempo b;
        b.norek = q.value(0).toString();
        b.nama = q.value(1).toString();
        b.alamat = q.value(2).toString();
        b.produkId = q.value(3).toString();
        b.perpanjanganKe = q.value(4).toInt();
        b.tglBuka = tanggal(q.value(5));
        b.tglJtempo = tanggal(q.value(6));
        b.nominal = Db::money(q.value(7));
        b.bunga = Db::money(q.value(8));
        b.pajak = Db::money(q.value(9));
        b.bungaPa = Db::money(q.value(10));
        b.noBilyet = q.value(11).toString();
        l << b;
    }
    return l;
}

// For 1 to 31 March the condition runs from 1 March to before 1 April, since baca passes akhir
// plus one day.
QList<BarisJatuhTempo> PerpanjanganDep::daftar(const QDate &awal, const QDate &akhir) const {
    return baca(QStringLiteral("m.TGL_JTEMPO >= ? AND m.TGL_JTEMPO < ?"), awal, akhir);
}

// Searches by opening date because proses sets TGL_BUKA to the old due date, so that date tells
// when the current term began. Term 0 is left out: it was never rolled over and has nothing to go
// back to.
QList<BarisJatuhTempo> PerpanjanganDep::daftarBatal(const QDate &awal, const QDate &akhir) const {
    return baca(QStringLiteral("m.PERPANJANGAN_KE > 0 AND m.TGL_BUKA >= ? AND m.TGL_BUKA < ?"), awal, akhir);
}

// Stops at the first row that fails and returns its message; nullopt means that all rows passed,
// as does an empty list. It looks at the typed values alone. proses does not repeat these checks,
// so the caller has to run this first.
std::optional<QString> PerpanjanganDep::periksa(const QList<BarisJatuhTempo> &rows) {
    for (const BarisJatuhTempo &b : rows) {
        // A new term at no rate, or without a certificate, is a typing slip.
        if (b.bungaPa.isZero() || b.bungaPa.isNegative())
            return QStringLiteral("No. Rek. ") + b.norek + QStringLiteral(", Nilai Bunga Tidak Boleh Nol ..!");
        if (b.noBilyet.trimmed().isEmpty())
            return QStringLiteral("No. Rek. ") + b.norek + QStringLiteral(", No Bilyet Tidak Boleh Blank ..!");
    }
    return std::nullopt;
}

namespace {
// The rows in the order their accounts are locked.
QList<BarisJatuhTempo> urut(QList<BarisJatuhTempo> rows) {
    // Two workstations that work on the same accounts then lock them in the same order, and
    // neither waits for the other in a circle. The list is a copy, so the caller's rows keep their
    // order.
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.norek < b.norek; });
    return rows;
}
}  // namespace

// Rolls the whole list over in one transaction. An account that changed since it was listed is
// reported in dilewati and the others go on. The result and the transaction are created inside the
// repeated block, so a retry after a deadlock starts again with empty counts.
HasilProses PerpanjanganDep::proses(const QList<BarisJatuhTempo> &rows) const {
    return Db::retryOnDeadlock([&] {
        HasilProses h;
        Db::Transaction tx(db_);
        for (const BarisJatuhTempo &b : urut(rows)) {
            // The lock holds the deposit until the commit, so the comparison with the listed due
            // date and term stays true while its rows are written.
            QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT TGL_JTEMPO, PERPANJANGAN_KE, NOMINAL, PAJAK FROM td_dep_m"
                                                       " WHERE NOREK_DEP = ? AND STATUS_SETOR = '1' AND STATUS_TUTUP = '0'"
                                                       " AND STATUS_PINALTY = '0' FOR UPDATE"), {b.norek});
            // Closed, or rolled over by another workstation, since it was listed.
            if (!q.next() || tanggal(q.value(0)) != b.tglJtempo || q.value(1).toInt() != b.perpanjanganKe) {
                h.dilewati << QStringLiteral("No. Rek. ") + b.norek + QStringLiteral(" sudah berubah, tidak diproses ..!");
                continue;
            }
            // Principal and tax come from the locked row; the rate and the certificate number come
            // from the list.
            const Currency nominal = Db::money(q.value(2)), pajak = Db::money(q.value(3));
            const auto p = SimpBerjangka::produk(db_, b.produkId);
            const int jw = p ? p->jw : 0;
            const Currency bunga = SimpBerjangka::bungaBulanan(nominal, b.bungaPa);
            const int term = b.perpanjanganKe + 1;
            // det_id runs on through all terms of a deposit, while nomor starts again at 1. If the
            // last det_id is 12 and jw is 3, the new rows get det_id 13 to 15 and nomor 1 to 3. A
            // deposit without rows starts at 1.
            QVariant last = Db::scalar(db_, QStringLiteral("SELECT det_id FROM td_dep_d WHERE norek_dep = ?"
                                                           " ORDER BY det_id DESC LIMIT 1 FOR UPDATE"), {b.norek});
            const int det = last.isValid() ? last.toInt() : 0;
            QString sql = QStringLiteral("INSERT INTO td_dep_d (norek_dep, det_id, perpanjangan_ke, nomor, no_bilyet, bunga_pa,"
                                         " tgl_bunga, bunga, pajak, status_proses, status_ambil, status_replikasi) VALUES ");
            QVariantList v;
            // One statement carries all rows of the term. Each date is counted from the old due
            // date and not from the row before: a due date of 15 March with jw 3 gives 15 April,
            // 15 May and 15 June. The nine values must match the nine question marks; the three
            // fixed zeros mark the row as not yet processed.
            for (int n = 1; n <= jw; ++n) {
                if (n > 1) sql += ',';
                sql += QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, '0', '0', '0')");
                v << b.norek << det + n << term << n << b.noBilyet.trimmed() << Db::money(b.bungaPa)
                  << Db::date(SimpBerjangka::tambahBulan(b.tglJtempo, n)) << Db::money(bunga) << Db::money(pajak);
            }
            // Without this test a jw of 0 would send an INSERT that ends after VALUES, which is a
            // syntax error.
            if (jw > 0) Db::exec(db_, sql, v);
            // The old due date becomes the opening date, and the new due date falls on the date of
            // the last interest row. In the example above the term runs from 15 March to 15 June.
            Db::exec(db_, QStringLiteral("UPDATE td_dep_m SET TGL_BUKA = ?, BUNGA_PA = ?, NO_BILYET = ?, BUNGA = ?, TGL_JTEMPO = ?,"
                                         " PERPANJANGAN_KE = ? WHERE NOREK_DEP = ?"),
                     {Db::date(b.tglJtempo), Db::money(b.bungaPa), b.noBilyet.trimmed(), Db::money(bunga),
                      Db::date(SimpBerjangka::tambahBulan(b.tglJtempo, jw)), term, b.norek});
            ++h.diproses;
        }
        tx.commit();
        return h;
    });
}

// Takes the latest roll-over back, one term per call and account. As in proses, everything is one
// transaction, and accounts that cannot be undone are reported and skipped.
HasilProses PerpanjanganDep::batal(const QList<BarisJatuhTempo> &rows) const {
    return Db::retryOnDeadlock([&] {
        HasilProses h;
        Db::Transaction tx(db_);
        for (const BarisJatuhTempo &b : urut(rows)) {
            QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT TGL_BUKA, PERPANJANGAN_KE, NOMINAL FROM td_dep_m WHERE NOREK_DEP = ?"
                                                       " AND STATUS_TUTUP = '0' AND STATUS_PINALTY = '0' FOR UPDATE"), {b.norek});
            // The term number shows whether the deposit was rolled over or cancelled since it was
            // listed. Term 0 is refused here too, since term - 1 would become negative.
            if (!q.next() || q.value(1).toInt() != b.perpanjanganKe || b.perpanjanganKe <= 0) {
                h.dilewati << QStringLiteral("No. Rek. ") + b.norek + QStringLiteral(" sudah berubah, tidak diproses ..!");
                continue;
            }
            const QDate tglBuka = tanggal(q.value(0));
            const Currency nominal = Db::money(q.value(2));
            const int term = b.perpanjanganKe;
            // One processed interest row in this term is enough to refuse, because its payout
            // would refer to a term that no longer exists. The payout has to be cancelled first.
            if (Db::scalar(db_, QStringLiteral("SELECT 1 FROM td_dep_d WHERE norek_dep = ? AND perpanjangan_ke = ?"
                                               " AND status_proses = '1' LIMIT 1 FOR UPDATE"), {b.norek, term}).isValid()) {
                h.dilewati << QStringLiteral("Norek Simp. Berjangka") + b.norek
                               + QStringLiteral(" Sudah Diproses Bunga, Transaksi Tidak Dapat Dilanjutkan ..!");
                continue;
            }
            const auto p = SimpBerjangka::produk(db_, b.produkId);
            const int jw = p ? p->jw : 0;
            // Removes the rows that proses inserted for this term; those of earlier terms keep
            // their lower perpanjangan_ke and stay.
            Db::exec(db_, QStringLiteral("DELETE FROM td_dep_d WHERE norek_dep = ? AND perpanjangan_ke = ? AND status_proses = '0'"),
                     {b.norek, term});
            // Mirrors the update in proses: the current opening date becomes the due date again,
            // and the opening date goes back by jw months. A term 2 that opened on 15 March with
            // jw 3 becomes term 1 from 15 December to 15 March. Rate and certificate are those in
            // the caller's row, and the interest is computed anew from them. PAJAK is left alone
            // because proses does not change it either.
            Db::exec(db_, QStringLiteral("UPDATE td_dep_m SET TGL_BUKA = ?, BUNGA_PA = ?, NO_BILYET = ?, BUNGA = ?, TGL_JTEMPO = ?,"
                                         " PERPANJANGAN_KE = ? WHERE NOREK_DEP = ?"),
                     {Db::date(SimpBerjangka::tambahBulan(tglBuka, -jw)), Db::money(b.bungaPa), b.noBilyet.trimmed(),
                      Db::money(SimpBerjangka::bungaBulanan(nominal, b.bungaPa)), Db::date(tglBuka), term - 1, b.norek});
            ++h.diproses;
        }
        tx.commit();
        return h;
    });
}
