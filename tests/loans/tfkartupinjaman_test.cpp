// The loan card through the menu: the labels of a daily loan, both views
// (the disbursement never listed), the paid rows' colour, both prints and
// the workbook read back.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include "loans/LaporanPinjamanFixture.h"
#include "loans/TFKartuPinjaman.h"
#include "platform/FileDialogs.h"
#include "platform/Screenshot.h"
#include "platform/report/Preview.h"
#include "support/Zip.h"

// One daily loan of 1.200.000 in two instalments is the whole book: the first paid a day late, the
// second still open. A single load therefore shows a coloured row beside a plain one, and each
// expected string below can be traced back to the values set here.
class TFKartuTest : public LaporanPinjamanApp {
protected:
    void SetUp() override {
        LaporanPinjamanApp::SetUp();
        loginAs("admin", "Admin", true, QDate(2026, 6, 21));
        utama->NamaPerusahaan = QStringLiteral("KOPERASI SEJAHTERA");
        pinjaman({"0301.00001", "00001", "1200000", 2, {2026, 1, 5}, "ANTO"});
        angsuran("0301.00001", 1, {2026, 2, 5}, pada({2026, 2, 6}), "600000", "20000");
        angsuran("0301.00001", 2, {2026, 3, 5}, {}, "600000", "10000");
        // HMB 'H' is what the labels show as HARI and the print as HARIAN. The rate 18.6 is a
        // fraction on purpose, so the rounding shows. BAKI_DEBET and TOTAL_BUNGA are set for
        // instalment 1 alone, which is why the second grid row reads 0|0 there. K0 (code 31) is
        // the disbursement neither view may list; K1 (code 32) is the payment, 600000 + 20000 =
        // 620000.
        TestDb::runSql("UPDATE tp_pinj_m SET HMB = 'H', BUNGA = 18.6, JENIS_ANGS_ID = 1 WHERE NOREK_PINJ = '0301.00001';"
                       "UPDATE tp_pinj_d SET BAKI_DEBET = 600000, TOTAL_BUNGA = 20000 WHERE NOMOR = 1;"
                       "INSERT INTO tp_pinj_mutasi (NO_NOTA, NOREK_PINJ, SANDI_TRANS_ID, NO_URUT, TGL_TRANS, NOMINAL,"
                       " TOTAL_ANGS, ANGS_POKOK, ANGS_BUNGA, BAKI_DEBET) VALUES"
                       " ('K0', '0301.00001', '31', 0, '2026-01-05', 1200000, 0, 0, 0, 1200000),"
                       " ('K1', '0301.00001', '32', 1, '2026-02-06 10:00', 620000, 620000, 600000, 20000, 600000)");
    }
    // Flattens the table to one string per row, cells joined by '|', so a whole view is compared
    // at once. It takes the model's text(), meaning the formatted values such as 600.000. The cast
    // is unchecked and holds only while the grid's model is a TabelLaporanModel.
    static QStringList grid(TFKartuPinjaman *w) {
        auto *m = static_cast<TabelLaporanModel *>(w->Grid->model());
        QStringList l;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList c;
            for (int i = 0; i < m->columnCount(); ++i) c << m->text(r, i);
            l << c.join('|');
        }
        return l;
    }
};

