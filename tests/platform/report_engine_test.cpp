// The report engine on small fixtures: pagination, groups, sums, hooks,
// sub-detail rows, empty data, data from models; the PDF holds the same text.
#include <gtest/gtest.h>
#include <QProcess>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include "platform/Currency.h"
#include "platform/report/Format.h"
#include "platform/report/LayoutBuilder.h"
#include "platform/report/Report.h"

using namespace rpt;

namespace {

// A small sheet: 100 x 100 mm, margins 10 mm; page header 10 mm, page
// footer 10 mm, so 60 mm for the body.
LayoutBuilder &smallPage(LayoutBuilder &b) {
    // Returns the same builder it was given, so a test can add its own bands after this call. The
    // body runs from y = 20 mm to y = 80 mm and is 80 mm wide. Tests that count rows per page
    // depend on these numbers, so a change here shifts their page breaks.
    b.paper(100, 100).margins(10);
    BandBuilder ph = b.band(BandKind::PageHeader, QStringLiteral("PageHeader"), 10);
    ph.label(QStringLiteral("lblJudul"), QStringLiteral("JUDUL"), 0, 0, 50, 5);
    // Left empty here, because the opening or carry wording depends on the page and is put in by a
    // PageHeader hook. An empty label adds nothing to the text line.
    ph.label(QStringLiteral("lblCarry"), QString(), 0, 5, 40, 5);
    // No group is named, so this sums over the whole report so far. In the page header it shows
    // the total reached before the page's first row: 0,00 on page 1, then the amount carried over.
    ph.sum(QStringLiteral("sumCarry"), QStringLiteral("jumlah"), 40, 5, 40, 5, Money);
    BandBuilder pf = b.band(BandKind::PageFooter, QStringLiteral("PageFooter"), 10);
    pf.label(QStringLiteral("lblMoved"), QString(), 0, 0, 40, 5);
    pf.sum(QStringLiteral("sumMoved"), QStringLiteral("jumlah"), 40, 0, 40, 5, Money);
    // {pages} can be filled in only once the last page it counts is known. With page numbers
    // restarting per group, it counts the pages of that group, not of the document.
    pf.system(QStringLiteral("lblHal"), QStringLiteral("Hal. {page} / {pages}"), 0, 5, 80, 5, Align::Right);
    return b;
}

// Row i has number i + 1 and amount 100 * (i + 1), so n rows add up to 100 * n * (n + 1) / 2:
// 21.000 for 20 rows and 25.300 for 22. The expected totals in the tests come from this formula.
std::shared_ptr<MemoryRowSource> rows(int n, const QStringList &accounts = {}) {
    auto src = std::make_shared<MemoryRowSource>(QStringList{"kode", "no", "jumlah", "tanggal"});
    for (int i = 0; i < n; ++i) {
        // The account codes are dealt out in turn, so neighbouring rows differ when two or more
        // distinct codes are given. With an empty list each row gets "A", which also avoids taking
        // a remainder by zero.
        QString kode = accounts.isEmpty() ? QStringLiteral("A") : accounts[i % accounts.size()];
        src->addRow({kode, i + 1, QVariant::fromValue(Currency::fromUnits(100 * (i + 1))), QDate(2026, 12, 1).addDays(i)});
    }
    return src;
}

// Takes a page index from 0, as Document does, while pdftotext counts from 1. The same number goes
// to -f and -l to get just that page, and the final "-" sends the text to standard output.
QString pdfText(const QString &pdf, int page) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page + 1),
                                          QStringLiteral("-l"), QString::number(page + 1), pdf, QStringLiteral("-")});
    // If pdftotext does not start or gives no output, the result is an empty string, and the
    // caller's search for any non-empty text then fails with a message.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Trims the ends and turns each run of white space into one space. pdftotext pads columns with a
// varying number of spaces, so both sides of the comparison must go through this.
QString squeeze(QString s) { return s.simplified(); }

// Every text of every page is on the same page of the PDF.
void expectPdfHoldsText(const Document &d) {
    // The folder and the PDF in it are removed when this function returns, so the pages have to be
    // read before then.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("r.pdf"));
    QString err;
    // A failed ASSERT leaves only this helper, not the test that called it; the test is still
    // marked as failed and goes on with its next line.
    ASSERT_TRUE(d.writePdf(path, &err)) << err.toStdString();
    for (int p = 0; p < d.pageCount(); ++p) {
        QString text = squeeze(pdfText(path, p));
        for (const QString &t : d.texts(p))
            EXPECT_TRUE(text.contains(squeeze(t))) << "page " << p + 1 << " lacks \"" << t.toStdString() << "\" in: "
                                                   << text.toStdString();
    }
}

}  // namespace

