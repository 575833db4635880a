#include "LedgerPosting.h"

#include "Messenger.h"
#include "PaymentReview.h"

namespace tp {

PostingOutcome UpdateHestoraLedgers(Globals&, Messenger& messenger, PaymentReview& review, const PostingChoices&) {
    // The ledger posting is not part of this version.
    messenger.message("This command is not available in this version of Orvanta.", "Hestora Orvanta",
                      MessageIcon::Information);
    review.PostingStopped = false;
    return PostingOutcome::Stopped;
}

}  // namespace tp
