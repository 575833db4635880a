/*
 * Picks the folder a run works on in a fixed order of preference, keeps the source of that choice
 * so it can be explained to the user, and stores a folder holding the host database for the next
 * run.
 */
#include "ProgramFolderChoice.h"

#include "AppError.h"
#include "CredentialStore.h"
#include "HostDatabase.h"

namespace tp {

ProgramFolderChoice ProgramFolderChoice::choose(const std::optional<std::filesystem::path>& option,
                                                const CredentialStore& settings) {
    std::error_code ec;
    // A relative folder names a folder under the one the program was started in.
    if (option) {
        const std::filesystem::path absolute = std::filesystem::absolute(*option, ec);
        // When absolute() fails, the option is kept as given and is still marked as the option.
        return {ec ? *option : absolute, Source::Option};
    }
    const std::filesystem::path current = std::filesystem::current_path();
    // The current folder wins over the stored one only when it already holds the host database; a
    // check that fails counts as not there.
    if (std::filesystem::exists(current / HostDatabase::FileName, ec)) return {current, Source::Current};
    const std::string stored = settings.read(ProgramFolderSetting);
    // A stored folder that no longer exists falls through to the current folder, marked Current.
    if (!stored.empty() && std::filesystem::is_directory(stored, ec)) return {stored, Source::Stored};
    return {current, Source::Current};
}

std::string ProgramFolderChoice::lookedIn(const CredentialStore& settings) const {
    std::error_code ec;
    const std::filesystem::path shown = std::filesystem::absolute(folder, ec);
    std::string why;
    switch (source) {
    case Source::Option: why = "the folder given with --folder"; break;
    case Source::Stored: why = "the folder stored by the last run in " + settings.path().string(); break;
    case Source::Chosen: why = "the folder chosen"; break;
    case Source::Current: why = "the current folder"; break;
    }
    // The absolute form is shown when it can be made, otherwise the folder as held.
    return "Looked for " + std::string(HostDatabase::FileName) + " in " + (ec ? folder : shown).string() + " (" + why +
           ").";
}

std::string ProgramFolderChoice::storedNote(const CredentialStore& settings) const {
    if (source != Source::Stored) return {};
    return "Working on " + folder.string() + ", the program folder stored by the last run in " +
           settings.path().string() + " (--folder DIR names another).";
}

void rememberProgramFolder(CredentialStore& settings, const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::exists(folder / HostDatabase::FileName, ec)) return;
    const std::string text = std::filesystem::absolute(folder, ec).string();
    // The write is skipped when absolute() failed or when the stored text already matches.
    if (ec || settings.read(ProgramFolderSetting) == text) return;
    try {
        settings.write(ProgramFolderSetting, text);
    } catch (const AppError&) {
    }
}

}  // namespace tp
