// Layout files: the text format, unknown names, malformed files, and the
// rules that find a window's layout.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "platform/FileLookup.h"
#include "platform/report/LayoutBuilder.h"
#include "platform/report/LayoutStore.h"
#include "platform/report/Report.h"

using namespace rpt;

namespace {

// Makes the missing folders first, since opening a QFile creates the file but no directories.
// ASSERT_TRUE leaves only this helper, so after a failed open the calling test still goes on. An
// existing file is overwritten, which lets a test swap a good layout for a broken one. The QFile
// destructor closes the file, so its text is on disk before the caller reads it.
void write(const QString &path, const QByteArray &text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// The smallest layout that can tell where it came from: the title becomes the text of ppJudul,
// which the tests read back to see which source won. The name is fixed to LapNeraca; a test that
// needs another one sets it afterwards.
Layout builtIn(const QString &title) {
    LayoutBuilder b(QStringLiteral("LapNeraca"));
    BandBuilder h = b.band(BandKind::PageHeader, QStringLiteral("Header"), 8);
    h.label(QStringLiteral("ppJudul"), title, 0, 0, 100, 6);
    return b.take();
}

// Mixes known parts with an unknown element type, band type and property, plus a field on a column
// that the test's data lacks. Other tests write it to disk as a valid file and recognise it by
// DARI BERKAS, where builtIn carries a title of their own.
const char *kFixture = R"({
  "format": "koperasi-layout",
  "version": 1,
  "name": "LapNeraca",
  "page": {"paper": "A4", "orientation": "landscape", "margins": {"left": 8.89, "top": 12.7, "right": 6.35, "bottom": 12.7}},
  "font": {"family": "DejaVu Sans", "size": 8},
  "groups": [],
  "bands": [
    {"name": "Header", "type": "pageHeader", "height": 10, "elements": [
      {"type": "label", "name": "ppJudul", "x": 0, "y": 0, "w": 100, "h": 6, "text": "DARI BERKAS", "font": {"bold": true}},
      {"type": "picture", "name": "ppLogo", "x": 0, "y": 0, "w": 10, "h": 10}
    ]},
    {"name": "Detail", "type": "detail", "height": 5, "widget": "unknown property", "elements": [
      {"type": "field", "name": "fKode", "column": "kode_perk", "x": 0, "y": 0, "w": 20, "h": 5},
      {"type": "field", "name": "fHilang", "column": "kolom_tidak_ada", "x": 30, "y": 0, "w": 20, "h": 5, "mask": "#,##0"}
    ]},
    {"name": "Watermark", "type": "overlay", "height": 5, "elements": []}
  ]
})";

}  // namespace

// Comparing the two JSON texts catches what is read back wrongly, but not a part that toJson
// leaves out both times. The checks on single members after it cover that.
TEST(ReportLayout, SavesAndReadsBackTheSameLayout) {
    LayoutBuilder b(QStringLiteral("Kwitansi"), QStringLiteral("Kwitansi Angsuran"));
    b.paper(208.28, 139.7).margins(12.7, 6.35, 12.7, 6.35);
    b.heading(HeadingNames::reportBuilder());
    b.group(QStringLiteral("g"), {QStringLiteral("norek")}, true, true, true);
    b.groupHeader(QStringLiteral("g"), QStringLiteral("GH"), 5).field(QStringLiteral("norek"), QStringLiteral("norek"), 0, 0, 30, 5);
    auto t = b.table({{"TANGGAL", "tgl_trans", 25, QStringLiteral("dd mmm yyyy")},
                      {"POKOK", "angs_pokok", 30, QStringLiteral("#,0;(#,0)"), Align::Right}});
    // The totals work from the columns of t, so the table has to be built before them. The total
    // of angs_pokok becomes the element totangs_pokok, looked up below.
    b.totals(b.groupFooter(QStringLiteral("g"), QStringLiteral("GF"), 6), t, QStringLiteral("Total"), {QStringLiteral("angs_pokok")},
             QStringLiteral("g"));
    b.subDetail(QStringLiteral("SD"), QStringLiteral("lines"), {{QStringLiteral("a"), QStringLiteral("b")}}, 4);
    b.signature(QStringLiteral("GF"));
    b.footer();
    Layout l = b.take();
    Layout back = Layout::fromJson(l.toJson());
    EXPECT_EQ(back.toJson(), l.toJson());
    EXPECT_NEAR(back.page.size().width(), 208.28, 1e-9);
    EXPECT_NEAR(back.page.size().height(), 139.7, 1e-9);
    // No call here names landscape: it follows from a paper wider than high, 208.28 by 139.7, and
    // the two sides must not come back swapped.
    EXPECT_TRUE(back.page.landscape);
    EXPECT_EQ(back.title, QStringLiteral("Kwitansi Angsuran"));
    ASSERT_TRUE(back.group(QStringLiteral("g")));
    EXPECT_TRUE(back.group(QStringLiteral("g"))->reprintHeader);
    // value(0) returns an empty pair if the link was lost, so the check fails instead of reading
    // past the end of the list.
    EXPECT_EQ(back.band(QStringLiteral("SD"))->link.value(0).second, QStringLiteral("b"));
    EXPECT_EQ(back.element(QStringLiteral("totangs_pokok"))->aggregate, Aggregate::Sum);
    EXPECT_EQ(back.element(QStringLiteral("PPJUDUL"))->name, QStringLiteral("ppJudul"));   // names ignore case
}