// Eight rows of 7 mm take 56 of the 60 mm, so the ninth would cross the foot and goes to the next
// page whole. The 20 rows fall as 8, 8 and 4. The footer sum must hold the rows printed so far,
// and the next header must repeat the same figure.
TEST(ReportEngine, BandThatDoesNotFitMovesWholeAndCarriesValues) {
    LayoutBuilder b(QStringLiteral("Fixture"));
    smallPage(b);
    BandBuilder d = b.band(BandKind::Detail, QStringLiteral("Detail"), 7);
    d.field(QStringLiteral("no"), QStringLiteral("no"), 0, 0, 10, 7);
    d.field(QStringLiteral("jumlah"), QStringLiteral("jumlah"), 40, 0, 40, 7, Money, Align::Right);
    BandBuilder s = b.band(BandKind::Summary, QStringLiteral("Summary"), 30);
    s.label(QStringLiteral("lblTotal"), QStringLiteral("TOTAL"), 0, 0, 40, 5);
    s.sum(QStringLiteral("sumTotal"), QStringLiteral("jumlah"), 40, 0, 40, 5, Money);

    Report r(b.take());
    r.setData(rows(20));
    r.before(QStringLiteral("PageHeader"), [](Context &c) {
        c.setText(QStringLiteral("lblCarry"), c.pageIndex() == 0 ? QStringLiteral("Saldo Awal...") : QStringLiteral("Pemindahan..."));
    });
    // At a page break the footer shows the carry wording and the sum. The last page does not end
    // at a break, so the text is emptied and the sum hidden, and the whole line drops out of
    // lines().
    r.before(QStringLiteral("PageFooter"), [](Context &c) {
        c.setText(QStringLiteral("lblMoved"), c.atPageBreak() ? QStringLiteral("Dipindahkan ...") : QString());
        c.setVisible(QStringLiteral("sumMoved"), c.atPageBreak());
    });
    Document doc = r.render();
    // 60 mm of body: eight rows of 7 mm; four on the last page leave 32 mm
    // for the 30 mm summary.
    ASSERT_EQ(doc.pageCount(), 3);
    // lines() joins texts at the same height with two spaces. Index 0 is the title and index 1 the
    // carry line, so rows start at index 2. value() gives an empty string past the end, so a short
    // page fails a comparison instead of stopping the run.
    QStringList p1 = doc.lines(0), p2 = doc.lines(1), p3 = doc.lines(2);
    EXPECT_EQ(p1.value(1), QStringLiteral("Saldo Awal...  0,00"));
    EXPECT_EQ(p1.value(2), QStringLiteral("1  100,00"));
    EXPECT_EQ(p1.value(9), QStringLiteral("8  800,00"));
    EXPECT_EQ(p1.value(10), QStringLiteral("Dipindahkan ...  3.600,00"));   // 100 + ... + 800
    EXPECT_EQ(p1.value(11), QStringLiteral("Hal. 1 / 3"));
    EXPECT_EQ(p2.value(1), QStringLiteral("Pemindahan...  3.600,00"));
    EXPECT_EQ(p2.value(2), QStringLiteral("9  900,00"));
    // The sum runs on from page 1 and is not started again: 100 + ... + 1.600 = 13.600 after
    // sixteen rows.
    EXPECT_EQ(p2.value(10), QStringLiteral("Dipindahkan ...  13.600,00"));
    EXPECT_EQ(p3.value(1), QStringLiteral("Pemindahan...  13.600,00"));
    EXPECT_EQ(p3.value(5), QStringLiteral("20  2.000,00"));
    EXPECT_EQ(p3.value(6), QStringLiteral("TOTAL  21.000,00"));
    EXPECT_EQ(p3.last(), QStringLiteral("Hal. 3 / 3"));   // the last page: no carry line
    // Title, carry line, four rows, total and page number make eight; a ninth line would mean that
    // the empty carry footer still printed something.
    EXPECT_EQ(p3.size(), 8);
    // No band crosses the foot of the body.
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const Item &it : doc.pages[p].items) {
            if (it.band == QLatin1String("Detail") || it.band == QLatin1String("Summary")) {
                // The foot lies at 100 - 10 (margin) - 10 (page footer) = 80 mm. The small
                // tolerance allows for rounding when heights are added as floating point numbers.
                EXPECT_LE(it.rect.bottom(), 80.0 + 1e-6) << it.text.toStdString();
            }
        }
    expectPdfHoldsText(doc);

    // Two more rows: the summary no longer fits under the rows and moves
    // to a page of its own.
    r.setData(rows(22));
    doc = r.render();
    ASSERT_EQ(doc.pageCount(), 4);
    EXPECT_EQ(doc.lines(3).value(2), QStringLiteral("TOTAL  25.300,00"));
    EXPECT_EQ(doc.lines(2).value(7), QStringLiteral("22  2.200,00"));
    EXPECT_EQ(doc.lines(2).value(8), QStringLiteral("Dipindahkan ...  25.300,00"));   // only the summary moved
}

