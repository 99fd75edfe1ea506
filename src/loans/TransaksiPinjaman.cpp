/*
 * Records a loan's disbursement, instalments and payoff: the account row, a movement, the schedule
 * and the journal change in one transaction. muatPengaturan has to run first, because peran turns
 * a transaction code into a role through the settings it stores in p_. A window loads with
 * muatRekening, gets proposed amounts from siapkan and is checked by periksa, all without locks.
 * simpan then reads the same rows again under lock, repeats the checks and the calculation in
 * hitung, and writes. The version text built while loading ties the two halves together, so a loan
 * changed in between is refused.
 */
#include "loans/TransaksiPinjaman.h"
#include "loans/PinjamanDetail.h"
#include "loans/TabelPinjaman.h"
#include <QSqlQuery>
#include <limits>
#include "app/Umum.h"
#include "ledger/JournalWriter.h"
#include "ledger/PostingLock.h"
#include "master/NomorBukti.h"
#include "platform/Db.h"

namespace {
using namespace PinjamanDetail;


// muatAkun reads these columns by position, so a new one must not shift the others. The version
// text is column 25, and the posting lock, when asked for, is appended after it as column 26.
const QString kKolomRekening = QStringLiteral(
    "NOREK_PINJ, PRODUK_ID, ANGGOTA_ID, NO_PK, JENIS_ANGS_ID, HMB, TGL_BUKA, JW, TGL_JTEMPO, PLAFON, BUNGA, "
    "BUNGA_BLN, BAKI_DEBET, STATUS_LUNAS, STATUS_DROPPING, BIAYA_ADM, ANGS_KE, POKOK_BYR, BUNGA_BYR, TUNGG_POKOK, "
    "TUNGG_BUNGA, LEBIH_POKOK, LEBIH_BUNGA, SEKTOR_EKONOMI_ID, PERPANJANGAN_KE, "
    // What the save compares with what the window loaded.
    "CONCAT_WS('|', STATUS_DROPPING, STATUS_LUNAS, ANGS_KE, JW, PERPANJANGAN_KE, BAKI_DEBET, POKOK_BYR, BUNGA_BYR, "
    "TUNGG_POKOK, TUNGG_BUNGA, LEBIH_POKOK, LEBIH_BUNGA, PLAFON, BUNGA_BLN, JENIS_ANGS_ID, HMB, TGL_BUKA)");

// Positions 0 to 25 are read by number in bacaMutasi; change the order in both places together.
const QString kKolomMutasi = QStringLiteral(
    "NO_NOTA, NOREK_PINJ, SANDI_TRANS_ID, NO_URUT, TGL_TRANS, NOMINAL, BIAYA_ADM, BIAYA_DENDA, ANGS_KE, ANGS_POKOK, "
    "ANGS_BUNGA, TOTAL_ANGS, BAKI_DEBET, TOTAL_BUNGA, TUNGG_POKOK, TUNGG_BUNGA, LEBIH_POKOK, LEBIH_BUNGA, JW, "
    "BUNGA_BLN, ANGS_POKOK_DTL, ANGS_BUNGA_DTL, STATUS_ANGS_DTL, TOTAL_BUNGA_DTL, TGL_TRANS_DTL, NO_NOTA_DTL");

MutasiPinjaman bacaMutasi(const QSqlQuery &q) {
    MutasiPinjaman m;
    m.noNota = q.value(0).toString();
    m.norek = q.value(1).toString();
    m.sandi = q.value(2).toString();
    m.noUrut = q.value(3).toInt();
    m.tglTrans = tanggalDari(q.value(4));
    m.nominal = Db::money(q.value(5));
    m.biayaAdm = Db::money(q.value(6));
    m.biayaDenda = Db::money(q.value(7));
    m.angsKe = q.value(8).toInt();
    m.angsPokok = Db::money(q.value(9));
    m.angsBunga = Db::money(q.value(10));
    m.totalAngs = Db::money(q.value(11));
    m.bakiDebet = Db::money(q.value(12));
    m.totalBunga = Db::money(q.value(13));
    m.tunggPokok = Db::money(q.value(14));
    m.tunggBunga = Db::money(q.value(15));
    m.lebihPokok = Db::money(q.value(16));
    m.lebihBunga = Db::money(q.value(17));
    m.jw = q.value(18).toInt();
    m.bungaBln = Db::money(q.value(19));
    m.pokokDtl = Db::money(q.value(20));
    m.bungaDtl = Db::money(q.value(21));
    m.statusDtl = q.value(22).toInt();
    // A NULL leaves the field as MutasiPinjaman initialises it, which keeps "no total stored"
    // apart from a stored total.
    if (!q.value(23).isNull()) m.totalBungaDtl = Db::money(q.value(23));
    m.tglTransDtl = tanggalDari(q.value(24));
    m.noNotaDtl = q.value(25).toString();
    return m;
}

}  // namespace

// The pointer refers to an entry of the sandi list, so it must not be kept across a reload of the
// settings. An unknown id gives null.
const SandiPinjaman *PengaturanPinjaman::cariSandi(const QString &id) const {
    for (const SandiPinjaman &s : sandi)
        if (s.id == id) return &s;
    return nullptr;
}

// Searches by row number, not by position: the save loads a schedule that starts at the first paid
// row, so row 4 may sit at index 0. Null means the row does not exist or was not loaded, and
// callers have to test for it.
const BarisJadwal *RekeningPinjaman::baris(int nomor) const {
    for (const BarisJadwal &b : jadwal)
        if (b.nomor == nomor) return &b;
    return nullptr;
}

TransaksiPinjaman::TransaksiPinjaman(QSqlDatabase db) : db_(db) {}

// Counts each statement that goes through here. In the save, work that reaches the database by
// another route raises statements_ by hand beside the call.
QSqlQuery TransaksiPinjaman::exec(const QString &sql, const QVariantList &params) const {
    ++statements_;
    return Db::exec(db_, sql, params);
}

