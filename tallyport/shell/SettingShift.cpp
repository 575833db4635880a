/*
 * Implements both directions with one routine that takes a signed offset and works on Windows-1252
 * codes rather than UTF-8 bytes.
 */
#include "SettingShift.h"

#include "AppError.h"
#include "encoding/Windows1252.h"

namespace tp {
namespace {

std::string shift(std::string_view text, int by) {
    std::u32string out;
    for (char32_t c : cp1252::decodeUtf8(text)) {
        auto code = cp1252::byteFor(c);
        // A character with no Windows-1252 byte gets -1 and fails the same range check; encoding
        // code 254 gives 257 and throws.
        int shifted = code ? *code + by : -1;
        if (shifted < 0 || shifted > 255)
            throw AppError(err::InvalidProcedureCall, "Invalid procedure call or argument");
        out += cp1252::codePointOf(static_cast<unsigned char>(shifted));
    }
    return cp1252::encodeUtf8(out);
}

}  // namespace

std::string EncodeSetting(std::string_view text) { return shift(text, 3); }
std::string DecodeSetting(std::string_view text) { return shift(text, -3); }

}  // namespace tp
