/*
 * Gets document numbers from database functions: voucher and receipt numbers from a prefix that
 * ends in the date, the agreement number from the five arguments of BuatNo.
 */
#include "master/NomorBukti.h"
#include "platform/Db.h"

namespace NomorBukti {
namespace {
// A query without a row is thrown as an error, so that no save goes on without a number.
QString ambil(QSqlDatabase db, const QString &sql, const QVariantList &params) {
    QSqlQuery q = Db::exec(db, sql, params);
    if (!q.next()) throw DbError(QStringLiteral("Nomor bukti tidak didapat dari database"), sql);
    return q.value(0).toString();
}
// Capital MM is the month in Qt (mm would be minutes): 21/12/2026 gives 211226.
QString ddmmyy(const QDate &d) { return d.toString(QStringLiteral("ddMMyy")); }
}  // namespace

QString sqlSimpanan() { return QStringLiteral("gennobuktisimpanan(?)"); }

// Account part 00012 on 21/12/2026 gives S00012211226.
QString awalanSimpanan(const QString &rekening5, const QDate &tanggal) {
    return QStringLiteral("S") + rekening5 + ddmmyy(tanggal);
}

QString simpanan(QSqlDatabase db, const QString &rekening5, const QDate &tanggal) {
    return ambil(db, QStringLiteral("SELECT ") + sqlSimpanan() + QStringLiteral(" AS nobukti"),
                 {awalanSimpanan(rekening5, tanggal)});
}

QString pinjaman(QSqlDatabase db, const QDate &tanggal) {
    return ambil(db, QStringLiteral("SELECT gennobuktipinjaman(?) AS nobukti"),
                 {QStringLiteral("P001") + ddmmyy(tanggal)});
}

QString jurnalPinjaman(QSqlDatabase db, const QDate &tanggal) {
    return ambil(db, QStringLiteral("SELECT gennobuktijurnal(?) AS nobukti"),
                 {QStringLiteral("P002") + ddmmyy(tanggal)});
}

// Here the date goes in as text with the full year, 2026-12-21.
QString nomorPK(QSqlDatabase db, const QDate &tanggalKerja) {
    return ambil(db, QStringLiteral("SELECT BuatNo(?, ?, ?, ?, ?) AS NoPinj"),
                 {QStringLiteral("Tr_Pinj"), QStringLiteral("PJ"), tanggalKerja.toString(QStringLiteral("yyyy-MM-dd")),
                  QStringLiteral("PJ"), QStringLiteral("07000001")});
}
}  // namespace NomorBukti