// Ten rows of account 101 overflow one page and three of 102 fit on one, so the test sees both a
// group that continues and a group that starts. It checks that group sums and page numbers restart
// while the grand total runs on.
TEST(ReportEngine, GroupsStartPagesResetPageNumbersAndSum) {
    LayoutBuilder b(QStringLiteral("Groups"));
    smallPage(b);
    // The three flags go with the three effects checked below: a new page for each group, page
    // numbers from 1 again, and the group header repeated on a continued page.
    b.group(QStringLiteral("grpKode"), {QStringLiteral("kode")}, true, true, true);
    BandBuilder gh = b.groupHeader(QStringLiteral("grpKode"), QStringLiteral("GroupHeader"), 6);
    gh.label(QStringLiteral("lblPerk"), QStringLiteral("Perk."), 0, 0, 15, 6);
    gh.field(QStringLiteral("kode"), QStringLiteral("kode"), 15, 0, 20, 6);
    gh.label(QStringLiteral("lblLanjut"), QString(), 40, 0, 40, 6);
    BandBuilder d = b.band(BandKind::Detail, QStringLiteral("Detail"), 7);
    // Counts within grpKode, so it goes on with 8 after the page break inside account 101 but
    // restarts at 1 for account 102.
    d.runningCount(QStringLiteral("nomor"), 0, 0, 8, 7, QStringLiteral("grpKode"));
    d.field(QStringLiteral("jumlah"), QStringLiteral("jumlah"), 40, 0, 40, 7, Money, Align::Right);
    BandBuilder gf = b.groupFooter(QStringLiteral("grpKode"), QStringLiteral("GroupFooter"), 6);
    gf.label(QStringLiteral("lblJumlah"), QStringLiteral("Jumlah..."), 0, 0, 20, 6);
    gf.count(QStringLiteral("cntKode"), 20, 0, 15, 6, QStringLiteral("grpKode"));
    gf.sum(QStringLiteral("sumKode"), QStringLiteral("jumlah"), 40, 0, 40, 6, Money, QStringLiteral("grpKode"));
    BandBuilder s = b.band(BandKind::Summary, QStringLiteral("Summary"), 6);
    s.label(QStringLiteral("lblGrand"), QStringLiteral("GRAND TOTAL"), 0, 0, 40, 6);
    // Without a group name the sum covers the whole report: 10 * 10 + 3 * 5 = 115. The sum in the
    // group footer names grpKode and gives 100 and 15.
    s.sum(QStringLiteral("sumGrand"), QStringLiteral("jumlah"), 40, 0, 40, 6, Money);

    auto src = std::make_shared<MemoryRowSource>(QStringList{"kode", "jumlah"});
    for (int i = 0; i < 10; ++i) src->addRow({QStringLiteral("101"), QVariant::fromValue(Currency::fromUnits(10))});
    for (int i = 0; i < 3; ++i) src->addRow({QStringLiteral("102"), QVariant::fromValue(Currency::fromUnits(5))});
    Report r(b.take());
    r.setData(src);
    // The hooks below hold references to these local lists and run during render(), so the lists
    // must live until render() has returned.
    QList<bool> firstPages;
    // Runs for a repeated header too, so it is called three times for two groups. reprint() tells
    // the repeat apart, and firstPageOfGroup() is false for that middle call.
    r.before(QStringLiteral("GroupHeader"), [&](Context &c) {
        c.setText(QStringLiteral("lblLanjut"), c.reprint() ? QStringLiteral("(lanjutan)") : QString());
        firstPages << c.firstPageOfGroup(QStringLiteral("grpKode"));
    });
    QStringList carry;
    r.before(QStringLiteral("PageHeader"), [&](Context &c) {
        carry << (c.firstPageOfGroup(QStringLiteral("grpKode")) ? QStringLiteral("Saldo Awal...") : QStringLiteral("Pemindahan..."));
    });
    QList<int> lastFlags;
    // Runs once for each printed row, so the list index is the row index. The flag is 1 at index
    // 9, the last row of 101, and at index 12, the last row of 102, which gives the count of 2.
    r.after(QStringLiteral("Detail"), [&](Context &c) { lastFlags << int(c.isLastInGroup(QStringLiteral("grpKode"))); });
    Document doc = r.render();
    // 101: header 6 + seven rows (49) on page 1, three rows, footer on page 2
    // (reprinted header on top); 102 on a page of its own.
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.lines(0).value(2), QStringLiteral("Perk.  101"));
    EXPECT_EQ(doc.lines(0).value(3), QStringLiteral("1  10,00"));
    EXPECT_EQ(doc.lines(0).last(), QStringLiteral("Hal. 1 / 2"));
    EXPECT_EQ(doc.lines(1).value(2), QStringLiteral("Perk.  101  (lanjutan)"));
    EXPECT_EQ(doc.lines(1).value(3), QStringLiteral("8  10,00"));
    EXPECT_TRUE(doc.lines(1).contains(QStringLiteral("Jumlah...  10  100,00")));
    EXPECT_EQ(doc.lines(1).last(), QStringLiteral("Hal. 2 / 2"));
    EXPECT_EQ(doc.lines(2).value(2), QStringLiteral("Perk.  102"));
    EXPECT_EQ(doc.lines(2).value(3), QStringLiteral("1  5,00"));           // the running count restarts
    EXPECT_TRUE(doc.lines(2).contains(QStringLiteral("Jumlah...  3  15,00")));
    EXPECT_TRUE(doc.lines(2).contains(QStringLiteral("GRAND TOTAL  115,00")));
    EXPECT_EQ(doc.lines(2).last(), QStringLiteral("Hal. 1 / 1"));           // numbers restart per group
    // number is the printed page number within the group, while the index 2 is the place in the
    // document.
    EXPECT_EQ(doc.pages[2].number, 1);
    EXPECT_EQ(firstPages, (QList<bool>{true, false, true}));
    EXPECT_EQ(carry, (QStringList{"Saldo Awal...", "Pemindahan...", "Saldo Awal..."}));
    EXPECT_EQ(lastFlags.count(1), 2);
    EXPECT_EQ(lastFlags.value(9), 1);
    expectPdfHoldsText(doc);
}

