// The component's answer handling: the raw bytes of a service answer turned into text as the
// component does it, its first line (what the setup, tenant and recipient requests log) and its
// whole text read in chunks (what a payment or bill request hands back), each also written in the
// log's UTF-8 form; the whole text then cut into data lines as an operation's input is, and the
// first line taken apart as the service address. A network error for an unusable address is an
// answer; a crash or a sanitizer report is a finding.
#include "Answer.h"
#include "LineSplitter.h"
#include "NetworkError.h"
#include "UrlSplitter.h"
#include "WireText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const std::u16string first = quenta::Answer::firstLine(body);
    const std::u16string whole = quenta::Answer::wholeText(body);
    (void)quenta::WireText::toUtf8(first);
    (void)quenta::WireText::toUtf8(whole);
    (void)quenta::WireText::toWire(whole);
    (void)quenta::LineSplitter::split(whole);
    try {
        (void)quenta::UrlSplitter::split(quenta::WireText::toUtf8(first)).origin();
    } catch (const quenta::NetworkError&) {
    }
    return 0;
}
