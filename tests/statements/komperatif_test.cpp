// The comparative balance sheet on a two-year fixture (2025 closed, 2026
// the working year), against a hand computation. Laid out by row number,
// the previous year's amounts fell under other accounts' names once the
// charts differed: each must stay on the row of its own account (or of the
// same subtotal, surplus or total), under this year's names. The window is
// offered and runs only while its option is "Y", a failed run leaves no
// transaction open, and two workstations printing at once each get their
// own statement. Its layout and those of the journal listing, the
// subsidiary ledger and the changes in equity ship as files.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include "app/Laporan.h"
#include "ledger/LedgerTestData.h"
#include "ledger/LedgerWorkLock.h"
#include "platform/DatePicker.h"
#include "platform/Screenshot.h"
#include "platform/report/Preview.h"
#include "platform/report/LayoutStore.h"
#include "statements/NeracaKomperatif.h"
#include "statements/TFPrintBukuBesarFilter.h"
#include "statements/TFPrintJurnalFilter.h"
#include "statements/TFPrintPerubahanModal.h"
#include "statements/TFPrintNeracaKomperatif.h"
#include "support/AppFixture.h"

using namespace LedgerTestData;

namespace {

// 2025 opens with 4.000 on each side; its surplus of 200 is added to the
// retained surplus of 2026, whose openings are 2025's closing balances.
void duaTahun(QSqlDatabase db) {
    for (int tahun : {2025, 2026}) {
        const bool lalu = tahun == 2025;
        akun(db, tahun, {
            {"100", "AKTIVA", "0", 0, "D"},
            {"110", "KAS", "0", 1, "D"},
            {"11001", "KAS BESAR", lalu ? "1000" : "750", 2, "D"},
            {"130", "PIUTANG", "0", 1, "D"},
            {"13001", "PINJAMAN REGULER", lalu ? "3000" : "3500", 2, "D", "S"},
            {"200", "KEWAJIBAN", "0", 0, "K"},
            {"210", "SIMPANAN", "0", 1, "K"},
            {"21001", "TABUNGAN", lalu ? "2500" : "2550", 2, "K"},
            {"300", "EKUITAS", "0", 0, "K"},
            {"310", "SIMPANAN POKOK", "0", 1, "K"},
            {"31001", "SIMPANAN POKOK ANGGOTA", "1300", 2, "K"},
            {"370", "SISA HASIL USAHA", "0", 1, "K"},
            {"37000", "SHU TAHUN LALU", lalu ? "200" : "400", 2, "K"},
            {"400", "PENDAPATAN", "0", 0, "K"},
            {"410", "PENDAPATAN BUNGA", "0", 1, "K"},
            {"41001", "BUNGA PINJAMAN", "0", 2, "K"},
            {"500", "BIAYA", "0", 0, "D"},
            {"510", "BIAYA OPERASIONAL", "0", 1, "D"},
            {"51001", "GAJI", "0", 2, "D"},
        });
    }
    bukti(db, QDate(2025, 3, 1), "B1", "13001", "11001", "500");
    bukti(db, QDate(2025, 6, 1), "B2", "11001", "41001", "300");
    bukti(db, QDate(2025, 9, 1), "B3", "51001", "11001", "100");
    bukti(db, QDate(2025, 12, 31), "B4", "11001", "21001", "50");   // on the previous year's date itself
    bukti(db, QDate(2026, 2, 1), "C1", "11001", "41001", "150");
    bukti(db, QDate(2026, 3, 1), "C2", "51001", "11001", "40");
    bukti(db, QDate(2026, 4, 1), "C3", "11001", "31001", "100");
    bukti(db, QDate(2026, 7, 1), "C4", "11001", "21001", "999");    // after the date
}

std::string teks(const NeracaBaris &b) {
    return (b.no + '|' + b.namaPerk + '|' + b.kodePerk + '|' + b.jumlah + '|' + b.jumlahL).toStdString();
}

std::vector<std::string> baris(const NeracaHasil &h) {
    std::vector<std::string> out;
    for (const NeracaPasangan &p : h.cetak)
        out.push_back(std::to_string(p.a.rowId ? p.a.rowId : p.p.rowId) + "  " + teks(p.a) + "  ||  " + teks(p.p));
    out.push_back(teks(h.totalAktiva) + "  ||  " + teks(h.totalPasiva));
    return out;
}

}  // namespace

class KomperatifTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        konfigurasi();
        TestDb::runSql("UPDATE mkonfigurasi SET Jabatan1 = 'Ketua', Nama1 = 'Budi Santoso', Jabatan2 = 'Sekretaris',"
                       " Nama2 = 'Sari Dewi', Jabatan3 = 'Bendahara', Nama3 = 'Tono Wijaya';");
        TestDb::clear({"tjurnal", "mperkiraan", "neracaawal", "bukubesarawal", "lapneracaa", "lapneracap"});
        duaTahun(db());
    }
    void TearDown() override {
        tutupJendela(utama);
        AppFixture::TearDown();
    }
    void loginKomperatif(bool on, bool superUser = true) {
        utama->CetakNeracaKomperatif = on ? "Y" : "T";
        loginAs("admin", "Admin", superUser, QDate(2026, 6, 30));
        utama->NamaPerusahaan = QStringLiteral("KOPERASI SEJAHTERA");
        utama->AlamatKantor = QStringLiteral("Jl. Merdeka 10");
        utama->KotaTdTgn = QStringLiteral("Bandung");
    }
    // Opens the menu item, presses print, keeps the preview's pages.
    rpt::Document cetak(std::function<void(TFPrintNeracaKomperatif *)> isi = {}) {
        rpt::Document doc;
        onModal([&](QDialog *d) {
            auto *w = qobject_cast<TFPrintNeracaKomperatif *>(d);
            EXPECT_TRUE(w);
            if (!w) return int(QDialog::Rejected);
            if (isi) isi(w);
            w->btnCetak->click();
            EXPECT_TRUE(w->btnCetak->isEnabled());
            return int(QDialog::Rejected);
        });
        onModal([&](QDialog *d) {
            auto *p = qobject_cast<rpt::PreviewDialog *>(d);
            EXPECT_TRUE(p);
            if (p) {
                doc = p->document();
                saveScreenshot(p, QStringLiteral("neraca-komperatif-pratinjau"));
            }
            return int(QDialog::Accepted);
        });
        utama->item("NeracaKomperatif1")->trigger();
        EXPECT_TRUE(modalQueue.empty());
        return doc;
    }
};

