// The undo of a deposit's last movement (TFSijangka's "&Hapus").
#include <QSqlQuery>
#include "deposits/TransaksiSimpBerjangka.h"
#include "platform/Db.h"

using SimpBerjangka::tanggal;

namespace {
// A savings account and the number of one line in it. An empty norekSimp means that no credit was
// found, which is what ada() tests.
struct SimpananBunga {
    QString norekSimp;
    int detId = 0;
    bool ada() const { return !norekSimp.isEmpty(); }
};

// The savings credit an interest booking made, found by its voucher (the
// deposit's payment mode may have been edited since).
SimpananBunga kreditSimpanan(QSqlDatabase db, const MutasiDep &m, const QString &sandiDb, const QString &norekSimp,
                             bool kunci) {
    // The day is given as a half-open range, so a TGL_TRANS with a time of day still matches: for
    // 31 March it runs from 31 March up to, but not including, 1 April. The comparison in ORDER BY
    // yields 1 or 0, so with DESC a line on the preferred account comes first and another account
    // is taken only when that one has no match.
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT NOREK_SIMP, DET_ID FROM ts_simp_d WHERE NO_NOTA = ? AND SANDI_TRANS_ID = ?"
                                              " AND TGL_TRANS >= ? AND TGL_TRANS < ? ORDER BY NOREK_SIMP = ? DESC LIMIT 1")
                                   + (kunci ? QStringLiteral(" FOR UPDATE") : QString()),
                           {m.noNota, sandiDb, Db::date(m.tglTrans), Db::date(m.tglTrans.addDays(1)), norekSimp});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toInt()};
}

// Whether the month was paid into savings: its row carries the voucher.
bool dibayarKeSimpanan(QSqlDatabase db, const QString &norek, const MutasiDep &m) {
    return Db::scalar(db, QStringLiteral("SELECT 1 FROM td_dep_d WHERE norek_dep = ? AND tgl_bunga = ? AND status_proses = '1'"
                                         " AND no_nota = ? LIMIT 1"),
                      {norek, Db::date(m.tglTrans), m.noNota}).isValid();
}

// The highest DET_ID of the account. Callers compare it with the credit's own number to see
// whether anything was booked after it. An account without lines gives 0.
int detTerakhir(QSqlDatabase db, const QString &norekSimp, bool kunci) {
    return Db::scalar(db, QStringLiteral("SELECT DET_ID FROM ts_simp_d WHERE NOREK_SIMP = ? ORDER BY DET_ID DESC LIMIT 1")
                              + (kunci ? QStringLiteral(" FOR UPDATE") : QString()),
                      {norekSimp}).toInt();
}

// The last movement is the one with the highest NO_URUT, whatever its date. The LEFT JOIN keeps a
// movement whose code is not in tm_sandi_trans; its name is then empty.
std::optional<MutasiDep> mutasiTerakhir(QSqlDatabase db, const QString &norek, bool kunci) {
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT d.NO_URUT, d.TGL_TRANS, d.SANDI_TRANS_ID, s.nama, d.NO_NOTA, d.NOMINAL,"
                                              " d.PERPANJANGAN_KE FROM td_dep_mutasi d LEFT JOIN tm_sandi_trans s"
                                              " ON s.sandi_trans_id = d.SANDI_TRANS_ID WHERE d.NOREK_DEP = ?"
                                              " ORDER BY d.NO_URUT DESC LIMIT 1")
                                   + (kunci ? QStringLiteral(" FOR UPDATE") : QString()),
                           {norek});
    if (!q.next()) return std::nullopt;
    return MutasiDep{q.value(0).toInt(), tanggal(q.value(1)), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toString(), Db::money(q.value(5)), q.value(6).toInt()};
}

PenolakanDep tidakAda() { return {QStringLiteral("Tidak Ada Data Yang Akan Dihapus ..!"), FokusDep::Rekening}; }
}  // namespace

