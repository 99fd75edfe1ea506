// Manual journal vouchers: every refusal of a save writes nothing; an edit
// stores exactly the grid (removed lines go in the save's own transaction,
// new lines after the highest stored number); a voucher posted or changed by
// another workstation after it was loaded is refused; two workstations
// saving one new number never double its lines; validation leaves manual
// vouchers and their dates alone.
#include <atomic>
#include "ledger/JurnalProses.h"
#include "ledger/JurnalUmum.h"
#include "ledger/LedgerTestData.h"
#include "support/DbFixture.h"
#include "support/Workstations.h"

using namespace LedgerTestData;

namespace {

BarisJurnalUmum baris(const char *kode, const char *debet, const char *kredit, int rowId = 0) {
    BarisJurnalUmum b;
    b.kodePerk = QString::fromLatin1(kode);
    b.debet = rp(debet);
    b.kredit = rp(kredit);
    b.rowId = rowId;
    b.jnsJurnal = rowId ? QStringLiteral("JU") : QString();
    return b;
}

// The grid of a loaded voucher, as the window copies it.
QList<BarisJurnalUmum> grid(const VoucherJurnalUmum &v) { return v.baris; }

}  // namespace

class JurnalUmumTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        konfigurasi();
        TestDb::clear({"tjurnal", "mperkiraan"});
        TestDb::runSql(
            "UPDATE mkonfigurasi SET TahunTrs = '2026' WHERE idKonfigurasi = 1;"
            "INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, sub_perk, neraca, dk) VALUES"
            " (2026, '110', 'KAS DAN BANK', 'False', 1, 'D'),"
            " (2026, '11001', 'KAS BESAR', 'True', 2, 'D'), (2026, '11002', 'BANK MANDIRI', 'True', 2, 'D'),"
            " (2026, '41001', 'PENDAPATAN JASA', 'True', 2, 'K'), (2026, '52001', 'BEBAN ATK', 'True', 2, 'D'),"
            " (2027, '11001', 'KAS', 'True', 2, 'D'), (2027, '52009', 'BEBAN BARU', 'True', 2, 'D');");
    }

    PermintaanJurnalUmum minta(const char *bukti, QList<BarisJurnalUmum> b, const QDate &tgl = QDate(2026, 12, 1)) {
        PermintaanJurnalUmum r;
        r.tanggal = tgl;
        r.noBukti = QString::fromLatin1(bukti);
        r.keterangan = QStringLiteral("Pembelian ATK kantor");
        r.baris = std::move(b);
        r.user = QStringLiteral("Akuntan Satu");
        r.sekarang = QDateTime(QDate(2026, 12, 1), QTime(9, 0));
        return r;
    }

    HasilSimpanJurnal simpanOk(const PermintaanJurnalUmum &r, QSqlDatabase c = {}) {
        JurnalUmum j(c.isValid() ? c : db());
        EXPECT_FALSE(j.periksa(r).has_value()) << j.periksa(r)->message.toStdString();
        auto h = j.simpan(r);
        EXPECT_TRUE(std::holds_alternative<HasilSimpanJurnal>(h))
            << std::get<PenolakanJurnal>(h).message.toStdString();
        return std::holds_alternative<HasilSimpanJurnal>(h) ? std::get<HasilSimpanJurnal>(h) : HasilSimpanJurnal{};
    }

    // row:kode:name:debet:kredit:tgl_validasi of a voucher's lines.
    std::string tersimpan(const char *bukti, const QDate &tgl = QDate(2026, 12, 1)) {
        QSqlQuery q = Db::exec(db(),
                               "SELECT Row_id, Kode_perk, Nama_perk, Debet, Kredit, Tgl_validasi, Jns_Jurnal,"
                               " Status_Val, Tahun, Keterangan FROM tjurnal WHERE No_bukti = ? AND Tanggal = ?"
                               " ORDER BY Row_id",
                               {QString::fromLatin1(bukti), Db::date(tgl)});
        std::string out;
        while (q.next()) {
            if (!out.empty()) out += ' ';
            QStringList f;
            for (int i = 0; i < 6; ++i) f << (i == 3 || i == 4 ? Db::money(q.value(i)).toSql() : q.value(i).toString());
            out += f.join(':').toStdString();
            EXPECT_EQ(q.value(6).toString(), "JU");
            EXPECT_EQ(q.value(8).toInt(), tgl.year());
        }
        return out;
    }

    // Everything of the journal, to see that a refusal wrote nothing.
    QString isiJurnal() {
        return Db::scalar(db(), "SELECT CONCAT(COUNT(*), '/', IFNULL(SUM(CRC32(CONCAT_WS('|', Jns_Jurnal, Tanggal,"
                                " No_bukti, Row_id, Kode_perk, Debet, Kredit, Pst, Tgl_Edit, Keterangan))), 0))"
                                " FROM tjurnal")
            .toString();
    }
};

