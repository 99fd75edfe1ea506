/*
 * Loads, checks, saves and deletes manual journal vouchers in tjurnal, where a voucher is the set
 * of lines sharing one number and date. Reading also computes a fingerprint of the stored lines,
 * which the caller hands back with a save or delete so that a change in between is noticed. The
 * check methods run without a lock and can precede a question to the user; the save and the delete
 * then repeat the database checks on locked lines inside a transaction that is rerun on deadlock.
 * Refusals travel back as values with a message, and each one is returned before the first write.
 */
#include "ledger/JurnalUmum.h"
#include <QCryptographicHash>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include "app/Umum.h"
#include "ledger/AkhirTahun.h"
#include "ledger/JournalWriter.h"
#include "platform/Db.h"

namespace {

QString tgl(const QDate &d) { return QLatin1Char('\'') + FormatTanggal(d, QStringLiteral("dd-mmm-yyyy")) + QLatin1Char('\''); }

// Strictly above zero: zero and negative amounts both give false, so callers that must tell them
// apart test again.
bool diAtasNol(const Currency &c) { return !c.isZero() && !c.isNegative(); }

}  // namespace

// A line of 100/0 with a code stays, while 0/0 and 100/100 go. A negative amount such as -50/0 is
// not caught by the amount tests, so periksaBaris looks for negatives before it calls this. A line
// with a name but no code also stays here and is left to the chart lookup in namaPerkiraan.
bool JurnalUmum::barisDibuang(const BarisJurnalUmum &b) {
    const bool debet = diAtasNol(b.debet), kredit = diAtasNol(b.kredit);
    if (!debet && !kredit && b.debet.isZero() && b.kredit.isZero()) return true;
    if (debet && kredit) return true;
    return b.kodePerk.trimmed().isEmpty() && b.namaPerk.trimmed().isEmpty();
}

JurnalUmum::Total JurnalUmum::total(const QList<BarisJurnalUmum> &baris) {
    Total t;
    for (const BarisJurnalUmum &b : baris) {
        t.debet += b.debet;
        t.kredit += b.kredit;
    }
    return t;
}

// The lock asked for with kunci lasts only as long as the surrounding transaction, so simpanSekali
// and hapus open theirs before calling this. When nothing is stored, the result carries the date
// and number with ada false and an empty tanda.
VoucherJurnalUmum JurnalUmum::bacaBaris(const QDate &tanggal, const QString &noBukti, bool kunci) const {
    VoucherJurnalUmum v;
    v.tanggal = tanggal;
    v.noBukti = noBukti;
    // A locking read takes the voucher's range of the (No_bukti, Tanggal)
    // index, gap included: a second workstation saving the same new number
    // waits here (or deadlocks and is run again) and then sees our lines.
    QSqlQuery q = Db::exec(db_,
                           QStringLiteral("SELECT Row_id, Kode_perk, Nama_perk, Debet, Kredit, Pst, Jns_Jurnal,"
                                          " Keterangan, jurnal_id, Tgl_Edit FROM tjurnal"
                                          " WHERE No_bukti = ? AND Tanggal = ? ORDER BY Row_id, jurnal_id")
                               + (kunci ? QStringLiteral(" FOR UPDATE") : QString()),
                           {noBukti, Db::date(tanggal)});
    QByteArray tanda;
    while (q.next()) {
        BarisJurnalUmum b;
        b.rowId = q.value(0).toInt();
        b.kodePerk = q.value(1).toString();
        b.namaPerk = q.value(2).toString();
        b.debet = Db::money(q.value(3));
        b.kredit = Db::money(q.value(4));
        b.pst = q.value(5).toInt();
        b.jnsJurnal = q.value(6).toString();
        // Only the first line in Row_id order fills these voucher-wide values; posted therefore
        // says nothing about later lines, and tolakTersimpan tests each line itself.
        if (!v.ada) {
            v.ada = true;
            v.posted = b.pst == 1;
            v.keterangan = q.value(7).toString();
        }
        v.baris.append(b);
        // All ten selected columns enter the fingerprint, Pst and Tgl_Edit included, so a posting
        // changes it as well as an edit. The separators keep neighbouring values apart: "1","23"
        // and "12","3" would otherwise give the same bytes. Changing the column list or the sort
        // order changes the fingerprint, so this loop and the SELECT must stay in step.
        for (int i = 0; i < 10; ++i) tanda += q.value(i).toString().toUtf8() + '\x1f';
        tanda += '\x1e';
    }
    if (v.ada) v.tanda = QString::fromLatin1(QCryptographicHash::hash(tanda, QCryptographicHash::Sha256).toHex());
    return v;
}

