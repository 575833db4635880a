/*
 * Converts between UTF-16 units and code points, and through Utf8 between UTF-8 and UTF-16. decode
 * pairs a high surrogate with a low one that directly follows it and turns any other surrogate
 * into U+FFFD. encode writes U+FFFD for surrogates and for values above U+10FFFF, and splits code
 * points above U+FFFF into pairs.
 */
#include "encoding/Utf16.h"

#include "encoding/Utf8.h"

namespace tp::utf16 {
namespace {

bool isHigh(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::u32string decode(std::u16string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (isHigh(unit) && i + 1 < text.size() && isLow(text[i + 1])) {
            // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            out += 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (isHigh(unit) || isLow(unit)) {
            out += 0xFFFD;
        } else {
            out += unit;
        }
    }
    return out;
}

std::u16string encode(std::u32string_view codePoints) {
    std::u16string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) {
        if (c > 0x10FFFF || isHigh(c) || isLow(c)) {
            out += u'\uFFFD';
        } else if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

// The text goes through code points, so malformed UTF-8 reaches the UTF-16 side as U+FFFD.
std::u16string fromUtf8(std::string_view utf8) { return encode(utf8::decode(utf8)); }

std::string toUtf8(std::u16string_view text) { return utf8::encode(decode(text)); }

}  // namespace tp::utf16
