// Opening a loan account: the product's rates and preset type, the serial
// per prefix, every refusal (nothing written), the row as it is written, the
// last agreement number, and two workstations opening at once.
#include <atomic>
#include "loans/PembukaanPinjaman.h"
#include "loans/PinjamanFixture.h"

// Runs PembukaanPinjaman against a test database and compares both its answers and the rows it
// stores with literal values. SetUp adds the sectors and collateral that minta names by id, and
// minta builds a request that is accepted as it stands, so a test changes only the field it is
// about. simpan answers with a variant: the new account number as a QString, or a PenolakanBuka
// with the message and the field at fault. The account row is then read back from tp_pinj_m and
// the last agreement number from tm_setupall.
class Pembukaan : public PinjamanFixture {
protected:
    void SetUp() override {
        PinjamanFixture::SetUp();
        TestDb::clear({"tm_sektor_ekonomi", "tm_jaminan"});
        // The blank nilaichar is the starting point for agreement numbers: from it nomorPK is
        // expected to begin at 000001, and the refusal test compares against this same blank.
        TestDb::runSql("INSERT INTO tm_sektor_ekonomi (sektor_ekonomi_id, sektor_ekonomi) VALUES ('1', 'PERTANIAN'),"
                       " ('4', 'JASA'); INSERT INTO tm_jaminan (jaminan_id, jaminan) VALUES ('1', 'BPKB KENDARAAN');"
                       "UPDATE tm_setupall SET nilaichar = '' WHERE `groups` = 'Nomor';");
    }
    PermintaanBuka minta(const char *anggota = "00001", const char *plafon = "1000000", int jw = 12) {
        PermintaanBuka r;
        r.produkId = "03";
        r.prefix = "0301";
        r.anggotaId = anggota;
        // Given in lower case, while the stored row and tm_setupall are expected to hold
        // PJ26000001, so simpan has to convert it.
        r.noPk = "pj26000001";
        r.plafon = rp(plafon);
        r.bungaBln = rp("1.5");
        r.jw = jw;
        r.tglBuka = QDate(2026, 1, 31);
        r.jenisAngs = "1";
        r.sektor = "4";
        r.jaminan = "1";
        r.jaminanLain = "BPKB B 1234 XY";
        r.ao = "KANTOR";
        r.userId = "kasir";
        r.tglEdit = QDateTime(QDate(2026, 12, 21), QTime(9, 0));
        return r;
    }
};

TEST_F(Pembukaan, TheProductsRatesAndPresetType) {
    PembukaanPinjaman p(db());
    QList<ProdukBuka> l = p.produk();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].id, "03");
    PilihanProduk s = PembukaanPinjaman::pilihProduk(l[0], "01", "T");
    EXPECT_EQ(s.prefix, "0301");
    EXPECT_EQ(s.bungaBln, rp("1.5"));
    EXPECT_EQ(s.jenisAngs.value_or(""), "1");
    EXPECT_EQ(PembukaanPinjaman::pilihProduk(l[1], "01", "T").jenisAngs.value_or(""), "4");
    // The type is optional: "Y" in place of "T" leaves the same product without a preset.
    // has_value is asked here because value_or("") could not tell no preset from an empty one.
    EXPECT_FALSE(PembukaanPinjaman::pilihProduk(l[0], "01", "Y").jenisAngs.has_value());
    ProdukBuka dua{"05", "X", "ABC", rp("20")};
    PilihanProduk d = PembukaanPinjaman::pilihProduk(dua, "01", "T");
    // The monthly rate is the yearly one divided by 12 and kept to four decimals: 20 / 12 =
    // 1.66666... becomes 1.6667.
    EXPECT_EQ(d.bungaBln, rp("1.6667"));
    EXPECT_FALSE(d.jenisAngs.has_value());
    // Adding a month to the 31st stops at the last day of February: the 28th in 2026, the 29th in
    // the leap year 2028.
    EXPECT_EQ(PembukaanPinjaman::jatuhTempo(QDate(2026, 1, 31), 1), QDate(2026, 2, 28));
    EXPECT_EQ(PembukaanPinjaman::jatuhTempo(QDate(2028, 1, 31), 1), QDate(2028, 2, 29));
    EXPECT_EQ(PembukaanPinjaman::padNoreg("7"), "00007");
    // The two digits after PJ are the year of the date. The number moves on with each call, even
    // though no loan is saved in between.
    EXPECT_EQ(p.nomorPK(QDate(2026, 12, 21)), "PJ26000001");
    EXPECT_EQ(p.nomorPK(QDate(2026, 12, 21)), "PJ26000002");
}