// No row source is set at all. Column headings, the total and the signature must still come out on
// one page, with the sum printed as 0,00 and not left blank.
TEST(ReportEngine, EmptyDataStillPrintsHeadingAndSignature) {
    LayoutBuilder b(QStringLiteral("Empty"));
    b.heading();
    auto t = b.table({{"KODE", "kode", 30}, {"JUMLAH", "jumlah", 40, Money, Align::Right}});
    BandBuilder s = b.band(BandKind::Summary, QStringLiteral("SummaryBand"), 7);
    // Takes the table returned by b.table(), so that each total can be set under the column of its
    // field.
    b.totals(s, t, QStringLiteral("JUMLAH"), {QStringLiteral("jumlah")});
    // Names the band the signature belongs to, so that band must carry exactly this name.
    b.signature(QStringLiteral("SummaryBand"));
    b.footer();
    Report r(b.take());
    r.setLabel(QStringLiteral("lblGroupPT"), QStringLiteral("KOPERASI SIMPAN PINJAM"));
    r.setLabel(QStringLiteral("lblJudul"), QStringLiteral("MASTER PERKIRAAN"));
    r.setLabel(QStringLiteral("lblKota_tdtgn"), QStringLiteral("Malang, 21 Desember 2026"));
    r.setLabel(QStringLiteral("lblJabatan_tdtgn"), QStringLiteral("Manajer"));
    r.setLabel(QStringLiteral("lblNama_tdtgn"), QStringLiteral("Sutrisno"));
    // A name that no element has is passed over without an error, and its text must not turn up in
    // the document.
    r.setLabel(QStringLiteral("noSuchLabel"), QStringLiteral("skipped"));
    // A fixed time makes the "Dicetak" footer line predictable; with the clock's time it could not
    // be compared with a constant.
    r.setPrintTime(QDateTime(QDate(2026, 12, 21), QTime(9, 30, 0)));
    Document doc = r.render();   // no data at all
    ASSERT_EQ(doc.pageCount(), 1);
    QStringList l = doc.lines(0);
    EXPECT_EQ(l.value(0), QStringLiteral("KOPERASI SIMPAN PINJAM"));
    EXPECT_TRUE(l.contains(QStringLiteral("MASTER PERKIRAAN")));
    EXPECT_TRUE(l.contains(QStringLiteral("KODE  JUMLAH")));
    EXPECT_TRUE(l.contains(QStringLiteral("JUMLAH  0,00")));
    EXPECT_TRUE(l.contains(QStringLiteral("Malang, 21 Desember 2026")));
    EXPECT_TRUE(l.contains(QStringLiteral("Sutrisno")));
    EXPECT_EQ(l.last(), QStringLiteral("Dicetak: 21/12/2026 09:30:00  Hal. 1"));
    EXPECT_FALSE(doc.text().contains(QStringLiteral("skipped")));
    expectPdfHoldsText(doc);
}

// Each voucher is followed by its own lines, found by matching no_bukti in a second row source.
// The summary adds up the lines, not the vouchers, and a hook compares the two sums.
TEST(ReportEngine, SubDetailRowsFollowTheirMasterRow) {
    LayoutBuilder b(QStringLiteral("Jurnal"));
    b.a4();
    BandBuilder d = b.band(BandKind::Detail, QStringLiteral("Voucher"), 6);
    // field() returns a reference to the new element, so its font can be set in place; the test
    // ends by checking that the bold reaches the printed item.
    d.field(QStringLiteral("no_bukti"), QStringLiteral("no_bukti"), 0, 0, 30, 6).font.bold = true;
    d.field(QStringLiteral("keterangan"), QStringLiteral("keterangan"), 30, 0, 60, 6);
    BandBuilder sd = b.subDetail(QStringLiteral("Lines"), QStringLiteral("lines"),
                                 {{QStringLiteral("no_bukti"), QStringLiteral("no_bukti")}}, 5);
    sd.field(QStringLiteral("kode_perk"), QStringLiteral("kode_perk"), 10, 0, 20, 5);
    sd.field(QStringLiteral("debet"), QStringLiteral("debet"), 60, 0, 30, 5, Money, Align::Right);
    sd.field(QStringLiteral("kredit"), QStringLiteral("kredit"), 90, 0, 30, 5, Money, Align::Right);
    BandBuilder s = b.band(BandKind::Summary, QStringLiteral("Summary"), 6);
    // over names the sub-detail band whose rows are summed. The voucher source has no debet or
    // kredit column, so summing the main rows could not give these totals.
    s.sum(QStringLiteral("totDebet"), QStringLiteral("debet"), 60, 0, 30, 6).over = QStringLiteral("Lines");
    s.sum(QStringLiteral("totKredit"), QStringLiteral("kredit"), 90, 0, 30, 6).over = QStringLiteral("Lines");
    s.label(QStringLiteral("lblBalance"), QString(), 125, 0, 40, 6);

    auto master = std::make_shared<MemoryRowSource>(QStringList{"no_bukti", "keterangan"});
    master->addRow({QStringLiteral("JU-001"), QStringLiteral("Setoran modal")});
    master->addRow({QStringLiteral("JU-002"), QStringLiteral("Biaya listrik")});
    auto lines = std::make_shared<MemoryRowSource>(QStringList{"no_bukti", "kode_perk", "debet", "kredit"});
    // The lines are not in voucher order on purpose: JU-002 comes first, yet must print under the
    // second voucher. Within one voucher the source order stays, so 51001 precedes 10101. The
    // amounts are strings, so this also checks that text is turned into Currency.
    lines->addRow({QStringLiteral("JU-002"), QStringLiteral("51001"), QStringLiteral("250000.0000"), QStringLiteral("0")});
    lines->addRow({QStringLiteral("JU-001"), QStringLiteral("10101"), QStringLiteral("1000000"), QStringLiteral("0")});
    lines->addRow({QStringLiteral("JU-001"), QStringLiteral("31001"), QStringLiteral("0"), QStringLiteral("1000000")});
    lines->addRow({QStringLiteral("JU-002"), QStringLiteral("10101"), QStringLiteral("0"), QStringLiteral("200000")});
    Report r(b.take());
    r.setData(master);
    // This name must match the second argument of subDetail(), which is how the band finds its
    // rows.
    r.setData(QStringLiteral("lines"), lines);
    // By the time the summary is printed the lines have been counted, so the aggregates are final:
    // 1.000.000 + 250.000 against 1.000.000 + 200.000, which differ.
    r.before(QStringLiteral("Summary"), [](Context &c) {
        bool same = c.aggregate(QStringLiteral("totDebet")).value<Currency>() == c.aggregate(QStringLiteral("totKredit")).value<Currency>();
        c.setText(QStringLiteral("lblBalance"), same ? QStringLiteral("[ Balance ]") : QStringLiteral("[ Tidak Balance ]"));
    });
    Document doc = r.render();
    EXPECT_EQ(doc.lines(0), (QStringList{"JU-001  Setoran modal", "10101  1.000.000,00  0,00", "31001  0,00  1.000.000,00",
                                         "JU-002  Biaya listrik", "51001  250.000,00  0,00", "10101  0,00  200.000,00",
                                         "1.250.000,00  1.200.000,00  [ Tidak Balance ]"}));
    EXPECT_TRUE(doc.findText(0, QStringLiteral("JU-001"))->font.bold);
}

