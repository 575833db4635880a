/*
 * Counts the newline bytes of the whole file to give its line count as text.
 */
#include "FileLines.h"

#include "ExchangeFiles.h"

#include <algorithm>

namespace tp::cli {

std::string fileLinesText(const std::filesystem::path& file) {
    if (!fileExists(file)) return "no file";
    const std::string bytes = readFileBytes(file);
    if (bytes.empty()) return "empty";
    std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    // Example: "a\nb" holds one LF and gives 2 lines; "a\n" gives 1.
    if (bytes.back() != '\n') ++lines;
    return std::to_string(lines) + (lines == 1 ? " line" : " lines");
}

}  // namespace tp::cli