// Fills a local copy and assigns it to p_ as the last step, so the old settings stay whole until
// the new ones are complete.
void TransaksiPinjaman::muatPengaturan(bool cekDenda) {
    PengaturanPinjaman p;
    p.cekDenda = cekDenda;
    QSqlQuery q = exec(QStringLiteral("SELECT sandi_trans_id, nama, no_nota, status_display FROM tm_sandi_trans WHERE kategori_id = '3' "
                                      "ORDER BY sandi_trans_id"));
    while (q.next()) {
        SandiPinjaman s{q.value(0).toString(), q.value(1).toString(), q.value(3).toString() == QLatin1String("1")};
        const QString peran = q.value(2).toString().trimmed();
        // The first code in id order takes a role. If codes 01 and 05 are both marked PJA, 01
        // becomes the instalment code, while 05 stays in the list without a role and peran answers
        // Lain for it.
        auto isi = [&](QString &slot, const char *huruf) {
            if (slot.isEmpty() && peran == QLatin1String(huruf)) slot = s.id;
        };
        isi(p.sandiPJR, "PJR");
        isi(p.sandiPJA, "PJA");
        isi(p.sandiPJL, "PJL");
        isi(p.sandiPPJ, "PPJ");
        p.sandi << s;
    }
    // Two scalar subqueries without a FROM give one row even when a setting is missing; the
    // missing one arrives as NULL.
    QSqlQuery k = exec(QStringLiteral(
        "SELECT (SELECT PerkiraanKas FROM mkonfigurasi WHERE idKonfigurasi = 1),"
        " (SELECT nilainum FROM tm_setupall WHERE `groups` = 'HitungNilaiDenda' ORDER BY subgroups LIMIT 1)"));
    if (k.next()) {
        p.kas = k.value(0).toString();
        // raw() counts in units of 1/Currency::Scale, so the division brings the rounded value
        // back to a plain whole number for hariDenda.
        p.modeDenda = int(Db::money(k.value(1)).rounded(0).raw() / Currency::Scale);
    }
    p_ = p;
}

// The empty test comes first because a role that no code fills has an empty slot, which an empty
// code would otherwise match. The PPJ code is loaded but maps to Lain here, so the save refuses
// it.
PeranSandi TransaksiPinjaman::peran(const QString &sandi) const {
    if (sandi.isEmpty()) return PeranSandi::Lain;
    if (sandi == p_.sandiPJR) return PeranSandi::Realisasi;
    if (sandi == p_.sandiPJA) return PeranSandi::Angsuran;
    if (sandi == p_.sandiPJL) return PeranSandi::Pelunasan;
    return PeranSandi::Lain;
}

// Loads the account row and then its product, member and sector. With kunci the account row stays
// locked until the transaction ends, so such a call belongs inside one. When r is given, the
// posting lock is evaluated in the same statement and returned through terkunci.
void TransaksiPinjaman::muatAkun(RekeningPinjaman &rek, bool kunci, const PermintaanPinjaman *r,
                                 bool *terkunci) const {
    QVariantList v;
    // The lock expression stands in the SELECT list, ahead of the WHERE, so its parameters must be
    // bound before the loan number.
    if (r) v = PostingLock::paramPinjaman(rek.norek, r->sandi, r->tanggal);
    v << rek.norek;
    QSqlQuery q = exec(QStringLiteral("SELECT ") + kKolomRekening
                           + (r ? QStringLiteral(", ") + PostingLock::sqlPinjaman() : QString())
                           + QStringLiteral(" FROM tp_pinj_m WHERE NOREK_PINJ = ?")
                           + (kunci ? QStringLiteral(" FOR UPDATE") : QString()),
                       v);
    rek.ada = q.next();
    if (!rek.ada) return;
    // Column 26 exists only when r was given; the test on r comes first so that it is not read
    // otherwise.
    if (terkunci) *terkunci = r && q.value(26).toInt() != 0;
    rek.norek = q.value(0).toString();
    rek.produkId = q.value(1).toString();
    rek.anggotaId = q.value(2).toString();
    rek.noPk = q.value(3).toString();
    rek.jenisAngs = q.value(4).toInt();
    rek.hmb = q.value(5).toString();
    rek.tglBuka = tanggalDari(q.value(6));
    rek.jw = q.value(7).toInt();
    rek.tglJtempo = tanggalDari(q.value(8));
    rek.plafon = Db::money(q.value(9));
    rek.bunga = Db::money(q.value(10));
    rek.bungaBln = Db::money(q.value(11));
    rek.bakiDebet = Db::money(q.value(12));
    rek.statusLunas = q.value(13).toString();
    rek.statusDropping = q.value(14).toString();
    rek.biayaAdm = Db::money(q.value(15));
    rek.angsKe = q.value(16).toInt();
    rek.pokokByr = Db::money(q.value(17));
    rek.bungaByr = Db::money(q.value(18));
    rek.tunggPokok = Db::money(q.value(19));
    rek.tunggBunga = Db::money(q.value(20));
    rek.lebihPokok = Db::money(q.value(21));
    rek.lebihBunga = Db::money(q.value(22));
    const int sektor = q.value(23).toInt();
    rek.perpanjanganKe = q.value(24).toInt();
    // The database builds this text from the stored values, so two reads of an unchanged row
    // compare equal without any number formatting here. muatTerakhir completes it.
    rek.versi = q.value(25).toString();

    // The product, the member and the sector: read, not locked.
    QSqlQuery p = exec(QStringLiteral(
        "SELECT p.produk_id, p.nama, p.jns_pinj, p.JNS_PINJ_AUTO_JURNAL, p.adm, p.penjualan_mtr_realisasi,"
        " p.persediaan_mtr_realisasi, p.denda, p.no_akun, p.bunga_no_akun, p.denda_no_akun, p.biaya_adm_no_akun,"
        " p.penjualan_mtr_no_akun, p.persediaan_mtr_no_akun, a.nama, a.alamat, s.sektor_ekonomi,"
        " p.penjualan_mtr_ppj, p.persediaan_mtr_ppj"
        " FROM (SELECT 1) x LEFT JOIN tm_produk p ON p.produk_id = ?"
        " LEFT JOIN tm_anggota a ON a.anggota_id = ? LEFT JOIN tm_sektor_ekonomi s ON s.sektor_ekonomi_id = ?"),
        {rek.norek.left(2), rek.anggotaId, QString::number(sektor)});
    // The one-row derived table with left joins yields a row even if the product, member or sector
    // is absent, leaving those fields NULL. The product is found by the first two characters of
    // the loan number, not by PRODUK_ID: a number starting 0134 reads product 01.
    if (p.next()) {
        ProdukPinjaman &pr = rek.produk;
        pr.id = p.value(0).toString();
        pr.nama = p.value(1).toString();
        pr.jnsPinj = p.value(2).toString().trimmed();
        pr.autoJurnal = p.value(3).toString();
        pr.adm = Db::money(p.value(4));
        pr.penjMtr = Db::money(p.value(5));
        pr.persMtr = Db::money(p.value(6));
        pr.denda = Db::money(p.value(7));
        pr.noAkun = p.value(8).toString();
        pr.bungaNoAkun = p.value(9).toString();
        pr.dendaNoAkun = p.value(10).toString();
        pr.admNoAkun = p.value(11).toString();
        pr.penjMtrNoAkun = p.value(12).toString();
        pr.persMtrNoAkun = p.value(13).toString();
        rek.nama = p.value(14).toString();
        rek.alamat = p.value(15).toString();
        rek.sektor = p.value(16).toString();
        pr.penjMtrPpj = Db::money(p.value(17));
        pr.persMtrPpj = Db::money(p.value(18));
    }
}

