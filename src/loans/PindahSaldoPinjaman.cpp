/*
 * Turns a loan form plus a range of instalments already paid into a stored account, by treating
 * the account as freshly disbursed and running one ordinary instalment against it. rekeningBaru
 * builds that account in memory, and the amounts come from the same TransaksiPinjaman rules that
 * serve a normal payment. proses, rentang and hitung give the working figures without writing;
 * simpan checks, then simpanSekali computes everything again and writes account, movements,
 * schedule and before-images in one transaction. muatPengaturan has to run before simpan, which
 * refuses while either transaction code is empty.
 */
#include "loans/PindahSaldoPinjaman.h"
#include <QSqlQuery>
#include "loans/PinjamanDetail.h"
#include "loans/TabelPinjaman.h"
#include "master/NomorBukti.h"
#include "platform/Db.h"

using namespace PinjamanDetail;

namespace {
PenolakanPindahSaldo tolakSaldo(const QString &pesan, FokusSaldo f) { return {pesan, f}; }

DasarJadwal dasar(const PermintaanBuka &akun) {
    DasarJadwal d;
    d.plafon = akun.plafon;
    d.jw = akun.jw;
    d.bungaBln = akun.bungaBln;
    d.tglBuka = akun.tglBuka;
    d.hmb = akun.hmb;
    // jenisAngs is text in the form and a number in the schedule rules; text that is not a number
    // becomes 0.
    d.jenisAngs = akun.jenisAngs.toInt();
    return d;
}

// The new account as the loan rules see it before its first instalment:
// disbursed, the whole plafond outstanding, nothing paid, no arrears.
RekeningPinjaman rekeningBaru(const PermintaanBuka &akun, const std::vector<BarisJadwal> &jadwal, bool jenisM) {
    RekeningPinjaman rek;
    rek.ada = true;
    rek.plafon = akun.plafon;
    // Nothing is paid yet, so the outstanding balance starts at the full plafond; hitung then
    // takes the range's payment off this figure.
    rek.bakiDebet = akun.plafon;
    rek.jw = akun.jw;
    rek.bungaBln = akun.bungaBln;
    rek.jenisAngs = akun.jenisAngs.toInt();
    rek.hmb = akun.hmb;
    rek.tglBuka = akun.tglBuka;
    rek.statusLunas = QStringLiteral("0");
    rek.statusDropping = QStringLiteral("1");
    rek.produk.jnsPinj = jenisM ? QStringLiteral("M") : QStringLiteral("F");
    rek.jadwal = jadwal;
    return rek;
}

// The schedule's row "s/d" as the movements keep it for the undo.
void isiDtl(MutasiPinjaman &m, const BarisJadwal &to, int jw, bool jenisM) {
    // For kind "M" the last row's principal is kept as zero. With jw 12, "s/d" 12 stores 0, while
    // "s/d" 11 stores the principal of row 11.
    m.pokokDtl = to.nomor == jw && jenisM ? Currency() : to.pokok;
    m.bungaDtl = to.bunga;
    m.statusDtl = to.statusAngs;
    m.tglTransDtl = to.tglTrans;
    m.noNotaDtl = to.noNota;
    m.totalBungaDtl = to.totalBunga;
}
}  // namespace

PindahSaldoPinjaman::PindahSaldoPinjaman(QSqlDatabase db) : db_(db), buka_(db) {}

void PindahSaldoPinjaman::muatPengaturan() {
    // The loop below fills a slot while it is still empty, so without clearing first a second load
    // would keep the old codes.
    pjr_.clear();
    pja_.clear();
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT sandi_trans_id, TRIM(no_nota) FROM tm_sandi_trans"
                                               " WHERE kategori_id = '3' AND TRIM(no_nota) IN ('PJR', 'PJA')"
                                               " ORDER BY sandi_trans_id"));
    while (q.next()) {
        QString &slot = q.value(1).toString() == QLatin1String("PJR") ? pjr_ : pja_;
        // The first row in sandi_trans_id order wins; a further row with the same no_nota is
        // ignored.
        if (slot.isEmpty()) slot = q.value(0).toString();
    }
}

QString PindahSaldoPinjaman::jenisPinjaman(const QString &produkId) const {
    // Trimmed because simpanSekali compares the kind exactly with "M"; another value, an empty one
    // included, is handled as "F".
    return Db::scalar(db_, QStringLiteral("SELECT jns_pinj FROM tm_produk WHERE produk_id = ?"), {produkId})
        .toString()
        .trimmed();
}

