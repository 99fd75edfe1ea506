/*
 * Pins down the amount type, which holds money as a signed 64-bit count of 1/10000 units, so 1500
 * is 15000000. Text enters by separate readers: parse takes the plain SQL form with a decimal
 * point, parseDisplay takes formatted amounts, and parseTyped takes keyboard entry and explains a
 * refusal. The rest covers rounding, arithmetic and writing back, above all at the two ends of the
 * 64-bit range, where a result that does not fit must throw and not wrap.
 */
#include <gtest/gtest.h>
#include "platform/Currency.h"

TEST(Currency, ParsesAndWritesPlainNumbers) {
    // Digits past the fourth decimal are rounded half to even on the count: 12.34565 is 123456.5
    // counts and goes to the even 123456, 0.00015 is 1.5 and goes to 2, and 0.00005 is 0.5 and
    // goes to 0. toSql leaves off trailing zeros.
    struct { const char *in; const char *sql; int64_t raw; } cases[] = {
        {"1500", "1500", 15000000}, {"1234.5", "1234.5", 12345000}, {"-2.25", "-2.25", -22500},
        {"0", "0", 0}, {"", "0", 0}, {"0.00005", "0", 0}, {"0.00015", "0.0002", 2},
        {"0.000151", "0.0002", 2}, {"12.34565", "12.3456", 123456}, {"99999999999.9999", "99999999999.9999", 999999999999999},
    };
    for (auto &c : cases) {
        auto v = Currency::parse(QString::fromLatin1(c.in));
        ASSERT_TRUE(v.has_value()) << c.in;
        EXPECT_EQ(v->raw(), c.raw) << c.in;
        EXPECT_EQ(v->toSql().toStdString(), c.sql) << c.in;
    }
    // A comma is refused here even as a decimal sign, since this form knows only the point; empty
    // text, by contrast, is accepted above as 0.
    for (const char *bad : {"abc", "1,5", "1e5", "--1", ".", "1.2.3"})
        EXPECT_FALSE(Currency::parse(QString::fromLatin1(bad)).has_value()) << bad;
}

// Either convention is read, with point and comma swapping roles between the first two lines, and
// parentheses mean a negative amount.
TEST(Currency, ParsesTypedAmounts) {
    EXPECT_EQ(Currency::parseDisplay("1.234.567,50")->toSql(), "1234567.5");
    EXPECT_EQ(Currency::parseDisplay("1,234,567.50")->toSql(), "1234567.5");
    EXPECT_EQ(Currency::parseDisplay("(1.500,00)")->toSql(), "-1500");
    EXPECT_EQ(Currency::parseDisplay("250000")->toSql(), "250000");
}

TEST(Currency, RoundsHalfToEven) {
    // Dereferences without a check, so it may only be given text that parse accepts.
    auto c = [](const char *s) { return *Currency::parse(QString::fromLatin1(s)); };
    EXPECT_EQ(c("2.5").rounded(0).toSql(), "2");
    EXPECT_EQ(c("3.5").rounded(0).toSql(), "4");
    EXPECT_EQ(c("-2.5").rounded(0).toSql(), "-2");
    EXPECT_EQ(c("2.5001").rounded(0).toSql(), "3");
    EXPECT_EQ(c("2.5").rounded(0, Currency::Rounding::HalfUp).toSql(), "3");
    // 1.005 is 100.5 hundredths and goes to the even 100, while 1.015 is 101.5 and goes to 102.
    EXPECT_EQ(c("1.005").rounded(2).toSql(), "1");
    EXPECT_EQ(c("1.015").rounded(2).toSql(), "1.02");
    // 1,000,000 * 15% / 12 = 12500 exactly (a year's rate for one month); 333.33 * 3% = 9.9999
    EXPECT_EQ(c("1000000").mulDiv(15, 1200).toSql(), "12500");
    EXPECT_EQ(c("333.33").mul(c("0.03")).toSql(), "9.9999");
    // Exact because whole counts are added, 1000 + 2000 = 3000, where binary doubles would miss
    // 0.3.
    EXPECT_EQ((c("0.1") + c("0.2")).toSql(), "0.3");
}