// Call it once after each muatAkun: it appends to the version text that muatAkun has just set, and
// a second call would append again and make the comparison in the save fail.
void TransaksiPinjaman::muatTerakhir(RekeningPinjaman &rek, bool kunci) const {
    // The newest movement by its number: one row, whatever the history.
    QSqlQuery q = exec(QStringLiteral("SELECT ") + kKolomMutasi
                           + QStringLiteral(" FROM tp_pinj_mutasi WHERE NOREK_PINJ = ? ORDER BY NO_URUT DESC LIMIT 1")
                           + (kunci ? QStringLiteral(" FOR UPDATE") : QString()),
                       {rek.norek});
    rek.terakhir.reset();
    if (q.next()) rek.terakhir = bacaMutasi(q);
    // The receipt number of the newest movement becomes the tail of the version, so a new movement
    // shows even if the account columns came out the same. A loan without movements ends in a bare
    // bar.
    rek.versi += QStringLiteral("|") + (rek.terakhir ? rek.terakhir->noNota : QString());
}

// Replaces the loaded schedule with rows dari to sampai, both included. Each row is joined to the
// movement whose receipt it carries, which supplies the arrears left by that payment. With kunci
// the read locks the rows for the rest of the transaction.
void TransaksiPinjaman::muatJadwal(RekeningPinjaman &rek, int dari, int sampai, bool kunci) const {
    rek.jadwal.clear();
    QSqlQuery q = exec(QStringLiteral(
        "SELECT d.DET_ID, d.NOMOR, d.TGL_ANGS, d.TGL_TRANS, d.POKOK, d.BUNGA, d.TOTAL_ANGS, d.BAKI_DEBET,"
        " d.TOTAL_BUNGA, d.NO_NOTA, d.STATUS_ANGS, d.STAFF_ID, d.TGL_EDIT, m.NO_NOTA, m.TUNGG_POKOK, m.TUNGG_BUNGA"
        " FROM tp_pinj_d d LEFT JOIN tp_pinj_mutasi m ON m.NOREK_PINJ = d.NOREK_PINJ AND m.NO_NOTA = d.NO_NOTA"
        " WHERE d.NOREK_PINJ = ? AND d.NOMOR BETWEEN ? AND ? ORDER BY d.NOMOR")
        + (kunci ? QStringLiteral(" FOR UPDATE") : QString()),
        {rek.norek, dari, sampai});
    while (q.next()) {
        BarisJadwal b;
        b.detId = q.value(0).toInt();
        b.nomor = q.value(1).toInt();
        b.tglAngs = tanggalDari(q.value(2));
        b.tglTrans = tanggalDari(q.value(3));
        b.pokok = Db::money(q.value(4));
        b.bunga = Db::money(q.value(5));
        b.totalAngs = Db::money(q.value(6));
        b.bakiDebet = Db::money(q.value(7));
        b.totalBunga = Db::money(q.value(8));
        b.noNota = q.value(9).toString();
        b.statusAngs = q.value(10).toInt();
        b.staffId = q.value(11).toString();
        b.tglEdit = q.value(12).toDateTime();
        // No matching movement means the row has no payment on record under that receipt, and its
        // arrears keep their initial values.
        if (!q.value(13).isNull()) {
            b.tunggPokok = Db::money(q.value(14));
            b.tunggBunga = Db::money(q.value(15));
        }
        rek.jadwal.push_back(b);
    }
}

// Reads everything without locks, for showing and for the checks before a save. The versi it
// produces is what the request should carry back, since simpanSekali compares it with a fresh
// read. A blank number returns without touching the database.
RekeningPinjaman TransaksiPinjaman::muatRekening(const QString &norek) const {
    RekeningPinjaman rek;
    rek.norek = norek.trimmed();
    if (rek.norek.isEmpty()) return rek;
    muatAkun(rek, false);
    if (!rek.ada) return rek;
    muatTerakhir(rek, false);
    muatJadwal(rek, 1, std::numeric_limits<int>::max(), false);
    return rek;
}

// The inner join leaves out a loan whose member row does not exist.
QString TransaksiPinjaman::sqlDaftar() {
    return QStringLiteral(
        "SELECT a.NOREK_PINJ, RIGHT(a.NOREK_PINJ, 5) AS NOREK, LEFT(a.NOREK_PINJ, 4) AS JNS_PINJ, a.plafon,"
        " a.TGL_BUKA, a.tgl_jtempo, a.anggota_id, a.baki_debet, a.ao, b.nama, b.alamat, a.pokok_byr, a.bunga_byr"
        " FROM tp_pinj_m a JOIN tm_anggota b ON b.anggota_id = a.anggota_id where 1 = 1 order by nama");
}

