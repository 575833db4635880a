// LoadIDFile: reads the host's ID file "IDFILE.DAT" in the program folder and keeps its six account
// defaults (lines 9, 10 and 15 to 18, counted from 0). A line ends at LF or CR LF; the line break
// is not part of the value. A value whose line the file lacks keeps its previous content. A
// missing file is error 53 naming the file and the folder.
#pragma once

#include <filesystem>

namespace tp {

struct AccountDefaults;

inline constexpr const char* IdFileName = "IDFILE.DAT";

void LoadIDFile(const std::filesystem::path& programFolder, AccountDefaults& defaults);

}  // namespace tp
