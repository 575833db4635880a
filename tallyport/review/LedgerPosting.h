// UpdateHestoraLedgers: the work of "Update Hestora Ledgers NOW" on the review screen (and of the
// command line's post): the rows under review posted to the ledgers with the user's choices, as
// one database transaction, then the payment file archived and "Your Hestora Ledgers are now
// updated.". The screen does the rest (it closes the update command, sets LedgersPosted and closes
// itself when this returns Posted).
//
// The posting holds the folder's payment lock from before its first write to the archiving, so
// two copies of the program never post one file twice. In order: the payment file must still be
// the one the review loaded (same SHA-256); the plan is made with every check (PlanPosting), and a
// failed check is told and posts nothing; the host database is backed up into the archive folder;
// the plan is applied in one transaction, which commits only when the payment file is still the
// one loaded and its dated copy is in the archive folder; then the payment file becomes the last
// download (before the message, so that nothing posted stays pending while the message is up). The
// message lists the tenants whose payments came back when the posting holds returns, with the
// bank's reason when the record carried one, and says which accounts must not be debited again.
// Any stop or error leaves the database as it was and the payment file pending.
#pragma once

#include "PostingChoices.h"
#include "PostingPlanner.h"
#include "PostingRecord.h"

#include <optional>

namespace tp {

struct Globals;
class Messenger;
class PaymentReview;

inline constexpr const char* LedgersUpdatedText = "Your Hestora Ledgers are now updated.";
// Follows LedgersUpdatedText after a posting that holds returns, with one line per return.
inline constexpr const char* ReturnedTenantsText =
    "The payments of these tenants came back; follow up with them (no returned-payment fee was charged: whether "
    "one is due is for the lease, and it is charged in Hestora):";
// After a posting, the returns it left out because they were on record already.
inline constexpr const char* AlreadyRecordedReturnsText =
    "These returns were already recorded as returned and were not posted again:";
inline constexpr const char* PaymentFileChangedText =
    "The payment file has changed since these payments were loaded: another program may have posted or replaced it. "
    "Nothing was posted to the Hestora Ledgers. Please load the payments again.";

enum class PostingOutcome {
    Posted,   // everything was posted and the payment file archived
    Stopped,  // nothing was posted; the review keeps its rows and the payment file stays pending
};

// The plan of posting the review's rows with `choices` today (what a dry run prints).
PlannedPosting PlanReviewPosting(Globals& g, const PaymentReview& review, const PostingChoices& choices);

// Writes the plan in a transaction that is rolled back, as a dry run checks it: what would stop
// the posting while it writes (a missing table or field, a balance that is no plain number or
// would grow past what the ledgers hold), or nothing.
std::optional<Message> TryPostingPlan(Globals& g, const PostingPlan& plan);

PostingOutcome UpdateHestoraLedgers(Globals& g, Messenger& messenger, PaymentReview& review,
                                    const PostingChoices& choices, const PostingRecorder& recorder = {});

}  // namespace tp
