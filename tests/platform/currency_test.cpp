#include <gtest/gtest.h>
#include "platform/Currency.h"

TEST(Currency, ParsesAndWritesPlainNumbers) {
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
    for (const char *bad : {"abc", "1,5", "1e5", "--1", ".", "1.2.3"})
        EXPECT_FALSE(Currency::parse(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Currency, ParsesTypedAmounts) {
    EXPECT_EQ(Currency::parseDisplay("1.234.567,50")->toSql(), "1234567.5");
    EXPECT_EQ(Currency::parseDisplay("1,234,567.50")->toSql(), "1234567.5");
    EXPECT_EQ(Currency::parseDisplay("(1.500,00)")->toSql(), "-1500");
    EXPECT_EQ(Currency::parseDisplay("250000")->toSql(), "250000");
}

TEST(Currency, RoundsHalfToEven) {
    auto c = [](const char *s) { return *Currency::parse(QString::fromLatin1(s)); };
    EXPECT_EQ(c("2.5").rounded(0).toSql(), "2");
    EXPECT_EQ(c("3.5").rounded(0).toSql(), "4");
    EXPECT_EQ(c("-2.5").rounded(0).toSql(), "-2");
    EXPECT_EQ(c("2.5001").rounded(0).toSql(), "3");
    EXPECT_EQ(c("2.5").rounded(0, Currency::Rounding::HalfUp).toSql(), "3");
    EXPECT_EQ(c("1.005").rounded(2).toSql(), "1");
    EXPECT_EQ(c("1.015").rounded(2).toSql(), "1.02");
    // 1,000,000 * 15% / 12 = 12500 exactly (a year's rate for one month); 333.33 * 3% = 9.9999
    EXPECT_EQ(c("1000000").mulDiv(15, 1200).toSql(), "12500");
    EXPECT_EQ(c("333.33").mul(c("0.03")).toSql(), "9.9999");
    EXPECT_EQ((c("0.1") + c("0.2")).toSql(), "0.3");
}
