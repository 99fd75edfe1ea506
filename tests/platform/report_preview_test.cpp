// The preview and the layout editor, driven offscreen through their
// modal handlers.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include "platform/Currency.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/Modal.h"
#include "platform/Screenshot.h"
#include "platform/report/Designer.h"
#include "platform/report/LayoutBuilder.h"
#include "platform/report/LayoutStore.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"

using namespace rpt;

namespace {

// Questions are answered from a script. One without a queued answer is recorded as a failure, and
// so is an answer still queued at the end. The handlers a test installs capture its local
// variables by reference, so TearDown clears them before another test could call them.
class ReportWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        Dialogs::Script::install();
        Dialogs::Script::onUnscripted([](const QString &t) { ADD_FAILURE() << "unscripted question: " << t.toStdString(); });
    }
    void TearDown() override {
        Modal::clearHandler();
        FileDialogs::clearHandler();
        EXPECT_EQ(Dialogs::Script::pendingAnswers(), 0);
        Dialogs::Script::uninstall();
    }
};

// The tests rely on names the builder derives: a field is named after its column, its title is
// hdr_ plus the column, and the rows stand in DetailBand.
Layout ledger() {
    LayoutBuilder b(QStringLiteral("LapBukuBesarFilter"), QStringLiteral("Buku Besar Pembantu"));
    b.heading(HeadingNames::reportBuilder());
    b.table({{"TANGGAL", "tanggal", 25, Date}, {"KETERANGAN", "keterangan", 90},
             {"JUMLAH", "jumlah", 40, Money, Align::Right}});
    b.footer();
    return b.take();
}

// Each text carries its row number, counted from 1, so a test can look for one given row. The
// dates stay within December 2026: i % 28 adds at most 27 days, and row 29 is back on the 1st.
std::shared_ptr<MemoryRowSource> rows(int n) {
    auto src = std::make_shared<MemoryRowSource>(QStringList{"tanggal", "keterangan", "jumlah"});
    for (int i = 0; i < n; ++i)
        src->addRow({QDate(2026, 12, 1).addDays(i % 28), QStringLiteral("Setoran tunai %1").arg(i + 1),
                     QVariant::fromValue(Currency::fromUnits(1000 * (i + 1)))});
    return src;
}

// Needs the pdftotext program on the path; the last argument sends the text to standard output
// instead of a file. If the program cannot start, the result is empty and the caller's contains
// check fails.
QString pdfText(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// preview(r) runs a modal dialog, so the whole walk takes place inside the Modal handler, which
// must be set first. That handler is entered twice: for the preview, and again for the printer
// dialog that btnPrint opens while the first call is still running.
TEST_F(ReportWidgets, PreviewOpensMaximisedAtFullSizeWithPageNavigation) {
    Report r(ledger());
    r.setData(rows(120));
    r.setLabel(QStringLiteral("ppJudul"), QStringLiteral("BUKU BESAR PEMBANTU"));
    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("bukubesar.pdf"));
    QString printed = dir.filePath(QStringLiteral("printer.pdf"));
    int pages = 0;
    FileDialogs::setHandler([&](const QString &caption, const QString &proposed, const QString &) {
        EXPECT_EQ(caption, QStringLiteral("Simpan sebagai PDF"));
        EXPECT_TRUE(proposed.endsWith(QStringLiteral("LapBukuBesarFilter.pdf")));
        // The name is given without an extension; finding bukubesar.pdf afterwards shows that .pdf
        // was added.
        return dir.filePath(QStringLiteral("bukubesar"));
    });
    Modal::setHandler([&](QDialog *d) -> int {
        if (auto *pd = qobject_cast<QPrintDialog *>(d)) {   // "Cetak": the printer dialog
            // Sends the print job to a PDF file, so printing runs without a printer and its output
            // can be read back as text.
            pd->printer()->setOutputFormat(QPrinter::PdfFormat);
            pd->printer()->setOutputFileName(printed);
            return QDialog::Accepted;
        }
        auto *p = qobject_cast<PreviewDialog *>(d);
        EXPECT_TRUE(p);
        // ASSERT_TRUE expands to a plain return and cannot be used in a lambda that returns int,
        // hence the check and return by hand.
        if (!p) return QDialog::Rejected;
        EXPECT_TRUE(p->windowState() & Qt::WindowMaximized);
        EXPECT_DOUBLE_EQ(p->view()->zoom(), 1.0);
        EXPECT_EQ(p->cbZoom->currentText(), QStringLiteral("100 %"));
        pages = p->document().pageCount();
        EXPECT_EQ(p->lblPages->text(), QStringLiteral("dari %1").arg(pages));
        EXPECT_FALSE(p->btnPrev->isEnabled());
        p->btnNext->click();
        // currentPage counts from 0 and the spin box from 1: the second page is 1 here and 2
        // there.
        EXPECT_EQ(p->currentPage(), 1);
        EXPECT_EQ(p->spnPage->value(), 2);
        p->btnLast->click();
        EXPECT_EQ(p->currentPage(), pages - 1);
        EXPECT_FALSE(p->btnNext->isEnabled());
        // The spin box drives the view as well as following it: 1 must lead back to index 0.
        p->spnPage->setValue(1);
        EXPECT_EQ(p->currentPage(), 0);
        p->resize(1100, 800);
        saveScreenshot(p, QStringLiteral("report-preview"));
        p->btnPdf->click();
        p->btnPrint->click();
        p->btnClose->click();
        return p->result();
    });
    EXPECT_EQ(preview(r), QDialog::Accepted);
    EXPECT_GE(pages, 3);
    // Both files hold the report's text.
    ASSERT_TRUE(QFile::exists(pdf));
    // Row 120 is the last one, so finding it shows that the file reaches the end of the report.
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Setoran tunai 120")));
    ASSERT_TRUE(QFile::exists(printed));
    EXPECT_TRUE(pdfText(printed).contains(QStringLiteral("BUKU BESAR PEMBANTU")));
}

