/*
 * Lists journal vouchers in a temporary table so that a user can filter and tick them before they
 * are validated, corrected or posted. baca builds the table and has to come first; pilih and
 * hitung only return SQL text over it, and the centang methods change its ticks. proses then
 * copies the keys of the chosen rows into tmp_voucher_kunci and lets JurnalProses do the work in
 * one transaction. A temporary table exists only for the connection that created it, so all of
 * this, the returned SQL included, has to run on db().
 */
#include "ledger/DaftarVoucher.h"
#include <QDateTime>
#include "platform/SqlLike.h"

DaftarVoucher::DaftarVoucher(QSqlDatabase like, Jenis jenis)
    : jenis_(jenis), conn_(std::make_unique<Db::BatchConnection>(like)) {
    // Each entry pairs a heading, which filter terms name, with its table column; true marks a
    // date that syarat turns into text. The order here is also the column order of pilih.
    if (jenis_ == Jenis::Posting)
        kolom_ = {{QStringLiteral("TANGGAL"), QStringLiteral("Tanggal"), true},
                  {QStringLiteral("NO BUKTI"), QStringLiteral("No_bukti")},
                  {QStringLiteral("SANDI"), QStringLiteral("Sandi_Trans_Id")},
                  {QStringLiteral("NOREK SIMP"), QStringLiteral("Norek_Simp")},
                  {QStringLiteral("NOREK PINJ"), QStringLiteral("Norek_Pinj")},
                  {QStringLiteral("NOREK DEP"), QStringLiteral("Norek_Dep")},
                  {QStringLiteral("KETERANGAN"), QStringLiteral("Keterangan")}};
    else
        kolom_ = {{QStringLiteral("TGL_JURNAL"), QStringLiteral("Tanggal"), true},
                  {QStringLiteral("TGL_VALIDASI"), QStringLiteral("Tgl_validasi"), true},
                  {QStringLiteral("SANDI"), QStringLiteral("Sandi_Trans_Id")},
                  {QStringLiteral("NO_BUKTI"), QStringLiteral("No_bukti")},
                  {QStringLiteral("KETERANGAN"), QStringLiteral("Keterangan")}};
}

DaftarVoucher::~DaftarVoucher() {
    // An exception leaving a destructor would end the program, so a failed drop is swallowed.
    try {
        Db::exec(db(), QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + tabel());
    } catch (const DbError &) {
        // The connection goes with us; its temporary tables with it.
    }
}

// Table names cannot be bound as parameters, so they are joined into the SQL; they come only from
// these fixed texts.
QString DaftarVoucher::tabel() const {
    switch (jenis_) {
    case Jenis::Validasi: return QStringLiteral("tmp_daftar_validasi");
    case Jenis::Koreksi: return QStringLiteral("tmp_daftar_koreksi");
    case Jenis::Posting: return QStringLiteral("tmp_daftar_posting");
    }
    return {};
}

