#pragma once
// The one writer of journal lines (tjurnal). Every window that books money
// movements writes its lines through here, on the connection it passes in
// (inside its own save transaction when it has one):
//
//   JournalWriter w(db, noBukti, tglTrans, sandiTransId,
//                   JournalWriter::Rekening::Tabungan, norek, tahun, user);
//   w.setKeterangan(JournalWriter::keterangan(namaSandi, "Tabungan", norek, nama));
//   w.line(kodePerkKas, jumlah, {});        // Row_id 1, debit
//   w.line(kodePerkTabungan, {}, jumlah);   // Row_id 2, credit
//
// A save that books several lines at once queues them with add() and sends
// them with flush() as one INSERT of several rows (same columns, same rules).
// A run that books many vouchers of one date (the month-end closing) starts
// each with voucher() and queues them all: flush() then sends them in a few
// large statements.
//
// A generated line ('JK') is born with Tanggal '0000-00-00', Pst 0 and
// Status_Val '0'; journal validation dates it later. The description is cut
// to the width of its column, and the account name is copied from the chart
// of accounts of the working year.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <vector>
#include "platform/Currency.h"
#include "platform/Db.h"

class JournalWriter {
public:
    static constexpr int KeteranganWidth = 90;

    // Which account-number column the lines carry.
    enum class Rekening { None, Tabungan, SimpBerjangka, Pinjaman };

    // Generated lines ('JK') of one voucher. tglValidasi is the business
    // date of the movement; its year is the lines' Tahun. The account names
    // come from the chart of tahunPerkiraan (the year of the working date);
    // user goes into the User column; Tgl_Edit is the time this writer was
    // made, or the save's own time given by setTglEdit.
    JournalWriter(QSqlDatabase db, const QString &noBukti, const QDate &tglValidasi,
                  const QString &sandiTransId, Rekening rekening, const QString &norek,
                  int tahunPerkiraan, const QString &user);

    // Starts another voucher of the same date: the lines queued or written
    // after this call carry its number, code and account, with Row_id from 1.
    void voucher(const QString &noBukti, const QString &sandiTransId, const QString &norek);

    // The description of the lines written after this call.
    void setKeterangan(const QString &text) { keterangan_ = text; }
    const QString &keterangan() const { return keterangan_; }

    // Writes one line with the next Row_id (1, 2, 3 ... in writing order),
    // or with the Row_id given (later lines continue after it). Returns the
    // Row_id written. Throws DbError.
    int line(const QString &kodePerk, const Currency &debet, const Currency &kredit, int rowId = 0);
    // Queues a line (numbered as line() numbers it, with the description set
    // now) for the next flush(); returns its Row_id. Nothing is sent yet.
    int add(const QString &kodePerk, const Currency &debet, const Currency &kredit, int rowId = 0);
    // Writes every queued line (none queued: nothing is sent), in one
    // statement per LinesPerStatement lines, and empties the queue. Throws
    // DbError.
    static constexpr int LinesPerStatement = 2000;
    void flush();
    // The same through a statement the caller keeps prepared on this
    // connection (a save that books on every movement).
    void flush(Db::Statement &prepared);
    // Writes the queued lines of several writers (one voucher each) in
    // statements of at most linesPerStatement lines, and empties their
    // queues: a batch of many vouchers costs a few statements, not one each.
    // Throws DbError.
    static void flushAll(QSqlDatabase db, std::vector<JournalWriter> &writers, int linesPerStatement = 500);
    int pending() const { return int(queue_.size()); }
    int lastRowId() const { return rowId_; }
    const QDateTime &tglEdit() const { return tglEdit_; }
    // The save's time, so that its lines carry the Tgl_Edit of its movement.
    void setTglEdit(const QDateTime &t) { if (t.isValid()) tglEdit_ = t; }

    // The usual description of a generated line: the code's name with only
    // its first letter in capitals, the business word ("Tabungan",
    // "Simpanan Berjangka", "Pinjaman"; empty leaves it out), the account
    // number, " a.n " and the member's name. Not yet cut.
    static QString keterangan(const QString &namaSandi, const QString &usaha, const QString &norek,
                              const QString &namaAnggota);
    // A description cut to the width of the column.
    static QString potongKeterangan(const QString &text);
    // The name of an account in the chart of a year; empty when not found.
    static QString namaPerkiraan(QSqlDatabase db, const QString &kodePerk, int tahun);

    // A line of a manual voucher ('JU'): dated by the user, saved today.
    struct ManualLine {
        QDate tanggal;          // voucher date; Tahun is its year
        QString noBukti;
        int rowId = 0;
        QString keterangan;     // cut to the column width
        QString kodePerk;
        QString namaPerk;
        Currency debet, kredit;
        QDateTime tglEdit;      // also the save date Tgl_validasi; invalid: now
        QString user;           // the User column
    };
    static void insertManual(QSqlDatabase db, const ManualLine &l);

private:
    QSqlDatabase db_;
    QString noBukti_;
    QDate tglValidasi_;
    QString sandiTransId_;
    Rekening rekening_;
    QString norek_;
    int tahunPerkiraan_;
    QString keterangan_;
    QDateTime tglEdit_;
    QString user_;
    int rowId_ = 0;
    struct Queued {
        QString kodePerk;
        Currency debet, kredit;
        int rowId;
        QString keterangan;
        QString noBukti, sandiTransId, norek;
    };
    // names: the account names read beforehand (a large flush); without
    // them each line copies its name in the statement itself.
    void insert(const std::vector<Queued> &lines, const QHash<QString, QString> *names = nullptr,
                Db::Statement *prepared = nullptr);
    // One line's "(...)" and its values, appended to a statement being
    // built; with names, the account's name goes as a value.
    void appendRow(QString &sql, QVariantList &v, const Queued &l, const QHash<QString, QString> *names = nullptr) const;
    std::vector<Queued> queue_;
};