// Decides from the account's state alone whether the role is allowed. A settled loan is reported
// before an undisbursed one, so the order of the tests decides which message appears.
std::optional<PenolakanPinjaman> TransaksiPinjaman::cekRekening(const RekeningPinjaman &rek, PeranSandi peran) const {
    const FokusPinjaman f = FokusPinjaman::Rekening;
    switch (peran) {
    case PeranSandi::Realisasi:
        if (rek.statusDropping == QLatin1String("1")) return tolak(QStringLiteral("Pinjaman Sudah diadakan penarikan, ...!"), f);
        return std::nullopt;
    case PeranSandi::Angsuran:
    case PeranSandi::Pelunasan:
        if (rek.statusLunas == QLatin1String("1")) return tolak(QStringLiteral("Pinjaman Sudah lunas, ...!"), f);
        if (rek.statusDropping != QLatin1String("1")) return tolak(QStringLiteral("Pinjaman Belum Realisasi, ...!"), f);
        // ANGS_KE is the last instalment paid. With a term of 12, a loan at 11 may pay once more,
        // and one at 12 needs an extension first.
        if (peran == PeranSandi::Angsuran && rek.angsKe >= rek.jw)
            return tolak(QStringLiteral("Angsuran Tidak Boleh Melebihi Jangka Waktu, Lakukan Perpanjangan ...!"), f);
        // At the end of the term a payoff is refused only while principal is outstanding. A loan
        // with a zero balance can still be unsettled because of interest arrears, and that one
        // passes.
        if (peran == PeranSandi::Pelunasan && rek.angsKe >= rek.jw && rek.bakiDebet > kNol)
            return tolak(QStringLiteral("Lakukan Perpanjangan ...!"), f);
        return std::nullopt;
    case PeranSandi::Lain:
        break;
    }
    return std::nullopt;
}

namespace {
// The latest date a new movement may not precede: the last paid row's and
// the newest movement's.
QDate batasTanggal(const RekeningPinjaman &rek) {
    // Takes the later of the two dates. In a save the schedule starts at the first row being paid,
    // so the last paid row is often not loaded and the newest movement alone sets the limit. An
    // invalid result means there is no limit.
    QDate d;
    if (const BarisJadwal *b = rek.baris(rek.angsKe)) d = b->tglTrans;
    if (rek.terakhir && rek.terakhir->tglTrans.isValid() && (!d.isValid() || rek.terakhir->tglTrans > d))
        d = rek.terakhir->tglTrans;
    return d;
}

// The same day as the limit is accepted; only an earlier one is refused.
std::optional<PenolakanPinjaman> cekTanggal(const RekeningPinjaman &rek, const QDate &tanggal) {
    if (!tanggal.isValid()) return tolak(QStringLiteral("Tanggal Transaksi tidak valid ..!"), FokusPinjaman::Tanggal);
    const QDate batas = batasTanggal(rek);
    if (batas.isValid() && tanggal < batas)
        return tolak(QStringLiteral("Tanggal Transaksi Tidak Boleh Lebih Kecil Dari ") + batas.toString(kFormatTgl)
                         + QStringLiteral("/ ...!"),
                     FokusPinjaman::Tanggal);
    return std::nullopt;
}
}  // namespace

// Proposes the amounts for a new movement, or gives the reason it cannot be made. It writes
// nothing and runs no query, working on what muatRekening loaded. A code without a role returns
// before bolehSimpan is set.
std::variant<PersiapanPinjaman, PenolakanPinjaman> TransaksiPinjaman::siapkan(const RekeningPinjaman &rek,
                                                                              const QString &sandi,
                                                                              const QDate &tanggal) const {
    if (auto t = cekTanggal(rek, tanggal)) return *t;
    PersiapanPinjaman s;
    s.peran = peran(sandi);
    if (s.peran == PeranSandi::Lain) return s;
    if (auto t = cekRekening(rek, s.peran)) return *t;
    s.bolehSimpan = true;
    if (s.peran == PeranSandi::Realisasi) {
        // The product's adm is a percentage of the loan amount: 10,000,000 at 1.5 gives
        // 15,000,000, divided by 100 is 150,000.
        s.biayaAdm = rek.plafon.mul(rek.produk.adm).mulDiv(1, 100);
        s.penjMtr = rek.produk.penjMtr;
        s.persMtr = rek.produk.persMtr;
        return s;
    }
    // The proposal covers one row, the one after the last paid: after instalment 5 both ends are
    // 6.
    s.dari = s.sampai = rek.angsKe + 1;
    const BarisJadwal *b = rek.baris(s.dari);
    // A payoff proposes the whole outstanding balance as principal, but the interest of the next
    // row alone. With 3,000,000 outstanding and 50,000 interest on that row, it proposes 3,050,000
    // in total.
    s.angsPokok = s.peran == PeranSandi::Pelunasan ? rek.bakiDebet : (b ? b->pokok : kNol);
    s.angsBunga = b ? b->bunga : kNol;
    return s;
}

// Adds up what was due over a range, which hitung later compares with what was paid. It checks the
// upper ends only; cekRentang covers a start below 1 or a reversed range.
std::variant<HarapanPinjaman, PenolakanPinjaman> TransaksiPinjaman::rentang(const RekeningPinjaman &rek,
                                                                            PeranSandi peran, int dari, int sampai) {
    if (rek.jw < dari || rek.jw < sampai)
        return tolak(QStringLiteral("Angsuran ke tidak boleh melebihi jangka waktu ..!"), FokusPinjaman::Dari);
    HarapanPinjaman h;
    for (int n = dari; n <= sampai; ++n) {
        const BarisJadwal *b = rek.baris(n);
        // Assigned, not added, because the balance is due once however many rows the range has. It
        // stands before the null test so that a missing row does not lose it.
        if (peran == PeranSandi::Pelunasan) h.pokok = rek.bakiDebet;
        if (!b) continue;
        if (peran != PeranSandi::Pelunasan) h.pokok += b->angsPokok();
        h.bunga += b->angsBunga();
    }
    return h;
}

