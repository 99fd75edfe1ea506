// The undo of a loan account's last movement (TransaksiPinjaman::hapus):
// the movement and its journal lines go, the account takes the values of
// the movement before, and the schedule rows the payment changed go back to
// the images the payment kept.
#include <QSqlQuery>
#include "loans/PinjamanDetail.h"
#include "loans/TransaksiPinjaman.h"
#include "platform/Db.h"

using namespace PinjamanDetail;

// The window calls this for the question to show, and hapusSekali calls it again on the locked
// rows, where only a refusal matters and the question text is dropped.
std::variant<QString, PenolakanPinjaman> TransaksiPinjaman::periksaHapus(const RekeningPinjaman &rek) const {
    if (!rek.terakhir) return tolak(QStringLiteral("Tidak Ada Data Yang Akan Dihapus ..!"), FokusPinjaman::Rekening);
    // With no instalment paid and at least one extension on the account, the last step to take
    // back is the extension, which has its own undo, so this one refuses.
    if (rek.angsKe == 0 && rek.perpanjanganKe >= 1)
        return tolak(QStringLiteral("Tidak Ada Data Yang Akan Dihapus, Lakukan Proses Batal Perpanjangan ..!"),
                     FokusPinjaman::Rekening);
    const MutasiPinjaman &m = *rek.terakhir;
    // A code that is no longer in the list gives no entry; the question then leaves the name blank
    // instead of failing.
    const SandiPinjaman *s = p_.cariSandi(m.sandi);
    return QStringLiteral("Yakin Hapus ") + (s ? s->nama : QString()) + QStringLiteral(", Norek: ") + rek.norek
         + QStringLiteral(",No Nota: ") + m.noNota + QStringLiteral(",Tanggal: ") + m.tglTrans.toString(kFormatTgl)
         + QStringLiteral(" ..?");
}

// Each attempt runs hapusSekali from the start, with a new transaction and freshly read rows, so
// nothing computed before a deadlock is carried over.
std::variant<HasilHapus, PenolakanPinjaman> TransaksiPinjaman::hapus(const RekeningPinjaman &rek) const {
    return Db::retryOnDeadlock([&] { return hapusSekali(rek); });
}

