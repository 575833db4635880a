/*
 * Wraps the ledger posting with the posting journal. PreviewPosting looks up a journal batch for
 * the payment file's SHA-256 and checks whether the ledger still holds that batch's rows.
 * UpdateLedgersWithJournal acts on that preview: it archives an already-posted file, or asks
 * before posting it again. It then asks about repeated payments and unmatched returns, and posts
 * with a recorder that writes the journal batch inside the posting's transaction. After a posting
 * the journal is backed up; a failed backup is only reported.
 */
#include "JournaledPosting.h"

#include "AppError.h"
#include "BatchRecorder.h"
#include "DatabaseBackup.h"
#include "Globals.h"
#include "HostJournalMode.h"
#include "JournalBatch.h"
#include "LedgerPosting.h"
#include "Messenger.h"
#include "PaymentArchive.h"
#include "PaymentLock.h"
#include "PaymentReturns.h"
#include "PaymentReview.h"
#include "PostingJournal.h"
#include "PostingWrites.h"
#include "RepeatedPayments.h"

namespace tp {
namespace {

// The payment file of a posting on record: archived under the payment lock, without posting.
JournaledOutcome finishArchiving(Globals& g, Messenger& messenger, PaymentReview& review, const std::string& postedAt) {
    const std::optional<PaymentLock> lock = PaymentLock::acquireOrSay(g.ProgramFolder, messenger);
    if (!lock) return JournaledOutcome::Stopped;
    // The file is checked again now that the lock is held, since it may have been replaced between
    // the preview and now.
    if (!review.fileUnchanged()) {
        messenger.message(PaymentFileChangedText, "Hestora Orvanta", MessageIcon::Exclamation);
        return JournaledOutcome::Stopped;
    }
    // A failed rename leaves the file pending, so the message tells the user to delete its
    // payments rather than post them again.
    try {
        renamePaymentFileToLastDownload(g);
    } catch (const AppError& e) {
        messenger.message(AlreadyPostedText(postedAt) +
                              " But the payment file could not be renamed to its last-download name: remove its "
                              "payments with 'Delete ALL'.",
                          "Hestora Orvanta", MessageIcon::Exclamation, e.numberAndDescription());
        return JournaledOutcome::Stopped;
    }
    messenger.message(AlreadyPostedText(postedAt) + " The payment file is now archived.", "Hestora Orvanta",
                      MessageIcon::Information);
    return JournaledOutcome::AlreadyPosted;
}

}  // namespace

std::string NotInLedgerQuestion(const std::string& postedAt) {
    return "The journal says these payments were posted on " + journalTimeText(postedAt) +
           ", but the ledger does not hold them (was the database restored from a backup?). Post them now?";
}

std::string AlreadyPostedText(const std::string& postedAt) {
    return "These payments were already posted on " + journalTimeText(postedAt) +
           ": the payment file is the same, byte for byte, as the one posted then. They were not posted again.";
}

PostingPreview PreviewPosting(Globals& g, const PaymentReview& review) {
    PostingPreview preview;
    // The stop is assigned inside the condition. Both a stop and a folder without a journal return
    // at once, with postedAt left empty.
    if ((preview.stop = unsafeModeStop(g)) || !PostingJournal::exists(g)) return preview;
    const PostingJournal journal = PostingJournal::open(g);
    if (const std::optional<JournalBatch> batch = postedBatchOfFile(journal, review.fileSha256())) {
        preview.postedAt = batch->posted.at;
        preview.postedBatch = batch->id;
        // The journal's word is taken only when the ledger holds the rows that posting wrote: a host
        // file restored from a backup, or a journal from another folder, does not.
        preview.inLedger = !findChangedRow(journal, batch->id);
    }
    return preview;
}

JournaledOutcome UpdateLedgersWithJournal(Globals& g, Messenger& messenger, PaymentReview& review,
                                          const PostingChoices& choices) {
    review.PostingStopped = false;
    if (!review.canUpdate()) return JournaledOutcome::Stopped;
    const PostingPreview preview = PreviewPosting(g, review);
    if (preview.stop) {
        messenger.showMessage(*preview.stop);
        return JournaledOutcome::Stopped;
    }
    // Called for its side effect of creating the journal file; the returned object is discarded.
    PostingJournal::open(g);  // made now when missing: the posting is recorded in it
    bool postAgain = false;
    if (preview.postedAt) {
        // The journal and the ledger agree, so the file is archived only, with no posting and no
        // further questions.
        if (preview.inLedger) return finishArchiving(g, messenger, review, *preview.postedAt);
        const Answer answer = messenger.ask(NotInLedgerQuestion(*preview.postedAt), RepeatedPaymentsTitle,
                                            MessageIcon::Exclamation, Answer::No);
        g.LastAnswer = static_cast<int>(answer);
        if (answer != Answer::Yes) return JournaledOutcome::Stopped;
        postAgain = true;
    }

    // Asked already when the journal's posting of this very file is not in the ledger.
    const PaymentReturns returns = FindPaymentReturns(g, review.rows());
    // The repeated-payment question is skipped once the user has agreed to post this very file
    // again; returns are still looked up for the plan.
    const RepeatedPayments repeats = postAgain ? RepeatedPayments{} : FindRepeatedPayments(g, review.rows(), &returns);
    if (repeats.any()) {
        const Answer answer = messenger.ask(repeats.question(), RepeatedPaymentsTitle, MessageIcon::Exclamation);
        g.LastAnswer = static_cast<int>(answer);
        if (answer != Answer::Yes) return JournaledOutcome::Stopped;
    }
    // Returns for which no payment was found on record are asked about too, with No as the
    // default.
    if (returns.unmatched() > 0) {
        const Answer answer =
            messenger.ask(returns.unmatchedQuestion(review.rows()), ReturnsTitle, MessageIcon::Exclamation, Answer::No);
        g.LastAnswer = static_cast<int>(answer);
        if (answer != Answer::Yes) return JournaledOutcome::Stopped;
    }

    // The recorder is called from postPlan's before-commit step, so the journal batch commits or
    // rolls back together with the ledger rows.
    const PostingOutcome outcome = UpdateHestoraLedgers(
        g, messenger, review, choices,
        [](HostDatabase& db, const PostingRecord& record) { recordPostingBatch(db, record, JournalStamp::now()); });
    if (outcome != PostingOutcome::Posted) return JournaledOutcome::Stopped;
    // The journal's newest copy in the archive folder holds this posting too.
    try {
        backUpAttached(g.database(), g.ProgramFolder, PostingJournal::Schema);
    } catch (const AppError& e) {
        reportError(messenger, e);
    }
    return JournaledOutcome::Posted;
}

}  // namespace tp
