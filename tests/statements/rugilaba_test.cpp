// The profit-and-loss layout file and its statement: every kind of line
// read to its columns, lines whose code has the wrong length refused with
// their numbers (nothing prints), CRLF files, a missing file, the totals
// (subtotal pairs, differences, result, after tax) and the printed page.
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include "app/Umum.h"
#include "ledger/LedgerTestData.h"
#include "platform/DatePicker.h"
#include "platform/report/Preview.h"
#include "statements/RugiLaba.h"
#include "statements/TFFormatRugiLaba.h"
#include "statements/TFPrintRugiLaba.h"
#include "support/AppFixture.h"

using namespace LedgerTestData;
using RugiLaba::Jenis;

// The mark decides the kind. A final ~, @, $, % or & (trailing blanks aside) makes a section,
// subtotal, difference, result or after-tax line; !code is a detail, :code# a detail that closes
// its group, #code a group, and a line with no mark, even an empty one, is text. The 3 and 5
// passed with each line are the lengths required of group and detail codes.
TEST(RugiLabaFile, EachLineToItsKindCaptionAndCode) {
    struct Case {
        const char *line;
        Jenis jenis;
        const char *uraian, *kode;
    } cases[] = {
        {"Bagian dua ~", Jenis::Seksi, "", ""},
        {"   Jasa Giro :41002#", Jenis::DetailPenutup, "   Jasa Giro ", "41002"},
        {"JUMLAH PENDAPATAN@", Jenis::SubTotal, "JUMLAH PENDAPATAN", ""},
        {"SHU KOTOR$", Jenis::Selisih, "SHU KOTOR", ""},
        {"Naik 10%", Jenis::Hasil, "Naik 10", ""},             // a caption ending in "%" is a result line
        {"SHU BERSIH&   ", Jenis::SetelahPajak, "SHU BERSIH", ""},   // trailing blanks dropped
        {"  Bunga Pinjaman !41001", Jenis::Detail, "  Bunga Pinjaman ", "41001"},
        {"Pajak#600", Jenis::Grup, "Pajak", "600"},
        {"PENDAPATAN", Jenis::Teks, "PENDAPATAN", ""},
        {"", Jenis::Teks, "", ""},
        {"Rp @@@", Jenis::SubTotal, "Rp @@", ""},
    };
    // Only the last mark is cut off: "Rp @@@" keeps the caption "Rp @@". Blanks before a mark stay
    // in the caption, and a section line loses its caption altogether.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        RugiLaba::Baris b;
        EXPECT_TRUE(RugiLaba::jenisBaris(QString::fromLatin1(c.line), 3, 5, &b));
        EXPECT_EQ(int(b.jenis), int(c.jenis));
        EXPECT_EQ(b.uraian, QString::fromLatin1(c.uraian));
        EXPECT_EQ(b.kode, QString::fromLatin1(c.kode));
    }
    RugiLaba::Baris b;
    RugiLaba::jenisBaris(QString(120, QLatin1Char('x')), 3, 5, &b);
    // A caption longer than 80 characters is cut to 80, here from 120.
    EXPECT_EQ(b.uraian.size(), 80);
}

// 4100 has four digits where a detail needs five, x# has no code at all, and 6000 has four where a
// group needs three; 41002 passes. The numbers in the list count from 1, and the line is quoted as
// written, without its CR.
TEST(RugiLabaFile, CodesOfTheWrongLengthAreNamedByLine) {
    const QByteArray file = "PENDAPATAN\r\n  Bunga !4100\r\n  Giro :41002#\r\nx#\r\nPajak#6000\r\n";
    RugiLaba::Format f = RugiLaba::baca(file, 3, 5);
    EXPECT_TRUE(f.crlf);
    ASSERT_EQ(f.baris.size(), 5);
    EXPECT_EQ(f.baris[2].kode, "41002");   // CR removed before the kind is read
    EXPECT_EQ(f.salah, (QStringList{"2:   Bunga !4100", "4: x#", "5: Pajak#6000"}));
    EXPECT_TRUE(RugiLaba::pesanSalah("/x/LapRugiLaba.txt", f.salah).contains("/x/LapRugiLaba.txt"));
    EXPECT_FALSE(RugiLaba::baca("A\nB!41001\n", 3, 5).crlf);
}