TEST_F(JurnalUmumTest, TheLineRulesOfTheGrid) {
    struct Case {
        BarisJurnalUmum b;
        bool dibuang;
    };
    BarisJurnalUmum namaSaja = baris("", "10", "0");
    namaSaja.namaPerk = QStringLiteral("KAS BESAR");
    const Case cases[] = {
        {baris("11001", "0", "0"), true},      // neither debit nor credit
        {baris("11001", "10", "5"), true},     // both
        {baris("", "10", "0"), true},          // neither code nor name
        {baris("11001", "10", "0"), false},
        {baris("11001", "0", "0.0001"), false},
        {namaSaja, false},
    };
    for (const Case &c : cases) EXPECT_EQ(JurnalUmum::barisDibuang(c.b), c.dibuang) << c.b.kodePerk.toStdString();
    auto t = JurnalUmum::total({baris("11001", "100", "0"), baris("52001", "0", "60"), baris("41001", "0", "40")});
    EXPECT_EQ(t.debet, rp("100"));
    EXPECT_EQ(t.kredit, rp("100"));
}

// Every refusal of a save: the exact message, where the focus goes, and
// nothing written, whether it is met before the question or inside the
// save's transaction.
TEST_F(JurnalUmumTest, EveryRefusalOfASaveWritesNothing) {
    // A posted voucher, generated lines under a manual-looking number, a
    // voucher of another workstation typed over without loading it.
    tulis(db(), {.tanggal = QDate(2026, 12, 2), .noBukti = "JU-P", .kodePerk = "11001", .debet = "5", .pst = 1,
                 .statusVal = "1"});
    tulis(db(), {.tanggal = QDate(2026, 12, 2), .noBukti = "JU-P", .rowId = 2, .kodePerk = "41001", .kredit = "5",
                 .pst = 1, .statusVal = "1"});
    tulis(db(), {.jns = "JK", .tanggal = QDate(2026, 12, 3), .noBukti = "S0001", .kodePerk = "11001", .debet = "7",
                 .statusVal = "1"});
    simpanOk(minta("JU-9", {baris("11001", "10", "0"), baris("41001", "0", "10")}));
    const QString awal = isiJurnal();

    const auto ok = QList<BarisJurnalUmum>{baris("52001", "250000", "0"), baris("11001", "0", "250000")};
    struct Case {
        const char *name;
        PermintaanJurnalUmum r;
        QString pesan;
        FokusJurnal fokus;
    };
    PermintaanJurnalUmum tanpaTanggal = minta("JU-1", ok);
    tanpaTanggal.tanggal = QDate();
    const QString lengkap = "Pengisian data tidak lengkap ..!";
    const Case cases[] = {
        {"empty number", minta("  ", ok), lengkap, FokusJurnal::NoBukti},
        {"no date", tanpaTanggal, lengkap, FokusJurnal::Tanggal},
        {"posted", minta("JU-P", ok, QDate(2026, 12, 2)),
         "Data tanggal '02-Des-2026' nomor bukti JU-P tidak bisa di Edit, hubungi administrator ...!", FokusJurnal::NoBukti},
        {"generated lines", minta("S0001", ok, QDate(2026, 12, 3)),
         "Data tanggal '03-Des-2026' nomor bukti S0001 tidak bisa di Edit, hubungi administrator ...!", FokusJurnal::NoBukti},
        {"off by 1/10000", minta("JU-1", {baris("52001", "250000.0001", "0"), baris("11001", "0", "250000")}),
         "Debet Dan Kredit Tidak Balance ..!", FokusJurnal::Grid},
        {"one side only", minta("JU-1", {baris("52001", "100", "0")}), "Debet Dan Kredit Tidak Balance ..!", FokusJurnal::Grid},
        {"no lines", minta("JU-1", {}), lengkap, FokusJurnal::Grid},
        {"negative amount", minta("JU-1", {baris("52001", "-5", "0"), baris("11001", "0", "-5")}),
         "Nilai debet atau kredit tidak boleh negatif ..!", FokusJurnal::Grid},
        {"a line with both sides", minta("JU-1", {baris("52001", "5", "5")}), lengkap, FokusJurnal::Grid},
        {"unknown code", minta("JU-1", {baris("52001", "5", "0"), baris("99999", "0", "5")}),
         "Kode perkiraan 99999 tidak ada di master perkiraan..!", FokusJurnal::Grid},
        {"a group, no sub-account", minta("JU-1", {baris("52001", "5", "0"), baris("110", "0", "5")}),
         "Kode perkiraan 110 tidak ada di master perkiraan..!", FokusJurnal::Grid},
        {"a code of another year's chart", minta("JU-1", {baris("52009", "5", "0"), baris("11001", "0", "5")}),
         "Kode perkiraan 52009 tidak ada di master perkiraan..!", FokusJurnal::Grid},
        {"a new voucher over a stored number", minta("JU-9", ok),
         "Data tanggal '01-Des-2026' nomor bukti JU-9 sudah ada, ganti nomor bukti ..!", FokusJurnal::NoBukti},
    };
    JurnalUmum j(db());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto p = j.periksa(c.r);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->message, c.pesan);
        EXPECT_EQ(p->field, c.fokus);
        // The save itself refuses it again, on the locked lines.
        auto h = j.simpan(c.r);
        ASSERT_TRUE(std::holds_alternative<PenolakanJurnal>(h));
        EXPECT_EQ(std::get<PenolakanJurnal>(h).message, c.pesan);
        EXPECT_EQ(isiJurnal(), awal);
        EXPECT_EQ(Db::scalar(db(), "SELECT @@autocommit").toInt(), 1);
    }
    // The deletes of the posted and the generated voucher.
    EXPECT_EQ(j.periksaHapus(QDate(2026, 12, 2), "JU-P")->message,
              "Data tanggal '02-Des-2026' nomor bukti JU-P tidak bisa dihapus, hubungi administrator ...!");
    EXPECT_EQ(j.periksaHapus(QDate(2026, 12, 3), "S0001")->message,
              "Data tanggal '03-Des-2026' nomor bukti S0001 tidak bisa dihapus, hubungi administrator ...!");
    auto v = j.baca(QDate(2026, 12, 3), "S0001");
    auto h = j.hapus(QDate(2026, 12, 3), "S0001", v.tanda);
    ASSERT_TRUE(std::holds_alternative<PenolakanJurnal>(h));
    EXPECT_TRUE(std::holds_alternative<PenolakanJurnal>(j.muat(QDate(2026, 12, 3), "S0001")));
    EXPECT_EQ(isiJurnal(), awal);
}