// Works out the complete movement and the account's new totals from its arguments alone, so
// periksa and the save get the same answer for the same rows. The receipt number and sequence
// number are not set here; the save fills them in.
MutasiPinjaman TransaksiPinjaman::hitung(const RekeningPinjaman &rek, PeranSandi peran, const PermintaanPinjaman &r,
                                         const HarapanPinjaman &harapan) {
    MutasiPinjaman m;
    m.norek = rek.norek;
    m.sandi = r.sandi;
    m.tglTrans = r.tanggal;
    m.jw = rek.jw;
    m.bungaBln = rek.bungaBln;
    m.statusLunas = rek.statusLunas.isEmpty() ? QStringLiteral("0") : rek.statusLunas;
    m.angsKeRekening = rek.angsKe;
    if (peran == PeranSandi::Realisasi) {
        m.nominal = rek.plafon;
        m.biayaAdm = r.biayaAdm;
        m.bakiDebet = rek.plafon;
        // A disbursement starts the count afresh. Paid totals, arrears and advances are left at
        // their initial values, and the save writes those to the account too.
        m.angsKeRekening = 0;
        return m;
    }
    // A movement over several rows is filed under the last: paying 6 to 8 stores 8.
    m.angsKe = r.sampai;
    m.angsPokok = r.angsPokok;
    m.angsBunga = r.angsBunga;
    m.totalAngs = m.angsPokok + m.angsBunga;
    m.nominal = m.totalAngs;
    m.biayaDenda = r.biayaDenda;
    m.bakiDebet = rek.bakiDebet - m.angsPokok;
    const BarisJadwal *to = rek.baris(r.sampai);
    const bool sudah = to && to->lunas();
    // The difference to what was due, offset against the account's own
    // arrears and advances (a paid row was due nothing more).
    const Currency dP = (rek.lebihPokok - rek.tunggPokok) + (sudah ? m.angsPokok : m.angsPokok - harapan.pokok);
    // Interest works the same way. With 5,000 arrears, 20,000 due and 30,000 paid, dB is -5,000 +
    // 10,000 = 5,000, an advance; paying just 20,000 leaves -5,000, which is stored as arrears of
    // 5,000. One side at most is non-zero.
    const Currency dB = (rek.lebihBunga - rek.tunggBunga) + (sudah ? m.angsBunga : m.angsBunga - harapan.bunga);
    (dP.isNegative() ? m.tunggPokok : m.lebihPokok) = dP.isNegative() ? -dP : dP;
    (dB.isNegative() ? m.tunggBunga : m.lebihBunga) = dB.isNegative() ? -dB : dB;
    // Once the balance is zero no principal can be owed or paid ahead, so a leftover difference
    // against the schedule is dropped. This must come before the status test, which would
    // otherwise see stale principal arrears.
    if (m.bakiDebet.isZero()) m.tunggPokok = m.lebihPokok = Currency();
    // Interest arrears keep a loan open: a zero balance with 10,000 interest missing still gives
    // status 0.
    m.statusLunas = m.bakiDebet.isZero() && m.tunggPokok.isZero() && m.tunggBunga.isZero() ? QStringLiteral("1")
                                                                                            : QStringLiteral("0");
    m.pokokByr = rek.pokokByr + m.angsPokok;
    m.bungaByr = rek.bungaByr + m.angsBunga;
    m.totalBunga = m.bungaByr;
    // The account's counter moves only for an instalment on a row not yet paid. A payoff, or a
    // further payment on a paid row, leaves it where it was.
    if (peran == PeranSandi::Angsuran && !sudah) m.angsKeRekening = r.sampai;
    // Keeps the last row of the range as it stood before this payment. That holds because hitung
    // runs before JadwalAngsuran::bayar changes the schedule.
    if (to) {
        m.pokokDtl = rek.produk.jenisM() ? Currency() : to->pokok;
        m.bungaDtl = to->bunga;
        m.statusDtl = to->statusAngs;
        m.totalBungaDtl = to->totalBunga;
        m.tglTransDtl = to->tglTrans;
        m.noNotaDtl = to->noNota;
    }
    return m;
}

// Gives the days that count for the penalty; an invalid date or any mode other than 1 and 2 gives
// 0. The caller supplies the number of holidays, and mode 2 ignores it.
int TransaksiPinjaman::hariDenda(int mode, const QDate &jatuhTempo, const QDate &bayar, int libur) {
    if (!jatuhTempo.isValid() || !bayar.isValid()) return 0;
    if (mode == 1) {
        if (bayar <= jatuhTempo) return 0;
        const int n = int(jatuhTempo.daysTo(bayar));
        int akhirPekan = 0;
        // Counts Saturdays and Sundays with both end dates included. Due on a Friday and paid the
        // next Wednesday is 5 days with 2 weekend days; with 1 holiday, 5 - 1 - 2 leaves 2. The
        // floor at 0 is needed because the deductions can exceed the days.
        for (QDate d = jatuhTempo; d <= bayar; d = d.addDays(1))
            if (d.dayOfWeek() >= 6) ++akhirPekan;
        return std::max(0, n - libur - akhirPekan);
    }
    // Three days of grace, but once they are passed the days count from the due date: due on the
    // 10th, paying on the 13th gives 0 and on the 14th gives 4.
    if (mode == 2) return bayar > jatuhTempo.addDays(3) ? int(jatuhTempo.daysTo(bayar)) : 0;
    return 0;
}

namespace {
// days x instalment x rate / 100, the quotient to 1/10000.
Currency dasarDenda(int hari, const Currency &angsuran, const Currency &q) {
    // With 4 days, an instalment of 500,000 and a rate of 0.1, the product is 50,000, and times 4
    // over 100 it is 2,000.
    return angsuran.mul(q).mulDiv(hari, 100);
}
}  // namespace

// Proposes a penalty from the last row of the range alone. totalAngs merely decides whether there
// is a payment to consider; the amount rests on that row's own instalment. With the check switched
// off, nothing paid or the row not loaded, the result stays empty.
DendaPinjaman TransaksiPinjaman::cekDenda(const RekeningPinjaman &rek, int sampai, const QDate &tanggal,
                                          const Currency &totalAngs) const {
    DendaPinjaman d;
    if (!p_.cekDenda || !(totalAngs > kNol)) return d;
    const BarisJadwal *b = rek.baris(sampai);
    if (!b) return d;
    int libur = 0;
    // Holidays matter in mode 1 only, and only for a late payment, so the query is spared
    // otherwise. Both end dates are included, as in the weekend count.
    if (p_.modeDenda == 1 && tanggal > b->tglAngs)
        libur = Db::scalar(db_, QStringLiteral("SELECT COUNT(*) FROM tm_harilibur WHERE harilibur BETWEEN ? AND ?"),
                           {Db::date(b->tglAngs), Db::date(tanggal)}).toInt();
    d.hari = hariDenda(p_.modeDenda, b->tglAngs, tanggal, libur);
    d.nilai = JadwalAngsuran::r50(dasarDenda(d.hari, b->totalAngs, rek.produk.denda));
    d.tampil = d.hari >= 1;
    return d;
}