// One hook sets the look of each row from its values: rows with neraca 0 are bold, and the line at
// the foot of the band shows for one row only.
TEST(ReportEngine, HooksChangeFontsAndLinesPerRow) {
    LayoutBuilder b(QStringLiteral("Neraca Saldo"));
    b.a4(true);
    BandBuilder d = b.band(BandKind::Detail, QStringLiteral("ppDetailBand1"), 5);
    d.field(QStringLiteral("kode_perk"), QStringLiteral("kode_perk"), 0, 0, 20, 5);
    d.field(QStringLiteral("nama_perk"), QStringLiteral("nama_perk"), 20, 0, 80, 5);
    d.hline(0, 5, 100, 0.2, QStringLiteral("ppLineBagiShu"));
    auto src = std::make_shared<MemoryRowSource>(QStringList{"neraca", "kode_perk", "nama_perk"});
    src->addRow({0, QStringLiteral("1"), QStringLiteral("AKTIVA")});
    src->addRow({1, QStringLiteral("101"), QStringLiteral("Kas")});
    src->addRow({0, QStringLiteral("2"), QStringLiteral("Pembagian SHU")});
    Report r(b.take());
    r.setData(src);
    r.before(QStringLiteral("ppDetailBand1"), [](Context &c) {
        bool cls = c.value(QStringLiteral("neraca")).toInt() == 0;
        // The font is set both ways for each row, not just switched on, so the result does not
        // depend on what the row before had: AKTIVA is bold and Kas after it is not.
        c.element(QStringLiteral("kode_perk"))->font.bold = cls;
        c.element(QStringLiteral("nama_perk"))->font.bold = cls;
        // "Pembagian" has nine letters, so left(9) tests for a name that starts with it. Just the
        // third row matches, hence the single line item expected below.
        c.setVisible(QStringLiteral("ppLineBagiShu"), c.value(QStringLiteral("nama_perk")).toString().left(9) == QLatin1String("Pembagian"));
    });
    Document doc = r.render();
    EXPECT_TRUE(doc.findText(0, QStringLiteral("AKTIVA"))->font.bold);
    EXPECT_FALSE(doc.findText(0, QStringLiteral("Kas"))->font.bold);
    EXPECT_TRUE(doc.findText(0, QStringLiteral("Pembagian SHU"))->font.bold);
    EXPECT_EQ(doc.itemsOf(0, QStringLiteral("ppLineBagiShu")).size(), 1);
    EXPECT_NEAR(doc.pages[0].size.width(), 297, 0.1);   // A4 landscape
    // The layout itself is not changed by the hooks.
    EXPECT_FALSE(r.layout().element(QStringLiteral("kode_perk"))->font.bold);
}

