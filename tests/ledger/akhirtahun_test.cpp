// The year-end closing on a small two-year cooperative: the openings of the
// new year against figures worked out by hand (the retained-surplus account
// keeps its undistributed remainder, a tax account's opening balance counts
// in the surplus), both balance sheets balanced; two runs equal one; every
// refusal and a failure at any statement change nothing; two closings at
// once run in turn; a movement of the new year written during the run
// waits for it and then ends the closing of the old year.
#include <QThread>
#include <atomic>
#include "platform/DatePicker.h"
#include "ledger/AkhirTahun.h"
#include "ledger/JournalWriter.h"
#include "savings/PembukaanTabungan.h"
#include "savings/TransaksiTabungan.h"
#include "ledger/LedgerTestData.h"
#include "ledger/LedgerWorkLock.h"
#include "ledger/TFProsesAkhirtahun.h"
#include "statements/Neraca.h"
#include "platform/Screenshot.h"
#include "support/AppFixture.h"
#include "support/Workstations.h"
#include <QDateEdit>
#include <QPushButton>

using namespace LedgerTestData;

class AkhirTahunTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        konfigurasi();
        TestDb::clear({"tjurnal", "mperkiraan", "neracaawal", "bukubesarawal"});
        // Year 2025 opens balanced: assets 1.800 = liabilities 800 + equity
        // 980 + (income 50 - expense 20 - tax 10). 33001 holds a remainder
        // of earlier surpluses not yet distributed.
        TestDb::runSql(
            "UPDATE mkonfigurasi SET TahunTrs = '2025', PerkiraanSHUThnLalu = '33001' WHERE idKonfigurasi = 1;"
            "INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, saldo_awal, sub_perk, neraca, dk, saldo, ketsub, sub)"
            " VALUES"
            " (2025, '100', 'AKTIVA', 0, 'False', 0, 'D', 0, '', ''),"
            " (2025, '110', 'KAS DAN BANK', 0, 'False', 1, 'D', 0, 'Aktiva lancar', ''),"
            " (2025, '11001', 'KAS', 1000, 'True', 2, 'D', 0, '', ''),"
            " (2025, '11002', 'BANK', 500, 'True', 2, 'D', 0, '', ''),"
            " (2025, '120', 'PIUTANG', 0, 'False', 1, 'D', 0, '', ''),"
            " (2025, '12001', 'PIUTANG ANGGOTA', 300, 'True', 2, 'D', 0, '', ''),"
            " (2025, '200', 'KEWAJIBAN', 0, 'False', 0, 'K', 0, '', ''),"
            " (2025, '210', 'SIMPANAN', 0, 'False', 1, 'K', 0, '', ''),"
            " (2025, '21001', 'TABUNGAN', 800, 'True', 2, 'K', 0, '', ''),"
            " (2025, '300', 'MODAL', 0, 'False', 0, 'K', 0, '', ''),"
            " (2025, '310', 'MODAL ANGGOTA', 0, 'False', 1, 'K', 0, '', ''),"
            " (2025, '31001', 'SIMPANAN POKOK', 600, 'True', 2, 'K', 0, '', ''),"
            " (2025, '330', 'SHU', 0, 'False', 1, 'K', 0, '', ''),"
            " (2025, '33001', 'SHU TAHUN LALU', 380, 'True', 2, 'K', 0, '', ''),"
            " (2025, '400', 'PENDAPATAN', 0, 'False', 0, 'K', 0, '', ''),"
            " (2025, '410', 'PENDAPATAN USAHA', 0, 'False', 1, 'K', 0, '', ''),"
            " (2025, '41001', 'PENDAPATAN JASA', 50, 'True', 2, 'K', 0, '', ''),"
            " (2025, '500', 'BEBAN', 0, 'False', 0, 'D', 0, '', ''),"
            " (2025, '510', 'BEBAN USAHA', 0, 'False', 1, 'D', 0, '', ''),"
            " (2025, '51001', 'BEBAN GAJI', 20, 'True', 2, 'D', 0, '', ''),"
            " (2025, '600', 'PAJAK', 0, 'False', 0, 'D', 0, '', ''),"
            " (2025, '610', 'PAJAK PENGHASILAN', 0, 'False', 1, 'D', 0, '', ''),"
            " (2025, '61001', 'PAJAK BADAN', 10, 'True', 2, 'D', 0, 'PPh badan', 'S'),"
            // Made in the chart window for 2026 before the closing: replaced.
            " (2026, '11001', 'KAS BARU', 5, 'True', 2, 'D', 0, '', ''),"
            " (2026, '99999', 'COBA', 5, 'True', 2, 'D', 0, '', '');");
        // 2025: income 400, salaries 150, a deposit 200, tax 30 on the last
        // day; a generated voucher not yet validated counts nowhere.
        auto ju = [&](const char *bukti, QDate t, const char *d, const char *k, const char *jml) {
            tulis(db(), {.tanggal = t, .noBukti = bukti, .kodePerk = d, .debet = jml, .statusVal = "1"});
            tulis(db(), {.tanggal = t, .noBukti = bukti, .rowId = 2, .kodePerk = k, .kredit = jml, .statusVal = "1"});
        };
        ju("JU-1", QDate(2025, 3, 10), "11001", "41001", "400");
        ju("JU-2", QDate(2025, 6, 15), "51001", "11001", "150");
        ju("JU-3", QDate(2025, 9, 1), "11002", "21001", "200");
        ju("JU-4", QDate(2025, 12, 31), "61001", "11001", "30");
        tulis(db(), {.jns = "JK", .noBukti = "S9", .tglValidasi = QDate(2025, 12, 20), .kodePerk = "11001", .debet = "999"});
        tulis(db(), {.jns = "JK", .noBukti = "S9", .rowId = 2, .tglValidasi = QDate(2025, 12, 20), .kodePerk = "41001",
                     .kredit = "999"});
        loginAs("spv", "Supervisor", true, QDate(2025, 12, 31));
    }
    void TearDown() override {
        tutupJendela(utama);
        AppFixture::TearDown();
    }

    // code:saldo_awal of a year's chart.
    std::string pembukaan(int tahun) {
        QSqlQuery q = Db::exec(db(), "SELECT kode_perk, saldo_awal FROM mperkiraan WHERE tahun = ? ORDER BY kode_perk",
                               {tahun});
        std::string out;
        while (q.next()) {
            if (!out.empty()) out += ' ';
            out += (q.value(0).toString() + ':' + Db::money(q.value(1)).toSql()).toStdString();
        }
        return out;
    }
    // Everything a closing may write.
    std::string semua() {
        std::string out;
        QSqlQuery q = Db::exec(db(), "SELECT CONCAT_WS('|', tahun, kode_perk, nama_perk, IFNULL(saldo_awal, 'null'),"
                                     " sub_perk, neraca, dk, IFNULL(saldo, 'null'), ketsub, sub) FROM mperkiraan"
                                     " ORDER BY tahun, kode_perk");
        while (q.next()) out += q.value(0).toString().toStdString() + '\n';
        q = Db::exec(db(), "SELECT CONCAT_WS('|', kode_perk, IFNULL(saldo_hariini, 'null'), IFNULL(saldo1, 'null'))"
                           " FROM neracaawal ORDER BY kode_perk");
        while (q.next()) out += q.value(0).toString().toStdString() + '\n';
        out += "bukubesar " + Db::scalar(db(), "SELECT COUNT(*) FROM bukubesarawal").toString().toStdString() + '\n';
        out += "tahuntrs " + Db::scalar(db(), "SELECT TahunTrs FROM mkonfigurasi").toString().toStdString();
        return out;
    }
    HasilAkhirTahun tutup(QSqlDatabase c = {}) {
        AkhirTahun a(c.isValid() ? c : db());
        auto h = a.proses(2025);
        EXPECT_TRUE(std::holds_alternative<HasilAkhirTahun>(h)) << std::get<PenolakanAkhirTahun>(h).message.toStdString();
        return std::holds_alternative<HasilAkhirTahun>(h) ? std::get<HasilAkhirTahun>(h) : HasilAkhirTahun{};
    }
};

