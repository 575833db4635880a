/*
 * Builds the run's shared state around the program folder, gives access to the open database, and
 * makes the program folder the working directory.
 */
#include "Globals.h"

#include "AppError.h"

namespace tp {

// DatabasePath reads ProgramFolder, which is already set because it is declared before
// DatabasePath.
Globals::Globals(std::filesystem::path programFolder)
    : ProgramFolder(std::move(programFolder)), DatabasePath((ProgramFolder / tp::HostDatabase::FileName).string()) {}

Globals::~Globals() = default;

std::filesystem::path Globals::pathOf(const std::string& fileName) const { return ProgramFolder / fileName; }

tp::HostDatabase& Globals::database() const {
    if (!HostDatabase) throw AppError(err::DatabaseNotFound, "The host database is not open.");
    return *HostDatabase;
}

std::filesystem::path enterProgramFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // The absolute path is taken before the working directory changes, so a relative folder is
    // resolved against the old one.
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (!ec) std::filesystem::current_path(absolute, ec);
    if (ec)
        throw AppError(err::PathNotFound,
                       "The folder " + folder.string() + " cannot be used as the program folder: " + ec.message());
    return absolute;
}

}  // namespace tp
