// Base64Text: the service's Base64 of texts and credentials (see Base64Text.h).
#include "Base64Text.h"

#include "WireText.h"
#include "encoding/Base64.h"

namespace quenta {

std::string Base64Text::encodeText(std::u16string_view text) {
    return tp::base64::encodeInLines(WireText::toWire(text));
}

std::string Base64Text::makeToken(std::u16string_view user, std::u16string_view password) {
    std::u16string credentials(user);
    credentials += u':';
    credentials += password;
    credentials += u':';
    return encodeText(credentials);
}

} // namespace quenta
