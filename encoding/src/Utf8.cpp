/*
 * Decodes UTF-8 one code point at a time with next, which both decode and the Windows-1252
 * conversion use, and encodes with append. next checks the lead byte, each continuation byte, the
 * shortest form, the range and surrogates. On any failure it moves past one byte only, so the
 * following bytes are read again as possible leads.
 */
#include "encoding/Utf8.h"

namespace tp::utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The number of continuation bytes a lead byte announces, or -1 for a byte that cannot lead.
int continuationCount(unsigned char lead) {
    if (lead < 0x80) return 0;
    if ((lead & 0xE0) == 0xC0) return 1;
    if ((lead & 0xF0) == 0xE0) return 2;
    if ((lead & 0xF8) == 0xF0) return 3;
    // Continuation bytes (0x80 to 0xBF) and 0xF8 to 0xFF cannot lead.
    return -1;
}

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

char32_t next(std::string_view s, std::size_t& i) {
    // The smallest value each length may carry: C0 80 decodes to 0, below 0x80, and is refused as
    // over-long.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(s[i]);
    const int extra = continuationCount(lead);
    // The whole sequence must fit before the end: a lead of E2 with only one byte after it gives
    // one U+FFFD, and that byte is read next.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return kReplacement;
    }
    // 0x3F >> extra keeps the lead's payload bits: 0x1F for two-byte, 0x0F for three-byte, 0x07
    // for four-byte sequences.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra && ok; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        ok = (next & 0xC0) == 0x80;
        c = (c << 6) | (next & 0x3F);
    }
    if (!ok || c < kSmallest[extra] || c > 0x10FFFF || isSurrogate(c)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

std::u32string decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    // Each call moves i forward by at least one byte, so the loop ends.
    for (std::size_t i = 0; i < s.size();) out += next(s, i);
    return out;
}

void append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || isSurrogate(c)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) append(out, c);
    return out;
}

}  // namespace tp::utf8
