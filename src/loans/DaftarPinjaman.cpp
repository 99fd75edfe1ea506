/*
 * Builds the SQL for the four loan reports and turns each result into an in-memory table. Every
 * report method starts from a fixed SELECT, appends a condition per filter that is set, adds an
 * ORDER BY chosen by an enum or flag, runs it through Db::exec and passes the query to tabel.
 * Filter values are bound to "?" marks, so each condition and its value must be added in the same
 * order. The remaining methods supply default ranges and normalise a typed number. Nothing is kept
 * between calls except the connection.
 */
#include "loans/DaftarPinjaman.h"
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>
#include "platform/Db.h"

namespace {

// Every row of the query under its column names; DECIMAL columns as
// Currency, so the sums of the report are exact.
TabelPinjaman tabel(QSqlQuery &q) {
    // The columns come from the query's record before any row is fetched, so an empty result still
    // has all its columns.
    auto t = std::make_shared<rpt::MemoryRowSource>();
    const QSqlRecord r = q.record();
    QList<bool> uang;
    for (int i = 0; i < r.count(); ++i) {
        // Any column the driver reports as Double is treated as money, and the flag is kept per
        // column so that the declared type and the stored values agree.
        const bool u = r.field(i).metaType().id() == QMetaType::Double;
        uang << u;
        t->addColumn(r.fieldName(i), u ? QMetaType::fromType<Currency>() : r.field(i).metaType());
    }
    while (q.next()) {
        QVariantList v;
        // NULL stays an empty QVariant instead of becoming a zero amount, so a report can tell "no
        // value" from 0.
        for (int i = 0; i < r.count(); ++i)
            v << (q.value(i).isNull() ? QVariant() : uang[i] ? QVariant::fromValue(Db::money(q.value(i))) : q.value(i));
        t->addRow(v);
    }
    return t;
}

// Guards the reports whose period is mandatory, before any SQL is built. The loan list does not
// call it, because there a missing date just means no date condition.
void periksa(const QDate &d) {
    if (!d.isValid()) throw std::invalid_argument("tanggal tidak sah");
}

}  // namespace

TabelPinjaman DaftarPinjaman::daftar(const FilterDaftarPinjaman &f) const {
    // The member join is an inner one, so a loan without its member row is not listed; product,
    // sector and schedule are left joins and may be missing. Schedule interest is summed per loan
    // in a subquery, because joining tp_pinj_d directly would repeat the loan once per instalment.
    // SE1 to SE6 put the balance in the column of its sector and 0 in the others. WHERE 1 = 1 lets
    // each filter below append its own AND.
    QString sql = QStringLiteral(
        "SELECT m.NOREK_PINJ, RIGHT(m.NOREK_PINJ, 5) AS NOREK, LEFT(m.NOREK_PINJ, 4) AS JNS_PINJ, p.jns_pinj AS FL_M,"
        " m.NO_PK, m.TGL_BUKA, m.BAKI_DEBET, m.AO, m.TGL_JTEMPO, m.JW, m.BUNGA_BLN, m.ANGGOTA_ID, a.NAMA, a.ALAMAT,"
        " m.JAMINAN_LAIN, m.PLAFON, se.sektor_ekonomi AS SE, m.POKOK_BYR, m.BUNGA_BYR, m.TUNGG_POKOK, m.TUNGG_BUNGA,"
        " CASE a.jab_id WHEN 1 THEN 'ANGG' WHEN 2 THEN '--' WHEN 3 THEN 'AKL' ELSE '' END AS STT, m.BIAYA_ADM,"
        " COALESCE((SELECT d1.TOTAL_ANGS FROM tp_pinj_d d1 WHERE d1.NOREK_PINJ = m.NOREK_PINJ ORDER BY d1.NOMOR"
        " LIMIT 1), 0) AS angsuran,"
        " COALESCE(j.bunga, 0) AS TotBunga, COALESCE(j.bunga, 0) + m.PLAFON AS Total,"
        " CAST(NULL AS DECIMAL(19,4)) AS MATERAI,"
        " CASE WHEN m.SEKTOR_EKONOMI_ID = 1 THEN m.BAKI_DEBET ELSE 0 END AS SE1,"
        " CASE WHEN m.SEKTOR_EKONOMI_ID = 2 THEN m.BAKI_DEBET ELSE 0 END AS SE2,"
        " CASE WHEN m.SEKTOR_EKONOMI_ID = 3 THEN m.BAKI_DEBET ELSE 0 END AS SE3,"
        " CASE WHEN m.SEKTOR_EKONOMI_ID = 4 THEN m.BAKI_DEBET ELSE 0 END AS SE4,"
        " CASE WHEN m.SEKTOR_EKONOMI_ID = 5 THEN m.BAKI_DEBET ELSE 0 END AS SE5,"
        " CASE WHEN m.SEKTOR_EKONOMI_ID = 6 THEN m.BAKI_DEBET ELSE 0 END AS SE6"
        " FROM tp_pinj_m m JOIN tm_anggota a ON a.ANGGOTA_ID = m.ANGGOTA_ID"
        " LEFT JOIN tm_produk p ON p.produk_id = LEFT(m.NOREK_PINJ, 2)"
        " LEFT JOIN tm_sektor_ekonomi se ON se.sektor_ekonomi_id = m.SEKTOR_EKONOMI_ID"
        " LEFT JOIN (SELECT NOREK_PINJ, SUM(BUNGA) AS bunga FROM tp_pinj_d GROUP BY NOREK_PINJ) j"
        " ON j.NOREK_PINJ = m.NOREK_PINJ WHERE 1 = 1");
    QVariantList p;
    if (!f.produk.isEmpty()) {
        sql += QStringLiteral(" AND LEFT(m.NOREK_PINJ, 2) = ?");
        p << f.produk;
    }
    if (!f.area.isEmpty()) {
        sql += QStringLiteral(" AND a.AREA_ID = ?");
        p << f.area;
    }
    if (!f.ao.isEmpty()) {
        sql += QStringLiteral(" AND m.AO = ?");
        p << f.ao;
    }
    // The upper end is exclusive and one day on: up to 31 March becomes "< 1 April", so a loan
    // opened at any time on the 31st still counts. Without a first date the second one is not
    // looked at.
    if (f.dari.isValid()) {
        // Only the first date set: the second is the zero date, no loan.
        sql += QStringLiteral(" AND m.TGL_BUKA >= ? AND m.TGL_BUKA < ?");
        p << Db::date(f.dari) << (f.sampai.isValid() ? Db::date(f.sampai.addDays(1)) : Db::date(QDate()));
    }
    using U = FilterDaftarPinjaman::Urut;
    // The account number ends each ordering, so loans with the same date or name come out in a
    // fixed sequence.
    switch (f.urut) {
    case U::TglPinjam: sql += QStringLiteral(" ORDER BY m.TGL_BUKA, m.NOREK_PINJ"); break;
    case U::Nama: sql += QStringLiteral(" ORDER BY a.NAMA, m.NOREK_PINJ"); break;
    case U::NoRekening: sql += QStringLiteral(" ORDER BY m.NOREK_PINJ"); break;
    case U::TglJtempo: sql += QStringLiteral(" ORDER BY m.TGL_JTEMPO, m.NOREK_PINJ"); break;
    case U::NoRekeningTanpaProduk: sql += QStringLiteral(" ORDER BY RIGHT(m.NOREK_PINJ, 5), m.NOREK_PINJ"); break;
    }
    QSqlQuery q = Db::exec(db_, sql, p);
    return tabel(q);
}

