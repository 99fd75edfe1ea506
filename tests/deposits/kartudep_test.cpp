// The deposit card on the reports' fixture (savings/LaporanFixture.h): after
// a roll-over only the current term's rows; a number not found clears the
// labels and the rows; the print and the export cover exactly the grid's
// rows, the export with amounts and dates as values.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include "deposits/TFKartuSimpBerjangka.h"
#include "platform/FileDialogs.h"
#include "platform/Screenshot.h"
#include "platform/report/Preview.h"
#include "savings/LaporanFixture.h"
#include "support/AppFixture.h"
#include "support/QtPrint.h"

// Drives the deposit card window through the running application and compares what it shows,
// prints and exports with literal texts. SetUp fills the report tables and logs in on 21 December
// 2026. A test then opens the card with buka and enters a number with ketik, which loads the
// labels and the grid that the print and export buttons work from. Data a test changes by SQL must
// therefore be in place before ketik runs.
class KartuDepTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        isiLaporanFixture();
        loginAs("admin", "Admin", true, QDate(2026, 12, 21));
        utama->NamaPerusahaan = QStringLiteral("KOPERASI SEJAHTERA");
        utama->AlamatKantor = QStringLiteral("Jl. Merdeka 10");
        utama->KotaTdTgn = QStringLiteral("Bandung");
    }
    TFKartuSimpBerjangka *buka() {
        utama->item("KartuSimpBerjangka1")->trigger();
        return utama->findChild<TFKartuSimpBerjangka *>();
    }
    // setText alone moves no focus, so the exit handler that looks the number up is called by
    // hand.
    static void ketik(TFKartuSimpBerjangka *w, const QString &norek) {
        w->dbNorek_dep->setText(norek);
        w->dbNorek_depExit();
    }
};

TEST_F(KartuDepTest, ShowsTheCurrentTermAfterARollOverAndPrintsIt) {
    TFKartuSimpBerjangka *w = buka();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Kartu Simpanan Berjangka");
    EXPECT_EQ(w->grid->model()->rowCount(), 0);
    ketik(w, "0201.00001");
    EXPECT_EQ(w->lblJnsDeposito->text(), "SIMPANAN BERJANGKA 12 BULAN");
    EXPECT_EQ(w->lblNama->text(), "SITI AMINAH");
    EXPECT_EQ(w->lblAlamat->text(), "Jl. Kenanga 5");
    EXPECT_EQ(w->lblNominal->text(), "10.000.000");
    EXPECT_EQ(w->lblBunga_Pa->text(), "6");
    // One month's interest: 10.000.000 x 6% = 600.000 a year, / 12 = 50.000. The row below nets it
    // against the tax, 50.000 - 10.000 = 40.000.
    EXPECT_EQ(w->lblBunga->text(), "50.000");
    EXPECT_EQ(w->lblPajak->text(), "10.000");
    EXPECT_EQ(w->lblTgl_Buka->text(), "15/12/2025");
    EXPECT_EQ(w->lblTgl_JTempo->text(), "15/12/2027");
    QAbstractItemModel *m = w->grid->model();
    // The maturity of 15/12/2027 lies two 12-month terms after the opening, so the current term
    // began on 15/12/2026 and its first month falls on 15/01/2027. The same fixture also holds
    // months of the first term, such as 15/11/2026, which must stay off the card.
    ASSERT_EQ(m->rowCount(), 1);
    QStringList titles, row;
    for (int c = 0; c < m->columnCount(); ++c) {
        titles << m->headerData(c, Qt::Horizontal).toString();
        row << m->index(0, c).data().toString();
    }
    EXPECT_EQ(titles, (QStringList{"NO.", "TGL BUNGA", "NO NOTA", "BUNGA", "PAJAK", "BUNGA NET", "TGL REALISASI", "STAFF ID"}));
    EXPECT_EQ(row, (QStringList{"1", "15/01/2027", "", "50.000", "10.000", "40.000", "", ""}));
    saveScreenshot(w, "kartu-simp-berjangka");

    rpt::Document doc;
    // Queued before the click, because the preview is modal and the click does not return until it
    // closes. The document is copied out while the dialog still exists.
    onModal([&](QDialog *d) {
        doc = qobject_cast<rpt::PreviewDialog *>(d)->document();
        return int(QDialog::Accepted);
    });
    w->btnCetak->click();
    ASSERT_EQ(doc.pageCount(), 1);
    QStringList lines = doc.lines(0);
    lines.removeLast();   // print time and page
    // Empty cells leave no trace in a laid-out line: the month has no voucher, realisation date or
    // staff, so its line goes from the date straight to the amounts.
    EXPECT_EQ(lines, (QStringList{"KOPERASI SEJAHTERA", "Jl. Merdeka 10", "Bandung", "KARTU SIMPANAN BERJANGKA",
                                  "No. Rekening  0201.00001  Tgl Buka  15/12/2025",
                                  "Nama  SITI AMINAH  Tgl J. Tempo  15/12/2027",
                                  "Jenis Simpanan  SIMPANAN BERJANGKA 12 BULAN  Bunga % p.a.  6",
                                  "Nominal  10.000.000  Bunga / Bulan  50.000", "Pajak / Bulan  10.000",
                                  "NO.  TGL BUNGA  NO NOTA  BUNGA  PAJAK  BUNGA NET  TGL REALISASI  STAFF ID",
                                  "1  15/01/2027  50.000  10.000  40.000", "TOTAL  50.000  10.000  40.000"}));
}