// Once the year is closed and the next year has lines, the closing cannot
// run again: a voucher of the closed year would never reach the opening.
TEST_F(JurnalUmumTest, AVoucherOfAClosedYearThatCanNoLongerBeClosedAgain) {
    auto r = minta("JU-1", {baris("52001", "5", "0"), baris("11001", "0", "5")});
    simpanOk(r);
    auto v = JurnalUmum(db()).baca(r.tanggal, r.noBukti);
    TestDb::runSql("UPDATE mkonfigurasi SET TahunTrs = '2027' WHERE idKonfigurasi = 1;");
    // Closed, but the next year is still empty: the closing can be repeated.
    auto e = r;
    e.baris = grid(v);
    e.tanda = v.tanda;
    EXPECT_FALSE(JurnalUmum(db()).periksa(e).has_value());
    tulis(db(), {.jns = "JK", .noBukti = "S27", .tglValidasi = QDate(2027, 1, 2), .kodePerk = "11001", .debet = "1"});
    const QString msg = "Data Jurnal Tahun '2027' Sudah ada, Proses Tidak Dapat Dilanjutkan, Hubungi Administrator ...!";
    JurnalUmum j(db());
    EXPECT_EQ(j.periksa(e)->message, msg);
    EXPECT_EQ(std::get<PenolakanJurnal>(j.simpan(e)).message, msg);
    EXPECT_EQ(j.periksaHapus(r.tanggal, r.noBukti)->message, msg);
    EXPECT_EQ(std::get<PenolakanJurnal>(j.hapus(r.tanggal, r.noBukti, v.tanda)).message, msg);
    EXPECT_EQ(tersimpan("JU-1"), "1:52001:BEBAN ATK:5:0:2026-12-01 2:11001:KAS BESAR:0:5:2026-12-01");
    // A voucher of the new year is fine.
    simpanOk(minta("JU-2", {baris("52009", "5", "0"), baris("11001", "0", "5")}, QDate(2027, 1, 3)));
}

