/*
 * Opens, edits and deletes rows of tp_pinj_m, the loan accounts, and supplies the lookups and
 * defaults a form needs before that. An opening runs from the checks to a transaction that draws
 * the next serial, inserts the row and records the agreement number. Edit and delete work only
 * while the account has no row in tp_pinj_d, and test this again once the account row is locked.
 * The database handle is the only state kept, so everything about an account travels in the
 * request passed in. Refusals come back as values, with a message and, except for a delete, the
 * field to focus.
 */
#include "loans/PembukaanPinjaman.h"
#include <QSqlQuery>
#include "master/NomorBukti.h"
#include "platform/Db.h"

PembukaanPinjaman::PembukaanPinjaman(QSqlDatabase db) : db_(db) {}

// The yearly rate passes through Db::money, so pilihProduk can do fixed-point arithmetic on it.
QList<ProdukBuka> PembukaanPinjaman::produk() const {
    QList<ProdukBuka> l;
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT produk_id, nama, JNS_PINJ_AUTO_JURNAL, bunga FROM tm_produk"
                                               " WHERE jns_produk LIKE 'PIN%' ORDER BY produk_id"));
    while (q.next())
        l << ProdukBuka{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), Db::money(q.value(3))};
    return l;
}

// Works on its arguments alone, without the database. Product "01" in branch "02" at 18 a year
// gives prefix "0102" and a monthly rate of 1.5.
PilihanProduk PembukaanPinjaman::pilihProduk(const ProdukBuka &p, const QString &cabang,
                                             const QString &showJenisAngsuran) {
    PilihanProduk s;
    s.prefix = p.id + cabang;
    s.bunga = p.bunga;
    s.bungaBln = p.bunga.mulDiv(1, 12);
    if (showJenisAngsuran != QLatin1String("Y")) {
        // An unrecognised or empty code leaves jenisAngs unset, so the caller can tell "no preset"
        // from a chosen type.
        const QString j = p.autoJurnal.trimmed().toUpper();
        if (j == QLatin1String("FLT")) s.jenisAngs = QStringLiteral("1");
        else if (j == QLatin1String("MNR")) s.jenisAngs = QStringLiteral("4");
        else if (j == QLatin1String("DPN")) s.jenisAngs = QStringLiteral("6");
    }
    return s;
}

// Entries of five or more characters, non-numeric text and negative numbers come back trimmed but
// not padded. "0012" is parsed to 12 and becomes "00012".
QString PembukaanPinjaman::padNoreg(const QString &entry) {
    QString t = entry.trimmed();
    if (t.isEmpty() || t.size() >= 5) return t;
    bool ok = false;
    qlonglong n = t.toLongLong(&ok);
    if (!ok || n < 0) return t;
    return QString::number(n).rightJustified(5, '0');
}

