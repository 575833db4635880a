// JournalPaymentRun: one payment run to owners and vendors as the journal records it (its
// PaymentRuns row): when and by whom it was sent, how many checks for what total, its state, how
// its exchange ended and where its reply is kept, and once posted how many checks were paid, for
// what total, and how many were rejected or got no answer. The one reader of PaymentRuns, for the
// posting history and for the recovery of a run left unfinished. A payment run cannot be undone:
// the money has left the office.
#pragma once

#include "JournalStamp.h"
#include "Money.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tp {

struct Globals;
class HostDatabase;

inline constexpr const char* PaymentRunNotUndoableText =
    "A payment run cannot be undone: the money has left the office.";

// Where a run stands: recorded before its first bill line went out, its reply kept, its accepted
// checks posted, or found sent but never answered (its checks may be paid).
enum class RunState { Sent, Answered, Posted, Interrupted };
// How the run's exchange with the service ended.
enum class ExchangeEnd { Completed, Cancelled, Refused, Broken };

// The words the journal keeps ("sent", "answered", ...; "completed", "cancelled", ...), and back.
std::string runStateWord(RunState state);
std::string exchangeEndWord(ExchangeEnd end);

struct JournalPaymentRun {
    std::int64_t id = 0;
    JournalStamp sent;
    RunState state = RunState::Sent;
    std::string disbursementSha256;
    std::int64_t checkCount = 0;
    Money total;
    // Once answered: how the exchange ended, the lines it reached, the kept reply ("" when empty).
    ExchangeEnd end = ExchangeEnd::Completed;
    std::size_t sentLines = 0;
    std::string replySha256, replyFile;
    // Once posted.
    std::int64_t paid = 0, rejected = 0, unanswered = 0;
    Money paidTotal;

    // "posted", "answered, not yet posted", "interrupted: its checks may be paid", "being sent".
    std::string stateText() const;
};

// Every payment run on record, the latest first; none when the program folder has no journal yet.
std::vector<JournalPaymentRun> readPaymentRunHistory(Globals& g);
// The payment run with this ID, or nothing when none is on record.
std::optional<JournalPaymentRun> readPaymentRun(Globals& g, std::int64_t id);
// The runs sent or answered but not posted, the oldest first, on a connection with the journal
// attached.
std::vector<JournalPaymentRun> readUnfinishedPaymentRuns(HostDatabase& db);

}  // namespace tp