VoucherJurnalUmum JurnalUmum::baca(const QDate &tanggal, const QString &noBukti) const {
    return bacaBaris(tanggal, noBukti, false);
}

// One line of another kind refuses the whole voucher. Posted 'JU' lines do not: they load, with
// posted and pst telling the caller. A number that is not stored comes back as an empty voucher,
// not as a refusal.
std::variant<VoucherJurnalUmum, PenolakanJurnal> JurnalUmum::muat(const QDate &tanggal, const QString &noBukti) const {
    VoucherJurnalUmum v = baca(tanggal, noBukti);
    for (const BarisJurnalUmum &b : v.baris)
        if (b.jnsJurnal != QLatin1String("JU")) return PenolakanJurnal{pesanTidakBisaEdit(tanggal, noBukti)};
    return v;
}

// Uses the same year and sub_perk filter as namaPerkiraan, so a code offered here is one the save
// accepts as long as the chart stays unchanged.
QList<QPair<QString, QString>> JurnalUmum::daftarPerkiraan(int tahun) const {
    QList<QPair<QString, QString>> out;
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT kode_perk, nama_perk FROM mperkiraan"
                                               " WHERE tahun = ? AND sub_perk = 'True' ORDER BY kode_perk"),
                           {tahun});
    while (q.next()) out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

// A single generated or posted line blocks the whole voucher. With no stored lines nothing is
// refused, which lets a new voucher through; hapus only selects the message.
std::optional<PenolakanJurnal> JurnalUmum::tolakTersimpan(const VoucherJurnalUmum &v, bool hapus) const {
    for (const BarisJurnalUmum &b : v.baris) {
        if (b.jnsJurnal != QLatin1String("JU") || b.pst == 1)
            return PenolakanJurnal{hapus ? pesanTidakBisaHapus(v.tanggal, v.noBukti)
                                         : pesanTidakBisaEdit(v.tanggal, v.noBukti)};
    }
    return std::nullopt;
}

std::optional<PenolakanJurnal> JurnalUmum::tolakBerubah(const VoucherJurnalUmum &v, const QString &tanda) const {
    // Two empty fingerprints are equal too: a new voucher whose number is still free passes. If a
    // loaded voucher was deleted elsewhere, the stored side is empty and the request's is not,
    // which ends in the reload below.
    if (v.tanda == tanda) return std::nullopt;
    // A new voucher whose number and date are taken (typed over, or saved
    // by another workstation first): the typed lines stay, the number is to
    // change. A loaded one that changed since: read it again.
    if (tanda.isEmpty()) return PenolakanJurnal{pesanSudahAda(v.tanggal, v.noBukti), FokusJurnal::NoBukti};
    return PenolakanJurnal{pesanDiubah(v.noBukti), FokusJurnal::MuatUlang};
}

std::optional<PenolakanJurnal> JurnalUmum::tolakTahun(const QDate &tanggal) const {
    // Once the year is closed and the next one has lines, its closing can
    // no longer run again: a change here would never reach the next
    // year's opening balances.
    const int y = tanggal.year();
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT (SELECT TahunTrs FROM mkonfigurasi WHERE idKonfigurasi = 1),"
                                               " EXISTS(SELECT 1 FROM tjurnal WHERE Tahun = ?)"),
                           {y + 1});
    q.next();
    // For a voucher dated in 2023 the refusal needs both TahunTrs of 2024 or later and at least
    // one line with Tahun 2024. A missing or non-numeric TahunTrs converts to 0 and so refuses
    // nothing.
    if (q.value(0).toString().trimmed().toInt() > y && q.value(1).toInt() != 0)
        return PenolakanJurnal{pesanTahunDitutup(y + 1), FokusJurnal::Tanggal};
    return std::nullopt;
}

