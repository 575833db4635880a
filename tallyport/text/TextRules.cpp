/*
 * Implements the shared text rules on plain byte strings, decoding UTF-8 only where characters
 * must be counted. Every numeric-value function starts from leadingNumber, which drops whitespace,
 * takes the leading sign and digits and normalizes them. The text, Money, whole-number and double
 * forms are each built on that result. keyNumberText applies it after dropping a key field's first
 * character. The trimming, number test, date and CSV helpers stand apart, except that isNumber and
 * keyNumberText use trim.
 */
#include "TextRules.h"

#include "AppError.h"
#include "encoding/Windows1252.h"

#include <charconv>

namespace tp {
namespace {

// The leading decimal number of a text, with blanks, tabs and line feeds removed: sign, the
// integer digits and the fraction digits, exactly as written.
struct LeadingNumber {
    bool negative = false;
    std::string whole;
    std::string fraction;
};

LeadingNumber leadingNumber(std::string_view text) {
    std::string packed;
    packed.reserve(text.size());
    // Blanks are dropped everywhere, not only at the ends, so "1 250" reads as 1250 and "- 5" as
    // -5.
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') packed += c;
    LeadingNumber n;
    std::size_t i = 0;
    // Only one sign is taken: "--5" stops after the first sign with no digits, giving 0.
    if (i < packed.size() && (packed[i] == '+' || packed[i] == '-')) n.negative = packed[i++] == '-';
    while (i < packed.size() && packed[i] >= '0' && packed[i] <= '9') n.whole += packed[i++];
    // A point with no digits after it is consumed and adds nothing: "7." gives whole 7 and an
    // empty fraction.
    if (i < packed.size() && packed[i] == '.') {
        ++i;
        while (i < packed.size() && packed[i] >= '0' && packed[i] <= '9') n.fraction += packed[i++];
    }
    // Shortest plain form: no leading zeros, no trailing fraction zeros, no "-0".
    std::size_t firstNonZero = n.whole.find_first_not_of('0');
    // Zeros only, or no digits at all, leave whole empty; callers write an empty whole as 0.
    n.whole = firstNonZero == std::string::npos ? "" : n.whole.substr(firstNonZero);
    while (!n.fraction.empty() && n.fraction.back() == '0') n.fraction.pop_back();
    // So "-0.00" becomes plain 0 rather than "-0".
    if (n.whole.empty() && n.fraction.empty()) n.negative = false;
    return n;
}

}  // namespace

std::string trim(std::string_view text) {
    std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    std::size_t end = text.find_last_not_of(' ');
    return std::string(text.substr(begin, end - begin + 1));
}

std::string numericValueText(std::string_view text) {
    LeadingNumber n = leadingNumber(text);
    std::string out = n.negative ? "-" : "";
    // ".5" gives "0.5", and "abc" gives "0".
    out += n.whole.empty() ? "0" : n.whole;
    if (!n.fraction.empty()) out += "." + n.fraction;
    return out;
}

Money numericValueMoney(std::string_view text) {
    std::string value = numericValueText(text);
    // numericValueText always yields a form Money::parse accepts, so parse fails only when the
    // units exceed 64 bits, and that shows as Overflow.
    if (auto money = Money::parse(value)) return *money;
    throw AppError(err::Overflow, "Overflow");
}

std::optional<std::int64_t> numericValueWhole(std::string_view text) {
    LeadingNumber n = leadingNumber(text);
    // Eighteen digits always fit an int64, so from_chars cannot overflow here. An empty whole part
    // leaves value at 0.
    if (!n.fraction.empty() || n.whole.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    std::from_chars(n.whole.data(), n.whole.data() + n.whole.size(), value);
    return n.negative ? -value : value;
}

double numericValueReal(std::string_view text) {
    const std::string value = numericValueText(text);
    double real = 0;
    std::from_chars(value.data(), value.data() + value.size(), real);
    return real;
}

std::string keyNumberText(std::string_view keyField) {
    const std::string trimmed = trim(keyField);
    // The first character may take more than one byte of UTF-8: skip its continuation bytes too.
    std::size_t rest = trimmed.empty() ? 0 : 1;
    while (rest < trimmed.size() && (static_cast<unsigned char>(trimmed[rest]) & 0xC0) == 0x80) ++rest;
    // " P007 " trims to "P007", skips the "P" and reads "007" as "7"; an empty field gives "0".
    return numericValueText(std::string_view(trimmed).substr(rest));
}

bool isNumber(std::string_view text) {
    std::string t = trim(text);
    std::size_t i = 0;
    // The point may come anywhere once, even first or last: ".5" and "5." pass, while "." fails
    // for lack of a digit.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    int digits = 0, points = 0;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') ++digits;
        else if (t[i] == '.' && points == 0) ++points;
        else return false;
    }
    return digits > 0;
}

std::string balanceText(Money amount) { return amount.toPlainText(); }

std::string shortDateText(std::string_view iso) {
    if (iso.empty()) return {};
    auto digitsAt = [&](std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count; ++i)
            if (i >= iso.size() || iso[i] < '0' || iso[i] > '9') return false;
        return true;
    };
    // Only the first ten characters are checked; anything after them is left out of the result.
    if (iso.size() < 10 || !digitsAt(0, 4) || iso[4] != '-' || !digitsAt(5, 2) || iso[7] != '-' || !digitsAt(8, 2))
        return std::string(iso);
    // to_string drops leading zeros: "2005-01-05" gives "1/5/2005".
    const int month = (iso[5] - '0') * 10 + (iso[6] - '0');
    const int day = (iso[8] - '0') * 10 + (iso[9] - '0');
    return std::to_string(month) + "/" + std::to_string(day) + "/" + std::string(iso.substr(0, 4));
}

std::string leftChars(std::string_view text, std::size_t n) {
    // Decoding to code points makes n count characters. Malformed bytes come back as the
    // three-byte UTF-8 form of U+FFFD.
    std::u32string chars = cp1252::decodeUtf8(text);
    if (chars.size() > n) chars.resize(n);
    return cp1252::encodeUtf8(chars);
}

std::string csvValue(std::string_view value) {
    // A value with none of the four special characters is returned unquoted. Otherwise each quote
    // is doubled: a"b becomes "a""b".
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(value);
    std::string quoted = "\"";
    for (char c : value) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace tp
