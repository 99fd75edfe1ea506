// A loan's whole road on the sample cooperative: opened, disbursed with fee
// and stamp duty, paid late with a penalty, two rows paid at once and taken
// back, paid off; then its vouchers go through validation and posting into a
// balanced balance sheet and trial balance.
#include <gtest/gtest.h>
#include "ledger/JurnalProses.h"
#include "loans/PembukaanPinjaman.h"
#include "loans/TransaksiPinjaman.h"
#include "platform/Db.h"
#include "statements/Neraca.h"
#include "statements/NeracaSaldo.h"
#include "support/QtPrint.h"
#include "support/TestDb.h"

TEST(JalanPinjaman, FromTheOpeningToThePayoffIntoBalancedStatements) {
    TestDb::settings();
    TestDb::runFile(QStringLiteral(KOPERASI_SOURCE_DIR "/db/demo.sql"));
    QSqlDatabase db = TestDb::connection("jalan");
    const int y = QDate::currentDate().year();
    // The sample's own vouchers first, so that only the loan's remain.
    auto awal = JurnalProses::daftarValidasi(db, QDate(y, 1, 1), QDate(y, 12, 31));
    for (auto &x : awal) x.ticked = true;
    JurnalProses::validasi(db, awal);
    JurnalProses::posting(db, JurnalProses::daftarPosting(db, QDate(y, 1, 1), QDate(y, 12, 31)));
    const int barisAwal = Db::scalar(db, "SELECT COUNT(*) FROM tjurnal").toInt();

    PembukaanPinjaman buka(db);
    PermintaanBuka b;
    b.produkId = "03";
    b.prefix = "0301";
    b.anggotaId = "00001";
    b.noPk = buka.nomorPK(QDate(y, 1, 10));
    b.plafon = Currency::fromUnits(3000000);
    b.bungaBln = Currency::fromUnits(2);
    b.jw = 3;
    b.tglBuka = QDate(y, 1, 10);
    b.jenisAngs = "1";
    b.sektor = "1";
    b.jaminan = "1";
    b.userId = "admin";
    b.tglEdit = QDateTime(QDate(y, 1, 10), QTime(9, 0));
    const QString norek = std::get<QString>(buka.simpan(b));

    TransaksiPinjaman t(db);
    t.muatPengaturan(true);
    auto minta = [&](const char *sandi, QDate tgl, int dari, int sampai) {
        RekeningPinjaman rek = t.muatRekening(norek);
        PermintaanPinjaman r;
        r.norek = norek;
        r.sandi = sandi;
        r.tanggal = tgl;
        r.dari = dari;
        r.sampai = sampai;
        r.versi = rek.versi;
        r.tglEdit = QDateTime(tgl, QTime(10, 0));
        r.tahunPerkiraan = y;
        r.userId = "admin";
        r.userName = "Administrator";
        const PeranSandi peran = t.peran(r.sandi);
        if (peran == PeranSandi::Realisasi) {
            auto s = std::get<PersiapanPinjaman>(t.siapkan(rek, r.sandi, tgl));
            r.biayaAdm = s.biayaAdm;
            r.penjMtr = s.penjMtr;
            r.persMtr = s.persMtr;
        } else {
            auto h = std::get<HarapanPinjaman>(TransaksiPinjaman::rentang(rek, peran, dari, sampai));
            r.angsPokok = h.pokok;
            r.angsBunga = h.bunga;
            r.biayaDenda = t.cekDenda(rek, sampai, tgl, h.pokok + h.bunga).nilai;
        }
        auto p = t.periksa(r, rek);
        EXPECT_FALSE(p.has_value()) << (p ? p->message.toStdString() : std::string());
        auto h = t.simpan(r);
        EXPECT_TRUE(std::holds_alternative<HasilPinjaman>(h));
        return std::holds_alternative<HasilPinjaman>(h) ? std::get<HasilPinjaman>(h) : HasilPinjaman{};
    };
    HasilPinjaman cair = minta("31", QDate(y, 1, 10), 0, 0);
    EXPECT_FALSE(cair.noBuktiRealisasi.isEmpty());
    HasilPinjaman telat = minta("32", QDate(y, 2, 20), 1, 1);
    EXPECT_GT(telat.mutasi.biayaDenda, Currency());
    minta("32", QDate(y, 3, 10), 2, 3);
    ASSERT_TRUE(std::holds_alternative<HasilHapus>(t.hapus(t.muatRekening(norek))));
    minta("33", QDate(y, 3, 10), 2, 2);
    EXPECT_EQ(Db::scalar(db, "SELECT STATUS_LUNAS FROM tp_pinj_m WHERE NOREK_PINJ = ?", {norek}).toString(), "1");

    // Every voucher of the loan balances, and goes through.
    EXPECT_EQ(Db::scalar(db, "SELECT COUNT(*) FROM (SELECT No_bukti FROM tjurnal WHERE Norek_Pinj = ? GROUP BY No_bukti"
                             " HAVING SUM(Debet) <> SUM(Kredit)) x", {norek}).toInt(), 0);
    auto v = JurnalProses::daftarValidasi(db, QDate(y, 1, 1), QDate(y, 12, 31));
    ASSERT_EQ(v.size(), 4);   // disbursement, its fee, the late instalment, the payoff
    for (auto &x : v) x.ticked = true;
    const int baris = JurnalProses::validasi(db, v);
    EXPECT_EQ(baris, Db::scalar(db, "SELECT COUNT(*) FROM tjurnal").toInt() - barisAwal);
    EXPECT_EQ(JurnalProses::posting(db, JurnalProses::daftarPosting(db, QDate(y, 1, 1), QDate(y, 12, 31))), baris);
    NeracaHasil n = NeracaBuilder(db).proses(QDate(y, 3, 31));
    EXPECT_TRUE(n.balance());
    NeracaSaldoHasil s = NeracaSaldo::hitung(db, QDate(y, 3, 31));
    EXPECT_EQ(s.debetN, s.kreditN);
    // The loan is repaid: its receivable is back where the sample had it.
    EXPECT_EQ(Db::money(Db::scalar(db, "SELECT SUM(Debet) - SUM(Kredit) FROM tjurnal WHERE Norek_Pinj = ?"
                                       " AND Kode_perk = '13001'", {norek})), Currency());
}