// Parts of a kind the reader does not know drop out without an error. A known field whose column
// the data lacks is different: it stays in the layout, and rendering gives a warning for it.
TEST(ReportLayout, UnknownNamesAreIgnored) {
    Layout l = Layout::fromJson(kFixture, QStringLiteral("LapNeraca.json"));
    EXPECT_EQ(l.bands.size(), 2);                         // the "overlay" band is not known here
    EXPECT_EQ(l.band(QStringLiteral("Header"))->elements.size(), 1);   // nor the picture
    EXPECT_TRUE(l.page.landscape);
    EXPECT_NEAR(l.page.marginLeft, 8.89, 1e-9);
    auto src = std::make_shared<MemoryRowSource>(QStringList{"kode_perk"});
    src->addRow({QStringLiteral("101")});
    Report r(l);
    r.setData(src);
    // Setting a label the layout does not have must be harmless: it adds neither a line nor a
    // second warning.
    r.setLabel(QStringLiteral("ppTidakAda"), QStringLiteral("x"));
    Document d = r.render();
    EXPECT_EQ(d.lines(0), (QStringList{"DARI BERKAS", "101"}));
    ASSERT_EQ(d.warnings.size(), 1);
    EXPECT_EQ(d.warnings[0], QStringLiteral("Kolom \"kolom_tidak_ada\" tidak ada pada data laporan (elemen \"fHilang\")."));
    EXPECT_TRUE(d.findText(0, QStringLiteral("DARI BERKAS"))->font.bold);
    // fKode names no font, so its size 8 comes from the layout's own font entry.
    EXPECT_EQ(d.findText(0, QStringLiteral("101"))->font.size, 8);
}

// Pairs bad files with the start of the message each must give. Only the start is compared,
// because the message for the syntax error goes on with further details. Each message names the
// file, so a user with many layouts knows which one to mend.
TEST(ReportLayout, MalformedFilesGiveAClearMessage) {
    struct Case { QByteArray json; QString message; };
    Case cases[] = {
        {QByteArray("{\n  \"format\": \"koperasi-layout\",\n  \"version\": 1,\n  \"bands\": [\n    {\"name\": \"x\",, }\n  ]\n}"),
         QStringLiteral("Layout laporan \"LapJurnalFilter.json\" tidak dapat dibaca: ")},
        {QByteArray("[1, 2]"), QStringLiteral("Layout laporan \"LapJurnalFilter.json\" bukan layout laporan program ini.")},
        {QByteArray("{\"format\": \"koperasi-layout\"}"),
         QStringLiteral("Layout laporan \"LapJurnalFilter.json\" tidak mencantumkan versi formatnya.")},
        {QByteArray("{\"format\": \"koperasi-layout\", \"version\": 7}"),
         QStringLiteral("Layout laporan \"LapJurnalFilter.json\" memakai format versi 7; program ini membaca sampai versi 1.")},
        {QByteArray("{\"format\": \"koperasi-layout\", \"version\": 1, \"bands\": [{\"name\": \"GH\", \"type\": \"groupHeader\", \"group\": \"g\"}]}"),
         QStringLiteral("Layout laporan \"LapJurnalFilter.json\": band \"GH\" menyebut grup \"g\" yang tidak ada.")},
        {QByteArray("{\"format\": \"koperasi-layout\", \"version\": 1, \"page\": {\"paper\": \"Custom\", \"width\": 0}}"),
         QStringLiteral("Layout laporan \"LapJurnalFilter.json\": ukuran kertas atau marginnya tidak benar.")},
    };
    for (const Case &c : cases) {
        try {
            Layout::fromJson(c.json, QStringLiteral("LapJurnalFilter.json"));
            // Reached only when fromJson did not throw; without it an accepted file would pass the
            // test unnoticed.
            ADD_FAILURE() << "accepted: " << c.json.toStdString();
        } catch (const LayoutError &e) {
            EXPECT_TRUE(e.message().startsWith(c.message)) << e.message().toStdString();
        }
    }
    try {
        Layout::fromJson(cases[0].json, QStringLiteral("LapJurnalFilter.json"));
    } catch (const LayoutError &e) {
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("pada baris 5."))) << e.message().toStdString();
    }
}

