/*
 * Implements the shared value rules on a ResultSet. Each append form reads a field as a text view,
 * backed by a scratch buffer, trims spaces where its rule says so, and appends the result to the
 * caller's line. The by-name forms look up the field's index on each call and build a fresh string
 * through valueOf, so they suit single values such as the company row's.
 */
#include "ExchangeFields.h"

#include "ResultSet.h"

namespace tp {
namespace {

// Without leading and trailing blanks (spaces only, as the text rules' trim).
std::string_view trimmedView(std::string_view text) {
    // Only the space character is trimmed; tabs stay. Example: "  ab " has begin 2 and last
    // non-blank 3, so the length is 2 and the result is "ab". All blanks give "".
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// The view can point into scratch, so scratch must outlive it.
std::string_view trimmedText(const ResultSet& row, int field, std::string& scratch) {
    return trimmedView(row.textView(field, scratch));
}

// Two trimmed parts with the joiner between them; the first alone when the second is empty
// (`secondAlone`: the second alone when the first is empty).
void appendJoined(std::string& line, const ResultSet& row, int first, int second, std::string_view joiner,
                  bool secondAlone) {
    // Each field gets its own scratch buffer, so a's view stays valid while b is read.
    std::string firstScratch, secondScratch;
    const std::string_view a = trimmedText(row, first, firstScratch);
    const std::string_view b = trimmedText(row, second, secondScratch);
    // Example: a name with first "" and last "Lee" gives "Lee". A street with line1 "1 Main" and
    // line2 "" gives "1 Main".
    if (secondAlone ? a.empty() : b.empty()) {
        line += secondAlone ? b : a;
        return;
    }
    line += a;
    line += joiner;
    line += b;
}

template <class Append>
std::string valueOf(Append append) {
    std::string value;
    append(value);
    return value;
}

}  // namespace

void appendTrimmed(std::string& line, const ResultSet& row, int field) {
    std::string scratch;
    line += trimmedText(row, field, scratch);
}

// The key is not trimmed: the prefix is followed by the field's text exactly as read.
void appendKey(std::string& line, std::string_view prefix, const ResultSet& row, int field) {
    std::string scratch;
    line += prefix;
    line += row.textView(field, scratch);
}

void appendName(std::string& line, const ResultSet& row, int firstField, int lastField) {
    appendJoined(line, row, firstField, lastField, " ", true);
}

void appendStreet(std::string& line, const ResultSet& row, int line1Field, int line2Field, std::string_view joiner) {
    appendJoined(line, row, line1Field, line2Field, joiner, false);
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
