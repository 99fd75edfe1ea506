// The five savings report windows through their menu items on the reports'
// fixture (LaporanFixture.h): defaults, the first page as laid-out text
// (title, period label, heading, rows, totals), reversed bounds giving the
// heading alone, the balances report querying once per date, giving its
// print button back, and its export read back as numbers.
#include <QComboBox>
#include <QDateEdit>
#include "platform/DatePicker.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include "platform/FileDialogs.h"
#include "platform/Screenshot.h"
#include "platform/export/Export.h"
#include "platform/report/Preview.h"
#include "savings/LaporanFixture.h"
#include "savings/TFPrintDaftarNominatifSimp.h"
#include "savings/TFPrintLapBulananTabungan.h"
#include "savings/TFPrintLapMutasiRekTab.h"
#include "savings/TFPrintTransaksiTabungan.h"
#include "savings/TFSaldoTabungan.h"
#include "savings/TFlistTabungan.h"
#include "support/AppFixture.h"
#include "support/QtPrint.h"

// Opens the report windows from the menu and compares the laid-out text of the previewed page,
// line by line. Most tests go through cetak(), which queues one handler for the report window and
// one for the preview, triggers the menu item and hands back a copy of the pages. The balances and
// account-picking tests queue their own handlers, because they open several dialogs from one
// window. SetUp fixes the session date at 21 December 2026, from which the windows take their
// default dates, and sets the company fields after login, so that the printed headings are known.
class LapTabunganTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        isiLaporanFixture();
        // These end up in the signature block that closes the balances print; the other reports
        // tested here print none.
        TestDb::runSql("UPDATE mkonfigurasi SET Kotatdtgn = 'Bandung', JbtNeraca = 'Ketua', NmNeraca = 'Budi Santoso'"
                       " WHERE idKonfigurasi = 1");
        loginAs("admin", "Admin", true, QDate(2026, 12, 21));
        utama->NamaPerusahaan = QStringLiteral("KOPERASI SEJAHTERA");
        utama->AlamatKantor = QStringLiteral("Jl. Merdeka 10");
        utama->KotaTdTgn = QStringLiteral("Bandung");
        utama->PrefixRekTabungan = QStringLiteral("0101");
    }
    // Opens the menu item; the handler plays the user; the preview's pages
    // are kept.
    rpt::Document cetak(const char *item, std::function<void(QDialog *)> isiDialog) {
        rpt::Document doc;
        onModal([&](QDialog *d) {
            isiDialog(d);
            return int(QDialog::Rejected);
        });
        onModal([&](QDialog *d) {
            auto *p = qobject_cast<rpt::PreviewDialog *>(d);
            EXPECT_TRUE(p);
            if (p) {
                // Copied, because the text is examined after the preview has closed.
                doc = p->document();
                saveScreenshot(p, QString::fromLatin1(item) + QStringLiteral("-pratinjau"));
            }
            return int(QDialog::Accepted);
        });
        utama->item(QString::fromLatin1(item))->trigger();
        EXPECT_TRUE(modalQueue.empty());
        return doc;
    }
    // Drops the footer so that the expected lists hold report content alone; DailyMovements checks
    // the footer by its start and end. A page whose last line is something else passes through
    // unchanged.
    static QStringList tanpaKaki(QStringList lines) {
        if (!lines.isEmpty() && lines.last().startsWith("Dicetak")) lines.removeLast();
        return lines;
    }
};

// The first three lines of a page in the reports that use it. The balances print has its own
// heading, without the city, and spells it out.
const QStringList kKop{"KOPERASI SEJAHTERA", "Jl. Merdeka 10", "Bandung"};

