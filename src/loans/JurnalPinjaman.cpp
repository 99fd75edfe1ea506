// The journal lines of the loan movements and of the fee vouchers of a
// disbursement and of an extension, and the receipt's values.
#include "loans/PinjamanDetail.h"
#include "loans/TransaksiPinjaman.h"
#include "ledger/JournalWriter.h"
#include "master/NomorBukti.h"

using namespace PinjamanDetail;

// The booking is a table of candidate lines chosen by the role of m.sandi. Candidates with no
// amount are dropped, and one remaining line without an account refuses the whole booking, so a
// caller gets a full set of lines, an empty set or a refusal, but not part of an entry.
std::variant<std::vector<BarisJurnalPinjaman>, PenolakanPinjaman> TransaksiPinjaman::barisJurnal(
    const MutasiPinjaman &m, const ProdukPinjaman &pr) const {
    std::vector<BarisJurnalPinjaman> l;
    const PeranSandi peranM = peran(m.sandi);
    struct Calon { QString akun; Currency debet, kredit; const char *nama; };
    std::vector<Calon> c;
    if (peranM == PeranSandi::Realisasi) {
        c = {{pr.noAkun, m.nominal, kNol, "pinjaman"}, {p_.kas, kNol, m.nominal, "kas"}};
    } else if (peranM == PeranSandi::Angsuran || peranM == PeranSandi::Pelunasan) {
        // A payoff books its penalty like an instalment: the receipt charges it.
        c = {{p_.kas, m.totalAngs + m.biayaDenda, kNol, "kas"},
             {pr.noAkun, kNol, m.angsPokok, "pinjaman"},
             {pr.bungaNoAkun, kNol, m.angsBunga, "bunga"},
             {pr.dendaNoAkun, kNol, m.biayaDenda, "denda"}};
    } else {
        // A role that books nothing here gives an empty list, not a refusal. Leaving at this point
        // also keeps c from being empty when c[0] is read below.
        return l;
    }
    // The first candidate carries the entry's full amount: the loan account's debit at a
    // disbursement, the cash debit at a payment. The cash side uses m.totalAngs and the credit
    // side m.angsPokok and m.angsBunga, so a payment balances when totalAngs is the sum of those
    // two.
    if (!(c[0].debet + c[0].kredit > kNol)) return l;
    for (const Calon &x : c) {
        const Currency jumlah = x.debet + x.kredit;
        // Amounts are tested before accounts, so a product with no penalty account still takes a
        // payment that has no penalty.
        if (!(jumlah > kNol)) continue;
        if (x.akun.trimmed().isEmpty())
            return tolak(QStringLiteral("Kode perkiraan ") + QString::fromLatin1(x.nama) + QStringLiteral(" produk ")
                             + pr.id + QStringLiteral(" belum diisi, data tidak dapat disimpan ..!"),
                         FokusPinjaman::Sandi);
        // Row numbers follow the lines kept, not the candidates. With principal 100,000, interest
        // 0 and penalty 5,000 the rows are cash 1, loan 2, penalty 3.
        l.push_back({x.akun, x.debet, x.kredit, int(l.size()) + 1});
    }
    return l;
}

std::variant<std::vector<BarisJurnalPinjaman>, PenolakanPinjaman> TransaksiPinjaman::barisRealisasi(
    const Currency &biayaAdm, const Currency &penjMtr, const Currency &persMtr, const ProdukPinjaman &pr) const {
    std::vector<BarisJurnalPinjaman> l;
    // The administration fee decides for the whole voucher: when it is zero, the two stamp amounts
    // are not booked either.
    if (!(biayaAdm > kNol)) return l;
    struct Calon { QString akun; Currency debet, kredit; const char *nama; };
    // Cash is debited with the sum of the three credits, so the voucher balances by construction.
    // A fee of 50,000 with 10,000 and 2,000 for stamps debits 62,000 and gives rows 1 to 4.
    const Calon c[] = {{p_.kas, biayaAdm + penjMtr + persMtr, kNol, "kas"},
                       {pr.admNoAkun, kNol, biayaAdm, "administrasi"},
                       {pr.penjMtrNoAkun, kNol, penjMtr, "penjualan materai"},
                       {pr.persMtrNoAkun, kNol, persMtr, "persediaan materai"}};
    for (const Calon &x : c) {
        if (!(x.debet + x.kredit > kNol)) continue;
        if (x.akun.trimmed().isEmpty())
            return tolak(QStringLiteral("Kode perkiraan ") + QString::fromLatin1(x.nama) + QStringLiteral(" produk ")
                             + pr.id + QStringLiteral(" belum diisi, data tidak dapat disimpan ..!"),
                         FokusPinjaman::Biaya);
        l.push_back({x.akun, x.debet, x.kredit, int(l.size()) + 1});
    }
    return l;
}

