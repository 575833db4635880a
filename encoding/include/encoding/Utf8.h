// UTF-8, the encoding of every text in memory, in the database and in the component's log. A
// malformed sequence (a stray or missing continuation byte, a cut-off sequence, an over-long form,
// a surrogate or a value beyond U+10FFFF) decodes to U+FFFD for its first byte, and decoding goes
// on with the next byte.
#pragma once

#include <string>
#include <string_view>

namespace tp::utf8 {

std::u32string decode(std::string_view utf8);
// The code point that starts at `at` (U+FFFD for a malformed sequence), moving `at` past it.
char32_t next(std::string_view utf8, std::size_t& at);
std::string encode(std::u32string_view codePoints);
// Appends one code point; a surrogate or a value beyond U+10FFFF is written as U+FFFD.
void append(std::string& out, char32_t codePoint);

}  // namespace tp::utf8
