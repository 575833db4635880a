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
    if (outcome != StartUpOutcome::EndProgram) return true;
    std::error_code ec;
    if (!folderNote.empty() && !std::filesystem::exists(g.DatabasePath, ec)) out << folderNote << std::endl;
    return false;
}

}  // namespace tp::cli
