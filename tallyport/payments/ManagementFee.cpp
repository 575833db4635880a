/*
 * Computes an owner's management fee from fee text as a negative Money amount. With a "%" it is a
 * percentage, otherwise a fixed amount. percentOf does the percentage in 128-bit integers on the
 * payment's ten-thousandth units, so rounding happens once, at the end.
 */
#include "ManagementFee.h"

#include "AppError.h"
#include "TextRules.h"

#include <cstdint>

namespace tp {
namespace {

// Wide enough for a fee's product before it is divided.
__extension__ typedef __int128 Wide;

[[noreturn]] void overflow() { throw AppError(err::Overflow, "Overflow"); }

// |p| percent of `units` ten-thousandths, exactly, rounded half to even to whole ten-thousandths.
std::int64_t percentOf(const std::string& percentText, std::int64_t units) {
    // The shortest plain form: optional "-", digits, optional "." and digits.
    const std::string number = numericValueText(percentText);
    // The sign is skipped; only magnitudes are used, and the result is negated by the caller.
    const std::size_t start = number[0] == '-' ? 1 : 0;
    const std::size_t point = number.find('.');
    const std::string whole = number.substr(start, point == std::string::npos ? std::string::npos : point - start);
    const std::string fraction = point == std::string::npos ? "" : number.substr(point + 1);
    // The decimal point is dropped here and restored by the divisor: "8.5" gives mantissa 85 and
    // divisor 1000.
    std::string digits = whole + fraction;
    // Leading zeros are stripped, so the 18-digit limit counts only significant digits.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() > 18 || fraction.size() > 30) overflow();
    Wide mantissa = 0;
    for (char c : digits) mantissa = mantissa * 10 + (c - '0');
    Wide divisor = 100;
    for (std::size_t i = 0; i < fraction.size(); ++i) divisor *= 10;
    // At most 18 digits times a 64-bit magnitude stays well inside 128 bits.
    const Wide product = mantissa * static_cast<Wide>(units < 0 ? -units : units);
    Wide quotient = product / divisor;
    const Wide twiceRest = (product % divisor) * 2;
    // Half to even. For 8% of 1234.56: units 12345600, product 98764800, divisor 100, quotient
    // 987648 and no rest, so the result is -98.7648.
    if (twiceRest > divisor || (twiceRest == divisor && quotient % 2 == 1)) ++quotient;
    if (quotient > INT64_MAX) overflow();
    return static_cast<std::int64_t>(quotient);
}

}  // namespace

std::optional<Money> managementFeeOf(const std::optional<std::string>& ownerFee, Money payment) {
    if (!ownerFee) return Money();
    const std::string fee = trim(*ownerFee);
    if (fee.empty()) return Money();
    const std::size_t percent = fee.find('%');
    if (percent != std::string::npos) {
        const std::string p = fee.substr(0, percent);
        if (!isNumber(p)) return std::nullopt;
        return -Money::fromUnits(percentOf(p, payment.units()));
    }
    if (!isNumber(fee)) return std::nullopt;
    // Both "25" and "-25" give -25.
    return -numericValueMoney(fee).abs();
}

}  // namespace tp