// For a number of days given directly, so neither the mode nor the cekDenda switch is consulted.
// The quotient is rounded to a whole amount before r50, a step cekDenda does not take.
Currency TransaksiPinjaman::dendaDariHari(const RekeningPinjaman &rek, int sampai, int hari) {
    const BarisJadwal *b = rek.baris(sampai);
    if (!b) return {};
    return JadwalAngsuran::r50(dasarDenda(hari, b->totalAngs, rek.produk.denda).rounded(0));
}

namespace {
// The checks on the values of a movement, made before the question on the
// loaded rows and again in the save on the locked ones.
std::optional<PenolakanPinjaman> cekNilai(const PermintaanPinjaman &r, PeranSandi peran, const MutasiPinjaman &m) {
    for (const Currency *c : {&r.angsPokok, &r.angsBunga, &r.biayaDenda})
        if (c->isNegative()) return tolak(QStringLiteral("Nilai angsuran tidak boleh minus ..!"), FokusPinjaman::Pokok);
    for (const Currency *c : {&r.biayaAdm, &r.penjMtr, &r.persMtr})
        if (c->isNegative()) return tolak(QStringLiteral("Nilai biaya tidak boleh minus ..!"), FokusPinjaman::Biaya);
    // Principal above the outstanding balance would push it below zero: 1,200,000 paid against
    // 1,000,000 stops here.
    if (m.bakiDebet.isNegative()) return tolak(QStringLiteral("Nilai Baki Debet Tidak Boleh Minus ..!"), FokusPinjaman::Pokok);
    // A payoff has to close the loan in one movement. Leaving any balance, or interest short of
    // what was due plus old arrears, is refused rather than stored as a partial payoff.
    if (peran == PeranSandi::Pelunasan && (!m.bakiDebet.isZero() || m.tunggBunga > kNol))
        return tolak(QStringLiteral("Angsuran belum lunas atau masih punya tunggakan ...!"), FokusPinjaman::Pokok);
    return std::nullopt;
}

std::optional<PenolakanPinjaman> cekRentang(const RekeningPinjaman &rek, PeranSandi peran, const PermintaanPinjaman &r) {
    // A disbursement pays no rows, so its dari and sampai are ignored.
    if (peran == PeranSandi::Realisasi) return std::nullopt;
    if (rek.jw < r.dari || rek.jw < r.sampai)
        return tolak(QStringLiteral("Angsuran ke tidak boleh melebihi jangka waktu ..!"), FokusPinjaman::Dari);
    if (r.dari < 1 || r.sampai < r.dari)
        return tolak(QStringLiteral("Angsuran ke ") + QString::number(r.dari) + QStringLiteral(" s/d ")
                         + QString::number(r.sampai) + QStringLiteral(" tidak valid ..!"),
                     FokusPinjaman::Dari);
    return std::nullopt;
}

// Tells an unknown code from a known one without a role. The second case also catches a duplicate
// code that lost its role to an earlier one in muatPengaturan.
std::optional<PenolakanPinjaman> cekSandi(const PengaturanPinjaman &p, PeranSandi peran, const PermintaanPinjaman &r) {
    if (!p.cariSandi(r.sandi))
        return tolak(QStringLiteral("Sandi Transaksi: '") + r.sandi + QStringLiteral("', tidak ada ...!"), FokusPinjaman::Sandi);
    if (peran == PeranSandi::Lain)
        return tolak(QStringLiteral("Sandi Transaksi: '") + r.sandi
                         + QStringLiteral("', bukan realisasi, angsuran atau pelunasan ...!"),
                     FokusPinjaman::Sandi);
    return std::nullopt;
}
}  // namespace

// A check before the question to the user, made on rows loaded without locks. Passing is no
// promise: simpanSekali repeats the checks on locked rows, and a rule added here has to be added
// there as well.
std::optional<PenolakanPinjaman> TransaksiPinjaman::periksa(const PermintaanPinjaman &r,
                                                            const RekeningPinjaman &rek) const {
    if (r.norek.trimmed().isEmpty())
        return tolak(QStringLiteral("Nomor Rekening Pinjaman Tidak Boleh Blank ..!"), FokusPinjaman::Rekening);
    if (r.sandi.trimmed().isEmpty())
        return tolak(QStringLiteral("Sandi Transaksi Tidak Boleh Blank ..!"), FokusPinjaman::Sandi);
    const PeranSandi pr = peran(r.sandi);
    HarapanPinjaman h;
    if (pr != PeranSandi::Realisasi && pr != PeranSandi::Lain) {
        auto v = rentang(rek, pr, r.dari, r.sampai);
        if (auto *t = std::get_if<PenolakanPinjaman>(&v)) return *t;
        h = std::get<HarapanPinjaman>(v);
    }
    const MutasiPinjaman m = hitung(rek, pr, r, h);
    if (m.bakiDebet.isNegative()) return tolak(QStringLiteral("Nilai Baki Debet Tidak Boleh Minus ..!"), FokusPinjaman::Pokok);
    if (auto t = cekSandi(p_, pr, r)) return t;
    if (auto t = cekRentang(rek, pr, r)) return t;
    if (auto t = cekNilai(r, pr, m)) return t;
    if (auto t = cekRekening(rek, pr)) return t;
    if (auto t = cekTanggal(rek, r.tanggal)) return t;
    // The only query of this method, left to the end so that the cheaper refusals come first. A
    // non-empty text is the reason for the lock.
    const QString kunci = PostingLock::pinjaman(db_, r.norek, r.sandi, r.tanggal);
    if (!kunci.isEmpty()) return tolak(kunci, FokusPinjaman::Rekening);
    return std::nullopt;
}

