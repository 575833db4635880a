#include "ServiceReply.h"

#include "TextRules.h"

#include <vector>

namespace tp {
namespace {

// The text after the first character (not byte) of a field.
std::string_view afterFirstCharacter(std::string_view field) {
    std::size_t at = field.empty() ? 0 : 1;
    while (at < field.size() && (static_cast<unsigned char>(field[at]) & 0xC0) == 0x80) ++at;
    return field.substr(at);
}

std::string answerKey(std::string_view payeeNumber, std::string_view checkNumber) {
    return numericValueText(payeeNumber) + "," + numericValueText(checkNumber);
}

// The first three fields and the rest of the line after the third comma.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (fields.size() < 3) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) break;
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

bool acceptsCheck(std::string_view code) {
    return trim(code).empty() || (isNumber(code) && numericValueText(code) == "0");
}

std::string rejectionReason(std::string_view line, std::string_view code, std::string_view reasonField) {
    if (code == "4") return "Reason for Rejection: (Error 4) " + std::string(NotSetUpText);
    if (isNumber(code)) return "Reason for Rejection: (Error " + std::string(code) + ") " + std::string(reasonField);
    return "Reason for Rejection: " + std::string(line);
}

}  // namespace

ServiceReply::ServiceReply(std::string_view reply) {
    for (std::size_t start = 0;;) {
        const std::size_t lineFeed = reply.find('\n', start);
        if (lineFeed == std::string_view::npos) break;
        read(reply.substr(start, lineFeed - start));
        start = lineFeed + 1;
    }
}

void ServiceReply::read(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> fields = fieldsOf(line);
    if (fields.size() < 3 || fields[0].empty() || fields[1].empty()) return;

    std::string_view payee = afterFirstCharacter(fields[0]);
    if (!payee.empty() && payee.front() == '%') payee.remove_prefix(1);
    ReplyAnswer& answer = answers_[answerKey(payee, afterFirstCharacter(fields[1]))];
    if (answer.accepted) return;
    const std::string_view code = fields[2];
    answer.accepted = acceptsCheck(code);
    answer.payeeText = std::string(fields[0]);
    answer.reason = answer.accepted ? std::string() : rejectionReason(line, code, fields.size() > 3 ? fields[3] : "");
}

const ReplyAnswer* ServiceReply::answerFor(std::int64_t payeeNumber, std::string_view checkId) const {
    auto it = answers_.find(answerKey(std::to_string(payeeNumber), checkId));
    return it == answers_.end() ? nullptr : &it->second;
}

}  // namespace tp
