#pragma once
// The ledger processes on journal vouchers: validation of generated lines
// (their business date becomes their ledger date), its correction while
// nothing is posted, and daily posting with the superuser's un-posting.
// Plain rules on the connection given; the windows TFValidasiJurnal,
// TFKoreksiValidasiJurnal and TFProsesPosting only read their controls and
// call these.
// A manual voucher ('JU') keeps the date its user gave it: validation and
// its correction change only its state.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include "platform/Currency.h"

// One entry of the validation and correction lists: a distinct combination
// of these six values among the selected lines.
struct JurnalVoucher {
    bool ticked = false;    // the "VALIDASI" column
    QString statusVal;
    QDate tanggal;          // invalid: '0000-00-00'
    QDate tglValidasi;
    QString sandiTransId;
    QString noBukti;
    QString keterangan;
};

// One voucher of the posting list (one line's values of the voucher).
struct PostingVoucher {
    QDate tanggal;
    QString noBukti;
    QString sandiTransId;
    QString norekSimp;
    QString norekPinj;
    QString norekDep;
    QString keterangan;
};

struct JurnalBaris {
    QDate tanggal;
    QString kodePerk;
    QString namaPerk;
    Currency debet;
    Currency kredit;
    int pst = 0;
};

struct JurnalBarisList {
    QList<JurnalBaris> baris;
    Currency jumlahDebet;
    Currency jumlahKredit;
};

namespace JurnalProses {

// --- The set a run acts on ---------------------------------------------------
// Each run goes to the server as one set: the (date, voucher number) pairs
// in a temporary table of the connection (tmp_voucher_kunci), filled by a
// few multi-row statements or straight from a list held on the server, and
// one UPDATE joined to it. Its cost follows the vouchers of the run, never
// one statement per voucher.
struct KunciVoucher {
    QDate tanggal;
    QString noBukti;
};
// Creates (once per connection) and empties the set.
void kosongkanKunci(QSqlDatabase db);
// Adds pairs to the set (a pair already in it counts once).
void tambahKunci(QSqlDatabase db, const QList<KunciVoucher> &kunci);
// The runs over the set, inside the caller's transaction; each returns the
// lines changed. Validation: every line of the voucher by Tgl_validasi and
// No_bukti. Correction: its unposted lines. Posting: the unposted lines by
// Tanggal and No_bukti (never the undated lines of unvalidated vouchers).
int validasiKunci(QSqlDatabase db, const QDateTime &sekarang);
int koreksiKunci(QSqlDatabase db, const QDateTime &sekarang);
int postingKunci(QSqlDatabase db);

// Which lines validation lists: unvalidated ones, whatever their kind.
// One place, so the lists, the lines shown and the runs agree.
QString syaratValidasi();

// --- Validation ----------------------------------------------------------
// Unvalidated lines (Status_Val '0', any kind) with Tgl_validasi from awal
// to akhir; every entry unticked.
QList<JurnalVoucher> daftarValidasi(QSqlDatabase db, const QDate &awal, const QDate &akhir);
// The unvalidated lines of one voucher.
JurnalBarisList barisValidasi(QSqlDatabase db, const QDate &tglValidasi, const QString &noBukti);
// Validates every ticked voucher (as one set): all its lines (by Tgl_validasi and
// No_bukti) take Tanggal := Tgl_validasi, Status_Val '1',
// Status_Replikasi '0', Tgl_Edit now. Returns the lines changed.
int validasi(QSqlDatabase db, const QList<JurnalVoucher> &vouchers);

// --- Correction of a validation --------------------------------------------
// Validated, unposted lines of one business date; every entry ticked.
QList<JurnalVoucher> daftarKoreksi(QSqlDatabase db, const QDate &tglValidasi);
JurnalBarisList barisKoreksi(QSqlDatabase db, const QDate &tglValidasi, const QString &noBukti);
// Every voucher NOT ticked goes back: its unposted lines take Tanggal
// '0000-00-00', Status_Val '0', Tgl_Edit now. Posted lines stay as they are.
int koreksi(QSqlDatabase db, const QList<JurnalVoucher> &vouchers);

// --- Posting ---------------------------------------------------------------
// One row per (Tanggal, No_bukti) of the unposted lines dated awal..akhir.
QList<PostingVoucher> daftarPosting(QSqlDatabase db, const QDate &awal, const QDate &akhir);
// The lines of one voucher of the posting list.
JurnalBarisList barisPosting(QSqlDatabase db, const QDate &tanggal, const QString &noBukti);
// Posts the listed vouchers (their unposted lines) in one transaction.
int posting(QSqlDatabase db, const QList<PostingVoucher> &vouchers);
// Un-posts every posted line dated awal..akhir, in one transaction.
int unPosting(QSqlDatabase db, const QDate &awal, const QDate &akhir);

}  // namespace JurnalProses
