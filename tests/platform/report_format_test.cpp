/*
 * Checks how report values become text. Tables of mask and expected result run through
 * formatValue: numbers get a dot for thousands and a comma for decimals, dates get Indonesian
 * month and day names. The date test also calls DateFormat directly, for times of day and for
 * month names. Results in the tables are compared as std::string, so a failure prints readable
 * text next to its mask.
 */
#include <gtest/gtest.h>
#include "platform/DateFormat.h"
#include "platform/report/Format.h"

using rpt::formatValue;

// The parse result is dereferenced at once, so s must be an amount Currency::parse accepts, with a
// point before the decimals.
static QVariant money(const char *s) { return QVariant::fromValue(*Currency::parse(QString::fromLatin1(s))); }

// Semicolons split a mask into positive, negative and zero sections. Without a third section zero
// uses the first; without a second a negative gets a plain minus, as -2500 gives -2.500. Halves go
// to the even neighbour: 1234.5 gives 1.234, but 1235.5 gives 1.236.
TEST(ReportFormat, NumberMasks) {
    struct Case { QVariant value; const char *mask; const char *expected; };
    const QString m = QStringLiteral("#,##0.00;(#,##0.00)");
    Case cases[] = {
        {money("1234567.5"), "#,##0.00;(#,##0.00)", "1.234.567,50"},
        {money("-1500"), "#,##0.00;(#,##0.00)", "(1.500,00)"},
        {money("0"), "#,##0.00;(#,##0.00)", "0,00"},
        {money("0.005"), "#,##0.00;(#,##0.00)", "0,00"},        // half to even
        {money("0.015"), "#,##0.00;(#,##0.00)", "0,02"},
        {money("-0.004"), "#,##0.00;(#,##0.00)", "0,00"},       // rounds to zero: no sign
        {money("999.999"), "#,##0.00;(#,##0.00)", "1.000,00"},
        {money("0"), "#,##0.00;(#,##0.00);-  ", "-  "},
        {money("1234.5"), "#,##0", "1.234"},
        {money("1235.5"), "#,##0", "1.236"},
        {QVariant(18.6), "#,##0", "19"},
        {QVariant(-2500), "#,##0", "-2.500"},
        {money("-1234"), "#,0;-#,0", "-1.234"},
        {money("1234567"), "#,0;-#,0", "1.234.567"},
        {money("-1234"), "#,0;(#,0)", "(1.234)"},
        {money("12.5"), "0.##", "12,5"},
        {QVariant(QStringLiteral("1500.2500")), "#,##0.00;(#,##0.00)", "1.500,25"},   // DECIMAL read as text
        {QVariant(QStringLiteral("1.234,00")), "#,##0.00;(#,##0.00)", "1.234,00"},    // already formatted
        {QVariant(QStringLiteral("-  ")), "#,##0.00;(#,##0.00)", "-  "},
        {QVariant(qlonglong(1000000)), "#,##0", "1.000.000"},
        {QVariant(), "#,##0", ""},
        {money("5"), "\"Rp \"#,##0", "Rp 5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatValue(c.value, QString::fromLatin1(c.mask)).toStdString(), c.expected)
            << c.mask << " " << c.value.toString().toStdString();
    (void)m;
}

// The number of letters picks the form: d gives 1, dd gives 01, mmm gives Des, mmmm gives
// Desember. Letter case does not matter, as MMMM, YYYY shows.
TEST(ReportFormat, DateMasks) {
    const QDate d(2026, 12, 1);
    struct Case { const char *mask; const char *expected; };
    Case cases[] = {
        {"dd/mm/yyyy", "01/12/2026"}, {"dd-mm-yyyy", "01-12-2026"}, {"dd mmm yyyy", "01 Des 2026"},
        {"d mmm yyyy", "1 Des 2026"}, {"dd mmmm yyyy", "01 Desember 2026"}, {"MMMM, YYYY", "Desember, 2026"},
        {"d", "1"}, {"yyyy-mm-dd", "2026-12-01"}, {"dd-mmmm-yyyy", "01-Desember-2026"},
        {"dd-mmm-yyyy", "01-Des-2026"}, {"mmmm yyyy", "Desember 2026"}, {"mm/yyyy", "12/2026"},
        {"dddd, d mmmm yyyy", "Selasa, 1 Desember 2026"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(formatValue(d, QString::fromLatin1(c.mask)).toStdString(), c.expected) << c.mask;
        // These masks have no time part, so 08:05:09 must leave no trace.
        EXPECT_EQ(formatValue(QDateTime(d, QTime(8, 5, 9)), QString::fromLatin1(c.mask)).toStdString(), c.expected) << c.mask;
    }
    EXPECT_EQ(formatValue(QDate(), QStringLiteral("dd/mm/yyyy")), QString());      // the zero date
    // An empty mask falls back to dd/mm/yyyy for a date.
    EXPECT_EQ(formatValue(d, QString()), QStringLiteral("01/12/2026"));
    EXPECT_EQ(formatValue(QStringLiteral("2026-05-31"), QStringLiteral("d mmmm yyyy")), QStringLiteral("31 Mei 2026"));
    EXPECT_EQ(formatValue(QStringLiteral("0000-00-00"), QStringLiteral("dd/mm/yyyy")), QString());
    // nn stands for minutes, which leaves mm to the month in the same mask.
    EXPECT_EQ(DateFormat::format(QDateTime(d, QTime(8, 5, 9)), QStringLiteral("dd/mm/yyyy hh:nn:ss")),
              QStringLiteral("01/12/2026 08:05:09"));
    // After hh, mm means minutes: read as the month it would give 14:12.
    EXPECT_EQ(DateFormat::format(QDateTime(d, QTime(14, 30)), QStringLiteral("hh:mm")), QStringLiteral("14:30"));
    for (int m = 1; m <= 12; ++m) EXPECT_FALSE(DateFormat::monthName(m).isEmpty());
    EXPECT_EQ(DateFormat::monthName(8), QStringLiteral("Agustus"));
    EXPECT_EQ(DateFormat::shortMonthName(8), QStringLiteral("Agu"));
}
