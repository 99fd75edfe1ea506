#pragma once
// The document and agreement numbers handed out by the database functions
// (db/functions.sql). Each call is one one-row query on the caller's
// connection; call it inside the save's transaction, so the number's counter
// row stays locked until the save commits or rolls back. A database error
// is thrown as DbError and stops the save.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace NomorBukti {
// Savings voucher: gennobuktisimpanan("S" + the five-digit account part +
// the date as ddmmyy). Unique per movement; 14 characters.
QString simpanan(QSqlDatabase db, const QString &rekening5, const QDate &tanggal);
// The same number as an expression for a caller's own SELECT (sent with its
// other reads in one trip), and its argument for the "?".
QString sqlSimpanan();
QString awalanSimpanan(const QString &rekening5, const QDate &tanggal);
// Loan receipt: gennobuktipinjaman("P001" + ddmmyy); 14 characters.
QString pinjaman(QSqlDatabase db, const QDate &tanggal);
// Loan fee voucher: gennobuktijurnal("P002" + ddmmyy); 14 characters.
QString jurnalPinjaman(QSqlDatabase db, const QDate &tanggal);
// Loan agreement number: BuatNo("Tr_Pinj", "PJ", working date, "PJ", "07000001").
QString nomorPK(QSqlDatabase db, const QDate &tanggalKerja);
}  // namespace NomorBukti