// The report must take its rows from the proxy, in its order and after its filter: the model holds
// B, A, C and X, and the page shows A, B and C.
TEST(ReportEngine, RowsOfAFilteredAndSortedModel) {
    QStandardItemModel model(0, 2);
    // The header labels serve as field names for the report, so they must match the names used in
    // the table columns.
    model.setHorizontalHeaderLabels({QStringLiteral("no_bukti"), QStringLiteral("jumlah")});
    for (auto [no, amount] : {std::pair{"B", 20}, {"A", 10}, {"C", 30}, {"X", 99}}) {
        auto *a = new QStandardItem(QString::fromLatin1(no));
        auto *j = new QStandardItem;
        j->setData(amount, Qt::EditRole);
        model.appendRow({a, j});
    }
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterFixedString(QStringLiteral("X"));
    proxy.setFilterKeyColumn(0);
    // Keeps rows whose first column starts with some character other than X, so the row with 99 is
    // left out.
    proxy.setFilterRegularExpression(QStringLiteral("^[^X]"));
    proxy.sort(0);
    LayoutBuilder b(QStringLiteral("Model"));
    // The first column has no field and prints a row number. It counts printed rows, so A gets 1
    // though it stands second in the model.
    b.table({{"NO", "", 10, {}, Align::Right, true}, {"NO BUKTI", "no_bukti", 30}, {"JUMLAH", "jumlah", 30, Whole, Align::Right}});
    Report r(b.take());
    // The row source works on a pointer to the proxy, so proxy and model must outlive the
    // rendering; both are declared before the report and are destroyed after it.
    r.setData(std::make_shared<ModelRowSource>(&proxy));
    Document doc = r.render();
    EXPECT_EQ(doc.lines(0), (QStringList{"NO  NO BUKTI  JUMLAH", "1  A  10", "2  B  20", "3  C  30"}));
}

// A long text in a 40 mm column needs more than the 5 mm the band was given. The item must grow,
// and the row after it must start below the grown height, not 5 mm down.
TEST(ReportEngine, StretchingTextGrowsItsBand) {
    LayoutBuilder b(QStringLiteral("PK"));
    BandBuilder d = b.band(BandKind::Detail, QStringLiteral("Detail"), 5);
    Element &e = d.field(QStringLiteral("RencanaPenggunaan"), QStringLiteral("RencanaPenggunaan"), 0, 0, 40, 5);
    e.wordWrap = true;
    e.stretch = true;
    d.label(QStringLiteral("lblAfter"), QStringLiteral("x"), 50, 0, 10, 5);
    auto src = std::make_shared<MemoryRowSource>(QStringList{"RencanaPenggunaan"});
    src->addRow({QStringLiteral("Modal usaha warung kelontong dan pembelian etalase kaca serta timbangan digital")});
    src->addRow({QStringLiteral("Pendek")});
    Report r(b.take());
    r.setData(src);
    Document doc = r.render();
    auto items = doc.itemsOf(0, QStringLiteral("RencanaPenggunaan"));
    ASSERT_EQ(items.size(), 2);
    EXPECT_GT(items[0]->rect.height(), 9.0);
    EXPECT_GE(items[1]->rect.top(), items[0]->rect.bottom() - 1e-6);   // the next row starts below it
}

// Both groups start a new page. Going from r3 to r4 changes cabang and kode at once, which must
// give one break and not two, so there are three pages and not four.
TEST(ReportEngine, NestedGroupsBreakOnceAndThePreviewMayStopEarly) {
    LayoutBuilder b(QStringLiteral("Nested"));
    b.group(QStringLiteral("grpCabang"), {QStringLiteral("cabang")}, true);
    b.group(QStringLiteral("grpKode"), {QStringLiteral("kode")}, true);
    BandBuilder h1 = b.groupHeader(QStringLiteral("grpCabang"), QStringLiteral("H1"), 6);
    h1.label(QStringLiteral("l1"), QStringLiteral("Cabang"), 0, 0, 20, 6);
    h1.field(QStringLiteral("cabang"), QStringLiteral("cabang"), 20, 0, 20, 6);
    BandBuilder h2 = b.groupHeader(QStringLiteral("grpKode"), QStringLiteral("H2"), 6);
    h2.label(QStringLiteral("l2"), QStringLiteral("Kode"), 0, 0, 20, 6);
    h2.field(QStringLiteral("kode"), QStringLiteral("kode"), 20, 0, 20, 6);
    b.band(BandKind::Detail, QStringLiteral("Detail"), 5).field(QStringLiteral("no"), QStringLiteral("no"), 0, 0, 20, 5);
    b.band(BandKind::Summary, QStringLiteral("Summary"), 5).label(QStringLiteral("end"), QStringLiteral("SELESAI"), 0, 0, 20, 5);
    auto src = std::make_shared<MemoryRowSource>(QStringList{"cabang", "kode", "no"});
    src->addRow({"A", "1", "r1"});
    src->addRow({"A", "1", "r2"});
    src->addRow({"A", "2", "r3"});
    src->addRow({"B", "3", "r4"});
    Report r(b.take());
    r.setData(src);
    Document d = r.render();
    ASSERT_EQ(d.pageCount(), 3);
    EXPECT_EQ(d.lines(0), (QStringList{"Cabang  A", "Kode  1", "r1", "r2"}));
    // Only the inner group changes here, so the outer header "Cabang" is not printed again.
    EXPECT_EQ(d.lines(1), (QStringList{"Kode  2", "r3"}));
    EXPECT_EQ(d.lines(2), (QStringList{"Cabang  B", "Kode  3", "r4", "SELESAI"}));
    EXPECT_FALSE(d.truncated);
    // Stops after two pages and marks the document as truncated. The pages that were made must
    // equal those of the full run.
    Document first = r.render(2);
    EXPECT_EQ(first.pageCount(), 2);
    EXPECT_TRUE(first.truncated);
    EXPECT_EQ(first.lines(1), (QStringList{"Kode  2", "r3"}));
}

