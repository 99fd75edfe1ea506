/*
 * Writes loan movements, schedule rows and their before-images through Db::exec with bound values.
 * The two schedule writers take a vector and a list of positions in it, and build one INSERT with
 * a group of placeholders per position. A payment's before-image holds the same columns that a
 * schedule rewrite overwrites, so the two column lists must change together.
 */
#include "loans/TabelPinjaman.h"
#include "loans/PinjamanDetail.h"
#include "platform/Db.h"

using namespace PinjamanDetail;

namespace TabelPinjaman {

// Values are bound by position and must follow the order of the column list; STATUS_REPLIKASI is
// the literal '0' and takes no placeholder. TOTAL_BUNGA_DTL becomes NULL when the movement has no
// such amount, which keeps it distinct from an amount of zero.
void tulisMutasi(QSqlDatabase db, const MutasiPinjaman &m, const QString &userId, const QDateTime &tglEdit) {
    Db::exec(db,
             QStringLiteral("INSERT INTO tp_pinj_mutasi (STATUS_REPLIKASI, NO_URUT, NO_NOTA, STAFF_ID, NOREK_PINJ,"
                            " SANDI_TRANS_ID, TGL_TRANS, JW, BUNGA_BLN, NOMINAL, BIAYA_ADM, BIAYA_DENDA, ANGS_KE, ANGS_POKOK,"
                            " ANGS_BUNGA, TOTAL_ANGS, ANGS_POKOK_DTL, ANGS_BUNGA_DTL, STATUS_ANGS_DTL, TOTAL_BUNGA_DTL,"
                            " TGL_TRANS_DTL, NO_NOTA_DTL, BAKI_DEBET, TOTAL_BUNGA, TUNGG_POKOK, TUNGG_BUNGA, LEBIH_POKOK,"
                            " LEBIH_BUNGA, TGL_EDIT)"
                            " VALUES ('0', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {m.noUrut, m.noNota, userId, m.norek, m.sandi, QDateTime(m.tglTrans, QTime(0, 0)), m.jw,
              Db::money(m.bungaBln), Db::money(m.nominal), Db::money(m.biayaAdm), Db::money(m.biayaDenda), m.angsKe,
              Db::money(m.angsPokok), Db::money(m.angsBunga), Db::money(m.totalAngs), Db::money(m.pokokDtl),
              Db::money(m.bungaDtl), m.statusDtl, m.totalBungaDtl ? Db::money(*m.totalBungaDtl) : QVariant(),
              tglAtauNull(m.tglTransDtl), teksAtauNull(m.noNotaDtl), Db::money(m.bakiDebet), Db::money(m.totalBunga),
              Db::money(m.tunggPokok), Db::money(m.tunggBunga), Db::money(m.lebihPokok), Db::money(m.lebihBunga),
              tglEdit});
}

void tulisJadwal(QSqlDatabase db, const QString &norek, const std::vector<BarisJadwal> &rows,
                 const std::vector<int> &idx, bool baru) {
    // Without this the statement would end after VALUES and be invalid SQL.
    if (idx.empty()) return;
    // All the rows in one statement; a rewrite goes over the rows by key.
    QString sql = QStringLiteral(
        "INSERT INTO tp_pinj_d (DET_ID, NOREK_PINJ, NOMOR, TGL_ANGS, TGL_TRANS, POKOK, BUNGA, TOTAL_ANGS, BAKI_DEBET,"
        " TOTAL_BUNGA, NO_NOTA, STATUS_ANGS, STATUS_REPLIKASI, STAFF_ID, TGL_EDIT) VALUES ");
    QVariantList v;
    v.reserve(qsizetype(idx.size()) * 14);
    for (size_t k = 0; k < idx.size(); ++k) {
        // The entries of idx are zero-based positions in rows, not installment numbers, and must
        // lie inside the vector. With idx {3, 4} the text gets two groups and v gets 28 values, 14
        // for each row.
        const BarisJadwal &b = rows[size_t(idx[k])];
        sql += k ? QStringLiteral(",(?,?,?,?,?,?,?,?,?,?,?,?,'0',?,?)") : QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?,?,'0',?,?)");
        v << b.detId << norek << b.nomor << QDateTime(b.tglAngs, QTime(0, 0)) << tglAtauNull(b.tglTrans)
          << Db::money(b.pokok) << Db::money(b.bunga) << Db::money(b.totalAngs) << Db::money(b.bakiDebet)
          << Db::money(b.totalBunga) << teksAtauNull(b.noNota) << b.statusAngs << teksAtauNull(b.staffId)
          << (b.tglEdit.isValid() ? QVariant(b.tglEdit) : QVariant());
    }
    // VALUES(x) is what the row would have inserted. DET_ID, TGL_ANGS and STATUS_REPLIKASI are not
    // in the list, so an existing row keeps them, and a row whose key is not there yet is
    // inserted. With baru the clause is left out, so a duplicate key makes the statement fail
    // instead of overwriting a schedule.
    if (!baru)
        sql += QStringLiteral(
            " ON DUPLICATE KEY UPDATE TGL_TRANS = VALUES(TGL_TRANS), POKOK = VALUES(POKOK), BUNGA = VALUES(BUNGA),"
            " TOTAL_ANGS = VALUES(TOTAL_ANGS), BAKI_DEBET = VALUES(BAKI_DEBET), TOTAL_BUNGA = VALUES(TOTAL_BUNGA),"
            " NO_NOTA = VALUES(NO_NOTA), STATUS_ANGS = VALUES(STATUS_ANGS), STAFF_ID = VALUES(STAFF_ID),"
            " TGL_EDIT = VALUES(TGL_EDIT)");
    Db::exec(db, sql, v);
}

// The caller must pass the schedule as it stood before the payment changed it. NO_NOTA_BAYAR names
// the payment that caused the image, while NO_NOTA is the note the row itself carried until then.
// TGL_ANGS is not stored because a rewrite leaves it alone.
void tulisCitra(QSqlDatabase db, const QString &norek, const QString &noNotaBayar,
                const std::vector<BarisJadwal> &sebelum, const std::vector<int> &idx) {
    if (idx.empty()) return;
    QString sql = QStringLiteral(
        "INSERT INTO tp_pinj_d_sebelum (NOREK_PINJ, NO_NOTA_BAYAR, NOMOR, POKOK, BUNGA, TOTAL_ANGS, BAKI_DEBET,"
        " TOTAL_BUNGA, TGL_TRANS, NO_NOTA, STATUS_ANGS, STAFF_ID, TGL_EDIT) VALUES ");
    QVariantList v;
    v.reserve(qsizetype(idx.size()) * 13);
    for (size_t k = 0; k < idx.size(); ++k) {
        const BarisJadwal &b = sebelum[size_t(idx[k])];
        sql += k ? QStringLiteral(",(?,?,?,?,?,?,?,?,?,?,?,?,?)") : QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?,?,?)");
        v << norek << noNotaBayar << b.nomor << Db::money(b.pokok) << Db::money(b.bunga) << Db::money(b.totalAngs)
          << Db::money(b.bakiDebet) << Db::money(b.totalBunga) << tglAtauNull(b.tglTrans) << teksAtauNull(b.noNota)
          << b.statusAngs << teksAtauNull(b.staffId) << (b.tglEdit.isValid() ? QVariant(b.tglEdit) : QVariant());
    }
    Db::exec(db, sql, v);
}

}  // namespace TabelPinjaman
