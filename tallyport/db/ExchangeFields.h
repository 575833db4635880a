// The value rules the exchange files (and the papers of the payment runs) share: trimmed texts (absent reads as empty), service keys
// (a prefix letter and the identifier as plain digits), the name rule and the street rule. Each
// rule is written once, on texts; the appenders apply it to a line from fields found by index
// (looked up once with fieldIndex, for files of many rows) of a ResultSet or a RowScan, and the
// by-name forms return the value alone.
#pragma once

#include <string>
#include <string_view>

namespace tp {

class ResultSet;

// Without leading and trailing blanks (spaces only, as the text rules' trim).
std::string_view trimmedView(std::string_view text);
// Two trimmed parts with the joiner between them; the first alone when the second is empty
// (`secondAlone`: the second alone when the first is empty).
void appendJoined(std::string& line, std::string_view first, std::string_view second, std::string_view joiner,
                  bool secondAlone);

// Trim of the field's text; an absent value gives "".
template <class Row>
void appendTrimmed(std::string& line, const Row& row, int field) {
    std::string scratch;
    line += trimmedView(row.textView(field, scratch));
}

// The prefix followed directly by the identifier as plain decimal text ("O12"); absent gives "O".
template <class Row>
void appendKey(std::string& line, std::string_view prefix, const Row& row, int field) {
    std::string scratch;
    line += prefix;
    line += row.textView(field, scratch);
}

// Trimmed first name, one blank, trimmed last name; the last name alone when the first is empty.
template <class Row>
void appendName(std::string& line, const Row& row, int firstField, int lastField) {
    std::string first, last;
    appendJoined(line, row.textView(firstField, first), row.textView(lastField, last), " ", true);
}

// Trimmed first address line, the joiner, trimmed second line; the first alone when the second is
// empty.
template <class Row>
void appendStreet(std::string& line, const Row& row, int line1Field, int line2Field, std::string_view joiner) {
    std::string first, second;
    appendJoined(line, row.textView(line1Field, first), row.textView(line2Field, second), joiner, false);
}

std::string trimmedField(const ResultSet& row, std::string_view field);
std::string keyField(std::string_view prefix, const ResultSet& row, std::string_view field);
std::string nameRule(const ResultSet& row, std::string_view firstField, std::string_view lastField);
std::string streetRule(const ResultSet& row, std::string_view line1Field, std::string_view line2Field,
                       std::string_view joiner);

}  // namespace tp
