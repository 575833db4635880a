// Windows-1252, the single-byte code page of the exchange files, the ID file and everything sent to
// or read from the service. Every byte value maps to one code point and back: the five bytes the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the code points of the same
// number. A character the code page cannot hold becomes "?", and so does a malformed UTF-8 sequence.
#pragma once

#include "encoding/Utf8.h"

#include <optional>
#include <string>
#include <string_view>

namespace tp::cp1252 {

// The byte for a code point, or nothing when the code page cannot hold it.
std::optional<unsigned char> byteFor(char32_t codePoint);
// The code point of a byte.
char32_t codePointOf(unsigned char byte);

// Whether every byte is ASCII: such a text is the same bytes in UTF-8 and in Windows-1252.
bool isAscii(std::string_view text);
// UTF-8 to Windows-1252, "?" for what cannot be held.
std::string fromUtf8(std::string_view utf8);
// UTF-8 to Windows-1252, or nothing when any character cannot be held.
std::optional<std::string> fromUtf8Strict(std::string_view utf8);
// Windows-1252 to UTF-8.
std::string toUtf8(std::string_view bytes);

// Code points to Windows-1252, "?" for what cannot be held, and back.
std::string fromCodePoints(std::u32string_view codePoints);
std::u32string toCodePoints(std::string_view bytes);

// The UTF-8 routines, under the names the text rules use.
inline std::u32string decodeUtf8(std::string_view utf8) { return utf8::decode(utf8); }
inline std::string encodeUtf8(std::u32string_view text) { return utf8::encode(text); }

}  // namespace tp::cp1252
