// Exports of rows to .csv and .xlsx: read back, amounts and dates as
// values, not text.
#include <gtest/gtest.h>
#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include "platform/Currency.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/export/Export.h"
#include "support/Zip.h"

namespace {

// Writes the same two-row source to CSV and to XLSX through Export, then reads the files back and
// checks their bytes and XML. The CSV test compares whole lines. The XLSX test opens parts of the
// package with Zip and picks single cells out of the sheet with a regular expression. The last
// test goes in through a Qt item model and a scripted file dialog, which covers the proposed name,
// the added suffix, a cancel and a path that cannot be written.
std::shared_ptr<rpt::MemoryRowSource> fixture() {
    auto src = std::make_shared<rpt::MemoryRowSource>();
    // Declared as text, so that an account number such as 01.00012 is not taken for a number and
    // keeps its leading zero.
    src->addColumn(QStringLiteral("norek_simp"), QMetaType::fromType<QString>());
    src->addColumn(QStringLiteral("nama"));
    src->addColumn(QStringLiteral("tgl_trans"));
    src->addColumn(QStringLiteral("saldo"));
    // A DECIMAL column: declared a number, its values exact text.
    src->addColumn(QStringLiteral("setor"), QMetaType::fromType<double>());
    src->addColumn(QStringLiteral("det_id"));
    // The name holds both the CSV separator and double quotes, so it can only be read back if the
    // field is quoted and its inner quotes are doubled.
    src->addRow({QStringLiteral("01.00012"), QStringLiteral("Budi; \"Pak\" Santoso"), QDate(2026, 12, 1),
                 QVariant::fromValue(*Currency::parse(QStringLiteral("1500.25"))), QStringLiteral("250000.5000"), 7});
    // The second row has the edge values: a null date, a negative amount and a zero given as text.
    src->addRow({QStringLiteral("01.00013"), QStringLiteral("Siti"), QDate(), QVariant::fromValue(*Currency::parse(QStringLiteral("-20"))),
                 QStringLiteral("0.0000"), 8});
    return src;
}

QList<Export::Column> columns() {
    // Pairs a source field with its heading. The order fixes the sheet letters the tests use:
    // norek_simp is A, tgl_trans C, saldo D, setor E and det_id F.
    return {{QStringLiteral("norek_simp"), QStringLiteral("NO. REK")}, {QStringLiteral("nama"), QStringLiteral("NAMA")},
            {QStringLiteral("tgl_trans"), QStringLiteral("TANGGAL")}, {QStringLiteral("saldo"), QStringLiteral("SALDO")},
            {QStringLiteral("setor"), QStringLiteral("KREDIT")}, {QStringLiteral("det_id"), QStringLiteral("NO")}};
}

// The cell of the sheet XML, e.g. <c r="D2" s="2"><v>1500.25</v></c>.
QString cell(const QString &sheet, const QString &ref) {
    // The quote after the reference keeps D2 from matching D20, and the lazy match stops at the
    // first closing tag. With no such cell, captured(0) is empty, which the null date check relies
    // on.
    QRegularExpression re(QStringLiteral("<c r=\"%1\"[^>]*>.*?</c>").arg(ref));
    return re.match(sheet).captured(0);
}

}  // namespace

TEST(Export, CsvReadsBack) {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("tabungan.csv"));
    QString err;
    ASSERT_TRUE(Export::toCsv(path, *fixture(), columns(), &err)) << err.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray all = f.readAll();
    // The three bytes are the UTF-8 byte order mark; mid(3) below drops them, or they would stick
    // to the first heading.
    EXPECT_TRUE(all.startsWith("\xEF\xBB\xBF"));
    QStringList lines = QString::fromUtf8(all.mid(3)).split(QStringLiteral("\r\n"));
    // A heading and two rows, each ended by CRLF, split into four pieces; the last one is what
    // follows the final CRLF.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("NO. REK;NAMA;TANGGAL;SALDO;KREDIT;NO"));
    // Amounts have a decimal comma, two decimals and no thousands separator: 1500.25 becomes
    // 1500,25 and the text 250000.5000 becomes 250000,50. The date is written day first.
    EXPECT_EQ(lines[1], QStringLiteral("01.00012;\"Budi; \"\"Pak\"\" Santoso\";01/12/2026;1500,25;250000,50;7"));
    // A null date leaves its field empty but keeps the separator, so the later columns do not
    // shift.
    EXPECT_EQ(lines[2], QStringLiteral("01.00013;Siti;;-20,00;0,00;8"));
    EXPECT_EQ(lines[3], QString());
}

