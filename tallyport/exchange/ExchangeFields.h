// The value rules the exchange files share: trimmed texts (absent reads as empty), service keys
// (a prefix letter and the identifier as plain digits), the name rule and the street rule. Each
// rule is written once, appending to a line from fields found by index (looked up once with
// ResultSet::fieldIndex, for files of many rows); the by-name forms return the value alone.
#pragma once

#include <string>
#include <string_view>

namespace tp {

class ResultSet;

// Trim of the field's text; an absent value gives "".
void appendTrimmed(std::string& line, const ResultSet& row, int field);
// The prefix followed directly by the identifier as plain decimal text ("O12"); absent gives "O".
void appendKey(std::string& line, std::string_view prefix, const ResultSet& row, int field);
// Trimmed first name, one blank, trimmed last name; the last name alone when the first is empty.
void appendName(std::string& line, const ResultSet& row, int firstField, int lastField);
// Trimmed first address line, the joiner, trimmed second line; the first alone when the second is
// empty.
void appendStreet(std::string& line, const ResultSet& row, int line1Field, int line2Field, std::string_view joiner);

std::string trimmedField(const ResultSet& row, std::string_view field);
std::string keyField(std::string_view prefix, const ResultSet& row, std::string_view field);
std::string nameRule(const ResultSet& row, std::string_view firstField, std::string_view lastField);
std::string streetRule(const ResultSet& row, std::string_view line1Field, std::string_view line2Field,
                       std::string_view joiner);

}  // namespace tp
