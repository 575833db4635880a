// UpdateHestoraLedgers: the work of "Update Hestora Ledgers NOW" on the review screen: posting the
// rows under review to the tenant ledgers with the user's choices, then, after a complete posting,
// "Your Hestora Ledgers are now updated." and the archiving of the payment file, all under the
// folder's payment lock. The screen does the rest (it closes the update command, sets
// LedgersPosted and closes itself when this returns Posted).
//
// This is the seam the ledger posting fills. In this version the posting is not built: the
// command says so and posts nothing.
#pragma once

#include "PostingChoices.h"

namespace tp {

struct Globals;
class Messenger;
class PaymentReview;

enum class PostingOutcome {
    Posted,   // everything was posted and the payment file archived
    Stopped,  // nothing more happens; the review keeps its rows and the payment file stays pending
};

PostingOutcome UpdateHestoraLedgers(Globals& g, Messenger& messenger, PaymentReview& review,
                                    const PostingChoices& choices);

}  // namespace tp