std::vector<BarisJadwal> PindahSaldoPinjaman::jadwal(const PermintaanBuka &akun) {
    return JadwalAngsuran::buat(dasar(akun));
}

std::variant<ProsesPindahSaldo, PenolakanPindahSaldo> PindahSaldoPinjaman::proses(const PermintaanBuka &akun) const {
    // What the schedule is built from; the other checks wait for the save.
    if (akun.produkId.trimmed().isEmpty() || akun.prefix.trimmed().isEmpty())
        return PenolakanPindahSaldo{QStringLiteral("Jenis Produk Tidak Boleh Blank ..!"), FokusBuka::Produk};
    // Written as "not greater than zero" so that a negative plafond is refused along with 0.
    if (!(akun.plafon > kNol)) return PenolakanPindahSaldo{QStringLiteral("Plafon Tidak Boleh 0 ..!"), FokusBuka::Plafon};
    if (akun.jw < 1) return PenolakanPindahSaldo{QStringLiteral("Jangka Waktu Tidak Boleh Blank ..!"), FokusBuka::Jw};
    if (!akun.tglBuka.isValid())
        return PenolakanPindahSaldo{QStringLiteral("Tanggal Buka Tidak Valid ..!"), FokusBuka::Plafon};
    ProsesPindahSaldo p;
    p.norek = buka_.nomorBerikut(akun.prefix);
    p.jadwal = jadwal(akun);
    return p;
}

std::optional<PenolakanPindahSaldo> PindahSaldoPinjaman::cekRentang(int jw, int dari, int sampai) {
    // The upper bound is tested first and has its own message: with jw 12, a range of 3 to 13
    // stops here, while 0 to 5 or 5 to 3 falls to the next test. Past both, 1 <= dari <= sampai <=
    // jw holds, which simpanSekali relies on when it indexes the schedule by sampai - 1.
    if (jw < dari || jw < sampai)
        return tolakSaldo(QStringLiteral("Angsuran ke tidak boleh melebihi jangka waktu ..!"), FokusSaldo::Dari);
    if (dari < 1 || sampai < dari)
        return tolakSaldo(QStringLiteral("Angsuran ke ") + QString::number(dari) + QStringLiteral(" s/d ")
                              + QString::number(sampai) + QStringLiteral(" tidak valid ..!"),
                          FokusSaldo::Dari);
    return std::nullopt;
}

std::variant<HarapanPinjaman, PenolakanPindahSaldo> PindahSaldoPinjaman::rentang(
    const PermintaanBuka &akun, const std::vector<BarisJadwal> &jadwal, int dari, int sampai) {
    // The range has to be checked before the call below: std::get throws if the variant holds a
    // refusal instead of the due amounts.
    if (auto t = cekRentang(akun.jw, dari, sampai)) return *t;
    auto v = TransaksiPinjaman::rentang(rekeningBaru(akun, jadwal, false), PeranSandi::Angsuran, dari, sampai);
    return std::get<HarapanPinjaman>(v);
}

AngsuranPindahSaldo PindahSaldoPinjaman::hitung(const PermintaanPindahSaldo &r, const std::vector<BarisJadwal> &jadwal,
                                                bool jenisM) const {
    AngsuranPindahSaldo a;
    const RekeningPinjaman rek = rekeningBaru(r.akun, jadwal, jenisM);
    const auto v = TransaksiPinjaman::rentang(rek, PeranSandi::Angsuran, r.dari, r.sampai);
    // On a refused range harapan keeps its default values and the calculation goes on with them;
    // on the way to a save, periksa has already turned such a range away.
    if (auto *h = std::get_if<HarapanPinjaman>(&v)) a.harapan = *h;
    PermintaanPinjaman p;
    p.sandi = pja_;
    p.tanggal = r.tglSaldo;
    p.dari = r.dari;
    p.sampai = r.sampai;
    p.angsPokok = r.angsPokok;
    p.angsBunga = r.angsBunga;
    // Since rek has no earlier payments, the totals in this movement are also the account's
    // totals, and simpanSekali copies them into the new account row.
    a.mutasi = TransaksiPinjaman::hitung(rek, PeranSandi::Angsuran, p, a.harapan);
    if (const BarisJadwal *to = rek.baris(r.sampai)) isiDtl(a.mutasi, *to, r.akun.jw, jenisM);
    return a;
}

