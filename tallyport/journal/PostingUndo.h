// Undoing the last posting: the latest posting on record that was not undone is taken back whole,
// so that its payment file can be corrected and posted anew. It is refused, with the reason, while
// a payment file is pending (the undone posting's file becomes the pending one), when a row the
// posting wrote was changed or removed since, and when the archived copy of its payment file is
// missing or is not the file that was posted. Otherwise the user is asked, and then, under the
// folder's payment lock and after a backup of the host database into the archive folder:
//   1. the payment file is written again from its archived copy, atomically;
//   2. one transaction over the host database and the journal deletes the rows the posting added,
//      subtracts the amounts it added to balances (activity since is kept), and marks the posting
//      undone; an error, or a row found changed after all, rolls it back and removes the file again.
// The file is written before the commit, not after it: a crash in between leaves the posting in
// place with a pending file that is exactly the posted one, which the update command recognises
// by its SHA-256 and archives without posting it again. Written after the commit, a crash would
// leave the posting undone with its payments neither posted nor pending.
// A recorded return (a return recorded against a posted payment, without a payment file) is undone
// the same way, without the pending file: its payment then stands as posted again. As the latest
// posting is the one undone, a payment's posting cannot be undone while a later return of it stands;
// a journal that says otherwise (edited, or from elsewhere) gets the undo refused, saying which.
#pragma once

#include <functional>

namespace tp {

struct Globals;
class Messenger;

enum class UndoOutcome {
    Undone,
    NothingToUndo,  // no posting on record that is not undone
    Refused,        // said why (or the login or the payment lock was missing); nothing changed
    NotConfirmed,   // the user answered No
};

inline constexpr const char* PostingHistoryTitle = "Orvanta Posting History";
inline constexpr const char* NothingToUndoText = "There is no posting to undo.";
inline constexpr const char* UndoWhilePendingText =
    "A payment file is waiting to be posted. Post its payments, or remove them with 'Delete ALL', before you undo a "
    "posting: the payment file of the posting you undo becomes the pending one again.";

// `whenUndone` runs once the posting is undone, before the user is told (the history screen shows
// it undone first).
UndoOutcome UndoLastPosting(Globals& g, Messenger& messenger, const std::function<void()>& whenUndone = {});

}  // namespace tp