TEST_F(LapTabunganTest, DailyMovements) {
    rpt::Document doc = cetak("LaporanMutasiHarian", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintTransaksiTabungan *>(d);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), "Laporan Mutasi Harian Tabungan");
        EXPECT_EQ(w->lblForm->text(), "Laporan Mutasi Harian Tabungan");
        // The defaults have to be read before the dates are changed below: both dates are the
        // session date, and the accounts and codes span the first to the last one on file.
        EXPECT_EQ(w->dbTanggal1->date(), QDate(2026, 12, 21));
        EXPECT_EQ(w->dbTanggal2->date(), QDate(2026, 12, 21));
        EXPECT_EQ(w->dbNorek_simp1->text(), "00001");
        EXPECT_EQ(w->dbNorek_simp2->text(), "00005");
        EXPECT_EQ(w->lblPrefix1->text(), "0101.");
        EXPECT_EQ(w->dbSandi1->currentText(), "01");
        EXPECT_EQ(w->dbSandi2->currentText(), "15");
        saveScreenshot(w, "mutasi-harian-tabungan");
        w->dbTanggal1->setDate(QDate(2026, 12, 1));
        w->dbTanggal2->setDate(QDate(2026, 12, 31));
        w->btnCetak->click();
        // The click returns after the preview has closed, so this sees the button as the user gets
        // it back.
        EXPECT_TRUE(w->btnCetak->isEnabled());
    });
    ASSERT_EQ(doc.pageCount(), 1);
    // Account number and name are printed once per account, so the second and later rows of
    // 0101.00001 begin with the date. The totals are 10.000 + 30.000 = 40.000 out and 25.000 +
    // 5.000 + 1.000 + 30.000 = 61.000 in.
    EXPECT_EQ(tanpaKaki(doc.lines(0)),
              (kKop + QStringList{"LAPORAN MUTASI HARIAN TABUNGAN", "TANGGAL : 01/12/2026 s/d 31/12/2026",
                                 "NO. REK  NAMA  TANGGAL  SND  NO NOTA  DEBET  KREDIT  SALDO",
                                 "0101.00001  SITI AMINAH  01/12/2026  02  N3  10.000  0  165.000",
                                 "01/12/2026  01A  N2  0  25.000  175.000", "31/12/2026  01B  N4  0  5.000  170.000",
                                 "0101.00004  EKO PRASETYO  10/12/2026  15  N7  0  1.000  -1.000",
                                 "0101.00005  FITRI HANDAYANI  05/12/2026  01  N8  0  30.000  30.000",
                                 "21/12/2026  04  N9  30.000  0  0", "TOTAL  40.000  61.000"}));
    EXPECT_TRUE(doc.lines(0).last().startsWith("Dicetak: "));
    EXPECT_TRUE(doc.lines(0).last().endsWith("Hal. 1"));
}

// With no rows a page must still come out, with the bounds as entered and zero totals, instead of
// an error or a silent swap of the bounds.
TEST_F(LapTabunganTest, ReversedBoundsGiveTheHeadingAlone) {
    rpt::Document doc = cetak("LaporanMutasiHarian", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintTransaksiTabungan *>(d);
        w->dbTanggal1->setDate(QDate(2026, 12, 31));
        w->dbTanggal2->setDate(QDate(2026, 12, 1));
        w->btnCetak->click();
    });
    EXPECT_EQ(tanpaKaki(doc.lines(0)),
              (kKop + QStringList{"LAPORAN MUTASI HARIAN TABUNGAN", "TANGGAL : 31/12/2026 s/d 01/12/2026",
                                 "NO. REK  NAMA  TANGGAL  SND  NO NOTA  DEBET  KREDIT  SALDO", "TOTAL  0  0"}));
    doc = cetak("LaporanMutasiBulanan", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintLapBulananTabungan *>(d);
        w->dbNorek_simp1->setText("00005");
        w->dbNorek_simp2->setText("00001");
        w->btnCetak->click();
    });
    // Seven lines: three of letterhead, the title, the period, the column heading and the total.
    // One account row would make it eight.
    EXPECT_EQ(tanpaKaki(doc.lines(0)).size(), 7);
}

TEST_F(LapTabunganTest, MonthlyMovements) {
    rpt::Document doc = cetak("LaporanMutasiBulanan", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintLapBulananTabungan *>(d);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), "Laporan Mutasi Bulanan Tabungan");
        // The field holds the full session date and shows just month and year.
        EXPECT_EQ(w->dbPeriode->date(), QDate(2026, 12, 21));
        EXPECT_EQ(w->dbPeriode->displayFormat(), "MM/yyyy");
        w->btnCetak->click();
    });
    // The totals follow the same rule as a row: 188.000 - 40.000 + 61.000 = 209.000. The opening
    // total includes the negative account: 150.000 + 40.000 - 2.000 = 188.000.
    EXPECT_EQ(tanpaKaki(doc.lines(0)),
              (kKop + QStringList{"LAPORAN MUTASI BULANAN TABUNGAN", "Tanggal : Desember 2026",
                                 "NO.  NO. REK  NAMA  SALDO AWAL  DEBET  KREDIT  SALDO AKHIR",
                                 "1  0101.00001  SITI AMINAH  150.000  10.000  30.000  170.000",
                                 "2  0101.00002  BUDI SANTOSO  40.000  0  0  40.000",
                                 "3  0101.00004  EKO PRASETYO  -2.000  0  1.000  -1.000",
                                 "4  0101.00005  FITRI HANDAYANI  0  30.000  30.000  0",
                                 "TOTAL  188.000  40.000  61.000  209.000"}));
}

