// ServiceReply: the service's reply to the bill lines of one run, read as result lines of comma
// separated fields: the payee field of the bill line ("O17", "O%17", "V3"), "B" and the check's
// CkID, the result code, and for a rejection its reason (the rest of the line, commas included).
//
// Only lines ended by a line feed count: a last line without one may be cut short, so the check it
// names counts as unanswered. Empty lines are skipped wherever they stand, and so are malformed
// lines (fewer than three fields, or an empty payee or check field): they answer nothing. Lines
// are matched by the numbers after the letters of the first two fields. The code accepts the check
// only when it is empty or a number equal to 0; any other code rejects it: exactly "4" with the
// fixed text for a payee that is not set up, another number with the reason the line gives, and a
// code that is no number (a garbled line) with the whole line as its reason. Of several lines for
// one check an acceptance wins; of several rejections the last one counts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tp {

inline constexpr const char* NotSetUpText =
    "This Vendor or Owner is not set up with Pelwin Property Pay. All Owners or Vendors that are using the Orvanta "
    "system must be set up with a valid Bank Account Number and Bank Routing Number within the Pelwin Property Pay "
    "Manager's Toolbox.";

struct ReplyAnswer {
    bool accepted = false;
    std::string payeeText;  // the line's first field, as the service sent it
    std::string reason;     // "Reason for Rejection: (Error 12) Account closed" for a rejection
};

class ServiceReply {
public:
    explicit ServiceReply(std::string_view reply);

    // The answer for a check (its CkID as text) to a payee number; nullptr when no line answers it.
    const ReplyAnswer* answerFor(std::int64_t payeeNumber, std::string_view checkId) const;

private:
    void read(std::string_view line);

    std::unordered_map<std::string, ReplyAnswer> answers_;
};

}  // namespace tp
