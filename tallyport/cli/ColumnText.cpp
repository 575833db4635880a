/*
 * Lays out a table in two passes: the first finds each column's widest cell in decoded characters,
 * and the second pads every cell but the last to that width plus two.
 */
#include "ColumnText.h"

#include "encoding/Utf8.h"

#include <algorithm>

namespace tp::cli {
namespace {

std::size_t charCount(const std::string& text) { return utf8::decode(text).size(); }

}  // namespace

std::vector<std::string> columnLines(const TextTable& table) {
    std::vector<std::size_t> widths;
    for (const auto& row : table) {
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], charCount(row[c]));
    }
    std::vector<std::string> lines;
    for (const auto& row : table) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            if (c + 1 < row.size()) line.append(widths[c] - charCount(row[c]) + 2, ' ');
        }
        // A row ending in empty cells leaves blanks at the end, which are trimmed here; an
        // all-blank line becomes empty, since npos + 1 wraps to 0.
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace tp::cli