// setProperty acts on whatever was selected last, so each group of edits starts with a select
// call. The preview's document is fetched anew after an edit, and an Item pointer taken from it is
// used only until the next one.
TEST_F(ReportWidgets, DesignerChangesShowInThePreviewAndAreSaved) {
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("report/LapBukuBesarFilter.json"));
    QDir().mkpath(dir.filePath(QStringLiteral("report")));
    ledger().save(file);

    Report r(Layout::load(file));
    r.setData(rows(3));
    r.setLabel(QStringLiteral("ppJudul"), QStringLiteral("BUKU BESAR PEMBANTU"));
    // Saving is left to a function that returns the path written. With dir as the start folder it
    // lands on the same file the layout was loaded from.
    Designer d(r, [&](const Layout &l) { return LayoutStore::save(l, dir.path(), QString(), false); });
    EXPECT_TRUE(d.preview()->document().texts(0).contains(QStringLiteral("Setoran tunai 1")));

    // A label's text: selected in the tree, typed in the grid.
    ASSERT_TRUE(d.selectElement(QStringLiteral("hdr_keterangan")));
    EXPECT_TRUE(d.properties().contains(QStringLiteral("text")));
    ASSERT_TRUE(d.setProperty(QStringLiteral("text"), QStringLiteral("URAIAN TRANSAKSI")));
    EXPECT_EQ(d.property(QStringLiteral("text")), QStringLiteral("URAIAN TRANSAKSI"));
    EXPECT_TRUE(d.preview()->document().texts(0).contains(QStringLiteral("URAIAN TRANSAKSI")));
    EXPECT_FALSE(d.preview()->document().texts(0).contains(QStringLiteral("KETERANGAN")));

    // A field's mask, font and place.
    ASSERT_TRUE(d.selectElement(QStringLiteral("tanggal")));
    ASSERT_TRUE(d.setProperty(QStringLiteral("mask"), QStringLiteral("dd mmmm yyyy")));
    ASSERT_TRUE(d.setProperty(QStringLiteral("bold"), QStringLiteral("Ya")));
    // Numbers are typed with a decimal comma: 2,5 means 2.5 mm.
    ASSERT_TRUE(d.setProperty(QStringLiteral("x"), QStringLiteral("2,5")));
    const Item *t = d.preview()->document().findText(0, QStringLiteral("01 Desember 2026"));
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->font.bold);
    // An element's x counts from the margin, an item's rectangle from the edge of the paper: 12.7
    // + 2.5 = 15.2 mm.
    EXPECT_NEAR(t->rect.left(), 12.7 + 2.5, 1e-6);
    // A number that is no number is refused; the old value stays.
    d.setProperty(QStringLiteral("w"), QStringLiteral("lebar"));
    // The field is 1.6 mm narrower than its column: 25 - 1.6 = 23.4.
    EXPECT_EQ(d.property(QStringLiteral("w")), QStringLiteral("23.4"));

    // A band's height moves the rows under it.
    double before = d.preview()->document().findText(0, QStringLiteral("Setoran tunai 2"))->rect.top();
    ASSERT_TRUE(d.selectBand(QStringLiteral("DetailBand")));
    ASSERT_TRUE(d.setProperty(QStringLiteral("height"), QStringLiteral("9")));
    // The second row has one detail band above it, so raising the height from 5 to 9 moves it down
    // by 4 mm.
    EXPECT_NEAR(d.preview()->document().findText(0, QStringLiteral("Setoran tunai 2"))->rect.top() - before, 4.0, 1e-6);
    // A new label in the selected band.
    d.addLabel();
    ASSERT_TRUE(d.setProperty(QStringLiteral("text"), QStringLiteral("LABEL BARU")));
    ASSERT_TRUE(d.setProperty(QStringLiteral("x"), QStringLiteral("150")));
    // The detail band prints once for each of the three rows, and its new label with it.
    EXPECT_EQ(d.preview()->document().lines(0).filter(QStringLiteral("LABEL BARU")).size(), 3);
    d.resize(1200, 800);
    saveScreenshot(&d, QStringLiteral("report-designer"));

    ASSERT_TRUE(d.save());
    EXPECT_EQ(d.savedPath(), file);
    EXPECT_TRUE(Dialogs::Script::last().startsWith(QStringLiteral("Layout laporan disimpan di ")));
    Layout back = Layout::load(file);
    EXPECT_EQ(back.element(QStringLiteral("hdr_keterangan"))->text, QStringLiteral("URAIAN TRANSAKSI"));
    EXPECT_EQ(back.element(QStringLiteral("tanggal"))->mask, QStringLiteral("dd mmmm yyyy"));
    EXPECT_EQ(back.band(QStringLiteral("DetailBand"))->height, 9);
    // The window's label texts are not part of the layout.
    EXPECT_TRUE(back.element(QStringLiteral("ppJudul"))->text.isEmpty());
    EXPECT_FALSE(d.isDirty());
}

