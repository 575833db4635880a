/*
 * A fixed table of return codes, each with its meaning and whether it stops debits; every lookup
 * below goes through one linear search of that table for an exact match of the code.
 */
#include "ReturnReason.h"

namespace tp {

const std::vector<ReturnReason>& returnReasons() {
    static const std::vector<ReturnReason> reasons = {
        {"R01", "Insufficient funds", false},     {"R02", "Account closed", true},
        {"R03", "No account", true},              {"R04", "Invalid account number", true},
        {"R07", "Authorization revoked", true},   {"R08", "Payment stopped", true},
        {"R09", "Uncollected funds", false},      {"R10", "Not authorized", true},
        {"R16", "Account frozen", false},         {"R29", "Not authorized by the business", false}};
    return reasons;
}

namespace {
const ReturnReason* find(const std::string& code) {
    for (const ReturnReason& reason : returnReasons())
        if (code == reason.code) return &reason;
    return nullptr;
}
}  // namespace

// An empty code means the return carries no reason and is accepted; any other code must match a
// table entry exactly, so "r01" or " R01" is rejected.
bool isReturnReason(const std::string& code) { return code.empty() || find(code) != nullptr; }

std::string reasonText(const std::string& code) {
    const ReturnReason* reason = find(code);
    return reason ? code + " " + reason->meaning : code;
}

bool reasonStopsDebits(const std::string& code) {
    const ReturnReason* reason = find(code);
    return reason && reason->stopsDebits;
}

}  // namespace tp