// Hand computation at 30 June 2026: cash 750 + 150 - 40 + 100 = 960, the
// surplus 150 - 40 = 110; at 31 December 2025: cash 1000 - 500 + 300 - 100
// + 50 = 750, the surplus 300 - 100 = 200.
TEST_F(KomperatifTest, EachPreviousAmountStaysOnTheRowOfItsAccount) {
    struct Kasus {
        const char *nama;
        const char *sql;
        std::vector<std::string> expected;
    };
    const std::vector<Kasus> kasus = {
        {"equal charts", "",
         {"1  I.|AKTIVA|||  ||  II.|KEWAJIBAN|||",
          "2  1|KAS|110|960,00|750,00  ||  1|SIMPANAN|210|2.550,00|2.550,00",
          "3  2|PIUTANG|130|3.500,00|3.500,00  ||  |   JUMLAH KEWAJIBAN||2.550,00|2.550,00",
          "4  |a. PINJAMAN REGULER|13001|3.500,00|3.500,00  ||  ||||",
          "5  ||||  ||  III.|EKUITAS|||",
          "6  ||||  ||  1|SIMPANAN POKOK|310|1.400,00|1.300,00",
          "7  ||||  ||  2|SHU TAHUN LALU|37000|400,00|200,00",
          "8  ||||  ||  |-  SHU tahun berjalan||110,00|200,00",
          "9  ||||  ||  |   JUMLAH EKUITAS||1.910,00|1.700,00",
          "10  ||||  ||  ||||",
          "|JUMLAH AKTIVA||4.460,00|4.250,00  ||  |JUMLAH KEWAJIBAN & EKUITAS||4.460,00|4.250,00"}},
        // A bank group opened in 2026 takes row 3: the receivables keep their
        // 2025 amount on their own rows, the bank has none.
        {"an account added this year",
         "INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, saldo_awal, sub_perk, neraca, dk, saldo, ketsub, sub)"
         " VALUES (2026, '120', 'BANK', 0, 'False', 1, 'D', 0, '', ''),"
         " (2026, '12001', 'BANK MANDIRI', 0, 'True', 2, 'D', 0, '', '');"
         "INSERT INTO tjurnal (Jns_Jurnal, Tanggal, No_bukti, Row_id, Tgl_validasi, Tahun, Keterangan, Kode_perk,"
         " Nama_perk, Debet, Kredit, Pst, Tgl_Edit, User, Sandi_Trans_Id, Norek_Simp, Norek_Pinj, Norek_Dep,"
         " Status_Val) VALUES ('JU', '2026-05-01', 'C5', 1, '2026-05-01', 2026, '', '12001', '', 60, 0, 0, NOW(),"
         " 'tes', '', '', '', '', '0'), ('JU', '2026-05-01', 'C5', 2, '2026-05-01', 2026, '', '11001', '', 0, 60,"
         " 0, NOW(), 'tes', '', '', '', '', '0');",
         {"1  I.|AKTIVA|||  ||  II.|KEWAJIBAN|||",
          "2  1|KAS|110|900,00|750,00  ||  1|SIMPANAN|210|2.550,00|2.550,00",
          "3  2|BANK|120|60,00|  ||  |   JUMLAH KEWAJIBAN||2.550,00|2.550,00",
          "4  3|PIUTANG|130|3.500,00|3.500,00  ||  ||||",
          "5  |a. PINJAMAN REGULER|13001|3.500,00|3.500,00  ||  III.|EKUITAS|||",
          "6  ||||  ||  1|SIMPANAN POKOK|310|1.400,00|1.300,00",
          "7  ||||  ||  2|SHU TAHUN LALU|37000|400,00|200,00",
          "8  ||||  ||  |-  SHU tahun berjalan||110,00|200,00",
          "9  ||||  ||  |   JUMLAH EKUITAS||1.910,00|1.700,00",
          "10  ||||  ||  ||||",
          "|JUMLAH AKTIVA||4.460,00|4.250,00  ||  |JUMLAH KEWAJIBAN & EKUITAS||4.460,00|4.250,00"}},
        // Without a 2025 chart only the totals get a previous amount: zero.
        {"no chart of the previous year", "DELETE FROM mperkiraan WHERE tahun = 2025;",
         {"1  I.|AKTIVA|||  ||  II.|KEWAJIBAN|||",
          "2  1|KAS|110|960,00|  ||  1|SIMPANAN|210|2.550,00|",
          "3  2|PIUTANG|130|3.500,00|  ||  |   JUMLAH KEWAJIBAN||2.550,00|",
          "4  |a. PINJAMAN REGULER|13001|3.500,00|  ||  ||||",
          "5  ||||  ||  III.|EKUITAS|||",
          "6  ||||  ||  1|SIMPANAN POKOK|310|1.400,00|",
          "7  ||||  ||  2|SHU TAHUN LALU|37000|400,00|",
          "8  ||||  ||  |-  SHU tahun berjalan||110,00|",
          "9  ||||  ||  |   JUMLAH EKUITAS||1.910,00|",
          "10  ||||  ||  ||||",
          "|JUMLAH AKTIVA||4.460,00|-    ||  |JUMLAH KEWAJIBAN & EKUITAS||4.460,00|-  "}},
    };
    for (const Kasus &k : kasus) {
        SCOPED_TRACE(k.nama);
        TestDb::clear({"tjurnal", "mperkiraan"});
        duaTahun(db());
        if (*k.sql) TestDb::runSql(QString::fromLatin1(k.sql));
        const NeracaKomperatifHasil h = NeracaKomperatif(dm->dbMydac()).proses(QDate(2026, 6, 30));
        EXPECT_EQ(baris(h.neraca), k.expected);
        EXPECT_TRUE(h.neraca.balance());
        EXPECT_TRUE(h.balanceLalu());
        // The work tables hold what the print reads.
        EXPECT_EQ(Db::scalar(db(), "SELECT CONCAT(jumlah, '|', jumlah_l) FROM lapneracaa WHERE Row_id = 2").toString(),
                  QString::fromStdString(k.expected[1]).section("  ||", 0, 0).section('|', 3, 4));
    }
}

