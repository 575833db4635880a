/*
 * Gives the by-name forms of the shared value rules, plus the two text helpers the header's
 * appenders rest on. Each by-name form looks its fields up with fieldIndex, runs the matching
 * appender on an empty string through valueOf and returns that string.
 */
#include "ExchangeFields.h"

#include "ResultSet.h"

namespace tp {
namespace {

// The by-name forms go through the same appenders the row loops use, so a rule can never differ
// between a single value and a file line.
template <class Append>
std::string valueOf(Append append) {
    std::string value;
    append(value);
    return value;
}

}  // namespace

std::string_view trimmedView(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    // A non-blank was found, so find_last_not_of cannot fail here: for "  ab " begin is 2, the
    // last non-blank is 3, and the length is 2.
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

void appendJoined(std::string& line, std::string_view first, std::string_view second, std::string_view joiner,
                  bool secondAlone) {
    const std::string_view a = trimmedView(first);
    const std::string_view b = trimmedView(second);
    if (secondAlone ? a.empty() : b.empty()) {
        line += secondAlone ? b : a;
        return;
    }
    line += a;
    line += joiner;
    line += b;
}

std::string trimmedField(const ResultSet& row, std::string_view field) {
    return valueOf([&](std::string& v) { appendTrimmed(v, row, row.fieldIndex(field)); });
}

std::string keyField(std::string_view prefix, const ResultSet& row, std::string_view field) {
    return valueOf([&](std::string& v) { appendKey(v, prefix, row, row.fieldIndex(field)); });
}

std::string nameRule(const ResultSet& row, std::string_view firstField, std::string_view lastField) {
    return valueOf([&](std::string& v) { appendName(v, row, row.fieldIndex(firstField), row.fieldIndex(lastField)); });
}

std::string streetRule(const ResultSet& row, std::string_view line1Field, std::string_view line2Field,
                       std::string_view joiner) {
    return valueOf(
        [&](std::string& v) { appendStreet(v, row, row.fieldIndex(line1Field), row.fieldIndex(line2Field), joiner); });
}

}  // namespace tp