std::variant<QHash<QString, QString>, PenolakanJurnal> JurnalUmum::namaPerkiraan(const QList<BarisJurnalUmum> &baris,
                                                                                int tahun) const {
    QHash<QString, QString> nama;
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT kode_perk, nama_perk FROM mperkiraan"
                                               " WHERE tahun = ? AND sub_perk = 'True'"),
                           {tahun});
    QHash<QString, QString> chart;
    while (q.next()) chart.insert(q.value(0).toString(), q.value(1).toString());
    for (const BarisJurnalUmum &b : baris) {
        // The map is keyed by the trimmed code, and simpanSekali trims the same way before looking
        // a name up; otherwise value() would silently return an empty name.
        const QString kode = b.kodePerk.trimmed();
        auto it = chart.constFind(kode);
        if (it == chart.constEnd()) return PenolakanJurnal{pesanPerkiraan(kode), FokusJurnal::Grid};
        nama.insert(kode, it.value());
    }
    return nama;
}

// Needs only the request, not the database. Negatives come first because barisDibuang lets them
// pass, and a line the grid would drop is refused here instead of being skipped. The explicit test
// for an empty list is needed because its totals, 0 and 0, count as balanced.
std::optional<PenolakanJurnal> JurnalUmum::periksaBaris(const PermintaanJurnalUmum &r) const {
    for (const BarisJurnalUmum &b : r.baris) {
        if (b.debet.isNegative() || b.kredit.isNegative())
            return PenolakanJurnal{QStringLiteral("Nilai debet atau kredit tidak boleh negatif ..!"), FokusJurnal::Grid};
        if (barisDibuang(b)) return PenolakanJurnal{pesanTidakLengkap(), FokusJurnal::Grid};
    }
    const Total t = total(r.baris);
    if (t.debet != t.kredit) return PenolakanJurnal{pesanTidakBalance(), FokusJurnal::Grid};
    // A voucher without lines writes nothing (removing every line of a
    // stored voucher is its delete, "&Hapus").
    if (r.baris.isEmpty()) return PenolakanJurnal{pesanTidakLengkap(), FokusJurnal::Grid};
    return std::nullopt;
}

// Works on an unlocked read, so its answer may be outdated by the time the user confirms;
// simpanSekali repeats the checks that depend on stored data.
std::optional<PenolakanJurnal> JurnalUmum::periksa(const PermintaanJurnalUmum &r) const {
    if (r.noBukti.trimmed().isEmpty()) return PenolakanJurnal{pesanTidakLengkap(), FokusJurnal::NoBukti};
    if (!r.tanggal.isValid()) return PenolakanJurnal{pesanTidakLengkap(), FokusJurnal::Tanggal};
    const VoucherJurnalUmum v = baca(r.tanggal, r.noBukti);
    if (auto t = tolakTersimpan(v, false)) return t;
    if (auto t = periksaBaris(r)) return t;
    if (auto t = tolakBerubah(v, r.tanda)) return t;
    if (auto t = tolakTahun(r.tanggal)) return t;
    auto nama = namaPerkiraan(r.baris, r.tanggal.year());
    if (auto *t = std::get_if<PenolakanJurnal>(&nama)) return *t;
    return std::nullopt;
}

QString JurnalUmum::pertanyaanSimpan(const PermintaanJurnalUmum &r) const {
    // Decided by the request's fingerprint without reading the database. After periksa has passed,
    // an empty one means that no stored lines were found.
    return r.tanda.isEmpty() ? QStringLiteral("Simpan Data Baru..?") : QStringLiteral("Simpan Edit Data..?");
}

