/*
 * Maps between Windows-1252 bytes and code points. Bytes below 0x80 and from 0xA0 up are their own
 * code point, and 0x80 to 0x9F go through kHighControls. byteFor inverts this with a linear search
 * of the table. The conversions build on these two: fromUtf8 writes "?" for what cannot be held,
 * fromUtf8Strict gives up instead, and toUtf8 cannot fail.
 */
#include "encoding/Windows1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tp::cp1252 {
namespace {

// Code points of the bytes 0x80 to 0x9F; the undefined ones keep their own number.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

bool isAscii(std::string_view text) {
    // Eight bytes at a time: a byte of 0x80 or above has its high bit set.
    constexpr std::uint64_t highBits = 0x8080808080808080u;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        // memcpy reads the eight bytes without an alignment requirement, and since all eight high
        // bits are tested, byte order does not matter.
        if (word & highBits) return false;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    return true;
}

char32_t codePointOf(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : byte;
}

std::optional<unsigned char> byteFor(char32_t c) {
    // U+00E9 maps straight to 0xE9, while U+0081 is outside both ranges and is found at index 1 of
    // the table, giving 0x81.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::string fromCodePoints(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) out += static_cast<char>(byteFor(c).value_or('?'));
    return out;
}

std::u32string toCodePoints(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    for (char c : bytes) out += codePointOf(static_cast<unsigned char>(c));
    return out;
}

std::string fromUtf8(std::string_view utf8) {
    // ASCII is the same bytes in both encodings, so the text is copied unchanged.
    if (isAscii(utf8)) return std::string(utf8);
    // One pass: every character gives one byte.
    std::string out;
    out.reserve(utf8.size());
    // A malformed sequence comes back from next as U+FFFD, which the code page cannot hold, so it
    // becomes "?".
    for (std::size_t i = 0; i < utf8.size();) out += static_cast<char>(byteFor(utf8::next(utf8, i)).value_or('?'));
    return out;
}

std::optional<std::string> fromUtf8Strict(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    // The first character without a byte, U+FFFD from a malformed sequence included, ends the
    // conversion with nothing.
    for (char32_t c : utf8::decode(utf8)) {
        const auto b = byteFor(c);
        if (!b) return std::nullopt;
        out += static_cast<char>(*b);
    }
    return out;
}

std::string toUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // Every byte has a code point, so the output is always UTF-8: one byte for ASCII, two or three
    // bytes for the rest.
    for (char c : bytes) utf8::append(out, codePointOf(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace tp::cp1252
