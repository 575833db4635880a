// The Windows-1252 decoder and encoder: any bytes read as Windows-1252 (the exchange files, the ID
// file, the service's answers) and written back, and any bytes read as UTF-8 text to be written as
// Windows-1252. Every byte stands for one character and back, so reading and writing must give the
// same bytes; a text that can be held strictly must be held the same way loosely. A crash, a
// sanitizer report or a text that does not come back is a finding.
#include "encoding/Windows1252.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string utf8 = tp::cp1252::toUtf8(bytes);
    if (tp::cp1252::fromUtf8Strict(utf8) != bytes) std::abort();
    if (tp::cp1252::fromUtf8(utf8) != bytes) std::abort();
    if (tp::cp1252::fromCodePoints(tp::cp1252::toCodePoints(bytes)) != bytes) std::abort();

    const std::string loose = tp::cp1252::fromUtf8(bytes);
    if (const auto strict = tp::cp1252::fromUtf8Strict(bytes); strict && *strict != loose) std::abort();
    if (loose.size() != tp::utf8::decode(bytes).size()) std::abort();
    return 0;
}
