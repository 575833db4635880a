// PrintoutFile: what every printout of the program shares: its face, and the PDF file a print
// dialog proposes, named by the printout in the user's documents folder (the program folder when
// the user has none), for a user without a printer.
#pragma once

#include <filesystem>
#include <string>

namespace tp {

// A narrow face, so that a date fits the 1100 twips between its column and the next at 10 points
// (Debian package fonts-dejavu-extra).
inline constexpr const char* PrintoutFontFamily = "DejaVu Sans Condensed";

// "Orvanta Remittance 2026-12-15.pdf" in the documents folder, or in the program folder.
std::filesystem::path proposedPrintoutFile(const std::filesystem::path& programFolder, const std::string& fileName);

}  // namespace tp