TEST_F(KomperatifTest, BalancesOfBothYearsAreRecomputed) {
    const NeracaKomperatifHasil h = NeracaKomperatif(dm->dbMydac()).proses(QDate(2026, 6, 30));
    EXPECT_EQ(h.shuTahunLalu.toSql(), "200");
    EXPECT_EQ(h.neraca.shuTahunBerjalan.toSql(), "110");
    // mperkiraan.saldo of both years, neracaawal's columns of both dates.
    EXPECT_EQ(Db::scalar(db(), "SELECT GROUP_CONCAT(tahun, ':', kode_perk, '=', ROUND(saldo) ORDER BY tahun, kode_perk)"
                               " FROM mperkiraan WHERE kode_perk IN ('110', '100')")
                  .toString(),
              "2025:100=4250,2025:110=750,2026:100=4460,2026:110=960");
    EXPECT_EQ(Db::scalar(db(), "SELECT CONCAT_WS('/', ROUND(saldo_kemarin), ROUND(saldo_hariini), ROUND(saldo1),"
                               " ROUND(saldo_kemarin_L), ROUND(saldo_hariini_L), ROUND(saldo1_L))"
                               " FROM neracaawal WHERE kode_perk = '11001'")
                  .toString(),
              "960/960/960/700/750/750");
    EXPECT_EQ(Db::scalar(db(), "SELECT ROUND(saldo1_L) FROM neracaawal WHERE kode_perk = '110'")
                  .toString(),
              "750");
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM bukubesarawal").toInt(), 19);
}

TEST_F(KomperatifTest, OfferedAndRunOnlyWhileTheOptionIsOn) {
    loginKomperatif(false);
    EXPECT_FALSE(utama->item("NeracaKomperatif1")->isVisible());
    EXPECT_FALSE(utama->item("NeracaKomperatif1")->isEnabled());
    utama->item("NeracaKomperatif1")->trigger();   // no window may open

    loginKomperatif(true);
    ASSERT_TRUE(utama->item("NeracaKomperatif1")->isVisible());
    // The third signatory's settings: one names no column, one is missing.
    TestDb::runSql("UPDATE tm_setupall SET nilaichar = 'TidakAda' WHERE subgroups = 'NmNeracaKomperatif3';"
                   "DELETE FROM tm_setupall WHERE subgroups = 'jbtNeracaKomperatif3';");
    const rpt::Document doc = cetak([](TFPrintNeracaKomperatif *w) {
        EXPECT_EQ(w->windowTitle(), "Cetak Neraca Komperatif");
        EXPECT_EQ(w->lblForm->text(), "Cetak Neraca Komperatif");
        EXPECT_EQ(w->dbTanggal->date(), QDate(2026, 6, 30));
        EXPECT_EQ(w->btnKeluar->text(), "F9 - &Keluar");
        EXPECT_TRUE(w->btnDesign->isVisibleTo(w));
        saveScreenshot(w, QStringLiteral("cetak-neraca-komperatif"));
    });
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList lines = doc.lines(0);
    const QStringList expected{
        "KOPERASI SEJAHTERA", "Jl. Merdeka 10", "Bandung", "NERACA KOMPERATIF", "Per : 30 Juni 2026",
        "NO  NAMA PERKIRAAN  KODE  2026-06-30  2025-12-31  NO  NAMA PERKIRAAN  KODE  2026-06-30  2025-12-31",
        "I.  AKTIVA  II.  KEWAJIBAN",
        "1  KAS  110  960,00  750,00  1  SIMPANAN  210  2.550,00  2.550,00",
        "2  PIUTANG  130  3.500,00  3.500,00     JUMLAH KEWAJIBAN  2.550,00  2.550,00",
        "a. PINJAMAN REGULER  13001  3.500,00  3.500,00",
        "III.  EKUITAS",
        "1  SIMPANAN POKOK  310  1.400,00  1.300,00",
        "2  SHU TAHUN LALU  37000  400,00  200,00",
        "-  SHU tahun berjalan  110,00  200,00",
        "   JUMLAH EKUITAS  1.910,00  1.700,00",
        "JUMLAH AKTIVA  4.460,00  4.250,00  JUMLAH KEWAJIBAN & EKUITAS  4.460,00  4.250,00",
        "Bandung, 30 Juni 2026",
        "Ketua  Sekretaris",
        "Budi Santoso  Sari Dewi"};
    ASSERT_GE(lines.size(), expected.size()) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.mid(0, expected.size()), expected) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.last().startsWith("Dicetak: "));
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());   // both years balance
    EXPECT_NEAR(doc.pages[0].size.width(), 297, 0.1);  // landscape: ten columns
    if (!qEnvironmentVariableIsEmpty("KOPERASI_SCREENSHOTS")) {
        const QString dir = QString::fromLocal8Bit(qgetenv("KOPERASI_SCREENSHOTS"));
        doc.writePdf(QDir(dir).filePath("neraca-komperatif.pdf"));
        doc.image(0, 110).save(QDir(dir).filePath("neraca-komperatif-halaman.png"));
    }

    // Switched off meanwhile: the handler refuses.
    utama->CetakNeracaKomperatif = "T";
    TFPrintNeracaKomperatif w;
    w.btnCetakClick();   // no preview is scripted: none may open
}