TEST(Export, XlsxHoldsNumbersAndDatesAsValues) {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("tabungan.xlsx"));
    QString err;
    ASSERT_TRUE(Export::toXlsx(path, *fixture(), columns(), &err)) << err.toStdString();
    QString sheet = QString::fromUtf8(Zip::read(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    ASSERT_FALSE(sheet.isEmpty()) << Zip::entries(path).join(' ').toStdString();
    // Text stays text, with its leading zero.
    EXPECT_TRUE(cell(sheet, "A2").contains(QStringLiteral("t=\"s\""))) << cell(sheet, "A2").toStdString();
    // A date is a serial day number with a date format.
    const int serial = int(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 1)));
    QString c2 = cell(sheet, "C2");
    // A cell without a t attribute is numeric in the sheet XML; text cells carry t="s", an index
    // into the shared strings.
    EXPECT_FALSE(c2.contains(QStringLiteral("t=\""))) << c2.toStdString();
    // Days are counted from 30 December 1899, so 1 December 2026 is 46357.
    EXPECT_TRUE(c2.contains(QStringLiteral("<v>%1</v>").arg(serial))) << c2.toStdString();
    EXPECT_TRUE(c2.contains(QStringLiteral(" s=\""))) << c2.toStdString();
    // Amounts are numbers.
    QString d2 = cell(sheet, "D2");
    EXPECT_FALSE(d2.contains(QStringLiteral("t=\""))) << d2.toStdString();
    EXPECT_TRUE(d2.contains(QStringLiteral("<v>1500.25</v>"))) << d2.toStdString();
    // The source value is the text 250000.5000, yet the cell holds a plain number without the
    // trailing zeros.
    EXPECT_TRUE(cell(sheet, "E2").contains(QStringLiteral("<v>250000.5</v>"))) << cell(sheet, "E2").toStdString();
    EXPECT_TRUE(cell(sheet, "D3").contains(QStringLiteral("<v>-20</v>"))) << cell(sheet, "D3").toStdString();
    EXPECT_TRUE(cell(sheet, "F3").contains(QStringLiteral("<v>8</v>")));
    EXPECT_TRUE(cell(sheet, "C3").isEmpty());   // no date: no cell
    // &P and &N are the spreadsheet's codes for page number and page count; the ampersands appear
    // escaped because this is raw XML.
    EXPECT_TRUE(sheet.contains(QStringLiteral("Page &amp;P of &amp;N")));
    QString workbook = QString::fromUtf8(Zip::read(path, QStringLiteral("xl/workbook.xml")));
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"Sheet 1\"")));
    QString styles = QString::fromUtf8(Zip::read(path, QStringLiteral("xl/styles.xml")));
    EXPECT_TRUE(styles.contains(QStringLiteral("dd/mm/yyyy")));
    EXPECT_TRUE(styles.contains(QStringLiteral("#,##0.00")));
}

TEST(Export, ModelRowsThroughTheFileDialog) {
    Dialogs::Script::install();
    QTemporaryDir dir;
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("KODE PERK"), QStringLiteral("SALDO")});
    auto *k = new QStandardItem(QStringLiteral("10101"));
    auto *s = new QStandardItem;
    // The amount goes into the model as a Currency value, not as formatted text, so the export can
    // write it as a number.
    s->setData(QVariant::fromValue(*Currency::parse(QStringLiteral("12.5"))), Qt::EditRole);
    model.appendRow({k, s});
    QString proposed;
    // Stands in for the user's choice in the file dialog. It captures locals by reference, so it
    // must be cleared before this test returns.
    FileDialogs::setHandler([&](const QString &, const QString &p, const QString &) {
        proposed = p;
        return dir.filePath(QStringLiteral("perkiraan"));   // no suffix: a workbook
    });
    QString path = Export::exportModel(nullptr, &model, QStringLiteral("Perkiraan"));
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/Perkiraan.xlsx")));
    // The returned path includes the suffix that was added, so a caller can open the file just
    // written.
    EXPECT_EQ(path, dir.filePath(QStringLiteral("perkiraan.xlsx")));
    QString sheet = QString::fromUtf8(Zip::read(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    // Row 1 holds the headings, so the first model row is row 2 of the sheet.
    EXPECT_TRUE(cell(sheet, "B2").contains(QStringLiteral("<v>12.5</v>"))) << sheet.toStdString();

    // Cancel writes nothing; a file that cannot be written is reported.
    FileDialogs::setHandler([](const QString &, const QString &, const QString &) { return QString(); });
    EXPECT_TRUE(Export::exportModel(nullptr, &model, QStringLiteral("Perkiraan")).isEmpty());
    // The folder does not exist, so the file cannot be created: the result is empty as with a
    // cancel, but here a message is shown.
    FileDialogs::setHandler([&](const QString &, const QString &, const QString &) {
        return dir.filePath(QStringLiteral("no/such/folder/x.csv"));
    });
    EXPECT_TRUE(Export::exportModel(nullptr, &model, QStringLiteral("Perkiraan")).isEmpty());
    EXPECT_TRUE(Dialogs::Script::last().startsWith(QStringLiteral("Berkas "))) << Dialogs::Script::last().toStdString();
    FileDialogs::clearHandler();
    Dialogs::Script::uninstall();
}
