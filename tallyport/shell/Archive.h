// The program folder's "archive" folder: nothing the user may need again is destroyed; it is
// copied there first, under its own name with the date and time added
// (HX_Pelwin_PaymentFile_2026-12-01_142530.txt, then _2, _3 ... within the same second).
#pragma once

#include <filesystem>

namespace tp {

inline constexpr const char* ArchiveFolderName = "archive";

// A name in the archive folder of `programFolder` (made when missing) for a dated copy of a file
// named `fileName`, not yet taken, numbered after every copy of the same second; error 75 when the
// folder cannot be made.
std::filesystem::path datedArchivePath(const std::filesystem::path& programFolder,
                                       const std::filesystem::path& fileName);

// Copies `file` into the archive folder of `programFolder` (made when missing) and returns the
// copy's path; error 75 when it cannot be copied.
std::filesystem::path archiveCopy(const std::filesystem::path& programFolder, const std::filesystem::path& file);

}  // namespace tp
