/*
 * Selects the installments to bill in a date window, adds up their totals and supplies the choices
 * for the filter. periodeAwal and rentangRekening give starting values for the window and the
 * account range, baris builds its query from the filter, and total works on the rows that baris
 * returned without going back to the database.
 */
#include "loans/TagihanPinjaman.h"
#include <QSet>
#include <QSqlQuery>
#include <stdexcept>
#include "platform/Db.h"

// Only the month of k matters: any day in January 2024 gives 16 December 2023 to 15 January 2024.
// Stepping back from the first of the month also carries the year over.
std::pair<QDate, QDate> TagihanPinjaman::periodeAwal(const QDate &k) {
    if (!k.isValid()) throw std::invalid_argument("tanggal tidak sah");
    const QDate awalBulan(k.year(), k.month(), 1);
    const QDate lalu = awalBulan.addMonths(-1);
    return {QDate(lalu.year(), lalu.month(), 16), QDate(k.year(), k.month(), 15)};
}

std::pair<QString, QString> TagihanPinjaman::rentangRekening(const QString &produk) const {
    QString sql = QStringLiteral("SELECT MIN(m.NOREK_PINJ), MAX(m.NOREK_PINJ) FROM tp_pinj_m m"
                                 " JOIN tm_anggota a ON a.ANGGOTA_ID = m.ANGGOTA_ID");
    QVariantList p;
    if (!produk.isEmpty()) {
        sql += QStringLiteral(" WHERE LEFT(m.NOREK_PINJ, 2) = ?");
        p << produk;
    }
    // MIN and MAX return one row even when no loan matches; its NULLs then become two empty
    // strings.
    QSqlQuery q = Db::exec(db_, sql, p);
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

// A window of 16 December 2023 to 15 January 2024 bills due dates from 16 January to 15 February
// 2024. DATE() drops any time of day, so the last day counts in full. A loan whose STATUS_LUNAS is
// NULL fails the <> test and is not listed.
QList<BarisTagihan> TagihanPinjaman::baris(const FilterTagihan &f) const {
    if (!f.dari.isValid() || !f.sampai.isValid()) throw std::invalid_argument("tanggal tidak sah");
    // The due date moved back one month by the server, so the 31st of March
    // is billed in a window that holds the end of February.
    QString sql = QStringLiteral(
        "SELECT d.TGL_ANGS, m.AO, d.STATUS_ANGS, m.STATUS_LUNAS, m.NOREK_PINJ, a.NAMA, d.POKOK, d.BUNGA,"
        " d.TOTAL_ANGS, d.BAKI_DEBET, d.TOTAL_BUNGA, m.POKOK_BYR, m.BUNGA_BYR, m.TUNGG_POKOK, m.TUNGG_BUNGA,"
        " m.LEBIH_POKOK, m.LEBIH_BUNGA"
        " FROM tp_pinj_d d JOIN tp_pinj_m m ON m.NOREK_PINJ = d.NOREK_PINJ"
        " JOIN tm_anggota a ON a.ANGGOTA_ID = m.ANGGOTA_ID"
        " WHERE m.STATUS_LUNAS <> '1'"
        " AND DATE(DATE_SUB(d.TGL_ANGS, INTERVAL 1 MONTH)) BETWEEN ? AND ?"
        " AND m.NOREK_PINJ BETWEEN ? AND ?");
    // These four values belong to the placeholders already in the text. Each optional condition
    // below adds its text and its value together, which keeps the two in the same order.
    QVariantList p{Db::date(f.dari), Db::date(f.sampai), f.norek1, f.norek2};
    if (f.belumBayar) sql += QStringLiteral(" AND d.STATUS_ANGS = 0");
    if (!f.produk.isEmpty()) {
        sql += QStringLiteral(" AND LEFT(m.NOREK_PINJ, 2) = ?");
        p << f.produk;
    }
    if (!f.ao.isEmpty()) {
        sql += QStringLiteral(" AND m.AO = ?");
        p << f.ao;
    }
    if (!f.area.isEmpty()) {
        sql += QStringLiteral(" AND a.AREA_ID = ?");
        p << f.area;
    }
    // Sorted by name, the loans of one member can alternate by due date, so the rows of a loan
    // need not be adjacent.
    sql += f.urut == FilterTagihan::Urut::Nama ? QStringLiteral(" ORDER BY a.NAMA, d.TGL_ANGS, m.NOREK_PINJ")
                                              : QStringLiteral(" ORDER BY m.NOREK_PINJ, d.TGL_ANGS");
    QSqlQuery q = Db::exec(db_, sql, p);
    QList<BarisTagihan> l;
    while (q.next()) {
        BarisTagihan b;
        b.tgl_angs = q.value(0).toDate();
        b.ao = q.value(1).toString();
        b.status_angs = q.value(2).toInt();
        b.status_lunas = q.value(3).toString();
        b.norek_pinj = q.value(4).toString();
        b.nama = q.value(5).toString();
        // The order of these pointers must match result columns 6 to 16 of the SELECT, from
        // d.POKOK to m.LEBIH_BUNGA.
        Currency *c[11] = {&b.pokok,     &b.bunga,       &b.total_angs,  &b.baki_debet,
                           &b.total_bunga, &b.pokok_byr, &b.bunga_byr,   &b.tungg_pokok,
                           &b.tungg_bunga, &b.lebih_pokok, &b.lebih_bunga};
        for (int i = 0; i < 11; ++i) *c[i] = Db::money(q.value(6 + i));
        l << b;
    }
    return l;
}

// The set of account numbers already met lets loan amounts count once in any row order. Two rows
// of one loan with pokok 100 each and pokok_byr 300 give totals of 200 and 300, not 600.
TotalTagihan TagihanPinjaman::total(const QList<BarisTagihan> &rows) {
    TotalTagihan t;
    QSet<QString> sudah;
    for (const BarisTagihan &b : rows) {
        t.pokok += b.pokok;
        t.bunga += b.bunga;
        t.total_angs += b.total_angs;
        if (sudah.contains(b.norek_pinj)) continue;
        sudah.insert(b.norek_pinj);
        t.pokok_byr += b.pokok_byr;
        t.bunga_byr += b.bunga_byr;
        t.tungg_pokok += b.tungg_pokok;
        t.tungg_bunga += b.tungg_bunga;
        t.lebih_pokok += b.lebih_pokok;
        t.lebih_bunga += b.lebih_bunga;
    }
    return t;
}

namespace {
// The statement must select the code first and the name second.
QList<std::pair<QString, QString>> pasangan(QSqlDatabase db, const char *sql) {
    QList<std::pair<QString, QString>> l;
    QSqlQuery q = Db::exec(db, QString::fromLatin1(sql));
    while (q.next()) l.append({q.value(0).toString(), q.value(1).toString()});
    return l;
}
}  // namespace

QList<std::pair<QString, QString>> TagihanPinjaman::produk() const {
    return pasangan(db_, "SELECT produk_id, nama FROM tm_produk WHERE jns_produk LIKE 'PIN%' ORDER BY produk_id");
}

QList<std::pair<QString, QString>> TagihanPinjaman::area() const {
    return pasangan(db_, "SELECT area_id, area FROM tm_area ORDER BY area_id");
}
