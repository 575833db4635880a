// AnsweredRunPosting: the second half of a payment run on its kept reply, in one database
// transaction. Each check of the run gets its outcome from this run's reply: accepted checks are
// posted (CheckPosting, each in a savepoint of its own, so a check that fails is rolled back alone
// and the others go on), a check the reply does not answer is unanswered when its line was sent,
// uncertain when its line was in flight as the exchange broke, and unsent after that. The same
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
