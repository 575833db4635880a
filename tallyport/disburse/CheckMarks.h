// CheckMarks: what the list of entered checks shows beside a check a payment run will not simply
// send, read from the journal once per listing: "!" for a check a run on record paid (or one whose
// number a paid check used), never sent again; "*" for a check a run sent and ended without an
// answer for, asked about before it is sent again; and "?" in place of an amount that cannot be
// read, never sent until corrected. The screen and the command line show the same marks, with the
// same legends and, per check, the same reason.
#pragma once

#include "EnteredCheck.h"
#include "PaymentRunJournal.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace tp {

struct Globals;

enum class CheckMark { None, PaidOnRecord, Held };

inline constexpr const char* HeldMarkLegend =
    "* may already be paid: sent by a payment run that ended without an answer for it; check with Orvanta before "
    "paying it again.";
// Followed by where the reason is shown.
inline constexpr const char* PaidMarkLegend =
    "! paid by a payment run on record (or its number was used by a check paid): it is not sent again";
inline constexpr const char* UnreadableAmountLegend =
    "? the amount cannot be read as a plain number: the check is not sent until it is corrected.";
// What stands in the amount column for an amount that cannot be read.
inline constexpr const char* UnreadableAmountMark = "?";

class CheckMarks {
public:
    // Reads the held and paid checks on record (none when the folder has no journal yet).
    explicit CheckMarks(Globals& g);
    CheckMarks() = default;

    CheckMark markOf(const EnteredCheck& check) const;
    // "!" or "*" or "".
    static const char* symbol(CheckMark mark);
    // Why the check is marked, in a sentence: the reason a run gives for leaving it out; "" when
    // it is not marked.
    std::string reasonOf(const EnteredCheck& check) const;

private:
    std::unordered_map<std::string, std::int64_t> heldSince_;  // CkID as a number -> its run
    std::unordered_map<std::int64_t, std::string> runTimes_;
    std::unordered_map<std::string, PaidCheck> paid_;
};

}  // namespace tp
