// ProgramFolder: a fresh program folder for one test, usable from Google Test and Qt Test alike: a
// temporary folder with a host database built by the project's own schema code (empty, or the demo
// portfolio with its ID file), a Globals on it with the database open, a private settings file and
// a ScriptedMessenger. Everything is removed when it goes out of scope.
#pragma once

#include "CalendarDate.h"
#include "CredentialStore.h"
#include "Globals.h"
#include "ScriptedMessenger.h"
#include "TemporaryFolder.h"

#include <filesystem>
#include <memory>
#include <string>

namespace tp::test {

// The day the tests' programs take as today: a month after the fixtures' payments, so that a
// remark or a deposit dated by a payment instead of the posting day shows.
inline constexpr CalendarDate TestToday{2027, 1, 4};

class ProgramFolder {
    TemporaryFolder temporary_;  // removed last, after the database is closed

public:
    enum class Contents { EmptyDatabase, DemoPortfolio };

    explicit ProgramFolder(Contents contents = Contents::EmptyDatabase);
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    // Credentials complete and the exchange-file names derived, as after a normal start-up.
    void logIn(const std::string& url = "http://127.0.0.1:1/integration/upload.php");
    // Runs SQL on the test database (fixture rows).
    void sql(const std::string& statements);
    std::string readFile(const std::string& name) const;
    void writeFile(const std::string& name, const std::string& bytes) const;

    std::filesystem::path folder;
    std::unique_ptr<Globals> g;
    std::unique_ptr<CredentialStore> store;
    ScriptedMessenger messenger;
};

}  // namespace tp::test
