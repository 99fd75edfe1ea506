/*
 * Builds and sends the INSERT statements that put journal lines into tjurnal. Lines from line() go
 * out at once; lines from add() wait in a queue until a flush, and both share one Row_id counter.
 * Both routes end in appendRow(), which writes the placeholders and the values of one line side by
 * side, so generated lines have one layout. The statements run on the connection passed in, and no
 * transaction is opened here: whether a voucher is booked whole depends on the caller's. Manual
 * vouchers take a separate path through insertManual().
 */
#include "ledger/JournalWriter.h"
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include "app/Umum.h"
#include "platform/Db.h"

namespace {

// Db binds a text that is not set as '', which the text columns of a line take.

// Every column of a line, in the table's order.
const char *kColumns =
    "INSERT INTO tjurnal (Jns_Jurnal, Tanggal, No_bukti, Row_id, Tgl_validasi, Tahun, Keterangan,"
    " Kode_perk, Nama_perk, Debet, Kredit, Pst, Tgl_Edit, User, Sandi_Trans_Id, Norek_Simp,"
    " Norek_Pinj, Norek_Dep, Status_Val, Status_Replikasi, Status_AB) VALUES ";
// The values of one line; the account name comes from the chart.
const char *kRow =
    "(?, ?, ?, ?, ?, ?, ?, ?,"
    " IFNULL((SELECT p.nama_perk FROM mperkiraan p WHERE p.tahun = ? AND p.kode_perk = ?), ''),"
    " ?, ?, 0, ?, ?, ?, ?, ?, ?, '0', '0', '0')";
// The same with the name as a value.
const char *kRowNamed = "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, '0', '0', '0')";
// From this many lines on, a flush reads the names of its accounts in one
// statement first: a name looked up inside each of thousands of rows costs
// the server far more than the one extra read.
constexpr size_t kNamesFirstFrom = 64;

}  // namespace

// The clock is read once here, so the lines of one writer share one Tgl_Edit however long the save
// takes, unless setTglEdit() replaces it.
JournalWriter::JournalWriter(QSqlDatabase db, const QString &noBukti, const QDate &tglValidasi,
                             const QString &sandiTransId, Rekening rekening, const QString &norek,
                             int tahunPerkiraan, const QString &user)
    : db_(db), noBukti_(noBukti), tglValidasi_(tglValidasi), sandiTransId_(sandiTransId),
      rekening_(rekening), norek_(norek), tahunPerkiraan_(tahunPerkiraan),
      tglEdit_(QDateTime::currentDateTime()), user_(user) {}

// Lines already queued hold copies of their own number, code and account, so this changes later
// lines only. The description is not reset: set it again if the new voucher needs another.
void JournalWriter::voucher(const QString &noBukti, const QString &sandiTransId, const QString &norek) {
    noBukti_ = noBukti;
    sandiTransId_ = sandiTransId;
    norek_ = norek;
    rowId_ = 0;
}

// The counter moves only after the insert has gone through, so a DbError leaves the numbering as
// it was. With lastRowId() at 2, rowId 0 writes 3; rowId 10 writes 10, and the next line gets 11.
int JournalWriter::line(const QString &kodePerk, const Currency &debet, const Currency &kredit, int rowId) {
    int id = rowId > 0 ? rowId : rowId_ + 1;
    insert({{kodePerk, debet, kredit, id, keterangan_, noBukti_, sandiTransId_, norek_}});
    rowId_ = id;
    return id;
}

// The description, voucher number, code and account are copied now, so later setter calls do not
// reach a queued line.
int JournalWriter::add(const QString &kodePerk, const Currency &debet, const Currency &kredit, int rowId) {
    int id = rowId > 0 ? rowId : rowId_ + 1;
    queue_.push_back({kodePerk, debet, kredit, id, keterangan_, noBukti_, sandiTransId_, norek_});
    rowId_ = id;
    return id;
}

// The queue is swapped out before anything is sent. When a statement throws, the queue is already
// empty, and a caller that tries again must add the lines again.
void JournalWriter::flush() {
    if (queue_.empty()) return;
    std::vector<Queued> lines;
    lines.swap(queue_);
    QHash<QString, QString> names;
    const bool namesFirst = lines.size() >= kNamesFirstFrom;
    if (namesFirst) {
        QStringList marks;
        QVariantList v{tahunPerkiraan_};
        for (const Queued &l : lines)
            if (!names.contains(l.kodePerk)) {
                // The empty entry makes each account be asked for once, and stays when the chart
                // has no such account: the line then gets an empty name, just as IFNULL gives it
                // in the short route.
                names.insert(l.kodePerk, QString());
                marks << QStringLiteral("?");
                v << l.kodePerk;
            }
        QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT kode_perk, nama_perk FROM mperkiraan WHERE tahun = ?"
                                                   " AND kode_perk IN (%1)").arg(marks.join(QLatin1Char(','))),
                               v);
        while (q.next()) names.insert(q.value(0).toString(), q.value(1).toString());
    }
    // 4500 lines go out as 2000, 2000 and 500. The names read above serve all of these statements.
    for (size_t i = 0; i < lines.size(); i += LinesPerStatement) {
        size_t n = std::min(lines.size() - i, size_t(LinesPerStatement));
        insert(std::vector<Queued>(lines.begin() + long(i), lines.begin() + long(i + n)), namesFirst ? &names : nullptr);
    }
}