// By hand: cash 1.000 + 400 - 150 - 30 = 1.220, bank 500 + 200 = 700,
// savings 800 + 200 = 1.000; the surplus I - E + R - T = 50 - 20 + (400 -
// 150) - (10 + 30) = 240 on top of the remainder 380: 620. Groups open at
// the sum of their sub-accounts, classes at 0, income, expense and tax at 0.
TEST_F(AkhirTahunTest, TheNewYearOpensAtTheClosingBalances) {
    const HasilAkhirTahun h = tutup();
    EXPECT_EQ(h.tahunBaru, 2026);
    EXPECT_EQ(h.surplus, rp("240"));
    EXPECT_EQ(h.akun, 23);
    EXPECT_EQ(pembukaan(2026),
              "100:0 110:1920 11001:1220 11002:700 120:300 12001:300 200:0 210:1000 21001:1000 300:0 310:600 "
              "31001:600 330:620 33001:620 400:0 410:0 41001:0 500:0 510:0 51001:0 600:0 610:0 61001:0");
    EXPECT_EQ(Db::scalar(db(), "SELECT TahunTrs FROM mkonfigurasi").toString(), "2026");
    // Every other column copied as it was; saldo of 2025 rolled up.
    EXPECT_EQ(Db::scalar(db(), "SELECT GROUP_CONCAT(CONCAT_WS('|', nama_perk, sub_perk, neraca, dk, saldo + 0, ketsub,"
                               " sub) ORDER BY kode_perk) FROM mperkiraan WHERE tahun = 2026 AND kode_perk IN ('110', '61001')")
                  .toString(),
              "KAS DAN BANK|False|1|D|1920.0000|Aktiva lancar|,PAJAK BADAN|True|2|D|0.0000|PPh badan|S");
    EXPECT_EQ(Db::scalar(db(), "SELECT GROUP_CONCAT(kode_perk, ':', saldo + 0 ORDER BY kode_perk) FROM mperkiraan"
                               " WHERE tahun = 2025 AND kode_perk IN ('100', '300', '33001', '41001')").toString(),
              "100:2220.0000,300:1220.0000,33001:620.0000,41001:0.0000");
    // The work table holds the day before as well: cash before the tax paid
    // on 31 December; income, expense and tax closed.
    EXPECT_EQ(Db::scalar(db(), "SELECT GROUP_CONCAT(kode_perk, ':', saldo_kemarin + 0, ':', saldo_hariini + 0"
                               " ORDER BY kode_perk) FROM neracaawal WHERE kode_perk IN ('11001', '33001', '61001')")
                  .toString(),
              "11001:1250.0000:1220.0000,33001:380.0000:620.0000,61001:0.0000:0.0000");
    // Year 2026 opens balanced.
    EXPECT_EQ(Db::scalar(db(), "SELECT SUM(IF(dk = 'D', saldo_awal, -saldo_awal)) + 0 FROM mperkiraan"
                               " WHERE tahun = 2026 AND neraca = 2").toString(), "0.0000");
    // The balance sheets at 31 December and at 1 January agree and balance.
    NeracaHasil akhir = NeracaBuilder(db()).proses(QDate(2025, 12, 31));
    NeracaHasil awal = NeracaBuilder(db()).proses(QDate(2026, 1, 1));
    EXPECT_TRUE(akhir.balance());
    EXPECT_TRUE(awal.balance());
    EXPECT_EQ(akhir.TA, rp("2220"));
    EXPECT_EQ(awal.TA, akhir.TA);
    EXPECT_EQ(awal.TP, akhir.TP);
}

