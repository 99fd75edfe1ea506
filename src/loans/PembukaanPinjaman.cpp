#include "loans/PembukaanPinjaman.h"
#include <QSqlQuery>
#include "master/NomorBukti.h"
#include "platform/Db.h"

PembukaanPinjaman::PembukaanPinjaman(QSqlDatabase db) : db_(db) {}

QList<ProdukBuka> PembukaanPinjaman::produk() const {
    QList<ProdukBuka> l;
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT produk_id, nama, JNS_PINJ_AUTO_JURNAL, bunga FROM tm_produk"
                                               " WHERE jns_produk LIKE 'PIN%' ORDER BY produk_id"));
    while (q.next())
        l << ProdukBuka{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), Db::money(q.value(3))};
    return l;
}

PilihanProduk PembukaanPinjaman::pilihProduk(const ProdukBuka &p, const QString &cabang,
                                             const QString &showJenisAngsuran) {
    PilihanProduk s;
    s.prefix = p.id + cabang;
    s.bunga = p.bunga;
    s.bungaBln = p.bunga.mulDiv(1, 12);
    if (showJenisAngsuran != QLatin1String("Y")) {
        const QString j = p.autoJurnal.trimmed().toUpper();
        if (j == QLatin1String("FLT")) s.jenisAngs = QStringLiteral("1");
        else if (j == QLatin1String("MNR")) s.jenisAngs = QStringLiteral("4");
        else if (j == QLatin1String("DPN")) s.jenisAngs = QStringLiteral("6");
    }
    return s;
}

QString PembukaanPinjaman::padNoreg(const QString &entry) {
    QString t = entry.trimmed();
    if (t.isEmpty() || t.size() >= 5) return t;
    bool ok = false;
    qlonglong n = t.toLongLong(&ok);
    if (!ok || n < 0) return t;
    return QString::number(n).rightJustified(5, '0');
}

AnggotaPinjaman PembukaanPinjaman::anggota(const QString &anggotaId) const {
    AnggotaPinjaman a;
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT m.anggota_id, m.nama, m.alamat, m.no_telp, m.jk, r.area, m.foto_anggota"
                                               " FROM tm_anggota m LEFT JOIN tm_area r ON r.area_id = m.area_id"
                                               " WHERE m.anggota_id = ?"), {anggotaId});
    if (!q.next()) return a;
    a.ada = true;
    a.anggotaId = q.value(0).toString();
    a.nama = q.value(1).toString();
    a.alamat = q.value(2).toString();
    a.noTelp = q.value(3).toString();
    a.jk = q.value(4).toString();
    a.area = q.value(5).toString();
    const QByteArray foto = q.value(6).toByteArray();
    if (foto.size() > 1) a.foto = foto.mid(1);
    return a;
}

QString PembukaanPinjaman::nomorPK(const QDate &tanggalKerja) const { return NomorBukti::nomorPK(db_, tanggalKerja); }

QStringList PembukaanPinjaman::ao() const {
    QStringList l;
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT nilaichar FROM tm_setupall WHERE `groups` = 'AO' ORDER BY subgroups"));
    while (q.next()) l << q.value(0).toString();
    return l;
}

QList<QPair<QString, QString>> PembukaanPinjaman::daftar(Daftar d) const {
    const char *sql = d == Daftar::JenisAngsuran
        ? "SELECT jenis_angs_id, jenis_angs FROM tm_jenis_angs WHERE status_display = '1' ORDER BY jenis_angs_id"
        : d == Daftar::SektorEkonomi ? "SELECT sektor_ekonomi_id, sektor_ekonomi FROM tm_sektor_ekonomi ORDER BY sektor_ekonomi_id"
                                     : "SELECT jaminan_id, jaminan FROM tm_jaminan ORDER BY jaminan_id";
    QList<QPair<QString, QString>> l;
    QSqlQuery q = Db::exec(db_, QLatin1String(sql));
    while (q.next()) l << qMakePair(q.value(0).toString(), q.value(1).toString());
    return l;
}

bool PembukaanPinjaman::jaminanHurufBesar() const {
    return Db::scalar(db_, QStringLiteral("SELECT nilaichar FROM tm_setupall WHERE `groups` = 'Pinjaman'"
                                          " AND subgroups = 'CapitalJaminan'")).toString().trimmed().toUpper()
        == QLatin1String("Y");
}