// The first of two steps: it reads without locks and returns either a refusal or the question to
// put to the user. The state can change while the user decides, so hapus reads and checks again
// under locks.
std::variant<HapusDep, PenolakanDep> TransaksiSimpBerjangka::periksaHapus(const QString &norek) const {
    if (norek.trimmed().isEmpty())
        return PenolakanDep{QStringLiteral("No Rekening Tidak Boleh Blank ...!"), FokusDep::Rekening};
    const auto m = mutasiTerakhir(db_, norek, false);
    if (!m) return tidakAda();
    const RekeningDep rek = muatRekening(norek);
    if (m->sandi == sandi_.db.id && dibayarKeSimpanan(db_, norek, *m)) {
        const SimpananBunga s = kreditSimpanan(db_, *m, sandi_.db.id, rek.norekSimp, false);
        if (!s.ada() || detTerakhir(db_, s.norekSimp, false) != s.detId) {
            // Without a credit line the message names the savings account recorded on the deposit.
            const QString simp = s.ada() ? s.norekSimp : rek.norekSimp;
            // The last five characters of the account number serve as the member id: "T102.00042"
            // looks up "00042".
            const QString pemegang = Db::scalar(db_, QStringLiteral("SELECT nama FROM tm_anggota WHERE anggota_id = ?"),
                                                {simp.right(5)}).toString();
            return PenolakanDep{QStringLiteral("Data Tidak Dapat Dihapus, Karena Transaksi ") + sandi_.db.nama
                                    + QStringLiteral(" Dari Tabungan No. Rek. ") + simp + QStringLiteral(" a.n ") + pemegang
                                    + QStringLiteral(", Bukan Transaksi Terakhir ..!"),
                                FokusDep::Rekening};
        }
    }
    HapusDep h;
    // The movement goes along with the question, so that hapus can tell whether it is still the
    // one the user agreed to.
    h.mutasi = *m;
    h.pertanyaan = QStringLiteral("Yakin Hapus ") + m->namaSandi + QStringLiteral(" Simp. Berjangka: '") + norek
                 + QStringLiteral("' a.n ") + rek.nama + QStringLiteral(", Tanggal: ")
                 + m->tglTrans.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(", No Nota: ") + m->noNota
                 + QStringLiteral(" ..?");
    return h;
}

