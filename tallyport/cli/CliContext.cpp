#include "CliContext.h"

#include "Globals.h"
#include "IdFile.h"
#include "LostJournal.h"
#include "StartUp.h"

#include <filesystem>
#include <ostream>

namespace tp::cli {

bool CliContext::startUp(bool usesJournal) {
    StartUpOutcome outcome = RunStartUp(g, messenger, store, nullptr, [](Globals& globals, Messenger&) {
        LoadIDFile(globals.ProgramFolder, globals.Accounts);
    });
    if (outcome == StartUpOutcome::EndProgram) {
        std::error_code ec;
        if (!folderNote.empty() && !std::filesystem::exists(g.DatabasePath, ec)) out << folderNote << std::endl;
        return false;
    }
    // A stored login that cannot be decoded ends the command after its message: nothing goes on
    // with an empty address.
    if (outcome == StartUpOutcome::Stopped && g.Login.LoginMissing) return false;
    // A lost journal is restored, or started anew on purpose (--yes), before anything opens it.
    return !usesJournal || ConfirmPostingJournal(g, messenger);
}

}  // namespace tp::cli
