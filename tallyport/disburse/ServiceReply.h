// ServiceReply: the service's reply to the bill lines of one run. The service answers each bill
// line with one result record of comma separated fields: the payee field of the bill line ("O17",
// "O%17", "V3"), "B" and the check's CkID, the result code, and for a rejection its reason (the
// rest of the record, commas included), ended by a line feed.
//
// The reader splits the reply into records by that rule, and tolerates what a reply may carry
// besides: a record starts wherever a payee field and a check field followed by a comma begin
// ("O17,B5,0O18,B6,0" holds two records), also when no line feed ended the one before; blanks and
// carriage returns around a record, empty lines, and the component's mark of a zero byte
// (ZeroByteMark) between records are skipped. Text that is no record answers nothing, and so does a
// record without its code field. Records are matched by the numbers after the letters of the first
// two fields. The code accepts the check only when it is empty or a number equal to 0; any other
// code rejects it: exactly "4" with the fixed text for a payee that is not set up, another number
// with the reason the record gives, and a code that is no number (a garbled record) with the whole
// record as its reason. Of several records for one check an acceptance wins; of several rejections
// the last one counts. A sent check that no record answers is for the caller to hold.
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
    std::string payeeText;  // the record's first field, as the service sent it
    std::string reason;     // "Reason for Rejection: (Error 12) Account closed" for a rejection
};

class ServiceReply {
public:
    explicit ServiceReply(std::string_view reply);

    // The answer for a check (its CkID as text) to a payee number; nullptr when no record answers it.
    const ReplyAnswer* answerFor(std::int64_t payeeNumber, std::string_view checkId) const;

private:
    void readPiece(std::string_view piece);
    void read(std::string_view record);

    std::unordered_map<std::string, ReplyAnswer> answers_;
};

}  // namespace tp
