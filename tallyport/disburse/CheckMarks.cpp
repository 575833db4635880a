/*
 * Reads the held and paid checks from the payment run journal once, then tells per check which
 * mark it gets and why. Paid on record wins over held, and an unreadable amount adds its own
 * sentence to either.
 */
#include "CheckMarks.h"

#include "CheckOutcome.h"
#include "JournalStamp.h"
#include "PaymentRun.h"
#include "PostingJournal.h"
#include "TextRules.h"

namespace tp {

CheckMarks::CheckMarks(Globals& g) {
    // Without a posting journal nothing is read, so no check gets a mark.
    if (!PostingJournal::exists(g)) return;
    PaymentRunJournal journal(g);
    for (const HeldCheck& held : journal.heldChecks()) {
        // Keyed by numericValueText, the form markOf and reasonOf look up; a CkID held by two runs
        // keeps the run read last.
        heldSince_[numericValueText(held.checkId)] = held.run;
        runTimes_[held.run] = held.sentAt;
    }
    paid_ = paidByKey(journal.paidChecks());
}

CheckMark CheckMarks::markOf(const EnteredCheck& check) const {
    if (paidOnRecord(paid_, check)) return CheckMark::PaidOnRecord;
    if (heldSince_.count(numericValueText(check.id))) return CheckMark::Held;
    return CheckMark::None;
}

const char* CheckMarks::symbol(CheckMark mark) {
    switch (mark) {
    case CheckMark::PaidOnRecord: return "!";
    case CheckMark::Held: return "*";
    default: return "";
    }
}

std::string CheckMarks::reasonOf(const EnteredCheck& check) const {
    std::string reason;
    if (const PaidCheck* before = paidOnRecord(paid_, check)) {
        reason = PaidOnRecordText(check, *before, "is not sent");
    } else if (const auto held = heldSince_.find(numericValueText(check.id)); held != heldSince_.end()) {
        reason = "Check " + checkInWords(check) + " may already be paid: the payment run of " +
                 journalTimeText(runTimes_.at(held->second)) +
                 " sent it and ended without an answer for it. Check with Orvanta before paying it again.";
    }
    // An unreadable amount adds its sentence even to an unmarked check, after a line break when
    // there is already a reason.
    if (!check.amountProblem.empty())
        reason += (reason.empty() ? "" : "\n") + UnreadableAmountText(check, "is not sent");
    return reason;
}

}  // namespace tp
