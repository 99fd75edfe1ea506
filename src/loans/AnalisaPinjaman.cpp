#include "loans/AnalisaPinjaman.h"
#include <QSqlQuery>
#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <type_traits>
#include <vector>
#include "platform/Db.h"

namespace {

void periksaTanggal(const QDate &d) {
    if (!d.isValid()) throw std::invalid_argument("tanggal tidak sah");
}

// The restrictions of the amounts, added to the schedule rows' join (so
// every open loan is still listed), with their values bound.
QString batasan(const FilterAnalisa &f, QVariantList &p) {
    QString w;
    if (!f.norek.trimmed().isEmpty()) {
        w += QStringLiteral(" AND m.NOREK_PINJ = ?");
        p << f.norek.trimmed();
    }
    if (!f.ao.trimmed().isEmpty()) {
        w += QStringLiteral(" AND m.AO = ?");
        p << f.ao.trimmed();
    }
    return w;
}

// A due date from a to b, both included (the columns hold a time of day).
QString antara(const char *kolom, const QDate &a, const QDate &b, QVariantList &p) {
    p << Db::date(a) << Db::date(b.addDays(1));
    return QStringLiteral("(%1 >= ? AND %1 < ?)").arg(QLatin1String(kolom));
}

// The rows by opening date (newest first when `turun`), then by loan
// number; `buka` holds each row's opening date.
template <class Baris>
QList<Baris> urutBuka(QList<Baris> rows, const QList<QDate> &buka, bool turun) {
    const auto norek = [&](int i) -> const QString & {
        if constexpr (std::is_same_v<Baris, BarisAnalisa>) return rows[i].KodeCust;
        else return rows[i].NOREK_PINJ;
    };
    std::vector<int> urut(rows.size());
    std::iota(urut.begin(), urut.end(), 0);
    std::sort(urut.begin(), urut.end(), [&](int a, int b) {
        if (buka[a] != buka[b]) return turun ? buka[a] > buka[b] : buka[a] < buka[b];
        return norek(a) < norek(b);
    });
    QList<Baris> l;
    l.reserve(rows.size());
    for (int i : urut) l << std::move(rows[i]);
    return l;
}

// The sum of a schedule column over the rows that meet a condition; NULL
// (read as 0) when none does. Rows outside the condition add nothing, not
// a zero, which keeps the server's work per row to the one sum it is in.
QString jumlahBila(const QString &kondisi, const char *kolom) {
    return QStringLiteral("SUM(CASE WHEN %1 THEN d.%2 END)").arg(kondisi, QLatin1String(kolom));
}

// Every open loan with its member and the sums `jumlah` over its schedule
// rows that meet `syaratBaris`, in one statement: the loans in key order,
// each joined to its own rows, grouped as they come (no work table on the
// server). The rows arrive by loan number; they are put in opening-date
// order here, which costs less than a sort of the grouped rows there.
// `isi` gets the row and the sums in the order given.
template <class Isi>
QList<BarisAnalisa> bacaBaris(QSqlDatabase db, const QStringList &jumlah, const QString &syaratBaris,
                              const QVariantList &p, Isi isi) {
    const QString sql =
        QStringLiteral("SELECT m.NOREK_PINJ, a.NAMA, a.ALAMAT, m.NO_PK, m.ANGS_KE, m.TGL_BUKA, %1"
                       " FROM tp_pinj_m m LEFT JOIN tm_anggota a ON a.ANGGOTA_ID = m.ANGGOTA_ID"
                       " LEFT JOIN tp_pinj_d d ON d.NOREK_PINJ = m.NOREK_PINJ%2"
                       " WHERE m.STATUS_LUNAS = '0' GROUP BY m.NOREK_PINJ")
            .arg(jumlah.join(QStringLiteral(", ")), syaratBaris);
    QSqlQuery q = Db::exec(db, sql, p);
    QList<BarisAnalisa> l;
    QList<QDate> buka;
    std::vector<Currency> s(jumlah.size());
    while (q.next()) {
        BarisAnalisa b;
        b.KodeCust = q.value(0).toString();
        b.NamaCust = q.value(1).toString();
        b.AlamatCust = q.value(2).toString();
        b.No_PK = q.value(3).toString();
        b.Angs_ke = q.value(4).toInt();
        buka << q.value(5).toDate();
        for (int i = 0; i < int(s.size()); ++i) s[i] = Db::money(q.value(6 + i));
        isi(b, s.data());
        l << b;
    }
    return urutBuka(std::move(l), buka, false);
}

}  // namespace

BandUmur BandUmur::dari(const QDate &p1, const QDate &p2) {
    BandUmur b;
    b.dari1 = p1;
    b.sampai1 = p2;
    b.dari2 = p1.addMonths(-1);
    b.sampai2 = p1.addDays(-1);
    b.dari3 = p1.addMonths(-2);
    b.sampai3 = b.dari2.addDays(-1);
    b.sebelum4 = b.dari3;
    return b;
}

