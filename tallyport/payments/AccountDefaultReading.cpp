/*
 * Takes an account default apart after trimming it. The text after the first ";" is the part read:
 * its first character is the status letter, and its third character onward is the account number
 * text. accountNumber parses that text as Money, rounds it to a whole number and checks that it
 * fits 32 bits. isUsableAccountDefault turns that result into a yes or no, while AccountIDOf
 * throws the overflow error instead. ExpandRemark separately puts the month's name into a remark.
 */
#include "AccountDefaultReading.h"

#include "AppError.h"
#include "CalendarDate.h"
#include "TextRules.h"
#include "encoding/Windows1252.h"

#include <limits>
#include <optional>

namespace tp {
namespace {

// The text from its n-th character on (characters, not bytes).
std::string fromChar(std::string_view text, std::size_t n) {
    // Decoding to code points first means a multi-byte character is never split; an n at or past
    // the end gives "".
    std::u32string chars = cp1252::decodeUtf8(text);
    return cp1252::encodeUtf8(chars.size() > n ? std::u32string_view(chars).substr(n) : std::u32string_view());
}

// The part of the trimmed default from just after its first ";" (the whole of it without one).
std::string afterSemicolon(const std::string& trimmed) {
    const std::size_t semicolon = trimmed.find(';');
    // The +1 skips the semicolon itself.
    return semicolon == std::string::npos ? trimmed : trimmed.substr(semicolon + 1);
}

std::optional<std::int32_t> accountNumber(std::string_view accountDefault) {
    const std::optional<Money> value = Money::parse(numericValueText(accountNumberText(accountDefault)));
    // Far beyond 32 bits whatever the rounding (and the rounding itself could no longer hold it).
    if (!value || value->abs() >= Money::fromWhole(std::int64_t{1} << 32)) return std::nullopt;
    // The guard above keeps the magnitude under 2^32, so this whole number fits 64 bits; after
    // roundedTo(0) the division is exact.
    const std::int64_t whole = value->roundedTo(0).units() / Money::UnitsPerWhole;
    // 3000000000 passes the 2^32 guard but is above the int32 maximum, so it is refused here.
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(whole);
}

}  // namespace

std::string accountNumberText(std::string_view accountDefault) {
    // "Rent Income;B-4000" leaves "B-4000" after the ";", then drops "B-" to give "4000".
    return fromChar(afterSemicolon(trim(accountDefault)), 2);
}

bool isUsableAccountDefault(std::string_view accountDefault) {
    if (trim(accountDefault).empty()) return false;
    const std::string number = accountNumberText(accountDefault);
    // A blank number text is refused before parsing; the text must also satisfy isNumber and
    // accountNumber.
    return !trim(number).empty() && isNumber(number) && accountNumber(accountDefault).has_value();
}

std::int32_t AccountIDOf(std::string_view accountDefault) {
    // Only an empty default yields 0. A number text that does not parse, or one that is too large,
    // throws below.
    if (trim(accountDefault).empty()) return 0;
    const std::optional<std::int32_t> number = accountNumber(accountDefault);
    if (!number) throw AppError(err::Overflow, "Overflow");
    return *number;
}

std::string StatusLetterOf(std::string_view accountDefault) {
    // "Rent Income;B-4000" gives "B".
    return leftChars(afterSemicolon(trim(accountDefault)), 1);
}

std::string ExpandRemark(std::string_view remarkDefault, const CalendarDate& today) {
    std::string remark(remarkDefault);
    const std::size_t month = remark.find("MONTH");
    // Only the first, case-sensitive "MONTH" is replaced, and this happens before trimming.
    if (month != std::string::npos) remark.replace(month, 5, today.monthName());
    return trim(remark);
}

}  // namespace tp