std::optional<PenolakanPindahSaldo> PindahSaldoPinjaman::cekNilai(const PermintaanPindahSaldo &r) const {
    // Monthly instalments are the one accepted rhythm. The refusal points to the account form,
    // because the field to correct is there and not in the lower panel.
    if (r.akun.hmb != QLatin1String("B"))
        return PenolakanPindahSaldo{QStringLiteral("Waktu Angsuran Harus Bulanan ..!"), FokusBuka::Jw};
    if (!r.tglSaldo.isValid()) return tolakSaldo(QStringLiteral("Tanggal Saldo Tidak Valid ..!"), FokusSaldo::TglSaldo);
    // A balance date equal to the opening date passes; just an earlier one is refused.
    if (r.tglSaldo < r.akun.tglBuka)
        return tolakSaldo(QStringLiteral("Tanggal Saldo Tidak Boleh Lebih Kecil Dari Tanggal Buka ")
                              + r.akun.tglBuka.toString(kFormatTgl) + QStringLiteral(" ..!"),
                          FokusSaldo::TglSaldo);
    // An invalid working date switches this upper limit off; a balance date equal to the working
    // date passes.
    if (r.tanggalKerja.isValid() && r.tglSaldo > r.tanggalKerja)
        return tolakSaldo(QStringLiteral("Tanggal Saldo Tidak Boleh Lebih Besar Dari Tanggal Transaksi ")
                              + r.tanggalKerja.toString(kFormatTgl) + QStringLiteral(" ..!"),
                          FokusSaldo::TglSaldo);
    if (auto t = cekRentang(r.akun.jw, r.dari, r.sampai)) return t;
    // Must precede the balance test below, which a negative principal would pass because
    // subtracting it raises the balance.
    if (r.angsPokok.isNegative() || r.angsBunga.isNegative())
        return tolakSaldo(QStringLiteral("Nilai angsuran tidak boleh minus ..!"), FokusSaldo::Pokok);
    // Paying the whole plafond is allowed: 10,000,000 less 10,000,000 leaves 0 and passes, while
    // 10,000,001 paid would leave -1 and is refused.
    if ((r.akun.plafon - r.angsPokok).isNegative())
        return tolakSaldo(QStringLiteral("Nilai Baki Debet Tidak Boleh Minus ..!"), FokusSaldo::Pokok);
    return std::nullopt;
}

std::optional<PenolakanPindahSaldo> PindahSaldoPinjaman::periksa(const PermintaanPindahSaldo &r) const {
    // The account form's refusal is rewrapped so that its field fits the wider variant that also
    // covers the lower panel.
    if (auto t = buka_.periksa(r.akun)) return PenolakanPindahSaldo{t->message, t->field};
    return cekNilai(r);
}

std::variant<HasilPindahSaldo, PenolakanPindahSaldo> PindahSaldoPinjaman::simpan(const PermintaanPindahSaldo &r) const {
    if (auto t = periksa(r)) return *t;
    if (pjr_.isEmpty() || pja_.isEmpty())
        return PenolakanPindahSaldo{QStringLiteral("Sandi Transaksi PJR/PJA Pinjaman Tidak Ada ..!"), FokusBuka::Produk};
    // A deadlock reruns the whole of simpanSekali, so the transaction, account number and receipt
    // numbers are all taken anew.
    return Db::retryOnDeadlock([&] { return simpanSekali(r); });
}