TabelPinjaman DaftarPinjaman::mutasi(const FilterMutasiPinjaman &f) const {
    periksa(f.dari);
    periksa(f.sampai);
    QString sql = QStringLiteral(
        "SELECT m.AO, m.NO_PK, m.JW, t.ANGS_KE, t.NOREK_PINJ, a.NAMA, t.SANDI_TRANS_ID, t.NO_NOTA, t.TGL_TRANS,"
        " t.NOMINAL, t.ANGS_POKOK, t.ANGS_BUNGA, t.BAKI_DEBET"
        " FROM tp_pinj_mutasi t JOIN tp_pinj_m m ON m.NOREK_PINJ = t.NOREK_PINJ"
        " JOIN tm_anggota a ON a.ANGGOTA_ID = m.ANGGOTA_ID"
        " WHERE t.TGL_TRANS >= ? AND t.TGL_TRANS < ? AND t.SANDI_TRANS_ID BETWEEN ? AND ?");
    // The values follow the order of the marks in the SELECT. The period again ends before the day
    // after f.sampai, while the code range includes both its ends.
    QVariantList p{Db::date(f.dari), Db::date(f.sampai.addDays(1)), f.sandi1, f.sandi2};
    // Both ends are bound as soon as either is filled, so a single account is asked for by giving
    // it twice.
    if (!f.norek1.isEmpty() || !f.norek2.isEmpty()) {
        sql += QStringLiteral(" AND t.NOREK_PINJ BETWEEN ? AND ?");
        p << f.norek1 << f.norek2;
    }
    if (!f.ao.isEmpty()) {
        sql += QStringLiteral(" AND m.AO = ?");
        p << f.ao;
    }
    // NO_URUT comes last in both orders and separates the entries of one account that share a
    // transaction code.
    sql += f.urutTanggal ? QStringLiteral(" ORDER BY t.TGL_TRANS, t.NOREK_PINJ, t.SANDI_TRANS_ID, t.NO_URUT")
                         : QStringLiteral(" ORDER BY t.NOREK_PINJ, t.SANDI_TRANS_ID, t.NO_URUT");
    QSqlQuery q = Db::exec(db_, sql, p);
    return tabel(q);
}

