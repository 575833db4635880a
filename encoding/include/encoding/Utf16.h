// UTF-16, the form of the texts that cross the component's interface. A lone surrogate decodes to
// U+FFFD; code points beyond U+FFFF are written as surrogate pairs.
#pragma once

#include <string>
#include <string_view>

namespace tp::utf16 {

std::u32string decode(std::u16string_view text);
std::u16string encode(std::u32string_view codePoints);

// UTF-8 to UTF-16 and back; malformed UTF-8 and lone surrogates become U+FFFD.
std::u16string fromUtf8(std::string_view utf8);
std::string toUtf8(std::u16string_view text);

}  // namespace tp::utf16