// The layout passed in serves until a matching file turns up in the start folder. sourcePath tells
// the two apart: empty for the built-in one, the file's path otherwise.
TEST(ReportLayout, OptionalLayoutReplacesTheBuiltInOne) {
    QTemporaryDir start, data;
    // Points the user data folder at an empty temporary one, so that files of whoever runs the
    // tests cannot take part.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    Layout inWindow = builtIn(QStringLiteral("BAWAAN"));
    // No "report" folder: the built-in layout.
    Layout l = LayoutStore::loadOptional(start.path(), QStringLiteral("LapNeraca"), inWindow);
    EXPECT_EQ(l.element(QStringLiteral("ppJudul"))->text, QStringLiteral("BAWAAN"));
    EXPECT_TRUE(l.sourcePath.isEmpty());
    // The folder and the file in other letter cases.
    write(start.filePath(QStringLiteral("REPORT/lapneraca.JSON")), kFixture);
    l = LayoutStore::loadOptional(start.path(), QStringLiteral("LapNeraca"), inWindow);
    EXPECT_EQ(l.element(QStringLiteral("ppJudul"))->text, QStringLiteral("DARI BERKAS"));
    // The path keeps the letter case found on disk, not the one asked for.
    EXPECT_EQ(l.sourcePath, start.filePath(QStringLiteral("REPORT/lapneraca.JSON")));
    // Another layout in the folder must not be taken for the one asked for.
    EXPECT_TRUE(LayoutStore::findOptional(start.path(), QStringLiteral("LapJurnalFilter")).isEmpty());
    // A broken file is reported, not taken silently.
    write(start.filePath(QStringLiteral("REPORT/lapneraca.JSON")), "{ broken");
    EXPECT_THROW(LayoutStore::loadOptional(start.path(), QStringLiteral("LapNeraca"), inWindow), LayoutError);
    // Removes the variable rather than restoring an earlier value, so tests that run later in this
    // process see it unset.
    qunsetenv("XDG_DATA_HOME");
}

// A required layout has no built-in one to fall back on, so a missing file must throw. The message
// names the folder as Report, yet the search ignores letter case: report/cetakpk.json is found
// next.
TEST(ReportLayout, RequiredLayoutMustExist) {
    QTemporaryDir program, data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    try {
        LayoutStore::loadRequired(program.path(), QStringLiteral("CetakPK"));
        ADD_FAILURE() << "a missing required layout was accepted";
    } catch (const LayoutError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Layout laporan \"CetakPK.json\" tidak ditemukan di %1.")
                                   .arg(QDir(program.path()).filePath(QStringLiteral("Report"))));
    }
    // replace changes the array in place, so it works on a copy of the fixture. The new name comes
    // from inside the JSON, not from the file name.
    QByteArray pk = QByteArray(kFixture).replace("LapNeraca", "CetakPK");
    write(program.filePath(QStringLiteral("report/cetakpk.json")), pk);
    Layout l = LayoutStore::loadRequired(program.path(), QStringLiteral("CetakPK"));
    EXPECT_EQ(l.name, QStringLiteral("CetakPK"));
    // A copy the designer had to keep in the user's data folder comes first.
    write(QDir(FileLookup::userDataFolder()).filePath(QStringLiteral("Report/CetakPK.json")),
          QByteArray(pk).replace("DARI BERKAS", "SALINAN DESAIN"));
    // Both files exist by now, so the text shows which folder is searched first.
    l = LayoutStore::loadRequired(program.path(), QStringLiteral("CetakPK"));
    EXPECT_EQ(l.element(QStringLiteral("ppJudul"))->text, QStringLiteral("SALINAN DESAIN"));
    qunsetenv("XDG_DATA_HOME");
}

