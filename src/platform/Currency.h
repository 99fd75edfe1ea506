#pragma once
// Money: a 64-bit count of 1/10000 units. Exact addition and subtraction,
// multiplication by a rate with an explicit rounding, and text both ways.
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

// A sum, difference or product that a Currency cannot hold. A save that meets
// one stops before its commit: nothing of it is written.
struct CurrencyOverflow : std::overflow_error {
    CurrencyOverflow() : std::overflow_error("Currency overflow") {}
};

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t raw) { Currency c; c.raw_ = raw; return c; }
    static constexpr Currency fromUnits(int64_t units) {
        int64_t raw = 0;
        if (__builtin_mul_overflow(units, Scale, &raw)) throw CurrencyOverflow();
        return fromRaw(raw);
    }
    static constexpr Currency max() { return fromRaw(INT64_MAX); }

    // "1234.5", "-2.25", "1500": a plain number with "." as decimal point, at
    // most four decimals (more are rounded half to even). Empty gives 0.
    static std::optional<Currency> parse(const QString &text);
    // Same, but for text typed by a user: "1.234.567,50" (Indonesian) or
    // "1,234,567.50"; blanks are ignored.
    static std::optional<Currency> parseDisplay(const QString &text);
    // An amount typed by a clerk: ASCII digits, "." between thousands, ","
    // before the decimals ("1.234.567,50", "1234567", "-10", "0,5"); empty is
    // 0. Nothing, with the reason in *refusal, for any other text or for an
    // amount larger than a Currency (and so a DECIMAL(19,4) column) holds.
    static std::optional<Currency> parseTyped(const QString &text, QString *refusal = nullptr);
    // The refusal of an amount beyond the count, typed or reached by a sum.
    static QString pesanTerlaluBesar();
    // "1.234.567,50": "." between thousands, decimals after ",", rounded half
    // to even; a negative in parentheses when asked.
    QString toDisplay(int decimals, bool parentheses = false) const;
    // A DECIMAL column read as text (QSql::HighPrecision) or a number. A
    // number beyond what a Currency holds throws CurrencyOverflow.
    static Currency fromVariant(const QVariant &v);

    constexpr int64_t raw() const { return raw_; }
    constexpr bool isZero() const { return raw_ == 0; }
    constexpr bool isNegative() const { return raw_ < 0; }

    // Plain SQL number text: "1500", "1234.5", "-2.25".
    QString toSql() const;
    // Four fixed decimals, "." separator: "1234.5000".
    QString toFixed4() const;

    enum class Rounding { HalfEven, HalfUp, Down };
    // Rounded to a multiple of 10^-decimals (decimals 0..4).
    Currency rounded(int decimals = 0, Rounding r = Rounding::HalfEven) const;
    // this * numerator / denominator, rounded to 1/10000 with the given rule.
    Currency mulDiv(int64_t numerator, int64_t denominator, Rounding r = Rounding::HalfEven) const;
    // this * rate (rate itself a Currency-scaled number, e.g. a percentage).
    Currency mul(const Currency &rate, Rounding r = Rounding::HalfEven) const {
        return mulDiv(rate.raw_, Scale, r);
    }

    // Each throws CurrencyOverflow instead of wrapping round.
    constexpr Currency operator+(Currency o) const {
        int64_t r = 0;
        if (__builtin_add_overflow(raw_, o.raw_, &r)) throw CurrencyOverflow();
        return fromRaw(r);
    }
    constexpr Currency operator-(Currency o) const {
        int64_t r = 0;
        if (__builtin_sub_overflow(raw_, o.raw_, &r)) throw CurrencyOverflow();
        return fromRaw(r);
    }
    constexpr Currency operator-() const {
        if (raw_ == INT64_MIN) throw CurrencyOverflow();
        return fromRaw(-raw_);
    }
    Currency &operator+=(Currency o) { return *this = *this + o; }
    Currency &operator-=(Currency o) { return *this = *this - o; }
    constexpr auto operator<=>(const Currency &) const = default;

private:
    int64_t raw_ = 0;
};

// Divides a by b (b > 0) with the given rounding; exact in integers. Throws
// CurrencyOverflow when the quotient is beyond 64 bits.
int64_t divRound(__int128 a, __int128 b, Currency::Rounding r);