TEST_F(AkhirTahunTest, TwoRunsEqualOne) {
    AkhirTahun a(db());
    auto h = a.proses(2025);
    ASSERT_TRUE(std::holds_alternative<HasilAkhirTahun>(h));
    const std::string sekali = semua();
    const int statements = a.statements();
    // The number of statements does not grow with the chart or the journal.
    EXPECT_EQ(statements, 14);
    TestDb::runSql("UPDATE mkonfigurasi SET TahunTrs = '2025'");
    h = a.proses(2025);
    ASSERT_TRUE(std::holds_alternative<HasilAkhirTahun>(h));
    EXPECT_EQ(semua(), sekali);
    EXPECT_EQ(a.statements(), statements);
}

// Every refusal comes before the first write: nothing changes.
TEST_F(AkhirTahunTest, EveryRefusalChangesNothing) {
    TestDb::runSql("INSERT INTO neracaawal (kode_perk, saldo_hariini) VALUES ('LAIN', 7)");
    struct Case {
        const char *name;
        const char *sql;   // the state that is refused, undone afterwards by undo
        const char *undo;
        int tahun;
        QString pesan;
    };
    const Case cases[] = {
        {"a year without a chart", "", "", 2023, "Belum ada data saldo awal tahun 2023"},
        {"no retained-surplus account", "UPDATE mkonfigurasi SET PerkiraanSHUThnLalu = '33999'",
         "UPDATE mkonfigurasi SET PerkiraanSHUThnLalu = '33001'", 2025,
         "Master Perkiraan '33999', Ditahun '2025' Tidak ada, Proses Tidak Dapat Dilanjutkan, Hubungi Administrator ...!"},
        {"the retained-surplus account is a group", "UPDATE mkonfigurasi SET PerkiraanSHUThnLalu = '330'",
         "UPDATE mkonfigurasi SET PerkiraanSHUThnLalu = '33001'", 2025,
         "Master Perkiraan '330', Ditahun '2025' Tidak ada, Proses Tidak Dapat Dilanjutkan, Hubungi Administrator ...!"},
        {"a line of the new year, not yet validated",
         "INSERT INTO tjurnal (Jns_Jurnal, No_bukti, Tgl_validasi, Tahun, Kode_perk, Debet)"
         " VALUES ('JK', 'S10', '2026-01-02', 2026, '11001', 1)",
         "DELETE FROM tjurnal WHERE No_bukti = 'S10'", 2025,
         "Data Jurnal Tahun '2026' Sudah ada, Proses Tidak Dapat Dilanjutkan, Hubungi Administrator ...!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.sql) TestDb::runSql(c.sql);
        const std::string sebelum = semua();
        auto h = AkhirTahun(db()).proses(c.tahun);
        ASSERT_TRUE(std::holds_alternative<PenolakanAkhirTahun>(h));
        EXPECT_EQ(std::get<PenolakanAkhirTahun>(h).message, c.pesan);
        EXPECT_EQ(semua(), sebelum);
        EXPECT_EQ(Db::scalar(db(), "SELECT @@autocommit").toInt(), 1);
        if (*c.undo) TestDb::runSql(c.undo);
    }
}

// A failure at any statement, and one the server raises half way, leave
// both charts, tahuntrs, saldo and the work tables as they were, the
// connection out of its transaction and the work lock free.
TEST_F(AkhirTahunTest, AFailureAtAnyStatementChangesNothing) {
    const std::string sebelum = semua();
    for (int gagal = 1; gagal <= 14; ++gagal) {
        SCOPED_TRACE(gagal);
        AkhirTahun a(db());
        a.setSebelumStatement([gagal](int n, const QString &sql) {
            if (n == gagal) throw DbError(QStringLiteral("gagal"), sql);
        });
        EXPECT_THROW(a.proses(2025), DbError);
        EXPECT_EQ(semua(), sebelum);
        EXPECT_EQ(Db::scalar(db(), "SELECT @@autocommit").toInt(), 1);
        // Not held by us (other programs on the server may hold it).
        EXPECT_EQ(Db::scalar(db(), "SELECT IFNULL(IS_USED_LOCK(?), 0) = CONNECTION_ID()",
                             {QString::fromLatin1(LedgerWorkLock::Name)}).toInt(), 0);
    }
    TestDb::runSql("DELIMITER $$\n"
                   "CREATE TRIGGER tolak_perkiraan BEFORE INSERT ON mperkiraan FOR EACH ROW\n"
                   "BEGIN IF NEW.kode_perk = '51001' THEN\n"
                   " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'perkiraan ditolak'; END IF; END$$\n"
                   "DELIMITER ;");
    try {
        AkhirTahun(db()).proses(2025);
        ADD_FAILURE() << "the closing did not fail";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), "perkiraan ditolak");
    }
    EXPECT_EQ(semua(), sebelum);
    TestDb::runSql("DROP TRIGGER tolak_perkiraan");
    tutup();
    EXPECT_NE(semua(), sebelum);
}