// An unknown member gives a result with ada still false and the other fields empty, so test ada
// first.
AnggotaPinjaman PembukaanPinjaman::anggota(const QString &anggotaId) const {
    AnggotaPinjaman a;
    // The LEFT JOIN keeps a member whose area has no match in tm_area; an inner join would report
    // that member as missing.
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
    // A null, empty or one-byte value leaves foto empty, since nothing would remain after the
    // first byte is dropped.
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

// One query is chosen per lookup, each returning code then name in code order. Instalment types
// are limited to those with status_display '1', the same condition periksa applies, so a type
// offered here also passes the save.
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

// A missing or null setting reads as an empty string and so counts as no.
bool PembukaanPinjaman::jaminanHurufBesar() const {
    return Db::scalar(db_, QStringLiteral("SELECT nilaichar FROM tm_setupall WHERE `groups` = 'Pinjaman'"
                                          " AND subgroups = 'CapitalJaminan'")).toString().trimmed().toUpper()
        == QLatin1String("Y");
}

// Returns the first failure found, or nothing when the request passes. The order decides which
// message the user sees when several fields are wrong: blank and range tests are mixed with the
// member lookup, and the other lookups come last. A monthly rate of zero passes; only a negative
// one is refused. It takes no locks, so what it found may change before the write.
std::optional<PenolakanBuka> PembukaanPinjaman::periksa(const PermintaanBuka &r) const {
    if (r.produkId.trimmed().isEmpty() || r.prefix.trimmed().isEmpty())
        return PenolakanBuka{QStringLiteral("Jenis Produk Tidak Boleh Blank ..!"), FokusBuka::Produk};
    if (r.anggotaId.trimmed().isEmpty())
        return PenolakanBuka{QStringLiteral("Noreg Tidak Boleh Blank ..!"), FokusBuka::Noreg};
    // A lookup counts as found when the scalar is valid, that is, when the query returned a row;
    // the selected 1 carries no meaning.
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

// The checks run once, outside the retry. After a deadlock the whole of simpanSekali runs again,
// so the serial is drawn afresh and the number returned belongs to the attempt that committed.
std::variant<QString, PenolakanBuka> PembukaanPinjaman::simpan(const PermintaanBuka &r) const {
    if (auto t = periksa(r)) return *t;
    return Db::retryOnDeadlock([&] { return simpanSekali(r); });
}

std::variant<QString, PenolakanBuka> PembukaanPinjaman::simpanSekali(const PermintaanBuka &r) const {
    Db::Transaction tx(db_);
    // A default PosisiRekening means not disbursed, not paid off, nothing paid, and a balance
    // equal to the plafond.
    const QString norek = tulisRekening(r, PosisiRekening{});
    // The last agreement number issued, with the account.
    Db::exec(db_, QStringLiteral("UPDATE tm_setupall SET nilaichar = ? WHERE `groups` = 'Nomor'"), {r.noPk.toUpper()});
    tx.commit();
    return norek;
}

// PRODUK_ID in tp_pinj_m holds the whole prefix (product and branch), not the bare product id of
// tm_produk, so each branch has its own series. After "0102.00041" the result is "0102.00042".
// Without kunci the number is only a preview, which another opening may take before the save. If
// the highest account is deleted, its number is given out again.
QString PembukaanPinjaman::nomorBerikut(const QString &prefix, bool kunci) const {
    // Sorting the account number as text finds the highest serial because serials under one prefix
    // are zero-padded to five digits.
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT RIGHT(NOREK_PINJ, 5) FROM tp_pinj_m WHERE PRODUK_ID = ?"
                                               " ORDER BY NOREK_PINJ DESC LIMIT 1")
                                    + (kunci ? QStringLiteral(" FOR UPDATE") : QString()),
                           {prefix});
    const int serial = q.next() ? q.value(0).toInt() + 1 : 1;
    return prefix + '.' + QString::number(serial).rightJustified(5, '0');
}

// Needs an open transaction, because the row locks must last until the insert is committed. It
// runs no checks of its own.
QString PembukaanPinjaman::tulisRekening(const PermintaanBuka &r, const PosisiRekening &p) const {
    // The product's row first: openings of one product wait here, one after
    // the other. Locking only the prefix's highest account let a second
    // opening, woken when the first committed, read the same highest row and
    // draw the same number (a duplicate key, not a conflict it could retry).
    Db::exec(db_, QStringLiteral("SELECT produk_id FROM tm_produk WHERE produk_id = ? FOR UPDATE"), {r.produkId});
    // Must follow the product lock above; the number is only reliable while that lock is held.
    const QString norek = nomorBerikut(r.prefix, true);
    const QDateTime buka(r.tglBuka, QTime(0, 0));
    // The yearly rate is worked back from the monthly one, as the request carries no yearly rate:
    // 1.5 a month is stored as 18. The due date uses addMonths, which falls back to the last day
    // of a shorter month, so 31 January plus one month is 28 or 29 February. A bakiDebet that is
    // set to zero is stored as zero; only an unset one takes the plafond. The values are bound by
    // position, so keep columns, placeholders and list in the same order.
    Db::exec(db_,
             QStringLiteral("INSERT INTO tp_pinj_m (NOREK_PINJ, PRODUK_ID, ANGGOTA_ID, NO_PK, JENIS_ANGS_ID, TIAP_BLN, HMB,"
                            " TGL_BUKA, JW, TGL_JTEMPO, PLAFON, BUNGA, BUNGA_BLN, BAKI_DEBET, STATUS_LUNAS, STATUS_DROPPING,"
                            " BIAYA_ADM, ANGS_KE, STAFF_ID, JAMINAN_ID, NOREK_SIMP, NOREK_DEP, POKOK_BYR, BUNGA_BYR,"
                            " TUNGG_POKOK, TUNGG_BUNGA, LEBIH_POKOK, LEBIH_BUNGA, JAMINAN_LAIN, SEKTOR_EKONOMI_ID, TGL_EDIT,"
                            " AO, STATUS_REPLIKASI, PERPANJANGAN_KE)"
                            " VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, '', '', ?, ?, ?, ?, ?, ?,"
                            " ?, ?, ?, ?, '0', 0)"),
             {norek, r.prefix, r.anggotaId, r.noPk.toUpper(), r.jenisAngs.toInt(), r.hmb, buka, r.jw,
              QDateTime(jatuhTempo(r.tglBuka, r.jw), QTime(0, 0)), Db::money(r.plafon),
              Db::money(r.bungaBln.mulDiv(12, 1)), Db::money(r.bungaBln), Db::money(p.bakiDebet.value_or(r.plafon)),
              p.statusLunas, p.statusDropping, p.angsKe, r.userId, r.jaminan, Db::money(p.pokokByr),
              Db::money(p.bungaByr), Db::money(p.tunggPokok), Db::money(p.tunggBunga), Db::money(p.lebihPokok),
              Db::money(p.lebihBunga), r.jaminanLain, r.sektor.toInt(), r.tglEdit, r.ao});
    return norek;
}

