// How the command line prints a table: a line a row, every cell but the last followed by blanks up
// to its column's width (its widest text, counted in characters, not bytes) and two more, and no
// blanks at the end of a line. The review, the checks, the enrolment lists and the posting history
// print this way.
#pragma once

#include <string>
#include <vector>

namespace tp::cli {

using TextTable = std::vector<std::vector<std::string>>;  // rows of cells, all rows as long

// The lines of `table`, without line breaks.
std::vector<std::string> columnLines(const TextTable& table);

}  // namespace tp::cli
