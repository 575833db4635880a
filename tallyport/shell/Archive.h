// The program folder's "archive" folder: nothing the user may need again is destroyed; it is
// copied there first, under its own name with the date and time added
// (HX_Pelwin_PaymentFile_2026-12-01_142530.txt, then _2, _3 ... within the same second).
#pragma once

#include <compare>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tp {

inline constexpr const char* ArchiveFolderName = "archive";

// What the name of a dated copy tells: the date and time it was made (2026-12-01_142530) and its
// number within that second (1 for the first, whose name has none). Ordered oldest first.
struct DatedName {
    std::string stamp;
    int number = 1;

    auto operator<=>(const DatedName&) const = default;
};

// The date, time and number of `name` when it is the name of a dated copy of a file named
// `fileName` (its stem, "_", the date and time, maybe "_" and a number, its extension); nothing
// for any other name.
std::optional<DatedName> datedNameOf(std::string_view name, const std::filesystem::path& fileName);

// A name in the archive folder of `programFolder` (made when missing) for a dated copy of a file
// named `fileName`, not yet taken, numbered after every copy of the same second; error 75 when the
// folder cannot be made or is a symbolic link.
std::filesystem::path datedArchivePath(const std::filesystem::path& programFolder,
                                       const std::filesystem::path& fileName);

// Copies `file` into the archive folder of `programFolder` (made when missing) and returns the
// copy's path; the copy has the permissions of `file`. Error 75 when it cannot be copied, or when
// `file` or the archive folder is a symbolic link (nothing is read through it).
std::filesystem::path archiveCopy(const std::filesystem::path& programFolder, const std::filesystem::path& file);

}  // namespace tp