// Fills a request that can go back through simpanEdit, but userId and tglEdit are not read from
// the row; the caller sets them before saving.
std::optional<PermintaanBuka> PembukaanPinjaman::muat(const QString &norek) const {
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT PRODUK_ID, ANGGOTA_ID, NO_PK, PLAFON, BUNGA_BLN, JW, TGL_BUKA, HMB,"
                                               " JENIS_ANGS_ID, SEKTOR_EKONOMI_ID, JAMINAN_ID, JAMINAN_LAIN, AO"
                                               " FROM tp_pinj_m WHERE NOREK_PINJ = ?"), {norek});
    if (!q.next()) return std::nullopt;
    PermintaanBuka r;
    r.prefix = q.value(0).toString();
    // The stored prefix starts with the two-character product id, so "0102" gives product "01".
    r.produkId = r.prefix.left(2);
    r.anggotaId = q.value(1).toString();
    r.noPk = q.value(2).toString();
    r.plafon = Db::money(q.value(3));
    r.bungaBln = Db::money(q.value(4));
    r.jw = q.value(5).toInt();
    r.tglBuka = q.value(6).toDate();
    r.hmb = q.value(7).toString();
    r.jenisAngs = q.value(8).toString();
    r.sektor = q.value(9).toString();
    r.jaminan = q.value(10).toString();
    r.jaminanLain = q.value(11).toString();
    r.ao = q.value(12).toString();
    return r;
}

bool PembukaanPinjaman::adaJadwal(const QString &norek) const {
    return Db::scalar(db_, QStringLiteral("SELECT 1 FROM tp_pinj_d WHERE NOREK_PINJ = ? LIMIT 1"), {norek}).isValid();
}

// The schedule test comes first, so an account with transactions is refused with that message even
// if other fields are also wrong. It is skipped for a blank serial, which gets its own refusal
// below. The general checks of an opening run last.
std::optional<PenolakanBuka> PembukaanPinjaman::periksaEdit(const PermintaanBuka &r, const QString &serial) const {
    const QString norek = r.prefix + '.' + serial.trimmed();
    if (!serial.trimmed().isEmpty() && adaJadwal(norek)) return PenolakanBuka{pesanTidakDapatEdit(), FokusBuka::Produk};
    if (r.produkId.trimmed().isEmpty() || r.prefix.trimmed().isEmpty())
        return PenolakanBuka{QStringLiteral("Jenis Produk Tidak Boleh Blank ..!"), FokusBuka::Produk};
    if (serial.trimmed().isEmpty())
        return PenolakanBuka{QStringLiteral("Edit Data, No.Rek Pinjaman Tidak Boleh Blank ..!"), FokusBuka::Norek};
    // Editing writes an existing account; a number with none is refused
    // rather than opened here, past the opening window's serial rule.
    if (!Db::scalar(db_, QStringLiteral("SELECT 1 FROM tp_pinj_m WHERE NOREK_PINJ = ?"), {norek}).isValid())
        return PenolakanBuka{QStringLiteral("No.Rek Pinjaman ") + norek + QStringLiteral(", Tidak Ada ..!"), FokusBuka::Norek};
    return periksa(r);
}

