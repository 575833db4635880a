// The update command ("Update Hestora Ledgers NOW" on the review screen, and the command line's
// post) with the posting journal:
//   1. a payment file whose SHA-256 equals a posting on record that was not undone has been posted
//      already (the program stopped between the commit and the archiving): it is not posted again;
//      the user is told and the file gets its last-download name, under the payment lock;
//   2. payments that look like payments already posted, or listed twice in the file, are asked
//      about: "N of these payments look like payments already posted on DATE. Post them anyway?";
//      Yes posts all of them, No posts nothing and leaves the payment file pending;
//   0. before anything, a host database whose journal mode cannot commit it together with the
//      journal (write-ahead log) refuses the posting, saying why and what to do;
//   3. the posting itself (UpdateHestoraLedgers), whose journal rows are written in its own
//      transaction, so that the ledgers and the journal commit together or not at all.
#pragma once

#include "Messenger.h"
#include "PostingChoices.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tp {

struct Globals;
class Messenger;
class PaymentReview;

enum class JournaledOutcome {
    Posted,         // posted and archived (the screen closes)
    AlreadyPosted,  // posted before: archived without posting again (the screen closes)
    Stopped,        // nothing was posted; the payment file stays pending
};

// Asked (default No) when the journal has a posting of the same payment file, made at `postedAt`
// (as the journal keeps it), whose rows the ledger does not hold as written.
std::string NotInLedgerQuestion(const std::string& postedAt);
// Said when the journal's posting of the same payment file is in the ledger.
std::string AlreadyPostedText(const std::string& postedAt);

// What the update command decides about the review before it asks or writes anything, in its
// order: a host database it cannot commit with the journal stops it; then a posting on record of
// this very payment file is either in the ledger (the file is archived, not posted again) or not
// (the user is asked, default No). The dry run and the posting both take it from here, so that they
// cannot disagree.
struct PostingPreview {
    std::optional<Message> stop;
    // The journal's posting of this payment file, with the time it was made, when there is one.
    std::optional<std::string> postedAt;
    std::int64_t postedBatch = 0;
    bool inLedger = false;  // the ledger holds that posting's rows as written
};
PostingPreview PreviewPosting(Globals& g, const PaymentReview& review);

JournaledOutcome UpdateLedgersWithJournal(Globals& g, Messenger& messenger, PaymentReview& review,
                                          const PostingChoices& choices);

}  // namespace tp
