// The question asked when the program starts on a folder whose posting journal was lost (missing,
// empty or unreadable beside copies or deposits that say it held postings): the user restores it,
// or starts a new journal on purpose, knowing that payments posted before it can no longer be
// caught when they are presented again. Both front ends ask it before anything opens the journal.
#pragma once

namespace tp {

struct Globals;
class Messenger;

inline constexpr const char* PostingJournalTitle = "Orvanta Posting Journal";
// Follows the text of the lost journal (PostingJournal::lost) in the question, default No.
inline constexpr const char* StartNewJournalQuestion =
    "Start a new posting journal now? Payments posted before it cannot then be caught when they are presented again: "
    "a payment file posted before would be posted twice.";
inline constexpr const char* NewJournalStartedText =
    "A new posting journal was started. Payments posted before it cannot be caught when they are presented again: "
    "before posting a payment file that may have been posted before, look for its payments in the Hestora ledgers.";

// True when the journal can be opened: it was not lost, or the user started a new one (and was
// warned). False when the user said No (or nobody answered): opening the journal is refused then,
// with what to restore. An error starting the new journal is shown and gives false.
bool ConfirmPostingJournal(Globals& g, Messenger& messenger);

}  // namespace tp