// A deadlock rolls back the whole attempt, so the retry repeats all of simpanSekali. That works
// because each attempt loads its own RekeningPinjaman and computes from it; statements_ alone
// carries on counting across attempts.
std::variant<HasilPinjaman, PenolakanPinjaman> TransaksiPinjaman::simpan(const PermintaanPinjaman &r) const {
    return Db::retryOnDeadlock([&] { return simpanSekali(r); });
}

// Gathers what JadwalAngsuran::bayar needs to spread the payment over the rows. It must be called
// after the receipt number is set in m. bakiSebelum is the balance before the payment and
// bakiMutasi the one after it, so rek has to hold the old balance still.
PembayaranJadwal TransaksiPinjaman::pembayaran(const RekeningPinjaman &rek, const MutasiPinjaman &m,
                                               const PermintaanPinjaman &r) {
    PembayaranJadwal p;
    p.dari = r.dari;
    p.sampai = r.sampai;
    p.tanggal = r.tanggal;
    p.noNota = m.noNota;
    p.staffId = r.userId;
    p.tglEdit = r.tglEdit;
    p.angsPokok = m.angsPokok;
    p.angsBunga = m.angsBunga;
    p.bakiMutasi = m.bakiDebet;
    p.bakiSebelum = rek.bakiDebet;
    p.bungaByr = m.bungaByr;
    p.jenisM = rek.produk.jenisM();
    p.jenisAngs = rek.jenisAngs;
    p.bungaBln = rek.bungaBln;
    return p;
}

// idx holds positions in rows, not instalment numbers. With nothing to write it returns before
// counting a statement.
void TransaksiPinjaman::tulisJadwal(const QString &norek, const std::vector<BarisJadwal> &rows,
                                    const std::vector<int> &idx, bool baru) const {
    if (idx.empty()) return;
    ++statements_;
    TabelPinjaman::tulisJadwal(db_, norek, rows, idx, baru);
}

