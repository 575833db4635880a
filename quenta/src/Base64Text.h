// Base64Text encodes the data lines and the credentials for the service.
// encodeText converts a text to Windows-1252 and returns its Base64 form in the
// line layout the service expects (tp::base64::encodeInLines: CR LF after every
// complete line of 76 characters). makeToken is encodeText of
// User + ":" + Password + ":".
#pragma once

#include <string>
#include <string_view>

namespace quenta {

class Base64Text {
public:
    static std::string encodeText(std::u16string_view text);
    static std::string makeToken(std::u16string_view user, std::u16string_view password);
};

} // namespace quenta