// Balances come from a lookup function, so no database is involved. Details fill the first amount
// column, and the line that closes them puts their sum in the second: 1000, then 250 with 1250.
// Subtotals collect the second column, 1250 + 50 = 1300, and a difference takes the two subtotals
// before it, 1300 - 300 = 1000.
TEST(RugiLabaFile, TotalsFollowTheLines) {
    const QByteArray file =
        "PENDAPATAN\n"
        " Bunga !41001\n"
        " Giro :41002#\n"
        " Administrasi#420\n"
        "JUMLAH PENDAPATAN@\n"
        " Biaya bunga :51001#\n"
        "JUMLAH BIAYA@\n"
        "SHU$\n"
        "~\n"
        "Selisih kosong$\n"
        "SHU SEBELUM PAJAK%\n"
        " Pajak#600\n"
        "SHU SETELAH PAJAK&\n"
        "Tanpa pajak 2&\n";
    QHash<QString, Currency> saldo{{"41001", rp("1000")}, {"41002", rp("250")}, {"420", rp("50")},
                                   {"51001", rp("300")}, {"600", rp("100")}};
    auto rows = RugiLaba::hitung(RugiLaba::baca(file, 3, 5).baris, [&](const QString &k) { return saldo.value(k); }, 3);
    QStringList got;
    // An unset amount and a zero are different results: the first is written as "null" here, the
    // second comes out of FormatUang as a dash.
    for (const auto &r : rows)
        got << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                   .arg(r.kelompok)
                   .arg(r.uraian, r.perk1, r.jumlah1 ? FormatUang(1, *r.jumlah1) : QStringLiteral("null"), r.perk2,
                        r.jumlah2 ? FormatUang(1, *r.jumlah2) : QStringLiteral("null"), r.kode);
    // In section 2 the difference has no new subtotals to work on and gives zero, so the result
    // line still shows 1000. After the tax of 100 it is 900, and a second after-tax line repeats
    // the 900 without deducting again.
    EXPECT_EQ(got, (QStringList{
                       "1|PENDAPATAN||null||null|",
                       "1| Bunga |41001 :|1.000,00||null|",
                       "1| Giro |41002 :|250,00| :|1.250,00|#",
                       "1| Administrasi||null|420 :|50,00|#",
                       "1|JUMLAH PENDAPATAN||null| :|1.300,00|@",
                       "1| Biaya bunga ||null|51001 :|300,00|#",   // the column of the group line before it
                       "1|JUMLAH BIAYA||null| :|300,00|@",
                       "1|SHU||null| :|1.000,00|$",
                       "2|||null||null|~",
                       "2|Selisih kosong||null| :|-  |$",
                       "2|SHU SEBELUM PAJAK||null| :|1.000,00|%",
                       "2| Pajak||null|600 :|100,00|#",
                       "2|SHU SETELAH PAJAK||null| :|900,00|&",
                       "2|Tanpa pajak 2||null| :|900,00|&"}));
}

