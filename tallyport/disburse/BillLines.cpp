/*
 * Turns entered checks into the disbursement file: ChecksToPay keeps the first row per bill key,
 * BillLine joins four "|"-separated fields, and DisbursementText ends each line with CR LF.
 */
#include "BillLines.h"

#include "TextRules.h"

#include <unordered_set>

namespace tp {

// The CkID is trimmed, so " 1042" and "1042" give the same key B1042 and count as one check.
std::string BillKey(const EnteredCheck& check) { return "B" + trim(check.id); }

std::string PayeeField(const EnteredCheck& check) {
    if (check.kind == PayeeKind::Vendor) return "V" + std::to_string(check.idField);
    // Owners carry their payee number, with "O%" only when the list found the payee equal to the
    // owner's second name pair.
    return (check.secondOwner ? "O%" : "O") + std::to_string(check.payeeNumber());
}

std::string BillRemark(const std::optional<std::string>& remark) {
    std::string text = remark.value_or(std::string());
    for (char& c : text)
        if (c == '|' || c == '\r' || c == '\n') c = ' ';
    return trim(text);
}

std::string BillLine(const EnteredCheck& check) {
    return BillKey(check) + "|" + PayeeField(check) + "|" + BillRemark(check.remark) + "|" +
           check.amount.abs().toPlainText();
}

std::vector<EnteredCheck> ChecksToPay(const std::vector<EnteredCheck>& selection) {
    std::vector<EnteredCheck> checks;
    std::unordered_set<std::string> keys;
    for (const EnteredCheck& check : selection)
        if (keys.insert(BillKey(check)).second) checks.push_back(check);
    return checks;
}

std::string DisbursementText(const std::vector<EnteredCheck>& checks) {
    std::string text;
    for (const EnteredCheck& check : checks) text += BillLine(check) + "\r\n";
    return text;
}

}  // namespace tp