TEST_F(AkhirTahunTest, TwoClosingsAtOnceRunInTurn) {
    tutup();
    const std::string sekali = semua();
    TestDb::runSql("UPDATE mkonfigurasi SET TahunTrs = '2025'; DELETE FROM mperkiraan WHERE tahun = 2026;");
    std::atomic<int> ok{0};
    Workstations::bersamaan([&](int, QSqlDatabase c) {
        try {
            if (std::holds_alternative<HasilAkhirTahun>(AkhirTahun(c).proses(2025))) ++ok;
        } catch (const DbError &) {
        }
    });
    EXPECT_EQ(ok.load(), 2);
    EXPECT_EQ(semua(), sekali);
}

// A savings movement of the new year saved while the closing runs waits
// for it (its journal lines would make the closing impossible), and then
// lands; the closing done stays done, and the next one is refused.
TEST_F(AkhirTahunTest, ASavingsSaveOfTheNewYearDuringTheRunWaitsForIt) {
    const QString produk = Db::scalar(db(), "SELECT produk_id FROM tm_produk WHERE jns_produk = 'TAB1'").toString();
    const QString prefix = produk + "01";
    TestDb::runSql("DELETE FROM ts_simp_d; DELETE FROM ts_simp_m; DELETE FROM tm_anggota;"
                   "INSERT INTO tm_anggota (anggota_id, nama, alamat, tgl_buka) VALUES ('00002', 'BUDI', 'Bandung', '2020-01-01');"
                   "UPDATE mkonfigurasi SET TglProsesTtpBuku = '2025-12-31', PerkiraanKas = '11001' WHERE idKonfigurasi = 1;");
    PembukaanTabungan buka(db());
    buka.muatProduk(produk);
    ASSERT_EQ(buka.simpan(prefix, "00002", QDateTime(QDate(2025, 6, 1), QTime(8, 0)), rp("100000"), "kasir"),
              PembukaanTabungan::Hasil::Disimpan);
    PermintaanTabungan r;
    r.tglTrans = QDateTime(QDate(2026, 1, 2), QTime(9, 0));
    r.tglEdit = r.tglTrans;
    r.norek = prefix + ".00002";
    r.jumlah = rp("25000");
    r.tglKerja = QDate(2026, 1, 2);
    r.userId = "kasir";
    r.userName = "Kasir Satu";

    std::atomic<int> connId{0};
    std::atomic<bool> saved{false};
    QThread *t = nullptr;
    AkhirTahun a(db());
    a.setSebelumStatement([&](int n, const QString &) {
        if (n != 3) return;   // the year-N test (statement 2) has its lock now
        t = QThread::create([&] {
            {
                QSqlDatabase c = TestDb::connection("kasir");
                connId = Db::scalar(c, "SELECT CONNECTION_ID()").toInt();
                TransaksiTabungan tab(c);
                tab.muatPengaturan(produk, prefix);
                r.sandi = tab.pengaturan().sandiSY;
                try {
                    auto h = Db::retryOnDeadlock([&] { return tab.simpan(r); });
                    saved = std::holds_alternative<HasilSimpanTabungan>(h);
                    if (!saved) ADD_FAILURE() << std::get<PenolakanTabungan>(h).message.toStdString();
                } catch (const DbError &e) {
                    ADD_FAILURE() << e.message().toStdString();
                }
                c.close();
            }
            QSqlDatabase::removeDatabase("kasir");
        });
        t->start();
        ASSERT_TRUE(waitFor([&] { return connId.load() != 0; }, 30000));
        // Its journal lines are under way and stay so while we hold the
        // year's lines (PROCESSLIST, not INNODB_TRX: that one is a cache
        // which readers on the server may keep from refreshing).
        QSqlDatabase lihat = TestDb::connection("lihat");
        EXPECT_TRUE(waitFor([&] {
            return Db::scalar(lihat, "SELECT INFO LIKE 'INSERT INTO tjurnal%' FROM information_schema.PROCESSLIST"
                                     " WHERE ID = ?", {connId.load()}).toInt() == 1;
        }, 30000));
        EXPECT_FALSE(saved.load());
    });
    auto h = a.proses(2025);
    ASSERT_TRUE(std::holds_alternative<HasilAkhirTahun>(h));
    ASSERT_NE(t, nullptr);
    t->wait();
    delete t;
    EXPECT_TRUE(saved.load());
    EXPECT_EQ(pembukaan(2026).substr(0, 30), "100:0 110:1920 11001:1220 1100");
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM tjurnal WHERE Tahun = 2026").toInt(), 2);
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM ts_simp_d").toInt(), 1);
    TestDb::runSql("UPDATE mkonfigurasi SET TahunTrs = '2025'");
    auto again = AkhirTahun(db()).proses(2025);
    ASSERT_TRUE(std::holds_alternative<PenolakanAkhirTahun>(again));
    EXPECT_EQ(std::get<PenolakanAkhirTahun>(again).message,
              "Data Jurnal Tahun '2026' Sudah ada, Proses Tidak Dapat Dilanjutkan, Hubungi Administrator ...!");
}