// Each call rebuilds the table, so earlier ticks are lost and ids are given out anew. Returns the
// number of rows listed. For Koreksi only awal counts and akhir is ignored.
int DaftarVoucher::baca(const QDate &awal, const QDate &akhir) {
    QSqlDatabase d = db();
    Db::exec(d, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + tabel());
    // The entry's number follows the list's first order.
    if (jenis_ == Jenis::Posting) {
        Db::exec(d, QStringLiteral("CREATE TEMPORARY TABLE tmp_daftar_posting ("
                                   " id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, centang TINYINT NOT NULL DEFAULT 0,"
                                   " Tanggal DATE NOT NULL, No_bukti VARCHAR(20) NOT NULL,"
                                   " Sandi_Trans_Id VARCHAR(5) NOT NULL, Norek_Simp VARCHAR(20) NOT NULL,"
                                   " Norek_Pinj VARCHAR(20) NOT NULL, Norek_Dep VARCHAR(20) NOT NULL,"
                                   " Keterangan VARCHAR(90) NOT NULL) ENGINE=InnoDB"));
        // One row per date and voucher number. MIN works on each column separately, so the values
        // shown may come from different lines of the voucher.
        return Db::exec(d,
                        QStringLiteral("INSERT INTO tmp_daftar_posting (Tanggal, No_bukti, Sandi_Trans_Id, Norek_Simp,"
                                       " Norek_Pinj, Norek_Dep, Keterangan)"
                                       " SELECT Tanggal, No_bukti, MIN(Sandi_Trans_Id), MIN(Norek_Simp), MIN(Norek_Pinj),"
                                       " MIN(Norek_Dep), MIN(Keterangan) FROM tjurnal"
                                       " WHERE Tanggal BETWEEN ? AND ? AND Pst = 0"
                                       " GROUP BY Tanggal, No_bukti ORDER BY Tanggal, No_bukti"),
                        {Db::date(awal), Db::date(akhir)})
            .numRowsAffected();
    }
    Db::exec(d, QStringLiteral("CREATE TEMPORARY TABLE ") + tabel() +
                    QStringLiteral(" (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, centang TINYINT NOT NULL,"
                                   " Tanggal DATE NOT NULL, Tgl_validasi DATE NOT NULL, Sandi_Trans_Id VARCHAR(5) NOT NULL,"
                                   " Status_Val CHAR(1) NOT NULL, No_bukti VARCHAR(20) NOT NULL,"
                                   " Keterangan VARCHAR(90) NOT NULL) ENGINE=InnoDB"));
    // DISTINCT covers the description too, so a voucher whose lines carry two descriptions appears
    // as two rows, each with its own tick. The first placeholder is the starting tick, and the
    // branches below close the subquery. The columns of d.* have to keep the order of the insert
    // list.
    const QString isi = QStringLiteral("INSERT INTO ") + tabel() +
                        QStringLiteral(" (centang, Tanggal, Tgl_validasi, Sandi_Trans_Id, Status_Val, No_bukti, Keterangan)"
                                       " SELECT ?, d.* FROM (SELECT DISTINCT Tanggal, Tgl_validasi, Sandi_Trans_Id,"
                                       " Status_Val, No_bukti, Keterangan FROM tjurnal WHERE ");
    // Rows start unticked, and the user ticks what is to be validated.
    if (jenis_ == Jenis::Validasi)
        return Db::exec(d,
                        isi + QStringLiteral("Tgl_validasi BETWEEN ? AND ? AND ") + JurnalProses::syaratValidasi() +
                            QStringLiteral(") d ORDER BY d.Tgl_validasi, d.No_bukti, d.Keterangan"),
                        {0, Db::date(awal), Db::date(akhir)})
            .numRowsAffected();
    // Rows start ticked, since they are validated already; proses takes the ones the user unticks.
    return Db::exec(d,
                    isi + QStringLiteral("Tgl_validasi = ? AND Status_Val = '1' AND Pst = 0)"
                                         " d ORDER BY d.No_bukti, d.Keterangan"),
                    {1, Db::date(awal)})
        .numRowsAffected();
}

