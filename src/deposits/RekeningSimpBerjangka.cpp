#include "deposits/RekeningSimpBerjangka.h"
#include <QSqlQuery>
#include "platform/Db.h"

using SimpBerjangka::tanggal;

RekeningSimpBerjangka::RekeningSimpBerjangka(QSqlDatabase db, const QString &cabang) : db_(db), cabang_(cabang) {}

std::optional<DataRekDep> RekeningSimpBerjangka::muat(const QString &norek) const {
    QSqlQuery q = Db::exec(db_, QStringLiteral(
        "SELECT NOREK_DEP, PRODUK_ID, ANGGOTA_ID, NO_BILYET, TGL_BUKA, TGL_JTEMPO, NOMINAL, BUNGA_PA, BUNGA, PAJAK,"
        " CARA_BAYAR, NOREK_SIMP, NAMA_WARIS, ALAMAT_WARIS, TELP_WARIS, STAFF_ID, PERPANJANGAN_KE, STATUS_SETOR,"
        " STATUS_TUTUP, STATUS_PINALTY FROM td_dep_m WHERE NOREK_DEP = ?"), {norek});
    if (!q.next()) return std::nullopt;
    DataRekDep d;
    d.norek = q.value(0).toString();
    d.produkId = q.value(1).toString().left(2);
    d.anggotaId = q.value(2).toString();
    d.noBilyet = q.value(3).toString();
    d.tglBuka = tanggal(q.value(4));
    d.tglJtempo = tanggal(q.value(5));
    d.nominal = Db::money(q.value(6));
    d.bungaPa = Db::money(q.value(7));
    d.bunga = Db::money(q.value(8));
    d.pajak = Db::money(q.value(9));
    d.caraBayar = q.value(10).toString();
    d.norekSimp = q.value(11).toString();
    d.namaWaris = q.value(12).toString();
    d.alamatWaris = q.value(13).toString();
    d.telpWaris = q.value(14).toString();
    d.staffId = q.value(15).toString();
    d.perpanjanganKe = q.value(16).toInt();
    d.statusSetor = q.value(17).toString();
    d.statusTutup = q.value(18).toString();
    d.statusPinalty = q.value(19).toString();
    return d;
}

std::optional<PenolakanRekDep> RekeningSimpBerjangka::cekSimpanan(const DataRekDep &d, bool kunci) const {
    if (d.caraBayar != QLatin1String("M")) return std::nullopt;
    // Interest paid into savings needs an open savings account to pay into.
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT status_tutup FROM ts_simp_m WHERE norek_simp = ?")
                                    + (kunci ? QStringLiteral(" LOCK IN SHARE MODE") : QString()),
                           {d.norekSimp});
    if (d.norekSimp.isEmpty() || !q.next() || q.value(0).toString() == QLatin1String("1"))
        return PenolakanRekDep{QStringLiteral("Nomor Rekening ") + d.norekSimp
                                   + QStringLiteral(" tidak ada di data tabungan ..!"),
                               FokusRekDep::NorekSimp};
    return std::nullopt;
}

std::optional<PenolakanRekDep> RekeningSimpBerjangka::periksa(const DataRekDep &d) const {
    if (d.produkId.trimmed().isEmpty())
        return PenolakanRekDep{QStringLiteral("Jenis Produk Tidak Boleh Blank ..!"), FokusRekDep::Produk};
    if (!Db::scalar(db_, QStringLiteral("SELECT 1 FROM tm_produk WHERE produk_id = ?"), {d.produkId}).isValid())
        return PenolakanRekDep{QStringLiteral("Jenis Produk ") + d.produkId + QStringLiteral(" Tidak Ada ..!"),
                               FokusRekDep::Produk};
    if (d.anggotaId.trimmed().isEmpty())
        return PenolakanRekDep{QStringLiteral("Nomor Registrasi Tidak Boleh Blank ..!"), FokusRekDep::Anggota};
    if (!Db::scalar(db_, QStringLiteral("SELECT 1 FROM tm_anggota WHERE anggota_id = ?"), {d.anggotaId}).isValid())
        return PenolakanRekDep{QStringLiteral("Nomor Register ") + d.anggotaId + QStringLiteral(" Tidak Ada ..!"),
                               FokusRekDep::Anggota};
    if (d.noBilyet.trimmed().isEmpty())
        return PenolakanRekDep{QStringLiteral("No Bilyet Tidak Boleh Blank ..!"), FokusRekDep::Bilyet};
    // A negative principal or rate is as meaningless as none.
    if (d.nominal.isZero() || d.nominal.isNegative())
        return PenolakanRekDep{QStringLiteral("Nilai Nominal Tidak Boleh Nol ..!"), FokusRekDep::Nominal};
    if (d.bungaPa.isZero() || d.bungaPa.isNegative())
        return PenolakanRekDep{QStringLiteral("Nilai Bunga Tidak Boleh Nol ..!"), FokusRekDep::Bunga};
    if (!d.tglBuka.isValid())
        return PenolakanRekDep{QStringLiteral("Tanggal Buka Tidak Boleh Blank ..!"), FokusRekDep::Produk};
    return cekSimpanan(d, false);
}

