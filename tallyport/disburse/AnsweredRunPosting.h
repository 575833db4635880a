// AnsweredRunPosting: the second half of a payment run on its kept reply, in one database
// transaction. Each check of the run gets its outcome from this run's reply: accepted checks are
// posted (CheckPosting, each in a savepoint of its own, so a check that fails is rolled back alone
// and the others go on). A check the reply does not answer is uncertain (held: the service may
// have paid it) when its line was handed to the network, however the exchange ended: answered with
// anything but a record, or in flight at a cancel or a broken connection; only the line the
// service refused the login on (401) is unanswered, and a line never sent is unsent. An acceptance
// of a CkID that another run on record paid is not posted: the service took it as paid before. The same
// commit removes entered splits left marked done and marks the run posted in the journal with
// every check's outcome. Used by the run itself and by the recovery of a run answered but not
// posted, so that both post a reply exactly alike.
#pragma once

#include "CheckOutcome.h"
#include "PaymentRunJournal.h"

#include <string>
#include <vector>

namespace tp {

class HostDatabase;

struct AnsweredRun {
    std::int64_t id = 0;
    std::vector<EnteredCheck> checks;  // in line order
    ExchangeEnd end = ExchangeEnd::Completed;
    std::size_t sentLines = 0;  // lines the exchange reached (answered, with any status)
    std::string reply;
};

// The outcomes of the run's checks, in line order, once committed.
std::vector<CheckResult> PostAnsweredRun(HostDatabase& db, PaymentRunJournal& journal, const AnsweredRun& run);

}  // namespace tp