TEST_F(LapTabunganTest, StatementPerAccount) {
    rpt::Document doc = cetak("MutasiPerRekening1", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintLapMutasiRekTab *>(d);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), "Laporan Mutasi Per Rekening");
        w->dbTanggal1->setDate(QDate(2026, 12, 1));
        w->dbTanggal2->setDate(QDate(2026, 12, 31));
        // The lower bound keeps its default of 00001, which leaves two accounts: one with
        // movements and one without.
        w->dbNorek_simp2->setText("00002");
        w->btnCetak->click();
    });
    // Each account forms a group with its own total. The totals add debits and credits alone; the
    // opening balance is not part of them, so the second account closes with 0 and 0 in spite of
    // its 40.000.
    EXPECT_EQ(tanpaKaki(doc.lines(0)),
              (kKop + QStringList{"MUTASI TABUNGAN PER REKENING", "TANGGAL : 01/12/2026 s/d 31/12/2026",
                                 "TANGGAL  KETERANGAN  DEBET  KREDIT  SALDO", "NO.REK:  0101.00001  -  SITI AMINAH",
                                 "SALDO AWAL  150.000", "01/12/2026  SIMPANAN POKOK  0  25.000  175.000",
                                 "01/12/2026  PENARIKAN TUNAI  10.000  0  165.000",
                                 "31/12/2026  SIMPANAN WAJIB  0  5.000  170.000", "TOTAL  10.000  30.000",
                                 "NO.REK:  0101.00002  -  BUDI SANTOSO", "SALDO AWAL  40.000", "TOTAL  0  0",
                                 "GRAND TOTAL  10.000  30.000"}));
}

// Printed with the window's defaults, so the period label shows that the month comes from the
// session date.
TEST_F(LapTabunganTest, MemberSavingsSummary) {
    rpt::Document doc = cetak("NominatifSimpanan1", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintDaftarNominatifSimp *>(d);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), "Daftar Nominatif Tabungan");
        w->btnCetak->click();
    });
    // The total line keeps the sum of the rows: 25.000 + 5.000 + 0 - 13.000 = 17.000, the same as
    // 20.000 - 3.000.
    EXPECT_EQ(tanpaKaki(doc.lines(0)),
              (kKop + QStringList{"LAPORAN SIMPANAN", "Periode: Desember 2026",
                                 "NO.  NO. REK  NAMA  Pokok  Wajib  Lain  Tarik  SALDO AKHIR",
                                 "1  0101.00001  SITI AMINAH  25.000  5.000  0  10.000  20.000",
                                 "2  0101.00002  BUDI SANTOSO  0  0  0  0  0",
                                 "3  0101.00003  DEWI KARTIKA  0  0  0  0  0",
                                 "4  0101.00004  EKO PRASETYO  0  0  0  3.000  -3.000",
                                 "TOTAL :   25.000  5.000  0  13.000  17.000"}));
}