TEST_F(Pembukaan, TheRowAsWrittenAndTheSerials) {
    PembukaanPinjaman p(db());
    PermintaanBuka r = minta();
    // The row's BUNGA is twelve times this monthly rate, 1.6667 x 12 = 20.0004, so the rounding of
    // the monthly rate stays visible instead of returning to 20.
    r.bungaBln = rp("1.6667");
    EXPECT_EQ(std::get<QString>(p.simpan(r)), "0301.00001");
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', NOREK_PINJ, PRODUK_ID, ANGGOTA_ID, NO_PK, JENIS_ANGS_ID, HMB, TGL_BUKA, JW,"
                   " TGL_JTEMPO, PLAFON, BUNGA, BUNGA_BLN, BAKI_DEBET, STATUS_LUNAS, STATUS_DROPPING, ANGS_KE, STAFF_ID,"
                   " JAMINAN_ID, JAMINAN_LAIN, SEKTOR_EKONOMI_ID, AO, PERPANJANGAN_KE, POKOK_BYR) FROM tp_pinj_m"),
              QStringList({"0301.00001|0301|00001|PJ26000001|1|B|2026-01-31 00:00:00|12|2027-01-31 00:00:00|"
                           "1000000.0000|20.0004|1.6667|1000000.0000|0|0|0|kasir|1|BPKB B 1234 XY|4|KANTOR|0|0.0000"}));
    EXPECT_EQ(rows("SELECT nilaichar FROM tm_setupall WHERE `groups` = 'Nomor'"), QStringList({"PJ26000001"}));
    // Nine more saves take the serial from 00001 to 00010, past the step from one digit to two.
    // They all carry the same agreement number, so a repeated one is not refused.
    for (int k = 2; k <= 10; ++k) p.simpan(minta("00002"));
    EXPECT_EQ(rows("SELECT MAX(NOREK_PINJ) FROM tp_pinj_m"), QStringList({"0301.00010"}));
    // Serials count per prefix.
    PermintaanBuka m = minta("00003");
    m.produkId = "04";
    m.prefix = "0401";
    EXPECT_EQ(std::get<QString>(p.simpan(m)), "0401.00001");
}

TEST_F(Pembukaan, EveryRefusalWritesNothing) {
    struct Case {
        const char *name;
        PermintaanBuka r;
        const char *message;
        FokusBuka fokus;
    };
    // Starts from the accepted request and lets f spoil it, so that the refusal can come only from
    // what f changed.
    auto ubah = [&](std::function<void(PermintaanBuka &)> f) {
        PermintaanBuka r = minta();
        f(r);
        return r;
    };
    const Case cases[] = {
        {"no product", ubah([](PermintaanBuka &r) { r.produkId.clear(); r.prefix.clear(); }),
         "Jenis Produk Tidak Boleh Blank ..!", FokusBuka::Produk},
        {"no member", ubah([](PermintaanBuka &r) { r.anggotaId.clear(); }), "Noreg Tidak Boleh Blank ..!", FokusBuka::Noreg},
        {"no such member", ubah([](PermintaanBuka &r) { r.anggotaId = "00099"; }), "Noreg 00099, Tidak Ada ..!",
         FokusBuka::Noreg},
        {"no agreement number", ubah([](PermintaanBuka &r) { r.noPk = " "; }), "No PK Tidak Boleh Blank ..!",
         FokusBuka::NoPk},
        {"plafond 0", ubah([](PermintaanBuka &r) { r.plafon = {}; }), "Plafon Tidak Boleh 0 ..!", FokusBuka::Plafon},
        {"negative plafond", ubah([](PermintaanBuka &r) { r.plafon = rp("-5"); }), "Plafon Tidak Boleh 0 ..!",
         FokusBuka::Plafon},
        {"term 0", ubah([](PermintaanBuka &r) { r.jw = 0; }), "Jangka Waktu Tidak Boleh Blank ..!", FokusBuka::Jw},
        {"negative term", ubah([](PermintaanBuka &r) { r.jw = -3; }), "Jangka Waktu Tidak Boleh Blank ..!", FokusBuka::Jw},
        {"unknown product", ubah([](PermintaanBuka &r) { r.produkId = "77"; }), "Jenis Produk 77, Tidak Ada ..!",
         FokusBuka::Produk},
        {"no instalment type", ubah([](PermintaanBuka &r) { r.jenisAngs.clear(); }), "Jenis Angsuran , Tidak Ada ..!",
         FokusBuka::JenisAngs},
        {"unknown sector", ubah([](PermintaanBuka &r) { r.sektor = "9"; }), "Sektor Ekonomi 9, Tidak Ada ..!",
         FokusBuka::Sektor},
        {"unknown collateral", ubah([](PermintaanBuka &r) { r.jaminan = "9"; }), "Jaminan 9, Tidak Ada ..!",
         FokusBuka::Jaminan},
    };
    PembukaanPinjaman p(db());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto h = p.simpan(c.r);
        // Stops the test if a request was accepted, since std::get below would throw on a variant
        // that holds an account number.
        ASSERT_TRUE(std::holds_alternative<PenolakanBuka>(h));
        EXPECT_EQ(std::get<PenolakanBuka>(h).message.toStdString(), c.message);
        EXPECT_EQ(int(std::get<PenolakanBuka>(h).field), int(c.fokus));
        EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_m"), 0);
        EXPECT_EQ(rows("SELECT nilaichar FROM tm_setupall WHERE `groups` = 'Nomor'"), QStringList({""}));
    }
}

TEST_F(Pembukaan, TwoWorkstationsOpeningAccountsOfOnePrefixAtOnce) {
    const int each = 15;
    // Atomic because the callback below runs for both workstations at once and each may add to it.
    std::atomic<int> failures{0};
    Workstations::bersamaan([&](int i, QSqlDatabase c) {
        PembukaanPinjaman p(c);
        for (int k = 0; k < each; ++k) {
            // Caught inside the loop so that a database error, such as a lost lock, counts as one
            // failure and the remaining saves still run.
            try {
                if (!std::holds_alternative<QString>(p.simpan(minta(i ? "00002" : "00001")))) ++failures;
            } catch (const DbError &) {
                ++failures;
            }
        }
    });
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_m"), 2 * each);
    // Two workers with 15 saves each make 30 rows. Serials start at 00001, so a highest serial of
    // 00030 shows that both drew from one sequence.
    EXPECT_EQ(rows("SELECT MAX(NOREK_PINJ) FROM tp_pinj_m"), QStringList({"0301.00030"}));
}
