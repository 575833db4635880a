// FreshPayments makes the payments a run of the stand-in hands out new each time it starts: in the
// records of the payment file, "{today}" becomes today's date as the service writes dates
// (MM/DD/YYYY, local time) and each "{check}" a check number no earlier run handed out (kept in
// the state file). A demo thus always has payments to download that were never posted before.
#pragma once

#include "ServiceState.h"

#include <string>

namespace pelwin {

class FreshPayments {
public:
    // `records` as read from the payment file; the check numbers are taken from `state`. `today`
    // (MM/DD/YYYY) is the date written for "{today}"; empty, today's date.
    static std::string fill(const std::string& records, ServiceState& state, const std::string& today = "");
};

} // namespace pelwin