// An edit: a changed line, a removed one and a new one; the stored lines
// are the grid, the new line after the highest stored number, the saving
// date of the kept lines kept. A refused save with a removal changes
// nothing; the good save after it removes the line.
TEST_F(JurnalUmumTest, AnEditStoresTheGrid) {
    JurnalUmum j(db());
    auto r = minta("JU-7", {baris("52001", "100", "0"), baris("11002", "50", "0"), baris("11001", "0", "150")});
    auto h = simpanOk(r);
    EXPECT_EQ(h.ditambah, 3);
    EXPECT_EQ(tersimpan("JU-7"),
              "1:52001:BEBAN ATK:100:0:2026-12-01 2:11002:BANK MANDIRI:50:0:2026-12-01 3:11001:KAS BESAR:0:150:2026-12-01");

    auto v = std::get<VoucherJurnalUmum>(j.muat(r.tanggal, r.noBukti));
    EXPECT_TRUE(v.ada);
    EXPECT_FALSE(v.posted);
    EXPECT_EQ(v.keterangan, "Pembelian ATK kantor");
    ASSERT_EQ(v.baris.size(), 3);
    EXPECT_EQ(j.pertanyaanSimpan(r), "Simpan Data Baru..?");

    PermintaanJurnalUmum e = minta("JU-7", grid(v));
    e.tanda = v.tanda;
    e.sekarang = QDateTime(QDate(2026, 12, 5), QTime(14, 0));
    e.keterangan = QStringLiteral("Pembelian ATK dan materai");
    EXPECT_EQ(j.pertanyaanSimpan(e), "Simpan Edit Data..?");
    // Line 1 up to 120, line 2 removed with "Hapus", a new line of 30.
    e.baris[0].debet = rp("120");
    e.dihapus << e.baris[1].rowId;
    e.baris.removeAt(1);
    e.baris.insert(1, baris("11002", "30", "0"));
    e.baris[2].kredit = rp("140");
    // First unbalanced: refused, nothing removed.
    const QString sebelum = isiJurnal();
    auto t = j.simpan(e);
    ASSERT_TRUE(std::holds_alternative<PenolakanJurnal>(t));
    EXPECT_EQ(std::get<PenolakanJurnal>(t).message, "Debet Dan Kredit Tidak Balance ..!");
    EXPECT_EQ(isiJurnal(), sebelum);
    // Then balanced.
    e.baris[2].kredit = rp("150");
    h = simpanOk(e);
    EXPECT_EQ(h.diubah, 2);
    EXPECT_EQ(h.ditambah, 1);
    EXPECT_EQ(h.dihapus, 1);
    EXPECT_EQ(tersimpan("JU-7"),
              "1:52001:BEBAN ATK:120:0:2026-12-01 3:11001:KAS BESAR:0:150:2026-12-01 4:11002:BANK MANDIRI:30:0:2026-12-05");
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(DISTINCT Keterangan) FROM tjurnal WHERE No_bukti = 'JU-7'").toInt(), 1);
    EXPECT_EQ(Db::scalar(db(), "SELECT MAX(Keterangan) FROM tjurnal WHERE No_bukti = 'JU-7'").toString(),
              "Pembelian ATK dan materai");
    // A second save of the same load is refused: the voucher is no longer what was loaded.
    EXPECT_TRUE(std::get<PenolakanJurnal>(j.simpan(e)).field == FokusJurnal::MuatUlang);

    // The delete after loading again.
    v = std::get<VoucherJurnalUmum>(j.muat(r.tanggal, r.noBukti));
    EXPECT_EQ(JurnalUmum::pertanyaanHapus(v.tanggal, v.noBukti), "Yakin Hapus Data Tanggal '01-Des-2026' Nomor Bukti JU-7 ..?");
    EXPECT_FALSE(j.periksaHapus(v.tanggal, v.noBukti).has_value());
    EXPECT_EQ(std::get<int>(j.hapus(v.tanggal, v.noBukti, v.tanda)), 3);
    EXPECT_EQ(tersimpan("JU-7"), "");
}

