// WireText: the component's text conversions (see WireText.h).
#include "WireText.h"

#include "encoding/Utf16.h"
#include "encoding/Windows1252.h"

namespace quenta {

std::string WireText::toWire(std::u16string_view text) {
    return tp::cp1252::fromCodePoints(tp::utf16::decode(text));
}

std::u16string WireText::fromWire(std::string_view bytes) {
    return tp::utf16::encode(tp::cp1252::toCodePoints(bytes));
}

std::string WireText::toUtf8(std::u16string_view text) { return tp::utf16::toUtf8(text); }

} // namespace quenta