std::variant<HasilPindahSaldo, PenolakanPindahSaldo> PindahSaldoPinjaman::simpanSekali(
    const PermintaanPindahSaldo &r) const {
    Db::Transaction tx(db_);
    // Schedule, differences and paid-off state from the fields as they are
    // now, whatever was shown before.
    const bool jenisM = jenisPinjaman(r.akun.produkId) == QLatin1String("M");
    HasilPindahSaldo h;
    h.jadwal = jadwal(r.akun);
    const AngsuranPindahSaldo a = hitung(r, h.jadwal, jenisM);
    const MutasiPinjaman &m = a.mutasi;

    PosisiRekening pos;
    pos.statusDropping = QStringLiteral("1");
    pos.statusLunas = m.statusLunas;
    // The account row is inserted already in its final state, with the range counted as paid, so
    // no later update of it is needed here.
    pos.angsKe = r.sampai;
    pos.bakiDebet = m.bakiDebet;
    pos.pokokByr = m.pokokByr;
    pos.bungaByr = m.bungaByr;
    pos.tunggPokok = m.tunggPokok;
    pos.tunggBunga = m.tunggBunga;
    pos.lebihPokok = m.lebihPokok;
    pos.lebihBunga = m.lebihBunga;
    // The account first: the prefix's newest row locked, the new one inserted.
    h.norek = buka_.tulisRekening(r.akun, pos);

    // Both receipt numbers: their counter row stays locked until the commit
    // and goes back with a rollback.
    const QString notaRealisasi = NomorBukti::pinjaman(db_, r.tglSaldo);
    const QString notaAngsuran = NomorBukti::pinjaman(db_, r.tglSaldo);
    QSqlQuery ada = Db::exec(db_, QStringLiteral("SELECT NO_NOTA FROM tp_pinj_mutasi WHERE NO_NOTA IN (?, ?) LIMIT 1"),
                             {notaRealisasi, notaAngsuran});
    // Leaving here skips the commit, so the account row inserted above does not stay behind.
    if (ada.next())
        return PenolakanPindahSaldo{QStringLiteral("No Bukti: ") + ada.value(0).toString() + QStringLiteral(", Sudah Ada ..!"),
                                    FokusBuka::Produk};

    // Instalments count from 1 and the vector from 0: "s/d" 3 is index 2. This is a reference into
    // h.jadwal, so it must be read before bayar changes the rows below.
    const BarisJadwal &to = h.jadwal[size_t(r.sampai - 1)];
    MutasiPinjaman &pjr = h.realisasi;
    pjr.noNota = notaRealisasi;
    pjr.norek = h.norek;
    pjr.sandi = pjr_;
    // The disbursement takes 0 and the instalment 1, which keeps their order although both carry
    // the balance date.
    pjr.noUrut = 0;
    pjr.tglTrans = r.tglSaldo;
    pjr.jw = r.akun.jw;
    pjr.bungaBln = r.akun.bungaBln;
    pjr.nominal = r.akun.plafon;
    pjr.bakiDebet = r.akun.plafon;
    isiDtl(pjr, to, r.akun.jw, jenisM);
    // Has to follow isiDtl, which puts the total of row "s/d" in this field; the disbursement
    // keeps the first row's total instead.
    pjr.totalBungaDtl = h.jadwal.front().totalBunga;
    TabelPinjaman::tulisMutasi(db_, pjr, r.akun.userId, r.akun.tglEdit);

    MutasiPinjaman &pja = h.angsuran;
    // Copied first, because the assignment replaces the whole movement; receipt number, account
    // number and sequence are unknown to hitung and are filled in afterwards.
    pja = m;
    pja.noNota = notaAngsuran;
    pja.norek = h.norek;
    pja.noUrut = 1;
    TabelPinjaman::tulisMutasi(db_, pja, r.akun.userId, r.akun.tglEdit);

    // The range paid with the instalment's number (and, for kind "M", the
    // row "s/d" rewritten and the later interest recomputed); the rows it
    // changed keep their generated form for the undo of the instalment.
    RekeningPinjaman rek = rekeningBaru(r.akun, h.jadwal, jenisM);
    PermintaanPinjaman p;
    p.dari = r.dari;
    p.sampai = r.sampai;
    p.tanggal = r.tglSaldo;
    p.userId = r.akun.userId;
    p.tglEdit = r.akun.tglEdit;
    // A copy taken before bayar changes h.jadwal in place; afterwards the generated rows could no
    // longer be read from it.
    const std::vector<BarisJadwal> sebelum = h.jadwal;
    const std::vector<int> ubah = JadwalAngsuran::bayar(h.jadwal, TransaksiPinjaman::pembayaran(rek, pja, p));
    // The account is new, so the full schedule is written and not just the rows in ubah: 12 rows
    // give the indices 0 to 11. Passing ubah instead would leave the unpaid rows out.
    std::vector<int> semua(h.jadwal.size());
    for (size_t k = 0; k < semua.size(); ++k) semua[k] = int(k);
    TabelPinjaman::tulisJadwal(db_, h.norek, h.jadwal, semua, true);
    // The images are stored under the instalment's receipt number, not the disbursement's, and
    // cover just the rows bayar reported as changed.
    TabelPinjaman::tulisCitra(db_, h.norek, notaAngsuran, sebelum, ubah);
    tx.commit();
    return h;
}