std::variant<std::vector<BarisJurnalPinjaman>, PenolakanPinjaman> TransaksiPinjaman::barisPerpanjangan(
    const Currency &biayaAdm, const ProdukPinjaman &pr) const {
    // The stamp amounts come from the product's extension values, not from the caller. The stock
    // line is the last candidate, so back() is that line whenever persMtrPpj is above zero.
    // Without a sale line the rows run 1, 2, 4.
    auto l = barisRealisasi(biayaAdm, pr.penjMtrPpj, pr.persMtrPpj, pr);
    // The stock line keeps row 4 even without a sale line.
    if (auto *v = std::get_if<std::vector<BarisJurnalPinjaman>>(&l); v && !v->empty() && pr.persMtrPpj > kNol)
        v->back().rowId = 4;
    return l;
}


std::variant<QString, PenolakanPinjaman> TransaksiPinjaman::jurnalPerpanjangan(const RekeningPinjaman &rek,
                                                                             const QDate &tanggal,
                                                                             const Currency &biayaAdm,
                                                                             int tahunPerkiraan,
                                                                             const QString &userName) const {
    // The lines are built before a voucher number is asked for, so a refusal or an empty voucher
    // returns without requesting one. An empty string tells the caller that nothing was booked.
    auto l = barisPerpanjangan(biayaAdm, rek.produk);
    if (auto *t = std::get_if<PenolakanPinjaman>(&l)) return *t;
    const auto &baris = std::get<0>(l);
    if (baris.empty()) return QString();
    const QString nomor = NomorBukti::jurnalPinjaman(db_, tanggal);
    JournalWriter w(db_, nomor, tanggal, p_.sandiPPJ, JournalWriter::Rekening::Pinjaman, rek.norek, tahunPerkiraan,
                    userName);
    w.setKeterangan(keteranganBiaya(db_, "PerpanjanganPinj1", "PerpanjanganPinj2", rek));
    // The row numbers are passed on as built, which keeps the stock line at 4 in the journal.
    for (const BarisJurnalPinjaman &b : baris) w.add(b.kodePerk, b.debet, b.kredit, b.rowId);
    w.flush();
    return nomor;
}

KwitansiPinjaman TransaksiPinjaman::kwitansi(const RekeningPinjaman &rek, const HasilPinjaman &h, int dari,
                                             const QString &namaPerusahaan, const QString &alamatKantor,
                                             const QString &userName) const {
    const MutasiPinjaman &m = h.mutasi;
    KwitansiPinjaman k;
    k.judul = peran(m.sandi) == PeranSandi::Pelunasan ? QStringLiteral("BUKTI PEMBAYARAN PELUNASAN")
                                                      : QStringLiteral("BUKTI PEMBAYARAN ANGSURAN");
    k.namaPerusahaan = namaPerusahaan;
    k.alamatKantor = alamatKantor;
    k.nama = rek.nama;
    k.alamat = rek.alamat;
    k.anggotaId = rek.anggotaId;
    k.userName = userName;
    k.tglTrans = m.tglTrans;
    k.tglBuka = rek.tglBuka;
    k.tglJtempo = rek.tglJtempo;
    k.angsKe = dari;
    k.jw = rek.jw;
    k.plafon = rek.plafon;
    k.angsPokok = m.angsPokok;
    k.angsBunga = m.angsBunga;
    k.biayaDenda = m.biayaDenda;
    // The total is added up from the parts, penalty included, and does not use m.totalAngs.
    k.totalSetoran = m.angsPokok + m.angsBunga + m.biayaDenda;
    k.bakiDebet = m.bakiDebet;
    if (rek.produk.jenisM()) {
        k.labelSisa = QStringLiteral("Sisa Pokok");
        k.sisa = m.bakiDebet;
    } else {
        k.labelSisa = QStringLiteral("Sisa Pokok+Bunga");
        // This reads tp_pinj_d as it stands at the call, so the rows covered by this payment drop
        // out only once their STATUS_ANGS is stored. COALESCE turns the sum over no rows, a fully
        // paid loan, into 0.
        k.sisa = Db::money(Db::scalar(db_, QStringLiteral("SELECT COALESCE(SUM(POKOK), 0) + COALESCE(SUM(BUNGA), 0)"
                                                          " FROM tp_pinj_d WHERE NOREK_PINJ = ? AND STATUS_ANGS = 0"),
                                      {rek.norek}));
    }
    k.terbilang = Terbilang(k.totalSetoran);
    QSqlQuery c = Db::exec(db_, QStringLiteral("SELECT subgroups, nilaichar FROM tm_setupall WHERE `groups` = "
                                               "'CatatanKwitansiAngs' AND subgroups IN ('CatatanKwitansiAngs1',"
                                               " 'CatatanKwitansiAngs2')"));
    // The filter admits two subgroups, so whatever is not the first note is the second. A note
    // with no setting stays empty.
    while (c.next())
        (c.value(0).toString() == QLatin1String("CatatanKwitansiAngs1") ? k.catatan1 : k.catatan2) = c.value(1).toString();
    return k;
}
