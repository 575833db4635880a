// PaidRunCheck: a check of a payment run that the service accepted, as the journal keeps it (its
// RunChecks row, with the run's date): the payee key its bill line carried, the check's values as
// they were sent, the amount paid, and the register row its posting wrote. Accepted checks whose
// posting failed, or that were no longer entered, were paid all the same and are read too; rejected,
// unanswered, unsent and uncertain checks are not (StoredRunCheck says which outcomes are paid).
// The readers for a remittance advice (one run) and for the payouts of a year (by the run's date).
// An amount the journal holds that cannot be read exactly is refused, naming the check.
#pragma once

#include "Money.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tp {

struct Globals;

struct PaidRunCheck {
    std::int64_t run = 0;
    std::string runDate;   // the ISO date the run was sent
    std::string payeeKey;  // "O12", "O%12" or "V3"
    std::string payee;     // the payee as the check names it
    std::string checkId;   // CkID
    std::string date;      // the check's ISO date, "" for none
    std::string invoice, remark;
    Money amount;                   // as paid (the bill line's absolute amount)
    std::int64_t printedCheck = 0;  // CheckDepPrinted.CkID its posting wrote; 0 when none is known
};

// The paid checks of one run, in the order of its bill lines.
std::vector<PaidRunCheck> readPaidChecksOfRun(Globals& g, std::int64_t run);
// The paid checks of the runs sent in `year`, by run and line.
std::vector<PaidRunCheck> readPaidChecksOfYear(Globals& g, int year);

}  // namespace tp
