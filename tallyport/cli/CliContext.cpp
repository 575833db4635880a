#include "CliContext.h"

#include "Globals.h"
#include "IdFile.h"
#include "StartUp.h"

namespace tp::cli {

bool CliContext::startUp() {
    StartUpOutcome outcome = RunStartUp(g, messenger, store, nullptr, [](Globals& globals, Messenger&) {
        LoadIDFile(globals.ProgramFolder, globals.Accounts);
    });
    return outcome != StartUpOutcome::EndProgram;
}

}  // namespace tp::cli
