/*
 * Plans and writes a posting of the reviewed rows. Returns are found first and passed to
 * PlanPosting. postPlan then applies the plan in one transaction, whose before-commit step
 * rechecks the payment file, archives a copy and runs the caller's recorder. Afterwards the file
 * is renamed and a message is built from the rows and their returns. TryPostingPlan applies the
 * same plan with a before-commit step that always refuses, so every write is tried and then rolled
 * back.
 */
#include "LedgerPosting.h"

#include "AppError.h"
#include "DatabaseBackup.h"
#include "Globals.h"
#include "Messenger.h"
#include "PaymentArchive.h"
#include "PaymentLock.h"
#include "PaymentReturns.h"
#include "PaymentReview.h"
#include "ReturnReason.h"
#include "TextRules.h"

#include <set>

namespace tp {

namespace {

PlannedPosting planWith(Globals& g, const PaymentReview& review, const PostingChoices& choices,
                        const PaymentReturns& returns) {
    return PlanPosting(g.database(), review.rows(), g.Accounts, choices, g.Today(), returns.rows);
}

}  // namespace

PlannedPosting PlanReviewPosting(Globals& g, const PaymentReview& review, const PostingChoices& choices) {
    return planWith(g, review, choices, FindPaymentReturns(g, review.rows()));
}

namespace {

// The transaction was rolled back: a balance that is no plain number, one that would grow past
// what the ledgers hold exactly, a missing table or field, or any other error while writing.
Message writingStopped(const AppError& e) {
    return {e.numberAndDescription() + "\r\r" + NothingPostedText, PostingStopTitle, MessageIcon::Exclamation, {}};
}

// After a posting that holds returns, the tenants whose payments came back, so that the office
// can follow up, each with the bank's reason when the record carried one; then, for each tenant
// whose return's reason stops debits, that the account must not be debited again ("" without
// returns). The returns left out because they were on record already are named apart.
std::string returnedTenantsText(const std::vector<PaymentRecord>& rows, const PaymentReturns& returns) {
    std::string list, stops, leftOut;
    std::set<std::string> stopped;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PaymentRecord& row = rows[i];
        Money amount;
        // Only rows with a negative amount are returns. A row whose amount cannot be read is
        // skipped, so it cannot stop the message.
        try {
            amount = row.amount();
        } catch (const AppError&) {
            continue;
        }
        if (!(amount < Money())) continue;
        const std::string tenant = row.keyNumber(PaymentColumn::TID);
        const std::string line = "\r" + std::string("Tenant ID #") + tenant + " (" +
                                 trim(row.cell(PaymentColumn::TenantName)) + "): " + amount.abs().toCurrencyText() +
                                 " of " + trim(row.cell(PaymentColumn::Date)) +
                                 (row.returnReason.empty() ? "" : " (" + reasonText(row.returnReason) + ")");
        // Returns already on record go in a separate list that shows the payment's date and the
        // return's date; the rest go in the main list.
        if (returns.alreadyRecorded(i)) {
            const ReturnedPayment& ret = returns.rows[i];
            leftOut += line + ", the payment of " + shortDateText(ret.paymentDate) + " returned on " +
                       shortDateText(ret.returnedOn);
        } else {
            list += line;
        }
        // The set keeps one do-not-debit line per tenant. For example, two R02 returns for tenant
        // 17 give a single line. Left-out returns count here too.
        if (reasonStopsDebits(row.returnReason) && stopped.insert(tenant).second)
            stops += "\r\rThe bank account of Tenant ID #" + tenant + " " + DoNotDebitAgainText;
    }
    std::string text;
    if (!list.empty()) text += std::string("\r\r") + ReturnedTenantsText + list;
    if (!leftOut.empty()) text += std::string("\r\r") + AlreadyRecordedReturnsText + leftOut;
    // Warnings can exist only when some return was listed, and they always follow both lists.
    return text.empty() ? "" : text + stops;
}

}  // namespace

std::optional<Message> TryPostingPlan(Globals& g, const PostingPlan& plan) {
    try {
        // The before-commit step always refuses, so postPlan rolls back after the last step and
        // its result is ignored. Only a thrown AppError becomes a message.
        postPlan(g.database(), plan, [](const AppliedPosting&) { return false; });
    } catch (const AppError& e) {
        return writingStopped(e);
    }
    return std::nullopt;
}

PostingOutcome UpdateHestoraLedgers(Globals& g, Messenger& messenger, PaymentReview& review,
                                    const PostingChoices& choices, const PostingRecorder& recorder) {
    review.PostingStopped = false;
    if (!review.canUpdate()) return PostingOutcome::Stopped;
    const std::optional<PaymentLock> lock = PaymentLock::acquireOrSay(g.ProgramFolder, messenger);
    if (!lock) return PostingOutcome::Stopped;
    BusyPointer busy(messenger);
    // Each stop restores the pointer before it shows its message.
    auto stop = [&](const Message& message) {
        busy.restore();
        messenger.showMessage(message);
        return PostingOutcome::Stopped;
    };
    const Message fileChanged{PaymentFileChangedText, "Hestora Orvanta", MessageIcon::Exclamation, {}};
    if (!review.fileUnchanged()) return stop(fileChanged);

    const PaymentReturns returns = FindPaymentReturns(g, review.rows());
    const PlannedPosting planned = planWith(g, review, choices, returns);
    if (planned.stop) return stop(*planned.stop);

    HostDatabase& db = g.database();
    // The backup runs after planning succeeded and before the first write. Its errors are not
    // caught here; they propagate to the caller.
    backUpHostDatabase(db, g.ProgramFolder);
    std::optional<AppliedPosting> applied;
    try {
        applied = postPlan(db, planned.plan, [&](const AppliedPosting& done) {
            // Refusing here rolls the transaction back, and postPlan returns no value, which
            // becomes the file-changed stop below.
            if (!review.fileUnchanged()) return false;
            // The archive copy is made before the recorder runs, so the record can hold its path.
            // An error here also rolls everything back.
            const std::filesystem::path copy = copyPaymentFileToArchive(g);
            if (recorder) recorder(db, {planned.plan, done, review.rows(), choices, review.fileSha256(), copy});
            return true;
        });
    } catch (const AppError& e) {
        return stop(writingStopped(e));
    }
    if (!applied) return stop(fileChanged);
    lock->sayIfGone(messenger);

    // The ledgers are committed by now, so a failed rename still returns Posted, with a warning
    // not to post the file again.
    try {
        renamePaymentFileToLastDownload(g);
    } catch (const AppError& e) {
        busy.restore();
        messenger.message(std::string(LedgersUpdatedText) +
                              " But the payment file could not be renamed to its last-download name. Its payments "
                              "ARE posted: do not post them again, remove them with 'Delete ALL'.",
                          "Hestora Orvanta", MessageIcon::Exclamation, e.numberAndDescription());
        return PostingOutcome::Posted;
    }
    busy.restore();
    messenger.message(LedgersUpdatedText + returnedTenantsText(review.rows(), returns), "Hestora Orvanta",
                      MessageIcon::Information);
    return PostingOutcome::Posted;
}

}  // namespace tp
