// Base64: the standard vectors, the service's line layout (CR LF after every complete line of 76
// characters, also at the very end, never after the padded tail), and lenient decoding.
#include "encoding/Base64.h"

#include <gtest/gtest.h>

#include <vector>

namespace base64 = tp::base64;

namespace {

TEST(Base64, EncodesTheStandardVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"~~~???", "fn5+Pz8/"},
        {std::string("\0\xFF\xFE", 3), "AP/+"},
    };
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(base64::encode(bytes), text);
        EXPECT_EQ(base64::encodeInLines(bytes), text);
        EXPECT_EQ(base64::decode(text), bytes);
    }
}

TEST(Base64, LinesBreakAfterEveryComplete76Characters) {
    struct Case {
        std::size_t bytes;
        std::vector<std::size_t> breaks;  // offsets in the unbroken text where CR LF goes
    };
    const Case cases[] = {
        {56, {}},         // 72 characters of whole groups and the 4 of the tail: no break
        {57, {76}},       // exactly one line: the break ends the output
        {58, {76}},       // the tail follows the break
        {114, {76, 152}},
        {115, {76, 152}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::string bytes;
        for (std::size_t i = 0; i < c.bytes; ++i) bytes += static_cast<char>(i * 37 % 256);
        const std::string plain = base64::encode(bytes);
        std::string expected = plain;
        for (auto it = c.breaks.rbegin(); it != c.breaks.rend(); ++it) expected.insert(*it, "\r\n");
        EXPECT_EQ(base64::encodeInLines(bytes), expected);
        EXPECT_EQ(plain.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(base64::decode(expected), bytes);
    }
}

TEST(Base64, DecodingSkipsForeignCharactersAndStopsAtPadding) {
    EXPECT_EQ(base64::decode("Zm9v\r\nYmFy"), "foobar");
    EXPECT_EQ(base64::decode("Zm8=Zm9v"), "fo");
    EXPECT_EQ(base64::decode("Z m 9 v"), "foo");
}

}  // namespace
