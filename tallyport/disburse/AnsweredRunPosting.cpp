#include "AnsweredRunPosting.h"

#include "AppError.h"
#include "BillLines.h"
#include "CheckPosting.h"
#include "DbTransaction.h"
#include "HostDatabase.h"
#include "JournalStamp.h"
#include "Messenger.h"
#include "RejectionNotice.h"
#include "ServiceReply.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

namespace tp {
namespace {

// A check no record of the reply answers. Every line handed to the network may have been paid,
// whatever ended the exchange, unless the service refused the login on it (401: nothing taken, and
// nothing sent after it); only a line never sent is not.
CheckOutcome unansweredOutcome(const AnsweredRun& run, std::size_t line) {
    if (run.end == ExchangeEnd::Refused && line + 1 == run.sentLines) return CheckOutcome::Unanswered;
    if (line < run.sentLines) return CheckOutcome::Uncertain;
    // The line in flight when a cancel or a broken connection ended the exchange.
    const bool stoppedMidway = run.end == ExchangeEnd::Cancelled || run.end == ExchangeEnd::Broken;
    if (stoppedMidway && line == run.sentLines) return CheckOutcome::Uncertain;
    return CheckOutcome::Unsent;
}

// What the service answered "accepted" for a bill key a run on record paid with another check.
std::string paidBeforeReason(const PaidCheck& before) {
    return "Orvanta answered that check number " + before.check.id + " was paid before (by " +
           checkInWords(before.check) + ", sent on " + journalTimeText(before.sentAt) +
           "): nothing was paid now. Re-enter it in Hestora under a new number.";
}

}  // namespace

std::vector<CheckResult> PostAnsweredRun(HostDatabase& db, PaymentRunJournal& journal, const AnsweredRun& run) {
    const ServiceReply answers(run.reply);
    const std::unordered_map<std::string, PaidCheck> paidBefore = paidByKey(journal.paidChecks(), run.id);
    std::vector<CheckResult> results;
    std::vector<EnteredCheck> accepted;
    for (std::size_t line = 0; line < run.checks.size(); ++line) {
        CheckResult r;
        r.check = run.checks[line];
        r.payeeText = PayeeField(r.check);
        if (const ReplyAnswer* answer = answers.answerFor(r.check.payeeNumber(), r.check.id)) {
            r.outcome = answer->accepted ? CheckOutcome::Paid : CheckOutcome::Rejected;
            r.payeeText = answer->payeeText;
            r.reason = answer->reason;
            const PaidCheck* before = answer->accepted ? paidOnRecord(paidBefore, r.check) : nullptr;
            if (before) {
                r.outcome = CheckOutcome::Rejected;
                r.reason = paidBeforeReason(*before);
            }
            if (r.outcome == CheckOutcome::Paid) accepted.push_back(r.check);
        } else {
            r.outcome = unansweredOutcome(run, line);
            if (r.outcome == CheckOutcome::Unanswered) r.reason = NoAnswerReason;
        }
        results.push_back(std::move(r));
    }

    DbTransaction transaction(db);
    CheckPosting posting(db, accepted);
    for (CheckResult& r : results) {
        if (r.outcome != CheckOutcome::Paid) continue;
        try {
            CheckPosting::Posted posted = posting.post(r.check);
            if (!posted.entered) r.outcome = CheckOutcome::NoLongerEntered;
            r.printedCheck = posted.printedCheck;
            r.notices = std::move(posted.notices);
        } catch (const std::exception& e) {
            // An error that ended the whole transaction (a full disk) ends the posting: the run
            // stays answered and is posted again from its kept reply.
            if (sqlite3_get_autocommit(db.connection().getHandle())) throw;
            r.outcome = CheckOutcome::PaidNotPosted;
            r.reason = errorText(e);
            r.notices = {NotPostedText(r.check, r.reason)};
        }
    }
    // Entered splits marked done ("X") that an earlier, interrupted program left behind.
    db.execute("DELETE FROM SplitChecks WHERE CkType = 'X' COLLATE BINARY");
    journal.markPosted(run.id, results);
    transaction.commit();
    return results;
}

}  // namespace tp
