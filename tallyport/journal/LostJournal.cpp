/*
 * Asks at start-up whether to start a new posting journal when PostingJournal::lost reports the
 * old one lost, and starts one only on Yes. The answer is stored in g.LastAnswer. A failure while
 * starting is shown through the messenger and gives false.
 */
#include "LostJournal.h"

#include "AppError.h"
#include "Globals.h"
#include "Messenger.h"
#include "PostingJournal.h"

#include <optional>
#include <string>

namespace tp {

bool ConfirmPostingJournal(Globals& g, Messenger& messenger) {
    if (!g.HostDatabase) return true;  // nothing to post to: the start-up said why
    const std::optional<std::string> lost = PostingJournal::lost(g);
    if (!lost) return true;
    const Answer answer = messenger.ask(*lost + "\r\r" + StartNewJournalQuestion, PostingJournalTitle,
                                        MessageIcon::Exclamation, Answer::No);
    g.LastAnswer = static_cast<int>(answer);
    // Any answer other than Yes refuses, so only an explicit Yes replaces the journal.
    if (answer != Answer::Yes) return false;
    try {
        PostingJournal::startAnew(g);
    } catch (const AppError& e) {
        reportError(messenger, e);
        return false;
    }
    messenger.message(NewJournalStartedText, PostingJournalTitle, MessageIcon::Exclamation);
    return true;
}

}  // namespace tp
