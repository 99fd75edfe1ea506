#pragma once
// The ledger book (window TFPrintRekapBukuBesar: a row per account and day)
// and the subsidiary ledger (TFPrintBukuBesarFilter: every journal line) of
// a range of sub-accounts over a date range, with the running balance on the
// account's side, and the carry lines of their pages. No widgets here.
//
// Each read fills bukubesarawal with the accounts of the first date's year
// and their balance before that date, then reads it back, all under the
// LedgerWorkLock, so another workstation's run cannot change the opening
// balances between the two.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include "platform/Currency.h"
#include "platform/report/Report.h"

struct BukuBesarBaris {
    QString kodePerk, namaPerk, dk;
    Currency saldoKemarin;
    QDate tanggal;   // invalid: an account without lines in the range
    QString noBukti, keterangan, norekSimp, norekPinj, norekDep, sandiTransId;
    Currency debet, kredit;
    // Filled by hitungBerjalan: after the row, and before it.
    Currency saldo, tDebet, tKredit;
    Currency xSaldo, xDebet, xKredit;
    QString ketA, ketB;
};

namespace BukuBesar {
struct Kriteria {
    QDate awal, akhir;
    QString perk1, perk2;
};
// The ledger book's rows: per level-2 account in the code range, per date a
// row with the day's debit and credit sums; an account without lines one row
// without date. By account and date. Throws DbError (an invalid date too).
QList<BukuBesarBaris> rekap(QSqlDatabase db, const Kriteria &k);
// The subsidiary ledger's rows: each line of each account, by account, date,
// edit time and voucher number. Without semua only lines with a debit or
// credit above zero (an account without movement drops out); with it every
// account shows, one without lines as one row without date.
QList<BukuBesarBaris> pembantu(QSqlDatabase db, const Kriteria &k, bool semua);
// The running balance ('D': + debit - credit, 'K': + credit - debit, from
// saldo_kemarin) and the account's totals, after and before each row, and
// the carry captions KetA/KetB.
void hitungBerjalan(QList<BukuBesarBaris> &rows);

// The rows for a report: kode_perk, nama_perk, dk, saldo_kemarin, tanggal,
// no_bukti, keterangan, norek_simp, norek_pinj, norek_dep, sandi_trans_id,
// debet, kredit, saldo, tDebet, tKredit, xDebet, xKredit, xSaldo, KetA, KetB.
// An account's row without date carries no amounts.
std::shared_ptr<rpt::MemoryRowSource> data(const QList<BukuBesarBaris> &rows);

// The carry lines of a ledger whose accounts each start on a new page
// (group on kode_perk). The header band's labels show on the account's first
// page "Saldo Awal..." and its opening balance (no totals), on its later
// pages "Pemindahan..." with the balance and totals carried in; the footer
// band's labels show "Dipindahkan ..." and the totals so far on every page
// after which the account goes on (also when only its closing band moves),
// and nothing on others.
struct Pindahan {
    QString group, detailBand;
    QString headerBand, ketMasuk, saldoMasuk, debetMasuk, kreditMasuk;
    QString footerBand, ketKeluar, debetKeluar, kreditKeluar;
    QString teksAwal = QStringLiteral("Saldo Awal...");
    QString teksLanjut = QStringLiteral("Pemindahan...");
    QString teksKeluar = QStringLiteral("Dipindahkan ...");
    bool totalAwal = false;   // the first page shows totals of 0
};
void pasangPindahan(rpt::Report &report, const Pindahan &p);
}  // namespace BukuBesar