std::variant<HasilSimpanJurnal, PenolakanJurnal> JurnalUmum::simpan(const PermintaanJurnalUmum &r) const {
    if (r.noBukti.trimmed().isEmpty()) return PenolakanJurnal{pesanTidakLengkap(), FokusJurnal::NoBukti};
    if (!r.tanggal.isValid()) return PenolakanJurnal{pesanTidakLengkap(), FokusJurnal::Tanggal};
    if (auto t = periksaBaris(r)) return *t;
    // The checks above depend on the request alone and need no repeat. Each attempt of
    // simpanSekali starts with a fresh read and fresh counters, so a rerun does not count lines
    // twice.
    return Db::retryOnDeadlock([&] { return simpanSekali(r); });
}

std::variant<HasilSimpanJurnal, PenolakanJurnal> JurnalUmum::simpanSekali(const PermintaanJurnalUmum &r) const {
    Db::Transaction tx(db_);
    // The voucher's lines first, locked: posting, another save or a delete
    // of this voucher waits for us, and we see what the last one committed.
    const VoucherJurnalUmum v = bacaBaris(r.tanggal, r.noBukti, true);
    if (auto t = tolakTersimpan(v, false)) return *t;
    if (auto t = tolakBerubah(v, r.tanda)) return *t;
    if (auto t = tolakTahun(r.tanggal)) return *t;
    auto nama = namaPerkiraan(r.baris, r.tanggal.year());
    if (auto *t = std::get_if<PenolakanJurnal>(&nama)) return *t;
    const QHash<QString, QString> &namaPerk = std::get<QHash<QString, QString>>(nama);

    // Taken once per attempt, so all lines written by one save carry the same time.
    const QDateTime sekarang = r.sekarang.isValid() ? r.sekarang : QDateTime::currentDateTime();
    HasilSimpanJurnal h;
    QSet<int> tersimpan;
    int rowMax = 0;
    for (const BarisJurnalUmum &b : v.baris) {
        tersimpan.insert(b.rowId);
        // The maximum includes lines about to be deleted, so their numbers are not reused in this
        // save: with 1, 2, 3 stored and 3 removed, two new lines become 4 and 5. A new voucher
        // starts at 1.
        rowMax = std::max(rowMax, b.rowId);
    }
    // Numbers that are not stored are ignored, and the set folds duplicates. A stored line that is
    // merely absent from the grid is not deleted, so the caller must list each removed line in
    // dihapus.
    QSet<int> hapus;
    for (int id : r.dihapus)
        if (tersimpan.contains(id)) hapus.insert(id);
    for (int id : hapus) {
        h.dihapus += Db::exec(db_, QStringLiteral("DELETE FROM tjurnal WHERE No_bukti = ? AND Tanggal = ? AND Row_id = ?"
                                                  " AND Jns_Jurnal = 'JU' AND Pst = 0"),
                              {r.noBukti, Db::date(r.tanggal), id})
                         .numRowsAffected();
    }
    const QString ket = JournalWriter::potongKeterangan(r.keterangan);
    for (const BarisJurnalUmum &b : r.baris) {
        const QString kode = b.kodePerk.trimmed();
        // Only a stored line that is not being deleted is updated in place; anything else, such as
        // a typed line with rowId 0, is inserted under the next free number.
        if (b.rowId > 0 && tersimpan.contains(b.rowId) && !hapus.contains(b.rowId)) {
            Db::exec(db_,
                     QStringLiteral("UPDATE tjurnal SET Keterangan = ?, Kode_perk = ?, Nama_perk = ?, Debet = ?,"
                                    " Kredit = ?, Pst = 0, Jns_Jurnal = 'JU', Tgl_Edit = ?, Status_Replikasi = '0',"
                                    " User = ? WHERE No_bukti = ? AND Tanggal = ? AND Row_id = ?"),
                     {ket, kode, namaPerk.value(kode), Db::money(b.debet), Db::money(b.kredit), Db::dateTime(sekarang),
                      r.user, r.noBukti, Db::date(r.tanggal), b.rowId});
            // Counts lines sent to the server, including those whose values did not change.
            ++h.diubah;
            continue;
        }
        JournalWriter::ManualLine l;
        l.tanggal = r.tanggal;
        l.noBukti = r.noBukti;
        l.rowId = ++rowMax;
        l.keterangan = r.keterangan;
        l.kodePerk = kode;
        // The stored name comes from the year's chart, not from the text in the grid.
        l.namaPerk = namaPerk.value(kode);
        l.debet = b.debet;
        l.kredit = b.kredit;
        l.tglEdit = sekarang;
        l.user = r.user;
        JournalWriter::insertManual(db_, l);
        ++h.ditambah;
    }
    tx.commit();
    return h;
}