TEST_F(TFKartuTest, BothViewsPrintsAndTheWorkbook) {
    utama->item("KartuPinjaman1")->trigger();
    auto *w = qobject_cast<TFKartuPinjaman *>(utama->findMdi(&TFKartuPinjaman::staticMetaObject));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Grid->model()->rowCount(), 0);
    w->rbRealisasi->click();   // an empty number: the grid as it was
    EXPECT_EQ(w->Grid->model()->rowCount(), 0);
    // Back to the schedule before a number is entered: the row strings expected below have the
    // schedule's ten columns, not the seven of the payments view.
    w->rbJadwal->click();
    w->dbNorek_pinj->setText("0301.00001");
    // setText alone does not leave the field, so the exit handler that loads the loan is called by
    // hand.
    w->dbNorek_pinjExit();
    EXPECT_EQ(w->lblNama->text(), "SITI AMINAH");
    EXPECT_EQ(w->lblNoreg->text(), "00001");
    EXPECT_EQ(w->lblPlafon->text(), "1.200.000");
    // 18.6 is shown without decimals and rounded; cutting it off would give 18.
    EXPECT_EQ(w->lblBunga_Pa->text(), "19");
    EXPECT_EQ(w->lblWaktu_angs->text(), "HARI");
    EXPECT_EQ(w->lblLama_angs->text(), "2");
    EXPECT_EQ(w->lblTgl_buka->text(), "05/01/2026");
    // The empty third cell of row 2 is the missing payment date, and the last cell is 1 for the
    // paid row and 0 for the open one. The totals are principal plus interest: 600.000 + 10.000 =
    // 610.000.
    EXPECT_EQ(grid(w), QStringList({"1|05/02/2026|06/02/2026|600.000|20.000|620.000|600.000|20.000|ANTO|1",
                                    "2|05/03/2026||600.000|10.000|610.000|0|0|ANTO|0"}));
    EXPECT_EQ(w->Grid->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 179));
    // An unpaid row answers with an invalid variant, not with white, which leaves its background
    // to the view.
    EXPECT_FALSE(w->Grid->model()->index(1, 0).data(Qt::BackgroundRole).isValid());
    saveScreenshot(w, "kartu-pinjaman");

    rpt::Document doc;
    auto pratinjau = [&] {
        // The handler has to be queued before the click, because printing opens a modal dialog and
        // the click returns only once that dialog is answered. The document is copied out while
        // the preview still exists.
        onModal([&](QDialog *d) {
            if (auto *p = qobject_cast<rpt::PreviewDialog *>(d)) doc = p->document();
            return int(QDialog::Accepted);
        });
        w->btnCetak->click();
    };
    pratinjau();
    QStringList lines = doc.lines(0);
    QString all = lines.join('\n');
    EXPECT_TRUE(lines.contains("KARTU PINJAMAN")) << all.toStdString();
    EXPECT_TRUE(all.contains("Waktu Angs. : HARIAN")) << all.toStdString();
    EXPECT_TRUE(all.contains("Bunga(%)p.a : 19"));
    EXPECT_TRUE(lines.contains("1  05/02/2026  06/02/2026  600.000  20.000  620.000  600.000  20.000  1  ANTO"))
        << all.toStdString();
    EXPECT_GT(doc.pages.value(0).size.width(), doc.pages.value(0).size.height());   // landscape

    w->rbRealisasi->click();
    // K0 lies in the same table as K1, so a single row here shows that the view filters out the
    // disbursement.
    EXPECT_EQ(grid(w), QStringList({"1|06/02/2026|600.000|20.000|620.000|600.000|0"}));
    pratinjau();
    lines = doc.lines(0);
    all = lines.join('\n');
    EXPECT_TRUE(lines.contains("REALISASI ANGSURAN")) << all.toStdString();
    // The payment row carries 600.000 while the setup leaves the loan record at 1.200.000, so the
    // two sources cannot be confused.
    EXPECT_TRUE(all.contains("Baki Debet : 1.200.000"));   // the loan's own balance
    EXPECT_TRUE(lines.contains("1  06/02/2026  600.000  20.000  620.000  600.000  0")) << all.toStdString();

    QTemporaryDir dir;
    // The handler stands in for the file dialog and captures dir by reference. It must be cleared
    // before the test ends, or a later export would call it with a dead reference.
    FileDialogs::setHandler([&](const QString &, const QString &, const QString &) { return dir.filePath("kartu.xlsx"); });
    w->btnExport->click();
    FileDialogs::clearHandler();
    // An xlsx file is a zip archive. Its texts are looked up in the shared strings and its numbers
    // in the sheet itself, where they stand raw: 620000, not 620.000.
    const QByteArray sheet = Zip::read(dir.filePath("kartu.xlsx"), "xl/worksheets/sheet1.xml");
    const QByteArray strings = Zip::read(dir.filePath("kartu.xlsx"), "xl/sharedStrings.xml");
    EXPECT_TRUE(strings.contains("TOTAL_ANGS")) << strings.toStdString();
    EXPECT_TRUE(sheet.contains("620000")) << sheet.toStdString();
    EXPECT_FALSE(sheet.contains("1200000"));   // not the disbursement
    w->close();
}