TEST_F(KomperatifTest, BothPassesWarnOnceEachAndThePrintGoesOn) {
    loginKomperatif(true);
    tulis(db(), {.tanggal = QDate(2025, 5, 1), .noBukti = "X1", .kodePerk = "11001", .debet = "10"});
    tulis(db(), {.tanggal = QDate(2026, 5, 1), .noBukti = "X2", .kodePerk = "11001", .debet = "1"});
    const rpt::Document doc = cetak();
    EXPECT_EQ(Dialogs::Script::texts(), (QStringList{"Neraca Tidak Balance ..!", "Neraca Tidak Balance ..!"}));
    EXPECT_TRUE(doc.lines(0).contains("JUMLAH AKTIVA  4.461,00  4.260,00  JUMLAH KEWAJIBAN & EKUITAS  4.460,00  4.250,00"))
        << doc.lines(0).join('\n').toStdString();
}

TEST_F(KomperatifTest, AYearWithoutChartIsRefusedAndAFailureLeavesNothingOpen) {
    loginKomperatif(true);
    onModal([](QDialog *d) {
        auto *w = qobject_cast<TFPrintNeracaKomperatif *>(d);
        w->dbTanggal->setDate(QDate(2024, 12, 31));
        w->btnCetak->click();   // no preview follows
        return int(QDialog::Rejected);
    });
    utama->item("NeracaKomperatif1")->trigger();
    EXPECT_EQ(Dialogs::Script::last(), "Belum ada data saldo awal tahun 2024");

    // A statement that fails half way: the message, the button enabled,
    // no transaction left open and the work-table lock free again.
    TestDb::runSql("RENAME TABLE lapneracap TO lapneracap_lama");
    Dialogs::Script::clear();
    TFPrintNeracaKomperatif w;
    w.btnCetakClick();
    TestDb::runSql("RENAME TABLE lapneracap_lama TO lapneracap");
    ASSERT_EQ(Dialogs::Script::texts().size(), 1);
    EXPECT_TRUE(w.btnCetak->isEnabled());
    EXPECT_EQ(Db::scalar(dm->dbMydac(), "SELECT @@in_transaction").toInt(), 0);
    // The lock's name is the server's, shared with the test programs running
    // beside this one: what counts is that the window's connection let it go.
    EXPECT_EQ(Db::scalar(dm->dbMydac(), "SELECT COALESCE(IS_USED_LOCK(?) = CONNECTION_ID(), 0)",
                         {QString::fromLatin1(LedgerWorkLock::Name)}).toInt(), 0);
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM lapneracaa").toInt(), 0);   // rolled back
}

TEST_F(KomperatifTest, TwoWorkstationsPrintingAtOnceEachGetTheirOwnStatement) {
    const std::vector<std::string> komperatif = baris(NeracaKomperatif(db()).proses(QDate(2026, 6, 30)).neraca);
    const std::vector<std::string> neraca = baris(NeracaBuilder(db()).proses(QDate(2026, 3, 31)));
    ASSERT_NE(komperatif, neraca);
    for (int round = 0; round < 4; ++round) {
        std::vector<std::string> hasil[2];
        Workstations::bersamaan([&](int station, QSqlDatabase c) {
            if (station == 0) hasil[0] = baris(NeracaKomperatif(c).proses(QDate(2026, 6, 30)).neraca);
            else hasil[1] = baris(NeracaBuilder(c).proses(QDate(2026, 3, 31)));
        });
        EXPECT_EQ(hasil[0], komperatif);
        EXPECT_EQ(hasil[1], neraca);
    }
}