// Receives no fingerprint, so it cannot notice a change since loading; hapus does that under the
// lock.
std::optional<PenolakanJurnal> JurnalUmum::periksaHapus(const QDate &tanggal, const QString &noBukti) const {
    const VoucherJurnalUmum v = baca(tanggal, noBukti);
    if (auto t = tolakTersimpan(v, true)) return t;
    return tolakTahun(tanggal);
}

QString JurnalUmum::pertanyaanHapus(const QDate &tanggal, const QString &noBukti) {
    return QStringLiteral("Yakin Hapus Data Tanggal ") + tgl(tanggal) + QStringLiteral(" Nomor Bukti ") + noBukti +
           QStringLiteral(" ..?");
}

std::variant<int, PenolakanJurnal> JurnalUmum::hapus(const QDate &tanggal, const QString &noBukti,
                                                     const QString &tanda) const {
    // The return type is spelled out because the lambda returns both a refusal and a count, from
    // which no common type could be deduced.
    return Db::retryOnDeadlock([&]() -> std::variant<int, PenolakanJurnal> {
        Db::Transaction tx(db_);
        const VoucherJurnalUmum v = bacaBaris(tanggal, noBukti, true);
        if (auto t = tolakTersimpan(v, true)) return *t;
        if (auto t = tolakBerubah(v, tanda)) return *t;
        if (auto t = tolakTahun(tanggal)) return *t;
        const int n = Db::exec(db_, QStringLiteral("DELETE FROM tjurnal WHERE No_bukti = ? AND Tanggal = ?"
                                                   " AND Jns_Jurnal = 'JU' AND Pst = 0"),
                               {noBukti, Db::date(tanggal)})
                          .numRowsAffected();
        tx.commit();
        return n;
    });
}

QString JurnalUmum::pesanTidakBisaEdit(const QDate &tanggal, const QString &noBukti) {
    return QStringLiteral("Data tanggal ") + tgl(tanggal) + QStringLiteral(" nomor bukti ") + noBukti +
           QStringLiteral(" tidak bisa di Edit, hubungi administrator ...!");
}

QString JurnalUmum::pesanTidakBisaHapus(const QDate &tanggal, const QString &noBukti) {
    return QStringLiteral("Data tanggal ") + tgl(tanggal) + QStringLiteral(" nomor bukti ") + noBukti +
           QStringLiteral(" tidak bisa dihapus, hubungi administrator ...!");
}

QString JurnalUmum::pesanTidakLengkap() { return QStringLiteral("Pengisian data tidak lengkap ..!"); }
QString JurnalUmum::pesanTidakBalance() { return QStringLiteral("Debet Dan Kredit Tidak Balance ..!"); }

QString JurnalUmum::pesanPerkiraan(const QString &kode) {
    return QStringLiteral("Kode perkiraan ") + kode + QStringLiteral(" tidak ada di master perkiraan..!");
}

QString JurnalUmum::pesanSudahAda(const QDate &tanggal, const QString &noBukti) {
    return QStringLiteral("Data tanggal ") + tgl(tanggal) + QStringLiteral(" nomor bukti ") + noBukti +
           QStringLiteral(" sudah ada, ganti nomor bukti ..!");
}

QString JurnalUmum::pesanDiubah(const QString &noBukti) {
    return QStringLiteral("Data nomor bukti ") + noBukti +
           QStringLiteral(" sudah berubah di komputer lain sejak dibaca, data dibaca ulang ..!");
}

// Expects the year after the voucher's own; tolakTahun passes y + 1.
QString JurnalUmum::pesanTahunDitutup(int tahunBerikut) { return AkhirTahun::pesanTahunBerikut(tahunBerikut); }
