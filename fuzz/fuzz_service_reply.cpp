// The reply reader of payment runs: the service's answer to the bill lines of one run, read into
// per-check answers, then asked for the checks a run of the demo sort would hold (owner and vendor
// numbers with their CkIDs) and for a check named by the input itself. The seeds include answers run
// together without a line feed, with blanks and with a zero byte mark. A crash or a sanitizer
// report is a finding.
#include "ServiceReply.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    const tp::ServiceReply answers(reply);
    for (std::int64_t payee : {-17, -1, 0, 3, 17})
        for (std::string_view check : {"1", "12", "101", "0", ""}) (void)answers.answerFor(payee, check);
    (void)answers.answerFor(17, reply.substr(0, 24));
    return 0;
}
