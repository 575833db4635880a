// PaymentRunJournal: the payment runs on record in the posting journal (PaymentRuns and
// RunChecks). A run is recorded as sent, with every check as it goes out, before its first bill
// line; marked answered, with the kept reply's SHA-256, as soon as the exchange ends; and marked
// posted, with each check's outcome, in the transaction that posts its accepted checks. A run found
// sent but never answered becomes interrupted: its checks are uncertain (the service may have paid
// them) and held out of later runs until a user confirms them. Works on the host database's
// connection with the journal attached; the caller holds the payment lock.
#pragma once

#include "CheckOutcome.h"
#include "EnteredCheck.h"
#include "JournalPaymentRun.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tp {

struct Globals;
class HostDatabase;

// A check sent by an interrupted run (or in flight when an exchange broke), not yet confirmed.
struct HeldCheck {
    std::int64_t run = 0;
    std::int64_t line = 0;
    std::string sentAt;  // the run's time, as the journal keeps it
    std::string checkId;
};

// A check a run on record paid: the service accepted it (posted, or not posted).
struct PaidCheck {
    std::int64_t run = 0;
    std::string sentAt;  // the run's time, as the journal keeps it
    EnteredCheck check;  // as it was sent
    CheckOutcome outcome = CheckOutcome::Paid;
};

class PaymentRunJournal {
public:
    // Attaches the journal (made when missing); outside a transaction only.
    explicit PaymentRunJournal(Globals& g);

    // Records the run as sent and confirms `released` held checks, in one commit.
    std::int64_t recordSent(const std::string& disbursementSha256, const std::vector<EnteredCheck>& checks,
                            const std::vector<HeldCheck>& released);
    // Marks the run answered: how the exchange ended, the lines it reached, the kept reply.
    void markAnswered(std::int64_t run, ExchangeEnd end, std::size_t sentLines, const std::string& replySha256,
                      const std::string& replyFile);
    // Marks the run posted with each check's outcome (`results` in line order), inside the
    // caller's transaction.
    void markPosted(std::int64_t run, const std::vector<CheckResult>& results);
    // A run found sent but never answered: interrupted, every check of it uncertain.
    void markInterrupted(std::int64_t run);

    // Runs sent or answered but not posted, the oldest first.
    std::vector<JournalPaymentRun> unfinishedRuns();
    // The checks of a run as they were sent, in line order.
    std::vector<EnteredCheck> checksOf(std::int64_t run);
    // Every uncertain check not yet confirmed, by run and line.
    std::vector<HeldCheck> heldChecks();
    // Every check a run on record paid, by run and line.
    std::vector<PaidCheck> paidChecks();

private:
    HostDatabase& db_;
};

// The held checks among `checks` (by CkID).
std::vector<HeldCheck> heldAmong(const std::vector<HeldCheck>& held, const std::vector<EnteredCheck>& checks);
// The CkIDs of held checks, as numbers, for looking up a list of thousands of checks.
std::unordered_set<std::string> heldCheckKeys(const std::vector<HeldCheck>& held);
bool isHeld(const std::unordered_set<std::string>& heldKeys, const EnteredCheck& check);

// The paid checks on record by their CkID as a number (the service knows a bill by it); of several
// the latest. `exceptRun` leaves one run's own checks out.
std::unordered_map<std::string, PaidCheck> paidByKey(std::vector<PaidCheck> paid, std::int64_t exceptRun = 0);
const PaidCheck* paidOnRecord(const std::unordered_map<std::string, PaidCheck>& paid, const EnteredCheck& check);
// Whether `check` is the check on record (payee, amount and date alike), not another one under its
// number.
bool sameCheck(const EnteredCheck& check, const EnteredCheck& onRecord);

}  // namespace tp
