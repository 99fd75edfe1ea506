#pragma once
// The posting lock: a new savings, time-deposit or loan movement is refused
// while the journal holds posted lines that close its period for that
// account. Each check runs on the connection passed in (call it inside the
// save's transaction, before anything is written) and returns the refusal
// message, or an empty text when the movement may be saved. The caller rolls
// its transaction back before it shows the message.
//
//   QString m = PostingLock::tabungan(db, norek, tglTrans);
//   if (!m.isEmpty()) { trx.rollback(); Dialogs::warning(m); return; }
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace PostingLock {

// Savings: a posted line of this account (Norek_Simp) with one of the
// month-end closing codes (category '1', pros_ttp_buku 'T', a passbook print
// order) and a Tgl_validasi in the movement's month.
QString tabungan(QSqlDatabase db, const QString &norekSimp, const QDate &tglTrans);
// The same check as an expression (1 locked, 0 not) for a caller's own
// SELECT, so that it travels with the caller's other reads, and its values
// in the order of its "?". A movement without a valid date is never locked:
// the caller tests the date before it reads the flag.
QString sqlTabungan();
// The accounts of a range (account numbers compared as text, both ends
// included) that the savings lock holds in the month of the date: one read
// for a run over many accounts.
QStringList tabunganRentang(QSqlDatabase db, const QString &dari, const QString &sampai, const QDate &tgl);
QVariantList paramTabungan(const QString &norekSimp, const QDate &tglTrans);
// The same with the month-end closing codes the caller already holds
// (PengaturanTabungan::sandiTutupBuku), so the server has no code table to
// join: cheaper to plan on every save.
QString sqlTabungan(const QStringList &kodeTutupBuku);
QVariantList paramTabungan(const QString &norekSimp, const QDate &tglTrans, const QStringList &kodeTutupBuku);

// Time deposits: a posted line of this deposit (Norek_Dep) with one of the
// interest-booking codes (category '2', pros_ttp_buku 'Y') and a
// Tgl_validasi in the movement's month.
QString simpBerjangka(QSqlDatabase db, const QString &norekDep, const QDate &tglTrans);

// Loans and loan extensions: a posted line of this loan (Norek_Pinj) with
// the same transaction code on the same business date.
QString pinjaman(QSqlDatabase db, const QString &norekPinj, const QString &sandiTransId, const QDate &tglTrans);
// The same check as an expression (1 locked, 0 not) for a caller's own
// SELECT, and its values in the order of its "?".
QString sqlPinjaman();
QVariantList paramPinjaman(const QString &norekPinj, const QString &sandiTransId, const QDate &tglTrans);

// "Simpan data untuk nomor rekening : '<norek>' periode transaksi : <mmm
// yyyy>, tidak dapat dilanjutkan karena data sudah di posting ..!"
QString pesan(const QString &norek, const QDate &tglTrans);

}  // namespace PostingLock
