// Answer turns the raw bytes of a service answer into text. The first line
// (up to the first CR or LF) is what the setup, tenant and recipient requests
// log. The whole text keeps every byte of the answer, Windows-1252; a zero
// byte, which is no character of a payment file, is kept as the visible text
// QUENTA_ZERO_BYTE_TEXT, so that nothing after it is lost and the record that
// holds it is refused when it is read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quenta {

class Answer {
public:
    static std::u16string firstLine(std::string_view body);
    static std::u16string wholeText(std::string_view body);
    // Logs how many zero bytes the answer held, when it held any.
    static void logZeroBytes(std::string_view body);
};

} // namespace quenta