// Hides the rows, cancels the first attempt to close, then leaves without saving. The report must
// come back with DetailBand visible and its rows printing.
TEST_F(ReportWidgets, ClosingWithoutSavingPutsTheLayoutBack) {
    Report r(ledger());
    r.setData(rows(2));
    int saves = 0;
    Modal::setHandler([&](QDialog *dlg) -> int {
        auto *d = qobject_cast<Designer *>(dlg);
        EXPECT_TRUE(d);
        if (!d) return QDialog::Rejected;
        EXPECT_TRUE(d->windowTitle().endsWith(QStringLiteral("LapBukuBesarFilter")));
        d->selectBand(QStringLiteral("DetailBand"));
        d->setProperty(QStringLiteral("visible"), QStringLiteral("Tidak"));
        EXPECT_FALSE(d->preview()->document().texts(0).contains(QStringLiteral("Setoran tunai 1")));
        // The answer is queued before the click, because the question is asked while click() is
        // still running.
        Dialogs::Script::answer(Dialogs::Answer::Cancel);   // stays open
        d->btnTutup->click();
        EXPECT_TRUE(d->isDirty());
        Dialogs::Script::answer(Dialogs::Answer::No);       // leaves without saving
        d->btnTutup->click();
        return d->result();
    });
    // The save function only counts its calls, and the count must stay at 0.
    design(r, [&](const Layout &) { ++saves; return QString(); });
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(r.layout().band(QStringLiteral("DetailBand"))->visible);
    EXPECT_TRUE(r.render().texts(0).contains(QStringLiteral("Setoran tunai 1")));
}