// One attempt at the save. Rows are locked in a fixed order: account, newest movement, schedule,
// then the receipt counter; keep that order, as changing it in one path invites deadlocks. Each
// refusal returns before the commit, so none of the writes is kept.
std::variant<HasilPinjaman, PenolakanPinjaman> TransaksiPinjaman::simpanSekali(const PermintaanPinjaman &r) const {
    // These checks need no rows, so they stand before the transaction and a plainly wrong request
    // takes no lock.
    if (r.norek.trimmed().isEmpty())
        return tolak(QStringLiteral("Nomor Rekening Pinjaman Tidak Boleh Blank ..!"), FokusPinjaman::Rekening);
    if (r.sandi.trimmed().isEmpty())
        return tolak(QStringLiteral("Sandi Transaksi Tidak Boleh Blank ..!"), FokusPinjaman::Sandi);
    const PeranSandi pr = peran(r.sandi);
    if (auto t = cekSandi(p_, pr, r)) return *t;
    if (!r.tanggal.isValid()) return tolak(QStringLiteral("Tanggal Transaksi tidak valid ..!"), FokusPinjaman::Tanggal);

    statements_ += 1;
    Db::Transaction tx(db_);
    // The account row first: a second save on this loan waits here, then
    // sees what the first one wrote.
    RekeningPinjaman rek;
    rek.norek = r.norek.trimmed();
    // With it, in the same read, the posting lock: posting may have landed
    // while the question was on screen.
    bool terkunci = false;
    muatAkun(rek, true, &r, &terkunci);
    if (!rek.ada)
        return tolak(QStringLiteral("Nomor Rekening Pinjaman ") + rek.norek + QStringLiteral(" tidak ada ..!"),
                     FokusPinjaman::Rekening);
    muatTerakhir(rek, true);
    // Both versions come from the same two loaders, so any difference means the account or its
    // newest movement changed since the window read it. A request without a version skips the
    // comparison. MuatUlang tells the caller to load again instead of correcting a field.
    if (!r.versi.isEmpty() && rek.versi != r.versi)
        return PenolakanPinjaman{QStringLiteral("Data pinjaman ") + rek.norek
                                     + QStringLiteral(" sudah diubah dari komputer lain, data dimuat ulang ..!"),
                                 FokusPinjaman::MuatUlang};
    if (auto t = cekRekening(rek, pr)) return *t;
    if (auto t = cekRentang(rek, pr, r)) return *t;

    HarapanPinjaman h;
    if (pr != PeranSandi::Realisasi) {
        // The rows of the range, and the later ones where the payment may
        // rewrite them; locked, newest arrears joined.
        const bool semua = rek.produk.jenisM() || (r.angsPokok.isZero() && r.angsBunga > kNol);
        // For rows 4 to 5 of a term of 12, an ordinary payment locks 4 to 5, while an
        // interest-only one locks 4 to 12.
        muatJadwal(rek, r.dari, semua ? rek.jw : r.sampai, true);
        // cekRentang has already held both ends against the term, the one thing rentang refuses,
        // so std::get finds the amounts here.
        h = std::get<HarapanPinjaman>(rentang(rek, pr, r.dari, r.sampai));
    }
    HasilPinjaman hasil;
    // A reference into the result: the receipt and sequence numbers set further down reach the
    // caller through it.
    MutasiPinjaman &m = hasil.mutasi;
    m = hitung(rek, pr, r, h);
    if (auto t = cekNilai(r, pr, m)) return *t;
    if (auto t = cekTanggal(rek, r.tanggal)) return *t;
    if (terkunci) return tolak(PostingLock::pesan(rek.norek, r.tanggal), FokusPinjaman::Rekening);
    // The journal lines are built before a number is drawn, so a refusal here comes before the
    // shared counter row is locked.
    auto jurnal = barisJurnal(m, rek.produk);
    if (auto *t = std::get_if<PenolakanPinjaman>(&jurnal)) return *t;
    hasil.jurnal = std::get<0>(jurnal);
    if (pr == PeranSandi::Realisasi) {
        auto fee = barisRealisasi(r.biayaAdm, r.penjMtr, r.persMtr, rek.produk);
        if (auto *t = std::get_if<PenolakanPinjaman>(&fee)) return *t;
        hasil.jurnalRealisasi = std::get<0>(fee);
    }

    // The receipt number: its counter row stays locked until the commit and
    // goes back with a rollback.
    m.noNota = NomorBukti::pinjaman(db_, r.tanggal);
    ++statements_;
    if (Db::scalar(db_, QStringLiteral("SELECT 1 FROM tp_pinj_mutasi WHERE NO_NOTA = ?"), {m.noNota}).isValid())
        return tolak(QStringLiteral("No Bukti: ") + m.noNota + QStringLiteral(", Sudah Ada ..!"), FokusPinjaman::Rekening);
    ++statements_;
    // A disbursement is number 0 and the first payment after it 1. The numbers must keep rising,
    // because muatTerakhir finds the newest movement by the highest one.
    m.noUrut = pr == PeranSandi::Realisasi ? 0 : (rek.terakhir ? rek.terakhir->noUrut + 1 : 1);

    const bool realisasi = pr == PeranSandi::Realisasi;
    // The optional fee column stands between ANGS_KE and the WHERE, and its parameter is slotted
    // in at the same place; the two conditions have to stay in step. A payment writes
    // STATUS_DROPPING back unchanged.
    exec(QStringLiteral("UPDATE tp_pinj_m SET STATUS_DROPPING = ?, STATUS_LUNAS = ?, POKOK_BYR = ?, BUNGA_BYR = ?,"
                        " BAKI_DEBET = ?, TUNGG_POKOK = ?, TUNGG_BUNGA = ?, LEBIH_POKOK = ?, LEBIH_BUNGA = ?,"
                        " ANGS_KE = ?")
             + (realisasi ? QStringLiteral(", BIAYA_ADM = ?") : QString()) + QStringLiteral(" WHERE NOREK_PINJ = ?"),
         QVariantList{realisasi ? QStringLiteral("1") : rek.statusDropping, m.statusLunas, Db::money(m.pokokByr),
                      Db::money(m.bungaByr), Db::money(m.bakiDebet), Db::money(m.tunggPokok), Db::money(m.tunggBunga),
                      Db::money(m.lebihPokok), Db::money(m.lebihBunga), m.angsKeRekening}
             + (realisasi ? QVariantList{Db::money(m.biayaAdm)} : QVariantList{}) + QVariantList{rek.norek});
    ++statements_;
    TabelPinjaman::tulisMutasi(db_, m, r.userId, r.tglEdit);

    if (realisasi) {
        // The highest DET_ID must be read before the delete below, after which it could no longer
        // be found. It is handed to the schedule builder as detIdAwal.
        QSqlQuery d = exec(QStringLiteral("SELECT DET_ID FROM tp_pinj_d WHERE NOREK_PINJ = ? ORDER BY DET_ID DESC LIMIT 1 "
                                          "FOR UPDATE"), {rek.norek});
        DasarJadwal dj;
        dj.plafon = rek.plafon;
        dj.jw = rek.jw;
        dj.bungaBln = rek.bungaBln;
        dj.tglBuka = rek.tglBuka;
        dj.hmb = rek.hmb;
        dj.jenisAngs = rek.jenisAngs;
        if (d.next()) {
            // Rows left from before are replaced by the new schedule.
            dj.detIdAwal = d.value(0).toInt();
            exec(QStringLiteral("DELETE FROM tp_pinj_d WHERE NOREK_PINJ = ?"), {rek.norek});
        }
        std::vector<BarisJadwal> rows = JadwalAngsuran::buat(dj);
        std::vector<int> semua(rows.size());
        for (size_t k = 0; k < rows.size(); ++k) semua[k] = int(k);
        tulisJadwal(rek.norek, rows, semua, true);
        hasil.barisJadwal = int(rows.size());
    } else {
        const PembayaranJadwal p = pembayaran(rek, m, r);
        // bayar changes rek.jadwal in place, so the old rows have to be copied first. The
        // positions it returns are used on both the copy and the changed list.
        const std::vector<BarisJadwal> sebelum = rek.jadwal;
        const std::vector<int> idx = JadwalAngsuran::bayar(rek.jadwal, p);
        if (!idx.empty()) {
            // The rows as they were, for the undo of this payment.
            ++statements_;
            TabelPinjaman::tulisCitra(db_, rek.norek, m.noNota, sebelum, idx);
            tulisJadwal(rek.norek, rek.jadwal, idx, false);
        }
        hasil.barisJadwal = int(idx.size());
    }

    // A tahunPerkiraan of 0 means the year of the transaction date.
    JournalWriter w(db_, m.noNota, r.tanggal, m.sandi, JournalWriter::Rekening::Pinjaman, rek.norek,
                    r.tahunPerkiraan ? r.tahunPerkiraan : r.tanggal.year(), r.userName);
    const SandiPinjaman *s = p_.cariSandi(m.sandi);
    w.setKeterangan(JournalWriter::keterangan(s ? s->nama : QString(), QStringLiteral("Pinjaman"), rek.norek, rek.nama));
    for (const BarisJurnalPinjaman &b : hasil.jurnal) w.add(b.kodePerk, b.debet, b.kredit, b.rowId);
    // Asked before the flush, while the lines are still waiting; a movement without journal lines
    // adds nothing to the count.
    if (w.pending()) ++statements_;
    w.flush();
    if (!hasil.jurnalRealisasi.empty()) {
        // The fees of a disbursement go into a journal of their own with a second number, drawn
        // only when there are fee lines, so that no number is used up for an empty journal.
        hasil.noBuktiRealisasi = NomorBukti::jurnalPinjaman(db_, r.tanggal);
        ++statements_;
        ++statements_;
        JournalWriter f(db_, hasil.noBuktiRealisasi, r.tanggal, m.sandi, JournalWriter::Rekening::Pinjaman, rek.norek,
                        r.tahunPerkiraan ? r.tahunPerkiraan : r.tanggal.year(), r.userName);
        f.setKeterangan(keteranganBiaya(db_, "RealisasiPinj1", "RealisasiPinj2", rek));
        for (const BarisJurnalPinjaman &b : hasil.jurnalRealisasi) f.add(b.kodePerk, b.debet, b.kredit, b.rowId);
        ++statements_;
        f.flush();
    }
    statements_ += 2;
    // Everything becomes visible to others at once here, and the row locks are released. A save
    // waiting on the same loan then reads the new version and is refused if its own is older.
    tx.commit();
    return hasil;
}
