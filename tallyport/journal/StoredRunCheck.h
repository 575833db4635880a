// StoredRunCheck: one check of a payment run as the journal keeps it (its RunChecks row, with the
// run's time): the check's values as its bill line sent them, the payee key the line carried, what
// became of it, and the register row its posting wrote. The one reader of RunChecks, and the one
// place that says which outcomes mean the check was paid: the "already paid" check before a run
// sends anything, and the remittance advices and payouts, read the same list. An amount the journal
// holds is read exactly or refused, naming the check.
#pragma once

#include "FieldValue.h"
#include "Money.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tp {

class HostDatabase;

// What became of one check of a payment run.
enum class CheckOutcome {
    Paid,             // accepted and posted
    PaidNotPosted,    // accepted, its posting failed: it was paid, it must be posted by hand
    NoLongerEntered,  // accepted, but no longer entered: not posted again
    Rejected,         // the service refused it, with a reason
    Unanswered,       // sent as the service refused the login (401): not taken, not paid
    Unsent,           // never handed to the network (the exchange ended before its line)
    Uncertain,        // handed to the network, no answer read for it: it may have been paid
    HeldOut,          // left out of the run: paid on record, its amount unreadable, or held
};

// Whether the service accepted the check, so the money went out (posted or not).
bool isPaid(CheckOutcome outcome);
// The word the journal keeps for an outcome ("paid", "rejected", "uncertain", ...), and back (a
// word not known is uncertain).
std::string outcomeWord(CheckOutcome outcome);
CheckOutcome outcomeOfWord(const std::string& word);

struct StoredRunCheck {
    std::int64_t run = 0, line = 0;
    std::string runSentAt;  // the run's time, as the journal keeps it
    std::string checkId;    // CkID
    std::int64_t checkRow = 0, idField = 0;
    std::string checkNumber;
    std::optional<std::string> payee, date, invoice, remark;
    Money amount;  // as the bill line sent it (signed as entered)
    FieldValue vendorFlag;
    std::string payeeKey;                 // "O12", "O%12" or "V3"
    std::optional<CheckOutcome> outcome;  // none until the run is posted
    std::int64_t printedCheck = 0;        // CheckDepPrinted.CkID its posting wrote; 0 when none is known
};

struct RunCheckSelection {
    enum class Which {
        All,   // every check
        Paid,  // the checks the service accepted
        Held,  // uncertain checks no user has confirmed yet
    } which = Which::All;
    std::optional<std::int64_t> run;  // of this run only
    std::optional<int> year;          // of the runs sent in this year only
};

// The checks `selection` names, by run and line, on a connection with the journal attached.
std::vector<StoredRunCheck> readRunChecks(HostDatabase& db, const RunCheckSelection& selection);

}  // namespace tp
