// CheckOutcome: what became of one check of a payment run, as the run tells the user and the
// journal keeps it, and the run's summary under the completion message: "N checks paid ($TOTAL),
// M rejected, K without an answer." Paid are the checks the service accepted (posted, or not
// posted with a notice that they must not be paid again); without an answer are those sent with no
// answer, those not sent, and those sent but never answered (which the service may have paid).
#pragma once

#include "EnteredCheck.h"
#include "StoredRunCheck.h"

#include <string>
#include <vector>

namespace tp {

struct CheckResult {
    EnteredCheck check;
    CheckOutcome outcome = CheckOutcome::Unsent;
    std::string reason;                // a rejection's reason; the error of a check not posted
    std::string payeeText;             // the payee field of the service's answer, or of the bill line
    std::vector<std::string> notices;  // what its posting has to tell ("Not able to post check # ...")
    std::int64_t printedCheck = 0;     // the register row (CheckDepPrinted.CkID) its posting wrote; 0 for none
};

// The outcome as the command line lists it: "paid", "rejected: Reason for Rejection: ...", ...
std::string outcomeText(const CheckResult& result);
// "#101 to Mary Smith for $100.00": a check in a message.
std::string checkInWords(const EnteredCheck& check);

struct RunSummary {
    int paid = 0, rejected = 0, withoutAnswer = 0;
    Money paidTotal;

    static RunSummary of(const std::vector<CheckResult>& results);
    // "N checks paid ($TOTAL), M rejected, K without an answer."
    std::string text() const;
};

// The lines under the summary for checks not sent and checks sent but not answered, "" when none.
std::string unsentAndUncertainText(const std::vector<CheckResult>& results);

}  // namespace tp