// The second step, which deletes the movement and takes back what it changed. The work sits in a
// lambda because a deadlock runs it again from the start, so all values are read afresh inside it.
// Each refusal returns before the first write.
std::optional<PenolakanDep> TransaksiSimpBerjangka::hapus(const QString &norek, const MutasiDep &asked) const {
    return Db::retryOnDeadlock([&]() -> std::optional<PenolakanDep> {
        Db::Transaction tx(db_);
        // The deposit first, then (for a savings credit) the savings account.
        QSqlQuery qa = Db::exec(db_, QStringLiteral("SELECT TGL_BUKA, NOMINAL, PERPANJANGAN_KE FROM td_dep_m"
                                                    " WHERE NOREK_DEP = ? FOR UPDATE"), {norek});
        if (!qa.next()) return tidakAda();
        const QDate tglBuka = tanggal(qa.value(0));
        const Currency nominal = Db::money(qa.value(1));
        // The term number as it stands before the undo; the removal of the schedule rows and the
        // roll-over check below both use it.
        const int term = qa.value(2).toInt();
        const auto m = mutasiTerakhir(db_, norek, true);
        if (!m) return tidakAda();
        // If the user confirmed movement 7 and movement 8 has been booked since, deleting the last
        // one would remove something that was never asked about.
        if (m->noUrut != asked.noUrut || m->noNota != asked.noNota)
            return PenolakanDep{QStringLiteral("Transaksi terakhir sudah berubah, ulangi proses hapus ..!"), FokusDep::Rekening};
        const QVariant tgl = Db::date(m->tglTrans);
        const QString &s = m->sandi;
        // A column name cannot be a bound value, so it is put into the text, while the account
        // number stays bound.
        auto setAkun = [&](const char *kolom, const char *nilai) {
            // kolom and nilai are our own literals, never input.
            Db::exec(db_, QStringLiteral("UPDATE td_dep_m SET %1 = '%2' WHERE NOREK_DEP = ?")
                              .arg(QLatin1String(kolom), QLatin1String(nilai)), {norek});
        };
        if (s == sandi_.dy.id) {
            // Removes the schedule rows of the current term only; those of earlier terms stay.
            Db::exec(db_, QStringLiteral("DELETE FROM td_dep_d WHERE norek_dep = ? AND perpanjangan_ke = ?"), {norek, term});
            setAkun("STATUS_SETOR", "0");
        } else if (s == sandi_.db.id) {
            if (dibayarKeSimpanan(db_, norek, *m)) {
                const SimpananBunga k = kreditSimpanan(db_, *m, sandi_.db.id, QString(), false);
                if (k.ada()) {
                    // Locks the savings account's master row before its last line is read and its
                    // balance changed. The result itself is not needed.
                    Db::exec(db_, QStringLiteral("SELECT norek_simp FROM ts_simp_m WHERE norek_simp = ? FOR UPDATE"), {k.norekSimp});
                    // The same test as in periksaHapus, now on locked rows, since a savings line
                    // may have been added in the meantime.
                    if (detTerakhir(db_, k.norekSimp, true) != k.detId)
                        return PenolakanDep{QStringLiteral("Data Tidak Dapat Dihapus, Karena Transaksi ") + sandi_.db.nama
                                                + QStringLiteral(" Dari Tabungan No. Rek. ") + k.norekSimp
                                                + QStringLiteral(", Bukan Transaksi Terakhir ..!"),
                                            FokusDep::Rekening};
                    Db::exec(db_, QStringLiteral("DELETE FROM ts_simp_d WHERE NOREK_SIMP = ? AND DET_ID = ?"), {k.norekSimp, k.detId});
                    // The balance goes down by the amount of the deposit movement: 500,000 less
                    // 12,500 leaves 487,500. It belongs with the DELETE above, or balance and
                    // lines would disagree.
                    Db::exec(db_, QStringLiteral("UPDATE ts_simp_m SET saldo_akhir = saldo_akhir - ? WHERE norek_simp = ?"),
                             {Db::money(m->nominal), k.norekSimp});
                }
                // The voucher number is part of the condition, so a row of the same date under
                // another voucher is not reset.
                Db::exec(db_, QStringLiteral("UPDATE td_dep_d SET status_proses = '0', tgl_realisasi = NULL, staff_id = NULL,"
                                             " no_nota = NULL WHERE norek_dep = ? AND tgl_bunga = ? AND no_nota = ?"),
                         {norek, tgl, m->noNota});
            } else {
                // A month not paid into savings is reopened only while status_ambil is '0'; a row
                // already taken out is left as it is.
                Db::exec(db_, QStringLiteral("UPDATE td_dep_d SET status_proses = '0' WHERE norek_dep = ? AND tgl_bunga = ?"
                                             " AND status_proses = '1' AND status_ambil = '0'"), {norek, tgl});
            }
            setAkun("STATUS_PROSES", "0");
        } else if (s == sandi_.dn.id) {
            // Chosen by voucher and not by date, so one voucher that covers three months resets
            // all three rows. status_proses stays '1': the months remain booked and only the
            // taking out is undone.
            Db::exec(db_, QStringLiteral("UPDATE td_dep_d SET status_ambil = '0', tgl_realisasi = NULL, staff_id = NULL,"
                                         " no_nota = NULL WHERE norek_dep = ? AND status_proses = '1' AND no_nota = ?"),
                     {norek, m->noNota});
            setAkun("STATUS_PROSES", "0");
        } else if (s == sandi_.dt.id) {
            setAkun("STATUS_TUTUP", "0");
        } else if (s == sandi_.dp.id) {
            setAkun("STATUS_PINALTY", "0");
        }
        // Must come before the roll-over check, which looks for movements remaining in the term
        // and would otherwise find this one.
        Db::exec(db_, QStringLiteral("DELETE FROM td_dep_mutasi WHERE NOREK_DEP = ? AND NO_URUT = ?"), {norek, m->noUrut});

        // A roll-over left without any movement of its term is taken back
        // with it, one term back, while none of its months is booked.
        if (term > 0 && m->perpanjanganKe == term
            && !Db::scalar(db_, QStringLiteral("SELECT 1 FROM td_dep_mutasi WHERE NOREK_DEP = ? AND PERPANJANGAN_KE = ? LIMIT 1"),
                           {norek, term}).isValid()
            && !Db::scalar(db_, QStringLiteral("SELECT 1 FROM td_dep_d WHERE norek_dep = ? AND perpanjangan_ke = ?"
                                               " AND status_proses = '1' LIMIT 1"), {norek, term}).isValid()) {
            const auto p = SimpBerjangka::produk(db_, norek);
            const int jw = p ? p->jw : 0;
            Db::exec(db_, QStringLiteral("DELETE FROM td_dep_d WHERE norek_dep = ? AND perpanjangan_ke = ? AND status_proses = '0'"),
                     {norek, term});
            // Read after the term's rows are deleted, so the highest det_id left belongs to an
            // earlier term and gives back its certificate number and rate. With no row left, the
            // rate is zero and the number empty.
            QSqlQuery r = Db::exec(db_, QStringLiteral("SELECT no_bilyet, bunga_pa FROM td_dep_d WHERE norek_dep = ?"
                                                       " ORDER BY det_id DESC LIMIT 1"), {norek});
            const bool adaBaris = r.next();
            const QString bilyet = adaBaris ? r.value(0).toString() : QString();
            const Currency rate = adaBaris ? Db::money(r.value(1)) : Currency();
            // The present opening date becomes the maturity date, and the new opening date lies jw
            // months before it. With opening date 1 July, jw 6 and term 1, the deposit returns to
            // 1 January until 1 July, term 0. The monthly interest is worked out again from the
            // restored rate.
            Db::exec(db_, QStringLiteral("UPDATE td_dep_m SET TGL_BUKA = ?, TGL_JTEMPO = ?, BUNGA_PA = ?, NO_BILYET = ?,"
                                         " BUNGA = ?, PERPANJANGAN_KE = ? WHERE NOREK_DEP = ?"),
                     {Db::date(SimpBerjangka::tambahBulan(tglBuka, -jw)), Db::date(tglBuka), Db::money(rate), bilyet,
                      Db::money(SimpBerjangka::bungaBulanan(nominal, rate)), term - 1, norek});
        }
        // The voucher's lines go, posted or not.
        Db::exec(db_, QStringLiteral("DELETE FROM tjurnal WHERE No_bukti = ? AND Norek_Dep = ?"), {m->noNota, norek});
        // Everything above takes effect together here: the deposit, its schedule, the savings
        // account and the journal.
        tx.commit();
        return std::nullopt;
    });
}
