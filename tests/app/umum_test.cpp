/*
 * Checks the routines that turn amounts, dates and texts into SQL, printed or spoken form, with
 * fixed inputs and exact expected results, trailing blanks included. The functions are called
 * directly, without a fixture, database or window. Where a test walks a table of cases, the input
 * is attached to the failure message to show which row broke.
 */
#include <gtest/gtest.h>
#include "app/Umum.h"

// The text must be a valid amount, because the result of parse() is dereferenced at once.
static Currency C(const char *s) { return *Currency::parse(QString::fromLatin1(s)); }

TEST(Umum, AngkaSQLWritesPlainNumbers) {
    EXPECT_EQ(AngkaSQL(C("1500")), "1500");
    EXPECT_EQ(AngkaSQL(C("1234.5")), "1234.5");
    EXPECT_EQ(AngkaSQL(C("-2.25")), "-2.25");
    EXPECT_EQ(AngkaSQL(C("0.0001")), "0.0001");
}

TEST(Umum, TglSQLQuotesTheChosenForm) {
    QDateTime t(QDate(2026, 3, 7), QTime(9, 5, 2));
    EXPECT_EQ(TglSQL(TglKind::DateTime, t), "'2026-03-07 09:05:02'");
    EXPECT_EQ(TglSQL(TglKind::Date, t), "'2026-03-07'");
    EXPECT_EQ(TglSQL(TglKind::Both, t), "'2026-03-07'");
    EXPECT_EQ(TglSQL(TglKind::None, t), "");
}

TEST(Umum, FormatUangFollowsTheZeroRule) {
    // The mode matters for an exact zero: 1 gives a dash and two blanks, 0 an empty text, 2
    // "0,00". An amount that merely rounds to zero is no such case, so 0.005 in mode 0 still
    // prints "0,00". Halves go to the even cent: 0.005 to 0,00 but 0.015 to 0,02.
    struct { int mode; const char *value; const char *text; } cases[] = {
        {1, "0", "-  "}, {0, "0", ""}, {2, "0", "0,00"}, {0, "-1500", "(1.500,00)"},
        {1, "1234567.891", "1.234.567,89"}, {0, "0.005", "0,00"}, {0, "0.015", "0,02"},
        {1, "999.999", "1.000,00"}, {0, "-0.5", "(0,50)"},
    };
    for (auto &c : cases)
        EXPECT_EQ(FormatUang(c.mode, C(c.value)).toStdString(), c.text) << c.mode << " " << c.value;
}

TEST(Umum, TerbilangJoinsTheWordsExactly) {
    // Blanks count: round tens and hundreds end in one, and 1500000 has two before "Ribu", one
    // from "Ratus " and one from the join.
    struct { double v; const char *words; } cases[] = {
        {0, ""}, {7, "Tujuh"}, {10, "Sepuluh"}, {11, "Sebelas"}, {15, "Lima Belas"}, {20, "Dua Puluh "},
        {21, "Dua Puluh Satu"}, {100, "Seratus "}, {115, "Seratus Lima Belas"}, {250, "Dua Ratus Lima Puluh "},
        {1000, "Seribu "}, {1500000, "Satu Juta Lima Ratus  Ribu "}, {2000000000, "Dua Milyar "},
        {12345, "Dua Belas Ribu Tiga Ratus Empat Puluh Lima"}, {1e12, ""},
    };
    for (auto &c : cases) EXPECT_EQ(Terbilang(c.v).toStdString(), c.words) << c.v;
    EXPECT_EQ(KataAngka(0), "");
    EXPECT_EQ(KataAngka(10), "");
    EXPECT_EQ(KataAngka(9), "Sembilan");
    EXPECT_EQ(BagiBulat(-7, 2), -3);
    EXPECT_EQ(SisaBagi(-7, 2), -1);
}

TEST(Umum, PembulatanRoundsToFifty) {
    // The results fit two steps: to the nearest ten, halves to the even ten, then up to a multiple
    // of 50. So 1205 becomes 1200 and stays, while 1206 becomes 1210 and then 1250.
    struct { const char *in; const char *out; } cases[] = {
        {"1241", "1250"}, {"1206", "1250"}, {"1204", "1200"}, {"1205", "1200"}, {"1215", "1250"},
        {"1249", "1250"}, {"1256", "1300"}, {"1294", "1300"}, {"7", "50"}, {"4", "0"},
        {"1200", "1200"}, {"1250", "1250"}, {"1350", "1350"}, {"1295", "1300"}, {"1241.6", "1250"},
    };
    for (auto &c : cases) EXPECT_EQ(Pembulatan(C(c.in), C("50")).toSql().toStdString(), c.out) << c.in;
    // A unit that starts with 1 only rounds at its last digit.
    EXPECT_EQ(Pembulatan(C("1249"), C("100")).toSql(), "1200");
}

TEST(Umum, TextLayoutRoutines) {
    EXPECT_EQ(HurufBesarAwal("bUDI santoso"), "Budi santoso");
    EXPECT_EQ(HapusSpasiKanan("ab  "), "ab");
    EXPECT_EQ(HapusSpasiKanan("   "), "");
    EXPECT_EQ(IsiSpasiKanan("ab", 5), "ab   ");
    EXPECT_EQ(IsiSpasiKanan("abcdef", 5), "abcdef");
    EXPECT_EQ(RataTengah("AB", 7), "  AB   ");
    EXPECT_EQ(RataTengah("ABCDEFGH", 7), "ABCDEFGH");
}

TEST(Umum, PecahBarisWrapsIntoFourLines) {
    struct { const char *text; int width; const char *lines[4]; } cases[] = {
        // A break after the width: cut there, skip the blank.
        {"KAS BESAR KANTOR", 9, {"KAS BESAR", "KANTOR", "", ""}},
        // A word that runs over: back to the last blank, the blank kept.
        {"PENDAPATAN BUNGA PINJAMAN", 12, {"PENDAPATAN ", "BUNGA ", "PINJAMAN", ""}},
        // A comma right after the width starts the next line.
        {"ABCDE,FG", 5, {"ABCDE", ",FG", "", ""}},
        // A word longer than the width is cut at the width.
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 5, {"ABCDE", "FGHIJ", "KLMNO", "PQRST"}},
        {"", 4, {"", "", "", ""}},
    };
    for (auto &c : cases) {
        QString expect;
        // PecahBaris() returns its four lines as one text, each padded to the width. At width 5
        // that is 20 characters, so the alphabet stops at T.
        for (const char *l : c.lines) expect += IsiSpasiKanan(QString::fromLatin1(l), c.width);
        EXPECT_EQ(PecahBaris(QString::fromLatin1(c.text), c.width).toStdString(), expect.toStdString()) << c.text;
    }
}

TEST(Umum, DatesUseIndonesianNames) {
    QDate d(2026, 8, 3);
    EXPECT_EQ(FormatTanggal(d, "dd mmmm yyyy"), "03 Agustus 2026");
    EXPECT_EQ(FormatTanggal(d, "d mmm yyyy"), "3 Agu 2026");
    EXPECT_EQ(FormatTanggal(d, "dd/mm/yyyy"), "03/08/2026");
    EXPECT_EQ(FormatTanggal(d, "dddd, d mmmm yyyy"), "Senin, 3 Agustus 2026");
    EXPECT_EQ(FormatTanggal(QDate(), "dd/mm/yyyy"), "");
}