std::optional<PenolakanBuka> PembukaanPinjaman::periksa(const PermintaanBuka &r) const {
    if (r.produkId.trimmed().isEmpty() || r.prefix.trimmed().isEmpty())
        return PenolakanBuka{QStringLiteral("Jenis Produk Tidak Boleh Blank ..!"), FokusBuka::Produk};
    if (r.anggotaId.trimmed().isEmpty())
        return PenolakanBuka{QStringLiteral("Noreg Tidak Boleh Blank ..!"), FokusBuka::Noreg};
    auto ada = [&](const char *sql, const QString &v) { return Db::scalar(db_, QLatin1String(sql), {v}).isValid(); };
    if (!ada("SELECT 1 FROM tm_anggota WHERE anggota_id = ?", r.anggotaId))
        return PenolakanBuka{QStringLiteral("Noreg ") + r.anggotaId + QStringLiteral(", Tidak Ada ..!"), FokusBuka::Noreg};
    if (r.noPk.trimmed().isEmpty()) return PenolakanBuka{QStringLiteral("No PK Tidak Boleh Blank ..!"), FokusBuka::NoPk};
    // A negative plafond or term is as unusable as none.
    if (!(r.plafon > Currency())) return PenolakanBuka{QStringLiteral("Plafon Tidak Boleh 0 ..!"), FokusBuka::Plafon};
    if (r.jw < 1) return PenolakanBuka{QStringLiteral("Jangka Waktu Tidak Boleh Blank ..!"), FokusBuka::Jw};
    if (r.bungaBln.isNegative())
        return PenolakanBuka{QStringLiteral("Bunga Tidak Boleh Minus ..!"), FokusBuka::Plafon};
    if (!r.tglBuka.isValid()) return PenolakanBuka{QStringLiteral("Tanggal Buka Tidak Valid ..!"), FokusBuka::Plafon};
    if (!ada("SELECT 1 FROM tm_produk WHERE produk_id = ?", r.produkId))
        return PenolakanBuka{QStringLiteral("Jenis Produk ") + r.produkId + QStringLiteral(", Tidak Ada ..!"), FokusBuka::Produk};
    if (!ada("SELECT 1 FROM tm_jenis_angs WHERE jenis_angs_id = ? AND status_display = '1'", r.jenisAngs))
        return PenolakanBuka{QStringLiteral("Jenis Angsuran ") + r.jenisAngs + QStringLiteral(", Tidak Ada ..!"),
                             FokusBuka::JenisAngs};
    if (!ada("SELECT 1 FROM tm_sektor_ekonomi WHERE sektor_ekonomi_id = ?", r.sektor))
        return PenolakanBuka{QStringLiteral("Sektor Ekonomi ") + r.sektor + QStringLiteral(", Tidak Ada ..!"), FokusBuka::Sektor};
    if (!ada("SELECT 1 FROM tm_jaminan WHERE jaminan_id = ?", r.jaminan))
        return PenolakanBuka{QStringLiteral("Jaminan ") + r.jaminan + QStringLiteral(", Tidak Ada ..!"), FokusBuka::Jaminan};
    return std::nullopt;
}

std::variant<QString, PenolakanBuka> PembukaanPinjaman::simpan(const PermintaanBuka &r) const {
    if (auto t = periksa(r)) return *t;
    return Db::retryOnDeadlock([&] { return simpanSekali(r); });
}

std::variant<QString, PenolakanBuka> PembukaanPinjaman::simpanSekali(const PermintaanBuka &r) const {
    Db::Transaction tx(db_);
    // The prefix's highest account, locked: a second opening of the same
    // prefix waits here (or deadlocks and runs again) and takes the next one.
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT RIGHT(NOREK_PINJ, 5) FROM tp_pinj_m WHERE PRODUK_ID = ?"
                                               " ORDER BY NOREK_PINJ DESC LIMIT 1 FOR UPDATE"), {r.prefix});
    const int serial = q.next() ? q.value(0).toInt() + 1 : 1;
    const QString norek = r.prefix + '.' + QString::number(serial).rightJustified(5, '0');
    const QDateTime buka(r.tglBuka, QTime(0, 0));
    Db::exec(db_,
             QStringLiteral("INSERT INTO tp_pinj_m (NOREK_PINJ, PRODUK_ID, ANGGOTA_ID, NO_PK, JENIS_ANGS_ID, TIAP_BLN, HMB,"
                            " TGL_BUKA, JW, TGL_JTEMPO, PLAFON, BUNGA, BUNGA_BLN, BAKI_DEBET, STATUS_LUNAS, STATUS_DROPPING,"
                            " BIAYA_ADM, ANGS_KE, STAFF_ID, JAMINAN_ID, NOREK_SIMP, NOREK_DEP, POKOK_BYR, BUNGA_BYR,"
                            " TUNGG_POKOK, TUNGG_BUNGA, LEBIH_POKOK, LEBIH_BUNGA, JAMINAN_LAIN, SEKTOR_EKONOMI_ID, TGL_EDIT,"
                            " AO, STATUS_REPLIKASI, PERPANJANGAN_KE)"
                            " VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, '0', '0', 0, 0, ?, ?, '', '', 0, 0, 0, 0, 0, 0,"
                            " ?, ?, ?, ?, '0', 0)"),
             {norek, r.prefix, r.anggotaId, r.noPk.toUpper(), r.jenisAngs.toInt(), r.hmb, buka, r.jw,
              QDateTime(jatuhTempo(r.tglBuka, r.jw), QTime(0, 0)), Db::money(r.plafon),
              Db::money(r.bungaBln.mulDiv(12, 1)), Db::money(r.bungaBln), Db::money(r.plafon), r.userId, r.jaminan,
              r.jaminanLain, r.sektor.toInt(), r.tglEdit, r.ao});
    // The last agreement number issued, with the account.
    Db::exec(db_, QStringLiteral("UPDATE tm_setupall SET nilaichar = ? WHERE `groups` = 'Nomor'"), {r.noPk.toUpper()});
    tx.commit();
    return norek;
}