// Saves and then loads through the matching rule, so the two cannot drift apart. The last argument
// of save picks the rule: false goes with loadOptional and the start folder, true with
// loadRequired and the program's folder.
TEST(ReportLayout, DesignSavesGoWhereTheRuleReadsThem) {
    QTemporaryDir start, program, data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    Layout l = builtIn(QStringLiteral("DIUBAH"));
    // A built-in layout goes to the start folder's "report" folder, where the
    // window finds it next time.
    QString path = LayoutStore::save(l, start.path(), program.path(), false);
    EXPECT_EQ(path, QDir(start.path()).filePath(QStringLiteral("report/LapNeraca.json")));
    Layout back = LayoutStore::loadOptional(start.path(), QStringLiteral("LapNeraca"), builtIn(QStringLiteral("BAWAAN")));
    EXPECT_EQ(back.element(QStringLiteral("ppJudul"))->text, QStringLiteral("DIUBAH"));
    // The program's folder may not be writable (here: it cannot even be
    // made): the copy goes to the user's data folder, which the required
    // rule reads first.
    QString readOnly = program.filePath(QStringLiteral("not-a-folder"));
    // A plain file where a folder is expected makes creating Report below it fail even for root,
    // whom permission bits would not stop.
    write(readOnly, "x");
    Layout pk = builtIn(QStringLiteral("PK"));
    // The layout's name becomes the file name, so this has to be set before save.
    pk.name = QStringLiteral("CetakPK");
    path = LayoutStore::save(pk, start.path(), readOnly, true);
    EXPECT_EQ(path, QDir(data.path()).filePath(QStringLiteral("koperasi/Report/CetakPK.json")));
    EXPECT_EQ(LayoutStore::loadRequired(readOnly, QStringLiteral("CetakPK")).element(QStringLiteral("ppJudul"))->text,
              QStringLiteral("PK"));
    qunsetenv("XDG_DATA_HOME");
}

// The column titles of the deposit lists printed over each other ("TGL
// BUKATGL J. TEMPONO. BILYET"): their columns, drawn in millimetres, were
// narrower than the bold titles. A column takes the width its title needs
// from the widest column, which keeps room for its own title; the table
// keeps its width.
#include "platform/report/Document.h"
// The widths given add up to 140 mm, and that sum must hold while narrow columns grow. NAMA, the
// widest at 50, pays for them; NO. REK at 22 and NOMINAL at 30 already fit their titles and stay
// as they are.
TEST(ReportLayout, AColumnIsAtLeastAsWideAsItsTitle) {
    LayoutBuilder b(QStringLiteral("LapUji"));
    auto t = b.table({{"NO. REK", "norek_dep", 22},
                      {"NAMA", "nama", 50},
                      {"TGL BUKA", "tgl_buka", 14, rpt::Date},
                      {"TGL J. TEMPO", "tgl_jtempo", 16, rpt::Date},
                      {"BUNGA\n(%)", "bunga_pa", 8},
                      {"NOMINAL", "nominal", 30, rpt::Whole}});
    // The titles are bold and bold text runs wider, so measuring with the plain font could let a
    // title pass that does not fit.
    FontSpec bold = b.layout().font;
    bold.bold = true;
    double total = 0;
    for (int i = 0; i < t.columns.size(); ++i) {
        const Column &c = t.columns[i];
        // A title with a line break prints on several lines, so each is measured alone: BUNGA and
        // (%) need the width of the longer one, not of both together.
        for (const QString &line : c.title.split('\n')) {
            // A column needs 1.6 mm beyond its text, so a title 20 mm wide asks for at least 21.6.
            EXPECT_GE(c.width - 1.6, textWidth(bold, line)) << c.title.toStdString();
        }
        // Widening one column shifts those after it, so each left edge must equal the previous
        // edge plus the previous width, with no gap or overlap.
        if (i > 0) {
            EXPECT_DOUBLE_EQ(t.x[i], t.x[i - 1] + t.columns[i - 1].width);
        }
        total += c.width;
    }
    EXPECT_DOUBLE_EQ(total, 22 + 50 + 14 + 16 + 8 + 30);
    EXPECT_LT(t.columns[1].width, 50);        // the names gave the room
    EXPECT_DOUBLE_EQ(t.columns[5].width, 30);  // the others keep theirs
    EXPECT_DOUBLE_EQ(t.columns[0].width, 22);
    // The header labels stand inside their columns.
    const Band *h = b.layout().band(QStringLiteral("ColumnHeaderBand"));
    // Ends the test when the band is missing, since the loop below would read through a null
    // pointer.
    ASSERT_NE(h, nullptr);
    for (const Element &e : h->elements)
        if (e.name.startsWith("hdr_")) {
            // A label passes when a single column holds it whole, whichever column that is. The
            // 1e-9 absorbs rounding in the sums of x and width.
            bool inside = false;
            for (int k = 0; k < t.columns.size(); ++k)
                inside |= e.x >= t.x[k] && e.x + e.w <= t.x[k] + t.columns[k].width + 1e-9;
            EXPECT_TRUE(inside) << e.name.toStdString();
        }
}
