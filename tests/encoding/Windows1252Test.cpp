// Windows-1252: every byte round-trips (the five undefined bytes included), the typographic
// characters of 0x80 to 0x9F, and "?" for what the code page cannot hold.
#include "encoding/Windows1252.h"

#include <gtest/gtest.h>

namespace cp1252 = tp::cp1252;

namespace {

// All 256 byte values go through UTF-8 and through code points, and must come back unchanged. Both
// the lenient and the strict conversion are checked, so no byte may be lost or refused.
TEST(Windows1252, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(cp1252::fromUtf8(cp1252::toUtf8(all)), all);
    EXPECT_EQ(cp1252::fromUtf8Strict(cp1252::toUtf8(all)), all);
    EXPECT_EQ(cp1252::fromCodePoints(cp1252::toCodePoints(all)), all);
    // Each undefined byte maps to the code point with the same number and back again, which is how
    // it survives the round trips above.
    for (unsigned char undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        EXPECT_EQ(cp1252::codePointOf(undefined), char32_t(undefined));
        EXPECT_EQ(cp1252::byteFor(undefined), std::optional<unsigned char>(undefined));
    }
}

TEST(Windows1252, ConvertsFixedByteVectors) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"plain", "Oak St 12|", "Oak St 12|"},
        {"latin letters and euro", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80"},
        {"quotes and dashes", "\xE2\x80\x9C" "a\xE2\x80\x9D\xE2\x80\x94\xC5\xB8", "\x93" "a\x94\x97\x9F"},
        {"undefined byte", "\xC2\x81", "\x81"},
    };
    // Each case is checked in both directions. So 0x93, 0x94, 0x97, 0x9F and the undefined 0x81
    // must map to their own code points and back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cp1252::fromUtf8(c.utf8), c.bytes);
        EXPECT_EQ(cp1252::toUtf8(c.bytes), c.utf8);
    }
}

// The lenient conversion puts one question mark for each character outside the code page and for
// each malformed byte. The strict one refuses the whole string.
TEST(Windows1252, WhatCannotBeHeldBecomesAQuestionMark) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"Greek, Chinese and an emoji", "A\xCE\xA9" "B\xE4\xB8\xAD" "C\xF0\x9F\x98\x80" "D", "A?B?C?D"},
        {"stray continuation byte", "x\x80y", "x?y"},
        {"cut-off sequence", "x\xC3", "x?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cp1252::fromUtf8(c.utf8), c.bytes);
        EXPECT_EQ(cp1252::fromUtf8Strict(c.utf8), std::nullopt);
    }
    // U+0100 and U+1F600 have no byte in the code page and become question marks, while U+00FF
    // maps straight to 0xFF.
    EXPECT_EQ(cp1252::fromCodePoints(U"\u0100\U0001F600\u00FF"), "??\xFF");
    EXPECT_EQ(cp1252::byteFor(U'\u0100'), std::nullopt);
}

}  // namespace
