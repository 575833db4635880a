/*
 * Gives each Google Test a fresh program folder in SetUp and removes it in TearDown, with the same
 * helpers as ProgramFolder. Unlike ProgramFolder, it creates the folder itself with mkdtemp,
 * leaves Today as Globals sets it and fills in no demo portfolio.
 */
#include "ProgramFolderFixture.h"

#include "ExchangeFiles.h"

#include <SQLiteCpp/Database.h>

#include <cstdlib>
#include <fstream>

namespace tp::test {

void ProgramFolderFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tallyport-test-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    g = std::make_unique<Globals>(folder);
    g->HostDatabase = HostDatabase::create(g->DatabasePath);
    store = std::make_unique<CredentialStore>(folder / "config" / "Hestora" / "Hestora.ini");
}

void ProgramFolderFixture::TearDown() {
    // Globals is reset first so the database it holds is released before its folder is deleted;
    // removal errors are ignored.
    g.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

void ProgramFolderFixture::logIn(const std::string& url) {
    g->Login.ServiceURL = url;
    g->Login.ServiceUser = "demo";
    g->Login.ServicePassword = "secret";
    g->Login.LoginMissing = false;
    DeriveExchangeFileNames(g->Files);
}

void ProgramFolderFixture::sql(const std::string& statements) { g->HostDatabase->connection().exec(statements); }

std::string ProgramFolderFixture::readFile(const std::string& name) const { return readFileBytes(folder / name); }

void ProgramFolderFixture::writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

}  // namespace tp::test
