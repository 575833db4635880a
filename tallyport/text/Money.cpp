/*
 * Works on the 64-bit count of ten-thousandths throughout. Adding, subtracting, rounding and
 * reading a REAL throw an Overflow AppError when the result would leave the int64 range, instead
 * of wrapping. Text is read digit by digit into a 128-bit accumulator, so an overflow shows before
 * the value is narrowed. A REAL is scaled and rounded once, then corrected by the exact error of
 * that multiplication. Two helpers give the two rounding rules: half to even for held amounts, and
 * half away from zero for the currency display.
 */
#include "Money.h"

#include "AppError.h"

#include <cmath>
#include <limits>

namespace tp {
namespace {

// The 128-bit accumulator, a GCC/Clang extension, lets parse add one more digit and still compare
// the result against the int64 maximum.
__extension__ typedef __int128 Wide;

// Divides by 10^drop, rounding half to even.
std::int64_t roundHalfEven(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    std::int64_t remainder = value % divisor;
    // Comparing twice the remainder's size with the divisor avoids halving it. For 125 / 10 the
    // quotient is 12 and twice the remainder is 10, a tie, and 12 is even, so it stays 12. 135 /
    // 10 gives an odd 13, which becomes 14.
    std::int64_t twice = 2 * (remainder < 0 ? -remainder : remainder);
    // Truncation moved the quotient toward zero, so the correction goes away from zero: -135 / 10
    // gives -13 and becomes -14.
    if (twice > divisor || (twice == divisor && quotient % 2 != 0)) quotient += value < 0 ? -1 : 1;
    return quotient;
}

// Divides, rounding half away from zero, as display formats round.
std::int64_t roundHalfAwayFromZero(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    std::int64_t remainder = value % divisor;
    // A tie always steps away from zero. 1250 units / 100 gives 12 with remainder 50; twice that
    // reaches the divisor, so the result is 13 cents ($0.13).
    if (2 * (remainder < 0 ? -remainder : remainder) >= divisor) quotient += value < 0 ? -1 : 1;
    return quotient;
}

}  // namespace

Money Money::fromReal(double value) {
    const double product = value * UnitsPerWhole;
    double scaled = std::nearbyint(product);  // default rounding: half to even
    // 9.2e18 lies below the int64 maximum (about 9.22e18), so the cast at the end cannot overflow.
    // NaN and infinities are refused here too.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9.2e18) throw AppError(err::Overflow, "Overflow");
    // The product was rounded once already; where it landed on a half, the part rounded away
    // decides (so that every amount a REAL holds exactly is read back as written).
    if (std::fabs(product) < 9.0e15) {
        // fma computes value × 10000 − product with a single rounding, so lost is exactly what the
        // multiplication rounded away. A product that looks like an exact half then moves to the
        // side the true value lies on.
        const double lost = std::fma(value, static_cast<double>(UnitsPerWhole), -product);
        if (product - scaled == 0.5 && lost > 0) scaled += 1;
        else if (product - scaled == -0.5 && lost < 0) scaled -= 1;
    }
    return Money(static_cast<std::int64_t>(scaled));
}

double Money::toExactReal(const std::string& what) const {
    if (!fitsReal())
        throw AppError(err::Overflow, "Overflow: " + what + ", " + toPlainText() +
                                          ", is beyond what the ledgers hold exactly (up to " +
                                          Money(MaxRealUnits).toPlainText() + " either side of zero).");
    return toReal();
}

std::optional<Money> Money::parse(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    Wide units = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    int lastDropped = -1;  // digits past the fourth decimal decide the rounding
    bool droppedNonZeroAfterFirst = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.') {
            if (point) return std::nullopt;
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        ++digits;
        // Past four decimals, digits are not added. The fifth is kept as the rounding digit, and
        // any later nonzero digit shows the 5 was more than half. "1.23455" keeps 12345 with a
        // bare 5; 12345 is odd, so it becomes 12346. "1.23445" stays 12344.
        if (point && decimals == 4) {
            if (lastDropped < 0) lastDropped = c - '0';
            else if (c != '0') droppedNonZeroAfterFirst = true;
            continue;
        }
        units = units * 10 + (c - '0');
        if (point) ++decimals;
        // Checked after every digit, so a long run of digits stops before the 128-bit accumulator
        // itself could overflow.
        if (units > std::numeric_limits<std::int64_t>::max()) return std::nullopt;
    }
    // Rejects "", "+", "." and "-.", which hold no digit.
    if (digits == 0) return std::nullopt;
    // Pads the fraction to four places: "35.75" accumulates 3575 and becomes 357500.
    for (; decimals < 4; ++decimals) units *= 10;
    if (lastDropped > 5 || (lastDropped == 5 && (droppedNonZeroAfterFirst || units % 2 != 0))) units += 1;
    // Rounding up can push the value one past the maximum, so it is checked again.
    if (units > std::numeric_limits<std::int64_t>::max()) return std::nullopt;
    auto value = static_cast<std::int64_t>(units);
    return Money(negative ? -value : value);
}

double Money::toReal() const { return static_cast<double>(units_) / UnitsPerWhole; }

std::string Money::toPlainText() const {
    // Negating through uint64 keeps the most negative int64 representable.
    std::uint64_t magnitude = units_ < 0 ? 0 - static_cast<std::uint64_t>(units_) : static_cast<std::uint64_t>(units_);
    std::string text = std::to_string(magnitude / UnitsPerWhole);
    std::string fraction = std::to_string(magnitude % UnitsPerWhole);
    // The fraction is left-padded to four digits before trailing zeros go. 12505000 units give
    // 1250 and "5000", which trims to "1250.5"; a fraction of 500 pads to "0500" and reads .05.
    fraction.insert(0, 4 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    return units_ < 0 ? "-" + text : text;
}

std::string Money::toCurrencyText() const {
    // Cents come from the rounded value, so a negative amount that rounds to zero cents shows
    // without parentheses.
    std::int64_t cents = roundHalfAwayFromZero(units_, 100);
    std::uint64_t magnitude = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string whole = std::to_string(magnitude / 100);
    // Commas go in from the right every three digits: "1250" gets one at position 1, giving
    // "1,250".
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(at, ",");
    std::string centText = std::to_string(magnitude % 100);
    if (centText.size() < 2) centText.insert(0, "0");
    std::string text = "$" + whole + "." + centText;
    return cents < 0 ? "(" + text + ")" : text;
}

Money Money::roundedTo(int decimals) const {
    std::int64_t divisor = 1;
    // The divisor is 10^(4 − decimals): 2 decimals give 100, and 4 give 1, which changes nothing.
    // The rounded quotient is scaled back by that divisor with an overflow check.
    for (int d = decimals; d < 4; ++d) divisor *= 10;
    std::int64_t rounded = 0;
    if (__builtin_mul_overflow(roundHalfEven(units_, divisor), divisor, &rounded)) throw AppError(err::Overflow, "Overflow");
    return Money(rounded);
}

Money Money::operator+(Money other) const {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(units_, other.units_, &sum)) throw AppError(err::Overflow, "Overflow");
    return Money(sum);
}

Money Money::operator-(Money other) const {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(units_, other.units_, &difference)) throw AppError(err::Overflow, "Overflow");
    return Money(difference);
}

}  // namespace tp
