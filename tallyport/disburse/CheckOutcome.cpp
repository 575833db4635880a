/*
 * Turns check outcomes into the words a payment run shows: one phrase per check, the summary's
 * counts and total, and the lists of uncertain and unsent checks. RunSummary::of sorts each result
 * into paid, rejected or without an answer, and leaves held-out checks uncounted.
 */
#include "CheckOutcome.h"

namespace tp {
namespace {

std::string listOf(const std::vector<CheckResult>& results, CheckOutcome outcome) {
    std::string list;
    for (const CheckResult& r : results)
        if (r.outcome == outcome) list += (list.empty() ? "" : ", ") + checkInWords(r.check);
    return list;
}

}  // namespace

std::string outcomeText(const CheckResult& result) {
    switch (result.outcome) {
    case CheckOutcome::Paid: return "paid";
    case CheckOutcome::PaidNotPosted: return "paid, NOT posted (" + result.reason + "): post it manually";
    case CheckOutcome::NoLongerEntered: return "paid, no longer entered: not posted again";
    case CheckOutcome::Rejected: return "rejected: " + result.reason;
    case CheckOutcome::Unanswered: return "no answer: not paid, still entered";
    case CheckOutcome::Unsent: return "not sent: still entered";
    case CheckOutcome::Uncertain: return "sent, no answer read: may be paid, held until confirmed";
    case CheckOutcome::HeldOut:
        return result.reason.empty() ? "held out: may already be paid" : "not sent: " + result.reason;
    }
    return "";
}

std::string checkInWords(const EnteredCheck& check) {
    // The amount is shown as its absolute value, so a stored negative still reads as a payment.
    return "#" + check.id + " to " + check.payee.value_or("") + " for " + check.amount.abs().toCurrencyText();
}

RunSummary RunSummary::of(const std::vector<CheckResult>& results) {
    RunSummary s;
    for (const CheckResult& r : results) {
        // The total sums absolute amounts: checks of -100.00 and 50.00 give $150.00.
        if (isPaid(r.outcome)) {
            ++s.paid;
            s.paidTotal = s.paidTotal + r.check.amount.abs();
        } else if (r.outcome == CheckOutcome::Rejected) {
            ++s.rejected;
        } else if (r.outcome != CheckOutcome::HeldOut) {
            ++s.withoutAnswer;
        }
    }
    return s;
}

std::string RunSummary::text() const {
    // Only "check" follows the count into the singular; the other two phrases stay fixed.
    return std::to_string(paid) + (paid == 1 ? " check" : " checks") + " paid (" + paidTotal.toCurrencyText() + "), " +
           std::to_string(rejected) + " rejected, " + std::to_string(withoutAnswer) + " without an answer.";
}

std::string unsentAndUncertainText(const std::vector<CheckResult>& results) {
    std::string text;
    if (const std::string uncertain = listOf(results, CheckOutcome::Uncertain); !uncertain.empty())
        text +=
            "Sent, but no answer could be read for them (Orvanta may have paid them; they are held out of the "
            "next run until you confirm them): " +
            uncertain + ".";
    if (const std::string unsent = listOf(results, CheckOutcome::Unsent); !unsent.empty())
        text += std::string(text.empty() ? "" : "\r") + "Not sent (still entered, to be sent again): " + unsent + ".";
    return text;
}

}  // namespace tp