TEST_F(AkhirTahunTest, TheWindowThroughTheMenu) {
    utama->resize(1000, 700);
    utama->show();
    std::vector<QString> shown;
    for (int run = 0; run < 2; ++run) {
        onModal([](QDialog *d) {
            auto *w = qobject_cast<TFProsesAkhirtahun *>(d);
            EXPECT_NE(w, nullptr);
            if (!w) return int(QDialog::Rejected);
            EXPECT_EQ(w->windowTitle(), "Proses Akhir Tahun");
            EXPECT_EQ(w->btnProses->text(), "F9 - &Proses");
            EXPECT_EQ(w->btnKeluar->text(), "F10 - &Keluar");
            EXPECT_EQ(w->dbTanggal->date().year(), 2025);
            w->show();
            saveScreenshot(w, "TFProsesAkhirtahun");
            w->btnProses->click();
            return int(QDialog::Accepted);
        });
        utama->item("AkhirTahun1")->trigger();
        if (run == 0)
            tulis(db(), {.jns = "JK", .noBukti = "S11", .tglValidasi = QDate(2026, 1, 3), .kodePerk = "11001", .debet = "1"});
    }
    EXPECT_EQ(Dialogs::Script::texts(),
              QStringList({"Proses sudah selesai",
                           "Data Jurnal Tahun '2026' Sudah ada, Proses Tidak Dapat Dilanjutkan, Hubungi Administrator ...!"}));

    // A closing that fails shows the server's error, never "done".
    TestDb::runSql("DELETE FROM tjurnal WHERE Tahun = 2026;\n"
                   "DELIMITER $$\n"
                   "CREATE TRIGGER tolak_tahun BEFORE UPDATE ON mkonfigurasi FOR EACH ROW\n"
                   "BEGIN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'konfigurasi terkunci'; END$$\n"
                   "DELIMITER ;");
    Dialogs::Script::clear();
    onModal([](QDialog *d) {
        static_cast<TFProsesAkhirtahun *>(d)->btnProses->click();
        return int(QDialog::Accepted);
    });
    utama->item("AkhirTahun1")->trigger();
    ASSERT_EQ(Dialogs::Script::texts().size(), 1);
    EXPECT_TRUE(Dialogs::Script::texts().at(0).endsWith("konfigurasi terkunci"))
        << "the server's text under the clerk's message";
    EXPECT_EQ(Dialogs::Script::shown().at(0).kind, Dialogs::Kind::Error);
    TestDb::runSql("DROP TRIGGER tolak_tahun");
}
