// Money: an exact amount of currency, held as a 64-bit count of ten-thousandths (four decimals,
// as the host database keeps currency). Amounts never pass through a double except when a REAL
// column is read or written, and then they are rounded to four decimals, half to even. A REAL holds
// every four-decimal amount exactly only below 2^39 (549,755,813,888): from there on the steps
// between its values are wider than 0.0001. Larger amounts are refused (error 6) where they
// would be written, never rounded.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tp {

class Money {
public:
    static constexpr std::int64_t UnitsPerWhole = 10000;
    // The largest amount a REAL holds exactly to four decimals (549,755,813,887.9999), in units.
    static constexpr std::int64_t MaxRealUnits = (std::int64_t{1} << 39) * UnitsPerWhole - 1;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t units) { return Money(units); }
    static constexpr Money fromWhole(std::int64_t whole) { return Money(whole * UnitsPerWhole); }
    // A REAL read from the database, rounded to four decimals half to even.
    static Money fromReal(double value);
    // "1250", "-35.75", "+0.5", ".25": an optional sign, digits and at most one decimal point.
    // More than four decimals round half to even. Anything else gives nothing.
    static std::optional<Money> parse(std::string_view text);

    constexpr std::int64_t units() const { return units_; }
    double toReal() const;
    // Whether a REAL holds this amount exactly (toReal and fromReal give it back unchanged).
    constexpr bool fitsReal() const { return units_ >= -MaxRealUnits && units_ <= MaxRealUnits; }
    // toReal, or error 6 "Overflow: ..." naming `what` when a REAL cannot hold the amount exactly.
    double toExactReal(const std::string& what) const;

    // Shortest plain form: 1250, 1250.5, -35.75 (no currency sign, no separators).
    std::string toPlainText() const;
    // The "Currency" format: $1,250.00, with negatives in parentheses ($75.00); the cents round
    // half away from zero ($0.125 shows as $0.13), as display formats do.
    std::string toCurrencyText() const;

    // Rounded to the given number of decimals (0 to 4), half to even; error 6 when the rounded
    // amount is too large to hold.
    Money roundedTo(int decimals) const;
    Money abs() const { return Money(units_ < 0 ? -units_ : units_); }

    constexpr auto operator<=>(const Money&) const = default;
    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money operator-() const { return Money(-units_); }
    Money& operator+=(Money other) { return *this = *this + other; }
    Money& operator-=(Money other) { return *this = *this - other; }

private:
    constexpr explicit Money(std::int64_t units) : units_(units) {}
    std::int64_t units_ = 0;
};

}  // namespace tp
