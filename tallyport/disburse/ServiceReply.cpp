#include "ServiceReply.h"

#include "TextRules.h"
#include "ZeroByteMark.h"

#include <algorithm>
#include <vector>

namespace tp {
namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Moves `at` past an optional minus and at least one digit; false when there is no digit.
bool skipNumber(std::string_view s, std::size_t& at) {
    if (at < s.size() && s[at] == '-') ++at;
    const std::size_t digits = at;
    while (at < s.size() && isDigit(s[at])) ++at;
    return at > digits;
}

// Whether a record the service writes starts at `at`: "O" or "V" (with "%" after an owner's letter
// when it may), the payee number, a comma, "B", the CkID and a comma.
bool startsRecord(std::string_view s, std::size_t at) {
    if (at >= s.size() || (s[at] != 'O' && s[at] != 'V' && s[at] != 'o' && s[at] != 'v')) return false;
    ++at;
    if (at < s.size() && s[at] == '%') ++at;
    if (!skipNumber(s, at) || at >= s.size() || s[at] != ',') return false;
    ++at;
    if (at >= s.size() || (s[at] != 'B' && s[at] != 'b')) return false;
    ++at;
    return skipNumber(s, at) && at < s.size() && s[at] == ',';
}

// The text after the first character (not byte) of a field.
std::string_view afterFirstCharacter(std::string_view field) {
    std::size_t at = field.empty() ? 0 : 1;
    while (at < field.size() && (static_cast<unsigned char>(field[at]) & 0xC0) == 0x80) ++at;
    return field.substr(at);
}

std::string answerKey(std::string_view payeeNumber, std::string_view checkNumber) {
    return numericValueText(payeeNumber) + "," + numericValueText(checkNumber);
}

// The first three fields and the rest of the record after the third comma.
std::vector<std::string_view> fieldsOf(std::string_view record) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (fields.size() < 3) {
        const std::size_t comma = record.find(',', start);
        if (comma == std::string_view::npos) break;
        fields.push_back(record.substr(start, comma - start));
        start = comma + 1;
    }
    fields.push_back(record.substr(start));
    return fields;
}

bool acceptsCheck(std::string_view code) {
    return trim(code).empty() || (isNumber(code) && numericValueText(code) == "0");
}

std::string rejectionReason(std::string_view record, std::string_view code, std::string_view reasonField) {
    if (code == "4") return "Reason for Rejection: (Error 4) " + std::string(NotSetUpText);
    if (isNumber(code)) return "Reason for Rejection: (Error " + std::string(code) + ") " + std::string(reasonField);
    return "Reason for Rejection: " + std::string(record);
}

// Blanks and carriage returns around a record.
std::string_view trimmedRecord(std::string_view record) {
    const std::size_t first = record.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const std::size_t last = record.find_last_not_of(" \t\r");
    return record.substr(first, last - first + 1);
}

}  // namespace

ServiceReply::ServiceReply(std::string_view reply) {
    // Lines, and the zero byte marks, part records; so does the start of the next record.
    const std::string_view mark = ZeroByteMark;
    std::size_t start = 0;
    while (start <= reply.size()) {
        const std::size_t lineFeed = std::min(reply.find('\n', start), reply.size());
        const std::size_t zero = std::min(reply.find(mark, start), reply.size());
        const std::size_t end = std::min(lineFeed, zero);
        readPiece(reply.substr(start, end - start));
        if (end == reply.size()) break;
        start = end + (end == zero ? mark.size() : 1);
    }
}

void ServiceReply::readPiece(std::string_view piece) {
    std::size_t start = 0;
    for (std::size_t at = 1; at < piece.size(); ++at) {
        // Not inside a word ("xO17,B5," is no record); right after a code's digit it is.
        if (isLetter(piece[at - 1]) || piece[at - 1] == '%' || !startsRecord(piece, at)) continue;
        read(trimmedRecord(piece.substr(start, at - start)));
        start = at;
    }
    read(trimmedRecord(piece.substr(start)));
}

void ServiceReply::read(std::string_view record) {
    const std::vector<std::string_view> fields = fieldsOf(record);
    if (fields.size() < 3 || fields[0].empty() || fields[1].empty()) return;

    std::string_view payee = afterFirstCharacter(fields[0]);
    if (!payee.empty() && payee.front() == '%') payee.remove_prefix(1);
    ReplyAnswer& answer = answers_[answerKey(payee, afterFirstCharacter(fields[1]))];
    if (answer.accepted) return;
    const std::string_view code = fields[2];
    answer.accepted = acceptsCheck(code);
    answer.payeeText = std::string(fields[0]);
    answer.reason = answer.accepted ? std::string() : rejectionReason(record, code, fields.size() > 3 ? fields[3] : "");
}

const ReplyAnswer* ServiceReply::answerFor(std::int64_t payeeNumber, std::string_view checkId) const {
    auto it = answers_.find(answerKey(std::to_string(payeeNumber), checkId));
    return it == answers_.end() ? nullptr : &it->second;
}

}  // namespace tp