// Call inside a transaction: the row lock taken here has to hold until the update commits. The
// lock comes before the schedule test, since a schedule written between an earlier test and the
// lock would go unnoticed.
std::optional<PenolakanBuka> PembukaanPinjaman::cekEditTerkunci(const QString &norek) const {
    if (!Db::scalar(db_, QStringLiteral("SELECT 1 FROM tp_pinj_m WHERE NOREK_PINJ = ? FOR UPDATE"), {norek}).isValid())
        return PenolakanBuka{QStringLiteral("No.Rek Pinjaman ") + norek + QStringLiteral(", Tidak Ada ..!"), FokusBuka::Norek};
    if (adaJadwal(norek)) return PenolakanBuka{pesanTidakDapatEdit(), FokusBuka::Produk};
    return std::nullopt;
}

// Prefix and serial together identify the row, so the account number never changes in an edit. The
// full checks run once before the transaction; each retry repeats only the locked test and the
// update.
std::variant<QString, PenolakanBuka> PembukaanPinjaman::simpanEdit(const PermintaanBuka &r, const QString &serial) const {
    if (auto t = periksaEdit(r, serial)) return *t;
    const QString norek = r.prefix + '.' + serial.trimmed();
    return Db::retryOnDeadlock([&]() -> std::variant<QString, PenolakanBuka> {
        Db::Transaction tx(db_);
        if (auto t = cekEditTerkunci(norek)) return *t;
        // The replication flag, the extension count and the running totals
        // stay as they are; before the schedule the balance is the plafond.
        Db::exec(db_,
                 QStringLiteral("UPDATE tp_pinj_m SET PRODUK_ID = ?, ANGGOTA_ID = ?, NO_PK = ?, JENIS_ANGS_ID = ?, HMB = ?,"
                                " TGL_BUKA = ?, JW = ?, TGL_JTEMPO = ?, PLAFON = ?, BUNGA = ?, BUNGA_BLN = ?, BAKI_DEBET = ?,"
                                " STAFF_ID = ?, JAMINAN_ID = ?, JAMINAN_LAIN = ?, SEKTOR_EKONOMI_ID = ?, TGL_EDIT = ?, AO = ?"
                                " WHERE NOREK_PINJ = ?"),
                 {r.prefix, r.anggotaId, r.noPk.toUpper(), r.jenisAngs.toInt(), r.hmb, QDateTime(r.tglBuka, QTime(0, 0)),
                  r.jw, QDateTime(jatuhTempo(r.tglBuka, r.jw), QTime(0, 0)), Db::money(r.plafon),
                  Db::money(r.bungaBln.mulDiv(12, 1)), Db::money(r.bungaBln), Db::money(r.plafon), r.userId, r.jaminan,
                  r.jaminanLain, r.sektor.toInt(), r.tglEdit, r.ao, norek});
        tx.commit();
        return norek;
    });
}

// An empty result means either that the account was deleted or that no such account existed; a
// text means it was refused and nothing was removed.
std::optional<QString> PembukaanPinjaman::hapus(const QString &norek) const {
    return Db::retryOnDeadlock([&]() -> std::optional<QString> {
        Db::Transaction tx(db_);
        // The account row first: a disbursement of the same account waits
        // for the delete, or the delete sees its schedule.
        if (!Db::scalar(db_, QStringLiteral("SELECT 1 FROM tp_pinj_m WHERE NOREK_PINJ = ? FOR UPDATE"), {norek}).isValid())
            return std::nullopt;
        if (adaJadwal(norek)) return pesanTidakDapatHapus();
        // The rows in tp_pinj_d_temp go in the same transaction as the account, so neither is
        // removed without the other.
        Db::exec(db_, QStringLiteral("DELETE FROM tp_pinj_d_temp WHERE NOREK_PINJ = ?"), {norek});
        Db::exec(db_, QStringLiteral("DELETE FROM tp_pinj_m WHERE NOREK_PINJ = ?"), {norek});
        tx.commit();
        return std::nullopt;
    });
}