int BandUmur::band(const QDate &d) const {
    if (d >= dari1 && d <= sampai1) return 1;
    if (d >= dari2 && d <= sampai2) return 2;
    if (d >= dari3 && d <= sampai3) return 3;
    if (d < sebelum4) return 4;
    return 0;
}

QList<BarisAnalisa> AnalisaPinjaman::posisiHutang(const QDate &p1, const QDate &p2, const FilterAnalisa &f) const {
    periksaTanggal(p1);
    periksaTanggal(p2);
    QVariantList p;
    const QString belum = QStringLiteral("d.STATUS_ANGS = 0");
    const QString bayar = QStringLiteral("d.STATUS_ANGS = 1 AND ") + antara("d.TGL_ANGS", p1, p2, p);
    p << p.mid(0, 2);
    const QStringList jumlah{jumlahBila(belum, "POKOK"), jumlahBila(belum, "BUNGA"), jumlahBila(bayar, "POKOK"),
                             jumlahBila(bayar, "BUNGA")};
    const QString syarat = batasan(f, p);
    // The period's paid rows appear twice: as the payments and as the
    // "PINJAMAN" columns, which cancel out in the closing balance.
    return bacaBaris(db_, jumlah, syarat, p, [](BarisAnalisa &b, const Currency *s) {
        b.SaldoAwal = s[0];
        b.SaldoAwalBunga = s[1];
        b.PosisiHutang = b.Pembayaran = s[2];
        b.PinjamanBunga = b.PembayaranBunga = s[3];
        b.SOPOKOK = b.SaldoAwal + b.PosisiHutang - b.Pembayaran;
        b.SOBUNGA = b.SaldoAwalBunga + b.PinjamanBunga - b.PembayaranBunga;
        b.Sisa = b.SOPOKOK + b.SOBUNGA;
    });
}

QList<BarisAnalisa> AnalisaPinjaman::umurPiutang(const QDate &p1, const QDate &p2, const FilterAnalisa &f) const {
    periksaTanggal(p1);
    periksaTanggal(p2);
    const BandUmur u = BandUmur::dari(p1, p2);
    QVariantList p;
    // Principal and interest of each band, oldest first: the work fields
    // SaldoAwal/SaldoAwalBunga .. SOPOKOK/SOBUNGA.
    QStringList jumlah;
    auto band = [&](const QString &kondisi, const QVariantList &nilai) {
        for (const char *kolom : {"POKOK", "BUNGA"}) {
            jumlah << jumlahBila(kondisi, kolom);
            p << nilai;
        }
    };
    band(QStringLiteral("d.TGL_ANGS < ?"), {Db::date(u.sebelum4)});
    for (auto [a, z] : {std::pair{u.dari3, u.sampai3}, std::pair{u.dari2, u.sampai2}, std::pair{u.dari1, u.sampai1}}) {
        QVariantList nilai;
        const QString k = antara("d.TGL_ANGS", a, z, nilai);
        band(k, nilai);
    }
    const QString syarat = QStringLiteral(" AND d.STATUS_ANGS = 0") + batasan(f, p);
    return bacaBaris(db_, jumlah, syarat, p, [](BarisAnalisa &b, const Currency *s) {
        Currency *f[8] = {&b.SaldoAwal, &b.SaldoAwalBunga, &b.PosisiHutang, &b.PinjamanBunga,
                          &b.Pembayaran, &b.PembayaranBunga, &b.SOPOKOK, &b.SOBUNGA};
        for (int i = 0; i < 8; ++i) {
            *f[i] = s[i];
            b.Sisa += s[i];
        }
    });
}

Currency AnalisaPinjaman::nilaiKelas(int jumlahBaris, const Currency &plafon, int jw) {
    if (jw <= 0 || jumlahBaris == 0) return Currency();
    const __int128 a = static_cast<__int128>(plafon.raw()) * jumlahBaris;
    return Currency::fromUnits(divRound(a, static_cast<__int128>(jw) * Currency::Scale, Currency::Rounding::HalfEven));
}

