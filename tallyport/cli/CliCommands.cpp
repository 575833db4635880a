/*
 * Runs the command-line commands that work on the program folder. Each command prepares the shared
 * state through cliStartUp where it needs to, calls the program's routines and turns the outcome
 * into an exit code: 0 done, 1 stopped with a message, 2 for a file index the viewer rejected. An
 * AppError is reported through the messenger instead of escaping. The file commands go on even
 * when start-up stops, so their listing does not depend on it.
 */
#include "CliCommands.h"

#include "AppError.h"
#include "CredentialStore.h"
#include "DemoPortfolio.h"
#include "ExchangeFileViewer.h"
#include "ExchangeFiles.h"
#include "Globals.h"
#include "HostDatabase.h"
#include "IdFile.h"
#include "LoginCommand.h"
#include "Messenger.h"
#include "StartUp.h"
#include "UploadAll.h"
#include "UploaderComponent.h"

#include <algorithm>
#include <iostream>

namespace tp {
namespace {

// Counts newline characters, so a last line without a trailing newline is not counted; a missing
// file gives "no file".
std::string lineCount(const Globals& g, const std::string& name) {
    if (!fileExists(g.pathOf(name))) return "no file";
    std::string bytes = readFileBytes(g.pathOf(name));
    return std::to_string(std::count(bytes.begin(), bytes.end(), '\n')) + " lines";
}

}  // namespace

bool cliStartUp(Globals& g, Messenger& messenger, CredentialStore& store) {
    // At start-up this loader only reads the ID file into the accounts.
    StartUpOutcome outcome = RunStartUp(g, messenger, store, nullptr, [](Globals& globals, Messenger&) {
        LoadIDFile(globals.ProgramFolder, globals.Accounts);
    });
    // Only EndProgram stops the caller; any other outcome, a stopped one included, counts as
    // started.
    return outcome != StartUpOutcome::EndProgram;
}

int initDbCommand(Globals& g, Messenger& messenger, bool demo) {
    try {
        auto db = HostDatabase::create(g.DatabasePath);
        if (demo) {
            fillDemoPortfolio(*db);
            // An ID file already in the folder is kept; only a missing one gets the demo text.
            if (!fileExists(g.pathOf(IdFileName))) writeFileAtomically(g.pathOf(IdFileName), demoIdFileText());
        }
        std::cout << "Created " << g.DatabasePath << (demo ? " with the demo portfolio" : "") << std::endl;
        return 0;
    } catch (const AppError& e) {
        reportError(messenger, e);
        return 1;
    }
}

int loginCommand(Globals& g, Messenger& messenger, CredentialStore& store, const std::string& user,
                 const std::string& password, const std::string& url) {
    applyLoginEntries(g.Login, url, user, password);
    // Checked after the entries are applied and before anything is stored, so an incomplete login
    // stores nothing.
    if (g.Login.LoginMissing) {
        messenger.message(LoginMessageText, LoginMessageTitle, MessageIcon::Information);
        return 1;
    }
    try {
        storeCredentials(g.Login, store);
    } catch (const AppError& e) {
        reportError(messenger, e);
        return 1;
    }
    std::cout << "Stored the login in " << store.path().string() << std::endl;
    return 0;
}

int uploadAllDryRunCommand(Globals& g, Messenger& messenger, CredentialStore& store) {
    if (!cliStartUp(g, messenger, store)) return 1;
    try {
        // False means the build stopped with its own message, so no counts are printed.
        if (!BuildUploadAllFiles(g, messenger)) return 1;
    } catch (const AppError& e) {
        reportError(messenger, e);
        return 1;
    }
    std::cout << "Setup file " << g.pathOf(g.Files.SetupFileName).string() << ": " << lineCount(g, g.Files.SetupFileName)
              << "\nTenant file " << g.pathOf(g.Files.TenantListFileName).string() << ": "
              << lineCount(g, g.Files.TenantListFileName) << "\nDry run: nothing was sent." << std::endl;
    return 0;
}

int uploadAllCommand(Globals& g, Messenger& messenger, CredentialStore& store) {
    if (!cliStartUp(g, messenger, store)) return 1;
    return UploadAllInfoNow(g, messenger, defaultUploaderFactory()) ? 0 : 1;
}

int filesCommand(Globals& g, Messenger& messenger, CredentialStore& store) {
    // The result is not checked: the listing is printed even when start-up stopped.
    cliStartUp(g, messenger, store);
    ExchangeFileViewer viewer(g, messenger);
    int index = 0;
    for (const ExchangeFileViewer::Entry& entry : viewer.entries()) std::cout << index++ << " " << entry.caption << "\n";
    std::cout << std::flush;
    return 0;
}

int showCommand(Globals& g, Messenger& messenger, CredentialStore& store, int index) {
    cliStartUp(g, messenger, store);
    ExchangeFileViewer viewer(g, messenger);
    // An index the viewer rejects exits with 2, the usage-error code.
    if (!viewer.select(index)) return 2;
    std::vector<std::string> lines = viewer.choose(index);
    for (std::string line : lines) {
        // A CR left at the end of a line from the file is dropped, so the terminal shows plain
        // lines.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::cout << line << "\n";
    }
    std::cout << std::flush;
    // A file with no lines exits with 1.
    return lines.empty() ? 1 : 0;
}

int deleteCommand(Globals& g, Messenger& messenger, CredentialStore& store, int index) {
    cliStartUp(g, messenger, store);
    ExchangeFileViewer viewer(g, messenger);
    if (!viewer.select(index)) return 2;
    return viewer.deleteChosen() ? 0 : 1;
}

}  // namespace tp
