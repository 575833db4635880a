// Answer: text of a service answer (see Answer.h).
#include "Answer.h"

#include "Log.h"
#include "WireText.h"
#include "quenta.h"

#include <algorithm>

namespace quenta {

std::u16string Answer::firstLine(std::string_view body) {
    // The set is built with length 3 so that the zero byte is one of the stops; with none found,
    // substr keeps the whole body, so "OK\r\nmore" gives "OK" and "OK" gives "OK".
    const std::size_t end = body.find_first_of(std::string_view("\r\n\0", 3));
    return WireText::fromWire(body.substr(0, end));
}

std::u16string Answer::wholeText(std::string_view body) {
    std::u16string text;
    // The test is <= so that a zero byte at the very end still gets its empty last piece: "a\0b"
    // gives "a<NUL>b" and "a\0" gives "a<NUL>".
    for (std::size_t start = 0; start <= body.size();) {
        const std::size_t zero = std::min(body.find('\0', start), body.size());
        text += WireText::fromWire(body.substr(start, zero - start));
        if (zero == body.size()) {
            break;
        }
        text += u"" QUENTA_ZERO_BYTE_TEXT;
        start = zero + 1;
    }
    return text;
}

void Answer::logZeroBytes(std::string_view body) {
    const auto zeros = std::count(body.begin(), body.end(), '\0');
    if (zeros > 0) {
        Log::writeLog("The answer held " + std::to_string(zeros) + " zero byte" + (zeros == 1 ? "" : "s") +
                      ", kept as " QUENTA_ZERO_BYTE_TEXT);
    }
}

} // namespace quenta