class RugiLabaPrint : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(data.isValid());
        // Points the layout lookup at the temporary folder, so that a layout in the user's own
        // data folder cannot affect the tests. The variable belongs to the whole process, hence
        // the unset in TearDown.
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        konfigurasi();
        TestDb::runSql("UPDATE mkonfigurasi SET JbtRugiLaba = 'Bendahara', NmRugiLaba = 'Rina Sari';");
        TestDb::clear({"tjurnal", "mperkiraan", "neracaawal", "bukubesarawal", "laprugilaba"});
        akun(db(), 2026, {
            {"110", "KAS", "0", 1, "D"},
            {"11001", "KAS BESAR", "0", 2, "D"},
            {"400", "PENDAPATAN", "0", 0, "K"},
            {"410", "PENDAPATAN BUNGA", "0", 1, "K"},
            {"41001", "BUNGA PINJAMAN ANGGOTA", "0", 2, "K"},
            {"41002", "JASA GIRO BANK", "0", 2, "K"},
            {"500", "BIAYA", "0", 0, "D"},
            {"510", "BIAYA BUNGA", "0", 1, "D"},
            {"51001", "BUNGA TABUNGAN", "0", 2, "D"},
            {"600", "PAJAK", "0", 0, "D"},
            {"610", "PAJAK PENGHASILAN", "0", 1, "D"},
            {"61001", "PAJAK PENGHASILAN BADAN", "0", 2, "D"},
        });
        // Up to 31 March the income is 3750000 + 125000 = 3875000; less costs of 875000 that gives
        // 3000000 before tax, and 2700000 after the tax of 300000.
        bukti(db(), QDate(2026, 2, 1), "P1", "11001", "41001", "3750000");
        bukti(db(), QDate(2026, 2, 2), "P2", "11001", "41002", "125000");
        bukti(db(), QDate(2026, 2, 3), "B1", "51001", "11001", "875000");
        bukti(db(), QDate(2026, 2, 4), "T1", "61001", "11001", "300000");
        bukti(db(), QDate(2026, 4, 1), "P3", "11001", "41001", "999");   // after the date
        loginAs("admin", "Admin", true, QDate(2026, 3, 31));
        utama->NamaPerusahaan = QStringLiteral("KOPERASI SEJAHTERA");
        utama->AlamatKantor = QStringLiteral("Jl. Merdeka 10");
        utama->KotaTdTgn = QStringLiteral("Bandung");
    }
    void TearDown() override {
        qunsetenv("XDG_DATA_HOME");
        AppFixture::TearDown();
    }
    // Writes the layout that the next cetak() reads, replacing any earlier one. A failed ASSERT in
    // here leaves only this helper, not the test that called it.
    void file(const QByteArray &bytes) {
        QDir(data.path()).mkpath("koperasi/Report");
        QFile f(data.filePath("koperasi/Report/LapRugiLaba.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // With preview false only the print window has a handler, so a preview opening after all is
    // reported by the fixture as an unexpected window. That is how the refusals are shown to print
    // nothing.
    rpt::Document cetak(bool preview = true) {
        rpt::Document doc;
        onModal([&](QDialog *d) {
            auto *w = qobject_cast<TFPrintRugiLaba *>(d);
            EXPECT_TRUE(w);
            if (w) {
                EXPECT_EQ(w->windowTitle(), "Cetak Laba Rugi");
                w->btnCetak->click();
                EXPECT_TRUE(w->btnCetak->isEnabled());
            }
            return int(QDialog::Rejected);
        });
        if (preview)
            onModal([&](QDialog *d) {
                if (auto *p = qobject_cast<rpt::PreviewDialog *>(d)) doc = p->document();
                return int(QDialog::Accepted);
            });
        utama->item("RugiLaba1")->trigger();
        EXPECT_TRUE(modalQueue.empty());
        return doc;
    }
    QTemporaryDir data;
};

TEST_F(RugiLabaPrint, TheShippedFileOnTheSampleChart) {
    QFile shipped(QStringLiteral(KOPERASI_SOURCE_DIR "/Report/LapRugiLaba.txt"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    file(shipped.readAll());
    rpt::Document doc = cetak();
    ASSERT_EQ(doc.pageCount(), 1);
    QStringList lines;   // the captions' padding aside
    for (const QString &l : doc.lines(0)) lines << l.simplified();
    QStringList expected{"KOPERASI SEJAHTERA", "Jl. Merdeka 10", "Bandung", "PERHITUNGAN LABA RUGI",
                         "Per 31-Maret-2026", "PENDAPATAN",
                         "Bunga Pinjaman Anggota 41001 : 3.750.000,00",
                         "Jasa Giro Bank 41002 : 125.000,00 : 3.875.000,00"};
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
    EXPECT_TRUE(lines.contains("JUMLAH PENDAPATAN : 3.875.000,00")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("JUMLAH BIAYA : 875.000,00"));
    EXPECT_TRUE(lines.contains("SISA HASIL USAHA SEBELUM PAJAK : 3.000.000,00"));
    EXPECT_TRUE(lines.contains("JUMLAH SISA HASIL USAHA SEBELUM PAJAK : 3.000.000,00"));
    // The tax was booked on 61001 while this row carries 600, so the amount is the class's total
    // over the accounts below it.
    EXPECT_TRUE(lines.contains("Pajak Penghasilan 600 : 300.000,00"));
    EXPECT_TRUE(lines.contains("SISA HASIL USAHA SETELAH PAJAK : 2.700.000,00"));
    EXPECT_TRUE(lines.contains("Bandung, 31-Maret-2026"));
    EXPECT_TRUE(lines.contains("Rina Sari"));
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM laprugilaba").toInt(), 22);
}

TEST_F(RugiLabaPrint, SectionsPrintOnPagesOfTheirOwn) {
    file("SATU\n Bunga !41001\n~\nDUA\n");
    rpt::Document doc = cetak();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(doc.lines(1).contains("DUA"));
    EXPECT_FALSE(doc.lines(0).join('\n').contains("DUA"));
}

TEST_F(RugiLabaPrint, BadLinesOrNoFilePrintNothing) {
    // A row from an earlier print is planted: it must survive both refusals, which therefore have
    // to happen before the table is rewritten.
    Db::exec(db(), "INSERT INTO laprugilaba (Kelompok, Row_id, Uraian) VALUES (1, '1', 'lama')");
    cetak(false);
    EXPECT_TRUE(Dialogs::Script::last().startsWith("File LapRugiLaba.txt tidak ditemukan di "));
    file("A\n Bunga !4100\nB#\n");
    Dialogs::Script::clear();
    cetak(false);
    EXPECT_EQ(Dialogs::Script::last(),
              "Panjang kode perkiraan salah di " + data.filePath("koperasi/Report/LapRugiLaba.txt") +
                  ", baris:\n2:  Bunga !4100\n3: B#");
    EXPECT_EQ(Db::scalar(db(), "SELECT Uraian FROM laprugilaba").toString(), "lama");
}

TEST_F(RugiLabaPrint, EditorOpensEmptyWithoutAFileAndItsSaveCreatesIt) {
    utama->resize(1000, 700);
    utama->show();
    utama->item("FormatRugiLaba1")->trigger();
    auto *w = qobject_cast<TFFormatRugiLaba *>(utama->mdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Format Laporan Rugi Laba");
    EXPECT_TRUE(w->ForRugiLaba->toPlainText().isEmpty());
    w->ForRugiLaba->setPlainText(QString::fromLatin1("PENDAPATAN\n Bunga \xe9 !41001\n"));
    // Beside the program when its "Report" can be written.
    const QString tujuan = w->fileSimpan;
    w->btnSimpanClick();
    QFile baru(tujuan);
    ASSERT_TRUE(baru.open(QIODevice::ReadOnly));
    EXPECT_EQ(baru.readAll(), QByteArray("PENDAPATAN\n Bunga \xe9 !41001\n"));
    baru.close();
    // The save target can lie outside the temporary folder, where nothing else would remove it;
    // left behind, it could be found by a later run that expects no layout.
    baru.remove();
    tutupJendela(utama);

    QFile f(data.filePath("koperasi/Report/LapRugiLaba.txt"));
    // A CRLF file keeps its line ends and its single bytes.
    file("A\r\nB \xe9\r\n");
    // The editor loads the file as it is constructed, so the file has to be written first. The
    // text shows plain line feeds; the save puts the CR back, on the added line C too.
    TFFormatRugiLaba e;
    EXPECT_EQ(e.ForRugiLaba->toPlainText(), QString::fromLatin1("A\nB \xe9\n"));
    e.ForRugiLaba->setPlainText(QString::fromLatin1("A\nB \xe9\nC\n"));
    e.btnSimpanClick();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("A\r\nB \xe9\r\nC\r\n"));

    // A QFile that is already open cannot be opened again, and f is read once more below.
    f.close();

    // A character a single byte cannot hold is refused; file and text stay.
    TFFormatRugiLaba g;
    // The euro sign is not in Latin-1, unlike the \xe9 above. A refused save must not truncate the
    // file either, so the bytes of the previous save are compared at the end.
    g.ForRugiLaba->setPlainText(QStringLiteral("Biaya \u20ac\n"));
    g.btnSimpanClick();
    EXPECT_TRUE(Dialogs::Script::last().startsWith(QStringLiteral("Huruf \"\u20ac\" tidak dapat disimpan")));
    EXPECT_EQ(g.ForRugiLaba->toPlainText(), QStringLiteral("Biaya \u20ac\n"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("A\r\nB \xe9\r\nC\r\n"));
}

TEST_F(RugiLabaPrint, TwoWorkstationsPrintingAtOnceEachReadTheirOwnStatement) {
    const auto baris = RugiLaba::baca("SHU\n Bunga !41001\n Giro :41002#\n", 3, 5).baris;
    QStringList hasil[2];
    // The layout has one closing line, so each run adds one amount. Up to 1 February only 3750000
    // is booked, up to 31 March 125000 more; a station reading rows written by the other would
    // show the wrong one of the two amounts. Each station appends to its own list.
    Workstations::bersamaan([&](int station, QSqlDatabase c) {
        const QDate tanggal = station == 0 ? QDate(2026, 2, 1) : QDate(2026, 3, 31);
        for (int i = 0; i < 15; ++i)
            for (const auto &r : RugiLaba::jalankan(c, tanggal, baris, 3))
                if (r.kode == "#") hasil[station] << r.jumlah2;
    });
    EXPECT_EQ(hasil[0], QStringList(15, "3.750.000,00"));
    EXPECT_EQ(hasil[1], QStringList(15, "3.875.000,00"));
}