// A selected cell of a paid row keeps a shade of its yellow with red text
// (on the grid's dark selection the red could not be read); the exported
// schedule's dates are spreadsheet dates shown "dd/mm/yyyy", as the grid.
TEST_F(TFKartuTest, SelectedPaidCellAndTheWorkbookDates) {
    utama->item("KartuPinjaman1")->trigger();
    auto *w = qobject_cast<TFKartuPinjaman *>(utama->findMdi(&TFKartuPinjaman::staticMetaObject));
    ASSERT_TRUE(w);
    w->dbNorek_pinj->setText("0301.00001");
    w->dbNorek_pinjExit();
    // Makes the principal cell of the row current, grabs the viewport and counts the red pixels
    // inside the cell. visualRect gives viewport coordinates, so the viewport is grabbed and not
    // the whole table with its headers. The background is sampled two pixels in from the corner,
    // away from the cell's edge and its text.
    auto merahDi = [&](int row, QColor *latar) {
        const QModelIndex i = w->Grid->model()->index(row, 3);
        w->Grid->setCurrentIndex(i);
        const QImage img = w->Grid->viewport()->grab().toImage();
        const QRect r = w->Grid->visualRect(i);
        *latar = img.pixelColor(r.left() + 2, r.top() + 2);
        int merah = 0;
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y = r.top(); y <= r.bottom(); ++y) {
                const QColor c = img.pixelColor(x, y);
                // The limits are loose because smoothed glyph edges blend the red with the
                // background.
                if (c.red() > 200 && c.green() < 90 && c.blue() < 90) ++merah;
            }
        return merah;
    };
    QColor latar;
    EXPECT_GT(merahDi(0, &latar), 0);
    // darker(115) divides the brightness by 1.15, so 255 falls to about 222 while the hue stays
    // yellow.
    EXPECT_EQ(latar.rgb(), QColor(255, 255, 179).darker(115).rgb());
    saveScreenshot(w, "kartu-pinjaman-terpilih");
    EXPECT_EQ(merahDi(1, &latar), 0);   // an unpaid row: the grid's own selection

    QTemporaryDir dir;
    const QString file = dir.filePath("jadwal.xlsx");
    FileDialogs::setHandler([&](const QString &, const QString &, const QString &) { return file; });
    w->btnExport->click();
    FileDialogs::clearHandler();
    const QString sheet = QString::fromUtf8(Zip::read(file, "xl/worksheets/sheet1.xml"));
    const QString styles = QString::fromUtf8(Zip::read(file, "xl/styles.xml"));
    // The cell's style -> its number format's code.
    auto format = [&](const QString &cell, QString *value) {
        // Follows the cell's s attribute, a zero-based index into cellXfs: s="3" means the fourth
        // xf, whose numFmtId then leads to the format code.
        const auto m = QRegularExpression(QStringLiteral("<c r=\"%1\" s=\"(\\d+)\"[^>]*><v>([^<]*)</v>").arg(cell)).match(sheet);
        // The message is returned in place of a format, so the failed comparison names the cell.
        if (!m.hasMatch()) return QStringLiteral("no number in ") + cell;
        *value = m.captured(2);
        // Only the cellXfs block is searched. A stylesheet can hold xf elements in cellStyleXfs
        // too, and counting those would shift the index.
        const QString xfs = QRegularExpression(QStringLiteral("<cellXfs[^>]*>(.*)</cellXfs>"),
                                               QRegularExpression::DotMatchesEverythingOption)
                                .match(styles).captured(1);
        const auto xf = QRegularExpression(QStringLiteral("<xf numFmtId=\"(\\d+)\"")).globalMatch(xfs);
        QStringList ids;
        for (auto it = xf; it.hasNext();) ids << it.next().captured(1);
        const QString id = ids.value(m.captured(1).toInt());
        return QRegularExpression(QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"([^\"]*)\"").arg(id))
            .match(styles).captured(1);
    };
    // Spreadsheet day numbers for modern dates count from 30 December 1899, so 05/02/2026 is
    // stored as 46058.
    const QDate nol(1899, 12, 30);
    QString v;
    EXPECT_EQ(format("B2", &v), "dd/mm/yyyy");   // TGL_ANGS 05/02/2026
    EXPECT_EQ(v.toDouble(), nol.daysTo(QDate(2026, 2, 5)));
    EXPECT_EQ(format("C2", &v), "dd/mm/yyyy");   // TGL_TRANS 06/02/2026
    EXPECT_EQ(v.toDouble(), nol.daysTo(QDate(2026, 2, 6)));
    // Row 3 is the open instalment. Only its due date is checked, as it has no payment date for
    // column C.
    EXPECT_EQ(format("B3", &v), "dd/mm/yyyy");
    EXPECT_EQ(v.toDouble(), nol.daysTo(QDate(2026, 3, 5)));
    w->close();
}