// The four layouts ship as files in the program's Report folder; a copy in
// the start folder's report folder replaces one, an unreadable copy is
// reported and the shipped layout prints, and without the shipped file
// nothing loads.
TEST_F(KomperatifTest, ShippedLayoutsAndTheStartFoldersCopies) {
    const QString program = QCoreApplication::applicationDirPath();
    QTemporaryDir leer;
    for (const char *n : {"LapJurnalFilter", "LapBukuBesarFilter", "LapNeracaKomperatif", "LapPerubahanModal"}) {
        SCOPED_TRACE(n);
        const QString nama = QString::fromLatin1(n);
        ASSERT_FALSE(rpt::LayoutStore::findShipped(program, nama).isEmpty());
        const rpt::Layout l = rpt::LayoutStore::loadShipped(leer.path(), program, nama);
        EXPECT_EQ(l.name, nama);
        EXPECT_TRUE(l.sourcePath.isEmpty());   // a designed copy goes to the start folder
        EXPECT_FALSE(l.bandsOf(rpt::BandKind::Detail).isEmpty());
        try {
            rpt::LayoutStore::loadShipped(leer.path(), leer.path(), nama);
            ADD_FAILURE() << "loaded without the shipped file";
        } catch (const rpt::LayoutError &e) {
            EXPECT_TRUE(e.message().contains("tidak ditemukan di")) << e.message().toStdString();
        }
    }

    // A window whose layout is not shipped: said when it opens and again at
    // each print, and nothing prints.
    rpt::Report r;
    EXPECT_FALSE(Laporan::muatLayoutTerpasang(r, "LapTidakAda"));
    EXPECT_EQ(Dialogs::Script::last(), QStringLiteral("Layout laporan \"LapTidakAda.json\" tidak ditemukan di %1.")
                                           .arg(QDir(program).filePath("Report")));
    EXPECT_FALSE(Laporan::layoutSiap(r, "LapTidakAda"));
    EXPECT_EQ(Dialogs::Script::texts().size(), 2);

    loginKomperatif(true);
    QTemporaryDir start;
    utama->FolderProgram = start.path();
    QDir(start.path()).mkpath("report");
    rpt::Layout salinan = rpt::LayoutStore::loadShipped(leer.path(), program, "LapNeracaKomperatif");
    ASSERT_TRUE(salinan.element("hdrNamaA"));
    salinan.element("hdrNamaA")->text = QStringLiteral("URAIAN AKTIVA");
    salinan.save(start.filePath("report/LapNeracaKomperatif.json"));
    EXPECT_TRUE(cetak().text().contains("URAIAN AKTIVA"));

    QFile rusak(start.filePath("report/LapNeracaKomperatif.json"));
    ASSERT_TRUE(rusak.open(QIODevice::WriteOnly | QIODevice::Truncate));
    rusak.write("{\"format\": \"koperasi-layout\", \"bands\": [");
    rusak.close();
    Dialogs::Script::clear();
    const rpt::Document doc = cetak();
    EXPECT_TRUE(Dialogs::Script::last().endsWith("Layout bawaan yang dipakai.")) << Dialogs::Script::last().toStdString();
    EXPECT_TRUE(doc.text().contains("NAMA PERKIRAAN"));
    EXPECT_FALSE(doc.text().contains("URAIAN AKTIVA"));
}

TEST_F(KomperatifTest, DesignIsForSuperusersOnlyAndCheckedAgainWhenPressed) {
    loginKomperatif(true, false);
    utama->CetakPerubahanModal = "Y";
    TFPrintNeracaKomperatif k;
    TFPrintPerubahanModal m;
    TFPrintJurnalFilter j;
    TFPrintBukuBesarFilter b;
    EXPECT_FALSE(k.btnDesign->isVisibleTo(&k));
    EXPECT_FALSE(m.btnDesign->isVisibleTo(&m));
    EXPECT_FALSE(j.btnDesign->isVisibleTo(&j));
    EXPECT_FALSE(b.btnDesign->isVisibleTo(&b));
    // Refused again in the handlers: no designer opens (it would be an
    // unscripted modal window).
    k.btnDesignClick();
    m.btnDesignClick();
    j.btnDesignClick();
    b.btnDesignClick();
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
}
