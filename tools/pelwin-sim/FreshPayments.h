// FreshPayments makes the payments a run of the stand-in hands out new each time it starts: in the
// records of the payment file, "{today}" becomes today's date as the service writes dates
// (MM/DD/YYYY, local time) and each "{check}" a check number no earlier run handed out (kept in
// the state file). A demo thus always has payments to download that were never posted before.
// With returns asked for (Options::returnEvery), every N-th start also hands out, after them, the
// return of the first payment an earlier start handed out and no start returned yet: the same
// record with the amount negative, dated today (payment and deposit date), with the bank's reason
// code as a tenth field.
#pragma once

#include "ServiceState.h"

#include <string>

namespace pelwin {

class FreshPayments {
public:
    // `records` as read from the payment file; the check numbers are taken from `state`, which
    // also keeps the payments handed out and the starts counted for the returns. `today`
    // (MM/DD/YYYY) is the date written for today; empty, the calendar's.
    static std::string fill(const std::string& records, ServiceState& state, unsigned long returnEvery = 0,
                            const std::string& returnReason = "", const std::string& today = "");

private:
    static std::string fillPlaceholders(const std::string& records, ServiceState& state, const std::string& date);
};

} // namespace pelwin
