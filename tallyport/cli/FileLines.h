// How the command line tells a file's state: "no file", "empty", "1 line", "12 lines". A line is
// a piece ended by LF, or a last piece without one.
#pragma once

#include <filesystem>
#include <string>

namespace tp::cli {

std::string fileLinesText(const std::filesystem::path& file);

}  // namespace tp::cli
