/*
 * Totals a year's paid checks per payee key and names each payee from the host's current rows. It
 * then sorts the payees with owners first and writes the lines as CSV. Checks are grouped in a map
 * keyed by payee key. PayeeNames is built only when at least one payee was paid.
 */
#include "PayeePayouts.h"

#include "Globals.h"
#include "PaidRunCheck.h"
#include "PayeeNames.h"
#include "TextRules.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace tp {
namespace {

// Owners before vendors, by number, an owner before its second owner.
auto orderOf(const std::string& key) {
    const bool vendor = key.starts_with("V");
    const bool second = key.starts_with("O%");
    // Skips the "O%", "O" or "V" prefix and compares the number by value, so "O9" sorts before
    // "O12". The whole key breaks any tie that is left.
    const std::string number = key.substr(second ? 2 : 1);
    return std::make_tuple(vendor, numericValueMoney(number), second, key);
}

}  // namespace

std::vector<PayeePayout> readPayeePayouts(Globals& g, int year) {
    const std::vector<PaidRunCheck> checks = readPaidChecksOfYear(g, year);
    std::map<std::string, PayeePayout> byKey;
    std::map<std::string, std::string> nameOnCheck;
    for (const PaidRunCheck& check : checks) {
        PayeePayout& payout = byKey[check.payeeKey];
        // The first check of a key sets its first date and keeps the name on that check. Checks
        // arrive in the reader's order, by run and line, so the last check seen sets the last
        // date.
        if (payout.checks++ == 0) {
            payout.key = check.payeeKey;
            payout.first = check.runDate;
            nameOnCheck[check.payeeKey] = check.payee;
        }
        payout.total += check.amount;
        payout.last = check.runDate;
    }
    std::vector<PayeePayout> payouts;
    if (byKey.empty()) return payouts;
    PayeeNames names(g.database());
    for (auto& [key, payout] : byKey) {
        payout.name = names.describe(key, nameOnCheck[key]).name;
        payouts.push_back(std::move(payout));
    }
    std::sort(payouts.begin(), payouts.end(),
              [](const PayeePayout& a, const PayeePayout& b) { return orderOf(a.key) < orderOf(b.key); });
    return payouts;
}

std::string payoutsCsv(const std::vector<PayeePayout>& payouts) {
    std::string csv = std::string(PayoutsCsvHeader) + "\r\n";
    for (const PayeePayout& p : payouts)
        csv += csvValue(p.key) + "," + csvValue(p.name) + "," + std::to_string(p.checks) + "," +
               p.total.toPlainText() + "," + shortDateText(p.first) + "," + shortDateText(p.last) + "\r\n";
    return csv;
}

}  // namespace tp
