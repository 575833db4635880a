// WireText converts between the component's UTF-16 texts and the single-byte Windows-1252 form in
// which data lines, the token and the service's answers travel ("?" for a character the code page
// cannot hold), and gives the UTF-8 form the log is written in.
#pragma once

#include <string>
#include <string_view>

namespace quenta {

class WireText {
public:
    static std::string toWire(std::u16string_view text);
    static std::u16string fromWire(std::string_view bytes);
    static std::string toUtf8(std::u16string_view text);
};

} // namespace quenta
