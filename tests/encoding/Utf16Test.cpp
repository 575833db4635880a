// UTF-16: surrogate pairs, lone surrogates becoming U+FFFD, and the way to and from UTF-8.
#include "encoding/Utf16.h"

#include <gtest/gtest.h>

namespace {

// Each lone surrogate becomes one U+FFFD, and the unit after it is still decoded on its own. In
// the low-before-high case neither half can pair, so two replacements come out.
TEST(Utf16, DecodesPairsAndReplacesLoneSurrogates) {
    struct Case {
        const char* name;
        std::u16string units;
        std::u32string expected;
    };
    const Case cases[] = {
        {"basic plane", u"a\u00E9\u20AC", U"a\u00E9\u20AC"},
        {"pair", std::u16string{0xD83D, 0xDE00}, U"\U0001F600"},
        {"high surrogate alone", std::u16string{0xD83D, u'x'}, U"\uFFFDx"},
        {"high surrogate at the end", std::u16string{u'x', 0xD83D}, U"x\uFFFD"},
        {"low before high", std::u16string{0xDE00, 0xD83D}, U"\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tp::utf16::decode(c.units), c.expected);
    }
}

// The last two units, 0xD83D and 0xDE00, are the surrogate pair for the final four-byte UTF-8
// sequence, so one character there maps to two units.
TEST(Utf16, ConvertsToAndFromUtf8) {
    const std::string utf8 = "J\xC3\xBCrgen \xE2\x82\xAC\xF0\x9F\x98\x80";
    const std::u16string units = {u'J', 0x00FC, u'r', u'g', u'e', u'n', u' ', 0x20AC, 0xD83D, 0xDE00};
    EXPECT_EQ(tp::utf16::fromUtf8(utf8), units);
    EXPECT_EQ(tp::utf16::toUtf8(units), utf8);
    // A lone low surrogate, a cut-off UTF-8 lead byte, and code points that are surrogates or lie
    // above U+10FFFF each turn into exactly one U+FFFD.
    EXPECT_EQ(tp::utf16::toUtf8(std::u16string{0xDC00}), "\xEF\xBF\xBD");
    EXPECT_EQ(tp::utf16::fromUtf8("x\xC3"), u"x\uFFFD");
    EXPECT_EQ(tp::utf16::encode(std::u32string{0xD800, 0x110000}), u"\uFFFD\uFFFD");
}

}  // namespace
