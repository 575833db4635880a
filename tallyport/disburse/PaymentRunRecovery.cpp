/*
 * Finishes payment runs the journal shows as unfinished before new payment work starts. A run that
 * was only sent becomes interrupted. An answered run is posted from its kept reply, looked up by
 * the reply's recorded SHA-256. The messenger tells the user what was posted, gives each check's
 * notices, and names what stays unsent or uncertain. RecoverPaymentRuns takes the payment lock
 * itself and returns quietly when there is no journal or the lock is not free.
 */
#include "PaymentRunRecovery.h"

#include "AnsweredRunPosting.h"
#include "CheckPosting.h"
#include "DistributionFiles.h"
#include "ExchangeFiles.h"
#include "FileDigest.h"
#include "Globals.h"
#include "JournalStamp.h"
#include "Messenger.h"
#include "PaymentLock.h"
#include "PaymentRun.h"
#include "PostingJournal.h"
#include "ReportedCommand.h"

#include <algorithm>

namespace tp {

std::string RecoveredRunText(const std::string& sentAt, int accepted) {
    return "A payment run of " + journalTimeText(sentAt) + " was answered by the service but not yet posted; its " +
           std::to_string(accepted) + " accepted checks are now posted.";
}

std::string ChangedReplyText(const std::string& sentAt, const std::string& replyFile) {
    return "A payment run of " + journalTimeText(sentAt) + " was answered by the service but not yet posted, and " +
           "its kept reply " + replyFile +
           " is no longer the reply the service sent (it was changed or removed since). Nothing was posted and "
           "nothing was changed. Put the reply back as the service sent it (an earlier copy may be in the archive "
           "folder), or ask Orvanta which checks of that run were paid. No payment run can be made until then.";
}

// Returns true when there is no journal. Otherwise it is false only when some answered run's kept
// reply could not be had, and later runs are still finished after such a run.
bool FinishUnfinishedRuns(Globals& g, Messenger& messenger) {
    if (!PostingJournal::exists(g)) return true;
    PaymentRunJournal journal(g);
    bool finished = true;
    for (const JournalPaymentRun& run : journal.unfinishedRuns()) {
        // A run still in Sent state has no answer on record, so its checks become uncertain rather
        // than posted.
        if (run.state == RunState::Sent) {
            journal.markInterrupted(run.id);
            continue;
        }
        // With no recorded reply digest the run is posted from empty reply text, so none of its
        // checks finds an answer; otherwise the reply is looked up by its digest, and an empty
        // result stops this run's posting.
        const std::optional<std::string> reply =
            run.replySha256.empty() ? std::optional<std::string>("") : KeptReply(g, run.replySha256);
        if (!reply) {
            messenger.message(ChangedReplyText(run.sent.at, run.replyFile), "Hestora Orvanta",
                              MessageIcon::Exclamation);
            finished = false;
            continue;
        }
        const AnsweredRun answered{run.id, journal.checksOf(run.id), run.end, run.sentLines, *reply};
        const std::vector<CheckResult> results = PostAnsweredRun(g.database(), journal, answered);
        // Only Paid outcomes count as accepted in the message: 5 paid and 2 rejected gives "its 5
        // accepted checks".
        const auto accepted = std::count_if(results.begin(), results.end(),
                                            [](const CheckResult& r) { return r.outcome == CheckOutcome::Paid; });
        messenger.message(RecoveredRunText(run.sent.at, static_cast<int>(accepted)), ProcessCompleteTitle,
                          MessageIcon::Information);
        // What the run itself would have said: every notice, accepted checks no longer entered
        // among them, and the checks it holds.
        for (const CheckResult& r : results)
            for (const std::string& notice : r.notices)
                messenger.message(notice, PostTransactionTitle, MessageIcon::Information);
        if (const std::string more = unsentAndUncertainText(results); !more.empty())
            messenger.message(more, ProcessCompleteTitle, MessageIcon::Exclamation);
        // The run's own disbursement file, when no later run replaced it, becomes the last upload.
        runReported(messenger, [&] {
            const std::filesystem::path file = g.pathOf(g.Files.DisbursementFileName);
            // The file on disk is kept as the last upload only when its SHA-256 equals the digest
            // recorded when this run was sent, so a file written by a later run is left alone.
            if (fileExists(file) && fileSha256(file) == run.disbursementSha256) KeepLastUpload(g);
        });
    }
    return finished;
}

void RecoverPaymentRuns(Globals& g, Messenger& messenger) {
    if (!PostingJournal::exists(g)) return;
    const std::optional<PaymentLock> lock = PaymentLock::tryAcquire(g.ProgramFolder);
    // When the lock is taken elsewhere this returns without finishing anything, leaving the runs
    // to the lock holder.
    if (!lock) return;
    FinishUnfinishedRuns(g, messenger);
}

}  // namespace tp
