#include "loans/AnalisaPinjaman.h"
#include <QSqlQuery>
#include <stdexcept>
#include "platform/Db.h"

namespace {

void periksaTanggal(const QDate &d) {
    if (!d.isValid()) throw std::invalid_argument("tanggal tidak sah");
}

// The restrictions of the amounts, appended to the sums' WHERE with their
// values bound.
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

// The open loans with their members and, joined, the grouped sums `jumlah`
// (8 amount columns s0..s7) of the loan's schedule rows.
QList<BarisAnalisa> bacaBaris(QSqlDatabase db, const QString &jumlah, const QVariantList &p) {
    const QString sql =
        QStringLiteral("SELECT m.NOREK_PINJ, a.NAMA, a.ALAMAT, m.NO_PK, m.ANGS_KE, s.NOREK_PINJ,"
                       " s.s0, s.s1, s.s2, s.s3, s.s4, s.s5, s.s6, s.s7"
                       " FROM tp_pinj_m m LEFT JOIN tm_anggota a ON a.ANGGOTA_ID = m.ANGGOTA_ID"
                       " LEFT JOIN (%1) s ON s.NOREK_PINJ = m.NOREK_PINJ"
                       " WHERE m.STATUS_LUNAS = '0' ORDER BY m.TGL_BUKA, m.NOREK_PINJ")
            .arg(jumlah);
    QSqlQuery q = Db::exec(db, sql, p);
    QList<BarisAnalisa> l;
    while (q.next()) {
        BarisAnalisa b;
        b.KodeCust = q.value(0).toString();
        b.NamaCust = q.value(1).toString();
        b.AlamatCust = q.value(2).toString();
        b.No_PK = q.value(3).toString();
        b.Angs_ke = q.value(4).toInt();
        if (!q.value(5).isNull()) {
            Currency *f[8] = {&b.SaldoAwal, &b.SaldoAwalBunga, &b.PosisiHutang, &b.PinjamanBunga,
                              &b.Pembayaran, &b.PembayaranBunga, &b.SOPOKOK, &b.SOBUNGA};
            for (int i = 0; i < 8; ++i) *f[i] = Db::money(q.value(6 + i));
        }
        l << b;
    }
    return l;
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
    const QString dalam = antara("d.TGL_ANGS", p1, p2, p);
    const QVariantList pPeriode = p;
    p.clear();
    // The period's paid rows appear twice: as the payments and as the
    // "PINJAMAN" columns, which cancel out in the closing balance.
    const QString bayar = QStringLiteral("SUM(CASE WHEN d.STATUS_ANGS = 1 AND %1 THEN d.%2 ELSE 0 END)");
    QString jumlah = QStringLiteral("SELECT m.NOREK_PINJ,"
                                    " SUM(CASE WHEN d.STATUS_ANGS = 0 THEN d.POKOK ELSE 0 END) s0,"
                                    " SUM(CASE WHEN d.STATUS_ANGS = 0 THEN d.BUNGA ELSE 0 END) s1,")
                     + bayar.arg(dalam, QStringLiteral("POKOK")) + QStringLiteral(" s2, ")
                     + bayar.arg(dalam, QStringLiteral("BUNGA")) + QStringLiteral(" s3, ")
                     + bayar.arg(dalam, QStringLiteral("POKOK")) + QStringLiteral(" s4, ")
                     + bayar.arg(dalam, QStringLiteral("BUNGA")) + QStringLiteral(" s5, 0 s6, 0 s7")
                     + QStringLiteral(" FROM tp_pinj_m m JOIN tp_pinj_d d ON d.NOREK_PINJ = m.NOREK_PINJ"
                                      " WHERE m.STATUS_LUNAS = '0'");
    for (int i = 0; i < 4; ++i) p << pPeriode;
    jumlah += batasan(f, p) + QStringLiteral(" GROUP BY m.NOREK_PINJ");
    QList<BarisAnalisa> l = bacaBaris(db_, jumlah, p);
    for (BarisAnalisa &b : l) {
        b.SOPOKOK = b.SaldoAwal + b.PosisiHutang - b.Pembayaran;
        b.SOBUNGA = b.SaldoAwalBunga + b.PinjamanBunga - b.PembayaranBunga;
        b.Sisa = b.SOPOKOK + b.SOBUNGA;
    }
    return l;
}

QList<BarisAnalisa> AnalisaPinjaman::umurPiutang(const QDate &p1, const QDate &p2, const FilterAnalisa &f) const {
    periksaTanggal(p1);
    periksaTanggal(p2);
    const BandUmur u = BandUmur::dari(p1, p2);
    QVariantList p;
    QString jumlah = QStringLiteral("SELECT m.NOREK_PINJ");
    int n = 0;
    // Principal and interest of a band, in the work fields' order s0..s7.
    auto band = [&](const QString &kondisi, const QVariantList &nilai) {
        for (const char *kolom : {"POKOK", "BUNGA"}) {
            jumlah += QStringLiteral(", SUM(CASE WHEN %1 THEN d.%2 ELSE 0 END) s%3")
                          .arg(kondisi, QLatin1String(kolom))
                          .arg(n++);
            p << nilai;
        }
    };
    band(QStringLiteral("d.TGL_ANGS < ?"), {Db::date(u.sebelum4)});
    for (auto [a, z] : {std::pair{u.dari3, u.sampai3}, std::pair{u.dari2, u.sampai2}, std::pair{u.dari1, u.sampai1}}) {
        QVariantList nilai;
        const QString k = antara("d.TGL_ANGS", a, z, nilai);
        band(k, nilai);
    }
    jumlah += QStringLiteral(" FROM tp_pinj_m m JOIN tp_pinj_d d ON d.NOREK_PINJ = m.NOREK_PINJ AND d.STATUS_ANGS = 0"
                             " WHERE m.STATUS_LUNAS = '0'");
    jumlah += batasan(f, p) + QStringLiteral(" GROUP BY m.NOREK_PINJ");
    QList<BarisAnalisa> l = bacaBaris(db_, jumlah, p);
    for (BarisAnalisa &b : l)
        b.Sisa = b.SaldoAwal + b.SaldoAwalBunga + b.PosisiHutang + b.PinjamanBunga + b.Pembayaran +
                 b.PembayaranBunga + b.SOPOKOK + b.SOBUNGA;
    return l;
}

Currency AnalisaPinjaman::nilaiKelas(int jumlahBaris, const Currency &plafon, int jw) {
    if (jw <= 0 || jumlahBaris == 0) return Currency();
    const __int128 a = static_cast<__int128>(plafon.raw()) * jumlahBaris;
    return Currency::fromUnits(divRound(a, static_cast<__int128>(jw) * Currency::Scale, Currency::Rounding::HalfEven));
}

QList<AnalisaPinjaman::Kolektabilitas> AnalisaPinjaman::kolektabilitas(const QDate &tanggal,
                                                                       const FilterKolektabilitas &f) const {
    periksaTanggal(tanggal);
    QVariantList p{Db::date(tanggal)};
    // Each paid row's class once (1..5), by the first bound its payment
    // date is within; dates only, so a payment at 10:30 on the last day of
    // a class is in it.
    const QString batas = QStringLiteral(" WHEN DATE(d.TGL_TRANS) <= DATE(DATE_ADD(d.TGL_ANGS, INTERVAL %1 MONTH)) THEN %2");
    const QString kelas = QStringLiteral("CASE") + batas.arg(1).arg(1) + batas.arg(3).arg(2) + batas.arg(6).arg(3) +
                          batas.arg(12).arg(4) + QStringLiteral(" ELSE 5 END");
    QString sql = QStringLiteral("SELECT m.NOREK_PINJ, m.NO_PK, m.TGL_BUKA, a.NAMA, a.ALAMAT, m.ANGS_KE, m.PLAFON, m.JW,"
                                 " s.k1, s.k2, s.k3, s.k4, s.k5"
                                 " FROM tp_pinj_m m LEFT JOIN tm_anggota a ON a.ANGGOTA_ID = m.ANGGOTA_ID"
                                 " LEFT JOIN (SELECT r.NOREK_PINJ, SUM(r.k = 1) k1, SUM(r.k = 2) k2, SUM(r.k = 3) k3,"
                                 " SUM(r.k = 4) k4, SUM(r.k = 5) k5 FROM (SELECT d.NOREK_PINJ, ")
                  + kelas +
                  QStringLiteral(" k FROM tp_pinj_d d WHERE d.STATUS_ANGS = 1 AND d.TGL_TRANS IS NOT NULL"
                                 " AND DATE(d.TGL_TRANS) <= ?) r GROUP BY r.NOREK_PINJ) s"
                                 " ON s.NOREK_PINJ = m.NOREK_PINJ WHERE m.STATUS_LUNAS = '0'");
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
    sql += QStringLiteral(" ORDER BY m.TGL_BUKA DESC, m.NOREK_PINJ");
    QSqlQuery q = Db::exec(db_, sql, p);
    QList<Kolektabilitas> l;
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
        l << k;
    }
    return l;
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
