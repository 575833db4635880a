// CliContext: what a command of tallyport-cli works with: the run's shared state, the messenger on
// the terminal, the settings store and the output; and the start-up sequence as the front end
// runs it (no login screen: a missing login is left to the login check of the commands that need
// the service; the ID file is loaded in place of a payment download).
#pragma once

#include "CommandHints.h"
#include "DesktopNotice.h"

#include <iosfwd>
#include <string>

namespace tp {
struct Globals;
class Messenger;
class CredentialStore;
}  // namespace tp

namespace tp::cli {

class CliContext {
public:
    CliContext(Globals& g, Messenger& messenger, CredentialStore& store, std::ostream& out, std::istream& in,
               const CommandHints& hints)
        : g(g), messenger(messenger), store(store), out(out), in(in), hints(hints) {}

    // False when the command cannot go on (the database is missing: the message was shown, and
    // then folderNote, which says where the program looked; or the stored login cannot be decoded:
    // the message was shown; or, for a command that works with the posting journal, the journal was
    // lost and no new one was started: the question said what to restore).
    bool startUp(bool usesJournal = true);

    Globals& g;
    Messenger& messenger;
    CredentialStore& store;
    std::ostream& out;
    std::istream& in;
    std::string folderNote;
    const CommandHints& hints;  // the commands to name in hints
    // Tells a desktop session about payments waiting for review (download --scheduled); none: no one.
    DesktopNotifier* notifier = nullptr;
};

}  // namespace tp::cli