// Only norek and versi are taken from the account the window loaded; every amount used below comes
// from the rows read here under lock.
std::variant<HasilHapus, PenolakanPinjaman> TransaksiPinjaman::hapusSekali(const RekeningPinjaman &dimuat) const {
    Db::Transaction tx(db_);
    RekeningPinjaman rek;
    rek.norek = dimuat.norek;
    muatAkun(rek, true);
    if (!rek.ada) return tolak(QStringLiteral("Tidak Ada Data Yang Akan Dihapus ..!"), FokusPinjaman::Rekening);
    muatTerakhir(rek, true);
    // Compared after both locked reads and before the first write: a save from another workstation
    // would have changed the newest movement, and the user confirmed a different one.
    if (rek.versi != dimuat.versi)
        return PenolakanPinjaman{QStringLiteral("Data pinjaman ") + rek.norek
                                     + QStringLiteral(" sudah diubah dari komputer lain, data dimuat ulang ..!"),
                                 FokusPinjaman::MuatUlang};
    auto q = periksaHapus(rek);
    if (auto *t = std::get_if<PenolakanPinjaman>(&q)) return *t;
    const MutasiPinjaman m = *rek.terakhir;
    HasilHapus hasil;
    // This date stands for a disbursement and for other codes; an instalment or payoff replaces it
    // below with the date of the movement before.
    hasil.tanggalSebelum = m.tglTrans;
    const PeranSandi pr = peran(m.sandi);
    // For a code outside the three known roles no row is changed; the transaction ends after its
    // reads.
    if (pr == PeranSandi::Lain) {
        tx.commit();
        return hasil;
    }
    // Instalment number 0 marks the disbursement. The branch is chosen by this number, not by the
    // code.
    const bool realisasi = m.angsKe == 0;
    const QString tolakPosting = QStringLiteral("Jurnal untuk nobukti: ") + m.noNota
                               + QStringLiteral(", sudah diposting, data tidak dapat dihapus ..!");
    // The lines the undo removes, locked; a posted one refuses it.
    const QString syarat = realisasi ? QStringLiteral(" WHERE Norek_Pinj = ? AND Tgl_validasi = ? AND Sandi_Trans_Id = ?")
                                     : QStringLiteral(" WHERE Norek_Pinj = ? AND No_bukti = ?");
    // The values must stay in the order of the placeholders in syarat, since the SELECT and the
    // DELETE share both. A disbursement is matched by date and code because its fee voucher has a
    // number of its own.
    const QVariantList nilai = realisasi ? QVariantList{rek.norek, Db::date(m.tglTrans), m.sandi}
                                         : QVariantList{rek.norek, m.noNota};
    // MAX returns one row even when no line matches; its NULL reads as 0, so a movement without
    // journal lines passes.
    QSqlQuery j = exec(QStringLiteral("SELECT MAX(Pst) FROM tjurnal") + syarat + QStringLiteral(" FOR UPDATE"), nilai);
    if (j.next() && j.value(0).toInt() == 1) return tolak(tolakPosting, FokusPinjaman::Rekening);
    exec(QStringLiteral("DELETE FROM tjurnal") + syarat, nilai);
    // This has to come before muatTerakhir runs again below, which then finds the movement before
    // as the newest one.
    exec(QStringLiteral("DELETE FROM tp_pinj_mutasi WHERE NOREK_PINJ = ? AND NO_NOTA = ?"), {rek.norek, m.noNota});
    // An instalment that brought the balance to zero also closed the loan, so the flag is cleared
    // for it as well as for a payoff.
    if (pr == PeranSandi::Pelunasan || m.bakiDebet.isZero())
        exec(QStringLiteral("UPDATE tp_pinj_m SET STATUS_LUNAS = '0' WHERE NOREK_PINJ = ?"), {rek.norek});

    // A disbursement has no earlier state to return to: the whole schedule goes, with any images
    // kept for it, and the account is marked as not disbursed.
    if (realisasi) {
        exec(QStringLiteral("DELETE FROM tp_pinj_d WHERE NOREK_PINJ = ?"), {rek.norek});
        exec(QStringLiteral("DELETE FROM tp_pinj_d_sebelum WHERE NOREK_PINJ = ?"), {rek.norek});
        exec(QStringLiteral("UPDATE tp_pinj_m SET POKOK_BYR = ?, BUNGA_BYR = ?, ANGS_KE = 0, STATUS_DROPPING = '0',"
                            " BIAYA_ADM = 0 WHERE NOREK_PINJ = ?"),
             {Db::money(rek.pokokByr - m.angsPokok), Db::money(rek.bungaByr - m.angsBunga), rek.norek});
        tx.commit();
        return hasil;
    }

    // Every row the payment changed goes back to its own image.
    exec(QStringLiteral("UPDATE tp_pinj_d d JOIN tp_pinj_d_sebelum s ON s.NOREK_PINJ = d.NOREK_PINJ AND s.NOMOR = d.NOMOR"
                        " SET d.POKOK = s.POKOK, d.BUNGA = s.BUNGA, d.TOTAL_ANGS = s.TOTAL_ANGS,"
                        " d.BAKI_DEBET = s.BAKI_DEBET, d.TOTAL_BUNGA = s.TOTAL_BUNGA, d.TGL_TRANS = s.TGL_TRANS,"
                        " d.NO_NOTA = s.NO_NOTA, d.STATUS_ANGS = s.STATUS_ANGS, d.STAFF_ID = s.STAFF_ID,"
                        " d.TGL_EDIT = s.TGL_EDIT WHERE s.NOREK_PINJ = ? AND s.NO_NOTA_BAYAR = ?"),
         {rek.norek, m.noNota});
    // Deleted only after the join above has copied the images back. The number of deleted rows
    // also tells whether this payment had any, which decides if the fallback below runs.
    const bool adaCitra = exec(QStringLiteral("DELETE FROM tp_pinj_d_sebelum WHERE NOREK_PINJ = ? AND NO_NOTA_BAYAR = ?"),
                               {rek.norek, m.noNota}).numRowsAffected() > 0;

    // A separate record, so that rek and m keep the values from before the delete, which the
    // arithmetic below still needs.
    RekeningPinjaman sebelum;
    sebelum.norek = rek.norek;
    muatTerakhir(sebelum, true);
    MutasiPinjaman m2;
    // Without an earlier movement the balance falls back to the full plafond, the other amounts to
    // zero and the date to an invalid one.
    m2.bakiDebet = rek.plafon;
    if (sebelum.terakhir) m2 = *sebelum.terakhir;
    // Removing instalment 5 after instalment 4 gives true and ANGS_KE becomes 4; if the earlier
    // movement has the higher number, 0 is written.
    const bool f = m.angsKe >= m2.angsKe;
    hasil.tanggalSebelum = m2.tglTrans;
    // Principal paid is worked back by subtraction, 500 less a payment of 100 giving 400, while
    // interest paid is taken over from the running total in the earlier movement.
    exec(QStringLiteral("UPDATE tp_pinj_m SET POKOK_BYR = ?, BUNGA_BYR = ?, ANGS_KE = ?, BAKI_DEBET = ?, TUNGG_POKOK = ?,"
                        " TUNGG_BUNGA = ?, LEBIH_POKOK = ?, LEBIH_BUNGA = ? WHERE NOREK_PINJ = ?"),
         {Db::money(rek.pokokByr - m.angsPokok), Db::money(m2.totalBunga), f ? m2.angsKe : 0, Db::money(m2.bakiDebet),
          Db::money(m2.tunggPokok), Db::money(m2.tunggBunga), Db::money(m2.lebihPokok), Db::money(m2.lebihBunga),
          rek.norek});

    if (!adaCitra) {
        // A payment saved without images (an earlier version of the
        // program): its rows get the values the movement kept of its last row.
        std::vector<BarisJadwal> lama;
        // Read before the update below clears the rows, so lama and the flags derived from it show
        // the schedule as the payment left it.
        if (rek.produk.jenisM()) {
            muatJadwal(rek, 1, rek.jw, true);
            lama = rek.jadwal;
        }
        exec(QStringLiteral("UPDATE tp_pinj_d SET POKOK = ?, BUNGA = ?, TOTAL_ANGS = ?, TGL_TRANS = NULL, NO_NOTA = NULL,"
                            " TGL_EDIT = NULL, STAFF_ID = NULL, STATUS_ANGS = ? WHERE NOREK_PINJ = ? AND NO_NOTA = ?"),
             {Db::money(m.pokokDtl), Db::money(m.bungaDtl), Db::money(m.pokokDtl + m.bungaDtl), m.statusDtl, rek.norek,
              m.noNota});
        if (rek.produk.jenisM()) {
            // The recalculation starts at the earlier movement's instalment, for example row 4, or
            // at row 1 when only the disbursement is left.
            const int k3 = (m2.angsKe != 0 && f) ? m2.angsKe : 1;
            // The row already carried a voucher from an earlier payment. It is addressed by its
            // number because the update above has just cleared its NO_NOTA.
            if (!m.noNotaDtl.isEmpty())
                exec(QStringLiteral("UPDATE tp_pinj_d SET POKOK = ?, STATUS_ANGS = ?, TGL_TRANS = ?, NO_NOTA = ?"
                                    " WHERE NOREK_PINJ = ? AND NOMOR = ?"),
                     {Db::money(m.pokokDtl), m.statusDtl, tglAtauNull(m.tglTransDtl), m.noNotaDtl, rek.norek, m.angsKe});
            if (k3 < rek.jw && !lama.empty()) {
                const Currency tbd2 = m2.totalBungaDtl.value_or(Currency());
                const Currency bd2 = m2.bungaDtl;
                std::vector<bool> belum(lama.size());
                // Stays -1 when no loaded row has the number k3, and then no row is recalculated.
                int mulai = -1;
                for (size_t k = 0; k < lama.size(); ++k) {
                    belum[k] = !lama[k].lunas();
                    if (lama[k].nomor == k3 && mulai < 0) mulai = int(k);
                }
                if (mulai >= 0) {
                    // The balances passed are the one after the earlier movement and the one
                    // before it: 900 left after paying 100 of principal gives 900 and 1000.
                    JadwalAngsuran::hitungUlang(lama, mulai, m2.bakiDebet, m2.bakiDebet + m2.angsPokok,
                                                f ? tbd2 : tbd2 + m.bungaDtl, f ? bd2 : m.bungaDtl, m2.tglTrans,
                                                rek.bungaBln, rek.jenisAngs, belum, true);
                    // Only amounts are written here; voucher, date and status keep what the
                    // updates above gave them.
                    for (size_t k = size_t(mulai); k < lama.size(); ++k)
                        exec(QStringLiteral("UPDATE tp_pinj_d SET POKOK = ?, BUNGA = ?, TOTAL_ANGS = ?, BAKI_DEBET = ?,"
                                            " TOTAL_BUNGA = ? WHERE NOREK_PINJ = ? AND NOMOR = ?"),
                             {Db::money(lama[k].pokok), Db::money(lama[k].bunga), Db::money(lama[k].totalAngs),
                              Db::money(lama[k].bakiDebet), Db::money(lama[k].totalBunga), rek.norek, lama[k].nomor});
                }
            }
        }
    }
    tx.commit();
    return hasil;
}
