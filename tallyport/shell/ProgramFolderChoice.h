// ProgramFolderChoice: which folder a run works on, and why. The folder given with --folder comes
// first (a relative one taken from the folder the program started in); else the current folder
// when it holds the host database; else the folder the last run stored in the settings file
// (ProgramFolder), while it is still a folder; else the current folder. A run that found the host
// database in its folder stores that folder for the next run, so an installed program started from
// the desktop menu finds its data again.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tp {

class CredentialStore;

struct ProgramFolderChoice {
    enum class Source { Option, Stored, Chosen, Current };

    static ProgramFolderChoice choose(const std::optional<std::filesystem::path>& option,
                                      const CredentialStore& settings);

    // "Looked for hxdatafl.mdb in /srv/office (the folder stored by the last run in
    // ~/.config/Hestora/Hestora.ini)."
    std::string lookedIn(const CredentialStore& settings) const;
    // "Working on /srv/office, the program folder stored by the last run in ... (--folder DIR names
    // another)." when the stored folder was chosen; "" otherwise.
    std::string storedNote(const CredentialStore& settings) const;

    std::filesystem::path folder;
    Source source = Source::Current;
};

// The settings key of the stored folder.
inline constexpr const char* ProgramFolderSetting = "ProgramFolder";

// Stores `folder` for the next run when it holds the host database; a settings file that cannot
// be written only loses the convenience, so that is not reported.
void rememberProgramFolder(CredentialStore& settings, const std::filesystem::path& folder);

}  // namespace tp
