// JournalPaymentRun: one payment run to owners and vendors as the journal records it (its
// PaymentRuns row), for the posting history: when and by whom it was sent, how many checks for what
// total, its state, and once posted how many checks were paid, for what total, and how many were
// rejected or got no answer. A payment run cannot be undone: the money has left the office.
#pragma once

#include "JournalStamp.h"
#include "Money.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tp {

struct Globals;

inline constexpr const char* PaymentRunNotUndoableText =
    "A payment run cannot be undone: the money has left the office.";

struct JournalPaymentRun {
    std::int64_t id = 0;
    JournalStamp sent;
    std::string state;  // sent, answered, posted, interrupted
    std::int64_t checkCount = 0;
    Money total;
    std::int64_t paid = 0, rejected = 0, unanswered = 0;
    Money paidTotal;

    // "posted", "answered, not yet posted", "interrupted: its checks may be paid", "being sent".
    std::string stateText() const;
};

// Every payment run on record, the latest first; none when the program folder has no journal yet.
std::vector<JournalPaymentRun> readPaymentRunHistory(Globals& g);
// The payment run with this ID, or nothing when none is on record.
std::optional<JournalPaymentRun> readPaymentRun(Globals& g, std::int64_t id);

}  // namespace tp