// Sends the whole queue as one statement, without splitting it or reading names first. The text
// then depends only on the number of lines, so saves of the same size repeat the same text.
void JournalWriter::flush(Db::Statement &prepared) {
    if (queue_.empty()) return;
    std::vector<Queued> lines;
    lines.swap(queue_);
    insert(lines, nullptr, &prepared);
}

// The values must follow the placeholders of the chosen row text one for one: 18 with the name
// looked up in the row (year and code for the lookup), 17 with the name as a value. A change to
// kRow or kRowNamed needs the same change here.
void JournalWriter::appendRow(QString &sql, QVariantList &v, const Queued &l, const QHash<QString, QString> *names) const {
    // At most one of the three account columns is filled, the one chosen for this writer; with
    // Rekening::None all three stay empty.
    auto norek = [&](Rekening r) { return QVariant(rekening_ == r ? l.norek : QString()); };
    const int tahun = tglValidasi_.isValid() ? tglValidasi_.year() : 0;
    sql += QLatin1String(names ? kRowNamed : kRow);
    v << QStringLiteral("JK") << QStringLiteral("0000-00-00") << QVariant(l.noBukti) << l.rowId << Db::date(tglValidasi_)
      << tahun << QVariant(potongKeterangan(l.keterangan)) << QVariant(l.kodePerk);
    if (names) v << QVariant(names->value(l.kodePerk).left(50));
    else v << tahunPerkiraan_ << QVariant(l.kodePerk);
    v << Db::money(l.debet) << Db::money(l.kredit) << Db::dateTime(tglEdit_) << QVariant(user_) << QVariant(l.sandiTransId)
      << norek(Rekening::Tabungan) << norek(Rekening::Pinjaman) << norek(Rekening::SimpBerjangka);
}

void JournalWriter::insert(const std::vector<Queued> &lines, const QHash<QString, QString> *names,
                           Db::Statement *prepared) {
    QString sql = QString::fromLatin1(kColumns);
    QVariantList v;
    v.reserve(int(lines.size()) * 18);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) sql += QLatin1Char(',');
        appendRow(sql, v, lines[i], names);
    }
    if (prepared) prepared->exec(db_, sql, v);
    else Db::exec(db_, sql, v);
}

// Lines of different writers share a statement, so a voucher may be split: three writers of 200
// lines with a limit of 500 give statements of 500 and 100, the third voucher lying in both. Only
// a transaction around the call keeps such a voucher whole.
void JournalWriter::flushAll(QSqlDatabase db, std::vector<JournalWriter> &writers, int linesPerStatement) {
    QString sql;
    QVariantList v;
    int n = 0;
    auto send = [&] {
        if (n) Db::exec(db, sql, v);
        sql.clear();
        v.clear();
        n = 0;
    };
    for (JournalWriter &w : writers) {
        for (const Queued &l : w.queue_) {
            sql += n ? QStringLiteral(",") : QString::fromLatin1(kColumns);
            w.appendRow(sql, v, l);
            if (++n >= linesPerStatement) send();
        }
        w.queue_.clear();
    }
    // Sends the remainder below the limit; when the last statement was exactly full, or nothing
    // was queued, n is 0 and nothing goes out.
    send();
}

QString JournalWriter::keterangan(const QString &namaSandi, const QString &usaha, const QString &norek,
                                  const QString &namaAnggota) {
    QString k = HurufBesarAwal(namaSandi);
    if (!usaha.isEmpty()) k += ' ' + usaha;
    return k + ' ' + norek + QStringLiteral(" a.n ") + namaAnggota;
}

QString JournalWriter::potongKeterangan(const QString &text) { return text.left(KeteranganWidth); }

QString JournalWriter::namaPerkiraan(QSqlDatabase db, const QString &kodePerk, int tahun) {
    return Db::scalar(db, QStringLiteral("SELECT nama_perk FROM mperkiraan WHERE tahun = ? AND kode_perk = ?"),
                      {tahun, kodePerk})
        .toString();
}

// Sends one line at once, past queue and counter, so the caller numbers the rows. The time is read
// a single time, so Tgl_validasi and Tgl_Edit cannot fall on two sides of midnight.
void JournalWriter::insertManual(QSqlDatabase db, const ManualLine &l) {
    QDateTime edit = l.tglEdit.isValid() ? l.tglEdit : QDateTime::currentDateTime();
    Db::exec(db,
             QStringLiteral("INSERT INTO tjurnal (tanggal, tahun, no_bukti, row_id, keterangan, kode_perk,"
                            " nama_perk, debet, kredit, pst, jns_jurnal, tgl_validasi, tgl_edit,"
                            " status_replikasi, user) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'JU', ?, ?, '0', ?)"),
             {Db::date(l.tanggal), l.tanggal.isValid() ? l.tanggal.year() : 0, QVariant(l.noBukti), l.rowId,
              QVariant(potongKeterangan(l.keterangan)), QVariant(l.kodePerk), QVariant(l.namaPerk.left(50)),
              Db::money(l.debet), Db::money(l.kredit), Db::date(edit.date()), Db::dateTime(edit),
              QVariant(l.user)});
}