// Prints twice and exports once from the same open window. The date does not change in between, so
// the three actions must share one query.
TEST_F(LapTabunganTest, BalancesPrintQueriesOncePerDateAndExportsValues) {
    QTemporaryDir dir;
    rpt::Document doc;
    // Starts at -1, a count the window cannot return, so a handler that never ran fails the check
    // at the end.
    int queries = -1;
    onModal([&](QDialog *d) {
        auto *w = qobject_cast<TFSaldoTabungan *>(d);
        EXPECT_TRUE(w);
        // This handler returns an int, which rules out ASSERT_; the null case therefore leaves by
        // hand.
        if (!w) return int(QDialog::Rejected);
        EXPECT_EQ(w->lblForm->text(), "Cetak Saldo Tabungan");
        EXPECT_EQ(w->windowTitle(), "Cetak SaldoTabungan");
        EXPECT_EQ(w->btnCetak->text(), "F9 - Cetak");
        EXPECT_EQ(w->btnKeluar->text(), "F10 - Keluar");
        EXPECT_EQ(w->btnExport->text(), "Export to Excel");
        saveScreenshot(w, "saldo-tabungan");
        for (int i = 0; i < 2; ++i) {
            // Queued just before each click, since the preview opens while the window's own
            // handler is still running.
            onModal([&](QDialog *p) {
                doc = qobject_cast<rpt::PreviewDialog *>(p)->document();
                return int(QDialog::Accepted);
            });
            w->btnCetak->click();
            EXPECT_TRUE(w->btnCetak->isEnabled());
        }
        // Answers the file dialog with a path in the temporary directory, so the export runs
        // without a user.
        FileDialogs::setHandler([&](const QString &, const QString &, const QString &) {
            return dir.filePath("saldo.csv");
        });
        w->btnExportClick();
        // The handler refers to locals of this test and must not outlive it.
        FileDialogs::clearHandler();
        // Read here, while the window is still open.
        queries = w->jumlahQuery();
        return int(QDialog::Rejected);
    });
    utama->item("SaldoTabungan1")->trigger();
    EXPECT_EQ(queries, 1);
    // The two balance columns carry the day before and the session date as headings. The account
    // that went to 0 on the 21st is missing, and the totals are 165.000 + 40.000 - 1.000 =
    // 204.000.
    EXPECT_EQ(tanpaKaki(doc.lines(0)),
              (QStringList{"KOPERASI SEJAHTERA", "Jl. Merdeka 10", "SALDO TABUNGAN", "Tanggal 21 Des 2026",
                           "NO  NOREK  NAMA  20 Des 2026  21 Des 2026  SELISIH",
                           "1  0101.00001  SITI AMINAH  165.000  165.000  0",
                           "2  0101.00002  BUDI SANTOSO  40.000  40.000  0",
                           "3  0101.00004  EKO PRASETYO  -1.000  -1.000  0", "TOTAL  204.000  204.000  0",
                           "Bandung, 21-Desember-2026", "Ketua", "Budi Santoso"}));
    QFile f(dir.filePath("saldo.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The byte order mark goes first, or the first heading would not match; the line break at the
    // end leaves an empty piece, which the split skips.
    QStringList lines = QString::fromUtf8(f.readAll()).remove(QChar(0xFEFF)).split("\r\n", Qt::SkipEmptyParts);
    // Amounts are written without thousands separators and with a decimal comma, 165000,00 for the
    // printed 165.000, so that a spreadsheet can take them as numbers. The row number and the
    // total line are not exported.
    EXPECT_EQ(lines, (QStringList{"NOREK;NAMA;20 Des 2026;21 Des 2026;SELISIH", "0101.00001;SITI AMINAH;165000,00;165000,00;0,00",
                                  "0101.00002;BUDI SANTOSO;40000,00;40000,00;0,00",
                                  "0101.00004;EKO PRASETYO;-1000,00;-1000,00;0,00"}));
}

// No modal handler is queued: the print has to stop before a preview opens.
TEST_F(LapTabunganTest, BalancesPrintButtonComesBackWhenThePrintFails) {
    TFSaldoTabungan w;
    // Taking the movements table away makes the query fail for real. It is put back right after
    // the call and before the checks, because later tests need it.
    TestDb::runSql("RENAME TABLE ts_simp_d TO ts_simp_d_x");
    w.btnCetakClick();
    TestDb::runSql("RENAME TABLE ts_simp_d_x TO ts_simp_d");
    EXPECT_TRUE(w.btnCetak->isEnabled());
    EXPECT_EQ(Dialogs::Script::texts().size(), 1);
    // A failed query is not counted.
    EXPECT_EQ(w.jumlahQuery(), 0);
}

// The list returns the short number in KodePilih, which lands in the field as it is; rekening1()
// and rekening2() put the prefix in front for the query. Nothing is printed, so no preview handler
// is needed.
TEST_F(LapTabunganTest, F1AndF2PickTheAccountsFromTheSavingsList) {
    int lists = 0;
    onModal([&](QDialog *d) {
        auto *w = qobject_cast<TFPrintLapMutasiRekTab *>(d);
        EXPECT_TRUE(w);
        if (!w) return int(QDialog::Rejected);
        for (QLineEdit *field : {w->dbNorek_simp1, w->dbNorek_simp2}) {
            onModal([&](QDialog *l) {
                EXPECT_TRUE(qobject_cast<TFlistTabungan *>(l));
                ++lists;
                if (auto *list = qobject_cast<TFlistTabungan *>(l)) list->KodePilih = QStringLiteral("00004");
                return int(QDialog::Accepted);
            });
            if (field == w->dbNorek_simp1) w->dbNorek_simp1CustomDlg();
            else w->dbNorek_simp2CustomDlg();
            EXPECT_EQ(field->text(), "00004");
        }
        EXPECT_EQ(w->rekening1(), "0101.00004");
        EXPECT_EQ(w->rekening2(), "0101.00004");
        // Cancelled: the field keeps what it had.
        onModal([](QDialog *) { return int(QDialog::Rejected); });
        // The field already holds 00004 from the loop, so an emptied or replaced value would show.
        w->dbNorek_simp1CustomDlg();
        EXPECT_EQ(w->dbNorek_simp1->text(), "00004");
        return int(QDialog::Rejected);
    });
    utama->item("MutasiPerRekening1")->trigger();
    // Two, one per field; the cancelled third opening uses a handler that does not count.
    EXPECT_EQ(lists, 2);
}