TabelPinjaman DaftarPinjaman::jatuhTempo(const FilterJatuhTempo &f) const {
    periksa(f.dari);
    periksa(f.sampai);
    // NilaiAngsuran adds up the principal of all the loan's schedule rows, paid or not. The join
    // to the schedule is an inner one, so a loan without schedule rows does not appear. A column
    // added to the SELECT outside the sum also belongs in the GROUP BY.
    QString sql = QStringLiteral(
        "SELECT m.NOREK_PINJ, a.NAMA, m.TGL_BUKA, m.TGL_JTEMPO, m.PLAFON, m.BAKI_DEBET, m.BUNGA, m.ANGS_KE,"
        " COALESCE(SUM(d.POKOK), 0) AS NilaiAngsuran"
        " FROM tp_pinj_m m JOIN tp_pinj_d d ON d.NOREK_PINJ = m.NOREK_PINJ"
        " JOIN tm_anggota a ON a.ANGGOTA_ID = m.ANGGOTA_ID"
        " WHERE m.STATUS_LUNAS = ? AND m.TGL_JTEMPO >= ? AND m.TGL_JTEMPO < ?"
        " GROUP BY m.NOREK_PINJ, a.NAMA, m.TGL_BUKA, m.TGL_JTEMPO, m.PLAFON, m.BAKI_DEBET, m.BUNGA, m.ANGS_KE");
    QVariantList p{f.lunas ? QStringLiteral("1") : QStringLiteral("0"), Db::date(f.dari),
                   Db::date(f.sampai.addDays(1))};
    using U = FilterJatuhTempo::Urut;
    // Indexed by the numeric value of Urut, so the entries must stay in the order of that enum. A
    // new enum value needs its entry here, or the lookup reads past the array.
    static const char *const urut[] = {"m.NOREK_PINJ", "a.NAMA",  "m.TGL_BUKA",    "m.TGL_JTEMPO",
                                       "m.PLAFON",     "m.BUNGA", "m.BAKI_DEBET"};
    // A column name cannot be bound as a parameter, so it is put into the text; it comes only from
    // the array above.
    sql += QStringLiteral(" ORDER BY %1, m.NOREK_PINJ").arg(QLatin1String(urut[static_cast<int>(f.urut)]));
    (void)U::NoRekening;
    QSqlQuery q = Db::exec(db_, sql, p);
    return tabel(q);
}

TabelPinjaman DaftarPinjaman::pinjamanAnggota(const FilterPinjamanAnggota &f) const {
    // The left join keeps members without a loan, as one row whose loan columns are NULL and whose
    // waktu is empty.
    QString sql = QStringLiteral(
        "SELECT a.ANGGOTA_ID, a.NAMA, m.TGL_BUKA, m.TGL_JTEMPO, m.JW, m.HMB, m.PLAFON, m.BAKI_DEBET,"
        " CASE m.HMB WHEN 'B' THEN 'Bulan' WHEN 'M' THEN 'Minggu' WHEN 'H' THEN 'Hari' ELSE '' END AS waktu"
        " FROM tm_anggota a LEFT JOIN tp_pinj_m m ON m.ANGGOTA_ID = a.ANGGOTA_ID"
        " WHERE a.ANGGOTA_ID BETWEEN ? AND ?");
    QVariantList p{f.anggota1, f.anggota2};
    if (f.statusAnggota) sql += QStringLiteral(" AND a.jab_id = 1");
    // This also drops the members without a loan, since a NULL balance does not satisfy "> 0".
    if (f.bakiDebet) sql += QStringLiteral(" AND m.BAKI_DEBET > 0");
    // Same rule as in jatuhTempo: the entries follow the order of FilterPinjamanAnggota::Urut.
    static const char *const urut[] = {"a.ANGGOTA_ID", "a.NAMA",   "m.TGL_BUKA",   "m.TGL_JTEMPO",
                                       "m.JW",         "m.PLAFON", "m.BAKI_DEBET"};
    sql += QStringLiteral(" ORDER BY %1, a.ANGGOTA_ID, m.NOREK_PINJ")
               .arg(QLatin1String(urut[static_cast<int>(f.urut)]));
    QSqlQuery q = Db::exec(db_, sql, p);
    return tabel(q);
}

std::pair<QString, QString> DaftarPinjaman::rentangAnggota() const {
    // MIN and MAX without grouping give one row even for an empty table; both values are then NULL
    // and come back as empty strings.
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT MIN(ANGGOTA_ID), MAX(ANGGOTA_ID) FROM tm_anggota"));
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

std::pair<QString, QString> DaftarPinjaman::rentangSandi() const {
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT MIN(sandi_trans_id), MAX(sandi_trans_id) FROM tm_sandi_trans"
                                               " WHERE kategori_id = '3' AND status_display = '1'"));
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

// There are three outcomes: blank input gives an empty string (nothing typed), a non-digit gives
// nullopt, and digits give the number. "42" becomes "00042", while "123456" is already long enough
// and is returned uncut.
std::optional<QString> DaftarPinjaman::nomorLima(const QString &text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QString();
    // isDigit also accepts the digits of other scripts, hence the extra limit to ASCII.
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127) return std::nullopt;
    return t.length() >= 5 ? t : t.rightJustified(5, QLatin1Char('0'));
}