// Loaded on this workstation, then posted or changed on another: the save
// and the delete are refused on the locked lines, and nothing changes.
TEST_F(JurnalUmumTest, PostedOrChangedByAnotherWorkstationAfterLoading) {
    auto r = minta("JU-5", {baris("52001", "100", "0"), baris("11001", "0", "100")});
    simpanOk(r);
    JurnalUmum j(db());
    auto v = std::get<VoucherJurnalUmum>(j.muat(r.tanggal, r.noBukti));
    PermintaanJurnalUmum e = r;
    e.baris = grid(v);
    e.tanda = v.tanda;
    e.baris[0].debet = rp("90");
    e.baris[1].kredit = rp("90");
    ASSERT_FALSE(j.periksa(e).has_value());   // the question is on screen now

    QSqlDatabase other = TestDb::connection("other");
    {
        // Changed elsewhere: refused and to be reloaded.
        JurnalUmum o(other);
        auto ov = std::get<VoucherJurnalUmum>(o.muat(r.tanggal, r.noBukti));
        PermintaanJurnalUmum oe = r;
        oe.baris = grid(ov);
        oe.tanda = ov.tanda;
        oe.baris.append(baris("52001", "1", "0"));
        oe.baris[1].kredit = rp("101");
        simpanOk(oe, other);
    }
    const QString sesudahLain = isiJurnal();
    auto h = j.simpan(e);
    ASSERT_TRUE(std::holds_alternative<PenolakanJurnal>(h));
    EXPECT_EQ(std::get<PenolakanJurnal>(h).message,
              "Data nomor bukti JU-5 sudah berubah di komputer lain sejak dibaca, data dibaca ulang ..!");
    EXPECT_TRUE(std::get<PenolakanJurnal>(h).field == FokusJurnal::MuatUlang);
    EXPECT_TRUE(std::get<PenolakanJurnal>(j.hapus(v.tanggal, v.noBukti, v.tanda)).field == FokusJurnal::MuatUlang);
    EXPECT_EQ(isiJurnal(), sesudahLain);

    // Reloaded, then posted by the other workstation before the save.
    v = std::get<VoucherJurnalUmum>(j.muat(r.tanggal, r.noBukti));
    e.baris = grid(v);
    e.tanda = v.tanda;
    ASSERT_FALSE(j.periksa(e).has_value());
    JurnalProses::posting(other, JurnalProses::daftarPosting(other, r.tanggal, r.tanggal));
    const QString posted = isiJurnal();
    h = j.simpan(e);
    EXPECT_EQ(std::get<PenolakanJurnal>(h).message,
              "Data tanggal '01-Des-2026' nomor bukti JU-5 tidak bisa di Edit, hubungi administrator ...!");
    EXPECT_EQ(std::get<PenolakanJurnal>(j.hapus(v.tanggal, v.noBukti, v.tanda)).message,
              "Data tanggal '01-Des-2026' nomor bukti JU-5 tidak bisa dihapus, hubungi administrator ...!");
    EXPECT_EQ(isiJurnal(), posted);
    EXPECT_TRUE(std::get<VoucherJurnalUmum>(j.muat(r.tanggal, r.noBukti)).posted);
}

