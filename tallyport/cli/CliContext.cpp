#include "CliContext.h"

#include "Globals.h"
#include "IdFile.h"
#include "StartUp.h"

#include <filesystem>
#include <ostream>

namespace tp::cli {

bool CliContext::startUp() {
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
    return !(outcome == StartUpOutcome::Stopped && g.Login.LoginMissing);
}

}  // namespace tp::cli