// An opening balance typed "1,2,3" used to be saved as 0, digits of another
// script were read as 0, and "900.000.000.000.000" deposited twice wrapped the
// 64-bit count round to a negative balance.
TEST(Currency, TypedAmountsAreReadOneWayOrRefused) {
    const QString salah = QStringLiteral("Pengisian data salah ..!");
    const QString besar = QStringLiteral("Pengisian data salah ..! Nilai terlalu besar, paling besar 922.337.203.685.477,5807");
    // A row without raw expects a refusal, and its text is then compared in full.
    struct C { QString text; std::optional<int64_t> raw; QString refusal; };
    // Points may only group by three and the comma alone marks decimals, so "2.5" and "12.34" are
    // refused and not guessed at. A leading comma passes but a trailing one does not. Well-formed
    // text that is too large gets the message naming the limit, starting one count above INT64_MAX
    // at ",5808".
    const C cases[] = {
        {"", 0, {}},
        {"0", 0, {}},
        {"1234567", 12345670000, {}},
        {"1.234.567", 12345670000, {}},
        {"1.234.567,50", 12345675000, {}},
        {" 250.000 ", 2500000000, {}},
        {"0,125", 1250, {}},
        {",5", 5000, {}},
        {"-10", -100000, {}},
        {"-1.500,25", -15002500, {}},
        {"0,00005", 0, {}},                       // below 1/10000: half to even
        {"0,00015", 2, {}},
        {"922.337.203.685.477,5807", INT64_MAX, {}},
        {"922337203685477,5807", INT64_MAX, {}},
        {"922.337.203.685.477,5808", std::nullopt, besar},
        {"999.999.999.999.999", std::nullopt, besar},
        {"1.000.000.000.000.000", std::nullopt, besar},
        {"1,2,3", std::nullopt, salah},
        {"1.23.4", std::nullopt, salah},
        {"12.34", std::nullopt, salah},
        {"2.5", std::nullopt, salah},
        {"1.000,", std::nullopt, salah},
        {"abc", std::nullopt, salah},
        {"12%", std::nullopt, salah},
        {"Rp 100", std::nullopt, salah},
        {"1e6", std::nullopt, salah},
        {"--5", std::nullopt, salah},
        {"-", std::nullopt, salah},
        {"+5", std::nullopt, salah},
        {QString::fromUtf8("\u0661\u0662\u0663"), std::nullopt, salah},   // Arabic-Indic 123
        {QString::fromUtf8("\uff11\uff10"), std::nullopt, salah},         // full-width 10
        {QString::fromUtf8("1\u00a0000"), std::nullopt, salah},
    };
    for (const C &c : cases) {
        QString why;
        auto v = Currency::parseTyped(c.text, &why);
        if (!c.raw) {
            EXPECT_FALSE(v.has_value()) << c.text.toStdString();
            EXPECT_EQ(why, c.refusal) << c.text.toStdString();
        } else {
            ASSERT_TRUE(v.has_value()) << c.text.toStdString() << " " << why.toStdString();
            EXPECT_EQ(v->raw(), *c.raw) << c.text.toStdString();
        }
    }
    // The plain SQL form takes ASCII digits only, and nothing beyond the count.
    EXPECT_FALSE(Currency::parse(QString::fromUtf8("\u0661\u0662")).has_value());
    EXPECT_FALSE(Currency::parse("999999999999999.9999").has_value());
    EXPECT_EQ(Currency::parse("922337203685477.5807")->raw(), INT64_MAX);
    // A column value beyond the count is never read as 0.
    EXPECT_THROW((void)Currency::fromVariant(QVariant("999999999999999.9999")), CurrencyOverflow);
    // The negative side reaches one count further than the positive: 5808 at the end is exactly
    // INT64_MIN, and 5809 is the first that does not fit.
    EXPECT_THROW((void)Currency::fromVariant(QVariant("-922337203685477.5809")), CurrencyOverflow);
    EXPECT_EQ(Currency::fromVariant(QVariant("-922337203685477.5808")).raw(), INT64_MIN);
}

TEST(Currency, ArithmeticBeyondTheCountThrows) {
    // This is 9.0e18 counts against a limit of about 9.22e18, so it fits once but not twice.
    const Currency big = *Currency::parseTyped("900.000.000.000.000");
    const Currency one = Currency::fromRaw(1);
    EXPECT_THROW((void)(big + big), CurrencyOverflow);
    EXPECT_THROW((void)(-big - big), CurrencyOverflow);
    EXPECT_THROW((void)(Currency::max() + one), CurrencyOverflow);
    EXPECT_THROW((void)(Currency::fromRaw(INT64_MIN) - one), CurrencyOverflow);
    // INT64_MIN has no positive counterpart in 64 bits.
    EXPECT_THROW((void)(-Currency::fromRaw(INT64_MIN)), CurrencyOverflow);
    Currency c = big;
    EXPECT_THROW(c += big, CurrencyOverflow);
    EXPECT_EQ(c, big);  // unchanged by the refused sum
    // Negating big still fits, so the throw comes from the subtraction, which here amounts to
    // adding.
    EXPECT_THROW(c -= -big, CurrencyOverflow);
    EXPECT_THROW((void)big.mul(Currency::fromUnits(2)), CurrencyOverflow);
    EXPECT_THROW((void)big.mulDiv(3, 2), CurrencyOverflow);
    // The argument itself fits in 64 bits; scaling it by 10000 makes it ten times too large.
    EXPECT_THROW((void)Currency::fromUnits(INT64_MAX / 1000), CurrencyOverflow);
    // The fraction .5807 is over half, so rounding would go up to ...478, past the largest amount.
    EXPECT_THROW((void)Currency::max().rounded(0), CurrencyOverflow);
    // Up to the edge all is exact.
    EXPECT_EQ((Currency::max() - one) + one, Currency::max());
    EXPECT_EQ(big.mulDiv(1, 2) + big.mulDiv(1, 2), big);
    EXPECT_EQ(Currency::max().toDisplay(4), "922.337.203.685.477,5807");
    EXPECT_EQ(Currency::max().toDisplay(2), "922.337.203.685.477,58");
    // Writing the lowest amount gives text where rounded(0) on the highest throws, and the whole
    // part stays 477 despite the fraction .5808.
    EXPECT_EQ(Currency::fromRaw(INT64_MIN).toDisplay(0, true), "(922.337.203.685.477)");
}
