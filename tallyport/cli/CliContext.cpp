#include "CliContext.h"

#include "Globals.h"
#include "IdFile.h"
#include "StartUp.h"

namespace tp::cli {

bool CliContext::startUp() {
    StartUpOutcome outcome = RunStartUp(g, messenger, store, nullptr, [](Globals& globals, Messenger&) {
        LoadIDFile(globals.ProgramFolder, globals.Accounts);
    });
    // A stored login that cannot be decoded ends the command after its message: nothing goes on
    // with an empty address.
    return outcome != StartUpOutcome::EndProgram && !(outcome == StartUpOutcome::Stopped && g.Login.LoginMissing);
}

}  // namespace tp::cli