TEST_F(KartuDepTest, ANumberNotFoundClearsTheCard) {
    TFKartuSimpBerjangka *w = buka();
    ketik(w, "0201.00003");
    EXPECT_EQ(w->grid->model()->rowCount(), 2);
    ketik(w, "0201.09999");
    // The product label depends on the part before the dot alone: 0201 is a known product even
    // when the account is not. The unknown prefix 9901 further down empties this label too.
    EXPECT_EQ(w->lblJnsDeposito->text(), "SIMPANAN BERJANGKA 12 BULAN");
    for (QLabel *l : {w->lblNama, w->lblAlamat, w->lblNominal, w->lblBunga_Pa, w->lblBunga, w->lblPajak, w->lblTgl_Buka,
                      w->lblTgl_JTempo})
        EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
    EXPECT_EQ(w->grid->model()->rowCount(), 0);
    ketik(w, "9901.00001");
    EXPECT_EQ(w->lblJnsDeposito->text(), "");
    ketik(w, "");   // a blank field changes nothing
    EXPECT_EQ(w->dbNorek_dep->text(), "");
}

TEST_F(KartuDepTest, ExportWritesTheGridRowsAsValues) {
    TFKartuSimpBerjangka *w = buka();
    ketik(w, "0201.00003");
    QTemporaryDir dir;
    // The handler stands in for the save dialog and refers to the local directory, so it is
    // cleared right after the click, before it could outlive that directory.
    FileDialogs::setHandler([&](const QString &, const QString &, const QString &) { return dir.filePath("kartu.csv"); });
    w->btnExport->click();
    FileDialogs::clearHandler();
    QFile f(dir.filePath("kartu.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The byte order mark would otherwise stick to the first title, and the final line break would
    // add an empty entry.
    QStringList lines = QString::fromUtf8(f.readAll()).remove(QChar(0xFEFF)).split("\r\n", Qt::SkipEmptyParts);
    // The semicolon separates fields because the comma is the decimal sign. Amounts carry no
    // thousands dots here, 10000,00 against 10.000 on screen, and the unpaid second month keeps
    // its empty fields so that the columns stay aligned.
    EXPECT_EQ(lines, (QStringList{"NO.;TGL BUNGA;NO NOTA;BUNGA;PAJAK;BUNGA NET;TGL REALISASI;STAFF ID",
                                  "1;21/11/2026;DB-3;10000,00;0,00;10000,00;21/11/2026;kasir",
                                  "2;21/12/2026;;10000,00;0,00;10000,00;;"}));
}

// The card printed the staff column 18 mm wide: the user name of a paid
// month ("Administrator") ran past the table's right edge and the titles
// "TGL REALISASI" and "STAFF ID" touched. Every text of the table fits its
// column, and the table stays inside the page's margins.
#include <QFontMetricsF>
#include <QImage>
TEST_F(KartuDepTest, ThePrintedColumnsHoldTheirTexts) {
    // Long values for the month numbered 1, written before the card loads it. The net is derived:
    // 123.456.789 - 1.234.567 = 122.222.222, one of the texts looked up below.
    TestDb::runSql("UPDATE td_dep_d SET tgl_realisasi = '2027-01-15 09:00:00', staff_id = 'Administrator', "
                   "no_nota = 'DN01270100001', bunga = 123456789, pajak = 1234567 WHERE nomor = 1");
    TFKartuSimpBerjangka *w = buka();
    ASSERT_TRUE(w);
    ketik(w, "0201.00001");
    rpt::Document doc;
    onModal([&](QDialog *d) {
        doc = qobject_cast<rpt::PreviewDialog *>(d)->document();
        return int(QDialog::Accepted);
    });
    w->btnCetak->click();
    ASSERT_EQ(doc.pageCount(), 1);
    // Widths measured at 10 dots per mm.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(10000);
    device.setDotsPerMeterY(10000);
    const rpt::Page &p = doc.pages[0];
    int checked = 0;
    for (const char *t : {"Administrator", "DN01270100001", "123.456.789", "1.234.567", "122.222.222", "TGL REALISASI",
                          "STAFF ID", "15/01/2027", "BUNGA NET", "TGL BUNGA"}) {
        const rpt::Item *it = doc.findText(0, QString::fromLatin1(t));
        ASSERT_NE(it, nullptr) << t;
        QFont f(it->font.family);
        f.setPointSizeF(it->font.size);
        f.setBold(it->font.bold);
        // At 10 dots per mm the advance divided by 10 is in millimetres, the unit of the item's
        // rectangle. The bold flag has to be copied to the font first, since bold text runs wider.
        const double need = QFontMetricsF(f, &device).horizontalAdvance(it->text) / 10.0;
        EXPECT_LE(need, it->rect.width() + 0.01) << t << " " << need << " " << it->rect.width();
        EXPECT_LE(it->rect.right(), p.size.width() - 12.69) << t;
        ++checked;
    }
    EXPECT_EQ(checked, 10);
}
