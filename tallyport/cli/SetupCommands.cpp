// The commands that set a program folder up: init-db makes the host database (with --demo the demo
// portfolio and its ID file), login stores the service login.
#include "CliCommandTable.h"
#include "CliContext.h"
#include "PasswordPrompt.h"

#include "AppError.h"
#include "CredentialStore.h"
#include "DemoPortfolio.h"
#include "ExchangeFiles.h"
#include "Globals.h"
#include "HostDatabase.h"
#include "IdFile.h"
#include "LoginCommand.h"
#include "Messenger.h"
#include "TextRules.h"

#include <ostream>

namespace tp::cli {
namespace {

// Whether the settings file holds all three parts of the service login.
bool loginStored(const CredentialStore& store) {
    return !store.read("username").empty() && !store.read("password").empty() && !store.read("url").empty();
}

int initDb(CliContext& ctx, const CliArguments& args) {
    const bool demo = optionalFlag("init-db", args, "--demo");
    Globals& g = ctx.g;
    auto db = HostDatabase::create(g.DatabasePath);
    if (demo) {
        fillDemoPortfolio(*db);
        const bool writeIdFile = !fileExists(g.pathOf(IdFileName));
        if (writeIdFile) writeFileAtomically(g.pathOf(IdFileName), demoIdFileText());
        ctx.out << "Created " << g.DatabasePath << " with the demo portfolio"
                << (writeIdFile ? std::string(", and its ") + IdFileName : std::string()) << "." << std::endl;
        // The next step only while it is still to be done.
        if (!loginStored(ctx.store))
            ctx.out << "Next: store the service login with: " << ctx.hints.command("login USER URL", true) << std::endl;
    } else {
        ctx.out << "Created " << g.DatabasePath << " with the host tables, all empty.\n"
                << "The host product fills them, and keeps its " << IdFileName
                << " beside them. To try the program on a sample portfolio instead, run "
                   "tallyport-cli init-db --demo in an empty folder."
                << std::endl;
    }
    return 0;
}

int login(CliContext& ctx, const CliArguments& args) {
    expectArgumentCount("login", args, 2, 3);
    const std::string& user = args[0];
    const std::string& url = args.back();
    // A script gets a clear refusal instead of a login that can reach nothing (the login screen
    // stores it as entered, with its warning). Asked before the password is.
    if (!trim(url).empty() && !isServiceAddress(trim(url)))
        throw UsageError("login: the URL \"" + trim(url) +
                         "\" is not an http:// or https:// address with a host name; nothing was stored");
    const std::string password = args.size() == 3 ? args[1] : readPassword(ctx.in);
    Globals& g = ctx.g;
    applyLoginEntries(g.Login, url, user, password);
    if (g.Login.LoginMissing) {
        ctx.messenger.message(LoginMessageText, LoginMessageTitle, MessageIcon::Information);
        return 1;
    }
    storeCredentials(g.Login, ctx.store);
    ctx.out << "Stored the login in " << ctx.store.path().string() << std::endl;
    return 0;
}

}  // namespace

void registerSetupCommands(CliCommandTable& table) {
    table.add({"init-db", "[--demo]", "create hxdatafl.mdb (--demo: with a sample portfolio and IDFILE.DAT)", initDb});
    table.add({"login", "USER [PASSWORD] URL", "store the service login (no PASSWORD: read without echo)", login});
}

}  // namespace tp::cli
