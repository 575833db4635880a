// Base64 with the standard alphabet ("+" and "/") and "=" padding, as the service's requests carry
// their data lines and token.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tp::base64 {

// The length of the lines that encodeInLines cuts.
inline constexpr std::size_t kLineLength = 76;

// One unbroken line of Base64.
std::string encode(std::string_view bytes);
// Base64 in the line layout the service expects: the output of the whole three-byte groups is cut
// into lines of kLineLength characters and every complete line is followed by CR LF, even when it
// ends the output; the four characters for a last one or two bytes follow without a break.
std::string encodeInLines(std::string_view bytes);
// Lenient decoding: characters outside the alphabet (line breaks above all) are skipped, and the
// first "=" ends the data.
std::string decode(std::string_view text);

}  // namespace tp::base64