std::variant<QString, PenolakanRekDep> RekeningSimpBerjangka::simpan(const DataRekDep &d, const QDateTime &sekarang) const {
    if (auto t = periksa(d)) return *t;
    return Db::retryOnDeadlock([&]() -> std::variant<QString, PenolakanRekDep> {
        Db::Transaction tx(db_);
        const auto p = SimpBerjangka::produk(db_, d.produkId);
        if (!p) return PenolakanRekDep{QStringLiteral("Jenis Produk ") + d.produkId + QStringLiteral(" Tidak Ada ..!"),
                                       FokusRekDep::Produk};
        const QString norekSimp = d.caraBayar == QLatin1String("M") ? d.norekSimp : QString();
        if (d.norek.isEmpty()) {
            // The product row is the lock of its serials: openings of one
            // product wait for each other, and each reads the last number
            // the one before it committed (by key, newest first).
            Db::exec(db_, QStringLiteral("SELECT produk_id FROM tm_produk WHERE produk_id = ? FOR UPDATE"), {p->id});
            if (auto t = cekSimpanan(d, true)) return *t;
            const QString pre = prefix(p->id);
            QVariant last = Db::scalar(db_, QStringLiteral("SELECT NOREK_DEP FROM td_dep_m WHERE PRODUK_ID = ?"
                                                           " ORDER BY NOREK_DEP DESC LIMIT 1 FOR UPDATE"),
                                       {pre});
            const qlonglong serial = last.isValid() ? last.toString().mid(pre.size() + 1).toLongLong() + 1 : 1;
            const QString norek = pre + '.' + QString::number(serial).rightJustified(5, '0');
            const QDate jt = jatuhTempo(d.tglBuka, p->jw);
            Db::exec(db_, QStringLiteral(
                "INSERT INTO td_dep_m (NOREK_DEP, PRODUK_ID, ANGGOTA_ID, NO_BILYET, TGL_BUKA, TGL_JTEMPO, NOMINAL, BUNGA_PA,"
                " BUNGA, PAJAK, CARA_BAYAR, NOREK_SIMP, PERPANJANGAN_KE, NAMA_WARIS, ALAMAT_WARIS, TELP_WARIS,"
                " STATUS_PROSES, STATUS_SETOR, STATUS_TUTUP, STATUS_PINALTY, STAFF_ID, TGL_EDIT, STATUS_REPLIKASI)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, '0', '0', '0', '0', ?, ?, '0')"),
                {norek, pre, d.anggotaId, d.noBilyet.trimmed(), Db::date(d.tglBuka), Db::date(jt), Db::money(d.nominal),
                 Db::money(d.bungaPa), Db::money(SimpBerjangka::bungaBulanan(d.nominal, d.bungaPa)), Db::money(d.pajak),
                 d.caraBayar, norekSimp, d.namaWaris, d.alamatWaris, d.telpWaris, d.staffId, Db::dateTime(sekarang)});
            tx.commit();
            return norek;
        }
        // An edit: the loaded row, locked.
        QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT STATUS_SETOR FROM td_dep_m WHERE NOREK_DEP = ? FOR UPDATE"),
                               {d.norek});
        if (!q.next())
            return PenolakanRekDep{QStringLiteral("Nomor Rekening ") + d.norek
                                       + QStringLiteral(" tidak ada di data simpanan berjangka ..!"), FokusRekDep::Norek};
        if (auto t = cekSimpanan(d, true)) return *t;
        const bool ditempatkan = q.value(0).toString() == QLatin1String("1");
        QString sql = QStringLiteral("UPDATE td_dep_m SET ANGGOTA_ID = ?, NO_BILYET = ?, PAJAK = ?, CARA_BAYAR = ?,"
                                     " NOREK_SIMP = ?, NAMA_WARIS = ?, ALAMAT_WARIS = ?, TELP_WARIS = ?, STAFF_ID = ?,"
                                     " TGL_EDIT = ?");
        QVariantList v{d.anggotaId, d.noBilyet.trimmed(), Db::money(d.pajak), d.caraBayar, norekSimp, d.namaWaris,
                       d.alamatWaris, d.telpWaris, d.staffId, Db::dateTime(sekarang)};
        if (!ditempatkan) {
            // Before the placement the terms may still change; afterwards
            // the interest rows follow them and they stay.
            sql += QStringLiteral(", TGL_BUKA = ?, TGL_JTEMPO = ?, NOMINAL = ?, BUNGA_PA = ?, BUNGA = ?");
            v << Db::date(d.tglBuka) << Db::date(jatuhTempo(d.tglBuka, p->jw)) << Db::money(d.nominal)
              << Db::money(d.bungaPa) << Db::money(SimpBerjangka::bungaBulanan(d.nominal, d.bungaPa));
        }
        sql += QStringLiteral(" WHERE NOREK_DEP = ?");
        v << d.norek;
        Db::exec(db_, sql, v);
        tx.commit();
        return d.norek;
    });
}

bool RekeningSimpBerjangka::adaTransaksi(const QString &norek) const {
    return Db::scalar(db_, QStringLiteral("SELECT 1 FROM td_dep_d WHERE norek_dep = ? LIMIT 1"), {norek}).isValid();
}

std::optional<QString> RekeningSimpBerjangka::hapus(const QString &norek) const {
    return Db::retryOnDeadlock([&]() -> std::optional<QString> {
        Db::Transaction tx(db_);
        Db::exec(db_, QStringLiteral("SELECT NOREK_DEP FROM td_dep_m WHERE NOREK_DEP = ? FOR UPDATE"), {norek});
        // A placement may have landed since the question: read again.
        if (Db::scalar(db_, QStringLiteral("SELECT 1 FROM td_dep_d WHERE norek_dep = ? LIMIT 1 FOR UPDATE"), {norek}).isValid())
            return pesanAdaTransaksi();
        Db::exec(db_, QStringLiteral("DELETE FROM td_dep_m WHERE NOREK_DEP = ?"), {norek});
        tx.commit();
        return std::nullopt;
    });
}
