// ReturnReason: why a bank sent a rent payment back, as the common ACH return codes name it (R01
// Insufficient funds, R02 Account closed, ...). A return may carry one of them or none; it is kept
// in the journal, written in the reversal's remark and shown in the history. After some of them
// the tenant's bank account must not be debited again until the tenant gives new bank details or a
// new authorization, and the user is told so.
#pragma once

#include <string>
#include <vector>

namespace tp {

struct ReturnReason {
    const char* code;     // "R01"
    const char* meaning;  // "Insufficient funds"
    bool stopsDebits;     // the account must not be debited again without new details
};

// The codes a return may carry, in their order.
const std::vector<ReturnReason>& returnReasons();
// Whether `code` is one of them ("" is none, which is allowed too).
bool isReturnReason(const std::string& code);
// "R01 Insufficient funds" for a known code, the code itself otherwise, "" for none.
std::string reasonText(const std::string& code);
// Whether after a return with `code` the tenant's account must not be debited again.
bool reasonStopsDebits(const std::string& code);

inline constexpr const char* DoNotDebitAgainText =
    "must not be debited again until the tenant gives new bank details or a new authorization.";

}  // namespace tp
