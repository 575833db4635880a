// UTF-8: valid sequences of every length, and each kind of malformed input becoming U+FFFD.
#include "encoding/Utf8.h"

#include <gtest/gtest.h>

namespace {

// Replacement is per byte. A sequence that is cut off, over-long, a surrogate or above U+10FFFF
// yields one U+FFFD for each of its bytes, hence the two, three and four replacements. The byte
// after a lone lead byte is still decoded normally.
TEST(Utf8, DecodesValidSequencesAndReplacesEachMalformedByte) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"one to four bytes", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00E9\u20AC\U0001F600"},
        {"stray continuation byte", "x\x80y", U"x\uFFFDy"},
        {"cut off at the end", "x\xE2\x82", U"x\uFFFD\uFFFD"},
        {"lead byte without continuation", "\xC3" "a", U"\uFFFDa"},
        {"over-long slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"over-long three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"byte that cannot lead", "\xF8z", U"\uFFFDz"},
        {"largest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
    };
    // SCOPED_TRACE tags any failing comparison with the case name, so the loop shows which input
    // broke.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tp::utf8::decode(c.bytes), c.expected);
    }
}

TEST(Utf8, EncodesEveryLengthAndReplacesWhatIsNoCharacter) {
    EXPECT_EQ(tp::utf8::encode(U"a\u00E9\u20AC\U0001F600"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    // U+D800 and 0x110000 are not characters, so each becomes the three bytes of U+FFFD rather
    // than being dropped.
    EXPECT_EQ(tp::utf8::encode(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
