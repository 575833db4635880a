// The UTF-8 decoder (and the UTF-16 one the component's texts cross with): any bytes decoded as
// UTF-8, written back, and taken through UTF-16; any even number of bytes also read as UTF-16 units.
// What decodes cleanly must be written back byte for byte, decoding what was written must give the
// same characters again, and the way through UTF-16 must give the same text as the direct one. A
// crash, a sanitizer report or a text that does not come back is a finding.
#include "encoding/Utf16.h"
#include "encoding/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u32string chars = tp::utf8::decode(bytes);
    const std::string written = tp::utf8::encode(chars);
    if (written != bytes && chars.find(U'\uFFFD') == std::u32string::npos) std::abort();
    if (tp::utf8::decode(written) != chars) std::abort();
    if (tp::utf16::toUtf8(tp::utf16::fromUtf8(bytes)) != written) std::abort();

    std::u16string units(size / 2, u'\0');
    if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);
    const std::u32string fromUnits = tp::utf16::decode(units);
    if (tp::utf16::decode(tp::utf16::encode(fromUnits)) != fromUnits) std::abort();
    if (tp::utf8::decode(tp::utf16::toUtf8(units)) != fromUnits) std::abort();
    return 0;
}