// The ledger book: each account on its own pages numbered from 1, the
// opening line "Saldo Awal...", carry lines "Dipindahkan ..." and
// "Pemindahan..." at the breaks, worked by the window's hooks from the rows.
TEST(ReportEngine, LedgerCarryLinesAtPageBreaks) {
    LayoutBuilder b(QStringLiteral("RekapBukuBesar"));
    b.paper(100, 100).margins(10);
    b.group(QStringLiteral("grpPerk"), {QStringLiteral("kode_perk")}, true, true);
    BandBuilder ph = b.band(BandKind::PageHeader, QStringLiteral("PageHeaderBand"), 10);
    ph.label(QStringLiteral("lblPerk"), QStringLiteral("Perk."), 0, 0, 12, 5);
    // A field in the page header takes the value of the row the page belongs to. Page 2 has no
    // rows of its own, just the closing band of 20101, and must still show 20101 and not the next
    // account.
    ph.field(QStringLiteral("kode"), QStringLiteral("kode_perk"), 12, 0, 20, 5);
    ph.label(QStringLiteral("lblKet"), QString(), 0, 5, 20, 5);
    for (auto [name, x] : {std::pair{"vDebet", 20.0}, {"vKredit", 40.0}, {"vSaldo", 60.0}})
        ph.label(QString::fromLatin1(name), QString(), x, 5, 20, 5, Align::Right);
    BandBuilder d = b.band(BandKind::Detail, QStringLiteral("DetailBand"), 7);
    d.field(QStringLiteral("tanggal"), QStringLiteral("tanggal"), 0, 0, 20, 7, Date);
    d.field(QStringLiteral("debet"), QStringLiteral("debet"), 20, 0, 20, 7, Money, Align::Right);
    d.field(QStringLiteral("kredit"), QStringLiteral("kredit"), 40, 0, 20, 7, Money, Align::Right);
    // The running balance is not a column of the data, so this is an empty label that the detail
    // hook fills for each row.
    d.label(QStringLiteral("vSaldoBaris"), QString(), 60, 0, 20, 7, Align::Right);
    BandBuilder gf = b.groupFooter(QStringLiteral("grpPerk"), QStringLiteral("GroupFooterBand"), 6);
    gf.label(QStringLiteral("lblJumlah"), QStringLiteral("Jumlah..."), 0, 0, 20, 6);
    gf.label(QStringLiteral("tDebet"), QString(), 20, 0, 20, 6, Align::Right);
    gf.label(QStringLiteral("tKredit"), QString(), 40, 0, 20, 6, Align::Right);
    BandBuilder pf = b.band(BandKind::PageFooter, QStringLiteral("PageFooterBand"), 10);
    pf.label(QStringLiteral("lblPindah"), QStringLiteral("Dipindahkan ..."), 0, 0, 20, 5);
    pf.label(QStringLiteral("pDebet"), QString(), 20, 0, 20, 5, Align::Right);
    pf.label(QStringLiteral("pKredit"), QString(), 40, 0, 20, 5, Align::Right);
    pf.system(QStringLiteral("lblHal"), QStringLiteral("Hal. {page}"), 0, 5, 80, 5, Align::Right);

    auto src = std::make_shared<MemoryRowSource>(QStringList{"kode_perk", "dk", "saldo_kemarin", "tanggal", "debet", "kredit"});
    // Eight rows take 56 of the 60 mm and leave 4 mm, too little for the 6 mm group footer. The
    // opening balance saldo_kemarin is repeated in each row of the account.
    for (int i = 0; i < 8; ++i)   // the account's closing band no longer fits on its first page
        src->addRow({"20101", "K", "500", QDate(2026, 12, 1 + i), "100", "300"});
    for (int i = 0; i < 2; ++i) src->addRow({"10101", "D", "1000", QDate(2026, 12, 1 + i), "50", "0"});

    // Running figures shared by the hooks below, which hold it by reference. The detail hook is
    // the one place that changes it; the header and footer hooks just read it, so their results
    // depend on the order in which bands are printed.
    struct { Currency saldo, debet, kredit; } st;
    auto money = [](const QVariant &v) { return Currency::fromVariant(v); };
    auto fmt = [](const Currency &c) { return formatNumber(c, Money); };
    Report r(b.take());
    r.setData(src);
    // On an account's first page this runs before the detail hook has reset st, which still holds
    // the figures of the account before. The opening balance is therefore read from the row; on
    // later pages st holds the amounts to carry.
    r.before(QStringLiteral("PageHeaderBand"), [&](Context &c) {
        bool first = c.firstPageOfGroup(QStringLiteral("grpPerk"));
        c.setText(QStringLiteral("lblKet"), first ? QStringLiteral("Saldo Awal...") : QStringLiteral("Pemindahan..."));
        c.setText(QStringLiteral("vDebet"), first ? QString() : fmt(st.debet));
        c.setText(QStringLiteral("vKredit"), first ? QString() : fmt(st.kredit));
        c.setText(QStringLiteral("vSaldo"), fmt(first ? money(c.value(QStringLiteral("saldo_kemarin"))) : st.saldo));
    });
    r.before(QStringLiteral("DetailBand"), [&](Context &c) {
        // Resets on the first row of an account, before its amounts are added; a reset after the
        // additions would lose that first row.
        if (c.isFirstInGroup(QStringLiteral("grpPerk"))) st = {money(c.value(QStringLiteral("saldo_kemarin"))), {}, {}};
        Currency db = money(c.value(QStringLiteral("debet"))), kr = money(c.value(QStringLiteral("kredit")));
        st.debet += db;
        st.kredit += kr;
        // For side D a debit raises the balance, otherwise a credit does. Account 10101 goes from
        // 1.000 to 1.050 with a debit of 50, while 20101 goes from 500 to 700 with debit 100 and
        // credit 300.
        st.saldo += c.value(QStringLiteral("dk")).toString() == QLatin1String("D") ? db - kr : kr - db;
        c.setText(QStringLiteral("vSaldoBaris"), fmt(st.saldo));
    });
    r.before(QStringLiteral("GroupFooterBand"), [&](Context &c) {
        c.setText(QStringLiteral("tDebet"), fmt(st.debet));
        c.setText(QStringLiteral("tKredit"), fmt(st.kredit));
    });
    r.before(QStringLiteral("PageFooterBand"), [&](Context &c) {
        // Both conditions are needed. Page 2 also ends at a page break, but the next page belongs
        // to another account, so nothing is carried forward there.
        bool moving = c.atPageBreak() && c.groupContinues(QStringLiteral("grpPerk"));
        c.setVisible(QStringLiteral("lblPindah"), moving);
        c.setText(QStringLiteral("pDebet"), moving ? fmt(st.debet) : QString());
        c.setText(QStringLiteral("pKredit"), moving ? fmt(st.kredit) : QString());
    });
    QList<int> pagesInGroup;
    r.after(QStringLiteral("GroupFooterBand"), [&](Context &c) { pagesInGroup << c.pageInGroup(QStringLiteral("grpPerk")); });
    Document doc = r.render();
    ASSERT_EQ(doc.pageCount(), 3);
    QStringList p1 = doc.lines(0);
    EXPECT_EQ(p1.value(0), QStringLiteral("Perk.  20101"));
    EXPECT_EQ(p1.value(1), QStringLiteral("Saldo Awal...  500,00"));
    EXPECT_EQ(p1.value(2), QStringLiteral("01/12/2026  100,00  300,00  700,00"));   // side K: 500 - 100 + 300
    // The balance grows by 200 a row: 500 + 8 * 200 = 2.100. The header of page 2 must repeat this
    // figure.
    EXPECT_EQ(p1.value(9), QStringLiteral("08/12/2026  100,00  300,00  2.100,00"));
    // Only the closing band moved: the carried figures are the final ones.
    EXPECT_EQ(p1.value(10), QStringLiteral("Dipindahkan ...  800,00  2.400,00"));
    EXPECT_EQ(p1.value(11), QStringLiteral("Hal. 1"));
    EXPECT_EQ(doc.lines(1), (QStringList{"Perk.  20101", "Pemindahan...  800,00  2.400,00  2.100,00",
                                         "Jumlah...  800,00  2.400,00", "Hal. 2"}));
    EXPECT_EQ(doc.lines(2), (QStringList{"Perk.  10101", "Saldo Awal...  1.000,00", "01/12/2026  50,00  0,00  1.050,00",
                                         "02/12/2026  50,00  0,00  1.100,00", "Jumlah...  100,00  0,00", "Hal. 1"}));
    // The group footer of 20101 lands on the account's second page, that of 10101 on its first.
    EXPECT_EQ(pagesInGroup, (QList<int>{2, 1}));
    expectPdfHoldsText(doc);
}

