// Globals: the state the whole program shares for one run, one object owned by the program and
// passed to the routines: the program folder and the open host database, and in small groups the
// exchange-file names, the service login, the ID file's account defaults and the outcome of the
// last exchange. A routine takes the group it works on where that reads better than the whole.
#pragma once

#include "AccountDefaults.h"
#include "CalendarDate.h"
#include "ExchangeFileNames.h"
#include "HostDatabase.h"
#include "LastExchange.h"
#include "ServiceLogin.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tp {

struct Globals {
    explicit Globals(std::filesystem::path programFolder);
    ~Globals();

    std::filesystem::path ProgramFolder;
    std::string DatabasePath;
    std::unique_ptr<tp::HostDatabase> HostDatabase;

    ExchangeFileNames Files;
    ServiceLogin Login;
    AccountDefaults Accounts;
    LastExchange Last;

    // The button of the last Yes/No question (6 Yes, 7 No).
    int LastAnswer = 0;

    // The day a posting is dated and its remarks are named after: the calendar's, read when asked
    // (a run may outlast midnight); tests hand in a day of their own.
    std::function<CalendarDate()> Today = &CalendarDate::today;

    // Program folder & "/" & name.
    std::filesystem::path pathOf(const std::string& fileName) const;
    std::filesystem::path pathOf(ExchangeFile file) const { return pathOf(Files.nameOf(file)); }
    // The open database; error 3024 when start-up could not open it.
    tp::HostDatabase& database() const;
};

// Makes `folder` the working directory, so that the component's log lands beside the data, and
// returns its absolute path. A folder that cannot be used is error 76 naming it and the reason.
std::filesystem::path enterProgramFolder(const std::filesystem::path& folder);

}  // namespace tp
