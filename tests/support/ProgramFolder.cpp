/*
 * Builds a test's program folder in a fixed order. First the temporary folder, then a Globals on
 * it with Today fixed to TestToday, then a host database at the Globals' database path. The demo
 * portfolio and its ID file are added only on request, and the credential store comes last.
 */
#include "ProgramFolder.h"

#include "DemoPortfolio.h"
#include "ExchangeFiles.h"
#include "IdFile.h"

#include <SQLiteCpp/Database.h>

#include <cstdlib>
#include <fstream>

namespace tp::test {

// temporary_ is declared before folder, so it is built first and its path() is already valid here.
ProgramFolder::ProgramFolder(Contents contents) : folder(temporary_.path()) {
    g = std::make_unique<Globals>(folder);
    g->Today = [] { return TestToday; };
    g->HostDatabase = HostDatabase::create(g->DatabasePath);
    if (contents == Contents::DemoPortfolio) {
        fillDemoPortfolio(*g->HostDatabase);
        writeFile(IdFileName, demoIdFileText());
    }
    store = std::make_unique<CredentialStore>(folder / "config" / "Hestora" / "Hestora.ini");
}

ProgramFolder::~ProgramFolder() = default;

void ProgramFolder::logIn(const std::string& url) {
    g->Login.ServiceURL = url;
    g->Login.ServiceUser = "demo";
    g->Login.ServicePassword = "secret";
    g->Login.LoginMissing = false;
    // Only logIn derives the exchange-file names; code that needs them relies on this call.
    DeriveExchangeFileNames(g->Files);
}

void ProgramFolder::sql(const std::string& statements) { g->HostDatabase->connection().exec(statements); }

std::string ProgramFolder::readFile(const std::string& name) const { return readFileBytes(folder / name); }

void ProgramFolder::writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

}  // namespace tp::test