QString DaftarVoucher::syarat(const FilterKriteria &f, QVariantList *params) const {
    // The filter finds its value in the text the grid shows: a date as
    // "dd/mm/yyyy", the zero date as nothing.
    QStringList terms;
    // A term whose field matches no heading is skipped, and if none is left the condition is TRUE
    // and covers the whole list. Values are appended in placeholder order, so a caller with
    // earlier placeholders has to put its own values in first.
    for (const FilterKriteria::Term &t : f.terms) {
        for (const Kolom &k : kolom_) {
            if (k.judul != t.field) continue;
            // arg replaces both %1 marks but leaves %d, %m and %Y alone, because they carry no
            // number.
            QString expr = k.tanggal ? QStringLiteral("IF(%1 = '0000-00-00', '', DATE_FORMAT(%1, '%d/%m/%Y'))").arg(k.field)
                                     : k.field;
            terms << SqlLike::condition(expr);
            *params << SqlLike::containsWithWildcards(t.value);
        }
    }
    if (terms.isEmpty()) return QStringLiteral("TRUE");
    // The parentheses are needed because proses puts "centang = 1 AND" in front: without them an
    // OR filter would also let in unticked rows.
    return QLatin1Char('(') + terms.join(f.matchAll ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + QLatin1Char(')');
}

// id and centang are columns 0 and 1, the fields of kolom_ follow from 2. There is no ORDER BY.
QString DaftarVoucher::pilih(const FilterKriteria &f, QVariantList *params) const {
    QStringList cols{QStringLiteral("id"), QStringLiteral("centang")};
    for (const Kolom &k : kolom_) cols << k.field;
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabel() +
           QStringLiteral(" WHERE ") + syarat(f, params);
}

// Shares syarat with pilih, so the count agrees with the rows shown for the same filter.
QString DaftarVoucher::hitung(const FilterKriteria &f, QVariantList *params) const {
    return QStringLiteral("SELECT COUNT(*) FROM ") + tabel() + QStringLiteral(" WHERE ") + syarat(f, params);
}

// Changes the list only; the journal is untouched until proses runs.
void DaftarVoucher::centang(qint64 id, bool on) {
    Db::exec(db(), QStringLiteral("UPDATE ") + tabel() + QStringLiteral(" SET centang = ? WHERE id = ?"), {on ? 1 : 0, id});
}

void DaftarVoucher::centangSemua(bool on, const FilterKriteria &f) {
    // The tick value comes first because its placeholder stands before those of the filter. Rows
    // outside the filter keep their ticks.
    QVariantList p{on ? 1 : 0};
    Db::exec(db(), QStringLiteral("UPDATE ") + tabel() + QStringLiteral(" SET centang = ? WHERE ") + syarat(f, &p), p);
}

// The filter counts here as well: a ticked row that it hides is not processed. Returns the count
// from JurnalProses and leaves the list as it was, so baca is needed to see the new state.
int DaftarVoucher::proses(const FilterKriteria &f) {
    QSqlDatabase d = db();
    QVariantList p;
    QString sql;
    switch (jenis_) {
    case Jenis::Validasi:
        // The key is only date and number, so ticking one of a voucher's two rows selects that
        // voucher, and IGNORE lets a repeated key pass.
        sql = QStringLiteral("INSERT IGNORE INTO tmp_voucher_kunci (tgl, no_bukti) SELECT Tgl_validasi, No_bukti FROM ") +
              tabel() + QStringLiteral(" WHERE centang = 1 AND ");
        break;
    case Jenis::Koreksi:
        // Here an unticked row is the chosen one; a single one is enough, even if another row of
        // the voucher is still ticked.
        sql = QStringLiteral("INSERT IGNORE INTO tmp_voucher_kunci (tgl, no_bukti) SELECT Tgl_validasi, No_bukti FROM ") +
              tabel() + QStringLiteral(" WHERE centang = 0 AND ");
        break;
    case Jenis::Posting:
        // Posting ignores ticks and takes every row within the filter, keyed by Tanggal instead of
        // Tgl_validasi.
        sql = QStringLiteral("INSERT IGNORE INTO tmp_voucher_kunci (tgl, no_bukti) SELECT Tanggal, No_bukti FROM ") +
              tabel() + QStringLiteral(" WHERE ");
        break;
    }
    // Done once, outside the retry, because syarat appends to p and a second attempt would add the
    // values again.
    sql += syarat(f, &p);
    return Db::retryOnDeadlock([&] {
        Db::Transaction t(d);
        // Keys left by an earlier run on this connection would otherwise be processed again.
        JurnalProses::kosongkanKunci(d);
        Db::exec(d, sql, p);
        const QDateTime now = QDateTime::currentDateTime();
        int n = jenis_ == Jenis::Validasi  ? JurnalProses::validasiKunci(d, now)
                : jenis_ == Jenis::Koreksi ? JurnalProses::koreksiKunci(d, now)
                                           : JurnalProses::postingKunci(d);
        t.commit();
        return n;
    });
}

JurnalBarisList DaftarVoucher::baris(qint64 id) const {
    QSqlDatabase d = db();
    const bool posting = jenis_ == Jenis::Posting;
    // The date has to be the one proses uses as key for this kind of list.
    QSqlQuery q = Db::exec(d, QStringLiteral("SELECT ") + (posting ? QStringLiteral("Tanggal") : QStringLiteral("Tgl_validasi")) +
                                  QStringLiteral(", No_bukti FROM ") + tabel() + QStringLiteral(" WHERE id = ?"),
                           {id});
    // An id that is not in the list gives no lines.
    if (!q.next()) return {};
    const QDate tgl = q.value(0).toDate();
    const QString bukti = q.value(1).toString();
    switch (jenis_) {
    case Jenis::Validasi: return JurnalProses::barisValidasi(d, tgl, bukti);
    case Jenis::Koreksi: return JurnalProses::barisKoreksi(d, tgl, bukti);
    case Jenis::Posting: return JurnalProses::barisPosting(d, tgl, bukti);
    }
    return {};
}