// Two workstations saving the same new voucher number at the same moment:
// one writes it, the other is refused; the lines are never doubled.
TEST_F(JurnalUmumTest, TwoWorkstationsSavingOneNewVoucher) {
    const int rounds = 12;
    std::atomic<int> saved{0}, refused{0}, errors{0};
    Workstations::bersamaan([&](int, QSqlDatabase c) {
        JurnalUmum j(c);
        for (int k = 0; k < rounds; ++k) {
            PermintaanJurnalUmum r = minta("", {baris("52001", "10", "0"), baris("11001", "0", "10")});
            r.noBukti = QStringLiteral("JU-%1").arg(k);
            try {
                auto h = j.simpan(r);
                if (std::holds_alternative<HasilSimpanJurnal>(h)) ++saved;
                else if (std::get<PenolakanJurnal>(h).message == JurnalUmum::pesanSudahAda(r.tanggal, r.noBukti))
                    ++refused;
            } catch (const DbError &) {
                ++errors;
            }
        }
    });
    EXPECT_EQ(errors.load(), 0);
    EXPECT_EQ(saved.load(), rounds);
    EXPECT_EQ(refused.load(), rounds);
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM tjurnal").toInt(), 2 * rounds);
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(DISTINCT No_bukti, Row_id) FROM tjurnal").toInt(), 2 * rounds);
}

// A manual voucher keeps its own date through validation (which would
// move it to the saving date) and through the correction; posting and the
// statements see it on its date.
TEST_F(JurnalUmumTest, ValidationLeavesManualVouchersAlone) {
    auto r = minta("JU-3", {baris("52001", "40", "0"), baris("11001", "0", "40")});
    r.sekarang = QDateTime(QDate(2026, 12, 5), QTime(8, 0));
    simpanOk(r);
    // A generated voucher of the saving date, to show validation at work.
    tulis(db(), {.jns = "JK", .noBukti = "S1", .tglValidasi = QDate(2026, 12, 5), .kodePerk = "11001", .debet = "9"});
    const std::string lines = "1:52001:BEBAN ATK:40:0:2026-12-05 2:11001:KAS BESAR:0:40:2026-12-05";
    EXPECT_EQ(tersimpan("JU-3"), lines);
    auto v = JurnalProses::daftarValidasi(db(), QDate(2026, 12, 1), QDate(2026, 12, 31));
    ASSERT_EQ(v.size(), 2);
    for (auto &x : v) x.ticked = true;
    EXPECT_EQ(JurnalProses::validasi(db(), v), 3);
    EXPECT_EQ(tersimpan("JU-3"), lines);
    EXPECT_EQ(Db::scalar(db(), "SELECT CAST(Tanggal AS CHAR) FROM tjurnal WHERE No_bukti = 'S1'").toString(), "2026-12-05");
    auto k = JurnalProses::daftarKoreksi(db(), QDate(2026, 12, 5));
    for (auto &x : k) x.ticked = false;
    EXPECT_EQ(JurnalProses::koreksi(db(), k), 3);
    EXPECT_EQ(tersimpan("JU-3"), lines);
    EXPECT_EQ(Db::scalar(db(), "SELECT CAST(Tanggal AS CHAR) FROM tjurnal WHERE No_bukti = 'S1'").toString(), "0000-00-00");
    auto p = JurnalProses::daftarPosting(db(), QDate(2026, 12, 1), QDate(2026, 12, 1));
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0].noBukti, "JU-3");
}