QList<AnalisaPinjaman::Kolektabilitas> AnalisaPinjaman::kolektabilitas(const QDate &tanggal,
                                                                       const FilterKolektabilitas &f) const {
    periksaTanggal(tanggal);
    // Each paid row's class by the first bound its payment date is within:
    // the due date moved by whole calendar months on the server, dates
    // only, so a payment at 10:30 on the last day of a class is in it.
    const QString bayar = QStringLiteral("DATE(d.TGL_TRANS)");
    auto batas = [&](int bulan) { return QStringLiteral("DATE(DATE_ADD(d.TGL_ANGS, INTERVAL %1 MONTH))").arg(bulan); };
    QStringList kelas;
    const int bulan[] = {1, 3, 6, 12};
    for (int i = 0; i <= 4; ++i) {
        QStringList k;
        if (i > 0) k << bayar + QStringLiteral(" > ") + batas(bulan[i - 1]);
        if (i < 4) k << bayar + QStringLiteral(" <= ") + batas(bulan[i]);
        kelas << QStringLiteral("COUNT(CASE WHEN %1 THEN 1 END)").arg(k.join(QStringLiteral(" AND ")));
    }
    QString sql = QStringLiteral("SELECT m.NOREK_PINJ, m.NO_PK, m.TGL_BUKA, a.NAMA, a.ALAMAT, m.ANGS_KE, m.PLAFON, m.JW, ") +
                  kelas.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM tp_pinj_m m LEFT JOIN tm_anggota a ON a.ANGGOTA_ID = m.ANGGOTA_ID"
                                 " LEFT JOIN tp_pinj_d d ON d.NOREK_PINJ = m.NOREK_PINJ AND d.STATUS_ANGS = 1"
                                 " AND d.TGL_TRANS IS NOT NULL AND d.TGL_TRANS < ?"
                                 " WHERE m.STATUS_LUNAS = '0'");
    QVariantList p{Db::date(tanggal.addDays(1))};
    if (!f.norek.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND m.NOREK_PINJ = ?");
        p << f.norek.trimmed();
    }
    if (f.bukaDari.isValid() && f.bukaSampai.isValid()) {
        sql += QStringLiteral(" AND m.TGL_BUKA >= ? AND m.TGL_BUKA < ?");
        p << Db::date(f.bukaDari) << Db::date(f.bukaSampai.addDays(1));
    }
    if (!f.ao.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND m.AO = ?");
        p << f.ao.trimmed();
    }
    // Grouped as the loans come, by key; ordered here (see bacaBaris).
    sql += QStringLiteral(" GROUP BY m.NOREK_PINJ");
    QSqlQuery q = Db::exec(db_, sql, p);
    QList<Kolektabilitas> l;
    QList<QDate> buka;
    while (q.next()) {
        Kolektabilitas k;
        k.NOREK_PINJ = q.value(0).toString();
        k.No_PK = q.value(1).toString();
        k.tgl_buka = q.value(2).toDate();
        k.NAMA = q.value(3).toString();
        k.ALAMAT = q.value(4).toString();
        k.ANGS_KE = q.value(5).toInt();
        k.PLAFON = Db::money(q.value(6));
        const int jw = q.value(7).toInt();
        Currency *c[5] = {&k.LANCAR, &k.DLMPERHATIAN, &k.KRGLANCAR, &k.DIRAGUKAN, &k.MACET};
        Currency jumlah;
        for (int i = 0; i < 5; ++i) {
            *c[i] = nilaiKelas(q.value(8 + i).toInt(), k.PLAFON, jw);
            jumlah += *c[i];
        }
        k.SISAPINJAMAN = k.PLAFON - jumlah;
        buka << k.tgl_buka;
        l << k;
    }
    return urutBuka(std::move(l), buka, true);
}

TabelPinjaman AnalisaPinjaman::tabel(const QList<BarisAnalisa> &rows) {
    auto t = std::make_shared<rpt::MemoryRowSource>(QStringList{
        "KodeCust", "NamaCust", "AlamatCust", "No_PK", "Angs_ke", "SaldoAwal", "SaldoAwalBunga", "PosisiHutang",
        "PinjamanBunga", "Pembayaran", "PembayaranBunga", "SOPOKOK", "SOBUNGA", "Sisa"});
    auto c = [](const Currency &x) { return QVariant::fromValue(x); };
    for (const BarisAnalisa &b : rows)
        t->addRow({b.KodeCust, b.NamaCust, b.AlamatCust, b.No_PK, b.Angs_ke, c(b.SaldoAwal), c(b.SaldoAwalBunga),
                   c(b.PosisiHutang), c(b.PinjamanBunga), c(b.Pembayaran), c(b.PembayaranBunga), c(b.SOPOKOK),
                   c(b.SOBUNGA), c(b.Sisa)});
    return t;
}

TabelPinjaman AnalisaPinjaman::tabel(const QList<Kolektabilitas> &rows) {
    auto t = std::make_shared<rpt::MemoryRowSource>(QStringList{
        "NOREK_PINJ", "No_PK", "tgl_buka", "NAMA", "ALAMAT", "ANGS_KE", "PLAFON", "LANCAR", "DLMPERHATIAN",
        "KRGLANCAR", "DIRAGUKAN", "MACET", "SISAPINJAMAN"});
    auto c = [](const Currency &x) { return QVariant::fromValue(x); };
    for (const Kolektabilitas &k : rows)
        t->addRow({k.NOREK_PINJ, k.No_PK, k.tgl_buka, k.NAMA, k.ALAMAT, k.ANGS_KE, c(k.PLAFON), c(k.LANCAR),
                   c(k.DLMPERHATIAN), c(k.KRGLANCAR), c(k.DIRAGUKAN), c(k.MACET), c(k.SISAPINJAMAN)});
    return t;
}

QStringList AnalisaPinjaman::daftarAO() const {
    QStringList l;
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT nilaichar FROM tm_setupall WHERE `groups` = 'AO' ORDER BY subgroups"));
    while (q.next()) l << q.value(0).toString();
    return l;
}