// A preview was once captioned "Pratinjau Cetak - QRepMasterPrint": a layout
// without a caption of its own is called by the first line of its title.
TEST(ReportEngine, ALayoutWithoutACaptionIsCalledByItsTitle) {
    struct C { QString caption; QString titleText; QString expected; };
    // The cases in order: the title is used as it stands, with its double space kept; a caption of
    // its own wins over the title; with neither, the name of the layout is used.
    const C cases[] = {
        {QString(), QStringLiteral("DAFTAR  ANGGOTA"), QStringLiteral("DAFTAR  ANGGOTA")},
        {QStringLiteral("Neraca"), QStringLiteral("NERACA"), QStringLiteral("Neraca")},
        {QString(), QString(), QStringLiteral("QRepMasterPrint")},
    };
    for (const C &c : cases) {
        LayoutBuilder b(QStringLiteral("QRepMasterPrint"), c.caption);
        b.paper(100, 100).margins(10);
        BandBuilder t = b.band(BandKind::Title, QStringLiteral("Title"), 12);
        // Added before the title but placed below it, at 6 mm against 0. The expected "DAFTAR
        // ANGGOTA" therefore shows that the first line is found by position and not by the order
        // of adding.
        t.label(QStringLiteral("lblSub"), c.titleText.isEmpty() ? QString() : QStringLiteral("Tahun 2026"), 0, 6, 80, 5);
        t.label(QStringLiteral("lblTitle"), c.titleText, 0, 0, 80, 5);
        b.band(BandKind::Detail, QStringLiteral("Detail"), 7).field(QStringLiteral("no"), QStringLiteral("no"), 0, 0, 10, 7);
        Report r(b.take());
        r.setData(rows(2));
        EXPECT_EQ(r.render().title, c.expected) << c.titleText.toStdString();
    }
}
